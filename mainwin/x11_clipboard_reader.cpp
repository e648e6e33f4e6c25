#include "mainwin/x11_clipboard_reader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace abacor {
namespace {

std::uint32_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

std::string latin1_to_utf8(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char ch : latin1) {
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}

// Cuts at most a partial UTF-8 sequence off the end.
void trim_to_whole_characters(std::string& text) {
    std::size_t end = text.size();
    std::size_t back = 0;
    while (back < 4 && end > back &&
           (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) {
        ++back;
    }
    if (end > back) {
        const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need != back + 1) text.resize(end - 1 - back);
    }
}

}  // namespace

X11ClipboardReader::X11ClipboardReader(const char* display) {
    connection_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen == nullptr) return;
    atoms_.clipboard = intern(connection_, "CLIPBOARD");
    atoms_.utf8_string = intern(connection_, "UTF8_STRING");
    atoms_.string = 31;  // XA_STRING
    atoms_.incr = intern(connection_, "INCR");
    atoms_.properties[0] = intern(connection_, "ABACOR_CLIPBOARD_0");
    atoms_.properties[1] = intern(connection_, "ABACOR_CLIPBOARD_1");
    if (atoms_.clipboard == 0 || atoms_.utf8_string == 0 || atoms_.properties[0] == 0 ||
        atoms_.properties[1] == 0) {
        return;
    }
    const std::uint32_t window = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_flush(connection_);
    window_ = window;
}

X11ClipboardReader::~X11ClipboardReader() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

void* X11ClipboardReader::wait_for(std::uint8_t response_type, Clock::time_point deadline,
                                   const std::atomic<bool>* cancel) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == response_type) return event;
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) != 0) return nullptr;
        if (cancel != nullptr && cancel->load()) return nullptr;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return nullptr;
        // Short slices so a cancel is seen soon.
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

bool X11ClipboardReader::convert(std::uint32_t target, Clock::time_point deadline,
                                 const std::atomic<bool>* cancel) {
    xcb_delete_property(connection_, window_, property_);
    xcb_convert_selection(connection_, window_, atoms_.clipboard, target, property_,
                          XCB_CURRENT_TIME);
    xcb_flush(connection_);
    for (;;) {
        auto* notify = static_cast<xcb_selection_notify_event_t*>(
            wait_for(XCB_SELECTION_NOTIFY, deadline, cancel));
        if (notify == nullptr) return false;
        const bool ours = notify->requestor == window_ && notify->selection == atoms_.clipboard &&
                          notify->target == target &&
                          (notify->property == property_ || notify->property == XCB_NONE);
        const bool converted = notify->property != XCB_NONE;
        std::free(notify);
        if (ours) return converted;
    }
}

std::string X11ClipboardReader::fetch_property(std::uint32_t target, Clock::time_point deadline,
                                               const std::atomic<bool>* cancel,
                                               std::size_t max_bytes) {
    const auto max_words = static_cast<std::uint32_t>(max_bytes / 4 + 1);
    auto get = [&](std::uint32_t& type) -> std::string {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property_,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, max_words),
                                   nullptr);
        if (reply == nullptr) {
            type = XCB_NONE;
            return {};
        }
        type = reply->type;
        std::string bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        xcb_flush(connection_);
        return bytes;
    };

    std::uint32_t type = XCB_NONE;
    std::string text = get(type);
    if (type == atoms_.incr) {
        // Large transfer in chunks: each deletion of the property asks for the next one.
        text.clear();
        for (;;) {
            auto* event = static_cast<xcb_property_notify_event_t*>(
                wait_for(XCB_PROPERTY_NOTIFY, deadline, cancel));
            if (event == nullptr) return {};
            const bool new_chunk =
                event->atom == property_ && event->state == XCB_PROPERTY_NEW_VALUE;
            std::free(event);
            if (!new_chunk) continue;
            std::uint32_t chunk_type = XCB_NONE;
            std::string chunk = get(chunk_type);
            if (chunk.empty()) break;
            type = chunk_type;
            text += chunk;
            if (text.size() >= max_bytes) break;  // enough for the caller
        }
    }
    if (type != target) return {};
    if (text.size() > max_bytes) text.resize(max_bytes);
    if (target == atoms_.string) return latin1_to_utf8(text);
    trim_to_whole_characters(text);
    return text;
}

std::string X11ClipboardReader::read_text(std::chrono::milliseconds timeout,
                                          const std::atomic<bool>* cancel, std::size_t max_bytes) {
    if (!connected()) return {};
    const auto deadline = Clock::now() + timeout;
    property_ = atoms_.properties[reads_++ % 2];
    for (std::uint32_t target : {atoms_.utf8_string, atoms_.string}) {
        if (convert(target, deadline, cancel)) {
            return fetch_property(target, deadline, cancel, max_bytes);
        }
        if (Clock::now() >= deadline || (cancel != nullptr && cancel->load())) break;
    }
    return {};
}

}  // namespace abacor
