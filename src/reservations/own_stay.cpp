/*
 * Finds a reservation field by name without regard to case; the first of repeated names wins.
 */
#include "reservations/own_stay.h"

#include <type_traits>

#include "platform/core/text.h"

namespace pelk::reservations {

const std::string* ReservationRecord::field(std::string_view name) const {
    for (const auto& [stored, text] : fields)
        if (core::text::equalsNoCase(stored, name)) return &text;
    return nullptr;
}

}  // namespace pelk::reservations
