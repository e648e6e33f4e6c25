#include "mainwin/fonts/fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include "mainwin/fonts/font_families.h"

namespace abacor {
namespace {

const QStringList& chinese_sans() {
    static const QStringList families = [] {
        QStringList list;
        for (const char* family : font_families::kChineseSans) list << QString::fromUtf8(family);
        return list;
    }();
    return families;
}

// A few look-ups in the font database, not a list of every family: with thousands of faces
// installed, listing them costs the start milliseconds.
QString first_installed(const QStringList& candidates) {
    for (const QString& family : candidates) {
        if (!QFontDatabase::styles(family).isEmpty()) return family;
    }
    return {};
}

}  // namespace

QStringList exact_families(const QStringList& families) {
    // The substitutes as the table spells them, as the faces do: Qt hands them back in lower
    // case, and a font spelt otherwise loads engines of its own.
    QStringList candidates;
    for (const QString& family : families) {
        candidates << family;
        for (const char* face : font_families::substitutes(family.toStdString())) {
            candidates << QString::fromUtf8(face);
        }
    }
    const QString found = first_installed(candidates);
    return found.isEmpty() ? families : QStringList{found};
}

void allow_synthetic_bold_at_any_size() {
    if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT")) {
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    }
}

void register_font_substitutions() {
    allow_synthetic_bold_at_any_size();
    for (const char* family : font_families::kSubstituted) {
        QStringList faces;
        for (const char* face : font_families::substitutes(family))
            faces << QString::fromUtf8(face);
        QFont::insertSubstitutions(QString::fromUtf8(family), faces);
    }
}

QFont dialog_font() {
    QFont font = QApplication::font();
    font.setFamilies(exact_families(chinese_sans() + QStringList{font.family()}));
    font.setPointSizeF(9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QStringList chinese_families() {
    return exact_families(chinese_sans());
}

QStringList with_chinese_face(const QString& family) {
    return exact_families({family}) + chinese_families();
}

QFont bold_symbol_font(QFont font) {
    font.setFamilies(chinese_families());
    font.setBold(true);
    // The regular face, emboldened by FreeType, draws these strokes as heavy as the bold face
    // does; the bold face would be a second CJK file to open, whose CID tables and pages cost
    // the start 1.7 MiB and a millisecond.
    const QString family = font.families().constFirst();
    if (QFontDatabase::styles(family).contains(QStringLiteral("Regular")) &&
        QFontDatabase::bold(family, QStringLiteral("Bold"))) {
        font.setStyleName(QStringLiteral("Regular"));
    }
    return font;
}

}  // namespace abacor
