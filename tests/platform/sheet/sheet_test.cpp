/*
 * Tests the sheet layer, which is driven like a spreadsheet application: an Application is started
 * or found running, workbooks are added, cells, columns and ranges are filled, formatted, made
 * bold and fitted, and show or PrintPreview writes the workbook as an .xlsx file in the export
 * folder and hands it to the desktop opener. The fixture swaps that opener for a recorder and
 * forgets any running application before and after each test, so every test begins with none.
 * Written files are checked through ReadBack for values, cell types, formats and widths. Address
 * parsing and the real desktop opener, run against shell scripts put first on PATH, are tested
 * apart.
 */
#include "platform/sheet/sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/paths.h"
#include "support/sheet_read_back.h"
#include "support/temp_root.h"

namespace pelk::sheet {
namespace {

namespace fs = std::filesystem;
using test::ReadBack;

// Each test starts with no running application and a recording opener, so no real program is
// launched.
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::forgetRunning();
        // The recorder keeps every path handed to it and answers with an empty message.
        setDesktopOpener([this](const fs::path& p) {
            opened.push_back(p);
            return std::string();
        });
    }
    // The recorder captures `this`, so it is cleared here before the fixture and its `opened`
    // vector are destroyed.
    void TearDown() override {
        Application::forgetRunning();
        setDesktopOpener(nullptr);
    }
    test::TempRoot root;
    std::vector<fs::path> opened;
};

