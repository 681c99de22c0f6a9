// The choice box frmMsgbox in each of its modes, with stand-ins for the screens that ask.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "settings/common.h"
#include "settings/frmInfor.h"
#include "settings/frmMsgbox.h"
#include "support/screens.h"

namespace pelk::settings {
namespace {

// The item lists editor's size labels.
class frmSetMenu : public ui::Form {
public:
    frmSetMenu() {
        txtSprice.setText("M-");
        txtMprice.setText("L-");
        txtLprice.setText("XL-");
    }
    ui::TextBox txtSprice{this, "txtSprice"};
    ui::TextBox txtMprice{this, "txtMprice"};
    ui::TextBox txtPrice{this, "txtPrice"};
    ui::TextBox txtLprice{this, "txtLprice"};
};

// Two screens that renew their stores after a question in mode "3".
class frmCustmrTr : public ui::Form {
public:
    ui::Image imgRenew{this, "imgRenew"};
};
class frmRepRemv : public ui::Form {
public:
    ui::Image imgRenew{this, "imgRenew"};
};

class ChoiceBox : public test::ScreenTest {
protected:
    ChoiceBox() {
        ui::forms().registerForm<frmSetMenu>("frmSetMenu");
        ui::forms().registerForm<frmCustmrTr>("frmCustmrTr");
        ui::forms().registerForm<frmRepRemv>("frmRepRemv");
    }
    frmMsgbox& box() { return ui::forms().get<frmMsgbox>(); }
    // Asks in `mode` as a size or option question, presses `button` inside the wait.
    ChoiceAnswer ask(const std::string& mode, ui::CommandButton frmMsgbox::*button) {
        host().whileWaiting([this, button] {
            shown_ = visibleButtons();
            ui::input::click(box().*button);
        });
        return AskChoice(mode);
    }
    std::string visibleButtons() {
        std::string all;
        for (ui::CommandButton* b :
             {&box().cmdS, &box().cmdM, &box().cmdOpt5, &box().cmdYes, &box().cmdNo, &box().cmdOpt6})
            if (b->visible()) all += (all.empty() ? "" : " ") + b->name() + "=" + b->caption();
        return all;
    }
    void secondLanguage(bool on) {
        auto doza = db::Database::open(os::programPath("DOZA98.mdb"));
        ASSERT_TRUE(doza->execute(std::string("UPDATE tbSet SET cmdEtoC = ") + (on ? "1" : "0")).ok());
    }
    std::string shown_;
};

// The switch is frmInfor.cmdEtoC, which a load leaves enabled exactly when the stored option is 0.
TEST_F(ChoiceBox, DeletingQuestionsShowTheSecondLanguageWhileItsSwitchIsOn) {
    struct Case {
        const char* mode;
        bool storedOption;
        const char *question, *secondLine, *buttons;
    };
    for (const Case& c :
         {Case{"4", true, "Delete Training Invoices.", "", "cmdYes=Del cmdNo=No"},
          Case{"4", false, "Delete Training Invoices.", "削除培训期间的收据", "cmdYes=Del 消除 cmdNo=No 保留"},
          Case{"3", false, "Delete Customers Information.", "削除顾客质料", "cmdYes=Del 消除 cmdNo=No 保留"},
          Case{"2", true, "Delete Files.", "", "cmdYes=Del cmdNo=No"},
          Case{"2", false, "Delete Files.", "削除质料", "cmdYes=Del 消除 cmdNo=No 保留"}}) {
        secondLanguage(c.storedOption);
        std::string question, line;
        box().setTag(c.mode);
        host().whileWaiting([&] {
            question = box().lblMsg.caption();
            line = box().lblC.caption();
            shown_ = visibleButtons();
            EXPECT_EQ(box().backColor(), 0xFFFFFF);
            ui::input::click(box().cmdNo);
        });
        box().Show(ui::kModal);
        EXPECT_EQ(question, c.question) << c.mode;
        EXPECT_EQ(line, c.secondLine) << c.mode << c.storedOption;
        EXPECT_EQ(shown_, c.buttons) << c.mode << c.storedOption;
        EXPECT_FALSE(ui::forms().isLoaded<frmMsgbox>());
        // The holder read the switch when it loaded; the next store change needs a fresh one.
        ui::Unload<frmInfor>();
    }
}

TEST_F(ChoiceBox, AYesReachesOnlyTheScreenThatAsked) {
    frmCustmrTr& customers = ui::forms().get<frmCustmrTr>();
    frmRepRemv& removed = ui::forms().get<frmRepRemv>();
    host().whileWaiting([this] { ui::input::click(box().cmdYes); });
    EXPECT_TRUE(AskChoiceBox("3", customers.imgRenew));
    EXPECT_EQ(customers.imgRenew.tag(), "Yes");
    EXPECT_EQ(removed.imgRenew.tag(), "");
    EXPECT_FALSE(ui::forms().isLoaded<frmMsgbox>());

    // A "No" after an earlier "Yes" is a no: the box clears the answer when it opens.
    host().whileWaiting([this] { ui::input::click(box().cmdNo); });
    EXPECT_FALSE(AskChoiceBox("3", customers.imgRenew));
    EXPECT_EQ(customers.imgRenew.tag(), "");

    host().whileWaiting([this] { ui::input::click(box().cmdYes); });
    EXPECT_TRUE(AskChoiceBox("4", removed.imgRenew));
    EXPECT_EQ(removed.imgRenew.tag(), "Yes");
    EXPECT_EQ(customers.imgRenew.tag(), "");
}

TEST_F(ChoiceBox, EveryAnswerLeavesTheBoxUnloadedWithTheModeZero) {
    frmMsgbox* answered = nullptr;
    box().setTag("6");
    host().whileWaiting([&] {
        shown_ = visibleButtons();
        answered = &box();
        ui::input::click(box().cmdYes);
        EXPECT_EQ(answered->tag(), "0");
    });
    box().Show(ui::kModal);
    EXPECT_EQ(shown_, "cmdYes=Add to last Order cmdNo=New Order");
    EXPECT_FALSE(ui::forms().isLoaded<frmMsgbox>());
    // The next reference is a fresh box with no mode.
    EXPECT_EQ(box().tag(), "");
    EXPECT_FALSE(box().cmdYes.visible());

    // A mode the box does not know lays out nothing: the captioned buttons show and answer nothing.
    box().cmdM.setCaption("Maybe");
    const ChoiceAnswer unknown = ask("8", &frmMsgbox::cmdM);
    EXPECT_EQ(shown_, "cmdM=Maybe");
    EXPECT_EQ(unknown.size, "");
    EXPECT_EQ(unknown.option, 0);
}

TEST_F(ChoiceBox, ASizeQuestionAnswersWithTheSizeChosen) {
    // An item with prices for sizes 2 and 3 only.
    for (auto [button, size] : {std::pair{&frmMsgbox::cmdYes, ""}, std::pair{&frmMsgbox::cmdNo, "XL"}}) {
        box().cmdM.setCaption("$7.00");
        box().cmdNo.setCaption("$8.00");
        box().txtMprice.setVisible(true);
        box().txtLprice.setVisible(true);
        box().cmdYes.setCaption("$6.00");
        std::string label;
        host().whileWaiting([&] {
            shown_ = visibleButtons();
            label = box().txtMprice.text() + "|" + box().txtLprice.text() + "|" + box().txtSprice.text();
            ui::input::click(box().*button);
        });
        const ChoiceAnswer answer = AskChoice("0");
        EXPECT_EQ(shown_, "cmdM=$7.00 cmdYes=$6.00 cmdNo=$8.00");
        EXPECT_EQ(label, "L-|XL-|M-");
        // The base price answers no size.
        EXPECT_EQ(answer.size, size);
        EXPECT_EQ(answer.option, 0);
        EXPECT_FALSE(ui::forms().isLoaded<frmMsgbox>());
    }
    box().cmdS.setCaption("$5.00");
    EXPECT_EQ(ask("0", &frmMsgbox::cmdS).size, "M");
    box().cmdM.setCaption("$7.00");
    EXPECT_EQ(ask("0", &frmMsgbox::cmdM).size, "L");
}

TEST_F(ChoiceBox, AnOptionQuestionAnswersWithTheOptionsNumberAndWidensForTheThirdColumn) {
    double narrow = box().width();
    box().cmdS.setCaption("Small");
    box().cmdM.setCaption("Spicy");
    box().cmdYes.setCaption("No Onion");
    box().cmdOpt5.setCaption("Extra Egg");
    double width = 0;
    host().whileWaiting([&] {
        shown_ = visibleButtons();
        width = box().width();
        ui::input::click(box().cmdOpt5);
    });
    ChoiceAnswer answer = AskChoice("7");
    EXPECT_EQ(shown_, "cmdS=Small cmdM=Spicy cmdOpt5=Extra Egg cmdYes=No Onion");
    EXPECT_DOUBLE_EQ(width, 6464);
    EXPECT_EQ(answer.option, 5);
    EXPECT_EQ(answer.size, "");

    // Two options: the box keeps its width. A caption on cmdOpt6 alone widens it.
    box().cmdS.setCaption("Small");
    box().cmdM.setCaption("Spicy");
    host().whileWaiting([&] {
        width = box().width();
        ui::input::click(box().cmdS);
    });
    EXPECT_EQ(AskChoice("7").option, 1);
    EXPECT_DOUBLE_EQ(width, narrow);

    box().cmdOpt6.setCaption("Well Done");
    host().whileWaiting([&] {
        shown_ = visibleButtons();
        width = box().width();
        ui::input::click(box().cmdOpt6);
    });
    EXPECT_EQ(AskChoice("7").option, 6);
    EXPECT_EQ(shown_, "cmdOpt6=Well Done");
    EXPECT_DOUBLE_EQ(width, 6464);

    // Each button stands for its option.
    for (auto [button, option] :
         {std::pair{&frmMsgbox::cmdM, 2}, std::pair{&frmMsgbox::cmdYes, 3}, std::pair{&frmMsgbox::cmdNo, 4}}) {
        (box().*button).setCaption("Hot");
        EXPECT_EQ(ask("7", button).option, option);
    }
}

// A box hidden by other code ends the wait without an answer: the item takes its base price and no
// option. The box stays loaded; a later press closes it and answers into nothing the asker holds.
TEST_F(ChoiceBox, ABoxLeftWithoutAnAnswerAnswersNothing) {
    box().cmdS.setCaption("$5.00");
    host().whileWaiting([this] { box().Hide(); });
    const ChoiceAnswer none = AskChoice("0");
    EXPECT_EQ(none.size, "");
    EXPECT_EQ(none.option, 0);
    ASSERT_TRUE(ui::forms().isLoaded<frmMsgbox>());
    box().cmdS_Click();
    EXPECT_FALSE(ui::forms().isLoaded<frmMsgbox>());
    EXPECT_EQ(none.size, "");
}

}  // namespace
}  // namespace pelk::settings
