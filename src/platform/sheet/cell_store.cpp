/*
 * Holds a sheet's cells while they are filled in, and keeps memory small by writing finished rows
 * to a temporary file. Cells in rows past the file's last row wait in open_. When a later row is
 * set, every open row below it is encoded and appended to the file through a pending buffer. A
 * cell set in a row the file already holds goes to behind_ as an override. forEachRow reads the
 * file with a Reader, lays behind_ over it and then adds open_; when too many cells are held,
 * mergeIntoNewFile rewrites all three as one file, and the first failure stops further writing.
 */
#include "platform/sheet/cell_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/core/datetime.h"
#include "platform/core/money.h"

namespace pelk::sheet {

namespace {

// Both the size of one read from the file and the amount of pending records at which they are
// written out.
constexpr std::size_t kChunk = 1 << 16;

// The kind of a value in the file: the index of its alternative.
template <typename T, std::size_t I = 0>
constexpr std::uint8_t kindOf() {
    // Walks the alternatives of core::Value::Storage from index 0 until it finds T. A T that is
    // not among them fails to compile, because the index runs past the variant.
    if constexpr (std::is_same_v<std::variant_alternative_t<I, core::Value::Storage>, T>)
        return static_cast<std::uint8_t>(I);
    else
        return kindOf<T, I + 1>();
}

// A record is the row, its count of cells, then each cell: column, kind and the value's bytes. The file never leaves
// this process, so numbers go in as the machine holds them.
template <typename T>
void put(std::string& out, T v) {
    // Appends the raw bytes of v, sizeof v of them; Reader::take copies each value back into the
    // same type with memcpy.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A row 7 with one cell, column 2 holding true, takes 4 bytes of row, 4 of count, then 4 of
// column, 1 of kind and 1 of value: 14 bytes in all.
void encode(std::string& out, int row, const CellStore::Row& cells) {
    put<std::int32_t>(out, row);
    put<std::uint32_t>(out, static_cast<std::uint32_t>(cells.size()));
    for (const auto& [column, value] : cells) {
        put<std::int32_t>(out, column);
        const auto& s = value.storage();
        // The kind byte is the variant's index, the same number kindOf gives the reader's case
        // labels. A text is written as a 32-bit length followed by its bytes.
        put<std::uint8_t>(out, static_cast<std::uint8_t>(s.index()));
        if (const auto* text = std::get_if<std::string>(&s)) {
            put<std::uint32_t>(out, static_cast<std::uint32_t>(text->size()));
            out += *text;
        } else if (const auto* n = std::get_if<std::int64_t>(&s)) {
            put(out, *n);
        } else if (const auto* d = std::get_if<double>(&s)) {
            put(out, *d);
        } else if (const auto* m = std::get_if<core::Money>(&s)) {
            // Money goes in as its units and comes back through Money::fromUnits.
            put(out, m->units());
        } else if (const auto* b = std::get_if<bool>(&s)) {
            put<std::uint8_t>(out, *b ? 1 : 0);
        } else if (const auto* dt = std::get_if<core::DateTime>(&s)) {
            // A date and time is written as six 32-bit parts, from year to second.
            for (int part :
                 {dt->date.year, dt->date.month, dt->date.day, dt->time.hour, dt->time.minute, dt->time.second})
                put<std::int32_t>(out, part);
        }
    }
}

// Returns a temporary file, which the C library removes once it is closed. On failure it returns
// null, with the reason in why.
std::FILE* newFile(std::string& why) {
    std::FILE* f = std::tmpfile();
    if (!f) {
        why = std::string("no temporary file for the rows: ") + std::strerror(errno);
        return nullptr;
    }
    // An outside program started meanwhile (the desktop opening a workbook) never holds it.
    ::fcntl(::fileno(f), F_SETFD, FD_CLOEXEC);
    return f;
}

// Writes all of pending at byte `written` of the file with pwrite, so it shares no file position
// with the reader's preads, and `written` grows by each part written. An interrupted call is
// retried, and a write of nothing is reported as no space. On success pending is emptied; on
// failure why holds the reason.
bool writeAll(std::FILE* f, std::uint64_t& written, std::string& pending, std::string& why) {
    const char* p = pending.data();
    std::size_t left = pending.size();
    while (left > 0) {
        ssize_t n = ::pwrite(::fileno(f), p, left, static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why =
                std::string("the rows could not be kept in a temporary file: ") + std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
        written += static_cast<std::uint64_t>(n);
    }
    pending.clear();
    return true;
}

// Puts a cell written later over a row's cells: replaced, added in its place, or emptied.
void overlay(CellStore::Row& cells, int column, const core::Value& v) {
    // A row's cells are kept sorted by column, so lower_bound finds the column's cell or the place
    // it belongs. With columns 1, 3 and 5, setting column 4 gives 1, 3, 4, 5, and a null for
    // column 3 gives 1, 5.
    auto at = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const std::pair<int, core::Value>& cell, int c) { return cell.first < c; });
    const bool here = at != cells.end() && at->first == column;
    if (v.isNull()) {
        if (here) cells.erase(at);
    } else if (here) {
        at->second = v;
    } else {
        cells.emplace(at, column, v);
    }
}

}  // namespace

// Reads the records back in order, a chunk at a time.
class CellStore::Reader {
public:
    // Without a file the size is 0, so next finds the end at once.
    Reader(std::FILE* file, std::uint64_t size) : fd_(file ? ::fileno(file) : -1), size_(file ? size : 0) {}

