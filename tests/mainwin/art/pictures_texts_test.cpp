#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include "mainwin/art/pictures.h"
#include "mainwin/layout/info_texts.h"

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
    ASSERT_EQ(shortcuts.size(), 15);
    EXPECT_EQ(shortcuts.first(), QStringLiteral("  F1  帮助说明及快捷键列表。"));
    EXPECT_EQ(shortcuts[8], QStringLiteral("  Ctrl + S  计算结果保存在缓存。"));
    // The keys this program adds follow the design's.
    EXPECT_EQ(shortcuts.mid(9), QStringList({QStringLiteral("  F4  打开计算记录。"),
                                             QStringLiteral("  Ctrl + V  粘贴数字。"),
                                             QStringLiteral("  Ctrl + D  复制大写金额。"),
                                             QStringLiteral("  T  加税，得价税合计。"),
                                             QStringLiteral("  Shift + T  去税（价税分离）。"),
                                             QStringLiteral("  Ctrl + T  设置或查看税率。")}));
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

// Columns as the panels count them: a Han character or full-width mark takes two, the rest one.
int HalfColumns(const QString& line) {
    int columns = 0;
    for (QChar c : line)
        columns += c.unicode() >= 0x2e80 || c == QChar(0x201c) || c == QChar(0x201d) ? 2 : 1;
    return columns;
}

TEST(InfoTexts, PanelLinesBreakLikeATypesetter) {
    const QString closing = QStringLiteral("，。、；：！？）》”");
    for (const char* text : {info::kInstructions, info::kShortcuts, info::kNotice}) {
        for (const QString& line : Lines(text)) {
            const QString ink = line.trimmed();
            // No line of one character or of punctuation alone; sixteen columns at most, so the
            // panel breaks only where the text does.
            EXPECT_TRUE(ink.isEmpty() || (ink.size() > 1 && !closing.contains(ink)))
                << line.toStdString();
            EXPECT_LE(HalfColumns(line), 32) << line.toStdString();
        }
    }
    // The notice is ours: no line starts with a closing mark and no word is split.
    const QStringList notice = Lines(info::kNotice);
    const QStringList words = {"牟利", "软件", "复制", "传播", "欢迎", "朋友", "拆解", "编译",
                               "反向", "工程", "出版", "销售", "方式", "严禁", "任何", "形式"};
    for (qsizetype i = 0; i < notice.size(); ++i) {
        EXPECT_FALSE(closing.contains(notice[i].trimmed().front())) << notice[i].toStdString();
        if (i + 1 == notice.size()) continue;
        const QString seam = notice[i].right(1) + notice[i + 1].trimmed().left(1);
        EXPECT_FALSE(words.contains(seam)) << seam.toStdString() << " split";
    }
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
