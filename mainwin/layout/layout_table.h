// The main window's controls as data: kind, text, place in twips, font, colours, tooltip.
// layout_builder turns these rows into widgets; nothing else hard-codes a control's looks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace abacor::layout {

enum class Kind {
    label,         // plain text
    button_label,  // label used as a button (clickable)
    link,          // clickable label on the white panel
    text_box,      // one-line read-only display box without a frame
    check_box,
    list,          // drop-down list, choice only
    key,           // push button of the keypad
    strip,         // edge strip (plain picture box)
    fill_rect,     // filled rectangle
    outline_rect,  // rectangle outline
    picture,       // picture box filled in later
    panel,         // multi-line read-only text with a vertical scroll bar
};

enum class Align { left, centre, right };

struct Colour {
    enum class Role : std::uint8_t { none, face, window_bg, window_text, rgb };
    Role role = Role::none;
    std::uint8_t r = 0, g = 0, b = 0;
};
constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {Colour::Role::rgb, r, g, b};
}
inline constexpr Colour kNoColour{};
inline constexpr Colour kFace{Colour::Role::face};
inline constexpr Colour kWindowBackground{Colour::Role::window_bg};
inline constexpr Colour kWindowText{Colour::Role::window_text};

struct Font {
    const char* family = nullptr;  // nullptr: the window's default font
    double points = 0;
    bool bold = false;
    bool italic = false;
};

struct ControlRow {
    std::string name;
    Kind kind = Kind::label;
    std::string text;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    Font font;
    Colour fg;
    Colour bg;  // none: transparent, the parent shows through
    std::string tooltip;
    Align align = Align::left;
    bool visible = true;
    std::vector<std::string> items;  // lists only
    // Display boxes whose text is fitted (T_Show, T_Memory): the smallest size, and what stays
    // free inside the box on the left and the right (twips). No floor: drawn as a plain label.
    double fit_floor = 0;
    int fit_left = 0, fit_right = 0;
};

// Every control of the window, bottom of the stacking order first.
const std::vector<ControlRow>& main_window_controls();
// The information area lies right of the keypad part, beyond the narrow width.
inline constexpr int kInformationAreaLeft = 6840;
inline bool in_information_area(const ControlRow& row) {
    return row.left >= kInformationAreaLeft;
}
// The row of a control by name; nullptr when there is none.
const ControlRow* find_control(const std::string& name);

// A key of the row that may follow the keypad's grid; its place in that row is its column.
struct ExtraKey {
    const char* name;
    const char* caption;
    Font font;
    const char* tooltip = "";
};
// The keys the extra row holds: the tax keys.
std::span<const ExtraKey> extra_row_keys();
// main_window_controls() with `keys` in a row of their own below the grid (at most one per
// column): what lies below the grid's last row moves down by one row, and the strips and panels
// that reach its bottom from above grow by as much. No keys, no row: the table unchanged.
std::vector<ControlRow> controls_with_extra_row(std::span<const ExtraKey> keys);

// The form's size in twips.
struct FormSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const FormSize&, const FormSize&) = default;
};
// The size the design gives a form holding `rows`: as wide as its information area and as high
// as its lowest key, each with the margin the design leaves beyond them.
FormSize design_size(std::span<const ControlRow> rows);

}  // namespace abacor::layout
