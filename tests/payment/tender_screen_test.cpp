// The tender screen as the clerk works it: the modes, the keypad and its targets, the change, the
// delivery-order look-up, the brand display and the hand-back into the room screen that opened it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmTender.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::payment {
namespace {

// Fixture for the tender screen tests. prompts(), run() and root_ come from test::ScreenTest, and
// the helpers reach both screens through ui::forms().get, so a test and the screens work on the
// same loaded form instances.
class TenderScreen : public test::ScreenTest {
protected:
    // The room screen shown, then the tender screen over it, as the tender button leaves them.
    static frmTender& open() {
        // The room screen is loaded and shown first because the tender screen hands its results
        // back into it; with no room screen loaded, Submit refuses to post, as the closing test at
        // the end shows.
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        rooms.Show();
        frmTender& tender = ui::forms().get<frmTender>();
        tender.Show();
        return tender;
    }
    static frmTender& tender() { return ui::forms().get<frmTender>(); }
    // Fails the test and names the control when the simulated click is not delivered. An ASSERT
    // inside a void helper returns only from the helper, so the calling test keeps running after a
    // failed click.
    static void click(ui::Control& c) { ASSERT_TRUE(ui::input::click(c)) << c.name(); }
};

// A fresh tender screen starts in Pre-Authorization: that mode's button and the form background
// share one colour value, and the other four mode buttons share another.
TEST_F(TenderScreen, OpensInPreAuthorizationWithEveryBoxEmpty) {
    frmTender& t = open();
    EXPECT_EQ(t.frame.caption(), "Pre-Authorization");
    EXPECT_EQ(t.cmdPre.backColor(), 12648384u);
    for (ui::CommandButton* b : {&t.cmdPurchase, &t.cmdReturn, &t.cmdForce, &t.cmdVoid})
        EXPECT_EQ(b->backColor(), 14737632u) << b->name();
    EXPECT_EQ(t.backColor(), 12648384u);
    EXPECT_FALSE(t.cmdFind.visible());
    EXPECT_EQ(t.cmdNext.caption(), "Submit");
    EXPECT_EQ(t.cmdKeypad.tag(), "");
    for (ui::TextBox* b : {&t.txtEmply, &t.txtInv, &t.txtApproval, &t.txtCardNu, &t.txtExp, &t.txtCardType, &t.txtZip,
                           &t.txtAddress, &t.txtCVC, &t.txtPaid, &t.txtEnding, &t.txtGet, &t.txtCoupon, &t.txtReturn,
                           &t.txtFEntr, &t.txtAnswer, &t.txtString})
        EXPECT_EQ(b->text(), "") << b->name();
    // This folder path is the same one the card processor tests write their records into.
    EXPECT_EQ(t.Text1.text(), "C:\\Program Files\\X-Charge\\LocalTran");
    EXPECT_FALSE(t.txtAnswer.visible());
    EXPECT_FALSE(t.ImgXcharge.visible());
    // By default the delivery-order look-up reads Ordr.mdb; the next test shows the training book
    // switching it.
    EXPECT_EQ(t.datOrders.databaseName(), "C:\\Program Files\\Pelk POS 4\\Ordr.mdb");
}

TEST_F(TenderScreen, TheLookUpReadsTheOrderBookInUse) {
    // The reset text is written before open() so that the form finds the training book when it
    // loads and points its look-up at TOrdr.mdb.
    run("DOZA98.mdb", "UPDATE tbReset SET Reset_txt = 'Training Check Book'");
    frmTender& t = open();
    EXPECT_EQ(t.datOrders.databaseName(), "C:\\Program Files\\Pelk POS 4\\TOrdr.mdb");
}

TEST_F(TenderScreen, EachModeShowsHidesEnablesAndDisablesItsControls) {
    // One row per route through the mode buttons. The modes are pressed in order, and the flags
    // give the state expected after the last one.
    struct Case {
        std::vector<std::string> modes;
        const char* frame;
        bool find, approval, cardEnabled, address, tender, coupon;
    };
    // Any name not listed falls through to cmdPre, so "Pre" selects Pre-Authorization.
    auto press = [](frmTender& t, const std::string& mode) {
        ui::CommandButton& b = mode == "Purchase" ? t.cmdPurchase
                               : mode == "Return" ? t.cmdReturn
                               : mode == "Force"  ? t.cmdForce
                               : mode == "Void"   ? t.cmdVoid
                                                  : t.cmdPre;
        ASSERT_TRUE(ui::input::click(b));
    };
    // Void is the only mode that shows Find and disables the card number and expiry. Force is the
    // only one that shows the approval box. Only Purchase and Pre-Authorization show the address,
    // ZIP and CVC boxes and the coupon controls.
    for (const Case& c : {
             Case{{"Purchase"}, "Purchase", false, false, true, true, true, true},
             Case{{"Return"}, "Return", false, false, true, false, true, false},
             Case{{"Force"}, "Force", false, true, true, false, true, false},
             Case{{"Pre"}, "Pre-Authorization", false, false, true, true, true, true},
             Case{{"Void"}, "Void", true, false, false, false, false, false},
             // Return and Force leave the tender box as Void left it.
             Case{{"Void", "Return"}, "Return", false, false, true, false, false, false},
             Case{{"Void", "Force"}, "Force", false, true, true, false, false, false},
             Case{{"Void", "Purchase"}, "Purchase", false, false, true, true, true, true},
         }) {
        // Each case opens a fresh form and unloads and collects it at the end of the loop, so no
        // case inherits the mode of the one before.
        frmTender& t = open();
        for (const std::string& m : c.modes) press(t, m);
        // The last mode pressed labels each failure message.
        std::string road = c.modes.back();
        EXPECT_EQ(t.frame.caption(), c.frame) << road;
        EXPECT_EQ(t.cmdFind.visible(), c.find) << road;
        EXPECT_EQ(t.lblApproval.visible(), c.approval) << road;
        EXPECT_EQ(t.txtApproval.visible(), c.approval) << road;
        EXPECT_EQ(t.txtCardNu.enabled(), c.cardEnabled) << road;
        EXPECT_EQ(t.txtExp.enabled(), c.cardEnabled) << road;
        for (ui::Control* x :
             std::vector<ui::Control*>{&t.txtAddress, &t.lblAddress, &t.txtZip, &t.lblZip, &t.txtCVC, &t.lblCVC})
            EXPECT_EQ(x->visible(), c.address) << road << " " << x->name();
        for (ui::Control* x : std::vector<ui::Control*>{&t.cmdCash, &t.txtGet, &t.cmdEmpty})
            EXPECT_EQ(x->visible(), c.tender) << road << " " << x->name();
        for (ui::Control* x : std::vector<ui::Control*>{&t.cmdCoupon, &t.cmdEmpty1, &t.txtCoupon})
            EXPECT_EQ(x->visible(), c.coupon) << road << " " << x->name();
        // Whatever route was taken, exactly one of the five mode buttons may carry the selected
        // colour value, so pressing a mode always deselects the previous one.
        int greens = 0;
        for (ui::CommandButton* b : {&t.cmdPurchase, &t.cmdReturn, &t.cmdForce, &t.cmdPre, &t.cmdVoid})
            greens += b->backColor() == 12648384u;
        EXPECT_EQ(greens, 1) << road;
        t.Unload();
        ui::forms().collect();
    }
}

TEST_F(TenderScreen, TheKeypadFillsItsTarget) {
    using Step = std::function<void(frmTender&)>;
    // Each Step is one clerk action on the open form; key(d) presses the digit button
    // comNumber(d).
    auto key = [](int digit) {
        return Step{[digit](frmTender& t) { ASSERT_TRUE(ui::input::click(t.comNumber(digit))); }};
    };
    // cmdBack is the keypad's double-zero key, as the cases show it appending "00" to the entry.
    Step doubleZero = [](frmTender& t) { ASSERT_TRUE(ui::input::click(t.cmdBack)); };
    // Clicking a box makes it the keypad's target. On the tender box the click also empties both
    // the box and the raw entry.
    auto on = [](ui::TextBox frmTender::*box) {
        return Step{[box](frmTender& t) { ASSERT_TRUE(ui::input::click(t.*box)); }};
    };
    Step coupon = [](frmTender& t) { ASSERT_TRUE(ui::input::click(t.cmdCoupon)); };
    // cmdSp is the blank key; pressing it changes neither the box nor the entry.
    Step blank = [](frmTender& t) { ASSERT_TRUE(ui::input::click(t.cmdSp)); };
    // The approval box is shown in Force, which leaves the tender box as it was.
    Step force = [](frmTender& t) { ASSERT_TRUE(ui::input::click(t.cmdForce)); };
    // box names the TextBox member checked after the steps, text gives its expected contents, and
    // entry gives the expected txtFEntr, the raw digit string behind a money box.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        ui::TextBox frmTender::*box;
        const char* text;
        const char* entry;
    };
    // With the approval box as target the raw entry reads empty, while the tender keeps the 0.55
    // keyed before Force; Force is pressed first only so the approval box is visible to click.
    for (const Case& c : {
             // With no box clicked, digits go to the tender. Money boxes read the raw entry as
             // cents: "125" shows 1.25 and "12500" shows 125.00. The receipt box takes digits as
             // typed, 00 included, and leaves txtFEntr empty.
             Case{"1 2 5 on the tender", {key(1), key(2), key(5)}, &frmTender::txtGet, "1.25", "125"},
             Case{"then 00", {key(1), key(2), key(5), doubleZero}, &frmTender::txtGet, "125.00", "12500"},
             Case{"a click on the tender empties it",
                  {key(1), key(2), on(&frmTender::txtGet)},
                  &frmTender::txtGet,
                  "",
                  ""},
             Case{"after the click it starts again",
                  {key(9), on(&frmTender::txtGet), key(3)},
                  &frmTender::txtGet,
                  "0.03",
                  "3"},
             Case{"4 then 2 on the receipt", {on(&frmTender::txtInv), key(4), key(2)}, &frmTender::txtInv, "42", ""},
             Case{"00 on the receipt", {on(&frmTender::txtInv), key(4), doubleZero}, &frmTender::txtInv, "400", ""},
             Case{"tender digits, then the approval code",
                  {key(5), key(5), force, on(&frmTender::txtApproval), key(7)},
                  &frmTender::txtApproval,
                  "7",
                  ""},
             Case{"the tender keeps its digits after the approval",
                  {key(5), key(5), force, on(&frmTender::txtApproval), key(7)},
                  &frmTender::txtGet,
                  "0.55",
                  ""},
             Case{"coupon 2 0 0 0", {coupon, key(2), key(0), key(0), key(0)}, &frmTender::txtCoupon, "20.00", "2000"},
             Case{
                 "the pre-paid box", {on(&frmTender::txtPaid), key(7), doubleZero}, &frmTender::txtPaid, "7.00", "700"},
             Case{"the blank key does nothing", {key(1), blank}, &frmTender::txtGet, "0.01", "1"},
             Case{"the Empty of the tender",
                  {key(1), [](frmTender& t) { ASSERT_TRUE(ui::input::click(t.cmdEmpty)); }},
                  &frmTender::txtGet,
                  "",
                  ""},
             Case{"the Empty of the pre-paid box",
                  {on(&frmTender::txtPaid), key(3), [](frmTender& t) { ASSERT_TRUE(ui::input::click(t.cmdPaid)); }},
                  &frmTender::txtPaid,
                  "",
                  ""},
         }) {
        frmTender& t = open();
        for (const Step& s : c.steps) s(t);
        EXPECT_EQ((t.*c.box).text(), c.text) << c.name;
        // Every case also checks the raw entry, which the Empty buttons and a click on the tender
        // box must clear along with the box.
        EXPECT_EQ(t.txtFEntr.text(), c.entry) << c.name;
        t.Unload();
        ui::forms().collect();
    }
}

