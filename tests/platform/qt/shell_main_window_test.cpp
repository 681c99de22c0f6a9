// The program's own main window on the Qt host: a clerk logs in on the keypad and the main window
// shows its menus and the main button panel inside it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/os/files.h"
#include "platform/os/master_code.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "platform/ui/runtime.h"
#include "qt_session.h"
#include "settings/frmNWSetin.h"
#include "settings/frmSetPtr.h"
#include "setup/frmRegister.h"
#include "setup/frmRegister0.h"
#include "setup/frmRegister1.h"
#include "setup/frmRegister2.h"
#include "setup/frmRegister2b.h"
#include "shell/frmMain.h"
#include "shell/frmMainButn.h"
#include "shell/frmPassword.h"
#include "shell/frmShutdown.h"

using namespace pelk;
using namespace pelk::test;

namespace {

class ShellWindows : public QtSession {
protected:
    ShellWindows() {
        installProgram();
        ui::program().registerForms();
        db::Catalogue::instance().clear();
    }
    ~ShellWindows() override { db::Catalogue::instance().clear(); }
    // A station set up before: its stores and its master access code are there, so its start has
    // nothing to tell.
    static void setUpStation() {
        ui::program().declareStores();
        ASSERT_TRUE(db::Catalogue::instance().ensureStores().empty());
        ASSERT_TRUE(os::markSetupDone());
        test::keepMasterCode();
    }
    // Every message box shown until the screens have been still for a while (the work left for
    // after the first paint waits at most a quarter of a second), answered with its first button.
    static QStringList boxesShown() {
        QStringList shown;
        QElapsedTimer still;
        still.start();
        // Answered from a timer: a box waits in an event loop of its own.
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                shown << box->text();
                box->buttons().front()->click();
                still.restart();
            }
        });
        answer.start();
        while (still.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        answer.stop();
        settle();
        return shown;
    }
    // The four digits a message told as the station's new master access code.
    static std::string codeTold(const QStringList& told) {
        QRegularExpressionMatch m;
        if (told.size() != 1 ||
            !(m = QRegularExpression("master access code is (?:now )?([0-9]{4})\\.").match(told[0])).hasMatch())
            ADD_FAILURE() << "one code told: " << told.join(" | ").toStdString();
        return m.hasMatch() ? m.captured(1).toStdString() : std::string();
    }
    // Adds an employee with `code` at `level` to the employee file of the program folder.
    static void addEmployee(const std::string& code, const std::string& level) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(os::mapPath(os::programPath("Infor.mdb")).c_str(), &db), SQLITE_OK);
        std::string sql = "INSERT INTO tbEmplo (szID_no, szLevel_nu) VALUES ('" + code + "', '" + level + "')";
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    // The station's master access code, digit by digit.
    static std::vector<int> masterDigits() {
        std::vector<int> digits;
        for (char c : std::string(test::kTestMasterCode)) digits.push_back(c - '0');
        return digits;
    }
};

TEST_F(ShellWindows, ALogInShowsTheMainWindowWithItsPanel) {
    setUpStation();
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    settle();
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    screenshot(host().topLevelOf(*login), "shell_login");

    // The master access code on the keypad.
    for (int digit : masterDigits()) {
        QTest::mouseClick(host().widgetOf(login->comNumber(digit)), Qt::LeftButton);
        settle();
    }
    ASSERT_FALSE(ui::forms().isLoaded<shell::frmPassword>());
    auto& main = *ui::forms().find<shell::frmMain>();
    EXPECT_EQ(main.tag(), "Level 3");
    QMainWindow* window = host().mainWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    QStringList titles;
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Windows", "&Maintain", "&Reports", "&Settings", "&Tools", "&Help"}));
    auto* area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_TRUE(area);
    auto& panel = *ui::forms().find<shell::frmMainButn>();
    QWidget* panelWindow = host().topLevelOf(panel);
    ASSERT_TRUE(panelWindow);
    EXPECT_TRUE(panelWindow->isVisible());
    EXPECT_TRUE(area->subWindowList().contains(qobject_cast<QMdiSubWindow*>(panelWindow)));
    screenshot(window, "shell_main_window");
}

