/*
 * Implements Calendar, which holds one date set by code through setValue, by scripts as text
 * through the Value property, or by the user through userPick. A set from code notifies the form
 * only when the date differs and raises no event. A pick stores the date first and then runs the
 * base click sequence, so handlers see the new value.
 */
#include "platform/ui/calendar.h"

#include <optional>
#include <utility>

#include "platform/core/clock.h"

namespace pelk::ui {
class Form;
}

namespace pelk::ui {

// A fresh calendar selects today, as the legacy one did.
Calendar::Calendar(Form* form, std::string name, int index)
    : Control(form, std::move(name), ControlKind::Calendar, index), value_(core::clock::today()) {}

void Calendar::setValue(const core::Date& d) {
    if (d == value_) return;
    value_ = d;
    changed("Value");
}

std::string Calendar::valueText() const { return core::shortDate(value_); }

void Calendar::setValueText(std::string text) {
    auto d = core::parseDate(text);
    // parseDate yields no value for text it cannot read; throwing before setValue leaves the
    // current date untouched.
    if (!d) throw PropertyError("\"" + text + "\" is not a date");
    setValue(*d);
}

void Calendar::userPick(const core::Date& d) {
    setValue(d);
    userClick();
}

const PropertyList& Calendar::properties() const {
    static const PropertyList list = prop::join({identityProperties(),
                                                 boxProperties(),
                                                 lookProperties(),
                                                 tabProperties(),
                                                 {
                                                     prop::of("Value", &Calendar::valueText, &Calendar::setValueText),
                                                 }});
    return list;
}

}  // namespace pelk::ui
