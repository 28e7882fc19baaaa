/*
 * Shares one pipe among all notifiers, made on first construction, non-blocking and not inherited
 * by children, whose read end the event loop watches. SIGINT, SIGHUP and SIGTERM go to a handler
 * that only writes the signal's number as one byte. Drain empties the pipe and emits the first
 * number read. Destruction restores the default actions but leaves the pipe open for a later
 * notifier.
 */
#include "platform/interrupt_notifier.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// The handler may only write to a pipe; the event loop reads the other end.
int interruptPipe[2] = {-1, -1};

constexpr int kEndRequests[] = {SIGINT, SIGHUP, SIGTERM};

void OnInterrupt(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(interruptPipe[1], &byte, 1);
}

} // namespace

InterruptNotifier::InterruptNotifier(QObject* parent) : QObject(parent) {
    // If the pipe cannot be made, no handler is installed and the three requests keep their
    // default action.
    if (interruptPipe[0] < 0 && ::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(interruptPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InterruptNotifier::Drain);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Calls cut short by a request resume rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kEndRequests)
        ::sigaction(signalNumber, &action, nullptr);
}

InterruptNotifier::~InterruptNotifier() {
    for (int signalNumber : kEndRequests)
        ::signal(signalNumber, SIG_DFL);
}

void InterruptNotifier::Drain() {
    char bytes[16];
    int first = 0;
    // Reads until the non-blocking pipe is empty, so requests arriving together give one signal.
    for (ssize_t count; (count = ::read(interruptPipe[0], bytes, sizeof bytes)) > 0;) {
        if (first == 0)
            first = bytes[0];
    }
    if (first != 0)
        emit Interrupted(first);
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace platform
