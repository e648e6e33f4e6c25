// The display's menu opened by a right click on T_Show: its items, the ticks of the remembered
// choices, and a choice made there taking effect on the views and kept in the settings.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <functional>

#include "mainwin/widgets/display_box.h"
#include "mainwin/window/remembered_choices.h"
#include "tests/mainwin/window/window_fixture.h"

namespace abacor::testing {
namespace {

class DisplayMenu : public WindowFixture {
  protected:
    // The settings folder is the binary's own: every test starts with the choices off.
    void SetUp() override {
        write_remembered_choices(RememberedChoices{});
        WindowFixture::SetUp();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        write_remembered_choices(RememberedChoices{});
    }

    // Right-clicks the display and hands the open menu to `use`; the menu is closed after.
    void with_menu(const std::function<void(QMenu&)>& use) {
        with_context_menu(control<QLabel>("T_Show"), use);
    }

    static QAction* item(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }

    DisplayBox* show() { return control<DisplayBox>("T_Show"); }
};

TEST_F(DisplayMenu, OffersItsItemsWithTheChoicesTicked) {
    const struct {
        bool grouping, readout;
    } states[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& state : states) {
        SCOPED_TRACE(::testing::Message()
                     << "grouping " << state.grouping << ", readout " << state.readout);
        window_->set_grouping(state.grouping);
        window_->set_readout(state.readout);
        with_menu([&](QMenu& menu) {
            QStringList texts;
            for (const QAction* action : menu.actions()) texts << action->text();
            EXPECT_EQ(texts,
                      (QStringList{QStringLiteral("复制"), QStringLiteral("粘贴"),
                                   QStringLiteral("复制大写金额(&D)"), QString(),
                                   QStringLiteral("数字分组(&G)"), QStringLiteral("补足小数位(&P)"),
                                   QStringLiteral("结果朗读(&R)"), QStringLiteral("显示税率键(&T)"),
                                   QStringLiteral("记住设置(&M)"), QStringLiteral("税率(&L)")}));
            for (const QAction* action : menu.actions().mid(0, 4))
                EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
            QAction* grouping = item(menu, QStringLiteral("数字分组(&G)"));
            QAction* readout = item(menu, QStringLiteral("结果朗读(&R)"));
            ASSERT_TRUE(grouping != nullptr && readout != nullptr);
            EXPECT_TRUE(grouping->isCheckable());
            EXPECT_TRUE(readout->isCheckable());
            EXPECT_EQ(grouping->isChecked(), state.grouping);
            EXPECT_EQ(readout->isChecked(), state.readout);
        });
    }
}

TEST_F(DisplayMenu, AChoiceTakesEffectAndIsKeptUnderItsKey) {
    type("1234567");
    const struct {
        const char* label;
        const char* key;  // as earlier versions wrote it
        bool RememberedChoices::*field;
        std::function<bool()> in_effect;
    } cases[] = {
        {"数字分组(&G)", "display/grouping", &RememberedChoices::grouping,
         [this] { return show()->drawn_text() == QStringLiteral("1,234,567"); }},
        {"结果朗读(&R)", "voice/readout", &RememberedChoices::readout,
         [this] { return window_->calculator().readout(); }},
        {"显示税率键(&T)", "display/tax_keys", &RememberedChoices::extra_row,
         [this] {
             auto* key = window_->findChild<QWidget*>(QStringLiteral("Cmd_TaxPlus"));
             return key != nullptr && key->isVisible();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (const bool on : {true, false}) {
            with_menu([&](QMenu& menu) {
                if (QAction* choice = item(menu, QString::fromUtf8(c.label))) choice->trigger();
            });
            EXPECT_EQ(c.in_effect(), on);
            EXPECT_EQ(window_->remembered_choices().*c.field, on);
            EXPECT_EQ(read_remembered_choices().*c.field, on);
            const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                                  QStringLiteral("Abacor"), QStringLiteral("abacor"));
            EXPECT_EQ(store.value(QString::fromLatin1(c.key)).toBool(), on);
            with_menu([&](QMenu& menu) {
                if (QAction* choice = item(menu, QString::fromUtf8(c.label))) {
                    EXPECT_EQ(choice->isChecked(), on);
                }
            });
        }
    }
    EXPECT_EQ(window_->calculator().controls().T_Show, "1234567") << "the entry is untouched";
}

TEST_F(DisplayMenu, PaddingDrawsFiguresWithThePlacesOfTheListAndNothingElseChanges) {
    auto* cut = control<QComboBox>("Combo_Cut");
    auto* dot = control<QComboBox>("Combo_Dot");
    cut->setCurrentIndex(2);  // 四舍五入
    emit cut->activated(2);
    dot->setCurrentIndex(2);  // 2 places
    emit dot->activated(2);
    window_->set_grouping(true);
    with_menu([&](QMenu& menu) {
        if (QAction* choice = item(menu, QStringLiteral("补足小数位(&P)"))) choice->trigger();
    });
    EXPECT_TRUE(window_->remembered_choices().padding);
    EXPECT_TRUE(read_remembered_choices().padding);
    const struct {
        const char* typed;
        const char* drawn;
    } cases[] = {
        {"12345", "12,345"},  // typed: as it is
        {".5=", "12,345.50"}, {"+", "12,345.50"}, {"4=", "12,349.50"},
        {"1/3=", "0.33"},     {"7=", "7.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.typed);
        EXPECT_EQ(show()->drawn_text(), QString::fromUtf8(c.drawn));
    }
    EXPECT_EQ(window_->calculator().controls().T_Show, "7") << "the engine's display is plain";
    cut->setCurrentIndex(0);  // 不作处理: nothing to pad to
    emit cut->activated(0);
    EXPECT_EQ(show()->drawn_text(), QStringLiteral("7"));
}

TEST_F(DisplayMenu, RememberMySettingsBringsThePanelBackAtTheNextStartOnlyWhenOn) {
    const auto pick = [this](const char* list, int index) {
        auto* box = control<QComboBox>(list);
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    const auto restart = [this] {
        window_->close();  // as the program ends
        window_.reset();
        open(false);
    };
    // Chosen before the choice is on: kept once it is turned on.
    pick("Combo_Cut", 1);  // 直接舍去
    with_menu([&](QMenu& menu) {
        if (QAction* choice = item(menu, QStringLiteral("记住设置(&M)"))) choice->trigger();
    });
    pick("Combo_Dot", 3);
    click("C_AutoCopy");
    click("Cmd_Sound");
    const QPoint place = window_->screen()->availableGeometry().topLeft() + QPoint(40, 30);
    window_->move(place);
    restart();
    const Controls& c = window_->calculator().controls();
    EXPECT_EQ(c.Combo_Cut, "直接舍去");
    EXPECT_EQ(c.Combo_Dot, "3");
    EXPECT_TRUE(c.C_AutoCopy);
    EXPECT_FALSE(c.C_AutoLoad);
    EXPECT_TRUE(window_->calculator().voice().is_on());
    EXPECT_TRUE(c.T_SoundSign_visible);
    EXPECT_EQ(control<QComboBox>("Combo_Dot")->currentText(), "3");
    EXPECT_EQ(window_->pos(), place);
    type("7/2=");
    EXPECT_EQ(display(), "3.5");
    // Off: the design's start, whatever is still written.
    window_->set_choice(&RememberedChoices::remember, false);
    restart();
    EXPECT_EQ(window_->calculator().controls().Combo_Cut, "不作处理");
    EXPECT_FALSE(window_->calculator().controls().C_AutoCopy);
    EXPECT_FALSE(window_->calculator().voice().is_on());
}

}  // namespace
}  // namespace abacor::testing
