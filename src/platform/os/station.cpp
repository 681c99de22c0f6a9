/*
 * Keeps the station's two set-up marks as small files in its station folder. The setup marker
 * holds one word, "started" or "done": its presence means the first start happened, and "done"
 * means the wizard finished. A second file lists, one a line, the data folders whose master code
 * this station has told, appended to and never rewritten. Each file is made private after it is
 * written.
 */
#include "platform/os/station.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace pelk::os {

namespace {
std::filesystem::path markerPath() { return stationFolder() / "setup-done"; }
// One data folder a line.
std::filesystem::path codesToldPath() { return stationFolder() / "codes-told"; }

std::vector<std::string> codesTold() {
    std::ifstream in(codesToldPath());
    std::vector<std::string> folders;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) folders.push_back(line);
    return folders;
}

// A station set up before the wizard's end was recorded holds "done" as well.
constexpr const char* kStarted = "started";
constexpr const char* kDone = "done";

// The marker is overwritten, not appended. The stream's state is checked after the flush, so a
// write that failed on flushing is also reported, naming the file.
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
    // The error_code form means a folder that cannot be checked reads as not set up, instead of
    // throwing.
    return std::filesystem::exists(markerPath(), ec);
}

bool setupFinished() {
    std::ifstream in(markerPath());
    std::string word;
    // Only the first word counts: "done\n" is finished, while "started", an empty file or no file
    // is not.
    return in && (in >> word) && word == kDone;
}

// A finished marker is never turned back into "started", because the write is skipped once
// setupFinished is true.
bool markSetupStarted(std::string* error) { return setupFinished() || writeMarker(kStarted, error); }

bool markSetupDone(std::string* error) { return writeMarker(kDone, error); }

bool anyMasterCodeTold() { return !codesTold().empty(); }

bool masterCodeTold(std::string_view dataFolder) {
    for (const std::string& told : codesTold())
        if (core::text::equalsNoCase(told, dataFolder)) return true;
    return false;
}

bool markMasterCodeTold(std::string_view dataFolder, std::string* error) {
    // A folder already listed, in any case, is not appended again, so each folder appears once.
    if (masterCodeTold(dataFolder)) return true;
    makeFolders(stationFolder());
    std::ofstream out(codesToldPath(), std::ios::app);
    out << dataFolder << "\n";
    out.flush();
    makeFilePrivate(codesToldPath());
    if (!out) {
        if (error) *error = "Cannot write " + codesToldPath().string();
        return false;
    }
    return true;
}

}  // namespace pelk::os
