// Room service on the room screen: the section page, the item pages and their paging, and the
// taking of items onto the folio with sizes, options, quantities, percent off and the merge of a
// repeated item.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "folio/frmRooms.h"
#include "menu/frmSetMenu.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/host.h"
#include "platform/ui/input.h"
#include "platform/ui/picture.h"
#include "platform/ui/registry.h"
#include "settings/frmMsgbox.h"
#include "support/hostile_amounts.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

using Line = std::vector<std::string>;

// Fixture for the room-service tests. Its helpers write item rows and settings into the stores
// through run, then drive the room screen fetched from the form registry and read back its grid,
// buttons and prompts.
class RoomService : public test::ScreenTest {
protected:
    // Each test takes a new reference from here after every reopen(), and never keeps one from
    // before it.
    static frmRooms& screen() { return ui::forms().get<frmRooms>(); }
    // Unloads every form without prompts and collects them, so the next screen() builds a frmRooms
    // that reads the stores after the latest run() changes. Loops call this first in each case so
    // that lines, tags and typed boxes from the previous case do not carry over.
    static void reopen() {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
    // One row of an item list table. price goes to the base price column, and small, medium and
    // large go to the three size price columns, where an empty string leaves that size unpriced.
    // options fill the numbered option columns in order, and picture fills szDes.
    struct Item {
        int id;
        std::string name;
        std::string price;
        std::string small = "", medium = "", large = "";
        std::vector<std::string> options = {};
        std::string picture = "";
    };
    // Every value, prices included, goes in as quoted text. szMenu_ID is always K plus the id. For
    // example, {1, "Rice", "8.50"} becomes VALUES (1, 'Rice', '8.50', '', '', '', 'K1'). A test
    // that needs a Null price writes it with a separate UPDATE afterwards.
    static void add(const std::string& table, const Item& item) {
        std::string fields = "Dish_ID, szMenu_nm, szPrice_amt, szPriceS_amt, szPriceM_amt, szPriceL_amt, szMenu_ID";
        std::string values = std::to_string(item.id) + ", '" + item.name + "', '" + item.price + "', '" + item.small +
                             "', '" + item.medium + "', '" + item.large + "', 'K" + std::to_string(item.id) + "'";
        // Option k, counted from zero, lands in the column named [k+1], so {"A", "B", "Hot"} fills
        // [1], [2] and [3]. The brackets are needed because these column names are bare numbers.
        for (std::size_t k = 0; k < item.options.size(); ++k) {
            fields += ", [" + std::to_string(k + 1) + "]";
            values += ", '" + item.options[k] + "'";
        }
        // szDes is left out of the INSERT when no picture is given, so only rows that name a
        // picture write that column.
        if (!item.picture.empty()) {
            fields += ", szDes";
            values += ", '" + item.picture + "'";
        }
        run("ZuBak.mdb", "INSERT INTO " + table + " (" + fields + ") VALUES (" + values + ")");
    }
    // Merging is on when szSort is 0 and off when it is 1. sort(true) writes 0.
    static void sort(bool merge) { run("DOZA98.mdb", std::string("UPDATE tbSet SET szSort = ") + (merge ? "0" : "1")); }
    // Writes a few bytes at the given Windows path through the test root, so a picture field
    // naming that path finds a file there. A path never written stands for a picture that cannot
    // be loaded.
    void writePicture(const std::string& windowsPath) { root_.writeFile(windowsPath, "BM\x01\x02\x03\x04"); }
    // Reads the first four cells of a grid row. In the expectations these are quantity, item text,
    // charge and station code.
    static Line line(int row) {
        Line cells;
        for (int c = 0; c < 4; ++c) cells.push_back(screen().grdOrderItems.textMatrix(row, c));
        return cells;
    }
    // Item lines start at row 2, because a fresh folio's grid has two rows and no items. On an
    // empty folio this returns an empty vector.
    static std::vector<Line> lines() {
        std::vector<Line> all;
        for (int r = 2; r < screen().grdOrderItems.rows(); ++r) all.push_back(line(r));
        return all;
    }
    // Opens section button `section` from the section page.
    static void open(int section) {
        // A cmdMainM tag other than "Main" means an item page is showing. Going back to the
        // section page first makes the button number name a section, not an item slot.
        frmRooms& rooms = screen();
        if (rooms.cmdMainM.tag() != "Main") rooms.cmdMainM_Click();
        rooms.command_Click(section);
    }
    // Presses the item button that shows `id` on the open page.
    static void take(int id) {
        frmRooms& rooms = screen();
        // Matches on the slot's tag, which holds the item id, not on its position. An item is
        // therefore found whichever of the 16 slots it sits on.
        for (int k = 1; k <= 16; ++k)
            if (rooms.command(k).tag() == std::to_string(id)) return rooms.command(k).userClick();
        // FAIL is fatal but only returns from this helper, so the calling test goes on and its
        // later checks show what the missing press left undone.
        FAIL() << "no button of item " << id;
    }
    // The choice box the screen raises for sizes and options. Tests press its buttons from
    // host().whileWaiting callbacks, which run while the screen waits on it.
    static settings::frmMsgbox& box() { return ui::forms().get<settings::frmMsgbox>(); }
};

TEST_F(RoomService, TheSectionPageShowsNamesOrPicturesAndOpensEachSection) {
    // An empty t5 leaves section button 6 with neither caption nor picture, as checked just below.
    run("ZuBak.mdb", "UPDATE tbSetMain SET t5 = ''");
    frmRooms& rooms = screen();
    EXPECT_EQ(rooms.cmdMainM.tag(), "Main");
    EXPECT_EQ(rooms.command(1).caption(), "Drink");
    EXPECT_EQ(rooms.command(6).caption(), "");
    EXPECT_TRUE(rooms.command(6).picture().empty());
    EXPECT_EQ(rooms.command(14).caption(), "Dinner");
    // Only 14 sections exist, so buttons 15 and 16 on the section page are blank and hidden.
    for (int k : {15, 16}) {
        EXPECT_EQ(rooms.command(k).caption(), "") << k;
        EXPECT_FALSE(rooms.command(k).visible()) << k;
    }
    // The item is inserted after the screen has loaded, yet the item page shows it. The section's
    // list is therefore read when the section opens.
    add("tbVegetables", {1, "Bok Choy", "7.00"});
    rooms.command(6).userClick();
    EXPECT_EQ(rooms.command(1).caption(), "Bok Choy");
    // B is what lblScrn shows for a section whose station code the test leaves unset, as
    // SectionsOpenWithTheirStationCodes also shows for buttons 5, 13 and 14.
    EXPECT_EQ(rooms.lblScrn.caption(), "B");
    // An empty cmdMainM tag marks an item page, and "Main" marks the section page.
    EXPECT_EQ(rooms.cmdMainM.tag(), "");

    // Pictures: Soup's and Lamb's are their own fields; one that cannot be loaded leaves a blank.
    reopen();
    const std::string folder = "C:\\Program Files\\Pelk POS 4\\Section\\";
    // p0 names a file that is never written and p1 is Null. These are the two kinds of blank
    // button checked after returning to the section page.
    run("ZuBak.mdb", "UPDATE tbSetMain SET [False] = '1.Default', p9 = '" + folder + "lamb.bmp', p11 = '" + folder +
                         "soup.bmp', p12 = '" + folder + "lunch.bmp', p0 = '" + folder + "missing.bmp', p1 = NULL");
    writePicture(folder + "lamb.bmp");
    writePicture(folder + "soup.bmp");
    writePicture(folder + "lunch.bmp");
    writePicture(folder + "item.bmp");
    add("tbLunch", {16, "Set A", "9.00", "", "", "", {}, folder + "item.bmp"});
    frmRooms& shown = screen();
    // Fields are not paired with buttons by their own number: p11 shows on button 10, p9 on button
    // 12 and p12 on button 13.
    EXPECT_EQ(shown.command(10).picture().path(), folder + "soup.bmp");
    EXPECT_EQ(shown.command(12).picture().path(), folder + "lamb.bmp");
    EXPECT_EQ(shown.command(13).picture().path(), folder + "lunch.bmp");
    // A button showing a picture carries no caption.
    EXPECT_EQ(shown.command(10).caption(), "");
    shown.command(13).userClick();
    EXPECT_EQ(shown.lblScrn.caption(), "B");
    EXPECT_EQ(shown.command(16).picture().path(), folder + "item.bmp");
    shown.cmdMainM_Click();
    // Button 1's picture is missing and button 2's field empty: blank, not the item's picture left.
    EXPECT_TRUE(shown.command(1).picture().empty());
    EXPECT_TRUE(shown.command(2).picture().empty());
    // Slot 16 held the lunch item's picture. Going back to the section page clears it rather than
    // leaving it on a hidden button, and its number box reads 16.
    EXPECT_TRUE(shown.command(16).picture().empty());
    EXPECT_EQ(shown.command(16).caption(), "");
    EXPECT_EQ(shown.Text(16).text(), "16");
    EXPECT_FALSE(shown.command(16).visible());
    // Clicks on the hidden slots 16 and 15 open nothing. The page stays Main, and the station and
    // list source stay those of the lunch section opened before.
    shown.command(16).userClick();
    shown.command(15).userClick();
    EXPECT_EQ(shown.cmdMainM.tag(), "Main");
    EXPECT_EQ(shown.lblScrn.caption(), "B");
    EXPECT_EQ(shown.datList.recordSource(), "Select * from tbLunch order by Dish_ID ASC");
    // Section buttons still open their sections after the clicks on hidden slots.
    shown.command(10).userClick();
    EXPECT_EQ(shown.datList.recordSource(), "Select * from tbSoup order by Dish_ID ASC");
}

TEST_F(RoomService, SectionsOpenWithTheirStationCodes) {
    // scrn(n-1) holds button n's station code: scrn0 for button 1, scrn1 for button 2, scrn9 for
    // button 10 and scrn11 for button 12. A '-' is shown as given.
    run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn0 = 'D', scrn1 = 'A', scrn9 = 'S', scrn11 = '-'");
    struct Case {
        int button;
        const char* source;
        const char* station;
    };
    // The record sources are compared character for character, so the upper-case SELECT of buttons
    // 5 and 12 must match exactly.
    for (const Case& c : {Case{1, "Select * from tbDrink order by Dish_ID ASC", "D"},
                          Case{2, "Select * from tbAppetizer order by Dish_ID ASC", "A"},
                          Case{5, "SELECT * FROM tbVDishes ORDER BY Dish_ID ASC", "B"},
                          Case{10, "Select * from tbSoup order by Dish_ID ASC", "S"},
                          Case{12, "SELECT * FROM tbLamb ORDER BY Dish_ID ASC", "-"},
                          Case{13, "Select * from tbLunch order by Dish_ID ASC", "B"},
                          Case{14, "Select * from tbDinner order by Dish_ID ASC", "B"}}) {
        open(c.button);
        EXPECT_EQ(screen().datList.recordSource(), c.source) << c.button;
        EXPECT_EQ(screen().lblScrn.caption(), c.station) << c.button;
    }
}

TEST_F(RoomService, ItemPagesShowSixteenSlotsAndPageOnlyWhereItemsGoOn) {
    // Ids 1 to 16 fill page 1. Id 0, id 65 and a second id 5 show where ids beyond the pages or
    // repeated ones go: slot 5 still shows Beef 5, and neither 0 nor 65 appears in the pages
    // checked.
    for (int id = 1; id <= 16; ++id) add("tbBeef", {id, "Beef " + std::to_string(id), "5.00"});
    add("tbBeef", {0, "Zero", "1.00"});
    add("tbBeef", {65, "Sixty-five", "1.00"});
    add("tbBeef", {5, "Second five", "1.00"});
    // Sixty-four seafood items fill four pages exactly.
    for (int id = 1; id <= 64; ++id) add("tbSeafood", {id, "Fish " + std::to_string(id), "5.00"});
    // A picture text of "-" is checked later to leave Dash's button without a picture.
    add("tbPork", {3, "Dash", "5.00", "", "", "", {}, "-"});
    frmRooms& rooms = screen();

    open(8);
    EXPECT_EQ(rooms.command(5).caption(), "Beef 5");
    EXPECT_EQ(rooms.command(16).caption(), "Beef 16");
    EXPECT_FALSE(rooms.cmdLast.visible());
    // Page 1 offers page 2 although no id from 17 to 32 exists.
    EXPECT_TRUE(rooms.cmdNext.visible());
    EXPECT_EQ(rooms.cmdNext.caption(), "2");
    rooms.cmdNext_Click();
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(rooms.command(k).caption(), "") << k;
        // Each slot's number box and tag hold the id the slot stands for, even with no item behind
        // it. Slot k on page 2 is id 16+k, so slot 16 is 32.
        EXPECT_EQ(rooms.Text(k).text(), std::to_string(16 + k)) << k;
        EXPECT_EQ(rooms.command(k).tag(), std::to_string(16 + k)) << k;
    }
    EXPECT_TRUE(rooms.cmdLast.visible());
    EXPECT_EQ(rooms.cmdLast.caption(), "1");
    // Page 2 offers no further page, even though id 65 is in the table.
    EXPECT_FALSE(rooms.cmdNext.visible());
    // Going back to page 1 empties the back button's tag and hides it.
    rooms.cmdLast_Click();
    EXPECT_EQ(rooms.cmdLast.tag(), "");
    EXPECT_FALSE(rooms.cmdLast.visible());

