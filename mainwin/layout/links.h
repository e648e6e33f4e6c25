// The information area's two links, opened through the desktop's "open" (QDesktopServices).
// Failures are silent; the targets are fixed, so nothing a user types reaches a path.
#pragma once

#include <QString>
#include <QUrl>

namespace abacor::links {

// The maker's web page.
QUrl WebPageUrl();

// The community item in `folder`: its exact fixed name, or, failing that, the name without its
// trailing blanks (which Windows drops from file names). Empty when neither exists.
QUrl CommunityItemUrl(const QString& folder);

// L_Web_Click: asks the desktop to open the maker's web page. True when the request was handed
// over; callers ignore it.
bool OpenWebPage();

// L_Email_Click: opens the community item found in the program's own folder; does nothing when
// there is none.
bool OpenCommunityItem();

}  // namespace abacor::links
