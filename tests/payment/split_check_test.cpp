// The split-check screen: what it copies of the folio, the moves between the two checks and the
// recalculation of each check.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmSplit.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::payment {
namespace {

using Lines = std::vector<std::string>;

// Each helper writes straight into the program's databases or screens, so a test sets rates first,
// then builds the room screen with room(), and only then opens the split with split(), because the
// split reads the folio and the rates when it is shown.
class SplitCheck : public test::ScreenTest {
protected:
    // The first and second tax rates go into tbSet as text exactly as given, so a case can store
    // an empty or non-numeric rate and see how the screens treat it.
    static void rates(const std::string& country, const std::string& tax1, const std::string& tax2) {
        run("DOZA98.mdb", "UPDATE tbSet SET setL = '" + country + "', Tax1 = '" + tax1 + "', TaxFed1 = '" + tax2 + "'");
    }
    // The room screen with these folio lines and subtotal, its mode word as given; folio 77 holds
    // them in the order book, where the split reads them.
    static folio::frmRooms& room(const Lines& lines, const std::string& subtotal, const std::string& mode = "Zu") {
        // Both order tables are emptied first, so folio 77 is the only folio in the book and holds
        // only the lines passed in.
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        run("Ordr.mdb", "DELETE FROM tblDetail");
        // The header row carries the subtotal, and the split's first check starts from this value
        // rather than from the sum of the lines; for example, a header of 5.00 over a 0.00 water
        // line still gives a first subtotal of 5.00.
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal) VALUES ('77', 'Zu', '104', '" + subtotal + "')");
        // Each folio line is quantity, description and price separated by two tabs, and every line
        // must contain both tabs.
        for (const std::string& l : lines) {
            // Worked example: for "+\tExtra rice\t1.00", t1 is 1 and t2 is 12, so the quantity is
            // "+", the description is "Extra rice" (substr(2, 10)) and the price is "1.00".
            std::size_t t1 = l.find('\t'), t2 = l.find('\t', t1 + 1);
            std::string price = l.substr(t2 + 1);
            // An empty price, as in "+\tNo onion\t", is stored as NULL rather than as an empty
            // string, so the cases cover lines with no amount.
            run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('77', '" + l.substr(0, t1) +
                                "', '" + l.substr(t1 + 1, t2 - t1 - 1) + "', " +
                                (price.empty() ? std::string("NULL") : "'" + price + "'") + ")");
        }
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        // The room grid gets the same lines with an extra "D" column, but the split reads the
        // stored folio and not this grid; the mode loop shows a grid-only line is ignored.
        for (const std::string& l : lines) rooms.grdOrderItems.AddItem(l + "\tD");
        rooms.txtTotal.setText(subtotal);
        rooms.txtWaiter.setText("1234");
        rooms.lblID.setCaption("Ann");
        // The folio number the split loads is taken from this combo box; the fresh-folio case
        // clears it to show that nothing is loaded.
        rooms.cmbRept.setText("77");
        // The screen's tag holds the mode word. It defaults to "Zu", like the Method stored in the
        // header row.
        rooms.setTag(mode);
        rooms.Show();
        return rooms;
    }
    // Showing the form is the step that loads the folio and the rates, so a later change to either
    // needs the forms unloaded and collected first.
    static frmSplit& split() {
        frmSplit& s = ui::forms().get<frmSplit>();
        s.Show();
        return s;
    }
    // Folio lines start at row 2, because an empty grid has two rows (see the fresh case). Each
    // row is joined as quantity|description|amount for comparison.
    static Lines lines(const ui::FlexGrid& g) {
        Lines all;
        for (int r = 2; r < g.rows(); ++r)
            all.push_back(g.textMatrix(r, 0) + "|" + g.textMatrix(r, 1) + "|" + g.textMatrix(r, 2));
        return all;
    }
};

