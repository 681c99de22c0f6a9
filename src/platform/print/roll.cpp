#include "platform/print/roll.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/text.h"
#include "platform/print/printer.h"

namespace pelk::print {

namespace {

using Text = std::u32string;
using View = std::u32string_view;

bool isRuleCharacter(char32_t c) { return c == U'_' || c == U'-' || c == U'='; }

// A line drawn across the page: one rule character, repeated.
bool isRule(View t) { return t.size() >= 5 && isRuleCharacter(t[0]) && t.find_first_not_of(t[0]) == View::npos; }

// An amount as the printouts show them: "8.50", "1,234.50", "$12.00", "-3.00", "(3.00)".
bool isAmount(View t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == U'-' || t[i] == U'(')) ++i;
    if (i < t.size() && t[i] == U'$') ++i;
    std::size_t digits = 0;
    while (i < t.size() && ((t[i] >= U'0' && t[i] <= U'9') || (t[i] == U',' && digits > 0))) {
        digits += t[i] != U',';
        ++i;
    }
    if (digits == 0 || i + 3 > t.size() || t[i] != U'.') return false;
    if (!(t[i + 1] >= U'0' && t[i + 1] <= U'9' && t[i + 2] >= U'0' && t[i + 2] <= U'9')) return false;
    i += 3;
    if (i < t.size() && t[i] == U')') ++i;
    return i == t.size();
}

std::size_t leadingBlanks(View t) {
    std::size_t n = t.find_first_not_of(U' ');
    return n == View::npos ? t.size() : n;
}

// The runs of text that the page placed with two or more blanks between them.
std::vector<Text> fieldsOf(View t) {
    std::vector<Text> out;
    std::size_t i = leadingBlanks(t);
    while (i < t.size()) {
        std::size_t end = t.find(U"  ", i);
        if (end == View::npos) end = t.size();
        out.emplace_back(t.substr(i, end - i));
        i = end;
        while (i < t.size() && t[i] == U' ') ++i;
    }
    return out;
}

Text joined(const std::vector<Text>& fields, std::size_t from, std::size_t to) {
    Text out;
    for (std::size_t k = from; k < to; ++k) {
        if (!out.empty()) out += U"  ";
        out += fields[k];
    }
    return out;
}

// The longest start of `t` that takes at most `width` columns.
std::size_t fittingPrefix(View t, int width) {
    int used = 0;
    std::size_t k = 0;
    while (k < t.size() && used + columnsOf(t[k]) <= width) used += columnsOf(t[k++]);
    return k;
}

// Lines of at most `width` columns, broken at blanks; a word wider than a line is cut.
std::vector<Text> wrapWords(View t, int width) {
    std::vector<Text> out;
    Text line;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == U' ') {
            ++i;
            continue;
        }
        std::size_t end = t.find(U' ', i);
        if (end == View::npos) end = t.size();
        View word = t.substr(i, end - i);
        i = end;
        if (!line.empty() && columnsOf(line) + 1 + columnsOf(word) <= width) {
            line += U' ';
            line += word;
            continue;
        }
        if (!line.empty()) out.push_back(std::move(line));
        line.clear();
        while (columnsOf(word) > width) {
            std::size_t k = std::max<std::size_t>(1, fittingPrefix(word, width));
            out.emplace_back(word.substr(0, k));
            word.remove_prefix(k);
        }
        line = word;
    }
    if (!line.empty() || out.empty()) out.push_back(std::move(line));
    return out;
}

