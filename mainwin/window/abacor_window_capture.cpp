// Clipboard capture's reads: one read after each change of the clipboard, none in between.
#include <QClipboard>
#include <QGuiApplication>

#include "engine/text/capture_rule.h"
#include "mainwin/platform/display_server.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

// How long a capture waits for the clipboard's owner.
constexpr std::chrono::milliseconds kCaptureTimeout{500};

}  // namespace

void Abacor::hook_capture() {
    // Where the display server announces every new owner, the clipboard is read only after a
    // change; elsewhere every tick reads it, without waiting.
    if (!display_server().announces_clipboard_changes()) return;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard) capture_stale_ = true;
            });
}

void Abacor::Timer1_Timer() {
    flush_clipboard();  // capture reads what auto-copy wrote, as if written at once
    const bool track_changes = display_server().announces_clipboard_changes();
    if (track_changes && !capture_stale_) {
        // Unchanged: every tick still writes the number again, as the tick always has.
        calc_.Timer1_Timer(capture_text_);
        mirror();
        return;
    }
    if (capture_reading_) return;  // a read still out makes this tick a no-op
    capture_reading_ = true;
    capture_stale_ = false;
    // The text arrives later, read off the UI thread, and never more than the rule can use.
    clipboard_reader_.request(Selection::clipboard, kCaptureReadBytes, kCaptureTimeout,
                              [this](const SelectionText& text) {
                                  capture_reading_ = false;
                                  capture_text_ = text.utf8;
                                  if (!text.answered) capture_stale_ = true;  // ask again
                                  // Capture may have been switched off meanwhile.
                                  if (!calc_.controls().Timer1_enabled) return;
                                  calc_.Timer1_Timer(capture_text_);
                                  mirror();
                              });
}

}  // namespace abacor