// The code box lies wholly under the keypad: the screen paints without making its line (whose
// font the paint does not need), the box holds the focus all the same, and a code typed on the
// keyboard signs in.
TEST_F(ShellWindows, TheCodeBoxUnderTheKeypadMakesNoLineYetATypedCodeSignsIn) {
    setUpStation();
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    settle();
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    QWidget* box = host().widgetOf(login->txtPassword);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->findChild<QLineEdit*>(), nullptr) << "a box nobody can see has no line to lay out";
    settleUntil([box] { return QApplication::focusWidget() == box; });
    ASSERT_EQ(QApplication::focusWidget(), box) << "but it has the focus";

    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(test::kTestMasterCode));
    settle();
    EXPECT_FALSE(ui::forms().isLoaded<shell::frmPassword>());
    ASSERT_TRUE(ui::forms().find<shell::frmMain>());
    EXPECT_EQ(ui::forms().find<shell::frmMain>()->tag(), "Level 3");
}

// After the message for an employee without a level, whether the code came from the keyboard or
// the keypad, the next code typed on the keyboard, where the focus is, signs in.
TEST_F(ShellWindows, AfterTheNoLevelMessageTheNextCodeTypedSignsIn) {
    setUpStation();
    addEmployee("5555", "");
    addEmployee("1111", "Level 1");
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    EXPECT_EQ(boxesShown(), QStringList{});
    // The message waits in an event loop of its own, inside the key or touch that raised it.
    QStringList told;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            told << box->text();
            box->buttons().front()->click();
        }
    });
    answer.start();
    for (bool keypad : {false, true}) {
        SCOPED_TRACE(keypad ? "keypad" : "keyboard");
        told.clear();
        auto* login = ui::forms().find<shell::frmPassword>();
        ASSERT_TRUE(login && login->visible());
        settle();
        if (keypad) {
            for (int k = 0; k < 4; ++k) {
                QTest::mouseClick(host().widgetOf(login->comNumber(5)), Qt::LeftButton);
                settle();
            }
        } else {
            ASSERT_TRUE(settleUntil([] { return QApplication::focusWidget() != nullptr; }));
            QTest::keyClicks(QApplication::focusWidget(), "5555");
        }
        settle();
        EXPECT_EQ(told, QStringList{"Your Asscee level haven't been setup yet"});
        ASSERT_TRUE(settleUntil([] { return QApplication::focusWidget() != nullptr; })) << "the keyboard goes nowhere";
        QTest::keyClicks(QApplication::focusWidget(), "1111");
        settle();
        EXPECT_EQ(told.size(), 1);
        ASSERT_FALSE(ui::forms().isLoaded<shell::frmPassword>());
        EXPECT_EQ(ui::forms().find<shell::frmMain>()->tag(), "Level 1");
        // Logged off: the log-in screen again, and the main window gone.
        ui::runEvent([] {
            ui::forms().get<shell::frmPassword>().Show();
            ui::forms().find<shell::frmMain>()->Unload();
        });
        settle();
    }
    answer.stop();
}

// On a station's display, where no window manager places or maximises anything, the log-in screen
// starts at the screen's corner although it is a little wider than the screen, and after a log-in
// touched on its keypad the main window covers the screen's available area, every time.
TEST_F(ShellWindows, AfterEveryLogInTheMainWindowCoversTheScreen) {
    setUpStation();
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    settle();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size(), QSize(1024, 768)) << "the station's screen";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        auto* login = ui::forms().find<shell::frmPassword>();
        ASSERT_TRUE(login);
        QWidget* loginWindow = host().topLevelOf(*login);
        EXPECT_EQ(loginWindow->geometry().topLeft(), QPoint(0, 0));
        for (int digit : masterDigits()) {
            touchScreen(centreOnScreen(host().widgetOf(login->comNumber(digit))));
            settle();
        }
        ASSERT_FALSE(ui::forms().isLoaded<shell::frmPassword>()) << "the master code logs in";
        QMainWindow* window = host().mainWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->frameGeometry(), screen->availableGeometry());
        EXPECT_EQ(window->geometry(), screen->availableGeometry());
        QImage shot = screenshot(window, "shell_main_window_" + std::to_string(round));
        EXPECT_EQ(shot.size(), screen->availableGeometry().size());
        // Log off through Exit and the shut-down screen's main-screen button: the log-in screen again.
        auto& panel = *ui::forms().find<shell::frmMainButn>();
        whenModal([&](QWidget*) {
            auto* shutdown = ui::forms().find<shell::frmShutdown>();
            ASSERT_TRUE(shutdown);
            touchScreen(centreOnScreen(host().widgetOf(shutdown->cmdMainScreen)));
        });
        touchScreen(centreOnScreen(host().widgetOf(panel.cmdExit)));
        settle();
        ASSERT_FALSE(ui::forms().isLoaded<shell::frmMain>());
    }
}