    // No items at all.
    open(3);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(rooms.command(k).caption(), "") << k;
        EXPECT_EQ(rooms.Text(k).text(), std::to_string(k)) << k;
    }
    EXPECT_FALSE(rooms.cmdLast.visible());
    EXPECT_FALSE(rooms.cmdNext.visible());

    // Four full pages: "5" fills page 4 again.
    open(9);
    for (const char* next : {"2", "3", "4"}) {
        EXPECT_EQ(rooms.cmdNext.caption(), next);
        rooms.cmdNext_Click();
    }
    EXPECT_EQ(rooms.command(1).caption(), "Fish 49");
    EXPECT_EQ(rooms.cmdNext.caption(), "5");
    EXPECT_EQ(rooms.cmdLast.caption(), "3");
    // Pressing "5" on page 4 stays on page 4. Slot 16 is still id 64 (4 × 16), and the back
    // button's tag now holds 4.
    rooms.cmdNext_Click();
    EXPECT_EQ(rooms.cmdLast.tag(), "4");
    EXPECT_EQ(rooms.command(16).caption(), "Fish 64");
    EXPECT_EQ(rooms.Text(16).text(), "64");
    // "Notes" on page 4 shows page 4 of the notes; the back button and a section start on page 1,
    // and the number boxes keep their numbers on the section page.
    rooms.cmdSp_Click();
    EXPECT_EQ(rooms.datList.recordSource(), "SELECT * FROM tbSpl ORDER BY Dish_ID ASC");
    EXPECT_EQ(rooms.Text(1).text(), "49");
    // The section page keeps the number boxes as they were: 49 is still in box 1.
    rooms.cmdMainM_Click();
    EXPECT_EQ(rooms.Text(1).text(), "49");
    EXPECT_EQ(rooms.command(1).caption(), "Drink");
    EXPECT_FALSE(rooms.cmdLast.visible());
    EXPECT_FALSE(rooms.cmdNext.visible());
    // A section opened from here starts on page 1, and Dash's "-" picture leaves its button blank.
    rooms.command(11).userClick();
    EXPECT_EQ(rooms.command(3).caption(), "Dash");
    EXPECT_TRUE(rooms.command(3).picture().empty());
    EXPECT_EQ(rooms.Text(1).text(), "1");
}

