// The engine's controls on the window's widgets: after every call, only what changed is touched.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "engine/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace abacor {

class DisplayBox;
class DisplayFlash;
namespace accessibility {
class DisplayReader;
}

class EngineMirror {
  public:
    // Finds the keypad's controls among the children of `window`.
    explicit EngineMirror(QWidget& window);
    ~EngineMirror();

    void show(const Controls& controls);
    // The controls went back to their layout state: the next show touches every one.
    void forget() { shown_.reset(); }

    // A refused key or paste.
    void flash();
    // Digit-group marks on the display and the memory display.
    void set_grouping(bool on);
    // 补足小数位 of the main display: the places to draw a figure with, 0 for as written.
    void set_padding(int places);
    // The lines under the display's tooltip.
    void set_tip_note(std::function<QString()> note);

    QLabel* T_Show() const noexcept { return T_Show_; }
    QLabel* T_Memory() const noexcept { return T_Memory_; }
    QComboBox* Combo_Cut() const noexcept { return Combo_Cut_; }
    QComboBox* Combo_Dot() const noexcept { return Combo_Dot_; }
    QCheckBox* C_AutoCopy() const noexcept { return C_AutoCopy_; }
    QCheckBox* C_AutoLoad() const noexcept { return C_AutoLoad_; }

  private:
    QLabel* T_Show_;
    QLabel* T_Sign_;
    QLabel* T_SoundSign_;
    QLabel* T_Memory_;
    QComboBox* Combo_Cut_;
    QComboBox* Combo_Dot_;
    QCheckBox* C_AutoCopy_;
    QCheckBox* C_AutoLoad_;
    DisplayFlash* flash_;
    std::unique_ptr<accessibility::DisplayReader> reader_;
    // The engine's controls as the last show left them.
    std::optional<Controls> shown_;
};

}  // namespace abacor
