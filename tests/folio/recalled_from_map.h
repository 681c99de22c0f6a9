#pragma once

#include <string>

#include "folio/frmRooms.h"
#include "platform/ui/registry.h"
#include "reservations/frmMap.h"

namespace pelk::folio {

// The room screen as the map opens an occupied room: the room and its folio given, the folio
// recalled as the screen shows.
inline frmRooms& recalledFromMap(const std::string& room, const std::string& folio) {
    ui::forms().get<reservations::frmMap>().Show();
    frmRooms& rooms = ui::forms().get<frmRooms>();
    rooms.txtRoom.setText(room);
    rooms.cmbRept.setText(folio);
    rooms.cmbRept.setTag("OldNum");
    rooms.Show();
    return rooms;
}

}  // namespace pelk::folio
