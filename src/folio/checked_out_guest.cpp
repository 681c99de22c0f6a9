// Who a checked-out folio was for: the stay moved to the checked-out store with the folio's number.

#include <initializer_list>
#include <string>

#include "folio/order_book.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "reservations/records.h"
#include "settings/data_path.h"

namespace pelk::folio {

std::string checkedOutGuest(const std::string& number) {
    if (number.empty()) return {};
    auto store = db::Database::open(settings::ResolveDataPath(reservations::kCheckedOutStore));
    if (!store) return {};
    auto stays = store->openRecordset("SELECT * FROM tblReserv WHERE szInv_nu = " + db::quote(number));
    // An empty set has no first row; that is no guest, not a failure.
    if (!stays || !stays->MoveFirst() || stays->eof()) return {};
    std::string guest;
    for (const char* name : {"sFirst_nm", "sLast_na"}) {
        auto part = stays->field(name);
        if (!part || part->isNull() || part->toText().empty()) continue;
        guest += (guest.empty() ? "" : " ") + part->toText();
    }
    return guest;
}

}  // namespace pelk::folio
