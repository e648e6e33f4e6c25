// The tape's tab: built with the information area and handed to the tape keeper; F4 opens it.
#include "mainwin/geometry/twips.h"
#include "mainwin/layout/information_area.h"
#include "mainwin/tape/tape_panel.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {

void Abacor::build_tape_panel() {
    if (tape_panel_ != nullptr) return;
    tape_panel_ = new TapePanel(calc_.tape(), this);
    // In the place of the three panels.
    tape_panel_->setGeometry(twips::to_pixels(6960), twips::to_pixels(2040), twips::to_pixels(3255),
                             twips::to_pixels(2895));
    tape_panel_->hide();
    tape_keeper_.attach_panel(tape_panel_);
    connect(tape_panel_, &TapePanel::numberChosen, this,
            [this](const QString& number) { paste_text(number.toStdString()); });
    tape_panel_->set_grouping(choices_.grouping);
    connect(tape_panel_, &TapePanel::capitalsWanted, this,
            [this](const QString& number) { copy_capitals_of(number.toStdString(), tape_panel_); });
}

void Abacor::show_tape_tab() {
    ensure_information_area();
    if (twips::to_twips(width()) < twips::kWideFrom) Cmd_Help_Click();
    information_area::activate_tab(this, information_area::Tab::tape);
}

}  // namespace abacor
