#pragma once

#include <string_view>

#include "settings/handoffs.h"

// The folio's hand-offs (see settings/handoffs.h): the payment screens are a later part's.

namespace pelk::folio {

using settings::HandoffTarget;

// The split-check screen, shown waiting over the room screen.
inline constexpr std::string_view kSplitScreen = "frmSplit";

// The tender screen, filled with the guest's card on file and the folio's total.
inline constexpr std::string_view kTenderScreen = "frmTender";
inline constexpr HandoffTarget kTenderCardNumber{kTenderScreen, "txtCardNu", "Text"};
inline constexpr HandoffTarget kTenderCardType{kTenderScreen, "txtCardType", "Text"};
inline constexpr HandoffTarget kTenderExpiry{kTenderScreen, "txtExp", "Text"};
inline constexpr HandoffTarget kTenderCode{kTenderScreen, "txtCVC", "Text"};
inline constexpr HandoffTarget kTenderPaid{kTenderScreen, "txtPaid", "Text"};
inline constexpr HandoffTarget kTenderTotal{kTenderScreen, "txtEnding", "Text"};
inline constexpr HandoffTarget kTenderSameAddress{kTenderScreen, "chkSame", "Value"};
inline constexpr HandoffTarget kTenderAddress{kTenderScreen, "txtAddress", "Text"};
inline constexpr HandoffTarget kTenderZip{kTenderScreen, "txtZip", "Text"};

inline constexpr auto kHandoffTargets =
    settings::handoffList(kSplitScreen, kTenderScreen, kTenderCardNumber, kTenderCardType, kTenderExpiry, kTenderCode,
                          kTenderPaid, kTenderTotal, kTenderSameAddress, kTenderAddress, kTenderZip);

}  // namespace pelk::folio
