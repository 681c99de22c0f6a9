#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "settings/handoffs.h"
#include "setup/steps.h"

// The set-up wizard's hand-offs (see settings/handoffs.h): its steps show each other by the names
// of its road (steps.h), and the menu-sections step goes on in the menu's item detail editor.

namespace pelk::setup {

// The item detail editor, shown on the wizard's road with its Exit.
inline constexpr settings::HandoffTarget kItemEditorExit{"frmEDes", "cmdExit", "Visible"};

namespace detail {
constexpr std::size_t namesOnRoad() {
    std::size_t n = 0;
    for (const StepLinks& links : kWizardRoad)
        for (std::string_view name : {links.step, links.back, links.next}) n += name.empty() ? 0 : 1;
    return n;
}
}  // namespace detail

inline constexpr auto kHandoffTargets = [] {
    std::array<settings::HandoffTarget, detail::namesOnRoad() + 1> all{};
    std::size_t next = 0;
    for (const StepLinks& links : kWizardRoad)
        for (std::string_view name : {links.step, links.back, links.next})
            if (!name.empty()) all[next++] = {name};
    all[next] = kItemEditorExit;
    return all;
}();

}  // namespace pelk::setup
