// Reads the clipboard's text for capture without ever making the UI thread wait on another
// program: on X11 the read runs in a worker over its own connection, with a deadline.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace abacor {

class ClipboardReader : public QObject {
    Q_OBJECT
  public:
    using Done = std::function<void(const std::string& utf8_text)>;

    explicit ClipboardReader(QObject* parent = nullptr);
    ~ClipboardReader() override;

    // Starts a read and returns at once; `done` runs later on this object's thread with the
    // text ("" for no text or no answer). While an earlier read is still out, returns false and
    // drops `done`.
    bool request(Done done);
    bool busy() const noexcept { return busy_; }

    // How long the worker waits for a clipboard owner.
    static constexpr std::chrono::milliseconds kOwnerTimeout{500};

  private:
    void deliver(const std::string& text);
    void start_worker();
    void worker_loop();

    Done done_;
    bool busy_ = false;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool job_ = false;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
};

}  // namespace abacor
