#pragma once

#include <array>
#include <string_view>

#include "settings/handoffs.h"

// The reservations' hand-offs (see settings/handoffs.h): the room screen is the folio's, a later
// part, and the hubs the customer screens close to are the shell's.

namespace pelk::reservations {

using settings::HandoffTarget;

// The room screen the map opens an occupied room on (it takes the open folio as a
// reservations::OpenFolio).
inline constexpr std::string_view kRoomScreen = "frmRooms";

// The guest's stay copied onto the room screen, field by box.
struct StayBox {
    std::string_view field;
    HandoffTarget target;
};
constexpr StayBox stayBox(std::string_view field, std::string_view box) { return {field, {kRoomScreen, box, "Text"}}; }
inline constexpr std::array kStayOnRoomScreen = {
    stayBox("szRoom1", "txtRoom"),
    stayBox("szDate_in", "txtDateIn"),
    stayBox("szDate_Out", "txtDateOut"),
    stayBox("sLast_na", "txtLastN"),
    stayBox("sFirst_nm", "txtFirstN"),
    stayBox("szStreet_ad", "txtAdds"),
    stayBox("szCity_nm", "txtCity"),
    stayBox("sState_cd", "txtState"),
    stayBox("sZip_cd", "txtZip"),
    stayBox("szCountry", "txtCountry"),
    stayBox("sPhone_no", "txtPhone"),
    stayBox("szbd_date", "txtBD"),
    stayBox("szRemark", "txtRemark"),
    stayBox("szID_type", "cmbIDtype"),
    stayBox("szID_nu", "txtIDnu"),
    stayBox("szID_state", "txtIDstate"),
    stayBox("szID_country", "txtIDcountry"),
    stayBox("szID_Exp", "txtIDExp"),
    stayBox("szLicense_Plate", "txtLicensePlate"),
    stayBox("szLicense_State", "txtLstate"),
    stayBox("szCar_Color", "txtColor"),
    stayBox("szCar_Make", "cmbMake"),
    stayBox("szCar_Model", "txtModel"),
    stayBox("szCar_yrs", "cmbYrs"),
    stayBox("szParty_nu", "txtGuest"),
    stayBox("szRate_curr", "txtRate"),
};

// The hubs the customer list and the customer report close to.
inline constexpr std::string_view kCustomersHub = "frmBCEplop";
inline constexpr std::string_view kReportsHub = "frmBMReport";

inline constexpr auto kHandoffTargets =
    settings::handoffList(kRoomScreen, kStayOnRoomScreen, kCustomersHub, kReportsHub);

}  // namespace pelk::reservations
