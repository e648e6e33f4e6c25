#include "mainwin/fonts.h"

#include <QApplication>

namespace abacor {
namespace {

const QStringList& chinese_sans() {
    static const QStringList families{"Noto Sans CJK SC", "Source Han Sans SC",
                                      "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"};
    return families;
}

}  // namespace

void register_font_substitutions() {
    const QStringList song{"Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei",
                           "WenQuanYi Micro Hei", "Noto Sans CJK SC"};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               QStringList{"DejaVu Sans", "Liberation Sans"} + chinese_sans());
    QFont::insertSubstitutions(
        QStringLiteral("Arial"),
        QStringList{"Liberation Sans", "Arimo", "DejaVu Sans"} + chinese_sans());
}

QFont dialog_font() {
    QFont font = QApplication::font();
    font.setFamilies(chinese_sans() + QStringList{font.family()});
    font.setPointSizeF(9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QStringList bold_symbol_families() {
    return chinese_sans();
}

}  // namespace abacor
