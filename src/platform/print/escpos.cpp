/*
 * Turns printed lines into the byte stream of an ESC/POS receipt printer. escposDocument lays the
 * lines out for the roll and sends each one in one of three ways. A line goes as text in one of
 * six code pages (kTables, looked up through byteIn). When no page holds it and the printer names
 * a double-byte mode, it goes as bytes of that encoding converted with iconv; when neither fits,
 * it goes as a raster image. The page in force is tracked, so a new page is selected only when a
 * line needs another. escposCompletion works out what to send after a stream was cut off part way,
 * and escposFreshStart what starts the printer afresh after that.
 */
#include "platform/print/escpos.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/print/pdf_renderer.h"
#include "platform/print/printers.h"
#include "platform/print/roll.h"

namespace pelk::print {
struct PrintedLine;
}

namespace pelk::print {

namespace {

// number is what the page-select command is sent with; name is what escposCodePages offers.
struct Table {
    int number;
    const char* name;
    std::array<std::uint16_t, 128> upper;  // the character of bytes 0x80..0xFF; 0 where none
};

// The printer's character tables above ASCII, as the code pages define them.
const std::array<Table, 6> kTables{{
    {0,
     "PC437",
     {
         0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
         0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
         0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
         0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
         0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
         0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
         0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
         0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
         0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
         0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
     }},
    {2,
     "PC850",
     {
         0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
         0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
         0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
         0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
         0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
         0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
         0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
         0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
         0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
         0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
     }},
    {19,
     "PC858",
     {
         0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
         0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
         0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
         0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
         0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
         0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
         0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
         0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
         0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
         0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
     }},
    {16,
     "WPC1252",
     {
         0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
         0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
         0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
         0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
         0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
         0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
         0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
         0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
         0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
         0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
     }},
    {18,
     "PC852",
     {
         0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE,
         0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6,
         0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D,
         0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
         0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514,
         0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
         0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C,
         0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
         0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8,
         0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
     }},
    {17,
     "PC866",
     {
         0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
         0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
         0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
         0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
         0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
         0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
         0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
         0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
         0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
         0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
     }},
}};

// Characters below 0x80 are their own byte in every table, so the zero entries of the upper half
// can never match. An upper character is found by a linear search of the 128 entries and sent as
// 0x80 plus its index; -1 means the table lacks it.
int byteIn(const Table& t, char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (std::size_t k = 0; k < t.upper.size(); ++k) {
        if (t.upper[k] == c) return static_cast<int>(0x80 + k);
    }
    return -1;
}

// A double-byte mode a receipt printer's font may hold, and the encoding its bytes are in.
struct DoubleByteMode {
    const char* name;
    const char* encoding;
};
constexpr std::array<DoubleByteMode, 4> kDoubleByteModes{{
    {"GB18030", "GB18030"},
    {"GBK", "GBK"},
    {"GB2312", "GB2312"},
    {"BIG5", "BIG5"},
}};

// Only the given name is upper-cased, which works because every table name is upper case: "gbk"
// finds GBK, and an empty name finds none.
const DoubleByteMode* doubleByteMode(std::string_view name) {
    for (const auto& m : kDoubleByteModes) {
        if (name.size() == std::string_view(m.name).size() &&
            std::equal(name.begin(), name.end(), m.name,
                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return &m;
    }
    return nullptr;
}

// The line in the printer's double-byte encoding, every character in one byte (ASCII) or two;
// nothing when a character has no such place (its font would not have it).
std::optional<std::string> inDoubleBytes(const DoubleByteMode& mode, std::u32string_view text) {
    // A converter that cannot be opened, for an encoding iconv lacks, means no double-byte form.
    iconv_t cd = ::iconv_open(mode.encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    bool whole = true;
    // Characters are converted one at a time, so each one's byte count can be checked; a control
    // character ends the attempt for the whole line.
    for (char32_t c : text) {
        if (c < 0x20 || c == 0x7F) {
            whole = false;
            break;
        }
        std::string in = encodeUtf8(std::u32string_view(&c, 1));
        char buf[8];
        char* inp = in.data();
        char* outp = buf;
        std::size_t inLeft = in.size(), outLeft = sizeof buf;
        if (::iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
            whole = false;
            break;
        }
        std::size_t n = sizeof buf - outLeft;
        // Only one byte (ASCII) or two are accepted. A non-ASCII character coming out as one byte
        // is refused, since escposCompletion counts a byte of 0x81 or more in this mode as the
        // first of two.
        if (n == 0 || n > 2 || (n == 1 && c >= 0x80)) {
            whole = false;
            break;
        }
        out.append(buf, n);
    }
    ::iconv_close(cd);
    if (!whole) return std::nullopt;
    return out;
}

// The first code page that holds every character of the line.
const Table* pageHolding(std::u32string_view text) {
    // Tables are tried in kTables order, so a line of plain ASCII is always held by the first.
    // Control characters count as held, as they are sent as '?' anyway.
    for (const auto& t : kTables) {
        bool all = true;
        for (char32_t c : text) all = all && (c < 0x20 || c == 0x7F || byteIn(t, c) >= 0);
        if (all) return &t;
    }
    return nullptr;
}

// The code page that holds the most characters of the line, for a line none holds whole.
const Table* pageHoldingMost(std::u32string_view text) {
    // Ties go to the earlier table, since only a strictly larger count replaces it; an empty line
    // gives the first table.
    const Table* best = &kTables[0];
    long most = -1;
    for (const auto& t : kTables) {
        long held = 0;
        for (char32_t c : text) held += byteIn(t, c) >= 0 ? 1 : 0;
        if (held > most) {
            best = &t;
            most = held;
        }
    }
    return best;
}

bool plainAscii(std::u32string_view text) {
    for (char32_t c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

// The raster width is columns times 12 dots: a 42-column roll gives an image 504 dots wide, and a
// double-height line is 48 dots high before its gap.
constexpr int kDotsPerColumn = 12;  // the normal font is 12 dots wide and 24 high
constexpr int kDotsPerLine = 24;
constexpr int kLineGap = 6;  // what the printer's line spacing leaves under a line of text

// The command's four header bytes are followed by the width in bytes and the height in rows, each
// as two bytes lowest first; width 63 is sent as 0x3F 0x00. The zero byte is added on its own
// because a literal zero would end the C string it is built from.
std::string rasterCommand(const detail::RasterImage& image) {
    std::string out = "\x1Dv0";
    out += '\0';
    out += static_cast<char>(image.widthBytes & 0xFF);
    out += static_cast<char>(image.widthBytes >> 8);
    out += static_cast<char>(image.height & 0xFF);
    out += static_cast<char>(image.height >> 8);
    out += image.dots;
    return out;
}

}  // namespace

std::vector<CodePage> escposCodePages() {
    std::vector<CodePage> out;
    for (const auto& t : kTables) out.push_back({t.number, t.name});
    return out;
}

bool isDoubleByteMode(std::string_view name) { return doubleByteMode(name) != nullptr; }

// A printer whose column count is zero or less gets kRollColumns.
std::string escposDocument(const std::vector<PrintedLine>& lines, const PrinterInfo& printer) {
    const int columns = printer.Columns > 0 ? printer.Columns : kRollColumns;
    const DoubleByteMode* wide = doubleByteMode(printer.DoubleByte);
    std::vector<RollLine> roll = layOutForRoll(lines, columns);

    // The page in force from the start is the one the first line that needs a page asks for.
    const Table* page = &kTables[0];
    // ASCII lines are skipped because every page holds them. When no line is held whole by any
    // page, the first table stays in force.
    for (const RollLine& l : roll) {
        if (plainAscii(l.text)) continue;
        if (const Table* t = pageHolding(l.text)) {
            page = t;
            break;
        }
    }
    std::string out = "\x1B@";
    out += "\x1Bt";
    out += static_cast<char>(page->number);
    for (const RollLine& l : roll) {
        // The page that holds the whole line is preferred; the double-byte form is tried only when
        // none does and the printer has a mode; the image comes last.
        const Table* holds = pageHolding(l.text);
        std::optional<std::string> doubled;
        if (!holds && wide) doubled = inDoubleBytes(*wide, l.text);
        std::optional<detail::RasterImage> image;
        if (!holds && !doubled) {
            const int scale = l.doubleHeight ? 2 : 1;
            image = detail::rasterLine(encodeUtf8(l.text), columns * kDotsPerColumn, kDotsPerLine * scale, l.bold,
                                       l.doubleWidth ? 2.0 : 1.0);
            if (image) {
                // The image is a line of its own: the paper moves on by its height, which
                // keeps the gap a line of text has under it.
                image->dots.append(static_cast<std::size_t>(image->widthBytes * kLineGap * scale), '\0');
                image->height += kLineGap * scale;
                out += rasterCommand(*image);
                continue;
            }
            // Without a renderer the line goes as text in the page that holds most of it.
            holds = pageHoldingMost(l.text);
        }
        // Only a non-ASCII line switches the page, so ASCII lines print in whatever page is in
        // force. A double-byte line has no holder and never switches.
        if (holds && holds != page && !plainAscii(l.text)) {
            page = holds;
            out += "\x1Bt";
            out += static_cast<char>(page->number);
        }
        // The size byte combines double width (0x10) and double height (0x01), so a line that is
        // both sends 0x11; normal lines send no size command.
        const char size = static_cast<char>((l.doubleWidth ? 0x10 : 0) | (l.doubleHeight ? 0x01 : 0));
        // The literal is split because "\x1BE" would be read as one hex escape, E being a hex
        // digit; the same holds for the d before the feed count below.
        if (l.bold)
            out +=
                "\x1B"
                "E\x01";
        if (size) out += std::string("\x1D!") + size;
        if (doubled) {
            out += "\x1C&";
            out += *doubled;
            out += "\x1C.";
        } else {
            for (char32_t c : l.text) {
                // A character the page in force lacks, or a control character, prints as '?'.
                int b = c < 0x20 || c == 0x7F ? -1 : byteIn(*page, c);
                out += b < 0 ? '?' : static_cast<char>(b);
            }
        }
        // The length 3 keeps the zero byte that sets the size back to normal, which a plain
        // literal would cut off.
        if (size) out += std::string("\x1D!\x00", 3);
        if (l.bold)
            out += std::string(
                "\x1B"
                "E\x00",
                3);
        out += '\n';
    }
    // Past the tear bar, then a partial cut: each copy comes off on its own.
    out +=
        "\x1B"
        "d\x04";
    out += "\x1DV\x01";
    return out;
}

// Walks the sent bytes a command or character at a time up to the point the write stopped, to
// learn how many bytes of the last one are missing. That many zero bytes fill it out, and a
// double-byte mode left on is ended. The lengths match what escposDocument writes: ESC with one
// parameter byte is 3, GS commands are 3, and the raster command is its 8-byte header plus width
// times height. Example: cutting "\x1D!\x11" after its first byte leaves 2 owed, so two zero bytes
// are returned.
std::string escposCompletion(std::string_view sent, std::size_t written) {
    written = std::min(written, sent.size());
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(sent[i]); };
    bool kanji = false;
    std::size_t i = 0;
    std::size_t owed = 0;  // bytes of the command or character cut off
    while (i < written) {
        std::size_t length = 1;
        const unsigned c = at(i);
        // The byte after the command is read from everything sent, not just what was written, so a
        // command cut after its first byte is still sized by its second.
        const unsigned next = i + 1 < sent.size() ? at(i + 1) : 0;
        if (c == 0x1B) {
            length = next == '@' ? 2 : next == 'p' ? 5 : 3;
        } else if (c == 0x1C) {
            length = 2;
            if (next == '&') kanji = true;
            if (next == '.') kanji = false;
        } else if (c == 0x1D && next == 'v' && i + 7 < sent.size()) {
            // The header's width (bytes 4–5) and height (bytes 6–7) give the image size: width 63
            // and height 30 make a command of 8 + 1890 bytes.
            length = 8 + (at(i + 4) | (at(i + 5) << 8)) * (at(i + 6) | (at(i + 7) << 8));
        } else if (c == 0x1D) {
            length = 3;
        } else if (kanji && c >= 0x81) {
            length = 2;
        }
        // Only the last step can cross the cut, as the loop ends once i reaches written, so owed
        // is that step's shortfall or zero.
        if (i + length > written) owed = i + length - written;
        i += length;
    }
    std::string out(owed, '\0');
    // A cut-off double-byte character is ended with a byte that makes one.
    if (owed == 1 && kanji && written > 0 && at(written - 1) >= 0x81) out = "\xA1";
    // When the cut fell inside a double-byte stretch, the mode is switched off so the next stream
    // starts in single bytes.
    if (kanji) out += "\x1C.";
    return out;
}

// The literal is split between "\x1B" and "d" because 'd' is a hex digit and would otherwise join
// the escape.
std::string escposFreshStart() {
    // Clears what the printer holds of the line it was cut off in, then parts that strip off.
    return "\x1B@\x1B"
           "d\x04\x1DV\x01";
}

}  // namespace pelk::print
