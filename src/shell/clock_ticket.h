#pragma once

#include <string>

namespace pelk::shell {

// What a clock ticket prints: who clocked in or out, and at what time as the clock showed it.
struct ClockTicket {
    std::string employee;
    std::string time;
    bool clockOut = false;
};

// Prints the ticket on the current printer; a clock-out's ticket ends with an empty line. Answers
// the printer's failure, or "" when it went.
std::string PrintClockTicket(const ClockTicket& ticket);

}  // namespace pelk::shell
