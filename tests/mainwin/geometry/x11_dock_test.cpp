// The real program on a private Xvfb, under each window manager Debian ships and under none,
// moved by xdotool as a user would: dragged by its logo to the left, right and top edges it docks
// flush, slides out of sight when the mouse leaves across a strip so that only the sliver stays
// on the screen, and comes back flush when the pointer is pushed against the screen edge. Every
// position is read as another program sees it (xdotool getwindowgeometry).
//
// ABACOR_DOCK_SHOTS=DIR saves screenshots of the hidden and shown states there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/output_of.h"
#include "tests/support/xvfb_server.h"

namespace abacor::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// A program started in the background in a process group of its own (a manager may bring a bus
// and its services along), ended with the whole group when the test ends.
class Background {
  public:
    explicit Background(std::vector<std::string> args) {
        pid_ = fork();
        if (pid_ != 0) return;
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ~Background() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  private:
    pid_t pid_ = -1;
};

void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

std::string at(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// Deadlines are generous (a sanitized build on a busy machine is slow); a pass waits no longer
// than it takes.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    // How much of the window lies on the screen across and along the docked edge.
    int on_screen_x() const { return std::min(right(), kScreenWidth) - std::max(x, 0); }
    int on_screen_y() const { return std::min(y + height, kScreenHeight) - std::max(y, 0); }
};

std::ostream& operator<<(std::ostream& os, const Geometry& g) {
    return os << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

Geometry geometry_of(const std::string& window) {
    Geometry g;
    const std::string shell = "\n" + output_of("xdotool getwindowgeometry --shell " + window);
    auto value = [&](const char* key) {
        const std::string k = std::string("\n") + key + "=";
        const auto found = shell.find(k);
        return found == std::string::npos ? 0 : std::atoi(shell.c_str() + found + k.size());
    };
    g.x = value("X");
    g.y = value("Y");
    g.width = value("WIDTH");
    g.height = value("HEIGHT");
    return g;
}

struct Manager {
    const char* name;
    std::vector<std::string> command;  // empty: no window manager
};

void PrintTo(const Manager& m, std::ostream* os) {
    *os << m.name;
}

class RealProgramDocking : public ::testing::TestWithParam<Manager> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(xvfb_.start(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) +
                                "x24"));
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The managers' settings in memory, no accessibility bus.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        if (const char* dir = std::getenv("ABACOR_DOCK_SHOTS")) shots_ = dir;
    }

    void start_manager() {
        const Manager& m = GetParam();
        if (m.command.empty()) return;
        manager_ = std::make_unique<Background>(m.command);
        // A manager that cannot start is a failure: the test is about what it does.
        ASSERT_TRUE(wait_for(
            [] {
                return output_of("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                       std::string::npos;
            },
            5s))
            << m.name << " did not start";
        ASSERT_TRUE(manager_->running()) << m.name << " stopped";
    }

    void start_program() {
        program_ = std::make_unique<Background>(std::vector<std::string>{ABACOR_PROGRAM});
        ASSERT_TRUE(wait_for([&] { return geometry().width > 400; }, 20s))
            << "no window mapped; the program " << (program_->running() ? "runs" : "ended")
            << "; its windows: " << output_of("xdotool search --class abacor")
            << "; mapped: " << output_of("xdotool search --onlyvisible --class abacor")
            << "; state: " << output_of("xprop -id $(xdotool search --class abacor | head -1)");
    }

    // What another program sees of the calculator: the largest of its mapped windows (the
    // sliver alone while it is out of sight).
    Geometry geometry() {
        std::istringstream found(output_of("xdotool search --onlyvisible --class abacor"));
        Geometry largest;
        for (std::string id; std::getline(found, id);) {
            const Geometry g = geometry_of(id);
            if (g.width * g.height > largest.width * largest.height) {
                largest = g;
                window_ = id;
            }
        }
        return largest;
    }

    void shot(const std::string& what) {
        if (shots_.empty()) return;
        // Only for the pictures a developer asked for: nothing tells another client that a
        // paint is the last.
        std::this_thread::sleep_for(150ms);
        std::system(("import -window root " + shots_ + "/" + GetParam().name + "-" + what + ".png")
                        .c_str());
    }

    // Pressed on the logo (8..105 x 96..121 in the window) and dragged in a few steps so that
    // the window's top-left corner ends at (x, y); the steps are paced as a hand moves, so that
    // each reaches the program as a motion of its own.
    void drag_to(int x, int y) {
        const int grab_x = 40, grab_y = 105;
        const Geometry from = geometry();
        xdotool("mousemove " + at(from.x + grab_x, from.y + grab_y) + " mousedown 1");
        for (int step = 1; step <= 4; ++step) {
            const int sx = from.x + (x - from.x) * step / 4;
            const int sy = from.y + (y - from.y) * step / 4;
            xdotool("mousemove " + at(sx + grab_x, sy + grab_y) + " sleep 0.03");
        }
        xdotool("mouseup 1");
    }

    XvfbServer xvfb_;
    std::unique_ptr<Background> manager_;
    std::unique_ptr<Background> program_;
    std::string window_;
    std::string shots_;
};

