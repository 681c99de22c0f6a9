#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "folio/stores.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "settings/tax.h"

namespace pelk::card {
class CardProcessor;
}

namespace pelk::folio {

// The one place that reads and writes a folio: its header and lines in the order book, and the
// room's open-folio row. Several stations work on one folio at once, so nothing here writes what
// a screen shows: a save applies what the screen changed since it last read the folio, and the
// header's totals always follow the lines that are stored.

// A folio line as stored. Fields never written are Null.
struct StoredLine {
    db::Bookmark id = 0;
    core::Value qty, text, price;
    bool sameAs(const StoredLine& other) const;
};

struct StoredFolio {
    std::string number;
    bool hasHeader = false;
    // The header's amounts; Null where never written.
    core::Value subTotal, tax, total, receive, card, coupon;
    std::vector<StoredLine> lines;
    // An open-folio row leads to this folio (it is not checked out), and the room it names.
    bool open = false;
    std::string openRoom;
};

// A room whose open folio is another guest's: the room, that folio, and the guest of the stay it
// belongs to as the reservation names them (empty where no stay can be told).
struct HeldRoom {
    std::string room, number, guest;
};

// A line the screen added: its grid texts, an empty one left unwritten.
struct NewLine {
    std::string qty, text, price;
};

// What one screen changed since it last read the folio.
struct FolioChange {
    // Empty for a folio that has no header yet.
    std::string number;
    std::string room, dateIn, clerkId, clerkName;
    // The stay (its reservation row) whose folio this is; none where the screen was handed none.
    std::optional<db::Bookmark> stay;
    // Lines this screen read and then removed, as it read them.
    std::vector<StoredLine> removed;
    std::vector<NewLine> added;
    // Payments taken on the screen since it last read or stored the folio: added to what is
    // stored, never written over it. Nullopt leaves the field as it is.
    std::optional<core::Money> received, coupon;
    // Whether the header's date, time and check-in date are stamped, as a save or print does.
    bool stamp = true;
    // At check-out: the cash that pays beyond the folio's total, as stored now with this change's
    // payments (a deposit, or cash another station took meanwhile), goes back as change, out of
    // the cash kept alone (a card or a coupon is never paid back in cash).
    bool handBackBeyondTotal = false;
    // The store's taxes, as the screen read them from its settings, on the subtotal stored.
    settings::TaxRule taxes;
};

// The taxes and total of a folio on its subtotal: the book stores its header by this and the
// room screen shows its boxes by it, so the screen never shows a total the book would not store.
// Nullopt when the total is beyond the books.
std::optional<settings::Taxes> folioTaxes(core::Money subtotal, const settings::TaxRule& rule);

enum class SaveResult {
    Saved,
    // Another station changed what this change rests on (a line it removes was changed or
    // removed, or the room's open-folio row went where this save may not write it): nothing was
    // written.
    Changed,
    // The folio has a header but no open-folio row: the guest was checked out at another
    // station, and nothing more is written to it.
    CheckedOut,
    // The folio has no header in the order book: nothing was written.
    NotFound,
    // An amount would overflow what the book can hold: nothing was written.
    TooLarge,
    // The change names no room: a folio header or open-folio row without one would lead from no
    // room screen, check-out or printout, so nothing was written.
    NoRoom,
    // The coupon taken is more than the folio owes as this save leaves it (its lines less the
    // cash, card and coupons stored): no change is given for a coupon. The caller's unit of work
    // must be rolled back.
    CouponBeyondOwed,
    // The room the change goes to holds another guest's open folio (SaveOutcome::held): a folio
    // joining it, or moving there, would bill one guest on the other's folio. Nothing was written.
    RoomHeld,
};

struct SaveOutcome {
    SaveResult result = SaveResult::Saved;
    std::string number;
    // The identities of the added lines, in the order given.
    std::vector<db::Bookmark> addedIds;
    // The folio as stored after the save (as stored now, when nothing was written).
    StoredFolio folio;
    // A folio without a header was added to the room's open folio, which another station had
    // opened meanwhile.
    bool joined = false;
    // The cash handed back as change at check-out (handBackBeyondTotal).
    core::Money handedBack;
    // CouponBeyondOwed: the coupon refused, and what the folio owed when it was judged.
    core::Money coupon, owed;
    // RoomHeld: whose folio the room holds.
    std::optional<HeldRoom> held;
};

// A card payment written down before the processor is asked, so that a station that stops
// between the approval and the folio's record can post it at its next start.
struct PendingCard {
    std::string token;
    std::string number;
};

// Whether a card payment may go to the processor: only when `result` is Saved does its pending
// record stand on an open folio. NotFound: the folio is not in the book; CheckedOut: the guest
// was checked out at another station; Changed or TooLarge: its header could not be made; NoRoom:
// a folio without a header names no room to make one for.
struct CardBegun {
    SaveResult result = SaveResult::Saved;
    PendingCard pending;
    // The header made for it joined the room's open folio of another station.
    bool joined = false;
    // The payment could not be marked as in this station's hand (the lock file beside the order
    // book cannot be used): nothing was written, and the card must not be sent, since another
    // station's settling could drop it while the processor approves it.
    bool unguarded = false;
    // RoomHeld: whose folio the room holds.
    std::optional<HeldRoom> held;
};

// What became of an approval's posting.
enum class CardPosting {
    // On its open folio.
    Posted,
    // Its pending record was gone: another station's settling posted it meanwhile.
    AlreadySettled,
    // Its folio had been checked out meanwhile: the amount was put on the checked-out folio's
    // header all the same (where its history and a reprint show it), and the clerk who took the
    // card must be told, since the guest's printout does not show it.
    CheckedOut,
};

struct CardPost {
    CardPosting result = CardPosting::Posted;
    std::string number;
    core::Money amount;
    // The processor's approval code, where a settling read it.
    std::string approvalCode;
    // The guest of a checked-out folio, as the checked-out store names them, where a settling
    // looked them up.
    std::string guest;
};

// A pending card payment a settling could not decide, as the clerk and the printout name it.
struct UnsettledCard {
    core::Money amount;
    // When it was written down, as the station wrote them; empty where it kept none.
    std::string date, time;
};

// What a settling did with the pending card payments it looked at.
struct CardsSettled {
    // Approved and put on their folios; of them, the ones this station itself had taken.
    int posted = 0, postedHere = 0;
    core::Money amountPosted;
    // Of those this station had taken, the ones put on a folio checked out meanwhile: its clerk is
    // told, since the guest's printout showed them pending.
    std::vector<CardPost> checkedOutHere;
    // The ones taken elsewhere (at another station, or by an earlier build, whose payments carry
    // no station's mark) put on a folio checked out meanwhile: nobody else will hear of them, so
    // the clerk of the station that settled them is told.
    std::vector<CardPost> checkedOutElsewhere;
    // Left as they are (busy and undecided together).
    int left = 0;
    // Left because the processor has them right now, at a station at work on them.
    int busy = 0;
    // Left because nothing proves what became of them: the processor cannot tell (its folder out
    // of sight or unreadable), its records lie on the drive of the machine that sent them, or they
    // carry no machine's mark (written down by an earlier build).
    std::vector<UnsettledCard> undecided;
};

class OrderBook {
public:
    // The Windows paths of the order book and of the open-folio store; `stays`, the reservations,
    // names the guest whose folio a room holds (left empty, a guest is named by no stay).
    OrderBook(std::string book, std::string openFolios, std::string stays = {});

