#include "shell/start.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/print/printers.h"
#include "platform/ui/host.h"
#include "platform/ui/runtime.h"
#include "shell/Splash.h"

namespace pelk::shell {

namespace {
// What the early work made of the stores, until the start-up takes it.
std::optional<StoresMade>& storesMadeEarly() {
    static std::optional<StoresMade> made;
    return made;
}
}  // namespace

void startEarly() {
    storesMadeEarly() = makeStores();
    openLogInStores();
}

void tellPrintoutsNotPrinted() {
    // One at a time: those not yet shown when the program ends are left to the next start.
    print::onJobFailure([] {
        ui::postEvent([] {
            for (std::string told = print::takeJobFailure(); !told.empty(); told = print::takeJobFailure())
                ui::MsgBox(told, ui::kExclamation);
        });
    });
}

void startUp(const std::function<void()>& afterMain) {
    tellPrintoutsNotPrinted();
    if (std::string skipped = print::loadStationPrinters(); !skipped.empty()) ui::MsgBox(skipped, ui::kExclamation);
    std::optional<StoresMade> early = std::exchange(storesMadeEarly(), std::nullopt);
    StoresMade made = early ? std::move(*early) : makeStores();
    tellStoreFailures(made.failures);
    tellStoresMadeAnew(made.madeAnew);
    Main();
    afterMain();
    releaseLogInStores();
}

}  // namespace pelk::shell
