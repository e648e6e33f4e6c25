// The window's controls as the layout rows give them: kinds, places, fonts, lists, texts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <set>
#include <stdexcept>
#include <string>

#include "mainwin/layout/layout_builder.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Abacor::set_tray_check([] { return false; });
        window_ = std::make_unique<Abacor>();
        window_->ensure_information_area();
    }
    // A control the checks below need: a missing one fails the test there and then.
    template <class W = QWidget>
    W* control(const std::string& name) {
        auto* w = window_->findChild<W*>(QString::fromStdString(name));
        if (w == nullptr) throw std::runtime_error("no control " + name);
        return w;
    }
    std::unique_ptr<Abacor> window_;
};

TEST_F(LayoutTest, EveryRowBecomesOneNamedControlOfItsKind) {
    std::set<std::string> names;
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        EXPECT_TRUE(names.insert(row.name).second) << "duplicate " << row.name;
        QWidget* w = window_->findChild<QWidget*>(QString::fromStdString(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        switch (row.kind) {
            case layout::Kind::key:
                EXPECT_NE(qobject_cast<QPushButton*>(w), nullptr);
                break;
            case layout::Kind::text_box:
                EXPECT_NE(qobject_cast<QLabel*>(w), nullptr);
                break;
            case layout::Kind::check_box:
                EXPECT_NE(qobject_cast<QCheckBox*>(w), nullptr);
                break;
            case layout::Kind::list:
                EXPECT_NE(qobject_cast<QComboBox*>(w), nullptr);
                break;
            case layout::Kind::panel:
                EXPECT_NE(qobject_cast<QPlainTextEdit*>(w), nullptr);
                break;
            case layout::Kind::label:
            case layout::Kind::button_label:
            case layout::Kind::link:
                EXPECT_NE(qobject_cast<QLabel*>(w), nullptr);
                break;
            default:
                break;
        }
    }
    // 30 keys, 2 small keys among them; four strips; the information area's 17 controls, and
    // the tape tab's four buttons (另存为…, 复制全部, 清空, 撤销).
    EXPECT_EQ(window_->findChildren<QPushButton*>().size(), 34);
}

TEST_F(LayoutTest, PlacesAreTwipsOverFifteen) {
    struct Case {
        const char* name;
        QRect pixels;
    };
    const Case cases[] = {
        {"T_Show", {8, 16, 425, 49}},        // 120, 240, 6375, 735
        {"Cmd_Save", {152, 104, 65, 49}},    // first row starts in the third column
        {"Cmd_Sign", {8, 160, 65, 49}},      // 120, 2400
        {"Cmd_7", {80, 160, 65, 49}},        // 1200, 2400
        {"Cmd_Amount", {368, 328, 65, 49}},  // 5520, 4920
        {"Cmd_Sound", {104, 104, 41, 25}},   // 1560, 1560, 615, 375
        {"Combo_Cut", {64, 72, 81, 23}},     // 960, 1080, 1215, 345
        {"C_AutoLoad", {360, 75, 73, 17}},   // 5400, 1125, 1095, 255
        {"T_Sign", {11, 38, 24, 24}},        // 170, 567, 360, 360
        {"Pic_you", {432, 0, 17, 393}},      // 6480, 0, 255, 5895
        {"Shape1", {456, 8, 233, 369}},      // 6840, 120, 3495, 5535
        {"T_SM", {464, 136, 217, 193}},      // 6960, 2040, 3255, 2895
    };
    for (const Case& c : cases) EXPECT_EQ(control(c.name)->geometry(), c.pixels) << c.name;
}

TEST_F(LayoutTest, LabelTextsAreNeverCut) {
    // Labels are fitted to their fonts once the window is on the screen.
    window_->Show();
    QCoreApplication::processEvents();
    int checked = 0;
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        if (row.kind != layout::Kind::label && row.kind != layout::Kind::button_label &&
            row.kind != layout::Kind::link) {
            continue;
        }
        const auto* label = control<QLabel>(row.name);
        if (label->text().isEmpty()) continue;
        const QFontMetrics m = label->fontMetrics();
        EXPECT_LE(m.horizontalAdvance(label->text()), label->width()) << row.name;
        EXPECT_LE(m.height(), label->height()) << row.name;
        ++checked;
    }
    EXPECT_GT(checked, 10);  // not an empty table
}

