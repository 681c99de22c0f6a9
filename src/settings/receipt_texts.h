#pragma once

#include <array>
#include <string>

namespace pelk::settings {

// What the store settings give every printed invoice and check: the header lines over it, the
// ending notes under it and the plan that chooses them, as the settings hold them now.
struct ReceiptTexts {
    std::array<std::string, 3> header;
    // The header mode prints the first two notes under every printout.
    bool printFirstNotes = false;
    std::array<std::string, 2> firstNotes;
    // Printed only under a subtotal above the plan; a blank one is kept as "-".
    std::string plan;
    std::array<std::string, 4> planNotes;
    // The "Auto" free-item setting keeps the items in the bold of the heading above them.
    bool itemsKeepBold = false;
    bool secondTax = false;
};

}  // namespace pelk::settings