// An entry beyond what the books hold is read as no amount; the key is refused and the box keeps
// the last amount it showed.
TEST_F(TenderScreen, AVeryLongEntryKeepsTheLastAmount) {
    frmTender& t = open();
    click(t.comNumber(1));
    // Each 00 press adds two digits until the entry holds 13 digits, "1" and twelve zeros:
    // 1000000000000 cents, shown as 10000000000.00. The remaining 00 presses are refused.
    for (int i = 0; i < 30; ++i) click(t.cmdBack);
    EXPECT_EQ(t.txtGet.text(), "10000000000.00");
    EXPECT_EQ(t.txtFEntr.text(), "1" + std::string(12, '0'));
    // Once the entry is full, single digits are refused as well, and the box keeps showing the
    // last amount.
    for (int i = 0; i < 15; ++i) click(t.comNumber(9));
    EXPECT_EQ(t.txtGet.text(), "10000000000.00");
    // txtGet_Click is called directly; like a click on the box, it empties the tender and its
    // entry.
    t.txtGet_Click();
    for (int i = 0; i < 15; ++i) click(t.comNumber(9));
    // Starting from empty, only the first 13 nines are taken: 9999999999999 cents shows as
    // 99999999999.99.
    EXPECT_EQ(t.txtGet.text(), "99999999999.99");
    // A refused key leaves the form open.
    EXPECT_TRUE(ui::forms().isLoaded<frmTender>());
}

