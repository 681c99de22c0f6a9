// The card slip is made from values: the tender gathers them, the slip needs no screen.

#include "payment/card_slip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::payment {
namespace {

class CardSlipPrintout : public test::ScreenTest {};

// Two copies, each the store's header, the check and its server where there are any, the time it
// printed, the card as a slip may show it and the amount; a return says so over its total.
TEST_F(CardSlipPrintout, TwoCopiesAreMadeFromTheValuesAlone) {
    CardSlip slip{
        {"Pelk Inn", "Tel: 555-0100", "Fax: 555-0101"}, "120", "Ann", "Visa", "1111", "A1B2C3", false, "$58.00"};
    const std::vector<std::string> tail = {
        "", "Card Type: Visa", "Account #: xxxx xxxx 1111", "Exp Date : xx/xx", "Auth Code: A1B2C3", ""};
    const std::vector<std::string> foot = {"",
                                           "Tip Amount: ......................",
                                           "",
                                           "Total:............................",
                                           "",
                                           "X ................................",
                                           "",
                                           "  I agree to pay above",
                                           "total amount according to",
                                           "card issuer agreement.",
                                           "",
                                           "  Thank You Come Again"};
    auto expected = [&](const std::vector<std::string>& head, const std::string& total) {
        std::vector<std::string> lines = {"Pelk Inn", "Tel: 555-0100", "Fax: 555-0101", ""};
        lines.insert(lines.end(), head.begin(), head.end());
        lines.insert(lines.end(), {"Date: 1/5/2026", "Time: 9:00:00 AM"});
        lines.insert(lines.end(), tail.begin(), tail.end());
        lines.push_back(total);
        lines.insert(lines.end(), foot.begin(), foot.end());
        return lines;
    };
    struct Case {
        const char* name;
        std::string check, server;
        bool isReturn;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a sale on a check", "120", "Ann", false, expected({"Check: 120", "Server: Ann"}, "Total: $58.00")},
        {"a return at the desk", "", "", true, expected({}, "Return Total: $58.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slip.check = c.check;
        slip.server = c.server;
        slip.isReturn = c.isReturn;
        const std::size_t before = print::journal().documents.size();
        EXPECT_EQ(PrintCardSlip(slip), "");
        ASSERT_EQ(print::journal().documents.size(), before + 2);
        for (std::size_t copy = before; copy < before + 2; ++copy) {
            const print::PrintedDocument& page = print::journal().documents[copy];
            EXPECT_EQ(page.texts(), c.lines);
            EXPECT_EQ(page.lines.front().fontSize, 12);
            EXPECT_EQ(page.lines[1].fontSize, 9);
            const print::PrintedLine& total = page.lines[c.lines.size() - foot.size() - 1];
            EXPECT_TRUE(total.bold);
            EXPECT_EQ(total.fontSize, 18);
        }
    }
    // A printer that cannot take it: the failure is answered, for the tender to tell once.
    print::setConfiguredPrinters({{"Pole", "COM1:"}});
    print::setCurrentPrinter(print::PrinterInfo{"Pole", "COM1:"});
    EXPECT_NE(PrintCardSlip(slip), "");

    EXPECT_FALSE(ui::forms().isLoaded("frmTender"));
    EXPECT_FALSE(ui::forms().isLoaded("frmInfor"));
    EXPECT_TRUE(prompts().empty());
}

}  // namespace
}  // namespace pelk::payment
