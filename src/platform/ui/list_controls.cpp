/*
 * Lists of text items, each with a 64-bit datum, and the combo box whose text follows its
 * selection. items_ and itemData_ are inserted and erased together, so an index names the same
 * item in both, and listIndex_ is either -1 or a valid index. Edits move the selection through
 * selectSilently, which raises no events, and then report each property they touched through
 * changed. Click is raised by setListIndex and userSelect, and Change by setting or typing a
 * combo's text.
 */
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

}  // namespace

// ---- Lists

ListControl::ListControl(Form* form, std::string name, ControlKind kind, int index)
    : Control(form, std::move(name), kind, index) {
    // Both values are system colours of the &H8000000x kind, which the host resolves; they are not
    // fixed RGB values.
    setBackColor(0x80000005);
    setForeColor(0x80000008);
}

// The search is linear and ignores case, so when items repeat the first match wins; -1 means no
// item matches.
int ListControl::indexOf(std::string_view item) const {
    for (int i = 0; i < listCount(); ++i)
        if (text::equalsNoCase(items_[static_cast<std::size_t>(i)], item)) return i;
    return -1;
}

void ListControl::AddItem(std::string item, int at) {
    int n = listCount();
    // An out-of-range position, a negative one included, appends the item.
    if (at < 0 || at > n) at = n;
    if (sorted_) {
        // A sorted list ignores the position and places the item after every item that is less
        // than or equal to it in lower case, so equal items keep the order they were added in:
        // adding "b" to ["A","B","c"] gives at 2.
        at = 0;
        std::string key = text::lower(item);
        while (at < n && text::lower(items_[static_cast<std::size_t>(at)]) <= key) ++at;
    }
    items_.insert(items_.begin() + at, std::move(item));
    itemData_.insert(itemData_.begin() + at, 0);
    newIndex_ = at;
    // The selected item moved down when the new one went in at or above it, so the selection
    // follows it: listIndex_ 2 with at 1 becomes 3.
    if (listIndex_ >= at) selectSilently(listIndex_ + 1);
    changed("List");
}

void ListControl::RemoveItem(int at) {
    // Unlike AddItem, this method throws on a bad index instead of adjusting it.
    if (at < 0 || at >= listCount()) throw PropertyError(path() + ": there is no item " + std::to_string(at));
    items_.erase(items_.begin() + at);
    itemData_.erase(itemData_.begin() + at);
    // Removing the selected item leaves nothing selected, and removing one above it moves the
    // selection up so that it stays on the same item.
    if (listIndex_ == at)
        selectSilently(-1);
    else if (listIndex_ > at)
        selectSilently(listIndex_ - 1);
    changed("List");
}

void ListControl::Clear() {
    items_.clear();
    itemData_.clear();
    newIndex_ = -1;
    selectSilently(-1);
    changed("List");
}

std::string ListControl::list(int i) const {
    return i >= 0 && i < listCount() ? items_[static_cast<std::size_t>(i)] : std::string();
}

void ListControl::setList(int i, std::string item) {
    if (i < 0) return;
    // Writing past the end goes through AddItem, so in a sorted list the item may land at an index
    // other than i, and NewIndex and the selection shift as they do for any add.
    if (i >= listCount()) {
        AddItem(std::move(item));
        return;
    }
    items_[static_cast<std::size_t>(i)] = std::move(item);
    changed("List");
}

std::int64_t ListControl::itemData(int i) const {
    return i >= 0 && i < listCount() ? itemData_[static_cast<std::size_t>(i)] : 0;
}

void ListControl::setItemData(int i, std::int64_t d) {
    // Writes outside the list are dropped without an error.
    if (i >= 0 && i < listCount()) itemData_[static_cast<std::size_t>(i)] = d;
}

void ListControl::setListIndex(int i) {
    if (i < -1 || i >= listCount())
        throw PropertyError(path() + ": ListIndex " + std::to_string(i) + " is outside the list");
    // Setting the index that is already selected raises no Click; -1 clears the selection.
    if (i == listIndex_) return;
    selectSilently(i);
    changed("ListIndex");
    raiseClick();
}

// Acts out a user's click on a row. On the row already chosen it raises MouseDown, MouseUp and
// Click. On a new row it raises MouseDown, then calls setListIndex, which raises Click, then
// raises MouseUp, so Click comes before MouseUp. Any handler can unload the form, so the loaded
// check is made again after each event.
bool ListControl::userSelect(int row, int) {
    if (row < 0 || row >= listCount())
        throw PropertyError(path() + ": row " + std::to_string(row) + " is outside the list of " +
                            std::to_string(listCount()));
    raiseMouseDown();
    if (!form().isLoaded()) return true;
    if (row == listIndex_) {
        raiseMouseUp();
        if (form().isLoaded()) raiseClick();
        return true;
    }
    setListIndex(row);
    if (form().isLoaded()) raiseMouseUp();
    return true;
}

