/*
 * Clears the card check digits saved with reservations from the store in the program folder and
 * from the resolved data-path store. It warns for each store that fails for any reason other than
 * not being found.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/host.h"
#include "reservations/records.h"
#include "reservations/reservations.h"
#include "settings/data_path.h"

namespace pelk::reservations {

void forgetStoredCheckDigits() {
    std::vector<std::string> stores = {os::programPath(kReservationStore)};
    // The resolved store is added only when it differs, so one store is never emptied twice.
    if (std::string used = settings::ResolveDataPath(kReservationStore); used != stores.front()) stores.push_back(used);
    for (const std::string& store : stores) {
        auto emptied = forgetCheckDigits(store);
        // A store not there holds nothing; the log-in screen tells a shared folder out of reach.
        if (emptied || emptied.error().code == db::code::kFileNotFound) continue;
        ui::MsgBox("The card check digits saved with reservations could not be removed yet (" +
                       emptied.error().message() + "). The program tries again at its next start.",
                   ui::kExclamation);
    }
}

}  // namespace pelk::reservations
