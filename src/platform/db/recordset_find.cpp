/*
 * Carries out FindFirst, FindNext, FindLast and FindPrevious. find translates the criterion, then,
 * on a recordset not yet positioned, asks straight for the first or last match; otherwise it takes
 * the keyset, and scan looks one way from a start place. An updatable recordset looks its matches
 * up in a sorted list of keyset places, built by matchesOf once per clerk action and shared by
 * clones. A read-whole recordset evaluates the criterion on each held row, with that row's values
 * bound as parameters. landOn then sets the current row or the no-match state.
 */
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_internal.h"
#include "platform/db/unit_of_work.h"

namespace pelk::db {

Result<std::string> Recordset::Impl::criteria(std::string_view text) const {
    // An updatable source is matched against its table; a read-whole one only against its columns,
    // whose values scan binds as parameters.
    auto sql = sel.updatable ? dialect::translateCriteria(text, sel)
                             : dialect::translateCriteriaOverColumns(text, sel.columns);
    if (!sql) {
        Error e = sql.error();
        e.store = store();
        return e;
    }
    return *sql;
}

// The places of the rows the criteria take, found once per clerk action (through an index,
// where the field has one): a search that goes on with FindNext over hundreds of matches
// asks the file once, not once a step.
Result<std::shared_ptr<const Matches>> Recordset::Impl::matchesOf(const std::string& criteriaSql) {
    detail::Route r = route();
    std::uint64_t now = actionCount();
    std::vector<std::shared_ptr<const Matches>>& kept = keys->matches;
    // A list is reused only for the same criterion, the same clerk action and the same unit of
    // work, since a write or an uncommitted unit changes what matches.
    for (const auto& m : kept)
        if (m->at == now && m->work == r.work && m->criteria == criteriaSql) return m;
    auto st = r.conn->prepare("SELECT " + rowidSql() + " FROM " + fromSql(r) + " WHERE " + criteriaSql, true);
    if (!st) return st.error();
    auto m = std::make_shared<Matches>();
    m->criteria = criteriaSql;
    m->at = now;
    m->work = r.work;
    int rc;
    while ((rc = st->step()) == SQLITE_ROW)
        if (auto at = keys->find(st->columnInt(0))) m->places.push_back(*at);
    if (rc != SQLITE_DONE) return fail(r, rc);
    // The places are sorted so that scan can binary-search them from any start place.
    std::sort(m->places.begin(), m->places.end());
    // Lists from earlier actions go first. If four (kKeptMatchLists) of this action remain, the
    // oldest goes too, so at most four are kept.
    std::erase_if(kept, [&](const auto& k) { return k->at != now; });
    if (kept.size() >= kKeptMatchLists) kept.erase(kept.begin());
    kept.push_back(m);
    return std::shared_ptr<const Matches>(std::move(m));
}

void Recordset::Impl::landOn(std::optional<long> found) {
    if (found) {
        leaveRow();
        pos = *found;
        noMatch = false;
    } else {
        // Without a match pos is left where it was, but there is no current row until a move.
        rowLoaded = false;
        mode = EditMode::None;
        invalid = true;
        noMatch = true;
    }
}

// The first row from `start` on, one way, that the criteria take.
Status Recordset::Impl::scan(const std::string& criteriaSql, long start, bool forward) {
    long n = static_cast<long>(keys->ids.size());
    if (sel.updatable) {
        auto matches = matchesOf(criteriaSql);
        if (!matches) return matches.error();
        const std::vector<std::size_t>& places = (*matches)->places;
        // The nearest match from `start` on, the way the find goes, that was not deleted
        // through this recordset: its place in the list.
        std::optional<std::size_t> at;
        // A start outside 0..n-1 is no match: FindNext from the last place, or FindPrevious from
        // the first.
        if (start >= 0 && start < n) {
            auto from = static_cast<std::size_t>(start);
            if (forward) {
                for (auto j = std::lower_bound(places.begin(), places.end(), from); !at && j != places.end(); ++j)
                    if (!keys->dead[*j]) at = static_cast<std::size_t>(j - places.begin());
            } else {
                // Backward, upper_bound followed by a step back gives the last place at or before
                // the start: places [2,5,9] with start 5 land on 5. Forward, lower_bound gives the
                // first place at or after the start.
                for (auto j = std::upper_bound(places.begin(), places.end(), from); !at && j != places.begin();)
                    if (!keys->dead[*--j]) at = static_cast<std::size_t>(j - places.begin());
            }
        }
        if (!at) {
            landOn(std::nullopt);
            return {};
        }
        landOn(static_cast<long>(places[*at]));
        // These are set after landOn, because landOn calls leaveRow, which clears landedBy.
        landedBy = *matches;
        landedAt = *at;
        landedForward = forward;
        return {};
    }
    detail::Route r = route();
    auto st = r.conn->prepare("SELECT " + criteriaSql);
    if (!st) return st.error();
    std::optional<long> found;
    for (long p = start; p >= 0 && p < n; p += forward ? 1 : -1) {
        const auto& values = keys->rows[static_cast<std::size_t>(p)];
        // Each column of the held row is bound as parameter c + 1 of the criterion.
        for (std::size_t c = 0; c < values.size(); ++c) st->bind(static_cast<int>(c + 1), values[c]);
        int rc = st->step();
        if (rc != SQLITE_ROW) return fail(r, rc);
        // A Null result counts as no match, as 0 does.
        bool hit = sqlite3_column_type(st->get(), 0) != SQLITE_NULL && st->columnInt(0) != 0;
        // Resetting lets the same prepared statement run for the next row.
        st->reset();
        if (hit) {
            found = p;
            break;
        }
    }
    landOn(found);
    return {};
}

Status Recordset::Impl::find(std::string_view text, bool first, bool forward) {
    auto sql = criteria(text);
    if (!sql) return sql.error();
    // A find drops any edit or add in progress.
    mode = EditMode::None;
    if (first && canGoStraight()) {
        // FindLast asks straight for the last match, since `last` is !forward.
        auto found = straight("(" + *sql + ")", !forward);
        if (!found) return found.error();
        noMatch = !*found;
        invalid = !*found;
        deleted = false;
        if (!*found) rowLoaded = false;
        return {};
    }
    if (Status st = takeKeys(); !st) return st;
    long n = static_cast<long>(keys->ids.size());
    // FindNext from before the first row (pos -1) starts at 0, and FindPrevious from past the end
    // (pos n) starts at n-1. FindPrevious from -1 gives -2, which is out of range, so no match.
    long start = first ? (forward ? 0 : n - 1) : (forward ? std::max(pos + 1, 0L) : std::min(pos - 1, n - 1));
    return scan(*sql, start, forward);
}

Status Recordset::FindFirst(std::string_view criteria) { return d_->find(criteria, true, true); }
Status Recordset::FindLast(std::string_view criteria) { return d_->find(criteria, true, false); }
Status Recordset::FindNext(std::string_view criteria) { return d_->find(criteria, false, true); }
Status Recordset::FindPrevious(std::string_view criteria) { return d_->find(criteria, false, false); }

}  // namespace pelk::db
