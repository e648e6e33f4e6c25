#include "mainwin/dock_geometry.h"

#include <QWidget>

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

}  // namespace

DockState read(const QWidget& window, const QRect& screen, bool docked) {
    const QRect outer = window.frameGeometry();
    DockState s;
    s.left = twips::to_twips(outer.x() - screen.x());
    s.top = twips::to_twips(outer.y() - screen.y());
    s.width = twips::to_twips(outer.width());
    s.height = twips::to_twips(outer.height());
    s.strips =
        EdgeStrips{shown(window, "Pic_zuo"), shown(window, "Pic_you"), shown(window, "Pic_shang")};
    s.docked = docked;
    return s;
}

void apply(QWidget& window, const QRect& screen, const DockState& state) {
    show_strip(window, "Pic_zuo", state.strips.zuo);
    show_strip(window, "Pic_you", state.strips.you);
    show_strip(window, "Pic_shang", state.strips.shang);
    // Unchanged values are left alone: a rounding back and forth must not creep.
    const DockState now = read(window, screen, state.docked);
    const QRect outer = window.frameGeometry();
    const QPoint position(state.left == now.left ? outer.x() : screen.x() + twips::to_pixels(state.left),
                          state.top == now.top ? outer.y() : screen.y() + twips::to_pixels(state.top));
    if (position != outer.topLeft()) window.move(position);
    if (state.width != now.width || state.height != now.height) {
        window.resize(state.width == now.width ? window.width() : twips::to_pixels(state.width),
                      state.height == now.height ? window.height() : twips::to_pixels(state.height));
    }
}

}  // namespace abacor::dock_geometry
