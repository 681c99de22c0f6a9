#pragma once

#include <string>
#include <string_view>

namespace pelk::settings {

// The full path of a store by the data location rule: exactly "File Sharing" gives the server
// path, the shared folder and the file; any other mode the program folder. Reads the holder
// frmNWSetin, loading it hidden on first use.
std::string ResolveDataPath(std::string_view fileName);
// The full path of a store in the shared folder the holder frmNWSetin names, whatever its mode.
std::string sharedDataPath(std::string_view fileName);
// The same rule on given values: parts joined with exactly one backslash between them.
std::string dataPathFor(std::string_view mode, std::string_view serverPath, std::string_view sharedFolder,
                        std::string_view fileName);

}  // namespace pelk::settings
