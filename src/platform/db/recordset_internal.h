#pragma once

// What the parts of a recordset share: its rows' keyset, the windows read ahead and the state
// of one recordset (Impl). recordset_keyset.cpp takes the keyset and reads windows of it,
// recordset_read.cpp reads the current row and its fields, recordset_find.cpp finds rows,
// recordset_write.cpp adds, edits and deletes them, and recordset.cpp opens a recordset and
// moves it.
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"

namespace pelk::db {

using dialect::quoteIdent;

// The places in a keyset of the rows one criterion takes, in order, as found at one clerk
// action: a FindNext of the same action looks the next place up here instead of asking the
// file again. Any write of this station counts as an action, so a list never outlives one.
struct Matches {
    std::string criteria;  // as translated
    std::uint64_t at = 0;  // actionCount() when found
    // The unit of work it was found in, if any: what one holds is not what the file holds once
    // it is left without a commit.
    const UnitOfWork* work = nullptr;
    std::vector<std::size_t> places;
};

// The rows of a recordset once it is positioned: identities in order, the ones deleted
// through it marked. A snapshot keeps its rows' values too (identity = index). Clones
// share it, so a row added or deleted through one is added or deleted in all.
struct Keyset {
    std::vector<std::int64_t> ids;
    std::vector<char> dead;
    std::size_t live = 0;
    std::vector<std::vector<core::Value>> rows;
    // A row is placed by its identity: by halving while the identities run in order (a table
    // read in its own order), else through an index made once for the keyset: open addressing
    // over a table at most half full, a slot holding an identity and its place + 1 (0: empty),
    // made in one pass without an allocation per row.
    bool ascending = true;
    std::vector<std::pair<std::int64_t, std::size_t>> slots;
    int shift = 64;
    std::size_t indexed = 0;
    // The match lists of the criteria found with lately, shared by the clones.
    std::vector<std::shared_ptr<const Matches>> matches;

    void append(std::int64_t id) {
        if (!ids.empty() && id <= ids.back()) ascending = false;
        ids.push_back(id);
        dead.push_back(0);
        ++live;
    }
    std::optional<std::size_t> find(std::int64_t id) {
        if (ascending) {
            auto at = std::lower_bound(ids.begin(), ids.end(), id);
            if (at == ids.end() || *at != id) return std::nullopt;
            return static_cast<std::size_t>(at - ids.begin());
        }
        if (slots.empty() || slots.size() < 2 * ids.size()) {
            std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * ids.size(), 16));
            slots.assign(size, {0, 0});
            shift = 64 - std::countr_zero(size);
            indexed = 0;
        }
        std::size_t mask = slots.size() - 1;
        for (; indexed < ids.size(); ++indexed) {
            std::size_t h = slotOf(ids[indexed]);
            while (slots[h].second != 0) h = (h + 1) & mask;
            slots[h] = {ids[indexed], indexed + 1};
        }
        for (std::size_t h = slotOf(id); slots[h].second != 0; h = (h + 1) & mask)
            if (slots[h].first == id) return slots[h].second - 1;
        return std::nullopt;
    }
    // Identities often run on by one: a multiplying hash spreads them over the whole table.
    std::size_t slotOf(std::int64_t id) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> shift);
    }
};

// Rows read together: a row gone to straight is read alone, a walk row by row reads more at
// each step up to the largest window; and the identities one statement lists when they do not
// run in order.
constexpr std::size_t kFirstWindow = 1;
constexpr std::size_t kLastWindow = 512;
constexpr std::size_t kListed = 128;  // lists of 2, 8, 32 or 128 marks
// The match lists a keyset keeps: a clerk action rarely finds with more criteria than this.
constexpr std::size_t kKeptMatchLists = 4;

inline Error noCurrent(const std::string& store) { return {store, "No current record.", code::kNoCurrentRecord}; }
inline Error deletedRow(const std::string& store) { return {store, "Record is deleted.", code::kRecordDeleted}; }
inline Error changedRow(const std::string& store) {
    return {store, "The data has been changed by another user since you began editing it. Nothing was saved.",
            code::kChangedByOther};
}

struct Recordset::Impl {
    Database db;
    std::string source;
    dialect::Select sel;
    std::vector<FieldInfo> fields;
    std::string columnsSql;  // the columns, for reading a row

    std::shared_ptr<Keyset> keys;  // null until the recordset is first positioned
    // Before the keyset is taken (a table or plain SELECT only): the first row, not yet
    // looked at, or a row that a Find or MoveLast went to straight.
    enum class Lazy { First, Row } lazy = Lazy::First;
    std::int64_t lazyRow = 0;
    bool lazyRowIsFirst = false;
    std::vector<std::int64_t> addedBeforeKeys;