// The reservation list export, step for step as the list screen drives it.
TEST_F(SheetTest, AnExportIsARealWorkbookWithValuesFormatsBoldHeadersAndFittedColumns) {
    std::shared_ptr<Application> excel = Application::running();
    // Null only because SetUp forgot any application a previous test left running.
    ASSERT_EQ(excel, nullptr);
    std::string why;
    // On failure `why` carries the reason, which the assertion prints.
    excel = Application::start(&why);
    ASSERT_NE(excel, nullptr) << why;
    EXPECT_EQ(Application::running(), excel);
    if (!excel->Visible) excel->Visible = true;

    excel->Workbooks.Add();
    Worksheet& ws = excel->ActiveSheet();
    const char* headers[] = {"Clerk ID", "Date In", "Date Out", "Last Name", "First Name", "Room", "Price",
                             "Paid",     "Phone",   "Card #",   "Exp.",      "Address",    "City", "State"};
    // Columns are one-based, hence headers[c - 1]; fourteen headers fill A through N.
    for (int c = 1; c <= 14; ++c) ws.Cells(1, c).setValue(headers[c - 1]);
    // Row 2 leaves Paid as Null and holds a 16-digit card; row 3 has a price with a thousands
    // comma, a dollar amount and a zip code with a leading zero.
    const std::vector<std::vector<core::Value>> rows = {
        {"1234", "12/10/2026", "12/12/2026", "Lee", "Ann", "101", "240.00", core::Null{}, "5550100", "4111111111111111",
         "1227", "12 Harbour Road, Apartment 4", "Boston", "MA"},
        {"1234", "12/11/2026", "12/12/2026", "O'Neil", "Bo", "102", "1,080.50", "$80.00", "02134", "", "", "1 Main St",
         "Salem", "MA"},
    };
    int row = 2;
    for (const auto& r : rows) {
        for (int c = 1; c <= 14; ++c) ws.Cells(row, c).setValue(r[c - 1]);
        ++row;
    }
    // Each column is selected and then the selection is formatted, the way the list screen does
    // it; B and H come after C and G on purpose.
    for (const auto& [col, code] :
         {std::pair{"C:C", "m/d/yy_);(m/d/yy)"}, std::pair{"B:B", "m/d/yy_);(m/d/yy)"},
          std::pair{"H:H", "$#,##0.00_);($#,##0.00)"}, std::pair{"G:G", "$#,##0.00_);($#,##0.00)"}}) {
        ws.Columns(col).Select();
        excel->Selection().setNumberFormat(code);
    }
    excel->Range("A1:N1").Select();
    excel->Selection().setFontBold(true);
    excel->ActiveSheet().Columns("A:N").AutoFit();
    excel->Range("A1").Select();
    // An empty answer means the workbook was written and handed to the opener without complaint.
    ASSERT_EQ(excel->ActiveWorkbook().show(), "");

    // The first new workbook is named Book1 when the export folder holds no earlier file of that
    // name.
    const fs::path file = os::exportFolder() / "Book1.xlsx";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(opened, std::vector<fs::path>{file});

    ReadBack book(file);
    EXPECT_EQ(book.value("A1"), "Clerk ID");
    EXPECT_TRUE(book.bold("A1"));
    EXPECT_TRUE(book.bold("N1"));
    EXPECT_FALSE(book.bold("A2"));
    // B1 was made bold after column B was formatted, and the cell keeps both.
    EXPECT_EQ(book.numberFormat("B1"), "m/d/yy_);(m/d/yy)") << "a header keeps its column's format with bold";
    EXPECT_EQ(book.value("B2"), "46366");  // 12/10/2026 as a date
    EXPECT_EQ(book.numberFormat("B2"), "m/d/yy_);(m/d/yy)");
    // Two days after 46366, since each day adds one.
    EXPECT_EQ(book.value("C2"), "46368");
    // "1,080.50" in the currency column G is stored as the number 1080.5, and "$80.00" in H as 80.
    EXPECT_EQ(book.value("G3"), "1080.5");
    EXPECT_EQ(book.numberFormat("G3"), "$#,##0.00_);($#,##0.00)");
    EXPECT_EQ(book.value("H3"), "80");
    EXPECT_FALSE(book.has("H2")) << "a Null field leaves its cell empty";
    // Column 8 is H; its empty cell H2 still carries the format through the column's own style.
    EXPECT_EQ(book.columnFormat(8), "$#,##0.00_);($#,##0.00)") << "empty cells of the column are formatted too";
    // Unformatted columns keep texts as texts: every digit of a card, a phone or a zip code.
    EXPECT_EQ(book.value("J2"), "4111111111111111");
    // Type "s" keeps the card as a string, so no digit of the 16 is lost to rounding.
    EXPECT_EQ(book.type("J2"), "s");
    EXPECT_EQ(book.value("I3"), "02134");
    EXPECT_EQ(book.value("D3"), "O'Neil");
    // Fitted: the long address column is wider than the state column.
    ASSERT_FALSE(book.columnWidth(12).empty());
    ASSERT_FALSE(book.columnWidth(14).empty());
    // Column 12 holds the long address and column 14 the two-letter state; 8.43 is the
    // spreadsheet's default width, so the state column was narrowed below it.
    EXPECT_GT(std::stod(book.columnWidth(12)), 25.0);
    EXPECT_LT(std::stod(book.columnWidth(14)), 8.43);
}

// A text time in an h:mm column becomes a fraction of a day: 2:05:09 PM is 50709 seconds, and
// 50709 / 86400 ≈ 0.5869097.
TEST_F(SheetTest, TimesAndAmountsInTheirColumnsAndValuesAsGiven) {
    auto excel = Application::start();
    ASSERT_NE(excel, nullptr);
    Worksheet& ws = excel->Workbooks.Add().ActiveSheet();
    ws.Cells(2, 1).setValue("2:05:09 PM");
    ws.Cells(3, 1).setValue("not a time");
    // Read back as 12.5, so 125000 units are ten-thousandths of a dollar.
    ws.Cells(2, 2).setValue(core::Money::fromUnits(125000));
    ws.Cells(2, 3).setValue(42);
    // A date with no column format gets m/d/yyyy; the 10th of December 2026 is serial 46366.
    ws.Cells(2, 4).setValue(core::DateTime{core::Date{2026, 12, 10}, core::Time{}});
    ws.Cells(2, 5).setValue(true);
    ws.Columns("A:A").Select();
    excel->Selection().setNumberFormat("h:mm AM/PM");
    // PrintPreview writes the file just as show does.
    ASSERT_EQ(excel->ActiveWorkbook().PrintPreview(), "");

    ReadBack book(excel->ActiveWorkbook().path());
    EXPECT_NEAR(std::stod(book.value("A2")), 0.5869097, 1e-6);
    EXPECT_EQ(book.numberFormat("A2"), "h:mm AM/PM");
    EXPECT_EQ(book.value("A3"), "not a time");
    EXPECT_EQ(book.value("B2"), "12.5");
    EXPECT_EQ(book.value("C2"), "42");
    EXPECT_EQ(book.value("D2"), "46366");
    EXPECT_EQ(book.numberFormat("D2"), "m/d/yyyy");
    EXPECT_EQ(book.type("E2"), "b");
}

