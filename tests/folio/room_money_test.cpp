// The room screen's received and coupon between the clerk's actions: what the clerk types, what the
// tender hands back and what a recall shows meet in the same money, so the change shown, the
// refusals told and the payments stored agree whichever way the money came in.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "folio/frmFrontDeskMsg.h"
#include "folio/frmRooms.h"
#include "platform/core/money.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "recalled_from_map.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

class RoomMoney : public test::ScreenTest {
protected:
    // Folio 7 of room 10 as stored, one line of 100.00, untaxed, with `received` (cash kept),
    // `coupon` and `card` paid ("NULL" for none), reopened on the room screen from the map and recalled.
    frmRooms& reopened(const std::string& received, const std::string& coupon, const std::string& card = "NULL") {
        run("DOZA98.mdb", "UPDATE tbSet SET setL = 'USA', Tax = '0', TaxFed = '0'");
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total, Receive, szCoupon_amt, szCard_amt) VALUES "
            "('7', 'Zu', '10', '100', '100', " +
                received + ", " + coupon + ", " + card + ")");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Soup', '100')");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '7')");
        frmRooms& rooms = recalledFromMap("10", "7");
        EXPECT_EQ(rooms.cmbRept.tag(), "DidRecall");
        return rooms;
    }

    // One clerk action: "get T" and "coupon T" type T into the received or coupon box; "cash K C"
    // is the tender's news of cash K kept with change C; "couponTaken K" a coupon taken beside a
    // card; "save" stores the screen's change as Print to Front does before printing.
    static void act(frmRooms& rooms, const std::string& step) {
        std::istringstream words(step);
        std::string verb, first, second;
        words >> verb >> first >> second;
        auto money = [](const std::string& text) { return core::Money::parse(text).value_or(core::Money{}); };
        if (verb == "get") {
            rooms.txtGet.setText(first);
        } else if (verb == "coupon") {
            rooms.txtCoupon.setText(first);
        } else if (verb == "cash" || verb == "couponTaken") {
            std::shared_ptr<FolioLink> link = rooms.folioLink().lock();
            ASSERT_TRUE(link);
            FolioNews news{.kind = verb == "cash" ? FolioNews::Kind::CashTaken : FolioNews::Kind::CouponTaken};
            if (verb == "cash") {
                news.amount = money(first);
                news.change = money(second);
            } else {
                news.coupon = money(first);
            }
            (void)link->hear(news);
        } else if (verb == "save") {
            (void)rooms.storeChangeToPrint();
        } else {
            FAIL() << "no such step: " << step;
        }
    }
};

constexpr const char* kNotAnAmount = "\"abc\" is not an amount. Please type it again; nothing was posted.";

// The words of `text` split at `sep`, blanks around each trimmed.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, sep);) {
        const auto first = part.find_first_not_of(' '), last = part.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
    }
    return out;
}

