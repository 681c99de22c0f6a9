// The room screen's hand-off to the payment screens: the tender screen filled from the screen's
// own stay only, the received box readied, and the split screen only with a clerk ID.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmSplit.h"
#include "payment/frmTender.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/host.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

class PaymentHandoff : public test::ScreenTest {
protected:
    static void reopen() {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
    static void stay(const std::string& last, const std::string& room, const std::string& card, bool same) {
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szCard_nu, szCard_type, szCard_exp, szCard_cc, "
            "szPaid_curr, szSame_Addr, szStreet_ad, sZip_cd, szCard_Addr, szCard_zip) VALUES ('" +
                last + "', '555-1000', '" + room + "', " + (card.empty() ? "NULL" : "'" + card + "'") +
                ", 'Visa', '1228', '123', '40.00', " + (same ? "True" : "False") +
                ", '1 Main St', '10001', '9 Card Rd', " + "'20002')");
    }
    // The room screen as the map leaves it for `last`'s stay, with a folio of 100.00.
    static frmRooms& roomFor(const std::string& last, const std::string& room) {
        frmRooms& rooms = ui::forms().get<frmRooms>();
        EXPECT_TRUE(rooms.datVRoom.Refresh());
        ui::DataRecordset& stays = rooms.datVRoom.Recordset();
        EXPECT_TRUE(stays.FindFirst("sLast_na = '" + last + "'"));
        if (!stays.noMatch()) rooms.keepOwnStay(*stays.bookmark());
        rooms.txtPhone.setText("555-1000");
        rooms.txtRoom.setText(room);
        rooms.txtTotal.setText("100");
        rooms.Show();
        return rooms;
    }
    using Boxes = std::vector<std::string>;
    static Boxes tenderBoxes() {
        payment::frmTender& t = ui::forms().get<payment::frmTender>();
        return {t.txtCardNu.text(),
                t.txtCardType.text(),
                t.txtExp.text(),
                t.txtCVC.text(),
                t.txtPaid.text(),
                t.txtEnding.text(),
                std::to_string(t.chkSame.value()),
                t.txtAddress.text(),
                t.txtZip.text()};
    }
};

TEST_F(PaymentHandoff, TheTenderScreenTakesTheOwnStaysCardOnly) {
    struct Case {
        const char* name;
        const char* own;   // whose stay the screen was filled from
        const char* room;  // the room box
        Boxes expected;
    };
    const Boxes untouched = {"", "", "", "", "", "", "0", "", ""};
    // The stays hold check digits as a store written before they were no longer kept: they never
    // reach the tender screen, whose check-digit box is the clerk's to fill.
    for (const Case& c : {
             Case{"same address",
                  "Bea",
                  "101",
                  {"4111111111111111", "Visa", "1228", "", "40.00", "100.00", "1", "1 Main St", "10001"}},
             Case{"card address",
                  "Cy",
                  "102",
                  {"5500000000000004", "Visa", "1228", "", "40.00", "100.00", "0", "9 Card Rd", "20002"}},
             Case{"no card on file",
                  "Di",
                  "103",
                  {"", "Visa", "1228", "", "40.00", "100.00", "1", "1 Main St", "10001"}},
             Case{"room changed since", "Bea", "104", untouched},
             Case{"no own stay", "Nobody", "101", untouched},
         }) {
        SCOPED_TRACE(c.name);
        reopen();
        run("ZuReserv.mdb", "DELETE FROM tblReserv");
        // Ann's row, stored first with the same phone and room, must never reach the boxes.
        stay("Ann", "101", "4000000000000002", true);
        stay("Bea", "101", "4111111111111111", true);
        stay("Cy", "102", "5500000000000004", false);
        stay("Di", "103", "", true);
        frmRooms& rooms = roomFor(c.own, c.room);
        if (std::string(c.own) == "Nobody") rooms.txtPhone.setText("");
        rooms.cmdTenerRec.userClick();
        ASSERT_TRUE(ui::forms().isLoaded("frmTender"));
        EXPECT_TRUE(ui::forms().get<payment::frmTender>().visible());
        EXPECT_EQ(tenderBoxes(), c.expected);
        EXPECT_TRUE(rooms.txtGet.visible());
        EXPECT_EQ(rooms.activeControl(), &rooms.txtGet);
        EXPECT_TRUE(rooms.visible());
    }
}

