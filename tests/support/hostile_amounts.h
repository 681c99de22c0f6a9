#pragma once

#include <array>

namespace pelk::test {

// Texts that are not wholly an amount, or too large for the books, as a clerk (or a hostile paste)
// may put them into any money box, and why the money reader refuses each, in its words.
struct HostileAmount {
    const char* text;
    const char* why;
};
inline constexpr std::array<HostileAmount, 30> kHostileAmounts = {{
    {"abc", "is not an amount"},
    {"NaN", "is not an amount"},
    {"inf", "is not an amount"},
    {"0x1A", "is not an amount"},
    {"1e308", "is not an amount"},
    {"\u20ac5", "is not an amount"},
    {"\uff15\uff10", "is not an amount"},  // full-width digits
    {"12,34", "has a comma out of place"},
    {"1234,567", "has a comma out of place"},
    {"0,500", "has a comma out of place"},
    {"1,,234", "has a comma out of place"},
    {"1.234,50", "is not an amount"},
    {"(5.00)", "is not an amount"},
    {"+5", "is not an amount"},
    {"$-5.00", "is not an amount"},
    {"--5", "is not an amount"},
    {"5-", "is not an amount"},
    {"5 0", "is not an amount"},
    {"$ 5", "is not an amount"},
    {"2/30/2026", "is not an amount"},
    {"12ab", "is not an amount"},
    {"1.2.3", "is not an amount"},
    {"5\n", "is not an amount"},
    {"$", "is not an amount"},
    {".", "is not an amount"},
    {"12.34567", "has more than four decimal places"},
    {"0.00005", "has more than four decimal places"},
    {"100,000,000,000", "is too large"},
    {"922337203685477.5808", "is too large"},
    {"99999999999999999999", "is too large"},
}};

}  // namespace pelk::test
