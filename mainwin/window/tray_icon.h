// The notification-area icon: shown from the window's first paint after a load until it
// closes, its tooltip naming the program and any trouble saving the tape.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSystemTrayIcon;

namespace abacor {

class TrayIcon : public QObject {
  public:
    // The program title and version as the icon shows them.
    static const QString& tooltip();
    // Whether the desktop has a notification area (tests replace the check).
    static void set_check(bool (*check)());

    // `trouble` is the line the tooltip adds below the title; empty when there is none.
    explicit TrayIcon(std::function<QString()> trouble, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Null while none is shown, or when the desktop has no notification area and none that
    // comes later would take the icon.
    QSystemTrayIcon* icon() const noexcept { return icon_; }
    // The window loaded: the icon comes at its next paint.
    void want();
    void window_painted();
    void remove();
    void update_tooltip();

  private:
    void add();

    std::function<QString()> trouble_;
    QSystemTrayIcon* icon_ = nullptr;
    bool wanted_ = false;  // from the load step until the window closes
    bool due_ = false;     // the icon comes at the window's next paint
};

}  // namespace abacor