TEST_F(RoomService, AnItemButtonHandsItsNumberOverAndTakesTheItemEachTime) {
    for (int id = 1; id <= 32; ++id) add("tbSoup", {id, "Soup " + std::to_string(id), "2.00"});
    sort(false);
    frmRooms& rooms = screen();
    std::vector<std::string> handed;
    // Records each non-empty caption lblList takes, then runs the screen's own handler. That
    // handler empties lblList again, and the empty change this fires is not recorded.
    rooms.lblList.onChange([&] {
        if (!rooms.lblList.caption().empty()) handed.push_back(rooms.lblList.caption());
        rooms.lblList_Change();
    });
    open(10);
    // Two presses of one slot each hand its number and each take the item. With merging off, they
    // give two separate lines.
    rooms.command(5).userClick();
    rooms.command(5).userClick();
    rooms.cmdNext_Click();
    rooms.command(9).userClick();
    // The handed text is a 0 followed by the id: slot 5 of page 1 gives "05", and slot 9 of page 2
    // (id 25) gives "025".
    EXPECT_EQ(handed, (std::vector<std::string>{"05", "05", "025"}));
    EXPECT_EQ(lines(), (std::vector<Line>{
                           {"1", "Soup 5", "2.00", "B"}, {"1", "Soup 5", "2.00", "B"}, {"1", "Soup 25", "2.00", "B"}}));
    EXPECT_EQ(rooms.txtTotal.text(), "6.00");
    EXPECT_EQ(rooms.txtList.text(), "");
    EXPECT_EQ(rooms.lblList.caption(), "");
}

TEST_F(RoomService, ANoteBeforeAnySectionHasNoStationAndEmptiesTheModeWord) {
    add("tbSpl", {1, "No salt", "0"});
    frmRooms& rooms = screen();
    // Opening notes before any section leaves the mode word and cmdMainM's tag empty.
    rooms.cmdSp_Click();
    EXPECT_EQ(rooms.tag(), "");
    EXPECT_EQ(rooms.cmdMainM.tag(), "");
    rooms.command(1).userClick();
    // With no section opened, the note's line carries no station code. Its price "0" is shown as
    // 0.00, and taking it sets the mode word to Zu.
    EXPECT_EQ(lines(), (std::vector<Line>{{"1", "No salt", "0.00", ""}}));
    EXPECT_EQ(rooms.tag(), "Zu");
}

