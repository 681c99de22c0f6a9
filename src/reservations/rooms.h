#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

// How the program tells rooms and stays apart. A room is matched whole, letters without regard to
// case, everywhere a screen looks one up: by prefix, room 10 would take room 105's stay.
namespace pelk::reservations {

bool sameRoom(std::string_view a, std::string_view b);
// The criterion that finds the rows whose `field` holds that room by the same rule.
std::string roomCriterion(std::string_view field, std::string_view room);
// The same for any of several rooms (at least one).
std::string roomsCriterion(std::string_view field, const std::vector<std::string>& rooms);

// A stay as a row holds it; a date without a value is absent.
struct Stay {
    std::optional<core::Date> arrival;
    std::optional<core::Date> departure;
};

// Whether a reservation's stay collides with the stay being booked: by the day-and-month tests of
// the room map (the arrival, the departure, a stay within), or because the two stays overlap at
// all. A stay without both dates collides with nothing.
bool staysCollide(const Stay& reservation, const core::Date& chosenArrival, const core::Date& chosenDeparture);

// The room map's floors, in order: the column of tblRooms naming a floor's rooms, and the first
// position the map draws of it (the 6th and 7th floors begin at position 8).
struct MapFloor {
    const char* column;
    int first;
};
inline constexpr std::array<MapFloor, 7> kMapFloors = {
    {{"R1", 1}, {"R2", 1}, {"R3", 1}, {"R4", 1}, {"R5", 1}, {"R6", 8}, {"R7", 8}}};
// The map position a tblRooms ID1 names: a number of the positions written as such ("07" and " 7"
// name none).
std::optional<int> mapPosition(std::string_view id1);
// The room of the map (read from the store of tblRooms) that `typed` names, spelt as the map spells
// it; nullopt when the map has no such room. The map's rule: on each floor, the first row naming a
// position names its room.
db::Result<std::optional<std::string>> roomOfMap(std::string_view roomStore, std::string_view typed);

// Criteria that narrow the stored stays (their dates in `arrivalField` and `departureField`) to
// those staysCollide can take against a chosen stay, for it to decide among: a stay it can take
// meets one of them. They take the stays that overlap the chosen one, and the few others its
// day-and-month tests take.
std::vector<std::string> collidingStaysCriteria(std::string_view arrivalField, std::string_view departureField,
                                                const core::Date& chosenArrival, const core::Date& chosenDeparture);

// What a clerk is told when the room a save would put a stay in was booked by another station
// after the screen showed it free.
inline constexpr std::string_view kRoomBookedElsewhere =
    "This room has been booked at another station for these nights. Nothing was stored.";

// Whether a stay stored in `reservationStore` takes `room` for the stay being booked, by the rule
// the map colours a room taken (staysCollide); `own`, the stay being moved, does not count. Run it
// inside the unit of work that then stores the booking, holding the store's write lock: no other
// station can book the room between this look and that write.
db::Result<bool> roomTakenByAnotherStay(std::string_view reservationStore, std::string_view room,
                                        const core::Date& arrival, const core::Date& departure,
                                        std::optional<db::Bookmark> own = std::nullopt);

// A stay as a save would store it: its room and dates as typed, or as its row holds them.
struct StayText {
    std::string room, arrival, departure;
};

// Whether storing `stay` puts it where another stay holds the room (roomTakenByAnotherStay, run
// the same way). A new stay is looked at; a stored one (`stored` as it stands, `own` its row) only
// when it moves to another room or other nights, and never stands in its own way. A stay without
// a room or without both dates is on no one's way, as on the map.
db::Result<bool> stayTakesBookedRoom(std::string_view reservationStore, const StayText& stay,
                                     const std::optional<StayText>& stored, std::optional<db::Bookmark> own);

}  // namespace pelk::reservations
