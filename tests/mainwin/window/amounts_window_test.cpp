// The accountant's additions in the window: Ctrl+D copies the capitals, the display's menu opens
// from the keyboard, the display's tooltip shows them first, digit-group marks only in the
// drawing, and the two choices kept across a restart while the design's own controls start from
// their defaults.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QTimer>

#include "mainwin/tape/tape_panel.h"
#include "mainwin/widgets/display_box.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

class AmountsWindowTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The choices live in the binary's own settings folder; every test starts with them off.
        window_->set_grouping(false);
        window_->set_readout(false);
    }
    void TearDown() override {
        if (window_) {
            window_->set_grouping(false);
            window_->set_readout(false);
        }
        MainWindowFixture::TearDown();
    }
    DisplayBox* show() { return control<DisplayBox>("T_Show"); }
    QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(AmountsWindowTest, CtrlDCopiesTheCapitalsOfTheShownAmount) {
    type("1409.5");
    EXPECT_EQ(show()->tip(), QStringLiteral("人民币壹仟肆佰零玖元伍角整"));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("人民币壹仟肆佰零玖元伍角整"));
    EXPECT_EQ(display(), QStringLiteral("1409.5")) << "the calculation is untouched";

    // The notes come with the capitals before they are copied.
    key(Qt::Key_Escape);
    type("2.345");
    EXPECT_EQ(show()->tip(), QStringLiteral("人民币贰元叁角伍分\n已四舍五入到分"));
    key(Qt::Key_Escape);
    type("0-12=");
    EXPECT_EQ(show()->tip(), QStringLiteral("人民币负壹拾贰元整\n票据金额不能为负数"));
}

TEST_F(AmountsWindowTest, TheDisplaysMenuOpensFromTheKeyboard) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c :
         {Case{Qt::Key_Menu, Qt::NoModifier}, Case{Qt::Key_F10, Qt::ShiftModifier}}) {
        // The menu runs a loop of its own: watched from there, and closed once seen.
        QString first_item;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            if (!menu->actions().isEmpty()) first_item = menu->actions().first()->text();
            menu->close();
        });
        watch.start(1);
        key(c.key, c.modifiers);
        watch.stop();
        EXPECT_EQ(first_item, QStringLiteral("复制")) << "Qt key " << c.key;
    }
}

TEST_F(AmountsWindowTest, NothingIsCopiedBeyondTheRangeOrWithoutANumber) {
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    type("1/0=");
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("keep"));
    EXPECT_TRUE(show()->tip().isEmpty());

    key(Qt::Key_Escape);
    type("100000000*100000000=");
    EXPECT_EQ(show()->tip(), QStringLiteral("金额超出大写范围"));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("keep"));
}

TEST_F(AmountsWindowTest, GroupingIsDrawnOnlyAndWhatLeavesStaysPlain) {
    window_->set_grouping(true);
    click("C_AutoCopy");
    type("1234567.89");
    EXPECT_EQ(show()->drawn_text(), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(show()->fitted().shown, QStringLiteral("1,234,567.89"));
    EXPECT_EQ(display(), QStringLiteral("1234567.89"));
    type("+0=");
    EXPECT_EQ(show()->drawn_text(), QStringLiteral("1,234,567.89"));
    QTest::qWait(0);  // auto-copy writes once the queued keys are handled
    EXPECT_EQ(clipboard(), QStringLiteral("1234567.89"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(show());
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->text(QAccessible::Value).contains(','));
    EXPECT_FALSE(reader->text(QAccessible::Name).contains(','));

    key(Qt::Key_S, Qt::ControlModifier);  // MS
    auto* memory = control<DisplayBox>("T_Memory");
    EXPECT_EQ(memory->drawn_text(), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(memory->text(), QStringLiteral("1234567.89"));

    // A message and an entry in progress.
    key(Qt::Key_Escape);
    type("1234.");
    EXPECT_EQ(show()->drawn_text(), QStringLiteral("1,234."));
    type("/0=");
    EXPECT_EQ(show()->drawn_text(), display());

    window_->set_grouping(false);
    key(Qt::Key_Escape);
    type("1234");
    EXPECT_EQ(show()->drawn_text(), QStringLiteral("1234"));
}

TEST_F(AmountsWindowTest, TheTapeDrawsMarksAndCopiesALinesCapitals) {
    type("1234567+1=");
    key(Qt::Key_F4);
    TapePanel* tape = window_->tape_panel();
    ASSERT_NE(tape, nullptr);
    EXPECT_FALSE(tape->grouping());
    window_->set_grouping(true);
    EXPECT_TRUE(tape->grouping());
    // This run's three lines come last, after the earlier runs' read from the tape file.
    QAbstractItemModel* lines = tape->list()->model();
    const int last = lines->rowCount() - 1;
    ASSERT_GE(last, 2);
    EXPECT_EQ(lines->index(last, 0).data().toString(), QStringLiteral("1234568 ＝"));

    emit tape->capitalsWanted(lines->index(last - 2, 0).data().toString().section(' ', 0, 0));
    EXPECT_EQ(clipboard(), QStringLiteral("人民币壹佰贰拾叁万肆仟伍佰陆拾柒元整"));
}

TEST_F(AmountsWindowTest, ALongResultIsDrawnWholeWithItsMarks) {
    window_->set_grouping(true);
    type("99999999999999*99999999999999=");
    show()->repaint();
    const text_fit::Fitted& shown = show()->fitted();
    EXPECT_TRUE(shown.whole);
    EXPECT_EQ(shown.shown, QStringLiteral("9,999,999,999,999,800,000,000,000,001"));
    EXPECT_TRUE(show()->toolTip().isEmpty());
}

TEST_F(AmountsWindowTest, TheChoicesSurviveARestartAndTheDesignsControlsDoNot) {
    window_->set_grouping(true);
    window_->set_readout(true);
    click("Cmd_Sound");
    click("C_AutoCopy");
    window_.reset();

    // Read when the window is made, before it is first shown.
    window_ = std::make_unique<Abacor>();
    EXPECT_TRUE(window_->remembered_choices().grouping);
    EXPECT_TRUE(window_->remembered_choices().readout);
    EXPECT_TRUE(window_->findChild<DisplayBox*>(QStringLiteral("T_Show"))->grouping());
    EXPECT_TRUE(window_->calculator().readout());
    window_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_FALSE(window_->calculator().voice().is_on());
    EXPECT_FALSE(control<QWidget>("T_SoundSign")->isVisible());
    EXPECT_FALSE(control<QCheckBox>("C_AutoCopy")->isChecked());
    EXPECT_EQ(control<QComboBox>("Combo_Cut")->currentText(), QStringLiteral("不作处理"));

    window_->set_grouping(false);
    window_.reset();
    window_ = std::make_unique<Abacor>();
    EXPECT_FALSE(window_->remembered_choices().grouping);
    EXPECT_TRUE(window_->remembered_choices().readout);
}

}  // namespace
}  // namespace abacor