// Dotted leaders ("Tip Amount: ......") are only filling: the longest run gives up what the roll
// lacks, down to three dots.
Text shortenLeaders(Text t, int width) {
    int over = columnsOf(t) - width;
    if (over <= 0) return t;
    std::size_t best = Text::npos, bestLength = 0;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t end = t.find_first_not_of(U'.', i);
        if (end == Text::npos) end = t.size();
        if (t[i] == U'.' && end - i > bestLength) {
            best = i;
            bestLength = end - i;
        }
        i = end == i ? i + 1 : end;
    }
    if (best == Text::npos || bestLength <= 3) return t;
    std::size_t cut = std::min<std::size_t>(static_cast<std::size_t>(over), bestLength - 3);
    t.erase(best, cut);
    return t;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A page prints a charge in its column right after a description that reaches it ("house
// wine1,000.00"): the amount at the end of a word that is no number is a field of its own.
void splitGluedAmount(std::vector<Text>& fields) {
    if (fields.empty() || isAmount(fields.back())) return;
    Text& last = fields.back();
    for (std::size_t at = 1; at + 4 <= last.size(); ++at) {
        const char32_t before = last[at - 1];
        if (isDigit(before) || before == U',' || before == U'.' || before == U'$' || before == U'-') continue;
        if (!isAmount(View(last).substr(at))) continue;
        Text amount = last.substr(at);
        last.erase(at);
        last.erase(last.find_last_not_of(U' ') + 1);
        fields.push_back(std::move(amount));
        return;
    }
}

// An item's long name wrapped beside what precedes it (its quantity), its later lines indented
// under its first word rather than back at the roll's edge; nothing where that leaves the name
// too little room. The name stands as far in as an item's name that fits on one line (the fields
// joined), so that names wrapped or not start in one column.
std::optional<std::vector<Text>> wrapUnderName(const std::vector<Text>& fields, int room) {
    Text lead;
    for (std::size_t k = 0; k + 2 < fields.size(); ++k) {
        for (const Text& word : wrapWords(fields[k], room)) {
            if (!lead.empty()) lead += U' ';
            lead += word;
        }
    }
    const Text gap = U"  ";
    const int indent = columnsOf(lead) + columnsOf(gap);
    if (indent > room / 2) return std::nullopt;
    std::vector<Text> name = wrapWords(fields[fields.size() - 2], room - indent);
    for (std::size_t k = 0; k < name.size(); ++k)
        name[k] = (k == 0 ? lead + gap : Text(static_cast<std::size_t>(indent), U' ')) + name[k];
    return name;
}

// Blanks that placed a text on the page, not the ones between its words.
bool placedForAPage(View t) { return t.find(U"    ", leadingBlanks(t)) != View::npos; }

// What the document said of a line's amount: nothing (the roll knows one by its look), that the
// line carries none, or the amount itself, the text after it taken from the line.
struct SaidAmount {
    bool said = false;
    Text amount;
};

// One page line laid out in `width` columns.
std::vector<Text> layOutLine(View t, int width, const SaidAmount& said = {}) {
    const bool saidAmount = said.said && !said.amount.empty();
    if (!saidAmount && columnsOf(t) <= width && !placedForAPage(t)) return {Text(t)};
    std::vector<Text> fields = fieldsOf(t);
    if (!said.said) splitGluedAmount(fields);
    if (saidAmount) fields.push_back(said.amount);
    const bool hasAmount = said.said ? saidAmount : fields.size() >= 2 && isAmount(fields.back());
    const std::size_t indent = leadingBlanks(t);
    if (hasAmount && columnsOf(fields.back()) < width) {
        const Text& amount = fields.back();
        const int room = width - columnsOf(amount) - 1;
        Text whole = joined(fields, 0, fields.size() - 1);
        std::vector<Text> label = columnsOf(whole) <= room ? std::vector<Text>{whole} : wrapWords(whole, room);
        if (label.size() > 1 && fields.size() >= 3) label = wrapUnderName(fields, room).value_or(label);
        Text first = label[0];
        first += Text(static_cast<std::size_t>(std::max(1, width - columnsOf(first) - columnsOf(amount))), U' ');
        first += amount;
        label[0] = std::move(first);
        return label;
    }
    Text body = shortenLeaders(joined(fields, 0, fields.size()), width);
    const int spare = width - columnsOf(body);
    if (spare >= 0) {
        // A text alone is kept as far in as the page had it, but never past the middle: a
        // heading the page placed far to the right comes out centred. Columns start at the left.
        std::size_t in = fields.size() > 1 ? 0 : std::min<std::size_t>(indent, static_cast<std::size_t>(spare / 2));
        return {Text(in, U' ') + body};
    }
    // An item the document says carries no charge wraps its name as a charged item does.
    if (said.said && fields.size() >= 2) {
        std::vector<Text> noCharge = fields;
        noCharge.emplace_back();
        if (auto under = wrapUnderName(noCharge, width)) return *under;
    }
    return wrapWords(body, width);
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && c < 0xC0) extra = -1;
        if (extra > 0 && i + extra >= s.size()) extra = -1;
        if (extra < 0) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) out += core::text::utf8(c);
    return out;
}

