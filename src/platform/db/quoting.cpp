/*
 * Builds pieces of legacy-dialect SQL text: single-quoted literals, LIKE patterns from what a user
 * typed, and #…# date literals formatted by core's date functions. escapeLike brackets the LIKE
 * special characters so the pattern matcher reads them as themselves, and doubles quotes so its
 * output fits between single quotes.
 */
#include "platform/db/quoting.h"

#include "platform/core/datetime.h"

namespace pelk::db {

// Doubles each single quote: O'Brien becomes 'O''Brien'.
std::string quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

namespace {

// Whether `*` and `?` stay wildcards; `#` and `[` are always taken literally.
enum class Wildcards { Literal, Kept };

// likeLiteral("5*#") gives "5[*][#]", and likePattern("a*[b") gives "a*[[]b". A ']' outside a list
// is already literal.
std::string escapeLike(std::string_view typed, Wildcards wildcards) {
    std::string out;
    out.reserve(typed.size() + 8);
    for (char c : typed) {
        switch (c) {
            case '*':
            case '?':
                if (wildcards == Wildcards::Kept) {
                    out += c;
                    break;
                }
                [[fallthrough]];
            case '#':
            case '[':
                out += '[';
                out += c;
                out += ']';
                break;
            case '\'':
                out += "''";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string likeLiteral(std::string_view typed) { return escapeLike(typed, Wildcards::Literal); }

std::string likePattern(std::string_view typed) { return escapeLike(typed, Wildcards::Kept); }

std::string prefixCriterion(std::string_view field, std::string_view typed) {
    // Only the typed text is escaped. With typed "Mc'" the criterion ends LIKE 'Mc''*'.
    return "[" + std::string(field) + "] LIKE '" + likeLiteral(typed) + "*'";
}

std::string dateLiteral(const core::Date& d) { return "#" + core::shortDate(d) + "#"; }

std::string dateLiteral(const core::DateTime& dt) { return "#" + core::generalDate(dt) + "#"; }

// Text that does not parse as a date gives nullopt rather than a literal.
std::optional<std::string> dateLiteral(std::string_view typed) {
    auto dt = core::parseDateTime(typed);
    if (!dt) return std::nullopt;
    return dateLiteral(*dt);
}

}  // namespace pelk::db
