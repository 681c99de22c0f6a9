/*
 * Shows a borderless banner with the program's name, what it covers and its version; Main shows
 * and refreshes it while the log-in screen loads, then unloads it.
 */
#include "shell/frmCopyright.h"

#include <string>
#include <string_view>

#include "pelk/version.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/common.h"

namespace pelk::shell {

namespace {

// A fixed dialog frame without title bar; the window system centres it.
const ui::FormDesign kDesign{
    {{"BorderStyle", 3},
     {"Caption", ""},
     {"ControlBox", false},
     {"MinButton", false},
     {"MaxButton", false},
     {"Width", 7635},
     {"Height", 1245},
     {"BackColor", ui::color::kLightGreen},
     {"KeyPreview", true}},
    {
        {"Image1", {120, 60, 7395, 135}},
        {"Line1", {}, {{"X1", 120}, {"Y1", 240}, {"X2", 7515}, {"Y2", 240}}},
        {"Label2", {240, 300, 3600, 375}, {{"Caption", "Pelk POS 4"}, {"Font", ui::font::kArial14Bold}}},
        {"Label3", {3960, 360, 3480, 255}, {{"Caption", "Hotel Front Desk"}, {"Font", ui::font::kArial10Bold}}},
        {"Label5", {240, 690, 3600, 195}, {{"Caption", "Reservations - Folios - Room Service"}}},
        {"Label7", {3960, 690, 3480, 195}, {{"Caption", "Restaurant and Time Clock"}}},
        {"Line3", {}, {{"X1", 120}, {"Y1", 915}, {"X2", 7515}, {"Y2", 915}}},
        {"lblDescription", {240, 960, 3600, 195}, {{"Caption", "Pelk Software"}}},
        {"lblVersion", {3960, 960, 3480, 195}, {{"Caption", "Label3"}, {"Alignment", ui::kRightJustify}}},
    }};

}  // namespace

// The layout is applied at construction, before Main first shows the banner.
frmCopyright::frmCopyright() {
    ui::applyDesign(*this, kDesign);
    // The window system puts the banner in the middle of the screen.
    settings::CentreForm(*this, 2, false);
}

// Replaces the design's placeholder caption with "Version " and the major, minor and revision
// numbers joined by dots.
void frmCopyright::Form_Load() {
    lblVersion.setCaption("Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                          std::to_string(kVersionRevision));
}

// KeyPreview in the design lets the form see each key before its controls do, so any key closes
// the banner; which key it was is not looked at.
void frmCopyright::Form_KeyPress(int& KeyAscii) { Unload(); }

}  // namespace pelk::shell
