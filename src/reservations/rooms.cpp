#include "reservations/rooms.h"

#include <charconv>
#include <compare>
#include <cstddef>
#include <system_error>

#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/quoting.h"
#include "reservations/records.h"
#include "settings/stores.h"

namespace pelk::reservations {

bool sameRoom(std::string_view a, std::string_view b) { return core::text::equalsNoCase(a, b); }

// The dialect compares text without regard to case.
std::string roomCriterion(std::string_view field, std::string_view room) {
    return "[" + std::string(field) + "] = " + db::quote(room);
}

std::string roomsCriterion(std::string_view field, const std::vector<std::string>& rooms) {
    std::string list;
    for (const std::string& room : rooms) list += (list.empty() ? "" : ", ") + db::quote(room);
    return "[" + std::string(field) + "] IN (" + list + ")";
}

std::optional<int> mapPosition(std::string_view id1) {
    int i = 0;
    auto [end, error] = std::from_chars(id1.data(), id1.data() + id1.size(), i);
    if (error != std::errc{} || end != id1.data() + id1.size() || std::to_string(i) != id1) return std::nullopt;
    if (i < 1 || i > settings::kRoomPositions) return std::nullopt;
    return i;
}

db::Result<std::optional<std::string>> roomOfMap(std::string_view roomStore, std::string_view typed) {
    auto store = db::Database::open(roomStore);
    if (!store) return store.error();
    auto rows = store->openRecordset("tblRooms");
    if (!rows) return rows.error();
    std::array<std::array<bool, settings::kRoomPositions + 1>, kMapFloors.size()> named{};
    db::Status st = rows->MoveFirst();
    for (; st && !rows->eof(); st = rows->MoveNext()) {
        auto position = mapPosition(rows->fieldText("ID1"));
        if (!position) continue;
        for (std::size_t f = 0; f < kMapFloors.size(); ++f) {
            if (*position < kMapFloors[f].first || named[f][static_cast<std::size_t>(*position)]) continue;
            named[f][static_cast<std::size_t>(*position)] = true;
            std::string room = rows->fieldText(kMapFloors[f].column);
            if (!room.empty() && sameRoom(room, typed)) return std::optional<std::string>{room};
        }
    }
    if (!st && st.error().code != db::code::kNoCurrentRecord) return st.error();
    return std::optional<std::string>{};
}

bool staysCollide(const Stay& reservation, const core::Date& chosenArrival, const core::Date& chosenDeparture) {
    if (!reservation.arrival || !reservation.departure) return false;
    const core::Date& r1 = *reservation.arrival;
    const core::Date& r2 = *reservation.departure;
    const core::Date& c1 = chosenArrival;
    const core::Date& c2 = chosenDeparture;

    // The chosen arrival falls into the reservation.
    bool a = false;
    if (r1.year == c1.year && r1.month == c1.month) {
        if (r2.month == c1.month)
            a = r1.day <= c1.day && r2.day > c1.day;
        else if (r1.year == r2.year)
            a = r1.day <= c1.day && r2.month > c1.month;
        else
            a = r2.month < c1.month && (r1.day <= c1.day || r1.day <= c2.day);
    } else {
        a = r1.year == c1.year && r1.month < c1.month && r2.month == c1.month && r2.day > c1.day;
    }
    // The chosen departure falls into the reservation.
    bool b = false;
    if (r2.year == c2.year && r2.month == c2.month) {
        if (r1.year == r2.year && r1.month == r2.month)
            b = r1.day < c2.day && r2.day > c2.day;
        else
            b = r2.day >= c2.day || r2.day >= c1.day;
    } else {
        b = r2.year == c2.year && r2.month > c2.month && r1.day < c2.day;
    }
    // The reservation lies within the chosen stay.
    bool c = r1.year == c1.year && r1.month == c1.month && r2.year == c2.year && r2.month == c2.month &&
             r1.day >= c1.day && r2.day <= c2.day;
    // The tests above miss a reservation that spans the chosen stay across months.
    bool overlap = r1 < c2 && r2 > c1;
    return a || b || c || overlap;
}

// A date field may hold a time of day too, so every bound is the first moment of a day. A stay
// staysCollide takes either overlaps the chosen one, ends included, or the day-and-month tests
// took it for what it is not: one that arrives in a month after the chosen departure's and leaves
// later in that year (its arrival day read against the departure day), or one stored leaving
// before it arrives, arriving in the chosen arrival's year up to the end of its month. Chosen
// dates the wrong way round leave the tests less to go by: every stay arriving in that part of
// the year, or leaving in the departure's month or later in its year, is handed over. Each
// alternative bounds one date field, so an index on it serves it.
std::vector<std::string> collidingStaysCriteria(std::string_view arrivalField, std::string_view departureField,
                                                const core::Date& chosenArrival, const core::Date& chosenDeparture) {
    const std::string in = "[" + std::string(arrivalField) + "]", out = "[" + std::string(departureField) + "]";
    auto at = [](const std::string& field, const char* op, const core::Date& day) {
        return field + " " + op + " " + db::dateLiteral(day);
    };
    auto monthAfter = [](const core::Date& d) {
        return d.month == 12 ? core::Date{d.year + 1, 1, 1} : core::Date{d.year, d.month + 1, 1};
    };
    const core::Date& c1 = chosenArrival;
    const core::Date& c2 = chosenDeparture;
    std::string arrivingThisYear = at(in, ">=", core::Date{c1.year, 1, 1}) + " AND " + at(in, "<", monthAfter(c1));
    std::string leavingThisYear =
        at(out, ">=", core::Date{c2.year, c2.month, 1}) + " AND " + at(out, "<", core::Date{c2.year + 1, 1, 1});
    std::string overlapping = at(out, ">=", c1) + " AND " + at(in, "<", core::addDays(c2, 1));
    if (c2 < c1) return {overlapping, arrivingThisYear, leavingThisYear};
    return {overlapping, arrivingThisYear + " AND " + out + " < " + in,
            leavingThisYear + " AND " + at(in, ">=", monthAfter(c2))};
}

db::Result<bool> roomTakenByAnotherStay(std::string_view reservationStore, std::string_view room,
                                        const core::Date& arrival, const core::Date& departure,
                                        std::optional<db::Bookmark> own) {
    std::string where;
    for (const std::string& dates : collidingStaysCriteria("szDate_in", "szDate_Out", arrival, departure))
        where += (where.empty() ? "(" : " OR (") + roomCriterion("szRoom1", room) + " AND " + dates + ")";
    auto store = db::Database::open(reservationStore);
    if (!store) return store.error();
    auto stays =
        store->openRecordset("SELECT szDate_in, szDate_Out FROM " + std::string(kReservationTable) + " WHERE " + where);
    if (!stays) return stays.error();
    auto date = [&](const char* field) -> db::Result<std::optional<core::Date>> {
        auto value = stays->field(field);
        if (!value) return value.error();
        if (value->isNull()) return std::optional<core::Date>{};
        return core::parseDate(value->toText());
    };
    db::Status st = stays->MoveFirst();
    for (; st && !stays->eof(); st = stays->MoveNext()) {
        if (own) {
            auto id = stays->bookmark();
            if (!id) return id.error();
            if (*id == *own) continue;
        }
        auto in = date("szDate_in");
        if (!in) return in.error();
        auto out = date("szDate_Out");
        if (!out) return out.error();
        if (staysCollide({*in, *out}, arrival, departure)) return true;
    }
    if (!st && st.error().code != db::code::kNoCurrentRecord) return st.error();
    return false;
}

db::Result<bool> stayTakesBookedRoom(std::string_view reservationStore, const StayText& stay,
                                     const std::optional<StayText>& stored, std::optional<db::Bookmark> own) {
    auto arrival = core::parseDate(stay.arrival);
    auto departure = core::parseDate(stay.departure);
    if (stay.room.empty() || !arrival || !departure) return false;
    if (stored && sameRoom(stay.room, stored->room) && core::parseDate(stored->arrival) == arrival &&
        core::parseDate(stored->departure) == departure)
        return false;
    return roomTakenByAnotherStay(reservationStore, stay.room, *arrival, *departure, stored ? own : std::nullopt);
}

}  // namespace pelk::reservations