TEST_F(RoomService, TakingAnItemWritesItsLineAndAddsItsCharge) {
    struct Case {
        const char* name;
        Item item;
        const char* quantity;  // typed before the item ("": none)
        const char* percent;
        const char* answer;  // the choice box's button, "" when no box may show
        Line expected;
        const char* subtotal;
    };
    const std::vector<std::string> none;
    // Sizes: a small price with cmdS gives "M-", and a large price with cmdNo gives "XL-". A
    // medium of "", "0" or "$0.00" counts as unpriced, and cmdYes takes the base price. Quantity
    // 0.5 or .5 shows as 1/2: 4.50 × 0.5 is 2.25. Percent: 12.50 less 10% is 11.25, and 0.05 less
    // 10% is 0.045, shown as 0.05. Options are asked only when option 1 is filled. cmdS picks
    // option 1, cmdYes option 3 and cmdOpt6 option 6, each added as " /" plus the option text.
    for (const Case& c : {
             Case{"base price", {1, "Rice", "8.50"}, "", "", "", {"1", "Rice", "8.50", "A"}, "8.50"},
             Case{"large size",
                  {1, "Wonton", "8.00", "6.00", "$0.00", "10.00"},
                  "",
                  "",
                  "cmdNo",
                  {"1", "XL-Wonton", "10.00", "A"},
                  "10.00"},
             Case{"small size",
                  {1, "Wonton", "8.00", "6.00", "", "10.00"},
                  "",
                  "",
                  "cmdS",
                  {"1", "M-Wonton", "6.00", "A"},
                  "6.00"},
             Case{"base button",
                  {1, "Wonton", "8.00", "6.00", "0", "10.00"},
                  "",
                  "",
                  "cmdYes",
                  {"1", "Wonton", "8.00", "A"},
                  "8.00"},
             Case{"quantity", {1, "Tea", "4.50"}, "3", "", "", {"3", "Tea", "13.50", "A"}, "13.50"},
             Case{"half", {1, "Tea", "4.50"}, "0.5", "", "", {"1/2", "Tea", "2.25", "A"}, "2.25"},
             Case{"half without zero", {1, "Tea", "4.50"}, ".5", "", "", {"1/2", "Tea", "2.25", "A"}, "2.25"},
             Case{"percent", {1, "Duck", "12.50"}, "", "10", "", {"1", "Duck-10%", "11.25", "A"}, "11.25"},
             Case{"percent of a cent", {1, "Mint", "0.05"}, "", "10", "", {"1", "Mint-10%", "0.05", "A"}, "0.05"},
             Case{"thousands", {1, "Banquet", "1250"}, "", "", "", {"1", "Banquet", "1,250.00", "A"}, "1,250.00"},
             Case{"one option",
                  {1, "Wings", "9.00", "", "", "", {"Spicy", "-"}},
                  "",
                  "",
                  "cmdS",
                  {"1", "Wings /Spicy", "9.00", "A"},
                  "9.00"},
             Case{"no first option",
                  {1, "Wings", "9.00", "", "", "", {"", "Mild"}},
                  "",
                  "",
                  "",
                  {"1", "Wings", "9.00", "A"},
                  "9.00"},
             Case{"third option",
                  {1, "Wings", "9.00", "", "", "", {"A", "B", "Hot", "D"}},
                  "",
                  "",
                  "cmdYes",
                  {"1", "Wings /Hot", "9.00", "A"},
                  "9.00"},
             Case{"sixth option",
                  {1, "Wings", "9.00", "", "", "", {"A", "B", "C", "D", "E", "Lemon"}},
                  "",
                  "",
                  "cmdOpt6",
                  {"1", "Wings /Lemon", "9.00", "A"},
                  "9.00"},
         }) {
        SCOPED_TRACE(c.name);
        reopen();
        // Clearing the table and setting scrn1 to A gives every case the same single item at id 1
        // and the station code A.
        run("ZuBak.mdb", "DELETE FROM tbAppetizer");
        run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn1 = 'A'");
        add("tbAppetizer", c.item);
        frmRooms& rooms = screen();
        open(2);
        if (*c.quantity) rooms.txtQty.setText(c.quantity);
        if (*c.percent) rooms.txtPercent.setText(c.percent);
        // When the case names a button, the next modal wait records that the box showed and
        // presses that button. With no answer nothing is armed and asked stays false, so a box
        // that showed would fail the check below.
        bool asked = false;
        if (*c.answer) {
            host().whileWaiting([&] {
                asked = true;
                box().control(c.answer)->userClick();
            });
        }
        take(1);
        EXPECT_EQ(asked, *c.answer != '\0');
        EXPECT_EQ(lines(), (std::vector<Line>{c.expected}));
        EXPECT_EQ(rooms.txtTotal.text(), c.subtotal);
        // After a take the quantity box is emptied but the percent is kept for the next item, the
        // item number tag is emptied, and the mode word is Zu.
        EXPECT_EQ(rooms.txtQty.text(), "");
        EXPECT_EQ(rooms.txtPercent.text(), c.percent);
        EXPECT_EQ(rooms.lblList.tag(), "");
        EXPECT_EQ(rooms.tag(), "Zu");
        // isLoaded is checked first, so a box that was never loaded counts as not showing without
        // fetching it through box().
        EXPECT_FALSE(ui::forms().isLoaded("frmMsgbox") && box().visible());
    }
}

