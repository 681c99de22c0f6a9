/*
 * Times the front desk's folio export to .xlsx against libxlsxwriter writing the same rows
 * straight from SQLite. setUp picks a start date so that the range up to the plan's today holds at
 * least the plan's export rows. ours() lists that range on the report screen and times only the
 * export click. It then keeps the workbook's path and the listed count for handedOn. raw() writes
 * the same columns itself to a file it deletes afterwards, and each side reports the rows it found
 * so the two can be compared.
 */
#include <xlsxwriter.h>

#include <filesystem>

#include "bench/money_bench/bench.h"
#include "folio/stores.h"
#include "platform/os/paths.h"
#include "platform/sheet/sheet.h"
#include "reports/frmRepDy.h"

// The export of the front desk's folios to .xlsx, beside libxlsxwriter writing the same rows.
namespace pelk::bench {

namespace {

namespace fs = std::filesystem;

// The front desk's folios of the last months, as many as the plan's export rows, listed with
// "All" and exported with "Exporting to Excel".
class Export : public Case {
public:
    void setUp(Station& s) override {
        // LIMIT 1 OFFSET exportRows-1 gives the date of the exportRows-th newest folio; with 500
        // export rows that is OFFSET 499. Folios sharing that date also fall in the range.
        Query q(s.raw(folio::kOrderBook),
                "SELECT Date FROM tblZu_Order WHERE Method = 'Zu' ORDER BY Date DESC LIMIT 1 OFFSET " +
                    std::to_string(s.plan().exportRows - 1));
        if (!q.step()) fail("too few folios to export");
        from_ = *core::parseDateTime(q.text(0));
    }
    double ours(Station& s) override {
        // A list shown afresh, and no workbook of an earlier run kept by the screen.
        if (ui::forms().isLoaded<reports::frmRepDy>()) asCode([] { loaded<reports::frmRepDy>().Unload(); });
        sheet::Application::forgetRunning();
        // Deletes the workbook an earlier call of ours() wrote, if any.
        removeWritten();
        auto& f = show<reports::frmRepDy>();
        setText(f.txtFrom, shortDate(from_.date));
        setText(f.txtTo, shortDate(s.plan().today));
        // Listing happens before the timer starts, so only the export is timed.
        click(f.cmdTotal);
        double ms = timed([&] { click(f.cmdExcel); });
        auto excel = sheet::Application::running();
        if (!excel) fail("no workbook was written");
        written = excel->ActiveWorkbook().path();
        // The count comes from the screen's txtChk; atoll gives 0 where it is not a number.
        listed = std::atoll(f.txtChk.text().c_str());
        oursSays = "rows " + f.txtChk.text();
        return ms;
    }
    double raw(Station& s) override {
        fs::path file = os::exportFolder() / "raw.xlsx";
        long long rows = 0;
        // Only the writing is timed; deleting the file is not.
        double ms = timed([&] { rows = rawExport(s, file); });
        fs::remove(file);
        rawSays = "rows " + std::to_string(rows);
        return ms;
    }
    // The last workbook the screen wrote and its rows, read back by the parent.
    std::string handedOn() const override { return std::to_string(listed) + " " + written.string(); }

private:
    fs::path written;
    long long listed = 0;

    void removeWritten() {
        std::error_code ec;
        // The error_code overload keeps a missing file from throwing.
        if (!written.empty()) fs::remove(written, ec);
    }
    // The rows read and written as the export's columns, with libxlsxwriter holding one row at a
    // time.
    long long rawExport(Station& s, const fs::path& file) {
        lxw_workbook_options options{};
        // In constant-memory mode rows must be written in increasing order, which the loop below
        // keeps.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "m/d/yyyy_);(m/d/yyyy)");
        lxw_format* time = workbook_add_format(book);
        format_set_num_format(time, "h:mm AM/PM");
        lxw_format* amount = workbook_add_format(book);
        format_set_num_format(amount, "$#,##0.00_);($#,##0.00)");
        int c = 0;
        for (const char* h : {"Invoice", "Employees", "Date", "Time", "Sale Price", "Method", "Received"})
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c++), h, bold);
        // ?1 is the method in kFrontDesk; ?2 and ?3 are ISO dates, and BETWEEN includes both ends.
        Query q(s.raw(folio::kOrderBook), "SELECT Inv, ID, Date, Time, Total, Method, Receive FROM tblZu_Order WHERE " +
                                              std::string(kFrontDesk) + " AND Date BETWEEN ?2 AND ?3 ORDER BY rowid");
        q.bind(1, std::string("Zu")).bind(2, isoDate(from_.date)).bind(3, isoDate(s.plan().today));
        lxw_row_t row = 0;
        while (q.step()) {
            // Row 0 holds the headers, so after the loop row equals the data rows written.
            ++row;
            worksheet_write_string(sheet, row, 0, q.text(0).c_str(), nullptr);
            worksheet_write_string(sheet, row, 1, q.text(1).c_str(), nullptr);
            // A date or time that does not parse leaves its cell empty rather than failing the
            // case.
            if (auto d = core::parseDate(q.text(2))) {
                lxw_datetime when{d->year, static_cast<int>(d->month), static_cast<int>(d->day), 0, 0, 0};
                worksheet_write_datetime(sheet, row, 2, &when, date);
            }
            if (auto t = core::parseTime(q.text(3))) {
                // A zero date with only the clock fields set writes a bare time of day.
                lxw_datetime when{
                    0, 0, 0, static_cast<int>(t->hour), static_cast<int>(t->minute), static_cast<double>(t->second)};
                worksheet_write_datetime(sheet, row, 3, &when, time);
            }
            worksheet_write_number(sheet, row, 4, q.real(4), amount);
            worksheet_write_string(sheet, row, 5, q.text(5).c_str(), nullptr);
            // A received amount of zero leaves the cell blank.
            if (q.real(6) != 0) worksheet_write_number(sheet, row, 6, q.real(6), amount);
        }
        // Closing is what writes the file to disk, so its error is checked here.
        if (workbook_close(book) != LXW_NO_ERROR) fail("the raw workbook could not be written");
        return row;
    }

    core::DateTime from_;
};

}  // namespace

std::unique_ptr<Case> exportToSheet() { return std::make_unique<Export>(); }

}  // namespace pelk::bench
