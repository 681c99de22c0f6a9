// Card entry on the tender screen: the swipe, the expiry sent, each operation's request, the
// answers kept for the run, the receipt, the drawer pulse and the roads that keep the screen open.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmTender.h"
#include "platform/card/card.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "settings/frmInfor.h"
#include "support/screens.h"

namespace pelk::payment {
namespace {

// Records every request and answers as told.
struct Recorder : card::CardProcessor {
    struct Call {
        std::string operation;
        card::Request request;
    };
    std::vector<Call> calls;
    // The same answer goes back for every operation and is returned by value, so a test that
    // changes a field (approved, message, approval code) affects only the calls after it. "A1" is
    // the approval code the receipt tests expect to see printed.
    card::Answer answer{true, "APPROVED", "A1", "9", "VISA", ""};
    // What another station does while the processor is asked.
    std::function<void()> meanwhile;
    // The call is recorded before `meanwhile` runs, so the request is kept even when the other
    // station's work changes the stores. The processor's answer arrives only after that work,
    // which is how a test makes an approval land on a folio that changed underneath it.
    card::Answer reply(const char* op, const card::Request& r) {
        calls.push_back({op, r});
        if (meanwhile) meanwhile();
        return answer;
    }
    // Each operation is labelled with the string the tests compare. The tender's Force mode
    // arrives here as PostAuth, so it is recorded as "Post Auth". Pre-Authorization is recorded as
    // "Pre-Auth".
    card::Answer Purchase(const card::Request& r) override { return reply("Purchase", r); }
    card::Answer PostAuth(const card::Request& r) override { return reply("Post Auth", r); }
    card::Answer PreAuth(const card::Request& r) override { return reply("Pre-Auth", r); }
    card::Answer Return(const card::Request& r) override { return reply("Return", r); }
};

// The length is given because the literal holds a zero byte, and a plain C-string constructor
// would stop there and keep only two bytes. The tests compare the drawer port's bytes with this
// string to see whether the drawer was pulsed.
const std::string kPulse("\x1B\x70\x00\x14\x64", 5);
// Track 1 then track 2. The ParseSwipe cases show it yields the number 4111111111111111, the
// holder DOE/JANE and the expiry 2512. The tests type it followed by "\r", which is what sends a
// swipe.
const std::string kSwipe = "%B4111111111111111^DOE/JANE^2512101000000000?;4111111111111111=2512101?";

class CardEntry : public test::ScreenTest {
protected:
    // The held card state is reset first, so a swipe or approval code from an earlier test cannot
    // leak into this one. The factory hands out the same recorder on every request, so all calls
    // of a test land in one list.
    CardEntry() {
        resetCardRun();
        recorder_ = std::make_shared<Recorder>();
        card::setProcessorFactory([this](std::string*) { return recorder_; });
        // The empty file stands for the drawer's port. The configured and current printers both
        // point at it, so the journal's port bytes come from it, and a test that points the
        // printer at a missing folder gets no pulse.
        drawer_ = (root_.path() / "drawer.bin").string();
        std::ofstream{drawer_};  // the device, plugged in
        print::setConfiguredPrinters({print::PrinterInfo{"Receipt", "LPT1:", drawer_}});
        print::setCurrentPrinter(print::PrinterInfo{"Receipt", "LPT1:", drawer_});
    }
    // The factory is cleared first, because its lambda captures `this`, and a processor asked for
    // after the fixture is gone would otherwise reach a dead recorder.
    ~CardEntry() override {
        card::setProcessorFactory(nullptr);
        resetCardRun();
    }
    // The room screen as the map opens it: with its room, without which no folio is kept.
    static frmTender& open() {
        // The room is filled only when empty, so a test that sets its own room or folio number
        // beforehand keeps it. The room screen is shown before the tender because the tender
        // charges onto the room screen's folio.
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        if (rooms.txtRoom.text().empty()) rooms.txtRoom.setText("104");
        rooms.Show();
        frmTender& t = ui::forms().get<frmTender>();
        t.Show();
        return t;
    }
    // ASSERT inside a void helper returns only from the helper; the test goes on, but the failure
    // names the control that refused the click.
    static void click(ui::Control& c) { ASSERT_TRUE(ui::input::click(c)) << c.name(); }
    // The loops call this between cases so that the next `open()` starts from a tender screen with
    // none of the previous case's boxes.
    static void reopen() {
        ui::Unload<frmTender>();
        ui::forms().collect();
    }
    // Pays `amount` by card from a fresh tender screen over the open room screen.
    void pay(const char* mode, const char* amount) {
        // A mode other than the three clicked here, such as "Pre-Authorization", clicks no mode
        // button and relies on the screen's starting mode. ASwipeInPreAuthorizationSendsAtOnce
        // shows that this starting mode sends as Pre-Auth.
        frmTender& t = open();
        std::string m = mode;
        if (m == "Purchase") click(t.cmdPurchase);
        if (m == "Force") click(t.cmdForce);
        if (m == "Return") click(t.cmdReturn);
        t.txtCardType.setText("VISA");
        t.txtEnding.setText(amount);
        t.txtGet.setText(amount);
        // A Return goes only by swipe: the card box is clicked and the swipe plus Enter is typed.
        // The other modes type a number and press Next.
        if (m == "Return") {
            click(t.txtCardNu);
            ASSERT_TRUE(ui::input::type(t.txtCardNu, kSwipe + "\r"));
        } else {
            t.txtCardNu.setText("4242424242424242");
            click(t.cmdNext);
        }
        ui::forms().collect();
    }
    std::shared_ptr<Recorder> recorder_;
    std::string drawer_;
};

// The card is charged at the approval, so the folio records it then: on the header's card
// amount, never as cash received; the received box counts it with the cash, so a folio paid by
// card shows no balance.
TEST_F(CardEntry, AnApprovedCardPaymentIsRecordedOnTheFolio) {
    // The received box starts at 100.00 and follows each card payment: 100 + 25 (purchase) + 10
    // (force) − 5 (return) = 130.00. The pre-authorisation adds nothing.
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText("104");
    rooms.txtGet.setText("100.00");
    pay("Purchase", "25.00");
    ASSERT_FALSE(rooms.cmbRept.text().empty()) << "a folio without a header gets one first";
    std::string inv = "Inv = '" + rooms.cmbRept.text() + "'";
    // The card amount is kept without decimals. It runs 25, 35, 35 (a pre-authorisation only holds
    // money), then 30.
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "szCard_amt"), "25");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "szType_Card"), "VISA");
    // The room's table row is linked to the new header's number, so the folio kept is the one the
    // room screen shows.
    EXPECT_EQ(field("ZuTb.mdb", "tbTable", "sz_Table = '104'", "sz_Chk"), rooms.cmbRept.text());
    // The card payment is not written as cash received, so the header's Receive column stays
    // empty.
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "Receive"), "(null)");
    EXPECT_EQ(rooms.txtGet.text(), "125.00");
    pay("Force", "10.00");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "szCard_amt"), "35");
    pay("Pre-Authorization", "50.00");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "szCard_amt"), "35");
    pay("Return", "5.00");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "szCard_amt"), "30");
    EXPECT_EQ(rooms.txtGet.text(), "130.00");
    // With the condition "True", the first header of the book must be this folio, so no second
    // header was made along the way.
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "True", "Inv"), rooms.cmbRept.text()) << "one header only";
    EXPECT_TRUE(prompts().empty());
    // A decline: the recorder's standing answer is flipped, and the card amount stays at 30.
    recorder_->answer.approved = false;
    recorder_->answer.message = "DECLINED";
    pay("Purchase", "12.13");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", inv, "szCard_amt"), "30");
}

