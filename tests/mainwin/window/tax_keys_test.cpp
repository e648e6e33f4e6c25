// The tax keys in the window: the extra row that holds them, their keys by the press, the rate's
// presets in the menus, a refused rate told, and the rate and the row kept for the next start.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <functional>

#include "mainwin/window/remembered_choices.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

constexpr const char* kTaxKeys[] = {"Cmd_TaxRate", "Cmd_TaxPlus", "Cmd_TaxMinus"};

class TaxKeys : public MainWindowFixture {
  protected:
    // The settings folder is the binary's own: every test starts from the defaults.
    void SetUp() override {
        write_remembered_choices(RememberedChoices{});
        MainWindowFixture::SetUp();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        write_remembered_choices(RememberedChoices{});
    }

    QString sign() { return control<QLabel>("T_Sign")->text(); }
    bool key_shown(const char* name) {
        auto* key = window_->findChild<QPushButton*>(QString::fromLatin1(name));
        return key != nullptr && key->isVisible();
    }

    void with_menu(QWidget* on, const std::function<void(QMenu&)>& use) {
        with_context_menu(on, use);
    }

    static QMenu* rates_of(QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->menu() != nullptr && action->text() == QStringLiteral("税率(&L)"))
                return action->menu();
        }
        return &menu;  // the tax keys' own menu holds the rates at its top
    }
    static QStringList texts(const QMenu& menu) {
        QStringList all;
        for (const QAction* action : menu.actions()) all << action->text();
        return all;
    }
    static QAction* item(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(TaxKeys, TheRowHoldsTheKeysByTheirNamesAndTheyGoThroughTheEngine) {
    for (const char* name : kTaxKeys) EXPECT_FALSE(key_shown(name)) << name;
    const int plain_height = window_->height();
    window_->set_extra_row(true);
    EXPECT_GT(window_->height(), plain_height);
    const struct {
        const char* key;
        const char* accessible;
    } keys[] = {
        {"Cmd_TaxRate", "税率"}, {"Cmd_TaxPlus", "加税"}, {"Cmd_TaxMinus", "去税（价税分离）"}};
    for (const auto& k : keys) {
        ASSERT_TRUE(key_shown(k.key)) << k.key;
        EXPECT_EQ(control(k.key)->accessibleName(), QString::fromUtf8(k.accessible));
        EXPECT_EQ(control(k.key)->focusPolicy(), Qt::StrongFocus) << "reached by Tab";
    }
    type("100");
    click("Cmd_TaxPlus");
    EXPECT_EQ(display(), QStringLiteral("113"));
    EXPECT_EQ(sign(), QStringLiteral("含"));
    click("Cmd_TaxPlus");
    EXPECT_EQ(display(), QStringLiteral("13"));
    EXPECT_EQ(sign(), QStringLiteral("税"));
    type("11300");
    click("Cmd_TaxMinus");
    EXPECT_EQ(display(), QStringLiteral("10000"));
    // Off again, the window is as the design has it, and back on the keys still answer once.
    window_->set_extra_row(false);
    EXPECT_EQ(window_->height(), plain_height);
    window_->set_extra_row(true);
    type("200");
    click("Cmd_TaxPlus");
    EXPECT_EQ(display(), QStringLiteral("226"));
}

TEST_F(TaxKeys, AChordCountsByItsPressHoweverItIsReleased) {
    // The modifier let go a moment before the letter: the chord still counts, as pressed.
    const struct {
        const char* typed;
        Qt::Key letter;
        Qt::KeyboardModifiers held;
        const char* shown;
        const char* sign;
    } chords[] = {
        {"100", Qt::Key_T, Qt::NoModifier, "113", "含"},
        {"113", Qt::Key_T, Qt::ShiftModifier, "100", "净"},
        {"9", Qt::Key_T, Qt::ControlModifier, "9", "率"},
    };
    for (const auto& c : chords) {
        SCOPED_TRACE(c.typed);
        key(Qt::Key_Escape);
        type(c.typed);
        QTest::keyPress(window_->windowHandle(), c.letter, c.held);
        QTest::keyRelease(window_->windowHandle(), c.letter, Qt::NoModifier);
        EXPECT_EQ(display(), QString::fromUtf8(c.shown));
        EXPECT_EQ(sign(), QString::fromUtf8(c.sign));
    }
    EXPECT_EQ(window_->calculator().tax_rate(), "9");
    // The memory's chords too: MS by Ctrl+S with Ctrl let go first.
    key(Qt::Key_Escape);
    type("6*7=");
    QTest::keyPress(window_->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyRelease(window_->windowHandle(), Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(window_->calculator().controls().T_Memory, "42");
}

TEST_F(TaxKeys, ThePresetsOfBothMenusAreTheRateTypedAndKept) {
    window_->set_extra_row(true);
    const QStringList offered{"13%", "9%", "6%", "3%", "1%", "其他…"};
    with_menu(control("T_Show"), [&](QMenu& menu) {
        QMenu* rates = rates_of(menu);
        EXPECT_EQ(texts(*rates), offered);
        if (QAction* now = item(*rates, QStringLiteral("13%"))) {
            EXPECT_TRUE(now->isChecked());
        }
        if (QAction* nine = item(*rates, QStringLiteral("9%"))) nine->trigger();
    });
    EXPECT_EQ(window_->calculator().tax_rate(), "9");
    EXPECT_EQ(display(), QStringLiteral("9"));
    EXPECT_EQ(sign(), QStringLiteral("率"));
    EXPECT_EQ(read_remembered_choices().tax_rate, "9");
    for (const char* name : kTaxKeys) {
        SCOPED_TRACE(name);
        with_menu(control(name), [&](QMenu& menu) {
            EXPECT_EQ(texts(*rates_of(menu)), offered);
            if (QAction* nine = item(menu, QStringLiteral("9%"))) {
                EXPECT_TRUE(nine->isChecked());
            }
        });
    }
    // A pending operation stays pending under a preset, as under a typed rate.
    key(Qt::Key_Escape);
    type("100+");
    with_menu(control("Cmd_TaxRate"), [&](QMenu& menu) {
        if (QAction* six = item(menu, QStringLiteral("6%"))) six->trigger();
    });
    type("200");
    click("Cmd_TaxPlus");
    EXPECT_EQ(display(), QStringLiteral("318"));
}

TEST_F(TaxKeys, ARefusedRateIsToldAndChangesNothing) {
    type("150");
    QTest::keyPress(window_->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QTest::keyRelease(window_->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(display(), QStringLiteral("150")) << "the typed number stays";
    EXPECT_EQ(window_->calculator().tax_rate(), "13");
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, testing::kPatience));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("税率应在0到100之间"));
    EXPECT_EQ(read_remembered_choices().tax_rate, "13");
}

TEST_F(TaxKeys, TheRateAndTheRowAreThereAtTheNextStart) {
    window_->set_extra_row(true);
    type("6");
    click("Cmd_TaxRate");
    window_.reset();
    open(false);
    EXPECT_EQ(window_->calculator().tax_rate(), "6");
    EXPECT_TRUE(key_shown("Cmd_TaxPlus"));
    type("100");
    click("Cmd_TaxPlus");
    EXPECT_EQ(display(), QStringLiteral("106"));

    // A rate written into the settings by hand that the engine refuses is the default.
    for (const char* kept : {"150", "abc", "-1", "13.12345"}) {
        SCOPED_TRACE(kept);
        window_.reset();
        RememberedChoices choices;
        choices.tax_rate = kept;
        write_remembered_choices(choices);
        open(false);
        EXPECT_EQ(window_->calculator().tax_rate(), "13");
    }
}

}  // namespace
}  // namespace abacor