TEST_F(PaymentHandoff, TheReceivedBoxStaysReadyWhenTheTenderScreenClosesWithoutPaying) {
    stay("Bea", "101", "4111111111111111", true);
    frmRooms& rooms = roomFor("Bea", "101");
    rooms.txtGet.setVisible(false);
    rooms.cmdTenerRec.userClick();
    ui::forms().get<payment::frmTender>().cmdClose.userClick();
    EXPECT_FALSE(ui::forms().isLoaded("frmTender"));
    EXPECT_TRUE(rooms.txtGet.visible());
    EXPECT_EQ(rooms.activeControl(), &rooms.txtGet);
    EXPECT_EQ(rooms.txtGet.text(), "");
}

// What is owed reaches the tender as money through the room screen's link, whatever text the
// hand-off writes into its amount box; once the tender is filled, an amount written there (a
// look-up's total) is owed in its stead.
TEST_F(PaymentHandoff, TheTenderTakesWhatIsOwedFromTheLink) {
    stay("Bea", "101", "", true);
    frmRooms& rooms = roomFor("Bea", "101");
    std::shared_ptr<FolioLink> link = rooms.folioLink().lock();
    ASSERT_TRUE(link);
    link->owed = [] { return core::Money::parse("42.5"); };
    rooms.cmdTenerRec.userClick();
    payment::frmTender& t = ui::forms().get<payment::frmTender>();
    EXPECT_EQ(t.txtEnding.text(), "42.50");
    t.txtGet.setText("50");
    EXPECT_EQ(t.txtReturn.text(), "7.50");
    t.txtEnding.setText("45");
    EXPECT_EQ(t.txtEnding.text(), "45.00");
    t.txtGet.setText("60");
    EXPECT_EQ(t.txtReturn.text(), "15.00");
}

// A payment screen reports back through the link it took when it opened, as values: the room
// screen counts a card posted on the folio it shows, leaves one on another folio to the book, takes
// a header given, and once closed hears nothing.
TEST_F(PaymentHandoff, TheRoomScreenActsOnNewsOfItsOwnFolioOnly) {
    stay("Bea", "101", "", true);
    frmRooms& rooms = roomFor("Bea", "101");
    std::weak_ptr<FolioLink> taken = rooms.folioLink();
    std::shared_ptr<FolioLink> link = taken.lock();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->shownNumber(), "");
    link->hear({FolioNews::Kind::HeaderGiven, "7", {}});
    EXPECT_EQ(rooms.folioNumber(), "7");
    EXPECT_EQ(link->shownNumber(), "7");
    link->hear({FolioNews::Kind::CardPosted, "8", core::Money::parse("30").value()});
    EXPECT_EQ(rooms.txtGet.text(), "") << "a card on another folio";
    link->hear({FolioNews::Kind::CardPosted, "7", core::Money::parse("30").value()});
    EXPECT_EQ(rooms.txtGet.text(), "30.00");
    link.reset();
    EXPECT_TRUE(rooms.Unload());
    EXPECT_TRUE(taken.expired()) << "a closed room screen hears nothing";
}

TEST_F(PaymentHandoff, TheSplitScreenOpensOnlyWithAClerkID) {
    frmRooms& rooms = ui::forms().get<frmRooms>();
    rooms.Show();
    rooms.cmdSplit.userClick();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Please Enter Your ID"}));
    EXPECT_EQ(rooms.activeControl(), &rooms.txtWaiter);
    EXPECT_FALSE(ui::forms().isLoaded("frmSplit"));

    rooms.txtWaiter.setText("1234");
    bool waited = false;
    host().whileWaiting([&] {
        waited = ui::forms().isLoaded("frmSplit") && ui::forms().get<payment::frmSplit>().visible();
        ui::forms().get<payment::frmSplit>().Unload();
    });
    rooms.cmdSplit.userClick();
    EXPECT_TRUE(waited);
    EXPECT_EQ(prompts().size(), 1u);
}

