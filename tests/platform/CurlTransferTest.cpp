#include "platform/web/CurlTransfer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace std::chrono_literals;

namespace {

WebRequest RequestFor(const QString& url)
{
    WebRequest request;
    request.url = url;
    request.userAgent = "test";
    request.connectTimeout = 2s;
    request.totalTimeout = 2s;
    request.maxRedirects = 5;
    request.maxBodySize = 1024;
    return request;
}

// Runs the request to its end; the response, or a note that none came.
std::optional<WebResponse> Fetch(const QString& url)
{
    std::optional<WebResponse> response;
    const std::unique_ptr<WebTransfer> transfer
        = StartCurlTransfer(RequestFor(url), [&](const WebResponse& answer) { response = answer; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, 10000)) << url.toStdString();
    return response;
}

// Only http and https are fetched: an address of another scheme, which an
// environment variable can give, never reads a file or reaches another service.
TEST(CurlTransferTest, FetchesNothingOfAnotherScheme)
{
    QTemporaryDir folder;
    QFile file(folder.path() + "/Tandrel.udt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Tandrel 1.03\n");
    file.close();

    for (const QString& url : {QUrl::fromLocalFile(file.fileName()).toString(), QStringLiteral("ftp://127.0.0.1:9/x"),
                               QStringLiteral("dict://127.0.0.1:9/x"), QStringLiteral("no scheme at all")}) {
        SCOPED_TRACE(url.toStdString());
        const std::optional<WebResponse> response = Fetch(url);
        ASSERT_TRUE(response.has_value()) << "answered";
        EXPECT_EQ(response->body, std::nullopt);
        EXPECT_EQ(response->failure, "The address is not a web address.");
    }
}

} // namespace
