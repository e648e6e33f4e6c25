#include "mainwin/clipboard/clipboard_capture.h"

#include <QClipboard>
#include <QGuiApplication>

#include "engine/text/capture_rule.h"
#include "mainwin/clipboard/clipboard_log.h"
#include "mainwin/clipboard/clipboard_reader.h"
#include "mainwin/clipboard/result_copier.h"
#include "mainwin/platform/display_server.h"

namespace abacor {
namespace {

// How long a capture waits for the clipboard's owner.
constexpr std::chrono::milliseconds kCaptureTimeout{500};

}  // namespace

ClipboardCapture::ClipboardCapture(ClipboardReader& reader, ResultCopier& copier,
                                   std::function<void(const std::string& text)> tick,
                                   std::function<bool()> still_on, QObject* parent)
    : QObject(parent),
      reader_(reader),
      copier_(copier),
      tick_(std::move(tick)),
      still_on_(std::move(still_on)) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &ClipboardCapture::tick);
    // Where the display server announces every new owner, the clipboard is read only after a
    // change; elsewhere every tick reads it, without waiting.
    if (!display_server().announces_clipboard_changes()) return;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard) stale_ = true;
            });
}

void ClipboardCapture::set_running(bool on) {
    if (on == timer_.isActive()) return;
    if (on) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void ClipboardCapture::tick() {
    copier_.flush();  // capture reads what auto-copy wrote, as if written at once
    const bool track_changes = display_server().announces_clipboard_changes();
    if (track_changes && !stale_) {
        // Unchanged: every tick still writes the number again, as the tick always has.
        tick_(text_);
        return;
    }
    if (reading_) return;  // a read still out makes this tick a no-op
    reading_ = true;
    stale_ = false;
    // The text arrives later, read off the UI thread, and never more than the rule can use.
    reader_.request(Selection::clipboard, kCaptureReadBytes, kCaptureTimeout,
                    [this](const SelectionText& text) {
                        reading_ = false;
                        text_ = text.utf8;
                        // Told once while an owner keeps not answering, not every tick.
                        if (!text.answered && !gave_up_)
                            qCWarning(clipboard_log, "capture gave up waiting for the clipboard");
                        gave_up_ = !text.answered;
                        if (!text.answered) stale_ = true;  // ask again
                        // Capture may have been switched off meanwhile.
                        if (!still_on_()) return;
                        tick_(text_);
                    });
}

}  // namespace abacor