TEST_F(SplitCheck, OpensWithTheFolioAsTheOrderBookHoldsIt) {
    // A 10% first rate: 246.00 of lines gives 24.60 tax and a 270.60 total, while the second check
    // stays all zeros.
    rates("USA", "0.1", "0");
    // The stored price "5" is shown as "5.00", and the room charge's 240.00 is the line amount for
    // all three nights, not a unit price.
    folio::frmRooms& rooms = room({"1\tSoup\t5", "+\tExtra rice\t1.00", "3\tRoom Charge 104\t240.00"}, "246.00");
    frmSplit& s = split();
    EXPECT_EQ(lines(s.grdOrderItems), (Lines{"1|Soup|5.00", "+|Extra rice|1.00", "3|Room Charge 104|240.00"}));
    EXPECT_EQ(s.grdOrderItems.textMatrix(2, 3), "") << "no station codes";
    EXPECT_EQ(s.txtSub.text(), "246.00");
    EXPECT_EQ(s.txtTax.text(), "24.60");
    EXPECT_EQ(s.txtTotal.text(), "270.60");
    for (ui::TextBox* b : {&s.txtSub2, &s.txtATax1, &s.txtATax2, &s.txtTotal2}) EXPECT_EQ(b->text(), "0.00");
    EXPECT_EQ(s.txtWaiter.text(), "1234");
    EXPECT_EQ(s.lblID.caption(), "Ann");
    EXPECT_EQ(s.txtChk.text(), "77");
    EXPECT_EQ(s.txtChk2.text(), "77");
    EXPECT_EQ(s.txtChkB.text(), "A");
    EXPECT_EQ(s.backColor(), 0x8000000Fu);
    // Opening the split leaves the room grid's cursor on row 4, the last of the three folio lines,
    // in column 2, the amount.
    EXPECT_EQ(rooms.grdOrderItems.row(), 4);
    EXPECT_EQ(rooms.grdOrderItems.col(), 2);
    // The description column takes 69% of the grid width, rounded.
    EXPECT_EQ(s.grdOrderItems.colWidth(1), std::round(s.grdOrderItems.width() * 0.69));
    // Column 3 of the second check has zero width, so it is hidden.
    EXPECT_EQ(s.grdOrderItems2.colWidth(3), 0);
    // Both screens are unloaded and collected so that the next room() and split() build fresh
    // forms.
    s.Unload();
    rooms.Unload();
    ui::forms().collect();

    // Whatever was done on the room screen last (a recall leaves its mode word empty), and
    // whatever its grid shows, the split holds the folio as stored.
    for (const char* mode : {"Qty", "", "Percent"}) {
        // Each mode word, including the empty one, must give the same split, because the split
        // reads the stored folio.
        folio::frmRooms& other = room({"1\tSoup\t5.00"}, "5.00", mode);
        // This line exists only on the room grid. The expected single "Soup" line shows that the
        // split never reads it.
        other.grdOrderItems.AddItem("1\tNot stored\t9.00\tD");
        frmSplit& s2 = split();
        EXPECT_EQ(lines(s2.grdOrderItems), (Lines{"1|Soup|5.00"})) << mode;
        EXPECT_EQ(s2.txtSub.text(), "5.00") << mode;
        // The 10% rate is still stored from the start of the test: 5.00 plus 0.50 tax gives 5.50.
        EXPECT_EQ(s2.txtTotal.text(), "5.50") << mode;
        EXPECT_EQ(s2.txtChk.text(), "77") << mode;
        EXPECT_EQ(s2.txtWaiter.text(), "1234") << mode;
        EXPECT_EQ(s2.lblID.caption(), "Ann") << mode;
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }

    // A folio with no header yet has nothing stored to split.
    folio::frmRooms& fresh = room({}, "0.00");
    // With no folio number there is no stored header to read, so the split opens empty even though
    // the grid shows a line.
    fresh.cmbRept.setText("");
    fresh.grdOrderItems.AddItem("1\tSoup\t5.00\tD");
    frmSplit& none = split();
    // Two rows means only the header rows and no folio lines.
    EXPECT_EQ(none.grdOrderItems.rows(), 2);
    EXPECT_EQ(none.txtSub.text(), "0.00");
    EXPECT_TRUE(prompts().empty());
}

