#include "mainwin/clipboard/window_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <chrono>

#include "engine/text/paste_rule.h"
#include "mainwin/clipboard/clipboard_log.h"

namespace abacor {
namespace {

// Enough for the longest text the paste rule looks at; a longer one is refused unread.
constexpr std::size_t kPasteReadBytes = 4 * kPasteMaxCharacters + 4;
constexpr std::chrono::milliseconds kPasteTimeout{500};

}  // namespace

WindowClipboard::WindowClipboard(std::function<void()> refused,
                                 std::function<void(const std::string& text)> captured,
                                 std::function<bool()> capture_on)
    : refused_(std::move(refused)),
      copier_(refused_),
      capture_(reader_, copier_, std::move(captured), std::move(capture_on)) {}

void WindowClipboard::copy_now(const QString& text) {
    copier_.flush();
    QGuiApplication::clipboard()->setText(text);
}

void WindowClipboard::paste(std::function<void(const std::string& text)> take) {
    gate_.read_started();
    reader_.request(Selection::clipboard, kPasteReadBytes, kPasteTimeout,
                    [this, take = std::move(take)](const SelectionText& text) {
                        if (!text.answered)
                            qCWarning(clipboard_log, "paste gave up waiting for the clipboard");
                        if (text.cut || !text.answered) {
                            refused_();
                        } else {
                            take(text.utf8);
                        }
                        gate_.read_ended();
                    });
}

}  // namespace abacor
