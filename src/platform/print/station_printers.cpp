// The station's own printer list: printers.txt in the station folder.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/os/paths.h"
#include "platform/print/escpos.h"
#include "platform/print/printers.h"

namespace pelk::print {

namespace {

// The words after a printer's device: its line width (a number of characters) and its
// double-byte mode, each at most once, in either order.
bool readReceiptWords(const std::vector<std::string>& words, PrinterInfo& p) {
    for (const std::string& w : words) {
        // Only a run of one to three digits counts as a width, which also keeps std::stoi from
        // overflowing; a width outside 16 to 160, or a second width once Columns is set, rejects
        // the whole line.
        if (!w.empty() && w.find_first_not_of("0123456789") == std::string::npos && w.size() <= 3) {
            int n = std::stoi(w);
            if (p.Columns != 0 || n < 16 || n > 160) return false;
            p.Columns = n;
        } else if (isDoubleByteMode(w) && p.DoubleByte.empty()) {
            p.DoubleByte = w;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<PrinterInfo> parseStationPrinters(std::string_view text, std::vector<int>* badLines) {
    std::vector<PrinterInfo> found;
    int number = 0;
    std::size_t start = 0;
    // The `<=` lets a text that is empty or lacks a final newline still yield its last line; the
    // loop ends through the breaks once `end` reaches the text's end.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        // Blank and comment lines are counted too, so reported numbers match the file's own lines.
        ++number;
        // Dropping a trailing carriage return makes CRLF files read like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a '#' in the first column marks a comment; "  #x" is parsed as a printer line.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::vector<std::string> parts;
        std::size_t from = 0;
        // Splits on tabs alone and keeps empty fields: "a\t\tb" gives three parts, the middle one
        // empty.
        while (true) {
            std::size_t tab = line.find('\t', from);
            parts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        PrinterInfo p;
        bool good = parts.size() >= 2 && parts.size() <= 5 && !parts[0].empty() && !parts[1].empty();
        if (good) p = PrinterInfo{parts[0], parts[1], parts.size() >= 3 ? parts[2] : std::string{}};
        // Fields from the fourth on go to readReceiptWords; with three or fewer parts it gets an
        // empty list and accepts it.
        good = good &&
               readReceiptWords(
                   std::vector<std::string>(parts.begin() + std::min<std::size_t>(3, parts.size()), parts.end()), p);
        if (good)
            found.push_back(std::move(p));
        else if (badLines)
            badLines->push_back(number);
        if (end == text.size()) break;
    }
    return found;
}

std::filesystem::path stationPrintersFile() { return os::stationFolder() / "printers.txt"; }

std::string loadStationPrinters() {
    std::error_code ec;
    std::filesystem::path file = stationPrintersFile();
    // A missing file clears the configured printers and returns an empty message.
    if (!std::filesystem::exists(file, ec)) {
        setConfiguredPrinters({});
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets both eof and fail, so only a failure without eof means the file
    // could not be read.
    if (!in && !in.eof()) return "The station's printer list " + file.string() + " cannot be read.";
    std::vector<int> bad;
    setConfiguredPrinters(parseStationPrinters(text, &bad));
    // Good lines are applied even when some are bad; bad numbers are listed as "3, 7".
    if (bad.empty()) return {};
    std::string lines;
    for (int n : bad) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    return "The station's printer list " + file.string() + " has lines that name no printer and port; they were " +
           "skipped: " + lines + ".";
}

}  // namespace pelk::print
