#include "app/window_swap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>

#include "expr/window/bds.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {

WindowSwap::WindowSwap(Abacor& main_window) : main_(main_window) {
    main_.set_swap_handler([this] { open_expression_window(); });
}

WindowSwap::~WindowSwap() {
    main_.set_swap_handler({});
}

void WindowSwap::open_expression_window() {
    if (!bds_) {
        bds_ = std::make_unique<BDS>();
        // Closing the expression window ends the program, except when F2 closes it: that is
        // decided here rather than by Qt's last-window rule, since the main window is a tool
        // window that rule does not count.
        bds_->setAttribute(Qt::WA_QuitOnClose, false);
        bds_->installEventFilter(this);
        connect(bds_.get(), &BDS::swapRequested, this, &WindowSwap::back_to_main_window);
    }
    // On the monitor the user works on, where the calculator was, centred there as the window
    // centres itself on its screen when it opens.
    if (QScreen* where = main_.screen()) {
        QRect frame = bds_->frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        bds_->move(frame.topLeft());
    }
    bds_->show();
    bds_->raise();
    bds_->activateWindow();
}

void WindowSwap::bring_forward() {
    if (bds_ && bds_->isVisible()) {
        if (bds_->isMinimized()) bds_->showNormal();
        bds_->raise();
        bds_->activateWindow();
        return;
    }
    main_.bring_forward();
}

void WindowSwap::back_to_main_window() {
    QScreen* where = bds_->screen();  // the calculator comes back on the same monitor
    swapping_ = true;
    bds_->close();
    swapping_ = false;
    main_.Show(where);
}

bool WindowSwap::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bds_.get() && event->type() == QEvent::Close && !swapping_) {
        QCoreApplication::quit();
    }
    return false;
}

}  // namespace abacor