TEST_F(SplitCheck, MovesOneUnitOrTheWholeLine) {
    // With zero rates, every total below equals its subtotal, so each case checks only the move.
    rates("USA", "0", "0");
    struct Case {
        const char* line;
        const char* subtotal;
        int row;
        Lines first, second;
        const char* sub1;
        const char* sub2;
    };
    for (const Case& c : {
             // Selecting a line moves one unit: 4 sodas at 10.00 leave 3 at 7.50 and move 1 at
             // 2.50. A single unit, a "+" modifier and a "1/2" portion each move as a whole line.
             Case{"4\tSoda\t10.00", "10.00", 2, {"3|Soda|7.50"}, {"1|Soda|2.50"}, "7.50", "2.50"},
             Case{"1\tTea\t2.00", "2.00", 2, {}, {"1|Tea|2.00"}, "0.00", "2.00"},
             Case{"+\tExtra rice\t1.00", "1.00", 2, {}, {"+|Extra rice|1.00"}, "0.00", "1.00"},
             Case{"1/2\tRice\t3.00", "3.00", 2, {}, {"1/2|Rice|3.00"}, "0.00", "3.00"},
             Case{"3\tRoom Charge 104\t240.00",
                  "240.00",
                  2,
                  {"2|Room Charge 104|160.00"},
                  {"1|Room Charge 104|80.00"},
                  "160.00",
                  "80.00"},
             Case{"2\tWater\t0.00", "5.00", 2, {"1|Water|0.00"}, {"1|Water|0.00"}, "5.00", "0.00"},
             Case{"+\tNo onion\t", "5.00", 2, {}, {"+|No onion|"}, "5.00", "0.00"},
             Case{"3\tBread\t", "5.00", 2, {"2|Bread|"}, {"1|Bread|"}, "5.00", "0.00"},
             Case{"1\tTea\t2.00", "2.00", 0, {"1|Tea|2.00"}, {}, "2.00", "0.00"},
             Case{"1\tTea\t2.00", "2.00", 1, {"1|Tea|2.00"}, {}, "2.00", "0.00"},
         }) {
        room({c.line}, c.subtotal);
        frmSplit& s = split();
        ASSERT_TRUE(ui::input::select(s.grdOrderItems, c.row, 1)) << c.line;
        EXPECT_EQ(lines(s.grdOrderItems), c.first) << c.line;
        EXPECT_EQ(lines(s.grdOrderItems2), c.second) << c.line;
        EXPECT_EQ(s.txtSub.text(), c.sub1) << c.line;
        EXPECT_EQ(s.txtSub2.text(), c.sub2) << c.line;
        EXPECT_EQ(s.txtTotal.text(), c.sub1) << c.line;
        EXPECT_EQ(s.txtTotal2.text(), c.sub2) << c.line;
        // Every form is unloaded silently so that the next case's room() and split() start over.
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
}

TEST_F(SplitCheck, LinesMovedBackGoToTheEndAndAreNeverMerged) {
    rates("USA", "0", "0");
    folio::frmRooms& rooms = room({"4\tSoda\t10.00", "1\tTea\t2.00"}, "12.00");
    frmSplit& s = split();
    // After one soda moves, the three sodas left appear after the tea, so the reduced line is
    // placed at the end of the first check.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
    EXPECT_EQ(lines(s.grdOrderItems), (Lines{"1|Tea|2.00", "3|Soda|7.50"}));
    // Moving back, the returned soda is appended as its own line and not merged into the "3|Soda"
    // line.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems2, 2, 0));
    EXPECT_EQ(lines(s.grdOrderItems), (Lines{"1|Tea|2.00", "3|Soda|7.50", "1|Soda|2.50"}));
    EXPECT_TRUE(lines(s.grdOrderItems2).empty());
    EXPECT_EQ(s.txtSub.text(), "12.00");
    EXPECT_EQ(s.txtSub2.text(), "0.00");
    // With the second check empty, selecting its header rows moves nothing, so the first check
    // still has three lines.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems2, 1, 0));
    ASSERT_TRUE(ui::input::select(s.grdOrderItems2, 0, 0));
    EXPECT_EQ(lines(s.grdOrderItems).size(), 3u);

    // Closing discards every split: the room screen's folio is as it was.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
    ASSERT_TRUE(ui::input::click(s.cmdClose));
    EXPECT_FALSE(ui::forms().isLoaded<frmSplit>());
    std::vector<std::string> folio;
    for (int r = 2; r < rooms.grdOrderItems.rows(); ++r) folio.push_back(rooms.grdOrderItems.textMatrix(r, 1));
    EXPECT_EQ(folio, (std::vector<std::string>{"Soda", "Tea"}));
    EXPECT_EQ(rooms.txtTotal.text(), "12.00");
}

TEST_F(SplitCheck, EachCheckKeepsItsTaxesAndTotal) {
    struct Case {
        const char* country;
        const char* rate1;
        const char* rate2;
        const char* subtotal;
        const char* tax1;
        const char* tax2;
        const char* total;
        bool secondShown;
    };
    // Worked numbers: 7.5% of 1,234.00 is 92.55. For Canada, 5.00 on 100.00, then 7% of 105.00 is
    // 7.35, so the second tax includes the first. Lower-case "canada" is treated like the USA,
    // with the second tax hidden and zero.
    for (const Case& c : {Case{"USA", "0.075", "0.07", "1,234.00", "92.55", "0.00", "1,326.55", false},
                          Case{"Canada", "0.05", "0.07", "100.00", "5.00", "7.35", "112.35", true},
                          Case{"canada", "0.05", "0.07", "100.00", "5.00", "0.00", "105.00", false},
                          Case{"USA", "", "abc", "100", "0.00", "0.00", "100.00", false}}) {
        rates(c.country, c.rate1, c.rate2);
        // The new rates apply only after the forms are unloaded and the split opens again.
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        room({}, "0.00");
        frmSplit& s = split();
        // Setting each subtotal recalculates its own check's taxes and total, so both tuples are
        // checked against the same expected values.
        s.txtSub.setText(c.subtotal);
        s.txtSub2.setText(c.subtotal);
        for (auto [sub, tax1, tax2, total] : {std::tuple{&s.txtSub, &s.txtTax, &s.txtTax2, &s.txtTotal},
                                              std::tuple{&s.txtSub2, &s.txtATax1, &s.txtATax2, &s.txtTotal2}}) {
            EXPECT_EQ(tax1->text(), c.tax1) << c.country << " " << c.subtotal;
            EXPECT_EQ(tax2->text(), c.tax2) << c.country << " " << c.subtotal;
            EXPECT_EQ(total->text(), c.total) << c.country << " " << c.subtotal;
            EXPECT_EQ(tax2->visible(), c.secondShown) << c.country;
        }
        // A subtotal that is no amount leaves the check as it was.
        s.txtSub.setText("abc");
        EXPECT_EQ(s.txtTotal.text(), c.total);
    }
}

// A room screen with a guest and one night moved to the second check.
class SplitPrint : public SplitCheck {
protected:
    // The guest name, address, phone, dates and room filled in here are the values the printed
    // invoice reads from the room screen.
    frmSplit& ready(const Lines& folio, const std::string& subtotal) {
        folio::frmRooms& rooms = room(folio, subtotal);
        rooms.txtFirstN.setText("Jane");
        rooms.txtLastN.setText("Doe");
        rooms.txtAdds.setText("1 Main St");
        rooms.txtCity.setText("Springfield");
        rooms.txtState.setText("IL");
        rooms.txtZip.setText("62701");
        rooms.txtPhone.setText("555-0100");
        rooms.txtDateIn.setText("1/5/2026");
        rooms.txtDateOut.setText("1/7/2026");
        rooms.txtRoom.setText("104");
        return split();
    }
};

// A dinner rate the store holds that is no rate from 0 to 1 is told once the screen opens, taxes
// nothing and prints no check.
TEST_F(SplitPrint, ADinnerRateThatCannotBeReadTaxesNothingAndPrintsNothing) {
    // A second rate written as "7%" is not a number from 0 to 1. With Canada, that rate is used,
    // so it is reported.
    rates("Canada", "0.05", "7%");
    frmSplit& s = ready({"2\tRoom Charge 104\t240.00", "1\tTea\t2.00"}, "242.00");
    const std::string told =
        "The second Dinner Tax Rate \"7%\" kept in the store settings is not a rate from 0 to 1, so "
        "no tax is worked out from it and nothing is posted with it. Please correct it on the "
        "store settings screen.";
    // The message appears as soon as the split opens, and both taxes and the total are left empty
    // rather than zero.
    ASSERT_FALSE(prompts().empty());
    EXPECT_EQ(prompts().front(), told);
    EXPECT_EQ(s.txtTax.text(), "");
    EXPECT_EQ(s.txtTotal.text(), "");
    // Moving a line still works, but the second check gets no tax or total either.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
    EXPECT_EQ(s.txtATax1.text(), "");
    EXPECT_EQ(s.txtTotal2.text(), "");
    std::size_t before = prompts().size();
    // Print sends nothing to the printer and repeats the same message once.
    ASSERT_TRUE(ui::input::click(s.cmdPrint));
    EXPECT_EQ(print::journal().documents.size(), 0u);
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back(), told);
}

