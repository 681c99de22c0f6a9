#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/money.h"

namespace pelk::settings {

// The one tax rule of the folio, the split check and the reservation's estimate. It takes the
// store's country and rates as values; the store settings holder hands them over as it holds them.
//
// A rate as the store settings keep it: a plain fraction as text ("0.075"), held exactly to nine
// places so a tax is the rate's true share of the amount.
struct TaxRate {
    std::int64_t billionths = 0;
    friend bool operator==(TaxRate, TaxRate) = default;
};

// A stored rate read strictly: blanks around, digits with at most one point (".05", "0.075", "1"),
// from 0 to 1, decimals past the ninth only zeros. An empty rate is no tax. Anything else (a sign,
// an exponent, a per-cent sign, "0x1A", "50") is nullopt: it was written by hand or by another
// program, and no tax is worked out from it.
std::optional<TaxRate> readTaxRate(std::string_view text);

// A rate of the store settings: its name as the store settings screen tells it ("Tax Rate") and
// its text as stored.
struct StoredRate {
    std::string name;
    std::string text;
};

// What a tax needs of the store's settings: its country and the pair of rates in use (the folio
// the store's rates, the split check the dinner rates).
struct TaxSettings {
    std::string country;
    StoredRate rate1, rate2;
};

// The pair of rates read, and whether the second tax is charged.
struct TaxRule {
    TaxRate rate1, rate2;
    bool second = false;
};

// The rule of the settings, or the first rate in use that cannot be read, for the screen to tell.
// The second rate is only read where the second tax is charged.
struct TaxRuleOutcome {
    std::optional<TaxRule> rule;
    StoredRate wrong;
};
TaxRuleOutcome taxRuleOf(const TaxSettings& settings);

// The tax on an amount, worked out exactly and rounded once to the cent, half away from zero, as
// it is shown: the total is the sum of what the clerk sees.
core::Money taxOn(core::Money amount, TaxRate rate);

// Whether a store in `country` (as the store settings name it) charges the second tax: only a
// store in Canada does.
bool chargesSecondTax(std::string_view country);

// The taxes and total of a subtotal. The second tax, where it applies, is charged on the
// subtotal plus the first tax. Nullopt when a tax or the total is beyond the books.
struct Taxes {
    core::Money tax1, tax2, total;
};
std::optional<Taxes> taxesOn(core::Money subtotal, const TaxRule& rule);

}  // namespace pelk::settings