int columnsOf(char32_t c) {
    if (c < 0x20 || c == 0x7F) return 0;
    // The East Asian wide ranges: Hangul jamo, CJK symbols to Yi, Hangul syllables, compatibility
    // ideographs, vertical and small forms, full-width forms, the supplementary ideographs.
    static constexpr std::pair<char32_t, char32_t> kWide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    for (auto [lo, hi] : kWide) {
        if (c >= lo && c <= hi) return 2;
    }
    return 1;
}

int columnsOf(std::u32string_view s) {
    int n = 0;
    for (char32_t c : s) n += columnsOf(c);
    return n;
}

namespace {

Text lineText(const PrintedLine& line) {
    Text t = decodeUtf8(line.text);
    std::replace(t.begin(), t.end(), U'\t', U' ');
    return t;
}

bool large(const PrintedLine& line) { return line.fontSize >= kLargeFontPoints; }

// The line's words before its amount, and what its document said of the amount.
std::pair<Text, SaidAmount> splitSaid(const PrintedLine& line) {
    if (line.amountAt == kAmountUnsaid) return {lineText(line), {}};
    if (line.amountAt >= line.text.size()) return {lineText(line), {true, {}}};
    PrintedLine words = line, amount = line;
    words.text.resize(line.amountAt);
    amount.text.erase(0, line.amountAt);
    Text a = lineText(amount);
    a.erase(0, leadingBlanks(a));
    a.erase(a.find_last_not_of(U' ') + 1);
    return {lineText(words), {true, std::move(a)}};
}

// A line's values: its cells where the printout gave them (an empty box keeps its place), else
// the runs of text the page placed apart.
std::vector<Text> valuesOf(const PrintedLine& line) {
    if (line.cells.empty()) return fieldsOf(lineText(line));
    std::vector<Text> out;
    for (const std::string& cell : line.cells) {
        Text t = decodeUtf8(cell);
        std::replace(t.begin(), t.end(), U'\t', U' ');
        t.erase(0, leadingBlanks(t));
        t.erase(t.find_last_not_of(U' ') + 1);
        out.push_back(std::move(t));
    }
    return out;
}

// The page's small table: an underlined line of headings over one line of as many values, each
// heading over its value (the stay on a folio: guest, from, to, room, number). Where it is, the
// index of the values line.
std::optional<std::size_t> tableAt(const std::vector<PrintedLine>& lines, std::size_t i) {
    const PrintedLine& head = lines[i];
    if (!head.underline || large(head)) return std::nullopt;
    const std::vector<Text> headings = fieldsOf(lineText(head));
    if (headings.size() < 2 || isRule(lineText(head))) return std::nullopt;
    std::size_t j = i + 1;
    while (j < lines.size() && j <= i + 2 && lineText(lines[j]).find_first_not_of(U' ') == Text::npos) ++j;
    // A line whose document placed an amount column is a row of items.
    if (j >= lines.size() || lines[j].underline || large(lines[j]) || lines[j].amountAt != kAmountUnsaid)
        return std::nullopt;
    const std::vector<Text> values = valuesOf(lines[j]);
    if (values.size() != headings.size() || isAmount(values.back())) return std::nullopt;
    // Rows of items under their heading are no such table.
    if (j + 1 < lines.size() && fieldsOf(lineText(lines[j + 1])).size() == values.size()) return std::nullopt;
    return j;
}

// The headings over their values in columns where they fit the roll, else each heading with its
// value on a line of its own.
void layOutTable(const PrintedLine& head, const PrintedLine& row, int width, std::vector<RollLine>& out,
                 const std::vector<RollLine>& between) {
    const std::vector<Text> headings = fieldsOf(lineText(head)), values = valuesOf(row);
    std::vector<int> wide(headings.size());
    int total = 0;
    for (std::size_t c = 0; c < headings.size(); ++c) {
        wide[c] = std::max(columnsOf(headings[c]), columnsOf(values[c]));
        total += wide[c] + (c ? 2 : 0);
    }
    if (total <= width) {
        auto aligned = [&](const std::vector<Text>& cells) {
            Text t;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (c) t += U"  ";
                t += cells[c];
                if (c + 1 < cells.size()) t += Text(static_cast<std::size_t>(wide[c] - columnsOf(cells[c])), U' ');
            }
            return t;
        };
        Text under = aligned(values);
        under.erase(under.find_last_not_of(U' ') + 1);
        out.push_back({aligned(headings), head.bold});
        out.insert(out.end(), between.begin(), between.end());
        out.push_back({std::move(under), row.bold});
        return;
    }
    for (std::size_t c = 0; c < headings.size(); ++c) {
        Text heading = headings[c];
        if (heading.back() != U':') heading += U':';
        if (!values[c].empty()) heading += U' ' + values[c];
        for (Text& part : layOutLine(heading, width)) out.push_back({std::move(part), row.bold});
    }
    out.insert(out.end(), between.begin(), between.end());
}

}  // namespace