TEST_F(TenderScreen, TheChangeIsTenderAndCouponLessTheAmountDue) {
    struct Case {
        const char* due;
        const char* coupon;
        const char* tender;
        const char* change;
    };
    // The change is tender plus coupon minus the amount due, and all three accept commas and a
    // dollar sign: 1300 + 0 − 1,250.00 gives 50.00, and 15 + $5.00 − $20.00 gives 0.00. A blank
    // tender counts as zero against an amount due (0 + 20.00 − 100.00 gives -80.00). A blank
    // amount due, or a tender or coupon that is not an amount, leaves the change empty.
    for (const Case& c : {Case{"1,250.00", "", "1300.00", "50.00"}, Case{"100.00", "20.00", "", "-80.00"},
                          Case{"1250", "", "1,300.00", "50.00"}, Case{"", "", "12.5", ""},
                          Case{"20.00", "", "$50.00", "30.00"}, Case{"$20.00", "$5.00", "15", "0.00"},
                          Case{"2,000.00", "", "abc", ""}, Case{"2,000.00", "1x", "2,000.00", ""}}) {
        frmTender& t = open();
        t.txtEnding.setText(c.due);
        t.txtCoupon.setText(c.coupon);
        t.txtGet.setText(c.tender);
        EXPECT_EQ(t.txtReturn.text(), c.change) << c.due << " " << c.coupon << " " << c.tender;
        t.Unload();
        ui::forms().collect();
    }
    // The pre-paid amount takes no part, and the amount box alone does not recompute the change.
    frmTender& t = open();
    // The pre-paid 500.00 is set first to show that it plays no part: the change is still 1300 −
    // 1,250 = 50.00.
    t.txtPaid.setText("500.00");
    t.txtEnding.setText("1,250.00");
    EXPECT_EQ(t.txtEnding.text(), "1,250.00");
    t.txtGet.setText("1300.00");
    EXPECT_EQ(t.txtReturn.text(), "50.00");
    // Rewriting the amount due formats it at once, but the change stays 50.00 instead of becoming
    // 300.00, because this box alone does not trigger the recomputation.
    t.txtEnding.setText("1000");
    EXPECT_EQ(t.txtEnding.text(), "1,000.00");
    EXPECT_EQ(t.txtReturn.text(), "50.00");
}

