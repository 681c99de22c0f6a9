#include "bench/money_bench/bench.h"
#include "folio/stores.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "reports/expenses.h"
#include "reports/frmRepDy.h"
#include "reports/frmReports.h"

// The sales report (a clerk's code typed, the front desk over a year) and the income statement.
namespace pelk::bench {

namespace {

const char* const kAmount = "###,###,##0.00";

std::string amountText(double sum) { return core::format(core::Money::fromDouble(sum), kAmount); }

// The report's boxes for the orders of a condition over the range: the count, then the total.
std::string salesShown(reports::frmRepDy& f) { return f.txtChk.text() + " " + f.txtAmount.text(); }

// The same straight from the book: the five sums and the count in one query, and the first page
// of the list (the rows a grid shows). `condition` takes the value as ?1.
std::string rawSales(sqlite3* book, const std::string& condition, const std::string& value, const core::Date& from,
                     const core::Date& to) {
    std::string where = condition + " AND Date BETWEEN ?2 AND ?3";
    std::string shown;
    {
        Query q(book,
                "SELECT count(*), total(Total), total(Tax), total(Receive), total(szCard_amt), total(szCoupon_amt) "
                "FROM tblZu_Order WHERE " +
                    where);
        q.bind(1, value).bind(2, isoDate(from)).bind(3, isoDate(to));
        q.step();
        shown = q.integer(0) > 0 ? std::to_string(q.integer(0)) + " " + amountText(q.real(1)) : "0.00 0.00";
    }
    Query page(book, "SELECT * FROM tblZu_Order WHERE " + where + " ORDER BY rowid LIMIT 25");
    page.bind(1, value).bind(2, isoDate(from)).bind(3, isoDate(to));
    page.run();
    return shown;
}

const char* const kByClerk = "ID = ?1";

reports::frmRepDy& salesOverTheYear(const Plan& plan) {
    auto& f = show<reports::frmRepDy>();
    setText(f.txtFrom, shortDate(yearAgo(plan)));
    setText(f.txtTo, shortDate(plan.today));
    return f;
}

// A clerk's code typed key by key into the sales report, every key a view, then the box emptied.
class SalesByClerk : public Case {
public:
    void setUp(Station& s) override { salesOverTheYear(s.plan()); }
    double ours(Station&) override {
        auto& f = loaded<reports::frmRepDy>();
        std::string typed;
        double ms = timed([&] {
            type(f.txtID, Plan::kSalesClerk);
            typed = salesShown(f);
            setText(f.txtID, "");
        });
        oursSays = typed + " / " + salesShown(f);
        return ms;
    }
    double raw(Station& s) override {
        sqlite3* book = s.raw(folio::kOrderBook);
        const std::string code = Plan::kSalesClerk;
        std::string typed, emptied;
        double ms = timed([&] {
            for (std::size_t k = 1; k <= code.size(); ++k)
                typed = rawSales(book, kByClerk, code.substr(0, k), yearAgo(s.plan()), s.plan().today);
            emptied = rawSales(book, kByClerk, "", yearAgo(s.plan()), s.plan().today);
        });
        rawSays = typed + " / " + emptied;
        return ms;
    }
};

// The sales report's "All": the front desk's folios of the year.
class SalesOfTheYear : public Case {
public:
    void setUp(Station& s) override { salesOverTheYear(s.plan()); }
    double ours(Station&) override {
        auto& f = loaded<reports::frmRepDy>();
        double ms = timed([&] { click(f.cmdTotal); });
        oursSays = salesShown(f);
        return ms;
    }
    double raw(Station& s) override {
        return timed(
            [&] { rawSays = rawSales(s.raw(folio::kOrderBook), kFrontDesk, "Zu", yearAgo(s.plan()), s.plan().today); });
    }
};

// The income statement over the year: the sixteen expense sums and the three sales channels, the
// front desk's folios counted with dine-in.
class IncomeStatement : public Case {
public:
    void setUp(Station& s) override {
        auto& f = show<reports::frmReports>();
        setText(f.txtFrom, shortDate(yearAgo(s.plan())));
        setText(f.txtTo, shortDate(s.plan().today));
    }
    double ours(Station&) override {
        auto& f = loaded<reports::frmReports>();
        double ms = timed([&] { click(f.comReport); });
        oursSays = "expenses " + f.lblTOE.caption() + ", sales " + f.lblSales.caption();
        return ms;
    }
    double raw(Station& s) override {
        double expenses = 0, sales = 0;
        const std::string from = isoDate(yearAgo(s.plan())), to = isoDate(s.plan().today);
        double ms = timed([&] {
            expenses = sales = 0;
            for (const reports::ExpenseCategory& c : reports::kExpenseCategories) {
                Query q(s.raw(reports::kExpenseStore),
                        "SELECT total(Total) FROM " + std::string(c.table) + " WHERE Date BETWEEN ?1 AND ?2");
                q.bind(1, from).bind(2, to);
                if (q.step()) expenses += q.real(0);
            }
            // The dine-in channel takes in the front desk's folios, which the dates narrow best.
            for (const char* channel :
                 {"(+Method LIKE 'DI%' OR +Method = 'Zu')", "Method LIKE 'Dy%'", "Method LIKE 'TO%'"}) {
                Query q(s.raw(folio::kOrderBook), "SELECT total(Total), total(Tax) FROM tblZu_Order WHERE " +
                                                      std::string(channel) + " AND Date BETWEEN ?1 AND ?2");
                q.bind(1, from).bind(2, to);
                if (q.step()) sales += q.real(0);
            }
        });
        rawSays = "expenses " + amountText(expenses) + ", sales " + amountText(sales);
        return ms;
    }
};

}  // namespace

std::unique_ptr<Case> salesByClerk() { return std::make_unique<SalesByClerk>(); }
std::unique_ptr<Case> salesOfTheYear() { return std::make_unique<SalesOfTheYear>(); }
std::unique_ptr<Case> incomeStatement() { return std::make_unique<IncomeStatement>(); }

}  // namespace pelk::bench
