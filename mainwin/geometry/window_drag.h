// Moves a top-level window with the mouse from a left press until the button is released. The
// window follows the mouse through moves of its own where the display server lets the program
// place its windows; where it does not (Wayland) the move is handed to it and the end of the
// press is watched for. finished() comes once per drag, after the release.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimer>

class QWidget;

namespace abacor {

class WindowDrag : public QObject {
    Q_OBJECT
  public:
    explicit WindowDrag(QWidget& window);

    // A left press at `global_press` (screen coordinates) starts the drag.
    void start(QPointF global_press);
    bool active() const noexcept { return active_; }
    // The mouse moved with the button held.
    void follow(QPointF global_mouse);
    // The button was released.
    void release();

  signals:
    void finished();

  private:
    void watch_for_release();

    QWidget& window_;
    QPoint grab_offset_;  // press point relative to the window's top-left corner
    bool active_ = false;
    bool system_move_ = false;
    QTimer release_watch_;
};

}  // namespace abacor
