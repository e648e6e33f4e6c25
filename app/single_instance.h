// One calculator per user session and display. The first start holds a lock in the runtime
// folder and listens on a local socket beside it; a later start finds it there, asks it to
// come forward and ends. A lock whose holder died (kill -9, a crash) is taken over.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace abacor {

// The file name both starts use: the same runtime folder and display give the same name, and
// a test's private X server or another user's session another one.
QString instance_name(const QString& runtime_dir, const QString& display,
                      const QString& wayland_display);

// The one request a later start sends, and what the running one answers once it acted on it.
inline constexpr char kShowRequest[] = "show\n";
inline constexpr char kShowAnswer[] = "ok\n";

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Outcome {
        first,      // this start runs the calculator and answers later starts
        forwarded,  // another one runs and was asked to come forward: end now
        alone,      // neither a lock nor the running one could be had: run without answering
    };

    // `folder` empty: the runtime folder of the platform.
    explicit SingleInstance(QString folder = {});
    ~SingleInstance() override;

    Outcome claim();
    QString socket_path() const;

  signals:
    // A later start asked for the calculator.
    void showRequested();

  private:
    bool ask_running_one() const;
    void listen();
    void accept_connections();
    void read_request(int connection);

    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    int listener_ = -1;
    QSocketNotifier* listener_notifier_ = nullptr;
};

}  // namespace abacor