// The quantity and the percent are read as strictly as any amount: one that is not wholly a
// number, below zero or beyond the books takes no item (no question, no line, no subtotal) and the
// clerk is told which box; the boxes keep what was typed. A charge beyond the books posts nothing.
TEST_F(RoomService, AQuantityOrPercentThatIsNotWhollyANumberTakesNoItem) {
    run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn1 = 'A'");
    add("tbAppetizer", {1, "Wonton", "30.00", "6.00", "", "10.00"});
    struct Box {
        // A pointer to member lets one loop body write either box. rooms.*b.box is txtQty or
        // txtPercent of whichever form screen() returned after the reopen.
        ui::TextBox frmRooms::*box;
        const char* what;
    };
    for (const Box& b : {Box{&frmRooms::txtQty, "The quantity"}, Box{&frmRooms::txtPercent, "The percent"}}) {
        std::vector<std::pair<std::string, std::string>> refused;
        // The shared hostile amounts and "-5" are refused in both boxes. "150" is added for the
        // percent only, because only the percent has an upper bound of 100.
        for (const test::HostileAmount& h : test::kHostileAmounts) refused.emplace_back(h.text, h.why);
        refused.emplace_back("-5", "is below zero");
        if (b.box == &frmRooms::txtPercent) refused.emplace_back("150", "is more than 100");
        for (const auto& [text, why] : refused) {
            SCOPED_TRACE(std::string(b.what) + " " + text);
            reopen();
            frmRooms& rooms = screen();
            open(2);
            (rooms.*b.box).setText(text);
            std::size_t before = prompts().size();
            take(1);
            // frmMsgbox is not even loaded, so the typed box is read before the size question,
            // although Wonton has sizes.
            EXPECT_FALSE(ui::forms().isLoaded("frmMsgbox"));
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(),
                      std::string(b.what) + " \"" + text + "\" " + why + ". Please type it again; nothing was posted.");
            EXPECT_TRUE(lines().empty());
            EXPECT_EQ(rooms.txtTotal.text(), "0.00");
            EXPECT_EQ((rooms.*b.box).text(), text);
            EXPECT_EQ(rooms.tag(), "Zu");
        }
    }

    // Counts the books hold whose charge, or the subtotal with it, they do not.
    reopen();
    frmRooms& rooms = screen();
    open(2);
    // Arms the next wait to take the base price of 30.00. It is called again before each take,
    // because Wonton's sizes raise the question every time.
    auto basePrice = [&] { host().whileWaiting([&] { box().cmdYes.userClick(); }); };
    basePrice();
    // A count of 10,000,000,000 is accepted as a quantity, but 10,000,000,000 × 30.00 is a charge
    // the books cannot hold.
    rooms.txtQty.setText("10,000,000,000");
    std::size_t before = prompts().size();
    take(1);
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back(), "The item's charge is too large to be posted; nothing was posted.");
    EXPECT_TRUE(lines().empty());
    // The charge of 30.00 alone fits, but the subtotal 99,999,999,990.00 plus 30.00 does not. The
    // refusal comes from the sum, and the subtotal is left as typed.
    rooms.txtTotal.setText("99,999,999,990.00");
    rooms.txtQty.setText("1");
    basePrice();
    take(1);
    ASSERT_EQ(prompts().size(), before + 2);
    EXPECT_EQ(prompts().back(), "The item's charge is too large to be posted; nothing was posted.");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(rooms.txtTotal.text(), "99,999,999,990.00");
    // Within them, to the cent: the quantity with decimals and the percent as typed.
    rooms.txtTotal.setText("0.00");
    rooms.txtQty.setText("1,000");
    rooms.txtPercent.setText("12.5");
    basePrice();
    take(1);
    EXPECT_EQ(lines(), (std::vector<Line>{{"1000", "Wonton-12.5%", "26,250.00", "A"}}));
    EXPECT_EQ(rooms.txtTotal.text(), "26,250.00");
}

// A size chosen for an item whose charge was refused goes with it: the next item, which has no
// sizes, takes its own price and no size label.
TEST_F(RoomService, ASizeChosenForARefusedChargeIsNotTheNextItemsSize) {
    add("tbAppetizer", {1, "Wonton", "30.00", "6.00", "", "10.00"});
    add("tbAppetizer", {2, "Tea", "2.00"});
    frmRooms& rooms = screen();
    open(2);
    // With this subtotal the large price of 10.00 no longer fits, so choosing the large size with
    // cmdNo is refused.
    rooms.txtTotal.setText("99,999,999,995.00");
    host().whileWaiting([&] { box().cmdNo.userClick(); });
    std::size_t before = prompts().size();
    take(1);
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back(), "The item's charge is too large to be posted; nothing was posted.");
    rooms.txtTotal.setText("0.00");
    // Tea has no sizes, so no box is armed. The line must show Tea's own 2.00 with no "XL-" label
    // carried over from the refused take.
    take(2);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0][1], "Tea");
    EXPECT_EQ(lines()[0][2], "2.00");
}

TEST_F(RoomService, TheSizeQuestionShowsThePricedSizesWithTheirLabels) {
    add("tbAppetizer", {1, "Wonton", "8.00", "6.00", "$0.00", "10.00"});
    add("tbAppetizer", {2, "Bun", "3.00", "", "4.00", ""});
    frmRooms& rooms = screen();
    open(2);
    struct Seen {
        std::string caption;
        bool visible;
        std::string label;
        bool labelShown;
    };
    std::vector<Seen> seen;
    // For a size question the box's tag is "0". The callback records caption, visibility and label
    // for each button in the order small, medium, large and base, then takes the base price.
    auto look = [&] {
        settings::frmMsgbox& b = box();
        EXPECT_EQ(b.tag(), "0");
        for (auto [button, label] : {std::pair{&b.cmdS, &b.txtSprice}, std::pair{&b.cmdM, &b.txtMprice},
                                     std::pair{&b.cmdNo, &b.txtLprice}, std::pair{&b.cmdYes, &b.txtPrice}})
            seen.push_back({button->caption(), button->visible(), label->text(), label->visible()});
        b.cmdYes.userClick();
    };
    host().whileWaiting(look);
    take(1);
    ASSERT_EQ(seen.size(), 4u);
    // Wonton: small $6.00 labelled M-, and medium hidden because $0.00 counts as unpriced. Large
    // is $10.00 labelled XL-, and the base $8.00 shows with no label.
    EXPECT_EQ(seen[0].caption, "$6.00");
    EXPECT_TRUE(seen[0].visible && seen[0].labelShown);
    EXPECT_EQ(seen[0].label, "M-");
    EXPECT_FALSE(seen[1].visible);
    EXPECT_FALSE(seen[1].labelShown);
    EXPECT_EQ(seen[2].caption, "$10.00");
    EXPECT_TRUE(seen[2].visible && seen[2].labelShown);
    EXPECT_EQ(seen[2].label, "XL-");
    EXPECT_EQ(seen[3].caption, "$8.00");
    EXPECT_TRUE(seen[3].visible);
    EXPECT_FALSE(seen[3].labelShown);

    // Size 3 unpriced: its button and label are hidden.
    seen.clear();
    host().whileWaiting(look);
    take(2);
    ASSERT_EQ(seen.size(), 4u);
    // Bun prices only its medium size at $4.00, so small and large are hidden. The base price
    // taken gives 3.00 with no label, and the subtotal is 8.00 + 3.00 = 11.00.
    EXPECT_FALSE(seen[0].visible);
    EXPECT_EQ(seen[1].caption, "$4.00");
    EXPECT_TRUE(seen[1].visible && seen[1].labelShown);
    EXPECT_FALSE(seen[2].visible || seen[2].labelShown);
    EXPECT_EQ(lines().back(), (Line{"1", "Bun", "3.00", "B"}));
    EXPECT_EQ(rooms.txtTotal.text(), "11.00");
}

