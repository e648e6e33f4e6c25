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
#include "mainwin/clipboard/window_clipboard.h"
#include "mainwin/geometry/dock_controller.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/tape/tape_keeper.h"
#include "mainwin/window/engine_mirror.h"
#include "mainwin/window/key_translation.h"
#include "mainwin/window/remembered_choices.h"
#include "mainwin/window/tray_icon.h"

class QMenu;
class QScreen;

namespace abacor {

class MiniStrip;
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
    PromptStarter* prompt_player() const noexcept { return player_ ? player_->get() : nullptr; }
    // The capture tick, a second apart. Nothing sets its interval after construction, so a test
    // may shorten it (setInterval) before ticking capture on instead of waiting seconds.
    QTimer& Timer1() noexcept { return clipboard_.capture().timer(); }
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
    void set_choice(bool RememberedChoices::*field, bool on) { choices_.set(field, on); }
    void set_grouping(bool on) { set_choice(&RememberedChoices::grouping, on); }
    void set_readout(bool on) { set_choice(&RememberedChoices::readout, on); }
    void set_extra_row(bool on) { set_choice(&RememberedChoices::extra_row, on); }
    // A rate from the menus' presets or 其他…: as if typed and 税率 pressed.
    void choose_tax_rate(const std::string& rate);
    const RememberedChoices& remembered_choices() const noexcept { return choices_.current(); }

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
    // Clicks of the key's button to the engine; false while the button is not built.
    bool wire_key(const KeySpec& key);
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
    // The size the rows shown now give the form.
    layout::FormSize design() const { return layout::design_size(rows_); }

    // Input (abacor_window_input.cpp): keys, the window's own shortcuts and the mouse.
    bool route_key(QEvent* event);
    // False when the command is not on offer now and the key goes on as a plain key.
    bool run_shortcut(WindowCommand command);
    void hook_mouse();
    bool control_mouse_event(QWidget* control, QEvent* event);
    void take_focus();
    void Form_LostFocus();
    void Form_Resize();
    // Hover colours of the window buttons.
    void set_button_hover(bool mini_hover, bool exit_hover);
    void L_Mini_Click();
    void restore_from_strip();

    // The display's menu, paste and the choices (abacor_window_display.cpp).
    void paste_text(const std::string& text);
    void flash_display() { mirror_->flash(); }
    void show_display_menu(const QPoint& position);
    // The tax rates on offer, as items of `menu`.
    void add_tax_rates(QMenu& menu);
    // A refused key: the display flashes and a tip under it says why.
    void tell_note(const std::string& why);
    // 补足小数位 for what the display shows now.
    void show_padding();
    // 记住设置: what the panel's settings are now written when they changed, and given back at
    // the start.
    void keep_settings();
    void restore_kept_settings();
    // Hands the display choices to the views they concern.
    void apply_choices(const RememberedChoices& choices);
    void apply_extra_row(bool on);
    // The capitals of `number` onto the clipboard, told in a tip under `near`.
    void copy_capitals_of(std::string_view number, QWidget* near);
    void build_tape_panel();
    void show_tape_tab();

    Calculator calc_{*this};
    // Empty until the first prompt tries to load the player.
    std::optional<std::unique_ptr<PromptStarter>> player_;
    // Auto-copy, capture and paste; a copy or paste that cannot be made flashes the display.
    WindowClipboard clipboard_{[this] { flash_display(); },
                               [this](const std::string& text) {
                                   calc_.Timer1_Timer(text);
                                   mirror();
                               },
                               [this] { return calc_.controls().Timer1_enabled; }};
    TrayIcon tray_{[this] { return tape_keeper_.trouble(); }};
    std::function<void()> swap_handler_;
    bool loaded_ = false;
    bool closing_for_swap_ = false;
    bool minimised_ = false;  // shown as the mini strip
    DockController dock_{*this, [this] { return minimised_; }};
    std::unique_ptr<MiniStrip> mini_strip_;
    keyboard_focus::KeyboardFocus* keyboard_focus_ = nullptr;
    // The keypad's controls showing the engine's; made once the keypad is built.
    std::unique_ptr<EngineMirror> mirror_;
    TapeKeeper tape_keeper_{calc_};
    TapePanel* tape_panel_ = nullptr;  // built with the information area
    DisplayChoices choices_{[this](const RememberedChoices& c) { apply_choices(c); }};
    // As last written while 记住设置 is on; none until given back at the start, so that the
    // start's defaults are never written over them.
    std::optional<KeptSettings> kept_;
    std::span<const layout::ExtraKey> extra_keys_;
    // The rows the window is laid out from now.
    std::vector<layout::ControlRow> rows_ = layout::main_window_controls();
    QWidget* L_Mini_ = nullptr;
    QWidget* L_Exit_ = nullptr;
};

}  // namespace abacor
