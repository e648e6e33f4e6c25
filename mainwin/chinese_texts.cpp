#include "mainwin/chinese_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "mainwin/fonts.h"

namespace abacor {

void set_up_chinese_texts() {
    register_font_substitutions();
    // Over every font the platform theme set up, tooltips, menus and message boxes included.
    QApplication::setFont(dialog_font());

    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;  // Qt's English texts then; nothing else changes
    }
    // The window class the desktop entry names (WM_CLASS), whatever the binary is called.
    QCoreApplication::setApplicationName(QStringLiteral("abacor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("abacor"));
}

}  // namespace abacor