// A card is charged only onto a folio that records it: a tender screen opened over no room
// screen, or over a folio checked out at another station, asks the processor nothing.
TEST_F(CardEntry, NoCardIsChargedWhereNoOpenFolioRecordsIt) {
    // A tender screen shown with no room screen under it. Exactly one prompt is expected, with no
    // processor call, no receipt, and the screen left open.
    frmTender& alone = ui::forms().get<frmTender>();
    alone.Show();
    click(alone.cmdPurchase);
    alone.txtCardNu.setText("4242");
    alone.txtGet.setText("5.00");
    click(alone.cmdNext);
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"The card was not charged: this tender screen has no folio to record it on."});
    EXPECT_TRUE(recorder_->calls.empty());
    EXPECT_TRUE(print::journal().documents.empty());
    EXPECT_TRUE(ui::forms().isLoaded<frmTender>());
    alone.Unload();
    ui::forms().collect();

    // Header 7 exists for room 104, but no table row links the room to it. The tender treats this
    // as a guest checked out at another station. The prompt count of 2 includes the one from the
    // first half.
    run("Ordr.mdb", "INSERT INTO tblZu_Order (Inv, Method, Room, Total) VALUES ('7', 'Zu', '104', '50')");
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText("104");
    rooms.cmbRept.setText("7");
    frmTender& t = open();
    click(t.cmdPurchase);
    t.txtCardNu.setText("4242");
    t.txtEnding.setText("50.00");
    t.txtGet.setText("50.00");
    click(t.cmdNext);
    EXPECT_EQ(prompts().back(), "This guest has been checked out at another station. Nothing was stored.");
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_TRUE(recorder_->calls.empty());
    // Nothing is left waiting in the pending table, and both screens close.
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "(null)");
    EXPECT_FALSE(ui::forms().isLoaded<folio::frmRooms>());
    EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
}

// What the order book refuses of a card's folio is told in the room screen's own words for the same
// outcome, after saying that the card was not charged: a folio number the book has no header for,
// and a folio of no room.
TEST_F(CardEntry, AFolioTheBookRefusesIsToldInTheRoomScreensWords) {
    struct Case {
        const char* outcome;
        const char* room;
        const char* number;
    };
    // "not found" gives a folio number the empty book has no header for; "no room" leaves both the
    // room and the folio number blank.
    for (const Case& c : {Case{"not found", "104", "7"}, Case{"no room", "", ""}}) {
        SCOPED_TRACE(c.outcome);
        const std::size_t before = prompts().size();
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        rooms.txtRoom.setText(c.room);
        rooms.cmbRept.setText(c.number);
        rooms.Show();
        frmTender& t = ui::forms().get<frmTender>();
        t.Show();
        click(t.cmdPurchase);
        t.txtCardNu.setText("4242424242424242");
        t.txtEnding.setText("50.00");
        t.txtGet.setText("50.00");
        click(t.cmdNext);
        ASSERT_EQ(prompts().size(), before + 1);
        const std::string tender = prompts().back();
        EXPECT_TRUE(recorder_->calls.empty());
        // The room screen is then driven to save a charge of 1 day at 10 on the same folio. This
        // gives the room screen's own message for the same outcome, which the tender's prompt must
        // repeat after its "not charged" sentence.
        reopen();
        rooms.txtDate.setText("1");
        rooms.txtRate.setText("10");
        click(rooms.cmdAddto);
        click(rooms.cmdSave);
        ASSERT_EQ(prompts().size(), before + 2);
        EXPECT_EQ(tender, "The card was not charged. " + prompts().back());
        // Neither the tender nor the room screen creates a header.
        EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 0);
        ui::Unload<folio::frmRooms>();
        ui::forms().collect();
    }
}

