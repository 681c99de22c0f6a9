#pragma once

#include <string>
#include <string_view>

#include "platform/ui/ui.h"

namespace pelk::settings {

// What a size question (mode "0") or an option question (mode "7") was answered with. The box
// hands it back to the screen that asked, which writes it into its own controls.
struct ChoiceAnswer {
    std::string size;  // "M", "L" or "XL"; empty for the base price
    int option = 0;    // the option chosen, 1 to 6; 0 when none was
};

// The choice box: a screen sets the mode in its Tag (and, for sizes and options, the captions of
// the buttons it wants) and shows it waiting. A deleting question answers into a control of the
// asking screen; a size or option question answers with a value (AskChoice). Every answer sets
// the box's Tag to "0" and unloads it, so each question starts from the design state.
class frmMsgbox : public ui::Form {
public:
    frmMsgbox();

    ui::Label lblMsg{this, "lblMsg"};
    ui::Label lblC{this, "lblC"};
    ui::CommandButton cmdS{this, "cmdS"};
    ui::CommandButton cmdM{this, "cmdM"};
    ui::CommandButton cmdOpt5{this, "cmdOpt5"};
    ui::CommandButton cmdYes{this, "cmdYes"};
    ui::CommandButton cmdNo{this, "cmdNo"};
    ui::CommandButton cmdOpt6{this, "cmdOpt6"};
    ui::TextBox txtSprice{this, "txtSprice"};
    ui::TextBox txtMprice{this, "txtMprice"};
    ui::TextBox txtPrice{this, "txtPrice"};
    ui::TextBox txtLprice{this, "txtLprice"};

    // The asking screen's control whose Tag takes the "Yes" of a deleting question. The box
    // clears it when it opens and writes nowhere else, so no other screen reads this answer.
    void setAnswerControl(ui::Control& control);
    // Where a size or option answer goes; the asker's own, for the length of the question.
    void setChoiceAnswer(ChoiceAnswer* answer) { choiceAnswer_ = answer; }

    void Form_Load() override;
    void Form_Activate() override;
    void cmdS_Click();
    void cmdM_Click();
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdOpt5_Click();
    void cmdOpt6_Click();

private:
    // Writes "Yes" into the asking screen's answer control (modes "3" and "4").
    void answerYes();
    // Mode "0": the size chosen ("M", "L", "XL").
    void answerSize(const char* size);
    // Mode "7": the option chosen, 1 to 6.
    void answerOption(int option);
    // Every answer ends so.
    void close();

    // The answer control, found again by name when written, so that an asking screen unloaded
    // in the meantime is never touched.
    ui::Control* answerControl() const;
    std::string answerForm_, answerName_;
    int answerIndex_ = -1;
    ChoiceAnswer* choiceAnswer_ = nullptr;
};

// Asks a size (mode "0") or option (mode "7") question on the box as the asking screen captioned
// it, waiting, and returns the answer; a box closed otherwise answers nothing.
ChoiceAnswer AskChoice(std::string_view mode);

}  // namespace pelk::settings