TEST_F(TenderScreen, CashPaysTheAmountDueAndDropsTheCard) {
    frmTender& t = open();
    t.txtCardType.setText("VISA");
    t.txtCardNu.setText("4242");
    t.txtEnding.setText("99.5");
    // Cash copies the amount due into the tender, formatted as 99.50, empties the card number,
    // leaves Next as Submit and moves focus to Next.
    click(t.cmdCash);
    EXPECT_EQ(t.cmdNext.caption(), "Submit");
    EXPECT_EQ(t.txtCardNu.text(), "");
    EXPECT_EQ(t.txtGet.text(), "99.50");
    EXPECT_EQ(t.activeControl(), &t.cmdNext);
}

TEST_F(TenderScreen, TheLookUpFillsTheCardAndAmountsOfADeliveryOrder) {
    // Four delivery orders: 42 with a zero receive amount, 43 with a non-zero one, 44 with NULL
    // card fields and receive amount, and a receipt holding a quote, doubled inside the SQL
    // literal.
    for (const char* row :
         {"'42', '4111111111111111', '0327', '1250', '0'", "'43', '5500000000000004', '1126', '80.5', '100.00'",
          "'44', NULL, NULL, '12', NULL", "'it''s', '1', '2', '3', '4'"})
        run("Ordr.mdb",
            std::string("INSERT INTO tblDy_Order (Inv, szNumber_Card, szExp_Card, Total, Receive) VALUES (") + row +
                ")");
    struct Case {
        const char* receipt;
        const char* card;
        const char* exp;
        const char* amount;
        const char* tender;
    };
    // The tender starts at 9.99 and is replaced only by a non-zero receive amount (43 gives
    // 100.00, "it's" gives 4). Total is formatted into the amount box, and NULL card fields come
    // back empty. An unknown receipt, or one carrying quote-and-OR text, matches no row: the card
    // and amount stay empty and the tender stays 9.99. The receipt "it's" is matched literally.
    for (const Case& c : {Case{"42", "4111111111111111", "0327", "1,250.00", "9.99"},
                          Case{"43", "5500000000000004", "1126", "80.50", "100.00"},
                          Case{"44", "", "", "12.00", "9.99"}, Case{"99", "", "", "", "9.99"},
                          Case{"42' OR '1'='1", "", "", "", "9.99"}, Case{"it's", "1", "2", "3.00", "4"}}) {
        frmTender& t = open();
        // Void is pressed first because it is the only mode that shows Find.
        click(t.cmdVoid);
        t.txtGet.setText("9.99");
        click(t.txtInv);
        t.txtInv.setText(c.receipt);
        click(t.cmdFind);
        EXPECT_EQ(t.txtCardNu.text(), c.card) << c.receipt;
        EXPECT_EQ(t.txtExp.text(), c.exp) << c.receipt;
        EXPECT_EQ(t.txtEnding.text(), c.amount) << c.receipt;
        EXPECT_EQ(t.txtGet.text(), c.tender) << c.receipt;
        // No case may raise a prompt, whether it matched or not.
        EXPECT_TRUE(prompts().empty()) << c.receipt;
        t.Unload();
        ui::forms().collect();
    }
}

