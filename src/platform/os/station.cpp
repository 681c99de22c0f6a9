#include "platform/os/station.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace pelk::os {

namespace {
std::filesystem::path markerPath() { return stationFolder() / "setup-done"; }

// A station set up before the wizard's end was recorded holds "done" as well.
constexpr const char* kStarted = "started";
constexpr const char* kDone = "done";

bool writeMarker(const char* word, std::string* error) {
    makeFolders(stationFolder());
    std::ofstream out(markerPath());
    out << word << "\n";
    out.flush();
    makeFilePrivate(markerPath());
    if (!out) {
        if (error) *error = "Cannot write " + markerPath().string();
        return false;
    }
    return true;
}
}  // namespace

bool setupDone() {
    std::error_code ec;
    return std::filesystem::exists(markerPath(), ec);
}

bool setupFinished() {
    std::ifstream in(markerPath());
    std::string word;
    return in && (in >> word) && word == kDone;
}

bool markSetupStarted(std::string* error) { return setupFinished() || writeMarker(kStarted, error); }

bool markSetupDone(std::string* error) { return writeMarker(kDone, error); }

}  // namespace pelk::os