// Money a payment screen took reaches the room screen as news, and the room screen writes its own
// boxes from it: added to what each box holds, read as strictly as the tender reads its own, and
// whole or not at all, so a received box the clerk left unreadable never leaves the coupon posted
// alone. Asking first (before a card is charged) gives the same answer and writes nothing.
TEST_F(PaymentHandoff, MoneyTakenIsWrittenIntoTheRoomScreensBoxesWholeOrNotAtAll) {
    using Kind = FolioNews::Kind;
    auto money = [](const char* text) { return core::Money::parse(text).value(); };
    struct Case {
        const char* received;  // what the room screen's boxes hold before
        const char* coupon;
        FolioNews news;
        const char* receivedAfter;
        const char* couponAfter;
        const char* told;
    };
    const char* unreadable = "\"1x\" is not an amount. Please type it again; nothing was posted.";
    for (const Case& c : {
             Case{"", "", {.kind = Kind::CashTaken, .amount = money("20"), .coupon = money("5")}, "20.00", "5.00", ""},
             Case{"1,000.00", "", {.kind = Kind::CashTaken, .amount = money("250")}, "1,250.00", "", ""},
             Case{"", "", {.kind = Kind::CashTaken}, "0.00", "", ""},
             Case{"10.00", "2.00", {.kind = Kind::CouponTaken, .coupon = money("3")}, "10.00", "5.00", ""},
             Case{"1x",
                  "",
                  {.kind = Kind::CashTaken, .amount = money("20"), .coupon = money("5")},
                  "1x",
                  "",
                  "The amount received "},
             Case{"10.00",
                  "1x",
                  {.kind = Kind::CashTaken, .amount = money("20"), .coupon = money("5")},
                  "10.00",
                  "1x",
                  "The coupon "},
             Case{"", "1x", {.kind = Kind::CouponTaken, .coupon = money("5")}, "", "1x", "The coupon "},
         }) {
        stay("Bea", "101", "", true);
        frmRooms& rooms = roomFor("Bea", "101");
        rooms.txtGet.setText(c.received);
        rooms.txtCoupon.setText(c.coupon);
        std::shared_ptr<FolioLink> link = rooms.folioLink().lock();
        ASSERT_TRUE(link);
        bool taken = *c.told == 0;
        std::string road = std::string(c.received) + " / " + c.coupon + " -> " + c.receivedAfter;
        std::size_t before = prompts().size();
        EXPECT_EQ(link->couldHear(c.news), taken) << road;
        EXPECT_EQ(rooms.txtGet.text(), c.received) << road;
        EXPECT_EQ(rooms.txtCoupon.text(), c.coupon) << road;
        EXPECT_EQ(link->hear(c.news), taken) << road;
        EXPECT_EQ(rooms.txtGet.text(), c.receivedAfter) << road;
        EXPECT_EQ(rooms.txtCoupon.text(), c.couponAfter) << road;
        std::vector<std::string> told = prompts();
        told.erase(told.begin(), told.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(told.size(), taken ? 0u : 2u) << road;
        for (const std::string& t : told) EXPECT_EQ(t, c.told + std::string(unreadable)) << road;
        link.reset();
        reopen();
    }
}

// The tender answers with that news: the room screen's boxes show the cash kept and the coupon,
// and one that cannot take them keeps the tender open with nothing posted.
TEST_F(PaymentHandoff, TheTendersCashAndCouponReachTheRoomScreenAsNews) {
    struct Case {
        const char* received;
        const char* coupon;
        const char* receivedAfter;
        const char* couponAfter;
        bool closes;
    };
    for (const Case& c : {Case{"10.00", "", "60.00", "5.00", true}, Case{"10.00", "1x", "10.00", "1x", false}}) {
        stay("Bea", "101", "", true);
        frmRooms& rooms = roomFor("Bea", "101");
        rooms.txtGet.setText(c.received);
        rooms.txtCoupon.setText(c.coupon);
        rooms.cmdTenerRec.userClick();
        payment::frmTender& tender = ui::forms().get<payment::frmTender>();
        tender.txtEnding.setText("100.00");
        tender.txtCoupon.setText("5.00");
        tender.txtGet.setText("50.00");
        tender.cmdNext.userClick();
        EXPECT_EQ(rooms.txtGet.text(), c.receivedAfter) << c.coupon;
        EXPECT_EQ(rooms.txtCoupon.text(), c.couponAfter) << c.coupon;
        EXPECT_EQ(ui::forms().isLoaded("frmTender"), !c.closes) << c.coupon;
        reopen();
    }
}

}  // namespace
}  // namespace pelk::folio
