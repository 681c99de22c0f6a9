/*
 * Shared guest-row steps: a RowWriter's status goes through writeRow or storeRow to commit or
 * abandon the row begun; searchRows rereads before finding; EraseCustomerByPhone confirms, finds,
 * deletes and moves on.
 */
#include "reservations/guests.h"

#include "platform/core/text.h"
#include "platform/db/recordset.h"
#include "platform/ui/ui.h"
#include "reservations/lookups.h"

namespace pelk::reservations {

db::Status writeRow(ui::Data& data, db::Status written) {
    ui::DataRecordset& row = data.Recordset();
    // Update runs only if every field was set; its refusal replaces the status.
    if (written) written = row.Update();
    // Cancelled only while an edit is open, so a row never begun is left alone.
    if (!written && row.editMode() != db::EditMode::None) (void)row.CancelUpdate();
    return written;
}

bool storeRow(ui::Data& data, db::Status written) {
    written = writeRow(data, written);
    if (!written) data.report(written.error());
    return static_cast<bool>(written);
}

void showField(ui::DataRecordset& row, std::string_view field, ui::TextBox& box) { box.setText(row.fieldText(field)); }

void showField(ui::DataRecordset& row, std::string_view field, ui::ComboBox& box) { box.setText(row.fieldText(field)); }

bool searchRows(ui::Data& rows, const RowFinder& find, std::string_view notFound) {
    if (db::Status read = rows.Refresh(); !read) {
        rows.report(read.error());
        return false;
    }
    db::Result<bool> found = find(rows.Recordset());
    if (!found) {
        rows.report(found.error());
        return false;
    }
    // A failed read or find is reported as an error instead, never as not found.
    if (!*found) ui::MsgBox(notFound);
    return *found;
}

bool EraseCustomerByPhone(ui::Data& customers, const std::string& phone) {
    if (phone.empty()) return false;
    ui::Beep();
    if (ui::MsgBox("Do you wish to Erase the current custmer", ui::kYesNo | ui::kQuestion, "Erase") !=
        ui::MsgBoxResult::Yes)
        return false;
    ui::DataRecordset& rows = customers.Recordset();
    db::Result<bool> found = findByPhone(rows, phone);
    if (!found) {
        customers.report(found.error());
        return false;
    }
    if (!*found) return false;
    if (db::Status erased = rows.Delete(); !erased) {
        customers.report(erased.error());
        return false;
    }
    (void)rows.MoveNext();
    // MoveNext leaves the erased row; past the end, MovePrevious lands on the new last row.
    if (rows.eof()) (void)rows.MovePrevious();
    return true;
}

void upperState(ui::TextBox& box, ui::Control& next) {
    // One letter is left as typed and keeps the focus; "ny" becomes "NY".
    if (core::text::len(box.text()) <= 1) return;
    box.setText(core::text::upper(box.text()));
    next.SetFocus();
}

}  // namespace pelk::reservations
