/*
 * Implements editing for labels and text boxes. Positions and lengths count characters, not bytes,
 * and spliced turns them into byte offsets to replace a range. applyTypedKey is the rule for one
 * typed key, used by TextBox::userKey. Setters go through assign, which reports whether the value
 * changed, and only then signal changed with the property's name; Caption and Text also raise
 * Change. Each properties() builds its list once, joining the common property groups with its own.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/text.h"
#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/controls_internal.h"
#include "platform/ui/form.h"
#include "platform/ui/object.h"

namespace pelk::ui {

namespace {

namespace text = core::text;
using detail::assign;
using detail::length;

// Characters [from, from + n) of s replaced by `with`.
std::string spliced(std::string_view s, int from, int n, std::string_view with) {
    // from and from + n are character indexes the callers keep inside s: for "héllo", from 1 and n
    // 1 give bytes 1 to 3, so "é" is replaced.
    std::size_t b = text::byteOffset(s, static_cast<std::size_t>(from));
    std::size_t e = text::byteOffset(s, static_cast<std::size_t>(from + n));
    std::string r(s.substr(0, b));
    r += with;
    r += s.substr(e);
    return r;
}

// Keeps a selection inside a text of n characters.
void clampSelection(int n, int& start, int& length) {
    // start is clamped first so the bound n - start is never negative: with n 5, start 7 and
    // length 3, start becomes 5 and length 0.
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
}

}  // namespace

namespace detail {

int length(std::string_view s) { return static_cast<int>(text::len(s)); }

}  // namespace detail

// Returns whether s changed; the selection is clamped and moved to where the caret ends, and false
// means the key was ignored.
bool applyTypedKey(std::string& s, int& selStart, int& selLength, int key, int maxLength, bool multiLine) {
    int n = length(s);
    clampSelection(n, selStart, selLength);
    if (key == kKeyBack) {
        // Backspace deletes the selection, else the character before the caret; at the start with
        // nothing selected it does nothing.
        if (selLength > 0) {
            s = spliced(s, selStart, selLength, "");
        } else if (selStart > 0) {
            s = spliced(s, selStart - 1, 1, "");
            --selStart;
        } else {
            return false;
        }
        selLength = 0;
        return true;
    }
    std::string insert;
    if (key == kKeyReturn) {
        if (!multiLine) return false;
        // Return adds two characters in a box of many lines, so the caret moves on by 2; a box of
        // one line ignores it.
        insert = "\r\n";
    } else if (key < 32 || key == 127) {
        return false;
    } else {
        insert = text::utf8(static_cast<char32_t>(key));
    }
    int added = length(insert);
    // A maxLength of 0 means no limit. The length is taken after the selection is replaced: 10
    // characters with 2 selected and a limit of 10 give 9, so the key is taken; with nothing
    // selected it would be 11 and refused.
    if (maxLength > 0 && n - selLength + added > maxLength) return false;
    s = spliced(s, selStart, selLength, insert);
    selStart += added;
    selLength = 0;
    return true;
}

// ---- Label

Label::Label(Form* form, std::string name, int index) : Control(form, std::move(name), ControlKind::Label, index) {
    // A label takes no tab stop.
    setTabStop(false);
}

void Label::setCaption(std::string c) {
    // The same caption again raises neither the property change nor Change.
    if (!assign(caption_, c)) return;
    changed("Caption");
    raiseChange();
}

void Label::setAlignment(int a) {
    if (assign(alignment_, a)) changed("Alignment");
}
void Label::setAutoSize(bool a) {
    if (assign(autoSize_, a)) changed("AutoSize");
}
void Label::setBackStyle(int s) {
    if (assign(backStyle_, s)) changed("BackStyle");
}
void Label::setWordWrap(bool w) {
    if (assign(wordWrap_, w)) changed("WordWrap");
}
void Label::setBorderStyle(int s) {
    if (assign(borderStyle_, s)) changed("BorderStyle");
}

const PropertyList& Label::properties() const {
    // Built once, on the first call, and used by every label.
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    {
                        prop::of("Caption", &Label::caption, &Label::setCaption),
                        prop::of("Alignment", &Label::alignment, &Label::setAlignment),
                        prop::of("AutoSize", &Label::autoSize, &Label::setAutoSize),
                        prop::of("BackStyle", &Label::backStyle, &Label::setBackStyle),
                        prop::of("WordWrap", &Label::wordWrap, &Label::setWordWrap),
                        prop::of("BorderStyle", &Label::borderStyle, &Label::setBorderStyle),
                    }});
    return list;
}

// ---- TextBox

TextBox::TextBox(Form* form, std::string name, int index)
    : TextBox(form, std::move(name), ControlKind::TextBox, index) {}

// The colours are set here, so every kind built through this constructor, the rich text box too,
// starts with them.
TextBox::TextBox(Form* form, std::string name, ControlKind kind, int index)
    : Control(form, std::move(name), kind, index) {
    setBackColor(0x80000005);
    setForeColor(0x80000008);
}

// The selection is kept as it is; setText is the one that resets it.
void TextBox::replaceText(std::string t) {
    if (!assign(text_, t)) return;
    changed("Text");
    raiseChange();
}

void TextBox::setText(std::string t) {
    // The same text keeps the selection; a new one puts the caret at the start.
    if (t == text_) return;
    selStart_ = 0;
    selLength_ = 0;
    replaceText(std::move(t));
}

void TextBox::setSelStart(int s) {
    // Setting SelStart always drops the selection and signals, even when the value is the same.
    selStart_ = std::clamp(s, 0, length(text_));
    selLength_ = 0;
    changed("SelStart");
}

void TextBox::setSelLength(int n) {
    // The length is bounded by the characters after SelStart.
    selLength_ = std::clamp(n, 0, length(text_) - selStart_);
    changed("SelLength");
}

std::string TextBox::selText() const {
    // A copy is clamped, so the getter copes with a selection that a shorter text replaced through
    // replaceText has left out of range, and changes nothing.
    int start = selStart_, len = selLength_;
    clampSelection(length(text_), start, len);
    // mid counts from 1, hence the + 1.
    return text::mid(text_, static_cast<std::size_t>(start) + 1, static_cast<std::size_t>(len));
}

void TextBox::setSelText(std::string t) {
    clampSelection(length(text_), selStart_, selLength_);
    // With "abcdef", SelStart 2 and SelLength 2, the text "X" gives "abXef" and the caret at 3.
    std::string next = spliced(text_, selStart_, selLength_, t);
    selStart_ += length(t);
    selLength_ = 0;
    replaceText(std::move(next));
}

void TextBox::setMaxLength(int n) {
    // A negative length becomes 0, no limit.
    if (assign(maxLength_, std::max(0, n))) changed("MaxLength");
}
void TextBox::setPasswordChar(std::string c) {
    // Only the first character is kept; an empty string turns the masking off.
    if (assign(passwordChar_, text::left(c, 1))) changed("PasswordChar");
}
void TextBox::setAlignment(int a) {
    if (assign(alignment_, a)) changed("Alignment");
}
void TextBox::setMultiLine(bool m) {
    if (assign(multiLine_, m)) changed("MultiLine");
}
void TextBox::setLocked(bool l) {
    if (assign(locked_, l)) changed("Locked");
}
void TextBox::setScrollBars(int s) {
    if (assign(scrollBars_, s)) changed("ScrollBars");
}
void TextBox::setBorderStyle(int s) {
    if (assign(borderStyle_, s)) changed("BorderStyle");
}

std::string TextBox::displayText() const {
    if (passwordChar_.empty()) return text_;
    std::string shown;
    // One mask character per character of the text, so the shown length matches.
    for (std::size_t i = 0, n = text::len(text_); i < n; ++i) shown += passwordChar_;
    return shown;
}

void TextBox::userKey(int keyAscii) {
    raiseKeyPress(keyAscii);
    // KeyPress is raised first in every case; a key of 0, a locked box or a form no longer loaded
    // then leaves the text as is.
    if (keyAscii == 0 || locked_ || !form().isLoaded()) return;
    // The key is applied to a copy, so replaceText finds the text changed and signals the change
    // and raises Change.
    std::string next = text_;
    if (!applyTypedKey(next, selStart_, selLength_, keyAscii, maxLength_, multiLine_)) return;
    replaceText(std::move(next));
}

const PropertyList& TextBox::properties() const {
    // The text box also takes the tab properties.
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    tabProperties(),
                    {
                        prop::of("Text", &TextBox::text, &TextBox::setText),
                        prop::of("SelStart", &TextBox::selStart, &TextBox::setSelStart),
                        prop::of("SelLength", &TextBox::selLength, &TextBox::setSelLength),
                        prop::of("SelText", &TextBox::selText, &TextBox::setSelText),
                        prop::of("MaxLength", &TextBox::maxLength, &TextBox::setMaxLength),
                        prop::of("PasswordChar", &TextBox::passwordChar, &TextBox::setPasswordChar),
                        prop::of("Alignment", &TextBox::alignment, &TextBox::setAlignment),
                        prop::of("MultiLine", &TextBox::multiLine, &TextBox::setMultiLine),
                        prop::of("Locked", &TextBox::locked, &TextBox::setLocked),
                        prop::of("ScrollBars", &TextBox::scrollBars, &TextBox::setScrollBars),
                        prop::of("BorderStyle", &TextBox::borderStyle, &TextBox::setBorderStyle),
                    }});
    return list;
}

}  // namespace pelk::ui
