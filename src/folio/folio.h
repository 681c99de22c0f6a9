#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelk::core {
class Money;
}

namespace pelk::folio {

struct UnsettledCard;
struct CardPost;
enum class SaveResult;

// Registers this subsystem's screens with the form registry.
void registerForms();
// Declares this subsystem's stores with the data layer's catalogue.
void declareStores();
// At start and when a room opens: the card payments a station left pending when it stopped are
// settled with the processor; the clerk is told of those this station had taken that were put
// on their folios, and hears nothing of other stations' payments. The start settles both books; a
// room screen settles the book it works on (its file name), where the folio it opens lies: the
// other book's pending payments wait for a screen that works on it, and cost the room's opening
// no look at that book.
void settleCardPaymentsLeftPending(std::string_view book = {});
// A change the order book did not store (`result` anything but Saved), told in the same words by
// every screen that offers the book a change; `lead` goes first where more than the change was
// given up with it ("The card was not charged."). The words of the outcomes below are these.
void tellNotSaved(SaveResult result, std::string_view lead = {});
// What every screen that takes payment on a folio tells alike: the guest was checked out at
// another station, or the room's open folio from another station took this clerk's change.
void tellCheckedOutElsewhere();
void tellJoinedOpenFolio();
// A line this clerk's change rests on was changed or removed at another station; the screen has
// read the folio again.
void tellChangedElsewhere();
// The room screen shows no room: the order book keeps no folio of no room.
void tellFolioWithoutRoom();
// The room holds another guest's open folio (the departing guest's, on a changeover day): whose it
// is, and that the guest must be checked out first; `outcome` says what became of the clerk's
// action, when there was one.
struct HeldRoom;
void tellRoomHeld(const HeldRoom& held, std::string_view outcome);
// A check-out stopped by a card payment of its folio that the processor has right now.
void tellCardPaymentUnsettled();
// A check-out that went through past card payments of its folio that nobody could settle: their
// amounts, when they were taken, and what becomes of them.
void tellCheckedOutWithPendingCards(const std::vector<UnsettledCard>& cards);
// To the clerk who took a card: the processor approved it after the guest's check-out, and it was
// put on the checked-out folio `number`.
void tellCardOnCheckedOutFolio(core::Money amount, const std::string& number, const std::string& approvalCode);
// To the clerk of the station that settled it: a card payment taken elsewhere (another station, or
// an earlier version that marked no station) was approved after its guest's check-out and put on
// the checked-out folio; nobody else hears of it.
void tellCardSettledAfterCheckOut(const CardPost& late);
// A coupon beyond what the folio owes, wherever it was keyed: nothing of it was posted.
void tellCouponBeyondOwed(core::Money coupon, core::Money owed);
// At start: the open folios an earlier build stored are brought to what received means now, once.
void bringEarlierFoliosUp();

// Once the first screen shows: what the first opening of the room screen pays once (its stores
// opened, their layouts read, its statements prepared) is paid then, holding no lock after.
void readyRoomScreen();

}  // namespace pelk::folio
