// The prices a manager types into the item lists and the item editor are read by the amount rule
// where they are typed: a refused one is told, naming its column or box, and nothing is stored; a
// price taken is stored as typed.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "menu/frmEDes.h"
#include "menu/frmSetMenu.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "support/hostile_amounts.h"
#include "support/screens.h"

namespace pelk::menu {
namespace {

class ItemPrices : public test::ScreenTest {
protected:
    // The refused texts with why: the hostile amounts, a credit and a fraction of a cent.
    static std::vector<std::pair<std::string, std::string>> refused() {
        std::vector<std::pair<std::string, std::string>> all;
        for (const test::HostileAmount& h : test::kHostileAmounts) all.emplace_back(h.text, h.why);
        all.emplace_back("-5", "is below zero");
        all.emplace_back("-$5", "is below zero");
        all.emplace_back("0.005", "has fractions of a cent");
        return all;
    }
    // A field of the Beef item numbered `id`; "(none)" without one.
    static std::string field(int id, const std::string& name) {
        auto store = db::Database::open(os::programPath("ZuBak.mdb"));
        if (!store) return "(no store)";
        auto rows = store->openRecordset("SELECT * FROM tbBeef WHERE Dish_ID = " + std::to_string(id));
        if (!rows || rows->recordCount() != 1) return "(none)";
        return rows->field(name)->toText();
    }
    static long items() {
        auto store = db::Database::open(os::programPath("ZuBak.mdb"));
        if (!store) return -1;
        auto rows = store->openRecordset("SELECT * FROM tbBeef");
        return rows ? rows->recordCount() : -1;
    }
    static frmSetMenu& lists() {
        frmSetMenu& screen = ui::forms().get<frmSetMenu>();
        screen.Show();
        EXPECT_TRUE(ui::input::click(screen.cmdBeef));
        return screen;
    }
};

TEST_F(ItemPrices, AListPriceThatIsNotWhollyAnAmountIsToldAndNotStored) {
    run("ZuBak.mdb",
        "INSERT INTO tbBeef (Dish_ID, szMenu_nm, szPriceS_amt, szPriceM_amt, szPrice_amt, szPriceL_amt) "
        "VALUES (5, 'Beef Stew', '7.00', '8.00', '9.00', '10.00')");
    const std::vector<std::pair<int, std::string>> prices = {
        {10, "The price for size 1"}, {11, "The price for size 2"}, {12, "The price"}, {13, "The price for size 3"}};
    for (const auto& [text, why] : refused()) {
        for (const auto& [column, what] : prices) {
            // A new row, and a change to the stored one: refused as the row is left, the row staying
            // as typed; the screen closing drops it, told once more.
            for (int row : {1, 0}) {
                SCOPED_TRACE(text + " in " + what + (row == 1 ? " of a new row" : " of the stored row"));
                frmSetMenu& screen = lists();
                std::size_t before = prompts().size();
                if (row == 1) {
                    ASSERT_TRUE(ui::input::editCell(screen.dbList, 1, 0, "6"));
                }
                ASSERT_TRUE(ui::input::editCell(screen.dbList, row, column, text));
                (void)ui::input::select(screen.dbList, 1 - row, 0);
                const std::string told =
                    what + " \"" + text + "\" " + why + ". Please type it again; the row was not stored.";
                ASSERT_EQ(prompts().size(), before + 1);
                EXPECT_EQ(prompts().back(), told);
                EXPECT_EQ(screen.dbList.row(), row);
                EXPECT_EQ(screen.dbList.textMatrix(row, column), text);
                ui::Unload<frmSetMenu>();
                ASSERT_EQ(prompts().size(), before + 2);
                EXPECT_EQ(items(), 1);
                for (auto [field, price] : {std::pair{"szPriceS_amt", "7.00"}, std::pair{"szPriceM_amt", "8.00"},
                                            std::pair{"szPrice_amt", "9.00"}, std::pair{"szPriceL_amt", "10.00"}})
                    EXPECT_EQ(ItemPrices::field(5, field), price);
            }
        }
    }

    // Prices as a manager types them are stored as typed, without blanks around them; an empty one
    // stays empty (a free item); the slot number is a whole number.
    frmSetMenu& screen = lists();
    std::size_t before = prompts().size();
    for (auto [column, typed] : {std::pair{0, "7"}, std::pair{2, "Pepper Steak"}, std::pair{10, " 12.5 "},
                                 std::pair{11, "$1,234.50"}, std::pair{12, "1234"}, std::pair{13, ""}})
        ASSERT_TRUE(ui::input::editCell(screen.dbList, 1, column, typed));
    (void)ui::input::select(screen.dbList, 0, 0);
    EXPECT_EQ(prompts().size(), before);
    EXPECT_EQ(field(7, "szPriceS_amt"), "12.5");
    EXPECT_EQ(field(7, "szPriceM_amt"), "$1,234.50");
    EXPECT_EQ(field(7, "szPrice_amt"), "1234");
    EXPECT_EQ(field(7, "szPriceL_amt"), "");

    // Other cells the store cannot hold are told in plain words, never the engine's.
    for (auto [column, typed, told] : {
             std::tuple{0, std::string("abc"),
                        std::string("The ID \"abc\" is not a whole number. Please type it "
                                    "again; the row was not stored.")},
             std::tuple{0, std::string("1e308"),
                        std::string("The ID \"1e308\" is not a whole number. Please type "
                                    "it again; the row was not stored.")},
             std::tuple{2, std::string(256, 'x'),
                        "The item name \"" + std::string(256, 'x') +
                            "\" is longer than the 255 characters it may have. Please "
                            "correct it; the row was not stored."},
         }) {
        SCOPED_TRACE(told);
        std::size_t now = prompts().size();
        ASSERT_TRUE(ui::input::editCell(screen.dbList, 0, column, typed));
        (void)ui::input::select(screen.dbList, 1, 0);
        ASSERT_EQ(prompts().size(), now + 1);
        EXPECT_EQ(prompts().back(), told);
        EXPECT_EQ(screen.dbList.row(), 0);
        ASSERT_TRUE(ui::input::editCell(screen.dbList, 0, column, column == 0 ? "5" : "Beef Stew"));
    }
    (void)ui::input::select(screen.dbList, 1, 0);
    EXPECT_EQ(field(5, "szMenu_nm"), "Beef Stew");
}

TEST_F(ItemPrices, AnItemEditorPriceThatIsNotWhollyAnAmountIsToldAndNothingIsSaved) {
    run("ZuBak.mdb",
        "INSERT INTO tbBeef (Dish_ID, szMenu_nm, szPriceS_amt, szPriceM_amt, szPrice_amt, szPriceL_amt) "
        "VALUES (1, 'Beef Stew', '7.00', '8.00', '9.00', '10.00')");
    frmEDes& editor = ui::forms().get<frmEDes>();
    editor.Show();
    ASSERT_TRUE(ui::input::click(editor.cmdBeef));
    ASSERT_TRUE(ui::input::click(editor.command(1)));
    ASSERT_EQ(editor.txtPrice.text(), "9.00");
    struct Box {
        ui::TextBox frmEDes::*box;
        const char* what;
    };
    const Box boxes[] = {{&frmEDes::txtMprice, "The price for size 1"},
                         {&frmEDes::txtLprice, "The price for size 2"},
                         {&frmEDes::txtPrice, "The price"},
                         {&frmEDes::txtXlprice, "The price for size 3"}};
    for (const auto& [text, why] : refused()) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(b.what) + " " + text);
            editor.txtFind.setText("Renamed");
            (editor.*b.box).setText(text);
            std::size_t before = prompts().size();
            ASSERT_TRUE(ui::input::click(editor.cmdSave));
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(),
                      std::string(b.what) + " \"" + text + "\" " + why + ". Please type it again; nothing was saved.");
            EXPECT_EQ(field(1, "szMenu_nm"), "Beef Stew");
            (editor.*b.box).setText("8.00");
        }
    }
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(field(1, "szPrice_amt"), "9.00");

    // Taken prices are stored as typed.
    editor.txtMprice.setText("$1,234.5");
    editor.txtLprice.setText("12");
    editor.txtPrice.setText(" .75 ");
    editor.txtXlprice.setText("");
    std::size_t before = prompts().size();
    ASSERT_TRUE(ui::input::click(editor.cmdSave));
    EXPECT_EQ(prompts().size(), before);
    EXPECT_EQ(field(1, "szMenu_nm"), "Renamed");
    EXPECT_EQ(field(1, "szPriceS_amt"), "$1,234.5");
    EXPECT_EQ(field(1, "szPriceM_amt"), "12");
    EXPECT_EQ(field(1, "szPrice_amt"), ".75");
    EXPECT_EQ(field(1, "szPriceL_amt"), "");
}

}  // namespace
}  // namespace pelk::menu
