/*
 * Builds the Picture values that controls hold: design faces with no file, the text the Picture
 * property reads as, and the local file a Windows path maps to. LoadPicture accepts a path only
 * when it names a regular file whose first bytes match a known image format, and the path it keeps
 * is the Windows one that was given.
 */
#include "platform/ui/picture.h"

#include <array>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <system_error>

#include "platform/os/paths.h"

namespace pelk::ui {

Picture Picture::design(std::string words, bool pressed) {
    Picture p;
    p.format_ = PictureFormat::Design;
    p.words_ = std::move(words);
    p.pressed_ = pressed;
    return p;
}

std::string Picture::text() const {
    if (!isDesign()) return path_;
    return (pressed_ ? "(design, pressed) " : "(design) ") + words_;
}

std::filesystem::path Picture::localPath() const {
    // Design pictures and the empty picture have no path, so they map to an empty path instead of
    // being passed to mapPath.
    return path_.empty() ? std::filesystem::path{} : os::mapPath(path_);
}

PictureFormat pictureFormatOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return PictureFormat::None;
    std::array<unsigned char, 8> b{};
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    // A file shorter than eight bytes reads partly; n counts only the bytes actually read, so a
    // signature longer than n never matches.
    std::size_t n = static_cast<std::size_t>(in.gcount());
    auto starts = [&](std::initializer_list<unsigned char> magic) {
        if (n < magic.size()) return false;
        std::size_t i = 0;
        for (unsigned char m : magic)
            if (b[i++] != m) return false;
        return true;
    };
    if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return PictureFormat::Png;
    if (starts({0xFF, 0xD8, 0xFF})) return PictureFormat::Jpeg;
    if (starts({'G', 'I', 'F', '8', '7', 'a'}) || starts({'G', 'I', 'F', '8', '9', 'a'})) return PictureFormat::Gif;
    if (starts({0x00, 0x00, 0x01, 0x00})) return PictureFormat::Icon;
    // A BMP needs at least six bytes, not just its two-letter mark.
    if (starts({'B', 'M'}) && n >= 6) return PictureFormat::Bmp;
    return PictureFormat::None;
}

std::optional<Picture> LoadPicture(std::string_view windowsPath, std::string* error) {
    // An empty path is not an error: it gives the empty picture, which clears a control's picture.
    if (windowsPath.empty()) return Picture{};
    std::filesystem::path local = os::mapPath(windowsPath);
    std::error_code ec;
    // The error_code form reports a missing or unreadable path, or a directory, as not a regular
    // file instead of throwing.
    if (!std::filesystem::is_regular_file(local, ec)) {
        if (error) *error = "File not found: " + std::string(windowsPath);
        return std::nullopt;
    }
    PictureFormat f = pictureFormatOf(local);
    if (f == PictureFormat::None) {
        if (error) *error = "Invalid picture: " + std::string(windowsPath);
        return std::nullopt;
    }
    return Picture(std::string(windowsPath), f);
}

}  // namespace pelk::ui
