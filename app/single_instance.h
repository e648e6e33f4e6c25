// One calculator per user session and display. The first start holds a lock in the runtime
// folder and listens on a local socket beside it; a later start finds it there, asks it to
// come forward and ends. The system lets go of the lock however its holder ends (kill -9, a
// crash): a file left behind, whatever it holds, stops no one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

namespace abacor {

class InstanceLock;

// What tells one display from another, whatever the spelling: ":0", ":0.0", "unix:0" and
// "unix:0.0" are one X display, "localhost:10.0" (forwarded) another than ":10"; a Wayland
// display named relative to the runtime folder is the same as its absolute path.
QString display_identity(const QString& display, const QString& wayland_display,
                         const QString& runtime_dir);

// The file name of the lock and socket: one per display, and per machine, since the data
// folder they fall back to may be shared between machines.
QString instance_name(const QString& display_identity, const QByteArray& machine_id);

// Where the lock and socket go: the session's runtime folder when it is a folder of this
// user's that no one else can change, else the data folder, new folders made private. Empty
// when neither can be had.
QString instance_folder();

// The one request a later start sends, and what the running one answers once it acted on it.
inline constexpr char kShowRequest[] = "show\n";
inline constexpr char kShowAnswer[] = "ok\n";

// How long a later start waits for a running calculator that holds the lock but does not
// answer. It answers from its event loop, which its own start-up (a font cache built on the
// first start) or a machine deep in swap can keep busy for seconds; past this the user would
// rather have a calculator than wait on one that may never answer.
inline constexpr std::chrono::milliseconds kWaitForRunning{10000};

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Outcome {
        first,      // this start runs the calculator and answers later starts
        forwarded,  // another one runs and was asked to come forward: end now
        alone,      // no lock could be had, or its holder never answered: run without answering
    };

    // `folder` empty: instance_folder().
    explicit SingleInstance(QString folder = {},
                            std::chrono::milliseconds wait_for_running = kWaitForRunning);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome claim();
    QString socket_path() const;
    QString lock_path() const;

  signals:
    // A later start asked for the calculator.
    void showRequested();

  private:
    void listen();

    QString folder_;
    QString name_;
    std::chrono::milliseconds wait_for_running_;
    std::unique_ptr<InstanceLock> lock_;
};

}  // namespace abacor
