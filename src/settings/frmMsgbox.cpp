/*
 * A modal question box whose mode arrives as its Tag before it is shown. Form_Activate reads that
 * mode to set captions, copy size prices or widen the form, then shows only the buttons that carry
 * a caption. Each click handler turns the clicked button into an answer for the current mode and
 * ends with close(). A deleting question writes "Yes" into the asking screen's control, looked up
 * again by form name, control name and index. A size or option question writes into a ChoiceAnswer
 * that AskChoice owns for the length of the modal Show.
 */
#include "settings/frmMsgbox.h"

#include <array>
#include <initializer_list>
#include <string>

#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/common.h"
#include "settings/handoffs.h"
#include "settings/store_settings.h"

namespace pelk::settings {

namespace {

// One deleting question: the Tag mode it answers, its English text, and the second-language line
// used only when the language switch is on.
struct DeletingQuestion {
    const char* mode;
    const char* question;
    const char* secondLanguage;
};
constexpr DeletingQuestion kDeletingQuestions[] = {
    {"2", "Delete Files.", "削除质料"},
    {"3", "Delete Customers Information.", "削除顾客质料"},
    {"4", "Delete Training Invoices.", "削除培训期间的收据"},
};

// A control of another screen by name, when that screen is registered (referring to it loads it,
// as the legacy reference did). The menu editor, whose size labels the box copies, is a later
// part's.
ui::Control* controlOf(const HandoffTarget& target) {
    if (!ui::forms().isRegistered(target.form)) return nullptr;
    return ui::forms().byName(target.form).control(target.control);
}

// All buttons start hidden. The design width of 4335 holds two button columns; the option column
// at x 4440 lies outside it until mode "7" widens the form.
const ui::FormDesign kDesign{
    {{"Caption", "Form1"},
     {"BorderStyle", 3},
     {"ControlBox", false},
     {"MinButton", false},
     {"MaxButton", false},
     {"Width", 4335},
     {"Height", 2835}},
    {
        {"lblMsg", {120, 120, 3975, 495}, {{"BackColor", ui::color::kWhite}, {"Font", ui::font::kSans12Bold}}},
        {"lblC", {120, 600, 3975, 495}, {{"BackColor", ui::color::kWhite}, {"Font", ui::font::kSans12Bold}}},
        {"cmdS",
         {120, 120, 1815, 975},
         {{"Style", 1}, {"BackColor", ui::color::kOrange}, {"Font", ui::font::kSans13Bold}, {"Visible", false}}},
        {"cmdM",
         {2280, 120, 1815, 975},
         {{"Style", 1}, {"BackColor", ui::color::kMidYellow}, {"Font", ui::font::kSans13Bold}, {"Visible", false}}},
        {"cmdOpt5",
         {4440, 120, 1815, 975},
         {{"Style", 1}, {"BackColor", ui::color::kOrange}, {"Font", ui::font::kSans13Bold}, {"Visible", false}}},
        {"cmdYes",
         {120, 1320, 1815, 975},
         {{"Style", 1}, {"BackColor", ui::color::kMidYellow}, {"Font", ui::font::kSans13Bold}, {"Visible", false}}},
        {"cmdNo",
         {2280, 1320, 1815, 975},
         {{"Style", 1}, {"BackColor", ui::color::kOrange}, {"Font", ui::font::kSans13Bold}, {"Visible", false}}},
        {"cmdOpt6",
         {4440, 1320, 1815, 975},
         {{"Style", 1}, {"BackColor", ui::color::kMidYellow}, {"Font", ui::font::kSans13Bold}, {"Visible", false}}},
        {"txtSprice",
         {150, 150, 495, 285},
         {{"BackColor", ui::color::kOrange}, {"Font", ui::font::kDialogBold}, {"Visible", false}}},
        {"txtMprice",
         {2310, 150, 495, 285},
         {{"BackColor", ui::color::kMidYellow}, {"Font", ui::font::kDialogBold}, {"Visible", false}}},
        {"txtPrice",
         {150, 1350, 495, 285},
         {{"BackColor", ui::color::kMidYellow}, {"Font", ui::font::kDialogBold}, {"Visible", false}}},
        {"txtLprice",
         {2320, 1350, 495, 285},
         {{"BackColor", ui::color::kOrange}, {"Font", ui::font::kDialogBold}, {"Visible", false}}},
    }};

}  // namespace

frmMsgbox::frmMsgbox() {
    ui::applyDesign(*this, kDesign);
    // Centres the box on the screen with integer halves; for example, a 12000-wide screen gives a
    // left edge of (12000 - 4335) / 2 = 3832.
    Move((ui::screen().width() - width()) / 2, (ui::screen().height() - height()) / 2);

    cmdS.onClick([this] { cmdS_Click(); });
    cmdM.onClick([this] { cmdM_Click(); });
    cmdYes.onClick([this] { cmdYes_Click(); });
    cmdNo.onClick([this] { cmdNo_Click(); });
    cmdOpt5.onClick([this] { cmdOpt5_Click(); });
    cmdOpt6.onClick([this] { cmdOpt6_Click(); });
}

void frmMsgbox::setAnswerControl(ui::Control& control) {
    answerForm_ = control.form().name();
    answerName_ = control.name();
    answerIndex_ = control.index();
}

ui::Control* frmMsgbox::answerControl() const {
    // An empty form name means no answer control was set, as in a size or option question, so
    // nothing is written.
    if (answerForm_.empty()) return nullptr;
    ui::Form* asking = ui::forms().find(answerForm_);
    return asking ? asking->control(answerName_, answerIndex_) : nullptr;
}

void frmMsgbox::Form_Load() { setBackColor(kWhite); }

void frmMsgbox::Form_Activate() {
    const std::string& mode = tag();
    // Only the answer to this question counts.
    if (ui::Control* answer = answerControl()) answer->setTag("");
    // Mode "0" copies each size label's property from the menu editor; a price whose box or label
    // is not found is skipped.
    if (mode == "0") {
        // Each price box here is named as the editor's it shows.
        for (const HandoffTarget& price : kMenuPrices) {
            ui::Control* box = control(price.control);
            ui::Control* sizeLabel = controlOf(price);
            if (box && sizeLabel) box->setProperty(price.property, sizeLabel->property(price.property));
        }
    }
    // A mode matching no entry changes no caption. When the switch is off, lblC keeps whatever
    // caption it already had.
    for (const DeletingQuestion& q : kDeletingQuestions) {
        if (mode != q.mode) continue;
        lblMsg.setCaption(q.question);
        if (storeSettings().languageSwitchEnabled) {
            lblC.setCaption(q.secondLanguage);
            cmdYes.setCaption("Del 消除");
            cmdNo.setCaption("No 保留");
        } else {
            cmdYes.setCaption("Del");
            cmdNo.setCaption("No");
        }
    }
    if (mode == "6") {
        cmdYes.setCaption("Add to last Order");
        cmdNo.setCaption("New Order");
    }
    if (mode == "7") {
        // Only an option button the asker captioned is shown. Width 6464 fits its column, since
        // 4440 + 1815 = 6255.
        for (ui::CommandButton* option : {&cmdOpt5, &cmdOpt6}) {
            if (option->caption().empty()) continue;
            option->setVisible(true);
            setWidth(6464);
        }
    }
    // The four fixed buttons are shown exactly when captioned. That is why the Yes and No captions
    // set above make those buttons appear.
    for (ui::CommandButton* b : {&cmdS, &cmdM, &cmdYes, &cmdNo}) b->setVisible(!b->caption().empty());
    Refresh();
}

void frmMsgbox::answerYes() {
    // A named answer control takes precedence. Mode "4" falls back to the order book's reset
    // control only when no control was named.
    if (ui::Control* answer = answerControl()) {
        answer->setTag("Yes");
    } else if (tag() == "4") {
        // The order book screen asks without naming its control; its Fresh button takes the answer.
        if (ui::Control* reset = controlOf(kResetAnswer)) reset->setTag("Yes");
    }
}

void frmMsgbox::answerSize(const char* size) {
    // With no ChoiceAnswer attached, as when the box is shown without AskChoice, the answer is
    // dropped.
    if (choiceAnswer_) choiceAnswer_->size = size;
}

void frmMsgbox::answerOption(int option) {
    if (choiceAnswer_) choiceAnswer_->option = option;
}

void frmMsgbox::close() {
    setTag("0");
    Unload();
}

// Mode "0" maps cmdS, cmdM and cmdNo to "M", "L" and "XL"; cmdYes leaves the size empty. Mode "7"
// numbers cmdS, cmdM, cmdYes, cmdNo, cmdOpt5 and cmdOpt6 as options 1 to 6.
void frmMsgbox::cmdS_Click() {
    if (tag() == "0") answerSize("M");
    if (tag() == "7") answerOption(1);
    close();
}

void frmMsgbox::cmdM_Click() {
    if (tag() == "0") answerSize("L");
    if (tag() == "7") answerOption(2);
    close();
}

void frmMsgbox::cmdYes_Click() {
    if (tag() == "7") answerOption(3);
    if (tag() == "3" || tag() == "4") answerYes();
    close();
}

void frmMsgbox::cmdNo_Click() {
    if (tag() == "0") answerSize("XL");
    if (tag() == "7") answerOption(4);
    close();
}

void frmMsgbox::cmdOpt5_Click() {
    if (tag() == "7") answerOption(5);
    close();
}

void frmMsgbox::cmdOpt6_Click() {
    if (tag() == "7") answerOption(6);
    close();
}

bool AskChoiceBox(std::string_view mode, ui::Control& answerControl) {
    // The answer control is set before Show, and Form_Activate clears its Tag. The result is true
    // only if this showing wrote "Yes"; any other way of closing returns false.
    frmMsgbox& box = ui::forms().get<frmMsgbox>();
    box.setAnswerControl(answerControl);
    box.setTag(std::string(mode));
    box.Show(ui::kModal);
    return answerControl.tag() == "Yes";
}

ChoiceAnswer AskChoice(std::string_view mode) {
    ChoiceAnswer answer;
    frmMsgbox& box = ui::forms().get<frmMsgbox>();
    // The answer lives on this function's stack, so the box may write into it only while the modal
    // Show is waiting.
    box.setChoiceAnswer(&answer);
    box.setTag(std::string(mode));
    box.Show(ui::kModal);
    // A box hidden without an answer stays loaded: it must not keep this answer's place.
    if (frmMsgbox* still = ui::forms().find<frmMsgbox>()) still->setChoiceAnswer(nullptr);
    return answer;
}

}  // namespace pelk::settings
