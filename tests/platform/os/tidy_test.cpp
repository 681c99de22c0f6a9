#include "platform/os/tidy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/paths.h"
#include "support/killed_commit.h"
#include "support/temp_root.h"

namespace pelk::os {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

fs::path made(const fs::path& p, unsigned mode, std::chrono::minutes age = std::chrono::minutes(0)) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    ::chmod(p.c_str(), mode);
    fs::last_write_time(p, fs::file_time_type::clock::now() - age);
    return p;
}

// What an earlier version made readable by every account becomes the owner's only; a share's
// files keep the modes the share gives.
TEST(Tidy, TheProgramsOwnFilesBecomePrivateAndAShareKeepsItsModes) {
    test::TempRoot root;
    fs::path program = mapPath(kProgramFolder);
    fs::path store = made(program / "Ordr.mdb", 0644);
    fs::path picture = made(program / "ItemPic" / "tea.gif", 0664);
    ::chmod((program / "ItemPic").c_str(), 0755);
    fs::path tool = made(program / "tools" / "run.sh", 0755);
    fs::path marker = made(stationFolder() / "setup-done", 0644);
    fs::path shared = made(mapPath("\\\\server\\data\\Ordr.mdb"), 0664);
    fs::path already = made(program / "ZuTb.mdb", 0600);

    EXPECT_GE(tidyAfterEarlierRuns(), 5);
    EXPECT_EQ(modeOf(store), 0600u);
    EXPECT_EQ(modeOf(picture), 0600u);
    EXPECT_EQ(modeOf(program / "ItemPic"), 0700u);
    EXPECT_EQ(modeOf(tool), 0700u) << "the owner keeps what the owner had";
    EXPECT_EQ(modeOf(marker), 0600u);
    EXPECT_EQ(modeOf(shared), 0664u);
    EXPECT_EQ(modeOf(already), 0600u);
    EXPECT_EQ(tidyAfterEarlierRuns(), 0) << "a second start has nothing left to do";
}

// A super-journal is needed while a journal names it: a store of its commit is still to be rolled
// back. One no journal names is left over, and goes; one in its first minute may be a commit's
// that has not written its journals yet.
TEST(Tidy, SuperJournalsNoJournalNamesAreRemoved) {
    test::TempRoot root;
    fs::path program = mapPath(kProgramFolder);
    const auto old = std::chrono::minutes(30);
    fs::path left = made(program / "Ordr.mdb-mj1A2B3C94F", 0600, old);
    fs::path fresh = made(program / "ZuTb.mdb-mj0FF1E2904", 0600);  // a station committing now
    fs::path notOne = made(program / "Notes-mjolnir.txt", 0600, old);
    // A journal beside it that names no super-journal keeps nothing.
    fs::path otherJournal = made(program / "Rept.mdb-journal", 0600, old);
    fs::create_directories(program / "shared");
    for (const char* store : {"ZuTb.mdb", "ZuReserv.mdb"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((program / "shared" / store).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    fs::path inUse = test::killedInACommit(program / "shared" / "ZuTb.mdb", program / "shared" / "ZuReserv.mdb",
                                           "INSERT INTO t VALUES (1); INSERT INTO other.t VALUES (2);");
    ASSERT_FALSE(inUse.empty()) << "no super-journal was left";
    fs::last_write_time(inUse, fs::file_time_type::clock::now() - old);
    fs::path staleCopy = inUse;
    staleCopy += ".kept";
    fs::copy_file(inUse, staleCopy);

    tidyAfterEarlierRuns();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(notOne));
    EXPECT_TRUE(fs::exists(otherJournal));
    EXPECT_TRUE(fs::exists(inUse)) << "both stores' journals name it";

    // The stores are rolled back when next opened, and SQLite deletes the super-journal after
    // the last; a kill between the two leaves it, named by no journal.
    for (const char* store : {"ZuTb.mdb", "ZuReserv.mdb"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((program / "shared" / store).string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM t", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        if (std::string(store) == "ZuTb.mdb") {
            EXPECT_TRUE(fs::exists(inUse)) << "the other store's journal still names it";
            fs::last_write_time(inUse, fs::file_time_type::clock::now() - old);
            tidyAfterEarlierRuns();
            EXPECT_TRUE(fs::exists(inUse)) << "the other store's journal still names it";
        }
    }
    EXPECT_FALSE(fs::exists(inUse)) << "SQLite removes it with the last journal";
    fs::rename(staleCopy, inUse);
    fs::last_write_time(inUse, fs::file_time_type::clock::now() - old);
    tidyAfterEarlierRuns();
    EXPECT_FALSE(fs::exists(inUse)) << "no journal names it any more";

    // A journal another machine's station left names it by that machine's path to the folder,
    // at the journal's end as SQLite writes it: the name, its length, its byte sum, the magic.
    fs::path named = made(program / "Ordr.mdb-mj00C0FFEE1", 0600, old);
    std::string name = "/mnt/hotel/data/Ordr.mdb-mj00C0FFEE1";
    std::uint32_t sum = 0;
    for (unsigned char ch : name) sum += ch;
    auto word = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::ofstream(program / "Ordr.mdb-journal", std::ios::binary)
        << std::string(512, 'j') << word(0x40000000u / 1024 + 1) << name << word(name.size()) << word(sum)
        << "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    tidyAfterEarlierRuns();
    EXPECT_TRUE(fs::exists(named)) << "the journal names it from another machine";
}

}  // namespace
}  // namespace pelk::os