TEST_F(SheetTest, EachExportIsANewWorkbookAndNoEarlierFileIsWrittenOver) {
    fs::create_directories(os::exportFolder());
    // An earlier Book1.xlsx is already in the export folder, so the first new workbook must take
    // another name.
    std::ofstream(os::exportFolder() / "Book1.xlsx") << "kept from yesterday";
    auto excel = Application::start();
    ASSERT_NE(excel, nullptr);

    Workbook& first = excel->Workbooks.Add();
    first.ActiveSheet().Cells(1, 1).setValue("Invoice");
    // Workbooks.Add makes the new book active, and show writes it even when it holds no cell.
    ASSERT_EQ(first.show(), "");
    Workbook& second = excel->Workbooks.Add();
    EXPECT_EQ(&excel->ActiveWorkbook(), &second);
    ASSERT_EQ(second.show(), "");
    EXPECT_EQ(excel->Workbooks.Count(), 2);
    // Book1 is taken, so the names go on from Book2.
    EXPECT_EQ(first.Name(), "Book2");
    EXPECT_EQ(second.Name(), "Book3");
    EXPECT_EQ(ReadBack(first.path()).value("A1"), "Invoice");
    EXPECT_FALSE(ReadBack(second.path()).has("A1"));

    // Shown again after a change: written again, opened once.
    first.ActiveSheet().Cells(1, 1).setValue("Type");
    // Showing a workbook again rewrites its file but does not open it a second time.
    ASSERT_EQ(first.PrintPreview(), "");
    EXPECT_EQ(ReadBack(first.path()).value("A1"), "Type");
    EXPECT_EQ(opened.size(), 2u);
    std::ifstream kept(os::exportFolder() / "Book1.xlsx");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept from yesterday");
}

