#include "mainwin/clipboard/result_copier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "mainwin/clipboard/clipboard_log.h"
#include "mainwin/platform/display_server.h"

namespace abacor {

Q_LOGGING_CATEGORY(clipboard_log, "abacor.clipboard")

ResultCopier::ResultCopier(std::function<void()> refused, QObject* parent)
    : QObject(parent), refused_(std::move(refused)) {}

void ResultCopier::write(const QString& text) {
    // Every result auto-copy shows goes to the clipboard, but in a burst of keys (a pasted or
    // scripted calculation) each write would cost a round trip to the X server: the last one
    // is written once the keys already queued are handled.
    const bool scheduled = pending_.has_value();
    pending_ = text;
    if (!scheduled) QTimer::singleShot(0, this, &ResultCopier::flush);
}

void ResultCopier::flush() {
    if (!pending_) return;
    const QString text = std::move(*pending_);
    pending_.reset();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // A refused selection would leave another program's number in place of the result. Once
    // more when the event loop is free; failing again, the user is told instead.
    const bool refused = display_server().may_refuse_selection() && !clipboard->ownsClipboard();
    if (!refused) {
        retried_ = false;
    } else if (!retried_) {
        retried_ = true;
        write(text);
    } else {
        retried_ = false;
        qCWarning(clipboard_log, "the result could not be put on the clipboard");
        refused_();
    }
}

}  // namespace abacor
