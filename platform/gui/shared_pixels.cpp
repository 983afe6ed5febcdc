#include "platform/gui/shared_pixels.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace platform {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

std::unique_ptr<SharedPixels> SharedPixels::Create(int width, int height) {
    xcb_connection_t* c = Connection();
    if (!c || width <= 0 || height <= 0) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    std::unique_ptr<SharedPixels> shared(new SharedPixels);
    void* at = shmat(id, nullptr, 0);
    if (at != reinterpret_cast<void*>(-1)) shared->pixels_ = static_cast<uint32_t*>(at);
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error =
        shared->pixels_ ? xcb_request_check(c, xcb_shm_attach_checked(c, segment, id, 1)) : nullptr;
    // Gone with the last detach: nothing stays behind however the program ends.
    shmctl(id, IPC_RMID, nullptr);
    if (!shared->pixels_ || error) {  // e.g. a server on another machine
        std::free(error);
        return nullptr;
    }
    shared->width_ = width;
    shared->height_ = height;
    shared->segment_ = segment;
    return shared;
}

SharedPixels::~SharedPixels() {
    // Without the application the connection is gone, and the server let go with it.
    if (segment_ != 0) {
        if (xcb_connection_t* c = Connection()) {
            xcb_shm_detach(c, segment_);
            xcb_flush(c);
        }
    }
    if (pixels_) shmdt(pixels_);
}

}  // namespace platform
