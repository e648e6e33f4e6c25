#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include "mainwin/art/pictures.h"
#include "mainwin/info_texts.h"

namespace abacor {
namespace {

TEST(Pictures, HaveTheirFixedSizesAndAreNotBlank) {
    const QIcon icon = program_icon();
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_GT(image.pixelColor(size / 2, size / 2).alpha(), 0);
    }
    const QPixmap logo = logo_picture();
    EXPECT_EQ(logo.size(), QSize(121, 70));
    EXPECT_FALSE(logo.toImage().isGrayscale());
}

TEST(Pictures, PenPointerIsTipAtTheHotSpotInFewColours) {
    const QCursor pen = pen_cursor();
    EXPECT_EQ(pen.shape(), Qt::BitmapCursor);
    EXPECT_EQ(pen.hotSpot(), QPoint(2, 3));
    const QImage image = pen.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The tip is drawn at the hot spot; the opposite corner is see-through.
    EXPECT_EQ(image.pixelColor(2, 3).alpha(), 255);
    EXPECT_EQ(image.pixelColor(31, 0).alpha(), 0);
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) colours.insert(image.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
}

TEST(Pictures, RepeatedCallsReuseTheFirstDrawing) {
    EXPECT_EQ(logo_picture().cacheKey(), logo_picture().cacheKey());
    EXPECT_EQ(program_icon().cacheKey(), program_icon().cacheKey());
}

QStringList Lines(const char* text) {
    QString all = QString::fromUtf8(text);
    EXPECT_TRUE(all.endsWith('\n')) << "the last line ends with a line break too";
    EXPECT_FALSE(all.contains('\r'));
    all.chop(1);
    return all.split('\n');
}

TEST(InfoTexts, PanelTextsKeepTheirLinesAndBlanks) {
    const QStringList shortcuts = Lines(info::kShortcuts);
    ASSERT_EQ(shortcuts.size(), 9);
    EXPECT_EQ(shortcuts.first(), QStringLiteral("  F1  帮助说明及快捷键列表。"));
    EXPECT_EQ(shortcuts.last(), QStringLiteral("  Ctrl + S  计算结果保存在缓存。"));
    for (const QString& line : shortcuts) EXPECT_TRUE(line.startsWith("  ") && line[2] != ' ');

    const QStringList instructions = Lines(info::kInstructions);
    ASSERT_EQ(instructions.size(), 34);
    EXPECT_EQ(instructions.count(QString()), 3);
    EXPECT_EQ(instructions[0], QStringLiteral("    1、基本操作"));
    EXPECT_EQ(instructions[5], QString());
    EXPECT_EQ(instructions[31], QStringLiteral("动开启，它将每次经“=”号计算的"));
    EXPECT_EQ(instructions[33], QStringLiteral("    “KF”是开平方功能。"));
    for (const QString& line : instructions)
        EXPECT_TRUE(!line.startsWith(' ') || (line.startsWith("    ") && line[4] != ' '))
            << line.toStdString();

    const QStringList notice = Lines(info::kNotice);
    EXPECT_EQ(notice.size(), 7);
    const QString whole = QString::fromUtf8(info::kNotice);
    EXPECT_TRUE(whole.contains(QStringLiteral("Orvane桌面计算器")));
    EXPECT_TRUE(whole.contains(QString::fromUtf8(info::kWebDomain)));
}

TEST(InfoTexts, AddressesVersionAndCommunityItem) {
    EXPECT_EQ(QString::fromUtf8(info::kVersionLine),
              QStringLiteral("大众基础语音版 20090601 4.0.128"));
    EXPECT_EQ(QString::fromUtf8(info::kCommunityItem),
              QStringLiteral("Orvane社区") + QString(16, ' '));
    const QString address = QString::fromUtf8(info::kWebAddress);
    EXPECT_TRUE(address.startsWith("http://") || address.startsWith("https://"));
    EXPECT_TRUE(address.contains(QString::fromUtf8(info::kWebDomain)));
}

}  // namespace
}  // namespace abacor
