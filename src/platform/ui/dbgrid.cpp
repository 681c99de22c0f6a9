/*
 * Implements the record grid bound to a data control. It keeps the declared columns and display
 * switches, reads recordset rows lazily through a cloned reader cursor into a per-row cache, and
 * holds typed text as pending edits, one per field, which the data control later checks with
 * unfitEdit and stores. Navigation goes through goToRow, which moves the data control by bookmark
 * or starts a new row with AddNew; row() maps the data control's bookmark back to a grid row
 * through rowOf_. A change reported by the data control arrives as dataChanged, which drops the
 * cache and the reader so that rows and field columns are read again. The user entry points raise
 * events and recheck form().isLoaded() after each step that may have unloaded the form, stopping
 * once it has.
 */
#include "platform/ui/dbgrid.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/data.h"
#include "platform/ui/form.h"

namespace pelk::ui {

namespace {

// Writes the value only when it differs and reports whether it did, so setters raise changed()
// only on a real change; for example, setAllowUpdate(true) when it is already true raises nothing.
template <class T>
bool assign(T& member, const T& value) {
    if (member == value) return false;
    member = value;
    return true;
}

// Null shows as an empty cell. Otherwise an empty format gives the value's own text, and any other
// format goes through core::format.
std::string cellText(const core::Value& v, const std::string& numberFormat) {
    if (v.isNull()) return {};
    return numberFormat.empty() ? v.toText() : core::format(v, numberFormat);
}

// Why a field cannot hold a typed text, completing a sentence about the text; "" when it can.
std::string whyNotHeld(const db::FieldInfo& f, const std::string& typed) {
    // Length is counted with core::text::len against the field's size, or db::kDefaultTextSize
    // when the size is 0 or less. For example, with size 50 a 51-character entry yields "is longer
    // than the 50 characters it may have".
    if (f.kind == db::Kind::Text) {
        const int most = f.size > 0 ? f.size : db::kDefaultTextSize;
        if (static_cast<int>(core::text::len(typed)) > most)
            return "is longer than the " + std::to_string(most) + " characters it may have";
        return {};
    }
    // Memo and unknown kinds are never refused here.
    if (f.kind == db::Kind::Memo || f.kind == db::Kind::Unknown) return {};
    // An empty cell stores Null.
    const std::string t = core::text::trim(typed);
    if (typed.empty()) return {};
    if (f.kind == db::Kind::Long) {
        // Whole, as typed: "1.5" or "1e3" would otherwise be rounded or read as something else.
        std::size_t digits = t.starts_with('-') ? 1 : 0;
        // The digits start after an optional leading minus. A lone "-" fails because t must be
        // longer than the sign.
        bool whole = t.size() > digits && t.find_first_not_of("0123456789", digits) == std::string::npos;
        if (!whole) return "is not a whole number";
        // More than 10 digits is refused before std::stoll is reached, since || stops at the first
        // true test, so stoll never sees a string too long for it. For example, "99999999999" (11
        // digits) is too large, and "3000000000" (10 digits) passes the length test but exceeds
        // 2147483647.
        if (t.size() - digits > 10 || std::stoll(t) > 2147483647LL || std::stoll(t) < -2147483647LL)
            return "is too large";
        return {};
    }
    // Every other kind is tried through the store's own conversion of the untrimmed text; success
    // means the field holds it.
    auto stored = db::storage::toStored(f, core::Value{typed});
    if (stored) return {};
    // An error whose reason starts with "Overflow" reads as too large for any kind. Other errors
    // get a phrase for the kind, and any remaining kind is called not a number.
    if (stored.error().reason.starts_with("Overflow")) return "is too large";
    switch (f.kind) {
        case db::Kind::Currency:
            return "is not an amount";
        case db::Kind::DateTime:
            return "is not a date or a time";
        case db::Kind::YesNo:
            return "is not yes or no";
        default:
            return "is not a number";
    }
}

}  // namespace

DBGrid::DBGrid(Form* form, std::string name, int index) : Control(form, std::move(name), ControlKind::DBGrid, index) {
    setBackColor(0x80000005);
    setForeColor(0x80000008);
}

DBGrid::~DBGrid() {
    // Undoes the attach made in setDataSource.
    if (source_) source_->detach(*this);
}

void DBGrid::setDataSource(Data& data) {
    // Re-binding to the same control does nothing. Otherwise the old control is detached before
    // the new one is attached, and edits held for the old control's row are dropped before the
    // rows are read again.
    if (source_ == &data) return;
    if (source_) source_->detach(*this);
    source_ = &data;
    data.attach(*this);
    pending_.clear();
    dataChanged();
    changed("DataSource");
}

std::string DBGrid::dataSourceName() const { return source_ ? source_->name() : std::string(); }

// ---- columns

int DBGrid::addColumn(GridColumn column) {
    declared_.push_back(std::move(column));
    // Each cached row holds its values by column position, so the cache must be forgotten whenever
    // the set of columns changes.
    forgetRows();
    changed("Columns");
    // The index is the new last position; for example, after two earlier columns it is 2.
    return static_cast<int>(declared_.size()) - 1;
}

void DBGrid::setColumns(std::vector<GridColumn> columns) {
    declared_ = std::move(columns);
    forgetRows();
    changed("Columns");
}

namespace {
// Checks against the declared columns only, so captions, widths and formats can be set only on
// declared columns, not on the field columns shown without them.
void checkColumn(const DBGrid& g, int col, std::size_t declared) {
    if (col < 0 || static_cast<std::size_t>(col) >= declared)
        throw PropertyError(g.path() + ": there is no declared column " + std::to_string(col));
}
}  // namespace

void DBGrid::setColumnCaption(int col, std::string caption) {
    checkColumn(*this, col, declared_.size());
    // Captions, widths and formats change only how cells look, not which field a column reads, so
    // the cached rows stay.
    if (assign(declared_[static_cast<std::size_t>(col)].caption, caption)) changed("Columns");
}

void DBGrid::setColumnWidth(int col, double width) {
    checkColumn(*this, col, declared_.size());
    if (assign(declared_[static_cast<std::size_t>(col)].width, width)) changed("Columns");
}

void DBGrid::setColumnFormat(int col, std::string numberFormat) {
    checkColumn(*this, col, declared_.size());
    if (assign(declared_[static_cast<std::size_t>(col)].numberFormat, numberFormat)) changed("Columns");
}

const std::vector<GridColumn>& DBGrid::columns() const {
    // Declared columns win. Without them, one column per recordset field is built, headed and
    // bound by the field name, with width 0 and no format.
    if (!declared_.empty()) return declared_;
    // While no recordset exists the list stays unknown and is rebuilt on every call, so asking
    // before the recordset opens never pins an empty list.
    if (!fieldColumnsKnown_) {
        fieldColumns_.clear();
        if (db::Recordset* rs = source_ ? source_->recordset() : nullptr)
            for (const db::FieldInfo& f : rs->fields()) fieldColumns_.push_back(GridColumn{f.name, f.name, 0, {}});
        // Known once there is a recordset to know them from.
        fieldColumnsKnown_ = source_ && source_->recordset();
    }
    return fieldColumns_;
}

namespace {
const GridColumn& columnAt(const DBGrid& g, int col) {
    // Unlike checkColumn, this checks against the columns shown, so reads also work on field
    // columns.
    const auto& all = g.columns();
    if (col < 0 || static_cast<std::size_t>(col) >= all.size())
        throw PropertyError(g.path() + ": there is no column " + std::to_string(col));
    return all[static_cast<std::size_t>(col)];
}
}  // namespace

std::string DBGrid::columnCaption(int col) const { return columnAt(*this, col).caption; }
std::string DBGrid::columnField(int col) const { return columnAt(*this, col).dataField; }
double DBGrid::columnWidth(int col) const { return columnAt(*this, col).width; }
std::string DBGrid::columnFormat(int col) const { return columnAt(*this, col).numberFormat; }

// ---- switches

void DBGrid::setAllowUpdate(bool a) {
    if (assign(allowUpdate_, a)) changed("AllowUpdate");
}
void DBGrid::setAllowAddNew(bool a) {
    if (assign(allowAddNew_, a)) changed("AllowAddNew");
}
void DBGrid::setAllowDelete(bool a) {
    if (assign(allowDelete_, a)) changed("AllowDelete");
}
void DBGrid::setRecordSelectors(bool r) {
    if (assign(recordSelectors_, r)) changed("RecordSelectors");
}
void DBGrid::setColumnHeaders(bool h) {
    if (assign(columnHeaders_, h)) changed("ColumnHeaders");
}
void DBGrid::setRowDividerStyle(int s) {
    if (assign(rowDividerStyle_, s)) changed("RowDividerStyle");
}
void DBGrid::setScrollBars(int s) {
    if (assign(scrollBars_, s)) changed("ScrollBars");
}

// ---- rows

void DBGrid::dataChanged() {
    forgetRows();
    changed("Rows");
}

void DBGrid::forgetRows() const {
    // The reader is dropped too, so the next rowAt clones the recordset afresh and sees its
    // current rows and order.
    reader_.reset();
    readerAt_ = -1;
    count_ = -1;
    rows_.clear();
    rowOf_.clear();
    rowsRead_ = 0;
    fieldColumnsKnown_ = false;
}

std::optional<std::string> DBGrid::unfitEdit() const {
    db::Recordset* rs = source_ ? source_->recordset() : nullptr;
    if (!rs) return std::nullopt;
    // Edits are checked in the order they were first held, and only the first refused one is
    // reported. Fields the recordset does not have are skipped.
    for (const auto& [field, typed] : pending_) {
        int k = rs->fieldIndex(field);
        if (k < 0) continue;
        std::string why = whyNotHeld(rs->fields()[static_cast<std::size_t>(k)], typed);
        if (why.empty()) continue;
        // The column by its heading ("Price:" names the price), else by its field.
        std::string name = field;
        for (const GridColumn& c : columns()) {
            // Fields are matched without regard to case, as editField holds them. A caption such
            // as " Price: " gives "Price", and an all-colon caption falls back to the field name.
            if (!core::text::equalsNoCase(c.dataField, field)) continue;
            std::string heading = core::text::trim(c.caption);
            while (!heading.empty() && heading.back() == ':') heading.pop_back();
            if (!heading.empty()) name = heading;
            break;
        }
        // For example: The Qty "1.5" is not a whole number. Please correct it; the row was not
        // stored.
        return "The " + name + " \"" + typed + "\" " + why + ". Please correct it; the row was not stored.";
    }
    return std::nullopt;
}

void DBGrid::clearPending() {
    // Editing ends even when there is nothing to clear; TextMatrix is announced only when held
    // edits are actually dropped.
    setEditing(false);
    if (pending_.empty()) return;
    pending_.clear();
    changed("TextMatrix");
}

int DBGrid::storedRows() const {
    // The count is read once per forgetRows and then cached. A negative recordCount, such as -1,
    // counts as 0 rows. The row cache is cleared with each fresh count so that no row outlives it.
    if (count_ < 0) {
        db::Recordset* rs = source_ ? source_->recordset() : nullptr;
        count_ = rs ? std::max(0L, rs->recordCount()) : 0;
        rows_.clear();
    }
    return static_cast<int>(count_);
}

const DBGrid::Row* DBGrid::rowAt(int r) const {
    if (r < 0 || r >= storedRows()) return nullptr;
    Row& row = rows_[r];
    if (row.read) return &row;
    // The row is marked read before the reader moves, so a row that cannot be reached stays empty
    // (no bookmark, no values) and is not tried again until forgetRows.
    row.read = true;
    ++rowsRead_;
    db::Recordset* rs = source_ ? source_->recordset() : nullptr;
    if (!rs) return &row;
    if (!reader_) {
        auto clone = rs->Clone();
        if (!clone) return &row;
        reader_.emplace(std::move(*clone));
        readerAt_ = -1;
    }
    // The rows a window shows come one after the other: the next one is a step away.
    bool there = readerAt_ == r - 1 && readerAt_ >= 0 ? reader_->MoveNext().ok() && !reader_->eof()
                                                      : reader_->setAbsolutePosition(r).ok();
    // After a failed move the reader's place is unknown, so -1 forces the next read to use
    // setAbsolutePosition. For example, reading rows 5, 6 and 7 positions absolutely at 5 and then
    // steps twice with MoveNext.
    readerAt_ = there ? r : -1;
    if (!there) return &row;
    // Only rows that got a bookmark can be found again by row() and moved to by goToRow.
    if (auto b = reader_->bookmark()) {
        row.bookmark = *b;
        rowOf_[*b] = r;
    }
    const auto& cols = columns();
    row.values.reserve(cols.size());
    // Columns without a field, and fields the reader cannot give, hold Null, which cellText shows
    // as empty.
    for (const GridColumn& c : cols)
        row.values.push_back(c.dataField.empty() ? core::Value{} : reader_->field(c.dataField).valueOr(core::Value{}));
    return &row;
}

bool DBGrid::adding() const {
    db::Recordset* rs = source_ ? source_->recordset() : nullptr;
    return rs && rs->editMode() == db::EditMode::Adding;
}

int DBGrid::rows() const {
    if (!source_ || !source_->isOpen()) return 0;
    // The add row counts when AllowAddNew is on, or when a row is being added even with it off.
    // For example, 10 stored rows with AllowAddNew give 11 rows, and the add row is index 10.
    return storedRows() + ((allowAddNew_ || adding()) ? 1 : 0);
}

int DBGrid::cols() const { return static_cast<int>(columns().size()); }

int DBGrid::row() const {
    db::Recordset* rs = source_ ? source_->recordset() : nullptr;
    if (!rs) return -1;
    int stored = storedRows();
    // While a row is being added, the current row is the add row at index storedRows().
    if (rs->editMode() == db::EditMode::Adding) return stored;
    auto b = rs->bookmark();
    if (!b) return -1;
    // Rows already read are found by their bookmark without moving anything.
    if (auto it = rowOf_.find(*b); it != rowOf_.end()) return it->second;
    // A row not shown yet: its place in the recordset's order, which the reader shares.
    long at = rs->absolutePosition();
    // A negative position, or one at or past the stored count, means no current row (-1).
    return at >= 0 && at < stored ? static_cast<int>(at) : -1;
}

void DBGrid::setRow(int r) {
    if (r < 0 || r >= rows()) throw PropertyError(path() + ": there is no row " + std::to_string(r));
    goToRow(r);
}

void DBGrid::setCol(int c) {
    if (c < 0 || c >= cols()) throw PropertyError(path() + ": there is no column " + std::to_string(c));
    // Moving to another column ends the edit of the cell left before the column changes.
    if (c != col_) setEditing(false);
    if (assign(col_, c)) changed("Col");
}

void DBGrid::checkCell(int r, int c) const {
    if (r < 0 || r >= rows() || c < 0 || c >= cols())
        throw PropertyError(path() + ": there is no cell " + std::to_string(r) + ", " + std::to_string(c));
}

std::string DBGrid::textMatrix(int r, int c) const {
    checkCell(r, c);
    const GridColumn& column = columns()[static_cast<std::size_t>(c)];
    // Pending edits belong to the current row only, so they override stored values only when r is
    // row(). They come first so the add row, which has no stored row, still shows what was typed.
    if (!pending_.empty() && r == row())
        for (const auto& [field, value] : pending_)
            if (core::text::equalsNoCase(field, column.dataField)) return value;
    const Row* stored = rowAt(r);
    // The add row, and rows that could not be read, show empty text.
    if (!stored || static_cast<std::size_t>(c) >= stored->values.size()) return {};
    return cellText(stored->values[static_cast<std::size_t>(c)], column.numberFormat);
}

std::string DBGrid::text() const {
    int r = row();
    // col_ can stand past cols() once the columns shrink; that gives empty text rather than an
    // exception.
    if (r < 0 || col_ >= cols()) return {};
    return textMatrix(r, col_);
}

void DBGrid::setText(std::string t) { setColumnText(col_, std::move(t)); }

std::string DBGrid::columnText(int c) const {
    if (c < 0 || c >= cols()) throw PropertyError(path() + ": there is no column " + std::to_string(c));
    int r = row();
    return r < 0 ? std::string() : textMatrix(r, c);
}

void DBGrid::setColumnText(int c, std::string t) {
    // Checks run in this order: column range, current row, bound field, counter. AllowUpdate is
    // not consulted, and the -1 passed to editField keeps the current column.
    if (c < 0 || c >= cols()) throw PropertyError(path() + ": there is no column " + std::to_string(c));
    if (row() < 0) throw PropertyError(path() + ": there is no current row");
    std::string field = columnField(c);
    if (field.empty()) throw PropertyError(path() + ": column " + std::to_string(c) + " shows no field");
    if (isCounter(field)) throw PropertyError(path() + ": the field " + field + " is numbered by the store");
    editField(field, -1, std::move(t));
}

void DBGrid::editField(const std::string& field, int c, std::string t) {
    auto same = [&](const auto& p) { return core::text::equalsNoCase(p.first, field); };
    // At most one pending entry exists per field, with case ignored. A second edit of the same
    // field replaces the text in place and keeps its first position, which fixes the order
    // unfitEdit reports in.
    if (auto it = std::find_if(pending_.begin(), pending_.end(), same); it != pending_.end())
        it->second = std::move(t);
    else
        pending_.emplace_back(field, std::move(t));
    // A non-negative c makes that column current, ending any edit of the previous one.
    if (c >= 0 && col_ != c) {
        setEditing(false);
        col_ = c;
        changed("Col");
    }
    changed("TextMatrix");
}

// ---- the user

bool DBGrid::goToRow(int r) {
    // Returns whether the data control ended on row r.
    if (!source_ || !source_->isOpen()) return false;
    if (r == row()) return true;
    // Any index at or past the stored rows means the add row, reached by AddNew on the recordset.
    if (r >= storedRows()) return source_->Recordset().AddNew().ok();
    const Row* target = rowAt(r);
    // A row without a bookmark cannot be moved to, so the move reports failure.
    if (!target || !target->bookmark) return false;
    // A refused write of the row left has been shown to the clerk by the data control.
    return source_->moveTo(*target->bookmark).ok();
}

bool DBGrid::userSelect(int r, int c) {
    if (r < 0 || r >= rows()) throw PropertyError(path() + ": there is no row " + std::to_string(r));
    // A negative c selects a row without changing the column; only c at or past cols() throws.
    if (c >= cols()) throw PropertyError(path() + ": there is no column " + std::to_string(c));
    endEdit();
    raiseMouseDown();
    // A MouseDown handler may unload the form. Each later step checks isLoaded first, and true is
    // still returned.
    if (!form().isLoaded()) return true;
    goToRow(r);
    if (!form().isLoaded()) return true;
    if (c >= 0) setCol(c);
    raiseMouseUp();
    if (form().isLoaded()) raiseClick();
    return true;
}

bool DBGrid::isCounter(const std::string& field) const {
    db::Recordset* rs = source_ ? source_->recordset() : nullptr;
    // Without a recordset, or for an unknown field, nothing is a counter.
    if (!rs) return false;
    int k = rs->fieldIndex(field);
    return k >= 0 && rs->fields()[static_cast<std::size_t>(k)].kind == db::Kind::Counter;
}

bool DBGrid::takesTyping(int r, int c) const {
    // The add row is recognised by r == storedRows(): AllowAddNew governs it and AllowUpdate
    // governs all other rows.
    bool addRow = r == storedRows();
    if (addRow ? !allowAddNew_ : !allowUpdate_) return false;
    std::string field = columnField(c);
    return !field.empty() && !isCounter(field);
}

bool DBGrid::userEditCell(int r, int c, std::string_view typed) {
    if (!source_ || !source_->isOpen()) return false;
    int existing = storedRows();
    // r may equal storedRows(), the add row, even when rows() leaves it out; takesTyping then
    // refuses it unless AllowAddNew is on.
    if (r < 0 || r > existing || c < 0 || c >= cols())
        throw PropertyError(path() + ": there is no cell " + std::to_string(r) + ", " + std::to_string(c));
    if (!takesTyping(r, c)) return false;
    // The row is reached before the text is held, so the edit lands on row r and not on the row
    // left, whose edits the move writes.
    if (!goToRow(r) || !form().isLoaded()) return false;
    editField(columnField(c), c, std::string(typed));
    return true;
}

void DBGrid::setEditing(bool e) {
    if (assign(editing_, e)) changed("Editing");
}

void DBGrid::rememberEdits() {
    // A copy of the edits and column at this moment, which cancelEdit restores.
    pendingBefore_ = pending_;
    colBefore_ = col_;
}

void DBGrid::beginEdit() {
    rememberEdits();
    setEditing(true);
}

void DBGrid::endEdit() { setEditing(false); }

void DBGrid::cancelEdit() {
    // Without an edit in progress this changes nothing; otherwise the held edits and the column go
    // back to the copy rememberEdits took.
    if (!editing_) return;
    setEditing(false);
    pending_ = pendingBefore_;
    if (assign(col_, colBefore_)) changed("Col");
    changed("TextMatrix");
}

void DBGrid::userKey(int keyAscii) {
    raiseKeyPress(keyAscii);
    // A KeyPress handler can drop the key by making it 0 or can unload the form, so both are
    // checked before acting.
    if (keyAscii == 0 || !form().isLoaded()) return;
    if (keyAscii == kKeyReturn) {
        endEdit();
        // A new row typed into is done with: it is stored and the next one begun.
        if (adding() && !pending_.empty()) userNewRow();
        return;
    }
    if (keyAscii == kKeyEscape) return userEscape();
    if (!source_ || !source_->isOpen() || col_ < 0 || col_ >= cols()) return;
    int r = row();
    if (r < 0 && allowAddNew_) r = storedRows();
    if (r < 0 || !takesTyping(r, col_)) return;
    // The caret stands at the end of the cell's text; a cell not yet typed into starts empty,
    // or, for Backspace, as it shows.
    std::string text = editing_ || keyAscii == kKeyBack ? textMatrix(r, col_) : std::string();
    int caret = static_cast<int>(core::text::len(text)), selected = 0;
    // When applyTypedKey returns false the key is ignored and no edit starts.
    if (!applyTypedKey(text, caret, selected, keyAscii, 0, false)) return;
    bool starting = !editing_;
    if (starting) {
        // The row is reached first (the add row begins a new row), so the edit taken back by
        // Escape is the row's own.
        if (!goToRow(r) || !form().isLoaded()) return;
        rememberEdits();
    }
    // The edit begins once the cell holds the key, so a host opening its editor then shows it.
    if (userEditCell(r, col_, text) && starting) setEditing(true);
}

bool DBGrid::userTab(bool backwards) {
    // Returns false only when the focus should leave the grid. True is returned whenever it stays,
    // including after a failed move or an unloaded form.
    endEdit();
    int n = cols();
    if (!source_ || !source_->isOpen() || n == 0) return false;
    int r = row();
    if (r < 0) {
        if (rows() == 0 || backwards) return false;
        // Nothing current yet: the first cell.
        if (!goToRow(0) || !form().isLoaded()) return true;
        setCol(0);
        return true;
    }
    // For example, with 3 columns, Tab from column 2 goes on to row r+1 at column 0, and Shift+Tab
    // from column 0 goes to row r-1 at column 2.
    int c = col_ + (backwards ? -1 : 1);
    if (c >= 0 && c < n) {
        setCol(c);
        return true;
    }
    int next = r + (backwards ? -1 : 1);
    // Shift+Tab before the first row lets the focus leave.
    if (next < 0) return false;
    if (next >= rows()) {
        // Past an untouched last row the grid is done.
        if (!adding() || pending_.empty()) return false;
        if (!userNewRow() || !form().isLoaded()) return true;
    } else if (!goToRow(next) || !form().isLoaded()) {
        return true;
    }
    setCol(backwards ? n - 1 : 0);
    return true;
}

bool DBGrid::userNewRow() {
    endEdit();
    // Needs a row being added that has something typed into it; an untouched new row is not
    // stored.
    if (!source_ || !source_->isOpen() || !adding() || pending_.empty()) return false;
    // The clerk goes on entering rows: the next one is begun as this one is stored, so nothing
    // typed next can land in the row just done. It begins at its first cell, where the next
    // item's first word goes; a row the store refused stays where it was, for correction.
    if (!source_->Recordset().AddNew().ok() || !form().isLoaded()) return false;
    // Column 0 is set only after AddNew succeeded and the form is still loaded.
    setCol(0);
    return true;
}

void DBGrid::userEscape() {
    // Ends and undoes the cell edit first, even when no row is being added.
    cancelEdit();
    // A row being added is given up whole: nothing typed into it is stored.
    if (!source_ || !source_->isOpen() || !adding()) return;
    (void)source_->Recordset().CancelUpdate();
    // The result of CancelUpdate is not checked. The held edits are dropped only if the form is
    // still loaded.
    if (form().isLoaded()) clearPending();
}

bool DBGrid::userDeleteRow() {
    if (!allowDelete_ || !source_ || !source_->isOpen()) return false;
    int r = row();
    // Neither the add row nor a grid with no current row can be deleted; the deletion itself goes
    // through the data control.
    if (r < 0 || r >= storedRows()) return false;
    return source_->userDeleteRow();
}

const PropertyList& DBGrid::properties() const {
    // The list is built once, on the first call, and shared by every grid. Its lambdas reach a
    // grid through the object passed in, not through this.
    static const PropertyList list = [] {
        auto grid = [](const Object& o) -> const DBGrid& { return static_cast<const DBGrid&>(o); };
        Property cells;
        cells.name = "TextMatrix";
        cells.count = [grid](const Object& o) { return grid(o).rows(); };
        cells.columns = [grid](const Object& o) { return grid(o).cols(); };
        cells.get = [grid](const Object& o, int i) {
            int n = grid(o).cols();
            // TextMatrix is exposed flat: item i is row i / n, column i % n. For example, with 4
            // columns item 9 is row 2, column 1.
            return n > 0 ? grid(o).textMatrix(i / n, i % n) : std::string();
        };
        // Columns(i).Text: the current row's cell of column i, written by code.
        Property columnText;
        columnText.name = "ColumnText";
        columnText.count = [grid](const Object& o) { return grid(o).cols(); };
        columnText.get = [grid](const Object& o, int i) { return grid(o).columnText(i); };
        columnText.set = [](Object& o, int i, std::string_view t) {
            static_cast<DBGrid&>(o).setColumnText(i, std::string(t));
        };
        // Builds a read-only property per column whose count follows cols(), reading through the
        // given function.
        auto column = [grid](std::string name, std::string (*read)(const DBGrid&, int)) {
            Property p;
            p.name = std::move(name);
            p.count = [grid](const Object& o) { return grid(o).cols(); };
            p.get = [grid, read](const Object& o, int i) { return read(grid(o), i); };
            return p;
        };
        return prop::join(
            {identityProperties(),
             boxProperties(),
             lookProperties(),
             tabProperties(),
             {
                 prop::readOnly("DataSource", &DBGrid::dataSourceName),
                 prop::of("AllowUpdate", &DBGrid::allowUpdate, &DBGrid::setAllowUpdate),
                 prop::of("AllowAddNew", &DBGrid::allowAddNew, &DBGrid::setAllowAddNew),
                 prop::of("AllowDelete", &DBGrid::allowDelete, &DBGrid::setAllowDelete),
                 prop::of("RecordSelectors", &DBGrid::recordSelectors, &DBGrid::setRecordSelectors),
                 prop::of("ColumnHeaders", &DBGrid::columnHeaders, &DBGrid::setColumnHeaders),
                 prop::of("RowDividerStyle", &DBGrid::rowDividerStyle, &DBGrid::setRowDividerStyle),
                 prop::of("ScrollBars", &DBGrid::scrollBars, &DBGrid::setScrollBars),
                 prop::readOnly("Rows", &DBGrid::rows),
                 prop::readOnly("Cols", &DBGrid::cols),
                 prop::of("Row", &DBGrid::row, &DBGrid::setRow),
                 prop::of("Col", &DBGrid::col, &DBGrid::setCol),
                 prop::of("Text", &DBGrid::text, &DBGrid::setText),
                 columnText,
                 cells,
                 column("ColumnCaption", [](const DBGrid& g, int i) { return g.columnCaption(i); }),
                 column("ColumnField", [](const DBGrid& g, int i) { return g.columnField(i); }),
                 column("ColumnWidth", [](const DBGrid& g, int i) { return prop::toText(g.columnWidth(i)); }),
                 column("ColumnFormat", [](const DBGrid& g, int i) { return g.columnFormat(i); }),
             }});
    }();
    return list;
}

}  // namespace pelk::ui