    long pos = -1;         // with the keyset: -1 before the first row, size after the last
    bool invalid = false;  // no current row: a Find without a match, a fresh clone
    bool deleted = false;  // the current row was deleted through this recordset
    bool noMatch = false;

    bool rowLoaded = false, rowGone = false;
    std::int64_t rowId = 0;
    std::uint64_t rowAt = 0;  // the action the current row was read in
    std::vector<core::Value> row;

    // Rows read ahead, in windows of the keyset, held until the clerk's next action.
    // One window at a time, its rows' fields side by side, the storage kept from window to
    // window; identity 0 marks a slot let go.
    struct Held {
        std::vector<std::int64_t> ids;
        std::vector<std::vector<core::Value>> rows;  // kept when cleared: read into again
        std::size_t next = 0;                        // where a walk looks first
        // Room for n rows, taking the room a recordset let go before when this one has less.
        void makeRoom(std::size_t n, std::vector<std::vector<core::Value>>& spare) {
            if (rows.size() >= n) return;
            if (spare.size() > rows.size()) spare.swap(rows);
            if (rows.size() < n) rows.resize(n);
        }
        void clear() { ids.clear(); }
        std::optional<std::size_t> find(std::int64_t id) {
            if (next < ids.size() && ids[next] == id) return next++;
            for (std::size_t k = 0; k < ids.size(); ++k)
                if (ids[k] == id) {
                    next = k + 1;
                    return k;
                }
            return std::nullopt;
        }
        void drop(std::int64_t id) {
            for (auto& i : ids)
                if (i == id) i = 0;
        }
    } held;
    std::uint64_t heldAt = 0;
    std::size_t window = kFirstWindow;
    long lastLoaded = -1;  // the keyset position of the row read last: is this a walk, which way
    // The match list the last find landed by, and where on it: the finds that go on along it
    // have their rows read ahead together, as a walk does.
    std::shared_ptr<const Matches> landedBy;
    std::size_t landedAt = 0;
    bool landedForward = true;
    const Matches* lastLoadedList = nullptr;  // the list of the row read last, and its place on it
    std::size_t lastLoadedAt = 0;

    // A row deleted before the rows were taken: its place in the order, so that the next step
    // goes on from there without listing every row of the table.
    struct Gone {
        std::int64_t id = 0;
        std::vector<core::Value> order;  // the values of the order's terms
    };
    std::optional<Gone> gone;

    EditMode mode = EditMode::None;
    bool counterPending = false;  // an added row whose automatic number is not taken yet
    std::vector<core::Value> buffer;
    std::vector<core::Value> asRead;  // the row as it was when Edit began
    std::vector<char> dirty;
    bool ownWritesSeen = false;      // see Recordset::seeOwnWrites
    // Seeing them: what this station wrote since `row` was read into the fields of that row, by
    // the field's name in small letters. Kept only while the row is held: a row read afresh
    // holds them already.
    std::map<std::string, core::Value> ownSince;
    std::vector<core::Value> shown;  // fields lent as the station shows them, not as stored
    std::optional<std::int64_t> lastModified;
    std::optional<Error> lastError;

