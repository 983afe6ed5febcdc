#pragma once
// A request to end the program from outside (SIGTERM, SIGINT, SIGHUP: logout, shutdown, kill)
// turns into a call on the user-interface thread, so that the program closes in order.
#include <functional>

namespace platform {

// Installs the handler once; later calls replace the callback.
bool OnTerminationRequest(std::function<void()> callback);

}  // namespace platform
