// What keeps the start lean must not change the window's looks: the captions drawn without
// OpenType shaping look exactly as shaped, and a list's popup, built when it first opens, is in
// the list's font; the fonts that name one installed face draw with the face the design's
// family and its substitutes lead to.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "mainwin/fonts/fonts.h"
#include "mainwin/layout/layout_builder.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/widgets/choice_list.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

QImage drawn(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, margin + metrics.ascent(), text);
    return image;
}

class LeanStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Abacor::set_tray_check([] { return false; });
        window_ = std::make_unique<Abacor>();
    }
    std::unique_ptr<Abacor> window_;
};

TEST_F(LeanStartTest, CaptionsWithoutShapingLookAsShaped) {
    // The CJK captions are the ones that save most; they must be among those drawn unshaped.
    for (const char* name : {"Cmd_Amount", "Cmd_Back", "L_Exit", "Label2", "C_AutoCopy",
                             "Combo_Cut", "Cmd_Save", "L_Logo"}) {
        EXPECT_TRUE(layout::draws_unshaped(*layout::find_control(name))) << name;
    }
    EXPECT_FALSE(layout::draws_unshaped(*layout::find_control("T_Show")));  // any number
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        if (!layout::draws_unshaped(row)) continue;
        const auto* w = window_->findChild<QWidget*>(QString::fromStdString(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        const QFont unshaped = w->font();
        ASSERT_TRUE(unshaped.styleStrategy() & QFont::PreferNoShaping) << row.name;
        QFont shaped = unshaped;
        shaped.setStyleStrategy(
            QFont::StyleStrategy(unshaped.styleStrategy() & ~QFont::PreferNoShaping));
        std::vector<std::string> texts = row.items;
        texts.push_back(row.text);
        for (const std::string& text : texts) {
            if (text.empty()) continue;
            const QString caption = QString::fromStdString(text);
            EXPECT_TRUE(drawn(shaped, caption) == drawn(unshaped, caption))
                << row.name << " draws \"" << text << "\" differently without shaping";
        }
    }
}

TEST_F(LeanStartTest, OnlyLargeCaptionsGoUnhinted) {
    const auto hinting = [this](const char* name) {
        return window_->findChild<QWidget*>(QString::fromLatin1(name))->font().hintingPreference();
    };
    for (const char* large :
         {"Cmd_7", "Cmd_Addition", "Cmd_Back", "Cmd_Save", "Cmd_Sound", "T_Show"}) {
        EXPECT_EQ(hinting(large), QFont::PreferNoHinting) << large;
    }
    for (const char* small :
         {"Label1", "C_AutoCopy", "Combo_Cut", "L_Exit", "L_Mini", "T_Memory"}) {
        EXPECT_EQ(hinting(small), QFont::PreferDefaultHinting) << small;
    }
}

TEST_F(LeanStartTest, FontsNamedExactlyDrawWithTheFacesTheSubstitutesPick) {
    // Every row, the information area's and the tax keys' too: one installed face, or a Western
    // face and the Chinese one for Chinese text, named exactly. (Loading a font that names a
    // family with substitutes, or more faces, makes Qt sort every installed font for its
    // fallbacks: tens of milliseconds with a desktop's fonts.)
    const QString chinese = chinese_families().constFirst();
    const std::vector<layout::ControlRow> rows =
        layout::controls_with_extra_row(layout::extra_row_keys());
    for (const layout::ControlRow& row : rows) {
        if (row.font.family == nullptr) continue;
        const QFont font = layout::control_font(row);
        QFont design = layout::to_qfont(row.font, QFont());
        if (layout::draws_bold_symbols(row)) design = bold_symbol_font(design);
        if (row.kind == layout::Kind::list && layout::draws_only_han(row)) {
            design.setFamilies(chinese_families());
        }
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(design).family()) << row.name;
        const QStringList faces = font.families();
        for (const QString& face : faces)
            EXPECT_TRUE(QFont::substitutes(face).isEmpty()) << face.toStdString();
        if (faces.size() > 1) {
            EXPECT_FALSE(layout::draws_fixed_western_text(row)) << row.name;
            EXPECT_EQ(faces, (QStringList{faces.constFirst(), chinese})) << row.name;
        }
    }
    const auto families = [this](const char* name) {
        return window_->findChild<QWidget*>(QString::fromLatin1(name))->font().families();
    };
    EXPECT_EQ(families("Cmd_7"), QStringList{"Liberation Sans"});
    EXPECT_EQ(families("L_Logo"), QStringList{"Liberation Sans"});
    EXPECT_EQ(families("Combo_Dot"), QStringList{"Liberation Sans"});
    EXPECT_EQ(families("T_Show"), QStringList{"DejaVu Sans"});
    EXPECT_EQ(families("T_Memory"), QStringList{"Liberation Sans"});
    EXPECT_EQ(families("Cmd_Amount"), QStringList{"Noto Sans CJK SC"});
    EXPECT_EQ(families("L_Exit"), QStringList{"Noto Sans CJK SC"});
    EXPECT_EQ(families("Combo_Cut"), QStringList{"Noto Sans CJK SC"});
    EXPECT_EQ(QApplication::font().families(), QStringList{"Noto Sans CJK SC"});
    const auto tax = std::ranges::find(rows, std::string("Cmd_TaxRate"), &layout::ControlRow::name);
    ASSERT_NE(tax, rows.end());
    EXPECT_EQ(layout::control_font(*tax).families(), QStringList{"Noto Sans CJK SC"});
}

