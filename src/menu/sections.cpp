/*
 * Finds a section by the word the item editor remembers, wires the section buttons to one open
 * callback, reads slot numbers as plain digits, and builds the query text and criteria the menu
 * screens use to reach items.
 */
#include "menu/sections.h"

#include <charconv>
#include <cstddef>
#include <system_error>

#include "platform/db/quoting.h"
#include "platform/ui/controls.h"

namespace pelk::menu {

const MenuSection* sectionByWord(std::string_view word) {
    for (const MenuSection& s : kMenuSections)
        if (s.word == word) return &s;
    return nullptr;
}

// Each handler keeps its own copy of open and of the index s, so each button still opens its own
// section after the loop has ended.
void wireSectionButtons(const settings::SectionButtons& buttons, const std::function<void(int)>& open) {
    for (int s = 0; s < settings::kSections; ++s)
        if (ui::CommandButton* button = buttons[static_cast<std::size_t>(s)]) button->onClick([open, s] { open(s); });
}

std::optional<long> slotNumber(std::string_view text) {
    long n = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, n);
    // The text must be non-empty and the parse must reach its end, so "12a" or " 12" give no
    // number.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return n;
}

std::string slotOrder(std::string_view table) { return "SELECT * FROM " + std::string(table) + " ORDER BY Dish_ID"; }

std::string slotCriterion(long slot) { return "Dish_ID Like " + std::to_string(slot); }

std::string numberCriterion(long number) { return "Dish_ID = " + std::to_string(number); }

std::string namePrefixCriterion(std::string_view typed) { return db::prefixCriterion("szMenu_nm", typed); }

}  // namespace pelk::menu
