#pragma once

#include <array>
#include <string_view>

namespace pelk::settings {

inline constexpr int kSections = 14;
// The sections with a station list of their own; Lunch and Dinner, after them, always print at "B".
inline constexpr int kStationSections = 12;
// Each section's name as a new store first names it, by section index; the store renames them.
inline constexpr std::array<std::string_view, kSections> kSectionNames = {
    "Drink", "Appetizer", "Fried rice", "Lo mein", "VDishes", "Vegetables", "Poultry",
    "Beef",  "Seafood",   "Soup",       "Pork",    "Lamb",    "Lunch",      "Dinner"};
// The picture field of each section by section index: Soup's is p11 and Lamb's p9.
inline constexpr std::array<std::string_view, kSections> kSectionPictureField = {
    "p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p11", "p10", "p9", "p12", "p13"};

}  // namespace pelk::settings
