// Card check digits that reservations were saved with before they were no longer kept: emptied at
// the start, once, from the program folder's store and the shared one, the rest of each stay
// kept; and two stations starting at once on one shared folder.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "platform/ui/runtime.h"
#include "reservations/records.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"
#include "support/screens.h"
#include "support/stations_at_once.h"
#include "support/temp_root.h"

namespace pelk::reservations {
namespace {

namespace fs = std::filesystem;

const std::string kShared = "\\\\SRV\\Data\\";

// Runs plain SQL on a store file as an earlier build, or another station, would.
void raw(const std::string& windowsPath, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(os::mapPath(windowsPath).c_str(), &db), SQLITE_OK);
    char* why = nullptr;
    // What it frees is overwritten, so that digits found in the file are the rows' own.
    int rc = sqlite3_exec(db, ("PRAGMA secure_delete = ON; " + sql).c_str(), nullptr, nullptr, &why);
    std::string told = why ? why : "";
    sqlite3_free(why);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql << "\n" << told;
}

// Stays saved with check digits, as an earlier build saved them (the digits are ones no other
// byte of the fixture holds, so the file itself can be searched for them), in a store that build
// made (`olderLayout`): without this build's key on them, nor its mark.
void storeWithCheckDigits(const std::string& windowsPath, const std::string& last, bool olderLayout = true) {
    raw(windowsPath,
        "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szCard_nu, szCard_exp, szCard_cc) VALUES ('" + last +
            "', '555-1000', '101', '4242424242424242', '1228', '8317'); "
            "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szCard_nu, szCard_exp, szCard_cc) VALUES ('" +
            last +
            "2', '555-2000', '102', '5500000000000004', '0127', '5926'); "
            "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szCard_nu) VALUES ('" +
            last +
            "3', '555-3000', '103', '4000000000000002'); "
            "UPDATE tblReserv SET szCard_cc = '' WHERE szRoom1 = '103';");
    if (!olderLayout) return;
    raw(windowsPath, "PRAGMA user_version = 0");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(os::mapPath(windowsPath).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* key = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%szCard_cc%'",
                                 -1, &key, nullptr),
              SQLITE_OK);
    std::vector<std::string> keys;
    while (sqlite3_step(key) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(key, 0)));
    sqlite3_finalize(key);
    sqlite3_close(db);
    for (const std::string& k : keys) raw(windowsPath, "DROP INDEX \"" + k + "\"");
}

