/*
 * Builds and drives the staff screen: the constructor lays out the controls from a fixed design,
 * binds each box and the fifteen rights boxes to columns of the employee table through the
 * datInfor navigator, and routes every control event to a handler. Typing in a box calls
 * EnterEditMode, which enables Save, and a move of the navigator calls datInfor_Reposition, which
 * returns to browse mode. Every write of a row passes the same code checks, codeRefusal then
 * codeFormAccepted, whether it starts from Save, from Validate when a row with edits is left, or
 * from closing the screen. Three flags carry state between Save, Validate and the closing
 * question.
 */
#include "shell/frmEmploye.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/db.h"
#include "platform/ui/design.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "shell/frmPassword.h"
#include "shell/handoffs.h"
#include "shell/stores.h"

namespace pelk::shell {

namespace {

// Every employee row, ordered by code; Form_Load sets it as the navigator's record source, so the
// caption's position counts rows in code order.
constexpr const char* kEmployeeSource = "SELECT * FROM tbEmplo ORDER BY szID_no ASC";
// Tag values: cmdClose_Click compares Close's tag with the browse marker to decide between
// unloading the screen and dropping an edit, and SaveRecord reads the new marker on cmdNew to move
// to the last row after writing an added one.
constexpr const char* kBrowseMarker = "Exit";
constexpr const char* kNewMarker = "New";

// Rectangles are {left, top, width, height} in the units of the form's Width and Height; a check
// box's rectangle lies inside the frame its Container names, which is why both frames reuse the
// same offsets.
const ui::FormDesign kDesign{
    {{"Caption", ""}, {"MDIChild", true}, {"Width", 10200}, {"Height", 7680}},
    {
        // The photo with the navigator and the path under it, at the left.
        {"PicBox", {240, 240, 2535, 2655}},
        {"datInfor", {240, 2940, 2535, 345}, {{"Connect", "Access 2000;"}}},
        {"txtPath", {240, 3360, 2535, 285}},
        // The employee's boxes, in the middle.
        {"lblID", {3000, 240, 1335, 255}, {{"Caption", "Password"}}},
        {"txtID", {4440, 240, 735, 315}, {{"MaxLength", 4}}},
        {"lblFourDigits", {5280, 270, 1695, 255}, {{"Caption", "(Four Digits Only)"}}},
        {"lblBirthday", {3000, 660, 1335, 255}, {{"Caption", "Brithday:"}}},
        {"Text20", {4440, 660, 1335, 315}},
        {"lblName", {3000, 1080, 1335, 255}, {{"Caption", "Name:"}}},
        {"txtName", {4440, 1080, 3135, 315}},
        {"lblAdds", {3000, 1500, 1335, 255}, {{"Caption", "Address:"}}},
        {"txtAdds", {4440, 1500, 3135, 315}},
        {"lblCity", {3000, 1920, 1335, 255}, {{"Caption", "City, St Zip:"}}},
        {"txtCity", {4440, 1920, 1575, 315}},
        {"txtState", {6060, 1920, 495, 315}},
        {"txtZip", {6600, 1920, 975, 315}},
        {"lblSS", {3000, 2340, 1335, 255}, {{"Caption", "SSN:"}}},
        {"txtSS", {4440, 2340, 1575, 315}},
        {"lblPhone", {3000, 2760, 1335, 255}, {{"Caption", "Phone:"}}},
        {"txtPhone", {4440, 2760, 1575, 315}},
        {"lblHired", {3000, 3180, 1335, 255}, {{"Caption", "Hired:"}}},
        {"txtHired", {4440, 3180, 1335, 315}},
        {"lblTerminate", {5880, 3180, 615, 255}, {{"Caption", "Term:"}}},
        {"txtTerminate", {6540, 3180, 1035, 315}},
        {"lblLevel", {3000, 3600, 1335, 255}, {{"Caption", "Level:"}}},
        {"cmbLevel", {4440, 3600, 1575, 315}},
        {"lblType", {3000, 4020, 1335, 255}, {{"Caption", "Position:"}}},
        {"cmbType", {4440, 4020, 1575, 315}},
        {"lblRate", {3000, 4440, 1335, 255}, {{"Caption", "Hourly Rate:"}}},
        {"Text1", {4440, 4440, 1095, 315}},
        // The room only carries the row's value through a save; nobody sees or sets it here.
        {"lblRoom", {6120, 3600, 615, 255}, {{"Caption", "Room:"}, {"Visible", false}}},
        {"cmbRoom", {6780, 3600, 795, 315}, {{"Visible", false}, {"Enabled", false}}},
        // The rights in their two groups; a box does not always show the right of its number.
        {"fraReports", {240, 4920, 5415, 2295}, {{"Caption", "Reports"}}},
        {"fraBackOffice", {5760, 4920, 2655, 2295}, {{"Caption", "Back Office"}}},
        {"Check1", {120, 300, 2415, 315}, {{"Caption", "Sales Report"}, {"Container", "fraReports"}}},
        {"Check2", {120, 690, 2415, 315}, {{"Caption", "Del Record"}, {"Container", "fraReports"}}},
        {"Check3", {120, 1080, 2415, 315}, {{"Caption", "Freq Buyer"}, {"Container", "fraReports"}}},
        {"Check4", {120, 1470, 2415, 315}, {{"Caption", "Income Stm"}, {"Container", "fraReports"}}},
        {"Check5", {120, 1860, 2415, 315}, {{"Caption", "Beer Liquor"}, {"Container", "fraReports"}}},
        {"Check6", {2760, 300, 2415, 315}, {{"Caption", "Expense"}, {"Container", "fraReports"}}},
        {"Check7", {2760, 690, 2415, 315}, {{"Caption", "Drivers Bank"}, {"Container", "fraReports"}}},
        {"Check8", {2760, 1080, 2415, 315}, {{"Caption", "Removed Item"}, {"Container", "fraReports"}}},
        {"Check9", {2760, 1470, 2415, 315}, {{"Caption", "Time Sheets"}, {"Container", "fraReports"}}},
        {"Check10", {2760, 1860, 2415, 315}, {{"Caption", "Fav Dishes"}, {"Container", "fraReports"}}},
        {"Check11", {120, 300, 2415, 315}, {{"Caption", "Customer/Vendor"}, {"Container", "fraBackOffice"}}},
        {"Check12", {120, 690, 2415, 315}, {{"Caption", "Customer List"}, {"Container", "fraBackOffice"}}},
        {"Check13", {120, 1080, 2415, 315}, {{"Caption", "Employees"}, {"Container", "fraBackOffice"}}},
        {"Check14", {120, 1470, 2415, 315}, {{"Caption", "Menu Edit"}, {"Container", "fraBackOffice"}}},
        {"Check15", {120, 1860, 2415, 315}, {{"Caption", "Settings"}, {"Container", "fraBackOffice"}}},
        // The picture buttons, down the right edge.
        {"cmdFind", {8760, 240, 1215, 975}, {{"Style", 1}, {"Picture", ui::picture("Find")}}},
        {"cmdErase", {8760, 1320, 1215, 975}, {{"Style", 1}, {"Picture", ui::picture("Erase")}}},
        {"cmdNew", {8760, 2400, 1215, 975}, {{"Style", 1}, {"Picture", ui::picture("New")}}},
        {"cmdSave", {8760, 3480, 1215, 975}, {{"Style", 1}, {"Picture", ui::picture("Save")}}},
        {"cmdClose", {8760, 4560, 1215, 975}, {{"Style", 1}, {"Picture", ui::picture("Close")}}},
    }};

}  // namespace

frmEmploye::frmEmploye() {
    ui::applyDesign(*this, kDesign);

    // The text boxes are visited in this order.
    int tab = 0;
    // txtID gets index 0 and comes first; Text1, the combos and txtPath are given no index here.
    for (ui::TextBox* box : {&txtID, &Text20, &txtName, &txtAdds, &txtCity, &txtState, &txtZip, &txtSS, &txtPhone,
                             &txtHired, &txtTerminate})
        box->setTabIndex(tab++);

    // Each box mirrors a column of the current row: the navigator fills them on a move, and Save
    // or leaving a row with edits writes them back.
    datInfor.bind(txtID, "szID_no");
    datInfor.bind(Text20, "sBrith_da");
    datInfor.bind(txtName, "sFirst_nm");
    datInfor.bind(txtAdds, "szStreet_ad");
    datInfor.bind(txtCity, "szCity_nm");
    datInfor.bind(txtState, "sState_cd");
    datInfor.bind(txtZip, "sZip_cd");
    datInfor.bind(txtSS, "sSS_no");
    datInfor.bind(txtPhone, "sPhone_no");
    datInfor.bind(txtHired, "szHired_da");
    datInfor.bind(txtTerminate, "szTerm_da");
    datInfor.bind(Text1, "szRate");
    datInfor.bind(cmbLevel, "szLevel_nu");
    datInfor.bind(cmbType, "szType_tx");
    datInfor.bind(cmbRoom, "szRoom_nm");
    datInfor.bind(txtPath, "szPics");
    int field = 1;
    // Columns "1" to "15" follow the order of rightsBoxes, not the box numbers: Check5 takes "4",
    // Check10 "5", Check4 "6", Check6 "7", Check7 "8", Check9 "9", Check8 "10".
    for (ui::CheckBox* box : rightsBoxes()) datInfor.bind(*box, std::to_string(field++));

    // txtState is left out because its own handler enters edit mode only from two characters on;
    // txtPath is left out, so changing the photo's path alone does not enable Save.
    for (ui::TextBox* box :
         {&txtID, &Text20, &txtName, &txtAdds, &txtCity, &txtZip, &txtSS, &txtPhone, &txtHired, &txtTerminate, &Text1})
        box->onChange([this] { EnterEditMode(); });
    // A refused key is swallowed by setting KeyAscii to 0; "." passes in txtID as well, so a code
    // such as "1.23" can be typed, and codeFormAccepted refuses it at Save.
    for (ui::TextBox* box : {&txtID, &Text1, &txtZip})
        box->onKeyPress([](int& KeyAscii) {
            if (!KeyPressNumericValid(KeyAscii)) KeyAscii = 0;
        });
    // Only cmbLevel's change event enters edit mode; its click applies the rights rule of the
    // level picked.
    cmbLevel.onChange([this] { EnterEditMode(); });
    cmbLevel.onClick([this] { cmbLevel_Click(); });
    cmbType.onChange([this] { EnterEditMode(); });
    cmbType.onClick([this] { EnterEditMode(); });
    txtState.onChange([this] { txtState_Change(); });
    txtPath.onChange([this] { txtPath_Change(); });
    // Reposition runs on each move of the current row; Validate runs before a row is left and can
    // cancel the move.
    datInfor.onReposition([this] { datInfor_Reposition(); });
    datInfor.onValidate([this](int& Action, int& Save) { datInfor_Validate(Action, Save); });
    cmdFind.onClick([this] { cmdFind_Click(); });
    cmdErase.onClick([this] { cmdErase_Click(); });
    cmdNew.onClick([this] { cmdNew_Click(); });
    cmdSave.onClick([this] { cmdSave_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
}

std::vector<ui::CheckBox*> frmEmploye::rightsBoxes() {
    return {&Check1, &Check2, &Check3,  &Check5,  &Check10, &Check4,  &Check6, &Check7,
            &Check9, &Check8, &Check11, &Check12, &Check13, &Check14, &Check15};
}

bool frmEmploye::KeyPressNumericValid(int KeyAscii) {
    return KeyAscii == '.' || KeyAscii == ui::kKeyBack || (KeyAscii >= '0' && KeyAscii <= '9');
}

void frmEmploye::Form_Load() {
    settings::CentreForm(*this, 20, false);
    // The store and record source are set only at load, so the navigator holds no rows before
    // Form_Load runs.
    datInfor.setDatabaseName(settings::ResolveDataPath(kEmployeeStore));
    datInfor.setRecordSource(kEmployeeSource);
    // These texts must match exactly the ones cmbLevel_Click compares with.
    for (const char* level : {"Level 1", "Level 2", "Level 3"}) cmbLevel.AddItem(level);
    for (const char* position :
         {"Bartender", "Busboy", "Cashier", "Delivery", "Hostess", "Waiter", "Waitress", "Manager"})
        cmbType.AddItem(position);
}

// ---- Modes ----

void frmEmploye::EnterEditMode() {
    // New and Erase are off while an edit is pending, so the clerk must Save or leave the row
    // before adding or erasing; leaving it through Find goes through datInfor_Validate.
    cmdSave.setEnabled(true);
    cmdErase.setEnabled(false);
    cmdFind.setEnabled(true);
    cmdNew.setEnabled(false);
}

void frmEmploye::EnterBrowseMode() {
    cmdSave.setEnabled(false);
    cmdErase.setEnabled(true);
    cmdNew.setEnabled(true);
    // This tag makes the next Close unload the screen.
    cmdClose.setTag(kBrowseMarker);
}

void frmEmploye::datInfor_Reposition() {
    // A move to another row ends any refusal of the previous row's code.
    codeEmptiedByRefusal_ = false;
    // absolutePosition counts from zero and is negative when no row has a position; position 0
    // shows "1", a negative one shows an empty caption.
    long at = datInfor.Recordset().absolutePosition();
    datInfor.setCaption(at < 0 ? std::string() : std::to_string(at + 1));
    EnterBrowseMode();
}

// ---- Boxes ----

void frmEmploye::cmbLevel_Click() {
    const std::string& level = cmbLevel.text();
    std::vector<ui::CheckBox*> boxes = rightsBoxes();
    // Level 1 disables every rights box, Level 2 enables them all, Level 3 ticks them all without
    // changing whether they are enabled; any other text leaves the boxes as they are.
    if (level == "Level 1") {
        for (ui::CheckBox* box : boxes) box->setEnabled(false);
    } else if (level == "Level 2") {
        for (ui::CheckBox* box : boxes) box->setEnabled(true);
    } else if (level == "Level 3") {
        for (ui::CheckBox* box : boxes) box->setValue(1);
    }
}

void frmEmploye::txtState_Change() {
    // Under two characters nothing happens, so the first letter neither uppercases nor enables
    // Save; at two or more, e.g. "ny", the box holds "NY" and Save is enabled.
    if (core::text::len(txtState.text()) < 2) return;
    txtState.setText(core::text::upper(txtState.text()));
    EnterEditMode();
}

void frmEmploye::txtPath_Change() {
    // A path that names no picture this program can show leaves the photo empty.
    PicBox.setPicture(ui::Picture{});
    if (auto photo = ui::LoadPicture(txtPath.text())) PicBox.setPicture(*photo);
}

// ---- The code's checks ----

std::string codeRefusal(ui::Data& employees, const std::string& code) {
    // While a row is being added no bookmark identifies it, so any stored holder of the code
    // counts as taken; for a stored row its own bookmark is excluded, so saving an employee with
    // his unchanged code is not refused.
    ui::DataRecordset& rows = employees.Recordset();
    std::optional<db::Bookmark> edited;
    if (rows.editMode() != db::EditMode::Adding)
        if (auto at = rows.bookmark()) edited = *at;
    // If the store or the query cannot be opened, the taken check is skipped and only the master
    // code check runs.
    if (auto store = db::Database::open(employees.databaseName())) {
        if (auto holders = store->openRecordset("SELECT szID_no FROM tbEmplo WHERE szID_no = " + db::quote(code))) {
            for (db::Status st = holders->MoveFirst(); st && !holders->eof(); st = holders->MoveNext()) {
                auto at = holders->bookmark();
                if (at && (!edited || *at != *edited)) return kCodeTaken;
            }
        }
    }
    // Checked after the taken check, so a code that is both taken and the master code is reported
    // as taken, which SaveRecord handles without emptying the box.
    if (isMasterAccessCode(employees.databaseName(), code)) return kMasterCodeRefused;
    return {};
}

bool codeFormAccepted(ui::Data& employees, const std::string& code) {
    // Four characters each '0' to '9' pass, e.g. "0042"; "42" or "12a4" fall through to the
    // stored-code test.
    if (code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    ui::DataRecordset& rows = employees.Recordset();
    // A new row, or a shown row without a bookmark, has no stored code to keep, so any other form
    // is refused.
    if (rows.editMode() == db::EditMode::Adding || !rows.bookmark()) return false;
    auto stored = rows.field("szID_no");
    // The stored code is kept only when the box equals it exactly: a row stored with "123" may
    // keep "123" but not become "124".
    return stored && !stored->isNull() && stored->toText() == code;
}

void frmEmploye::datInfor_Validate(int& Action, int& Save) {
    // Save is zero when leaving the row writes nothing, so there is nothing to check.
    if (!Save) return;
    // No was answered to the closing question: the unload goes on and the edits are not written.
    if (dropEditsOnUnload_ && Action == ui::kDataActionUnload) {
        Save = 0;
        return;
    }
    // With no current row the typed boxes become a new row first, so the checks below see an
    // Adding row.
    TakeTypedAsNew();
    // Leaving a row writes its edits: only a code that Save would take goes in, and a stored
    // employee never loses his code to a box that Save's refusal emptied.
    std::string refusal = codeRefusal(datInfor, txtID.text());
    // An empty code is refused with the master-code message for a stored row, or for a new row
    // whose code Save emptied; a fresh new row with an empty code goes on to codeFormAccepted,
    // which refuses it as not four digits.
    if (refusal.empty() && txtID.text().empty() &&
        (datInfor.Recordset().editMode() != db::EditMode::Adding || codeEmptiedByRefusal_))
        refusal = kMasterCodeRefused;
    if (refusal.empty() && !codeFormAccepted(datInfor, txtID.text())) refusal = kCodeNotFourDigits;
    if (refusal.empty()) return;
    ui::MsgBox(refusal);
    if (Action == ui::kDataActionUnload)
        Save = 0;  // an unload cannot be refused here; the edits it would write are dropped
    else
        Action = ui::kDataActionCancel;
}

// ---- Buttons ----

void frmEmploye::cmdNew_Click() {
    // Leaving the row shown can be refused (its edits hold a code Save would refuse).
    if (!datInfor.Recordset().AddNew()) return;
    // A fresh new row has had no code refused yet.
    codeEmptiedByRefusal_ = false;
    txtID.SetFocus();
    // Tells SaveRecord to move to the last row once this one is written.
    cmdNew.setTag(kNewMarker);
    cmdNew.setEnabled(false);
    cmdErase.setEnabled(false);
    cmdFind.setEnabled(false);
}

void FindEmployeeByCode(ui::Data& employees) {
    // An empty answer shows the error and leaves the row shown.
    std::string id = ui::InputBox("Enter Empolyees ID", "Find", "");
    if (id.empty()) {
        ui::MsgBox("Empolyees ID Not Entered", ui::kOKCancel, "ERROR");
        return;
    }
    ui::DataRecordset& rows = employees.Recordset();
    // Empty when no row is current, e.g. an empty file; then nothing is restored after a miss.
    auto before = rows.bookmark();
    // Leaving the row shown runs datInfor_Validate first, and its refusal comes back here as a
    // failed search.
    db::Status found = rows.FindFirst("szID_no = " + db::quote(id));
    if (!found) {
        // A refused code has been told by Validate.
        if (found.error().code != ui::kErrCancelledByValidate) employees.report(found.error());
        return;
    }
    // No match leaves the recordset without a current row: the row shown stays current.
    if (rows.noMatch() && before) (void)rows.setBookmark(*before);
}

bool AskEraseEmployee() {
    // Only a Yes answer leads to the erase.
    ui::Beep();
    return ui::MsgBox("Do you wish to Erase the current Empolyees", ui::kYesNo | ui::kQuestion, "Erase") ==
           ui::MsgBoxResult::Yes;
}

void EraseCurrentEmployee(ui::Data& employees) {
    ui::DataRecordset& rows = employees.Recordset();
    // A refused delete is reported and the position is left alone.
    if (db::Status erased = rows.Delete(); !erased) {
        employees.report(erased.error());
        return;
    }
    // Otherwise MoveNext passes the deleted row, and reaching the end steps back one: erasing the
    // last of three rows shows the second.
    if (rows.eof()) return;
    (void)rows.MoveNext();
    if (rows.eof()) (void)rows.MovePrevious();
}

void frmEmploye::cmdFind_Click() { FindEmployeeByCode(datInfor); }

void frmEmploye::cmdErase_Click() {
    if (AskEraseEmployee()) EraseCurrentEmployee(datInfor);
}

// On an empty employee file no row is current: what was typed there is a new employee, as if New
// had come first, so that Save, the arrows and the screen's closing store it rather than fail.
void frmEmploye::TakeTypedAsNew() {
    // The marker is set only when a new row was started, so SaveRecord moves to the last row after
    // writing it.
    if (datInfor.Recordset().AddNewWithTyped()) cmdNew.setTag(kNewMarker);
}

bool frmEmploye::SaveRecord() {
    TakeTypedAsNew();
    // The refusals differ: a taken code keeps the edits for correction, the master code empties
    // the box and returns to browse mode, and a badly formed code keeps the edits.
    std::string refusal = codeRefusal(datInfor, txtID.text());
    if (refusal == kCodeTaken) {
        ui::MsgBox(refusal);
        return false;
    }
    if (refusal == kMasterCodeRefused) {
        ui::MsgBox(refusal);
        txtID.setText("");
        // With Save disabled by EnterBrowseMode, closing asks no question; the flag still makes
        // datInfor_Validate refuse the emptied code if the row is left.
        codeEmptiedByRefusal_ = true;
        EnterBrowseMode();
        return false;
    }
    if (!codeFormAccepted(datInfor, txtID.text())) {
        ui::MsgBox(kCodeNotFourDigits);
        return false;
    }
    ui::DataRecordset& rows = datInfor.Recordset();
    // A new row is already in add mode and needs only Update; a stored row is put into edit mode
    // first, and a failed Edit skips Update.
    bool adding = rows.editMode() == db::EditMode::Adding;
    db::Status written = adding ? db::Status{} : rows.Edit();
    if (written) written = rows.Update();
    if (!written) {
        // The store refused: the row stays as stored, the edits stay in the boxes.
        if (!adding && datInfor.recordset() && datInfor.recordset()->editMode() == db::EditMode::Editing)
            (void)datInfor.recordset()->CancelUpdate();
        datInfor.report(written.error());
        return false;
    }
    // Only after an added row: the last row is shown and the marker cleared, so a later save of a
    // stored row stays where it is.
    if (cmdNew.tag() == kNewMarker) {
        (void)rows.MoveLast();
        cmdNew.setTag("");
    }
    EnterBrowseMode();
    return true;
}

void frmEmploye::cmdSave_Click() { (void)SaveRecord(); }

void frmEmploye::DropPendingEdit() {
    ui::DataRecordset& rows = datInfor.Recordset();
    if (rows.editMode() == db::EditMode::Adding)
        (void)rows.CancelUpdate();
    else
        datInfor.UpdateControls();
}

void frmEmploye::cmdClose_Click() {
    if (cmdClose.tag() == kBrowseMarker) {
        // Read before Unload, while the screen is still loaded.
        bool fromMenu = tag() == settings::kFromMenu;
        bool closed = Unload();
        // Save refused the code on the way out: the clerk corrects it, the edits stay.
        if (!closed && saveRefusedOnClose_) return;
        // Reached also when the unload failed for another reason, such as Cancel to the closing
        // question: the hub is shown unless the menu opened the screen, and the pending edit is
        // then dropped below.
        if (!fromMenu) ui::forms().byName(kCustomersHub).Show();
        if (closed) return;
    }
    DropPendingEdit();
    EnterBrowseMode();
}

void frmEmploye::Form_QueryUnload(int& Cancel, ui::UnloadMode) {
    // Both flags are reset on each closing attempt, so an earlier answer does not carry over.
    saveRefusedOnClose_ = false;
    dropEditsOnUnload_ = false;
    // With Save disabled no edit is pending, and the screen closes without asking.
    if (!cmdSave.enabled()) return;
    switch (ui::MsgBox("Data has Changes, Save Changes?", ui::kYesNoCancel | ui::kQuestion, caption())) {
        case ui::MsgBoxResult::Yes:
            if (!SaveRecord()) {
                saveRefusedOnClose_ = true;
                Cancel = 1;
            }
            break;
        case ui::MsgBoxResult::No:
            // The unload goes ahead; datInfor_Validate sees the flag and writes nothing.
            dropEditsOnUnload_ = true;
            break;
        // Cancel, or any other answer, keeps the screen open.
        default:
            Cancel = 1;
            break;
    }
}

}  // namespace pelk::shell
