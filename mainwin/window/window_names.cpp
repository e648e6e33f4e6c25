#include "mainwin/window/window_names.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace abacor {
namespace {

class WindowName : public QObject {
  public:
    WindowName(QWidget* window, QString name)
        : QObject(window), window_(window), name_(std::move(name)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::WinIdChange:
            case QEvent::WindowTitleChange:
                apply();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void apply() {
        QWindow* handle = window_->windowHandle();
        if (handle == nullptr) return;
        const QString title = window_->windowTitle().isEmpty() ? name_ : window_->windowTitle();
        // Qt writes both _NET_WM_NAME and WM_NAME from the window's title.
        if (handle->title() != title) handle->setTitle(title);
    }

    QWidget* window_;
    QString name_;
};

class TooltipHider : public QObject {
  public:
    explicit TooltipHider(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Move) &&
            QToolTip::isVisible()) {
            QToolTip::hideText();
            // hideText() lets the tip fade out for a while; under a window moving away it
            // must go at once.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->inherits("QTipLabel")) w->hide();
            }
        }
        return false;
    }
};

}  // namespace

void name_window(QWidget* window, const QString& name) {
    new WindowName(window, name);
}

void hide_tooltips_with(QWidget* window) {
    new TooltipHider(window);
}

}  // namespace abacor
