// The expression window's behaviour, driven through its controls.
#include "expr/window/bds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Box {
    QString title;
    QString text;
};

class BDSTest : public ::testing::Test {
  protected:
    BDSTest() {
        window.set_error_box([this](QWidget*, const QString& title, const QString& text) {
            boxes.push_back({title, text});
        });
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        box = window.findChild<QLineEdit*>("T_BDS");
        result = window.findChild<QLabel*>("L_BDS");
        compute = window.findChild<QPushButton*>("Cmd_BDS");
        auto_copy = window.findChild<QCheckBox*>("C_AutoCopy");
    }

    void type(const QString& text) {
        box->setFocus();
        box->setText(text);
    }
    void compute_click() { QTest::mouseClick(compute, Qt::LeftButton); }
    QLabel* insert_label(const char* name) { return window.findChild<QLabel*>(name); }

    abacor::BDS window;
    std::vector<Box> boxes;
    QLineEdit* box = nullptr;
    QLabel* result = nullptr;
    QPushButton* compute = nullptr;
    QCheckBox* auto_copy = nullptr;
};

TEST_F(BDSTest, OpensEmptyWithTheFocusInTheBox) {
    ASSERT_TRUE(box && result && compute && auto_copy);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvane表达式计算器  "));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(result->text().isEmpty());
    EXPECT_FALSE(auto_copy->isChecked());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(window.size(), QSize(441, 225));
}

