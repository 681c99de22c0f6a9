/*
 * Implements Money's parsing, rounding and text conversion, its out-of-line arithmetic, the
 * checked operations and the strict amount reader. Products and quotients are worked out exactly
 * in 128-bit integers and brought back to four places by divRound, half away from zero. The plain
 * operators keep the result's low 64 bits. checkedAdd, checkedSub and checkedMul instead pass the
 * exact result through inBooks, refusing any beyond kMostAmount. parse is lenient about commas,
 * parentheses and extra decimals, while readAmount checks the typed shape and names its reason for
 * refusing.
 */
#include "platform/core/money.h"

#include <cmath>
#include <cstdlib>

namespace pelk::core {

namespace {

// a / b rounded half away from zero, for b > 0.
__int128 divRound(__int128 a, __int128 b) {
    // Division truncates toward zero and the remainder takes a's sign, so only its size is
    // compared: twice the remainder at or above b moves the quotient one step away from zero. -15
    // / 10 gives q -1 and r 5, so the result is -2; 14 / 10 stays 1.
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) r = -r;
    if (2 * r >= b) q += (a < 0) ? -1 : 1;
    return q;
}

}  // namespace

Money Money::fromDouble(double v) {
    // llround rounds half away from zero once the value is scaled to units.
    return fromUnits(static_cast<std::int64_t>(std::llround(v * kScale)));
}

std::optional<Money> Money::parse(std::string_view text) {
    std::size_t i = 0, n = text.size();
    auto skipBlanks = [&] { while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i; };
    skipBlanks();
    bool negative = false, paren = false;
    // An opening parenthesis makes the amount negative and must be matched after the digits.
    if (i < n && text[i] == '(') { paren = true; negative = true; ++i; skipBlanks(); }
    if (i < n && (text[i] == '-' || text[i] == '+')) { negative = negative || text[i] == '-'; ++i; skipBlanks(); }
    if (i < n && text[i] == '$') { ++i; skipBlanks(); }
    // A '-' after the '$' is also taken, so "$-5" reads as -5.
    if (i < n && text[i] == '-' && !negative) { negative = true; ++i; }
    __int128 whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool anyDigit = false, roundUp = false;
    bool lastWasDigit = false;
    // A comma is skipped wherever it follows a digit, and groups are not checked, so "1,2,3" reads
    // as 123.
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + (c - '0');
            // Capping the whole part at 2^100 keeps the next multiply by 10 and the later scaling
            // inside 128 bits; the real range check comes later.
            if (whole > (__int128)1 << 100) return std::nullopt;
            anyDigit = lastWasDigit = true;
        } else if (c == ',' && lastWasDigit) {
            lastWasDigit = false;
        } else {
            break;
        }
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            anyDigit = true;
            // Four decimals are kept. The fifth only decides a round-up of one unit, and later
            // ones are ignored, so "0.12345" gives 1235 units.
            if (fracDigits < 4) { frac = frac * 10 + (text[i] - '0'); ++fracDigits; }
            else if (fracDigits == 4) { roundUp = text[i] >= '5'; ++fracDigits; }
        }
    }
    if (!anyDigit) return std::nullopt;
    skipBlanks();
    if (paren) {
        if (i < n && text[i] == ')') ++i; else return std::nullopt;
        skipBlanks();
    }
    if (i != n) return std::nullopt;
    // Pads the fraction to four digits: ".5" holds frac 5 with one digit and becomes 5000 units.
    while (fracDigits < 4) { frac *= 10; ++fracDigits; }
    __int128 units = whole * kScale + frac + (roundUp ? 1 : 0);
    if (units > INT64_MAX) return std::nullopt;
    return fromUnits(static_cast<std::int64_t>(negative ? -units : units));
}

Money Money::rounded(int places) const {
    // Places are clamped to 0..4, and step is 10^(4 - places). For two places that is 100, so
    // 12350 units (1.235) divide to 124 and give 1.24.
    if (places >= 4) return *this;
    if (places < 0) places = 0;
    std::int64_t step = 1;
    for (int k = places; k < 4; ++k) step *= 10;
    return fromUnits(static_cast<std::int64_t>(divRound(units_, step) * step));
}

std::string Money::toPlainText() const {
    // The size as unsigned, so that the most negative amount has one too.
    std::uint64_t u = units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string s = std::to_string(u / kScale);
    std::uint64_t f = u % kScale;
    if (f != 0) {
        // Adding kScale and dropping the first digit pads to four digits, then trailing zeros go:
        // 500 units give ".05".
        std::string fs = std::to_string(f + kScale).substr(1);
        while (!fs.empty() && fs.back() == '0') fs.pop_back();
        s += "." + fs;
    }
    return units_ < 0 ? "-" + s : s;
}

Money operator*(Money a, Money b) {
    // The product of two 64-bit values always fits 128 bits; a rounded result beyond 64 bits
    // is brought back modulo 2^64 (defined since C++20), as the header says.
    return Money::fromUnits(static_cast<std::int64_t>(divRound((__int128)a.units_ * b.units_, Money::kScale)));
}

