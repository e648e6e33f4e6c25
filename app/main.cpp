// The start routine of Module1: shows the main window and hands over to the event loop.
#include <QApplication>

#include "mainwin/abacor_window.h"
#include "mainwin/chinese_texts.h"
#include "app/window_swap.h"

namespace {

void Module1(abacor::Abacor& main_window) {
    // The common controls need no initialisation under Qt; the window is shown, not modal.
    main_window.Show();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Before any widget exists: fonts, Qt's standard texts and names, in Chinese.
    abacor::set_up_chinese_texts();
    abacor::Abacor main_window;
    abacor::WindowSwap swap(main_window);  // F2 to the expression window and back
    Module1(main_window);
    return QApplication::exec();
}
