/*
 * Wraps a QEventLoop: Run blocks in exec until End passes it a code.
 */
#include "platform/gui/modal_loop.h"

#include <QEventLoop>

namespace platform {

ModalLoop::ModalLoop() : loop_(std::make_unique<QEventLoop>()) {}
ModalLoop::~ModalLoop() = default;

int ModalLoop::Run() {
    return loop_->exec();
}
void ModalLoop::End(int code) {
    loop_->exit(code);
}
bool ModalLoop::IsRunning() const {
    return loop_->isRunning();
}

}  // namespace platform