TEST_F(RoomService, APercentStaysForTheNextItemUntilItsBoxIsClicked) {
    add("tbAppetizer", {1, "Duck", "12.50"});
    sort(false);
    frmRooms& rooms = screen();
    open(2);
    // cmdPercent sets the mode word to Percent.
    rooms.cmdPercent_Click();
    EXPECT_EQ(rooms.tag(), "Percent");
    rooms.txtPercent.setText("10");
    // Both takes carry the 10% off: 12.50 less 10% is 11.25 each time, because the percent box is
    // not emptied by a take.
    take(1);
    take(1);
    EXPECT_EQ(lines(), (std::vector<Line>{{"1", "Duck-10%", "11.25", "B"}, {"1", "Duck-10%", "11.25", "B"}}));
    // Clicking the percent box empties it and keeps the Percent mode, so the next Duck is full
    // price. 11.25 + 11.25 + 12.50 = 35.00.
    rooms.txtPercent.userClick();
    EXPECT_EQ(rooms.txtPercent.text(), "");
    EXPECT_EQ(rooms.tag(), "Percent");
    take(1);
    EXPECT_EQ(lines().back(), (Line{"1", "Duck", "12.50", "B"}));
    EXPECT_EQ(rooms.txtTotal.text(), "35.00");
}

TEST_F(RoomService, ARepeatedItemJoinsItsLineAtTheEndWhenSortReceiptIsOn) {
    struct Case {
        const char* name;
        bool merge;
        std::vector<Line> before;
        const char* quantity;
        std::vector<Line> after;
        const char* subtotal;  // from 7.00 before
    };
    for (const Case& c : {
             // With merging on, a repeated item's line is removed, together with the "+" option
             // lines after it, and re-added at the end with quantity and charge summed: 5.00 +
             // 5.00 = 10.00, or 5.00 + 3 × 5.00 = 20.00 for a quantity of 3. A recalled line with
             // no station code, or a 1/2 line, is not joined, and a new line is added. Of two Soup
             // lines, the first is the one joined.
             Case{"merged",
                  true,
                  {{"1", "Soup", "5.00", "A"}, {"1", "Tea", "2.00", "D"}},
                  "",
                  {{"1", "Tea", "2.00", "D"}, {"2", "Soup", "10.00", "A"}},
                  "12.00"},
             Case{"merged with a quantity",
                  true,
                  {{"1", "Soup", "5.00", "A"}, {"1", "Tea", "2.00", "D"}},
                  "3",
                  {{"1", "Tea", "2.00", "D"}, {"4", "Soup", "20.00", "A"}},
                  "22.00"},
             Case{"recalled line",
                  true,
                  {{"1", "Soup", "5.00", ""}, {"1", "Tea", "2.00", "D"}},
                  "",
                  {{"1", "Soup", "5.00", ""}, {"1", "Tea", "2.00", "D"}, {"1", "Soup", "5.00", "A"}},
                  "12.00"},
             Case{"half portion",
                  true,
                  {{"1/2", "Soup", "2.50", "A"}, {"1", "Tea", "4.50", "D"}},
                  "",
                  {{"1/2", "Soup", "2.50", "A"}, {"1", "Tea", "4.50", "D"}, {"1", "Soup", "5.00", "A"}},
                  "12.00"},
             Case{"option lines",
                  true,
                  {{"1", "Soup", "4.00", "A"},
                   {"+", "1 Egg", "1.00", "A"},
                   {"+", "No onion", "", "A"},
                   {"1", "Tea", "2.00", "D"}},
                  "",
                  {{"1", "Tea", "2.00", "D"},
                   {"2", "Soup", "9.00", "A"},
                   {"+", "1 Egg", "1.00", "A"},
                   {"+", "No onion", "", "A"}},
                  "12.00"},
             Case{"first of two",
                  true,
                  {{"1", "Soup", "5.00", "A"}, {"1", "Soup", "2.00", "A"}},
                  "",
                  {{"1", "Soup", "2.00", "A"}, {"2", "Soup", "10.00", "A"}},
                  "12.00"},
             Case{"off",
                  false,
                  {{"1", "Soup", "5.00", "A"}, {"1", "Tea", "2.00", "D"}},
                  "",
                  {{"1", "Soup", "5.00", "A"}, {"1", "Tea", "2.00", "D"}, {"1", "Soup", "5.00", "A"}},
                  "12.00"},
         }) {
        SCOPED_TRACE(c.name);
        reopen();
        sort(c.merge);
        run("ZuBak.mdb", "DELETE FROM tbSoup");
        run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn9 = 'A'");
        add("tbSoup", {1, "Soup", "5.00"});
        frmRooms& rooms = screen();
        // Writes the starting lines straight into the grid as tab-separated cells. The subtotal is
        // then set by hand to their sum, 7.00 in every case, so each expected subtotal is 7.00
        // plus the charge added.
        for (const Line& l : c.before) rooms.grdOrderItems.AddItem(l[0] + "\t" + l[1] + "\t" + l[2] + "\t" + l[3]);
        rooms.txtTotal.setText("7.00");
        open(10);
        if (*c.quantity) rooms.txtQty.setText(c.quantity);
        take(1);
        EXPECT_EQ(lines(), c.after);
        EXPECT_EQ(rooms.txtTotal.text(), c.subtotal);
        // The working tags used during a merge are empty again afterwards.
        EXPECT_EQ(rooms.grdOrderItems.tag(), "");
        EXPECT_EQ(rooms.txtQty.tag(), "");
    }
}

