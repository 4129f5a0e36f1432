/*
 * Builds the maker's web addresses, each page being the site base plus a fixed path.
 */
#include "app/MakerSite.h"

#include <QtGlobal>

namespace tandrel {

QString MakerSiteUrl()
{
    const QString replacement = qEnvironmentVariable("TANDREL_SITE_URL");
    // An unset or empty variable falls back to the built-in site.
    return replacement.isEmpty() ? QStringLiteral("https://www.kelvo.com") : replacement;
}

QString OtherAppsPageUrl()
{
    return MakerSiteUrl() + QStringLiteral("/apps/");
}

QString UserGuideUrl()
{
    return MakerSiteUrl() + QStringLiteral("/tandrel/Tandrel_User_Guide.pdf");
}

} // namespace tandrel
