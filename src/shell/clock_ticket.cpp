/*
 * Prints a clock ticket as one line at size 9 and closes the document, answering the printer's
 * failure text.
 */
#include "shell/clock_ticket.h"

#include <string>

#include "platform/print/printer.h"

namespace pelk::shell {

std::string PrintClockTicket(const ClockTicket& ticket) {
    print::Printer& p = print::printer();
    p.FontSize = 9;
    p.print(ticket.employee + (ticket.clockOut ? " Check Out At " : " Check In At ") + ticket.time);
    if (ticket.clockOut) p.print();
    return p.EndDoc("the clock ticket");
}

}  // namespace pelk::shell
