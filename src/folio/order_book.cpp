#include "folio/order_book.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>

#include "folio/book_reads.h"
#include "folio/stores.h"
#include "platform/card/card.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/database.h"
#include "platform/db/quoting.h"
#include "platform/db/unit_of_work.h"
#include "platform/os/paths.h"
#include "settings/data_path.h"
#include "settings/tax.h"
#include "shell/stores.h"

namespace pelk::folio {

namespace {

using reads::headersOf;
using reads::linesOf;
using reads::moneyOf;
using reads::moveFirst;
using reads::open;
using reads::openRowsOf;
using reads::openRowsOfRoom;
using reads::textOrNull;

using shell::kOpenFolioTable;

std::string pendingOf(const std::string& token) {
    return "SELECT * FROM " + std::string(kPendingCardTable) + " WHERE Token = " + db::quote(token);
}

bool sameValue(const core::Value& a, const core::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.toText() == b.toText();
}

// A unit of work that rolls back unless committed, over the stores named.
struct Unit {
    db::UnitOfWork work;
    db::Status begin(const std::vector<std::string>& stores) { return work.begin(stores); }
};

std::string base36(std::uint64_t n) {
    std::string out;
    do {
        out.insert(out.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
        n /= 36;
    } while (n);
    return out;
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "station";
    return name;
}

std::string markOf(std::string_view text) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    return base36(h);
}

// The machine a payment was sent from, and the station (a machine's program folder) that took it.
// The processor's records lie on the sending machine's own drive, and a lock is seen for certain
// only by the processes of its machine.
std::string machineMark() { return markOf(hostName()); }
std::string stationMark() { return markOf(hostName() + "\n" + os::rootFolder().string()); }

// A token no other attempt shares: the pending record's own number, the time and a random part,
// so that two stations (or two books) never meet on one, and after "_" the marks of the machine
// and the station that made it ("<machine>.<station>"). Its parts are short and kept apart by
// letters, so no run of digits in it looks like a card number to the processor's records.
std::string newToken(std::int64_t pendingId) {
    static std::mt19937_64 random{std::random_device{}()};
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return "F" + base36(static_cast<std::uint64_t>(pendingId)) + "x" + base36(static_cast<std::uint64_t>(ms)) + "x" +
           base36(random() % 2176782336ULL) + "_" + machineMark() + "." + stationMark();
}

// The marks a token carries: machine and station; empty for a token of an earlier build, which
// carried none: which machine sent it cannot be told, so no machine may take its records' silence
// as proof.
std::pair<std::string, std::string> marksOf(const std::string& token) {
    auto under = token.rfind('_');
    if (under == std::string::npos) return {};
    std::string marks = token.substr(under + 1);
    auto dot = marks.find('.');
    if (dot == std::string::npos) return {marks, ""};
    return {marks.substr(0, dot), marks.substr(dot + 1)};
}
bool sentFromThisMachine(const std::string& token) {
    std::string machine = marksOf(token).first;
    return !machine.empty() && machine == machineMark();
}
bool takenAtThisStation(const std::string& token) { return marksOf(token).second == stationMark(); }

// A card payment between its writing down and its posting or dropping is in its station's hand:
// the station holds a lock on the byte at its pending number in a file beside the order book.
// The system lets the lock go when the station stops, however it stops, so another station's
// start settles only the payments whose byte is free and leaves the others to their stations.
class PaymentsInHand {
public:
    // False when the lock cannot be had: the payment must not go to the processor.
    static bool hold(const std::string& book, std::int64_t id, const std::string& token) {
        std::lock_guard<std::mutex> guard(mutex());
        int fd = fileOf(book);
        struct flock l = byte(F_WRLCK, id);
        if (fd < 0 || ::fcntl(fd, F_SETLK, &l) != 0) return false;
        held()[token] = {fd, id};
        return true;
    }
    static void letGo(const std::string& token) {
        std::lock_guard<std::mutex> guard(mutex());
        auto it = held().find(token);
        if (it == held().end()) return;
        struct flock l = byte(F_UNLCK, it->second.id);
        (void)::fcntl(it->second.fd, F_SETLK, &l);
        held().erase(it);
    }
    // Lets the payment go when the scope ends, whatever became of it.
    struct LetGoAtEnd {
        const std::string& token;
        ~LetGoAtEnd() { letGo(token); }
    };
    enum class Hand { Free, Held, Unknown };
    // Whether another station is at work on the payment (a process sees no conflict with its own
    // locks, and this station never settles while it pays). Unknown when the lock file cannot be
    // used here: the payment is then not this station's to decide.
    static Hand handOf(const std::string& book, std::int64_t id) {
        std::lock_guard<std::mutex> guard(mutex());
        int fd = fileOf(book);
        struct flock l = byte(F_WRLCK, id);
        if (fd < 0 || ::fcntl(fd, F_GETLK, &l) != 0) return Hand::Unknown;
        return l.l_type != F_UNLCK ? Hand::Held : Hand::Free;
    }

private:
    struct Held {
        int fd;
        std::int64_t id;
    };
    static struct flock byte(short type, std::int64_t id) {
        struct flock l {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        l.l_start = static_cast<off_t>(id);
        l.l_len = 1;
        return l;
    }
    // Opened once and never closed: closing any descriptor of the file would let go every lock
    // this process holds on it.
    static int fileOf(const std::string& book) {
        std::string file = os::mapPath(book).string() + "-cards.lock";
        auto [it, added] = files().try_emplace(file, -1);
        if (added || it->second < 0) it->second = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        return it->second;
    }
    static std::map<std::string, int>& files() {
        static std::map<std::string, int> f;
        return f;
    }
    static std::map<std::string, Held>& held() {
        static std::map<std::string, Held> h;
        return h;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};

}  // namespace

bool StoredLine::sameAs(const StoredLine& other) const {
    return id == other.id && sameValue(qty, other.qty) && sameValue(text, other.text) && sameValue(price, other.price);
}

std::optional<settings::Taxes> folioTaxes(core::Money subtotal, const settings::TaxRule& rule) {
    return settings::taxesOn(subtotal, rule);
}

OrderBook::OrderBook(std::string book, std::string openFolios, std::string stays)
    : book_(std::move(book)), openFolios_(std::move(openFolios)), stays_(std::move(stays)) {}

db::Status OrderBook::readAmounts(db::Recordset& header, StoredFolio& f) {
    for (auto [name, into] :
         {std::pair{"SubTotal", &f.subTotal}, std::pair{"Tax", &f.tax}, std::pair{"Total", &f.total},
          std::pair{"Receive", &f.receive}, std::pair{"szCard_amt", &f.card}, std::pair{"szCoupon_amt", &f.coupon}}) {
        auto v = header.field(name);
        if (!v) return v.error();
        *into = std::move(*v);
    }
    return {};
}

db::Status OrderBook::readLines(StoredFolio& f) const {
    auto lines = open(book_, linesOf(f.number));
    if (!lines) return lines.error();
    if (db::Status st = moveFirst(*lines); !st) return st;
    while (!lines->eof()) {
        StoredLine l;
        auto id = lines->bookmark();
        if (!id) return id.error();
        l.id = *id;
        for (auto [name, into] :
             {std::pair{"Qty", &l.qty}, std::pair{"szOrder", &l.text}, std::pair{"Price", &l.price}}) {
            auto v = lines->field(name);
            if (!v) return v.error();
            *into = std::move(*v);
        }
        f.lines.push_back(std::move(l));
        if (db::Status st = lines->MoveNext(); !st) return st;
    }
    return {};
}

db::Status OrderBook::readOpenRow(StoredFolio& f) const {
    auto rows = open(openFolios_, openRowsOf(f.number));
    if (!rows) return rows.error();
    if (db::Status st = moveFirst(*rows); !st) return st;
    if (!rows->eof()) {
        f.open = true;
        auto room = rows->field("sz_Table");
        if (room && !room->isNull()) f.openRoom = room->toText();
    }
    return {};
}

db::Result<StoredFolio> OrderBook::read(const std::string& number, bool withLines) const {
    StoredFolio f;
    f.number = number;
    if (number.empty()) return f;
    auto headers = open(book_, headersOf(number));
    if (!headers) return headers.error();
    if (db::Status st = moveFirst(*headers); !st) return st.error();
    if (!headers->eof()) {
        f.hasHeader = true;
        if (db::Status st = readAmounts(*headers, f); !st) return st.error();
    }
    if (withLines) {
        if (db::Status st = readLines(f); !st) return st.error();
    }
    if (db::Status st = readOpenRow(f); !st) return st.error();
    return f;
}

db::Result<StoredFolio> OrderBook::recall(const std::string& number) const {
    Unit unit;
    if (db::Status st = unit.begin({book_, openFolios_}); !st) return st.error();
    auto f = read(number);
    unit.work.rollback();
    return f;
}

db::Result<StoredFolio> OrderBook::recallHeader(const std::string& number) const {
    Unit unit;
    if (db::Status st = unit.begin({book_, openFolios_}); !st) return st.error();
    auto f = read(number, false);
    unit.work.rollback();
    return f;
}

db::Result<std::vector<std::string>> OrderBook::storesToSave(const FolioChange& change) const {
    std::vector<std::string> stores{book_, openFolios_};
    if (change.number.empty()) return stores;
    auto rows = open(openFolios_, openRowsOfRoom(change.room));
    if (!rows) return rows.error();
    if (db::Status st = moveFirst(*rows); !st) return st.error();
    if (!rows->eof()) stores.pop_back();
    return stores;
}

// ---- Card payments ----

db::Result<CardBegun> OrderBook::beginCard(const FolioChange& headerOnly, core::Money amount,
                                           const std::string& cardType, const std::string& folder) const {
    CardBegun begun;
    Unit unit;
    if (db::Status st = unit.begin({book_, openFolios_}); !st) return st.error();
    std::string number = headerOnly.number;
    if (number.empty()) {
        FolioChange header = headerOnly;
        header.added.clear();
        header.removed.clear();
        header.received.reset();
        header.coupon.reset();
        auto saved = save(header);
        if (!saved) return saved.error();
        begun.result = saved->result;
        begun.joined = saved->joined;
        begun.held = saved->held;
        if (saved->result != SaveResult::Saved) return begun;
        number = saved->number;
    } else {
        auto f = read(number);
        if (!f) return f.error();
        if (!f->hasHeader)
            begun.result = SaveResult::NotFound;
        else if (!f->open)
            begun.result = SaveResult::CheckedOut;
        if (begun.result != SaveResult::Saved) return begun;
    }
    auto pending = open(book_, std::string(kPendingCardTable));
    if (!pending) return pending.error();
    if (db::Status st = pending->AddNew(); !st) return st.error();
    auto id = pending->field("Pend_ID");
    if (!id) return id.error();
    PendingCard& p = begun.pending;
    p = PendingCard{newToken(id->toLong()), number};
    core::DateTime now = core::clock::now();
    for (auto [field, value] :
         {std::pair{"Token", core::Value{p.token}}, std::pair{"Inv", core::Value{number}},
          std::pair{"Amount", core::Value{amount}}, std::pair{"CardType", textOrNull(cardType)},
          std::pair{"Folder", textOrNull(folder)}, std::pair{"Date", core::Value{core::shortDate(now.date)}},
          std::pair{"Time", core::Value{core::longTime(now.time)}}}) {
        if (value.isNull()) continue;
        if (db::Status st = pending->setField(field, value); !st) return st.error();
    }
    if (db::Status st = pending->Update(); !st) return st.error();
    // Held before the record is there for another station to see; a payment that cannot be held
    // is not written down, so it is not sent.
    if (!PaymentsInHand::hold(book_, id->toLong(), p.token)) {
        begun.result = SaveResult::Changed;
        begun.unguarded = true;
        begun.pending = {};
        return begun;
    }
    if (db::Status st = unit.work.commit(); !st) {
        PaymentsInHand::letGo(p.token);
        return st.error();
    }
    return begun;
}

db::Result<CardPost> OrderBook::postCard(const std::string& token) const {
    // Posted or not, the payment leaves this station's hand: one that could not be posted is
    // settled at the next start.
    PaymentsInHand::LetGoAtEnd letGo{token};
    // A check-out settling its folio posts inside its own unit of work.
    if (auto* work = db::UnitOfWork::current(); work && work->holds(book_)) return postPending(token);
    Unit unit;
    if (db::Status st = unit.begin({book_}); !st) return st.error();
    auto posted = postPending(token);
    if (!posted) return posted.error();
    if (db::Status st = unit.work.commit(); !st) return st.error();
    return posted;
}

db::Result<CardPost> OrderBook::postPending(const std::string& token) const {
    CardPost out;
    auto pending = open(book_, pendingOf(token));
    if (!pending) return pending.error();
    if (db::Status st = moveFirst(*pending); !st) return st.error();
    // Posted already (by this station's start, or another's): nothing to add.
    if (pending->eof()) {
        out.result = CardPosting::AlreadySettled;
        return out;
    }
    auto number = pending->field("Inv");
    auto amount = pending->field("Amount");
    auto type = pending->field("CardType");
    if (!number) return number.error();
    if (!amount) return amount.error();
    if (!type) return type.error();
    out.number = number->toText();
    out.amount = moneyOf(*amount);
    auto headers = open(book_, headersOf(out.number));
    if (!headers) return headers.error();
    if (db::Status st = moveFirst(*headers); !st) return st.error();
    if (!headers->eof()) {
        auto paid = headers->field("szCard_amt");
        if (!paid) return paid.error();
        auto sum = core::checkedAdd(moneyOf(*paid), out.amount);
        if (!sum) return db::Error{book_, "The card amount is too large for the folio.", db::code::kConversion};
        if (db::Status st = headers->Edit(); !st) return st.error();
        if (db::Status st = headers->setField("szCard_amt", core::Value{*sum}); !st) return st.error();
        if (out.amount > core::Money{} && !type->isNull() && !type->toText().empty()) {
            if (db::Status st = headers->setField("szType_Card", *type); !st) return st.error();
        }
        if (db::Status st = headers->Update(); !st) return st.error();
        // The check-out that closed the folio holds the book while it settles, so a folio found
        // open here stays open until this posting is stored.
        auto rows = open(openFolios_, openRowsOf(out.number));
        if (!rows) return rows.error();
        if (db::Status st = moveFirst(*rows); !st) return st.error();
        if (rows->eof()) out.result = CardPosting::CheckedOut;
    }
    if (db::Status st = pending->Delete(); !st) return st.error();
    return out;
}

db::Status OrderBook::dropCard(const std::string& token) const {
    PaymentsInHand::LetGoAtEnd letGo{token};
    auto d = db::Database::open(book_);
    if (!d) return d.error();
    auto gone = d->execute("DELETE FROM " + std::string(kPendingCardTable) + " WHERE Token = " + db::quote(token));
    if (!gone) return gone.error();
    return {};
}

db::Result<CardsSettled> OrderBook::settlePendingCards(card::CardProcessor& processor,
                                                       const std::string& number) const {
    struct Waiting {
        std::string token, folder;
        PaymentsInHand::Hand hand;
        UnsettledCard shown;
    };
    std::vector<Waiting> waiting;
    CardsSettled out;
    {
        std::string source = "SELECT * FROM " + std::string(kPendingCardTable);
        if (!number.empty()) source += " WHERE Inv = " + db::quote(number);
        auto pending = open(book_, source);
        if (!pending) return pending.error();
        if (db::Status st = moveFirst(*pending); !st) return st.error();
        while (!pending->eof()) {
            Waiting w;
            for (auto [name, into] : {std::pair{"Token", &w.token}, std::pair{"Folder", &w.folder},
                                      std::pair{"Date", &w.shown.date}, std::pair{"Time", &w.shown.time}}) {
                auto value = pending->field(name);
                if (!value) return value.error();
                *into = value->isNull() ? std::string() : value->toText();
            }
            auto id = pending->field("Pend_ID");
            auto amount = pending->field("Amount");
            if (!id) return id.error();
            if (!amount) return amount.error();
            w.shown.amount = moneyOf(*amount);
            // A station still waiting for the processor's answer posts or drops it itself: asked
            // now, the processor might not know the payment yet, and it would be dropped.
            w.hand = PaymentsInHand::handOf(book_, id->toLong());
            if (w.hand == PaymentsInHand::Hand::Held)
                ++out.busy;
            else
                waiting.push_back(std::move(w));
            if (db::Status st = pending->MoveNext(); !st) return st.error();
        }
    }
    for (const Waiting& w : waiting) {
        std::optional<card::Answer> answer = processor.Lookup(w.folder, w.token);
        // No record is proof only where the records read are the sending machine's, and its
        // station is known to have let the payment go.
        bool noRecordProves = w.hand == PaymentsInHand::Hand::Free && sentFromThisMachine(w.token);
        if (answer && answer->error.empty() && answer->approved) {
            auto posted = postCard(w.token);
            if (!posted) return posted.error();
            if (posted->result == CardPosting::AlreadySettled) continue;
            ++out.posted;
            out.amountPosted += posted->amount;
            if (posted->result == CardPosting::CheckedOut) posted->approvalCode = answer->approvalCode;
            if (!takenAtThisStation(w.token)) {
                if (posted->result == CardPosting::CheckedOut) out.checkedOutElsewhere.push_back(*posted);
                continue;
            }
            ++out.postedHere;
            if (posted->result == CardPosting::CheckedOut) out.checkedOutHere.push_back(*posted);
        } else if ((answer && answer->error.empty()) || (!answer && noRecordProves)) {
            if (db::Status st = dropCard(w.token); !st) return st.error();
        } else {
            out.undecided.push_back(w.shown);
        }
    }
    out.left = out.busy + static_cast<int>(out.undecided.size());
    return out;
}

namespace {

// Where no processor can be made, none of its records can be read: nothing is decided.
class NoProcessor : public card::CardProcessor {
    card::Answer none() {
        card::Answer a;
        a.error = "Card processing is not available.";
        return a;
    }
    card::Answer Purchase(const card::Request&) override { return none(); }
    card::Answer PostAuth(const card::Request&) override { return none(); }
    card::Answer PreAuth(const card::Request&) override { return none(); }
    card::Answer Return(const card::Request&) override { return none(); }
};

}  // namespace

// Asked at every check-out, and mostly answered none: one statement kept prepared, the folio's
// number bound.
db::Result<CardsSettled> OrderBook::settleCardsOf(const std::string& number) const {
    auto book = db::Database::open(book_);
    if (!book) return book.error();
    auto pending = book->holdsRow(kPendingCardTable, "Inv", core::Value{number});
    if (!pending) return pending.error();
    if (!*pending) return CardsSettled{};
    std::shared_ptr<card::CardProcessor> processor = card::createProcessor();
    if (!processor) processor = std::make_shared<NoProcessor>();
    return settlePendingCards(*processor, number);
}

CardsSettled settlePendingCardPayments(const std::vector<std::string_view>& books) {
    std::shared_ptr<card::CardProcessor> processor;
    CardsSettled here;
    for (std::string_view file : books) {
        std::string path = settings::ResolveDataPath(file);
        auto pending = open(path, "SELECT * FROM " + std::string(kPendingCardTable));
        if (!pending || !moveFirst(*pending) || pending->eof()) continue;
        if (!processor && !(processor = card::createProcessor())) return here;
        auto settled =
            OrderBook(path, settings::ResolveDataPath(shell::kOpenFolioStore)).settlePendingCards(*processor);
        if (!settled) continue;
        here.postedHere += settled->postedHere;
        for (CardPost& p : settled->checkedOutHere) here.checkedOutHere.push_back(std::move(p));
        for (CardPost& p : settled->checkedOutElsewhere) {
            p.guest = checkedOutGuest(p.number);
            here.checkedOutElsewhere.push_back(std::move(p));
        }
    }
    return here;
}

}  // namespace pelk::folio
