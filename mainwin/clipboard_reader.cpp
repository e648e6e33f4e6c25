#include "mainwin/clipboard_reader.h"

#include <QClipboard>
#include <QGuiApplication>

#include "mainwin/x11_clipboard_reader.h"

namespace abacor {

ClipboardReader::ClipboardReader(QObject* parent) : QObject(parent) {}

ClipboardReader::~ClipboardReader() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cancel_ = true;
        wake_.notify_one();
        worker_.join();
    }
}

bool ClipboardReader::request(Done done) {
    if (busy_) return false;
    busy_ = true;
    done_ = std::move(done);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Our own text, or a platform whose clipboard lives in this process, reads without waiting.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || clipboard->ownsClipboard()) {
        const std::string text = clipboard->text().toStdString();
        QMetaObject::invokeMethod(
            this, [this, text] { deliver(text); }, Qt::QueuedConnection);
        return true;
    }
    start_worker();
    {
        std::lock_guard lock(mutex_);
        job_ = true;
    }
    wake_.notify_one();
    return true;
}

void ClipboardReader::deliver(const std::string& text) {
    busy_ = false;
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(text);
}

void ClipboardReader::start_worker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { worker_loop(); });
}

void ClipboardReader::worker_loop() {
    X11ClipboardReader reader;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return job_ || stop_; });
            if (stop_) return;
            job_ = false;
        }
        const std::string text = reader.read_text(kOwnerTimeout, &cancel_);
        if (cancel_) return;
        QMetaObject::invokeMethod(
            this, [this, text] { deliver(text); }, Qt::QueuedConnection);
    }
}

}  // namespace abacor
