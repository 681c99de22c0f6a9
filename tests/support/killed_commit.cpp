/*
 * Makes SQLite leave a half-done commit over two stores: a forked child opens `main` through a
 * copy of the default VFS whose delete hook exits at the super-journal, and the parent then looks
 * for that file beside `main`.
 */
#include "support/killed_commit.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace pelk::test {

namespace fs = std::filesystem;

fs::path killedInACommit(const fs::path& main, const fs::path& other, const std::string& statements) {
    pid_t child = ::fork();
    if (child == 0) {
        // Static, so the capture-free delete hook below can reach both this copy and the default
        // delete it wraps.
        static sqlite3_vfs stopping = *sqlite3_vfs_find(nullptr);
        static int (*remove)(sqlite3_vfs*, const char*, int) = stopping.xDelete;
        stopping.zName = "stop-at-commit";
        stopping.xDelete = [](sqlite3_vfs* vfs, const char* name, int sync) {
            // Exit status 0 tells the parent the child stopped here; _Exit runs no cleanup, so the
            // journals and the super-journal stay on disk.
            if (std::string_view(name).find("-mj") != std::string_view::npos) std::_Exit(0);
            return remove(vfs, name, sync);
        };
        sqlite3_vfs_register(&stopping, 0);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(main.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "stop-at-commit") !=
            SQLITE_OK)
            std::_Exit(2);
        std::string sql = "ATTACH '" + other.string() + "' AS other; BEGIN; " + statements + " COMMIT;";
        (void)sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        std::_Exit(3);  // the commit went through, or failed, without stopping at its super-journal
    }
    int status = 0;
    // Status 2 (the store did not open) or 3 (the commit never reached the hook) gives an empty
    // path.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(main.parent_path(), ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind(main.filename().string() + "-mj", 0) == 0) return e.path();
    }
    return {};
}

}  // namespace pelk::test
