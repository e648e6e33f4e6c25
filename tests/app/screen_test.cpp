// The real program on a private Xvfb, read back from the screen: long numbers drawn whole (or
// behind "…"), the memory whole, the bold symbols' strokes, and the settings row alike under
// C.UTF-8 and zh_CN.UTF-8, at scale 1 and 2.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/output_of.h"
#include "tests/support/xvfb_server.h"

namespace abacor::testing {
namespace {

using namespace std::chrono_literals;

void run(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The program on its own Xvfb under a locale and a scale; ended with the test.
class Program {
  public:
    Program(const char* locale, int scale) {
        if (!xvfb_.start("1280x800x24")) return;
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
        setenv("LANG", locale, 1);
        setenv("LC_ALL", locale, 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        screen_ = capture();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl(ABACOR_PROGRAM, ABACOR_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && window_.empty(); ++i) {
            std::this_thread::sleep_for(25ms);
            window_ = output_of("xdotool search --onlyvisible --class abacor");
            window_ = window_.substr(0, window_.find('\n'));
        }
        if (!window_.empty()) settle();  // painted
        const std::string shell = "\n" + output_of("xdotool getwindowgeometry --shell " + window_);
        auto value = [&](const char* key) {
            const auto at = shell.find(std::string("\n") + key + "=");
            return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + 3);
        };
        origin_ = {value("X"), value("Y")};
        scale_ = scale;
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool running() const { return !window_.empty(); }
    std::string property(const char* name) const {
        return output_of("xprop -id " + window_ + " " + name);
    }
    void type(const std::string& keys) { xdotool("type --delay 15 '" + keys + "'"); }
    void key(const std::string& name) { xdotool("key " + name); }
    // Any xdotool command; returns once the screen shows what it did.
    void xdotool(const std::string& command) {
        run("xdotool " + command);
        settle();
    }
    // The screen as the last command left it.
    const QImage& shot() const { return screen_; }

    // A rectangle of the window in logical pixels, on the screen.
    QRect on_screen(int x, int y, int w, int h) const {
        return QRect(origin_.x() + x * scale_, origin_.y() + y * scale_, w * scale_, h * scale_);
    }
    int scale() const { return scale_; }

  private:
    QImage capture() {
        const std::string file = std::string(::testing::TempDir()) + "abacor_screen_" +
                                 std::to_string(getpid()) + ".png";
        run("import -window root " + file);
        QImage image(QString::fromStdString(file));
        std::remove(file.c_str());
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // Until the screen differs from what it was and then holds still from one capture to the
    // next: the program has drawn what it was asked. At the deadline the checks that follow
    // say what is wrong.
    void settle() {
        const auto end = std::chrono::steady_clock::now() + 20s;
        QImage last = capture();
        while (std::chrono::steady_clock::now() < end) {
            QImage next = capture();
            if (next == last && next != screen_) break;
            last = std::move(next);
        }
        screen_ = std::move(last);
    }

    XvfbServer xvfb_;
    pid_t pid_ = -1;
    std::string window_;
    QPoint origin_;
    int scale_ = 1;
    QImage screen_;
};

using Ink = bool (*)(QRgb);
bool blue_ink(QRgb p) {
    return qBlue(p) > 140 && qRed(p) < 100 && qGreen(p) < 100;
}
bool red_ink(QRgb p) {
    return qRed(p) > 180 && qGreen(p) < 110 && qBlue(p) < 110;
}
bool dark_ink(QRgb p) {
    return qGray(p) < 100;
}
bool white_ink(QRgb p) {
    return qRed(p) > 190 && qGreen(p) > 190 && qBlue(p) > 190;
}

// The columns of `box` that hold ink, as runs [first, last]: one run per glyph where glyphs
// do not touch.
struct InkRun {
    int first, last;
};
std::vector<InkRun> glyph_runs(const QImage& image, const QRect& box, Ink ink) {
    std::vector<InkRun> runs;
    bool in = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        bool any = false;
        for (int y = box.top(); y <= box.bottom() && !any; ++y) any = ink(image.pixel(x, y));
        if (any && !in) runs.push_back({x, x});
        if (any) runs.back().last = x;
        in = any;
    }
    return runs;
}

// Median width of the strokes in `box`: runs of ink along every row and every column.
int stroke_width(const QImage& image, const QRect& box, Ink ink) {
    std::vector<int> runs;
    auto scan = [&](int n, int m, auto at) {
        for (int i = 0; i < n; ++i) {
            int run = 0;
            for (int j = 0; j <= m; ++j) {
                if (j < m && ink(at(i, j))) {
                    ++run;
                } else if (run > 0) {
                    runs.push_back(run);
                    run = 0;
                }
            }
        }
    };
    scan(box.height(), box.width(),
         [&](int i, int j) { return image.pixel(box.left() + j, box.top() + i); });
    scan(box.width(), box.height(),
         [&](int i, int j) { return image.pixel(box.left() + i, box.top() + j); });
    if (runs.empty()) return 0;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

struct Screen {
    const char* locale;
    int scale;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.locale << " at scale " << screen.scale;
}

class ScreenTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenTest, LongNumbersWholeOrBehindAnEllipsisAndSymbolsBold) {
    Program program(GetParam().locale, GetParam().scale);
    ASSERT_TRUE(program.running()) << "no window mapped";
    const int s = program.scale();
    // Named for people, with a stable class for the desktop entry.
    EXPECT_NE(program.property("_NET_WM_NAME").find("\"Orvane桌面计算器\""), std::string::npos);
    EXPECT_NE(program.property("WM_NAME").find("\"Orvane桌面计算器\""), std::string::npos);
    EXPECT_NE(program.property("WM_CLASS").find("\"abacor\", \"Abacor\""), std::string::npos);
    // T_Show is 8, 16, 425 x 49; numbers keep clear of its first 29 pixels (the indicators).
    const QRect display = program.on_screen(8, 16, 425, 49);
    const QRect numbers = program.on_screen(8 + 29, 16, 425 - 29, 49);

    program.type("99999999999999*99999999999999=");
    QImage image = program.shot();
    std::vector<InkRun> digits = glyph_runs(image, display, blue_ink);
    EXPECT_EQ(digits.size(), 28u) << "9999999999999800000000000001 has 28 digits";
    ASSERT_FALSE(digits.empty());
    EXPECT_GE(digits.front().first, numbers.left());
    EXPECT_LT(digits.back().last, display.right() - s) << "a right margin";

    // The memory box (8, 126, 89 x 30) shows 1234567890123 whole.
    program.key("Escape");
    program.type("1234567890123=");  // MS stores a result, not an entry
    // MS: Ctrl+S, the key pressed a moment after Ctrl as a hand does.
    program.xdotool("keydown ctrl sleep 0.1 key s sleep 0.1 keyup ctrl");
    image = program.shot();
    const QRect memory = program.on_screen(8, 126, 89, 30);
    digits = glyph_runs(image, memory, red_ink);
    // Small bold digits touch here and there; a cut text would touch the box's edges, and a
    // shortened one would start with the narrow dots of "…".
    ASSERT_GE(digits.size(), 9u);
    EXPECT_GT(digits.front().first, memory.left() + s);
    EXPECT_LT(digits.back().last, memory.right() - s);
    EXPECT_GT(digits.front().last - digits.front().first + 1, 2 * s) << "no … in front";
    EXPECT_GT(digits.back().last - digits.front().first, memory.width() / 2) << "13 digits wide";

    // A 40-digit entry: "…" (three dots, each narrower than a digit) and the newest digits.
    program.key("Escape");
    program.type("1234567890123456789012345678901234567890");
    image = program.shot();
    digits = glyph_runs(image, display, blue_ink);
    ASSERT_GT(digits.size(), 23u);
    EXPECT_GE(digits.front().first, numbers.left());
    EXPECT_LT(digits.back().last, display.right() - s);
    const int digit_width = digits.back().last - digits.back().first + 1;  // a "0"
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(digits[i].last - digits[i].first + 1, digit_width / 2 + 1) << "dot " << i;
    }
    EXPECT_GE(digits[3].last - digits[3].first + 1, digit_width / 2) << "a digit after …";

    // Bold strokes: the operator keys, the indicator and the window buttons.
    program.key("Escape");
    program.type("1+");
    image = program.shot();
    struct Symbol {
        const char* name;
        QRect box;
        Ink ink;
    };
    const Symbol symbols[] = {
        {"＋", program.on_screen(300, 332, 57, 41), dark_ink},
        {"－", program.on_screen(300, 276, 57, 41), dark_ink},
        {"×", program.on_screen(372, 220, 57, 41), dark_ink},
        {"÷", program.on_screen(372, 276, 57, 41), dark_ink},
        {"＝", program.on_screen(372, 332, 57, 41), dark_ink},
        {"indicator", program.on_screen(12, 39, 22, 22), white_ink},
        {"∨", program.on_screen(354, 1, 36, 18), white_ink},
        {"×", program.on_screen(394, 1, 36, 19), white_ink},
    };
    for (const Symbol& symbol : symbols) {
        EXPECT_GE(stroke_width(image, symbol.box, symbol.ink), 2 * s) << symbol.name;
    }
}

INSTANTIATE_TEST_SUITE_P(LocalesAndScales, ScreenTest,
                         ::testing::Values(Screen{"C.UTF-8", 1}, Screen{"C.UTF-8", 2},
                                           Screen{"zh_CN.UTF-8", 1}, Screen{"zh_CN.UTF-8", 2}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::string(screen.param.locale[0] == 'C' ? "C" : "zh_CN") +
                                    "_scale" + std::to_string(screen.param.scale);
                         });

class SettingsRowTest : public ::testing::TestWithParam<int> {};

TEST_P(SettingsRowTest, AlikeUnderCAndChineseLocales) {
    QImage rows[2];
    const char* locales[] = {"C.UTF-8", "zh_CN.UTF-8"};
    for (int i = 0; i < 2; ++i) {
        Program program(locales[i], GetParam());
        ASSERT_TRUE(program.running()) << locales[i];
        rows[i] = program.shot().copy(program.on_screen(0, 68, 443, 27));
    }
    EXPECT_TRUE(rows[0] == rows[1]) << "the settings row differs between the locales";
}

INSTANTIATE_TEST_SUITE_P(Scales, SettingsRowTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace abacor::testing
