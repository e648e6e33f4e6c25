#include "mainwin/platform/x11_clipboard_reader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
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

// Pieces a property is read in: a large transfer is never held whole.
constexpr std::uint32_t kPieceWords = 64 * 1024;

}  // namespace

X11ClipboardReader::X11ClipboardReader(const char* display) {
    connection_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen == nullptr) return;
    atoms_.clipboard = intern(connection_, "CLIPBOARD");
    atoms_.primary = 1;  // XA_PRIMARY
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

bool X11ClipboardReader::wait_new_value(std::uint32_t property, Clock::time_point deadline,
                                        const std::atomic<bool>* cancel) {
    for (;;) {
        auto* event = static_cast<xcb_property_notify_event_t*>(
            wait_for(XCB_PROPERTY_NOTIFY, deadline, cancel));
        if (event == nullptr) return false;
        const bool new_value = event->atom == property && event->state == XCB_PROPERTY_NEW_VALUE;
        std::free(event);
        if (new_value) return true;
    }
}

X11ClipboardReader::Conversion X11ClipboardReader::convert(std::uint32_t selection,
                                                           std::uint32_t target,
                                                           Clock::time_point deadline,
                                                           const std::atomic<bool>* cancel) {
    xcb_delete_property(connection_, window_, property_);
    xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    for (;;) {
        auto* notify = static_cast<xcb_selection_notify_event_t*>(
            wait_for(XCB_SELECTION_NOTIFY, deadline, cancel));
        if (notify == nullptr) return Conversion::silent;
        const bool ours = notify->requestor == window_ && notify->selection == selection &&
                          notify->target == target &&
                          (notify->property == property_ || notify->property == XCB_NONE);
        const bool converted = notify->property != XCB_NONE;
        std::free(notify);
        if (ours) return converted ? Conversion::converted : Conversion::refused;
    }
}

long X11ClipboardReader::take_property(std::uint32_t property, std::uint32_t& type,
                                       std::string& kept, std::size_t keep) {
    long total = 0;
    std::uint32_t offset = 0;
    for (;;) {
        const std::size_t want = kept.size() < keep ? keep - kept.size() : 0;
        const auto words =
            static_cast<std::uint32_t>(std::min<std::size_t>(kPieceWords, (want + 3) / 4));
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, offset, words),
                                   nullptr);
        if (reply == nullptr) return -1;
        type = reply->type;
        const auto bytes = static_cast<std::size_t>(xcb_get_property_value_length(reply));
        kept.append(static_cast<const char*>(xcb_get_property_value(reply)), std::min(bytes, want));
        const std::uint32_t after = reply->bytes_after;
        total = static_cast<long>(offset) * 4 + static_cast<long>(bytes) + after;
        std::free(reply);
        if (after == 0) break;  // this request deleted it
        if (kept.size() >= keep) {
            // The rest is not wanted; deleting it is what frees an INCR owner for its next chunk.
            xcb_delete_property(connection_, window_, property);
            break;
        }
        offset += static_cast<std::uint32_t>(bytes / 4);
    }
    xcb_flush(connection_);
    return total;
}

SelectionText X11ClipboardReader::fetch_property(std::uint32_t target, Clock::time_point deadline,
                                                 const std::atomic<bool>* cancel,
                                                 std::size_t max_bytes) {
    // One byte over the limit tells whether the owner had more.
    const std::size_t keep = max_bytes + 1;
    std::uint32_t type = XCB_NONE;
    std::string text;
    SelectionText out;
    if (take_property(property_, type, text, keep) < 0) return out;
    if (type == atoms_.incr) {
        // Chunks follow, each asked for by deleting the one before.
        text.clear();
        open_property_ = property_;
        for (;;) {
            if (!wait_new_value(property_, deadline, cancel)) {
                open_property_ = 0;  // the owner stopped sending; nothing left to free
                return out;
            }
            std::uint32_t chunk_type = XCB_NONE;
            const long length = take_property(property_, chunk_type, text, keep);
            if (length <= 0) {
                open_property_ = 0;  // the empty chunk ends the transfer
                break;
            }
            type = chunk_type;
            if (text.size() >= keep) break;  // the rest is the caller's to throw away
        }
    }
    out.answered = true;
    if (type != target) return out;
    out.cut = text.size() > max_bytes;
    if (target == atoms_.string) text = latin1_to_utf8(text);
    out.utf8 = utf8_prefix(text, max_bytes);
    out.cut = out.cut || out.utf8.size() < text.size();
    return out;
}

void X11ClipboardReader::finish_transfer(std::chrono::milliseconds timeout,
                                         const std::atomic<bool>* cancel) {
    if (!transfer_open()) return;
    const std::uint32_t property = open_property_;
    open_property_ = 0;
    const auto deadline = Clock::now() + timeout;
    std::string nothing;
    while (wait_new_value(property, deadline, cancel)) {
        std::uint32_t type = XCB_NONE;
        if (take_property(property, type, nothing, 0) <= 0) return;
    }
    // Given up: the property is ours, so at least nothing is left lying on the server.
    xcb_delete_property(connection_, window_, property);
    xcb_flush(connection_);
}

SelectionText X11ClipboardReader::read(Selection selection, std::chrono::milliseconds timeout,
                                       const std::atomic<bool>* cancel, std::size_t max_bytes) {
    if (!connected()) return {};
    finish_transfer(timeout, cancel);
    const auto deadline = Clock::now() + timeout;
    property_ = atoms_.properties[reads_++ % 2];
    const std::uint32_t atom = selection == Selection::primary ? atoms_.primary : atoms_.clipboard;
    SelectionText refused;
    refused.answered = true;
    for (std::uint32_t target : {atoms_.utf8_string, atoms_.string}) {
        switch (convert(atom, target, deadline, cancel)) {
            case Conversion::converted:
                return fetch_property(target, deadline, cancel, max_bytes);
            case Conversion::refused:
                break;
            case Conversion::silent:
                return {};
        }
    }
    return refused;  // nobody owns it, or it holds no text
}

std::string X11ClipboardReader::read_text(std::chrono::milliseconds timeout,
                                          const std::atomic<bool>* cancel, std::size_t max_bytes) {
    SelectionText text = read(Selection::clipboard, timeout, cancel, max_bytes);
    finish_transfer(timeout, cancel);
    return std::move(text.utf8);
}

}  // namespace abacor