TEST_F(SplitPrint, PrintsTheSecondCheckAsAnInvoice) {
    rates("USA", "0.1", "0");
    // With t12 set to "Auto", the check lines print in bold, as checked on the first item line.
    run("ZuBak.mdb", "UPDATE tbSetFreePop SET t12 = 'Auto'");
    frmSplit& s = ready({"2\tRoom Charge 104\t240.00", "1\tTea\t2.00"}, "242.00");
    // One of the two room nights moves, so the second check bills 120.00.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
    ASSERT_TRUE(ui::input::click(s.cmdPrint));
    ASSERT_EQ(print::journal().documents.size(), 1u);
    const print::PrintedDocument& d = print::journal().documents[0];
    Lines t = d.texts();
    ASSERT_GE(t.size(), 36u);
    std::string sp = " ";
    auto spaces = [](std::size_t n) { return std::string(n, ' '); };
    // The invoice uses fixed columns padded with spaces, so each expected line is built from exact
    // space counts.
    EXPECT_EQ(t[2], spaces(57) + "Invoice");
    EXPECT_EQ(t[4], spaces(50) + "Check Out Date");
    EXPECT_EQ(t[5], spaces(60) + "1/5/2026 9:00:00 AM");
    EXPECT_EQ(t[12], "  Guest Information:");
    EXPECT_EQ(t[13], "    Jane Doe");
    EXPECT_EQ(t[15], "    Springfield, IL 62701");
    EXPECT_EQ(t[19], "  Clerk: Ann");
    EXPECT_EQ(t[20], std::string(92, '_'));
    EXPECT_EQ(t[21],
              "    Guest" + spaces(19) + "From" + spaces(12) + "To" + spaces(13) + "Room" + spaces(8) + "Invoice   ");
    EXPECT_EQ(t[22], "");
    EXPECT_EQ(t[23],
              "  Jane Doe" + spaces(18) + "1/5/2026" + spaces(9) + "1/7/2026" + spaces(13) + "104" + spaces(13) + "77");
    EXPECT_EQ(t[27], spaces(3) + "Day/Qty" + spaces(30) + "Description" + spaces(30) + "Amount" + spaces(9));
    std::string line = spaces(5) + "1" + spaces(20) + "Room Charge 104";
    // The amount starts at column 71: the line is padded to 71 characters before "120.00" is
    // added.
    line += spaces(71 - line.size()) + "120.00";
    EXPECT_EQ(t[29], line);
    EXPECT_TRUE(d.lines[29].bold) << "bold check lines under Auto";
    EXPECT_EQ(d.lines[29].fontSize, 11);
    EXPECT_EQ(t[30], spaces(100));
    // Tax is 10% of 120.00, which is 12.00. It starts at index 73 and the 132.00 total starts at
    // index 72, so both end at column 78.
    EXPECT_EQ(t[34], spaces(65) + "Tax     12.00");
    EXPECT_EQ(t[34].find("12.00"), 73u);
    EXPECT_EQ(t[35], spaces(63) + "Total    132.00");
    EXPECT_EQ(t[35].find("132.00"), 72u);

    // The second check is emptied for the next split; the first check and the folio number list stay.
    EXPECT_EQ(s.grdOrderItems2.rows(), 2);
    for (ui::TextBox* b : {&s.txtSub2, &s.txtATax1, &s.txtTotal2}) EXPECT_EQ(b->text(), "0.00");
    EXPECT_EQ(s.txtChkB.text(), "B");
    EXPECT_EQ(lines(s.grdOrderItems), (Lines{"1|Tea|2.00", "1|Room Charge 104|120.00"}));
    EXPECT_EQ(s.txtSub.text(), "122.00");
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    EXPECT_EQ(rooms.lblChk.tag(), "77");
    // The folio number moves into the label's tag, and the room screen's list of folio numbers is
    // emptied.
    EXPECT_EQ(rooms.cmbRept.listCount(), 0);

    // Lines moved after a print print alone, under the same number.
    ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
    ASSERT_TRUE(ui::input::click(s.cmdPrint));
    ASSERT_EQ(print::journal().documents.size(), 2u);
    Lines second = print::journal().documents[1].texts();
    EXPECT_EQ(second[23].substr(second[23].size() - 2), "77");
    EXPECT_EQ(second[29].substr(0, 30), spaces(5) + "1" + spaces(20) + "Tea ");
    EXPECT_EQ(second[30], spaces(100));
}