// Clicks Next on each step of the set-up wizard in turn, each inside the wait of the one before.
template <class Step, class... Rest>
void nextThrough(qt::QtHost& host) {
    if constexpr (sizeof...(Rest) > 0) QtSession::whenModal([&host](QWidget*) { nextThrough<Rest...>(host); });
    auto* step = ui::forms().find<Step>();
    ASSERT_TRUE(step);
    QTest::mouseClick(host.widgetOf(step->cmdNext), Qt::LeftButton);
}

// A first start run to its end: the printer settings stand in a window of their own in front of
// the log-in screen, and the main window stays hidden until a log-in.
TEST_F(ShellWindows, AFirstStartEndsInThePrinterSettingsInFrontOfTheLogIn) {
    ASSERT_FALSE(os::setupDone());
    // Its master access code is told in a message box once the log-in has painted (the case
    // below); kept beforehand, the wizard is the only window waiting here.
    test::keepMasterCode();
    ui::markProgramStarted();
    whenModal([this](QWidget*) {
        nextThrough<setup::frmRegister, setup::frmRegister0, setup::frmRegister1, setup::frmRegister2,
                    setup::frmRegister2b>(host());
    });
    ui::runEvent([] { ui::program().startUp(); });
    settle();
    EXPECT_FALSE(ui::forms().isLoaded<setup::frmRegister2b>());
    auto* printers = ui::forms().find<settings::frmSetPtr>();
    ASSERT_TRUE(printers);
    EXPECT_TRUE(printers->cmdNext.visible());
    QWidget* window = host().topLevelOf(*printers);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(window), nullptr);
    QMainWindow* main = host().mainWindow();
    EXPECT_TRUE(!main || !main->isVisible());
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    EXPECT_TRUE(host().topLevelOf(*login)->isVisible());
    QWindow* atCentre = QGuiApplication::topLevelAt(centreOnScreen(window));
    ASSERT_TRUE(atCentre);
    EXPECT_EQ(atCentre, window->window()->windowHandle());
    screenshot(window, "setup_first_start_printers");

    // Its Next ends the wizard; the log-in is what is left.
    QTest::mouseClick(host().widgetOf(printers->cmdNext), Qt::LeftButton);
    settle();
    EXPECT_FALSE(ui::forms().isLoaded<settings::frmSetPtr>());
    EXPECT_TRUE(host().topLevelOf(*login)->isVisible());
}

// A first start tells its new master access code in one message box, as new (the log-in screen
// keeps the code only once it has painted, after the start recorded the set-up and the wizard ran),
// and nothing more once the screens are still; the code told then signs in at Level 3.
TEST_F(ShellWindows, AFirstStartTellsItsNewCodeOnceAndTheCodeSignsInAtLevel3) {
    ASSERT_FALSE(os::setupDone());
    ui::markProgramStarted();
    whenModal([this](QWidget*) {
        nextThrough<setup::frmRegister, setup::frmRegister0, setup::frmRegister1, setup::frmRegister2,
                    setup::frmRegister2b>(host());
    });
    ui::runEvent([] { ui::program().startUp(); });
    const QStringList told = boxesShown();
    const std::string code = codeTold(told);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_TRUE(told[0].startsWith("This station's master access code is ")) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains("came with the program")) << told[0].toStdString();
    // The printer settings of the first start are left with Next; the log-in is what is left.
    if (auto* printers = ui::forms().find<settings::frmSetPtr>()) {
        QTest::mouseClick(host().widgetOf(printers->cmdNext), Qt::LeftButton);
        settle();
    }
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    QTest::keyClicks(host().widgetOf(login->txtPassword), QString::fromStdString(code));
    EXPECT_EQ(boxesShown(), QStringList{}) << "told once";
    ASSERT_FALSE(ui::forms().isLoaded<shell::frmPassword>());
    EXPECT_EQ(ui::forms().find<shell::frmMain>()->tag(), "Level 3");
}

