/*
 * Runs the program's events and its legacy statements. runEvent counts nested events in
 * State::depth, so only the outermost one delivers the keys SendKeys queued and the work other
 * threads posted, and the form registry drops unloaded forms when the depth falls back to zero.
 * Keys and the started and ended flags live in State, touched only on the screen's thread. Posted
 * work sits in its own mutex-guarded queue, so postEvent may be called from any thread. End throws
 * ProgramEnded, which only the outermost runEvent swallows, returning false.
 */
#include "platform/ui/runtime.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/ui/host.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"

namespace pelk::ui {
class Form;
}

namespace pelk::ui {

namespace {

// depth counts the live EventScopes; keys holds key codes queued by SendKeys and not yet
// delivered.
struct State {
    int depth = 0;
    bool started = false;
    bool endCalled = false;
    std::deque<int> keys;
};

State& state() {
    static State s;
    return s;
}

// The name is compared in upper case, so "enter" and "Enter" both give 13; any name not listed
// throws.
int namedKey(std::string_view name) {
    std::string n = core::text::upper(name);
    if (n == "BS" || n == "BKSP" || n == "BACKSPACE") return 8;
    if (n == "ENTER") return 13;
    if (n == "TAB") return 9;
    if (n == "ESC" || n == "ESCAPE") return 27;
    // One of these characters stands for itself, so "{+}" types a plus and "{{}" an opening brace.
    if (n.size() == 1 && std::string_view("+^%~(){}[]").find(n[0]) != std::string_view::npos) return n[0];
    throw std::invalid_argument("SendKeys: the key {" + std::string(name) + "} is not supported");
}

// Shared with other threads, so apart from the screen's own state.
struct Posted {
    std::mutex mutex;
    std::deque<std::function<void()>> events;
    std::function<void()> wake;
};

Posted& posted() {
    // Allocated and never deleted, so the queue and its mutex are never destroyed at exit and a
    // late post from another thread still finds them.
    static Posted& p = *new Posted;
    return p;
}

}  // namespace

void postEvent(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(posted().mutex);
        posted().events.push_back(std::move(fn));
        // The waker is copied under the lock and called after it is let go, so a waker that posts
        // or sets the waker itself does not deadlock on the mutex.
        wake = posted().wake;
    }
    if (wake) wake();
}

void runPostedEvents() {
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(posted().mutex);
            if (posted().events.empty()) return;
            // One event is taken at a time and the lock is let go before it runs, so an event may
            // post more; the loop runs those too before returning.
            next = std::move(posted().events.front());
            posted().events.pop_front();
        }
        runEvent(next);
    }
}

void setPostedWaker(std::function<void()> wake) {
    std::lock_guard lock(posted().mutex);
    posted().wake = std::move(wake);
}

EventScope::EventScope() { ++state().depth; }

std::uint64_t clerkAction() { return state().depth == 0 ? 0 : db::actionCount(); }

EventScope::~EventScope() {
    // Only the outermost scope collects, so a form unloaded by a handler stays a live object while
    // any handler is still running.
    if (--state().depth == 0) forms().collect();
}

bool runEvent(const std::function<void()>& fn) {
    EventScope scope;
    // Its reads share one read lock per store, let go of when it returns.
    db::ActionReads reads;
    // The scope above has just counted this event, so a depth of 1 means no event encloses it.
    bool outermost = state().depth == 1;
    // Each user action or tick, inside a form shown waiting too: rows read before it are read afresh.
    db::noteAction();
    try {
        fn();
        // Nested events, as in a form shown waiting, leave queued keys and posted work for the
        // outermost one.
        if (outermost) deliverQueuedKeys();
        if (outermost) runPostedEvents();
    } catch (const ProgramEnded&) {
        // A nested event rethrows so ProgramEnded unwinds every level; the outermost drops any
        // keys still queued and reports the end.
        if (!outermost) throw;
        state().keys.clear();
        return false;
    }
    return true;
}

void markProgramStarted() { state().started = true; }
bool programStarted() { return state().started; }
// Code still running keeps the program alive, as the legacy runtime did: a handler may unload
// the last form and show another one later (after a pause that yields, say).
bool programEnded() { return state().endCalled || (state().started && state().depth == 0 && forms().loaded().empty()); }

// depth is left alone: it counts scopes still alive.
void resetProgramState() {
    state().started = false;
    state().endCalled = false;
    state().keys.clear();
}

void SendKeys(std::string_view keys, bool wait) {
    // The whole string is parsed before anything is queued, so a bad spec throws and queues no
    // key.
    std::deque<int> parsed;
    for (std::size_t i = 0; i < keys.size();) {
        char c = keys[i];
        if (c == '{') {
            // "{}}" and "{{}" name the braces themselves.
            std::size_t close = keys.find('}', i + 2);
            if (close == std::string_view::npos)
                throw std::invalid_argument("SendKeys: unclosed { in " + std::string(keys));
            std::string_view inner = keys.substr(i + 1, close - i - 1);
            int count = 1;
            // "{BS 3}": the blank is at 2, the count is 3 and the name "BS", so three 8s are
            // queued; a count that is not a number makes stoi throw.
            if (auto blank = inner.find(' '); blank != std::string_view::npos) {
                count = std::stoi(std::string(inner.substr(blank + 1)));
                inner = inner.substr(0, blank);
            }
            int key = namedKey(inner);
            for (int k = 0; k < count; ++k) parsed.push_back(key);
            i = close + 1;
        } else if (c == '~') {
            parsed.push_back(13);
            ++i;
        } else if (c == '+' || c == '^' || c == '%' || c == '(' || c == ')') {
            throw std::invalid_argument("SendKeys: shift, control, alt and groups are not supported: " +
                                        std::string(keys));
        } else {
            // One UTF-8 sequence becomes its code point: for the bytes C3 A9, n is 2, code starts
            // at 0x03 and becomes (3 << 6) | 0x29 = 233.
            auto b = static_cast<unsigned char>(c);
            std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            int code = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
            for (std::size_t k = 1; k < n && i + k < keys.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(keys[i + k]) & 0x3F);
            parsed.push_back(code);
            i += n;
        }
    }
    state().keys.insert(state().keys.end(), parsed.begin(), parsed.end());
    if (wait) deliverQueuedKeys();
}

void deliverQueuedKeys() {
    while (!state().keys.empty()) {
        int key = state().keys.front();
        state().keys.pop_front();
        // The active form is looked up for each key, so a key that changes the active form sends
        // the rest there; with no active form the key is dropped.
        if (Form* f = forms().activeForm()) input::keyToForm(*f, key);
    }
}

bool keysQueued() { return !state().keys.empty(); }

void DoEvents() {
    db::WaitingForClerk waiting;
    // The pause counts as a new clerk action, so rows read before it are read afresh.
    db::noteAction();
    host().doEvents();
}
void Beep() { host().beep(); }

void End() {
    // The flag is set and the keys dropped before the forms go, so programEnded holds while they
    // are unloaded and while the host is told.
    state().endCalled = true;
    state().keys.clear();
    forms().unloadAllSilently();
    host().onProgramEnded();
    throw ProgramEnded();
}

}  // namespace pelk::ui
