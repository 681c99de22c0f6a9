// Card payments left pending on a folio whose fate nobody here can prove: never dropped, never
// holding the guest's room. A check-out goes through past them, tells the clerk and prints them as
// pending; settled later, they land on the checked-out folio and the clerk who took them is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "folio/folio.h"
#include "folio/frmFrontDeskMsg.h"
#include "folio/frmRooms.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/card/card.h"
#include "platform/core/money.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reservations/frmMap.h"
#include "settings/data_path.h"
#include "shell/stores.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "C:\\Program Files\\X-Charge\\LocalTran";

// Room 10's guest with a saved folio 5 of 125.50, no tax, its stay and open folio.
class PendingCard : public test::ScreenTest {
protected:
    PendingCard() {
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1) VALUES ('Lee', 'Bo', '555-222-0000', "
            "'10')");
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total) VALUES ('5', 'Zu', '10', '125.50', "
            "'125.50')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('5', '1', 'Room', '125.50')");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '5')");
        run("DOZA98.mdb", "UPDATE tbSet SET Tax = '0'");
    }
    static OrderBook book() {
        return OrderBook(settings::ResolveDataPath(kOrderBook), settings::ResolveDataPath(shell::kOpenFolioStore));
    }
    // Written down on folio 5 by this station, as the tender screen does, and sent to the local
    // processor: the station then stops before the folio records the answer.
    static void approvedAndLeft(const char* operation, core::Money amount) {
        FolioChange header;
        header.number = "5";
        bool isReturn = std::string(operation) == "Return";
        auto begun = book().beginCard(header, isReturn ? -amount : amount, "VISA", kFolder);
        ASSERT_TRUE(begun && begun->result == SaveResult::Saved);
        card::Request r;
        r.folder = kFolder;
        r.cardNumber = "4242424242424242";
        r.expiry = "3012";
        r.setAmount(amount);
        r.token = begun->pending.token;
        card::LocalTestProcessor processor;
        card::Answer a = std::string(operation) == "Purchase" ? processor.Purchase(r)
                         : isReturn                           ? processor.Return(r)
                                                              : processor.PostAuth(r);
        ASSERT_TRUE(a.approved) << operation << ": " << a.message << a.error;
    }
    // The drive of the processor's folder not mounted for a moment, and back.
    static void folderAway(bool away) {
        fs::path folder = os::mapPath(kFolder), aside = folder.string() + ".unmounted";
        if (away)
            fs::rename(folder, aside);
        else
            fs::rename(aside, folder);
    }
    frmRooms& room10() {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        ui::forms().get<reservations::frmMap>().Show();
        frmRooms& rooms = ui::forms().get<frmRooms>();
        rooms.txtRoom.setText("10");
        rooms.txtPhone.setText("555-222-0000");
        ui::DataRecordset& stays = rooms.datVRoom.Recordset();
        EXPECT_TRUE(rooms.datVRoom.Refresh());
        EXPECT_TRUE(stays.FindFirst("sLast_na = 'Lee'"));
        rooms.keepOwnStay(*stays.bookmark());
        rooms.cmbRept.setText("5");
        rooms.cmbRept.setTag("OldNum");
        rooms.Show();
        rooms.txtWaiter.setText("3333");
        EXPECT_EQ(rooms.cmbRept.tag(), "DidRecall");
        return rooms;
    }
    // Checks room 10 out, answering "Rooms"; the prompts it showed.
    std::vector<std::string> checkOut() {
        frmRooms& rooms = room10();
        std::size_t before = prompts().size();
        host().whileWaiting([] { ASSERT_TRUE(ui::input::click(ui::forms().get<frmFrontDeskMsg>().Command1)); });
        EXPECT_TRUE(ui::input::click(rooms.cmdPost));
        std::vector<std::string> all = prompts();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    // The lines of the last printout from "Total" down, without their leading blanks.
    static std::vector<std::string> paymentLines() {
        const auto& docs = print::journal().documents;
        std::vector<std::string> out;
        if (docs.empty()) return out;
        bool below = false;
        for (const std::string& l : docs.back().texts()) {
            std::size_t text = l.find_first_not_of(' ');
            if (text == std::string::npos) continue;
            below = below || l.compare(text, 6, "Total ") == 0;
            if (below && l.find("  ") != std::string::npos) out.push_back(l.substr(text));
        }
        return out;
    }
    void checkedOut() {
        EXPECT_EQ(count("ZuChkO.mdb", "tblReserv", "szInv_nu = '5'"), 1);
        EXPECT_EQ(count("ZuReserv.mdb", "tblReserv"), 0);
        EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 0);
        EXPECT_FALSE(ui::forms().isLoaded("frmRooms"));
    }
};