namespace {

std::optional<Money> inBooks(__int128 units) {
    // The bound is the same for both signs.
    if (units > kMostAmount.units() || units < -kMostAmount.units()) return std::nullopt;
    return Money::fromUnits(static_cast<std::int64_t>(units));
}

}  // namespace

std::optional<Money> checkedAdd(Money a, Money b) { return inBooks((__int128)a.units() + b.units()); }

std::optional<Money> checkedSub(Money a, Money b) { return inBooks((__int128)a.units() - b.units()); }

std::optional<Money> checkedMul(Money a, Money b) {
    // Same product and rounding as operator*, but refused rather than wrapped when too large. For
    // example, 2.5 times 0.045 is 25000 × 450 = 11,250,000, which comes back as 1125 units, or
    // 0.1125.
    return inBooks(divRound((__int128)a.units() * b.units(), Money::kScale));
}

// A count needs no rounding, and the 128-bit product of two 64-bit values cannot overflow.
std::optional<Money> checkedMul(Money a, std::int64_t n) { return inBooks((__int128)a.units() * n); }

std::optional<Money> readAmount(std::string_view text, std::string* why) {
    // Each refusal writes its reason to `why` when given. The checks run in order from shape to
    // commas to decimal count to size, so the first one that fails names the reason.
    auto refuse = [&](const char* reason) -> std::optional<Money> {
        if (why) *why = reason;
        return std::nullopt;
    };
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    if (begin == end) return refuse("is blank");
    std::string_view t = text.substr(begin, end - begin);

    // The shape first: [-][$] whole [. decimals], whole made of digits and commas.
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && t[i] == '-') { negative = true; ++i; }
    if (i < t.size() && t[i] == '$') ++i;
    std::size_t wholeBegin = i;
    while (i < t.size() && (isDigit(t[i]) || t[i] == ',')) ++i;
    std::string_view whole = t.substr(wholeBegin, i - wholeBegin);
    std::string_view decimals;
    if (i < t.size() && t[i] == '.') {
        std::size_t decimalsBegin = ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
        decimals = t.substr(decimalsBegin, i - decimalsBegin);
    }
    if (i != t.size()) return refuse("is not an amount");
    // A lone "$" or "-" fits the shape with nothing in it, so at least one digit is required
    // separately.
    bool anyDigit = !decimals.empty();
    for (char c : whole) anyDigit = anyDigit || isDigit(c);
    if (!anyDigit) return refuse("is not an amount");

    // Commas, if any, stand between groups of three, after a first group of one to three
    // digits that does not start with 0 ("0,500" is no amount the station writes).
    if (std::size_t firstComma = whole.find(','); firstComma != std::string_view::npos) {
        if (firstComma == 0 || firstComma > 3 || whole[0] == '0') return refuse("has a comma out of place");
        std::string_view groups = whole.substr(firstComma);  // ",ddd" again and again
        // After the first comma, the rest must be whole ",ddd" groups: "12,345" passes, but
        // "1,2345" leaves five characters and is refused.
        if (groups.size() % 4 != 0) return refuse("has a comma out of place");
        for (std::size_t k = 0; k < groups.size(); k += 4) {
            if (groups[k] != ',' || !isDigit(groups[k + 1]) || !isDigit(groups[k + 2]) || !isDigit(groups[k + 3]))
                return refuse("has a comma out of place");
        }
    }
    if (decimals.size() > 4) return refuse("has more than four decimal places");

    // The size last. A whole part past the books' is too large whatever the decimals, so the
    // count stays far inside 64 bits.
    constexpr std::uint64_t kMostWhole = kMostAmount.units() / Money::kScale;
    std::uint64_t units = 0;
    for (char c : whole) {
        if (!isDigit(c)) continue;
        units = units * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking while accumulating keeps units at most kMostWhole before scaling, so the
        // multiply by kScale cannot overflow.
        if (units > kMostWhole) return refuse("is too large");
    }
    units *= Money::kScale;
    std::uint64_t place = Money::kScale;
    for (char c : decimals) {
        // Each decimal is worth a tenth of the one before, so ".75" adds 7000 and then 500 units.
        place /= 10;
        units += static_cast<std::uint64_t>(c - '0') * place;
    }
    if (units > static_cast<std::uint64_t>(kMostAmount.units())) return refuse("is too large");
    if (why) why->clear();
    std::int64_t u = static_cast<std::int64_t>(units);
    return Money::fromUnits(negative ? -u : u);
}

std::optional<Money> Money::dividedBy(Money b) const {
    if (b.units_ == 0) return std::nullopt;
    // The dividend is scaled by kScale so the quotient comes out in units. A negative divisor's
    // sign moves to the dividend to meet divRound's need for b > 0. For example, 1 divided by 3 is
    // 100,000,000 / 30,000, which rounds to 3333 units.
    __int128 num = (__int128)units_ * kScale;
    __int128 den = b.units_;
    if (den < 0) { num = -num; den = -den; }
    return fromUnits(static_cast<std::int64_t>(divRound(num, den)));
}

}  // namespace pelk::core
