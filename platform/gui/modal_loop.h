#pragma once
// A nested message loop for modal dialogs: Run() handles messages until End() is called from a
// handler, then returns End's code. Loops nest.
#include <memory>

class QEventLoop;

namespace platform {

class ModalLoop {
  public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    int Run();
    void End(int code);
    bool IsRunning() const;

  private:
    std::unique_ptr<QEventLoop> loop_;
};

}  // namespace platform
