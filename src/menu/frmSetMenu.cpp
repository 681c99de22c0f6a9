#include "menu/frmSetMenu.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "menu/frmBMenuSet.h"
#include "menu/frmEDes.h"
#include "menu/sections.h"
#include "platform/db/error.h"
#include "platform/os/paths.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/grid_cells.h"
#include "settings/sections.h"
#include "settings/store_settings.h"
#include "settings/stores.h"

namespace pelk::menu {

namespace {

constexpr double kGridTop = 360;
// The name column of the lists, and each price column: a price up to "$999.99" and the cell's
// margins in the grid's font.
constexpr double kNameWidth = 1470;
constexpr double kPriceWidth = 720;
constexpr int kFirstPriceColumn = 10;
constexpr double kGridHeight = 4800;
constexpr int kNoDividers = 0;
constexpr int kLightGreyDividers = 6;

// Where the marker stands for each section (by index), and for the notes list.
constexpr std::array<std::pair<double, double>, settings::kSections> kMarkerAt = {{
    {3440, 5340},
    {5120, 5340},
    {6800, 5340},
    {100, 5820},
    {1760, 5820},
    {3440, 5820},
    {5120, 5820},
    {6800, 5820},
    {80, 6300},
    {1760, 6300},
    {3440, 6300},
    {5120, 6300},
    {80, 5340},
    {1760, 5340},
}};
constexpr std::pair<double, double> kNotesMarkerAt = {6800, 6300};

bool secondLanguageOn() { return settings::storeSettings().secondLanguage == 1; }

// Both lists: rows without headings or dividers, typed into and added to in place.
const std::initializer_list<ui::DesignProperty> kListGrid = {
    {"ColumnHeaders", false}, {"RecordSelectors", false}, {"ScrollBars", 2},
    {"AllowUpdate", true},    {"AllowAddNew", true},      {"RowDividerStyle", kNoDividers}};

const ui::FormDesign kDesign{
    {{"Caption", ""},
     {"MDIChild", true},
     {"BorderStyle", 0},
     {"ControlBox", false},
     {"Width", 12060},
     {"Height", 6870}},
    {
        {"datList", {}, {{"Connect", "Access 2000;"}, {"RecordSource", "tbAppetizer"}, {"Visible", false}}},
        {"datListC", {}, {{"Connect", "Access 2000;"}, {"RecordSource", "tbAppetizer"}, {"Visible", false}}},
        {"datSize", {}, {{"Connect", "Access 2000;"}, {"RecordSource", "tbSet"}, {"Visible", false}}},
        {"datMain", {}, {{"Connect", "Access 2000;"}, {"RecordSource", "tbSetMain"}, {"Visible", false}}},
        {"dbList", {120, kGridTop, 8700, kGridHeight}, kListGrid},
        {"dbListC", {8940, kGridTop, 3000, kGridHeight}, kListGrid},
        {"Label2",
         {8940, 120, 1215, 225},
         {{"Caption", "Line (2)"}, {"ForeColor", ui::color::kBlue}, {"Font", ui::font::kDialogBold}, {"BackStyle", 0}}},
        {"lblOn", {0, 0, 240, 225}, {{"BackColor", ui::color::kRed}, {"Visible", false}}},
        // Its own picture reads as its caption until the pictures ship.
        {"cmdSp", {}, {{"Caption", "&Notes"}}},
        // The pictures of Erase and Close read as these captions until the pictures ship.
        {"cmdErase", {8640, 5400, 1215, 880}, {{"Caption", "Erase"}, {"Style", 1}}},
        {"cmdMenu", {10080, 5400, 1815, 400}, {{"Caption", "More Options"}}},
        {"cmdRDS", {10080, 5880, 1815, 400}, {{"Caption", "------------------------"}}},
        {"cmdClose",
         {8640, 6360, 1215, 400},
         {{"Caption", "Back"}, {"Style", 1}, {"BackColor", ui::color::kLightGrey}}},
    }};

}  // namespace

frmSetMenu::frmSetMenu() {
    ui::applyDesign(*this, kDesign);
    setUpGrids();
    layOutHeadings();

    ui::CommandButton* rows[3][5] = {{&cmdLunch, &cmdDiner, &cmdDrink, &cmdApter, &cmdFriedRice},
                                     {&cmdLoMein, &cmdVDishes, &cmdVegetables, &cmdPoultry, &cmdBeef},
                                     {&cmdSeafood, &cmdSoup, &cmdPork, &cmdLamb, &cmdSp}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            ui::CommandButton* b = rows[r][c];
            b->setStyle(1);
            b->setBackColor(settings::kScreenGreen);
            b->setFontName("Comic Sans MS");
            b->setFontBold(true);
            b->Move(120 + c * 1680, 5400 + r * 480, 1580, 400);
        }

    wireSectionButtons(sectionButtons(), [this](int s) { openSection(s); });
    cmdSp.onClick([this] { cmdSp_Click(); });
    cmdErase.onClick([this] { cmdErase_Click(); });
    cmdRDS.onClick([this] { cmdRDS_Click(); });
    cmdMenu.onClick([this] { cmdMenu_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
}

void frmSetMenu::setUpGrids() {
    // The grids show no headings; their captions name a column to the clerk when a cell of it
    // cannot be stored. The prices are wide enough to show a price whole, the options and the
    // names giving up what they need.
    dbList.setColumns({{"Dish_ID", "ID", 435, "General Number"},
                       {"szMenu_ID", "Qty", 375, ""},
                       {"szMenu_nm", "item name", kNameWidth, ""},
                       {"1", "Opt-1", 460, ""},
                       {"2", "Opt-2", 490, ""},
                       {"3", "Opt-3", 490, ""},
                       {"4", "Opt-4", 535, ""},
                       {"5", "Opt5", 520, ""},
                       {"6", "Opt6", 520, ""},
                       {"Option", "option number", 255, "General Number"},
                       {"szPriceS_amt", "price for size 1", kPriceWidth, "Currency"},
                       {"szPriceM_amt", "price for size 2", kPriceWidth, "Currency"},
                       {"szPrice_amt", "price", kPriceWidth, "Currency"},
                       {"szPriceL_amt", "price for size 3", kPriceWidth, "Currency"}});
    dbList.setDataSource(datList);
    dbListC.setColumns({{"Dish_ID", "ID", 435, "General Number"},
                        {"szMenu_nm", "item name", kNameWidth + 105, ""},
                        {"szPrice_amt", "price", kPriceWidth, "Currency"}});
    dbListC.setDataSource(datListC);
    // A price typed is billed as it stands: it is read by the amount rule before it is stored; a
    // slot number is a whole number. What is refused stays in its row for correction.
    auto rules = [](bool allPrices) {
        std::vector<settings::GridCellRule> r{settings::wholeColumn("Dish_ID", "The ID", 0, kMostSlot)};
        if (allPrices) r.push_back(settings::wholeColumn("Option", "The option number", 0, 2147483647LL));
        for (const PriceField& p : kPriceFields)
            if (allPrices || p.field == "szPrice_amt")
                r.push_back(settings::amountColumn(std::string(p.field), std::string(p.what), kPriceRule));
        return r;
    };
    settings::guardGridCells(datList, dbList, rules(true));
    settings::guardGridCells(datListC, dbListC, rules(false));
}

void frmSetMenu::layOutHeadings() {
    // Each heading over its column of dbList, the size boxes over the prices; the Option column
    // has none.
    const std::array<ui::Label*, 9> headings = {&Label1, &Label3, &Label4, &Label5, &Label6,
                                                &Label7, &Label8, &Label9, &Label10};
    const std::array<const char*, 9> captions = {"ID",    "Qty",   "Items", "Opt-1", "Opt-2",
                                                 "Opt-3", "Opt-4", "Opt5",  "Opt6"};
    const std::array<std::pair<ui::TextBox*, const char*>, 4> sizeBoxes = {
        {{&txtSprice, "M-"}, {&txtMprice, "L-"}, {&txtPrice, ""}, {&txtLprice, "XL-"}}};
    double left = 120;
    for (int c = 0; c < dbList.cols(); ++c) {
        const double width = dbList.columnWidth(c);
        if (c < static_cast<int>(headings.size())) {
            headings[c]->setCaption(captions[c]);
            headings[c]->setBackStyle(0);
            headings[c]->Move(left, 120, width, 225);
        } else if (int k = c - kFirstPriceColumn; k >= 0) {
            sizeBoxes[k].first->setText(sizeBoxes[k].second);
            sizeBoxes[k].first->Move(left, 60, width, 285);
        }
        left += width;
    }
    datSize.bind(txtSprice, "szSize1");
    datSize.bind(txtMprice, "szSize2");
    datSize.bind(txtLprice, "szSize3");
}

settings::SectionButtons frmSetMenu::sectionButtons() {
    return {&cmdDrink, &cmdApter,   &cmdFriedRice, &cmdLoMein, &cmdVDishes, &cmdVegetables, &cmdPoultry,
            &cmdBeef,  &cmdSeafood, &cmdSoup,      &cmdPork,   &cmdLamb,    &cmdLunch,      &cmdDiner};
}

// The second-language list is given no store: it shows no rows. The data controls open their
// sources once the load ends, so the list first shows tbAppetizer in the table's own order.
void frmSetMenu::Form_Load() {
    settings::CentreForm(*this, 20);
    if (!secondLanguageOn()) dbListC.setVisible(false);
    datList.setDatabaseName(os::programPath(settings::kMenuStore));
    datSize.setDatabaseName(os::programPath(settings::kStationStore));
    datMain.setDatabaseName(os::programPath(settings::kMenuStore));
    // A store that cannot be opened is told by the data control; the buttons then show the names
    // or nothing, and the screen stays usable.
    if (db::Status opened = datMain.Refresh(); !opened) datMain.report(opened.error());
    settings::DrawSectionButtons(sectionButtons(), datMain.recordset());
}

void frmSetMenu::markList(double left, double top) {
    lblOn.setVisible(true);
    lblOn.Move(left, top);
}

// A table that cannot be opened leaves the grid as it was; the other steps still run.
void frmSetMenu::openSection(int index) {
    const MenuSection& section = kMenuSections[index];
    markList(kMarkerAt[index].first, kMarkerAt[index].second);
    datList.setRecordSource(slotOrder(section.table));
    (void)datList.Refresh();
    if (secondLanguageOn()) {
        datListC.setRecordSource(slotOrder(section.table));
        (void)datListC.Refresh();
        dbListC.setVisible(true);
    }
    cmdErase.setEnabled(true);
}

void frmSetMenu::cmdSp_Click() {
    markList(kNotesMarkerAt.first, kNotesMarkerAt.second);
    datList.setRecordSource(slotOrder(kNotesTable));
    (void)datList.Refresh();
    dbListC.setVisible(false);
    cmdErase.setEnabled(false);
}

// The first row of a list is never erased. After a deletion the next row (or the last) becomes
// current, so the next Erase acts on a row that is still there. The second-language list has no
// store behind it and so no row to delete.
void frmSetMenu::cmdErase_Click() {
    settings::EditErrorHandler onError(ui::kOKCancel);
    ui::DataRecordset& list = datList.Recordset();
    if (list.absolutePosition() != 0) {
        if (!onError(list.Delete())) {
            Unload();
            return;
        }
        if (db::Status moved = list.MoveNext(); moved && list.eof()) (void)list.MoveLast();
    }
    if (dbListC.enabled() && datListC.isOpen() && datListC.Recordset().absolutePosition() > 0) {
        if (!onError(datListC.Recordset().Delete())) Unload();
    }
}

void frmSetMenu::cmdRDS_Click() {
    int style = dbList.rowDividerStyle() == kNoDividers ? kLightGreyDividers : kNoDividers;
    dbList.setRowDividerStyle(style);
    dbListC.setRowDividerStyle(style);
}

void frmSetMenu::cmdMenu_Click() {
    if (!Unload()) return;
    ui::forms().get<frmEDes>().Show();
}

void frmSetMenu::cmdClose_Click() { settings::CloseToHub<frmBMenuSet>(*this); }

std::string sizeLabel(std::string_view size) {
    const frmSetMenu& labels = ui::forms().get<frmSetMenu>();
    const ui::TextBox& label = size == "M"    ? labels.txtSprice
                               : size == "L"  ? labels.txtMprice
                               : size == "XL" ? labels.txtLprice
                                              : labels.txtPrice;
    return label.text();
}

}  // namespace pelk::menu
