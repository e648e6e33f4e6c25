#include "mainwin/window/engine_mirror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "mainwin/layout/accessibility.h"
#include "mainwin/widgets/display_box.h"
#include "mainwin/widgets/display_flash.h"

namespace abacor {
namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

template <class Control>
Control* control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    Q_ASSERT_X(found != nullptr, name, "the keypad is built before its mirror");
    return found;
}

void set_text_if_changed(QLabel* box, const std::string& text) {
    const QString value = q(text);
    if (box->text() != value) box->setText(value);
}

void select_text(QComboBox* list, const std::string& text) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findText(q(text)));
}

}  // namespace

EngineMirror::EngineMirror(QWidget& window)
    : T_Show_(control<QLabel>(window, "T_Show")),
      T_Sign_(control<QLabel>(window, "T_Sign")),
      T_SoundSign_(control<QLabel>(window, "T_SoundSign")),
      T_Memory_(control<QLabel>(window, "T_Memory")),
      Combo_Cut_(control<QComboBox>(window, "Combo_Cut")),
      Combo_Dot_(control<QComboBox>(window, "Combo_Dot")),
      C_AutoCopy_(control<QCheckBox>(window, "C_AutoCopy")),
      C_AutoLoad_(control<QCheckBox>(window, "C_AutoLoad")),
      flash_(new DisplayFlash(T_Show_)),
      reader_(std::make_unique<accessibility::DisplayReader>(&window)) {}

EngineMirror::~EngineMirror() = default;

void EngineMirror::show(const Controls& c) {
    // A burst of keys shows after each one. The labels only the engine writes are compared with
    // the last show; the lists and boxes, which the user changes too, with the control itself.
    const Controls* last = shown_ ? &*shown_ : nullptr;
    if (last == nullptr || last->T_Show != c.T_Show) set_text_if_changed(T_Show_, c.T_Show);
    if (last == nullptr || last->T_Sign != c.T_Sign) set_text_if_changed(T_Sign_, c.T_Sign);
    if (T_Sign_->isHidden() == c.T_Sign_visible) T_Sign_->setVisible(c.T_Sign_visible);
    if (last == nullptr || last->T_Memory != c.T_Memory) set_text_if_changed(T_Memory_, c.T_Memory);
    if (T_SoundSign_->isHidden() == c.T_SoundSign_visible)
        T_SoundSign_->setVisible(c.T_SoundSign_visible);
    if (Combo_Cut_->currentText() != q(c.Combo_Cut)) select_text(Combo_Cut_, c.Combo_Cut);
    if (Combo_Dot_->currentText() != q(c.Combo_Dot)) select_text(Combo_Dot_, c.Combo_Dot);
    if (Combo_Dot_->isEnabled() != c.Combo_Dot_enabled) Combo_Dot_->setEnabled(c.Combo_Dot_enabled);
    if (C_AutoCopy_->isChecked() != c.C_AutoCopy) C_AutoCopy_->setChecked(c.C_AutoCopy);
    if (C_AutoLoad_->isChecked() != c.C_AutoLoad) C_AutoLoad_->setChecked(c.C_AutoLoad);
    shown_ = c;
    reader_->shown(c);
}

void EngineMirror::flash() {
    flash_->flash();
}

void EngineMirror::set_grouping(bool on) {
    for (QLabel* box : {T_Show_, T_Memory_}) {
        if (auto* display = qobject_cast<DisplayBox*>(box)) display->set_grouping(on);
    }
}

void EngineMirror::set_padding(int places) {
    if (auto* display = qobject_cast<DisplayBox*>(T_Show_)) display->set_padding(places);
}

void EngineMirror::set_tip_note(std::function<QString()> note) {
    if (auto* display = qobject_cast<DisplayBox*>(T_Show_)) display->set_tip_note(std::move(note));
}

}  // namespace abacor
