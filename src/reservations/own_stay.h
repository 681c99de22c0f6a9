#pragma once

#include <optional>
#include <string>

#include "platform/db/recordset.h"

namespace pelk::reservations {

// What a screen working on one guest's stay keeps of it: the reservation row by its identity, so
// that its saves and its check-out never write another guest's row. The room map hands the row it
// found through this to the screen an occupied room opens, a later part's screen it reaches only
// by name.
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

// The screen an occupied room opens on takes the room's open folio through this, as it takes the
// stay through OwnStay, and recalls it from the order book when it is shown.
class ReopensFolio {
public:
    virtual ~ReopensFolio() = default;

    virtual void reopenFolio(const OpenFolio& folio) = 0;
    // Asked once the folio and the stay are handed over, before the screen is shown: false when
    // the screen will not open on them (it has told the clerk why).
    virtual bool mayOpen() { return true; }
};

}  // namespace pelk::reservations
