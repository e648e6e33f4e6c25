// F2 between the main window and the expression window: the window left closes, the other
// opens. The expression window is created on the first swap, not at start.
#pragma once

#include <QObject>
#include <memory>

namespace abacor {

class Abacor;
class BDS;

class WindowSwap : public QObject {
    Q_OBJECT
  public:
    explicit WindowSwap(Abacor& main_window);
    ~WindowSwap() override;

    // Null until the first F2 in the main window.
    BDS* expression_window() const noexcept { return bds_.get(); }
    // Whichever of the two windows is open comes to the front.
    void bring_forward();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void open_expression_window();
    void back_to_main_window();

    Abacor& main_;
    std::unique_ptr<BDS> bds_;
    bool swapping_ = false;
};

}  // namespace abacor
