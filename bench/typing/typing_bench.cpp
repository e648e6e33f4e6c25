// Typing benchmark: a 2,000-key calculation ("1234567+" 249 times, "1234567", Enter) sent at
// once through XTest to the calculator and to a bare Qt keypad floor, alternating, several
// rounds each. Prints the CPU time per key of each (all threads, from schedstat), their ratio, and
// whether each round's result read back from the clipboard (auto-copy, through xclip) is right.
// Then single keys, one at a time, alternating between the two in groups: the time from sending a
// digit until the program's window is next drawn (XDamage, as another client sees it), median of
// each and their ratio.
// Usage: abacor_typing_bench CALCULATOR FLOOR [ROUNDS [--two-calculators]]. Needs $DISPLAY
// without a window manager. With --two-calculators the floor is the calculator too, started
// another way (run_tape_bench.sh: a tape that fails beside one that writes); both are then named
// by their programs' file names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kTerms = 250;
constexpr const char* kTerm = "1234567";
constexpr long long kExpected = 250LL * 1234567LL;

using namespace std::chrono_literals;

// CPU time of the whole process, every thread, in nanoseconds: the first field of each
// thread's /proc/PID/task/TID/schedstat (/proc/PID/stat's utime + stime count 10 ms ticks, too
// coarse for a burst that costs a few milliseconds).
long long cpu_ns(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(entry.path() / "schedstat");
        long long ns = 0;
        if (in >> ns) total += ns;
    }
    return total;
}

// Waits until the process has used no CPU for `quiet`.
void wait_idle(pid_t pid, std::chrono::milliseconds quiet) {
    long long last = cpu_ns(pid);
    auto still_since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(20ms);
        const long long now = cpu_ns(pid);
        if (now != last) {
            last = now;
            still_since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - still_since >= quiet) {
            return;
        }
    }
}

std::string clipboard() {
    FILE* p = popen("xclip -o -selection clipboard 2>/dev/null", "r");
    if (p == nullptr) return {};
    std::string out;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

struct Program {
    const char* name;
    pid_t pid = 0;
    Window window = 0;
};

// Starts the program and returns once its top-level window is mapped and it is idle.
bool start(Display* dpy, Program& p) {
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    char* argv[] = {const_cast<char*>(p.name), nullptr};
    if (posix_spawn(&p.pid, p.name, nullptr, nullptr, argv, environ) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (p.window == 0 && std::chrono::steady_clock::now() < deadline) {
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(dpy) &&
                !e.xmap.override_redirect)
                p.window = e.xmap.window;
        }
        std::this_thread::sleep_for(5ms);
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
    if (p.window == 0) return false;
    wait_idle(p.pid, 300ms);
    return true;
}

void tap(Display* dpy, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
}

void click(Display* dpy, Window window, int x, int y) {
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(dpy, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

struct Round {
    double ms_per_key;
    bool right;
    std::string result;
};

// One burst of 2,000 keys into the focused window; CPU until the program is idle again.
Round burst(Display* dpy, Program& p) {
    XSetInputFocus(dpy, p.window, RevertToParent, CurrentTime);
    tap(dpy, XK_Escape);
    XSync(dpy, False);
    wait_idle(p.pid, 200ms);
    const long long before = cpu_ns(p.pid);
    int keys = 0;
    for (int t = 0; t < kTerms; ++t) {
        for (const char* c = kTerm; *c != '\0'; ++c, ++keys) tap(dpy, XK_0 + (*c - '0'));
        tap(dpy, t + 1 < kTerms ? XK_KP_Add : XK_KP_Enter);
        ++keys;
    }
    XFlush(dpy);
    wait_idle(p.pid, 300ms);
    const long long used = cpu_ns(p.pid) - before;
    const std::string result = clipboard();
    return Round{static_cast<double>(used) / 1e6 / keys, result == std::to_string(kExpected),
                 result};
}

// Watches one window's drawing on a connection of its own.
class DrawWatch {
  public:
    DrawWatch(xcb_connection_t* c, xcb_window_t window) : c_(c) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
        if (ext == nullptr || ext->present == 0) return;
        event_ = ext->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        damage_ = xcb_generate_id(c_);
        xcb_damage_create(c_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(c_);
    }
    ~DrawWatch() {
        if (damage_ != 0) xcb_damage_destroy(c_, damage_);
        xcb_flush(c_);
    }
    bool ok() const { return damage_ != 0; }
    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
    }
    // Waits for the next drawing; false after `limit`.
    bool wait_drawn(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const bool drawn = (e->response_type & 0x7F) == event_;
                std::free(e);
                if (drawn) return true;
            }
            std::this_thread::sleep_for(50us);
        }
        return false;
    }

  private:
    xcb_connection_t* c_;
    std::uint8_t event_ = 0;
    xcb_damage_damage_t damage_ = 0;
};

