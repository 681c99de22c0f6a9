#pragma once

#include <functional>

namespace pelk::ui {

// What the program gives the runtime: its forms, and its start-up. The program fills this in
// pelk::installProgram(); the road runner and the executable call that, then registerForms, and
// startUp when the program starts.
struct Program {
    std::function<void()> registerForms;
    // Declares every store the program keeps with the data layer's catalogue.
    std::function<void()> declareStores;
    std::function<void()> startUp;
    // Work that needs no window (the stores made or looked at), begun on a thread of its own
    // while the window system comes up and waited for before startUp; startUp does it itself
    // when nobody began it.
    std::function<void()> early;
    // Work the host starts once the first screen has shown, before the clerk's first touch: what
    // the first printout would otherwise pay for while the clerk waits, and what the start need
    // not wait for.
    std::function<void()> afterFirstPaint;
};

Program& program();

}  // namespace pelk::ui

namespace pelk {

// Defined by the program's composition root (src/app/program.cpp): fills ui::program().
void installProgram();

// What every start of the program does first, before any store is opened: what earlier runs left
// (super-journals of killed commits, files made readable by every account) is tidied. The
// program's start-up begins with it (in the early work where the window's host begins that, else
// in startUp), and so does a station of the two-station tests, which starts no screens.
void beginStart();

}  // namespace pelk
