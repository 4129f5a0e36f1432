/*
 * Decides whether the link field holds a web address, and opens it. ContainsWebAddress matches a
 * PCRE2 pattern compiled once. CheckWebLink uses it to clear a field without an address and to set
 * the open button. OpenWebLink parses the text again with QUrl and opens only http or https
 * addresses that have a host.
 */
#include "editor/WebLink.h"

#include "editor/ShowField.h"
#include "platform/interfaces/Platform.h"

#include <QUrl>

// 8-bit code units, matching the UTF-8 bytes that ContainsWebAddress passes to the match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace tandrel {

namespace {

// Used exactly as written: "&amp;" in the last class stands for its five characters.
constexpr char WebLinkPattern[]
    = R"(https?:\/\/(www\.)?[-a-zA-Z0-9@:%._\+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b([-a-zA-Z0-9()@:%_\+.~#?&amp;//=]*))";

struct CodeRelease {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataRelease {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

// Compiled on first use and kept for the run.
const pcre2_code* CompiledWebLinkPattern()
{
    // A static local is initialized once, even across threads. A failed compile stays null for the
    // run, and every check then returns false.
    static const std::unique_ptr<pcre2_code, CodeRelease> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        return std::unique_ptr<pcre2_code, CodeRelease>(pcre2_compile(
            reinterpret_cast<PCRE2_SPTR>(WebLinkPattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF, &error, &offset, nullptr));
    }();
    return code.get();
}

} // namespace

bool ContainsWebAddress(const QString& text)
{
    const pcre2_code* pattern = CompiledWebLinkPattern();
    if (!pattern)
        return false;
    const QByteArray subject = text.toUtf8();
    // Sized for the pattern's groups and freed on every return path by MatchDataRelease.
    const std::unique_ptr<pcre2_match_data, MatchDataRelease> match(
        pcre2_match_data_create_from_pattern(pattern, nullptr));
    if (!match)
        return false;
    // pcre2_match returns a negative value both for no match and for an error, so both give false.
    return pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(subject.constData()),
                       static_cast<PCRE2_SIZE>(subject.size()), 0, 0, match.get(), nullptr)
        >= 0;
}

void CheckWebLink(MainWindowContext& context)
{
    const bool webAddress = ContainsWebAddress(context.editor.Fields().link);
    if (!webAddress)
        ShowField(context.editor, &EditorFields::link, QString());
    context.editor.SetOpenLinkEnabled(webAddress);
}

void OpenWebLink(MainWindowContext& context)
{
    // StrictMode refuses text QUrl would otherwise patch up, and an empty host rules out addresses
    // without a server part.
    const QUrl url(context.editor.Fields().link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    OpenUrlOrSay(context.platform, url.toString(QUrl::FullyEncoded));
}

} // namespace tandrel