    const std::string& book() const { return book_; }
    const std::string& openFolios() const { return openFolios_; }

    // The folio as one stored state: header, lines and open-folio row read in one transaction,
    // so a save at another station is seen whole or not at all.
    db::Result<StoredFolio> recall(const std::string& number) const;
    // The same without the lines: whether the folio has a header and an open-folio row, and its
    // header's amounts.
    db::Result<StoredFolio> recallHeader(const std::string& number) const;

    // Applies the change inside the caller's unit of work, which holds `storesToSave`: the folio
    // gets a header when it has none (the room's open folio, when another station opened one
    // meanwhile), its removed lines go, its added lines are written, the payments are added,
    // the totals are worked out from the lines stored, and the room's open-folio row is made.
    db::Result<SaveOutcome> save(const FolioChange& change) const;
    // The stores a unit of work must hold for `save` of this change: the open folios too only
    // when the save may write the room's open-folio row. A unit that holds one store commits
    // without the journal that ties several together. Should another station take the row away
    // meanwhile, the save finds the folio changed and writes nothing.
    db::Result<std::vector<std::string>> storesToSave(const FolioChange& change) const;

    // ---- Whose folio a room holds ----
    // The open folio `room` holds (the room whole) when it is another guest's: not the folio
    // `number`, and not one of the stay `stay`. A row names the stay that opened it; a row that
    // names none (stored by an earlier build, or by a screen handed no stay) is the folio of the
    // stay that was in the room first: another stay of the room, checked in and arrived before
    // `stay`, still holds it. Without a stay to judge by, a row of no other folio is taken as the
    // stay's own. Run it inside the unit of work that stores on it, holding the open folios.
    db::Result<std::optional<HeldRoom>> heldByAnother(const std::string& room, const std::string& number,
                                                      std::optional<db::Bookmark> stay) const;
    // At check-out, inside the caller's unit of work: the folio's own open-folio row goes, whatever
    // room the screen shows. A folio without a number takes the row of `room` only where it is
    // the stay's own (heldByAnother), so no check-out closes another guest's folio.
    db::Status closeOwnOpenFolio(const std::string& number, const std::string& room,
                                 std::optional<db::Bookmark> stay) const;

