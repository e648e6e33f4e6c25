// Paste into the display: the keys, the display's menu, the clipboard read and the flash that
// answers a text that is not a number.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include "engine/text/paste_rule.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

// Enough for the longest text the paste rule looks at; a longer one is refused unread.
constexpr std::size_t kPasteReadBytes = 4 * kPasteMaxCharacters + 4;
constexpr std::chrono::milliseconds kPasteTimeout{500};
constexpr int kFlashMs = 250;

}  // namespace

void Abacor::paste_clipboard() {
    // The one place a paste reads the clipboard: off the UI thread, never waiting on an owner.
    paste_gate_.read_started();
    clipboard_reader_.request(Selection::clipboard, kPasteReadBytes, kPasteTimeout,
                              [this](const SelectionText& text) {
                                  if (text.cut || !text.answered) {
                                      flash_display();
                                  } else {
                                      paste_text(text.utf8);
                                  }
                                  paste_gate_.read_ended();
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
    QAction* capitals =
        menu.addAction(QStringLiteral("复制大写金额(&D)"), this, &Abacor::copy_capitals);
    capitals->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    capitals->setShortcutVisibleInContextMenu(true);
    menu.addSeparator();
    for (const RememberedChoice& row : remembered_choice_rows()) {
        QAction* choice = menu.addAction(QString::fromUtf8(row.label));
        choice->setCheckable(true);
        choice->setChecked(choices_.*row.field);
        connect(choice, &QAction::toggled, this,
                [this, field = row.field](bool on) { set_choice(field, on); });
    }
    menu.exec(T_Show_->mapToGlobal(position));
}

}  // namespace abacor
