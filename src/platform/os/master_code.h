#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pelk::os {

// The master access code of a data folder (the program folder, or the server folder that
// stations share) is kept beside its data in one file, as a salted slow hash: the file never
// holds the digits, and only the program's account may read it.
inline constexpr const char* kMasterCodeFile = "MasterCode.key";

// The file, on this machine, that keeps the code of the data folder `dataFolder` (a Windows path).
std::filesystem::path masterCodeFile(std::string_view dataFolder);

// What looking for a data folder's code came to.
struct MasterCodeKept {
    enum class State {
        Kept,        // a code was kept there already
        Made,        // none was: `code` holds the new one, to be told this once
        NoFolder,    // the data folder is not there, so neither is its code
        Unreadable,  // the file is there and cannot be read as a kept code; it is left as it is
        NotMade,     // none was kept and none could be written
    };
    State state = State::NoFolder;
    std::string code;
    std::filesystem::path file;
    std::string error;
};

// The data folder's code, made when it has none: four random digits that `acceptable` takes.
// Two stations making the code of one new shared folder at once end with one code: the first
// file in place wins, and the other station reads it as kept.
MasterCodeKept ensureMasterCode(std::string_view dataFolder, const std::function<bool(const std::string&)>& acceptable);

// Whether `entry` is the code kept for the data folder; false where none is kept or it cannot be
// read.
bool isMasterCode(std::string_view dataFolder, std::string_view entry);

// Keeps `code` as the data folder's code in place of any kept before (the folder is made when
// missing).
bool keepMasterCode(std::string_view dataFolder, std::string_view code, std::string* error = nullptr);

}  // namespace pelk::os
