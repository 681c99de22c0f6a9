#pragma once

#include <string>

namespace pelk::test {

// Damages the pages that hold a table's rows in the store at a Windows path, as a failing disk
// or a copy cut short over a network would: the file still opens and names its tables, but a
// read that reaches a damaged page fails ("database disk image is malformed"). The table's
// leaf pages are taken in the order of its rows; those before `fromLeaf` stay whole, so a walk
// over the table reads its first rows and then fails. The number of pages damaged (0 when the
// table has no leaf page at or after `fromLeaf`).
int damageTable(const std::string& windowsPath, const std::string& table, int fromLeaf = 0);

// Damages the store's list of tables (its first page, past the file's header): the file is still
// there, but it opens as no database. False when it could not be written.
bool damageTableList(const std::string& windowsPath);

}  // namespace pelk::test
