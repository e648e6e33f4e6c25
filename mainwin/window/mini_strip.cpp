#include "mainwin/window/mini_strip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "mainwin/art/pictures.h"

namespace abacor {
namespace {

constexpr int kIconSize = 16;
constexpr int kPadding = 4;
constexpr int kMinimumWidth = 160;  // about the width of a minimised window's strip

}  // namespace

const QString& MiniStrip::caption() {
    static const QString text = QStringLiteral("Orvane桌面计算器    ");
    return text;
}

MiniStrip::MiniStrip(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("MiniStrip"));
    setWindowTitle(caption());
    setWindowIcon(program_icon());
    setToolTip(caption());
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption().trimmed());
    setAccessibleDescription(QStringLiteral("双击或按回车键恢复计算器"));
}

QSize MiniStrip::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = kPadding * 3 + kIconSize + metrics.horizontalAdvance(caption());
    const int height = std::max(kIconSize, metrics.height()) + kPadding * 2;
    return {std::max(width, kMinimumWidth), height};
}

void MiniStrip::showNear(const QWidget* near) {
    QScreen* screen = near != nullptr ? near->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        move(area.left(), area.bottom() + 1 - height());
    }
    show();
    raise();
    activateWindow();
}

void MiniStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn like a title bar, so it reads as the calculator's minimised caption.
    QLinearGradient fill(rect().topLeft(), rect().topRight());
    fill.setColorAt(0, QColor(0, 0, 128));
    fill.setColorAt(1, QColor(16, 132, 208));
    painter.fillRect(rect(), fill);
    painter.setPen(QColor(255, 255, 255, 96));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const int icon_top = (height() - kIconSize) / 2;
    painter.drawPixmap(kPadding, icon_top, program_icon().pixmap(kIconSize, kIconSize));
    painter.setPen(Qt::white);
    const QRect text_area = rect().adjusted(kPadding * 2 + kIconSize, 0, -kPadding, 0);
    painter.drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter, caption());
}

void MiniStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    moving_ = false;
    press_offset_ = event->position().toPoint();
}

void MiniStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint travelled = event->position().toPoint() - press_offset_;
    if (!moving_ && travelled.manhattanLength() < QApplication::startDragDistance()) return;
    if (!moving_) {
        moving_ = true;
        // Where the window system moves windows itself (Wayland refuses client moves), let it.
        if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
            pressed_ = false;
            return;
        }
    }
    move(event->globalPosition().toPoint() - press_offset_);
}

void MiniStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = moving_ = false;
}

void MiniStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = moving_ = false;
    hide();
    emit restoreRequested();
}

void MiniStrip::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            pressed_ = moving_ = false;
            hide();
            emit restoreRequested();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void MiniStrip::closeEvent(QCloseEvent* event) {
    // Closing only the stand-in would leave the calculator hidden for good: the strip stays and
    // reports the request.
    event->ignore();
    emit closeRequested();
}

}  // namespace abacor
