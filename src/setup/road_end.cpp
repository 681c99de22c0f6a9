#include "setup/road_end.h"

#include <string>

#include "platform/os/station.h"
#include "platform/ui/ui.h"
#include "settings/frmSetPtr.h"

namespace pelk::setup {

void showPrinterSettings() {
    // The road has run to its end: the next start shows no wizard (Run Setup still does).
    if (!os::setupFinished()) {
        std::string error;
        if (!os::markSetupDone(&error))
            ui::MsgBox("The station's set-up cannot be recorded as done: " + error, ui::kExclamation);
    }
    settings::frmSetPtr& printers = ui::forms().get<settings::frmSetPtr>();
    printers.cmdNext.setVisible(true);
    printers.Show();
}

}  // namespace pelk::setup
