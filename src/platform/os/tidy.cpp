#include "platform/os/tidy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <compare>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace pelk::os {

namespace fs = std::filesystem;

namespace {

// Another station may be committing into a shared folder right now; a super-journal younger
// than this may still be in use.
constexpr auto kSettled = std::chrono::minutes(1);

int tighten(const fs::path& top) {
    int changed = 0;
    std::error_code ec;
    if (!fs::is_directory(top, ec)) return 0;
    auto fix = [&](const fs::path& p) {
        struct stat info {};
        if (::lstat(p.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return;
        bool folder = S_ISDIR(info.st_mode);
        if (!folder && !S_ISREG(info.st_mode)) return;  // links, devices and FIFOs are not ours to change
        mode_t want = folder ? 0700 : 0600;
        if ((info.st_mode & 0777) == want || (info.st_mode & 077) == 0) return;
        if (!keptPrivate(p)) return;
        if (::chmod(p.c_str(), (info.st_mode & 0700) | (folder ? 0700 : 0)) == 0) ++changed;
    };
    fix(top);
    for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // A share mounted under the root, or another file system, keeps its owner's modes.
        if (it->is_directory(ec) && !it->is_symlink(ec) && !keptPrivate(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        fix(it->path());
    }
    return changed;
}

bool isJournal(const std::string& name) { return name.ends_with("-journal"); }

std::size_t superJournalAt(const std::string& name) {
    std::size_t at = name.rfind("-mj");
    if (at == std::string::npos || at == 0) return std::string::npos;
    for (std::size_t i = at + 3; i < name.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return std::string::npos;
    }
    return name.size() > at + 3 ? at : std::string::npos;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The super-journal a rollback journal names, as SQLite writes it at the journal's end: the
// name, its length (4 bytes, big-endian), the sum of its bytes (4 bytes) and the journal's
// 8-byte magic. Empty when the journal names none (or cannot be read).
std::string superJournalNamedBy(const fs::path& journal) {
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::ifstream in(journal, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::streamoff size = in.tellg();
    if (size < 16) return {};
    unsigned char tail[16];
    in.seekg(size - 16);
    if (!in.read(reinterpret_cast<char*>(tail), 16)) return {};
    if (std::memcmp(tail + 8, kMagic, 8) != 0) return {};
    auto word = [](const unsigned char* b) {
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    };
    std::uint32_t length = word(tail), sum = word(tail + 4);
    if (length == 0 || length > 65536 || length > size - 16) return {};
    std::string name(length, '\0');
    in.seekg(size - 16 - static_cast<std::streamoff>(length));
    if (!in.read(name.data(), length)) return {};
    std::uint32_t got = 0;
    for (unsigned char ch : name) got += ch;
    if (got != sum) return {};
    return name.substr(0, name.find('\0'));
}

// Whether a journal still names the super-journal: the journals its commit wrote, which it
// lists, and any journal beside it. While one does, a store of that commit is still to be rolled
// back and needs it.
bool superJournalInUse(const fs::path& super) {
    std::error_code ec;
    std::vector<fs::path> journals;
    std::string listed = readAll(super);
    for (std::size_t at = 0; at < listed.size();) {
        std::size_t end = listed.find('\0', at);
        if (end == std::string::npos) end = listed.size();
        if (end > at) journals.emplace_back(listed.substr(at, end - at));
        at = end + 1;
    }
    for (const auto& e : fs::directory_iterator(super.parent_path(), ec))
        if (isJournal(e.path().filename().string())) journals.push_back(e.path());
    for (const fs::path& journal : journals) {
        if (!fs::exists(journal, ec)) continue;
        std::string named = superJournalNamedBy(journal);
        if (named.empty()) continue;
        // Another machine's station names it by that machine's path to the shared folder; its
        // name, random for each commit, is the same everywhere.
        if (fs::path(named).filename() == super.filename() || fs::equivalent(named, super, ec)) return true;
    }
    return false;
}

int removeSuperJournals(const fs::path& top) {
    int removed = 0;
    std::error_code ec;
    std::vector<fs::path> folders{top};
    for (auto it = fs::recursive_directory_iterator(top, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_directory(ec) && !it->is_symlink(ec)) folders.push_back(it->path());
    }
    for (const fs::path& folder : folders) removed += removeStaleSuperJournals(folder);
    return removed;
}

}  // namespace

int removeStaleSuperJournals(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> supers;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string n = e.path().filename().string();
        if (superJournalAt(n) != std::string::npos && e.is_regular_file(ec)) supers.push_back(e.path());
    }
    for (const fs::path& s : supers) {
        // A commit writes its super-journal before its journals name it.
        auto written = fs::last_write_time(s, ec);
        if (ec || now - written < kSettled) continue;
        if (superJournalInUse(s)) continue;
        if (fs::remove(s, ec)) ++removed;
    }
    return removed;
}

int tidyAfterEarlierRuns() {
    fs::path program = mapPath(kProgramFolder);
    int changed = tighten(program) + tighten(stationFolder());
    changed += removeSuperJournals(program);
    return changed;
}

}  // namespace pelk::os
