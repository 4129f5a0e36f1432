/*
 * Tests the link field's two handlers against a scripted desktop. CheckWebLink, run when the field
 * is left, keeps the text when a lower-case http or https address appears anywhere in it and
 * enables the open button; otherwise it clears both. OpenWebLink hands the field to the desktop
 * only when the whole text is an http or https address, writing the scheme in lower case. Each
 * loop resets the field and the flag first, so every case starts alike.
 */
#include "editor/WebLink.h"

#include "state/ApplicationState.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class WebLinkTest : public ::testing::Test {
protected:
    ScriptedPlatform desktop{TestWindows::Windowless};
    RecordingMainWindow& window = desktop.mainWindow;
    ApplicationState state;
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

TEST_F(WebLinkTest, LeavingTheFieldKeepsWebAddressesAnywhereInTheText)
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
    // The flag starts false, so a pass shows that CheckWebLink set it.
    for (const char* text : kept) {
        window.editor.fields.link = QString::fromUtf8(text);
        window.editor.openLinkEnabled = false;
        CheckWebLink(context);
        EXPECT_EQ(window.editor.fields.link, text);
        EXPECT_TRUE(window.editor.openLinkEnabled) << text;
    }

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
    // The flag starts true here, so a pass shows that CheckWebLink turned it off.
    for (const char* text : cleared) {
        window.editor.fields.link = QString::fromUtf8(text);
        window.editor.openLinkEnabled = true;
        CheckWebLink(context);
        EXPECT_EQ(window.editor.fields.link, "") << text;
        EXPECT_FALSE(window.editor.openLinkEnabled) << text;
    }
}

TEST_F(WebLinkTest, OnlyHttpAndHttpsAddressesReachTheBrowser)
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
        // Cleared each time, so a URL opened for an earlier case cannot satisfy this one.
        desktop.openedUrls.clear();
        window.editor.fields.link = QString::fromUtf8(link);
        OpenWebLink(context);
        EXPECT_EQ(desktop.openedUrls, opened ? QStringList{opened} : QStringList{}) << link;
    }
}

} // namespace
