/*
 * Builds, for each screen test, the whole program on the Qt host with a host that answers every
 * box itself, and gives the tests their ways in: logging in, opening a form, touching a point. The
 * constructor clears forms, program state, screen, printers and the store catalogue, then installs
 * the program, registers its forms and stores, and sets the answering host last. The destructor
 * clears forms and state before dropping that host. Each step through the window system is
 * followed by a settle, so its events have run before the next step.
 */
#include "station.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/os/station.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_session.h"
#include "platform/ui/input.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "platform/ui/screen.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"

namespace pelk::test {

namespace {

// A box shown while this station holds a store's write lock fails the test, as on the scripted host.
void refuseUnderWriteLock(const std::string& prompt) {
    // writeLockHeld names the store whose write lock this station holds; an empty optional means
    // none is held, and the box passes.
    if (std::optional<std::string> store = db::writeLockHeld())
        ADD_FAILURE() << "the box \"" << prompt << "\" was shown while this station holds the write lock of " << *store;
}

// Answers every box at once with its default button, and keeps what it said.
class AnsweringHost : public qt::QtHost {
public:
    ui::MsgBoxResult msgBox(const ui::MessageBoxRequest& box) override {
        refuseUnderWriteLock(box.prompt);
        // The prompt is kept before answering, so prompts() lists every box, failing or not.
        prompts.push_back(box.prompt);
        return ui::defaultAnswer(box.style);
    }
    std::optional<std::string> inputBox(const ui::InputBoxRequest& box) override {
        refuseUnderWriteLock(box.prompt);
        prompts.push_back(box.prompt);
        // Every input box gets no text back.
        return std::nullopt;
    }
    // Printer dialogs are refused and not kept among the prompts.
    bool printerDialog(const ui::PrinterDialogRequest&) override { return false; }
    std::vector<std::string> prompts;
};

}  // namespace

struct Station::Impl {
    std::unique_ptr<AnsweringHost> host;
};

Station::Station() : impl_(new Impl) {
    qtApp();
    ui::forms().clear();
    ui::resetProgramState();
    ui::screen().reset();
    print::setPrintServer(std::make_shared<print::RecordingPrintServer>());
    print::setConfiguredPrinters({});
    print::setCurrentPrinter(std::nullopt);
    installProgram();
    ui::program().registerForms();
    db::Catalogue::instance().clear();
    ui::program().declareStores();
    for (const db::Error& e : db::Catalogue::instance().ensureStores()) ADD_FAILURE() << e.message();
    EXPECT_TRUE(os::markSetupDone());
    keepMasterCode();
    impl_->host = std::make_unique<AnsweringHost>();
    ui::setHost(impl_->host.get());
}

Station::~Station() {
    ui::forms().clear();
    ui::resetProgramState();
    impl_->host.reset();
    ui::setHost(nullptr);
    // Pending events run here, after the host is gone and before the catalogue is cleared.
    QtSession::settle();
    db::Catalogue::instance().clear();
    print::setCurrentPrinter(std::nullopt);
    delete impl_;
}

qt::QtHost& Station::host() { return *impl_->host; }

const std::vector<std::string>& Station::prompts() const { return impl_->host->prompts; }

void Station::logIn(const std::string& level) {
    ui::markProgramStarted();
    ui::runEvent([] { ui::program().startUp(); });
    QtSession::settle();
    auto* login = ui::forms().find<shell::frmPassword>();
    ASSERT_TRUE(login) << "the log-in screen is up";
    for (char digit : std::string(kTestMasterCode)) {
        // Each character of the code is a digit: digit - '0' gives the keypad button, so '7'
        // presses comNumber(7). A sync follows each press.
        ui::runEvent([&] { ui::input::click(login->comNumber(digit - '0')); });
        host().sync();
    }
    QtSession::settle();
    auto* main = ui::forms().find<shell::frmMain>();
    ASSERT_TRUE(main) << "the master code opens the main window";
    // The level goes to the main window as its tag, once that window is up.
    main->setTag(level);
}

ui::Form& Station::open(const std::string& name) {
    ui::Form* shown = nullptr;
    // The lookup and Show run as one event, as a screen's click would make them; the sync and
    // settle after it let the widgets appear before the caller touches them.
    ui::runEvent([&] {
        shown = &ui::forms().byName(name);
        shown->Show();
    });
    host().sync();
    QtSession::settle();
    return *shown;
}

void Station::touch(const QPoint& global) {
    QWindow* window = QGuiApplication::topLevelAt(global);
    ASSERT_TRUE(window) << "a window lies under " << global.x() << ", " << global.y();
    QPoint local = window->mapFromGlobal(global);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, local);
    QtSession::settle();
    // The press may have closed the window it went to (a hub that opens another screen).
    QWindow* now = QGuiApplication::topLevelAt(global);
    // With no window under the point after the press, the release goes to the window that took the
    // press.
    if (!now) now = window;
    QTest::mouseRelease(now, Qt::LeftButton, Qt::NoModifier, now->mapFromGlobal(global));
    QtSession::settle();
}

QPoint Station::centreOf(const ui::Control& control) {
    QWidget* w = host().widgetOf(control);
    // A control with no widget gives the point (0, 0).
    if (!w) return {};
    return w->mapToGlobal(w->rect().center());
}

std::string Station::screensFolder() { return PELK_SCREENS_DIR; }

}  // namespace pelk::test
