#include "platform/os/master_code.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/core/sha256.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace pelk::os {

namespace fs = std::filesystem;

namespace {

// A four-digit code has ten thousand values, so whoever can read the file can try them all
// whatever the rounds: the file's mode keeps the code, and the slow hash only keeps the digits
// from being read off a copy at a glance, at a cost a log-in does not feel.
constexpr std::uint32_t kRounds = 20000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr const char* kHeading = "Pelk POS master access code";
constexpr const char* kScheme = "pbkdf2-hmac-sha256";

// Bytes are written as letters, a nibble each ("a" to "p"): the file then holds no digits that
// could be taken for the code.
std::string letters(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        out += static_cast<char>('a' + (b >> 4));
        out += static_cast<char>('a' + (b & 15));
    }
    return out;
}

std::optional<std::string> fromLetters(std::string_view text, std::size_t bytes) {
    if (text.size() != 2 * bytes) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        char hi = text[i], lo = text[i + 1];
        if (hi < 'a' || hi > 'p' || lo < 'a' || lo > 'p') return std::nullopt;
        out += static_cast<char>(((hi - 'a') << 4) | (lo - 'a'));
    }
    return out;
}

std::string randomBytes(std::size_t n) {
    std::string out(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::getrandom(out.data() + got, n - got, 0);
        if (r > 0) {
            got += static_cast<std::size_t>(r);
        } else if (r < 0 && errno != EINTR) {
            // A kernel without getrandom: the library's own source of the machine's entropy.
            std::random_device device;
            for (; got < n; ++got) out[got] = static_cast<char>(device());
        }
    }
    return out;
}

std::string randomCode() {
    for (;;) {
        std::string two = randomBytes(2);
        unsigned value = static_cast<unsigned char>(two[0]) << 8 | static_cast<unsigned char>(two[1]);
        // Only the values below a whole number of ten thousands, so that every code is as likely.
        if (value >= 60000) continue;
        std::string code = std::to_string(value % 10000);
        return std::string(4 - code.size(), '0') + code;
    }
}

bool fourDigits(std::string_view code) {
    if (code.size() != 4) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string hashOf(std::string_view code, std::string_view salt) {
    return core::pbkdf2HmacSha256(code, salt, kRounds, kHashBytes);
}

std::string fileText(std::string_view code) {
    std::string salt = randomBytes(kSaltBytes);
    return std::string(kHeading) + "\n" + kScheme + "\nsalt " + letters(salt) + "\nhash " +
           letters(hashOf(code, salt)) + "\n";
}

struct Key {
    std::string salt, hash;
};

enum class Read { Good, Missing, Bad };

Read readKey(const fs::path& file, Key& key, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        error = std::strerror(errno);
        return Read::Bad;
    }
    std::string text;
    char buffer[512];
    ssize_t n;
    while (text.size() < 4096 && ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    std::istringstream in(text);
    std::string heading, scheme, saltLine, hashLine;
    std::getline(in, heading);
    std::getline(in, scheme);
    std::getline(in, saltLine);
    std::getline(in, hashLine);
    std::optional<std::string> salt, hash;
    if (saltLine.starts_with("salt ")) salt = fromLetters(std::string_view(saltLine).substr(5), kSaltBytes);
    if (hashLine.starts_with("hash ")) hash = fromLetters(std::string_view(hashLine).substr(5), kHashBytes);
    if (heading != kHeading || scheme != kScheme || !salt || !hash) {
        error = "it does not hold a master access code as this program keeps one";
        return Read::Bad;
    }
    key = Key{*salt, *hash};
    return Read::Good;
}

// The file of a station that won the making of a code may still be in writing where the folder
// took no hard links: read again for a moment before calling it unreadable.
Read readSettled(const fs::path& file, Key& key, std::string& error) {
    Read read = readKey(file, key, error);
    for (int attempt = 0; attempt < 20 && read != Read::Good; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        read = readKey(file, key, error);
    }
    return read;
}

// Writes a new file for the program's account alone; false with errno set when it cannot.
bool writeNew(const fs::path& file, std::string_view text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode is set again: the creation's is cut by the umask only, and a share may widen it.
    (void)::fchmod(fd, 0600);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(file.c_str());
        errno = saved;
    }
    return ok;
}

