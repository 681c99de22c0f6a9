/*
 * Keeps the control's items in step with its folder and pattern. Each setter ignores an unchanged
 * value; otherwise it stores the value, reports the change and rereads the folder, and Refresh
 * also rereads before repainting. readFolder splits the pattern on ";" and gathers the matches for
 * each piece, keeping each name once. It then sorts them without regard to case and replaces all
 * items.
 */
#include "platform/ui/file_list_box.h"

#include <algorithm>
#include <compare>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/ui/control.h"

namespace pelk::ui {
class Form;
}

namespace pelk::ui {

FileListBox::FileListBox(Form* form, std::string name, int index)
    : ListControl(form, std::move(name), ControlKind::FileListBox, index) {}

void FileListBox::setPath(std::string windowsFolder) {
    // An equal value sends no change notice and does not reread.
    if (windowsFolder == path_) return;
    path_ = std::move(windowsFolder);
    changed("Path");
    readFolder();
}

void FileListBox::setPattern(std::string pattern) {
    if (pattern == pattern_) return;
    pattern_ = std::move(pattern);
    changed("Pattern");
    readFolder();
}

void FileListBox::Refresh() {
    readFolder();
    Control::Refresh();
}

void FileListBox::readFolder() {
    std::vector<std::string> names;
    // With no path the list is only cleared.
    if (!path_.empty()) {
        std::string_view rest = pattern_;
        while (true) {
            auto semi = rest.find(';');
            // "*.txt; *.log;" yields "*.txt", "*.log" and an empty last piece, which is skipped.
            std::string one = core::text::trim(rest.substr(0, semi));
            if (!one.empty())
                for (std::string& n : os::findFiles(path_, one))
                    if (std::none_of(names.begin(), names.end(), [&](const std::string& m) { return m == n; }))
                        names.push_back(std::move(n));
            if (semi == std::string_view::npos) break;
            rest.remove_prefix(semi + 1);
        }
    }
    // Because the sort is stable, names that differ only in case keep the order in which they were
    // found.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return core::text::lower(a) < core::text::lower(b);
    });
    // The old items are cleared first, so the new list replaces them rather than adding to them.
    Clear();
    for (std::string& n : names) AddItem(std::move(n));
}

const PropertyList& FileListBox::properties() const {
    // The list is built once, on the first call, and shared by all file list boxes.
    static const PropertyList list =
        prop::join({identityProperties(),
                    boxProperties(),
                    lookProperties(),
                    tabProperties(),
                    listProperties(),
                    {
                        prop::of("Path", &FileListBox::folderPath, &FileListBox::setPath),
                        prop::of("Pattern", &FileListBox::pattern, &FileListBox::setPattern),
                        prop::readOnly("FileName", &FileListBox::fileName),
                    }});
    return list;
}

}  // namespace pelk::ui
