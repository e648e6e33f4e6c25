#include "mainwin/layout/layout_builder.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

#include "mainwin/fonts/font_families.h"
#include "mainwin/fonts/fonts.h"
#include "mainwin/geometry/twips.h"
#include "mainwin/widgets/choice_list.h"
#include "mainwin/widgets/click_label.h"
#include "mainwin/widgets/display_box.h"

namespace abacor::layout {
namespace {

Qt::Alignment horizontal(Align align) {
    switch (align) {
        case Align::centre:
            return Qt::AlignHCenter;
        case Align::right:
            return Qt::AlignRight;
        case Align::left:
            break;
    }
    return Qt::AlignLeft;
}

// Labels write their text from the top, as the design assumes (a label partly covered by a box
// below it keeps its text in the visible part).
Qt::Alignment label_alignment(Align align) {
    return horizontal(align) | Qt::AlignTop;
}

bool is_label(Kind kind) {
    return kind == Kind::label || kind == Kind::button_label || kind == Kind::link;
}

QWidget* create_widget(const ControlRow& row, QWidget* parent) {
    const QString text = QString::fromStdString(row.text);
    switch (row.kind) {
        case Kind::label: {
            auto* w = new QLabel(parent);
            w->setAlignment(label_alignment(row.align));
            return w;
        }
        case Kind::button_label:
        case Kind::link: {
            auto* w = new ClickLabel(parent);
            w->setAlignment(label_alignment(row.align));
            return w;
        }
        case Kind::text_box: {
            // The display boxes are read-only and take no focus: a label shows them. It centres
            // a glyph taller than its line (the stand-in fonts' line height would push the
            // operator off the small indicator boxes), and it loads no font before it paints.
            QLabel* w = row.fit_floor > 0
                            ? new DisplayBox(row.fit_floor, twips::to_pixels(row.fit_left),
                                             twips::to_pixels(row.fit_right), parent)
                            : new QLabel(parent);
            w->setAlignment(horizontal(row.align) | Qt::AlignVCenter);
            w->setFocusPolicy(Qt::NoFocus);
            w->setCursor(Qt::ArrowCursor);
            return w;
        }
        case Kind::check_box:
            return new QCheckBox(text, parent);
        case Kind::list: {
            auto* w = new ChoiceList(parent);
            w->setEditable(false);
            for (const std::string& item : row.items) w->addItem(QString::fromStdString(item));
            return w;
        }
        case Kind::key: {
            // The window gives the keys their focus and their names (keyboard_focus,
            // accessibility).
            auto* w = new QPushButton(text, parent);
            w->setFocusPolicy(Qt::NoFocus);
            w->setAutoDefault(false);
            return w;
        }
        case Kind::strip:
        case Kind::fill_rect: {
            auto* w = new QWidget(parent);
            if (row.kind == Kind::fill_rect) w->setAttribute(Qt::WA_TransparentForMouseEvents);
            return w;
        }
        case Kind::outline_rect: {
            auto* w = new QFrame(parent);
            w->setFrameStyle(QFrame::Box | QFrame::Plain);
            w->setLineWidth(1);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            return w;
        }
        case Kind::picture: {
            auto* w = new QLabel(parent);
            w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return w;
        }
        case Kind::panel: {
            auto* w = new QPlainTextEdit(parent);
            w->setReadOnly(true);
            w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The texts break their own lines, sixteen columns wide: a margin of one pixel, as
            // a text box has, leaves room for all sixteen, so no line wraps a last character.
            w->document()->setDocumentMargin(1);
            return w;
        }
    }
    return new QWidget(parent);
}

void apply_colours(const ControlRow& row, QWidget* w) {
    QPalette palette = w->palette();
    const QColor fg = to_qcolor(row.fg, palette);
    const QColor bg = to_qcolor(row.bg, palette);
    if (fg.isValid()) {
        palette.setColor(QPalette::WindowText, fg);
        palette.setColor(QPalette::Text, fg);
        palette.setColor(QPalette::ButtonText, fg);
    }
    if (bg.isValid()) {
        palette.setColor(QPalette::Window, bg);
        palette.setColor(QPalette::Base, bg);
    }
    w->setPalette(palette);
    w->setAutoFillBackground(bg.isValid());
}

}  // namespace

QRect pixel_rect(int left, int top, int width, int height) {
    const int x = twips::to_pixels(left);
    const int y = twips::to_pixels(top);
    // Right and bottom edges are rounded too, so neighbours meet without gaps.
    return QRect(x, y, twips::to_pixels(left + width) - x, twips::to_pixels(top + height) - y);
}

QFont to_qfont(const Font& font, const QFont& fallback) {
    if (font.family == nullptr) return fallback;
    QFont f(QString::fromUtf8(font.family));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

bool draws_unshaped(const ControlRow& row) {
    if (in_information_area(row)) return false;
    switch (row.kind) {
        case Kind::key:
        case Kind::label:
        case Kind::button_label:
        case Kind::check_box:
        case Kind::list:
            return true;
        default:
            return false;
    }
}

bool draws_unhinted(const ControlRow& row) {
    return row.font.family != nullptr && row.font.points >= kUnhintedFromPoints;
}

bool draws_bold_symbols(const ControlRow& row) {
    if (row.font.family == nullptr || std::string_view(row.font.family) != "宋体" ||
        !row.font.bold || row.text.empty()) {
        return false;
    }
    // The tax keys' captions too: the operators' face, which is open already, where the serif
    // bold face would be a second CJK file costing the start 2.5 MiB and milliseconds.
    if (row.kind == Kind::key) return true;
    const QString text = QString::fromStdString(row.text);
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.script() == QChar::Script_Han; });
}

