// The shift summary and the income statement are made from values: the screens gather them, the
// printouts need no screen.

#include "reports/printouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::reports {
namespace {

class ReportPrintouts : public test::ScreenTest {
protected:
    // The lines of the one document `print` makes, "" for its failure when it makes none.
    template <class Print>
    std::vector<std::string> printed(Print print) {
        // Counts documents first; a print returning anything but "" fails the test, and anything
        // other than one new document yields an empty list.
        const std::size_t before = print::journal().documents.size();
        EXPECT_EQ(print(), "");
        if (print::journal().documents.size() != before + 1) return {};
        return print::journal().documents.back().texts();
    }
};

TEST_F(ReportPrintouts, TheShiftSummaryIsMadeFromItsAmounts) {
    // The shift's values arrive as already formatted strings and are printed as given, apart from
    // the date, which the summary adds itself.
    const ShiftSummary shift{"7:00 AM", "3:00 PM", "1,177.78", "56.78",   "1,234.56",
                             "800.00",  "400.00",  "34.56",    "1,234.56"};
    EXPECT_EQ(
        printed([&] { return PrintShiftSummary(shift); }),
        (std::vector<std::string>{"          Date: 1/5/2026", "", "Shift starting: 7:00 AM", " Shift closing: 3:00 PM",
                                  "-------------------------", "", "   Sub Total: 1,177.78", "   Tax Total: 56.78",
                                  " Total Sales: 1,234.56", "", "Cash Received: 800.00", "Credit Card: 400.00",
                                  "     Coupon: 34.56", "", "Total Received: 1,234.56"}));
    // The summary's first line is set in Courier New at size 14.
    EXPECT_EQ(print::journal().documents.back().lines.front().fontName, "Courier New");
    EXPECT_EQ(print::journal().documents.back().lines.front().fontSize, 14);

    // With Pole on COM1 as current the print fails and returns its message instead of prompting,
    // and the shift screen is never loaded.
    print::setConfiguredPrinters({{"Pole", "COM1:"}});
    print::setCurrentPrinter(print::PrinterInfo{"Pole", "COM1:"});
    EXPECT_NE(PrintShiftSummary(shift), "");
    EXPECT_FALSE(ui::forms().isLoaded("frmRepDy"));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ReportPrintouts, TheIncomeStatementIsMadeFromItsAmountsInTheirOrder) {
    // The expense labels carry their own padding and dashes and are printed verbatim, each amount
    // following its label with "$" before it, in the order given.
    IncomeStatement statement{"Pelk Inn",  "1/1/2026",
                              "1/31/2026", "5,000.00",
                              "5,000.00",  {{"Auto Expenses         ", "100.00"}, {"Bank Expenses ------- ", "20.00"}},
                              "120.00",    "4,880.00"};
    EXPECT_EQ(printed([&] { return PrintIncomeStatement(statement); }),
              (std::vector<std::string>{"", "", "       Income Statement", "             For", "       Pelk Inn", "",
                                        "", "FROM: 1/1/2026 TO:1/31/2026", "", "Sales  ------ $5,000.00",
                                        "Total of Sales        $5,000.00", "", "Auto Expenses         $100.00",
                                        "Bank Expenses ------- $20.00", "Total Expenses        $120.00", "", "",
                                        "Net Income            $4,880.00"}));
    // Printing the statement from values loads no income statement screen.
    EXPECT_FALSE(ui::forms().isLoaded("frmReports"));
    EXPECT_TRUE(prompts().empty());
}

}  // namespace
}  // namespace pelk::reports
