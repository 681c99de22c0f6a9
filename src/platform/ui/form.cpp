/*
 * Implements a form's lifecycle and bookkeeping. Controls register into two lists: creation order,
 * used for lookup and tab order, and stacking order, changed by restack. Every setter reports a
 * real change to each listener. Show, Hide and Unload drive the host and the registry. Unload runs
 * Form_QueryUnload, then Form_Unload, and a main window first asks every loaded child before
 * unloading any of them. Focus moves through focus(), which raises LostFocus on the control left
 * before GotFocus on the new one.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/data.h"
#include "platform/ui/host.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"

namespace pelk::ui {

namespace {

// Sets a flag for the span of a call, also when the call throws.
class FlagGuard {
public:
    // The destructor sets the flag false rather than restoring its old value; Unload tests
    // unloading_ before making a guard, so two guards on one flag never nest.
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

Form::Form() {
    // Each constructed Form, of any class, takes the next number (the first 1, the second 2), so a
    // fresh instance of the same screen gets a new handle.
    static std::int32_t lastHandle = 0;
    hWnd_ = ++lastHandle;
}
Form::~Form() = default;

// Rejects a second control with the same index and a name equal without regard to case, so
// control(name, index) finds at most one. The tab index returned is the count of registrations
// before it (0 for the first); unregistering never lowers it, so later controls still get distinct
// indexes.
int Form::registerControl(Control* c) {
    for (Control* o : controls_)
        if (o->index() == c->index() && core::text::equalsNoCase(o->name(), c->name()))
            throw std::logic_error("two controls named " + c->name() + " on one form");
    controls_.push_back(c);
    stacking_.push_back(c);
    return nextTabIndex_++;
}

// Clears activeControl_ when it is the control going, so focus never points at a removed control.
void Form::unregisterControl(Control* c) {
    std::erase(controls_, c);
    std::erase(stacking_, c);
    if (activeControl_ == c) activeControl_ = nullptr;
}

Control* Form::control(std::string_view name, int index) const {
    // The index must match exactly: a call with -1 finds only a control registered with index -1.
    for (Control* c : controls_)
        if (c->index() == index && core::text::equalsNoCase(c->name(), name)) return c;
    return nullptr;
}

std::vector<Menu*> Form::menus() const {
    std::vector<Menu*> top;
    for (Control* c : controls_)
        if (c->kind() == ControlKind::Menu) {
            auto* m = static_cast<Menu*>(c);
            // Submenus have a parent menu and are left out; the top menus keep creation order.
            if (!m->parentMenu()) top.push_back(m);
        }
    return top;
}

// False when c is not on this form or is already at the requested end; otherwise it moves there
// and the rest keep their order, e.g. A,B,C with restack(A, false) gives B,C,A.
bool Form::restack(Control& c, bool toBack) {
    auto it = std::find(stacking_.begin(), stacking_.end(), &c);
    if (it == stacking_.end()) return false;
    if (toBack ? it == stacking_.begin() : it + 1 == stacking_.end()) return false;
    stacking_.erase(it);
    if (toBack)
        stacking_.insert(stacking_.begin(), &c);
    else
        stacking_.push_back(&c);
    return true;
}

void Form::addListener(FormListener* l) { listeners_.push_back(l); }
void Form::removeListener(FormListener* l) { std::erase(listeners_, l); }

void Form::changed(std::string_view property) {
    // Iterates a copy, so a listener may add or remove listeners inside the call; one removed
    // mid-loop is still told this once.
    auto listeners = listeners_;
    for (FormListener* l : listeners) l->formChanged(*this, property);
}

void Form::controlChanged(Control& c, std::string_view property) {
    auto listeners = listeners_;
    for (FormListener* l : listeners) l->controlChanged(c, property);
}

void Form::controlLoaded(Control& c) {
    auto listeners = listeners_;
    for (FormListener* l : listeners) l->controlAdded(c);
}

void Form::controlUnloading(Control& c) {
    // Data controls let go of the control before any listener hears of its removal.
    for (Control* o : controls_)
        if (o->kind() == ControlKind::Data) static_cast<Data*>(o)->unbind(c);
    auto listeners = listeners_;
    for (FormListener* l : listeners) l->controlRemoved(c);
}

void Form::Show(ShowMode mode) {
    // An unloaded instance the registry had made asks forms().byName for the current instance and
    // shows that one instead; an instance never made by the registry throws.
    if (!loaded_) {
        // An unloaded instance (a handler that unloaded its own form) shows a fresh one.
        if (!made_) throw std::logic_error("a form is loaded through the registry, forms()");
        Form& fresh = forms().byName(name_);
        if (&fresh != this) fresh.Show(mode);
        return;
    }
    // Showing a visible form waiting throws, while a visible form shown modeless is only activated
    // again.
    if (mode == kModal && visible_) throw std::logic_error(name_ + " is already shown; it cannot be shown waiting");
    // The wait runs other events; this instance must outlive them even when they unload it.
    std::optional<EventScope> scope;
    if (mode == kModal) scope.emplace();
    bool wasVisible = visible_;
    if (mode == kModal) forms().pushModal(*this);
    // PopModal undoes pushModal whenever Show leaves, by return or by throw; a modeless show
    // carries nullptr and pops nothing.
    struct PopModal {
        Form* f;
        ~PopModal() {
            if (f) forms().popModal(*f);
        }
    } pop{mode == kModal ? this : nullptr};
    visible_ = true;
    if (!wasVisible) changed("Visible");
    host().showForm(*this, mode == kModal);
    // The registry is told whether the form has just become visible.
    forms().activate(*this, !wasVisible);
    // showForm and activate can run handlers that hide or unload the form, so the wait starts only
    // if it is still loaded and visible.
    if (mode == kModal && loaded_ && visible_) {
        // The clerk's answer may take minutes: no store stays locked meanwhile.
        db::WaitingForClerk waiting;
        host().runModal(*this);
    }
}

void Form::Hide() {
    // Returns on an unloaded or hidden form, so a second Hide raises no second Visible change.
    if (!loaded_ || !visible_) return;
    visible_ = false;
    changed("Visible");
    host().hideForm(*this);
    forms().formHidden(*this);
}

bool Form::Unload() { return Unload(UnloadMode::FormCode); }

bool Form::Unload(UnloadMode mode) {
    // True at once when already unloaded; false when an unload of this form is already running, as
    // when a handler calls Unload on its own form.
    if (!loaded_) return true;
    if (unloading_) return false;
    FlagGuard guard(unloading_);
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    // A Form_QueryUnload handler that unloaded the form itself makes the result true without
    // Form_Unload running again.
    if (cancel || !loaded_) return !loaded_;
    if (mdiForm_) {
        // The main window asks every child first; one refusal keeps them all.
        std::vector<Form*> children;
        for (Form* f : forms().loaded())
            if (f != this && f->mdiChild_) children.push_back(f);
        for (Form* c : children) {
            if (!c->loaded_) continue;
            int childCancel = 0;
            c->Form_QueryUnload(childCancel, UnloadMode::FormMdiForm);
            if (childCancel) return false;
        }
        // A refusal from a child's Form_Unload stops the main window's unload, but children
        // already finished in this pass stay unloaded.
        for (Form* c : children) {
            if (!c->loaded_ || c->unloading_) continue;
            FlagGuard childGuard(c->unloading_);
            int childCancel = 0;
            c->Form_Unload(childCancel);
            if (childCancel) return false;
            // A child that its own handler already unloaded is not finished twice.
            if (c->loaded_) c->finishUnload();
        }
    }
    // The main window's own Form_Unload runs only after all its children have gone.
    Form_Unload(cancel);
    if (cancel || !loaded_) return !loaded_;
    finishUnload();
    return true;
}

void Form::finishUnload() {
    // Each control is told over a copy of the list, since a control may unregister during the
    // call. loaded_ drops before the host and registry hear, so eventsOn is false from then on and
    // the raise functions skip every handler.
    auto controls = controls_;
    for (Control* c : controls) c->beforeFormUnload();
    visible_ = false;
    loaded_ = false;
    host().formUnloaded(*this);
    forms().formReleased(*this);
}

void Form::Refresh() {
    if (loaded_) host().refresh(*this);
}

void Form::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    changed("Tag");
}

void Form::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed("Caption");
}

void Form::setVisible(bool v) {
    // Goes through Show and Hide, so Visible = True never waits and on an unloaded instance shows
    // a fresh one.
    if (v)
        Show();
    else
        Hide();
}

void Form::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    changed("Enabled");
}

// Each generated setter, like the hand-written ones, returns without notifying when the value is
// unchanged, so listeners see only real changes.
#define PELK_UI_SETTER(Fn, Type, member, Prop) \
    void Form::Fn(Type v) {                    \
        if (v == member) return;               \
        member = v;                            \
        changed(Prop);                         \
    }
PELK_UI_SETTER(setWidth, double, width_, "Width")
PELK_UI_SETTER(setHeight, double, height_, "Height")
PELK_UI_SETTER(setBackColor, Color, backColor_, "BackColor")
PELK_UI_SETTER(setForeColor, Color, foreColor_, "ForeColor")
PELK_UI_SETTER(setKeyPreview, bool, keyPreview_, "KeyPreview")
PELK_UI_SETTER(setWindowState, int, windowState_, "WindowState")
PELK_UI_SETTER(setBorderStyle, int, borderStyle_, "BorderStyle")
PELK_UI_SETTER(setControlBox, bool, controlBox_, "ControlBox")
PELK_UI_SETTER(setMinButton, bool, minButton_, "MinButton")
PELK_UI_SETTER(setMaxButton, bool, maxButton_, "MaxButton")
PELK_UI_SETTER(setMdiChild, bool, mdiChild_, "MDIChild")
#undef PELK_UI_SETTER

void Form::setLeft(double v) {
    // placed_ is set even when the value is unchanged, so assigning the default Left of 0 still
    // marks the form placed and keeps the host from centring it.
    placed_ = true;
    if (v == left_) return;
    left_ = v;
    changed("Left");
}

void Form::setTop(double v) {
    placed_ = true;
    if (v == top_) return;
    top_ = v;
    changed("Top");
}

void Form::setIcon(const Picture& p) {
    if (p == icon_) return;
    icon_ = p;
    changed("Icon");
}

void Form::setPicture(const Picture& p) {
    if (p == picture_) return;
    picture_ = p;
    changed("Picture");
}

void Form::Move(double left, double top) {
    setLeft(left);
    setTop(top);
}

void Form::Move(double left, double top, double width, double height) {
    Move(left, top);
    setWidth(width);
    setHeight(height);
}

bool Form::focus(Control& c) {
    if (!loaded_) return false;
    // Before the form is shown only the target is remembered; no focus events run.
    if (!visible_) {
        // Takes effect when the form is shown.
        activeControl_ = &c;
        return true;
    }
    if (forms().activeForm() != this) forms().activate(*this, false);
    // Activating the form can run handlers that unload it, hence the second loaded_ check.
    if (!loaded_) return false;
    if (activeControl_ == &c) return true;
    Control* left = activeControl_;
    // activeControl_ changes before LostFocus runs, so a LostFocus handler reading ActiveControl
    // already sees the new control.
    activeControl_ = &c;
    changed("ActiveControl");
    if (left) {
        left->focusLeft();
        left->raiseLostFocus();
    }
    // A LostFocus handler that kept the focus (SetFocus back) stops the move.
    if (activeControl_ == &c) c.raiseGotFocus();
    return true;
}

namespace {
// Only tab stops that can take the focus, ordered by tab index; stable_sort keeps creation order
// among equal indexes.
std::vector<Control*> tabOrder(const std::vector<Control*>& controls) {
    std::vector<Control*> order;
    for (Control* c : controls)
        if (c->tabStop() && c->canFocus()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    return order;
}
}  // namespace

Control* Form::firstFocusable() const {
    auto order = tabOrder(controls_);
    return order.empty() ? nullptr : order.front();
}

void Form::focusNext(bool backwards) {
    auto order = tabOrder(controls_);
    if (order.empty()) return;
    // With no control of the order focused, forward picks the first and backwards the last;
    // otherwise it wraps, e.g. forward from C in A,B,C gives A.
    auto it = std::find(order.begin(), order.end(), activeControl_);
    Control* next;
    if (it == order.end())
        next = backwards ? order.back() : order.front();
    else if (backwards)
        next = it == order.begin() ? order.back() : *(it - 1);
    else
        next = (it + 1 == order.end()) ? order.front() : *(it + 1);
    focus(*next);
}

void Form::raiseActivate() {
    // Handlers run only while eventsOn, that is once made and still loaded.
    if (eventsOn()) Form_Activate();
}

void Form::raiseDeactivate() {
    if (eventsOn()) Form_Deactivate();
}

void Form::raiseKeyPress(int& keyAscii) {
    if (eventsOn()) Form_KeyPress(keyAscii);
}

const PropertyList& Form::properties() const {
    // Built once and shared by every form; MDIChild and hWnd are read-only in the list.
    static const PropertyList list = {
        prop::readOnly("Name", &Form::name),
        prop::of("Tag", &Form::tag, &Form::setTag),
        prop::of("Caption", &Form::caption, &Form::setCaption),
        prop::of("Visible", &Form::visible, &Form::setVisible),
        prop::of("Enabled", &Form::enabled, &Form::setEnabled),
        prop::of("Left", &Form::left, &Form::setLeft),
        prop::of("Top", &Form::top, &Form::setTop),
        prop::of("Width", &Form::width, &Form::setWidth),
        prop::of("Height", &Form::height, &Form::setHeight),
        prop::of("BackColor", &Form::backColor, &Form::setBackColor),
        prop::of("ForeColor", &Form::foreColor, &Form::setForeColor),
        prop::of("KeyPreview", &Form::keyPreview, &Form::setKeyPreview),
        prop::of("WindowState", &Form::windowState, &Form::setWindowState),
        prop::picture("Icon", &Form::icon, &Form::setIcon),
        prop::picture("Picture", &Form::picture, &Form::setPicture),
        prop::of("BorderStyle", &Form::borderStyle, &Form::setBorderStyle),
        prop::of("ControlBox", &Form::controlBox, &Form::setControlBox),
        prop::of("MinButton", &Form::minButton, &Form::setMinButton),
        prop::of("MaxButton", &Form::maxButton, &Form::setMaxButton),
        prop::readOnly("MDIChild", &Form::mdiChild),
        prop::readOnly("hWnd", &Form::hWnd),
    };
    return list;
}

}  // namespace pelk::ui
