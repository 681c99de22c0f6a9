// The reservation list's export, read back from the workbook it writes: which rows, in which
// order, with which headers, formats and bold row; and an export that cannot be made.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "platform/ui/screen.h"
#include "reservations/frmReserv.h"
#include "reservations/records.h"
#include "settings/frmInfor.h"
#include "support/screens.h"
#include "support/sheet_read_back.h"

namespace pelk::reservations {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHeaders = {"Clerk ID", "Date In", "Date Out", "Last Name", "First Name",
                                           "Room",     "Price",   "Paid",     "Phone",     "Card #",
                                           "Exp.",     "Address", "City",     "State"};

// Each test starts with no running spreadsheet application remembered and with the desktop opener
// replaced, so an export hands its workbook's path to opened instead of launching a program; the
// destructor undoes both, so an application kept by one test's screen is never reused by the next.
class ReservationExport : public test::ScreenTest {
protected:
    ReservationExport() {
        sheet::Application::forgetRunning();
        sheet::setDesktopOpener([this](const fs::path& p) {
            opened.push_back(p);
            return std::string();
        });
    }
    ~ReservationExport() override {
        sheet::Application::forgetRunning();
        sheet::setDesktopOpener(nullptr);
    }
    // Opens the store afresh for each statement; an ASSERT in a void helper returns only from the
    // helper, so a failed statement marks the test failed while the caller goes on.
    static void run(std::string_view store, const std::string& sql) {
        auto d = db::Database::open(os::programPath(store));
        ASSERT_TRUE(d.ok());
        auto n = d->execute(sql);
        ASSERT_TRUE(n.ok()) << sql << "\n" << n.error().message();
    }
    // Today (1/5/2026) Lee and Park arrive; Early arrived before and leaves today.
    static void threeStays() {
        // Lee has every field filled; the rate typed as '1,250.00' is expected back as the number
        // 1250 and the card as xxxx1111.
        run(kReservationStore,
            "INSERT INTO tblReserv (szClerk_id, szDate_in, szDate_Out, sLast_na, sFirst_nm, szRoom1, szRate_curr, "
            "szPaid_curr, sPhone_no, szCard_nu, szCard_exp, szStreet_ad, szCity_nm, sState_cd) VALUES ('1234', "
            "#1/5/2026#, #1/7/2026#, 'Lee', 'Ann', '101', '1,250.00', '100.00', '309-555-0101', '4111111111111111', "
            "'1228', '12 Elm St', 'Peoria', 'IL')");
        // Early arrived on the 3rd, before the list's range, so no test here expects that row in
        // the workbook.
        run(kReservationStore,
            "INSERT INTO tblReserv (szClerk_id, szDate_in, szDate_Out, sLast_na, sFirst_nm, szRoom1) "
            "VALUES ('1234', #1/3/2026#, #1/5/2026#, 'Early', 'Eve', '102')");
        // Park has a rate but no amount paid, which leaves cell H3 absent rather than empty text.
        run(kReservationStore,
            "INSERT INTO tblReserv (szClerk_id, szDate_in, szDate_Out, sLast_na, sFirst_nm, szRoom1, szRate_curr) "
            "VALUES ('5678', #1/5/2026#, #1/6/2026#, 'Park', 'Bo', '104', '80.00')");
    }
    // The role is set before Show because showing the screen reads the list for that role; "Check
    // Out" reads the checked-out store.
    frmReserv& open(const char* role = "") {
        frmReserv& list = ui::forms().get<frmReserv>();
        list.setTag(role);
        list.Show();
        return list;
    }
    // Exports and reads the workbook back.
    test::ReadBack exported(frmReserv& list) {
        // Counting the opened paths before the click makes each export add exactly one; with none
        // opened, ReadBack gets an empty path and its checks fail instead of reading an older
        // workbook.
        std::size_t before = opened.size();
        EXPECT_TRUE(ui::input::click(list.cmdExcel));
        EXPECT_EQ(opened.size(), before + 1) << "each export is a new workbook handed to the clerk";
        EXPECT_EQ(ui::screen().mousePointer(), ui::kDefaultPointer);
        return test::ReadBack(opened.empty() ? fs::path() : opened.back());
    }
    // Reads columns A to N of row r as text, so a missing cell compares as "" against the expected
    // vector.
    static std::vector<std::string> row(const test::ReadBack& book, int r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= 14; ++c) cells.push_back(book.value(sheet::columnLetters(c) + std::to_string(r)));
        return cells;
    }
    std::vector<fs::path> opened;
};

