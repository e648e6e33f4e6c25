#include "mainwin/clipboard/capitals_copy.h"

#include <QToolTip>
#include <QWidget>

#include "engine/text/amount_capitals.h"
#include "mainwin/clipboard/window_clipboard.h"

namespace abacor {
namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString capitals_lines(const AmountCapitals& capitals) {
    if (capitals.status == AmountCapitals::Status::not_a_number) return {};
    QString lines = q(capitals_or_refusal(capitals));
    if (capitals.rounded && capitals.status == AmountCapitals::Status::ok)
        lines += QStringLiteral("\n") + q(kCapitalsRoundedNote);
    if (capitals.negative) lines += QStringLiteral("\n") + q(kCapitalsNegativeNote);
    return lines;
}

}  // namespace

QString capitals_note(std::string_view number) {
    return capitals_lines(amount_capitals(number));
}

void copy_capitals(std::string_view number, QWidget* near, WindowClipboard& clipboard) {
    const AmountCapitals capitals = amount_capitals(number);
    QString told;
    if (capitals.status == AmountCapitals::Status::ok) {
        clipboard.copy_now(q(capitals.text));
        told = QStringLiteral("已复制：") + capitals_lines(capitals);
    } else if (capitals.status == AmountCapitals::Status::out_of_range) {
        told = q(kCapitalsOutOfRangeText) + QStringLiteral("，未复制");
    } else {
        told = QStringLiteral("显示中没有金额，未复制");
    }
    QToolTip::showText(near->mapToGlobal(near->rect().bottomLeft()), told, near);
}

}  // namespace abacor
