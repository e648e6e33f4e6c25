// Starts a program and reports how long it takes until its first top-level window is mapped
// (the MapNotify on the root window, no polling) and its resident memory one second later.
// Usage: abacor_map_timer PROGRAM [ARGS...]; prints "<milliseconds> <KiB>". Needs $DISPLAY.
// With MAP_TIMER_SMAPS=FILE set, the program's /proc/PID/smaps at that moment goes to FILE, to
// see which mappings and how much heap make up the figure.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

long resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // A busy server now and then refuses a connection; try again shortly.
    for (int attempt = 0; attempt < 5 && xcb_connection_has_error(c) != 0; ++attempt) {
        xcb_disconnect(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "no X display (error %d)\n", xcb_connection_has_error(c));
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
        std::free(error);
        std::fprintf(stderr, "cannot watch the root window\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    double map_ms = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->event == root;
        std::free(event);
        if (mapped) {
            map_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = resident_kib(pid);
    if (const char* smaps_out = std::getenv("MAP_TIMER_SMAPS")) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream out(smaps_out);
        out << in.rdbuf();
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(c);
    std::printf("%.1f %ld\n", map_ms, rss);
    return map_ms < 0 ? 1 : 0;
}
