// The display's fitting rule as a table, with a fake font whose characters are as wide as their
// size in points (digits), half that (point, sign, space) or twice that (Han).
#include "mainwin/widgets/text_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace abacor::text_fit {
namespace {

struct FakeFont {
    int calls = 0;
    double operator()(double points, const QString& text) {
        ++calls;
        double width = 0;
        for (QChar c : text) {
            width += c.isDigit() ? points : c.unicode() >= 0x2e80 ? 2 * points : points / 2;
        }
        return width;
    }
};

struct Case {
    const char* text;
    double width;
    double points;      // expected size
    const char* shown;  // expected text drawn
    bool whole;
};

TEST(TextFit, ShrinksInStepsToTheFloorThenKeepsTheNewestCharacters) {
    const Sizes sizes{10, 6, 0.75};
    const Case cases[] = {
        {"", 0, 10, "", true},                     // nothing to measure
        {"12345", 50, 10, "12345", true},          // fits at the design size exactly
        {"123456", 50, 7.75, "123456", true},      // 51 at 8.5, 46.5 at 7.75
        {"1234567", 50, 7, "1234567", true},       // 7*7 = 49
        {"-1.5", 30, 10, "-1.5", true},            // sign and point are narrow
        {"123456789", 50, 6, "…3456789", false},   // 54 at the floor: newest digits behind …
        {"0不能为除数", 50, 6, "…为除数", false},  // Han at twice the width
        {"12345678", 48, 6, "12345678", true},     // exactly the floor's width
    };
    for (const Case& c : cases) {
        FakeFont font;
        const Fitted f = fit(QString::fromUtf8(c.text), c.width, sizes, std::ref(font));
        EXPECT_EQ(f.whole, c.whole) << c.text;
        EXPECT_EQ(f.shown.toStdString(), c.shown) << c.text;
        if (c.whole) {
            EXPECT_DOUBLE_EQ(f.points, c.points) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(f.points, sizes.floor) << c.text;
        }
        EXPECT_LE(font(f.points, f.shown), c.width) << c.text;
        EXPECT_LE(font.calls, 12) << c.text << ": measured once per step";
    }
}

TEST(TextFit, TakesTheLargestSizeThatFitsWhateverTheEstimate) {
    // A font wider at small sizes than in proportion (hinting): the first estimate is too
    // large, and the rule corrects it step by step.
    const Sizes sizes{26.25, 13.5, 0.75};
    auto hinted = [](double points, const QString& text) {
        return static_cast<double>(text.size()) * (0.7 * points + 1.5);
    };
    const QString text(28, QChar(u'9'));
    const Fitted f = fit(text, 391, sizes, hinted);
    ASSERT_TRUE(f.whole);
    EXPECT_LE(hinted(f.points, text), 391);
    EXPECT_GT(hinted(f.points + sizes.step, text), 391);
    // The floor is a size on or below the grid; a 40-digit entry shows … and its last digits.
    const QString entry = QString::fromLatin1("1234567890123456789012345678901234567890");
    const Fitted e = fit(entry, 391, sizes, hinted);
    EXPECT_FALSE(e.whole);
    EXPECT_TRUE(e.shown.startsWith(kEllipsis));
    EXPECT_TRUE(entry.endsWith(e.shown.mid(1)));
    EXPECT_GT(hinted(sizes.floor, kEllipsis + entry.right(e.shown.size())), 391);
}

}  // namespace
}  // namespace abacor::text_fit
