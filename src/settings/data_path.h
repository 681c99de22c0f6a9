#pragma once

#include <string>
#include <string_view>

#include "platform/db/error.h"

namespace pelk::settings {

// The full path of a store by the data location rule: exactly "File Sharing" gives the server
// path, the shared folder and the file; any other mode the program folder. Reads the station's
// location as held now (settings/station.h).
std::string ResolveDataPath(std::string_view fileName);
// The full path of a store in the shared folder the station's location names, whatever its mode.
std::string sharedDataPath(std::string_view fileName);
// The same rule on given values: parts joined with exactly one backslash between them.
std::string dataPathFor(std::string_view mode, std::string_view serverPath, std::string_view sharedFolder,
                        std::string_view fileName);

// Stores `mode` as this station's data location mode, as a value from any part: the settings row
// is read under the write lock and only its mode is written, so what another writer stored in the
// row meanwhile stays. A loaded Network screen without a change of its own then reads the row
// afresh, so that neither the location held for the run nor the row it will check its own change
// against is stale; one with a change of its own keeps it for its close, and the location held
// takes the stored mode meanwhile. A failure is returned, never shown (no box under the lock): the
// caller tells it.
db::Status storeStationMode(std::string_view mode);

// The location is read from its row again by its next reader (the set-up wizard stored another).
void readLocationAnew();

}  // namespace pelk::settings
