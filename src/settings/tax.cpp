/*
 * Reads stored tax rates into exact billionths, turns a store's country and rates into a tax rule,
 * and charges tax on money. taxRuleOf reads rate1, and reads rate2 only when chargesSecondTax
 * accepts the country; the first rate that fails is handed back. taxesOn applies taxOn to the
 * subtotal, then for a second tax to the subtotal plus the first tax, checking each sum and tax
 * against the books.
 */
#include "settings/tax.h"

#include "platform/core/text.h"

namespace pelk::settings {

std::optional<TaxRate> readTaxRate(std::string_view text) {
    std::string t = core::text::trim(std::string(text));
    if (t.empty()) return TaxRate{};
    constexpr std::int64_t kWhole = 1000000000;
    std::int64_t whole = 0, fraction = 0;
    int places = 0;
    bool digits = false, point = false;
    for (char c : t) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        int d = c - '0';
        if (!point) {
            whole = whole * 10 + d;
            // Refusing as soon as the whole part passes 1 keeps it from overflowing; "12" fails at
            // its second digit.
            if (whole > 1) return std::nullopt;
        } else if (++places <= 9) {
            fraction = fraction * 10 + d;
        } else if (d != 0) {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    // Scales the fraction to nine places: "0.075" has three places, so 75 becomes 75,000,000
    // billionths.
    for (int k = places; k < 9; ++k) fraction *= 10;
    std::int64_t billionths = whole * kWhole + fraction;
    // Refuses rates above one, e.g. "1.5" gives 1,500,000,000.
    if (billionths > kWhole) return std::nullopt;
    return TaxRate{billionths};
}

TaxRuleOutcome taxRuleOf(const TaxSettings& settings) {
    TaxRuleOutcome out;
    TaxRule rule;
    rule.second = chargesSecondTax(settings.country);
    auto rate1 = readTaxRate(settings.rate1.text);
    if (!rate1) {
        out.wrong = settings.rate1;
        return out;
    }
    rule.rate1 = *rate1;
    if (rule.second) {
        auto rate2 = readTaxRate(settings.rate2.text);
        if (!rate2) {
            out.wrong = settings.rate2;
            return out;
        }
        rule.rate2 = *rate2;
    }
    out.rule = rule;
    return out;
}

core::Money taxOn(core::Money amount, TaxRate rate) {
    // Units of 1/10,000 times billionths: 1e-13 of the currency; a cent is 1e11 of them.
    __int128 exact = static_cast<__int128>(amount.units()) * rate.billionths;
    constexpr __int128 kCent = 100000000000;
    __int128 cents = exact / kCent, rest = exact % kCent;
    // Rounds half away from zero on either sign. Example: 100,000 units ($10.00) at 75,000,000
    // billionths is exactly 75 cents, stored as 7,500 units.
    if (rest * 2 >= kCent) ++cents;
    if (rest * 2 <= -kCent) --cents;
    return core::Money::fromUnits(static_cast<std::int64_t>(cents * 100));
}

bool chargesSecondTax(std::string_view country) { return country == "Canada"; }

std::optional<Taxes> taxesOn(core::Money subtotal, const TaxRule& rule) {
    Taxes t;
    t.tax1 = taxOn(subtotal, rule.rate1);
    auto total = core::checkedAdd(subtotal, t.tax1);
    if (!total || !core::withinBooks(t.tax1)) return std::nullopt;
    if (rule.second) {
        t.tax2 = taxOn(*total, rule.rate2);
        total = core::checkedAdd(*total, t.tax2);
        if (!total || !core::withinBooks(t.tax2)) return std::nullopt;
    }
    t.total = *total;
    return t;
}

}  // namespace pelk::settings
