/*
 * Implements the host of tests: showing, hiding and unloading a form become log lines, every
 * message box and input box is recorded and answered from a queue, and a form shown waiting is
 * driven by the test's driver or its queued actions until it is unloaded or hidden. DoEvents moves
 * the clock 10 ms on, ticks the due timers, then delivers queued keys and posted work.
 * ScriptedSession resets forms, program state, screen and clock before installing its host, and
 * clears forms and state again when it ends.
 */
#include "platform/ui/scripted_host.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "platform/ui/screen.h"
#include "platform/ui/timers.h"

namespace pelk::ui {

void ScriptedHost::showForm(Form& form, bool modal) {
    log_.push_back((modal ? "show-waiting " : "show ") + form.name());
}
void ScriptedHost::hideForm(Form& form) { log_.push_back("hide " + form.name()); }
void ScriptedHost::formUnloaded(Form& form) { log_.push_back("unload " + form.name()); }

void ScriptedHost::runModal(Form& form) {
    // The wait ends when the form is unloaded or hidden, or the program has ended.
    std::function<bool()> over = [&form] { return !form.isLoaded() || !form.visible() || programEnded(); };
    if (driver_) {
        driver_(form, over);
        // A driver that returns while the form still waits is an error rather than a silent
        // return.
        if (!over()) throw std::logic_error(form.name() + " is still shown waiting");
        return;
    }
    while (!over()) {
        if (actions_.empty())
            throw std::logic_error(form.name() + " is shown waiting, and the test gives nothing more to do");
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action();
        // Keys an action queued arrive after it, as they do after an event.
        deliverQueuedKeys();
    }
}

namespace {
// A box waits for the clerk; a write lock held meanwhile holds every other station that writes
// to its store, so a test or road that shows one then fails, naming the box.
void refuseUnderWriteLock(const char* kind, const std::string& prompt) {
    if (std::optional<std::string> store = db::writeLockHeld())
        throw BoxUnderWriteLock(std::string("the ") + kind + " \"" + prompt +
                                "\" was shown while this station holds the write lock of " + *store +
                                ": end the unit of work first, then tell the clerk");
}
}  // namespace

MsgBoxResult ScriptedHost::msgBox(const MessageBoxRequest& box) {
    MessageBoxRecord record{box.prompt, box.title, box.style, defaultAnswer(box.style)};
    // The clerk's action runs first, while the box still has its default answer.
    if (boxWaits_) boxWaits_(record);
    // Recorded here because refuseUnderWriteLock throws before the push further down.
    if (db::writeLockHeld()) messages_.push_back(record);
    refuseUnderWriteLock("message box", box.prompt);
    if (!answers_.empty()) {
        MsgBoxResult a = answers_.front();
        answers_.pop_front();
        auto buttons = buttonsOf(box.style);
        // The queued answer is used up either way; one that is not a button of the box records the
        // box, then throws.
        if (std::find(buttons.begin(), buttons.end(), a) == buttons.end()) {
            messages_.push_back(record);
            throw std::logic_error("the message box \"" + box.prompt + "\" has no button " +
                                   std::string(answerName(a)));
        }
        record.answer = a;
    }
    messages_.push_back(record);
    return record.answer;
}

std::optional<std::string> ScriptedHost::inputBox(const InputBoxRequest& box) {
    InputBoxRecord record{box.prompt, box.title, box.defaultText, box.defaultText};
    if (db::writeLockHeld()) inputRecords_.push_back(record);
    refuseUnderWriteLock("input box", box.prompt);
    if (!inputs_.empty()) {
        record.answer = inputs_.front();
        inputs_.pop_front();
    }
    inputRecords_.push_back(record);
    return record.answer;
}

bool ScriptedHost::printerDialog(const PrinterDialogRequest& dialog) {
    // Every printer dialog is recorded and accepted.
    printerDialogs_.push_back(PrinterDialogRecord{dialog.title, dialog.flags});
    return true;
}

void ScriptedHost::doEvents() {
    core::clock::advanceMs(10);
    timers::tickDue();
    deliverQueuedKeys();
    runPostedEvents();
}

ScriptedSession::ScriptedSession() {
    forms().clear();
    resetProgramState();
    screen().reset();
    // A clock a test fixed beforehand is kept.
    if (!core::clock::isFixed()) core::clock::fix(core::DateTime{core::Date{2026, 1, 5}, core::Time{9, 0, 0}});
    setHost(&host_);
}

ScriptedSession::~ScriptedSession() {
    forms().clear();
    resetProgramState();
    setHost(nullptr);
}

}  // namespace pelk::ui