namespace {

// Large lines that follow each other (blank lines between them too) print in one size: double
// where every one of them fits so, else double height. Whether each line prints double.
std::vector<bool> doubledRuns(const std::vector<PrintedLine>& lines, int width) {
    std::vector<bool> twice(lines.size(), false);
    auto blank = [&](std::size_t k) { return lines[k].text.find_first_not_of(' ') == std::string::npos; };
    for (std::size_t i = 0; i < lines.size();) {
        if (!large(lines[i]) || blank(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool all = true;
        for (std::size_t k = i; k < lines.size() && (large(lines[k]) || blank(k)); ++k) {
            if (blank(k)) continue;
            end = k + 1;
            auto [t, said] = splitSaid(lines[k]);
            t.erase(t.find_last_not_of(U' ') + 1);
            if (!said.amount.empty() || !isRule(t)) all = all && layOutLine(t, width / 2, said).size() == 1;
        }
        for (std::size_t k = i; k < end; ++k) twice[k] = all;
        i = std::max(end, i + 1);
    }
    return twice;
}

}  // namespace

std::vector<RollLine> layOutForRoll(const std::vector<PrintedLine>& lines, int columns) {
    const int width = std::max(columns, 8);
    const std::vector<bool> twice = doubledRuns(lines, width);
    std::vector<RollLine> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PrintedLine& line = lines[i];
        if (std::optional<std::size_t> row = tableAt(lines, i)) {
            std::vector<RollLine> between(*row - i - 1, RollLine{Text(), line.bold});
            layOutTable(line, lines[*row], width, out, between);
            i = *row;
            continue;
        }
        auto [t, said] = splitSaid(line);
        const bool blanks = !t.empty() && leadingBlanks(t) == t.size();
        t.erase(t.find_last_not_of(U' ') + 1);
        const bool large = print::large(line);
        if (t.empty() && said.amount.empty()) {
            // The page draws an underlined run of blanks as a rule across it.
            out.push_back({blanks && line.underline ? Text(static_cast<std::size_t>(width), U'_') : Text(), line.bold});
            continue;
        }
        if (said.amount.empty() && isRule(t)) {
            const bool twice = large && static_cast<int>(t.size()) * 2 <= width;
            t.resize(std::min<std::size_t>(t.size(), static_cast<std::size_t>(width)));
            out.push_back({t, line.bold, twice, twice});
            continue;
        }
        if (large && twice[i]) {
            out.push_back({layOutLine(t, width / 2, said)[0], line.bold, true, true});
            continue;
        }
        for (Text& part : layOutLine(t, width, said)) out.push_back({std::move(part), line.bold, false, large});
    }
    return out;
}

}  // namespace pelk::print
