/*
 * Prints a shift summary and an income statement as text lines on the printer from
 * print::printer(), returning what EndDoc answers. Amounts arrive already formatted as strings, so
 * the code only pads labels and joins text.
 */
#include "reports/printouts.h"

#include <string>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/print/printer.h"

namespace pelk::reports {

std::string PrintShiftSummary(const ShiftSummary& shift) {
    print::Printer& p = print::printer();
    // Courier New is fixed-width, so the spaces padding each label below line up the colons.
    p.FontSize = 14;
    p.FontName = "Courier New";
    p.print("          Date: " + core::shortDate(core::clock::today()));
    p.print();
    p.print("Shift starting: " + shift.start);
    p.print(" Shift closing: " + shift.close);
    p.print(std::string(25, '-'));
    p.print();
    p.print("   Sub Total: " + shift.subTotal);
    p.print("   Tax Total: " + shift.taxTotal);
    p.print(" Total Sales: " + shift.totalSales);
    p.print();
    p.print("Cash Received: " + shift.cashReceived);
    p.print("Credit Card: " + shift.creditCard);
    p.print("     Coupon: " + shift.coupon);
    p.print();
    p.print("Total Received: " + shift.totalReceived);
    return p.EndDoc("the shift summary");
}

// Sets no font, so it prints in whatever font the printer last held.
std::string PrintIncomeStatement(const IncomeStatement& statement) {
    print::Printer& p = print::printer();
    p.print();
    p.print();
    p.print("       Income Statement");
    p.print("             For");
    p.print("       " + statement.company);
    p.print();
    p.print();
    p.print("FROM: " + statement.from + " TO:" + statement.to);
    p.print();
    p.print("Sales  ------ $" + statement.sales);
    p.print("Total of Sales        $" + statement.totalSales);
    p.print();
    // Name and amount are joined with no padding; the name's own leader decides where the dollar
    // sign falls.
    for (const ExpenseLine& e : statement.expenses) p.print(e.name + "$" + e.amount);
    p.print("Total Expenses        $" + statement.totalExpenses);
    p.print();
    p.print();
    p.print("Net Income            $" + statement.netIncome);
    return p.EndDoc("the income statement");
}

}  // namespace pelk::reports
