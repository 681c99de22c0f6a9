#pragma once

#include <string_view>

#include "settings/handoffs.h"

// The menu's hand-offs (see settings/handoffs.h): the set-up wizard is a later part's.

namespace pelk::menu {

// The wizard's first step holds the country the item editor shows its signs for.
inline constexpr settings::HandoffTarget kWizardCountry{"frmRegister", "cmbCountry", "Text"};
// The wizard's menu-sections step, shown again when the item editor closes on the wizard's road.
inline constexpr std::string_view kWizardSections = "frmRegister3";

inline constexpr auto kHandoffTargets = settings::handoffList(kWizardCountry, kWizardSections);

}  // namespace pelk::menu
