#include "settings/station.h"

#include <string>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "platform/os/paths.h"
#include "platform/ui/data.h"
#include "platform/ui/registry.h"
#include "settings/data_path.h"
#include "settings/frmNWSetin.h"
#include "settings/frmReset.h"
#include "settings/stores.h"

namespace pelk::settings {

namespace {

Station& held() {
    static Station value;
    return value;
}

}  // namespace

std::string Station::dataPath(std::string_view fileName) const {
    return dataPathFor(mode, serverPath, sharedFolder, fileName);
}

std::string Station::sharedPath(std::string_view fileName) const {
    return dataPathFor(kModeSharing, serverPath, sharedFolder, fileName);
}

// A part's screen, once loaded, has put its row into the value; until it unloads, only it and
// storeStationMode change that part, so the value is what a loaded screen would have shown.
const Station& station(StationSetting reading) {
    if (reading == StationSetting::Location)
        (void)ui::forms().get<frmNWSetin>();
    else
        (void)ui::forms().get<frmReset>();
    return held();
}

bool businessBookInUse() { return station(StationSetting::OrderBook).businessBook(); }

void holdLocation(std::string mode, std::string serverPath, std::string sharedFolder) {
    Station& s = held();
    s.mode = std::move(mode);
    s.serverPath = std::move(serverPath);
    s.sharedFolder = std::move(sharedFolder);
}

void holdOrderBook(std::string choice) { held().orderBook = std::move(choice); }

// ---- Data location ----

std::string dataPathFor(std::string_view mode, std::string_view serverPath, std::string_view sharedFolder,
                        std::string_view fileName) {
    if (mode == kModeSharing) return os::joinPath(serverPath, sharedFolder, fileName);
    return os::programPath(fileName);
}

std::string ResolveDataPath(std::string_view fileName) { return station(StationSetting::Location).dataPath(fileName); }

std::string sharedDataPath(std::string_view fileName) { return station(StationSetting::Location).sharedPath(fileName); }

void readLocationAnew() { ui::Unload<frmNWSetin>(); }

namespace {
db::Status writeStationMode(std::string_view mode) {
    const std::string file = os::programPath(kStationStore);
    db::UnitOfWork work;
    if (db::Status begun = work.begin({file}); !begun) return begun;
    auto store = work.store(file);
    if (!store) return store.error();
    auto row = store->openRecordset("SELECT * FROM tbSet ORDER BY ID ASC");
    if (!row) return row.error();
    if (row->fieldText("SetC") != mode) {
        db::Status written = row->Edit();
        if (written) written = row->setField("SetC", std::string(mode));
        if (written) written = row->Update();
        if (!written) return written;
    }
    return work.commit();
}
}  // namespace

db::Status storeStationMode(std::string_view mode) {
    if (db::Status stored = writeStationMode(mode); !stored) return stored;
    frmNWSetin* screen = ui::forms().find<frmNWSetin>();
    if (!screen || !screen->isLoaded()) return {};
    // The clerk's edits on the open screen wait for its close, which stores them over this; the
    // program works on the mode just stored meanwhile.
    if (screen->DatSet.edited()) {
        held().mode = std::string(mode);
        return {};
    }
    return screen->readStoredRow();
}

}  // namespace pelk::settings
