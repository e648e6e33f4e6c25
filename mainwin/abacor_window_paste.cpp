// Paste into the display: the keys, the display's menu, the clipboard read and the flash that
// answers a text that is not a number.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

#include "mainwin/abacor_window.h"

namespace abacor {
namespace {

// A capture read still out holds the reader; a paste waits for it this often, this long apart
// (the reader gives up on an owner well within that).
constexpr int kReadAttempts = 40;
constexpr int kReadRetryMs = 25;
constexpr int kFlashMs = 250;

}  // namespace

void Abacor::paste_clipboard() {
    read_clipboard_then([this](const std::string& text) { paste_text(text); }, kReadAttempts);
}

void Abacor::read_clipboard_then(std::function<void(const std::string&)> done, int attempts_left) {
    if (clipboard_reader_.request(done)) return;
    if (attempts_left <= 0) return flash_display();
    QTimer::singleShot(kReadRetryMs, this, [this, done = std::move(done), attempts_left]() mutable {
        read_clipboard_then(std::move(done), attempts_left - 1);
    });
}

void Abacor::paste_text(const std::string& text) {
    if (calc_.Paste(text)) {
        mirror();
    } else {
        flash_display();
    }
}

void Abacor::flash_display() {
    // A brief change of the display's background: no dialog, nothing else changes.
    if (!flash_timer_.isActive()) {
        display_palette_ = T_Show_->palette();
        QPalette flashed = display_palette_;
        flashed.setColor(QPalette::Window, QColor(255, 200, 200));
        T_Show_->setPalette(flashed);
        flash_timer_.setSingleShot(true);
        connect(&flash_timer_, &QTimer::timeout, this, &Abacor::end_flash, Qt::UniqueConnection);
    }
    flash_timer_.start(kFlashMs);
}

void Abacor::end_flash() {
    T_Show_->setPalette(display_palette_);
}

void Abacor::show_display_menu(const QPoint& position) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("复制"), this, [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(calc_.controls().T_Show));
    });
    menu.addAction(QStringLiteral("粘贴"), this, &Abacor::paste_clipboard);
    menu.exec(T_Show_->mapToGlobal(position));
}

}  // namespace abacor
