#pragma once

#include <filesystem>
#include <string>

namespace pelk::test {

// What a station killed in a commit over two stores leaves behind, made by SQLite itself in a
// child process stopped at the commit point (where SQLite would delete the super-journal): a
// journal beside each store, both naming the super-journal, which lists them. `main` is opened,
// `other` attached as "other", and `statements` (say "INSERT INTO t …; INSERT INTO other.t …;")
// run in one transaction. The super-journal's path, empty when none was left.
std::filesystem::path killedInACommit(const std::filesystem::path& main, const std::filesystem::path& other,
                                      const std::string& statements);

}  // namespace pelk::test