namespace {

// Every character of the row's caption and items passes `test`.
template <class Test>
bool every_character(const ControlRow& row, Test test) {
    std::vector<std::string> texts = row.items;
    texts.push_back(row.text);
    return std::all_of(texts.begin(), texts.end(), [&test](const std::string& text) {
        const QString s = QString::fromStdString(text);
        return std::all_of(s.begin(), s.end(), test);
    });
}

}  // namespace

bool draws_fixed_western_text(const ControlRow& row) {
    // The display boxes show whatever the engine writes, Chinese messages included.
    if (row.kind == Kind::text_box || row.font.family == nullptr) return false;
    // Latin and its extensions: every Western stand-in face has them.
    return every_character(row, [](QChar c) { return c.unicode() < 0x0250; });
}

bool draws_only_han(const ControlRow& row) {
    return every_character(row, [](QChar c) { return c.script() == QChar::Script_Han; });
}

QFont control_font(const ControlRow& row) {
    QFont font = row.font.family != nullptr ? to_qfont(row.font, QFont()) : QFont();
    // Installed faces named exactly: a list of families, or a family with substitutes, makes Qt
    // ask fontconfig for its fallbacks when the font loads, a sort of every installed font.
    if (draws_bold_symbols(row)) {
        font = bold_symbol_font(font);
    } else if (draws_fixed_western_text(row)) {
        font.setFamilies(exact_families(font.families()));
    } else if (row.kind == Kind::list && row.font.family != nullptr) {
        // A list of Chinese items only draws nothing in its Western face.
        font.setFamilies(draws_only_han(row) ? chinese_families()
                                             : with_chinese_face(font.family()));
    } else if (row.font.family != nullptr) {
        // One face where it draws the whole text: a Chinese family's stand-in, and a display
        // box's numbers (the box adds the Chinese face for a message of the engine's).
        const bool one_face =
            row.kind == Kind::text_box || font_families::is_chinese(row.font.family);
        font.setFamilies(one_face ? exact_families(font.families())
                                  : with_chinese_face(font.family()));
    }
    // Shaping would change none of these glyphs; skipping it leaves HarfBuzz and each face's
    // GSUB/GPOS tables (a CJK face's run to hundreds of KiB, copied to the heap) unloaded.
    if (draws_unshaped(row)) font.setStyleStrategy(QFont::PreferNoShaping);
    if (draws_unhinted(row)) font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor to_qcolor(const Colour& colour, const QPalette& palette) {
    switch (colour.role) {
        case Colour::Role::none:
            return {};
        case Colour::Role::face:
            return palette.color(QPalette::Window);
        case Colour::Role::window_bg:
            return palette.color(QPalette::Base);
        case Colour::Role::window_text:
            return palette.color(QPalette::WindowText);
        case Colour::Role::rgb:
            return QColor(colour.r, colour.g, colour.b);
    }
    return {};
}

QWidget* build_control(const ControlRow& row, QWidget* parent) {
    QWidget* w = create_widget(row, parent);
    w->setObjectName(QString::fromStdString(row.name));
    // Only what the row sets; the rest follows the window's font.
    const QFont font = control_font(row);
    if (font.resolveMask() != 0) w->setFont(font);
    if (!row.tooltip.empty()) w->setToolTip(QString::fromStdString(row.tooltip));
    apply_layout_state(row, w);
    return w;
}

void build_part(Part part, QWidget* parent, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        if (in_information_area(row) == (part == Part::information_area)) {
            build_control(row, parent);
        }
    }
}