    explicit Impl(Database d) : db(std::move(d)) {}
    // The window's room is handed on to the next recordset of the store, not given back: a
    // screen opens and walks recordsets one after another, and room taken afresh each time is
    // pages the system must clear again.
    ~Impl() {
        if (ownWritesSeen) holdOwnWrites(false);
        if (db.conn_ && held.rows.size() > db.conn_->spareRows.size()) db.conn_->spareRows.swap(held.rows);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Result<const core::Value*> stored(int index);
    [[gnu::noinline]] Result<const core::Value*> storedSlowly(int index);

    detail::Route route() const { return db.route(); }
    std::string store() const { return route().store(); }

    std::string fromSql(const detail::Route& r) const {
        return quoteIdent(r.schema) + "." + quoteIdent(sel.table.name) + " AS " + quoteIdent(sel.alias);
    }
    std::string rowidSql() const { return quoteIdent(sel.alias) + ".rowid"; }
    // `offIndex`: each term written as `+(term)`, which sorts the same (its collation kept) but
    // which no index serves.
    std::string orderSql(bool reversed, bool offIndex = false) const {
        std::string s = " ORDER BY ";
        for (const auto& t : sel.order)
            s += (offIndex ? "+(" + t.sql + ")" : t.sql) + ((t.desc != reversed) ? " DESC" : "") + ", ";
        return s + rowidSql() + (reversed ? " DESC" : "");
    }
    Error fail(const detail::Route& r, int rc) const {
        return detail::mapError(rc, sqlite3_errmsg(r.conn->handle()), r.store());
    }
    Error failWrite(const detail::Route& r, Error e) const {
        if (r.work) return r.work->noteFailure(std::move(e));
        return e;
    }

    void leaveRow() {
        rowLoaded = false;
        deleted = false;
        invalid = false;
        mode = EditMode::None;
        landedBy.reset();
        gone.reset();
    }

    // --- taking the rows and reading windows of them (recordset_keyset.cpp) -----------

    Status takeKeys();
    Status placeGone(const detail::Route& r, const std::unordered_set<std::int64_t>& added);
    std::string beyondGone(const Gone& g, std::vector<core::Value>& marks) const;
    bool canGoStraight() const { return !keys && sel.updatable && addedBeforeKeys.empty(); }
    Result<bool> straight(const std::string& criteriaSql, bool last);
    // Whether SQLite would take the first row of `sql` by walking an index in the order and
    // testing each row it reaches: what it does where the order has an index and the criterion
    // none. A find of a street few guests live on then reads the whole table at random, row by
    // row through the index; kept off the order's index, it reads the table once in its own
    // order, keeping the first row in the order, and a criterion with an index of its own is
    // searched through that. The plan is asked, not guessed: it is the planner that chooses.
    bool walksOrderIndex(const detail::Route& r, const std::string& sql) const;
    Status resolveFirst();
    Status readWindow(bool backward);
    Status readMatches();
    // The statements a window is read by, made once for the schema the rows are read in: a
    // walk reads a window at every few steps.
    struct ReadSql {
        std::string schema;
        std::string range;
        std::string lists[4];  // of 2, 8, 32 and 128 marks
    } readSql;
    const ReadSql& readStatements(const detail::Route& r);
    Status readRows(const std::vector<std::int64_t>& ids);

    // --- the current row (recordset_read.cpp) --------------------------------------------

    // The current row was deleted through a clone.
    bool deadHere() const {
        return keys && !invalid && pos >= 0 && pos < static_cast<long>(keys->ids.size()) &&
               keys->dead[static_cast<std::size_t>(pos)];
    }

    std::optional<std::int64_t> currentId() const {
        if (invalid || deleted) return std::nullopt;
        if (!keys) return lazy == Lazy::Row ? std::optional<std::int64_t>(lazyRow) : std::nullopt;
        if (pos < 0 || pos >= static_cast<long>(keys->ids.size())) return std::nullopt;
        return keys->ids[static_cast<std::size_t>(pos)];
    }

    // Every move lets go of the row, so a row still loaded is the current one. Asked for each
    // field a screen shows, so it stays cheap.
    bool rowFresh(bool asHeld = false) const {
        return rowLoaded && !rowGone && !deleted && !invalid && (asHeld || !sel.updatable || rowAt == actionCount()) &&
               !deadHere();
    }

    Status loadRow(bool asHeld = false);

    // --- finding (recordset_find.cpp) ----------------------------------------------------

    Result<std::string> criteria(std::string_view text) const;
    Result<std::shared_ptr<const Matches>> matchesOf(const std::string& criteriaSql);
    void landOn(std::optional<long> found);
    Status scan(const std::string& criteriaSql, long start, bool forward);
    Status find(std::string_view text, bool first, bool forward);

    // --- writing (recordset_write.cpp) ---------------------------------------------------

    Status deleteGoneTo(std::int64_t id);
    Status deleteById(const detail::Route& r, std::int64_t id);
    bool editMovesRow() const;
    Result<std::int64_t> reserveCounter(const detail::Route& r);
    Status insertRow(const detail::Route& r, const std::string& table, const std::vector<std::size_t>& cols);
    Status writeEdit(const detail::Route& r, const std::string& table, const std::vector<std::size_t>& cols);
    // Whether this recordset is told what this station writes into the row it holds.
    void holdOwnWrites(bool held);
    static std::vector<Impl*>& ownWriteHolders();
    // The fields `cols` of row `id` were written through this recordset: the others of this
    // station that hold the row and see its own writes take note.
    void tellHolders(std::int64_t id, const std::vector<std::size_t>& cols) const;
    // Whether this recordset holds row `id` of the table `table` of the store with file key `key`.
    bool holdsRow(const std::string& key, const std::string& table, std::int64_t id) const;

    const FieldInfo& tableField(std::size_t column) const {
        return sel.table.fields[static_cast<std::size_t>(sel.columns[column].sourceField)];
    }
};

}  // namespace pelk::db