TEST_F(TenderScreen, TheBrandDisplayFollowsTheCardType) {
    struct Case {
        const char* type;
        ui::CommandButton frmTender::*brand;
    };
    // Only the exact names AMEX, VISA, Master and Discover show a brand button. The match is
    // case-sensitive, so "amex" shows none.
    for (const Case& c : {Case{"AMEX", &frmTender::cmdAmEx}, Case{"VISA", &frmTender::cmdVisa},
                          Case{"Master", &frmTender::cmdMaster}, Case{"Discover", &frmTender::cmdDiscover},
                          Case{"amex", nullptr}, Case{"Other", nullptr}, Case{"", nullptr}}) {
        frmTender& t = open();
        // VISA is set first, so every case starts with a brand shown, and the checks prove that
        // another type hides it.
        t.txtCardType.setText("VISA");
        t.txtCardType.setText(c.type);
        for (ui::CommandButton* b : {&t.cmdAmEx, &t.cmdVisa, &t.cmdMaster, &t.cmdDiscover})
            EXPECT_EQ(b->visible(), c.brand && b == &(t.*c.brand)) << c.type << " " << b->name();
        // A recognised brand turns Next into Process and shows the answer box and the charge
        // image; otherwise Next reads Submit.
        EXPECT_EQ(t.cmdNext.caption(), c.brand ? "Process" : "Submit") << c.type;
        EXPECT_EQ(t.txtAnswer.visible(), c.brand != nullptr) << c.type;
        EXPECT_EQ(t.ImgXcharge.visible(), c.brand != nullptr) << c.type;
        t.Unload();
        ui::forms().collect();
    }
}

