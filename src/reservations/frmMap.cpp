#include "reservations/frmMap.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "platform/os/paths.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "reservations/frmChkDate.h"
#include "reservations/frmReservAdd.h"
#include "reservations/handoffs.h"
#include "reservations/own_stay.h"
#include "reservations/records.h"
#include "reservations/rooms.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/stores.h"
#include "shell/frmMainButn.h"
#include "shell/stores.h"

namespace pelk::db {
struct FieldInfo;
}

namespace pelk::reservations {

namespace {

constexpr int kColumns = 9;
constexpr ui::FontRole kRoomFont{"Arial", 14.25, true};
constexpr ui::FontRole kFloorFont{"Comic Sans MS", 12, true};

// Each of kMapFloors, in order.
struct Floor {
    ui::CommandButton frmMap::*button;
    const char* caption;
    const char* title;
    const char* flag;  // of tbSetInfor: True hides the floor's button
};

const std::array<Floor, kMapFloors.size()> kFloors = {{
    {&frmMap::cmdFlrA, "1st", "1st Floor", "szRA"},
    {&frmMap::cmdFlrB, "2nd", "2nd Floors", "szRB"},
    {&frmMap::cmdFlrC, "3rd Flr", "3rd Floors", "szRC"},
    {&frmMap::cmdFlrD, "4th Flr", "4th Floor", "szRD"},
    {&frmMap::cmdFlrE, "5th Flr", "5th Floor", "szMA"},
    {&frmMap::cmdFlrF, "6th Flr", "6th Floor", "szMB"},
    {&frmMap::cmdFlrG, "7th Flr", "7th Floor", "szRPty"},
}};

const std::initializer_list<ui::DesignProperty> kHiddenData = {{"Connect", "Access 2000;"}, {"Visible", false}};

const ui::FormDesign kDesign{
    {{"MDIChild", true}, {"Caption", ""}, {"Width", 13035}, {"Height", 8715}, {"BackColor", ui::color::kLightGreen}},
    {
        {"lblMode", {6720, 7320, 1215, 255}, {{"Visible", false}}},
        // The dates and their arrows stay hidden until the check-in or check-out road shows them.
        {"lblDIn",
         {840, 180, 915, 315},
         {{"Font", ui::font::kSans10Bold}, {"BackStyle", 0}, {"Caption", "Ck In:"}, {"Visible", false}}},
        {"txtDateIn", {1800, 120, 1455, 405}, {{"Font", ui::font::kSans12Bold}, {"Visible", false}}},
        {"cmdLess", {3300, 120, 375, 405}, {{"Caption", "<"}, {"Visible", false}}},
        {"cmdMore", {3720, 120, 375, 405}, {{"Caption", ">"}, {"Visible", false}}},
        {"lblDOut",
         {9180, 180, 975, 315},
         {{"Font", ui::font::kSans10Bold}, {"BackStyle", 0}, {"Caption", "Ck out:"}, {"Visible", false}}},
        {"txtDateOut", {10200, 120, 1455, 405}, {{"Font", ui::font::kSans12Bold}, {"Visible", false}}},
        {"cmdOLess", {11700, 120, 375, 405}, {{"Caption", "<"}, {"Visible", false}}},
        {"cmdOMore", {12120, 120, 375, 405}, {{"Caption", ">"}, {"Visible", false}}},
        {"lblFlrs",
         {5280, 120, 2655, 375},
         {{"Alignment", ui::kCenter}, {"Font", ui::FontRole{"Comic Sans MS", 15.75, true}}, {"BackStyle", 0}}},
        // The legend: a colour square of each state, and its name under it.
        {"Label1", {1920, 7440, 375, 255}, {{"BackColor", ui::color::kGreen}, {"BorderStyle", 1}}},
        {"Label4",
         {1620, 7710, 975, 255},
         {{"Caption", "Vacant"}, {"Alignment", ui::kCenter}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"Label2", {2880, 7440, 375, 255}, {{"BackColor", frmMap::kReserved}, {"BorderStyle", 1}}},
        {"Label5",
         {2580, 7710, 975, 255},
         {{"Caption", "Reserved"}, {"Alignment", ui::kCenter}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"Label3", {1920, 8040, 375, 255}, {{"BackColor", frmMap::kInHouse}, {"BorderStyle", 1}}},
        {"Label6",
         {1620, 8310, 975, 255},
         {{"Caption", "Check In"}, {"Alignment", ui::kCenter}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"Label8", {2880, 8040, 375, 255}, {{"BackColor", ui::color::kActiveTitleText}, {"BorderStyle", 1}}},
        {"Label9",
         {2580, 8310, 975, 255},
         {{"Caption", "Check Out"}, {"Alignment", ui::kCenter}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        // The word stands in the button's picture; until the pictures ship it is the caption.
        {"cmdClose", {0, 7920, 1635, 800}, {{"Style", 1}, {"Caption", "Close"}}},
        {"datRoom", {}, kHiddenData},
        {"datBak", {}, kHiddenData},
        {"datVRoom", {}, kHiddenData},
        {"datTable", {}, kHiddenData},
    }};

}  // namespace

frmMap::frmMap() : staysAt_(settings::kRoomPositions + 1), shownStay_(settings::kRoomPositions + 1, 0) {
    ui::applyDesign(*this, kDesign);

    for (int i = 1; i <= settings::kRoomPositions; ++i) {
        int row = (i - 1) / kColumns, column = (i - 1) % kColumns;
        ui::CommandButton& room = cmdRoom(i);
        room.Move(240 + 1440 * column, 720 + 1320 * row, 1000, 930);
        room.setFont(kRoomFont.font());
        room.setStyle(1);
        room.setBackColor(ui::color::kGreen);
        room.setVisible(false);
        ui::CommandButton& name = cmdName(i);
        name.Move(1440 * column, 1635 + 1320 * row, 1455, 315);
        name.setStyle(1);
        name.setBackColor(ui::color::kWhite);
        name.setVisible(false);
    }
    cmdRoom.onClick([this](int Index) { cmdRoom_Click(Index); });
    cmdName.onClick([this](int Index) { cmdName_Click(Index); });

    double left = 3600;
    for (const Floor& f : kFloors) {
        ui::CommandButton& button = this->*f.button;
        button.setCaption(f.caption);
        button.Move(left, 7680, 1300, 1005);
        button.setFont(kFloorFont.font());
        button.setStyle(1);
        button.setBackColor(ui::color::kMidGreen);
        left += 1320;
    }
    cmdFlrA.onClick([this] { cmdFlrA_Click(); });
    cmdFlrB.onClick([this] { cmdFlrB_Click(); });
    cmdFlrC.onClick([this] { cmdFlrC_Click(); });
    cmdFlrD.onClick([this] { cmdFlrD_Click(); });
    cmdFlrE.onClick([this] { cmdFlrE_Click(); });
    cmdFlrF.onClick([this] { cmdFlrF_Click(); });
    cmdFlrG.onClick([this] { cmdFlrG_Click(); });

    cmdClose.onClick([this] { cmdClose_Click(); });
    cmdLess.onClick([this] { cmdLess_Click(); });
    cmdMore.onClick([this] { cmdMore_Click(); });
    cmdOLess.onClick([this] { cmdOLess_Click(); });
    cmdOMore.onClick([this] { cmdOMore_Click(); });
}

// The room names, the stays and the open folios lie by the station's one rule; the floor flags
// are read from the program folder's copy, the one the rooms-by-floor screen keeps.
void frmMap::Form_Load() {
    settings::CentreForm(*this, 5, false);
    ui::setSources(*this, sources());
    if (db::Status read = datBak.Refresh(); !read) {
        datBak.report(read.error());
        return;
    }
    for (const Floor& f : kFloors) {
        auto hidden = datBak.Recordset().field(f.flag);
        if (hidden && !hidden->isNull() && hidden->toBool()) (this->*f.button).setVisible(false);
    }
}

std::vector<ui::DataSource<frmMap>> frmMap::sources() {
    return {
        {&frmMap::datTable, settings::ResolveDataPath(shell::kOpenFolioStore), std::string(shell::kOpenFolioTable)},
        {&frmMap::datVRoom, settings::ResolveDataPath(kReservationStore), std::string(kReservationTable)},
        {&frmMap::datRoom, settings::ResolveDataPath(settings::kStationStore), "tblRooms"},
        {&frmMap::datBak, os::programPath(settings::kMenuStore), "tbSetInfor"},
    };
}

void frmMap::readyToOpen() { ui::readyToRead(sources()); }

// Every return to the map shows the first floor, drawn anew, even when its button is hidden.
void frmMap::Form_Activate() { drawFloor(1); }

void frmMap::cmdFlrA_Click() { drawFloor(1); }
void frmMap::cmdFlrB_Click() { drawFloor(2); }
void frmMap::cmdFlrC_Click() { drawFloor(3); }
void frmMap::cmdFlrD_Click() { drawFloor(4); }
void frmMap::cmdFlrE_Click() { drawFloor(5); }
void frmMap::cmdFlrF_Click() { drawFloor(6); }
void frmMap::cmdFlrG_Click() { drawFloor(7); }

// Position i takes the room of the tblRooms row whose ID1 is exactly i. A store that fails on the
// way (a damaged page) is told once the floor is drawn from what could be read, naming its file:
// a floor short of rooms, or rooms shown vacant, is never passed off as the house.
void frmMap::drawFloor(int floor) {
    const Floor& f = kFloors[static_cast<std::size_t>(floor - 1)];
    lblFlrs.setCaption(f.title);
    HideAllRoomButtons();
    const MapFloor& rooms = kMapFloors[static_cast<std::size_t>(floor - 1)];
    std::vector<std::string> names(settings::kRoomPositions + 1);
    db::Status read = readFloorRooms(rooms.column, rooms.first, names);
    std::vector<int> shown;
    staysAt_.assign(settings::kRoomPositions + 1, {});
    for (int i = rooms.first; i <= settings::kRoomPositions; ++i) {
        position_ = i;
        ui::CommandButton& room = cmdRoom(i);
        room.setCaption(names[static_cast<std::size_t>(i)]);
        if (room.caption().empty()) continue;
        room.setVisible(true);
        shown.push_back(i);
    }
    db::Status stays = readFloorStays(shown);
    for (int i : shown) {
        position_ = i;
        ColourRoomButton();
    }
    // A stays store that could not be opened at all was told by its data control as the map loaded.
    if (read && !stays && datVRoom.isOpen()) read = stays;
    if (!read)
        ui::MsgBox("The room map could not be read whole. " + read.error().message() +
                       " Rooms may be missing from the map or shown vacant.",
                   ui::kCritical);
}

// The rows the data control read when it opened are walked once, rather than each position
// found by a statement of its own. As a find in the control's order would, the first row whose
// ID1 is exactly a position names its room ("07" and " 7" are no position).
// A store that could not be opened was told by the data control as the map loaded.
db::Status frmMap::readFloorRooms(const char* column, int first, std::vector<std::string>& names) {
    std::vector<bool> found(names.size(), false);
    ui::DataRecordset& rooms = datRoom.Recordset();
    if (!rooms.isOpen()) return {};
    const int id = rooms.fieldIndex("ID1"), name = rooms.fieldIndex(column);
    if (id < 0 || name < 0) return {};
    auto text = [&rooms](int field) -> db::Result<std::string> {
        auto v = rooms.field(field);
        if (!v) return v.error();
        return v->isNull() ? std::string() : v->toText();
    };
    db::Status st = rooms.MoveFirst();
    for (; st && !rooms.eof(); st = rooms.MoveNext()) {
        auto idText = text(id);
        if (!idText) return idText.error();
        std::optional<int> position = mapPosition(*idText);
        if (!position) continue;
        int i = *position;
        if (i < first || found[static_cast<std::size_t>(i)]) continue;
        found[static_cast<std::size_t>(i)] = true;
        auto room = text(name);
        if (!room) return room.error();
        names[static_cast<std::size_t>(i)] = std::move(*room);
    }
    if (!st && st.error().code != db::code::kNoCurrentRecord) return st;
    return {};
}

// Only the stays that can mark a room for the mode are asked for: those arriving on the check-in
// day, leaving on the check-out day, or those the collision rule can take against the map's stay.
// Without such a day (or with another mode) no stay marks a room. Each alternative names the rooms
// with its dates, so that the index on a room and a date serves it. A store that cannot be read
// leaves the rooms vacant: its data control told the clerk when it opened.
db::Status frmMap::readFloorStays(const std::vector<int>& positions) {
    staysAt_.resize(settings::kRoomPositions + 1);
    for (int i : positions) staysAt_[static_cast<std::size_t>(i)].clear();
    if (positions.empty()) return {};
    const std::string& mode = lblMode.caption();
    std::vector<std::string> dates;
    // A date field may hold a time of day too.
    auto onDay = [&dates](const char* field, std::string_view text) {
        if (auto day = core::parseDate(text))
            dates.push_back("[" + std::string(field) + "] >= " + db::dateLiteral(*day) + " AND [" + field + "] < " +
                            db::dateLiteral(core::addDays(*day, 1)));
    };
    if (mode == "ChkI") {
        onDay("szDate_in", txtDateIn.text());
    } else if (mode == "ChkO") {
        onDay("szDate_Out", txtDateOut.text());
    } else if (mode == "Reserv") {
        auto arrival = core::parseDate(txtDateIn.text());
        auto departure = core::parseDate(txtDateOut.text());
        if (arrival && departure) dates = collidingStaysCriteria("szDate_in", "szDate_Out", *arrival, *departure);
    }
    if (dates.empty()) return {};
    std::vector<std::string> names;
    for (int i : positions) names.push_back(cmdRoom(i).caption());
    std::string rooms = roomsCriterion("szRoom1", names), where;
    for (const std::string& d : dates) where += (where.empty() ? "(" : " OR (") + rooms + " AND " + d + ")";
    auto store = db::Database::open(datVRoom.databaseName());
    if (!store) return store.error();
    auto stays = store->openRecordset("SELECT szRoom1, szDate_in, szDate_Out, sLast_na, szID_type, szID_nu FROM " +
                                      std::string(kReservationTable) + " WHERE " + where);
    if (!stays) return stays.error();
    // Every row is read: taken at once, rather than the first alone and then the rest.
    if (stays->recordCount() == 0) {
        if (const db::Error* failed = stays->lastError()) return *failed;
        return {};
    }
    auto date = [&](int field) -> std::optional<core::Date> {
        auto value = stays->field(field);
        if (!value || value->isNull()) return std::nullopt;
        return core::parseDate(value->toText());
    };
    db::Status st = stays->MoveFirst();
    for (; st && !stays->eof(); st = stays->MoveNext()) {
        std::string room = stays->fieldText(0);
        auto row = stays->bookmark();
        if (!row) return row.error();
        RoomStay stay{date(1), date(2), stays->fieldText(3),
                      !stays->fieldText(4).empty() || !stays->fieldText(5).empty(), *row};
        for (int i : positions)
            if (sameRoom(room, cmdRoom(i).caption())) staysAt_[static_cast<std::size_t>(i)].push_back(stay);
    }
    return st;
}

void frmMap::HideAllRoomButtons() {
    for (int i = 1; i <= settings::kRoomPositions; ++i) {
        position_ = i;
        cmdRoom(i).setVisible(false);
        cmdName(i).setVisible(false);
    }
}

// The room starts vacant, which also clears what the floor drawn before left on its buttons;
// each of its stays that matches the mode marks it, and the last such in stored order decides.
void frmMap::ColourRoomButton() {
    MarkVacant();
    const std::string& mode = lblMode.caption();
    for (const RoomStay& stay : staysAt_[static_cast<std::size_t>(position_)]) {
        if (mode == "ChkI")
            MarkCheckInDay(stay);
        else if (mode == "ChkO")
            MarkCheckOutDay(stay);
        else if (mode == "Reserv")
            MarkOverlappingStay(stay);
    }
}

void frmMap::MarkCheckInDay(const RoomStay& stay) {
    auto day = core::parseDate(txtDateIn.text());
    if (stay.arrival && day && *stay.arrival == *day) MarkOccupied(stay);
}

void frmMap::MarkCheckOutDay(const RoomStay& stay) {
    auto day = core::parseDate(txtDateOut.text());
    if (!stay.departure || !day || *stay.departure != *day) return;
    shownStay_[static_cast<std::size_t>(position_)] = stay.row;
    cmdRoom(position_).setBackColor(kDueOut);
    ui::CommandButton& name = cmdName(position_);
    name.setBackColor(kDueOut);
    name.setCaption(stay.lastName);
    name.setVisible(true);
}

// Map dates that are not dates collide with nothing: the room stays as MarkVacant left it.
void frmMap::MarkOverlappingStay(const RoomStay& stay) {
    auto arrival = core::parseDate(txtDateIn.text());
    auto departure = core::parseDate(txtDateOut.text());
    if (!arrival || !departure) return;
    if (staysCollide({stay.arrival, stay.departure}, *arrival, *departure)) MarkOccupied(stay);
}

// Red while the stay is only reserved, yellow once the guest's identity document is recorded.
void frmMap::MarkOccupied(const RoomStay& stay) {
    shownStay_[static_cast<std::size_t>(position_)] = stay.row;
    ui::CommandButton& name = cmdName(position_);
    name.setVisible(true);
    name.setCaption(stay.lastName);
    ui::Color colour = stay.documented ? kInHouse : kReserved;
    cmdRoom(position_).setBackColor(colour);
    name.setBackColor(colour);
}

void frmMap::MarkVacant() {
    shownStay_[static_cast<std::size_t>(position_)] = 0;
    cmdRoom(position_).setBackColor(kVacant);
    cmdName(position_).setVisible(false);
}

// ---- Choosing a room ----

// An occupied room opens the room screen over the map, with the room's open folio and its guest's
// stay; a vacant room is booked: in reservation mode on the reservation screen, over the map,
// with the map's stay; in check-in and check-out mode the guest first gets stay dates on the
// picker.
//
// The map may be minutes old, and other stations check guests in and out meanwhile: a room opens
// only as the map showed it. An occupied room is read again and opens on the stay the map showed;
// a room whose guest has gone opens nothing (a room screen without its room would take money onto
// a folio no room leads to). A vacant room about to be booked is read again too.
void frmMap::cmdRoom_Click(int Index) {
    ui::CommandButton& button = cmdRoom(Index);
    std::string room = button.caption();
    // Another station may have opened a folio since the map was loaded.
    (void)datTable.Refresh();
    auto taken = [&button] {
        ui::Color state = button.backColor();
        return state == kReserved || state == kInHouse || state == kDueOut;
    };
    const std::string& mode = lblMode.caption();
    bool shownTaken = taken();
    db::Bookmark shown = shownStay_[static_cast<std::size_t>(Index)];
    if (shownTaken || mode == "Reserv") {
        if (!ReadRoomAgain(Index)) return;
        db::Bookmark now = shownStay_[static_cast<std::size_t>(Index)];
        if (shownTaken && (!taken() || now != shown)) {
            TellRoomChanged("The guest of this room has been checked out at another station.");
            return;
        }
        if (!shownTaken && taken()) {
            TellRoomChanged("This room has been booked at another station for these nights.");
            return;
        }
    }
    if (shownTaken) {
        if (!OpenOccupiedRoom(Index, shown))
            TellRoomChanged("The guest of this room has been checked out at another station.");
        return;
    }
    if (mode == "Reserv") {
        frmReservAdd& booking = ui::forms().get<frmReservAdd>();
        booking.txtDateIn.setText(txtDateIn.text());
        booking.txtDateOut.setText(txtDateOut.text());
        booking.txtRoom1.setText(room);
        booking.lblForm.setCaption("Reservation Form");
        booking.Show();
    } else if (mode == "ChkI" || mode == "ChkO") {
        ui::forms().get<frmChkDate>().Show();
        Unload();
    }
}

bool frmMap::ReadRoomAgain(int Index) {
    if (db::Status read = readFloorStays({Index}); !read) {
        ui::MsgBox("The room could not be read: " + read.error().message(), ui::kExclamation);
        return false;
    }
    position_ = Index;
    ColourRoomButton();
    return true;
}

void frmMap::TellRoomChanged(const char* what) {
    ui::MsgBox(what, ui::kExclamation);
    RedrawCurrentFloor();
}

// The folio and the guest are those of this very room: by a prefix, room 10 would open room
// 101's folio. The stay is the row the map coloured the room by, read afresh: a stay booked after
// the map's store was first read is found too.
bool frmMap::OpenOccupiedRoom(int Index, db::Bookmark stay) {
    std::string room = cmdRoom(Index).caption();
    ui::DataRecordset& stays = datVRoom.Recordset();
    db::Status found = stays.setBookmark(stay);
    if (!found) {
        found = datVRoom.Refresh();
        if (found) found = stays.setBookmark(stay);
    }
    if (!found) return false;
    // The room screen is the folio's, a later part: it is reached by name and handed the stay and
    // the open folio as one value, from which it fills its own boxes.
    ui::Form& screen = ui::forms().byName(kRoomScreen);
    ui::DataRecordset& folios = datTable.Recordset();
    std::string byRoom = roomCriterion("sz_Table", room);
    OccupiedRoom occupied = StayFromReservation();
    if (db::Status open = folios.FindFirst(byRoom); open && !folios.noMatch())
        occupied.folio =
            OpenFolio{folios.fieldText("sz_waiter"), folios.fieldText("sz_Table"), folios.fieldText("sz_Chk")};
    auto& takes = dynamic_cast<TakesStay&>(screen);
    takes.takeStay(occupied);
    if (takes.mayOpen()) screen.Show();
    return true;
}

// Every field of the row goes, a Null one left out: which of them the room screen shows is its
// own to say.
OccupiedRoom frmMap::StayFromReservation() {
    ui::DataRecordset& stay = datVRoom.Recordset();
    OccupiedRoom occupied;
    const std::vector<db::FieldInfo>& fields = stay.fields();
    for (int k = 0; k < static_cast<int>(fields.size()); ++k) {
        auto value = stay.field(k);
        if (!value || value->isNull()) continue;
        occupied.reservation.fields.emplace_back(fields[k].name, value->toText());
    }
    if (auto row = stay.bookmark()) occupied.row = *row;
    return occupied;
}

void frmMap::cmdName_Click(int Index) { cmdRoom_Click(Index); }

// ---- The date arrows ----

// A box that holds no date is left alone, and nothing is redrawn.
void frmMap::moveDate(ui::TextBox& box, int days) {
    auto date = core::parseDate(box.text());
    if (!date) return;
    box.setText(core::shortDate(core::addDays(*date, days)));
    RedrawCurrentFloor();
}

void frmMap::cmdLess_Click() { moveDate(txtDateIn, -1); }
void frmMap::cmdMore_Click() { moveDate(txtDateIn, 1); }
void frmMap::cmdOLess_Click() { moveDate(txtDateOut, -1); }
void frmMap::cmdOMore_Click() { moveDate(txtDateOut, 1); }

// Before any floor is drawn the title matches none, and nothing is drawn.
void frmMap::RedrawCurrentFloor() {
    for (std::size_t i = 0; i < kFloors.size(); ++i) {
        if (lblFlrs.caption() == kFloors[i].title) {
            drawFloor(static_cast<int>(i) + 1);
            return;
        }
    }
}

// Entered from the main panel the map goes back to it; entered from the stay-date picker, to a
// fresh picker.
void frmMap::cmdClose_Click() {
    if (tag() == "Chk In" || tag() == "Chk Out")
        ui::forms().get<shell::frmMainButn>().Show();
    else
        ui::forms().get<frmChkDate>().Show();
    Unload();
}

}  // namespace pelk::reservations
