#include "mainwin/layout/links.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include "mainwin/layout/info_texts.h"
#include "tests/support/open_recorder.h"

namespace abacor {
namespace {

class Links : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &recorder_, "open");
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    testing::OpenRecorder recorder_;
};

QString CommunityName() {
    return QString::fromUtf8(info::kCommunityItem);
}

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(Links, TheWebLinkOpensTheMakersAddress) {
    EXPECT_TRUE(links::OpenWebPage());
    ASSERT_EQ(recorder_.opened.size(), 1);
    EXPECT_EQ(recorder_.opened[0], QUrl(QStringLiteral("http://www.orvane.com/")));
    EXPECT_EQ(recorder_.opened[0].host(), QString::fromUtf8(info::kWebDomain));
}

TEST_F(Links, AMissingCommunityItemOpensNothing) {
    // The test binary's folder holds no community item.
    ASSERT_FALSE(
        QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(CommunityName())));
    EXPECT_FALSE(links::OpenCommunityItem());
    EXPECT_TRUE(recorder_.opened.isEmpty());
}

TEST(CommunityItem, IsFoundByItsFixedNameInTheGivenFolderOnly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(links::CommunityItemUrl(folder.path()).isEmpty());

    // The name without its trailing blanks serves where the exact one is missing.
    Touch(folder.filePath(CommunityName().trimmed()));
    EXPECT_EQ(links::CommunityItemUrl(folder.path()),
              QUrl::fromLocalFile(folder.filePath(CommunityName().trimmed())));

    // The exact name, sixteen blanks included, wins.
    Touch(folder.filePath(CommunityName()));
    const QUrl exact = links::CommunityItemUrl(folder.path());
    EXPECT_EQ(exact, QUrl::fromLocalFile(folder.filePath(CommunityName())));
    EXPECT_TRUE(exact.toLocalFile().endsWith(QStringLiteral("社区                ")));

    // Something of that name in another folder does not count.
    QTemporaryDir other;
    EXPECT_TRUE(links::CommunityItemUrl(other.path()).isEmpty());
}

}  // namespace
}  // namespace abacor
