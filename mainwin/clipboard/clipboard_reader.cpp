#include "mainwin/clipboard/clipboard_reader.h"

#include <QClipboard>
#include <QGuiApplication>

#include "mainwin/platform/display_server.h"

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

void ClipboardReader::request(Selection selection, std::size_t max_bytes,
                              std::chrono::milliseconds timeout, Done done) {
    const std::uint64_t id = next_id_++;
    waiting_.emplace(id, std::move(done));
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode mode =
        selection == Selection::primary ? QClipboard::Selection : QClipboard::Clipboard;
    const bool ours =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    // Our own text, or a platform whose clipboard lives in this process, reads without waiting.
    if (ours || !display_server().has_selection_reader()) {
        SelectionText text;
        text.answered = true;
        if (mode == QClipboard::Clipboard || clipboard->supportsSelection()) {
            const QByteArray utf8 = clipboard->text(mode).toUtf8();
            text.utf8 = utf8_prefix(std::string_view(utf8.constData(), utf8.size()), max_bytes);
            text.cut = text.utf8.size() < static_cast<std::size_t>(utf8.size());
        }
        QMetaObject::invokeMethod(
            this, [this, id, text] { deliver(id, text); }, Qt::QueuedConnection);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, selection, max_bytes, timeout});
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { worker_loop(); });
    wake_.notify_one();
}

void ClipboardReader::deliver(std::uint64_t id, const SelectionText& text) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    Done done = std::move(it->second);
    waiting_.erase(it);
    if (done) done(text);
}

void ClipboardReader::worker_loop() {
    const std::unique_ptr<SelectionReader> reader = display_server().open_selection_reader();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !jobs_.empty() || stop_; });
            if (stop_) return;
            job = jobs_.front();
            jobs_.pop_front();
        }
        const SelectionText text =
            reader->read(job.selection, job.timeout, &cancel_, job.max_bytes);
        if (cancel_) return;
        QMetaObject::invokeMethod(
            this, [this, id = job.id, text] { deliver(id, text); }, Qt::QueuedConnection);
        // The caller has its text; the owner still waits to send the rest.
        reader->finish_transfer(kFinishTimeout, &cancel_);
    }
}

}  // namespace abacor
