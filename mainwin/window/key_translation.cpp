#include "mainwin/window/key_translation.h"

#include <string>

#include "engine/key_table.h"

namespace abacor {

char16_t typed_character(int qt_key, const QString& text) {
    if (text.size() == 1) return text.at(0).unicode();
    // Some platforms (and synthetic events) carry no text for these two.
    if (text.isEmpty()) {
        if (qt_key == Qt::Key_Backspace) return u'\b';
        if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) return u'\r';
    }
    return 0;
}

int modifier_mask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= 1;
    if (modifiers & Qt::ControlModifier) mask |= 2;
    if (modifiers & Qt::AltModifier) mask |= 4;
    return mask;
}

namespace {

struct KeyCode {
    int qt_key;
    int code;         // on the main keyboard
    int keypad_code;  // on the numeric keypad (0: same as code)
};

// Keys without a letter, digit or function-key number.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8, 0},    {Qt::Key_Tab, 9, 0},         {Qt::Key_Backtab, 9, 0},
    {Qt::Key_Clear, 12, 0},       {Qt::Key_Return, 13, 0},     {Qt::Key_Enter, 13, 0},
    {Qt::Key_Shift, 16, 0},       {Qt::Key_Control, 17, 0},    {Qt::Key_Alt, 18, 0},
    {Qt::Key_Pause, 19, 0},       {Qt::Key_CapsLock, 20, 0},   {Qt::Key_Escape, 27, 0},
    {Qt::Key_Space, 32, 0},       {Qt::Key_PageUp, 33, 0},     {Qt::Key_PageDown, 34, 0},
    {Qt::Key_End, 35, 0},         {Qt::Key_Home, 36, 0},       {Qt::Key_Left, 37, 0},
    {Qt::Key_Up, 38, 0},          {Qt::Key_Right, 39, 0},      {Qt::Key_Down, 40, 0},
    {Qt::Key_Insert, 45, 0},      {Qt::Key_Delete, 46, 0},     {Qt::Key_NumLock, 144, 0},
    {Qt::Key_ScrollLock, 145, 0}, {Qt::Key_Asterisk, 56, 106}, {Qt::Key_Plus, 187, 107},
    {Qt::Key_Minus, 189, 109},    {Qt::Key_Period, 190, 110},  {Qt::Key_Slash, 191, 111},
    {Qt::Key_Equal, 187, 0},      {Qt::Key_Comma, 188, 0},
};

}  // namespace

int virtual_key_code(int qt_key, Qt::KeyboardModifiers modifiers) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        return (keypad ? 96 : '0') + (qt_key - Qt::Key_0);
    }
    for (const KeyCode& k : kKeyCodes) {
        if (k.qt_key == qt_key) return keypad && k.keypad_code != 0 ? k.keypad_code : k.code;
    }
    return 0;
}

bool is_routed_character(char16_t character) {
    // Gathered once: this runs on every key press.
    static const std::u16string routed = [] {
        std::u16string all;
        for (const KeySpec& key : key_table()) all += key.characters;
        return all;
    }();
    return character != 0 && routed.find(character) != std::u16string::npos;
}

}  // namespace abacor
