// The display's menu opened by a right click on T_Show: its items, the ticks of the remembered
// choices, and a choice made there taking effect on the views and kept in the settings.
#include <QAction>
#include <QApplication>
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
    void SetUp() override {
        WindowFixture::SetUp();
        // The settings folder is the binary's own: every test starts with the choices off.
        window_->set_grouping(false);
        window_->set_readout(false);
        window_->set_extra_row(false);
    }
    void TearDown() override {
        if (window_) {
            window_->set_grouping(false);
            window_->set_readout(false);
            window_->set_extra_row(false);
        }
        WindowFixture::TearDown();
    }

    // Right-clicks the display and hands the open menu to `use`; the menu is closed after.
    void with_menu(const std::function<void(QMenu&)>& use) {
        QLabel* display = control<QLabel>("T_Show");
        const QPoint at = display->rect().center();
        bool seen = false;
        // The menu runs a loop of its own: watched from there.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || seen) return;
            seen = true;
            use(*menu);
            menu->close();
        });
        watch.start(1);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, display->mapToGlobal(at));
        QApplication::sendEvent(display, &click);
        watch.stop();
        ASSERT_TRUE(seen) << "no menu opened";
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
                                   QStringLiteral("数字分组(&G)"), QStringLiteral("结果朗读(&R)"),
                                   QStringLiteral("显示税率键(&T)"), QStringLiteral("税率(&L)")}));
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

}  // namespace
}  // namespace abacor::testing
