/*
 * Cuts a query text into tokens for the parser: names, names in brackets, numbers, quoted texts,
 * dates between # signs and operators, each with the offset where it starts. The list always ends
 * with one End token placed at the text's length. Keywords get no token kind of their own;
 * isKeyword picks them out among Ident tokens by a case-blind match against a fixed list. An
 * unclosed text, name or date, or a character no token can start with, throws Failure through fail
 * with the syntax code.
 */
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/text.h"
#include "platform/db/dialect_internal.h"

namespace pelk::db::dialect::detail {

namespace {

using core::text::equalsNoCase;

// The words isKeyword refuses as bare names. Each is matched without regard to case.
const char* const kKeywords[] = {"SELECT", "DISTINCT", "FROM",  "WHERE",  "GROUP",  "BY",    "HAVING",  "ORDER",
                                 "ASC",    "DESC",     "AND",   "OR",     "NOT",    "LIKE",  "BETWEEN", "IS",
                                 "NULL",   "IN",       "AS",    "TRUE",   "FALSE",  "MOD",   "INSERT",  "INTO",
                                 "VALUES", "UPDATE",   "SET",   "DELETE", "CREATE", "TABLE", "DROP",    "JOIN",
                                 "INNER",  "ON",       "UNION", "TOP",    "XOR"};

// A number from `i` on, `i` left after it: digits, a point, more digits, an exponent; written
// whole at both ends (".5" as "0.5", "5." as "5").
std::string scanNumber(std::string_view s, std::size_t& i) {
    // The caller only comes here on a digit, or on a point followed by a digit, so the text is
    // never empty and front() and back() are safe.
    std::size_t b = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    // An e is taken as an exponent only when digits follow it, after an optional sign. For "2e" or
    // "2e+", i stays at the e, so the number is "2" and the e starts the next token.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) {
            i = e;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        }
    }
    std::string text(s.substr(b, i - b));
    if (text.front() == '.') text = "0" + text;
    if (text.back() == '.') text.pop_back();
    return text;
}

// A text between quotes from `i` on, its doubled quotes made single, `i` left after it. Jet
// takes text between double quotes as well as between single ones.
std::string scanString(std::string_view s, std::size_t& i) {
    // The text ends only at the same quote that opened it, so the other kind of quote inside is
    // kept as it is. For example, 'it''s' gives it's.
    char q = s[i];
    ++i;
    std::string v;
    bool closed = false;
    while (i < s.size()) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                v += q;
                i += 2;
                continue;
            }
            ++i;
            closed = true;
            break;
        }
        v += s[i++];
    }
    // Reached when the input ends before a single closing quote.
    if (!closed) fail("Syntax error in string in query expression");
    return v;
}

}  // namespace

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    // Bytes from 0x80 up count as name characters, so the bytes of UTF-8 letters stay inside a
    // name.
    auto isIdentStart = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
    auto isIdentChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (isIdentStart(c)) {
            std::size_t b = i;
            while (i < s.size() && isIdentChar(static_cast<unsigned char>(s[i]))) ++i;
            t.t = Tok::Ident;
            t.text = std::string(s.substr(b, i - b));
        } else if (std::isdigit(c) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            t.t = Tok::Number;
            t.text = scanNumber(s, i);
        } else if (c == '\'' || c == '"') {
            t.t = Tok::String;
            t.text = scanString(s, i);
        } else if (c == '[') {
            // The name is taken raw up to the first ']', so it can hold spaces and keywords but no
            // ']'. Empty brackets give an empty name.
            std::size_t e = s.find(']', i + 1);
            if (e == std::string_view::npos) fail("Syntax error: a name in brackets is not closed");
            t.t = Tok::Bracket;
            t.text = std::string(s.substr(i + 1, e - i - 1));
            i = e + 1;
        } else if (c == '#') {
            // The text between the # signs is kept raw; the parser reads it as a date.
            std::size_t e = s.find('#', i + 1);
            if (e == std::string_view::npos) fail("Syntax error in date in query expression");
            t.t = Tok::Date;
            t.text = std::string(s.substr(i + 1, e - i - 1));
            i = e + 1;
        } else {
            t.t = Tok::Op;
            // The two-character operators are tried first so that "<=" is not split into "<" and
            // "="; substr returns fewer characters at the end of the text.
            std::string_view two = s.substr(i, 2);
            if (two == "<>" || two == "<=" || two == ">=") {
                t.text = std::string(two);
                i += 2;
            } else if (std::string_view("=<>+-*/\\&(),.;!").find(static_cast<char>(c)) != std::string_view::npos) {
                t.text = std::string(1, static_cast<char>(c));
                ++i;
            } else {
                fail(std::string("Syntax error: unexpected character '") + static_cast<char>(c) + "'");
            }
        }
        out.push_back(std::move(t));
    }
    // The End token lets the parser look past the last real token: peek stops there.
    Token end;
    end.pos = s.size();
    out.push_back(end);
    return out;
}

// Only bare identifiers can be keywords, so a name in brackets such as [Select] is always a name.
bool isKeyword(const Token& t) {
    if (t.t != Tok::Ident) return false;
    for (const char* k : kKeywords)
        if (equalsNoCase(t.text, k)) return true;
    return false;
}

}  // namespace pelk::db::dialect::detail