// An approval that finds its folio checked out meanwhile is kept on that folio, and the clerk who
// took the card hears of it: the guest's printout went without it.
TEST_F(CardEntry, AnApprovalAfterTheGuestsCheckOutIsToldToItsClerk) {
    // Header 7 and the table row linking room 104 to it both exist. `meanwhile` deletes the link
    // during the processor call, so the approval arrives after the checkout. The card amount is
    // still kept on folio 7, and the clerk is told once, with the amount and the code A1.
    run("Ordr.mdb", "INSERT INTO tblZu_Order (Inv, Method, Room, Total) VALUES ('7', 'Zu', '104', '50')");
    run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('104', '7')");
    recorder_->meanwhile = [this] { run("ZuTb.mdb", "DELETE FROM tbTable"); };
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText("104");
    rooms.cmbRept.setText("7");
    pay("Purchase", "25.00");
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "The card payment of 25.00 was approved, but the guest had been checked out meanwhile: it "
                             "has been put on the checked-out folio 7, and the guest's printout does not show it as "
                             "received. Approval code: A1"});
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "25");
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
}

// A card on a room whose folio another station opened meanwhile joins that folio, whose totals
// are worked out anew with the store's taxes; a stored rate that is no rate charges no card.
TEST_F(CardEntry, ACardJoiningAnotherStationsFolioKeepsItsTaxes) {
    // The store tax rate is 0.1, and folio 7 holds a subtotal of 100, tax of 10 and a total of
    // 110. The room screen has no folio number, so the card joins folio 7 through the table link.
    // The totals worked anew give tax 100 × 0.1 = 10 and the same total of 110, with one header
    // still.
    run("DOZA98.mdb", "UPDATE tbSet SET Tax = '0.1'");
    run("Ordr.mdb",
        "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Tax, Total) VALUES ('7', 'Zu', '104', "
        "'100', '10', '110')");
    run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Room Charge 104', '100')");
    run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('104', '7')");
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText("104");
    pay("Purchase", "25.00");
    EXPECT_EQ(recorder_->calls.size(), 1u);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "25");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Tax"), "10");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Total"), "110");
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1);

    // The store settings are read when their screen loads.
    rooms.Unload();
    ui::Unload<settings::frmInfor>();
    ui::forms().collect();
    run("DOZA98.mdb", "UPDATE tbSet SET Tax = '0x1A'");
    folio::frmRooms& again = ui::forms().get<folio::frmRooms>();
    again.txtRoom.setText("104");
    pay("Purchase", "30.00");
    EXPECT_EQ(recorder_->calls.size(), 1u) << "the processor is not asked";
    ASSERT_FALSE(prompts().empty());
    EXPECT_NE(prompts().back().find("\"0x1A\" kept in the store settings is not a rate"), std::string::npos)
        << prompts().back();
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "25");
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
}

// The Case flags say which fields an operation sends. A Purchase and a Pre-Auth send the swipe and
// the check digits but no approval code; a Force sends the approval code but neither the swipe nor
// the check digits.
TEST_F(CardEntry, EachOperationSendsItsFields) {
    struct Case {
        const char* mode;
        const char* operation;
        bool swipe, checkDigits, approval, address;
    };
    for (const Case& c :
         {Case{"Purchase", "Purchase", true, true, false, true}, Case{"Force", "Post Auth", false, false, true, true},
          Case{"Pre-Authorization", "Pre-Auth", true, true, false, true}}) {
        recorder_->calls.clear();
        frmTender& t = open();
        if (std::string(c.mode) == "Purchase") click(t.cmdPurchase);
        if (std::string(c.mode) == "Force") click(t.cmdForce);
        t.txtEmply.setText("1234");
        t.txtInv.setText("25");
        t.txtCardNu.setText("4242424242424242");
        // The expiry is typed month first and sent year first: "0326" goes out as "2603".
        t.txtExp.setText("0326");
        t.txtString.setText("raw swipe");
        t.txtEnding.setText("1,234.50");
        t.txtGet.setText("1,234.50");
        t.txtApproval.setText("777");
        t.txtZip.setText("12345");
        t.txtAddress.setText("1 Main St");
        t.txtCVC.setText("321");
        // The window is read before Next because an approved payment closes the screen.
        std::int32_t window = t.hWnd();
        click(t.cmdNext);
        ASSERT_EQ(recorder_->calls.size(), 1u) << c.mode;
        const card::Request& r = recorder_->calls[0].request;
        EXPECT_EQ(recorder_->calls[0].operation, c.operation);
        EXPECT_EQ(r.window, window);
        EXPECT_EQ(r.folder, "C:\\Program Files\\X-Charge\\LocalTran");
        EXPECT_EQ(r.clerk, "1234");
        // The reference is "PelkPOS" followed by the check number typed in the invoice box, here
        // 25.
        EXPECT_EQ(r.reference, "PelkPOS25");
        EXPECT_EQ(r.cardNumber, "4242424242424242");
        EXPECT_EQ(r.expiry, "2603");
        EXPECT_EQ(r.swipe, c.swipe ? "raw swipe" : "") << c.mode;
        // The amount goes as typed, comma included; it is not reformatted.
        EXPECT_EQ(r.amount, "1,234.50");
        EXPECT_EQ(r.approvalCode, c.approval ? "777" : "") << c.mode;
        EXPECT_EQ(r.zip, "12345");
        EXPECT_EQ(r.address, "1 Main St");
        EXPECT_EQ(r.checkDigits, c.checkDigits ? "321" : "") << c.mode;
        EXPECT_FALSE(ui::forms().isLoaded<frmTender>()) << c.mode;
        ui::forms().collect();
    }
}

