/*
 * Runs one web GET with libcurl on a thread of its own and hands the result to the user-interface
 * thread. A CurlTransfer and its worker share a TransferState: the worker runs Fetch, which
 * refuses non-web schemes, sets curl's limits, gathers the body through ReceiveBody and lets
 * CheckAbandoned stop curl. The response goes back as a queued call to the application object. The
 * abandoned flag, set by that call or by the destructor, lets the handler run at most once and
 * never after the transfer is destroyed.
 */
#include "platform/web/CurlTransfer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace tandrel {

namespace {

// What the request's thread and the thread that waits for it share.
struct TransferState {
    WebRequest request;
    // Set by the destructor to stop the worker, and by the queued call to claim the single handler
    // call; both threads read it, hence atomic.
    std::atomic<bool> abandoned{false};
    // Touched only on the thread that started the request.
    WebResponseHandler handler;
};

struct Reception {
    QByteArray body;
    qsizetype maxBodySize = 0;
    bool tooLong = false;
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* userData)
{
    auto* reception = static_cast<Reception*>(userData);
    const size_t length = size * count;
    // Compares the chunk with the room left instead of adding sizes: with a cap of 100 and 90
    // bytes held, a 10-byte chunk fits and an 11-byte one is refused.
    if (qsizetype(length) > reception->maxBodySize - reception->body.size()) {
        reception->tooLong = true;
        return 0; // ends the transfer with a write error
    }
    reception->body.append(data, qsizetype(length));
    return length;
}

int CheckAbandoned(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes curl abort the transfer, which is how the destructor's flag reaches
    // a request in progress.
    return static_cast<const TransferState*>(userData)->abandoned.load() ? 1 : 0;
}

void InitialiseCurlOnce()
{
    static std::once_flag initialised;
    // curl_global_init is not thread-safe, so it runs once, from the constructor on the starting
    // thread, before any worker calls curl_easy_init.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse Fetch(TransferState& state)
{
    const WebRequest& request = state.request;
    const QString scheme = QUrl(request.url).scheme().toLower();
    // A site address of another scheme (file:, ftp:, ...) never reaches curl.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {std::nullopt, QStringLiteral("The address is not a web address.")};

    CURL* curl = curl_easy_init();
    if (!curl)
        return {std::nullopt, QStringLiteral("The request could not be started.")};
    const QByteArray url = request.url.toUtf8();
    // The request's own scheme is the only protocol allowed, both at first and on redirects, so an
    // https address cannot be redirected to http.
    const QByteArray protocols = scheme.toLatin1();
    Reception reception;
    reception.maxBodySize = request.maxBodySize;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols.constData());
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(request.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.totalTimeout.count()));
    // Lets curl refuse a body whose announced size is too big; bodies of unannounced size are
    // caught by ReceiveBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodySize));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals belong to the program's own thread, not to this one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ReceiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbandoned);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Checked before result, since an over-long body ends as curl's write error, whose text would
    // not say why.
    if (reception.tooLong)
        return {std::nullopt, QStringLiteral("The answer was longer than expected.")};
    if (result != CURLE_OK)
        return {std::nullopt, QString::fromUtf8(curl_easy_strerror(result)) + QLatin1Char('.')};
    if (reception.body.isEmpty())
        return {std::nullopt, QStringLiteral("The answer was empty.")};
    return {reception.body, QString()};
}

class CurlTransfer final : public WebTransfer {
public:
    CurlTransfer(const WebRequest& request, WebResponseHandler handler)
        : state_(std::make_shared<TransferState>())
    {
        state_->request = request;
        state_->handler = std::move(handler);
        InitialiseCurlOnce();
        // The application object lives on the user-interface thread for the whole run.
        QObject* receiver = QCoreApplication::instance();
        // The thread and the queued call each hold the shared state, so it outlives the transfer
        // object for as long as either still needs it.
        worker_ = std::thread([state = state_, receiver] {
            WebResponse response = Fetch(*state);
            if (state->abandoned)
                return;
            QMetaObject::invokeMethod(
                receiver,
                [state, response = std::move(response)] {
                    // exchange both tests and sets the flag, so a destructor that ran after the
                    // post finds the call skipped.
                    if (state->abandoned.exchange(true))
                        return;
                    // The handler may end this transfer; it is taken out first.
                    const WebResponseHandler handler = std::move(state->handler);
                    handler(response);
                },
                Qt::QueuedConnection);
        });
    }

    ~CurlTransfer() override
    {
        // The flag comes first so that the join waits only until curl's next progress check or the
        // transfer's end, not for the whole request.
        state_->abandoned = true;
        worker_.join();
    }

private:
    std::shared_ptr<TransferState> state_;
    std::thread worker_;
};

} // namespace

std::unique_ptr<WebTransfer> StartCurlTransfer(const WebRequest& request, WebResponseHandler handler)
{
    return std::make_unique<CurlTransfer>(request, std::move(handler));
}

} // namespace tandrel
