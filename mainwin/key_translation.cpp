#include "mainwin/key_translation.h"

#include <string_view>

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

int virtual_key_code(int qt_key, Qt::KeyboardModifiers modifiers) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        return (keypad ? 96 : '0') + (qt_key - Qt::Key_0);
    }
    switch (qt_key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
        case Qt::Key_Clear: return 12;
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_NumLock: return 144;
        case Qt::Key_ScrollLock: return 145;
        case Qt::Key_Asterisk: return keypad ? 106 : 56;
        case Qt::Key_Plus: return keypad ? 107 : 187;
        case Qt::Key_Minus: return keypad ? 109 : 189;
        case Qt::Key_Period: return keypad ? 110 : 190;
        case Qt::Key_Slash: return keypad ? 111 : 191;
        case Qt::Key_Equal: return 187;
        case Qt::Key_Comma: return 188;
        default: return 0;
    }
}

bool is_routed_character(char16_t character) {
    constexpr std::u16string_view routed = u"\b\r*+-./0123456789=";
    return character != 0 && routed.find(character) != std::u16string_view::npos;
}

}  // namespace abacor
