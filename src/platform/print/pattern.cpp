// The legacy pattern match of printer names and the front printer rule that uses it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/print/printers.h"
#include "platform/print/roll.h"

namespace pelk::print {

namespace {

// One pattern element; each but the star stands for exactly one character.
struct Token {
    // The star matches any run of characters, Any matches one character, Digit matches one of 0 to
    // 9, List matches a bracket set, and Literal matches only ch.
    enum Kind { Star, Any, Digit, List, Literal } kind;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges = {};
};

// Returns nullopt for an unclosed '[' or a descending range such as "[z-a]"; matchesPattern then
// treats the pattern as matching nothing.
std::optional<std::vector<Token>> tokenize(std::u32string_view p) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (c == U'*') {
            // A run of stars becomes a single star: "**" matches the same text as "*".
            if (out.empty() || out.back().kind != Token::Star) out.push_back({Token::Star});
        } else if (c == U'?') {
            out.push_back({Token::Any});
        } else if (c == U'#') {
            out.push_back({Token::Digit});
        } else if (c == U'[') {
            std::size_t close = p.find(U']', i + 1);
            if (close == std::u32string_view::npos) return std::nullopt;
            std::u32string_view body = p.substr(i + 1, close - i - 1);
            i = close;
            if (body.empty()) continue;  // "[]" stands for no character at all
            Token t{Token::List};
            // Only a leading '!' negates, so "[!]" has no ranges left and matches any one
            // character.
            if (body[0] == U'!') {
                t.negated = true;
                body.remove_prefix(1);
            }
            for (std::size_t k = 0; k < body.size(); ++k) {
                // A '-' makes a range only between two characters: in "[a-]" or "[-a]" it stands
                // for itself.
                if (k + 2 < body.size() && body[k + 1] == U'-') {
                    if (body[k] > body[k + 2]) return std::nullopt;
                    t.ranges.emplace_back(body[k], body[k + 2]);
                    k += 2;
                } else {
                    t.ranges.emplace_back(body[k], body[k]);
                }
            }
            out.push_back(std::move(t));
        } else {
            out.push_back({Token::Literal, c});
        }
    }
    return out;
}

bool matchesOne(const Token& t, char32_t c) {
    switch (t.kind) {
        case Token::Any:
            return true;
        case Token::Digit:
            return c >= U'0' && c <= U'9';
        case Token::Literal:
            return c == t.ch;
        case Token::List: {
            bool in = false;
            for (auto [lo, hi] : t.ranges) in = in || (c >= lo && c <= hi);
            return in != t.negated;
        }
        case Token::Star:
            return false;
    }
    return false;
}

}  // namespace

// The whole of the text must match the whole pattern.
bool matchesPattern(std::string_view text, std::string_view pattern) {
    std::u32string t = decodeUtf8(text), p = decodeUtf8(pattern);
    auto tokens = tokenize(p);
    if (!tokens) return false;
    const auto& tk = *tokens;
    // Every token but the star takes one character, so the last star is the only place to
    // retry from.
    std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < t.size()) {
        if (j < tk.size() && tk[j].kind != Token::Star && matchesOne(tk[j], t[i])) {
            ++i;
            ++j;
        } else if (j < tk.size() && tk[j].kind == Token::Star) {
            star = j++;
            mark = i;
        } else if (star != std::string::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < tk.size() && tk[j].kind == Token::Star) ++j;
    return j == tk.size();
}

std::optional<PrinterInfo> findFrontPrinter(const std::vector<PrinterInfo>& printers, std::string_view port,
                                            std::string_view path, std::string_view namePattern) {
    // For a network printer, the path is compared with each printer's Port instead of the port
    // name.
    std::string_view key = port == "Network" ? path : port;
    for (const auto& p : printers) {
        // The first printer in list order wins, whether it matched by port or by name; an empty
        // key leaves only the name test.
        if ((!key.empty() && p.Port == key) || matchesPattern(p.DeviceName, namePattern)) return p;
    }
    return std::nullopt;
}

std::optional<PrinterInfo> findPrinterByPort(const std::vector<PrinterInfo>& printers, std::string_view port) {
    for (const auto& p : printers) {
        // An empty port never matches, even a printer whose Port is empty.
        if (!port.empty() && p.Port == port) return p;
    }
    return std::nullopt;
}

}  // namespace pelk::print
