#include "platform/ui/program.h"

#include <filesystem>
#include <string>
#include <utility>

#include "folio/folio.h"
#include "menu/menu.h"
#include "payment/payment.h"
#include "platform/os/paths.h"
#include "platform/os/tidy.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/host.h"
#include "platform/ui/runtime.h"
#include "reports/reports.h"
#include "reservations/reservations.h"
#include "settings/data_path.h"
#include "settings/settings.h"
#include "setup/setup.h"
#include "shell/shell.h"
#include "shell/start.h"
#include "shell/stores.h"

namespace pelk {

namespace {

// The early work began the start, so startUp does not tidy again; the host waits for the early
// work before startUp.
bool& begunEarly() {
    static bool begun = false;
    return begun;
}

}  // namespace

void beginStart() { (void)os::tidyAfterEarlierRuns(); }

// The program made of its parts, in their order: each registers its screens and declares its
// stores; the shell starts it.
void installProgram() {
    ui::program().registerForms = [] {
        settings::registerForms();
        shell::registerForms();
        menu::registerForms();
        reservations::registerForms();
        folio::registerForms();
        payment::registerForms();
        reports::registerForms();
        setup::registerForms();
    };
    ui::program().declareStores = [] {
        settings::declareStores();
        shell::declareStores();
        menu::declareStores();
        reservations::declareStores();
        folio::declareStores();
        payment::declareStores();
        reports::declareStores();
        setup::declareStores();
    };
    // The stores are made while the window system comes up; the start-up tells what failed and
    // what was made anew.
    ui::program().early = [] {
        beginStart();
        begunEarly() = true;
        shell::startEarly();
    };
    // The first map and room screen of a run open as fast as the later ones; the spool's
    // leftovers of earlier runs go meanwhile, off the screen's thread.
    ui::program().afterFirstPaint = [] {
        print::warmUp();
        print::removeSpoolLeftoversAside();
        reservations::readyMap();
        folio::readyRoomScreen();
    };
    ui::program().startUp = [] {
        if (!std::exchange(begunEarly(), false)) beginStart();
        shell::startUp([] {
            // Stores of later screens, which the log-in screen does not wait for. A card approved
            // while this station was stopping still reaches its folio before anyone works on it.
            ui::host().afterShown([] {
                if (!ui::programEnded()) folio::bringEarlierFoliosUp();
                if (!ui::programEnded()) folio::settleCardPaymentsLeftPending();
                if (!ui::programEnded()) reservations::forgetStoredCheckDigits();
                // The start's tidying went through the program folder; a shared data folder that
                // lies elsewhere keeps the super-journals of the saves over its stores.
                if (!ui::programEnded()) {
                    auto data = os::mapPath(settings::ResolveDataPath(shell::kOpenFolioStore)).parent_path();
                    if (data != os::mapPath(os::kProgramFolder)) (void)os::removeStaleSuperJournals(data);
                }
            });
        });
    };
}

}  // namespace pelk