TEST_F(RoomService, TheEntryBoxesAndTheModeWord) {
    frmRooms& rooms = screen();
    rooms.Show();
    EXPECT_EQ(rooms.tag(), "");
    EXPECT_FALSE(rooms.txtQty.visible());
    // cmdQty shows the hidden quantity box and gives it the focus, and clicking it sets the mode
    // word to Qty.
    rooms.cmdQty_Click();
    EXPECT_TRUE(rooms.txtQty.visible());
    EXPECT_EQ(rooms.activeControl(), &rooms.txtQty);
    rooms.txtQty.userClick();
    EXPECT_EQ(rooms.tag(), "Qty");
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"01", ""}, Case{"00", ""}, Case{"12", "12"}, Case{"0.5", "0.5"}}) {
        rooms.txtQty.setText("");
        // Each character is appended one at a time, as typed. A 0 followed by another digit leaves
        // the box empty, while 0 followed by a point goes on to 0.5.
        for (char ch : std::string(c.typed)) rooms.txtQty.setText(rooms.txtQty.text() + ch);
        EXPECT_EQ(rooms.txtQty.text(), c.kept) << c.typed;
    }
    // The item number box is hidden: the focus cannot go there, stays, and nothing is shown.
    EXPECT_EQ(rooms.activeControl(), &rooms.txtQty);
    EXPECT_TRUE(prompts().empty());
    // cmdAsk sets the mode word to Zu.
    rooms.cmdAsk_Click();
    EXPECT_EQ(rooms.tag(), "Zu");

    // An item number without an item adds nothing.
    add("tbAppetizer", {7, "Rolls", "3.00"});
    rooms.txtQty.setText("");
    // open() goes by way of the section page here, because the notes page's cmdMainM tag is not
    // "Main".
    rooms.cmdSp_Click();
    open(2);
    // A handed number naming no item of the open section adds no line and leaves the subtotal at
    // 0.00. The mode word stays Zu, and lblList is emptied.
    rooms.lblList.setCaption("077");
    EXPECT_EQ(rooms.grdOrderItems.rows(), 2);
    EXPECT_EQ(rooms.txtTotal.text(), "0.00");
    EXPECT_EQ(rooms.tag(), "Zu");
    EXPECT_EQ(rooms.lblList.caption(), "");
}

TEST_F(RoomService, TheWorkingRecordNeverReachesTheMenu) {
    add("tbAppetizer", {1, "Wings", "9.00", "", "", "12.00", {"Spicy"}});
    frmRooms& rooms = screen();
    open(2);
    rooms.txtQty.setText("2");
    rooms.txtPercent.setText("10");
    // The two waits are armed in the order the questions come: size first (cmdNo, large 12.00),
    // then option (cmdS, Spicy).
    host().whileWaiting([&] { box().cmdNo.userClick(); });
    host().whileWaiting([&] { box().cmdS.userClick(); });
    take(1);
    // 2 × 12.00 = 24.00, less 10% is 21.60. The name gathers the size label, the option and the
    // percent.
    EXPECT_EQ(lines(), (std::vector<Line>{{"2", "XL-Wings /Spicy-10%", "21.60", "B"}}));
    EXPECT_EQ(rooms.cmdAsk.tag(), "5");
    // After closing, the item row must still hold its own values and the table must still hold one
    // row. The size, option, quantity and percent worked on while taking the item are not written
    // back.
    rooms.cmdClose_Click();
    auto store = db::Database::open(os::programPath("ZuBak.mdb"));
    ASSERT_TRUE(store);
    auto rows = store->openRecordset("SELECT * FROM tbAppetizer");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 1);
    for (auto [field, stored] : {std::pair{"szMenu_nm", "Wings"}, std::pair{"szPrice_amt", "9.00"},
                                 std::pair{"szMenu_ID", "K1"}, std::pair{"szPriceL_amt", "12.00"}})
        EXPECT_EQ(rows->field(field)->toText(), stored) << field;
}

// A charge the list shows as "$1,250.00" goes onto the folio in the folio's format and is stored and
// recalled as its amount.
// A price the lists keep that is no amount (written by another program or an older station) is
// read where it is sold as strictly as a typed one: the clerk is told at the item, nothing is
// posted, and the folio goes on to take other items and to save.
TEST_F(RoomService, AListPriceThatIsNoAmountIsToldAtTheItemAndPostsNothing) {
    // Each refused price is written into the item list itself, so the check happens when the item
    // is sold, not when it is typed.
    std::vector<std::pair<std::string, std::string>> refused;
    for (const test::HostileAmount& h : test::kHostileAmounts) refused.emplace_back(h.text, h.why);
    refused.emplace_back("-5", "is below zero");
    refused.emplace_back("0.005", "has fractions of a cent");
    for (const auto& [text, why] : refused) {
        SCOPED_TRACE(text);
        reopen();
        run("ZuBak.mdb", "DELETE FROM tbAppetizer");
        add("tbAppetizer", {1, "Soup", text});
        frmRooms& rooms = screen();
        open(2);
        std::size_t before = prompts().size();
        take(1);
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back(), "The price \"" + text + "\" kept for \"Soup\" in the item lists " + why +
                                        ", so nothing was posted. Please correct the price in the item lists.");
        EXPECT_TRUE(lines().empty());
        EXPECT_EQ(rooms.txtTotal.text(), "0.00");
        // Even a refused price empties the item number tag, so the next press starts clean.
        EXPECT_EQ(rooms.lblList.tag(), "");
    }

    // A blank price (Null, as the item editor keeps a price cell left empty) is no refused text: the
    // item is a line with no charge, and the folio's totals stay amounts.
    reopen();
    run("ZuBak.mdb", "DELETE FROM tbAppetizer");
    add("tbAppetizer", {1, "Soup", "5.00"});
    // add always writes quoted text, so the Null price is set by a separate UPDATE.
    run("ZuBak.mdb", "UPDATE tbAppetizer SET szPrice_amt = Null");
    {
        frmRooms& rooms = screen();
        open(2);
        std::size_t before = prompts().size();
        take(1);
        // No prompt is raised, the line's charge cell stays empty, and both totals stay 0.00
        // rather than becoming blank.
        EXPECT_EQ(prompts().size(), before) << prompts().back();
        EXPECT_EQ(lines(), (std::vector<Line>{{"1", "Soup", "", "B"}}));
        EXPECT_EQ(rooms.txtTotal.text(), "0.00");
        EXPECT_EQ(rooms.txtEnding.text(), "0.00");
    }

    // A size's price is read as the size is chosen; the other items sell, and the folio saves.
    reopen();
    run("ZuBak.mdb", "DELETE FROM tbAppetizer");
    // Wonton's small price has a misplaced comma and Tea's price carries a dollar sign. The wine's
    // price is empty, and the 0.25 in its name must not be read as a price.
    add("tbAppetizer", {1, "Wonton", "8.00", "12,50", "", "10.00"});
    add("tbAppetizer", {2, "Tea", "$2.5"});
    add("tbAppetizer", {3, "House wine 0.25", ""});
    frmRooms& rooms = screen();
    rooms.txtRoom.setText("104");
    open(2);
    // Choosing the small size brings its bad price into play. The message names it as size 1, and
    // nothing is posted.
    host().whileWaiting([&] { box().cmdS.userClick(); });
    std::size_t before = prompts().size();
    take(1);
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back(),
              "The price for size 1 \"12,50\" kept for \"Wonton\" in the item lists has a comma out of place, so "
              "nothing was posted. Please correct the price for size 1 in the item lists.");
    EXPECT_TRUE(lines().empty());
    // Large 10.00 plus Tea 2.50 makes 12.50, and the wine adds no charge.
    host().whileWaiting([&] { box().cmdNo.userClick(); });
    take(1);
    take(2);
    take(3);
    EXPECT_EQ(lines(),
              (std::vector<Line>{
                  {"1", "XL-Wonton", "10.00", "B"}, {"1", "Tea", "2.50", "B"}, {"1", "House wine 0.25", "", "B"}}));
    EXPECT_EQ(rooms.txtTotal.text(), "12.50");
    // Saving raises no further prompt and stores all three lines, the uncharged one included.
    rooms.cmdSave_Click();
    EXPECT_EQ(prompts().size(), before + 1) << prompts().back();
    auto store = db::Database::open(os::programPath("Ordr.mdb"));
    ASSERT_TRUE(store);
    auto rows = store->openRecordset("SELECT * FROM tblDetail");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 3);
}