// An approved payment whose processor folder is out of sight is kept by the start's settling and
// by the check-out, for each operation that puts an amount on the folio. The guest goes, told and
// printed as pending; once the folder is back, the next start puts it on the checked-out folio and
// tells the clerk of the station that took the card.
TEST_F(PendingCard, AnApprovalWhoseFolderIsAwayIsNeverDroppedAndHoldsNoRoom) {
    struct Case {
        const char* operation;
        const char* shown;  // the amount as the folio records it
        const char* card;   // the folio's card amount once settled
    };
    for (const Case& c :
         {Case{"Purchase", "100.00", "100"}, Case{"Force", "100.00", "100"}, Case{"Return", "-100.00", "-100"}}) {
        SCOPED_TRACE(c.operation);
        std::size_t seen = prompts().size();
        approvedAndLeft(c.operation, core::Money::fromInt(100));
        folderAway(true);
        settleCardPaymentsLeftPending();
        EXPECT_EQ(prompts().size(), seen) << prompts().back();
        EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 1);

        EXPECT_EQ(
            checkOut(),
            std::vector<std::string>{
                std::string("The guest was checked out, but a card payment on this folio is not settled: ") + c.shown +
                " taken 1/5/2026 9:00:00 AM. Whether the card processor approved it cannot be told at this "
                "station, so it is not billed and the printout shows it as pending. Once settled, it is put on "
                "this checked-out folio and the clerk who took the card is told."});
        checkedOut();
        EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 1);
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '5'", "szCard_amt"), "(null)");
        EXPECT_EQ(paymentLines(),
                  (std::vector<std::string>{"Total    125.50", std::string("Card pending    ") + c.shown}));

        folderAway(false);
        std::size_t before = prompts().size();
        settleCardPaymentsLeftPending();
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back().rfind(std::string("The card payment of ") + c.shown +
                                             " was approved, but the guest had been checked out meanwhile: it has "
                                             "been put on the checked-out folio 5, and the guest's printout does not "
                                             "show it as received.",
                                         0),
                  0u)
            << prompts().back();
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '5'", "szCard_amt"), c.card);
        EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
        // The next guest of the room, for the next operation.
        run("Ordr.mdb", "UPDATE tblZu_Order SET szCard_amt = Null WHERE Inv = '5'");
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1) VALUES ('Lee', 'Bo', '555-222-0000', "
            "'10')");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '5')");
        run("ZuChkO.mdb", "DELETE FROM tblReserv");
    }
}

