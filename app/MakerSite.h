#pragma once

#include <QString>

namespace tandrel {

// The maker's web site; TANDREL_SITE_URL replaces it, so tests can point the
// program at a server of their own.
QString MakerSiteUrl();

// The page that lists the maker's other applications.
QString OtherAppsPageUrl();

// The user guide, a PDF document on the maker's site.
QString UserGuideUrl();

} // namespace tandrel