TEST_F(SplitPrint, CheckLinesAreRegularUnlessFreePopIsAuto) {
    for (const char* freePop : {"Default", "UpLine"}) {
        rates("USA", "0", "0");
        run("ZuBak.mdb", std::string("UPDATE tbSetFreePop SET t12 = '") + freePop + "'");
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        // The journal is cleared so each pass finds its invoice at index 0.
        print::resetJournal();
        frmSplit& s = ready({"1\tSuite\t120.00"}, "120.00");
        ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
        ASSERT_TRUE(ui::input::click(s.cmdPrint));
        ASSERT_EQ(print::journal().documents.size(), 1u);
        const std::vector<print::PrintedLine>& d = print::journal().documents[0].lines;
        ASSERT_GT(d.size(), 35u);
        // Row 26 is the rule above the column heading and is bold under any setting.
        EXPECT_TRUE(d[26].bold) << "the rule over the heading";
        EXPECT_FALSE(d[29].bold) << freePop;
        // The tax line follows the check lines' bold state, while the total is always bold.
        EXPECT_FALSE(d[34].bold) << freePop << ": the tax line keeps the check lines' state";
        EXPECT_TRUE(d[35].bold) << "the total";
    }
}

// The split was read when it opened; Print reads the book again. A line of the second check that
// another station changed or removed meanwhile is told as a folio save tells it, nothing prints,
// and both checks start again from the folio as it stands. Lines left on the first check, and
// lines added meanwhile, keep the check from nothing.
TEST_F(SplitPrint, PrintReadsTheBookAgainAndBillsNoLineChangedMeanwhile) {
    const std::string changed =
        "This folio was changed at another station and has been loaded again. Please check it and enter your "
        "change again.";
    struct Case {
        const char* what;
        const char* meanwhile;  // on Ordr.mdb
        bool prints;
        Lines after;  // the first check afterwards
    };
    // A changed or removed line on the second check blocks the print and reloads the folio. A
    // removed first-check line or an added line does not, and the first check stays as it was.
    for (const Case& c : {
             Case{"the minibar removed",
                  "DELETE FROM tblDetail WHERE szOrder = 'Minibar'",
                  false,
                  {"1|Tea|2.00", "2|Soda|7.00"}},
             Case{"the minibar's price changed",
                  "UPDATE tblDetail SET Price = '14.20' WHERE szOrder = 'Minibar'",
                  false,
                  {"1|Tea|2.00", "1|Minibar|14.20", "2|Soda|7.00"}},
             Case{"a line of the first check removed",
                  "DELETE FROM tblDetail WHERE szOrder = 'Tea'",
                  true,
                  {"1|Tea|2.00", "1|Soda|3.50"}},
             Case{"a line added",
                  "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('77', '1', 'Cake', "
                  "'4.00')",
                  true,
                  {"1|Tea|2.00", "1|Soda|3.50"}},
         }) {
        SCOPED_TRACE(c.what);
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        print::resetJournal();
        rates("USA", "0", "0");
        frmSplit& s = ready({"1\tTea\t2.00", "1\tMinibar\t13.20", "2\tSoda\t7.00"}, "22.20");
        // The minibar and one soda go to the second check.
        ASSERT_TRUE(ui::input::select(s.grdOrderItems, 3, 1));
        ASSERT_TRUE(ui::input::select(s.grdOrderItems, 3, 1));
        ASSERT_EQ(lines(s.grdOrderItems2), (Lines{"1|Minibar|13.20", "1|Soda|3.50"}));
        // The book is changed after the split has read it, standing in for another station.
        run("Ordr.mdb", c.meanwhile);
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(s.cmdPrint));
        if (c.prints) {
            EXPECT_EQ(prompts().size(), before);
            EXPECT_EQ(print::journal().documents.size(), 1u);
            EXPECT_EQ(s.txtChkB.text(), "B");
        } else {
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), changed);
            EXPECT_TRUE(print::journal().documents.empty());
            // On failure the letter stays at A and the second check is emptied, because nothing
            // was billed.
            EXPECT_EQ(s.txtChkB.text(), "A");
            EXPECT_EQ(s.grdOrderItems2.rows(), 2);
            EXPECT_EQ(s.txtTotal2.text(), "0.00");
        }
        EXPECT_EQ(lines(s.grdOrderItems), c.after);
    }
}

