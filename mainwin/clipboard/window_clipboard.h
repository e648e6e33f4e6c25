// The window's side of the clipboard: auto-copy's writes, capture's reads, and the paste that
// holds keys back until its read is done.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "mainwin/clipboard/clipboard_capture.h"
#include "mainwin/clipboard/clipboard_reader.h"
#include "mainwin/clipboard/paste_gate.h"
#include "mainwin/clipboard/result_copier.h"

namespace abacor {

class WindowClipboard {
  public:
    // `refused`: a copy or a paste that could not be made (the window flashes its display);
    // `captured` and `capture_on` as ClipboardCapture's tick and still-on.
    WindowClipboard(std::function<void()> refused,
                    std::function<void(const std::string& text)> captured,
                    std::function<bool()> capture_on);

    // Auto-copy: batched, the last text of a burst wins.
    void write_result(const QString& text) { copier_.write(text); }
    // Writes what auto-copy still holds, so that nothing older lands after what follows.
    void flush() { copier_.flush(); }
    // A copy the user asked for: after any waiting auto-copy, at once.
    void copy_now(const QString& text);

    // Reads the clipboard for a paste, off the UI thread and never waiting on its owner; keys
    // wait at the gate meanwhile. `take` gets a text the read delivered whole.
    void paste(std::function<void(const std::string& text)> take);
    PasteGate& gate() noexcept { return gate_; }

    ClipboardCapture& capture() noexcept { return capture_; }

  private:
    std::function<void()> refused_;
    ClipboardReader reader_;
    ResultCopier copier_;
    ClipboardCapture capture_;
    PasteGate gate_;
};

}  // namespace abacor
