#include "app/orvella.h"

#include <cstdio>

namespace {

// A replacement start waits this long for the running instance to end, then gives up.
constexpr int kKillPreviousWaitMs = 10000;

}  // namespace

bool COrvella::OnPreviousInstance(platform::InstancePeer* running) {
    if (!running) return false;
    if (!commandLine_.killPrevious) {
        running->Send(WM_SHOW_FRAME);
        return false;
    }
    running->Send(WM_CLOSE);
    if (running->WaitForExit(kKillPreviousWaitMs)) return true;
    std::fprintf(stderr, "Nimbrelle: the running instance did not close within %d seconds.\n",
                 kKillPreviousWaitMs / 1000);
    return false;
}

void COrvella::OnInstanceMessage(uint32_t message) {
    // Only the requests a second start or the updater may make.
    if (!frame_) return;
    if (message == WM_SHOW_FRAME || message == WM_RELOAD_FORECAST || message == WM_CLOSE)
        frame_->Post(message, 0, 0);
}
