// The real program under a window manager (openbox) on a private Xvfb, moved by xdotool as a
// user would: dragged by its logo to the left edge it docks, slides out of sight when the mouse
// leaves across a strip (what remains stays on the screen) and comes back when the mouse touches
// what remains.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xvfb_server.h"

namespace abacor::testing {
namespace {

using namespace std::chrono_literals;

// A program started in the background, ended with the test.
class Background {
  public:
    explicit Background(std::vector<std::string> args) {
        pid_ = fork();
        if (pid_ != 0) return;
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
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

  private:
    pid_t pid_ = -1;
};

std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        pclose(pipe);
    }
    return out;
}

void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry geometry_of(const std::string& window) {
    Geometry g;
    const std::string shell = output_of("xdotool getwindowgeometry --shell " + window);
    auto value = [&](const char* key) {
        const std::string k = std::string("\n") + key + "=";
        const auto at = ("\n" + shell).find(k);
        return at == std::string::npos ? 0 : std::atoi(("\n" + shell).c_str() + at + k.size());
    };
    g.x = value("X");
    g.y = value("Y");
    g.width = value("WIDTH");
    g.height = value("HEIGHT");
    return g;
}

TEST(RealProgramDocking, DraggedToTheLeftEdgeItDocksHidesAndComesBack) {
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.start("1280x800x24"));
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    Background wm({"openbox", "--sm-disable"});
    ASSERT_TRUE(wait_for([] {
        return output_of("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
               std::string::npos;
    })) << "the window manager did not start";
    Background program({ABACOR_PROGRAM});
    std::string window;
    ASSERT_TRUE(wait_for([&] {
        window = output_of("xdotool search --onlyvisible --class abacor");
        window = window.substr(0, window.find('\n'));
        return !window.empty();
    })) << "no window mapped";
    ASSERT_NE(output_of("xprop -id " + window + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE"),
              std::string::npos);
    const Geometry start = geometry_of(window);
    ASSERT_EQ(start.width, 443);
    ASSERT_GT(start.x, 300);

    // Pressed on the logo (8..105 x 96..121 in the window), dragged to 6 px from the left edge.
    const int grab_x = 40, grab_y = 105;
    xdotool("mousemove " + std::to_string(start.x + grab_x) + " " +
            std::to_string(start.y + grab_y) + " mousedown 1");
    for (int x : {250, 120, 60, 6}) {
        xdotool("mousemove " + std::to_string(x + grab_x) + " " + std::to_string(200 + grab_y) +
                " sleep 0.05");
    }
    xdotool("mouseup 1");
    EXPECT_TRUE(wait_for([&] { return geometry_of(window).x == 0; }))
        << "not docked: x " << geometry_of(window).x;
    const int top = geometry_of(window).y;

    // The mouse leaves across the right strip (x 432..442): out of sight, a sliver remains.
    xdotool("mousemove 300 " + std::to_string(top + 250) + " sleep 0.1");
    xdotool("mousemove 437 " + std::to_string(top + 250) + " sleep 0.1");
    xdotool("mousemove 700 " + std::to_string(top + 250));
    EXPECT_TRUE(wait_for([&] { return geometry_of(window).x < 0; })) << "not hidden";
    const Geometry hidden = geometry_of(window);
    EXPECT_GT(hidden.x + hidden.width, 0) << "nothing left on the screen";
    // At most a tenth: some window managers keep that much of every window on the screen.
    EXPECT_LE(hidden.x + hidden.width, (hidden.width + 9) / 10);
    EXPECT_EQ(hidden.y, top);

    // The mouse touches the sliver at the screen's left edge: the window comes back.
    xdotool("mousemove 1 " + std::to_string(top + 200));
    EXPECT_TRUE(wait_for([&] { return geometry_of(window).x == 0; }))
        << "not back: x " << geometry_of(window).x;
    // And it stays: the mouse resting on the window does not send it away again.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(geometry_of(window).x, 0);
}

}  // namespace
}  // namespace abacor::testing