TEST_F(RoomMoney, TypedTenderedAndRecalledMoneyMeetInTheChangeTheRefusalsAndTheBook) {
    struct Case {
        const char* name;
        const char* stored;  // "received | coupon" as the folio was stored before, NULL for never
        const char* steps;   // the clerk's actions (see act), in order
        const char* boxes;   // "received | coupon | change | owed": the boxes after, and what a payment
                             // screen opened then is told is owed
        const char* book;    // "received | coupon" as the book holds them after
        std::string told;    // the last message, "" for none
    };
    const std::string received = std::string("The amount received ") + kNotAnAmount;
    const std::vector<Case> cases = {
        {"typed, then tendered, then a coupon typed", "NULL | NULL", "get 30, cash 50 0, coupon 10, save",
         "80.00 | 10 | -10.00 | 10", "80 | 10", ""},
        // The tender's cash is net of its change; cash typed beyond what is owed goes back as change.
        {"tendered with change, then typed beyond the bill", "NULL | NULL", "cash 50 5, get 120, save",
         "100.00 |  | 0.00 | 0", "100 | (null)", ""},
        {"a coupon beside a card, then cash typed", "NULL | NULL", "couponTaken 15, get 85, save",
         "85 | 15.00 | 0.00 | 0", "85 | 15", ""},
        {"a non-amount typed is refused at the save", "NULL | NULL", "get abc, save", "abc |  | 0.00 | (none)",
         "(null) | (null)", received},
        {"a non-amount typed refuses the tender's cash, which leaves the boxes alone", "NULL | NULL",
         "get abc, cash 50 0, coupon 5", "abc | 5 | 0.00 | (none)", "(null) | (null)", received},
        {"a non-amount typed over is forgotten", "NULL | NULL", "get abc, get 40, save", "40 |  | -60.00 | 60",
         "40 | (null)", ""},
        {"a coupon typed as a non-amount is refused by its own name", "NULL | NULL", "coupon abc, get 20, save",
         "20 | abc | -80.00 | (none)", "(null) | (null)", std::string("The coupon ") + kNotAnAmount},
        {"fractions of a cent are refused as typed", "NULL | NULL", "get 0.005, save", "0.005 |  | 0.00 | (none)",
         "(null) | (null)",
         "The amount received \"0.005\" has fractions of a cent. Please type it again; nothing was posted."},
        {"a recalled payment shows, and what is typed over it adds the difference", "20 | 5", "get 50, save",
         "50 | 5.00 | -45.00 | 45", "50 | 5", ""},
        {"a recalled payment, tendered cash added to it", "20 | 5", "cash 30 0, coupon 15, save",
         "50.00 | 15 | -35.00 | 35", "50 | 15", ""},
        // What the book holds is shown to the cent, and taken as shown: what is owed and what a save
        // stores agree with the box the clerk reads.
        {"a recalled payment with fractions of a cent", "12.3456 | NULL", "coupon 10, save",
         "12.35 | 10 | -77.65 | 77.65", "12.35 | 10", ""},
        // An emptied box is the amount 0 for the change, as for what a payment screen is told is
        // owed; a non-amount typed after it leaves the change as the empty box made it.
        {"an emptied received box: all is owed", "NULL | NULL", "get 20, get", " |  | -100.00 | 100", "(null) | (null)",
         ""},
        {"an emptied received box beside a coupon, then a non-amount", "NULL | NULL", "get 20, coupon 5, get, get abc",
         "abc | 5 | -95.00 | (none)", "(null) | (null)", ""},
        {"a recalled payment emptied from its box", "20 | 5", "get 50, get", " | 5.00 | -95.00 | 95", "20 | 5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("ZuTb.mdb", "DELETE FROM tbTable");
        const std::vector<std::string> stored = split(c.stored, '|');
        frmRooms& rooms = reopened(stored.at(0), stored.at(1));
        const std::size_t before = prompts().size();
        for (const std::string& step : split(c.steps, ',')) act(rooms, step);
        std::vector<std::string> told = prompts();
        EXPECT_EQ(told.size() > before ? told.back() : std::string(), c.told);
        std::shared_ptr<FolioLink> link = rooms.folioLink().lock();
        ASSERT_TRUE(link);
        const std::optional<core::Money> owed = link->owed();
        EXPECT_EQ((std::vector<std::string>{rooms.txtGet.text(), rooms.txtCoupon.text(), rooms.txtReturn.text(),
                                            owed ? owed->toPlainText() : "(none)"}),
                  split(c.boxes, '|'));
        EXPECT_EQ((std::vector<std::string>{field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Receive"),
                                            field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCoupon_amt")}),
                  split(c.book, '|'));
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
}

// The coupon is judged by the order book as each way of storing it stores it, against the folio as
// stored then: the Total box, emptied by a slip or showing another amount, is no judge, and cash
// another station stored since the recall counts. A refusal stores nothing, in the tender's words.
TEST_F(RoomMoney, ACouponIsJudgedAgainstTheStoredFolioWhateverTheTotalBoxHolds) {
    struct Case {
        const char* name;
        const char* total;      // written into the Total box before the coupon is typed; "-" leaves it
        const char* meanwhile;  // stored by another station after the recall, "" for nothing
        const char* coupon;
        const char* store;  // "print", "update" (Chk In/ Update) or "checkout"
        const char* couponAfter;
        std::string told;
    };
    auto refused = [](const char* coupon, const char* owed) {
        return std::string("The coupon ") + coupon + " is more than the " + owed +
               " owed: no change is given for a coupon. Please key a smaller coupon; nothing was posted.";
    };
    const std::vector<Case> cases = {
        {"the Total box emptied, printed", "", "", "150", "print", "(null)", refused("150.00", "100.00")},
        {"the Total box emptied, saved", "", "", "150", "update", "(null)", refused("150.00", "100.00")},
        {"the Total box above the folio", "500.00", "", "150", "print", "(null)", refused("150.00", "100.00")},
        {"the Total box below the folio", "10.00", "", "50", "print", "50", ""},
        {"another station's cash landed", "-", "Receive = 100", "10", "print", "(null)", refused("10.00", "0.00")},
        {"another station's cash landed, saved", "-", "Receive = 95", "10", "update", "(null)",
         refused("10.00", "5.00")},
        {"another station's cash landed, at check-out", "-", "Receive = 100", "10", "checkout", "(null)",
         refused("10.00", "0.00")},
        {"within what is owed, at check-out", "-", "Receive = 60", "40", "checkout", "40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("ZuTb.mdb", "DELETE FROM tbTable");
        frmRooms& rooms = reopened("NULL", "NULL");
        if (std::string(c.total) != "-") rooms.txtEnding.setText(c.total);
        if (*c.meanwhile) run("Ordr.mdb", std::string("UPDATE tblZu_Order SET ") + c.meanwhile + " WHERE Inv = '7'");
        rooms.txtCoupon.setText(c.coupon);
        const std::size_t before = prompts().size();
        const int lines = rooms.grdOrderItems.rows();
        const std::string store = c.store;
        const bool goes = store == "checkout" && c.told.empty();
        if (goes)
            host().whileWaiting([] { ASSERT_TRUE(ui::input::click(ui::forms().get<frmFrontDeskMsg>().Command1)); });
        if (store == "print") act(rooms, "save");
        if (store == "update") {
            ASSERT_TRUE(ui::input::click(rooms.cmdSave));
        } else if (store == "checkout") {
            ASSERT_TRUE(ui::input::click(rooms.cmdPost));
        }
        std::vector<std::string> told = prompts();
        EXPECT_EQ(told.size() > before ? told.back() : std::string(), c.told);
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCoupon_amt"), c.couponAfter);
        EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '7'"), goes ? 2 : 1);
        EXPECT_EQ(count("ZuTb.mdb", "tbTable"), goes ? 0 : 1);
        // Refused: the screen stays as the clerk left it, to key a smaller coupon.
        if (!c.told.empty()) {
            EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
        }
        if (!c.told.empty() && ui::forms().isLoaded("frmRooms")) {
            EXPECT_EQ(rooms.grdOrderItems.rows(), lines);
            EXPECT_EQ(rooms.txtCoupon.text(), c.coupon);
        }
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
}

// A folio whose header went from the book meanwhile prints as the screen holds it: the cash as the
// received box holds it less the card the book had, and the coupon.
TEST_F(RoomMoney, AFolioGoneFromTheBookPrintsThePaymentsTheScreenHolds) {
    struct Case {
        const char* cash;  // as the folio was stored before the header went
        const char* card;
        const char* steps;
        const char* receive;  // the printout's cash and coupon, "(none)" for no amount
        const char* coupon;
    };
    for (const Case& c : {Case{"NULL", "NULL", "get 50, coupon 5", "50", "5"}, Case{"NULL", "20", "", "0", "(none)"},
                          Case{"30", "20", "get 70, cash 10 0", "60", "(none)"}, Case{"30", "NULL", "", "30", "(none)"},
                          Case{"NULL", "NULL", "couponTaken 15, get 85", "85", "15"}}) {
        SCOPED_TRACE(std::string(c.cash) + " " + c.card + ": " + c.steps);
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("ZuTb.mdb", "DELETE FROM tbTable");
        frmRooms& rooms = reopened(c.cash, "NULL", c.card);
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        for (const std::string& step : split(c.steps, ',')) act(rooms, step);
        const StoredFolio shown = rooms.shownFolio();
        auto text = [](const core::Value& v) { return v.isNull() ? std::string("(none)") : v.toMoney().toPlainText(); };
        EXPECT_EQ(text(shown.receive), c.receive);
        EXPECT_EQ(text(shown.coupon), c.coupon);
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
}

}  // namespace
}  // namespace pelk::folio
