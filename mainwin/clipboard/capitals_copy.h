// Ctrl+D: an amount in capitals (人民币…) onto the clipboard, and the lines that tell of it.
#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace abacor {

class WindowClipboard;

// The capitals of `number` with their notes (rounded, negative), or why there are none; empty
// when `number` is no number at all.
QString capitals_note(std::string_view number);

// The capitals of `number` onto the clipboard, told in a tip under `near`: what was copied and
// whether it was rounded, or why nothing was.
void copy_capitals(std::string_view number, QWidget* near, WindowClipboard& clipboard);

}  // namespace abacor
