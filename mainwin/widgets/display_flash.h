// A brief change of a display's background, the answer to a text it refused: no dialog,
// nothing else changes.
#pragma once

#include <QObject>
#include <QPalette>
#include <QTimer>

class QWidget;

namespace abacor {

class DisplayFlash : public QObject {
  public:
    // Flashes `display`, which owns it.
    explicit DisplayFlash(QWidget* display);

    // A flash under way starts its time again.
    void flash();

  private:
    void end();

    QWidget* display_;
    QTimer timer_;
    QPalette palette_;  // the display's own, while it flashes
};

}  // namespace abacor
