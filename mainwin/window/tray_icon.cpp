#include "mainwin/window/tray_icon.h"

#include <QSystemTrayIcon>
#include <QTimer>

#include "mainwin/art/pictures.h"
#include "mainwin/platform/display_server.h"

namespace abacor {
namespace {

bool (*g_tray_check)() = &QSystemTrayIcon::isSystemTrayAvailable;

}  // namespace

const QString& TrayIcon::tooltip() {
    static const QString tooltip = QStringLiteral("Zelwin桌面计算器  " ABACOR_SHORT_VERSION);
    return tooltip;
}

void TrayIcon::set_check(bool (*check)()) {
    g_tray_check = check;
}

TrayIcon::TrayIcon(std::function<QString()> trouble, QObject* parent)
    : QObject(parent), trouble_(std::move(trouble)) {}

TrayIcon::~TrayIcon() {
    remove();
}

void TrayIcon::want() {
    // Looking for a notification area (a D-Bus call on many desktops) must not hold back the
    // window: the icon waits until the window has drawn itself.
    wanted_ = true;
    due_ = true;
}

void TrayIcon::window_painted() {
    if (!due_) return;
    due_ = false;
    // Queued: the paint that called this is flushed to the screen first.
    QTimer::singleShot(0, this, [this] {
        if (wanted_) add();
    });
}

void TrayIcon::add() {
    // A panel often starts after the programs of a session: where Qt docks an icon once a
    // notification area appears, the icon is made anyway and waits for it.
    if (icon_ != nullptr || (!g_tray_check() && !display_server().docks_late_tray_icons())) return;
    icon_ = new QSystemTrayIcon(program_icon(), this);
    update_tooltip();
    // No menu and no reaction to clicks: the icon only shows that the calculator runs.
    icon_->show();
}

void TrayIcon::update_tooltip() {
    if (icon_ == nullptr) return;
    const QString trouble = trouble_();
    icon_->setToolTip(trouble.isEmpty() ? tooltip() : tooltip() + QLatin1Char('\n') + trouble);
}

void TrayIcon::remove() {
    wanted_ = false;
    due_ = false;
    if (icon_ == nullptr) return;
    icon_->hide();
    delete icon_;
    icon_ = nullptr;
}

}  // namespace abacor
