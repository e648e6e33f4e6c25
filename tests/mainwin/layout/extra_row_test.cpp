// The keypad's extra row below the grid: its place in the rows, the form's size the rows give,
// and the window laying itself out from them as the choice goes on and off.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "mainwin/geometry/twips.h"
#include "mainwin/layout/layout_builder.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

using layout::ControlRow;

constexpr layout::Font kKeyFont{"Arial", 21.75, true};
constexpr layout::ExtraKey kPlaceholders[] = {
    {"Test_Key1", "T1", kKeyFont, "第一个"},
    {"Test_Key2", "T2", kKeyFont},
    {"Test_Key3", "T3", kKeyFont},
};

const ControlRow& row_of(const std::vector<ControlRow>& rows, const std::string& name) {
    for (const ControlRow& row : rows) {
        if (row.name == name) return row;
    }
    throw std::runtime_error("no row " + name);
}

// The grid's own measures, read from its keys.
int row_pitch() {
    return layout::find_control("Cmd_7")->top - layout::find_control("Cmd_Save")->top;
}
int grid_bottom() {
    const ControlRow& last = *layout::find_control("Cmd_Amount");
    return last.top + last.height;
}

bool overlap(const ControlRow& a, const ControlRow& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(ExtraRowRows, NoKeysLeaveTheTableAndTheDesignSizeAsTheyAre) {
    const std::vector<ControlRow> rows = layout::controls_with_extra_row({});
    const std::vector<ControlRow>& plain = layout::main_window_controls();
    ASSERT_EQ(rows.size(), plain.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, plain[i].name);
        EXPECT_EQ(std::tie(rows[i].left, rows[i].top, rows[i].width, rows[i].height),
                  std::tie(plain[i].left, plain[i].top, plain[i].width, plain[i].height))
            << rows[i].name;
    }
    EXPECT_EQ(layout::design_size(plain),
              (layout::FormSize{twips::kDesignWidth, twips::kDesignHeight}));
}

TEST(ExtraRowRows, KeysTakeTheColumnsOfARowBelowTheGrid) {
    const std::vector<ControlRow> rows = layout::controls_with_extra_row(kPlaceholders);
    const char* above[] = {"Cmd_Clean", "Cmd_0", "Cmd_00"};
    for (std::size_t i = 0; i < std::size(kPlaceholders); ++i) {
        const ControlRow& key = row_of(rows, kPlaceholders[i].name);
        const ControlRow& grid_key = *layout::find_control(above[i]);
        SCOPED_TRACE(key.name);
        EXPECT_EQ(key.kind, layout::Kind::key);
        EXPECT_EQ(key.text, kPlaceholders[i].caption);
        EXPECT_EQ(key.left, grid_key.left);
        EXPECT_EQ(key.top, grid_key.top + row_pitch());
        EXPECT_EQ(std::tie(key.width, key.height), std::tie(grid_key.width, grid_key.height));
        // Nothing but the edge strips, which lie under every key, shares its place.
        for (const ControlRow& other : rows) {
            if (&other == &key || other.kind == layout::Kind::strip) continue;
            EXPECT_FALSE(overlap(key, other)) << other.name;
        }
    }
    EXPECT_EQ(row_of(rows, "Test_Key1").tooltip, "第一个");
    // Keys lie above the strips they touch.
    EXPECT_EQ(rows.back().name, "Test_Key3");
}

TEST(ExtraRowRows, WhatReachesTheGridsBottomMovesOrGrowsByOneRow) {
    const std::vector<ControlRow> rows = layout::controls_with_extra_row(kPlaceholders);
    const std::map<std::string, std::pair<int, int>> changed = {
        // name: {moved down, grown}
        {"Pic_xia", {row_pitch(), 0}}, {"Pic_zuo", {0, row_pitch()}}, {"Pic_you", {0, row_pitch()}},
        {"Shape1", {0, row_pitch()}},  {"Shape2", {0, row_pitch()}},
    };
    for (const ControlRow& plain : layout::main_window_controls()) {
        const ControlRow& now = row_of(rows, plain.name);
        const auto it = changed.find(plain.name);
        const auto [moved, grown] = it != changed.end() ? it->second : std::pair{0, 0};
        EXPECT_EQ(now.top, plain.top + moved) << plain.name;
        EXPECT_EQ(now.height, plain.height + grown) << plain.name;
        EXPECT_EQ(std::tie(now.left, now.width), std::tie(plain.left, plain.width));
    }
    const ControlRow& key = row_of(rows, "Test_Key1");
    EXPECT_GT(key.top, grid_bottom());

    const layout::FormSize plain = layout::design_size(layout::main_window_controls());
    const layout::FormSize grown = layout::design_size(rows);
    EXPECT_EQ(grown.width, plain.width);
    EXPECT_EQ(grown.height, plain.height + row_pitch());
    EXPECT_LE(key.top + key.height, grown.height);
}

class ExtraRowWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Abacor::set_tray_check([] { return false; });
        window_ = std::make_unique<Abacor>(nullptr, kPlaceholders);
        window_->set_extra_row(false);  // the settings folder is the binary's own
        show();
    }
    void TearDown() override {
        if (window_) window_->set_extra_row(false);
    }
    void show() {
        window_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Every child's place, by name.
    std::map<QString, QRect> places() const {
        std::map<QString, QRect> result;
        for (QWidget* w : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->objectName().isEmpty() && w->isVisible())
                result[w->objectName()] = w->geometry();
        }
        return result;
    }
    QWidget* control(const char* name) const {
        auto* w = window_->findChild<QWidget*>(QString::fromLatin1(name));
        if (w == nullptr) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    static int px(int twips) { return twips::to_pixels(twips); }

    std::unique_ptr<Abacor> window_;
};

TEST_F(ExtraRowWindow, OnItGrowsByOneRowAndOffItIsAsBefore) {
    const QSize before = window_->size();
    EXPECT_EQ(before, QSize(px(twips::kNarrowWidth), px(twips::kNormalHeight)));
    const std::map<QString, QRect> plain = places();
    EXPECT_EQ(window_->findChild<QWidget*>(QStringLiteral("Test_Key1")), nullptr)
        << "built before it is asked for";

    window_->set_extra_row(true);
    EXPECT_EQ(window_->size(), before + QSize(0, px(row_pitch())));
    const std::vector<ControlRow> rows = layout::controls_with_extra_row(kPlaceholders);
    for (const layout::ExtraKey& key : kPlaceholders) {
        const ControlRow& row = row_of(rows, key.name);
        auto* button = qobject_cast<QPushButton*>(control(key.name));
        ASSERT_NE(button, nullptr) << key.name;
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->text(), QString::fromUtf8(key.caption));
        EXPECT_EQ(button->geometry(), layout::pixel_rect(row.left, row.top, row.width, row.height));
        EXPECT_GE(button->geometry().top(), control("Cmd_Clean")->geometry().bottom());
        EXPECT_LE(button->geometry().bottom(), window_->rect().bottom());
    }
    EXPECT_EQ(control("Pic_xia")->y(), plain.at("Pic_xia").y() + px(row_pitch()));
    EXPECT_EQ(control("Pic_zuo")->height(), plain.at("Pic_zuo").height() + px(row_pitch()));

    // Built after the choice, the information area is laid out from the rows in effect.
    window_->ensure_information_area();
    const ControlRow& panel = row_of(rows, "Shape1");
    EXPECT_EQ(control("Shape1")->geometry(),
              layout::pixel_rect(panel.left, panel.top, panel.width, panel.height));

    window_->set_extra_row(false);
    EXPECT_EQ(window_->size(), before);
    EXPECT_FALSE(control("Test_Key1")->isVisible());
    for (const auto& [name, place] : plain) {
        EXPECT_EQ(control(name.toLatin1().constData())->geometry(), place) << name.toStdString();
    }
}

TEST_F(ExtraRowWindow, TheRowHoldsThroughAReopenAndIsThereFromTheStart) {
    window_->set_extra_row(true);
    const QSize grown = window_->size();
    const QRect strip = control("Pic_xia")->geometry();
    window_->close();  // as F2 closes it
    show();
    EXPECT_EQ(window_->size(), grown);
    EXPECT_EQ(control("Pic_xia")->geometry(), strip);
    EXPECT_TRUE(control("Test_Key2")->isVisible());

    // Kept: a new window starts with the row.
    window_ = std::make_unique<Abacor>(nullptr, kPlaceholders);
    show();
    EXPECT_EQ(window_->size(), grown);
    EXPECT_TRUE(control("Test_Key3")->isVisible());
}

TEST_F(ExtraRowWindow, WithoutKeysTheChoiceChangesNothing) {
    window_ = std::make_unique<Abacor>(nullptr, std::span<const layout::ExtraKey>());
    show();
    const QSize before = window_->size();
    const std::map<QString, QRect> plain = places();
    window_->set_extra_row(true);
    EXPECT_TRUE(window_->remembered_choices().extra_row);
    EXPECT_EQ(window_->size(), before);
    EXPECT_EQ(places(), plain);
}

}  // namespace
}  // namespace abacor
