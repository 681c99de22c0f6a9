#pragma once

#include <array>
#include <string>

namespace pelk::payment {

// What a card slip prints: the store's header lines, the check and its server where there are
// any, the card as far as a slip may show it, and the amount charged or returned.
struct CardSlip {
    std::array<std::string, 3> header;
    std::string check;
    std::string server;
    std::string cardType;
    std::string lastFour;
    std::string approvalCode;
    bool isReturn = false;
    std::string total;
};

// Prints the slip twice, the store's copy and the guest's, each dated as it prints, on the
// current printer. Answers the first printer failure, or "" when both went.
std::string PrintCardSlip(const CardSlip& slip);

}  // namespace pelk::payment
