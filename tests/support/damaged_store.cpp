#include "support/damaged_store.h"

#include <sqlite3.h>

#include <fstream>
#include <vector>

#include "platform/os/paths.h"

namespace pelk::test {

namespace {

struct Pages {
    long long size = 0;
    std::vector<long long> leaves;
};

// The table's leaf pages in the order of its rows (dbstat's paths sort so), and the page size.
Pages leafPages(const std::string& file, const std::string& table) {
    Pages pages;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return pages;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        pages.size = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    const char* sql = "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) pages.leaves.push_back(sqlite3_column_int64(s, 0));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return pages;
}

}  // namespace

namespace {

// The file change counter moves on, as after any write: a connection that holds the store's pages
// in its cache reads them again from the file.
void countChange(std::fstream& file) {
    unsigned char counter[4] = {};
    file.seekg(24);
    file.read(reinterpret_cast<char*>(counter), 4);
    for (int k = 3; k >= 0 && ++counter[k] == 0; --k) {
    }
    file.seekp(24);
    file.write(reinterpret_cast<const char*>(counter), 4);
}

}  // namespace

bool damageTableList(const std::string& windowsPath) {
    const std::string file = os::mapPath(windowsPath).string();
    Pages pages = leafPages(file, "sqlite_master");
    if (pages.size <= 100) return false;
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    const std::vector<char> garbage(static_cast<std::size_t>(pages.size - 100), static_cast<char>(0x5A));
    out.seekp(100);
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    countChange(out);
    return static_cast<bool>(out);
}

int damageTable(const std::string& windowsPath, const std::string& table, int fromLeaf) {
    const std::string file = os::mapPath(windowsPath).string();
    Pages pages = leafPages(file, table);
    if (pages.size <= 0) return 0;
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) return 0;
    // Bytes no page type begins with, over the whole page: its header and its cells alike.
    const std::vector<char> garbage(static_cast<std::size_t>(pages.size), static_cast<char>(0x5A));
    int damaged = 0;
    for (std::size_t k = static_cast<std::size_t>(fromLeaf); k < pages.leaves.size(); ++k) {
        // The first page holds the file's header and the list of tables: it stays whole.
        if (pages.leaves[k] == 1) continue;
        out.seekp((pages.leaves[k] - 1) * pages.size);
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ++damaged;
    }
    countChange(out);
    return out ? damaged : 0;
}

}  // namespace pelk::test
