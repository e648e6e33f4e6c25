// Stands in for the desktop's "open" (QDesktopServices::setUrlHandler): records the requests
// instead of starting a browser or a file manager.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace abacor::testing {

class OpenRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.append(url); }
};

}  // namespace abacor::testing