TEST_F(SplitPrint, TheLetterAdvancesToEAndAnEmptyCheckPrintsNothing) {
    rates("USA", "0", "0");
    frmSplit& s = ready({"7\tSoda\t7.00"}, "7.00");
    // With the second check empty, Print does nothing: no invoice is printed and the letter does
    // not advance.
    ASSERT_TRUE(ui::input::click(s.cmdPrint));
    EXPECT_TRUE(print::journal().documents.empty());
    EXPECT_EQ(s.txtChkB.text(), "A");
    Lines letters;
    // Each pass moves one of the seven sodas and prints it, so six invoices print while the letter
    // goes from A to E and then stays at E.
    for (int i = 0; i < 6; ++i) {
        letters.push_back(s.txtChkB.text());
        ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
        ASSERT_TRUE(ui::input::click(s.cmdPrint));
    }
    EXPECT_EQ(letters, (Lines{"A", "B", "C", "D", "E", "E"}));
    EXPECT_EQ(s.txtChkB.text(), "E");
    EXPECT_EQ(print::journal().documents.size(), 6u);
}

TEST_F(SplitPrint, TaxLinesAndPlanNotes) {
    struct Case {
        const char* country;
        const char* plan;
        bool secondTax;
        bool planNotes;
    };
    for (const Case& c : {Case{"Canada", "100", true, true}, Case{"USA", "120", false, false}}) {
        // Worked number for the second tax: 5% of 120.00 is 6.00, and 7% of 126.00 is 8.82,
        // printed only for Canada.
        rates(c.country, "0.05", "0.07");
        run("ZuBak.mdb", "UPDATE tbSetInfor SET Notes2 = 'Plan note two', Notes3 = '-'");
        // With Plan "100" the second note prints and with "120" it does not; a note that is only
        // "-" is never printed as a line.
        run("DOZA98.mdb", std::string("UPDATE tbSet SET Plan = '") + c.plan + "'");
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        print::resetJournal();
        frmSplit& s = ready({"1\tSuite\t120.00"}, "120.00");
        ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
        ASSERT_TRUE(ui::input::click(s.cmdPrint));
        ASSERT_EQ(print::journal().documents.size(), 1u) << c.country;
        Lines t = print::journal().documents[0].texts();
        bool second = false, note = false, dash = false;
        for (const std::string& l : t) {
            second |= l == std::string(65, ' ') + "Tax      8.82";
            note |= l == "Plan note two";
            dash |= l == "-";
        }
        EXPECT_EQ(second, c.secondTax) << c.country;
        EXPECT_EQ(note, c.planNotes) << c.country;
        EXPECT_FALSE(dash);
    }
}

// The split check goes to the printer the "*Epson*" rule chose, not to the folio's printer.
TEST_F(SplitPrint, GoesToTheEpsonPrinter) {
    rates("USA", "0", "0");
    // The folio rule "Front*" would pick Front Desk. The split's rule passes over the upper-case
    // "EPSON TM" listed before it and picks "Kitchen Epson TM".
    run("DOZA98.mdb", "UPDATE tbSet SET Port = 'None', szType = 'Front*'");
    print::setConfiguredPrinters({print::PrinterInfo{"Front Desk", "LPT2:"}, print::PrinterInfo{"EPSON TM", "LPT3:"},
                                  print::PrinterInfo{"Kitchen Epson TM", "LPT4:"}});
    frmSplit& s = ready({"1\tSuite\t120.00"}, "120.00");
    ASSERT_TRUE(ui::input::select(s.grdOrderItems, 2, 1));
    ASSERT_TRUE(ui::input::click(s.cmdPrint));
    ASSERT_EQ(print::journal().documents.size(), 1u);
    EXPECT_EQ(print::journal().documents[0].printer, "Kitchen Epson TM");
}

}  // namespace
}  // namespace pelk::payment