// Another station holding a store's write lock until it lets go (or goes out of scope); this
// one waits for a lock no longer than a fifth of a second meanwhile.
class AnotherStationWriting {
public:
    explicit AnotherStationWriting(const std::string& windowsPath) {
        db::setBusyTimeout(200);
        EXPECT_EQ(sqlite3_open(os::mapPath(windowsPath).c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~AnotherStationWriting() { letGo(); }
    void letGo() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
        db::setBusyTimeout(db::kDefaultBusyTimeoutMs);
    }

private:
    sqlite3* db_ = nullptr;
};

std::string bytesOf(const std::string& windowsPath) {
    std::ifstream in(os::mapPath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the stays of a store hold, as the screens read them: last name, card, expiry, check digits.
std::vector<std::string> stays(const std::string& windowsPath) {
    std::vector<std::string> out;
    auto store = db::Database::open(windowsPath);
    EXPECT_TRUE(store) << store.error().message();
    if (!store) return out;
    auto rows = store->openRecordset("SELECT * FROM tblReserv ORDER BY szRoom1");
    EXPECT_TRUE(rows) << rows.error().message();
    if (!rows) return out;
    for (; !rows->eof(); (void)rows->MoveNext()) {
        std::string row;
        for (const char* field : {"sLast_na", "szCard_nu", "szCard_exp", "szCard_cc"}) {
            auto v = rows->field(field);
            row += (row.empty() ? "" : " ") + (!v ? "error" : v->isNull() ? "(null)" : "'" + v->toText() + "'");
        }
        out.push_back(row);
    }
    return out;
}

class CheckDigitsAtStart : public test::ScreenTest {
protected:
    static void start() {
        ui::markProgramStarted();
        ui::runEvent([] { ui::program().startUp(); });
    }
    static void startAgain() {
        ui::runEvent([] { ui::forms().find<shell::frmMain>()->Unload(); });
        ui::runEvent([] { ui::forms().find<shell::frmPassword>()->Unload(); });
        ui::runEvent([] { ui::program().startUp(); });
    }
};

TEST_F(CheckDigitsAtStart, AreEmptiedOnceFromTheStationsStoreAndTheSharedOne) {
    ASSERT_TRUE(os::markSetupDone());
    const std::string local = os::programPath(kReservationStore), shared = kShared + std::string(kReservationStore);
    ASSERT_TRUE(db::ensureStore(shared, reservationStore()));
    ASSERT_TRUE(os::copyFile(os::programPath("Infor.mdb"), kShared + "Infor.mdb"));
    test::keepMasterCode(test::kTestMasterCode, kShared);
    run("DOZA98.mdb", "UPDATE tbSet SET SetC = 'File Sharing', SetP = '\\\\SRV\\', SetO = 'Data\\'");
    storeWithCheckDigits(local, "Lee");
    storeWithCheckDigits(shared, "Kim");
    for (const std::string& store : {local, shared})
        ASSERT_NE(bytesOf(store).find("8317"), std::string::npos) << "the fixture must hold the digits it looks for";

    start();
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    for (const std::string& store : {local, shared}) {
        SCOPED_TRACE(store);
        std::string last = store == local ? "Lee" : "Kim";
        EXPECT_EQ(stays(store), (std::vector<std::string>{"'" + last + "' '4242424242424242' '1228' (null)",
                                                          "'" + last + "2' '5500000000000004' '0127' (null)",
                                                          "'" + last + "3' '4000000000000002' (null) ''"}));
        // Emptied in the file itself, not only in what the rows read.
        std::string bytes = bytesOf(store);
        EXPECT_EQ(bytes.find("8317"), std::string::npos);
        EXPECT_EQ(bytes.find("5926"), std::string::npos);
        EXPECT_FALSE(fs::exists(os::mapPath(store + "-journal")));
    }

    // The next start finds nothing to empty and only reads: it neither waits for another
    // station's write lock on the shared store nor changes a byte of either store.
    std::string before = bytesOf(shared), localBefore = bytesOf(local);
    {
        AnotherStationWriting other(shared);
        startAgain();
    }
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    EXPECT_EQ(bytesOf(shared), before);
    EXPECT_EQ(bytesOf(local), localBefore);
}

TEST_F(CheckDigitsAtStart, AStoreThatCannotBeCleanedIsToldAndTriedAgainAtTheNextStart) {
    ASSERT_TRUE(os::markSetupDone());
    const std::string local = os::programPath(kReservationStore);
    storeWithCheckDigits(local, "Lee", false);
    {
        AnotherStationWriting other(local);
        start();
    }
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("The card check digits saved with reservations could not be removed yet (", 0), 0u)
        << prompts()[0];
    EXPECT_NE(prompts()[0].find("The program tries again at its next start."), std::string::npos);
    EXPECT_EQ(stays(local).front(), "'Lee' '4242424242424242' '1228' '8317'");

    startAgain();
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_EQ(stays(local).front(), "'Lee' '4242424242424242' '1228' (null)");
}

// Two stations start at once on one shared folder: both read the digits there, one empties them,
// and the other, taking the lock after it, finds them gone and empties nothing, without an error.
TEST(CheckDigitsTwoStations, StartingAtOnceEmptyThemOnceAndNeitherFails) {
    test::TempRoot root;
    const std::string shared = kShared + std::string(kReservationStore);
    ASSERT_TRUE(db::ensureStore(shared, reservationStore()));
    storeWithCheckDigits(shared, "Lee");

    auto emptyThem = [&shared]() -> std::optional<std::string> {
        auto emptied = forgetCheckDigits(shared);
        if (!emptied) {
            std::fprintf(stderr, "%s\n", emptied.error().message().c_str());
            return std::nullopt;
        }
        return std::to_string(*emptied);
    };
    // Both read the digits while a third station holds the write lock; once it lets go, they race
    // for it.
    std::vector<std::string> emptied = test::stationsAtOnce(2, emptyThem, [&shared](const auto& go) {
        AnotherStationWriting other(shared);
        go();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.letGo();
    });
    std::sort(emptied.begin(), emptied.end());
    EXPECT_EQ(emptied, (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(stays(shared), (std::vector<std::string>{"'Lee' '4242424242424242' '1228' (null)",
                                                       "'Lee2' '5500000000000004' '0127' (null)",
                                                       "'Lee3' '4000000000000002' (null) ''"}));
}

}  // namespace
}  // namespace pelk::reservations
