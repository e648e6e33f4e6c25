// The program speaks Simplified Chinese whatever the locale: its fonts, Qt's own standard texts
// (the buttons of message boxes, the context menus of text boxes) and its names.
#pragma once

namespace abacor {

// Right after the QApplication exists and before any window: font substitutions, the default
// font, Qt's Simplified Chinese translations (missing ones leave Qt's English texts), the
// application's class name. Changes neither the process locale nor number formatting.
void set_up_chinese_texts();

}  // namespace abacor
