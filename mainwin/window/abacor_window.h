// The main window Abacor: builds its controls from the layout rows, owns the calculator, routes
// clicks and keys to it and shows its controls after every call.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "engine/calculator.h"
#include "engine/engine_host.h"
#include "mainwin/clipboard/clipboard_capture.h"
#include "mainwin/clipboard/clipboard_reader.h"
#include "mainwin/clipboard/paste_gate.h"
#include "mainwin/clipboard/result_copier.h"
#include "mainwin/geometry/dock_controller.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/tape/tape_keeper.h"
#include "mainwin/window/remembered_choices.h"
#include "mainwin/window/tray_icon.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScreen;

namespace abacor {

class DisplayBox;
class DisplayFlash;
class MiniStrip;
namespace accessibility {
class DisplayReader;
}
namespace keyboard_focus {
class KeyboardFocus;
}
class TapePanel;
enum class WindowCommand;

class Abacor : public QWidget, public EngineHost {
    Q_OBJECT
  public:
    // The program title and version as the notification-area icon shows them.
    static const QString& tray_tooltip() { return TrayIcon::tooltip(); }

    // `extra_row`: the keys the extra row below the keypad's grid holds when that choice is on.
    explicit Abacor(QWidget* parent = nullptr,
                    std::span<const layout::ExtraKey> extra_row = layout::extra_row_keys());
    ~Abacor() override;

    // Opens the window: the load step (again after a close: controls back in their layout
    // state, fields kept), centred on `on` (the primary screen when null), shown topmost and
    // given the focus.
    void Show(QScreen* on = nullptr);
    // Another start of the program asked for the calculator: out from the edge or the mini
    // strip, in front of other windows and focused.
    void bring_forward();

    Calculator& calculator() noexcept { return calc_; }
    const Calculator& calculator() const noexcept { return calc_; }
    // Null while the window is closed or when the desktop has no notification area.
    QSystemTrayIcon* tray_icon() const noexcept { return tray_.icon(); }
    // The voice player; null until the first prompt that plays.
    PromptStarter* prompt_player() const noexcept { return player_.get(); }
    // The capture tick, a second apart. Nothing sets its interval after construction, so a test
    // may shorten it (setInterval) before ticking capture on instead of waiting seconds.
    QTimer& Timer1() noexcept { return capture_.timer(); }
    // The information area's controls (x 6840 and beyond), built on first use; returns its
    // panel Shape1.
    QWidget* ensure_information_area();

    // F2: called after the window has closed for the swap; opens the other window. Without it
    // F2 does nothing.
    void set_swap_handler(std::function<void()> handler) { swap_handler_ = std::move(handler); }
    // Docked: the window was last dropped near an edge and takes part in auto-hide. A field,
    // kept when the window closes for F2.
    bool Docked() const noexcept { return dock_.Docked(); }
    // The stand-in for the minimised window; null until L_Mini is first used.
    MiniStrip* mini_strip() const noexcept { return mini_strip_.get(); }

    // Ctrl+V, Shift+Insert and the display's menu: the clipboard's text as a number, read without
    // waiting on its owner; a refused text flashes the display and changes nothing.
    void paste_clipboard();
    // Ctrl+D and the display's menu: the amount shown, in capitals, onto the clipboard. A tip
    // under the display says what was copied and whether it was rounded, or why nothing was.
    void copy_capitals();
    // A choice of the display's menu (remembered_choices.h), put into effect and kept for the
    // next start.
    void set_choice(bool RememberedChoices::*field, bool on);
    void set_grouping(bool on) { set_choice(&RememberedChoices::grouping, on); }
    void set_readout(bool on) { set_choice(&RememberedChoices::readout, on); }
    void set_extra_row(bool on) { set_choice(&RememberedChoices::extra_row, on); }
    const RememberedChoices& remembered_choices() const noexcept { return choices_; }

    // The tape's tab; null until the information area is built.
    TapePanel* tape_panel() const noexcept { return tape_panel_; }
    TapeKeeper& tape_keeper() noexcept { return tape_keeper_; }

    // Whether the desktop has a notification area (tests replace the check).
    static void set_tray_check(bool (*check)()) { TrayIcon::set_check(check); }

    // EngineHost
    void start_prompt(std::string_view name, std::string_view type) override;
    void start_prompts(const std::vector<std::string_view>& names, std::string_view type) override;
    void write_clipboard(const std::string& text) override;
    void focus_window() override;
    void request_window_action(WindowAction action) override;