struct Edge {
    const char* name;
    int drop_x, drop_y;                          // where the window is dropped, 6 px off the edge
    std::function<bool(const Geometry&)> flush;  // docked and shown against the edge
    int inside_x, inside_y;                      // a key, relative to the window
    int strip_x, strip_y;                        // a strip on the far side, relative to the window
    int out_dx, out_dy;                          // from that strip on, away from the window
    int push_x, push_y;                          // the pointer pushed against the screen edge
    int click_x, click_y;  // a click on the sliver, where a control of the shown window lies
};

TEST_P(RealProgramDocking, DocksHidesToTheSliverAndComesBackAtEveryEdge) {
    ASSERT_NO_FATAL_FAILURE(start_manager());
    ASSERT_NO_FATAL_FAILURE(start_program());
    const Geometry start = geometry();
    ASSERT_EQ(start.width, 443);
    ASSERT_GT(start.x, 300);
    ASSERT_NE(output_of("xprop -id " + window_ + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE"),
              std::string::npos);
    const int w = start.width, h = start.height;

    // Top: the sliver lies over L_Exit (392..432 x 0..21 in the window), whose click would end
    // the program. Left and right: over a row of keys.
    const Edge edges[] = {
        {"left", 6, 200, [](const Geometry& g) { return g.x == 0 && g.y == 200; }, 200, 250, 437,
         250, 300, 0, 0, 300, 1, 200 + 250},
        {"right", kScreenWidth - w - 6, 150,
         [](const Geometry& g) { return g.right() == kScreenWidth && g.y == 150; }, 200, 250, 4,
         250, -300, 0, kScreenWidth - 1, 250, kScreenWidth - 2, 150 + 250},
        {"top", 500, 6, [w](const Geometry& g) { return g.y == 0 && g.x == 500 && g.width == w; },
         200, 250, 200, h - 5, 0, 200, 700, 0, 500 + 412, 1},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        // Dragged right after the window came back at the last edge.
        drag_to(e.drop_x, e.drop_y);
        ASSERT_TRUE(wait_for([&] { return e.flush(geometry()); }))
            << "not docked flush: " << geometry();
        const Geometry shown = geometry();

        // Across the edge; nothing when the window is off the screen altogether.
        auto remains = [&](const Geometry& g) {
            const int across = e.out_dy != 0 ? g.on_screen_y() : g.on_screen_x();
            const int along = e.out_dy != 0 ? g.on_screen_x() : g.on_screen_y();
            return along > 0 ? std::max(across, 0) : 0;
        };
        // In through a key, out across the far strip: only the sliver stays on the screen. The
        // moves are paced so that the program sees the pointer at each place.
        // A second crossing only if the first was lost on a loaded machine, and said so.
        auto hide = [&] {
            for (int attempt = 1; attempt <= 2; ++attempt) {
                xdotool("mousemove " + at(shown.x + e.inside_x, shown.y + e.inside_y) +
                        " sleep 0.05");
                xdotool("mousemove " + at(shown.x + e.strip_x, shown.y + e.strip_y) +
                        " sleep 0.05");
                xdotool("mousemove " +
                        at(shown.x + e.strip_x + e.out_dx, shown.y + e.strip_y + e.out_dy));
                if (wait_for([&] { return remains(geometry()) <= 8; }, 3s)) return true;
                std::printf("[ %s %s ] crossing the strip once did not hide the window\n",
                            GetParam().name, e.name);
            }
            return false;
        };
        // Back flush at once, and it stays.
        auto back = [&] {
            if (!wait_for([&] { return e.flush(geometry()); })) return false;
            // Time for a slide out again that must not come: nothing marks its absence.
            std::this_thread::sleep_for(250ms);
            return e.flush(geometry());
        };

        EXPECT_TRUE(hide()) << "not hidden: " << geometry();
        const Geometry hidden = geometry();
        EXPECT_GE(remains(hidden), 1) << "nothing left on the screen: " << hidden;
        std::printf("[ %s %s ] docked %s, hidden leaves %d px (%s)\n", GetParam().name, e.name,
                    e.flush(shown) ? "flush" : "NOT flush", remains(hidden),
                    [&] {
                        std::ostringstream s;
                        s << hidden;
                        return s.str();
                    }()
                        .c_str());
        shot(std::string(e.name) + "-hidden");

        // The pointer pushed against the screen edge touches the sliver.
        xdotool("mousemove " + at(e.push_x, e.push_y));
        const bool pushed_back = back();
        EXPECT_TRUE(pushed_back) << "not back after the push: " << geometry();
        shot(std::string(e.name) + "-shown");

        // A click on the sliver only brings the window back: no control under it is clicked,
        // whether it comes with the touch or once the window is back under the pointer.
        bool clicked_back = true;
        for (const bool at_once : {true, false}) {
            SCOPED_TRACE(at_once ? "click with the touch" : "click once back");
            EXPECT_TRUE(hide()) << "not hidden again: " << geometry();
            xdotool("mousemove " + at(e.click_x, e.click_y));
            if (at_once) {
                xdotool("click 1");
            } else {
                EXPECT_TRUE(wait_for([&] { return e.flush(geometry()); })) << geometry();
                // A click a moment after the window is back, as a hand clicks on what it sees;
                // the click that comes with the touch is the case above.
                std::this_thread::sleep_for(100ms);
                xdotool("click 1");
            }
            clicked_back = back() && clicked_back;
            EXPECT_TRUE(clicked_back) << "not back after the click: " << geometry();
            ASSERT_TRUE(program_->running()) << "the click on the sliver ended the program";
        }
        std::printf("[ %s %s ] back flush: pushed %s, clicked %s\n", GetParam().name, e.name,
                    pushed_back ? "yes" : "NO", clicked_back ? "yes" : "NO");
    }

    // Docked at the right and widened by F1: flush with the right edge, and it never hides.
    drag_to(kScreenWidth - w - 6, 150);
    ASSERT_TRUE(wait_for([&] { return geometry().right() == kScreenWidth; }));
    xdotool("mousemove " + at(kScreenWidth - 200, 300) + " key F1");
    EXPECT_TRUE(wait_for([&] {
        const Geometry g = geometry();
        return g.width == 700 && g.right() == kScreenWidth;
    })) << "F1 at the right edge: "
        << geometry();
    const Geometry wide = geometry();
    xdotool("mousemove " + at(wide.x + 4, 300) + " sleep 0.05 mousemove " + at(wide.x - 200, 300) +
            " sleep 0.05 mousemove " + at(wide.x + 300, wide.y + h - 5) + " sleep 0.05 mousemove " +
            at(wide.x + 300, wide.y + h + 100));
    // Time for a slide out that must not come: nothing marks its absence.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(geometry().x, wide.x) << "the widened window moved: " << geometry();
    EXPECT_EQ(geometry().width, 700);
    std::printf("[ %s wide ] F1 at the right edge: %s, stays after the strips: %s\n",
                GetParam().name, wide.right() == kScreenWidth ? "flush" : "NOT flush",
                geometry().x == wide.x ? "yes" : "NO");
}

// At 1.5 times scale the sliver at the right edge ends on the screen's last device pixel: the
// window system rounds a window's place and size apart, which could put a pixel past the edge.
TEST(RealProgramAtFractionalScale, TheSliverAtTheRightEdgeLiesWholeOnTheScreen) {
    constexpr int kWidth = 1920;
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.start(std::to_string(kWidth) + "x1080x24"));
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_SCALE_FACTOR", "1.5", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Background program({ABACOR_PROGRAM});
    unsetenv("QT_SCALE_FACTOR");
    // The calculator's mapped windows, largest first (an empty one when none is).
    auto windows = [] {
        std::istringstream found(output_of("xdotool search --onlyvisible --class abacor"));
        std::vector<Geometry> all;
        for (std::string id; std::getline(found, id);) all.push_back(geometry_of(id));
        std::sort(all.begin(), all.end(), [](const Geometry& a, const Geometry& b) {
            return a.width * a.height > b.width * b.height;
        });
        if (all.empty()) all.emplace_back();
        return all;
    };
    ASSERT_TRUE(wait_for([&] { return windows()[0].width > 600; }, 20s));
    const Geometry start = windows()[0];
    // Dragged by the logo to 9 device pixels off the right edge: it docks there.
    const int grab_x = start.x + 60, grab_y = start.y + 157;
    const int to_x = kWidth - start.width - 9 + 60, to_y = 200 + 157;
    xdotool("mousemove " + at(grab_x, grab_y) + " mousedown 1");
    for (int step = 1; step <= 4; ++step) {
        xdotool("mousemove " +
                at(grab_x + (to_x - grab_x) * step / 4, grab_y + (to_y - grab_y) * step / 4) +
                " sleep 0.03");
    }
    xdotool("mouseup 1");
    ASSERT_TRUE(wait_for([&] { return windows()[0].y == 200 && windows()[0].x > kWidth - 700; }))
        << windows()[0];
    const Geometry docked = windows()[0];
    // In through a key, out across the far strip: only the sliver stays.
    xdotool("mousemove " + at(docked.x + 300, docked.y + 375) + " sleep 0.05 mousemove " +
            at(docked.x + 4, docked.y + 375) + " sleep 0.05 mousemove " +
            at(docked.x - 300, docked.y + 375));
    ASSERT_TRUE(wait_for([&] { return windows().size() == 1 && windows()[0].width < 20; }))
        << windows()[0];
    const Geometry sliver = windows()[0];
    EXPECT_EQ(sliver.right(), kWidth) << sliver;
    EXPECT_GE(sliver.width, 4) << sliver;
}

