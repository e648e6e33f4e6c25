// The stand-in for the minimised calculator: a small captioned strip that brings the calculator
// back on a double-click. Desktops other than Windows do not draw a minimised window without a
// taskbar entry as a strip, so the program shows this window instead.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

namespace abacor {

class MiniStrip : public QWidget {
    Q_OBJECT

  public:
    // "Orvane桌面计算器" and four blanks.
    static const QString& caption();

    // Top-level, frameless, above other windows, no taskbar entry. Create it without a parent:
    // some window managers hide the transients of a hidden window.
    explicit MiniStrip(QWidget* parent = nullptr);

    // Shows the strip at the bottom-left of the available area of the screen that holds `near`
    // (the primary screen when `near` is null or has no screen), where Windows puts minimised
    // windows.
    void showNear(const QWidget* near);

    QSize sizeHint() const override;

  signals:
    // A left double-click, or Enter or Space (the strip takes the focus when it shows, so the
    // keyboard that minimised the calculator can bring it back): the strip has hidden itself;
    // the calculator restores itself.
    void restoreRequested();
    // A close request (Alt+F4 on the strip, or close()): the strip stays open and the calculator
    // decides what closing means. The program takes the strip away with hide() or by deleting it.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QPoint press_offset_;  // press point within the strip, while the left button is down
    bool pressed_ = false;
    bool moving_ = false;
};

}  // namespace abacor
