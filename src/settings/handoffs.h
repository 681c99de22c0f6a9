#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

// A hand-off reaches a screen by its name (ui::forms().byName): a screen of a later part, whose
// header no include may reach, or a screen named by a caller. Each part lists the names its
// hand-offs use once, in its own handoffs.h, and its screens take them from there; the design
// tests make every screen listed and find every control and property on it, so a misspelt name
// fails there and not in front of a clerk.

namespace pelk::settings {

// A screen reached by name (control empty), or a control on it and the property a hand-off sets
// or reads there (property empty: the control is used as it is).
struct HandoffTarget {
    std::string_view form;
    std::string_view control = {};
    std::string_view property = {};
};

// One property on several controls of a screen.
template <std::size_t N>
constexpr std::array<HandoffTarget, N> onEach(std::string_view form, std::string_view property,
                                              const std::array<std::string_view, N>& controls) {
    std::array<HandoffTarget, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {form, controls[i], property};
    return out;
}

namespace detail {

template <class T>
struct TargetCount : std::integral_constant<std::size_t, 1> {
    static constexpr bool list = false;
};
template <class T, std::size_t N>
struct TargetCount<std::array<T, N>> : std::integral_constant<std::size_t, N> {
    static constexpr bool list = true;
};

template <class T>
constexpr HandoffTarget targetOf(const T& part) {
    if constexpr (std::is_convertible_v<T, std::string_view>)
        return {part};
    else if constexpr (std::is_same_v<T, HandoffTarget>)
        return part;
    else
        return part.target;  // a row of a hand-off's table
}

}  // namespace detail

// A part's hand-offs as one list for the tests: screen names, targets, and arrays of either (or of
// rows with a `target`).
template <class... Parts>
constexpr auto handoffList(const Parts&... parts) {
    std::array<HandoffTarget, (detail::TargetCount<Parts>::value + ...)> all{};
    std::size_t next = 0;
    auto add = [&](const auto& part) {
        using Part = std::remove_cvref_t<decltype(part)>;
        if constexpr (detail::TargetCount<Part>::list)
            for (const auto& each : part) all[next++] = detail::targetOf(each);
        else
            all[next++] = detail::targetOf(part);
    };
    (add(parts), ...);
    return all;
}

// ---- The settings' own hand-offs ----

// The panel's targets: the shell's main panel, back office and security screen are a later part's,
// and its own screens are opened the same way.
inline constexpr std::string_view kNetworkScreen = "frmNWSetin";
inline constexpr std::string_view kPrinterScreen = "frmSetPtr";
inline constexpr std::string_view kStoreScreen = "frmInfor";
inline constexpr std::string_view kDateScreen = "frmSetdate";
inline constexpr std::string_view kResetScreen = "frmReset";
inline constexpr std::string_view kSecurityScreen = "frmSecurity";
inline constexpr std::string_view kRoomsSetScreen = "frmSetRooms";
inline constexpr std::string_view kPopUpScreen = "frmSetScreen";
inline constexpr std::string_view kMainPanel = "frmMainButn";
inline constexpr std::string_view kBackOffice = "frmBOffice";

// What the message screen reads and where its answers go: the menu editor's size labels and the
// order book screen's Fresh button. The room screen's sizes and options are answered as values.
inline constexpr std::array kMenuPrices =
    onEach("frmSetMenu", "Text", std::array<std::string_view, 4>{"txtSprice", "txtMprice", "txtPrice", "txtLprice"});
inline constexpr HandoffTarget kResetAnswer{kResetScreen, "cmdReset", "Tag"};

inline constexpr auto kHandoffTargets =
    handoffList(kNetworkScreen, kPrinterScreen, kStoreScreen, kDateScreen, kResetScreen, kSecurityScreen,
                kRoomsSetScreen, kPopUpScreen, kMainPanel, kBackOffice, kMenuPrices, kResetAnswer);

}  // namespace pelk::settings
