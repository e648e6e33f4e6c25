#include "mainwin/fonts.h"

#include <QFont>
#include <QStringList>

namespace abacor {

void register_font_substitutions() {
    const QStringList song{"Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei",
                           "WenQuanYi Micro Hei", "Noto Sans CJK SC"};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {"DejaVu Sans", "Liberation Sans"});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {"Liberation Sans", "Arimo", "DejaVu Sans"});
}

}  // namespace abacor
