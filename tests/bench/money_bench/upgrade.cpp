#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/money_bench/bench.h"
#include "folio/received_upgrade.h"
#include "folio/stores.h"
#include "shell/stores.h"

// The first start of a process over stores the earlier build left: the open-folio rows name no
// stay, the order books carry no record of what was done to them once, the stores no mark of this
// build's layouts, and a third of the open folios hold the cash handed over, change included.
namespace pelk::bench {

namespace {

// The open folios are the last headers the maker wrote, one a room.
const std::string kOpenHeaders = "rowid > (SELECT max(rowid) FROM tblZu_Order) - " + std::to_string(Plan::kHotelRooms);

// Puts the stores back as the earlier build left them, straight through SQLite; run before each
// side, since each brings them up to date.
void asTheEarlierBuildLeftThem() {
    for (std::string_view book : {folio::kOrderBook, folio::kTrainingOrderBook}) {
        sqlite3* db = openStore(book);
        exec(db, "DROP TABLE IF EXISTS " + std::string(folio::kMendTable));
        exec(db, "PRAGMA user_version = 0");
        sqlite3_close(db);
    }
    sqlite3* book = openStore(folio::kOrderBook);
    exec(book, "UPDATE tblZu_Order SET Receive = Total + 20 WHERE " + kOpenHeaders + " AND rowid % 3 = 0");
    sqlite3_close(book);
    sqlite3* open = openStore(shell::kOpenFolioStore);
    Query has(open, "SELECT count(*) FROM pragma_table_info('tbTable') WHERE name = 'sz_Stay'");
    bool stays = has.step() && has.integer(0) > 0;
    if (stays) exec(open, "ALTER TABLE tbTable DROP COLUMN sz_Stay");
    exec(open, "PRAGMA user_version = 0");
    sqlite3_close(open);
}

// What both sides leave: each book marked once, no open folio holding more cash than it kept, and
// the open-folio rows able to name their stay.
std::string broughtUp() {
    std::string says;
    for (std::string_view file : {folio::kOrderBook, folio::kTrainingOrderBook}) {
        sqlite3* db = openStore(file);
        says += std::string(file) + " marked " +
                std::to_string(single(db, "SELECT count(*) FROM " + std::string(folio::kMendTable))) + ", ";
        sqlite3_close(db);
    }
    sqlite3* book = openStore(folio::kOrderBook);
    says += "overpaid " + std::to_string(single(
                              book, "SELECT count(*) FROM tblZu_Order WHERE " + kOpenHeaders + " AND Receive > Total"));
    sqlite3_close(book);
    sqlite3* open = openStore(shell::kOpenFolioStore);
    says += ", stays named " +
            std::to_string(single(open, "SELECT count(*) FROM pragma_table_info('tbTable') WHERE name = 'sz_Stay'"));
    sqlite3_close(open);
    return says;
}

// The program's start (its stores looked at and brought up to date, the log-in screen, the work
// after its first paint) up to the main panel, as the harness times it.
class UpgradedStart : public Case {
public:
    void beforeStart() override { asTheEarlierBuildLeftThem(); }
    double ours(Station&) override {
        restoreStartTally();
        oursSays = broughtUp();
        return startMs;
    }
    // The same upgrade through SQLite: the missing field and table made, the open folios and the
    // headers of their numbers read in both books, the cash kept written, and each book marked.
    double raw(Station&) override {
        asTheEarlierBuildLeftThem();
        double ms = timed([] {
            sqlite3* open = openStore(shell::kOpenFolioStore);
            sqlite3* book = openStore(folio::kOrderBook);
            sqlite3* training = openStore(folio::kTrainingOrderBook);
            exec(open, "ALTER TABLE tbTable ADD COLUMN sz_Stay INTEGER");
            for (sqlite3* db : {book, training})
                exec(db, "CREATE TABLE " + std::string(folio::kMendTable) + " (Mend TEXT, Date TEXT)");
            std::vector<std::string> numbers;
            {
                Query rows(open, "SELECT sz_Table, sz_Chk FROM tbTable");
                while (rows.step())
                    if (!rows.text(1).empty()) numbers.push_back(rows.text(1));
            }
            std::string list;
            for (std::size_t k = 0; k < numbers.size(); ++k) list += k ? ", ?" : "?";
            for (sqlite3* db : {training, book}) {
                exec(db, "BEGIN IMMEDIATE");
                Query headers(db,
                              "SELECT rowid, Total, Receive, coalesce(szCard_amt, 0) + coalesce(szCoupon_amt, 0) "
                              "FROM tblZu_Order WHERE Inv IN (" +
                                  list + ")");
                for (std::size_t k = 0; k < numbers.size(); ++k) headers.bind(static_cast<int>(k + 1), numbers[k]);
                std::vector<std::pair<long long, double>> kept;
                while (headers.step()) {
                    double total = headers.real(1), received = headers.real(2), others = headers.real(3);
                    double cash = std::max(total - others, 0.0);
                    if (total > 0 && cash < received) kept.emplace_back(headers.integer(0), cash);
                }
                Query write(db, "UPDATE tblZu_Order SET Receive = ?1 WHERE rowid = ?2");
                for (const auto& [row, cash] : kept) {
                    write.reset().bind(1, cash).bind(2, row);
                    write.run();
                }
                Query mark(db, "INSERT INTO " + std::string(folio::kMendTable) + " (Mend, Date) VALUES (?1, ?2)");
                mark.bind(1, std::string(folio::kReceivedIsCashKept)).bind(2, std::string("2026-01-05"));
                mark.run();
                exec(db, "COMMIT");
            }
            for (sqlite3* db : {open, book, training}) sqlite3_close(db);
        });
        rawSays = broughtUp();
        return ms;
    }
};

}  // namespace

std::unique_ptr<Case> upgradedStart() { return std::make_unique<UpgradedStart>(); }

}  // namespace pelk::bench