TEST_F(ReservationExport, EveryListedRowInTheGridsOrderWithHeadersFormatsAndBoldRow) {
    threeStays();
    frmReserv& list = open();
    // The grid holds Lee then Park; this fixes the order the workbook must keep.
    ASSERT_EQ(list.DBGrid1.textMatrix(1, 3), "Park");
    test::ReadBack book = exported(list);

    EXPECT_EQ(row(book, 1), kHeaders);
    EXPECT_EQ(row(book, 2),
              (std::vector<std::string>{"1234", "46027", "46029", "Lee", "Ann", "101", "1250", "100", "309-555-0101",
                                        "xxxx1111", "1228", "12 Elm St", "Peoria", "IL"}));
    EXPECT_EQ(book.value("D3"), "Park");
    EXPECT_EQ(book.value("G3"), "80");
    // has() tells an absent cell from one holding empty text, which value() alone does not.
    EXPECT_FALSE(book.has("H3")) << "a field without a value leaves its cell empty";
    EXPECT_EQ(book.lastRow(), 3) << "Early arrived before the range";
    // Texts that only look like numbers stay texts: a card's last four and its expiry.
    EXPECT_EQ(book.type("J2"), "s");
    EXPECT_EQ(book.type("K2"), "s");
    EXPECT_EQ(book.type("G2"), "");
    for (const char* cell : {"B2", "C2", "B3"}) EXPECT_EQ(book.numberFormat(cell), "m/d/yy_);(m/d/yy)") << cell;
    for (const char* cell : {"G2", "H2", "G3"}) EXPECT_EQ(book.numberFormat(cell), "$#,##0.00_);($#,##0.00)") << cell;
    // The formats are set both on the whole column and on each written cell, and both are checked.
    EXPECT_EQ(book.columnFormat(2), "m/d/yy_);(m/d/yy)");
    EXPECT_EQ(book.columnFormat(3), "m/d/yy_);(m/d/yy)");
    EXPECT_EQ(book.columnFormat(7), "$#,##0.00_);($#,##0.00)");
    EXPECT_EQ(book.columnFormat(8), "$#,##0.00_);($#,##0.00)");
    EXPECT_EQ(book.numberFormat("D2"), "General");
    for (int c = 1; c <= 14; ++c) EXPECT_TRUE(book.bold(sheet::columnLetters(c) + "1")) << c;
    EXPECT_FALSE(book.bold("A2"));
    EXPECT_FALSE(book.columnWidth(12).empty()) << "the columns are fitted";

    // The screen keeps the application, visible, for the next export.
    ASSERT_NE(list.goExcel, nullptr);
    // The application stays open and visible after the export, and is the one remembered as
    // running, so the next export reuses it.
    EXPECT_TRUE(list.goExcel->Visible);
    EXPECT_EQ(sheet::Application::running(), list.goExcel);
    EXPECT_TRUE(prompts().empty());
}

