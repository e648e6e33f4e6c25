// The display and what hangs off it: paste, the capitals, the display's menu and its choices,
// and the tape's tab beside it.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

#include "mainwin/clipboard/capitals_copy.h"
#include "mainwin/geometry/twips.h"
#include "mainwin/layout/accessibility.h"
#include "mainwin/layout/information_area.h"
#include "mainwin/layout/keyboard_focus.h"
#include "mainwin/layout/layout_builder.h"
#include "mainwin/tape/tape_panel.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {

void Abacor::paste_clipboard() {
    clipboard_.paste([this](const std::string& text) { paste_text(text); });
}

void Abacor::paste_text(const std::string& text) {
    if (calc_.Paste(text)) {
        mirror();
    } else {
        flash_display();
    }
}

void Abacor::copy_capitals() {
    copy_capitals_of(calc_.controls().T_Show, mirror_->T_Show());
}

void Abacor::copy_capitals_of(std::string_view number, QWidget* near) {
    abacor::copy_capitals(number, near, clipboard_);
}

void Abacor::show_display_menu(const QPoint& position) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("复制"), this, [this] {
        clipboard_.copy_now(QString::fromStdString(calc_.controls().T_Show));
    });
    menu.addAction(QStringLiteral("粘贴"), this, &Abacor::paste_clipboard);
    QAction* capitals =
        menu.addAction(QStringLiteral("复制大写金额(&D)"), this, &Abacor::copy_capitals);
    capitals->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    capitals->setShortcutVisibleInContextMenu(true);
    menu.addSeparator();
    choices_.add_items(menu, !extra_keys_.empty());
    add_tax_rates(*menu.addMenu(QStringLiteral("税率(&L)")));
    menu.exec(mirror_->T_Show()->mapToGlobal(position));
}

void Abacor::add_tax_rates(QMenu& menu) {
    // China's rates: 13, 9 and 6 %, the simplified levy 3 %, small-scale taxpayers' 1 %.
    for (const char* rate : {"13", "9", "6", "3", "1"}) {
        QAction* item = menu.addAction(QString::fromLatin1(rate) + QStringLiteral("%"), this,
                                       [this, rate] { choose_tax_rate(rate); });
        item->setCheckable(true);
        item->setChecked(calc_.tax_rate() == rate);
    }
    menu.addAction(QStringLiteral("其他…"), this, [this] {
        bool ok = false;
        const QString rate = QInputDialog::getText(
            this, QStringLiteral("税率"), QStringLiteral("税率（%，0到100之间，最多4位小数）："),
            QLineEdit::Normal, QString::fromStdString(calc_.tax_rate()), &ok);
        if (ok) choose_tax_rate(rate.trimmed().toStdString());
    });
}

void Abacor::choose_tax_rate(const std::string& rate) {
    const KeySpec* key = key_by_id("Cmd_TaxRate");
    // Typed as a number of its own, whatever was being typed, then 税率.
    if (key == nullptr || !calc_.Paste(rate)) {
        flash_display();
        return;
    }
    calc_.Press(*key);
    mirror();
}

void Abacor::tell_note(const std::string& why) {
    flash_display();
    QLabel* display = mirror_->T_Show();
    QToolTip::showText(display->mapToGlobal(display->rect().bottomLeft()),
                       QString::fromStdString(why), display);
}

void Abacor::apply_choices(const RememberedChoices& choices) {
    mirror_->set_grouping(choices.grouping);
    show_padding();
    if (choices.remember && loaded_ && !kept_) {
        kept_ = KeptSettings{};  // turned on: kept from now
        keep_settings();
    }
    if (tape_panel_ != nullptr) tape_panel_->set_grouping(choices.grouping);
    calc_.SetReadout(choices.readout);
    // A kept rate the engine refuses (written by hand) leaves its own.
    (void)calc_.SetTaxRate(choices.tax_rate);
    apply_extra_row(choices.extra_row);
}

void Abacor::apply_extra_row(bool on) {
    if (extra_keys_.empty()) return;  // nothing to show: the window stays as it is
    const bool shown = rows_.size() != layout::main_window_controls().size();
    if (on == shown) return;  // another choice changed
    const bool built = findChild<QWidget*>(QString::fromLatin1(extra_keys_[0].name)) != nullptr;
    rows_ = layout::show_extra_row(this, extra_keys_, on);
    if (!built && on) {
        for (const layout::ExtraKey& extra : extra_keys_) {
            const KeySpec* key = key_by_id(extra.name);
            if (key == nullptr || !wire_key(*key)) continue;
            // Its presets a right-click away, as on the display.
            auto* button = findChild<QPushButton*>(QString::fromLatin1(extra.name));
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QWidget::customContextMenuRequested, this,
                    [this, button](const QPoint& position) {
                        QMenu menu(this);
                        add_tax_rates(menu);
                        menu.exec(button->mapToGlobal(position));
                    });
        }
        accessibility::name_keypad_part(this);
        keyboard_focus_->add_late_keys();
    }
    // Only the height follows the rows: the load step and the help key set the width.
    const int height = twips::to_pixels(design().height);
    if (this->height() != height) resize(width(), height);
}

void Abacor::build_tape_panel() {
    if (tape_panel_ != nullptr) return;
    tape_panel_ = new TapePanel(calc_.tape(), this);
    // In the place of the three panels.
    tape_panel_->setGeometry(twips::to_pixels(6960), twips::to_pixels(2040), twips::to_pixels(3255),
                             twips::to_pixels(2895));
    tape_panel_->hide();
    tape_keeper_.attach_panel(tape_panel_);
    connect(tape_panel_, &TapePanel::numberChosen, this,
            [this](const QString& number) { paste_text(number.toStdString()); });
    tape_panel_->set_grouping(choices_.current().grouping);
    connect(tape_panel_, &TapePanel::capitalsWanted, this,
            [this](const QString& number) { copy_capitals_of(number.toStdString(), tape_panel_); });
}

void Abacor::show_tape_tab() {
    ensure_information_area();
    if (twips::to_twips(width()) < twips::kWideFrom) Cmd_Help_Click();
    information_area::activate_tab(this, information_area::Tab::tape);
}

}  // namespace abacor
