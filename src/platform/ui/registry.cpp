/*
 * Keeps the registry of forms by name and by class; each form is made by its factory the first
 * time it is asked for and destroyed later, in collect. The registry also tracks load order, a
 * stack of modal forms and the order forms were activated in, so that when the active form is
 * hidden or released, the one active before it takes over. Activation events can hide, unload or
 * activate forms, so state is checked again after each one.
 */
#include "platform/ui/registry.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/core/text.h"
#include "platform/ui/control.h"
#include "platform/ui/host.h"

namespace pelk::ui {

FormRegistry& forms() {
    static FormRegistry registry;
    return registry;
}

FormRegistry::Entry* FormRegistry::entryByName(std::string_view name) {
    for (Entry& e : entries_)
        if (core::text::equalsNoCase(e.name, name)) return &e;
    return nullptr;
}

const FormRegistry::Entry* FormRegistry::entryByName(std::string_view name) const {
    for (const Entry& e : entries_)
        if (core::text::equalsNoCase(e.name, name)) return &e;
    return nullptr;
}

void FormRegistry::registerForm(std::string name, std::type_index type, Factory factory) {
    // Registering a name again replaces its class and factory, which is allowed only while no
    // instance of it is loaded.
    if (Entry* e = entryByName(name)) {
        if (e->instance) throw std::logic_error(name + " is loaded; it cannot be registered again");
        e->type = type;
        e->factory = std::move(factory);
        return;
    }
    entries_.push_back(Entry{std::move(name), type, std::move(factory), nullptr});
}

bool FormRegistry::isRegistered(std::string_view name) const { return entryByName(name) != nullptr; }

std::vector<std::string> FormRegistry::registeredNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

Form& FormRegistry::load(Entry& e) {
    std::unique_ptr<Form> made = e.factory();
    Form& f = *made;
    // The form is marked loaded and added to load order before Form_Load runs. If Form_Load
    // unloads it, the controls' afterFormLoad calls are skipped.
    f.name_ = e.name;
    f.made_ = true;
    f.loaded_ = true;
    e.instance = std::move(made);
    loadOrder_.push_back(&f);
    f.Form_Load();
    if (f.loaded_) {
        // The loop runs over a copy, so changes to the form's control list during these calls do
        // not disturb it.
        auto controls = f.controls_;
        for (Control* c : controls) c->afterFormLoad();
    }
    return f;
}

Form& FormRegistry::byName(std::string_view name) {
    Entry* e = entryByName(name);
    if (!e) throw std::logic_error("there is no form named " + std::string(name));
    return e->instance ? *e->instance : load(*e);
}

Form& FormRegistry::byType(std::type_index type) {
    for (Entry& e : entries_)
        if (e.type == type) return e.instance ? *e.instance : load(e);
    throw std::logic_error(std::string("the form class ") + type.name() + " is not registered");
}

Form* FormRegistry::find(std::string_view name) const {
    const Entry* e = entryByName(name);
    return e ? e->instance.get() : nullptr;
}

Form* FormRegistry::findType(std::type_index type) const {
    for (const Entry& e : entries_)
        if (e.type == type) return e.instance.get();
    return nullptr;
}

std::vector<Form*> FormRegistry::loaded() const { return loadOrder_; }

Form* FormRegistry::modalForm() const {
    // The most recently pushed modal form that is still loaded and visible wins; hidden forms
    // lower in the stack are skipped, not removed.
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it)
        if ((*it)->isLoaded() && (*it)->visible()) return *it;
    return nullptr;
}

Form* FormRegistry::mainWindow() const {
    for (Form* f : loadOrder_)
        if (f->isMdiForm()) return f;
    return nullptr;
}

void FormRegistry::activate(Form& f, bool justShown) {
    if (!f.isLoaded() || !f.visible()) return;
    // Moving the form to the end keeps activation_ ordered from least to most recently active,
    // which is the order nextActive walks backwards.
    std::erase(activation_, &f);
    activation_.push_back(&f);
    if (active_ == &f) return;
    Form* previous = active_;
    active_ = &f;
    if (previous && previous->isLoaded()) previous->raiseDeactivate();
    // Deactivate may have activated another form or unloaded this one, and in either case Activate
    // is not raised here.
    if (active_ != &f || !f.isLoaded()) return;
    f.raiseActivate();
    if (!justShown || active_ != &f || !f.isLoaded()) return;
    // A form just shown gives the focus to the control chosen while it was hidden, else to the
    // first tab stop.
    Control* c = f.activeControl_;
    if (!c || !c->canFocus()) c = f.firstFocusable();
    if (!c) return;
    f.activeControl_ = c;
    c->raiseGotFocus();
}

namespace {
// The form that becomes active when the active one goes: the one active before it.
Form* nextActive(const std::vector<Form*>& activation) {
    for (auto it = activation.rbegin(); it != activation.rend(); ++it)
        if ((*it)->isLoaded() && (*it)->visible()) return *it;
    return nullptr;
}
}  // namespace

void FormRegistry::formHidden(Form& f) {
    std::erase(activation_, &f);
    if (active_ != &f) return;
    active_ = nullptr;
    if (Form* next = nextActive(activation_)) activate(*next, false);
}

void FormRegistry::formReleased(Form& f) {
    std::erase(loadOrder_, &f);
    std::erase(activation_, &f);
    for (Entry& e : entries_)
        if (e.instance.get() == &f) released_.push_back(std::move(e.instance));
    if (active_ != &f) return;
    active_ = nullptr;
    if (Form* next = nextActive(activation_)) activate(*next, false);
}

void FormRegistry::popModal(Form& f) {
    auto it = std::find(modal_.rbegin(), modal_.rend(), &f);
    // Only the last occurrence is removed: for [A, B, A], popModal(A) leaves [A, B].
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

void FormRegistry::unloadAllSilently() {
    // Forms are unloaded in reverse load order without raising their events; only the host is
    // told. The loop runs over a copy because each form is erased from loadOrder_ as it goes, and
    // modal_ is emptied by clear, not here.
    auto order = loadOrder_;
    active_ = nullptr;
    activation_.clear();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Form& f = **it;
        if (!f.loaded_) continue;
        f.visible_ = false;
        f.loaded_ = false;
        host().formUnloaded(f);
        std::erase(loadOrder_, &f);
        for (Entry& e : entries_)
            if (e.instance.get() == &f) released_.push_back(std::move(e.instance));
    }
}

void FormRegistry::collect() {
    // A form's destructor may not reach the registry; move the list out first all the same.
    auto gone = std::move(released_);
    released_.clear();
    gone.clear();
}

void FormRegistry::clear() {
    unloadAllSilently();
    modal_.clear();
    collect();
    entries_.clear();
}

}  // namespace pelk::ui