// A Return goes from a swipe only and takes no address, zip or check digits.
TEST_F(CardEntry, AReturnSendsTheSwipeAndTheAmount) {
    // The typed zip, address and check digits must not be sent: the Return takes the number and
    // the expiry from the swipe alone (4111111111111111, 2512).
    frmTender& t = open();
    click(t.cmdReturn);
    std::int32_t window = t.hWnd();
    t.txtEmply.setText("1234");
    t.txtInv.setText("25");
    t.txtZip.setText("12345");
    t.txtAddress.setText("1 Main St");
    t.txtCVC.setText("321");
    t.txtEnding.setText("80.00");
    t.txtGet.setText("20.00");
    click(t.txtCardNu);
    // The folio received nothing by card: the clerk is asked first.
    host().answer(ui::MsgBoxResult::Yes);
    ASSERT_TRUE(ui::input::type(t.txtCardNu, kSwipe + "\r"));
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"The return amount 20.00 is more than the 0.00 received by card. Return it?"});
    ASSERT_EQ(recorder_->calls.size(), 1u);
    const card::Request& r = recorder_->calls[0].request;
    EXPECT_EQ(recorder_->calls[0].operation, "Return");
    EXPECT_EQ(r.window, window);
    EXPECT_EQ(r.clerk, "1234");
    EXPECT_EQ(r.reference, "PelkPOS25");
    EXPECT_EQ(r.cardNumber, "4111111111111111");
    EXPECT_EQ(r.expiry, "2512");
    EXPECT_EQ(r.swipe, kSwipe);
    EXPECT_EQ(r.amount, "20.00");
    EXPECT_EQ(r.zip + r.address + r.checkDigits + r.approvalCode, "");
}

// Each case reads one of these: the full swipe; track 1 alone with no end sign (read, track 2
// untouched); track 1 with a cut track 2 (track 1 kept, track 2 untouched); a number with no
// separator (not read); and a number with a holder but no expiry (not read, yet the number held).
TEST_F(CardEntry, ParseSwipeCutsTheTracks) {
    struct Case {
        std::string swipe;
        bool read;
        const char* number;
        const char* holder;
        const char* expiry;
        const char* track1;
        const char* track2;
    };
    for (const Case& c : {
             Case{kSwipe, true, "4111111111111111", "DOE/JANE", "2512", "%B4111111111111111^DOE/JANE^2512101000000000?",
                  ";4111111111111111=2512101"},
             Case{"%B4111^DOE/JANE^2512101", true, "4111", "DOE/JANE", "2512", "", "earlier"},
             Case{"%B4111^DOE/JANE^2512101?;4111=25", true, "4111", "DOE/JANE", "2512", "%B4111^DOE/JANE^2512101?",
                  "earlier"},
             Case{"%B4111111111111111", false, "", "", "", "", "earlier"},
             Case{"%B4111^DOE", false, "4111", "", "", "", "earlier"},
         }) {
        resetCardRun();
        // Track 2 is seeded with "earlier" so that the cases which do not replace it show it
        // unchanged.
        cardRun().HeldTrack2 = "earlier";
        frmTender& t = open();
        EXPECT_EQ(t.ParseSwipe(c.swipe), c.read) << c.swipe;
        const CardRun& run = cardRun();
        EXPECT_EQ(run.HeldCardNumber, c.number) << c.swipe;
        EXPECT_EQ(run.HeldHolderName, c.holder) << c.swipe;
        EXPECT_EQ(run.HeldExpiry, c.expiry) << c.swipe;
        EXPECT_EQ(run.HeldTrack1, c.track1) << c.swipe;
        EXPECT_EQ(run.HeldTrack2, c.track2) << c.swipe;
        EXPECT_EQ(run.SwipeRead, c.read) << c.swipe;
        // The raw swipe lands in the swipe box whether it was read or not.
        EXPECT_EQ(t.txtString.text(), c.swipe);
        reopen();
    }
}

// No mode button is clicked, so the starting mode sends the swipe at once as a Pre-Auth.
TEST_F(CardEntry, ASwipeInPreAuthorizationSendsAtOnce) {
    frmTender& t = open();
    t.txtEnding.setText("100.00");
    t.txtGet.setText("100.00");
    click(t.txtCardNu);
    EXPECT_EQ(t.txtCardNu.text(), "-- Swipe Credit Card --");
    // The whole prompt text, 23 characters long, is selected, so the swipe typed next replaces it.
    EXPECT_EQ(t.txtCardNu.selLength(), 23);
    ASSERT_TRUE(ui::input::type(t.txtCardNu, kSwipe + "\r"));
    ASSERT_EQ(recorder_->calls.size(), 1u);
    EXPECT_EQ(recorder_->calls[0].operation, "Pre-Auth");
    EXPECT_EQ(recorder_->calls[0].request.expiry, "2512");
    EXPECT_EQ(recorder_->calls[0].request.swipe, kSwipe);
    EXPECT_EQ(recorder_->calls[0].request.cardNumber, "4111111111111111");
    // Two receipts are printed, but the swipe road writes nothing to the drawer port.
    EXPECT_EQ(print::journal().documents.size(), 2u);
    EXPECT_TRUE(print::journal().portBytes().empty()) << "the swipe road opens no drawer";
}

