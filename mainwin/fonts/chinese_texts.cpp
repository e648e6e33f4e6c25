#include "mainwin/fonts/chinese_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "mainwin/fonts/fonts.h"

namespace abacor {
namespace {

// Where Qt's own translation keeps an older spelling: 撤消 has become 撤销 in today's usage.
class ChineseWording : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        if (qstrcmp(source, "&Undo") == 0) return QStringLiteral("撤销(&U)");
        return {};
    }
};

}  // namespace

void set_up_chinese_texts() {
    register_font_substitutions();
    // Over every font the platform theme set up, tooltips, menus and message boxes included.
    QApplication::setFont(dialog_font());

    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        QCoreApplication::installTranslator(new ChineseWording(qApp));  // asked before Qt's
    } else {
        delete translator;  // Qt's English texts then; nothing else changes
    }
}

}  // namespace abacor
