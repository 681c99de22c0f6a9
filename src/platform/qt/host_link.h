#pragma once

#include <functional>

class QWidget;

namespace pelk::qt {

// What the views and windows ask of the host that shows them, declared beneath both so that
// neither includes the host: the QtHost (qt_host.h) is the one, while it lives.
class HostLink {
public:
    virtual ~HostLink() = default;

    // The host running now, or nullptr.
    static HostLink* current();

    // Runs a user's action as the program's event, once the host may run one.
    virtual void deliver(const std::function<void()>& fn) = 0;
    // Deletes a form's window once the program has returned from the event that unloaded it.
    virtual void disposeLater(QWidget* window) = 0;
    // A timer was switched on or off, or its interval changed.
    virtual void timersChanged() = 0;
};

}  // namespace pelk::qt
