// Every part's hand-off list made against the registered program: each screen listed loads by its
// name, and each control and property listed is there, before a clerk's road reaches them.

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "folio/handoffs.h"
#include "menu/handoffs.h"
#include "platform/ui/control.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "reservations/handoffs.h"
#include "settings/handoffs.h"
#include "setup/handoffs.h"
#include "shell/handoffs.h"
#include "support/screens.h"

using namespace pelk;
using settings::HandoffTarget;

namespace {

// What of `targets` the program lacks, one line each, naming the part that lists it.
std::vector<std::string> missing(std::string_view part, std::span<const HandoffTarget> targets) {
    std::vector<std::string> out;
    for (const HandoffTarget& t : targets) {
        std::string where = std::string(part) + ": " + std::string(t.form);
        if (!ui::forms().isRegistered(t.form)) {
            out.push_back(where + " is no registered screen");
            continue;
        }
        try {
            ui::runEvent([&] { ui::forms().byName(t.form); });
        } catch (const std::logic_error&) {
            // A load that shows another form waiting: the screen was made all the same.
        }
        const ui::Form* screen = ui::forms().find(t.form);
        if (!screen) {
            out.push_back(where + " did not load");
        } else if (!t.control.empty()) {
            const ui::Control* control = screen->control(t.control);
            if (!control)
                out.push_back(where + " has no control " + std::string(t.control));
            else if (!t.property.empty() && !control->findProperty(t.property))
                out.push_back(where + "." + std::string(t.control) + " has no property " + std::string(t.property));
        }
        for (ui::Form* f : ui::forms().loaded()) ui::runEvent([f] { f->Unload(); });
    }
    return out;
}

std::string lines(const std::vector<std::string>& all) {
    std::string told;
    for (const std::string& line : all) told += "\n  " + line;
    return told;
}

class HandoffTargets : public test::ScreenTest {};

TEST_F(HandoffTargets, EveryPartsListIsMadeByTheProgram) {
    std::vector<std::string> faults;
    auto check = [&](std::string_view part, std::span<const HandoffTarget> targets) {
        EXPECT_FALSE(targets.empty()) << part;
        for (std::string& f : missing(part, targets)) faults.push_back(std::move(f));
    };
    check("settings", settings::kHandoffTargets);
    check("shell", shell::kHandoffTargets);
    check("menu", menu::kHandoffTargets);
    check("reservations", reservations::kHandoffTargets);
    check("folio", folio::kHandoffTargets);
    check("setup", setup::kHandoffTargets);
    EXPECT_TRUE(faults.empty()) << "hand-off targets the program lacks:" << lines(faults);
}

// The check itself: a misspelt screen, control or property is told by its name, and a right one is
// not told at all.
TEST_F(HandoffTargets, AMisspeltNameIsToldByName) {
    const HandoffTarget wrong[] = {
        {"frmMapp"},
        {"frmMap", "lblMood", "Caption"},
        {"frmMap", "lblMode", "Captoin"},
        {"frmMap", "lblMode", "Caption"},
    };
    EXPECT_EQ(missing("shell", wrong), (std::vector<std::string>{
                                           "shell: frmMapp is no registered screen",
                                           "shell: frmMap has no control lblMood",
                                           "shell: frmMap.lblMode has no property Captoin",
                                       }));
}

}  // namespace