std::vector<ControlRow> show_extra_row(QWidget* window, std::span<const ExtraKey> keys, bool on) {
    const std::vector<ControlRow>& plain = main_window_controls();
    std::vector<ControlRow> extended = controls_with_extra_row(keys);
    // The extended rows are the table's, in its order, and then the row's keys.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const ControlRow& from = plain[i];
        const ControlRow& to = extended[i];
        if (from.top == to.top && from.height == to.height) continue;
        const ControlRow& row = on ? to : from;
        if (auto* w = window->findChild<QWidget*>(QString::fromStdString(row.name))) {
            w->setGeometry(pixel_rect(row.left, row.top, row.width, row.height));
            fit_to_fonts(row, w);
        }
    }
    for (std::size_t i = plain.size(); i < extended.size(); ++i) {
        const ControlRow& row = extended[i];
        if (auto* w = window->findChild<QWidget*>(QString::fromStdString(row.name))) {
            w->setVisible(on);
        } else if (on) {
            build_control(row, window);
        }
    }
    if (on) return extended;
    return plain;
}

void apply_layout_state(const ControlRow& row, QWidget* w) {
    w->setGeometry(pixel_rect(row.left, row.top, row.width, row.height));
    const QString text = QString::fromStdString(row.text);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (row.kind != Kind::picture) label->setText(text);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setChecked(false);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        list->setCurrentIndex(0);
    } else if (auto* panel = qobject_cast<QPlainTextEdit*>(w)) {
        if (panel->toPlainText() != text) panel->setPlainText(text);
    }
    apply_colours(row, w);
    w->setVisible(row.visible);
}

void fit_to_fonts(const ControlRow& row, QWidget* w) {
    if (!is_label(row.kind) || row.text.empty()) return;
    QRect place = pixel_rect(row.left, row.top, row.width, row.height);
    const QFontMetrics metrics = w->fontMetrics();
    const int extra_height = metrics.height() - place.height();
    if (extra_height > 0) place.adjust(0, -extra_height / 2, 0, extra_height - extra_height / 2);
    const int extra_width =
        metrics.horizontalAdvance(QString::fromStdString(row.text)) + 1 - place.width();
    if (extra_width > 0) {
        switch (row.align) {
            case Align::left:
                place.adjust(0, 0, extra_width, 0);
                break;
            case Align::right:
                place.adjust(-extra_width, 0, 0, 0);
                break;
            case Align::centre:
                place.adjust(-extra_width / 2, 0, extra_width - extra_width / 2, 0);
                break;
        }
    }
    w->setGeometry(place);
}

}  // namespace abacor::layout