// Payments the processor here has no record of, whose silence proves nothing: one written down on
// another machine (its records lie on that machine's drive) and one an earlier build wrote down
// without a machine's mark. Neither is dropped by a start, and neither holds the room: the
// check-out goes through and names both. An approval that reaches the processor's records later
// lands on the checked-out folio.
TEST_F(PendingCard, APaymentNobodyHereCanDecideLetsTheGuestGoAndLandsLater) {
    const std::string otherMachine = "Fq1xq1xq1_zz.zz", earlierBuild = "Fq2xq2xq2";
    for (auto [token, amount] : {std::pair{otherMachine, "40"}, std::pair{earlierBuild, "12.5"}})
        run("Ordr.mdb", "INSERT INTO tblCardPending (Token, Inv, Amount, CardType, Folder, Date, Time) VALUES ('" +
                            token + "', '5', '" + amount + "', 'VISA', '" + kFolder + "', #1/4/2026#, #8:15:00 PM#)");
    // The processor's folder is there and readable, holding other payments.
    card::Request r;
    r.folder = kFolder;
    r.cardNumber = "4242424242424242";
    r.expiry = "3012";
    r.amount = "7.00";
    r.token = "Fq3xq3xq3_zz.zz";
    ASSERT_TRUE(card::LocalTestProcessor().Purchase(r).approved);
    settleCardPaymentsLeftPending();
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 2);

    EXPECT_EQ(checkOut(),
              std::vector<std::string>{
                  "The guest was checked out, but 2 card payments on this folio are not settled: 40.00 taken "
                  "1/4/2026 8:15:00 PM, 12.50 taken 1/4/2026 8:15:00 PM. Whether the card processor approved them "
                  "cannot be told at this station, so they are not billed and the printout shows them as pending. "
                  "Once settled, each is put on this checked-out folio and the clerk who took the card is told."});
    checkedOut();
    EXPECT_EQ(paymentLines(),
              (std::vector<std::string>{"Total    125.50", "Card pending    40.00", "Card pending    12.50"}));
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 2);

    // The other machine's approval, once its records are where they are read, is settled onto the
    // checked-out folio; the earlier build's payment stays undecided.
    r.token = otherMachine;
    r.amount = "40.00";
    ASSERT_TRUE(card::LocalTestProcessor().Purchase(r).approved);
    std::size_t before = prompts().size();
    settleCardPaymentsLeftPending();
    // Nobody at the station that took it will hear of it: the clerk here is told, once.
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back().rfind("A card payment of 40.00 taken at another station or by an earlier version was "
                                     "approved after its guest Bo Lee had been checked out: it has been put on the "
                                     "checked-out folio 5",
                                     0),
              0u)
        << prompts().back();
    settleCardPaymentsLeftPending();
    EXPECT_EQ(prompts().size(), before + 1) << prompts().back();
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '5'", "szCard_amt"), "40");
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending", "Token = '" + earlierBuild + "'"), 1);
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 1);
}

// A payment an earlier build left pending carries no station's mark, so no station can tell it
// took it. Approved after the guest's check-out, it lands on the checked-out folio wherever it is
// settled first (a start, or the next opening of any room), and that station's clerk reads the
// folio, the guest and the amount, once: a later settling finds nothing and says nothing.
TEST_F(PendingCard, AnEarlierBuildsPaymentApprovedAfterTheCheckOutIsToldOnceWhereItLands) {
    const std::string told =
        "A card payment of 100.00 taken at another station or by an earlier version was approved after its guest "
        "Bo Lee had been checked out: it has been put on the checked-out folio 5, and the guest's printout does not "
        "show it as received.";
    for (auto [where, earlierBuild] : {std::pair{"at a start", std::string("Fq2xq2xq2")},
                                       std::pair{"at a room's opening", std::string("Fq4xq4xq4")}}) {
        SCOPED_TRACE(where);
        run("Ordr.mdb", "INSERT INTO tblCardPending (Token, Inv, Amount, CardType, Folder, Date, Time) VALUES ('" +
                            earlierBuild + "', '5', '100', 'VISA', '" + kFolder + "', #1/4/2026#, #8:15:00 PM#)");
        std::vector<std::string> atCheckOut = checkOut();
        ASSERT_EQ(atCheckOut.size(), 1u);
        EXPECT_EQ(atCheckOut[0].rfind("The guest was checked out, but a card payment on this folio is not settled", 0),
                  0u);
        checkedOut();

        card::Request r;
        r.folder = kFolder;
        r.cardNumber = "4242424242424242";
        r.expiry = "3012";
        r.amount = "100.00";
        r.token = earlierBuild;
        card::Answer approved = card::LocalTestProcessor().Purchase(r);
        ASSERT_TRUE(approved.approved);
        auto settle = [&] {
            if (std::string(where) == "at a start") return settleCardPaymentsLeftPending();
            ui::forms().unloadAllSilently();
            ui::forms().collect();
            (void)ui::forms().get<frmRooms>();
        };
        std::size_t before = prompts().size();
        settle();
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back(), told + " Approval code: " + approved.approvalCode);
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '5'", "szCard_amt"), "100");
        EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
        settle();
        settleCardPaymentsLeftPending();
        EXPECT_EQ(prompts().size(), before + 1) << prompts().back();

        // The next guest of the room, for the next way.
        run("Ordr.mdb", "UPDATE tblZu_Order SET szCard_amt = Null WHERE Inv = '5'");
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1) VALUES ('Lee', 'Bo', '555-222-0000', "
            "'10')");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '5')");
        run("ZuChkO.mdb", "DELETE FROM tblReserv");
    }
}

}  // namespace
}  // namespace pelk::folio
