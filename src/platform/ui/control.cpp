/*
 * Implements the base Control: registration with its form, the common property setters, the
 * visibility, enablement and focus rules that walk the container chain, event raising, the
 * user-action sequences, and the copying of a design onto a control array member. Every setter
 * returns early on an equal value and otherwise stores it and calls changed, which forwards to the
 * form. Events go out through the raise methods, which run only when eventsOn holds, that is,
 * outside a design copy and when the form allows them. The property groups are static lists, built
 * once and joined by each kind into its own list.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/ui/registry.h"

namespace pelk::ui {

std::string_view kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "Label";
        case ControlKind::TextBox:
            return "TextBox";
        case ControlKind::CommandButton:
            return "CommandButton";
        case ControlKind::Image:
            return "Image";
        case ControlKind::PictureBox:
            return "PictureBox";
        case ControlKind::ComboBox:
            return "ComboBox";
        case ControlKind::ListBox:
            return "ListBox";
        case ControlKind::CheckBox:
            return "CheckBox";
        case ControlKind::OptionButton:
            return "OptionButton";
        case ControlKind::Frame:
            return "Frame";
        case ControlKind::Line:
            return "Line";
        case ControlKind::Timer:
            return "Timer";
        case ControlKind::FileListBox:
            return "FileListBox";
        case ControlKind::Data:
            return "Data";
        case ControlKind::DBGrid:
            return "DBGrid";
        case ControlKind::FlexGrid:
            // FlexGrid reports the name "MSFlexGrid", not its enumerator's name; a value outside
            // the enumerators falls through to "Control".
            return "MSFlexGrid";
        case ControlKind::RichTextBox:
            return "RichTextBox";
        case ControlKind::Calendar:
            return "Calendar";
        case ControlKind::CommonDialog:
            return "CommonDialog";
        case ControlKind::Menu:
            return "Menu";
    }
    return "Control";
}

Control::Control(Form* form, std::string name, ControlKind kind, int index)
    : form_(form), name_(std::move(name)), kind_(kind), index_(index) {
    // The form assigns the initial TabIndex as it registers the control.
    tabIndex_ = form_->registerControl(this);
}

// The form is dereferenced here, so it must outlive every control made on it.
Control::~Control() { form_->unregisterControl(this); }

std::string Control::path() const {
    std::string p = form_->name() + "." + name_;
    // Index 0 still adds "(0)"; only a negative index leaves the brackets off.
    if (index_ >= 0) p += "(" + std::to_string(index_) + ")";
    return p;
}

void Control::changed(std::string_view property) { form_->controlChanged(*this, property); }
// quiet_ is true only while copyDesign runs, which mutes every raise method of this control.
bool Control::eventsOn() const { return !quiet_ && form_->eventsOn(); }

void Control::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    changed("Tag");
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    changed("Visible");
}

void Control::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    changed("Enabled");
    // The kind's hook runs after the form has been told, so a kind reacting there already sees the
    // new enabled_.
    enabledChanged();
}

// Generates the four geometry setters with the same compare, store and notify shape. The
// comparison is exact, so any different double notifies.
#define PELK_UI_SETTER(Fn, member, Prop) \
    void Control::Fn(double v) {         \
        if (v == member) return;         \
        member = v;                      \
        changed(Prop);                   \
    }
PELK_UI_SETTER(setLeft, left_, "Left")
PELK_UI_SETTER(setTop, top_, "Top")
PELK_UI_SETTER(setWidth, width_, "Width")
PELK_UI_SETTER(setHeight, height_, "Height")
#undef PELK_UI_SETTER

void Control::ZOrder(int position) {
    // Any nonzero position sends the control to the back, as 1 does. changed fires only when
    // restack reports that the order moved.
    if (form_->restack(*this, position != 0)) changed("ZOrder");
}

void Control::Move(double left, double top) {
    setLeft(left);
    setTop(top);
}

void Control::Move(double left, double top, double width, double height) {
    // Each coordinate notifies on its own, so a four-part move can give up to four changes.
    Move(left, top);
    setWidth(width);
    setHeight(height);
}

void Control::setBackColor(Color c) {
    if (c == backColor_) return;
    backColor_ = c;
    changed("BackColor");
}

void Control::setForeColor(Color c) {
    if (c == foreColor_) return;
    foreColor_ = c;
    changed("ForeColor");
}

void Control::setFont(const Font& f) {
    if (f == font_) return;
    font_ = f;
    changed("Font");
}

void Control::setFontName(std::string n) {
    // Each font-part setter edits a copy and goes through setFont, which compares the whole Font,
    // so setting a part to its current value notifies nothing.
    Font f = font_;
    f.name = std::move(n);
    setFont(f);
}
void Control::setFontSize(double s) {
    Font f = font_;
    f.size = s;
    setFont(f);
}
void Control::setFontBold(bool b) {
    Font f = font_;
    f.bold = b;
    setFont(f);
}
void Control::setFontItalic(bool b) {
    Font f = font_;
    f.italic = b;
    setFont(f);
}
void Control::setFontUnderline(bool b) {
    Font f = font_;
    f.underline = b;
    setFont(f);
}

void Control::setTabIndex(int i) {
    if (i == tabIndex_) return;
    tabIndex_ = i;
    changed("TabIndex");
}

void Control::setTabStop(bool s) {
    if (s == tabStop_) return;
    tabStop_ = s;
    changed("TabStop");
}

void Control::setToolTipText(std::string t) {
    if (t == toolTip_) return;
    toolTip_ = std::move(t);
    changed("ToolTipText");
}

void Control::setMousePointer(int pointer) {
    if (pointer == mousePointer_) return;
    mousePointer_ = pointer;
    changed("MousePointer");
}

void Control::setMouseIcon(const Picture& icon) {
    if (icon == mouseIcon_) return;
    mouseIcon_ = icon;
    changed("MouseIcon");
}

void Control::setContainer(Control& frameOrPictureBox) {
    // Unlike the other setters, this one notifies even when the container is the same as before.
    container_ = &frameOrPictureBox;
    changed("Container");
}

namespace {
bool visibleInForm(const Control& c) {
    // Walks from the control up through its containers, so a hidden frame hides what it holds
    // whatever that control's own Visible says.
    for (const Control* p = &c; p; p = p->container())
        if (!p->visible()) return false;
    return true;
}
}  // namespace

bool Control::shown() const { return form_->isLoaded() && form_->visible() && visibleInForm(*this); }

bool Control::usable() const {
    // Checks the form first, then the same container chain that visibleInForm walks, this time for
    // Enabled.
    if (!form_->enabled()) return false;
    for (const Control* p = this; p; p = p->container())
        if (!p->enabled()) return false;
    return true;
}

bool Control::canFocus() const { return takesFocus() && shown() && usable(); }

bool Control::hasFocus() const { return forms().activeForm() == form_ && form_->activeControl() == this; }

bool Control::SetFocus() {
    // Checks visibleInForm rather than shown, so a loaded form that is not yet visible still
    // accepts the request, and the form's focus call decides the rest.
    if (!form_->isLoaded() || !takesFocus() || !visibleInForm(*this) || !usable()) return false;
    return form_->focus(*this);
}

void Control::Refresh() {
    // A refresh asked for on an unloaded form is dropped.
    if (form_->isLoaded()) host().refresh(*form_);
}

void Control::onMouseDown(Handler h) {
    // An empty Handler clears the event through the MouseHandler overload, so the raise check then
    // finds no handler.
    if (!h) return onMouseDown(MouseHandler{});
    mouseDown_ = [h = std::move(h)](int, int, double, double) { h(); };
}

void Control::onMouseUp(Handler h) {
    if (!h) return onMouseUp(MouseHandler{});
    mouseUp_ = [h = std::move(h)](int, int, double, double) { h(); };
}

// A handler may replace the handlers of its own control; each runs from a copy.
void Control::raiseClick() {
    // Each raiser returns when no handler is set or when events are off, for this control or for
    // its form.
    if (!click_ || !eventsOn()) return;
    auto handler = click_;
    handler();
}
void Control::raiseDblClick() {
    if (!dblClick_ || !eventsOn()) return;
    auto handler = dblClick_;
    handler();
}
void Control::raiseChange() {
    if (!change_ || !eventsOn()) return;
    auto handler = change_;
    handler();
}
void Control::raiseGotFocus() {
    if (!gotFocus_ || !eventsOn()) return;
    auto handler = gotFocus_;
    handler();
}
void Control::raiseLostFocus() {
    if (!lostFocus_ || !eventsOn()) return;
    auto handler = lostFocus_;
    handler();
}
void Control::raiseKeyPress(int& keyAscii) {
    if (!keyPress_ || !eventsOn()) return;
    auto handler = keyPress_;
    // The key is passed by reference, so what the handler writes back reaches the caller's
    // variable.
    handler(keyAscii);
}
void Control::raiseMouseDown(int button, int shift, double x, double y) {
    if (!mouseDown_ || !eventsOn()) return;
    auto handler = mouseDown_;
    handler(button, shift, x, y);
}
void Control::raiseMouseUp(int button, int shift, double x, double y) {
    if (!mouseUp_ || !eventsOn()) return;
    auto handler = mouseUp_;
    handler(button, shift, x, y);
}

void Control::userClick() {
    raiseMouseDown();
    // A handler may unload the form, and once it is unloaded the later events of the sequence must
    // not run.
    if (!form_->isLoaded()) return;
    raiseMouseUp();
    if (!form_->isLoaded()) return;
    raiseClick();
}

void Control::userDblClick() {
    // A double-click gives MouseDown, MouseUp, Click, DblClick and then a second MouseUp, with
    // each step skipped once the form is unloaded.
    userClick();
    if (!form_->isLoaded()) return;
    raiseDblClick();
    if (!form_->isLoaded()) return;
    raiseMouseUp();
}

void Control::userKey(int keyAscii) { raiseKeyPress(keyAscii); }

// The base kind has no items or cells and answers false, so the caller knows nothing was taken.
bool Control::userSelect(int, int) { return false; }

bool Control::userEditCell(int, int, std::string_view) { return false; }

void Control::copyDesign(const Control& model) {
    // The guard sets quiet_ back to false on every exit, including a throw from a setter, so
    // events do not stay muted after the copy.
    struct Quiet {
        bool& flag;
        ~Quiet() { flag = false; }
    } quiet{quiet_};
    quiet_ = true;
    setTag(model.tag_);
    setEnabled(model.enabled_);
    Move(model.left_, model.top_, model.width_, model.height_);
    setBackColor(model.backColor_);
    setForeColor(model.foreColor_);
    setFont(model.font_);
    setTabStop(model.tabStop_);
    setToolTipText(model.toolTip_);
    setMousePointer(model.mousePointer_);
    setMouseIcon(model.mouseIcon_);
    // A model that lies in no container leaves this control's container as it was.
    if (model.container_) setContainer(*model.container_);
    // The kind's own properties go through their names. Left out: what the lines above set, what
    // only a user's session holds (the selection), what would act instead of being copied (a
    // button's Value clicks it, an option's Value clears its group, a grid's current cell and its
    // text move or edit rows), what a form holds once (Default, Cancel), and lists and cells
    // (run-time contents).
    static const std::vector<std::string_view> kNotCopied = {
        "Name",     "Index",      "Tag",           "Visible",   "Enabled",   "Left",     "Top",
        "Width",    "Height",     "ToolTipText",   "BackColor", "ForeColor", "FontName", "FontSize",
        "FontBold", "FontItalic", "FontUnderline", "TabIndex",  "TabStop",   "SelStart", "SelLength",
        "SelText",  "Picture",    "Default",       "Cancel",    "Container", "MousePointer", "MouseIcon"};
    bool valueActs = kind_ == ControlKind::CommandButton || kind_ == ControlKind::OptionButton;
    bool grid = kind_ == ControlKind::DBGrid || kind_ == ControlKind::FlexGrid;  // Text is a cell
    for (const Property& p : model.properties()) {
        // Only properties with both get and set, not indexed and not per cell, are copied, each
        // through get on the model and set on this control at index 0.
        if (!p.get || !p.set || p.indexed() || p.cells()) continue;
        if (std::find(kNotCopied.begin(), kNotCopied.end(), p.name) != kNotCopied.end()) continue;
        if (valueActs && p.name == "Value") continue;
        if (grid && (p.name == "Text" || p.name == "Row" || p.name == "Col")) continue;
        try {
            p.set(*this, 0, p.get(model, 0));
        } catch (const PropertyError&) {
            // A value this kind refuses without its run-time contents (a list's text): left as made.
        }
    }
}

const PropertyList& Control::identityProperties() {
    // Name and Index are read-only, so scripts cannot rename or renumber a control.
    static const PropertyList list = {
        prop::readOnly("Name", &Control::name),
        prop::readOnly("Index", &Control::index),
        prop::of("Tag", &Control::tag, &Control::setTag),
    };
    return list;
}

const PropertyList& Control::boxProperties() {
    static const PropertyList list = {
        prop::of("Visible", &Control::visible, &Control::setVisible),
        prop::of("Enabled", &Control::enabled, &Control::setEnabled),
        prop::of("Left", &Control::left, &Control::setLeft),
        prop::of("Top", &Control::top, &Control::setTop),
        prop::of("Width", &Control::width, &Control::setWidth),
        prop::of("Height", &Control::height, &Control::setHeight),
        prop::of("ToolTipText", &Control::toolTipText, &Control::setToolTipText),
        prop::of("MousePointer", &Control::mousePointer, &Control::setMousePointer),
        prop::picture("MouseIcon", &Control::mouseIcon, &Control::setMouseIcon),
    };
    return list;
}

const PropertyList& Control::lookProperties() {
    static const PropertyList list = {
        prop::of("BackColor", &Control::backColor, &Control::setBackColor),
        prop::of("ForeColor", &Control::foreColor, &Control::setForeColor),
        prop::of("FontName", &Control::fontName, &Control::setFontName),
        prop::of("FontSize", &Control::fontSize, &Control::setFontSize),
        prop::of("FontBold", &Control::fontBold, &Control::setFontBold),
        prop::of("FontItalic", &Control::fontItalic, &Control::setFontItalic),
        prop::of("FontUnderline", &Control::fontUnderline, &Control::setFontUnderline),
    };
    return list;
}

const PropertyList& Control::tabProperties() {
    static const PropertyList list = {
        prop::of("TabIndex", &Control::tabIndex, &Control::setTabIndex),
        prop::of("TabStop", &Control::tabStop, &Control::setTabStop),
    };
    return list;
}

const PropertyList& Control::properties() const {
    static const PropertyList list =
        prop::join({identityProperties(), boxProperties(), lookProperties(), tabProperties()});
    return list;
}

}  // namespace pelk::ui
