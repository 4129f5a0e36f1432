#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tandrel {

// A GET of one web address into memory. Redirects are followed only to the
// scheme of the address asked for (http or https, nothing else), and
// certificates are always checked.
struct WebRequest {
    QString url;
    QByteArray userAgent;
    std::chrono::milliseconds connectTimeout{0};
    // The whole request, redirects and body included.
    std::chrono::milliseconds totalTimeout{0};
    int maxRedirects = 0;
    // A body longer than this fails the request.
    qsizetype maxBodySize = 0;
};

// The body, whatever the status of the answer; nothing when the request
// failed or the answer had no body, and then why, in the transfer's words.
struct WebResponse {
    std::optional<QByteArray> body;
    QString failure;
};

using WebResponseHandler = std::function<void(const WebResponse&)>;

// A request under way off the user-interface thread. Destroying it ends the
// request; its handler is never called after that.
class WebTransfer {
public:
    virtual ~WebTransfer() = default;
};

// The way out to the network.
class WebRequests {
public:
    virtual ~WebRequests() = default;

    // Starts request off the user-interface thread; handler is called on that
    // thread once it has ended. Nothing, and no call, when it cannot start.
    virtual std::unique_ptr<WebTransfer> StartWebRequest(const WebRequest& request, WebResponseHandler handler) = 0;
};

} // namespace tandrel
