#pragma once
// The room screen's reading and writing of its amount boxes, shared by its files.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/format.h"
#include "platform/core/money.h"

namespace pelk::folio::rooms {

inline std::optional<core::Money> amountOf(std::string_view text) { return core::Money::parse(text); }

inline std::string formatted(core::Money m) { return core::format(m, core::kAmountFormat); }

}  // namespace pelk::folio::rooms
