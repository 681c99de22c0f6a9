/*
 * Sets or reads a property of one named control on a screen, given either the control's and
 * property's names or a hand-off target. The target overloads first check that the screen is the
 * target's form, then pass the target's control and property to the name overloads. Those find the
 * control through controlOn, which throws std::logic_error when the screen lacks it.
 */
#include "shell/handoff.h"

#include <stdexcept>
#include <string>

#include "platform/ui/ui.h"
#include "settings/handoffs.h"

namespace pelk::shell {

namespace {

// Throws instead of returning null, so a misspelt control name stops the caller at once; the
// message names both the screen and the control.
ui::Control& controlOn(const ui::Form& screen, std::string_view control) {
    ui::Control* c = screen.control(control);
    if (!c) throw std::logic_error(screen.name() + " has no control " + std::string(control));
    return *c;
}

// Returns the screen it was given, so propertyOf can pass the checked screen straight on in one
// expression.
const ui::Form& sameScreen(const ui::Form& screen, const settings::HandoffTarget& target) {
    if (screen.name() != target.form)
        throw std::logic_error(std::string(target.control) + " is listed on " + std::string(target.form) + ", not on " +
                               screen.name());
    return screen;
}

}  // namespace

void setOn(ui::Form& screen, std::string_view control, std::string_view property, std::string_view value) {
    controlOn(screen, control).setProperty(property, value);
}

std::string propertyOf(const ui::Form& screen, std::string_view control, std::string_view property) {
    return controlOn(screen, control).property(property);
}

void setOn(ui::Form& screen, const settings::HandoffTarget& target, std::string_view value) {
    // The check comes first, so a wrong screen throws before any property is set.
    sameScreen(screen, target);
    setOn(screen, target.control, target.property, value);
}

std::string propertyOf(const ui::Form& screen, const settings::HandoffTarget& target) {
    return propertyOf(sameScreen(screen, target), target.control, target.property);
}

}  // namespace pelk::shell
