#pragma once

#include <optional>
#include <string>
#include <vector>

// Several stations on one folio: each station a process of its own on one shared root folder,
// driving the real screens headless, while the cases check afterwards that the folio kept every
// change. The test (tests/folio/stations_test.cpp) runs the cases with small counts, the bench
// (tests/bench/folio_stations.cpp) with large ones; both run the same code.
//
// A station is this same program started again with the station's role in its environment, so
// no store connection is ever carried across a fork: the program calls runAsStationIfAsked()
// before anything else and exits with what it returns.
//
// The cases that kill a station "about every so many milliseconds" kill it as asked, unless
// PELK_PACED_KILLS is set (the sanitized run sets it, its stations starting some times slower):
// then the first kill waits for the stations' first unit of work and no kill comes oftener than
// that took, so that every station started again still gets work done.
namespace pelk::test::stations {

// What a case checked and counted, and every invariant that did not hold.
struct Report {
    std::string title;
    std::vector<std::string> facts;
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
    std::string text() const;
};

// When this process was started as a station: runs it and gives its exit code.
std::optional<int> runAsStationIfAsked();

// The arguments a station is started with after the program's name (a test program passes a test
// filter, so that its test runner reaches the point where it asks).
void setStationArguments(std::vector<std::string> arguments);

// What one station does to the folio, round after round, each round on a freshly opened room
// screen: a night posted (and the folio stored by "Print to Front" or "Chk In/ Update", turn
// about), cash taken into the received box and stored, or a card payment taken through the tender
// screen (every seventh declined by the processor).
enum class Work { Nights, Cash, Card };
const char* nameOf(Work w);

// Two stations, `rounds` rounds each, on one folio: every night stored is a line, the header's
// totals are those of its lines, the cash received and the card amount are the sums of what was
// taken and approved, and no clerk saw a message but a refusal that stored nothing (or a declined
// card).
Report twoStations(Work first, Work second, int rounds);

// One station removes a line and adds one at every save, so the folio always holds the same
// number of lines; the other recalls it `recalls` times and must see that number each time, each
// line once, and a subtotal that is the sum of what it saw.
Report recallDuringSaves(int recalls);

// One station stores a folio `rounds` times while the other checks `rounds` guests out, the
// stores named in opposite orders: with a busy timeout of two seconds no save or check-out is
// ever refused as locked.
Report saveAgainstCheckOut(int rounds);

// Four stations on one folio: nights, cash and card payments `rounds` times each, while a fourth
// takes card payments on the tender screen, closing and opening the room screen between them, and
// is killed about every `killEveryMs` milliseconds and started again. Every approval the processor
// recorded is on the folio once, and no approval was charged without its pending record.
Report fourStationsOneKilled(int rounds, int killEveryMs);

// Coupons on the tender and in the room screen's own box, every third beyond what is owed, beside
// a station posting nights and one taking cash (deposits while nothing is owed, change beyond it),
// `rounds` rounds each, the coupon station killed about every `killEveryMs` milliseconds and
// started again. No coupon beyond what is owed is taken, the folio's coupon is the sum of those
// taken (and at most the one a kill cut short), its cash the cash kept, and what the sales report
// receives for it (cash, card and coupon) is what was taken.
Report couponsWithKills(int rounds, int killEveryMs);

// `pairs` guests, each paid at two stations at once: one pays the whole folio in cash, the other
// keys a coupon within what its screen shows owed, and both store at the same moment. No coupon is
// stored beyond what the folio owes as stored when the coupon is (nothing, once the cash landed),
// as the order book itself records at each coupon's write.
Report cashAgainstCoupon(int pairs);

// `kills` card payments, four ways in turn: a station writes the payment down and is killed after
// the processor approved it, after it declined it, or before asking; what the next start runs must
// put the approved one on its folio once and drop the others. Or the station is still waiting for
// the processor while another station starts: that start leaves the payment to its station, which
// posts it.
Report killBetweenApprovalAndRecord(int kills);

// Two stations book one room for the same nights, `pairs` times (a room of its own for each
// pair): each fills the reservation form as the map leaves it for a vacant room, and both press
// Save at about the same moment. Of each pair exactly one booking is stored and the other clerk is
// told the room was booked at another station; never both, never neither. With `secondOnList`
// the second station types its booking as a new row into the reservation list's grid instead.
Report twoStationsBookOneRoom(int pairs, bool secondOnList = false);

// Two stations on one room, `pairs` times (a room of its own for each pair): the departing guest's
// first folio is saved in the room at one station while the other moves the arriving guest's new
// folio onto it, both at about the same moment. Of each pair exactly one folio is stored in the
// room and the other clerk is told whose folio the room holds; never both, never one joining the
// other.
Report twoStationsOnAChangeoverRoom(int pairs);

// `rounds` times, one station books a room already booked for those nights and its clerk leaves
// the refusal up, while the other station books another room: that booking is stored at once,
// never waiting for a lock the refused booking kept, and the refused one stored nothing.
Report refusalHeldWhileOtherBooks(int rounds);

// ---- A check-out settles its folio's card payments ----

// A card station and a check-out station come to each of `guests` guests together: the one pays
// by card on the guest's folio, the other checks the guest out. Every approval is on its folio
// and on the folio's printout, the check-out told meanwhile that a payment was not settled yet
// (it then tries again); none comes after its folio's check-out; no folio or open folio is
// without a room.
Report cardsAgainstCheckOuts(int guests);

// `payments` times: a station holds a card payment's lock and waits for the processor, the lock
// file is then made unusable (a folder in its place) and another station starts: the start
// leaves the payment, which its station posts. Then a payment whose lock cannot be had at all is
// told and never sent.
Report startWhileTheCardLockIsUnusable(int payments);

// Another machine's station left two card payments pending: the one the processor approved is
// put on its folio without a word to this station's clerk; the one the processor here has no
// record of is left for its own machine.
Report settlingOfOtherStationsPayments();

// ---- A week of a motel ----

// `days` days of a motel of `rooms` rooms on one shared folder: guests arrive for one to three
// nights and pay a cash deposit before their charges (some beyond the bill); nights are posted,
// coupons typed on the tender and in the room screen's own box (every third beyond what is owed,
// which must be refused) and cash beyond what is owed taken, by stations at work together; then
// the day's guests check out. Every station
// is killed about every `killEveryMs` milliseconds and started again. Every day the sales report
// receives what the folios of the guests who left that day total; no folio is lost or doubled, no
// coupon is above its folio, and every check-out printout agrees with its stored folio. With
// `payDuringCheckOuts` coupons and cash keep coming in on the leaving guests' folios while they
// check out.
Report weekWithKills(int rooms, int days, int killEveryMs, bool payDuringCheckOuts = false);

}  // namespace pelk::test::stations
