#pragma once

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace pelk::qt {

// While it lives, a request to end from outside (SIGTERM from a desktop's shut-down or a service
// manager, SIGINT from Ctrl+C, SIGHUP from a closed terminal) ends the program as its own End
// does, on the screen's thread as an event of its own, asking nothing: the main event loop ends
// and the program's end (its waits for printouts, its marks) runs as after Close. The handler
// only wakes the event loop; nothing else is done inside it.
class EndOnSignals {
public:
    EndOnSignals();
    ~EndOnSignals();
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction before_[3] = {};
    bool installed_ = false;
};

}  // namespace pelk::qt
