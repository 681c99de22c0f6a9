#pragma once

#include <string>
#include <vector>

namespace pelk::reports {

// A shift's sales as the sales report shows them, each amount in its shown form.
struct ShiftSummary {
    std::string start;
    std::string close;
    std::string subTotal;
    std::string taxTotal;
    std::string totalSales;
    std::string cashReceived;
    std::string creditCard;
    std::string coupon;
    std::string totalReceived;
};

// Prints the summary, dated today, on the current printer. Answers the printer's failure, or ""
// when it went.
std::string PrintShiftSummary(const ShiftSummary& shift);

// One line of an income statement's expenses: its printed name, leader included, and its amount.
struct ExpenseLine {
    std::string name;
    std::string amount;
};

// A period's income as the income statement shows it, each amount in its shown form.
struct IncomeStatement {
    std::string company;
    std::string from;
    std::string to;
    std::string sales;
    std::string totalSales;
    std::vector<ExpenseLine> expenses;
    std::string totalExpenses;
    std::string netIncome;
};

// Prints the statement on the current printer in its current font. Answers the printer's
// failure, or "" when it went.
std::string PrintIncomeStatement(const IncomeStatement& statement);

}  // namespace pelk::reports
