// Reads the clipboard's (or the primary selection's) text without ever making the UI thread wait
// on another program: where the display server offers a reader of its own (X11) the reads run in
// a worker, each with a time limit and a size limit, and a large transfer is finished there so
// its owner is freed; elsewhere the clipboard lives in this process and Qt reads it at once.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "mainwin/platform/selection_reader.h"

namespace abacor {

class ClipboardReader : public QObject {
    Q_OBJECT
  public:
    // Runs on this object's thread with what was read: at most the bytes asked for (cut at a
    // whole character), whether the owner had more, and whether it answered at all.
    using Done = std::function<void(const SelectionText& text)>;

    explicit ClipboardReader(QObject* parent = nullptr);
    ~ClipboardReader() override;

    // Starts a read and returns at once; reads run one after another in the order asked.
    void request(Selection selection, std::size_t max_bytes, std::chrono::milliseconds timeout,
                 Done done);

    // How long an owner may take to finish sending what nobody needs any more.
    static constexpr std::chrono::milliseconds kFinishTimeout{3000};

  private:
    struct Job {
        std::uint64_t id;
        Selection selection;
        std::size_t max_bytes;
        std::chrono::milliseconds timeout;
    };
    void deliver(std::uint64_t id, const SelectionText& text);
    void worker_loop();

    std::map<std::uint64_t, Done> waiting_;  // UI thread only
    std::uint64_t next_id_ = 0;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
};

}  // namespace abacor