// A code typed at once, before the log-in screen has opened its stores and kept its code (after
// its first paint): it is looked up as any other, in the employee file and against the master
// access code of the data the station works with (the shared folder's, for a station that shares
// one), and nothing is told.
struct EarlyCode {
    const char* name;
    bool sharing;
    std::string typed;
    const char* level;  // where it signs in; nullptr: refused
};

class EarlyCodes : public ShellWindows, public ::testing::WithParamInterface<EarlyCode> {};

TEST_P(EarlyCodes, ACodeTypedBeforeTheFirstPaintIsCheckedAsAnyOther) {
    const EarlyCode& c = GetParam();
    setUpStation();
    addEmployee("1357", "Level 2");
    if (c.sharing) {
        const std::string shared = "\\\\SRV\\Data\\";
        ASSERT_TRUE(os::makeFolder(shared));
        for (const char* store : {"Infor.mdb", "ZuTb.mdb"})
            ASSERT_TRUE(os::copyFile(os::programPath(store), shared + store));
        test::keepMasterCode("8642", shared);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(os::mapPath(os::programPath("DOZA98.mdb")).c_str(), &db), SQLITE_OK);
        int rc = sqlite3_exec(db, "UPDATE tbSet SET SetC = 'File Sharing', SetP = '\\\\SRV\\', SetO = 'Data\\'",
                              nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    ASSERT_EQ(login->datInfor.databaseName(), "") << "the stores are not open yet";
    QWidget* box = host().widgetOf(login->txtPassword);
    ASSERT_TRUE(box);
    QTest::keyClicks(box, QString::fromStdString(c.typed));
    EXPECT_EQ(boxesShown(), QStringList{}) << "nothing told";
    if (!c.level) {
        ASSERT_TRUE(ui::forms().isLoaded<shell::frmPassword>()) << "refused";
        auto* main = ui::forms().find<shell::frmMain>();
        EXPECT_TRUE(!main || !main->visible());
        return;
    }
    ASSERT_FALSE(ui::forms().isLoaded<shell::frmPassword>());
    ASSERT_TRUE(ui::forms().find<shell::frmMain>());
    EXPECT_EQ(ui::forms().find<shell::frmMain>()->tag(), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EarlyCodes,
    ::testing::Values(EarlyCode{"Master", false, test::kTestMasterCode, "Level 3"},
                      EarlyCode{"Employee", false, "1357", "Level 2"}, EarlyCode{"Unknown", false, "9753", nullptr},
                      EarlyCode{"SharedFoldersCode", true, "8642", "Level 3"},
                      EarlyCode{"ProgramFoldersCodeOnASharingStation", true, test::kTestMasterCode, nullptr}),
    [](const ::testing::TestParamInfo<EarlyCode>& info) { return std::string(info.param.name); });

// The owner who lost the code removes its file: the next log-in screen (here the one after a code
// refused) makes a new one, tells it once, and the new one signs in at Level 3.
TEST_F(ShellWindows, ARemovedCodeFileIsMadeAnewAndToldOnce) {
    setUpStation();
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    EXPECT_EQ(boxesShown(), QStringList{});
    ASSERT_TRUE(std::filesystem::remove(os::masterCodeFile(os::kProgramFolder)));
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    QTest::keyClicks(host().widgetOf(login->txtPassword), "9753");
    const std::string code = codeTold(boxesShown());
    ASSERT_EQ(code.size(), 4u);
    // The refused code's pause is over once the fresh screen shows.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 5000 &&
           !(ui::forms().find<shell::frmPassword>() && ui::forms().find<shell::frmPassword>()->visible()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(boxesShown(), QStringList{}) << "told once";
    login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login && login->visible());
    QTest::keyClicks(host().widgetOf(login->txtPassword), QString::fromStdString(code));
    EXPECT_EQ(boxesShown(), QStringList{});
    ASSERT_FALSE(ui::forms().isLoaded<shell::frmPassword>());
    EXPECT_EQ(ui::forms().find<shell::frmMain>()->tag(), "Level 3");
}

// The first start's wizard may end with a printer port chosen, which the printer screen stores
// in the settings row at once, after the Network screen's holder has read that row.
enum class FirstStart { SetUpBefore, Wizard, WizardWithAPort };

// A one-station install's first File Sharing on the Network screen, chosen from the main window's
// menu after the start, on the default server path where the station's own data is shared: the
// test's answer is taken and Back stores the mode on the first try, with no word of another
// user's change.
class NetworkScreen : public ShellWindows, public ::testing::WithParamInterface<FirstStart> {};

TEST_P(NetworkScreen, ItsFirstFileSharingIsStoredOnTheFirstTry) {
    if (GetParam() != FirstStart::SetUpBefore) {
        // A first start whose wizard loaded the holder of the data location (its first step reads it).
        test::keepMasterCode();
        whenModal([this](QWidget*) {
            nextThrough<setup::frmRegister, setup::frmRegister0, setup::frmRegister1, setup::frmRegister2,
                        setup::frmRegister2b>(host());
        });
    } else {
        setUpStation();
    }
    const std::string shared = "\\\\SERVER\\Pelk POS 4\\";
    ASSERT_TRUE(os::makeFolder(shared));
    // The share holds the settings file the test looks for.
    sqlite3* made = nullptr;
    ASSERT_EQ(sqlite3_open(os::mapPath(shared + "DOZA98.mdb").c_str(), &made), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(made, "CREATE TABLE tbSet (ID INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(made);
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    EXPECT_EQ(boxesShown(), QStringList{});
    if (auto* printers = ui::forms().find<settings::frmSetPtr>()) {
        if (GetParam() == FirstStart::WizardWithAPort) {
            auto* ports = qobject_cast<QComboBox*>(host().widgetOf(printers->Cmb1));
            ASSERT_TRUE(ports);
            ports->setFocus();
            // Pressed from the event loop, so that a box it shows is answered and told.
            QTimer::singleShot(0, ports, [ports] { QTest::keyClick(ports, Qt::Key_Down); });
            EXPECT_EQ(boxesShown(), QStringList{}) << "the port stored without a word";
            EXPECT_EQ(printers->Cmb1.text(), "LPT1:");
        }
        QTest::mouseClick(host().widgetOf(printers->cmdNext), Qt::LeftButton);
        settle();
    }
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login);
    QTest::keyClicks(host().widgetOf(login->txtPassword), QString::fromStdString(test::kTestMasterCode));
    settle();
    auto* main = ui::forms().find<shell::frmMain>();
    ASSERT_TRUE(main && main->visible());
    ui::runEvent([main] { main->mmNWsetin.raiseClick(); });
    settle();
    auto* network = ui::forms().find<settings::frmNWSetin>();
    ASSERT_TRUE(network && network->visible());
    EXPECT_EQ(network->txtPath.text(), "\\\\SERVER\\");
    EXPECT_EQ(network->txtData.text(), "Pelk POS 4\\");
    screenshot(host().topLevelOf(*network), "settings_network");
    QStringList told;
    whenModal([&told](QWidget* box) {
        told << qobject_cast<QMessageBox*>(box)->text();
        qobject_cast<QMessageBox*>(box)->buttons().front()->click();
    });
    QTest::mouseClick(host().widgetOf(network->cmdShare), Qt::LeftButton);
    settle();
    EXPECT_EQ(told, QStringList{"Server \\\\SERVER\\ found. Now your datas will be save into this Server."});
    EXPECT_EQ(network->txtNWsetin.text(), "File Sharing");
    QTest::mouseClick(host().widgetOf(network->cmdClose), Qt::LeftButton);
    EXPECT_EQ(boxesShown(), QStringList{}) << "stored without a word";
    EXPECT_FALSE(ui::forms().isLoaded<settings::frmNWSetin>());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(os::mapPath(os::programPath("DOZA98.mdb")).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT SetC, Port FROM tbSet ORDER BY ID", -1, &row, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))), "File Sharing");
    if (GetParam() == FirstStart::WizardWithAPort) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1))), "LPT1:");
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Starts, NetworkScreen,
                         ::testing::Values(FirstStart::SetUpBefore, FirstStart::Wizard, FirstStart::WizardWithAPort),
                         [](const ::testing::TestParamInfo<FirstStart>& info) {
                             switch (info.param) {
                                 case FirstStart::SetUpBefore:
                                     return std::string("OnAStationSetUpBefore");
                                 case FirstStart::Wizard:
                                     return std::string("AfterTheFirstStartsWizard");
                                 case FirstStart::WizardWithAPort:
                                     break;
                             }
                             return std::string("AfterTheFirstStartsWizardChoseAPrinterPort");
                         });

}  // namespace
