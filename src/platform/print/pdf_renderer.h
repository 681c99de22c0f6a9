#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::print {
struct PrintedLine;
}

namespace pelk::print::detail {

// Lays the lines out top to bottom on pages of `paper` (a print server's name for it: "A4",
// "Letter", "iso_a4_210x297mm"; Letter when it is "" or unknown), each in its own font, and
// writes them as a PDF. A line wider than the printable width is drawn in a smaller size that
// fits. Returns "" or why it failed. Needs the screen's thread when no application object
// exists yet (one is made then).
std::string renderPdf(const std::vector<PrintedLine>& lines, int printQuality, const std::filesystem::path& file,
                      const std::string& title, std::string_view paper = {});

// Makes the application object fonts need, when there is none yet: "" or why printouts cannot
// be drawn. Only on the thread that started the program; renderPdf may then run on any thread.
std::string prepareRenderer();

// One line of text as a receipt printer's raster image: `height` rows of `widthBytes` bytes,
// the leftmost dot in a byte's high bit, 1 for black.
struct RasterImage {
    int widthBytes = 0;
    int height = 0;
    std::string dots;
};
// Draws `text` in a line `heightDots` high, its characters `widthScale` times as wide as a
// normal line's (12 dots), narrowed to at most `maxDots`. Nothing when it cannot be drawn.
std::optional<RasterImage> rasterLine(std::string_view text, int maxDots, int heightDots, bool bold,
                                      double widthScale = 1.0);
// Whether a printout was drawn or the drawing made ready (warmUp): from then on printouts are
// drawn off the screen's thread.
std::atomic<bool>& rendererReady();

// The installed font that stands in for a legacy font name.
std::string substituteFont(std::string_view legacyName);

}  // namespace pelk::print::detail
