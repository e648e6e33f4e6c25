// A drop-down list (choice only) that builds its popup when it first opens.
#pragma once

#include <QComboBox>

namespace abacor {

// QComboBox builds its popup (a list view in a window of its own) on its first font change,
// only to hand the font on; a window that sets its lists' fonts would carry a popup for each
// list before anyone opens one. Here the popup is built when it first opens, and takes the
// list's font from it then. The font is set before the list is first shown, when QComboBox
// works out its size hint anew anyway.
class ChoiceList : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

    // Whether the popup exists yet.
    bool popup_built() const;

  protected:
    void changeEvent(QEvent* event) override;
};

}  // namespace abacor
