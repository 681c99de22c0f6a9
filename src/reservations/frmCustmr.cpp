/*
 * Edits customer rows in the store behind datCustmr: the constructor lays out the form from
 * kDesign and then places the identification column and the bottom buttons, and Form_Load points
 * the data control at the customer store. A search by name or by phone makes the match the current
 * row, and LoadCustomerRecord copies it into the boxes. Save checks the required boxes, re-reads
 * the store, starts an Edit or an AddNew depending on whether the names already exist, and
 * SaveCustomerFields writes the boxes back. Loading and saving both walk the one customerBoxes
 * table, so every field that is shown is also the one that is written.
 */
#include "reservations/frmCustmr.h"

#include <compare>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/object.h"
#include "reservations/guests.h"
#include "reservations/lookups.h"
#include "reservations/records.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/store_settings.h"

namespace pelk::reservations {

namespace {

// Shared by the name search and the phone search, and handed to searchRows for when nothing
// matches.
constexpr std::string_view kNotFound = "Customer not found !";
// Applying the mask adds two dashes, so a ten-character number becomes twelve characters long.
constexpr std::string_view kPhoneMask = "@@@-@@@-@@@@";
// The required boxes stand out in light green.
constexpr ui::Color kRequired = ui::color::kPaleGreen;
// Boxes built from this carry only their frame and keep the default colour, unlike the required
// boxes.
const std::initializer_list<ui::DesignProperty> kInGuest = {{"Container", "fraGuest"}};

// Only the guest frame, its controls, the empty ID frame and the hidden data control are listed
// here; the constructor places the ID-frame controls and the bottom buttons.
const ui::FormDesign kDesign{
    {{"MDIChild", true},
     {"Caption", "Customers"},
     {"Width", 11520},
     {"Height", 7080},
     {"BackColor", ui::color::kLightGreen}},
    {
        {"fraGuest", {120, 120, 5535, 5415}, {{"Caption", "Guest Information"}, {"BackColor", ui::color::kLightGreen}}},
        {"lblLastN", {120, 390, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Last Name"}, {"BackStyle", 0}}},
        {"txtLastN", {1260, 360, 2895, 315}, {{"Container", "fraGuest"}, {"BackColor", kRequired}}},
        {"lblFirstN", {120, 810, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "First Name"}, {"BackStyle", 0}}},
        {"txtFirstN", {1260, 780, 2895, 315}, {{"Container", "fraGuest"}, {"BackColor", kRequired}}},
        {"lblAdds", {120, 1230, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Address"}, {"BackStyle", 0}}},
        {"txtAdds", {1260, 1200, 3615, 315}, kInGuest},
        {"lblCity", {120, 1650, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "City"}, {"BackStyle", 0}}},
        {"txtCity", {1260, 1620, 1935, 315}, kInGuest},
        {"lblState", {3300, 1650, 495, 255}, {{"Container", "fraGuest"}, {"Caption", "State"}, {"BackStyle", 0}}},
        {"txtState", {3840, 1620, 495, 315}, kInGuest},
        {"lblZip", {4380, 1650, 375, 255}, {{"Container", "fraGuest"}, {"Caption", "Zip"}, {"BackStyle", 0}}},
        {"txtZip", {4740, 1620, 675, 315}, kInGuest},
        {"lblCountry", {120, 2070, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Country"}, {"BackStyle", 0}}},
        {"txtCountry", {1260, 2040, 1935, 315}, kInGuest},
        {"lblBD", {3300, 2070, 375, 255}, {{"Container", "fraGuest"}, {"Caption", "BD"}, {"BackStyle", 0}}},
        {"txtBD", {3840, 2040, 1575, 315}, kInGuest},
        {"lblPhone", {120, 2490, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Phone"}, {"BackStyle", 0}}},
        {"txtPhone", {1260, 2460, 1935, 315}, {{"Container", "fraGuest"}, {"BackColor", kRequired}}},
        {"lblPhoneHint",
         {1260, 2880, 2415, 255},
         {{"Container", "fraGuest"}, {"Caption", "Format: 000-000-0000"}, {"BackStyle", 0}, {"FontSize", 6.75}}},
        {"lblEmail", {120, 3330, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Email"}, {"BackStyle", 0}}},
        {"txtEmail", {1260, 3300, 4095, 315}, kInGuest},
        {"lblFax", {120, 3750, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Fax"}, {"BackStyle", 0}}},
        {"txtFax", {1260, 3720, 1935, 315}, kInGuest},
        {"lblRemark", {120, 4170, 1095, 255}, {{"Container", "fraGuest"}, {"Caption", "Remark"}, {"BackStyle", 0}}},
        {"txtRemark", {1260, 4140, 4095, 1095}, {{"Container", "fraGuest"}, {"MultiLine", true}}},
        {"cmdFindName",
         {4260, 360, 375, 315},
         {{"Container", "fraGuest"}, {"Style", 1}, {"FontSize", 6.75}, {"Picture", ui::picture("Find")}}},
        {"cmdFName",
         {4260, 780, 375, 315},
         {{"Container", "fraGuest"}, {"Style", 1}, {"FontSize", 6.75}, {"Caption", "..."}}},
        {"cmdFadd",
         {4980, 1200, 375, 315},
         {{"Container", "fraGuest"}, {"Style", 1}, {"FontSize", 6.75}, {"Caption", "..."}}},
        {"cmdFPhone",
         {3300, 2460, 375, 315},
         {{"Container", "fraGuest"}, {"Style", 1}, {"FontSize", 6.75}, {"Picture", ui::picture("Find")}}},
        {"fraID",
         {5820, 120, 5535, 5415},
         {{"Caption", "Identification Information"}, {"BackColor", ui::color::kLightGreen}}},
        {"datCustmr", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
    }};

// The customer's fields and the boxes that show them, one row each, in the order they are shown
// and stored; a new field of the customer file is one row here. The name and the phone say who the
// customer is and are written even when empty; any other empty box leaves its field as it was.
struct CustomerBox {
    // The column of the customer recordset that this row of the table reads and writes.
    const char* field;
    // Every row in customerBoxes sets exactly one of text and list, and shown() reads whichever is
    // set.
    ui::TextBox* text = nullptr;
    ui::ComboBox* list = nullptr;
    // Chooses w.always over w.ifText when SaveCustomerFields runs.
    bool always = false;
    std::string shown() const { return text ? text->text() : list->text(); }
};

// The table is rebuilt from f's members on each call, so the pointers in it stay valid only while
// f lives.
std::vector<CustomerBox> customerBoxes(frmCustmr& f) {
    return {
        {"sLast_na", &f.txtLastN, nullptr, true},
        {"sFirst_nm", &f.txtFirstN, nullptr, true},
        {"szStreet_ad", &f.txtAdds},
        {"szCity_nm", &f.txtCity},
        {"sState_cd", &f.txtState},
        {"sZip_cd", &f.txtZip},
        {"szCountry", &f.txtCountry},
        {"sPhone_no", &f.txtPhone, nullptr, true},
        {"szbd_date", &f.txtBD},
        {"szEmail", &f.txtEmail},
        {"szFax_nu", &f.txtFax},
        {"szNotes_nm", &f.txtRemark},
        {"szID_type", nullptr, &f.cmbIDtype},
        {"szID_nu", &f.txtIDnu},
        {"szID_state", &f.txtIDstate},
        {"szID_country", &f.txtIDcountry},
        {"szID_Exp", &f.txtIDExp},
        {"szLicense_Plate", &f.txtLicensePlate},
        {"szLicense_State", &f.txtLstate},
        {"szCar_Color", &f.txtColor},
        {"szCar_Make", nullptr, &f.cmbMake},
        {"szCar_Model", &f.txtModel},
        {"szCar_Yrs", nullptr, &f.cmbYrs},
    };
}

}  // namespace

// applyDesign runs first so that fraID exists before the loops below put controls into it.
frmCustmr::frmCustmr() {
    ui::applyDesign(*this, kDesign);
    // The identification boxes stand in one column, a label to the left of each.
    double top = 360;
    // Each tuple holds the label, the label's words, and the control it heads, in that order.
    for (auto [caption, text, box] : {
             std::tuple<ui::Label*, const char*, ui::Control*>{&lblIDtype, "ID Type", &cmbIDtype},
             {&lblIDnu, "ID Number", &txtIDnu},
             {&lblIDstate, "ID State", &txtIDstate},
             {&lblIDcountry, "ID Country", &txtIDcountry},
             {&lblIDExp, "Expire Date", &txtIDExp},
             {&lblLicensePlate, "License Plate", &txtLicensePlate},
             {&lblLstate, "State", &txtLstate},
             {&lblColor, "Color", &txtColor},
             {&lblMake, "Car Make", &cmbMake},
             {&lblModel, "Model", &txtModel},
             {&lblYrs, "Year", &cmbYrs},
         }) {
        caption->setContainer(fraID);
        caption->setCaption(text);
        caption->setBackStyle(0);
        // The label sits 30 below its box. Eleven rows spaced 450 apart put the last box at top
        // 4860, ending at 5175, inside the frame's height of 5415.
        caption->Move(240, top + 30, 1455, 255);
        box->setContainer(fraID);
        box->Move(1800, top, 3015, 315);
        top += 450;
    }

    // The buttons start at 2040 and step by 1560, at 2040, 3600, 5160, 6720 and 8280. The last
    // ends at 9615, and their top of 5700 is below the frames, which end at 5535.
    double left = 2040;
    for (auto [button, words] : {std::pair{&cmdFind, "Find"}, std::pair{&cmdNew, "New"}, std::pair{&cmdSave, "Save"},
                                 std::pair{&cmdErase, "Erase"}, std::pair{&cmdClose, "Back"}}) {
        button->setStyle(1);
        // The Close button's picture is named Back.
        button->setPicture(ui::Picture::design(words));
        button->Move(left, 5700, 1335, 855);
        left += 1560;
    }

    // cmdFind reaches the same name search through cmdFind_Click.
    cmdFindName.onClick([this] { cmdFindName_Click(); });
    cmdFind.onClick([this] { cmdFind_Click(); });
    cmdFPhone.onClick([this] { cmdFPhone_Click(); });
    cmdFadd.onClick([this] { cmdFadd_Click(); });
    cmdFName.onClick([this] { cmdFName_Click(); });
    cmdNew.onClick([this] { cmdNew_Click(); });
    cmdSave.onClick([this] { cmdSave_Click(); });
    cmdErase.onClick([this] { cmdErase_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
    txtState.onChange([this] { txtState_Change(); });
}

// The customer file lies where the reservation screen keeps it, by the station's one rule.
void frmCustmr::Form_Load() {
    settings::CentreForm(*this, 2.5, false);
    // The path is resolved afresh on every load.
    datCustmr.setDatabaseName(settings::ResolveDataPath(kCustomerStore));
    datCustmr.setRecordSource(std::string(kCustomerSource));
    // A store that fails to open is reported by the control, but the form still opens with nothing
    // found.
    if (db::Status opened = datCustmr.Refresh(); !opened) datCustmr.report(opened.error());
}

// ---- Finding ----

void frmCustmr::cmdFindName_Click() {
    // Both names are required; the first one missing is asked for, and no search runs.
    if (txtLastN.text().empty()) {
        ui::MsgBox(" Please Enter Your Guest Last Name");
        return;
    }
    if (txtFirstN.text().empty()) {
        ui::MsgBox(" Please Enter Your Guest First Name");
        return;
    }
    // The lambda reads the boxes when searchRows calls it, not when it is made.
    auto byName = [this](ui::DataRecordset& rows) { return findByName(rows, txtLastN.text(), txtFirstN.text()); };
    // The boxes are filled only when searchRows reports a match.
    if (searchRows(datCustmr, byName, kNotFound)) LoadCustomerRecord();
}

// Find does exactly what the name button does.
void frmCustmr::cmdFind_Click() { cmdFindName_Click(); }

// Only ten characters that read as a number are searched; once masked, the box is twelve long,
// so pressing again does nothing.
void frmCustmr::cmdFPhone_Click() {
    // For example, "5551234567" goes on, while "555-123-4567", with twelve characters, stops here.
    if (core::text::len(txtPhone.text()) != 10) return;
    auto number = core::parseAmount(txtPhone.text());
    // The text must parse as a number greater than 1. For example, "0000000001" parses to 1 and is
    // refused, and text that is not a number returns nothing.
    if (!number || *number <= core::Money::fromInt(1)) return;
    // In Australia no mask is applied, so the box stays ten long and a second press searches
    // again.
    if (settings::storeSettings().country != "Australia")
        txtPhone.setText(core::format(core::Value(txtPhone.text()), kPhoneMask));
    // The search uses the box as it now reads, masked or not.
    auto byPhone = [this](ui::DataRecordset& rows) { return findByPhone(rows, txtPhone.text()); };
    if (searchRows(datCustmr, byPhone, kNotFound)) LoadCustomerRecord();
}

void frmCustmr::cmdFadd_Click() {}
void frmCustmr::cmdFName_Click() {}

// Each field is copied in table order, and the text or list overload of showField is picked by the
// pointer that is set.
void frmCustmr::LoadCustomerRecord() {
    ui::DataRecordset& row = datCustmr.Recordset();
    for (const CustomerBox& b : customerBoxes(*this)) {
        if (b.text)
            showField(row, b.field, *b.text);
        else
            showField(row, b.field, *b.list);
    }
}

// ---- New, save, erase, close ----

void frmCustmr::cmdNew_Click() {
    // These are the same twenty text boxes and three lists that customerBoxes names.
    for (ui::TextBox* box : {&txtLastN,     &txtFirstN, &txtAdds,         &txtCity,   &txtState,  &txtZip,  &txtCountry,
                             &txtPhone,     &txtBD,     &txtEmail,        &txtFax,    &txtRemark, &txtIDnu, &txtIDstate,
                             &txtIDcountry, &txtIDExp,  &txtLicensePlate, &txtLstate, &txtColor,  &txtModel})
        box->setText("");
    for (ui::ComboBox* box : {&cmbIDtype, &cmbMake, &cmbYrs}) box->setText("");
}

// The customer of the same names is changed; anyone else is added. Nothing is said on success.
void frmCustmr::cmdSave_Click() {
    // The boxes are checked in the order last name, first name, phone. The first empty one gets
    // its message and the focus, and nothing is read or written.
    for (auto [box, message] : {
             std::pair{&txtLastN, "You must fill in customer's Last Name"},
             std::pair{&txtFirstN, "You must fill in customer's First Name"},
             std::pair{&txtPhone, "Yon must fill in customer's Phone Number"},
         }) {
        if (!box->text().empty()) continue;
        ui::MsgBox(message, ui::kCritical);
        box->SetFocus();
        return;
    }
    // The store is re-read before the lookup; when the read fails it is reported and nothing is
    // written.
    if (db::Status read = datCustmr.Refresh(); !read) {
        datCustmr.report(read.error());
        return;
    }
    ui::DataRecordset& rows = datCustmr.Recordset();
    // The result is either an error, or whether a customer with both names exists.
    db::Result<bool> known = findByWholeName(rows, txtLastN.text(), txtFirstN.text());
    if (!known) {
        datCustmr.report(known.error());
        return;
    }
    // For example, an existing Smith, John starts an Edit, while names not yet stored start an
    // AddNew; if neither can begin, nothing is written.
    if (db::Status begun = *known ? rows.Edit() : rows.AddNew(); !begun) {
        datCustmr.report(begun.error());
        return;
    }
    (void)SaveCustomerFields();
}

// The caller must already have begun an Edit or an AddNew on the current row.
bool frmCustmr::SaveCustomerFields() {
    ui::DataRecordset& row = datCustmr.Recordset();
    // The writer collects the status of every field write, and storeRow stores the row or reports
    // that status.
    RowWriter w(row);
    for (const CustomerBox& b : customerBoxes(*this)) {
        if (b.always)
            w.always(b.field, b.shown());
        else
            w.ifText(b.field, b.shown());
    }
    return storeRow(datCustmr, w.status());
}

void frmCustmr::cmdErase_Click() {
    // The erase goes by the phone box as it reads; the boxes are cleared only when the erase
    // succeeds.
    if (EraseCustomerByPhone(datCustmr, txtPhone.text())) cmdNew_Click();
}

// Only this form closes; no other screen is shown in its place.
void frmCustmr::cmdClose_Click() { Unload(); }

void frmCustmr::txtState_Change() { upperState(txtState, txtZip); }

}  // namespace pelk::reservations
