// Paste into the display: the keys, the display's menu and the clipboard read.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include "engine/text/paste_rule.h"
#include "mainwin/clipboard/clipboard_log.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

// Enough for the longest text the paste rule looks at; a longer one is refused unread.
constexpr std::size_t kPasteReadBytes = 4 * kPasteMaxCharacters + 4;
constexpr std::chrono::milliseconds kPasteTimeout{500};

}  // namespace

void Abacor::paste_clipboard() {
    // The one place a paste reads the clipboard: off the UI thread, never waiting on an owner.
    paste_gate_.read_started();
    clipboard_reader_.request(
        Selection::clipboard, kPasteReadBytes, kPasteTimeout, [this](const SelectionText& text) {
            if (!text.answered) qCWarning(clipboard_log, "paste gave up waiting for the clipboard");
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
        if (row.offered != nullptr && !(this->*row.offered)()) continue;
        QAction* choice = menu.addAction(QString::fromUtf8(row.label));
        choice->setCheckable(true);
        choice->setChecked(choices_.*row.field);
        connect(choice, &QAction::toggled, this,
                [this, field = row.field](bool on) { set_choice(field, on); });
    }
    menu.exec(T_Show_->mapToGlobal(position));
}

}  // namespace abacor
