/*
 * Puts a list of records into a new spreadsheet workbook and hands it to the user. MSExcelOpen
 * fills in the application handle the caller keeps. ExcelLoadSales uses that handle to fill a
 * workbook column by column from SheetColumn entries. handOver then shows or previews the workbook
 * and reports what comes back.
 */
#include "settings/export.h"

#include <string>

#include "platform/db/error.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/data.h"
#include "platform/ui/host.h"
#include "platform/ui/runtime.h"
#include "platform/ui/screen.h"

namespace pelk::settings {

bool MSExcelOpen(std::shared_ptr<sheet::Application>& goExcel) {
    ui::screen().setMousePointer(ui::kHourglass);
    // A running application replaces any handle already held; a new one is started only when
    // neither exists.
    if (auto running = sheet::Application::running()) goExcel = running;
    if (!goExcel) goExcel = sheet::Application::start();
    bool opened = goExcel != nullptr;
    if (!opened)
        ui::MsgBox("Can't Creat Excel Object");
    else if (!goExcel->Visible)
        goExcel->Visible = true;
    ui::DoEvents();
    ui::screen().setMousePointer(ui::kDefaultPointer);
    return opened;
}

sheet::Workbook* ExcelLoadSales(std::shared_ptr<sheet::Application>& goExcel, ui::DataRecordset& list,
                                const std::vector<SheetColumn>& columns, const CellFilter& writes) {
    // The attach put the normal pointer back, and the rows are written under it.
    if (!MSExcelOpen(goExcel)) return nullptr;
    sheet::Workbook& book = goExcel->Workbooks.Add();
    sheet::Worksheet& target = book.ActiveSheet();
    const int last = static_cast<int>(columns.size());
    for (int c = 1; c <= last; ++c) target.Cells(1, c).setValue(core::Value(std::string(columns[c - 1].header)));

    // Every record to the end of the list, however many; a list that never opened gives none.
    int row = 2;
    while (list.isOpen() && !list.eof()) {
        for (int c = 1; c <= last; ++c) {
            const SheetColumn& column = columns[c - 1];
            auto value = list.field(column.field);
            // A field the list cannot give, or a value the filter refuses, leaves its cell empty;
            // the row counter still advances.
            if (value && (!writes || writes(c, *value)))
                target.Cells(row, c).setValue(column.written ? column.written(*value) : *value);
        }
        ++row;
        // A failed move ends the copy early and keeps the rows written so far.
        if (!list.MoveNext()) break;
    }

    for (int c = 1; c <= last; ++c) {
        // Columns without a format are skipped. The format is set through the selection, so each
        // column is selected just before its format is set.
        if (std::string(columns[c - 1].numberFormat).empty()) continue;
        std::string letters = sheet::columnLetters(c);
        target.Columns(letters + ":" + letters).Select();
        goExcel->Selection().setNumberFormat(columns[c - 1].numberFormat);
    }
    const std::string lastLetters = sheet::columnLetters(last);
    goExcel->Range("A1:" + lastLetters + "1").Select();
    goExcel->Selection().setFontBold(true);
    goExcel->ActiveSheet().Columns("A:" + lastLetters).AutoFit();
    goExcel->Range("A1").Select();
    return &book;
}

void handOver(sheet::Workbook* book, Hand how) {
    if (!book) return;
    // An empty reason means the workbook was shown or previewed; any note it carries is then told
    // as information.
    std::string why = how == Hand::Preview ? book->PrintPreview() : book->show();
    if (!why.empty())
        ui::MsgBox("The list could not be exported. " + why, ui::kCritical);
    else if (!book->openingNote().empty())
        ui::MsgBox(book->openingNote(), ui::kInformation);
}

}  // namespace pelk::settings
