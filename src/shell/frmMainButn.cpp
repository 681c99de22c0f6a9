/*
 * The front desk's home panel inside the main window, built from a fixed design of seven picture
 * buttons, each wired to its own click handler. On load the panel centres itself and, when the
 * main window's tag is "Level 1", disables the back-office button. Most handlers unload the panel
 * before showing their screen, so each return to the front desk loads a new panel. The check-in
 * and check-out handlers tag the room map and write its mode, today's date and flags before
 * showing it. The reservation search leaves the panel loaded and prepares the reservation screen
 * in its search role; exit shows the shutdown dialog modally over the panel.
 */
#include "shell/frmMainButn.h"

#include <array>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/common.h"
#include "shell/frmBOffice.h"
#include "shell/frmMain.h"
#include "shell/frmShutdown.h"
#include "shell/frmTimer.h"
#include "shell/handoff.h"
#include "shell/handoffs.h"

namespace pelk::settings {
struct HandoffTarget;
}

namespace pelk::shell {

namespace {

// The buttons form two columns, at 1320 and 6000, on rows at 360 and 1800; Clock In Clock Out and
// Back Office sit below at 3600, and Exit is smaller, at the lower right.
const ui::FormDesign kDesign{{{"MDIChild", true},
                              {"BorderStyle", 0},
                              {"Caption", ""},
                              {"Width", 11310},
                              {"Height", 7050},
                              {"BackColor", ui::color::kLightGreen}},
                             {
                                 // The buttons show their labels as pictures and have no caption; light text where the
                                 // button is dark.
                                 {"cmdReserv",
                                  {1320, 360, 3130, 951},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kWhite},
                                   {"Picture", ui::picture("Reservations")},
                                   {"Font", ui::font::kArial14Bold}}},
                                 {"cmdChkIn",
                                  {6000, 360, 3130, 951},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kWhite},
                                   {"Picture", ui::picture("Check In")},
                                   {"Font", ui::font::kArial14Bold}}},
                                 {"cmdReserSearch",
                                  {1320, 1800, 3130, 951},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kWhite},
                                   {"Picture", ui::picture("Reservation Search")},
                                   {"Font", ui::font::kArial14Bold}}},
                                 {"cmkChkOut",
                                  {6000, 1800, 3130, 951},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kTeal},
                                   {"Picture", ui::picture("Check Out")},
                                   {"Font", ui::font::kArial14Bold}}},
                                 {"cmdDel",
                                  {3600, 3600, 3140, 960},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kDeepRed},
                                   {"Picture", ui::picture("Clock In Clock Out")},
                                   {"Font", ui::font::kArial14Bold},
                                   {"ForeColor", ui::color::kWhite}}},
                                 {"cmdReports",
                                  {3600, 5520, 3135, 945},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kMidCyan},
                                   {"Picture", ui::picture("Back Office")},
                                   {"Font", ui::font::kArial14Bold}}},
                                 {"cmdExit",
                                  {9120, 5760, 1500, 1005},
                                  {{"Style", 1},
                                   {"BackColor", ui::color::kBlue},
                                   {"Picture", ui::picture("Exit")},
                                   {"Font", ui::font::kArial14Bold},
                                   {"ForeColor", ui::color::kWhite}}},
                             }};

}  // namespace

frmMainButn::frmMainButn() {
    // The design goes on first, so every button has its place and picture before any click is
    // wired to it.
    ui::applyDesign(*this, kDesign);

    // Each lambda captures this; the buttons are members of the panel, so a handler can only fire
    // while the panel that owns it exists.
    cmdReserv.onClick([this] { cmdReserv_Click(); });
    cmdChkIn.onClick([this] { cmdChkIn_Click(); });
    cmkChkOut.onClick([this] { cmkChkOut_Click(); });
    cmdReserSearch.onClick([this] { cmdReserSearch_Click(); });
    cmdDel.onClick([this] { cmdDel_Click(); });
    cmdReports.onClick([this] { cmdReports_Click(); });
    cmdExit.onClick([this] { cmdExit_Click(); });
}

void frmMainButn::Form_Load() {
    setBackColor(ui::color::kLightGreen);
    // Centring runs on each load, and each showing after an unload is a new load, so the panel is
    // centred again on every return.
    settings::CentreForm(*this, 5);
    // Every showing of the panel is a new load, so the rule holds on every return to it.
    if (ui::forms().get<frmMain>().tag() == "Level 1") cmdReports.setEnabled(false);
}

// The buttons that lead away unload the panel before they touch their screen; a return to the
// front desk makes a new panel.

void frmMainButn::cmdReserv_Click() {
    Unload();
    ui::forms().byName(kReservationDates).Show();
}

// The map takes its mode from lblMode and its day from the date box; the first write loads it.
void frmMainButn::cmdChkIn_Click() {
    Unload();
    // The map is found by name here, while the timer and back-office screens are found by type.
    ui::Form& map = ui::forms().byName(kRoomMap);
    // The tag names the map's role; check-out writes "Chk Out" and "ChkO" in the same places.
    map.setTag("Chk In");
    setOn(map, kMapMode, "ChkI");
    // Today's date in short form goes into the map's date-in box, and per the comment above, that
    // first write loads the map for that day.
    setOn(map, kMapDateIn, core::shortDate(core::clock::today()));
    // Each target in the check-in list is set to "True" before the map shows, so it opens with
    // those settings already in place.
    for (const HandoffTarget& shown : kMapCheckInDates) setOn(map, shown, "True");
    map.Show();
}

void frmMainButn::cmkChkOut_Click() {
    // This handler mirrors check-in but writes the date-out box and sets the check-out list of
    // targets instead.
    Unload();
    ui::Form& map = ui::forms().byName(kRoomMap);
    map.setTag("Chk Out");
    setOn(map, kMapMode, "ChkO");
    setOn(map, kMapDateOut, core::shortDate(core::clock::today()));
    for (const HandoffTarget& shown : kMapCheckOutDates) setOn(map, shown, "True");
    map.Show();
}

// The reservation screen in its search role, over the panel, which stays.
void frmMainButn::cmdReserSearch_Click() {
    ui::Form& reservation = ui::forms().byName(kReservation);
    setOn(reservation, kReservationTitle, "Reservation Search");
    setOn(reservation, kReservationTitleColour, "255");
    // Every value is handed over before the reservation screen is shown: the new-record buttons
    // and required marks are hidden, and only the update setting is turned on.
    for (const HandoffTarget& hidden : kReservationNewButtons) setOn(reservation, hidden, "False");
    setOn(reservation, kReservationUpdate, "True");
    for (const HandoffTarget& hidden : kReservationRequiredMarks) setOn(reservation, hidden, "False");
    reservation.Show();
}

void frmMainButn::cmdDel_Click() {
    Unload();
    // The clock-in and clock-out screen is reached through cmdDel, whose picture reads "Clock In
    // Clock Out".
    ui::forms().get<frmTimer>().Show();
}

void frmMainButn::cmdReports_Click() {
    Unload();
    // Form_Load disables this button whenever the main window is tagged "Level 1", so this click
    // comes only at other levels.
    ui::forms().get<frmBOffice>().Show();
}

// The panel stays behind the exit dialog; what follows is the dialog's.
void frmMainButn::cmdExit_Click() { ui::forms().get<frmShutdown>().Show(ui::kModal); }

}  // namespace pelk::shell
