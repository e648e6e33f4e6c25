// Every button of the real window clicked once in a calculation that tells any two handlers apart:
// after each click the window shows what the keys' rules say and what abacor-keys prints for the
// same keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "engine/key_table.h"
#include "tests/engine/keys/every_key_sequence.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using testing::kEveryKeySequence;

struct Shown {
    std::string display, sign, memory, grand_total;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << '[' << s.display << '|' << s.sign << '|' << s.memory << '|' << s.grand_total
               << ']';
}

// abacor-keys --each on the same keys: one block of fields per key.
std::vector<Shown> driver_states() {
    QStringList tokens{QStringLiteral("--each")};
    for (const auto& step : kEveryKeySequence)
        tokens << QString::fromUtf8(key_by_id(step.button)->token);
    QProcess driver;
    driver.start(QStringLiteral(ABACOR_KEYS_BINARY), tokens);
    EXPECT_TRUE(driver.waitForFinished(10000));
    std::vector<Shown> states;
    for (const QString& line : QString::fromUtf8(driver.readAllStandardOutput()).split('\n')) {
        const auto value = [&](const char* field) {
            return line.mid(static_cast<qsizetype>(std::strlen(field)) + 2).toStdString();
        };
        if (line.startsWith(QLatin1String("> "))) states.emplace_back();
        if (states.empty()) continue;
        if (line.startsWith(QLatin1String("display: "))) states.back().display = value("display");
        if (line.startsWith(QLatin1String("sign: "))) states.back().sign = value("sign");
        if (line.startsWith(QLatin1String("memory: "))) states.back().memory = value("memory");
        if (line.startsWith(QLatin1String("grand_total: ")))
            states.back().grand_total = value("grand_total");
    }
    return states;
}

// The tax keys' row shown, so that every key of the table has its button.
class EveryButton : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window_->set_extra_row(true);
    }
    void TearDown() override {
        if (window_) window_->set_extra_row(false);
        MainWindowFixture::TearDown();
    }
};

TEST_F(EveryButton, EachClickShowsWhatTheRulesAndTheDriverSay) {
    const std::vector<Shown> driver = driver_states();
    ASSERT_EQ(driver.size(), std::size(kEveryKeySequence));
    const int narrow = window_->width();
    for (std::size_t i = 0; i < std::size(kEveryKeySequence); ++i) {
        const auto& step = kEveryKeySequence[i];
        auto* button = control<QPushButton>(std::string(step.button).c_str());
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        auto* sign = control<QLabel>("T_Sign");
        const Shown shown{display().toStdString(),
                          sign->isVisibleTo(window_.get()) ? sign->text().toStdString() : "",
                          memory().toStdString(), window_->calculator().fields().GrandTotal};
        const Shown rules{std::string(step.display), std::string(step.sign),
                          std::string(step.memory), std::string(step.grand_total)};
        EXPECT_EQ(shown, rules) << "after " << step.button << " (click " << i + 1 << ")";
        EXPECT_EQ(shown, driver[i]) << "after " << step.button << " (click " << i + 1 << ")";
    }
    EXPECT_TRUE(control("T_SoundSign")->isVisibleTo(window_.get())) << "S switched voice on";
    EXPECT_GT(window_->width(), narrow) << "H widened the window";
}

}  // namespace
}  // namespace abacor
