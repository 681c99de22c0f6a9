/*
 * Tests that mouse clicks, typed keys, input-method text and the close box reach a form's handlers
 * in the order a user's actions make them. Each test runs on the Input fixture, which shows
 * frmQtPanel, lets it settle and empties its event record, so take() returns only the test's own
 * events. QTest drives the real Qt widgets, reached through host().widgetOf. Checks then compare
 * the program's control state with the widget's state. Other tests register their own forms for a
 * held picture, a refused close or a covered box.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "platform/qt/form_window.h"
#include "qt_session.h"
#include "test_forms.h"

using namespace pelk;
using pelk::test::frmQtPanel;
using Events = std::vector<std::string>;

namespace {

class Input : public test::QtSession {
protected:
    Input() {
        ui::forms().registerForm<frmQtPanel>("frmQtPanel");
        panel = &ui::forms().get<frmQtPanel>();
        panel->Show();
        settle();
        // Showing and settling log focus and paint events; taking them here lets each test compare
        // only what it caused.
        panel->take();
    }
    QWidget* widget(const ui::Control& c) { return host().widgetOf(c); }
    // The text box's widget holds its QLineEdit as a child, and the covered-box tests show that
    // child can be absent, so this may return null.
    QLineEdit* codeLine() { return widget(panel->txtCode)->findChild<QLineEdit*>(); }
    frmQtPanel* panel;
};

TEST_F(Input, AClickReachesTheHandlerAfterTheFocusHasMoved) {
    ASSERT_EQ(panel->activeControl(), &panel->txtCode) << "the first tab stop has the focus";
    EXPECT_EQ(QApplication::focusWidget(), codeLine()) << "and so has its widget";
    QTest::mouseClick(widget(panel->cmdOK), Qt::LeftButton);
    // The click first moves the focus, so the LostFocus and GotFocus pair comes before the Click.
    EXPECT_EQ(panel->take(), (Events{"txtCode_LostFocus", "cmdOK_GotFocus", "cmdOK_Click"}));
    EXPECT_EQ(panel->activeControl(), &panel->cmdOK);
    EXPECT_EQ(QApplication::focusWidget(), widget(panel->cmdOK));

    // Two clicks on element 2 of the keypad array give two Click(2) events, and no focus events
    // are expected for them.
    QTest::mouseClick(widget(panel->comNumber(2)), Qt::LeftButton);
    QTest::mouseClick(widget(panel->comNumber(2)), Qt::LeftButton);
    EXPECT_EQ(panel->take(), (Events{"comNumber_Click(2)", "comNumber_Click(2)"})) << "a keypad pressed twice";

    QTest::mouseClick(widget(panel->cmdInFrame), Qt::LeftButton);
    EXPECT_EQ(panel->take(), (Events{"cmdInFrame_Click"}));

    // A press released away from the button is no click (the focus has moved all the same).
    QTest::mousePress(widget(panel->cmdOK), Qt::LeftButton);
    // The release at (-30, -30) lies outside the button, so Qt sends no click, but the press has
    // already moved the focus there.
    QTest::mouseRelease(widget(panel->cmdOK), Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_EQ(panel->take(), Events{"cmdOK_GotFocus"});

    // A disabled button takes nothing.
    panel->cmdOK.setEnabled(false);
    // After setEnabled(false) the widget takes no click and gives no focus event, so the record
    // stays empty.
    QTest::mouseClick(widget(panel->cmdOK), Qt::LeftButton);
    EXPECT_EQ(panel->take(), Events{});
}

TEST_F(Input, TypedKeysGoThroughKeyPreviewAndTheBoxsKeyPress) {
    QTest::keyClicks(codeLine(), "ab#1");
    // With key preview, the form sees each key first: 'a' is 97, logged before the box changes.
    // '#' is dropped, so only A, B and 1 each log one Change.
    EXPECT_EQ(panel->txtCode.text(), "AB1") << "upper case from KeyPress, # dropped by the form";
    EXPECT_EQ(codeLine()->text(), "AB1");
    Events events = panel->take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "txtCode_Change"), 3);
    EXPECT_EQ(events.front(), "Form_KeyPress(97)");

    // From "AB1" with the caret at 3, Left puts it at 2 and Backspace removes B, giving "A1" with
    // the caret at 1. Delete then removes the 1 after it.
    QTest::keyClick(codeLine(), Qt::Key_Left);
    QTest::keyClick(codeLine(), Qt::Key_Backspace);
    EXPECT_EQ(panel->txtCode.text(), "A1") << "Backspace takes the character before the caret";
    QTest::keyClick(codeLine(), Qt::Key_Delete);
    EXPECT_EQ(panel->txtCode.text(), "A");
    EXPECT_EQ(codeLine()->cursorPosition(), 1);
    // "A" plus x reaches MaxLength 2, so y and z are refused.
    panel->txtCode.setMaxLength(2);
    QTest::keyClicks(codeLine(), "xyz");
    EXPECT_EQ(panel->txtCode.text(), "AX") << "MaxLength refuses the rest";

    // Tab moves along the tab order, and the keyboard focus with it.
    panel->take();
    QTest::keyClick(codeLine(), Qt::Key_Tab);
    EXPECT_EQ(panel->activeControl(), &panel->cmdOK);
    EXPECT_EQ(QApplication::focusWidget(), widget(panel->cmdOK));
    // Enter on a button clicks it.
    QTest::keyClick(widget(panel->cmdOK), Qt::Key_Return);
    // Return is logged to the form as KeyPress(13) before the button's Click.
    EXPECT_EQ(panel->take(), (Events{"txtCode_LostFocus", "cmdOK_GotFocus", "Form_KeyPress(13)", "cmdOK_Click"}));
    QTest::keyClick(widget(panel->cmdOK), Qt::Key_Backtab);
    EXPECT_EQ(panel->activeControl(), &panel->txtCode);
    screenshot(host().topLevelOf(*panel), "typed");
}

// Ctrl+A chooses the whole text, so the next key replaces it; the box's KeyPress sees no key.
TEST_F(Input, CtrlAChoosesTheWholeText) {
    QTest::keyClicks(codeLine(), "ab1");
    panel->take();
    // The selection is the whole of "AB1", start 0 and length 3. The empty record shows Ctrl+A
    // reaches no KeyPress.
    QTest::keyClick(codeLine(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(panel->txtCode.selStart(), 0);
    EXPECT_EQ(panel->txtCode.selLength(), 3);
    EXPECT_EQ(codeLine()->selectedText(), "AB1");
    EXPECT_EQ(panel->take(), Events{});
    QTest::keyClicks(codeLine(), "c");
    EXPECT_EQ(panel->txtCode.text(), "C");
}

TEST_F(Input, CheckBoxesAndListsChangeThroughTheProgram) {
    // Each click flips the program's value between 1 and 0, and the QCheckBox's checked state
    // follows. The first click also takes the focus from txtCode.
    QTest::mouseClick(widget(panel->chkPaid), Qt::LeftButton);
    EXPECT_EQ(panel->chkPaid.value(), 1);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(widget(panel->chkPaid))->isChecked());
    QTest::mouseClick(widget(panel->chkPaid), Qt::LeftButton);
    EXPECT_EQ(panel->chkPaid.value(), 0);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(widget(panel->chkPaid))->isChecked());

    auto* rooms = qobject_cast<QListWidget*>(widget(panel->lstRooms));
    // The row's rectangle is in viewport coordinates, so the click goes to the viewport at its
    // centre.
    QRect second = rooms->visualItemRect(rooms->item(1));
    QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(panel->lstRooms.listIndex(), 1);
    EXPECT_EQ(rooms->currentRow(), 1);
    // Down moves from row 1 to row 2, whose text is "103". Both the mouse and the key log
    // lstRooms_Click.
    QTest::keyClick(rooms, Qt::Key_Down);
    EXPECT_EQ(panel->lstRooms.text(), "103");
    EXPECT_EQ(panel->take(),
              (Events{"txtCode_LostFocus", "chkPaid_Click", "chkPaid_Click", "lstRooms_Click", "lstRooms_Click"}));
}

// A picture button hides itself while it is held; its release still comes to it.
class frmQtPress : public ui::Form {
public:
    frmQtPress() {
        Move(0, 0, 3000, 3000);
        setBackColor(test::kLightGreen);
        Image2.Move(300, 420, 1095, 960);
        // ImgPassw is made after Image2 and its rectangle covers Image2's, so it lies on top.
        ImgPassw.Move(150, 300, 1365, 1185);
        // Hiding itself on the press uncovers Image2 while the button is held.
        ImgPassw.onMouseDown(ui::Control::Handler([this] {
            ImgPassw.setVisible(false);
            ui::Beep();
            events.push_back("ImgPassw_MouseDown");
        }));
        ImgPassw.onMouseUp(ui::Control::Handler([this] {
            ImgPassw.setVisible(true);
            events.push_back("ImgPassw_MouseUp");
        }));
        Image2.onMouseUp(ui::Control::Handler([this] { events.push_back("Image2_MouseUp"); }));
    }
    ui::Image Image2{this, "Image2"};
    ui::Image ImgPassw{this, "ImgPassw"};
    std::vector<std::string> events;
};

TEST_F(Input, APictureButtonHeldHidesAndItsReleaseComesBack) {
    ui::forms().registerForm<frmQtPress>("frmQtPress");
    auto& f = ui::forms().get<frmQtPress>();
    f.Show();
    settle();
    QWidget* upper = widget(f.ImgPassw);
    QWidget* canvas = host().canvasOf(f);
    EXPECT_EQ(canvas->childAt(QPoint(40, 50)), upper) << "the later image lies over the earlier one";
    QTest::mousePress(upper, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(upper->isVisible());
    EXPECT_EQ(canvas->childAt(QPoint(40, 50)), widget(f.Image2)) << "the pressed picture shows";
    // The release is sent to the canvas over Image2, yet ImgPassw still gets its MouseUp and
    // Image2 gets none.
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_TRUE(upper->isVisible());
    EXPECT_EQ(f.events, (Events{"ImgPassw_MouseDown", "ImgPassw_MouseUp"}));
}

// The close box unloads the form as the user closing it does; Form_QueryUnload can refuse.
class frmQtRefuse : public ui::Form {
public:
    frmQtRefuse() { Move(0, 0, 3000, 2000); }
    // Each call records its mode, and refuse, while true, sets cancel and keeps the form loaded.
    void Form_QueryUnload(int& cancel, ui::UnloadMode mode) override {
        modes.push_back(static_cast<int>(mode));
        cancel = refuse;
    }
    bool refuse = true;
    std::vector<int> modes;
};

TEST_F(Input, TheCloseBoxAsksTheForm) {
    ui::forms().registerForm<frmQtRefuse>("frmQtRefuse");
    auto& f = ui::forms().get<frmQtRefuse>();
    f.Show();
    settle();
    QWidget* window = host().topLevelOf(f);
    window->close();
    settle();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(window->isVisible());
    // The close box calls QueryUnload once, with mode 0.
    EXPECT_EQ(f.modes, std::vector<int>{0}) << "vbFormControlMenu";
    f.refuse = false;
    window->close();
    // No settle comes between this close and the checks, so the unload and the window's removal
    // are done within close itself.
    EXPECT_FALSE(ui::forms().isLoaded<frmQtRefuse>());
    EXPECT_EQ(host().topLevelOf(f), nullptr);
}

}  // namespace

// A box of one line that lies under a button makes its line only once it is uncovered and paints:
// the text and selection the program gave it meanwhile are there, and a typed key replaces the
// selection.
class frmQtCovered : public ui::Form {
public:
    frmQtCovered() {
        Move(0, 0, 4800, 2400);
        txtName.Move(300, 300, 2400, 375);
        // The button's rectangle, from 150 to 2850 across and 150 to 850 down, wholly covers the
        // box's, from 300 to 2700 and 300 to 675.
        cmdOver.Move(150, 150, 2700, 700);
        cmdOver.setCaption("Over");
    }
    ui::TextBox txtName{this, "txtName"};
    ui::CommandButton cmdOver{this, "cmdOver"};
};

TEST_F(Input, ABoxUncoveredLaterShowsWhatTheProgramGaveItAndTakesKeys) {
    ui::forms().registerForm<frmQtCovered>("frmQtCovered");
    auto& form = ui::forms().get<frmQtCovered>();
    form.txtName.setText("Smith");
    form.txtName.setSelStart(1);
    // Start 1 with length 3 in "Smith" chooses "mit", which the line must show once it exists.
    form.txtName.setSelLength(3);
    form.Show();
    form.txtName.SetFocus();
    settle();
    QWidget* box = widget(form.txtName);
    ASSERT_TRUE(box);
    // Under the button the box never paints, so it has made no QLineEdit yet.
    EXPECT_EQ(box->findChild<QLineEdit*>(), nullptr) << "covered, it has not painted";
    form.cmdOver.setVisible(false);
    settle();
    QWidget* window = host().topLevelOf(form);
    QImage shot = screenshot(window, "input_box_uncovered");
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_TRUE(line) << "uncovered, it paints and makes its line";
    EXPECT_EQ(line->text(), "Smith");
    EXPECT_EQ(line->selectedText(), "mit");
    EXPECT_EQ(QApplication::focusWidget(), line) << "the focus moved on to it";
    // "o" replaces the chosen "mit", so "Smith" becomes "S" + "o" + "h".
    QTest::keyClicks(line, "o");
    EXPECT_EQ(form.txtName.text(), "Soh");
}

// Text an input method commits (a composed letter, an on-screen keyboard) reaches a box that has
// not made its line yet as a typed key does.
TEST_F(Input, TextAnInputMethodCommitsReachesABoxNotYetPainted) {
    ui::forms().registerForm<frmQtCovered>("frmQtCovered");
    auto& form = ui::forms().get<frmQtCovered>();
    form.Show();
    form.txtName.SetFocus();
    settle();
    QWidget* box = widget(form.txtName);
    ASSERT_EQ(box->findChild<QLineEdit*>(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // The box is the focus widget itself, with no line inside, so it must take input-method events
    // itself.
    EXPECT_TRUE(box->testAttribute(Qt::WA_InputMethodEnabled)) << "an input method may send it text";
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("é"));
    // The commit is sent straight to the box, and its text reaches txtName as a typed key does.
    QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
    EXPECT_EQ(form.txtName.text(), "é");
}