// A coupon keyed beside a card pays its part: a swiped purchase charges the rest, and the coupon
// goes to the room screen only with an approval.
TEST_F(CardEntry, ACouponBesideACardGoesToTheRoomScreenWithTheApproval) {
    // The amount due is 60.00 and the coupon 10.00; the typed tender of 1 is ignored. A swiped
    // purchase therefore charges 60 − 10 = 50.00. The room screen gets the coupon and the received
    // 50.00 only when the answer is an approval, so over both runs the folio's card amount ends at
    // 50.
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText("104");
    for (bool approved : {false, true}) {
        recorder_->calls.clear();
        recorder_->answer = approved ? card::Answer{true, "APPROVED", "A1", "9", "VISA", ""}
                                     : card::Answer{false, "DECLINED", "", "9", "", ""};
        frmTender& t = open();
        click(t.cmdPurchase);
        t.txtEnding.setText("60.00");
        t.txtCoupon.setText("10.00");
        t.txtGet.setText("1");
        click(t.txtCardNu);
        ASSERT_TRUE(ui::input::type(t.txtCardNu, kSwipe + "\r"));
        ASSERT_EQ(recorder_->calls.size(), 1u) << approved;
        EXPECT_EQ(recorder_->calls[0].request.amount, "50.00");
        EXPECT_EQ(rooms.txtCoupon.text(), approved ? "10.00" : "") << approved;
        EXPECT_EQ(rooms.txtGet.text(), approved ? "50.00" : "") << approved;
        reopen();
    }
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '" + rooms.cmbRept.text() + "'", "szCard_amt"), "50");
}

// These cases trace the swipe road by mode. A Purchase with no tender sends nothing and says
// nothing. A Purchase with a tender sends the amount due, 80.00, whatever was typed. A Return
// sends the typed amount and needs one. A Force never sends by swipe. A Pre-Auth needs a tender. A
// Purchase with no amount due keeps the tender 5.00 and asks for a dollar amount.
TEST_F(CardEntry, TheSwipeRoadByMode) {
    struct Case {
        const char* mode;
        const char* ending;
        const char* tender;
        const char* sent;
        const char* message;
        const char* tenderAfter;
    };
    for (const Case& c : {
             Case{"Purchase", "80.00", "", "", "", ""},
             Case{"Purchase", "80.00", "5.00", "Purchase", "", "80.00"},
             Case{"Return", "80.00", "", "", "Please Enter Your Return Amount For This Purchase!!!", ""},
             Case{"Return", "80.00", "20.00", "Return", "", "20.00"},
             Case{"Force", "80.00", "", "", "Please Enter Your Tender Amount For This Purchase!!!", ""},
             Case{"Pre-Authorization", "80.00", "", "", "Please Enter Your Tender Amount For This Pre-Auth Purchase!!!",
                  ""},
             Case{"Purchase", "", "5.00", "", "Must provide a dollar amount.", "5.00"},
         }) {
        recorder_->calls.clear();
        std::size_t before = prompts().size();
        frmTender& t = open();
        std::string mode = c.mode;
        if (mode == "Purchase") click(t.cmdPurchase);
        if (mode == "Return") click(t.cmdReturn);
        if (mode == "Force") click(t.cmdForce);
        t.txtEnding.setText(c.ending);
        t.txtGet.setText(c.tender);
        click(t.txtCardNu);
        ASSERT_TRUE(ui::input::type(t.txtCardNu, kSwipe + "\r"));
        // The first call's operation, or empty when the processor was not asked.
        std::string sent = recorder_->calls.empty() ? "" : recorder_->calls[0].operation;
        EXPECT_EQ(sent, c.sent) << mode << " " << c.tender;
        std::vector<std::string> all = prompts();
        std::string shown = all.size() > before ? all.back() : "";
        EXPECT_EQ(shown, c.message) << mode << " " << c.tender;
        if (!sent.empty()) {
            EXPECT_EQ(recorder_->calls[0].request.amount, c.tenderAfter);
            EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
        } else {
            ASSERT_TRUE(ui::forms().isLoaded<frmTender>());
            EXPECT_EQ(t.txtGet.text(), c.tenderAfter);
            // Each message but the dollar-amount one puts the focus on the tender box, for the
            // amount to be typed.
            if (*c.message && std::string(c.message) != "Must provide a dollar amount.") {
                EXPECT_EQ(t.activeControl(), &t.txtGet) << mode;
            }
            // With an amount due, an unsent swipe still fills the boxes. The expiry 2512 of the
            // swipe shows month first as "1225".
            if (*c.ending) {
                EXPECT_EQ(t.txtCardNu.text(), "4111111111111111");
                EXPECT_EQ(t.txtExp.text(), "1225");
            }
        }
        // No swipe case pulses the drawer, whether it sent or not.
        EXPECT_TRUE(print::journal().portBytes().empty());
        reopen();
    }
}

