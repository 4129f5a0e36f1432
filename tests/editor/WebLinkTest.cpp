#include "editor/WebLink.h"

#include "tests/projects/ScriptedDesktop.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

TEST(WebLinkTest, ThePatternKeepsWebAddressesAnywhereInTheText)
{
    const char* const kept[] = {
        "https://example.com",
        "http://example.com",
        "https://www.example.com/path/to?q=1&x=2#top",
        "https://sub.example.co.uk/",
        "http://example.museum",
        "see https://example.com tomorrow",
        "javascript:https://example.com",
        "file:https://example.com",
        "https://user@example.com:8080/a",
    };
    for (const char* text : kept)
        EXPECT_TRUE(ContainsWebAddress(QString::fromUtf8(text))) << text;

    const char* const cleared[] = {
        "",
        "example.com",
        "www.example.com",
        "HTTPS://EXAMPLE.COM",
        "Https://example.com",
        "ftp://example.com",
        "https://example",
        "https://",
        "https://example.abcdefg",
        "file:///etc/passwd",
        "javascript:alert(1)",
    };
    for (const char* text : cleared)
        EXPECT_FALSE(ContainsWebAddress(QString::fromUtf8(text))) << text;
}

TEST(WebLinkTest, OnlyHttpAndHttpsAddressesReachTheBrowser)
{
    const std::pair<const char*, const char*> links[] = {
        {"https://example.com/path?q=1", "https://example.com/path?q=1"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://example.com/", "https://example.com/"},
        {"javascript:https://example.com", nullptr},
        {"file:https://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"ftp://example.com", nullptr},
        {"see https://example.com", nullptr},
        {"https://", nullptr},
        {"", nullptr},
    };
    for (const auto& [link, opened] : links) {
        ScriptedDesktop desktop;
        OpenWebLink(desktop, QString::fromUtf8(link));
        EXPECT_EQ(desktop.openedUrls, opened ? QStringList{opened} : QStringList{}) << link;
    }
}

} // namespace
