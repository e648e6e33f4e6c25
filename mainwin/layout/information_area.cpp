#include "mainwin/layout/information_area.h"

#include <QApplication>
#include <QWidget>

#include "mainwin/geometry/twips.h"
#include "mainwin/layout/links.h"
#include "mainwin/widgets/click_label.h"

namespace abacor::information_area {
namespace {

struct TabRow {
    Tab tab;
    const char* label;
    const char* text_box;
    int left;        // twips, of the tab and of the marker over it
    int marker_top;  // twips
};

constexpr TabRow kTabs[] = {
    {Tab::instructions, "L_SM", "T_SM", 6960, 1680},
    {Tab::shortcuts, "L_KJJ", "T_KJJ", 7920, 1680},
    {Tab::notice, "L_BQ", "T_BQ", 8880, 1680},
    {Tab::tape, "L_JL", "T_JL", 9000, 420},
};

const QColor kDarkBlue(0, 0, 192);

template <class W = QWidget>
W* child(QWidget* window, const char* name) {
    return window->findChild<W*>(QString::fromLatin1(name));
}

void set_text_colour(QWidget* label, const QColor& colour) {
    QPalette palette = label->palette();
    if (palette.color(QPalette::WindowText) == colour) return;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

void wire(QWidget* window) {
    for (const TabRow& row : kTabs) {
        if (auto* label = child<ClickLabel>(window, row.label)) {
            QObject::connect(label, &ClickLabel::clicked, window,
                             [window, tab = row.tab] { activate_tab(window, tab); });
        }
    }
    // The results are not looked at: a failed request stays silent.
    if (auto* web = child<ClickLabel>(window, "L_Web")) {
        QObject::connect(web, &ClickLabel::clicked, window, [] { links::OpenWebPage(); });
    }
    if (auto* email = child<ClickLabel>(window, "L_Email")) {
        QObject::connect(email, &ClickLabel::clicked, window, [] { links::OpenCommunityItem(); });
    }
}

void activate_tab(QWidget* window, Tab tab) {
    if (auto* marker = child(window, "L_top")) {
        for (const TabRow& row : kTabs) {
            if (row.tab == tab)
                marker->move(twips::to_pixels(row.left), twips::to_pixels(row.marker_top));
        }
    }
    for (const TabRow& row : kTabs) {
        const bool active = row.tab == tab;
        if (QWidget* label = child(window, row.label)) {
            // The platform's own window-text colour, not whatever the label last showed.
            set_text_colour(label, active ? QApplication::palette(label).color(QPalette::WindowText)
                                          : kDarkBlue);
        }
        if (QWidget* box = child(window, row.text_box)) box->setVisible(active);
    }
}

}  // namespace abacor::information_area