  signals:
    // The information area's controls exist now (wire their behaviour here).
    void informationAreaBuilt();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The voice player, loaded on the first prompt that plays; null without the module.
    PromptStarter* loaded_player();
    void wire_controls();
    void reset_controls_to_layout();
    void fit_to_fonts();
    void Form_Load();
    // Runs one engine operation and shows the controls it left.
    void run(void (Calculator::*operation)());
    void mirror();
    void Cmd_Help_Click();
    void stack_information_panels();
    void exit_program();
    void swap_windows();
    bool route_key(QEvent* event);
    // False when the command is not on offer now and the key goes on as a plain key.
    bool run_shortcut(WindowCommand command);

    // Mouse events of the window and of the controls that drag, sense or light up.
    void hook_mouse();
    bool control_mouse_event(QWidget* control, QEvent* event);
    void take_focus();
    void Form_LostFocus();
    void Form_Resize();
    // Hover colours of the window buttons.
    void set_button_hover(bool mini_hover, bool exit_hover);
    void L_Mini_Click();
    void restore_from_strip();
    // Paste (abacor_window_paste.cpp).
    void paste_text(const std::string& text);
    void flash_display();
    void show_display_menu(const QPoint& position);
    // The remembered choices, read before the first paint (abacor_window_amounts.cpp).
    void apply_remembered_choices();
    // What the choices' rows apply.
    void apply_grouping(bool on);
    void apply_readout(bool on);
    void apply_extra_row(bool on);
    bool has_extra_row() const noexcept { return !extra_keys_.empty(); }
    friend std::span<const RememberedChoice> remembered_choice_rows();
    // The capitals and their notes under the display's tooltip.
    QString capitals_tip() const;
    // The capitals of `number` onto the clipboard, told in a tip under `near`.
    void copy_capitals_of(std::string_view number, QWidget* near);

    // The tape's tab (abacor_window_tape.cpp).
    void build_tape_panel();
    void show_tape_tab();

    Calculator calc_{*this};
    std::unique_ptr<PromptStarter> player_;
    bool player_tried_ = false;
    ClipboardReader clipboard_reader_;
    // Auto-copy's results; a result that cannot be copied flashes the display.
    ResultCopier result_copier_{[this] { flash_display(); }};
    ClipboardCapture capture_{clipboard_reader_, result_copier_,
                              [this](const std::string& text) {
                                  calc_.Timer1_Timer(text);
                                  mirror();
                              },
                              [this] { return calc_.controls().Timer1_enabled; }};
    TrayIcon tray_{[this] { return tape_keeper_.trouble(); }};
    std::function<void()> swap_handler_;
    bool loaded_ = false;
    // The engine's controls as the last mirror left them; empty until the first mirror and
    // after the controls went back to the layout.
    std::optional<Controls> mirrored_;
    bool closing_for_swap_ = false;
    bool minimised_ = false;  // shown as the mini strip
    DockController dock_{*this, [this] { return minimised_; }};
    std::unique_ptr<MiniStrip> mini_strip_;
    keyboard_focus::KeyboardFocus* keyboard_focus_ = nullptr;
    std::unique_ptr<accessibility::DisplayReader> display_reader_;

    DisplayFlash* flash_ = nullptr;  // T_Show's
    PasteGate paste_gate_;           // keys and keypad clicks wait for a paste under way
    TapeKeeper tape_keeper_{calc_};
    TapePanel* tape_panel_ = nullptr;

    RememberedChoices choices_;
    std::span<const layout::ExtraKey> extra_keys_;
    // The rows the window is laid out from now, and the form's size they give.
    std::vector<layout::ControlRow> rows_ = layout::main_window_controls();
    layout::FormSize design_ = layout::design_size(rows_);
    DisplayBox* show_box_ = nullptr;
    DisplayBox* memory_box_ = nullptr;

    QLabel* T_Show_ = nullptr;
    QLabel* T_Sign_ = nullptr;
    QLabel* T_SoundSign_ = nullptr;
    QLabel* T_Memory_ = nullptr;
    QComboBox* Combo_Cut_ = nullptr;
    QComboBox* Combo_Dot_ = nullptr;
    QCheckBox* C_AutoCopy_ = nullptr;
    QCheckBox* C_AutoLoad_ = nullptr;
    QWidget* L_Mini_ = nullptr;
    QWidget* L_Exit_ = nullptr;
};

}  // namespace abacor