// A note of the notes list made in the program's own item lists has no price (its price cells are
// kept as Null), and an item's price may be left empty or blank: each goes onto the folio as a line
// with no charge, and a folio of such lines alone is stored with totals of 0.00, never none.
TEST_F(RoomService, ANoteOrAnItemWithABlankPriceIsALineWithNoChargeAndItsFolioTotalsNothing) {
    // The note as a manager makes it in the item lists: its number and text typed, no price.
    {
        menu::frmSetMenu& editor = ui::forms().get<menu::frmSetMenu>();
        editor.Show();
        // The notes list is opened in the item editor, and only the number cell and the text cell
        // are filled. The test then checks that the price cell is stored as Null.
        ASSERT_TRUE(ui::input::click(editor.cmdSp));
        ASSERT_TRUE(ui::input::editCell(editor.dbList, 0, 0, "1"));
        ASSERT_TRUE(ui::input::editCell(editor.dbList, 0, 2, "No ice"));
        ui::Unload<menu::frmSetMenu>();
        EXPECT_TRUE(prompts().empty()) << prompts().back();
        ASSERT_EQ(field("ZuBak.mdb", "tbSpl", "Dish_ID = 1", "szPrice_amt"), "(null)");
    }
    struct Case {
        const char* name;
        const char* price;  // the item's stored price, as SQL; nullptr for the note made above
    };
    for (const Case& c : {Case{"the note", nullptr}, Case{"an item of no price", "Null"},
                          Case{"an item of an empty price", "''"}, Case{"an item of a blank price", "'   '"}}) {
        SCOPED_TRACE(c.name);
        reopen();
        // Clearing the orders, details, tables and items lets the counts after saving start from
        // zero in each case.
        run("Ordr.mdb", "DELETE FROM tblZu_Order");
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("ZuTb.mdb", "DELETE FROM tbTable");
        run("ZuBak.mdb", "DELETE FROM tbAppetizer");
        add("tbAppetizer", {1, "Soup", "5.00"});
        // nullptr marks the note case, where the item's price is left at 5.00 and the note page is
        // opened instead.
        if (c.price) run("ZuBak.mdb", std::string("UPDATE tbAppetizer SET szPrice_amt = ") + c.price);
        frmRooms& rooms = screen();
        rooms.txtRoom.setText("104");
        if (c.price)
            open(2);
        else
            rooms.cmdSp_Click();
        const std::size_t before = prompts().size();
        take(1);
        take(1);
        // Two takes of an uncharged line raise no prompt and give two lines, each with an empty
        // charge cell.
        EXPECT_EQ(prompts().size(), before) << prompts().back();
        EXPECT_EQ(lines().size(), 2u);
        for (const Line& l : lines())
            EXPECT_EQ(Line(l.begin(), l.begin() + 3), (Line{"1", c.price ? "Soup" : "No ice", ""}));
        EXPECT_EQ(rooms.txtEnding.text(), "0.00");
        rooms.cmdSave_Click();
        EXPECT_EQ(prompts().size(), before) << prompts().back();
        EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 2);
        // The stored SubTotal, Tax and Total read "0", never Null, for a folio made only of
        // uncharged lines.
        for (const char* total : {"SubTotal", "Tax", "Total"})
            EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Method = 'Zu'", total), "0") << total;
    }
}

TEST_F(RoomService, AChargeInTheListsFormIsSavedAndRecalledAsItsAmount) {
    add("tbAppetizer", {1, "Banquet", "1250"});
    frmRooms& rooms = screen();
    rooms.txtRoom.setText("104");
    open(2);
    take(1);
    // The list's "1250" is shown in the folio format as 1,250.00.
    ASSERT_EQ(lines(), (std::vector<Line>{{"1", "Banquet", "1,250.00", "B"}}));
    rooms.cmdSave_Click();
    EXPECT_TRUE(prompts().empty());
    auto store = db::Database::open(os::programPath("Ordr.mdb"));
    ASSERT_TRUE(store);
    auto rows = store->openRecordset("SELECT * FROM tblDetail");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->recordCount(), 1);
    // The stored price is compared as money, not as the displayed text with its comma.
    EXPECT_EQ(rows->field("Price")->toMoney(), core::Money::fromInt(1250));
    std::string number = rows->field("Invoice")->toText();

    reopen();
    frmRooms& again = screen();
    again.txtRoom.setText("104");
    // Filling cmbRept with the saved invoice and tagging it "OldNum", as takeStay does, makes Show
    // recall that folio.
    again.cmbRept.setText(number);
    again.cmbRept.setTag("OldNum");
    again.Show();
    // The recalled line carries no station code, and the subtotal is rebuilt from the stored
    // amount as 1,250.00.
    EXPECT_EQ(lines(), (std::vector<Line>{{"1", "Banquet", "1,250.00", ""}}));
    EXPECT_EQ(again.txtTotal.text(), "1,250.00");
}

}  // namespace
}  // namespace pelk::folio
