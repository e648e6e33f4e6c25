#include "mainwin/layout/links.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "mainwin/layout/info_texts.h"

namespace abacor::links {

QUrl WebPageUrl() {
    return QUrl(QString::fromUtf8(info::kWebAddress));
}

QUrl CommunityItemUrl(const QString& folder) {
    const QString exact = QString::fromUtf8(info::kCommunityItem);
    const QDir dir(folder);
    for (const QString& name : {exact, exact.trimmed()}) {
        const QFileInfo item(dir.filePath(name));
        if (item.exists()) return QUrl::fromLocalFile(item.absoluteFilePath());
    }
    return {};
}

bool OpenWebPage() {
    return QDesktopServices::openUrl(WebPageUrl());
}

bool OpenCommunityItem() {
    const QUrl item = CommunityItemUrl(QCoreApplication::applicationDirPath());
    // No item, no request: the desktop would otherwise report the missing file itself.
    if (item.isEmpty()) return false;
    return QDesktopServices::openUrl(item);
}

}  // namespace abacor::links
