// Starts a program and reports, as another X client sees it, how long it takes until its
// top-level window is mapped (MapNotify on the root window) and first painted (the first
// XDamage report on that window after which its pixels are no longer one colour), when it was
// last painted within the following second, and its resident memory one second after the first
// paint. Usage: abacor_paint_timer PROGRAM [ARGS...]; prints
// "<map ms> <first paint ms> <last paint ms> <KiB> <first paint final: 1 or 0>". Needs $DISPLAY.
// With PAINT_TIMER_SMAPS=FILE set, the program's /proc/PID/smaps at that moment goes to FILE, to
// see which mappings and how much heap make up the figure.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window's pixels (empty when it cannot be read).
std::vector<std::uint8_t> window_pixels(xcb_connection_t* c, xcb_window_t window) {
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (geometry == nullptr) return {};
    const auto width = geometry->width, height = geometry->height;
    std::free(geometry);
    auto* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0U), nullptr);
    if (image == nullptr) return {};
    const std::uint8_t* data = xcb_get_image_data(image);
    std::vector<std::uint8_t> pixels(data, data + xcb_get_image_data_length(image));
    std::free(image);
    return pixels;
}

bool one_colour(const std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 4; i + 3 < pixels.size(); i += 4) {
        if (std::memcmp(&pixels[i], &pixels[0], 3) != 0) return false;
    }
    return true;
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
    const xcb_query_extension_reply_t* damage_ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (damage_ext == nullptr || !damage_ext->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const std::uint8_t damage_notify = damage_ext->first_event + XCB_DAMAGE_NOTIFY;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
        std::free(error);
        std::fprintf(stderr, "cannot watch the root window\n");
        return 2;
    }

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    // Every new top-level window is watched for drawing; the one that maps is the one timed.
    xcb_window_t shown = XCB_NONE;
    double map_ms = -1, first_ms = -1, last_ms = -1;
    std::vector<std::uint8_t> first_pixels;
    Clock::time_point deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (xcb_connection_has_error(c) != 0) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        const double now_ms = ms_since(start);
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root) {
                xcb_damage_create(c, xcb_generate_id(c), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY && shown == XCB_NONE) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (mapped->event == root) {
                shown = mapped->window;
                map_ms = now_ms;
            }
        } else if (type == damage_notify) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (damaged->drawable == shown && shown != XCB_NONE) {
                if (first_ms < 0) {
                    std::vector<std::uint8_t> pixels = window_pixels(c, shown);
                    if (!pixels.empty() && !one_colour(pixels)) {
                        first_ms = now_ms;
                        first_pixels = std::move(pixels);
                        deadline = Clock::now() + std::chrono::seconds(1);
                    }
                }
                if (first_ms >= 0) last_ms = now_ms;
            }
        }
        std::free(event);
    }
    const long rss = resident_kib(pid);
    if (const char* smaps_out = std::getenv("PAINT_TIMER_SMAPS")) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream out(smaps_out);
        out << in.rdbuf();
    }
    const bool final_at_first = first_ms >= 0 && window_pixels(c, shown) == first_pixels;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(c);
    std::printf("%.1f %.1f %.1f %ld %d\n", map_ms, first_ms, last_ms, rss, final_at_first ? 1 : 0);
    return first_ms < 0 ? 1 : 0;
}