TEST_F(TenderScreen, ABrandButtonEmptiesTheCardAndSubmitThenHandsBackCash) {
    frmTender& t = open();
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    t.txtCardNu.setText("4242424242424242");
    t.txtCardType.setText("VISA");
    t.txtExp.setText("1228");
    t.txtCVC.setText("123");
    t.txtAddress.setText("1 Main St");
    t.txtZip.setText("12345");
    // Clicking the shown brand button clears every card field, hides the button and turns Next
    // back to Submit, so the next Submit posts as cash.
    click(t.cmdVisa);
    for (ui::TextBox* b : {&t.txtCardNu, &t.txtCardType, &t.txtExp, &t.txtCVC, &t.txtAddress, &t.txtZip})
        EXPECT_EQ(b->text(), "") << b->name();
    EXPECT_EQ(t.cmdNext.caption(), "Submit");
    EXPECT_FALSE(t.cmdVisa.visible());
    t.txtGet.setText("40.00");
    // Submit with no card writes the 40.00 tender into the room screen's received box and unloads
    // the tender screen.
    click(t.cmdNext);
    EXPECT_EQ(rooms.txtGet.text(), "40.00");
    EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
}

// A brand chosen reads "Process": a tap on "* Receipt #" empties the card number, and Process
// then hands nothing back as cash.
TEST_F(TenderScreen, ProcessWithoutACardNumberPostsNothing) {
    frmTender& t = open();
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    click(t.cmdPurchase);
    t.txtCardType.setText("VISA");
    t.txtCardNu.setText("4242424242424242");
    t.txtGet.setText("40.00");
    // Clicking the receipt box empties the card number while VISA stays chosen, so Next still
    // reads Process.
    click(t.txtInv);
    EXPECT_EQ(t.txtCardNu.text(), "");
    EXPECT_EQ(t.cmdNext.caption(), "Process");
    // Process refuses to run without a card number: it shows one prompt, writes nothing to the
    // room screen and keeps the tender screen open.
    click(t.cmdNext);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Must provide a card number."});
    EXPECT_EQ(rooms.txtGet.text(), "");
    EXPECT_TRUE(ui::forms().isLoaded<frmTender>());
}

