#pragma once

#include <array>
#include <string>

#include "settings/receipt_texts.h"
#include "settings/sections.h"
#include "settings/tax.h"

namespace pelk::settings {

// The store settings as values: the rows as the holder loaded them (loading it hidden on first
// use, as every reader always has), with any edit made on its open screen since. What another
// screen writes to the rows reaches the readers at the holder's next load. A screen of another
// part takes what it needs from here and never reaches into the holder's boxes, so the holder may
// change its boxes freely; a call copies the value the holder keeps and reads no box.
struct StoreSettings {
    std::string country;
    // The store's rates charge the folio and the reservation's estimate, the dinner rates the split.
    TaxSettings folioTax;
    TaxSettings dinnerTax;
    ReceiptTexts receipt;
    std::array<std::string, kSections> sectionNames;
    // How the section buttons show: "2.Custom" by their names, any other mode by their pictures.
    std::string sectionMode;
    // The station code of each of the first sections, as its list shows it.
    std::array<std::string, kStationSections> stationCodes;
    // The second-language box as stored: 0 off, 1 on; a stored 2 (greyed) is neither.
    int secondLanguage = 0;
    // The holder's language switch, still enabled: a screen that offers the switch hides it when not.
    bool languageSwitchEnabled = true;
    // "Sort Receipt" left unticked: an ordered item joins its like on the order.
    bool arrangeItems = true;
};

StoreSettings storeSettings();

// Whether this store charges the second tax, by the country its settings hold now.
bool secondTaxApplies();

// The receipt texts as the store settings hold them now, for a printout to take as values.
ReceiptTexts receiptTexts();

// The section mode the holder draws other screens' buttons by, changed by the set-up step that
// changed its own: the holder's section row is read afresh first where `reread`, so that neither
// writes over the other.
void holdSectionMode(const std::string& mode, bool reread);

}  // namespace pelk::settings
