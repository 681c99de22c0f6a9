// What the clerk is told of stores that cannot be read right: an amount beyond the books is told,
// never shown as a figure; a damaged store is told once for each thing the clerk does, however
// many of the screen's data controls read it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "recalled_from_map.h"
#include "support/damaged_store.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

class DamagedStores : public test::ScreenTest {};

// A total another program stored beyond what the books hold (once shown wrapped around into
// -844,674,407,370,955.16): the recall tells it and shows no amount of it.
TEST_F(DamagedStores, ATotalBeyondTheBooksIsToldNotShown) {
    run("Ordr.mdb",
        "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total) VALUES ('1', 'Zu', '101', 20, "
        "1000000000000000)");
    run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('101', '1')");
    frmRooms& rooms = recalledFromMap("101", "1");
    const std::vector<std::string> told = {"The folio could not be read: " + os::programPath("Ordr.mdb") +
                                           ": Overflow (field 'Total')."};
    EXPECT_EQ(prompts(), told);
    EXPECT_EQ(rooms.txtEnding.text(), "0.00");
    EXPECT_EQ(rooms.cmbRept.tag(), "OldNum");
}

// The menu and store settings store (ZuBak.mdb) gone to garbage: the start's work after its first
// paint reads it through four data controls of the settings holder, and the room screen through
// two of its own; each is told once.
TEST_F(DamagedStores, ADamagedSettingsStoreIsToldOnceForEachThingTheClerkDoes) {
    ASSERT_TRUE(test::damageTableList(os::programPath("ZuBak.mdb")));
    ASSERT_TRUE(os::markSetupDone());
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    const std::string told = "Error #: 3049\rCannot open database '" + os::programPath("ZuBak.mdb") + "'.";
    auto toldOnce = [&](const char* when, std::size_t before) {
        std::vector<std::string> shown = prompts();
        ASSERT_EQ(shown.size(), before + 1) << when;
        EXPECT_EQ(shown.back().rfind(told, 0), 0u) << shown.back();
    };
    const std::size_t atStart = prompts().size();
    ui::runEvent([] { ui::program().afterFirstPaint(); });
    toldOnce("after the first paint", atStart);
    ui::runEvent([] { (void)recalledFromMap("101", ""); });
    toldOnce("opening the room screen", atStart + 1);
}

}  // namespace
}  // namespace pelk::folio
