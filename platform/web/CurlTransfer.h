#pragma once

#include "platform/interfaces/WebRequests.h"

#include <memory>

namespace tandrel {

// Runs request with libcurl on a thread of its own. The handler is called on
// the user-interface thread, through its event loop, once the request has
// ended. Needs a QCoreApplication.
std::unique_ptr<WebTransfer> StartCurlTransfer(const WebRequest& request, WebResponseHandler handler);

} // namespace tandrel
