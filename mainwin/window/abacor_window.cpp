#include "mainwin/window/abacor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "engine/text/result_text.h"
#include "mainwin/art/pictures.h"
#include "mainwin/clipboard/capitals_copy.h"
#include "mainwin/geometry/twips.h"
#include "mainwin/layout/accessibility.h"
#include "mainwin/layout/information_area.h"
#include "mainwin/layout/keyboard_focus.h"
#include "mainwin/layout/layout_builder.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/tape/tape_panel.h"
#include "mainwin/widgets/click_label.h"
#include "mainwin/window/mini_strip.h"
#include "mainwin/window/window_names.h"
#include "voice/voice_loader.h"

namespace abacor {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

Abacor::Abacor(QWidget* parent, std::span<const layout::ExtraKey> extra_row)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      extra_keys_(extra_row) {
    setObjectName(QStringLiteral("Abacor"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing for F2 must not end the program
    resize(twips::to_pixels(design().width), twips::to_pixels(design().height));
    accessibility::install();
    layout::build_part(layout::Part::keypad, this);
    accessibility::name_keypad_part(this);
    keyboard_focus_ = new keyboard_focus::KeyboardFocus(this);
    mirror_ = std::make_unique<EngineMirror>(*this);
    mirror_->set_tip_note([this] { return capitals_note(calc_.controls().T_Show); });
    tray_.setParent(this);  // the icon is among the window's children
    // Read before the first paint, so that the window appears as it was left.
    choices_.load();

    name_window(this, MiniStrip::caption().trimmed());
    hide_tooltips_with(this);
    wire_controls();
    qApp->installEventFilter(this);
}

Abacor::~Abacor() {
    clipboard_.flush();
    qApp->removeEventFilter(this);
    tape_keeper_.save();
    // The tab shows the calculator's tape: it goes before the calculator does.
    delete tape_panel_;
    tape_panel_ = nullptr;
    tray_.remove();
}

void Abacor::wire_controls() {
    for (const KeySpec& key : key_table()) {
        // The extra row's keys are wired when the row is first built.
        const bool extra = std::ranges::any_of(extra_keys_, [&key](const layout::ExtraKey& k) {
            return key.id == std::string_view(k.name);
        });
        if (extra) continue;
        [[maybe_unused]] const bool wired = wire_key(key);
        Q_ASSERT_X(wired || layout::find_control(std::string(key.id)) == nullptr, "wire_controls",
                   "every key of the grid has its button");
    }
    // The lists hold only the engine's texts; were one refused, the mirror would put it back.
    QComboBox* cut = mirror_->Combo_Cut();
    QComboBox* places = mirror_->Combo_Dot();
    connect(cut, &QComboBox::activated, this, [this, cut] {
        (void)calc_.SetRoundingMode(cut->currentText().toStdString());
        mirror();
    });
    connect(places, &QComboBox::activated, this, [this, places] {
        if (!calc_.SetPlaces(places->currentText().toStdString())) mirror();
    });
    connect(mirror_->C_AutoCopy(), &QCheckBox::clicked, this,
            [this](bool ticked) { calc_.SetAutoCopy(ticked); });
    connect(mirror_->C_AutoLoad(), &QCheckBox::clicked, this, [this](bool ticked) {
        calc_.SetAutoLoad(ticked);
        mirror();
    });
    auto* mini = findChild<ClickLabel*>(QStringLiteral("L_Mini"));
    auto* exit = findChild<ClickLabel*>(QStringLiteral("L_Exit"));
    L_Mini_ = mini;
    L_Exit_ = exit;
    connect(mini, &ClickLabel::clicked, this, &Abacor::L_Mini_Click);
    connect(exit, &ClickLabel::clicked, this, &Abacor::exit_program);

    mirror_->T_Show()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mirror_->T_Show(), &QWidget::customContextMenuRequested, this,
            &Abacor::show_display_menu);
    // The tape panel is part of the area: built first, so the names and the focus order that
    // follow cover it too.
    connect(this, &Abacor::informationAreaBuilt, this, [this] {
        build_tape_panel();
        accessibility::name_information_area(this);
        keyboard_focus_->add_information_area();
    });
    // Told once, outside the tab too, that the tape cannot be saved; the tab says which entries.
    connect(&tape_keeper_, &TapeKeeper::cannotSave, this, [this] {
        flash_display();
        tray_.update_tooltip();
    });
    connect(&tape_keeper_, &TapeKeeper::fileNoticed, this, &Abacor::flash_display);
    connect(&tape_keeper_, &TapeKeeper::savedAgain, &tray_, &TrayIcon::update_tooltip);
    // The tape is written at exit and when the desktop session ends.
    connect(qApp, &QCoreApplication::aboutToQuit, &tape_keeper_, &TapeKeeper::save);
    connect(qApp, &QGuiApplication::commitDataRequest, &tape_keeper_,
            [this] { tape_keeper_.save(); });

    hook_mouse();
}

bool Abacor::wire_key(const KeySpec& key) {
    auto* button = findChild<QPushButton*>(QString::fromLatin1(key.id));
    if (button == nullptr) return false;
    connect(button, &QPushButton::clicked, this, [this, &key] {
        clipboard_.gate().run_or_hold([this, &key] {
            calc_.Press(key);
            mirror();
        });
    });
    return true;
}

void Abacor::Show(QScreen* on) {
    if (isVisible()) return;
    dock_.forget_sliver();
    const bool start = !loaded_;
    if (loaded_) reset_controls_to_layout();
    Form_Load();
    loaded_ = true;
    if (QScreen* screen = on != nullptr ? on : QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    // The next start only: F2 and back is the design's reload.
    if (start && choices_.current().remember) restore_kept_settings();
    // The labels take their font sizes before the window appears, so that its first paint is
    // its final one: fitting after the map would cost a second layout and paint.
    fit_to_fonts();
    show();
    raise();
    activateWindow();
}

void Abacor::bring_forward() {
    if (minimised_) {
        if (mini_strip_) mini_strip_->hide();
        restore_from_strip();
    } else if (dock_.out_of_sight()) {
        dock_.touch_sliver();
    } else if (!isVisible()) {
        Show();
    }
    raise();
    activateWindow();
}

void Abacor::fit_to_fonts() {
    for (const layout::ControlRow& row : rows_) {
        if (QWidget* w = findChild<QWidget*>(q(row.name))) layout::fit_to_fonts(row, w);
    }
}

void Abacor::reset_controls_to_layout() {
    mirror_->forget();
    resize(twips::to_pixels(design().width), twips::to_pixels(design().height));
    for (const layout::ControlRow& row : rows_) {
        if (QWidget* w = findChild<QWidget*>(q(row.name))) layout::apply_layout_state(row, w);
    }
    // The first tab again, in the platform's window-text colour.
    if (findChild<QWidget*>(QStringLiteral("T_SM")) != nullptr) {
        information_area::activate_tab(this, information_area::Tab::instructions);
    }
}

void Abacor::Form_Load() {
    // Topmost needs nothing here: the window flags keep it above other windows for its whole
    // life.
    tray_.want();
    // Every load starts narrow, whatever width the window was closed at.
    resize(twips::to_pixels(twips::kNarrowWidth), height());
    // The engine resets its own load-time fields (EntryActive, the operator indicator, the two
    // lists, GrandTotal); a reload keeps what the user calculated.
    if (loaded_) {
        calc_.Reload();
    } else {
        calc_.Form_Load();
    }
    // The three panels share T_SM's place, so that a tab shows one of them where the others were.
    stack_information_panels();
    mirror();
}

void Abacor::stack_information_panels() {
    QWidget* sm = findChild<QWidget*>(QStringLiteral("T_SM"));
    if (sm == nullptr) return;  // the area is not built yet; building it stacks them
    for (const char* name : {"T_BQ", "T_KJJ"}) {
        if (QWidget* panel = findChild<QWidget*>(QString::fromLatin1(name))) {
            panel->move(panel->x(), sm->y());
        }
    }
}

QWidget* Abacor::ensure_information_area() {
    if (auto* area = findChild<QWidget*>(QStringLiteral("Shape1"))) return area;
    // Built the first time it is needed: the narrow window never shows it, and its fonts,
    // texts and pictures would only slow the start.
    layout::build_part(layout::Part::information_area, this, rows_);
    if (auto* image = findChild<QLabel*>(QStringLiteral("Image1")))
        image->setPixmap(logo_picture());
    for (const char* name : {"L_Web", "L_Email"}) {
        if (QWidget* link = findChild<QWidget*>(QString::fromLatin1(name))) {
            link->setCursor(pen_cursor());
        }
    }
    information_area::wire(this);
    if (loaded_) stack_information_panels();
    if (isVisible()) fit_to_fonts();
    emit informationAreaBuilt();
    return findChild<QWidget*>(QStringLiteral("Shape1"));
}

void Abacor::run(void (Calculator::*operation)()) {
    (calc_.*operation)();
    mirror();
}

void Abacor::mirror() {
    const Controls& c = calc_.controls();
    mirror_->show(c);
    show_padding();
    keep_settings();
    clipboard_.capture().set_running(c.Timer1_enabled);
    tape_keeper_.changed();
    choices_.keep_tax_rate(calc_.tax_rate());
}

void Abacor::keep_settings() {
    if (!choices_.current().remember || !kept_) return;
    const Controls& c = calc_.controls();
    KeptSettings now = *kept_;
    now.mode = c.Combo_Cut;
    now.places = c.Combo_Dot;
    now.auto_copy = c.C_AutoCopy;
    now.auto_load = c.C_AutoLoad;
    now.voice = calc_.voice().is_on();
    // Out of sight at an edge the window's place is not where the user left it.
    if (isVisible() && !dock_.out_of_sight() && !minimised_) now.place = pos();
    if (now == *kept_) return;
    kept_ = now;
    write_kept_settings(now);
}

void Abacor::restore_kept_settings() {
    const std::optional<KeptSettings> kept = read_kept_settings();
    kept_ = kept.value_or(KeptSettings{});
    if (!kept) return;
    // Texts the engine refuses (written by hand) leave the design's defaults.
    (void)calc_.SetRoundingMode(kept->mode);
    (void)calc_.SetPlaces(kept->places);
    calc_.SetAutoCopy(kept->auto_copy);
    calc_.SetAutoLoad(kept->auto_load);
    calc_.SetVoice(kept->voice);
    if (kept->place) {
        // Only where the whole window lies on a screen as it is now.
        const QRect frame(*kept->place, size());
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->availableGeometry().contains(frame)) {
                move(frame.topLeft());
                break;
            }
        }
    }
    mirror();
}

void Abacor::show_padding() {
    const Controls& c = calc_.controls();
    mirror_->set_padding(choices_.current().padding
                             ? padded_places(c.Combo_Cut, c.Combo_Dot, c.T_Sign,
                                             calc_.fields().EntryActive.is_true())
                             : 0);
}

PromptStarter* Abacor::loaded_player() {
    // Loaded on the first prompt that plays: audio costs nothing until voice is used.
    if (!player_) player_ = load_prompt_player();
    return player_->get();
}

void Abacor::start_prompt(std::string_view name, std::string_view type) {
    if (PromptStarter* player = loaded_player()) player->start_prompt(name, type);
}

void Abacor::start_prompts(const std::vector<std::string_view>& names, std::string_view type) {
    if (PromptStarter* player = loaded_player()) player->start_prompts(names, type);
}

void Abacor::write_clipboard(const std::string& text) {
    clipboard_.write_result(q(text));
}

void Abacor::focus_window() {
    // The engine asks on every digit and operator: asking X each time would cost a round trip
    // per key in a burst of typing.
    take_focus();
}

void Abacor::request_window_action(WindowAction action) {
    switch (action) {
        case WindowAction::help:
            Cmd_Help_Click();
            break;
        case WindowAction::swap:
            swap_windows();
            break;
        case WindowAction::exit:
            exit_program();
            break;
        case WindowAction::tape:
            show_tape_tab();
            break;
        case WindowAction::flash:
            tell_note(calc_.note());
            break;
    }
}

void Abacor::exit_program() {
    clipboard_.flush();
    // L_Exit_Click and Alt+F4: the close removes the icon, then the program ends at once.
    if (mini_strip_) mini_strip_->hide();
    close();
    QCoreApplication::quit();
}

void Abacor::swap_windows() {
    if (!swap_handler_) return;
    closing_for_swap_ = true;
    close();
    closing_for_swap_ = false;
    swap_handler_();
}

void Abacor::closeEvent(QCloseEvent* event) {
    clipboard_.flush();
    keep_settings();  // the window's place as it closes
    // Form_QueryUnload: the icon goes; the close is never refused.
    tray_.remove();
    clipboard_.capture().set_running(false);
    dock_.forget_sliver();  // closed out of sight: the sliver goes with the window
    event->accept();
    if (!closing_for_swap_) QCoreApplication::quit();
}

}  // namespace abacor