// The room screen gets what the hotel keeps: the change shown goes back to the guest, the coupon
// goes into the room's coupon box, and a coupon beyond what is owed (nothing owed included) is
// refused with nothing handed back. The change comes out of the cash alone. While nothing is
// owed, cash is a deposit, received whole.
TEST_F(TenderScreen, SubmitHandsBackTheCashKeptAndTheCoupon) {
    struct Case {
        const char* due;
        const char* coupon;
        const char* tender;
        const char* change;    // as the tender shows it
        const char* received;  // the room's received box after Submit
        const char* couponAfter;
        const char* told;
    };
    for (const Case& c : {
             // The room receives the cash kept, which is the tender less any positive change
             // shown. For 20.00 due, a 5.00 coupon and a 50.00 tender, the change is 50 + 5 − 20 =
             // 35.00 and the room receives 50 − 35 = 15.00. For 100.00 due and a 40.00 tender, the
             // change is -60.00, yet the full 40.00 is received. A negative amount due is reported
             // as 0.00 owed.
             Case{"110.00", "20.00", "90.00", "0.00", "90.00", "20.00", ""},
             Case{"20.00", "", "$50.00", "30.00", "20.00", "", ""},
             Case{"20.00", "5.00", "50.00", "35.00", "15.00", "5.00", ""},
             Case{"100.00", "", "40.00", "-60.00", "40.00", "", ""},
             Case{"0.00", "", "50.00", "", "50.00", "", ""},
             Case{"90.00", "100.00", "", "-90.00", "", "",
                  "The coupon 100.00 is more than the 90.00 owed: no change is given for a coupon. Please key a "
                  "smaller coupon; nothing was posted."},
             Case{"20.00", "100.00", "50.00", "30.00", "", "",
                  "The coupon 100.00 is more than the 20.00 owed: no change is given for a coupon. Please key a "
                  "smaller coupon; nothing was posted."},
             Case{"0.00", "10.00", "", "", "", "",
                  "The coupon 10.00 is more than the 0.00 owed: no change is given for a coupon. Please key a "
                  "smaller coupon; nothing was posted."},
             Case{"-36.00", "5.00", "", "", "", "",
                  "The coupon 5.00 is more than the 0.00 owed: no change is given for a coupon. Please key a "
                  "smaller coupon; nothing was posted."},
             Case{"20.00", "20.00", "", "0.00", "0.00", "20.00", ""},
             Case{"20.00", "20.00", "10.00", "10.00", "0.00", "20.00", ""},
             Case{"90.00", "1x", "90.00", "", "", "",
                  "The coupon \"1x\" is not an amount. Please type it again; nothing was posted."},
         }) {
        std::string road = std::string(c.due) + " " + c.coupon + " " + c.tender;
        // The prompt count taken before Submit means only a prompt raised by this case is
        // compared.
        std::size_t before = prompts().size();
        frmTender& t = open();
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        t.txtEnding.setText(c.due);
        t.txtCoupon.setText(c.coupon);
        t.txtGet.setText(c.tender);
        EXPECT_EQ(t.txtReturn.text(), c.change) << road;
        click(t.cmdNext);
        EXPECT_EQ(rooms.txtGet.text(), c.received) << road;
        EXPECT_EQ(rooms.txtCoupon.text(), c.couponAfter) << road;
        std::vector<std::string> all = prompts();
        // When no new prompt appeared, the expected text is empty, so a case with an empty told
        // passes only if Submit stayed silent.
        EXPECT_EQ(all.size() > before ? all.back() : "", c.told) << road;
        // The tender screen stays loaded exactly when a refusal message is expected.
        EXPECT_EQ(ui::forms().isLoaded<frmTender>(), *c.told != 0) << road;
        // Unloaded by type because, depending on the case, Submit may already have closed it.
        ui::Unload<frmTender>();
        rooms.Unload();
        ui::forms().collect();
    }
}

// A receipt printer stands ready on a port; a payment without a card opens no drawer.
TEST_F(TenderScreen, SubmitWithoutACardAddsTheTenderToTheRoomsReceivedBox) {
    std::string port = (root_.path() / "drawer.bin").string();
    // A receipt printer is configured on a file port, so the empty port bytes checked later show
    // that no drawer was opened.
    print::setConfiguredPrinters({print::PrinterInfo{"Receipt", "LPT1:", port}});
    struct Case {
        const char* received;
        const char* tender;
        const char* after;
    };
    // The room's received box gains the tender: 1,000.00 + 250.00 = 1,250.00. A blank tender adds
    // nothing but still formats the box, and two blanks give 0.00.
    for (const Case& c : {Case{"1,000.00", "250.00", "1,250.00"}, Case{"1000", "", "1,000.00"},
                          Case{"", "12.5", "12.50"}, Case{"", "", "0.00"}}) {
        frmTender& t = open();
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        rooms.txtEnding.setText("1,100.00");
        rooms.txtGet.setText(c.received);
        t.txtGet.setText(c.tender);
        click(t.cmdNext);
        EXPECT_EQ(rooms.txtGet.text(), c.after) << c.received << " + " << c.tender;
        EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
        rooms.Unload();
        ui::forms().collect();
    }
    // rooms is fetched before open(), which then shows this same instance.
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    frmTender& t = open();
    rooms.txtEnding.setText("1,100.00");
    rooms.txtGet.setText("1,000.00");
    t.txtGet.setText("250.00");
    click(t.cmdNext);
    // The room screen's change is received less due: 1,000.00 + 250.00 − 1,100.00 = 150.00.
    EXPECT_EQ(rooms.txtReturn.text(), "150.00");
    EXPECT_TRUE(print::journal().portBytes().empty());
    // No prompt was raised by any of the submissions above.
    EXPECT_TRUE(prompts().empty());

    // Cash changes hands in whole cents: a fraction of one is refused, never rounded away.
    rooms.Unload();
    ui::forms().collect();
    folio::frmRooms& again = ui::forms().get<folio::frmRooms>();
    frmTender& cents = open();
    again.txtGet.setText("10.00");
    // 0.005 is half a cent. Submit refuses it with a single prompt, leaves the room's 10.00
    // untouched and keeps the tender screen open.
    cents.txtGet.setText("0.005");
    click(cents.cmdNext);
    EXPECT_EQ(again.txtGet.text(), "10.00");
    EXPECT_TRUE(ui::forms().isLoaded<frmTender>());
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0],
              "The tender amount \"0.005\" has fractions of a cent. Please type it again; nothing was posted.");
}