TEST_F(BDSTest, ComputeRemovesBlanksAndShowsTheResult) {
    type("1 + 2");
    compute_click();
    EXPECT_EQ(box->text(), "1+2");
    EXPECT_EQ(result->text(), "3");
    type("1/3");
    compute_click();
    EXPECT_EQ(result->text(), "0.3333333333333");
    type("2 Mod 3 * 10");  // blanks go, Mod still reads
    compute_click();
    EXPECT_EQ(result->text(), "2");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BDSTest, TheBoxAsksForNoInputMethodAndReadsFullWidthForms) {
    // What the platform's input context asks before it attaches itself to the focused box.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QCoreApplication::sendEvent(box, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(box->inputMethodHints().testFlag(Qt::ImhLatinOnly));
    EXPECT_FALSE(window.focusWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    // Keys the keyboard sends arrive as typed.
    box->clear();
    QTest::keyClicks(box, "3*(2+5)");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(result->text(), "21");
    type(QStringLiteral("3×（2＋5）÷７"));  // as pasted from a Chinese document
    compute_click();
    EXPECT_EQ(result->text(), "3");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BDSTest, EnterEvaluatesOnlyWithThreeOrMoreCharacters) {
    type("12");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(result->text().isEmpty());
    type("1/");  // two characters that would fail: still nothing, no box
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_TRUE(boxes.empty());
    type("1+2");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(result->text(), "3");
    type("4*5");
    QTest::keyClick(box, Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(result->text(), "20");
}

TEST_F(BDSTest, FailureShowsTheBoxAndKeepsTheResultAndTheExpression) {
    type("6*7");
    compute_click();
    for (const char* bad : {"1/0", "2*/3", "log(0)", "", "sin(1"}) {
        boxes.clear();
        type(bad);
        compute_click();
        ASSERT_EQ(boxes.size(), 1u) << bad;
        EXPECT_EQ(boxes[0].title, QStringLiteral("表达式错误"));
        EXPECT_EQ(boxes[0].text, QStringLiteral("表达式有错误，请检查运算符或函数是否正确。"));
        EXPECT_EQ(result->text(), "42") << bad;
        EXPECT_EQ(box->text(), QString(bad)) << bad;
    }
}

TEST_F(BDSTest, TheBoxHoldsWhatTheEvaluatorTakesAndAnIncompleteTextIsRefused) {
    const QString huge = QString("1+").repeated(6000) + "1";
    type(huge);
    EXPECT_EQ(box->text(), huge.left(8192));
    compute_click();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(box->text(), huge.left(8192));
}

TEST_F(BDSTest, AutoCopyPutsTheResultOnTheClipboardButNeverAfterAFailure) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("user's text");
    type("2^10");
    compute_click();
    EXPECT_EQ(clipboard->text(), "user's text");  // unchecked: untouched

    QTest::mouseClick(auto_copy, Qt::LeftButton, {}, QPoint(5, auto_copy->height() / 2));
    ASSERT_TRUE(auto_copy->isChecked());
    type("-1/3");
    compute_click();
    EXPECT_EQ(clipboard->text(), "-0.333333333333");

    clipboard->setText("copied elsewhere");
    type("1/0");
    compute_click();
    EXPECT_EQ(clipboard->text(), "copied elsewhere");
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(BDSTest, InsertLabelsInsertAtTheCaretAndOverTheSelection) {
    type("2*");
    QTest::mouseClick(insert_label("L_sin"), Qt::LeftButton);
    EXPECT_EQ(box->text(), "2*sin()");
    EXPECT_EQ(box->cursorPosition(), 7);
    EXPECT_TRUE(box->hasFocus());

    type("1+2");
    box->setSelection(1, 1);
    QTest::mouseClick(insert_label("L_Cheng"), Qt::LeftButton);
    EXPECT_EQ(box->text(), "1*2");
    EXPECT_EQ(box->cursorPosition(), 2);

    type("12");
    box->setCursorPosition(1);
    const std::pair<const char*, const char*> labels[] = {
        {"L_Jia", "+"},     {"L_Jian", "-"},    {"L_Chu", "/"},     {"L_ChengFang", "^"},
        {"L_cos", "cos()"}, {"L_tan", "tan()"}, {"L_log", "log()"},
    };
    QString expected = "12";
    int caret = 1;
    for (auto [name, text] : labels) {
        QTest::mouseClick(insert_label(name), Qt::LeftButton);
        expected.insert(caret, text);
        caret += static_cast<int>(std::strlen(text));
        EXPECT_EQ(box->text(), expected) << name;
        EXPECT_EQ(box->cursorPosition(), caret) << name;
    }
    EXPECT_TRUE(box->hasFocus());
}

TEST_F(BDSTest, HoverTurnsALabelRedAndTheBackgroundTurnsThemBack) {
    QLabel* plus = insert_label("L_Jia");
    QLabel* sine = insert_label("L_sin");
    const QColor resting = plus->palette().color(QPalette::WindowText);
    QTest::mouseMove(plus);
    EXPECT_EQ(plus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::mouseMove(sine);
    EXPECT_EQ(plus->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));  // no background crossed
    EXPECT_EQ(sine->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::mouseMove(window.findChild<QLabel*>("Label5"));  // a plain label is not the background
    EXPECT_EQ(sine->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::mouseMove(&window, QPoint(10, 200));  // inside the grey frame: background
    EXPECT_EQ(plus->palette().color(QPalette::WindowText), resting);
    EXPECT_EQ(sine->palette().color(QPalette::WindowText), resting);
    EXPECT_EQ(plus->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(plus->cursor().hotSpot(), QPoint(2, 3));
}

TEST_F(BDSTest, F2AnywhereAsksForTheSwap) {
    QSignalSpy swap(&window, &abacor::BDS::swapRequested);
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(swap.count(), 1);
    compute->setFocus();
    QTest::keyClick(compute, Qt::Key_F2);
    EXPECT_EQ(swap.count(), 2);
    QTest::keyClick(auto_copy, Qt::Key_F1);
    EXPECT_EQ(swap.count(), 2);
}

TEST_F(BDSTest, SizeStaysFixed) {
    window.resize(800, 600);
    EXPECT_EQ(window.size(), QSize(441, 225));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(BDSTest, ReopeningStartsAfresh) {
    type("1+1");
    auto_copy->setChecked(true);
    compute_click();
    window.close();
    window.show();
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(result->text().isEmpty());
    EXPECT_FALSE(auto_copy->isChecked());
    type("2+2");
    compute_click();
    EXPECT_EQ(result->text(), "4");  // a new evaluator after the close
}

TEST(BDSLayout, ControlsInPlaceWithTheirTextsAndFonts) {
    abacor::BDS window;
    struct Row {
        const char* name;
        const char* text;
        QRect place;
    };
    const Row rows[] = {
        {"Label3", "在下框中输入表达式，按回车或点击计算按钮：", {8, 8, 297, 17}},
        {"C_AutoCopy", "自动复制结果", {336, 8, 97, 17}},
        {"T_BDS", "", {8, 32, 425, 27}},
        {"L_BDS", "", {80, 64, 265, 33}},
        {"Label4", "计算结果：", {8, 72, 73, 17}},
        {"Cmd_BDS", "计算", {360, 67, 73, 27}},
        {"Shape1", nullptr, {8, 104, 425, 113}},
        {"Label1", "运算符：", {16, 120, 57, 17}},
        {"L_Jia", "加: +", {80, 120, 41, 17}},
        {"L_Jian", "减: -", {144, 120, 41, 17}},
        {"L_Cheng", "乘: *", {208, 120, 41, 17}},
        {"L_Chu", "除: /", {272, 120, 41, 17}},
        {"L_ChengFang", "乘方: ^", {336, 120, 49, 17}},
        {"Label2", "函    数：", {16, 152, 65, 17}},
        {"L_sin", "正弦: sin()", {80, 152, 73, 17}},  // widened to hold its text
        {"L_cos", "余弦: cos()", {168, 152, 73, 17}},
        {"L_tan", "正切: tan()", {264, 152, 73, 17}},
        {"L_log", "自然对数: log()", {80, 184, 97, 17}},
        {"Label5", "点击运算符或函数可直接输入", {240, 192, 185, 17}},
    };
    for (const Row& row : rows) {
        auto* w = window.findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.place) << row.name;
        if (!row.text) continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
        EXPECT_EQ(text, QString::fromUtf8(row.text)) << row.name;
    }
    auto font = [&](const char* name) { return window.findChild<QWidget*>(name)->font(); };
    EXPECT_EQ(font("Label3").family(), QStringLiteral("宋体"));
    EXPECT_EQ(font("Label3").pointSizeF(), 10.5);
    EXPECT_EQ(font("T_BDS").family(), "Tahoma");
    EXPECT_EQ(font("T_BDS").pointSizeF(), 12);
    EXPECT_TRUE(font("L_BDS").bold());
    EXPECT_EQ(font("L_BDS").pointSizeF(), 18);
    EXPECT_EQ(font("L_log").family(), "Tahoma");
    auto colour = [&](const char* name) {
        return window.findChild<QWidget*>(name)->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(colour("L_BDS"), QColor(0, 0, 192));
    EXPECT_EQ(colour("Label1"), QColor(128, 0, 0));
    EXPECT_EQ(colour("Shape1"), QColor(128, 128, 128));
    EXPECT_EQ(colour("L_Jia"), QApplication::palette().color(QPalette::ButtonText));
    EXPECT_TRUE(
        window.findChild<QWidget*>("Shape1")->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Tab order: box, compute key, result, auto-copy, then the insert labels as they are read.
    auto next_tab_stop = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    QWidget* stop = window.findChild<QWidget*>("T_BDS");
    for (const char* name : {"Cmd_BDS", "L_BDS", "C_AutoCopy", "L_Jia", "L_Jian", "L_Cheng",
                             "L_Chu", "L_ChengFang", "L_sin", "L_cos", "L_tan", "L_log", "T_BDS"}) {
        stop = next_tab_stop(stop);
        EXPECT_EQ(stop->objectName(), QString::fromLatin1(name));
    }
    // A click on an insert label leaves the focus in the box.
    EXPECT_EQ(window.findChild<QWidget*>("L_sin")->focusPolicy(), Qt::TabFocus);
}

TEST_F(BDSTest, SpaceOnAFocusedInsertLabelInsertsAndAClickLeavesTheFocusInTheBox) {
    type("2");
    QTest::mouseClick(insert_label("L_ChengFang"), Qt::LeftButton);
    EXPECT_TRUE(box->hasFocus());
    insert_label("L_Jia")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(insert_label("L_Jia"), Qt::Key_Space);
    EXPECT_EQ(box->text(), "2^+");
    EXPECT_EQ(insert_label("L_log")->accessibleName(), "自然对数");
    EXPECT_EQ(box->accessibleName(), "表达式");
}

}  // namespace
