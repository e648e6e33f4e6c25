#include "mainwin/geometry/dock_geometry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "mainwin/platform/display_server.h"

namespace abacor::dock_geometry {
namespace {

QWidget* strip(const QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

bool shown(const QWidget& window, const char* name) {
    const QWidget* w = strip(window, name);
    return w != nullptr && !w->isHidden();
}

void show_strip(QWidget& window, const char* name, bool visible) {
    if (QWidget* w = strip(window, name)) w->setVisible(visible);
}

Area area_of(const QRect& r) {
    return Area{r.x(), r.y(), r.width(), r.height()};
}

// The window's outer rectangle on the screen as `state` places it.
QRect window_rect(const QRect& area, const DockState& state) {
    return QRect(area.x() + twips::to_pixels(state.left), area.y() + twips::to_pixels(state.top),
                 twips::to_pixels(state.width), twips::to_pixels(state.height));
}

// Moves and sizes the window's outer rectangle to `outer`. Window managers check a move against
// the size the window has at that moment (xfwm4 even within one request) and keep most of it on
// the screen: a window that shrinks does so before it moves, one that grows moves first.
void place(QWidget& window, const QRect& outer) {
    const QRect frame = window.frameGeometry();
    const QSize inner = outer.size() - (frame.size() - window.size());
    const bool shrinks = outer.width() <= frame.width() && outer.height() <= frame.height();
    if (shrinks && inner != window.size()) window.resize(inner);
    if (outer.topLeft() != window.frameGeometry().topLeft()) window.move(outer.topLeft());
    if (!shrinks && inner != window.size()) window.resize(inner);
}

}  // namespace

QRect docking_area(const QScreen& screen) {
    const Area a = DockingArea(area_of(screen.geometry()), area_of(screen.availableGeometry()));
    return QRect(a.left, a.top, a.width, a.height);
}

QRect edge_beyond_sliver(const QScreen& screen, const DockState& state, const QRect& sliver) {
    const Area a = EdgeBeyondSliver(state, area_of(screen.geometry()),
                                    area_of(docking_area(screen)), area_of(sliver));
    return QRect(a.left, a.top, a.width, a.height);
}

DockEdges open_edges(const QScreen& screen) {
    std::vector<Area> screens;
    for (const QScreen* s : screen.virtualSiblings()) screens.push_back(area_of(s->geometry()));
    return OpenEdges(area_of(screen.geometry()), screens);
}

DockState read(const QWidget& window, const QRect& area, bool docked) {
    const QRect outer = window.frameGeometry();
    DockState s;
    s.left = twips::to_twips(outer.x() - area.x());
    s.top = twips::to_twips(outer.y() - area.y());
    s.width = twips::to_twips(outer.width());
    s.height = twips::to_twips(outer.height());
    s.strips =
        EdgeStrips{shown(window, "Pic_zuo"), shown(window, "Pic_you"), shown(window, "Pic_shang")};
    s.docked = docked;
    return s;
}

void apply(QWidget& window, const QRect& area, const DockState& state) {
    show_strip(window, "Pic_zuo", state.strips.zuo);
    show_strip(window, "Pic_you", state.strips.you);
    show_strip(window, "Pic_shang", state.strips.shang);
    // Unchanged values are left alone: a rounding back and forth must not creep.
    const DockState now = read(window, area, state.docked);
    const QRect outer = window.frameGeometry();
    const QPoint position(
        state.left == now.left ? outer.x() : area.x() + twips::to_pixels(state.left),
        state.top == now.top ? outer.y() : area.y() + twips::to_pixels(state.top));
    const QSize size(state.width == now.width ? outer.width() : twips::to_pixels(state.width),
                     state.height == now.height ? outer.height() : twips::to_pixels(state.height));
    place(window, QRect(position, size));
}

QRect sliver_rect(const QRect& area, const DockState& state, double scale, QPoint origin) {
    const Area a = SliverArea(twips::to_twips(area.width()), state);
    if (a.width <= 0 || a.height <= 0) return {};
    // From the rounded edges, so the sliver ends exactly at the screen's edge.
    const int left = twips::to_pixels(a.left), right = twips::to_pixels(a.right());
    const int top = twips::to_pixels(a.top), bottom = twips::to_pixels(a.bottom());
    QRect r(QPoint(area.x() + left, area.y() + top),
            QSize(std::max(right - left, 1), std::max(bottom - top, 1)));
    // Against the right edge the one pixel grows inwards.
    if (r.right() >= area.x() + area.width()) r.moveRight(area.x() + area.width() - 1);
    // Whole in device pixels, inside the area, at any scale.
    const Span x = DeviceSnapped(Span{r.x() - origin.x(), r.width()},
                                 Span{area.x() - origin.x(), area.width()}, scale);
    const Span y = DeviceSnapped(Span{r.y() - origin.y(), r.height()},
                                 Span{area.y() - origin.y(), area.height()}, scale);
    if (x.length <= 0 || y.length <= 0) return {};
    return QRect(origin.x() + x.start, origin.y() + y.start, x.length, y.length);
}

SliverWindow::SliverWindow(QWidget& window, std::function<void()> touched)
    : QWidget(&window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::BypassWindowManagerHint),
      window_(window),
      touched_(std::move(touched)) {
    setObjectName(QStringLiteral("Sliver"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

SliverWindow::~SliverWindow() {
    qApp->removeEventFilter(this);
}

void SliverWindow::hide_window(const QRect& area, const DockState& state, bool keep_focus) {
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    const QRect sliver = screen != nullptr ? sliver_rect(area, state, screen->devicePixelRatio(),
                                                         screen->geometry().topLeft())
                                           : sliver_rect(area, state);
    if (sliver.isEmpty()) return;
    end_guard();
    if (!covering_ && window_.isVisible()) {
        // The far strip's edge as the shown window draws it.
        band_ = window_.grab(sliver.translated(-window_rect(area, state).topLeft()));
    }
    const QWindow* focus = QGuiApplication::focusWindow();
    keep_focus = keep_focus || (focus != nullptr && focus == window_.windowHandle());
    covering_ = true;
    sliver_ = sliver;
    setGeometry(sliver);
    // Shown, it takes the focus from no one unless asked to.
    create();
    windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, !keep_focus);
    show();
    raise();
    update();
    window_.hide();
    // Out of sight the calculator still takes the keys. Some managers hand the focus on when
    // the window they managed goes, after this request: asked once more when they are done,
    // unless the focus went to another of our windows or is here already.
    if (keep_focus) {
        activateWindow();
        const std::chrono::milliseconds delay = display_server().refocus_delay();
        if (delay.count() > 0) {
            QTimer::singleShot(delay, this, [this] {
                if (covering_ && QGuiApplication::focusWindow() == nullptr) activateWindow();
            });
        }
    }
}

void SliverWindow::show_window(const QRect& area, const DockState& state, bool activate) {
    activate = activate || (isVisible() && QGuiApplication::focusWindow() == windowHandle());
    covering_ = false;
    // Placed while unmapped: the manager maps it there, flush, as any window shown again.
    apply(window_, area, state);
    window_.show();
    window_.raise();
    if (activate) window_.activateWindow();
    const QRect outer = window_.frameGeometry();
    if (!touching_ || !sliver_.intersects(outer)) {
        hide();
        return;
    }
    // Came back under the pointer: the sliver, now drawn as the window's own edge, stays on
    // top of it a while, and the window ignores the mouse in that band.
    guard_ = sliver_ & outer;
    guard_pressed_ = false;
    band_ = window_.grab(guard_.translated(-outer.topLeft()));
    setGeometry(guard_);
    raise();
    update();
}

void SliverWindow::forget() {
    covering_ = false;
    end_guard();
    hide();
}

void SliverWindow::touch() {
    touching_ = true;
    touched_();
    touching_ = false;
}

void SliverWindow::end_guard() {
    guard_ = QRect();
    guard_pressed_ = false;
    if (!covering_) hide();
}

void SliverWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), band_);
}

bool SliverWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            if (covering_) touch();
            return true;
        case QEvent::MouseMove:
            if (covering_) {
                touch();
            } else if (!rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                hide();
            }
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Taken here, never handed on: the press only brings the window back.
            if (covering_) touch();
            guard_pressed_ = !guard_.isEmpty();  // its release ends the guard
            return true;
        case QEvent::MouseButtonRelease:
            if (guard_pressed_) end_guard();
            return true;
        case QEvent::Leave:
            // Back under the pointer, the window may lie above the sliver: the guard stays.
            if (!covering_) hide();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The keys of a calculator out of sight are its own.
            if (window_.windowHandle() != nullptr) {
                QCoreApplication::sendEvent(window_.windowHandle(), event);
            }
            return true;
        default:
            return QWidget::event(event);
    }
}

bool SliverWindow::eventFilter(QObject* watched, QEvent* event) {
    if (guard_.isEmpty()) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (guard_pressed_) {
        // Everything up to the release of the press that touched the sliver.
        if (type == QEvent::MouseButtonRelease) end_guard();
        return true;
    }
    if (!guard_.contains(at)) {
        end_guard();
        return false;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        guard_pressed_ = true;
    }
    return true;
}

}  // namespace abacor::dock_geometry