// A workbook is mailed and copied on: a card number goes into it as the processor keeps it, its
// last four digits behind "xxxx" however it was typed, while the list on the station shows it.
TEST_F(ReservationExport, ACardNumberIsWrittenAsItsLastFourAndNoPartOfTheWorkbookHoldsItWhole) {
    // card and cell are nullptr for a stay without a card; the expiry is '1228' in every row.
    struct Stay {
        const char* last;
        const char* card;  // as stored; nullptr none
        const char* cell;  // column J as read back; nullptr empty
    };
    const Stay stays[] = {
        {"Lee", "4242424242424242", "xxxx4242"},
        {"Lim", "4000 0566 5566 5556", "xxxx5556"},
        {"Low", "3782-822463-10005", "xxxx0005"},
        {"Lum", nullptr, nullptr},
    };
    for (const Stay& s : stays)
        run(kReservationStore,
            std::string("INSERT INTO tblReserv (szDate_in, sLast_na, szCard_nu, szCard_exp) VALUES (#1/5/2026#, '") +
                s.last + "', " + (s.card ? "'" + std::string(s.card) + "'" : "Null") + ", '1228')");
    frmReserv& list = open();
    // Column 8 of the grid shows the full stored number, while the workbook must hold only its
    // last four.
    ASSERT_EQ(list.DBGrid1.textMatrix(0, 8), "4242424242424242") << "the station's list shows the number";
    test::ReadBack book = exported(list);
    ASSERT_EQ(book.lastRow(), 5);
    for (int r = 2; r <= 5; ++r) {
        const Stay& s = stays[r - 2];
        SCOPED_TRACE(s.last);
        EXPECT_EQ(book.value("D" + std::to_string(r)), s.last);
        if (s.cell)
            EXPECT_EQ(book.value("J" + std::to_string(r)), s.cell);
        else
            EXPECT_FALSE(book.has("J" + std::to_string(r)));
        EXPECT_EQ(book.value("K" + std::to_string(r)), "1228") << "the expiry stays";
    }
    // Every part of the workbook, as another program unpacks it.
    std::string parts;
    // unzip -p writes every member of the workbook, uncompressed, to standard output, with errors
    // discarded; should popen fail, parts stays empty and the check for xxxx4242 fails the test.
    if (FILE* f = popen(("unzip -p '" + opened.back().string() + "' 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) parts.append(buf, n);
        pclose(f);
    }
    ASSERT_NE(parts.find("xxxx4242"), std::string::npos);
    // The whole numbers, with and without their separators, and two longer fragments, none of
    // which may appear in any part.
    for (const char* whole : {"4242424242424242", "4000 0566 5566 5556", "4000056655665556", "3782-822463-10005",
                              "378282246310005", "424242424242", "5566 5566"})
        EXPECT_EQ(parts.find(whole), std::string::npos) << whole;
}

TEST_F(ReservationExport, TheWorkbookStartsAtTheRowSelectedInTheGrid) {
    threeStays();
    run(kReservationStore, "INSERT INTO tblReserv (szDate_in, sLast_na) VALUES (#1/5/2026#, 'Third')");
    frmReserv& list = open();
    // Selecting grid row 1 (Park) makes the export begin there: Lee above is left out, Third after
    // it is written.
    ASSERT_TRUE(ui::input::select(list.DBGrid1, 1, 3));
    test::ReadBack book = exported(list);
    EXPECT_EQ(book.value("D2"), "Park");
    EXPECT_EQ(book.value("D3"), "Third");
    EXPECT_EQ(book.lastRow(), 3);
}

// An export reads the list through to its end, so a second one writes only the header row until a
// Search or a return to the screen reads the list again from its first row.
TEST_F(ReservationExport, ASecondExportHoldsTheHeadersAloneUntilTheListIsReadAgain) {
    threeStays();
    frmReserv& list = open();
    EXPECT_EQ(exported(list).lastRow(), 3);
    test::ReadBack second = exported(list);
    EXPECT_EQ(row(second, 1), kHeaders);
    EXPECT_EQ(second.lastRow(), 1);
    // A Search reads the list again from its first row.
    ASSERT_TRUE(ui::input::click(list.cmdSearch));
    EXPECT_EQ(exported(list).lastRow(), 3);
    // Right after the Search's full export, the next export is again headers alone.
    EXPECT_EQ(exported(list).lastRow(), 1);
    // So does a return to the screen.
    ui::forms().get<settings::frmInfor>().Show();
    list.Show();
    EXPECT_EQ(exported(list).lastRow(), 3);
}

// No stay arrives in February, so the grid's first cell is empty and the export still writes a
// bold header row.
TEST_F(ReservationExport, AnEmptyListGivesTheHeaderRowAlone) {
    threeStays();
    frmReserv& list = open();
    list.txtFrom.setText("2/1/2026");
    list.txtTo.setText("2/28/2026");
    ASSERT_TRUE(ui::input::click(list.cmdSearch));
    ASSERT_EQ(list.DBGrid1.textMatrix(0, 3), "");
    test::ReadBack book = exported(list);
    EXPECT_EQ(row(book, 1), kHeaders);
    EXPECT_EQ(book.lastRow(), 1);
    EXPECT_TRUE(book.bold("N1"));
}

TEST_F(ReservationExport, TheCheckedOutListHasTheSameHeadersAndNoRatePaymentOrCard) {
    run(kCheckedOutStore,
        "INSERT INTO tblReserv (szInv_nu, szClerk_id, szDate_in, szDate_Out, sLast_na, sFirst_nm, szRoom1, sPhone_no, "
        "szStreet_ad, szCity_nm, sState_cd) VALUES ('1001', '1234', #1/2/2026#, #1/5/2026#, 'Gone', 'Gus', '101', "
        "'309-555-0111', '9 Oak St', 'Peoria', 'IL')");
    // threeStays writes to the reservation store, not the checked-out one, so Gone is expected as
    // the only row.
    threeStays();
    frmReserv& list = open("Check Out");
    test::ReadBack book = exported(list);
    EXPECT_EQ(row(book, 1), kHeaders);
    // Rate, paid, card number and expiry come back empty, leaving those columns blank in the
    // checked-out export.
    EXPECT_EQ(row(book, 2), (std::vector<std::string>{"1234", "46024", "46027", "Gone", "Gus", "101", "", "",
                                                      "309-555-0111", "", "", "9 Oak St", "Peoria", "IL"}));
    EXPECT_EQ(book.lastRow(), 2);
}

TEST_F(ReservationExport, EveryRowIsWrittenHoweverLongTheList) {
    // 33000 stays carry the list past row 32768, one above the largest signed 16-bit value, so a
    // row count of that width would fail here.
    constexpr int kStays = 33000;
    {
        // One unit of work commits all inserts at once; each guest gets room n % 400 and the same
        // arrival day.
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin({os::programPath(kReservationStore)}).ok());
        auto d = work.store(os::programPath(kReservationStore));
        ASSERT_TRUE(d.ok());
        for (int n = 1; n <= kStays; ++n) {
            auto added = d->execute("INSERT INTO tblReserv (szDate_in, sLast_na, szRoom1) VALUES (#1/5/2026#, 'Guest " +
                                    std::to_string(n) + "', '" + std::to_string(n % 400) + "')");
            ASSERT_TRUE(added.ok()) << added.error().message();
        }
        ASSERT_TRUE(work.commit().ok());
    }
    frmReserv& list = open();
    test::ReadBack book = exported(list);
    EXPECT_EQ(book.lastRow(), kStays + 1);
    EXPECT_EQ(book.value("D2"), "Guest 1");
    // Workbook row 32768 holds guest 32767 because row 1 is the header.
    EXPECT_EQ(book.value("D32768"), "Guest 32767");
    EXPECT_EQ(book.value("D" + std::to_string(kStays + 1)), "Guest " + std::to_string(kStays));
}

TEST_F(ReservationExport, AnExportFolderThatCannotBeWrittenIsToldAndTheListStaysAsItWas) {
    threeStays();
    fs::create_directories(os::exportFolder().parent_path());
    // A plain file sits where the export folder belongs, so creating the application fails before
    // any workbook is made.
    std::ofstream(os::exportFolder()) << "a file where the export folder belongs";
    frmReserv& list = open();
    ASSERT_TRUE(ui::input::select(list.DBGrid1, 1, 3));
    ASSERT_TRUE(ui::input::click(list.cmdExcel));
    // Exactly one message is expected, under the program's common title, and no workbook is opened
    // or application kept.
    ASSERT_EQ(prompts(), std::vector<std::string>{"Can't Creat Excel Object"});
    EXPECT_EQ(host().messageBoxes().back().title, "Pelk POS 4") << "no title of its own";
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(list.goExcel, nullptr);
    EXPECT_EQ(ui::screen().mousePointer(), ui::kDefaultPointer);
    // The list, and the row the clerk chose, as they were.
    EXPECT_EQ(list.DBGrid1.row(), 1);
    EXPECT_EQ(list.DBGrid1.textMatrix(0, 3), "Lee");
    EXPECT_EQ(list.DBGrid1.textMatrix(1, 3), "Park");
}

TEST_F(ReservationExport, AWorkbookThatCannotBeWrittenIsTold) {
    threeStays();
    frmReserv& list = open();
    // The first export succeeds, so the application is already running when the folder is
    // replaced.
    EXPECT_EQ(exported(list).lastRow(), 3);
    // The export folder goes after the application started.
    fs::remove_all(os::exportFolder());
    std::ofstream(os::exportFolder()) << "a file where the export folder belongs";
    // The Search reads the list again so the second export has rows to write; only the workbook's
    // writing fails, told with a critical icon, and opened keeps the first path alone.
    ASSERT_TRUE(ui::input::click(list.cmdSearch));
    ASSERT_TRUE(ui::input::click(list.cmdExcel));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("The list could not be exported. ", 0), 0u) << prompts()[0];
    EXPECT_EQ(host().messageBoxes().back().icon(), ui::MsgBoxIcon::Critical);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ui::screen().mousePointer(), ui::kDefaultPointer);
}

}  // namespace
}  // namespace pelk::reservations
