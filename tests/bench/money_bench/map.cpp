#include <map>

#include "bench/money_bench/bench.h"
#include "platform/core/text.h"
#include "reservations/frmMap.h"
#include "reservations/records.h"
#include "settings/stores.h"
#include "shell/frmMainButn.h"
#include "shell/stores.h"

// The room map: opened from Chk In, a floor button, a date arrow.
namespace pelk::bench {

namespace {

// What the floor shows: each room drawn, its colour, and the guest's name where one shows.
std::string floorShown(reservations::frmMap& map) {
    std::string s;
    for (int i = 1; i <= settings::kRoomPositions; ++i) {
        if (!map.cmdRoom(i).visible()) continue;
        s += map.cmdRoom(i).caption() + ":" + std::to_string(map.cmdRoom(i).backColor());
        if (map.cmdName(i).visible()) s += ":" + map.cmdName(i).caption();
        s += " ";
    }
    return s;
}

// The same floor in check-in mode straight from the stores: the rooms of its places, and the last
// stay of each room that arrives on the day.
std::string rawFloor(Raw& raw, int floor, const core::Date& day, bool opening) {
    if (opening) {
        // Opening, the map also reads the floor flags and the open folios.
        Query flags(raw(settings::kMenuStore), "SELECT szRA, szRB, szRC, szRD, szMA, szMB, szRPty FROM tbSetInfor");
        flags.run();
        Query open(raw(shell::kOpenFolioStore), "SELECT * FROM tbTable");
        open.run();
    }
    const int firstPlace = floor >= 6 ? 8 : 1;
    std::map<int, std::string> places;
    {
        Query rooms(raw(settings::kStationStore), "SELECT ID1, R" + std::to_string(floor) + " FROM tblRooms");
        while (rooms.step()) {
            int place = std::atoi(rooms.text(0).c_str());
            if (place >= firstPlace && place <= settings::kRoomPositions && !places.count(place))
                places[place] = rooms.text(1);
        }
    }
    std::string in;
    std::vector<std::string> names;
    for (const auto& [place, room] : places)
        if (!room.empty()) {
            in += in.empty() ? "?" : ", ?";
            names.push_back(room);
        }
    struct Last {
        std::string name;
        bool inHouse;
    };
    std::map<std::string, Last> last;
    if (!names.empty()) {
        Query stays(
            raw(reservations::kReservationStore),
            "SELECT szRoom1, sLast_na, szID_type, szID_nu FROM tblReserv WHERE szDate_in = ?1 AND szRoom1 IN (" + in +
                ") ORDER BY rowid");
        stays.bind(1, isoDate(day));
        for (std::size_t k = 0; k < names.size(); ++k) stays.bind(static_cast<int>(k + 2), names[k]);
        while (stays.step())
            last[core::text::upper(stays.text(0))] = {stays.text(1), !stays.text(2).empty() || !stays.text(3).empty()};
    }
    std::string s;
    for (const auto& [place, room] : places) {
        if (room.empty()) continue;
        auto found = last.find(core::text::upper(room));
        if (found == last.end()) {
            s += room + ":" + std::to_string(reservations::frmMap::kVacant) + " ";
            continue;
        }
        ui::Color colour = found->second.inHouse ? reservations::frmMap::kInHouse : reservations::frmMap::kReserved;
        s += room + ":" + std::to_string(colour) + ":" + found->second.name + " ";
    }
    return s;
}

// The map opened from the main panel's Chk In: the first floor drawn for today.
class MapOpen : public Case {
public:
    double ours(Station&) override {
        double ms = timed([] { click(loaded<shell::frmMainButn>().cmdChkIn); });
        auto& map = loaded<reservations::frmMap>();
        oursSays = floorShown(map);
        click(map.cmdClose);
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] { rawSays = rawFloor(s.raw, 1, s.plan().today, true); });
    }
};

// A floor button on the map in check-in mode.
class MapFloor : public Case {
public:
    explicit MapFloor(int floor) : floor_(floor) {}
    void setUp(Station&) override { click(loaded<shell::frmMainButn>().cmdChkIn); }
    double ours(Station&) override {
        auto& map = loaded<reservations::frmMap>();
        ui::CommandButton& button = floor_ == 1 ? map.cmdFlrA : map.cmdFlrB;
        double ms = timed([&] { click(button); });
        oursSays = floorShown(map);
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] { rawSays = rawFloor(s.raw, floor_, s.plan().today, false); });
    }

private:
    int floor_;
};

// The check-in date's arrows, forward and back in turn: the first floor drawn for the new day.
class MapArrow : public Case {
public:
    void setUp(Station&) override { click(loaded<shell::frmMainButn>().cmdChkIn); }
    double ours(Station&) override {
        auto& map = loaded<reservations::frmMap>();
        ui::CommandButton& arrow = oursRuns_++ % 2 == 0 ? map.cmdMore : map.cmdLess;
        double ms = timed([&] { click(arrow); });
        oursSays = map.txtDateIn.text() + " " + floorShown(map);
        return ms;
    }
    double raw(Station& s) override {
        core::Date day = core::addDays(s.plan().today, rawRuns_++ % 2 == 0 ? 1 : 0);
        return timed([&] { rawSays = shortDate(day) + " " + rawFloor(s.raw, 1, day, false); });
    }

private:
    int oursRuns_ = 0, rawRuns_ = 0;
};

}  // namespace

std::unique_ptr<Case> mapOpen() { return std::make_unique<MapOpen>(); }
std::unique_ptr<Case> mapFloor(int floor) { return std::make_unique<MapFloor>(floor); }
std::unique_ptr<Case> mapArrow() { return std::make_unique<MapArrow>(); }

}  // namespace pelk::bench