    // The next row into `row` and `cells` (its values reused); false at the end or on a failure.
    bool next(int& row, Row& cells) {
        std::int32_t r;
        std::uint32_t count;
        // The bytes consumed are those read from the file less those still unread in the buffer,
        // and at size_ the records are done. With size_ 100, offset_ 100 and 30 bytes unread, 70
        // are consumed, so another row follows.
        if (offset_ - (buffer_.size() - at_) >= size_) return false;
        if (!take(r) || !take(count)) return false;
        row = r;
        cells.resize(count);
        for (auto& [column, value] : cells) {
            std::int32_t c;
            std::uint8_t kind;
            if (!take(c) || !take(kind)) return false;
            column = c;
            switch (kind) {
                // The case labels are the indexes encode wrote as kind bytes.
                case kindOf<std::string>(): {
                    std::uint32_t n;
                    if (!take(n) || !ensure(n)) return false;
                    // ensure(n) has put all of the text's bytes in the buffer, so the text is
                    // assigned straight from there.
                    value.assignText(std::string_view(buffer_.data() + at_, n));
                    at_ += n;
                    break;
                }
                case kindOf<std::int64_t>(): {
                    std::int64_t n;
                    if (!take(n)) return false;
                    value = core::Value(static_cast<long long>(n));
                    break;
                }
                case kindOf<double>(): {
                    double d;
                    if (!take(d)) return false;
                    value = core::Value(d);
                    break;
                }
                case kindOf<core::Money>(): {
                    std::int64_t units;
                    if (!take(units)) return false;
                    value = core::Value(core::Money::fromUnits(units));
                    break;
                }
                case kindOf<bool>(): {
                    std::uint8_t b;
                    if (!take(b)) return false;
                    value = core::Value(b != 0);
                    break;
                }
                case kindOf<core::DateTime>(): {
                    std::int32_t p[6];
                    for (auto& part : p)
                        if (!take(part)) return false;
                    value = core::Value(core::DateTime{core::Date{p[0], p[1], p[2]}, core::Time{p[3], p[4], p[5]}});
                    break;
                }
                // A kind byte that no case knows marks the read as failed, so forEachRow reports
                // it.
                default:
                    failed_ = true;
                    return false;
            }
        }
        return true;
    }
    bool failed() const { return failed_; }

private:
    // Copies sizeof v bytes out of the buffer into v and moves past them; it returns false when
    // the file ends first.
    template <typename T>
    bool take(T& v) {
        if (!ensure(sizeof v)) return false;
        std::memcpy(&v, buffer_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    // At least n unread bytes in the buffer; a file that ends inside a record is a failure.
    bool ensure(std::size_t n) {
        if (buffer_.size() - at_ >= n) return true;
        // The unread bytes move to the front before more is read, so the buffer holds about one
        // chunk plus what a record needs.
        buffer_.erase(0, at_);
        at_ = 0;
        while (buffer_.size() < n) {
            // Reads a whole chunk even when fewer bytes are needed, and more than a chunk for a
            // long text, but never beyond size_, the bytes the store has written.
            std::size_t want = std::max(kChunk, n - buffer_.size());
            want = static_cast<std::size_t>(std::min<std::uint64_t>(want, size_ - offset_));
            // No bytes are left although n has not been reached, which means the file ends inside
            // a record.
            if (want == 0) {
                failed_ = true;
                return false;
            }
            std::size_t had = buffer_.size();
            buffer_.resize(had + want);
            ssize_t got = ::pread(fd_, buffer_.data() + had, want, static_cast<off_t>(offset_));
            // An interrupted read gives back the space it claimed and tries again.
            if (got < 0 && errno == EINTR) {
                buffer_.resize(had);
                continue;
            }
            if (got <= 0) {
                buffer_.resize(had);
                failed_ = true;
                return false;
            }
            buffer_.resize(had + static_cast<std::size_t>(got));
            offset_ += static_cast<std::uint64_t>(got);
        }
        return true;
    }

    int fd_;
    std::uint64_t size_;
    std::uint64_t offset_ = 0;  // of the file, read into the buffer so far
    std::string buffer_;
    // The index of the next unread byte in buffer_.
    std::size_t at_ = 0;
    bool failed_ = false;
};

CellStore::~CellStore() {
    if (file_) std::fclose(file_);
}

// A cell in a row past the file's last row goes to open_, after every open row below it has gone
// to the file, and a null there removes the cell. A cell in a row the file already holds goes to
// behind_, nulls included, so that it can empty the file's cell when rows are read. With rows up
// to 10 in the file, set(4, 2, x) goes to behind_, while set(12, 1, y) first writes the open rows
// below 12.
void CellStore::set(int row, int column, core::Value v) {
    if (row > fileLastRow_) {
        passRowsBelow(row);
        if (v.isNull())
            open_.erase({row, column});
        else
            open_[{row, column}] = std::move(v);
    } else {
        behind_[{row, column}] = std::move(v);
    }
    // Once more than kHeldCells cells are in memory, everything is merged into one new file, which
    // empties both maps.
    if (open_.size() + behind_.size() > kHeldCells) mergeIntoNewFile();
}

// Returns a null Value when the row or the cell is absent. It reads through forEachRow, so even
// one cell reads the file.
core::Value CellStore::get(int row, int column) const {
    core::Value found;
    forEachRow(row, row, [&](int, const Row& cells) {
        for (const auto& [c, v] : cells)
            if (c == column) found = v;
    });
    return found;
}

// Visits each row in [firstRow, lastRow] that has cells, in row order, with its cells sorted by
// column. It returns false, with error_ set, when a write or a read failed; a read failure can
// come after some rows were already visited.
bool CellStore::forEachRow(int firstRow, int lastRow, const std::function<void(int, const Row&)>& visit) const {
    // The pending records are written first, so the reader sees every row appended so far.
    if (!flushPending()) return false;
    Reader in(file_, written_);
    Row fromFile, cells;
    int fileRow = 0;
    bool haveFileRow = in.next(fileRow, fromFile);
    // behind_ is ordered by (row, column), so this is the first override in range.
    auto behind = behind_.lower_bound({firstRow, 0});
    for (;;) {
        while (haveFileRow && fileRow < firstRow) haveFileRow = in.next(fileRow, fromFile);
        // File rows and override rows are merged in row order, and INT_MAX stands for none left.
        const int nextFile = haveFileRow ? fileRow : INT_MAX;
        const int nextBehind = behind != behind_.end() ? behind->first.first : INT_MAX;
        const int row = std::min(nextFile, nextBehind);
        if (row == INT_MAX || row > lastRow) break;
        cells.clear();
        // The file's cells are taken by swap, and the reader moves on to its next row.
        if (row == nextFile) {
            cells.swap(fromFile);
            haveFileRow = in.next(fileRow, fromFile);
        }
        for (; behind != behind_.end() && behind->first.first == row; ++behind)
            overlay(cells, behind->first.second, behind->second);
        // Overrides can empty a row, and an empty row is not visited.
        if (!cells.empty()) visit(row, cells);
    }
    // A read failure only ended the file's rows early. The rows already visited stand, and the
    // open rows are not visited.
    if (in.failed()) {
        fail("the rows kept in a temporary file could not be read back");
        return false;
    }
    // Open rows all lie past the file's last row, so they come after the rows above and keep the
    // order. They hold no nulls, so none of them is empty.
    for (auto it = open_.lower_bound({firstRow, 0}); it != open_.end() && it->first.first <= lastRow;) {
        const int row = it->first.first;
        cells.clear();
        for (; it != open_.end() && it->first.first == row; ++it) cells.emplace_back(it->first.second, it->second);
        visit(row, cells);
    }
    return true;
}

// The filling has gone past every open row below `row`: they go to the file, in order.
void CellStore::passRowsBelow(int row) {
    // The open rows below `row` are the keys before (row, 0).
    auto end = open_.lower_bound({row, 0});
    // When there is nothing to move, or an earlier failure, the rows stay in open_.
    if (open_.begin() == end || !error_.empty()) return;
    if (!file_) {
        std::string why;
        file_ = newFile(why);
        if (!file_) return fail(why);
    }
    Row cells;
    for (auto it = open_.begin(); it != end;) {
        const int r = it->first.first;
        cells.clear();
        // The values are moved out, and their emptied entries are erased after the loop.
        for (; it != end && it->first.first == r; ++it) cells.emplace_back(it->first.second, std::move(it->second));
        append(r, cells);
    }
    open_.erase(open_.begin(), end);
}

void CellStore::append(int row, const Row& cells) {
    encode(pending_, row, cells);
    // fileLastRow_ follows every appended row, so set sends later cells of these rows to behind_.
    fileLastRow_ = row;
    // Records gather in pending_ and go to the file a chunk at a time.
    if (pending_.size() >= kChunk) flushPending();
}

bool CellStore::flushPending() const {
    // With nothing to write, the result is whether any failure was recorded before.
    if (!file_ || pending_.empty()) return error_.empty();
    std::string why;
    if (!writeAll(file_, written_, pending_, why)) {
        // The rows in hand are lost with the write; the workbook is not written without them.
        pending_.clear();
        fail(why);
        return false;
    }
    // The result is still false when a failure was recorded earlier.
    return error_.empty();
}

// Too many cells held: the file, the cells written behind it and the open rows become one
// fresh file. Should that fail, everything stays as it was, held in memory.
void CellStore::mergeIntoNewFile() {
    // Nothing more is written after a failure.
    if (!error_.empty()) return;
    std::string why;
    std::FILE* fresh = newFile(why);
    if (!fresh) return fail(why);
    std::uint64_t written = 0;
    std::string pending;
    int last = 0;
    bool wrote = true;
    // The merged rows from 1 up arrive in order through forEachRow and are encoded into the new
    // file. After a failed write the remaining rows are skipped.
    bool read = forEachRow(1, INT_MAX, [&](int row, const Row& cells) {
        if (!wrote) return;
        encode(pending, row, cells);
        last = row;
        if (pending.size() >= kChunk) wrote = writeAll(fresh, written, pending, why);
    });
    // Writes out the last, partial chunk.
    if (wrote) wrote = writeAll(fresh, written, pending, why);
    // On either failure the new file is dropped and the store stays as it was; a read failure was
    // already recorded by forEachRow.
    if (!read || !wrote) {
        std::fclose(fresh);
        if (!wrote) fail(why);
        return;
    }
    // The new file holds every cell, so both maps are emptied and fileLastRow_ becomes the last
    // row written.
    if (file_) std::fclose(file_);
    file_ = fresh;
    written_ = written;
    fileLastRow_ = last;
    open_.clear();
    behind_.clear();
}

// Only the first reason is kept; later failures do not replace it.
void CellStore::fail(const std::string& why) const {
    if (error_.empty()) error_ = why;
}

}  // namespace pelk::sheet
