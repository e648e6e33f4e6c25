// A clipboard owner for tests: takes an X11 selection and serves it in one of the ways other
// programs do, good or bad. Prints "ready" once it owns the selection; runs until killed or its
// display goes away. Prints "asked" for each request it takes up and "served" for each it
// answers with its text.
//   clipboard_owner [--primary] hang          never answers a request
//   clipboard_owner [--primary] png           offers only image/png
//   clipboard_owner [--primary] text TEXT     serves TEXT in one piece
//   clipboard_owner [--primary] late MS TEXT  the same, each answer MS milliseconds late
//   clipboard_owner [--primary] incr BYTES    serves BYTES digits ("1234567890" repeated) in
//                                             INCR chunks, one transfer at a time, waiting as
//                                             long as a requestor takes (as xclip does)
//   clipboard_owner [--primary] churn         takes the selection anew 100 times a second,
//                                             serving a counter ("1000", "1001", ...)
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

xcb_connection_t* c = nullptr;
xcb_window_t window = 0;
xcb_atom_t selection = 0, targets = 0, utf8 = 0, text_atom = 0, incr = 0, png = 0;

xcb_atom_t intern(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return atom;
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

bool take_selection() {
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owns = owner != nullptr && owner->owner == window;
    std::free(owner);
    return owns;
}

struct Transfer {
    xcb_window_t requestor = 0;
    xcb_atom_t property = 0, type = 0;
    std::size_t sent = 0;
    bool done = false;
};

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    const char* selection_name = "CLIPBOARD";
    if (arg < argc && std::strcmp(argv[arg], "--primary") == 0) {
        selection_name = "PRIMARY";
        ++arg;
    }
    if (arg >= argc) return 2;
    const std::string mode = argv[arg++];
    std::string data;
    if (mode == "text" && arg < argc) data = argv[arg];
    std::chrono::milliseconds lateness{0};
    if (mode == "late" && arg + 1 < argc) {
        lateness = std::chrono::milliseconds(std::atoi(argv[arg]));
        data = argv[arg + 1];
    }
    if (mode == "incr" && arg < argc) {
        const std::size_t size = std::strtoull(argv[arg], nullptr, 10);
        data.reserve(size);
        while (data.size() < size) data.push_back(static_cast<char>('0' + (data.size() + 1) % 10));
    }
    if (mode == "png") data = std::string("\x89PNG\r\n\x1a\n", 8);

    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    selection = intern(selection_name);
    targets = intern("TARGETS");
    utf8 = intern("UTF8_STRING");
    text_atom = intern("TEXT");
    incr = intern("INCR");
    png = intern("image/png");
    if (!take_selection()) return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    long counter = 1000;
    if (mode == "churn") data = std::to_string(counter);
    std::deque<xcb_selection_request_event_t> waiting;  // requests behind a transfer
    Transfer transfer;
    transfer.done = true;
    auto next_tick = std::chrono::steady_clock::now();

    auto serve = [&](const xcb_selection_request_event_t& request) {
        const xcb_atom_t property =
            request.property != XCB_NONE ? request.property : request.target;
        std::printf("asked\n");
        std::fflush(stdout);
        if (mode == "hang") return;  // read and dropped: the requestor never hears back
        std::this_thread::sleep_for(lateness);
        const bool image = mode == "png";
        if (request.target == targets) {
            std::vector<xcb_atom_t> offered{targets};
            if (image) {
                offered.push_back(png);
            } else {
                offered.insert(offered.end(), {utf8, XCB_ATOM_STRING, text_atom});
            }
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(offered.size()),
                                offered.data());
            return notify(request, property);
        }
        const bool wanted = image ? request.target == png
                                  : (request.target == utf8 || request.target == XCB_ATOM_STRING ||
                                     request.target == text_atom);
        if (!wanted) return notify(request, XCB_NONE);
        std::printf("served\n");
        std::fflush(stdout);
        const xcb_atom_t type =
            request.target == text_atom ? xcb_atom_t{XCB_ATOM_STRING} : request.target;
        if (data.size() <= kChunk) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                                static_cast<std::uint32_t>(data.size()), data.data());
            return notify(request, property);
        }
        // INCR: announce the size; each deletion of the property asks for the next chunk.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &mask);
        const auto size = static_cast<std::uint32_t>(data.size());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, incr, 32, 1,
                            &size);
        transfer = Transfer{request.requestor, property, type, 0, false};
        notify(request, property);
    };

    for (;;) {
        int wait_ms = -1;
        if (mode == "churn") {
            const auto now = std::chrono::steady_clock::now();
            if (now >= next_tick) {
                data = std::to_string(++counter);
                take_selection();
                xcb_flush(c);
                next_tick = now + std::chrono::milliseconds(10);
            }
            wait_ms = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(next_tick - now).count() + 1);
        }
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (xcb_connection_has_error(c) != 0) break;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&fd, 1, wait_ms);
            continue;
        }
        switch (event->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST: {
                const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
                if (transfer.done) {
                    serve(request);
                } else {
                    waiting.push_back(request);  // one transfer at a time
                }
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (transfer.done || change.window != transfer.requestor ||
                    change.atom != transfer.property || change.state != XCB_PROPERTY_DELETE)
                    break;
                const std::size_t n = std::min(kChunk, data.size() - transfer.sent);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property,
                                    transfer.type, 8, static_cast<std::uint32_t>(n),
                                    data.data() + transfer.sent);
                transfer.sent += n;
                if (n == 0) {
                    transfer.done = true;  // the empty chunk was the last
                    while (transfer.done && !waiting.empty()) {
                        const xcb_selection_request_event_t next = waiting.front();
                        waiting.pop_front();
                        serve(next);
                    }
                }
                xcb_flush(c);
                break;
            }
            case XCB_SELECTION_CLEAR:
                if (mode != "churn") {
                    std::free(event);
                    xcb_disconnect(c);
                    return 0;
                }
                break;
            default:
                break;
        }
        std::free(event);
        xcb_flush(c);
    }
    xcb_disconnect(c);
    return 0;
}