TEST_F(LayoutTest, DesignFontsFallBackToInstalledLookAlikes) {
    // The design's Windows fonts are absent here; the registered substitutes must be used.
    EXPECT_EQ(QFontInfo(control("Label7")->font()).family(), "Noto Serif CJK SC");
    // 宋体 bold symbols come from a face whose symbols are bold too.
    EXPECT_EQ(QFontInfo(control("Cmd_Amount")->font()).family(), "Noto Sans CJK SC");
    EXPECT_TRUE(QFontInfo(control("Cmd_Amount")->font()).bold());
    EXPECT_EQ(QFontInfo(control("T_Show")->font()).family(), "DejaVu Sans");
    EXPECT_EQ(QFontInfo(control("Cmd_7")->font()).family(), "Liberation Sans");
    const QFontInfo logo(control("L_Logo")->font());
    EXPECT_TRUE(logo.bold());
    EXPECT_TRUE(logo.italic());
    EXPECT_NEAR(control("T_Show")->font().pointSizeF(), 26.25, 0.01);
}

TEST_F(LayoutTest, ListsOfferTheirItemsOnly) {
    auto* cut = control<QComboBox>("Combo_Cut");
    auto* dot = control<QComboBox>("Combo_Dot");
    ASSERT_TRUE(cut && dot);
    EXPECT_FALSE(cut->isEditable());
    EXPECT_FALSE(dot->isEditable());
    QStringList cut_items, dot_items;
    for (int i = 0; i < cut->count(); ++i) cut_items << cut->itemText(i);
    for (int i = 0; i < dot->count(); ++i) dot_items << dot->itemText(i);
    EXPECT_EQ(cut_items, QStringList({"不作处理", "直接舍去", "四舍五入"}));
    EXPECT_EQ(dot_items, QStringList({"0", "1", "2", "3", "4"}));
}

TEST_F(LayoutTest, KeysTakeTheFocusAndCarryTheNamesOfTheKeyTable) {
    for (QPushButton* key : window_->findChildren<QPushButton*>()) {
        EXPECT_EQ(key->focusPolicy(), Qt::StrongFocus) << key->objectName().toStdString();
        EXPECT_FALSE(key->accessibleName().isEmpty()) << key->objectName().toStdString();
    }
    EXPECT_EQ(control("Cmd_7")->accessibleName(), "七");
    EXPECT_EQ(control("Cmd_00")->accessibleName(), "双零");
    EXPECT_EQ(control("Cmd_CleanAll")->accessibleName(), "全部清除");
    EXPECT_EQ(control("Cmd_Amount")->toolTip(), "等于 （回车键）");
}

// Every control carries its row's tooltip and every label its row's text, blanks and all, until
// the window is shown (the version line is filled in then).
TEST_F(LayoutTest, TextsAndTooltipsExactly) {
    int labels = 0;
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        QWidget* w = control(row.name);
        EXPECT_EQ(w->toolTip(), QString::fromStdString(row.tooltip)) << row.name;
        if (row.kind != layout::Kind::label && row.kind != layout::Kind::button_label &&
            row.kind != layout::Kind::link) {
            continue;
        }
        EXPECT_EQ(control<QLabel>(row.name)->text(), QString::fromStdString(row.text)) << row.name;
        ++labels;
    }
    EXPECT_GT(labels, 10);  // not an empty table
}

TEST_F(LayoutTest, ColoursOfTheDisplayAndTheWindowButtons) {
    struct Case {
        const char* name;
        QPalette::ColorRole role;
        QColor colour;
    };
    const Case cases[] = {
        {"T_Show", QPalette::Text, QColor(0, 0, 192)},
        {"T_Sign", QPalette::Base, QColor(0, 0, 192)},
        {"T_Sign", QPalette::Text, QColor(255, 255, 255)},
        {"L_Exit", QPalette::Window, QColor(192, 0, 0)},
        {"L_Mini", QPalette::Window, QColor(128, 128, 128)},
        {"T_Memory", QPalette::Text, QColor(255, 0, 0)},
        {"L_Logo", QPalette::WindowText, QColor(255, 128, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control(c.name)->palette().color(c.role), c.colour) << c.name;
    }
}

}  // namespace
}  // namespace abacor