TEST_F(TenderScreen, CloseHandsNothingBack) {
    frmTender& t = open();
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtGet.setText("10.00");
    t.txtGet.setText("250.00");
    // Close unloads the tender screen without adding its 250.00 to the room's 10.00.
    click(t.cmdClose);
    EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
    EXPECT_EQ(rooms.txtGet.text(), "10.00");
}

// A room screen that closes takes its tender screen with it, whether it closes by its Close
// button, by code or by its title bar; a tender screen opened over no room screen hands nothing
// back, so the cash is never lost with a fresh, hidden room screen or put on another room's folio.
TEST_F(TenderScreen, ARoomScreenThatClosesTakesItsTenderScreenWithIt) {
    for (const char* how : {"Close", "code", "title bar"}) {
        SCOPED_TRACE(how);
        frmTender& t = open();
        t.txtGet.setText("250.00");
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        std::string h = how;
        // The three closing routes are the room's own Close button, a direct Unload, and the
        // title-bar close through ui::input::closeWindow.
        if (h == "Close") click(rooms.cmdClose);
        if (h == "code") rooms.Unload();
        if (h == "title bar") {
            ASSERT_TRUE(ui::input::closeWindow(rooms));
        }
        // Whichever route is used, both forms are gone and no prompt was shown.
        EXPECT_FALSE(ui::forms().isLoaded<folio::frmRooms>());
        EXPECT_FALSE(ui::forms().isLoaded<frmTender>());
        EXPECT_TRUE(prompts().empty());
        ui::forms().collect();
    }
    // Here the tender screen is shown with no room screen behind it. Submit refuses with a prompt
    // and does not load a room screen to receive the cash.
    frmTender& alone = ui::forms().get<frmTender>();
    alone.Show();
    alone.txtGet.setText("250.00");
    click(alone.cmdNext);
    EXPECT_EQ(prompts(), std::vector<std::string>{"The room screen was closed: the payment was not handed back."});
    EXPECT_TRUE(ui::forms().isLoaded<frmTender>());
    EXPECT_FALSE(ui::forms().isLoaded<folio::frmRooms>());
}

// The amount box takes what the clerk types as typed, and is formatted when left or on Enter;
// written by the program it is formatted at once.
TEST_F(TenderScreen, ATypedAmountIsFormattedWhenTheClerkIsDone) {
    frmTender& t = open();
    // Clicking the amount box empties it for typing.
    click(t.txtEnding);
    EXPECT_EQ(t.txtEnding.text(), "");
    ASSERT_TRUE(ui::input::type(t.txtEnding, "212.12"));
    EXPECT_EQ(t.txtEnding.text(), "212.12");
    // Enter formats the box; "212.12" already has two decimals, so it reads the same.
    ASSERT_TRUE(ui::input::type(t.txtEnding, "\r"));
    EXPECT_EQ(t.txtEnding.text(), "212.12");
    click(t.txtEnding);
    ASSERT_TRUE(ui::input::type(t.txtEnding, "1234.5"));
    EXPECT_EQ(t.txtEnding.text(), "1234.5");
    // Leaving the box for Cash formats 1234.5 as 1,234.50 before Cash copies it into the tender.
    click(t.cmdCash);
    EXPECT_EQ(t.txtEnding.text(), "1,234.50");
    EXPECT_EQ(t.txtGet.text(), "1,234.50");
    // Text written by code is formatted immediately, so 99 becomes 99.00.
    t.txtEnding.setText("99");
    EXPECT_EQ(t.txtEnding.text(), "99.00");
}

}  // namespace
}  // namespace pelk::payment
