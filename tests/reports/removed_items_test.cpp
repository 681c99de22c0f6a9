// The removed-items log's renewal where a road cannot reach (its blank template gone), and its
// grid's cells read strictly before a row is written.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "reports/frmRepRemv.h"
#include "settings/frmMsgbox.h"
#include "support/hostile_amounts.h"
#include "support/screens.h"

namespace pelk::reports {
namespace {

class RemovedItems : public test::ScreenTest {};

TEST_F(RemovedItems, RenewWithoutItsTemplateKeepsTheLogAndTellsTheClerk) {
    {
        auto store = db::Database::open(os::programPath("Remv.mdb"));
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->execute("INSERT INTO tblRemv (szItems_out) VALUES ('Soup')"));
    }
    ASSERT_TRUE(os::deleteFile(os::programPath("VyRemv.mdb")));
    frmRepRemv& r = ui::forms().get<frmRepRemv>();
    r.Show();
    host().whileWaiting([] { ASSERT_TRUE(ui::input::click(ui::forms().get<settings::frmMsgbox>().cmdYes)); });
    ASSERT_TRUE(ui::input::click(r.imgRenew));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("Remv.mdb was not renewed and stays as it was. ", 0), 0u) << prompts()[0];
    auto store = db::Database::open(os::programPath("Remv.mdb"));
    ASSERT_TRUE(store);
    auto rows = store->openRecordset("tblRemv");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 1);
    frmRepRemv* shown = ui::forms().find<frmRepRemv>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->DBGrid1.rows(), 1);
}

// A price corrected in the log goes through the amount rule: one refused is told naming the
// column and nothing is stored; a cell its field cannot hold (a date that is none) is told in
// plain words, never the engine's.
TEST_F(RemovedItems, ACellThatIsNotWhollyItsKindIsToldAndNotStored) {
    run("Remv.mdb", "INSERT INTO tblRemv (szItems_out, szPrice_out, szDate_out) VALUES ('Soup', 5, #3/9/2026#)");
    auto stored = [](const std::string& field) {
        auto store = db::Database::open(os::programPath("Remv.mdb"));
        if (!store) return std::string("(no store)");
        auto rows = store->openRecordset("SELECT * FROM tblRemv");
        if (!rows || rows->recordCount() != 1) return std::string("(not one row)");
        return rows->field(field)->toText();
    };
    struct Refused {
        int column;
        std::string text, told;
    };
    std::vector<Refused> refused;
    for (const test::HostileAmount& h : test::kHostileAmounts)
        refused.push_back(
            {3, h.text,
             "The price \"" + std::string(h.text) + "\" " + h.why + ". Please type it again; the row was not stored."});
    for (const char* text : {"0.005", "5.12345"})
        refused.push_back({3, text,
                           "The price \"" + std::string(text) +
                               (std::string(text) == "0.005" ? "\" has fractions of a cent"
                                                             : "\" has more than four decimal places") +
                               ". Please type it again; the row was not stored."});
    refused.push_back(
        {6, "abc", "The Date \"abc\" is not a date or a time. Please correct it; the row was not stored."});
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        frmRepRemv& screen = ui::forms().get<frmRepRemv>();
        screen.Show();
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::editCell(screen.DBGrid1, 0, r.column, r.text));
        ui::Unload<frmRepRemv>();
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back(), r.told);
        EXPECT_EQ(stored("szPrice_out"), "5");
        EXPECT_EQ(stored("szDate_out"), "3/9/2026");
    }
    // A price as the station shows it, a credit included, is stored as typed.
    for (auto [typed, kept] : {std::pair{"-$1,234.50", "-1234.5"}, std::pair{"12.5", "12.5"}}) {
        frmRepRemv& screen = ui::forms().get<frmRepRemv>();
        screen.Show();
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::editCell(screen.DBGrid1, 0, 3, typed));
        ui::Unload<frmRepRemv>();
        EXPECT_EQ(prompts().size(), before);
        EXPECT_EQ(stored("szPrice_out"), kept);
    }
}

}  // namespace
}  // namespace pelk::reports
