// The start routine of Module1: shows the main window and hands over to the event loop.
#include <QApplication>

#include "app/platform_choice.h"
#include "app/window_swap.h"
#include "mainwin/abacor_window.h"
#include "mainwin/fonts.h"

namespace {

void Module1(abacor::Abacor& main_window) {
    // The common controls need no initialisation under Qt; the window is shown, not modal.
    main_window.Show();
}

}  // namespace

int main(int argc, char* argv[]) {
    abacor::choose_platform(argc, argv);  // X11 (XWayland) on a Wayland desktop
    QApplication app(argc, argv);
    // Before any widget exists, so every control resolves its fonts through them.
    abacor::register_font_substitutions();
    abacor::Abacor main_window;
    abacor::WindowSwap swap(main_window);  // F2 to the expression window and back
    Module1(main_window);
    return QApplication::exec();
}