// A file of its own beside `file`, written whole, for linking or renaming into place.
std::optional<fs::path> writeBeside(const fs::path& file, std::string_view text) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        fs::path tmp = file.parent_path() / ("." + file.filename().string() + "." + letters(randomBytes(6)) + ".tmp");
        if (writeNew(tmp, text)) return tmp;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

MasterCodeKept fromRead(Read read, MasterCodeKept kept, const std::string& error) {
    if (read == Read::Good) {
        kept.state = MasterCodeKept::State::Kept;
    } else {
        kept.state = MasterCodeKept::State::Unreadable;
        kept.error = read == Read::Missing ? "it went away while it was read" : error;
    }
    return kept;
}

}  // namespace

fs::path masterCodeFile(std::string_view dataFolder) { return mapPath(dataFolder) / kMasterCodeFile; }

MasterCodeKept ensureMasterCode(std::string_view dataFolder,
                                const std::function<bool(const std::string&)>& acceptable) {
    MasterCodeKept kept;
    kept.file = masterCodeFile(dataFolder);
    std::error_code ec;
    if (!fs::is_directory(kept.file.parent_path(), ec)) return kept;

    Key key;
    std::string error;
    if (Read read = readKey(kept.file, key, error); read != Read::Missing) return fromRead(read, kept, error);

    std::string code;
    for (int attempt = 0; attempt < 100 && code.empty(); ++attempt)
        if (std::string drawn = randomCode(); !acceptable || acceptable(drawn)) code = drawn;
    // Where nearly every code is taken, each is tried once, onwards from a random one.
    const int from = std::stoi(randomCode());
    for (int step = 0; step < 10000 && code.empty(); ++step) {
        std::string next = std::to_string((from + step) % 10000);
        next.insert(0, 4 - next.size(), '0');
        if (!acceptable || acceptable(next)) code = next;
    }
    if (code.empty()) {
        kept.state = MasterCodeKept::State::NotMade;
        kept.error = "no four digits are free of the employees' codes";
        return kept;
    }

    // Written whole beside its place and linked in, which fails where a file already stands: of
    // two stations making the code of one new folder at once, the first link wins and the other
    // reads the winner's code.
    std::string text = fileText(code);
    int made = -1;
    if (std::optional<fs::path> tmp = writeBeside(kept.file, text)) {
        made = ::link(tmp->c_str(), kept.file.c_str());
        int saved = errno;
        ::unlink(tmp->c_str());
        errno = saved;
        // A folder that takes no hard links (some shares): the file is made in place, still only
        // where none stands.
        if (made != 0 && errno != EEXIST) made = writeNew(kept.file, text) ? 0 : -1;
    } else if (errno != EEXIST) {
        made = writeNew(kept.file, text) ? 0 : -1;
    }
    if (made == 0) {
        kept.state = MasterCodeKept::State::Made;
        kept.code = code;
        return kept;
    }
    if (errno == EEXIST) return fromRead(readSettled(kept.file, key, error), kept, error);
    kept.state = MasterCodeKept::State::NotMade;
    kept.error = std::strerror(errno);
    return kept;
}

bool isMasterCode(std::string_view dataFolder, std::string_view entry) {
    if (!fourDigits(entry)) return false;
    Key key;
    std::string error;
    if (readKey(masterCodeFile(dataFolder), key, error) != Read::Good) return false;
    std::string hash = hashOf(entry, key.salt);
    unsigned char differ = 0;
    for (std::size_t i = 0; i < hash.size(); ++i) differ |= static_cast<unsigned char>(hash[i] ^ key.hash[i]);
    return differ == 0;
}

bool keepMasterCode(std::string_view dataFolder, std::string_view code, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!fourDigits(code)) return fail("a master access code is four digits, not \"" + std::string(code) + "\"");
    fs::path file = masterCodeFile(dataFolder);
    if (!makeFolders(file.parent_path(), error)) return false;
    std::optional<fs::path> tmp = writeBeside(file, fileText(code));
    if (!tmp) return fail(std::strerror(errno) + std::string(": ") + file.string());
    std::error_code ec;
    fs::rename(*tmp, file, ec);
    if (ec) {
        fs::remove(*tmp);
        return fail(ec.message() + ": " + file.string());
    }
    return true;
}

}  // namespace pelk::os
