// Font families the layout names that Linux desktops lack, and the faces that give every Han
// character its Simplified Chinese shape in any locale. Set up before any widget exists.
#pragma once

#include <QFont>
#include <QStringList>

namespace abacor {

// Qt emboldens a regular face only below 64 px unless told otherwise; the bold symbols drawn
// from the regular face stay bold at any scale. It sets an environment variable: call it before
// any thread starts (register_font_substitutions calls it too, for programs that did not).
void allow_synthetic_bold_at_any_size();

// 宋体/SimSun, Tahoma and Arial fall back to installed look-alikes; the real fonts win where
// they exist. Han characters in the Western faces come from a Simplified Chinese face, not from
// whichever face the locale's fallback order would pick.
void register_font_substitutions();

// The first installed of `families` and their substitutes, alone: a font naming one installed
// family loads that face without asking fontconfig for fallbacks, which it does only when a
// glyph is missing. `families` as they are when none is installed.
QStringList exact_families(const QStringList& families);

// The platform's default dialog font for every control that names none (tooltips, menus and
// message boxes too): 9 pt from a Simplified Chinese face, unshaped, so no locale's OpenType
// language forms (Japanese under ja_JP) reach the glyphs.
QFont dialog_font();

// 宋体 bold for symbols (＋ － × ÷ ＝ → ∨), `font` at its size in a Simplified Chinese sans face:
// the serif stand-in draws these as hairlines even in bold, so captions of symbols only take a
// sans face with a heavy stroke. Where that face has a separate bold file, its regular face is
// drawn emboldened.
QFont bold_symbol_font(QFont font);

// The first installed Simplified Chinese sans face, named exactly.
QStringList chinese_families();

// `family` (or its first installed substitute) for Western text, then the Simplified Chinese face
// for the Han characters among it, both named exactly.
QStringList with_chinese_face(const QString& family);

}  // namespace abacor