// Enter after a typed number, or after a swipe with no separator, sends nothing and says nothing.
// The box keeps the typed text without the carriage return.
TEST_F(CardEntry, EnterAfterATypedNumberOrAnUnreadableSwipeSendsNothing) {
    for (std::string typed : {"4242424242424242\r", "%B4111111111111111\r"}) {
        frmTender& t = open();
        t.txtEnding.setText("10.00");
        t.txtGet.setText("10.00");
        t.txtCardNu.setText("");
        ASSERT_TRUE(ui::input::type(t.txtCardNu, typed));
        EXPECT_TRUE(recorder_->calls.empty()) << typed;
        EXPECT_TRUE(prompts().empty()) << typed;
        EXPECT_EQ(t.txtCardNu.text(), typed.substr(0, typed.size() - 1));
        reopen();
    }
}

// A three-character expiry sends none while no four-character expiry has been seen in the run.
// "0427" sends "2704", and a later three-character "427" again sends "2704", the last
// four-character expiry of the run.
TEST_F(CardEntry, TheExpirySentFollowsTheLastFourCharacterExpiry) {
    frmTender& t = open();
    t.txtCardNu.setText("4242");
    t.txtExp.setText("326");
    t.txtGet.setText("10.00");
    click(t.cmdNext);
    ASSERT_EQ(recorder_->calls.size(), 1u);
    EXPECT_EQ(recorder_->calls[0].request.expiry, "");
    ui::forms().collect();

    frmTender& second = open();
    second.txtCardNu.setText("4242");
    second.txtExp.setText("0427");
    second.txtGet.setText("10.00");
    click(second.cmdNext);
    ui::forms().collect();
    frmTender& third = open();
    third.txtCardNu.setText("4242");
    third.txtExp.setText("427");
    third.txtGet.setText("10.00");
    click(third.cmdNext);
    ASSERT_EQ(recorder_->calls.size(), 3u);
    EXPECT_EQ(recorder_->calls[1].request.expiry, "2704");
    EXPECT_EQ(recorder_->calls[2].request.expiry, "2704");
}

// This table traces the Next button by mode and card type. Every VISA road pulses the drawer,
// whether it sent or not and even on a decline, while an "Other" card pulses on none. A Return or
// Void by Next sends nothing and closes the screen. A decline keeps the screen open with the
// processor's answer shown.
TEST_F(CardEntry, SubmitRoadsAndTheDrawer) {
    struct Case {
        const char* mode;
        const char* type;  // the caption follows the brand
        const char* tender;
        bool approved;
        const char* sent;
        bool pulse;
        bool open;
        const char* message;
    };
    for (const Case& c : {
             Case{"Purchase", "VISA", "", true, "", true, true, "Please enter your tender amount first."},
             Case{"Return", "VISA", "10.00", true, "", true, false, ""},
             Case{"Void", "VISA", "10.00", true, "", true, false, ""},
             Case{"Return", "Other", "10.00", true, "", false, false, ""},
             Case{"Purchase", "Other", "10.00", true, "Purchase", false, false, ""},
             Case{"Purchase", "VISA", "10.00", true, "Purchase", true, false, ""},
             Case{"Purchase", "VISA", "10.13", false, "Purchase", true, true, "Fail: DECLINED"},
         }) {
        recorder_->calls.clear();
        recorder_->answer = c.approved ? card::Answer{true, "APPROVED", "A1", "9", "VISA", ""}
                                       : card::Answer{false, "DECLINED", "", "9", "", ""};
        // The journal is cleared for each case, so the port bytes compared are this case's alone.
        print::resetJournal();
        std::size_t before = prompts().size();
        frmTender& t = open();
        std::string mode = c.mode;
        if (mode == "Purchase") click(t.cmdPurchase);
        if (mode == "Return") click(t.cmdReturn);
        if (mode == "Void") click(t.cmdVoid);
        t.txtCardType.setText(c.type);
        t.txtCardNu.setText("4242424242424242");
        t.txtEnding.setText("10.13");
        t.txtGet.setText(c.tender);
        click(t.cmdNext);
        std::string sent = recorder_->calls.empty() ? "" : recorder_->calls[0].operation;
        std::string road = mode + " " + c.type + " " + c.tender;
        EXPECT_EQ(sent, c.sent) << road;
        EXPECT_EQ(print::journal().portBytes(), c.pulse ? kPulse : "") << road;
        EXPECT_EQ(ui::forms().isLoaded<frmTender>(), c.open) << road;
        std::vector<std::string> all = prompts();
        EXPECT_EQ(all.size() > before ? all.back() : "", c.message) << road;
        if (c.open) {
            // A screen left open keeps the card number for a second try.
            EXPECT_EQ(t.txtCardNu.text(), "4242424242424242") << road;
            if (!c.approved) {
                EXPECT_EQ(t.txtAnswer.text(), "DECLINED");
            }
        }
        reopen();
    }
}

