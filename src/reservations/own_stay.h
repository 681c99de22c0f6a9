#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"

namespace pelk::reservations {

// What a screen working on one guest's stay keeps of it: the reservation row by its identity, so
// that its saves and its check-out never write another guest's row. The room map hands the row it
// found to the screen an occupied room opens (OccupiedRoom), which keeps it through this.
class OwnStay {
public:
    virtual ~OwnStay() = default;

    void keepOwnStay(db::Bookmark stay) { ownStay_ = stay; }

protected:
    // Empty until a stay was handed over.
    std::optional<db::Bookmark> ownStay_;
};

// The open folio of an occupied room as the room table holds it.
struct OpenFolio {
    std::string clerk;
    std::string table;
    std::string number;
};

// A reservation row as a value: each field's text as a screen shows it, by the name the store
// gives it, in stored order. A Null field is absent, so a screen filled from it leaves that box
// as it was.
struct ReservationRecord {
    std::vector<std::pair<std::string, std::string>> fields;
    // Found without regard to case, as the stores find fields; null when absent.
    const std::string* field(std::string_view name) const;
};

// What the room map hands the screen an occupied room opens on, as one value: the guest's
// reservation row as stored and that row's identity (so that the screen's saves and its check-out
// write that row alone), and the room's open folio when it has one. The screen fills its own boxes
// from it; the map names none of them.
struct OccupiedRoom {
    ReservationRecord reservation;
    std::optional<db::Bookmark> row;
    std::optional<OpenFolio> folio;
};

// The screen an occupied room opens on, a later part's screen the map reaches only by name, takes
// the room through this before it is shown; it recalls the open folio when it is shown.
class TakesStay {
public:
    virtual ~TakesStay() = default;

    virtual void takeStay(const OccupiedRoom& room) = 0;
    // Asked once the room is handed over, before the screen is shown: false when the screen will
    // not open on it (it has told the clerk why).
    virtual bool mayOpen() { return true; }
};

}  // namespace pelk::reservations
