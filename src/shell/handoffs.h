#pragma once

#include <array>
#include <string_view>

#include "settings/handoffs.h"

// The shell's hand-offs (see settings/handoffs.h): the screens of later parts its panels and menus
// open by name, and what the main panel fills on them.

namespace pelk::shell {

using settings::HandoffTarget;

// The room map, as the main panel opens it for check-in or check-out: its mode, its day and the
// date boxes and arrows of that mode.
inline constexpr std::string_view kRoomMap = "frmMap";
inline constexpr HandoffTarget kMapMode{kRoomMap, "lblMode", "Caption"};
inline constexpr HandoffTarget kMapDateIn{kRoomMap, "txtDateIn", "Text"};
inline constexpr HandoffTarget kMapDateOut{kRoomMap, "txtDateOut", "Text"};
inline constexpr std::array kMapCheckInDates =
    settings::onEach(kRoomMap, "Visible", std::array<std::string_view, 4>{"lblDIn", "txtDateIn", "cmdLess", "cmdMore"});
inline constexpr std::array kMapCheckOutDates = settings::onEach(
    kRoomMap, "Visible", std::array<std::string_view, 4>{"lblDOut", "txtDateOut", "cmdOLess", "cmdOMore"});

// The reservation screen in its search role: its title, the buttons and the marks of a new
// reservation hidden, Update offered.
inline constexpr std::string_view kReservation = "frmReservAdd";
inline constexpr HandoffTarget kReservationTitle{kReservation, "lblForm", "Caption"};
inline constexpr HandoffTarget kReservationTitleColour{kReservation, "lblForm", "BackColor"};
inline constexpr HandoffTarget kReservationUpdate{kReservation, "cmdUpdate", "Enabled"};
inline constexpr std::array kReservationNewButtons =
    settings::onEach(kReservation, "Visible", std::array<std::string_view, 3>{"cmdSave", "cmdNew", "cmdErase"});
inline constexpr std::array kReservationRequiredMarks = settings::onEach(
    kReservation, "Visible",
    std::array<std::string_view, 12>{"lblRequire", "Label16", "Label20", "Label21", "Label22", "Label23", "Label24",
                                     "Label25", "Label26", "Label37", "Label39", "Label41"});

// Screens shown by name from the panels and the main window's menu.
inline constexpr std::string_view kReservationDates = "frmChkDate";
inline constexpr std::string_view kReservations = "frmReserv";
inline constexpr std::string_view kIncomeReports = "frmReports";
inline constexpr std::string_view kSalesReport = "frmRepDy";
inline constexpr std::string_view kPayablesReport = "frmRepAccPayable";
inline constexpr std::string_view kMenuEditor = "frmSetMenu";
inline constexpr std::string_view kSetupWizard = "frmRegister";
inline constexpr std::string_view kCustomerList = "frmRepCustmr";
inline constexpr std::string_view kCustomers = "frmCustmr";
inline constexpr std::string_view kMenuHub = "frmBMenuSet";
inline constexpr std::string_view kSettingsHub = "frmBSfwSet";
inline constexpr std::string_view kReportsHub = "frmBMReport";
// The customers' hub is the shell's own, reached by name from the staff screen all the same.
inline constexpr std::string_view kCustomersHub = "frmBCEplop";

inline constexpr auto kHandoffTargets = settings::handoffList(
    kRoomMap, kMapMode, kMapDateIn, kMapDateOut, kMapCheckInDates, kMapCheckOutDates, kReservation, kReservationTitle,
    kReservationTitleColour, kReservationUpdate, kReservationNewButtons, kReservationRequiredMarks, kReservationDates,
    kReservations, kIncomeReports, kSalesReport, kPayablesReport, kMenuEditor, kSetupWizard, kCustomerList, kCustomers,
    kMenuHub, kSettingsHub, kReportsHub, kCustomersHub);

}  // namespace pelk::shell