TEST_F(CardEntry, AnApprovedPurchasePrintsTwoReceipts) {
    frmTender& t = open();
    click(t.cmdPurchase);
    t.txtInv.setText("25");
    t.txtEmply.setText("1234");
    t.txtCardType.setText("VISA");
    t.txtCardNu.setText("4242424242424242");
    t.txtEnding.setText("25.00");
    t.txtGet.setText("25.00");
    click(t.cmdNext);
    const print::Journal& j = print::journal();
    // Both copies must print the same lines, and there are 27 of them with a check number and a
    // server.
    ASSERT_EQ(j.documents.size(), 2u);
    EXPECT_EQ(j.documents[0].texts(), j.documents[1].texts());
    std::vector<std::string> lines = j.documents[0].texts();
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[4], "Check: 25");
    EXPECT_EQ(lines[5], "Server: 1234");
    EXPECT_EQ(lines[6], "Date: 1/5/2026");
    EXPECT_EQ(lines[9], "Card Type: VISA");
    // The account shows only the last four digits, and the expiry is masked entirely.
    EXPECT_EQ(lines[10], "Account #: xxxx xxxx 4242");
    EXPECT_EQ(lines[11], "Exp Date : xx/xx");
    EXPECT_EQ(lines[12], "Auth Code: A1");
    EXPECT_EQ(lines[14], "Total: 25.00");
    EXPECT_EQ(lines[26], "  Thank You Come Again");
    const std::vector<print::PrintedLine>& printed = j.documents[0].lines;
    // The total line, 14, is the only one of these shown bold, at size 18; the next line is back
    // to plain.
    EXPECT_EQ(printed[0].fontSize, 12);
    EXPECT_EQ(printed[1].fontSize, 9);
    EXPECT_TRUE(printed[14].bold);
    EXPECT_EQ(printed[14].fontSize, 18);
    EXPECT_FALSE(printed[15].bold);
    EXPECT_EQ(j.portBytes(), kPulse);
    EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
}

TEST_F(CardEntry, ReceiptVariants) {
    // A Force prints the code of the last Purchase, Pre-Auth or Return of the run, or none.
    struct Case {
        const char* mode;
        const char* inv;
        const char* clerk;
        const char* card;
        std::vector<std::string> expected;  // lines 5 to ...
    };
    frmTender& t = open();
    click(t.cmdForce);
    t.txtCardNu.setText("123");
    t.txtEnding.setText("5.00");
    t.txtGet.setText("5.00");
    click(t.cmdNext);
    ASSERT_EQ(print::journal().documents.size(), 2u);
    std::vector<std::string> lines = print::journal().documents[0].texts();
    ASSERT_EQ(lines.size(), 25u) << "no check and no server line";
    EXPECT_EQ(lines[4], "Date: 1/5/2026");
    EXPECT_EQ(lines[8], "Account #: xxxx xxxx 123");
    EXPECT_EQ(lines[10], "Auth Code: ");
    ui::forms().collect();

    // The Pre-Auth here is approved with "A1". The answer's code is then changed, and the Force
    // that follows still prints "A1": a Force prints the code the run kept, not its own answer's.
    // With two receipts per payment, documents[4] is the first copy of that Force.
    frmTender& pre = open();
    pre.txtCardNu.setText("4242");
    pre.txtGet.setText("5.00");
    click(pre.cmdNext);
    ui::forms().collect();
    recorder_->answer.approvalCode = "NOT KEPT";
    frmTender& force = open();
    click(force.cmdForce);
    force.txtCardNu.setText("4242");
    force.txtEnding.setText("5.00");
    force.txtGet.setText("5.00");
    click(force.cmdNext);
    ASSERT_EQ(print::journal().documents.size(), 6u);
    EXPECT_EQ(print::journal().documents[4].texts()[10], "Auth Code: A1");
    ui::forms().collect();

    // The swiped Return's receipt is documents[6], and it names the total as a return.
    frmTender& back = open();
    click(back.cmdReturn);
    back.txtEnding.setText("5.00");
    back.txtGet.setText("5.00");
    click(back.txtCardNu);
    ASSERT_TRUE(ui::input::type(back.txtCardNu, kSwipe + "\r"));
    ASSERT_EQ(print::journal().documents.size(), 8u);
    EXPECT_EQ(print::journal().documents[6].texts()[12], "Return Total: 5.00");
}

// The slip shows the amount as the tender box showed it when the card was sent, by either road, and
// a return as one.
TEST_F(CardEntry, TheSlipShowsTheAmountSentAndTheMode) {
    // The total printed is the tender box as typed ("$25", "1,000.5"), except for a swiped
    // purchase. That takes the amount due of 2000 and prints it as "2,000.00".
    struct Case {
        const char* mode;
        bool swipe;
        const char* tender;
        const char* total;  // the slip's total line
    };
    for (const Case& c : {
             Case{"Purchase", false, "$25", "Total: $25"},
             Case{"Pre-Authorization", false, "25", "Total: 25"},
             Case{"Force", false, "1,000.5", "Total: 1,000.5"},
             Case{"Return", true, "$5", "Return Total: $5"},
             Case{"Pre-Authorization", true, "7.5", "Total: 7.5"},
             // A swiped purchase takes the amount due.
             Case{"Purchase", true, "1", "Total: 2,000.00"},
         }) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.tender);
        std::size_t printed = print::journal().documents.size();
        frmTender& t = open();
        std::string mode = c.mode;
        if (mode == "Purchase") click(t.cmdPurchase);
        if (mode == "Return") click(t.cmdReturn);
        if (mode == "Force") click(t.cmdForce);
        t.txtEnding.setText("2000");
        t.txtGet.setText(c.tender);
        if (c.swipe) {
            click(t.txtCardNu);
            ASSERT_TRUE(ui::input::type(t.txtCardNu, kSwipe + "\r"));
        } else {
            t.txtCardNu.setText("4242424242424242");
            click(t.cmdNext);
        }
        // Both copies must carry the same total line.
        ASSERT_EQ(print::journal().documents.size(), printed + 2);
        EXPECT_EQ(print::journal().documents[printed].texts().at(12), c.total);
        EXPECT_EQ(print::journal().documents[printed + 1].texts().at(12), c.total);
        reopen();
    }
}

