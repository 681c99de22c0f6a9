/*
 * Holds the store's settings for the rest of the program and lets the clerk edit them. The screen
 * binds its boxes to six data controls over tables in ZuBak.mdb and DOZA98.mdb in the program
 * folder. For each box that feeds a setting, keepSettings records how to take the value from the
 * box and from its stored field, and the Keeper listener runs one of those on every control
 * change, so held_ follows the screen. The free readers below reach the screen through the form
 * registry and copy held_. Save/Exit checks the rates, writes each table and returns to the
 * settings panel.
 */
#include "settings/frmInfor.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/format.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/os/paths.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/frmBSfwSet.h"
#include "settings/receipt_texts.h"
#include "settings/store_settings.h"
#include "settings/tax.h"

namespace pelk::db {
class Recordset;
}

namespace pelk::settings {

namespace {

// Top-left corner of a section's button; its name box and station list take the same top plus 120.
struct SectionPlace {
    double left, top;
};
// The first column holds Drink … Seafood, the second Soup … Dinner.
constexpr std::array<SectionPlace, kSections> kSectionPlaces = {{{5760, 360},
                                                                 {5760, 960},
                                                                 {5760, 1560},
                                                                 {5760, 2160},
                                                                 {5760, 2760},
                                                                 {5760, 3360},
                                                                 {5760, 3960},
                                                                 {5760, 4560},
                                                                 {5760, 5160},
                                                                 {7680, 2760},
                                                                 {7680, 3360},
                                                                 {7680, 3960},
                                                                 {7680, 4560},
                                                                 {7680, 5160}}};

// Among the rows designed hidden, only the second dinner and bar rates are ever shown again here,
// by the country handler; the data controls are never visible.
const ui::FormDesign kDesign{
    {{"Caption", ""},
     {"MDIChild", true},
     {"BorderStyle", 0},
     {"Width", 11520},
     {"Height", 6690},
     {"BackColor", ui::color::kLightGreen}},
    {
        {"lblCountry", {0, 240, 720, 255}, {{"Caption", "Country:"}}},
        {"cmbCountry", {720, 240, 2295, 315}},
        {"txtL1", {360, 1080, 2775, 375}, {{"Text", "Company Name"}, {"Font", ui::font::kSans12}}},
        {"txtL2", {840, 1440, 2295, 285}, {{"Text", "Tel: "}}},
        {"txtL3", {840, 1680, 2295, 285}, {{"Text", "Fax: "}}},
        {"Command5", {120, 2400, 735, 255}, {{"Caption", "Yes"}}},
        {"lblSetP",
         {960, 2400, 2175, 255},
         {{"Caption", "Not Printing L1 L2"}, {"ForeColor", ui::color::kNavy}, {"Font", ui::font::kDialogBold}}},
        {"lblReceipt1", {120, 2640, 1815, 255}, {{"Caption", "Receipt Message"}}},
        {"txtNotes", {120, 2880, 3015, 255}, {{"Text", "Ending Notes"}}},
        {"txtENotes1", {120, 3135, 3015, 255}, {{"Text", "Ending Notes"}}},
        {"lblOver", {120, 3720, 615, 255}, {{"Caption", "Over  $"}}},
        {"txtPlan", {765, 3720, 1095, 285}},
        {"lblPrintBelow", {1920, 3720, 1215, 255}, {{"Caption", "Print Line below"}}},
        {"lblReceipt2", {120, 4080, 1815, 255}, {{"Caption", "Receipt Message"}}},
        {"txtENotes2", {120, 4380, 3015, 255}, {{"Text", "Ending Notes"}}},
        {"txtENotes3", {120, 4665, 3015, 255}, {{"Text", "Ending Notes"}}},
        {"txtENotes4", {120, 4920, 3015, 255}, {{"Text", "Ending Notes"}}},
        {"txtENotes5", {120, 5160, 3015, 255}, {{"Text", "Ending Notes"}}},
        {"cmdClose", {120, 5760, 1575, 615}, {{"Caption", "Save/Exit"}, {"Font", ui::font::kDialogBold}}},
        {"cmdEtoC",
         {3360, 120, 855, 495},
         {{"Caption", "E Only"}, {"BackColor", ui::color::kYellow}, {"Font", ui::font::kTimes12Bold}}},
        {"chkEtoC", {4320, 120, 1095, 495}, {{"Caption", "2nd Language"}}},
        {"cmdKB", {3360, 720, 855, 615}, {{"Style", 1}, {"BackColor", ui::color::kWhite}}},
        // Up to the line of the section panel, so that its caption stands in one line.
        {"chkKB", {4320, 840, 1155, 255}, {{"Caption", "KB Shortcut"}}},
        {"cmdTaxA", {3480, 3720, 735, 375}, {{"Caption", "Auto"}}},
        {"cmdTaxO", {4320, 3720, 735, 375}, {{"Caption", "Option"}}},
        {"lblTax", {3480, 4080, 1215, 255}, {{"Caption", "Tax Rate:"}}},
        {"txtTOTax1", {3720, 4320, 1095, 255}},
        {"txtTaxOpt", {4935, 4320, 255, 255}},
        {"txtTOTax2", {3720, 4560, 1095, 255}, {{"Text", "0.075"}}},
        {"Line1", {}, {{"X1", 5520}, {"X2", 5520}, {"Y1", 0}, {"Y2", 6690}}},
        {"Line2", {}, {{"X1", 3240}, {"X2", 3240}, {"Y1", 0}, {"Y2", 6690}}},
        {"lblSection", {5760, 120, 1215, 255}, {{"Caption", "Section"}}},
        {"lblPrinter", {6960, 120, 1215, 255}, {{"Caption", "Printer"}}},
        {"lblLunchCode", {8880, 4680, 375, 255}, {{"Caption", "B"}}},
        {"lblDinnerCode", {8880, 5280, 375, 255}, {{"Caption", "B"}}},
        {"lblLegend", {7560, 360, 1215, 1095}, {{"Caption", "D=Drink\nA=Appetiz\nS=Salad\nB=Any"}}},
        {"lblMainMu", {5760, 6000, 1215, 375}},
        {"cmdMainMu", {5760, 6000, 1215, 375}, {{"Font", ui::font::kDialogBold}, {"BackColor", ui::color::kTeal}}},
        {"lblDITax", {3480, 4920, 1215, 255}, {{"Caption", "Dinner Tax Rate:"}, {"Visible", false}}},
        {"txtDITax1", {3720, 5160, 1095, 255}, {{"Visible", false}}},
        {"txtDITax2", {3720, 5400, 1095, 255}, {{"Text", "0.075"}, {"Visible", false}}},
        {"lblBarTax", {3480, 5640, 1215, 255}, {{"Caption", "Bar Tax Rate:"}, {"Visible", false}}},
        {"txtBarTax1", {3720, 5880, 1095, 255}, {{"Visible", false}}},
        {"txtBarTax2", {3720, 6120, 1095, 255}, {{"Visible", false}}},
        {"lblDelFee", {3480, 1440, 1215, 255}, {{"Caption", "Delivery Fee:"}, {"Visible", false}}},
        {"txtDelFee", {4560, 1440, 855, 255}, {{"Visible", false}}},
        {"lblSort", {3480, 1800, 1215, 255}, {{"Caption", "Sort Receipt"}, {"Visible", false}}},
        {"chkSort", {4560, 1800, 855, 255}, {{"Caption", "Disabled"}, {"Visible", false}}},
        {"lblSectionAuto", {3480, 2160, 1215, 255}, {{"Caption", "Sections Auto Open"}, {"Visible", false}}},
        {"chkSection", {4560, 2160, 855, 255}, {{"Caption", "Disabled"}, {"Visible", false}}},
        {"lblDel", {3480, 2520, 1215, 255}, {{"Caption", "Msg for Delivery"}, {"Visible", false}}},
        {"chkDel", {4560, 2520, 855, 255}, {{"Visible", false}}},
        {"lblFreeSf", {3480, 2880, 855, 255}, {{"Visible", false}}},
        {"cmdFreeSf", {4560, 2880, 855, 255}, {{"Caption", "Auto"}, {"Visible", false}}},
        {"datcmdSet", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"datTelSet", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"datPritOut", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"DatSplSet", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"datMain", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"datScrn", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
    }};

}  // namespace

frmInfor::frmInfor() {
    ui::applyDesign(*this, kDesign);

    SectionButtons buttons = sectionButtons();
    std::array<ui::TextBox*, kSections> names = nameBoxes();
    // For Soup, index 9, the button goes to (7680, 2760), 1215 by 600, and its name box to (7680,
    // 2880) beneath it.
    for (int i = 0; i < kSections; ++i) {
        buttons[i]->setStyle(1);
        buttons[i]->Move(kSectionPlaces[i].left, kSectionPlaces[i].top, 1215, 600);
        // The name box lies under its button and shows once the button hides.
        names[i]->Move(kSectionPlaces[i].left, kSectionPlaces[i].top + 120, 1185, 285);
        ui::CommandButton* button = buttons[i];
        // A click only hides the button, uncovering its name box for editing; this screen never
        // shows the button again itself.
        button->onClick([button] { button->setVisible(false); });
    }
    // Brought to the front after all the moves, so each button covers its name box.
    for (ui::CommandButton* b : buttons) b->ZOrder(0);
    std::array<ui::ComboBox*, 12> codes = {&CmbDrink,   &CmbApter,      &CmbFriedRice, &CmbLoMein,
                                           &CmbVDishes, &CmbVegetables, &CmbPoultry,   &CmbBeef,
                                           &CmbSeafood, &CmbSoup,       &CmbPork,      &CmbLamb};
    // The first nine lists sit at 6960 beside the first section column, the last three at 8880
    // beside the second; Soup's list, i = 9, lands at (8880, 2880). Lunch and Dinner, indices 12
    // and 13, have the fixed "B" labels at that offset instead.
    for (int i = 0; i < 12; ++i) codes[i]->Move(i < 9 ? 6960 : 8880, kSectionPlaces[i].top + 120, 615, 315);

    // These boxes stay hidden on this screen and only carry their tables' fields.
    for (ui::TextBox* box : telBoxes()) box->setVisible(false);
    for (ui::TextBox* box : freePopBoxes()) box->setVisible(false);

    datcmdSet.bind(cmbCountry, "setL");
    datcmdSet.bind(txtTOTax1, "Tax");
    datcmdSet.bind(txtTOTax2, "TaxFed");
    datcmdSet.bind(txtDITax1, "Tax1");
    datcmdSet.bind(txtDITax2, "TaxFed1");
    datcmdSet.bind(txtBarTax1, "Tax2");
    datcmdSet.bind(txtBarTax2, "TaxFed2");
    datcmdSet.bind(txtTaxOpt, "SetB");
    datcmdSet.bind(lblSetP, "SetM");
    datcmdSet.bind(txtPlan, "Plan");
    datcmdSet.bind(chkSort, "szSort");
    datcmdSet.bind(chkEtoC, "cmdEtoC");
    datcmdSet.bind(txtDelFee, "setF");
    datcmdSet.bind(chkDel, "szMsg");
    datcmdSet.bind(chkKB, "KB");
    datcmdSet.bind(chkSection, "szSectnAuto");
    datPritOut.bind(txtL1, "Line1");
    datPritOut.bind(txtL2, "Line2");
    datPritOut.bind(txtL3, "Line3");
    datPritOut.bind(txtNotes, "Notes");
    datPritOut.bind(txtENotes1, "Notes1");
    datPritOut.bind(txtENotes2, "Notes2");
    datPritOut.bind(txtENotes3, "Notes3");
    datPritOut.bind(txtENotes4, "Notes4");
    datPritOut.bind(txtENotes5, "Notes5");
    // Field names are "t" plus the index, so the phone box at index 14 takes t14.
    for (int i = 0; i < 15; ++i) datTelSet.bind(*telBoxes()[i], "t" + std::to_string(i));
    for (int i = 0; i < 12; ++i) DatSplSet.bind(*freePopBoxes()[i], "t" + std::to_string(i));
    // The free-pop mode is field t12 of the same table as the twelve free-pop boxes.
    DatSplSet.bind(lblFreeSf, "t12");
    for (int i = 0; i < kSections; ++i) datMain.bind(*names[i], "t" + std::to_string(i));
    datMain.bind(lblMainMu, "False");
    // The station lists take scrn0 to scrn11 in stationCodes order, Drink first.
    for (int i = 0; i < 12; ++i) datScrn.bind(*codes[i], "scrn" + std::to_string(i));

    cmbCountry.onClick([this] { cmbCountry_Click(); });
    cmdTaxA.onClick([this] { cmdTaxA_Click(); });
    cmdTaxO.onClick([this] { cmdTaxO_Click(); });
    Command5.onClick([this] { Command5_Click(); });
    cmdFreeSf.onClick([this] { cmdFreeSf_Click(); });
    cmdMainMu.onClick([this] { cmdMainMu_Click(); });
    chkEtoC.onClick([this] { chkEtoC_Click(); });
    cmdEtoC.onClick([this] { cmdEtoC_Click(); });
    chkKB.onClick([this] { chkKB_Click(); });
    cmdKB.onClick([this] { cmdKB_Click(); });
    chkSection.onClick([this] { chkSection_Click(); });
    txtPlan.onChange([this] { txtPlan_Change(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
    // Called after every binding, because the listener it adds finds the row a change comes from
    // by the box's bound field.
    keepSettings();
}

SectionButtons frmInfor::sectionButtons() {
    // Fourteen buttons matching kSectionPlaces and nameBoxes index for index, with Lunch and
    // Dinner last.
    return {&cmdDrink, &cmdApter,   &cmdFriedRice, &cmdLoMein, &cmdVDishes, &cmdVegetables, &cmdPoultry,
            &cmdBeef,  &cmdSeafood, &cmdSoup,      &cmdPork,   &cmdLamb,    &cmdLunch,      &cmdDiner};
}

std::array<ui::TextBox*, kSections> frmInfor::nameBoxes() {
    return {&txtm0, &txtm1, &txtm2, &txtm3,  &txtm4,  &txtm5,  &txtm6,
            &txtm7, &txtm8, &txtm9, &txtm10, &txtm11, &txtm12, &txtm13};
}

StationLists frmInfor::stationCodes() {
    // Twelve entries, without Lunch and Dinner, in the order that datScrn's scrn fields follow.
    return {&CmbDrink,   &CmbApter, &CmbFriedRice, &CmbLoMein, &CmbVDishes, &CmbVegetables,
            &CmbPoultry, &CmbBeef,  &CmbSeafood,   &CmbSoup,   &CmbPork,    &CmbLamb};
}

std::array<ui::TextBox*, 15> frmInfor::telBoxes() {
    return {&txtT0, &txtT1, &txtT2,  &txtT3,  &txtT4,  &txtT5,  &txtT6, &txtT7,
            &txtT8, &txtT9, &txtT10, &txtT11, &txtT12, &txtT13, &txtT14};
}

std::array<ui::TextBox*, 12> frmInfor::freePopBoxes() {
    return {&txts0, &txts1, &txts2, &txts3, &txts4, &txts5, &txts6, &txts7, &txts8, &txts9, &txts10, &txts11};
}

// Returned by value from held_, not read from the boxes.
std::array<std::string, kSections> frmInfor::sectionNames() const { return held_.sectionNames; }

// ---- The store settings as values ----

namespace {

// The plan as its box shows a text: formatted as an amount, and again until it stays so.
std::string planShown(std::string text) {
    // At most three passes, stopping at the first pass that gives back its own input. If the first
    // pass changes the text and the second does not, the once-formatted text is returned.
    for (int again = 0; again < 3; ++again) {
        std::string next = core::format(core::Value(text), core::kAmountFormat);
        if (next == text) break;
        text = std::move(next);
    }
    return text;
}

}  // namespace

// The one list of what the readers take from this holder. Each setting is taken once now, as the
// screen is designed (a store that cannot be read leaves it so); then from the stored field
// whenever a row is read into its box (at the load, and when a data control shows its row again),
// read as the box shows it: the plan formatted, the options as the check boxes take them; and from
// the box at each edit made on the open screen since, which the readers see at once.
void frmInfor::keepSettings() {
    StoreSettings& s = held_;
    using Field = const core::Value&;
    // Each entry points at its box and, through its lambdas, at a field of held_, so the entries
    // are valid only while this screen exists.
    auto keep = [this](const ui::Control& box, std::function<void()> fromBox, std::function<void(Field)> fromRow) {
        kept_.push_back({&box, std::move(fromBox), std::move(fromRow)});
    };
    auto text = [&keep](const auto& box, std::string& into) {
        keep(
            box, [&box, &into] { into = box.text(); }, [&into](Field v) { into = v.toText(); });
    };
    auto country = [&s](const std::string& c) {
        s.country = s.folioTax.country = s.dinnerTax.country = c;
        // The second tax flag is derived from the country, so every write of the country updates
        // it too.
        s.receipt.secondTax = chargesSecondTax(c);
    };
    keep(
        cmbCountry, [this, country] { country(cmbCountry.text()); }, [country](Field v) { country(v.toText()); });
    s.folioTax.rate1.name = "Tax Rate";
    s.folioTax.rate2.name = "second Tax Rate";
    s.dinnerTax.rate1.name = "Dinner Tax Rate";
    s.dinnerTax.rate2.name = "second Dinner Tax Rate";
    text(txtTOTax1, s.folioTax.rate1.text);
    text(txtTOTax2, s.folioTax.rate2.text);
    text(txtDITax1, s.dinnerTax.rate1.text);
    text(txtDITax2, s.dinnerTax.rate2.text);
    text(txtL1, s.receipt.header[0]);
    text(txtL2, s.receipt.header[1]);
    text(txtL3, s.receipt.header[2]);
    // Any caption other than exactly "Print L1 L2 Now", including "-" and "Not Printing L1 L2",
    // turns the first notes off.
    auto firstNotes = [&s](const std::string& mode) { s.receipt.printFirstNotes = mode == "Print L1 L2 Now"; };
    keep(
        lblSetP, [this, firstNotes] { firstNotes(lblSetP.caption()); },
        [firstNotes](Field v) { firstNotes(v.toText()); });
    text(txtNotes, s.receipt.firstNotes[0]);
    text(txtENotes1, s.receipt.firstNotes[1]);
    // The box's own change handler reformats the plan, so the box text is taken as it is, while a
    // stored field goes through planShown first to match what the box will show.
    keep(
        txtPlan, [this, &s] { s.receipt.plan = txtPlan.text(); },
        [&s](Field v) { s.receipt.plan = planShown(v.toText()); });
    text(txtENotes2, s.receipt.planNotes[0]);
    text(txtENotes3, s.receipt.planNotes[1]);
    text(txtENotes4, s.receipt.planNotes[2]);
    text(txtENotes5, s.receipt.planNotes[3]);
    // Of the free-pop modes, only "Auto" keeps items bold; "UpLine" and "Default" clear the flag.
    auto keepBold = [&s](const std::string& mode) { s.receipt.itemsKeepBold = mode == "Auto"; };
    keep(
        lblFreeSf, [this, keepBold] { keepBold(lblFreeSf.caption()); }, [keepBold](Field v) { keepBold(v.toText()); });
    for (int i = 0; i < kSections; ++i) text(*nameBoxes()[i], s.sectionNames[i]);
    keep(
        lblMainMu, [this, &s] { s.sectionMode = lblMainMu.caption(); }, [&s](Field v) { s.sectionMode = v.toText(); });
    for (int i = 0; i < kStationSections; ++i) text(*stationCodes()[i], s.stationCodes[i]);
    keep(
        chkEtoC, [this, &s] { s.secondLanguage = chkEtoC.value(); },
        [&s](Field v) { s.secondLanguage = ui::checkValueOf(v); });
    // No stored field, so the language switch is always read from the button's enabled state.
    keep(
        cmdEtoC, [this, &s] { s.languageSwitchEnabled = cmdEtoC.enabled(); }, nullptr);
    // Inverted: a cleared sort box (value 0) means items are arranged.
    keep(
        chkSort, [this, &s] { s.arrangeItems = chkSort.value() == 0; },
        [&s](Field v) { s.arrangeItems = ui::checkValueOf(v) == 0; });
    // Every entry is read once from its box here, so held_ starts from the designed values before
    // any row is read.
    for (const KeptSetting& k : kept_) k.fromBox();
    addListener(&keeper_);
}

// Only a data control that is filling and binds this box counts; with none, the change is taken
// from the box.
ui::Data* frmInfor::fillingFromRow(const ui::Control& box) {
    for (ui::Data* d : {&datcmdSet, &datTelSet, &datPritOut, &DatSplSet, &datMain, &datScrn})
        if (d->filling() && !d->boundField(box).empty()) return d;
    return nullptr;
}

void frmInfor::Keeper::controlChanged(ui::Control& control, std::string_view) {
    for (const KeptSetting& k : holder_.kept_) {
        if (k.box != &control) continue;
        // Entries without a row reader, such as the language button, always read the box.
        ui::Data* row = k.fromRow ? holder_.fillingFromRow(control) : nullptr;
        if (!row) {
            k.fromBox();
            continue;
        }
        auto stored = row->Recordset().field(row->boundField(control));
        // A field the recordset cannot give is held as an empty value rather than skipped, so the
        // setting does not keep a value from an earlier row.
        k.fromRow(stored.ok() ? *stored : core::Value{});
    }
}

// Removes the listener that keepSettings added, so no later change reaches this screen's kept
// entries.
frmInfor::~frmInfor() { removeListener(&keeper_); }

// A reader loads the holder hidden on first use, as it always has: the load repairs the free-pop
// mode and sets the language switch.
StoreSettings storeSettings() { return ui::forms().get<frmInfor>().heldSettings(); }

// Reads the single flag from the held receipt texts, which every country write keeps up to date.
bool secondTaxApplies() { return ui::forms().get<frmInfor>().heldSettings().receipt.secondTax; }

ReceiptTexts receiptTexts() { return ui::forms().get<frmInfor>().heldSettings().receipt; }

// The row is read again before the caption is set, so the reread cannot replace the given mode. A
// failed reread is reported and the mode is still set, reaching held_ through the listener.
void holdSectionMode(const std::string& mode, bool reread) {
    frmInfor& holder = ui::forms().get<frmInfor>();
    if (reread && holder.datMain.isOpen())
        if (db::Status read = holder.datMain.Refresh(); !read) holder.datMain.report(read.error());
    holder.lblMainMu.setCaption(mode);
}

void frmInfor::Form_Load() {
    CentreForm(*this, 20);
    // Four tables live in ZuBak.mdb and two, the settings and phone rows, in DOZA98.mdb.
    std::string zuBak = os::programPath("ZuBak.mdb"), doza = os::programPath("DOZA98.mdb");
    datPritOut.setDatabaseName(zuBak);
    datPritOut.setRecordSource("tbSetInfor");
    DatSplSet.setDatabaseName(zuBak);
    DatSplSet.setRecordSource("tbSetFreePop");
    datMain.setDatabaseName(zuBak);
    datMain.setRecordSource("tbSetMain");
    datScrn.setDatabaseName(zuBak);
    datScrn.setRecordSource("tbSetScrn");
    datcmdSet.setDatabaseName(doza);
    datcmdSet.setRecordSource("tbSet");
    datTelSet.setDatabaseName(doza);
    datTelSet.setRecordSource("tbTel");
    for (const char* country : {"Australia", "Canada", "China", "Japan", "Korean", "United States", "United Kingdom"})
        cmbCountry.AddItem(country);
    FillStationLists(stationCodes());
    // A store that cannot be read leaves its boxes as designed; the clerk is told.
    for (ui::Data* d : {&datMain, &DatSplSet})
        if (db::Status read = d->Refresh(); !read) d->report(read.error());
    // The button takes the caption that datMain has just filled into the label, or the label's
    // designed empty caption if that read failed.
    cmdMainMu.setCaption(lblMainMu.caption());
    const std::string& freePop = lblFreeSf.caption();
    // A mode that is none of UpLine, Default and Auto, blank included, counts as unset.
    auto unsetPopUp = [](const std::string& mode) { return mode != "UpLine" && mode != "Default" && mode != "Auto"; };
    // An unset mode is handed with "Auto" and the same test to writeDefault for field t12; its
    // result is ignored, and the button caption is then taken from the label again.
    if (DatSplSet.isOpen() && unsetPopUp(freePop)) (void)writeDefault(DatSplSet, "t12", "Auto", unsetPopUp);
    cmdFreeSf.setCaption(lblFreeSf.caption());
    // The settings row is read after the free-pop repair; its SetB option "O" disables the first
    // tax rate box, as the Option button does.
    if (db::Status read = datcmdSet.Refresh(); !read) datcmdSet.report(read.error());
    auto taxOption = datcmdSet.Recordset().field("SetB");
    if (taxOption.ok() && taxOption->toText() == "O") txtTOTax1.setEnabled(false);
    // Drawn with the mode just copied to cmdMainMu and the section names held_ took from datMain's
    // row.
    DrawSectionButtons(sectionButtons(), cmdMainMu.caption(), sectionNames(), datMain.recordset());
}

void frmInfor::Form_Activate() {
    // Only hides: a country with a second tax leaves the boxes as they are, and only a country
    // choice shows them again.
    if (chargesSecondTax(cmbCountry.text())) return;
    txtTOTax2.setVisible(false);
    txtDITax2.setVisible(false);
}

void frmInfor::cmbCountry_Click() {
    // Unlike activation, a country choice also shows or hides the bar's second rate.
    bool second = chargesSecondTax(cmbCountry.text());
    for (ui::TextBox* rate : {&txtTOTax2, &txtDITax2, &txtBarTax2}) rate->setVisible(second);
}

void frmInfor::cmdTaxA_Click() {
    // The option letter goes to txtTaxOpt, which is stored as SetB; Auto lets the first rate be
    // typed.
    txtTOTax1.setEnabled(true);
    txtTaxOpt.setText("A");
}

void frmInfor::cmdTaxO_Click() {
    txtTOTax1.setEnabled(false);
    txtTaxOpt.setText("O");
}

void frmInfor::Command5_Click() {
    const std::string& now = lblSetP.caption();
    // A placeholder "-" counts as not printing; any other caption is left unchanged.
    if (now == "Not Printing L1 L2" || now == "-")
        lblSetP.setCaption("Print L1 L2 Now");
    else if (now == "Print L1 L2 Now")
        lblSetP.setCaption("Not Printing L1 L2");
}

// Written at once, not with the other edits.
void frmInfor::cmdFreeSf_Click() {
    const std::string& now = lblFreeSf.caption();
    // The modes cycle UpLine, Auto, Default, UpLine; an unknown mode stops here, so neither the
    // button nor the store changes.
    std::string next = now == "UpLine" ? "Auto" : now == "Auto" ? "Default" : now == "Default" ? "UpLine" : "";
    if (next.empty()) return;
    // The current mode is read from lblFreeSf, which this click does not set; only the button
    // caption and field t12 change.
    cmdFreeSf.setCaption(next);
    (void)writeField(DatSplSet, "t12", next);
}

void frmInfor::cmdMainMu_Click() {
    ui::Beep();
    // Any caption other than "1.Default" switches to "1.Default".
    std::string mode = lblMainMu.caption() == "1.Default" ? "2.Custom" : "1.Default";
    cmdMainMu.setCaption(mode);
    // The label change reaches held_.sectionMode through the listener; the redraw takes the mode
    // from the button.
    lblMainMu.setCaption(mode);
    DrawSectionButtons(sectionButtons(), cmdMainMu.caption(), sectionNames(), datMain.recordset());
}

// The second-language switch: the button's enabled state carries it to the choice box and the
// about box.
void frmInfor::chkEtoC_Click() {
    cmdEtoC.setEnabled(!cmdEtoC.enabled());
    // The caption shows the state after the flip: "E Only" while the button is enabled.
    cmdEtoC.setCaption(cmdEtoC.enabled() ? "E Only" : "中英");
}

void frmInfor::cmdEtoC_Click() {
    cmdEtoC.setEnabled(!cmdEtoC.enabled());
    // Unlike the check box, the caption is "E Only" whatever the new state.
    cmdEtoC.setCaption("E Only");
}

void frmInfor::chkKB_Click() { cmdKB.setEnabled(!cmdKB.enabled()); }

void frmInfor::cmdKB_Click() { cmdKB.setEnabled(!cmdKB.enabled()); }

// Any caption other than "Enabled", the designed "Disabled" included, becomes "Enabled".
void frmInfor::chkSection_Click() { chkSection.setCaption(chkSection.caption() == "Enabled" ? "Disabled" : "Enabled"); }

// The handler rewrites the text it was called for, formatted as an amount.
void frmInfor::txtPlan_Change() { txtPlan.setText(core::format(core::Value(txtPlan.text()), core::kAmountFormat)); }

bool frmInfor::ratesValid() {
    struct Rate {
        ui::TextBox* box;
        const char* name;
    };
    for (const Rate& r : {Rate{&txtTOTax1, "Tax Rate"}, Rate{&txtTOTax2, "second Tax Rate"},
                          Rate{&txtDITax1, "Dinner Tax Rate"}, Rate{&txtDITax2, "second Dinner Tax Rate"},
                          Rate{&txtBarTax1, "Bar Tax Rate"}, Rate{&txtBarTax2, "second Bar Tax Rate"}}) {
        // Hidden boxes are skipped, so a country without a second tax never has its second rates
        // checked.
        if (!r.box->visible()) continue;
        // An empty refusal accepts the rate; the first refused rate stops the check with its box
        // focused.
        std::string refusal = rateRefusal(r.name, r.box->text());
        if (refusal.empty()) continue;
        ui::MsgBox(refusal, ui::kCritical);
        r.box->SetFocus();
        return false;
    }
    return true;
}

void frmInfor::cmdClose_Click() {
    if (!ratesValid()) return;
    for (ui::TextBox* note : {&txtNotes, &txtENotes1, &txtENotes2, &txtENotes3, &txtENotes4, &txtENotes5})
        if (note->text().empty()) note->setText("-");
    // Opened from the menu, the screen only unloads: no table is refreshed here and the settings
    // panel is not shown.
    if (tag() == kFromMenu) {
        Unload();
        return;
    }
    // Each refresh writes its edits first; one the store refuses has been told, and the screen
    // stays open with the edits in place.
    for (ui::Data* d : {&datMain, &datTelSet, &DatSplSet, &datPritOut, &datcmdSet})
        if (d->isOpen() && !d->Refresh()) return;
    // The main window is the shell's, a later part: it is found by name, never loaded by this look.
    if (ui::Form* main = ui::forms().find("frmMain"))
        if (ui::Control* mmInfor = main->control("mmInfor"); mmInfor && mmInfor->tag() == "False")
            mmInfor->setEnabled(false);
    // Reached only when every open table has taken its edits.
    Unload();
    ui::forms().get<frmBSfwSet>().Show();
}

// Other screens' section buttons, drawn by the mode and the names the store settings hold.
void DrawSectionButtons(const SectionButtons& buttons, db::Recordset* mainRow) {
    const StoreSettings& held = ui::forms().get<frmInfor>().heldSettings();
    // Mode and names come from held_, so the buttons match what this screen last read or was
    // edited to.
    DrawSectionButtons(buttons, held.sectionMode, held.sectionNames, mainRow);
}

}  // namespace pelk::settings
