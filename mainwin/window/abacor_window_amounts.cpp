// The accountant's additions: the amount in capitals onto the clipboard, the digit-group marks
// and the result read aloud, remembered from one start to the next.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolTip>

#include "engine/text/amount_capitals.h"
#include "mainwin/tape/tape_panel.h"
#include "mainwin/widgets/display_box.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The lines that go with the capitals: the capitals, or why there are none, and the notes.
QString capitals_lines(const AmountCapitals& capitals) {
    if (capitals.status == AmountCapitals::Status::not_a_number) return {};
    QString lines = q(capitals_or_refusal(capitals));
    if (capitals.rounded && capitals.status == AmountCapitals::Status::ok)
        lines += QStringLiteral("\n") + q(kCapitalsRoundedNote);
    if (capitals.negative) lines += QStringLiteral("\n") + q(kCapitalsNegativeNote);
    return lines;
}

}  // namespace

void Abacor::apply_remembered_choices() {
    show_box_ = qobject_cast<DisplayBox*>(T_Show_);
    memory_box_ = qobject_cast<DisplayBox*>(T_Memory_);
    if (show_box_ != nullptr) show_box_->set_tip_note([this] { return capitals_tip(); });
    choices_ = read_remembered_choices();
    for (const RememberedChoice& row : remembered_choice_rows())
        (this->*row.apply)(choices_.*row.field);
}

QString Abacor::capitals_tip() const {
    return capitals_lines(amount_capitals(std::string_view(calc_.controls().T_Show)));
}

void Abacor::copy_capitals() {
    copy_capitals_of(calc_.controls().T_Show, T_Show_);
}

void Abacor::copy_capitals_of(std::string_view number, QWidget* near) {
    const AmountCapitals capitals = amount_capitals(number);
    QString told;
    if (capitals.status == AmountCapitals::Status::ok) {
        // An auto-copy still waiting is older than this copy: it goes first.
        result_copier_.flush();
        QGuiApplication::clipboard()->setText(q(capitals.text));
        told = QStringLiteral("已复制：") + capitals_lines(capitals);
    } else if (capitals.status == AmountCapitals::Status::out_of_range) {
        told = q(kCapitalsOutOfRangeText) + QStringLiteral("，未复制");
    } else {
        told = QStringLiteral("显示中没有金额，未复制");
    }
    QToolTip::showText(near->mapToGlobal(near->rect().bottomLeft()), told, near);
}

void Abacor::set_choice(bool RememberedChoices::*field, bool on) {
    choices_.*field = on;
    (this->*remembered_choice_row(field).apply)(on);
    write_remembered_choices(choices_);
}

void Abacor::apply_grouping(bool on) {
    if (show_box_ != nullptr) show_box_->set_grouping(on);
    if (memory_box_ != nullptr) memory_box_->set_grouping(on);
    if (tape_panel_ != nullptr) tape_panel_->set_grouping(on);
}

void Abacor::apply_readout(bool on) {
    calc_.SetReadout(on);
}

}  // namespace abacor
