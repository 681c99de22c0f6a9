// The expense grids' amounts are read as strictly as any money box before a row is written.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "report_fixtures.h"
#include "reports/frmRepAccPayable.h"
#include "support/hostile_amounts.h"
#include "support/screens.h"

namespace pelk::reports {
namespace {

class ExpenseAmounts : public test::ScreenTest {
protected:
    static long entries(const std::string& where = "") {
        auto d = db::Database::open(os::programPath("Rep.mdb"));
        if (!d) return -1;
        auto rs = d->openRecordset("SELECT * FROM tbAuto_Ex" + (where.empty() ? "" : " WHERE " + where));
        return rs ? rs->recordCount() : -1;
    }
    static frmRepAccPayable& autoExpenses() {
        frmRepAccPayable& screen = ui::forms().get<frmRepAccPayable>();
        screen.Show();
        screen.txtFrom.setText("1/1/2026");
        screen.txtTo.setText("1/31/2026");
        screen.Label2_Click();
        return screen;
    }
};

TEST_F(ExpenseAmounts, AnAmountThatIsNotWhollyAnAmountIsToldAndNotStored) {
    runSql("Rep.mdb", "INSERT INTO tbAuto_Ex (Invoice, [Date], Company, Total) VALUES ('1', #1/2/2026#, 'Gas', 20)");
    std::vector<std::pair<std::string, std::string>> refused;
    for (const test::HostileAmount& h : test::kHostileAmounts) refused.emplace_back(h.text, h.why);
    refused.emplace_back("0.005", "has fractions of a cent");
    for (const auto& [text, why] : refused) {
        // A new row, and a change to the stored one: each is refused as the row is left, and
        // told again, and dropped, as the screen closes.
        for (int row : {1, 0}) {
            SCOPED_TRACE(text + (row == 1 ? " new row" : " stored row"));
            frmRepAccPayable& screen = autoExpenses();
            ASSERT_EQ(screen.DBGrid1.rows(), 2);
            std::size_t before = prompts().size();
            ASSERT_TRUE(ui::input::editCell(screen.DBGrid1, row, 2, "Oil"));
            ASSERT_TRUE(ui::input::editCell(screen.DBGrid1, row, 5, text));
            (void)ui::input::select(screen.DBGrid1, 1 - row, 0);
            const std::string told =
                "The amount \"" + text + "\" " + why + ". Please type it again; nothing was posted.";
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), told);
            ui::Unload<frmRepAccPayable>();
            ASSERT_EQ(prompts().size(), before + 2);
            EXPECT_EQ(prompts().back(), told);
            EXPECT_EQ(entries(), 1);
            EXPECT_EQ(entries("Company = 'Gas' AND Total = 20"), 1);
        }
    }

    // Amounts as the station shows them, a credit below zero included, are stored.
    frmRepAccPayable& screen = autoExpenses();
    std::size_t before = prompts().size();
    ASSERT_TRUE(ui::input::editCell(screen.DBGrid1, 1, 2, "Refund"));
    ASSERT_TRUE(ui::input::editCell(screen.DBGrid1, 1, 5, "-$1,234.50"));
    (void)ui::input::select(screen.DBGrid1, 0, 0);
    EXPECT_EQ(prompts().size(), before);
    EXPECT_EQ(entries("Company = 'Refund' AND Total = -1234.5"), 1);
}

}  // namespace
}  // namespace pelk::reports