// A sheet filled otherwise than top to bottom (the heading after the rows, the formats and bold
// before them, the rows bottom up, a cell rewritten or emptied after its row was passed) is
// written as the very file the exports' own order gives.
TEST_F(SheetTest, AnyOrderOfFillingWritesTheSameWorkbook) {
    auto excel = Application::start();
    ASSERT_NE(excel, nullptr);
    // Three thousand rows make the sheet large enough that any order-dependent output would show.
    constexpr int kRows = 3000;
    const char* headers[] = {"Room", "Date In", "Guest", "Price", "Card #", "Paid"};
    // Mixes numbers, dates cycling over days 1 to 28, non-ASCII text on every third row, prices as
    // text or Money, long card digits and a true every fifth row with empty values between.
    auto cell = [](int row, int column) -> core::Value {
        switch (column) {
            case 1:
                return row;
            case 2:
                return core::DateTime{core::Date{2026, 1, 1 + row % 28}, core::Time{}};
            case 3:
                return row % 3 ? "Guest " + std::to_string(row) : "客人 " + std::to_string(row);
            case 4:
                return row % 2 ? core::Value("1,080.50") : core::Value(core::Money::fromUnits(row * 1234LL));
            case 5:
                return "4111111111" + std::to_string(row);
            default:
                return row % 5 ? core::Value() : core::Value(true);
        }
    };
    auto heading = [&](Worksheet& ws) {
        for (int c = 1; c <= 6; ++c) ws.Cells(1, c).setValue(headers[c - 1]);
    };
    auto row = [&](Worksheet& ws, int r) {
        for (int c = 1; c <= 6; ++c) ws.Cells(r, c).setValue(cell(r, c));
    };
    auto formats = [&](Worksheet& ws) {
        ws.Columns("B:B").setNumberFormat("m/d/yy_);(m/d/yy)");
        ws.Columns("D:D").setNumberFormat("$#,##0.00_);($#,##0.00)");
        ws.Range("A1:F1").setFontBold(true);
        // A bold block inside the data checks that styles set before the rows survive their
        // values.
        ws.Range("C20:C30").setFontBold(true);
    };
    auto fit = [&](Worksheet& ws) { ws.Columns("A:F").AutoFit(); };

    const std::pair<const char*, std::function<void(Worksheet&)>> orders[] = {
        {"the exports' order",
         [&](Worksheet& ws) {
             heading(ws);
             for (int r = 2; r <= kRows; ++r) row(ws, r);
             formats(ws);
             fit(ws);
         }},
        {"the heading after the rows",
         [&](Worksheet& ws) {
             for (int r = 2; r <= kRows; ++r) row(ws, r);
             heading(ws);
             formats(ws);
             fit(ws);
         }},
        {"formats first, rows bottom up, cells mended behind",
         [&](Worksheet& ws) {
             formats(ws);
             // This cell, far below the last row and later set to Null, must leave no trace in the
             // file.
             ws.Cells(kRows + 5, 2).setValue("past the last row, emptied later");
             for (int r = kRows; r >= 2; --r) row(ws, r);
             heading(ws);
             // The range write puts "wrong" in six cells, and the rows are then written again over
             // it.
             ws.Range("C10:D12").setValue("wrong");
             for (int r = 10; r <= 12; ++r) row(ws, r);
             ws.Cells(kRows + 5, 2).setValue(core::Null{});
             fit(ws);
         }},
    };
    std::vector<test::ReadBack> books;
    for (const auto& [name, fill] : orders) {
        // Each order gets its own workbook; their names differ, so only the sheet and style parts
        // are compared.
        Workbook& book = excel->Workbooks.Add();
        fill(book.ActiveSheet());
        ASSERT_EQ(book.show(), "") << name;
        books.emplace_back(book.path());
    }
    EXPECT_EQ(books[0].value("C1"), "Guest");
    EXPECT_EQ(books[0].value("C3000"), "客人 3000");
    EXPECT_EQ(books[0].lastRow(), kRows);
    for (std::size_t k = 1; k < books.size(); ++k) {
        // Comparing with == reports only the order's name on a mismatch, not two large XML texts.
        EXPECT_TRUE(books[k].sheetXml() == books[0].sheetXml()) << orders[k].first;
        EXPECT_TRUE(books[k].stylesXml() == books[0].stylesXml()) << orders[k].first;
    }
}

TEST_F(SheetTest, AnApplicationThatCannotStartSaysWhy) {
    fs::create_directories(os::exportFolder().parent_path());
    // A plain file where the export folder should be keeps the folder from being made.
    std::ofstream(os::exportFolder()) << "a file where the export folder belongs";
    std::string why;
    EXPECT_EQ(Application::start(&why), nullptr);
    EXPECT_NE(why.find("export folder"), std::string::npos) << why;
    // A failed start must not leave a half-made application as the running one.
    EXPECT_EQ(Application::running(), nullptr);
}

TEST_F(SheetTest, AStepThatCannotBeDoneIsSkipped) {
    auto excel = Application::start();
    ASSERT_NE(excel, nullptr);
    // Asking for the active sheet with no workbook adds one.
    Worksheet& ws = excel->ActiveSheet();  // a workbook is added for it
    EXPECT_EQ(excel->Workbooks.Count(), 1);
    // An unparsable address, row 0 and a cell address given as a column range are each ignored
    // without effect.
    ws.Range("not an address").setValue("x");
    ws.Cells(0, 1).setValue("x");
    ws.Columns("A1").AutoFit();
    // A range value is written to all four cells, B2 among them; A3 lies outside and stays empty.
    ws.Range("A1:B2").setValue("y");
    EXPECT_EQ(ws.value(2, 2), core::Value("y"));
    EXPECT_TRUE(ws.value(3, 1).isNull());
    EXPECT_EQ(excel->ActiveWorkbook().show(), "");
}