    // ---- Card payments ----
    // In a unit of its own: the folio gets a header when it has none (its lines are not
    // stored), and the payment is written as pending, but only on a folio whose open-folio row
    // stands. `folder` is the processor's.
    db::Result<CardBegun> beginCard(const FolioChange& headerOnly, core::Money amount, const std::string& cardType,
                                    const std::string& folder) const;
    // The processor approved it: the amount goes onto the header's card amount and the pending
    // record goes, in one unit (the caller's, when one holds the book). A record already posted
    // is not posted twice.
    db::Result<CardPost> postCard(const std::string& token) const;
    // The processor did not approve it.
    db::Status dropCard(const std::string& token) const;
    // Every pending payment whose approval the processor holds is posted, and one it shows not
    // approved is dropped. One it holds no record of is dropped only on proof: it carries this
    // machine's mark (its processor records are the ones read here), the processor read its
    // folder, and its station is no longer at work on it. Any other stays. `number`, when not
    // empty, limits the settling to that folio's payments: a check-out does so inside its unit
    // of work, waits for a busy one and goes on past an undecided one.
    db::Result<CardsSettled> settlePendingCards(card::CardProcessor& processor, const std::string& number = {}) const;
    // The same for one folio, with the processor made when it has any pending payment; one that
    // cannot be made decides none of them.
    db::Result<CardsSettled> settleCardsOf(const std::string& number) const;

private:
    db::Result<StoredFolio> read(const std::string& number, bool withLines = true) const;
    // The parts of a folio as stored, each read once: the amounts of the header row `header` stands
    // on (or of the row it is writing), the lines of `f.number`, and whether an open-folio row leads
    // to it.
    static db::Status readAmounts(db::Recordset& header, StoredFolio& f);
    db::Status readLines(StoredFolio& f) const;
    db::Status readOpenRow(StoredFolio& f) const;

    // ---- The steps of a save, in their order ----
    // The folio a change goes to, as stored: its header row (added, not yet written, for a new
    // folio) and the folio read. The number chosen goes into `out`; nullopt, with the reason in
    // `out`, when there is no folio to go to.
    struct Stored {
        db::Recordset headers;
        bool newHeader = false;
        StoredFolio folio;
    };
    db::Result<std::optional<Stored>> readStored(const FolioChange& change, SaveOutcome& out) const;
    // Why the change cannot be applied to what is stored; nullopt when it can.
    static std::optional<SaveResult> checkChange(const FolioChange& change, const Stored& stored);
    // Whether the coupon the change takes is within what the folio owes once its lines are
    // written, `before` holding the payments stored; false, with the outcome in `out`, when not.
    // `after` holds the lines as stored with this save's.
    static db::Result<bool> couponWithinOwed(const FolioChange& change, const StoredFolio& before,
                                             const StoredFolio& after, SaveOutcome& out);
    db::Result<std::vector<StoredLine>> writeLines(const std::string& number, const FolioChange& change) const;
    db::Result<SaveResult> writeHeaderAndPayments(const FolioChange& change, Stored& stored, StoredFolio& after,
                                                  core::Money& handedBack) const;
    db::Result<SaveResult> writeOpenFolioRow(const std::string& number, const FolioChange& change,
                                             StoredFolio& after) const;
    db::Result<CardPost> postPending(const std::string& token) const;
    // The guest of a stored stay, as the clerk knows them; empty where it cannot be read.
    std::string guestOf(db::Bookmark stay) const;
    // The stay of the room that an open-folio row naming no stay belongs to (heldByAnother).
    db::Result<std::optional<db::Bookmark>> earlierStayInRoom(const std::string& room, db::Bookmark stay) const;

    std::string book_, openFolios_, stays_;
};

// At start and when a room opens: the card payments a station left pending when it stopped are
// settled with the processor, in the books named (their file names; the start names the business
// and the training book alike, a room screen the one it works on). What was put on its folio of
// those this station had taken, for the screen to tell its clerk (posted: postedHere,
// checkedOutHere), and of the others those that landed on a checked-out folio, with its guest
// (checkedOutElsewhere); the others are another clerk's business and are put on their open folios
// without a word.
CardsSettled settlePendingCardPayments(const std::vector<std::string_view>& books = {kOrderBook, kTrainingOrderBook});

// The guest a checked-out folio's stay names in the checked-out store ("First Last"); empty when
// none is found there.
std::string checkedOutGuest(const std::string& number);

}  // namespace pelk::folio
