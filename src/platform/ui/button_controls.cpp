/*
 * Implements the three button kinds on top of Control. Setters store through detail::assign and
 * tell the form through changed only when assign reports a new value. A CheckBox raises Click on
 * every change of Value, and an OptionButton raises it when it is turned on, so code setting Value
 * acts like a user's click. Default and Cancel among command buttons, and Value among option
 * buttons in one container, are made exclusive by walking the form's controls and clearing the
 * others. User-input methods raise the mouse or key events first and stop once a handler has
 * unloaded the form.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/controls_internal.h"
#include "platform/ui/form.h"
#include "platform/ui/object.h"
#include "platform/ui/picture.h"

namespace pelk::ui {

namespace {

using detail::assign;

}  // namespace

// ---- CommandButton

CommandButton::CommandButton(Form* form, std::string name, int index)
    : Control(form, std::move(name), ControlKind::CommandButton, index) {}

void CommandButton::setCaption(std::string c) {
    if (assign(caption_, c)) changed("Caption");
}
void CommandButton::setStyle(int s) {
    if (assign(style_, s)) changed("Style");
}
void CommandButton::setPicture(const Picture& p) {
    if (assign(picture_, p)) changed("Picture");
}
void CommandButton::setDefault(bool d) {
    // Turning Default on first clears it on every other CommandButton of the form, so one button
    // holds it; turning it off touches only this button.
    if (d)
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton) static_cast<CommandButton*>(c)->setDefault(false);
    if (assign(default_, d)) changed("Default");
}
void CommandButton::setCancel(bool c) {
    // Same rule as Default: turning Cancel on here clears it on the form's other command buttons.
    if (c)
        for (Control* o : form().controls())
            if (o != this && o->kind() == ControlKind::CommandButton) static_cast<CommandButton*>(o)->setCancel(false);
    if (assign(cancel_, c)) changed("Cancel");
}

void CommandButton::copyDesign(const Control& model) {
    Control::copyDesign(model);
    // Picture is in the base class's not-copied list, so the button copies it itself after the
    // base copy.
    setPicture(static_cast<const CommandButton&>(model).picture());
}

void CommandButton::setValue(bool v) {
    // Value acts instead of holding state: true clicks the button, as far as events are on, and
    // false does nothing and stores nothing.
    if (v) raiseClick();
}

void CommandButton::userKey(int keyAscii) {
    // KeyPress gets the key by reference, so a handler that sets it to 0 keeps Return or Space
    // from clicking.
    raiseKeyPress(keyAscii);
    if (!form().isLoaded()) return;
    if (keyAscii == kKeyReturn || keyAscii == ' ') raiseClick();
}

const PropertyList& CommandButton::properties() const {
    // Built on the first call and shared by every button. Because Value is bound to setValue, a
    // script that sets Value to true clicks the button.
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    tabProperties(),
                    {
                        prop::of("Caption", &CommandButton::caption, &CommandButton::setCaption),
                        prop::of("Style", &CommandButton::style, &CommandButton::setStyle),
                        prop::picture("Picture", &CommandButton::picture, &CommandButton::setPicture),
                        prop::of("Default", &CommandButton::isDefault, &CommandButton::setDefault),
                        prop::of("Cancel", &CommandButton::isCancel, &CommandButton::setCancel),
                        prop::of("Value", &CommandButton::value, &CommandButton::setValue),
                    }});
    return list;
}

// ---- CheckBox and OptionButton

CheckBox::CheckBox(Form* form, std::string name, int index)
    : Control(form, std::move(name), ControlKind::CheckBox, index) {}

void CheckBox::setCaption(std::string c) {
    if (assign(caption_, c)) changed("Caption");
}

void CheckBox::setValue(int v) {
    // Values are clamped to 0..2, so 5 stores 2 and -1 stores 0. An unchanged value returns before
    // any notice, and a change raises Click whether code or the user made it.
    if (!assign(value_, std::clamp(v, 0, 2))) return;
    changed("Value");
    raiseClick();
}

void CheckBox::setAlignment(int a) {
    if (assign(alignment_, a)) changed("Alignment");
}

void CheckBox::userClick() {
    raiseMouseDown();
    if (!form().isLoaded()) return;
    raiseMouseUp();
    if (!form().isLoaded()) return;
    // Toggling: 1 goes to 0, while 0 and 2 both go to 1, each through setValue, which raises
    // Click.
    setValue(value_ == 1 ? 0 : 1);
}

void CheckBox::userKey(int keyAscii) {
    raiseKeyPress(keyAscii);
    // Only Space toggles, and only if KeyPress left the key as Space and the form is still loaded.
    if (form().isLoaded() && keyAscii == ' ') setValue(value_ == 1 ? 0 : 1);
}

const PropertyList& CheckBox::properties() const {
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    tabProperties(),
                    {
                        prop::of("Caption", &CheckBox::caption, &CheckBox::setCaption),
                        prop::of("Value", &CheckBox::value, &CheckBox::setValue),
                        prop::of("Alignment", &CheckBox::alignment, &CheckBox::setAlignment),
                    }});
    return list;
}

OptionButton::OptionButton(Form* form, std::string name, int index)
    : Control(form, std::move(name), ControlKind::OptionButton, index) {}

void OptionButton::setCaption(std::string c) {
    if (assign(caption_, c)) changed("Caption");
}

void OptionButton::setValue(bool v) {
    if (!assign(value_, v)) return;
    changed("Value");
    // Turning an option off touches only this one. Turning it on clears every other option with
    // the same container, and options lying directly on the form share nullptr and form one group.
    if (!v) return;
    for (Control* c : form().controls())
        if (c != this && c->kind() == ControlKind::OptionButton && c->container() == container()) {
            auto* other = static_cast<OptionButton*>(c);
            if (other->value_) {
                // value_ is written directly, so the cleared options notify the form but raise no
                // Click of their own.
                other->value_ = false;
                other->changed("Value");
            }
        }
    raiseClick();
}

void OptionButton::userClick() {
    raiseMouseDown();
    if (!form().isLoaded()) return;
    raiseMouseUp();
    if (!form().isLoaded()) return;
    // Clicking an option that is already on changes nothing but still raises Click; otherwise
    // setValue turns it on, clears the group and raises Click.
    if (value_)
        raiseClick();
    else
        setValue(true);
}

const PropertyList& OptionButton::properties() const {
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    tabProperties(),
                    {
                        prop::of("Caption", &OptionButton::caption, &OptionButton::setCaption),
                        prop::of("Value", &OptionButton::value, &OptionButton::setValue),
                    }});
    return list;
}

}  // namespace pelk::ui
