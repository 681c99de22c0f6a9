#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace pelk::ui {
struct Program;
}

class QApplication;

// The program on the Qt host, as pelkpos starts it.
namespace pelk::qt {

// Whether Qt can show windows here: a platform is named (QT_QPA_PLATFORM or -platform), or a
// display is set ($DISPLAY, $WAYLAND_DISPLAY).
bool displayAvailable(int argc, char** argv);

// Gives the application the program's look: the Fusion style in the classic desktop colours, and
// the face standing for MS Sans Serif for Qt's own dialogs.
void applyLook(QApplication& app);

// The machine's font configuration as FcInit reads it, but without the forty-odd rule templates
// FcInit also reads only so that a settings tool can list them: the rules in force and the fonts
// are the same, at three quarters of the time. nullptr where anything is unusual (no
// configuration, no cache folder): FcInit does it its own way then. The caller owns it.
FcConfig* machineFontConfiguration();

// What a start begins before the window system comes up, each on a thread of its own: the font
// configuration read (the first text drawn would wait for it) and the program's early work. Each
// is waited for before what needs it; a part that cannot have a thread is done when waited for.
class EarlyStart {
public:
    explicit EarlyStart(const ui::Program& program);
    ~EarlyStart();
    EarlyStart(const EarlyStart&) = delete;
    EarlyStart& operator=(const EarlyStart&) = delete;
    // Before the first font is asked for.
    void fontsReady();
    // Before the program's start-up; what the early work threw is thrown here.
    void programReady();

private:
    struct Part;
    std::unique_ptr<Part> fonts_, work_;
};

// Runs the program on a QtHost in the QApplication that exists: registers its forms, runs its
// start-up as the program's first event, then the event loop until the program ends (End, or its
// last form unloaded). A start-up that fails or is missing is told in a plain message box, and the
// program ends. 0 when the program ran and ended, 1 when it could not start. `early`: what was
// begun before the QApplication, waited for before the start-up.
int runProgram(const ui::Program& program, EarlyStart* early = nullptr);

// pelkpos: makes the QApplication and runs the program, which a request to end from outside
// (SIGTERM, SIGINT, SIGHUP) ends as End does, with the program's own end (EndOnSignals); without
// a display, says so on stderr and returns 1 (scripts/run serves the screen over VNC then).
int run(int& argc, char** argv, const ui::Program& program);

}  // namespace pelk::qt
