// The tape keeper without a window: a calculator's tape written to a folder of its own, read
// back by the next keeper, and cleared.
#include "mainwin/tape/tape_keeper.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "engine/key_table.h"

namespace abacor {
namespace {

class TapeKeeperTest : public ::testing::Test {
  protected:
    void press(std::string_view keys) {
        for (const char c : keys) {
            calc_.Press(*key_by_token(std::string_view(&c, 1)));
            keeper_->changed();
        }
    }
    QByteArray file_bytes() {
        QFile file(keeper_->store().file_path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void restart() {
        keeper_.reset();
        calc_.ClearTape();
        keeper_ = std::make_unique<TapeKeeper>(calc_, folder_.path());
        keeper_->load();
    }

    QTemporaryDir folder_;
    NullEngineHost host_;
    Calculator calc_{host_};
    std::unique_ptr<TapeKeeper> keeper_ = std::make_unique<TapeKeeper>(calc_, folder_.path());
};

TEST_F(TapeKeeperTest, WritesWhatACalculationAddedAndTheNextRunReadsItBack) {
    calc_.Form_Load();
    keeper_->load();
    press("6*7=");
    keeper_->save();
    EXPECT_TRUE(file_bytes().contains("42 ＝"));
    restart();
    EXPECT_EQ(calc_.tape().entries().size(), 4u);  // 6, 7 ×, 42 ＝ and the run's end
    keeper_->clear();
    EXPECT_TRUE(calc_.tape().entries().empty());
    EXPECT_FALSE(file_bytes().contains("＝"));
}

}  // namespace
}  // namespace abacor