TEST(SheetAddress, A1StyleCellsRangesAndWholeColumns) {
    struct Case {
        const char* text;
        std::optional<Area> area;
    };
    // Areas read as first row, first column, last row, last column: reversed corners are put in
    // order, whole columns run to kMaxRow, letters may be lower case, and row-only, half or padded
    // addresses fail.
    const Case cases[] = {
        {"A1", Area{1, 1, 1, 1}},
        {"$B$2", Area{2, 2, 2, 2}},
        {"A1:N1", Area{1, 1, 1, 14}},
        {"N3:A1", Area{1, 1, 3, 14}},
        {"C:C", Area{1, 3, kMaxRow, 3}},
        {"a:n", Area{1, 1, kMaxRow, 14}},
        {"AA10", Area{10, 27, 10, 27}},
        {"XFD1", Area{1, kMaxColumn, 1, kMaxColumn}},
        {"XFE1", std::nullopt},
        {"A0", std::nullopt},
        {"A1048577", std::nullopt},
        {"C", std::nullopt},
        {"A1:C", std::nullopt},
        {"1:1", std::nullopt},
        {"", std::nullopt},
        {"A1 ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseAddress(c.text), c.area) << c.text;
    EXPECT_EQ(columnLetters(1), "A");
    EXPECT_EQ(columnLetters(14), "N");
    EXPECT_EQ(columnLetters(27), "AA");
    EXPECT_EQ(columnLetters(kMaxColumn), "XFD");
}

// The desktop's opener on a station with and without a spreadsheet program (stand-ins for the
// desktop's tools on PATH): without one the user learns where the file is and nothing is started;
// with one the opener runs with no terminal to write to.
TEST(DesktopOpener, SaysWhereTheFileIsWhenNoProgramOpensIt) {
    test::TempRoot root;
    const fs::path bin = root.path() / "bin", marker = root.path() / "opened";
    fs::create_directories(bin);
    auto tool = [&](const std::string& name, const std::string& body) {
        std::ofstream(bin / name) << "#!/bin/sh\n" << body;
        fs::permissions(bin / name, fs::perms::owner_all);
    };
    // This xdg-open writes where its standard output and error point to into the marker, then
    // prints text that must reach no terminal.
    tool("xdg-open",
         "out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\nprintf '%s\\n%s\\n' \"$out\" \"$err\" > '" +
             marker.string() + "'\necho 'a text browser'\n");
    const char* old = std::getenv("PATH");
    const std::string oldPath = old ? old : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    const fs::path file = root.path() / "Book1.xlsx";

    // An xdg-mime that answers nothing means no program opens spreadsheets, so xdg-open is never
    // run.
    tool("xdg-mime", "exit 0\n");
    EXPECT_EQ(openWithDesktop(file),
              "No program on this station opens spreadsheets. The list was written to " + file.string() + ".");
    EXPECT_FALSE(fs::exists(marker));

    // A look-up that never answers is given up, not waited for with the screen held.
    tool("xdg-mime", "echo libreoffice-calc.desktop\nexec sleep 60\n");
    auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(openWithDesktop(file),
              "No program on this station opens spreadsheets. The list was written to " + file.string() + ".");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30));
    EXPECT_FALSE(fs::exists(marker));

    tool("xdg-mime", "echo libreoffice-calc.desktop\n");
    EXPECT_EQ(openWithDesktop(file), "");
    // The opener returns without waiting for xdg-open, so the marker is polled for up to 500 × 10
    // ms, five seconds.
    for (int i = 0; i < 500 && (!fs::exists(marker) || fs::file_size(marker) == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(marker);
    std::string out, err;
    std::getline(in, out);
    std::getline(in, err);
    // Both streams point at /dev/null, so the launched program has no terminal to write to.
    EXPECT_EQ(out, "/dev/null");
    EXPECT_EQ(err, "/dev/null");
    ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
}  // namespace pelk::sheet
