#pragma once

#include <string>
#include <string_view>

namespace pelk::os {

// The station's own marks, kept in its own folder (never in the shared data files, since
// each station is set up on its own first start).
// Whether the station has had its first start (its set-up wizard was shown, whether or not it
// ran to its end).
bool setupDone();
// Whether the set-up wizard ran to its end on this station; until it has, every start shows it.
bool setupFinished();
// Records that the station had its first start (the wizard being shown); false when it cannot be
// kept. A wizard recorded as finished stays so.
bool markSetupStarted(std::string* error = nullptr);
// Records that the set-up ran to its end; false when it cannot be kept.
bool markSetupDone(std::string* error = nullptr);

// Whether this station has been told the master access code of any data folder yet, and of the
// data folder `dataFolder` (a Windows path, matched without regard to case): the code made and
// shown here, or the code of shared data it joined. A station tells each folder's code once.
bool anyMasterCodeTold();
bool masterCodeTold(std::string_view dataFolder);
// Records that the code of `dataFolder` has been told here; false when it cannot be kept.
bool markMasterCodeTold(std::string_view dataFolder, std::string* error = nullptr);

}  // namespace pelk::os