TEST_F(CardEntry, AProcessorThatCannotBeReachedChargesNothing) {
    // The first case has no processor at all: the factory returns an empty pointer and says why.
    // The second has a processor whose answer carries the error "folder not writable". Either way
    // the clerk is told the reason, the screen stays open with its number, and nothing is printed
    // or pulsed. The factory is reinstalled for the second case because the first replaced it.
    for (bool created : {false, true}) {
        resetCardRun();
        if (created) {
            recorder_->answer = card::Answer{false, "", "", "", "", "folder not writable"};
            card::setProcessorFactory([this](std::string*) { return recorder_; });
        } else {
            card::setProcessorFactory([](std::string* why) {
                if (why) *why = "not installed";
                return std::shared_ptr<card::CardProcessor>{};
            });
        }
        std::size_t before = prompts().size();
        frmTender& t = open();
        t.txtCardType.setText("VISA");
        t.txtCardNu.setText("4242");
        t.txtGet.setText("5.00");
        click(t.cmdNext);
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back(), std::string("Card processing is not available: ") +
                                        (created ? "folder not writable" : "not installed"));
        EXPECT_TRUE(ui::forms().isLoaded<frmTender>());
        EXPECT_EQ(t.txtCardNu.text(), "4242");
        EXPECT_TRUE(print::journal().documents.empty());
        EXPECT_TRUE(print::journal().portBytes().empty());
        reopen();
    }
}

TEST_F(CardEntry, APrinterWithoutAWritablePortTakesNoPulseAndSaysNothing) {
    // The port lies in a folder that does not exist, so the pulse is dropped without a prompt.
    print::setCurrentPrinter(print::PrinterInfo{"Receipt", "LPT1:", (root_.path() / "no" / "such" / "port").string()});
    KickCashDrawer();
    EXPECT_TRUE(print::journal().portBytes().empty());
    EXPECT_TRUE(prompts().empty());
}

// The receipt printer's fault reaches the clerk once; the payment itself stands.
TEST_F(CardEntry, AReceiptThePrinterRefusesIsToldOnce) {
    // The port lies in a folder that does not exist. The payment is still sent once and the screen
    // closes; the failed receipt brings exactly one prompt.
    print::PrinterInfo broken{"Receipt", "/no/such/folder/port"};
    print::setConfiguredPrinters({broken});
    print::setCurrentPrinter(broken);
    frmTender& t = open();
    t.txtCardNu.setText("4242");
    t.txtGet.setText("5.00");
    click(t.cmdNext);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0],
              "The card receipt was not printed: the receipt printer Receipt is not connected. Check its cable and "
              "that it is on.");
    EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
    EXPECT_EQ(recorder_->calls.size(), 1u);
}

// A card amount past what the folio owes is asked about first, No by default, so a slip keyed with
// a zero too many charges nothing; an amount within it is not asked about, nor a pre-authorisation,
// which only holds money.
TEST_F(CardEntry, ACardAmountOverWhatIsOwedIsAskedAboutFirst) {
    struct Case {
        const char* mode;
        const char* charged;
        std::optional<ui::MsgBoxResult> answer;
        bool asked, sent;
    };
    // Every case owes 80.00. A case with no queued answer takes the question's default, No, so an
    // over-amount Purchase or Force sends nothing. A Purchase answered Yes sends the 800.00 as
    // typed. An amount within the debt is not asked about, and neither is a Pre-Authorization.
    const std::string question = "The card amount 800.00 is more than the 80.00 owed. Charge it?";
    for (const Case& c :
         {Case{"Purchase", "800.00", std::nullopt, true, false},
          Case{"Purchase", "800.00", ui::MsgBoxResult::Yes, true, true},
          Case{"Purchase", "80.00", std::nullopt, false, true}, Case{"Force", "800.00", std::nullopt, true, false},
          Case{"Pre-Authorization", "800.00", std::nullopt, false, true}}) {
        const std::string what = std::string(c.mode) + " " + c.charged;
        recorder_->calls.clear();
        const std::size_t before = prompts().size();
        frmTender& t = open();
        if (std::string(c.mode) == "Purchase") click(t.cmdPurchase);
        if (std::string(c.mode) == "Force") click(t.cmdForce);
        t.txtCardNu.setText("4242424242424242");
        t.txtExp.setText("0326");
        t.txtApproval.setText("777");
        t.txtEnding.setText("80.00");
        t.txtGet.setText(c.charged);
        if (c.answer) host().answer(*c.answer);
        click(t.cmdNext);
        const std::vector<std::string> all = prompts();
        // Only the prompts raised in this case are compared, so earlier cases' questions do not
        // count.
        const std::vector<std::string> told(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(told, c.asked ? std::vector<std::string>{question} : std::vector<std::string>{}) << what;
        ASSERT_EQ(recorder_->calls.size(), c.sent ? 1u : 0u) << what;
        if (c.sent) {
            EXPECT_EQ(recorder_->calls[0].request.amount, c.charged) << what;
        }
        reopen();
    }
}

}  // namespace
}  // namespace pelk::payment
