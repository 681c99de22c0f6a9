#pragma once

#include <filesystem>

namespace pelk::os {

// What a killed run or an earlier version of the program left behind, put right at its start:
// the files and folders of the program folder and the station folder that are the program's
// own (see keptPrivate) get their private modes (0600, folders 0700), as an earlier version
// may have made them readable by every account; a share's files keep the modes the share
// gives. SQLite super-journals (`*-mj*`) that a kill left are removed once no journal names
// them (no store of their commit is left to roll back), and never in their first minute, while a
// commit may be writing its journals. Returns how many entries it changed.
int tidyAfterEarlierRuns();

// The same for the super-journals of one folder alone (the shared data folder, where it lies
// elsewhere): the count removed.
int removeStaleSuperJournals(const std::filesystem::path& folder);

}  // namespace pelk::os
