/*
 * The default host's real effects: the global Present, a blocking sleep of the calling thread and
 * the platform tick count.
 */
#include "scene/scene_host.h"

#include <chrono>
#include <thread>

#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"

void CSceneHost::Present() {
    ::Present();
}

void CSceneHost::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint32_t CSceneHost::Milliseconds() {
    return TickCount();
}