const Manager kManagers[] = {
    {"none", {}},
    {"openbox", {"openbox", "--sm-disable"}},
    {"metacity", {"metacity", "--sm-disable", "--no-composite"}},
    // xfwm4 keeps its settings in xfconfd, reached over a session bus of its own.
    {"xfwm4", {"dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"}},
    // KWin and Mutter register on a session bus of their own too.
    {"kwin", {"dbus-run-session", "--", "kwin_x11", "--replace"}},
    {"mutter", {"dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"}},
};

INSTANTIATE_TEST_SUITE_P(Managers, RealProgramDocking, ::testing::ValuesIn(kManagers),
                         [](const ::testing::TestParamInfo<Manager>& param) {
                             return std::string(param.param.name);
                         });

// Under a top panel the window docks below it; the pointer thrown at the screen's top lands on
// the panel, over the sliver's span, and brings the window back.
using RealProgramUnderAPanel = RealProgramDocking;

TEST_P(RealProgramUnderAPanel, ThePushAtTheScreensEdgeOverThePanelBringsItBack) {
    ASSERT_NO_FATAL_FAILURE(start_manager());
    constexpr int kPanel = 28;
    const Background panel({"trayer", "--edge", "top", "--align", "left", "--widthtype", "percent",
                            "--width", "100", "--height", std::to_string(kPanel), "--SetDockType",
                            "true", "--SetPartialStrut", "true", "--transparent", "false", "--tint",
                            "0x808080"});
    // A loaded machine (the sanitized run beside others) may take long over the panel's start.
    ASSERT_TRUE(wait_for(
        [] {
            return output_of("xprop -root _NET_WORKAREA").find("= 0, 28, ") != std::string::npos;
        },
        20s))
        << "the panel reserves no room: " << output_of("xprop -root _NET_WORKAREA");
    ASSERT_NO_FATAL_FAILURE(start_program());
    drag_to(500, kPanel + 6);
    ASSERT_TRUE(wait_for([&] {
        const Geometry g = geometry();
        return g.y == kPanel && g.x == 500;
    })) << "not docked below the panel: "
        << geometry();
    const Geometry shown = geometry();
    // In through a key, out across the bottom strip.
    xdotool("mousemove " + at(shown.x + 200, shown.y + 250) + " sleep 0.05 mousemove " +
            at(shown.x + 200, shown.y + shown.height - 5) + " sleep 0.05 mousemove " +
            at(shown.x + 200, shown.y + shown.height + 200));
    ASSERT_TRUE(wait_for([&] { return geometry().height <= 8; })) << "not hidden: " << geometry();
    EXPECT_EQ(geometry().y, kPanel) << "the sliver lies below the panel";
    shot("panel-hidden");
    // Beside the sliver's span the edge is the panel's alone.
    xdotool("mousemove " + at(shown.x - 100, 0));
    std::this_thread::sleep_for(300ms);  // time for a return that must not come
    EXPECT_LE(geometry().height, 8) << "came back away from its span: " << geometry();
    xdotool("mousemove " + at(shown.x + 200, 0));
    EXPECT_TRUE(wait_for([&] { return geometry().height == shown.height; }))
        << "not back after the push: " << geometry();
    EXPECT_EQ(geometry().y, kPanel);
    shot("panel-shown");
}

INSTANTIATE_TEST_SUITE_P(PanelManagers, RealProgramUnderAPanel,
                         ::testing::Values(kManagers[1], kManagers[3]),
                         [](const ::testing::TestParamInfo<Manager>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace abacor::testing
