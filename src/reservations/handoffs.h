#pragma once

#include <string_view>

#include "settings/handoffs.h"

// The reservations' hand-offs (see settings/handoffs.h): the room screen is the folio's, a later
// part, and the hubs the customer screens close to are the shell's.

namespace pelk::reservations {

using settings::HandoffTarget;

// The room screen the map opens an occupied room on (it takes the room as a
// reservations::OccupiedRoom and fills its own boxes from it).
inline constexpr std::string_view kRoomScreen = "frmRooms";

// The hubs the customer list and the customer report close to.
inline constexpr std::string_view kCustomersHub = "frmBCEplop";
inline constexpr std::string_view kReportsHub = "frmBMReport";

inline constexpr auto kHandoffTargets = settings::handoffList(kRoomScreen, kCustomersHub, kReportsHub);

}  // namespace pelk::reservations
