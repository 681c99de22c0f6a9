/*
 * Implements CommonDialog, a control that only passes DialogTitle and Flags to the host's printer
 * dialog through ShowPrinter and returns the host's answer.
 */
#include "platform/ui/common_dialog.h"

#include <utility>

#include "platform/db/database.h"
#include "platform/ui/host.h"

namespace pelk::ui {
class Form;
}

namespace pelk::ui {

CommonDialog::CommonDialog(Form* form, std::string name, int index)
    : Control(form, std::move(name), ControlKind::CommonDialog, index) {
    // The control takes no place in the tab order, and it does not take focus either, since
    // takesFocus keeps the base answer.
    setTabStop(false);
}

void CommonDialog::setDialogTitle(std::string t) {
    if (t == dialogTitle_) return;
    dialogTitle_ = std::move(t);
    changed("DialogTitle");
}

void CommonDialog::setFlags(int f) {
    if (f == flags_) return;
    flags_ = f;
    changed("Flags");
}

bool CommonDialog::ShowPrinter() {
    // The WaitingForClerk guard stays alive for as long as the host's dialog is up.
    db::WaitingForClerk waiting;
    return host().printerDialog(PrinterDialogRequest{dialogTitle_, flags_});
}

const PropertyList& CommonDialog::properties() const {
    // Only the identity properties and its own two; it has no box, look or tab properties.
    static const PropertyList list =
        prop::join({identityProperties(),
                    {
                        prop::of("DialogTitle", &CommonDialog::dialogTitle, &CommonDialog::setDialogTitle),
                        prop::of("Flags", &CommonDialog::flags, &CommonDialog::setFlags),
                    }});
    return list;
}

}  // namespace pelk::ui
