/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop of the thread that first
 * registers. The signal handler only writes one byte to a pipe. A QSocketNotifier on the pipe's
 * read end empties it and runs whatever callback was set last.
 */
#include "platform/gui/termination_signal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace platform {

namespace {

int g_pipe[2] = {-1, -1};
std::function<void()>* g_callback = nullptr;

// Only write is called here, which may run inside a signal handler. errno is put back so the
// interrupted code does not see the write's result.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (g_pipe[1] >= 0) (void)!write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool OnTerminationRequest(std::function<void()> callback) {
    if (!g_callback) {
        if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        g_callback = new std::function<void()>();
        auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char buffer[16];
            // The read end is non-blocking, so this loop stops once the pipe is empty. Several
            // signals that arrive before the loop runs lead to one callback call.
            while (read(g_pipe[0], buffer, sizeof(buffer)) > 0) {
            }
            if (*g_callback) (*g_callback)();
        });
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    }
    *g_callback = std::move(callback);
    return true;
}

}  // namespace platform
