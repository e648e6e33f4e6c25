// Auto-copy's writes: the results put on the clipboard, batched over a burst of keys and tried
// once more where the window system can refuse the selection.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace abacor {

class ResultCopier : public QObject {
  public:
    // `refused` runs when a result could not be put on the clipboard even the second time.
    explicit ResultCopier(std::function<void()> refused, QObject* parent = nullptr);

    // Only the last text written before the event loop is free again reaches the clipboard.
    void write(const QString& text);
    // Puts the waiting text on the clipboard now, if one is waiting.
    void flush();

  private:
    std::function<void()> refused_;
    std::optional<QString> pending_;
    bool retried_ = false;  // the last result's write is being tried a second time
};

}  // namespace abacor