int ink(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += 255 - qGray(image.pixel(x, y));
    }
    return dark;
}

TEST_F(LeanStartTest, SymbolsDrawAsHeavyAsTheBoldFaceWithoutLoadingIt) {
    const QString symbols = QStringLiteral("＋－×÷＝→∨");
    for (const char* name : {"Cmd_Addition", "Cmd_Back", "L_Exit", "L_Mini"}) {
        const QFont font = window_->findChild<QWidget*>(QString::fromLatin1(name))->font();
        EXPECT_EQ(QFontInfo(font).styleName(), QStringLiteral("Regular")) << name;
        QFont regular = font;
        regular.setBold(false);
        QFont bold_face = font;
        bold_face.setStyleName(QString());
        ASSERT_EQ(QFontInfo(bold_face).styleName(), QStringLiteral("Bold"));
        const double emboldened = ink(drawn(font, symbols));
        EXPECT_GT(emboldened, 1.3 * ink(drawn(regular, symbols))) << name;
        EXPECT_NEAR(emboldened / ink(drawn(bold_face, symbols)), 1.0, 0.25) << name;
    }
}

TEST_F(LeanStartTest, ListBuildsItsPopupWhenFirstOpenedInItsFont) {
    window_->Show();
    QCoreApplication::processEvents();
    for (const char* name : {"Combo_Cut", "Combo_Dot"}) {
        auto* list = window_->findChild<ChoiceList*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        EXPECT_FALSE(list->popup_built()) << name;
        list->showPopup();
        ASSERT_TRUE(list->popup_built()) << name;
        const QFont popup = list->view()->font();
        EXPECT_EQ(popup.family(), list->font().family()) << name;
        EXPECT_DOUBLE_EQ(popup.pointSizeF(), list->font().pointSizeF()) << name;
        EXPECT_EQ(popup.styleStrategy(), list->font().styleStrategy()) << name;
        list->hidePopup();
    }
    // A later font change reaches the popup that exists now.
    auto* list = window_->findChild<ChoiceList*>(QStringLiteral("Combo_Dot"));
    QFont larger = list->font();
    larger.setPointSizeF(12);
    list->setFont(larger);
    EXPECT_DOUBLE_EQ(list->view()->font().pointSizeF(), 12);
}

}  // namespace
}  // namespace abacor