const PropertyList& ListControl::listProperties() {
    // The table is built once and shared by every list kind; List and ItemData are indexed by item
    // and share one count.
    static const PropertyList list = [] {
        Property item;
        item.name = "List";
        item.count = [](const Object& o) { return static_cast<const ListControl&>(o).listCount(); };
        item.get = [](const Object& o, int i) { return static_cast<const ListControl&>(o).list(i); };
        item.set = [](Object& o, int i, std::string_view t) {
            static_cast<ListControl&>(o).setList(i, std::string(t));
        };
        Property data;
        data.name = "ItemData";
        data.count = item.count;
        data.get = [](const Object& o, int i) { return prop::toText(static_cast<const ListControl&>(o).itemData(i)); };
        data.set = [](Object& o, int i, std::string_view t) {
            static_cast<ListControl&>(o).setItemData(i, prop::integerFrom(t));
        };
        return PropertyList{
            prop::of("ListIndex", &ListControl::listIndex, &ListControl::setListIndex),
            prop::readOnly("ListCount", &ListControl::listCount),
            prop::readOnly("NewIndex", &ListControl::newIndex),
            prop::readOnly("Sorted", &ListControl::sorted),
            item,
            data,
        };
    }();
    return list;
}

ListBox::ListBox(Form* form, std::string name, int index)
    : ListControl(form, std::move(name), ControlKind::ListBox, index) {}

const PropertyList& ListBox::properties() const {
    static const PropertyList list = prop::join({identityProperties(),
                                                 boxProperties(),
                                                 lookProperties(),
                                                 tabProperties(),
                                                 listProperties(),
                                                 {prop::readOnly("Text", &ListBox::text)}});
    return list;
}

ComboBox::ComboBox(Form* form, std::string name, int index)
    : ListControl(form, std::move(name), ControlKind::ComboBox, index) {}

// As well as moving the selection, this copies the chosen item into the text and reports Text only
// when it differs. Clearing the selection blanks the text only in style 2; other styles keep their
// typed text.
void ComboBox::selectSilently(int i) {
    ListControl::selectSilently(i);
    if (i >= 0) {
        if (assign(text_, list(i))) changed("Text");
    } else if (style_ == 2) {
        if (assign(text_, std::string())) changed("Text");
    }
}

void ComboBox::setText(std::string t) {
    if (style_ == 2) {
        // A drop-down list shows only its items; another text is refused, as the legacy one refuses it.
        int i = indexOf(t);
        // An unknown text, or the item already chosen, changes nothing. A match is found ignoring
        // case, but the text takes the item's own spelling, and no Click or Change is raised.
        if (i < 0 || i == listIndex()) return;
        ListControl::selectSilently(i);
        assign(text_, list(i));
        changed("ListIndex");
        changed("Text");
        return;
    }
    if (t == text_) return;
    text_ = std::move(t);
    // A new text puts the caret back at the start and clears the selected span.
    selStart_ = selLength_ = 0;
    // The selection follows the text: a text matching an item, ignoring case, selects that item,
    // and any other text sets ListIndex to -1. The base call leaves the typed text unchanged, so
    // with ["Apple"], "apple" selects 0 and stays "apple".
    int i = indexOf(text_);
    if (i != listIndex()) {
        ListControl::selectSilently(i);
        changed("ListIndex");
    }
    changed("Text");
    raiseChange();
}

void ComboBox::setStyle(int s) {
    if (assign(style_, s)) changed("Style");
}
void ComboBox::setLocked(bool l) {
    if (assign(locked_, l)) changed("Locked");
}
void ComboBox::setSelStart(int s) {
    selStart_ = std::clamp(s, 0, length(text_));
    selLength_ = 0;
    changed("SelStart");
}
void ComboBox::setSelLength(int n) {
    // The length is bounded by what lies after SelStart: in "abcde" with SelStart 3 it can be at
    // most 2.
    selLength_ = std::clamp(n, 0, length(text_) - selStart_);
    changed("SelLength");
}

void ComboBox::setListIndex(int i) { ListControl::setListIndex(i); }

void ComboBox::userKey(int keyAscii) {
    raiseKeyPress(keyAscii);
    // A KeyPress handler may set the key to 0 to drop it; a locked box or a style 2 list takes no
    // typing.
    if (keyAscii == 0 || locked_ || style_ == 2 || !form().isLoaded()) return;
    std::string next = text_;
    // The key is applied to a copy, so a refused key leaves the text as it was; after that the
    // selection follows the text as it does in setText.
    if (!applyTypedKey(next, selStart_, selLength_, keyAscii, 0, false)) return;
    text_ = std::move(next);
    int i = indexOf(text_);
    if (i != listIndex()) {
        ListControl::selectSilently(i);
        changed("ListIndex");
    }
    changed("Text");
    raiseChange();
}

const PropertyList& ComboBox::properties() const {
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    tabProperties(),
                    listProperties(),
                    {
                        prop::of("Text", &ComboBox::text, &ComboBox::setText),
                        prop::of("Style", &ComboBox::style, &ComboBox::setStyle),
                        prop::of("Locked", &ComboBox::locked, &ComboBox::setLocked),
                        prop::of("SelStart", &ComboBox::selStart, &ComboBox::setSelStart),
                        prop::of("SelLength", &ComboBox::selLength, &ComboBox::setSelLength),
                    }});
    return list;
}

}  // namespace pelk::ui
