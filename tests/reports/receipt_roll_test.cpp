// The folio, the split check and the shift summary as the screens print them, on the front desk's
// receipt printer of 48 and of 32 columns: the bytes it gets, read back as a printer would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmSplit.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/print/roll.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reports/frmRepDy.h"
#include "reservations/frmMap.h"
#include "support/escpos_decode.h"
#include "support/screens.h"

namespace pelk::reports {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class ReceiptRoll : public test::ScreenTest {
protected:
    // Every test gets a three-line header, the LPT1 port with a 0.1 tax rate, and employee 3333
    // for the folio's waiter field.
    ReceiptRoll() {
        run("ZuBak.mdb", "UPDATE tbSetInfor SET Line1 = 'Pelk Inn', Line2 = 'Tel: 555', Line3 = 'Fax: 556'");
        run("DOZA98.mdb", "UPDATE tbSet SET Port = 'LPT1:', Tax = '0.1'");
        run("Infor.mdb", "INSERT INTO tbEmplo (szID_no, sFirst_nm) VALUES ('3333', 'Cy')");
    }
    // The front printer: a receipt printer on LPT1 whose line holds `columns` characters.
    void useReceipt(int columns) {
        // Each width has its own device file under the test's root, so one run's bytes never mix
        // with the other's.
        device_ = root_.path() / ("lp" + std::to_string(columns));
        std::ofstream{device_};  // plugged in
        // The last field gives the receipt printer its line width; no current printer is chosen,
        // and LPT1 is also the port the fixture sets in tbSet.
        print::PrinterInfo receipt{"Receipt", "LPT1:", device_.string(), "", "", columns};
        print::setConfiguredPrinters({receipt});
        print::setCurrentPrinter(std::nullopt);
    }
    // The text lines the printer got since the last call, as it prints them.
    Lines printed() {
        // Reads everything written so far, then empties the file, so the next call sees only new
        // bytes.
        std::ifstream in(device_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::ofstream(device_, std::ios::trunc).flush();
        Lines out;
        std::string line;
        int factor = 1;
        // Walks the decoded commands: a size command sets the factor from its digit, text appends
        // (prefixed "<2x>" while the factor is 2), and each line feed closes a line; text after
        // the last line feed is dropped.
        for (const std::string& c : test::decodeEscPos(bytes.str())) {
            if (c.starts_with("size ")) factor = c[5] - '0';
            if (c.starts_with("text ")) line += factor == 2 ? "<2x>" + c.substr(5) : c.substr(5);
            if (c == "lf") {
                out.push_back(line);
                line.clear();
            }
        }
        return out;
    }
    // Double-size text counts twice: "<2x>Invoice" holds 11 characters, minus the 4 of the prefix
    // gives 7, so it fills 14 columns.
    static int columnsOf(const std::string& line) {
        if (line.starts_with("<2x>")) return 2 * static_cast<int>(line.size() - 4);
        return static_cast<int>(line.size());
    }
    static void expectFits(const Lines& lines, int columns, const std::string& what) {
        for (const std::string& l : lines) EXPECT_LE(columnsOf(l), columns) << what << ": " << l;
    }
    // Returns a readable placeholder when no line matches, so the failing check shows what was
    // sought instead of reading past the end.
    static std::string find(const Lines& lines, const std::string& start) {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
        return it == lines.end() ? "(no line " + start + ")" : *it;
    }
    // Room 104's guest on the room screen over the map, with two charges and a payment.
    static folio::frmRooms& folioWithGuest() {
        // The room screen is filled while the map is showing, then shown itself before the waiter
        // and charges go in.
        ui::forms().get<reservations::frmMap>().Show();
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        rooms.txtRoom.setText("104");
        rooms.txtFirstN.setText("Bo");
        rooms.txtLastN.setText("Lee");
        rooms.txtGuest.setText("2");
        rooms.txtDateIn.setText("12/12/2026");
        rooms.txtDateOut.setText("12/14/2026");
        rooms.Show();
        rooms.txtWaiter.setText("3333");
        rooms.grdOrderItems.AddItem("2\tRoom Charge 104\t240\t");
        // This item's name is too long for one line at either width, so it must wrap.
        rooms.grdOrderItems.AddItem("1\tLate check-out with breakfast for two and house wine\t1000\t");
        rooms.txtTotal.setText("1240");
        rooms.txtGet.setText("300.00");
        return rooms;
    }
    fs::path device_;
};

TEST_F(ReceiptRoll, TheFolioIsLaidOutForTheRollAndKeepsItsPageOnAQueue) {
    // Each width starts from no screens, an empty journal and empty order tables, so documents and
    // invoices from the other width cannot interfere.
    for (int columns : {48, 32}) {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        print::resetJournal();
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        useReceipt(columns);
        folio::frmRooms& rooms = folioWithGuest();
        ASSERT_TRUE(ui::input::click(rooms.cmdPrintRce));
        EXPECT_TRUE(prompts().empty()) << testing::PrintToString(prompts());
        Lines roll = printed();
        ASSERT_GT(roll.size(), 20u);
        expectFits(roll, columns, "folio");
        std::string room = find(roll, "2  Room Charge 104");
        EXPECT_TRUE(room.ends_with(" 240.00")) << room;
        // The room charge line fills the roll's width exactly, its amount pushed to the right
        // edge.
        EXPECT_EQ(columnsOf(room), columns) << room;
        // A name too long for its line starts where the others do, and goes on under its first word.
        std::string late = find(roll, "1  Late check-out");
        EXPECT_TRUE(late.ends_with(" 1,000.00")) << late;
        auto rest = std::find(roll.begin(), roll.end(), late);
        ASSERT_NE(rest, roll.end());
        // The line after the long item must go on the next line, indented three spaces and
        // starting with a word.
        ASSERT_NE(++rest, roll.end());
        EXPECT_TRUE(rest->starts_with("   ") && (*rest)[3] != ' ') << *rest;
        for (const char* total : {"Total", "Received", "Folio Balance"})
            EXPECT_EQ(columnsOf(find(roll, total)), columns);
        // A full-width rule of underscores must be on the roll.
        EXPECT_NE(std::find(roll.begin(), roll.end(), std::string(static_cast<std::size_t>(columns), '_')), roll.end());
        const auto doubled =
            std::count_if(roll.begin(), roll.end(), [](const std::string& l) { return l.starts_with("<2x>"); });
        EXPECT_GE(doubled, 1) << "\"Invoice\" in double size";

        // The same folio on a queue: the page as it always was, the document the same.
        const std::vector<print::PrintedLine> page = print::journal().documents.back().lines;
        print::setCurrentPrinter(print::PrinterInfo{"Laser", "ipp://host/printers/laser", "", "laser", "A4"});
        print::printer() = print::Printer{};
        for (const print::PrintedLine& l : page) {
            print::printer().FontName = l.fontName;
            print::printer().FontSize = l.fontSize;
            print::printer().FontBold = l.bold;
            print::printer().FontUnderline = l.underline;
            if (l.cells.empty())
                print::printer().print(l.text);
            else
                print::printer().printValues(l.text, l.cells);
        }
        ASSERT_EQ(print::printer().EndDoc(), "");
        // The replayed document must match the folio's page line for line.
        EXPECT_EQ(print::journal().documents.back().lines, page);
        std::ifstream transcript(print::journal().documents.back().transcript);
        std::string first;
        // Reads up to the transcript's third line, where the Invoice heading sits.
        for (int i = 0; i < 3; ++i) std::getline(transcript, first);
        EXPECT_EQ(first, std::string(57, ' ') + "Invoice") << "the page keeps its layout";
        ASSERT_TRUE(print::waitForJobs(std::chrono::seconds(10)));
        // After the queue's jobs finish, the receipt device must have received nothing more.
        EXPECT_EQ(printed(), Lines{}) << "nothing more to the receipt printer";
    }
}

// The folio says where its charges stand: a free item whose name ends in a number prints no
// charge, on the roll as on the page, and the charged items keep theirs.
TEST_F(ReceiptRoll, AFreeItemWhoseNameEndsInANumberPrintsNoCharge) {
    for (int columns : {48, 32}) {
        SCOPED_TRACE(columns);
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        useReceipt(columns);
        folio::frmRooms& rooms = folioWithGuest();
        // A free item: no price, and a name ending in a number.
        rooms.grdOrderItems.AddItem("1\tHouse wine 0.25\t\t");
        rooms.grdOrderItems.AddItem("1\tMinibar 2\t4.25\t");
        ASSERT_TRUE(ui::input::click(rooms.cmdPrintRce));
        EXPECT_TRUE(prompts().empty()) << testing::PrintToString(prompts());
        Lines roll = printed();
        expectFits(roll, columns, "folio");
        EXPECT_EQ(find(roll, "1  House wine"), "1  House wine 0.25");
        std::string minibar = find(roll, "1  Minibar 2");
        EXPECT_TRUE(minibar.ends_with(" 4.25")) << minibar;
        EXPECT_EQ(columnsOf(minibar), columns) << minibar;
        EXPECT_TRUE(find(roll, "2  Room Charge 104").ends_with(" 240.00"));
        std::string page;
        for (const print::PrintedLine& l : print::journal().documents.back().lines)
            if (l.text.find("House wine") != std::string::npos) page = l.text;
        // The page line's length without trailing spaces must equal where "0.25" ends, so nothing
        // follows the name.
        EXPECT_EQ(page.find_last_not_of(' ') + 1, page.find("0.25") + 4) << "the page prints no charge: " << page;
        ASSERT_TRUE(print::waitForJobs(std::chrono::seconds(10)));
    }
}

TEST_F(ReceiptRoll, TheSplitCheckAndTheShiftSummaryFitTheRoll) {
    for (int columns : {48, 32}) {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        useReceipt(columns);
        // The split bills the folio as the order book holds it.
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        run("Ordr.mdb", "DELETE FROM tblDetail");
        // Invoice 77 holds the two rooms at 240.00 and a tea at 2.00, the 242.00 subtotal matching
        // the room screen's grid.
        run("Ordr.mdb", "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal) VALUES ('77', 'Zu', '104', '242.00')");
        run("Ordr.mdb",
            "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('77', '2', 'Room Charge 104', '240.00')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('77', '1', 'Tea', '2.00')");
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        rooms.grdOrderItems.AddItem("2\tRoom Charge 104\t240.00\tD");
        rooms.grdOrderItems.AddItem("1\tTea\t2.00\tD");
        rooms.txtTotal.setText("242.00");
        rooms.txtWaiter.setText("3333");
        rooms.lblID.setCaption("Cy");
        rooms.cmbRept.setText("77");
        // A guest name with non-ASCII letters, printed on the split check.
        rooms.txtFirstN.setText("Zdeňka");
        rooms.txtLastN.setText("Dvořáková");
        rooms.txtDateIn.setText("12/12/2026");
        rooms.txtDateOut.setText("12/14/2026");
        rooms.txtRoom.setText("104");
        rooms.setTag("Zu");
        rooms.Show();
        payment::frmSplit& split = ui::forms().get<payment::frmSplit>();
        split.Show();
        // Selects the room charge's row in the split grid before printing.
        ASSERT_TRUE(ui::input::select(split.grdOrderItems, 2, 1));
        ASSERT_TRUE(ui::input::click(split.cmdPrint));
        EXPECT_TRUE(prompts().empty()) << testing::PrintToString(prompts());
        Lines check = printed();
        ASSERT_GT(check.size(), 20u);
        expectFits(check, columns, "split check");
        std::string item = find(check, "1  Room Charge 104");
        // The 240.00 line for two rooms is split to one room at 120.00.
        EXPECT_TRUE(item.ends_with(" 120.00")) << item;
        EXPECT_EQ(columnsOf(find(check, "Total")), columns);

        frmRepDy& report = ui::forms().get<frmRepDy>();
        report.Show();
        // Amounts large enough that the total line is too long for double width on either roll.
        report.txtAmount.setText("11,000.00");
        report.txtTax.setText("1,000.00");
        report.txtReceived.setText("11,000.00");
        report.txtTotalReceived.setText("11,000.00");
        ASSERT_TRUE(ui::input::click(report.cmdPSummary));
        EXPECT_TRUE(prompts().empty()) << testing::PrintToString(prompts());
        Lines summary = printed();
        expectFits(summary, columns, "shift summary");
        EXPECT_NE(std::find(summary.begin(), summary.end(), std::string(25, '-')), summary.end()) << "the rule whole";
        // "Total Received: 11,000.00" is 25 characters; doubled it would need 50 columns, more
        // than 48 or 32, so it prints at normal size on one line.
        std::string total = find(summary, "Total Received: 11,000.00");
        EXPECT_EQ(total, "Total Received: 11,000.00") << "too wide for double width, whole in one line";
        // One size for all its lines: the total is too wide for double width, so none is double.
        EXPECT_EQ(find(summary, "Shift starting: 12:00 AM"), "Shift starting: 12:00 AM");
        EXPECT_EQ(
            std::count_if(summary.begin(), summary.end(), [](const std::string& l) { return l.starts_with("<2x>"); }),
            0);
        ASSERT_TRUE(print::waitForJobs(std::chrono::seconds(10)));
        // No background job may have failed for either printout.
        EXPECT_EQ(print::takeJobFailures(), Lines{});
    }
}

}  // namespace
}  // namespace pelk::reports
