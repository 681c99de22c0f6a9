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

// The guest's stay copied onto the room screen, field by box: the one list of the stay's fields
// and the room screen's boxes. The guest's own fields (the person, the document, the car) also go
// back the other way: the room screen's save writes them to the stay, and the check-out carries
// them to the checked-out store. A new column of the guest's is one line here.
struct StayBox {
    std::string_view field;
    HandoffTarget target;
    bool guests = true;  // one of the guest's own fields, written back and checked out
};
constexpr StayBox stayBox(std::string_view field, std::string_view box, bool guests = true) {
    return {field, {kRoomScreen, box, "Text"}, guests};
}
inline constexpr bool kStayOnly = false;
inline constexpr std::array kStayOnRoomScreen = {
    stayBox("szRoom1", "txtRoom", kStayOnly),
    stayBox("szDate_in", "txtDateIn", kStayOnly),
    stayBox("szDate_Out", "txtDateOut", kStayOnly),
    stayBox("sLast_na", "txtLastN"),
    stayBox("sFirst_nm", "txtFirstN"),
    stayBox("szStreet_ad", "txtAdds"),
    stayBox("szCity_nm", "txtCity"),
    stayBox("sState_cd", "txtState"),
    stayBox("sZip_cd", "txtZip"),
    stayBox("szCountry", "txtCountry"),
    stayBox("sPhone_no", "txtPhone"),
    stayBox("szbd_date", "txtBD"),
    stayBox("szRemark", "txtRemark", kStayOnly),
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
    stayBox("szParty_nu", "txtGuest", kStayOnly),
    stayBox("szRate_curr", "txtRate", kStayOnly),
};

// The hubs the customer list and the customer report close to.
inline constexpr std::string_view kCustomersHub = "frmBCEplop";
inline constexpr std::string_view kReportsHub = "frmBMReport";

inline constexpr auto kHandoffTargets =
    settings::handoffList(kRoomScreen, kStayOnRoomScreen, kCustomersHub, kReportsHub);

}  // namespace pelk::reservations
