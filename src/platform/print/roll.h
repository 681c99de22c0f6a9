#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelk::print {
struct PrintedLine;
}

namespace pelk::print {

// What a receipt printer's line holds in its normal font when its printers.txt line says
// nothing: an 80 mm roll.
inline constexpr int kRollColumns = 48;
// A font this size or larger prints in double width and height where the line still fits.
inline constexpr double kLargeFontPoints = 14;

// One line as it comes off the roll: its text fits the roll's width in the size it is given.
struct RollLine {
    std::u32string text;
    bool bold = false;
    bool doubleWidth = false;
    bool doubleHeight = false;
};

// The text's characters; a byte that starts no character stands for itself as "?".
std::u32string decodeUtf8(std::string_view s);
std::string encodeUtf8(std::u32string_view s);

// How many columns of the roll a character takes: a Chinese, Japanese or Korean character two,
// a control character none, any other one.
int columnsOf(char32_t c);
int columnsOf(std::u32string_view s);

// The receipt printer's own layout of a document made for a page: every line's words, in the
// order given, in `columns` columns. A line that fits stays as it is; one that does not loses
// the blanks that placed it on the page, keeps its amount whole and right-aligned on its own
// line and wraps its words, cutting a word only when it is wider than the roll. A large line
// prints double only where it fits, else double height.
// The amount is where the line's document says it is (PrintedLine::amountAt), or, where it
// says nothing, a last field that looks like one ("1,234.50"). Rules (lines of "_", "-", "=")
// and underlined blank lines become a rule as wide as the roll.
std::vector<RollLine> layOutForRoll(const std::vector<PrintedLine>& lines, int columns = kRollColumns);

}  // namespace pelk::print