// Milliseconds from sending each of `keys` digits, one at a time into the focused program,
// until its window is drawn; Escape first, and between groups, keeps the display short.
std::vector<double> single_keys(Display* dpy, xcb_connection_t* c, Program& p, int keys) {
    std::vector<double> ms;
    DrawWatch watch(c, static_cast<xcb_window_t>(p.window));
    if (!watch.ok()) return ms;
    XSetInputFocus(dpy, p.window, RevertToParent, CurrentTime);
    for (int k = 0; k < keys; ++k) {
        if (k % 8 == 0) {
            tap(dpy, XK_Escape);
            XSync(dpy, False);
            wait_idle(p.pid, 100ms);
        }
        watch.drain();
        const auto sent = std::chrono::steady_clock::now();
        tap(dpy, XK_1 + k % 9);
        XFlush(dpy);
        if (watch.wait_drawn(1000ms)) {
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                    .count());
        }
        wait_idle(p.pid, 60ms);
    }
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CALCULATOR FLOOR [ROUNDS [--two-calculators]]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const bool two_calculators = argc > 4 && std::string(argv[4]) == "--two-calculators";
    const std::string calc_name =
        two_calculators ? std::filesystem::path(argv[1]).filename().string() : "abacor";
    const std::string floor_name =
        two_calculators ? std::filesystem::path(argv[2]).filename().string() : "floor";
    const char* cn = calc_name.c_str();
    const char* fn = floor_name.c_str();
    Display* dpy = XOpenDisplay(nullptr);
    int event_base, error_base, major, minor;
    if (dpy == nullptr || !XTestQueryExtension(dpy, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "no X display with XTEST\n");
        return 2;
    }
    Program calculator{argv[1]}, floor{argv[2]};
    if (!start(dpy, calculator) || !start(dpy, floor)) {
        std::fprintf(stderr, "a program did not show its window\n");
        return 2;
    }
    if (two_calculators) {
        // Both open in the middle of the screen: side by side, each gets its own clicks.
        XMoveWindow(dpy, calculator.window, 40, 200);
        XMoveWindow(dpy, floor.window, 660, 200);
        XSync(dpy, False);
        wait_idle(calculator.pid, 200ms);
        wait_idle(floor.pid, 200ms);
    }
    // The calculator copies its results only with auto-copy ticked: its box sits at
    // (4080, 1125) twips, 15 twips a pixel.
    click(dpy, calculator.window, 4080 / 15 + 8, 1125 / 15 + 8);
    wait_idle(calculator.pid, 200ms);
    if (two_calculators) {
        click(dpy, floor.window, 4080 / 15 + 8, 1125 / 15 + 8);
        wait_idle(floor.pid, 200ms);
    }

    // One unmeasured burst each: glyph caches and the first clipboard ownership are set up.
    burst(dpy, floor);
    burst(dpy, calculator);

    std::vector<double> calc_ms, floor_ms;
    int calc_right = 0, floor_right = 0;
    for (int r = 0; r < rounds; ++r) {
        const Round f = burst(dpy, floor);
        const Round c = burst(dpy, calculator);
        floor_ms.push_back(f.ms_per_key);
        calc_ms.push_back(c.ms_per_key);
        floor_right += f.right ? 1 : 0;
        calc_right += c.right ? 1 : 0;
        std::printf("round %d: %s %.2f us/key (%s), %s %.2f us/key (%s)\n", r + 1, fn,
                    f.ms_per_key * 1000, f.right ? "right" : f.result.c_str(), cn,
                    c.ms_per_key * 1000, c.right ? "right" : c.result.c_str());
    }
    // Single keys, in groups of eight, alternating.
    xcb_connection_t* watch_connection = xcb_connect(nullptr, nullptr);
    std::vector<double> calc_key_ms, floor_key_ms;
    for (int r = 0; r < 2 * rounds && xcb_connection_has_error(watch_connection) == 0; ++r) {
        for (double v : single_keys(dpy, watch_connection, floor, 8)) floor_key_ms.push_back(v);
        for (double v : single_keys(dpy, watch_connection, calculator, 8)) {
            calc_key_ms.push_back(v);
        }
    }
    xcb_disconnect(watch_connection);
    for (Program* p : {&calculator, &floor}) {
        kill(p->pid, SIGTERM);
        waitpid(p->pid, nullptr, 0);
    }
    XCloseDisplay(dpy);

    const double fm = median(floor_ms), cm = median(calc_ms);
    const double ratio = fm > 0 ? cm / fm : 0;
    std::printf("median CPU per key: %s %.2f us, %s %.2f us\n", fn, fm * 1000, cn, cm * 1000);
    std::printf("CPU per key ratio %.2f (goal <= 1.5): %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    std::printf("results right: %s %d of %d, %s %d of %d: %s\n", cn, calc_right, rounds, fn,
                floor_right, rounds, calc_right == rounds ? "met" : "MISSED");
    const int sent = 2 * rounds * 8;
    const double fk = floor_key_ms.empty() ? 0 : median(floor_key_ms);
    const double ck = calc_key_ms.empty() ? 0 : median(calc_key_ms);
    const double key_ratio = fk > 0 ? ck / fk : 0;
    const bool keys_seen = static_cast<int>(calc_key_ms.size()) == sent &&
                           static_cast<int>(floor_key_ms.size()) == sent;
    std::printf("single key to drawn, median of %d: %s %.2f ms, %s %.2f ms\n", sent, fn, fk, cn,
                ck);
    std::printf("single-key latency ratio %.2f (goal <= 1.0): %s%s\n", key_ratio,
                key_ratio <= 1.0 ? "met" : "MISSED", keys_seen ? "" : " (some keys drew nothing)");
    return ratio <= 1.5 && calc_right == rounds && key_ratio <= 1.0 && keys_seen ? 0 : 1;
}
