#pragma once

#include <string>
#include <string_view>

namespace pelk::settings {

// The two data location modes; only "File Sharing" reaches the shared folder.
inline constexpr std::string_view kModeSingle = "Single";
inline constexpr std::string_view kModeSharing = "File Sharing";
// The two order books; only exactly the business text is the business book (Ordr.mdb), any other
// text, the empty one included, the training book (TOrdr.mdb).
inline constexpr std::string_view kBusinessBook = "Check Book";
inline constexpr std::string_view kTrainingBook = "Training Check Book";

// This station's own settings as values, kept in its settings store in the program folder: where
// its data lies (the settings row's SetC, SetP and SetO) and which order book it writes into
// (tbReset's Reset_txt).
struct Station {
    std::string mode;
    std::string serverPath;
    std::string sharedFolder;
    std::string orderBook;

    bool sharing() const { return mode == kModeSharing; }
    bool businessBook() const { return orderBook == kBusinessBook; }
    // The full path of a store by the data location rule: the server path, the shared folder and
    // the file when sharing, else the program folder.
    std::string dataPath(std::string_view fileName) const;
    // The full path of a store in the shared folder, whatever the mode.
    std::string sharedPath(std::string_view fileName) const;
};

// The part of the station's settings a caller reads. Each part has its own editor, the Network
// screen (frmNWSetin) and the order-book screen (frmReset), and is held from that screen's load to
// its unload; the first reader of a part loads its screen hidden, as it always has.
enum class StationSetting { Location, OrderBook };

// The one way to the station's settings: the value as held now, with the part `reading` read from
// its row when its screen was loaded last (loading it hidden when it is not), and changed since
// only through that screen's saves and choices and storeStationMode. The other part is the one
// held last; a caller reads only the part it names.
const Station& station(StationSetting reading);

// Whether the station writes into the business book rather than the training book, as held now.
bool businessBookInUse();

// ---- For the screens that edit the settings, and nothing else ----

// The Network screen's load, or its row read afresh: the location as the row holds it.
void holdLocation(std::string mode, std::string serverPath, std::string sharedFolder);
// The order-book screen's load (the stored choice) and the clerk's choice on it, which the readers
// follow at once although the row takes it only when the screen closes.
void holdOrderBook(std::string choice);

}  // namespace pelk::settings
