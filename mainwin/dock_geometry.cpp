#include "mainwin/dock_geometry.h"

#include <xcb/xcb.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <cstdlib>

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

// Only X11 has window managers to bypass; elsewhere the flag means nothing or worse.
bool bypass_manager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A window manager lets go of an unmapped window by putting it back on the root window. Waits
// for that, a short while at most (no manager, or a dead one, never answers).
void wait_until_unmanaged(const QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        const bool on_root = tree == nullptr || tree->parent == tree->root;
        std::free(tree);
        if (on_root) return;
        QThread::msleep(5);
    }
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

QRect sliver_rect(const QRect& area, const DockState& state) {
    const Area a = SliverArea(twips::to_twips(area.width()), state);
    if (a.width <= 0 || a.height <= 0) return {};
    // From the rounded edges, so the sliver ends exactly at the screen's edge.
    const int left = twips::to_pixels(a.left), right = twips::to_pixels(a.right());
    const int top = twips::to_pixels(a.top), bottom = twips::to_pixels(a.bottom());
    QRect r(QPoint(area.x() + left, area.y() + top),
            QSize(std::max(right - left, 1), std::max(bottom - top, 1)));
    // Against the right edge the one pixel grows inwards.
    if (r.right() >= area.x() + area.width()) r.moveRight(area.x() + area.width() - 1);
    return r;
}

SliverCover::SliverCover(QWidget& window, std::function<void()> touched)
    : QWidget(&window), window_(window), touched_(std::move(touched)) {
    setObjectName(QStringLiteral("Sliver"));
    setMouseTracking(true);
    hide();
}

void SliverCover::hide_window(const QRect& area, const DockState& state) {
    const QRect sliver = sliver_rect(area, state);
    if (sliver.isEmpty()) return;
    if (!covering_) {
        // The far strip's edge as the shown window draws it, taken before the window shrinks.
        band_ = window_.grab(sliver.translated(-window_rect(area, state).topLeft()));
    }
    const bool was_covering = covering_;
    covering_ = true;
    sliver_ = sliver;
    setGeometry(QRect(QPoint(), sliver.size()));
    show();
    raise();
    update();
    if (!was_covering && bypass_manager()) {
        // Out of the manager's hands while hidden: managers keep some of every window they
        // manage on the screen (xfwm4 29 px, whatever its size). The flag counts from the next
        // map, and only once the manager has let go of the window (else it maps it in its
        // frame); the window keeps the keyboard, which a calculator out of sight still takes.
        const bool had_focus = window_.isActiveWindow();
        window_.hide();
        wait_until_unmanaged(window_);
        window_.setWindowFlag(Qt::X11BypassWindowManagerHint, true);
        place(window_, sliver);
        window_.show();
        window_.raise();
        if (had_focus) window_.activateWindow();
        return;
    }
    place(window_, sliver);
}

void SliverCover::show_window(const QRect& area, const DockState& state) {
    covering_ = false;
    if (window_.windowFlags() & Qt::X11BypassWindowManagerHint) {
        // Managed again, so that the manager keeps it above other windows and gives it the
        // focus like any other.
        window_.hide();
        window_.setWindowFlag(Qt::X11BypassWindowManagerHint, false);
        apply(window_, area, state);
        window_.show();
        window_.raise();
    } else {
        apply(window_, area, state);
    }
    // The sliver's place in the shown window, kept covered while the pointer is on it.
    const QRect band = sliver_.translated(-window_rect(area, state).topLeft());
    if (band.intersects(window_.rect())) {
        setGeometry(band & window_.rect());
        show();
        raise();
        update();
    } else {
        hide();
    }
}

void SliverCover::forget() {
    covering_ = false;
    hide();
}

void SliverCover::paintEvent(QPaintEvent*) {
    if (!covering_) return;  // the band over the shown window: see-through
    QPainter painter(this);
    painter.drawPixmap(rect(), band_);
}

void SliverCover::enterEvent(QEnterEvent*) {
    if (covering_) touched_();
}

void SliverCover::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (covering_) {
        touched_();
    } else if (!rect().contains(event->position().toPoint())) {
        hide();
    }
}

void SliverCover::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (covering_) {
        touched_();
    } else {
        hide();  // the band has taken the press that was meant for the sliver
    }
}

void SliverCover::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void SliverCover::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void SliverCover::leaveEvent(QEvent*) {
    // The window's own unmap and map on the way back send a leave while the pointer stays.
    if (!covering_ && !rect().contains(mapFromGlobal(QCursor::pos()))) hide();
}

}  // namespace abacor::dock_geometry
