#include "platform/qt/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <initializer_list>

#include "platform/ui/runtime.h"

namespace pelk::qt {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The self-pipe: the handler writes a byte, the event loop reads it.
int wakeRead = -1;
int wakeWrite = -1;

extern "C" void wakeToEnd(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing is lost.
    [[maybe_unused]] ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = saved;
}

}  // namespace

EndOnSignals::EndOnSignals() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead = ends[0];
    wakeWrite = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(wakeRead, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(wakeRead, bytes, sizeof bytes) > 0) {
        }
        // Posted, so that it runs between events (or after a wait for the print server), never
        // inside the handler that runs now.
        ui::postEvent([] {
            if (!ui::programEnded()) ui::End();
        });
    });
    struct sigaction wake {};
    wake.sa_handler = wakeToEnd;
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kEndSignals[i], &wake, &before_[i]);
    installed_ = true;
}

EndOnSignals::~EndOnSignals() {
    // From here a signal does what it did before: the program's end has run.
    if (installed_)
        for (int i = 0; i < 3; ++i) ::sigaction(kEndSignals[i], &before_[i], nullptr);
    notifier_.reset();
    for (int* fd : {&wakeRead, &wakeWrite}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

}  // namespace pelk::qt
