/*
 * Prints a card slip twice on the shared printer, each copy with its own date and time, a masked
 * card number and lines for tip, total and signature. It answers the first printer failure's text,
 * or "" when both copies went.
 */
#include "payment/card_slip.h"

#include <string>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/print/printer.h"

namespace pelk::payment {

std::string PrintCardSlip(const CardSlip& slip) {
    std::string failed;
    for (int copy = 0; copy < 2; ++copy) {
        // The printer's font, size and boldness are set again at the top of each copy, so both
        // copies start alike.
        print::Printer& p = print::printer();
        p.PrintQuality = 300;
        p.FontName = "courier new";
        p.PrintQuality = -2;
        p.FontSize = 12;
        p.print(slip.header[0]);
        p.FontSize = 9;
        p.print(slip.header[1]);
        p.print(slip.header[2]);
        p.print();
        if (!slip.check.empty()) p.print("Check: " + slip.check);
        if (!slip.server.empty()) p.print("Server: " + slip.server);
        p.print("Date: " + core::shortDate(core::clock::today()));
        p.print("Time: " + core::longTime(core::clock::timeOfDay()));
        p.print();
        p.print("Card Type: " + slip.cardType);
        // Only the last four digits appear, and the expiry is always printed masked.
        p.print("Account #: xxxx xxxx " + slip.lastFour);
        p.print("Exp Date : xx/xx");
        p.print("Auth Code: " + slip.approvalCode);
        p.print();
        p.FontBold = true;
        p.FontSize = 18;
        // The total is printed bold at size 18; size 12 and normal weight are restored before the
        // tip and signature lines.
        p.print((slip.isReturn ? "Return Total: " : "Total: ") + slip.total);
        p.FontSize = 12;
        p.FontBold = false;
        p.print();
        p.print("Tip Amount: ......................");
        p.print();
        p.print("Total:............................");
        p.print();
        p.print("X ................................");
        p.print();
        p.print("  I agree to pay above");
        p.print("total amount according to");
        p.print("card issuer agreement.");
        p.print();
        p.print("  Thank You Come Again");
        // Both copies are tried; the clerk hears of a printer fault once.
        if (std::string why = p.EndDoc("the card receipt"); !why.empty() && failed.empty()) failed = why;
    }
    return failed;
}

}  // namespace pelk::payment
