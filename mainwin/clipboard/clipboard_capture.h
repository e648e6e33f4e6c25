// Capture's clipboard reads: the tick, a second apart, and one read after each change of the
// clipboard, none in between.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace abacor {

class ClipboardReader;
class ResultCopier;

class ClipboardCapture : public QObject {
  public:
    // `tick` gets the clipboard's text on every tick that has it; `still_on` tells whether
    // capture is on when a read comes back late.
    ClipboardCapture(ClipboardReader& reader, ResultCopier& copier,
                     std::function<void(const std::string& text)> tick,
                     std::function<bool()> still_on, QObject* parent = nullptr);

    // Nothing sets its interval after construction, so a test may shorten it.
    QTimer& timer() noexcept { return timer_; }
    void set_running(bool on);

  private:
    void tick();

    ClipboardReader& reader_;
    ResultCopier& copier_;
    std::function<void(const std::string&)> tick_;
    std::function<bool()> still_on_;
    QTimer timer_;
    std::string text_;   // what the last read found
    bool stale_ = true;  // the clipboard changed since, or that read had no answer
    bool reading_ = false;
    bool gave_up_ = false;  // the last read had no answer
};

}  // namespace abacor
