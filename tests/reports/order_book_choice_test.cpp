// The order book the reports read: the station's choice, followed at once when the clerk makes it
// on the order-book screen, stored when that screen closes, and read from the row again by the
// screen's next load.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "folio/stores.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "report_fixtures.h"
#include "reports/frmRepDy.h"
#include "reports/frmReports.h"
#include "settings/frmReset.h"
#include "support/screens.h"

namespace pelk::reports {
namespace {

class OrderBookChoice : public test::ScreenTest {
protected:
    static settings::frmReset& screen() { return ui::forms().get<settings::frmReset>(); }
    // Asserts the click was handled and names the control's path if it was not.
    static void click(ui::Control& c) { ASSERT_TRUE(ui::input::click(c)) << c.path(); }
};

TEST_F(OrderBookChoice, TheReportsOpenTheBookTheStationHoldsNow) {
    // Each step acts, then names the book every reader must open and the text expected in tbReset,
    // or nullptr where the table no longer exists.
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* book;
        const char* stored;
    };
    // The steps run in order, each relying on the state the one before left; a choice on the open
    // screen moves the book at once but tbReset changes only when the screen closes.
    const std::vector<Step> steps = {
        {"the stored business book, read by the first reader", [] {}, "Ordr.mdb", "Check Book"},
        {"training chosen on the open screen", [] { screen().Show(), click(screen().imgTrain); }, "TOrdr.mdb",
         "Check Book"},
        {"the screen closed", [] { click(screen().cmdClose); }, "TOrdr.mdb", "Training Check Book"},
        {"business chosen on the screen loaded anew", [] { screen().Show(), click(screen().imgChk); }, "Ordr.mdb",
         "Training Check Book"},
        {"no row at the screen's next load",
         [] {
             ui::Unload<settings::frmReset>();
             runSql("DOZA98.mdb", "DELETE FROM tbReset");
         },
         "TOrdr.mdb", "(none)"},
        {"another text stored while the screen was not loaded",
         [] {
             ui::Unload<settings::frmReset>();
             // The lowercase text is stored while the screen is unloaded; the expected book stays
             // the training one.
             runSql("DOZA98.mdb", "INSERT INTO tbReset (Reset_txt) VALUES ('check book')");
         },
         "TOrdr.mdb", "check book"},
        {"business chosen again", [] { screen().Show(), click(screen().imgChk); }, "Ordr.mdb", "check book"},
        {"a book that cannot be read at the screen's next load",
         [] {
             ui::Unload<settings::frmReset>();
             runSql("DOZA98.mdb", "DROP TABLE tbReset");
         },
         "TOrdr.mdb", nullptr},
    };
    // After each step the station's book and both reports' data controls must name the same file
    // in the program folder.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const std::string book = os::programPath(step.book);
        EXPECT_EQ(folio::stationOrderBook(), book);
        EXPECT_EQ(ui::forms().get<frmReports>().datOrdr.databaseName(), book);
        EXPECT_EQ(ui::forms().get<frmRepDy>().datOrder.databaseName(), book);
        // Unloading both reports makes the next step's get load them anew, reopening whatever book
        // the station then holds.
        ui::Unload<frmReports>();
        ui::Unload<frmRepDy>();
        // The stored text is read only where the step expects the table still to exist.
        if (step.stored) {
            EXPECT_EQ(field("DOZA98.mdb", "tbReset", "True", "Reset_txt"), step.stored);
        }
    }
    // The book that cannot be read is told once, by the screen's load.
    EXPECT_EQ(prompts().size(), 1u);
}

}  // namespace
}  // namespace pelk::reports
