#pragma once

#include <functional>
#include <string>

#include "platform/core/money.h"

namespace pelk::folio {

// What a screen working on a room screen's folio (the tender) reports back, as a value the room
// screen acts on.
struct FolioNews {
    enum class Kind {
        HeaderGiven,          // a payment gave the folio its header, numbered `number`
        CardPosted,           // a card payment of `amount` stands on folio `number`
        CheckedOutElsewhere,  // the guest was checked out at another station
    };
    Kind kind;
    std::string number;
    core::Money amount;
};

// The room screen's side of its folio while it is open: which folio it shows now, and what it does
// with news of it. A screen handed the link holds it weakly, so news for a room screen closed since
// reaches nobody.
struct FolioLink {
    std::function<std::string()> shownNumber;
    std::function<void(const FolioNews&)> hear;
};

}  // namespace pelk::folio
