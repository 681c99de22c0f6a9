// The clock ticket is made from values: the clock screen gathers them, the printout needs no screen.

#include "shell/clock_ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::shell {
namespace {

class ClockTicketPrintout : public test::ScreenTest {};

TEST_F(ClockTicketPrintout, IsMadeFromTheEmployeeAndTheTime) {
    struct Case {
        ClockTicket ticket;
        std::vector<std::string> lines;
    };
    // A check-out ticket ends with an empty line; a check-in ticket does not.
    const std::vector<Case> cases = {
        {{"Ann", "9:00:00 AM", false}, {"Ann Check In At 9:00:00 AM"}},
        {{"Ann", "5:30:15 PM", true}, {"Ann Check Out At 5:30:15 PM", ""}},
    };
    for (const Case& c : cases) {
        const std::size_t before = print::journal().documents.size();
        EXPECT_EQ(PrintClockTicket(c.ticket), "");
        ASSERT_EQ(print::journal().documents.size(), before + 1);
        const print::PrintedDocument& printed = print::journal().documents.back();
        EXPECT_EQ(printed.texts(), c.lines);
        // The first line of each ticket is printed at font size 9.
        EXPECT_EQ(printed.lines.front().fontSize, 9);
    }

    // With a pole printer on COM1: as the current printer, the call returns a non-empty text
    // instead of "". It still loads no clock screen and raises no prompt.
    print::setConfiguredPrinters({{"Pole", "COM1:"}});
    print::setCurrentPrinter(print::PrinterInfo{"Pole", "COM1:"});
    EXPECT_NE(PrintClockTicket({"Ann", "9:00:00 AM", false}), "");
    EXPECT_FALSE(ui::forms().isLoaded("frmTimer"));
    EXPECT_TRUE(prompts().empty());
}

}  // namespace
}  // namespace pelk::shell
