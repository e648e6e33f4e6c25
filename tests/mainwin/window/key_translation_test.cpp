// Qt keys in the terms of the engine's key tables.
#include "mainwin/window/key_translation.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/key_table.h"

namespace abacor {
namespace {

TEST(KeyTranslation, TypedCharacters) {
    EXPECT_EQ(typed_character(Qt::Key_5, "5"), u'5');
    EXPECT_EQ(typed_character(Qt::Key_Plus, "+"), u'+');
    EXPECT_EQ(typed_character(Qt::Key_Period, "."), u'.');  // also the keypad point
    // Keys that arrive without text still type their control character.
    EXPECT_EQ(typed_character(Qt::Key_Backspace, ""), u'\b');
    EXPECT_EQ(typed_character(Qt::Key_Return, ""), u'\r');
    EXPECT_EQ(typed_character(Qt::Key_Enter, ""), u'\r');
    EXPECT_EQ(typed_character(Qt::Key_F1, ""), 0);
    EXPECT_EQ(typed_character(Qt::Key_A, "ab"), 0);  // composed text is not one character
}

TEST(KeyTranslation, VirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_B, Qt::ShiftModifier, 66},  // upper and lower case give the same code
        {Qt::Key_Z, Qt::NoModifier, 90},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F4, Qt::AltModifier, 115},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Delete, Qt::KeypadModifier, 46},  // keypad Delete with Num Lock off
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtual_key_code(c.key, c.modifiers), c.code) << "Qt key " << c.key;
    }
}

TEST(KeyTranslation, ModifierMaskIsShiftCtrlAlt) {
    EXPECT_EQ(modifier_mask(Qt::NoModifier), 0);
    EXPECT_EQ(modifier_mask(Qt::ShiftModifier), 1);
    EXPECT_EQ(modifier_mask(Qt::ControlModifier), 2);
    EXPECT_EQ(modifier_mask(Qt::AltModifier), 4);
    EXPECT_EQ(modifier_mask(Qt::ControlModifier | Qt::ShiftModifier), 3);
    EXPECT_EQ(modifier_mask(Qt::KeypadModifier | Qt::MetaModifier), 0);
}

TEST(KeyTranslation, RoutedCharactersAreTheKeyTablesTypedCharacters) {
    std::set<char16_t> typed;
    for (const KeySpec& key : key_table())
        typed.insert(key.characters.begin(), key.characters.end());
    ASSERT_FALSE(typed.empty());
    // Every UTF-16 unit, 0 (no character) among them.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const auto unit = static_cast<char16_t>(c);
        EXPECT_EQ(is_routed_character(unit), typed.contains(unit)) << int(c);
    }
}

}  // namespace
}  // namespace abacor
