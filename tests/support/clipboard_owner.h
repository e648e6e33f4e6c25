// Runs the test clipboard owner (clipboard_owner.cpp) for the life of the object.
#pragma once

#include <QProcess>
#include <QStringList>

namespace abacor::testing {

class ClipboardOwner {
  public:
    // `arguments` as the program takes them, e.g. {"hang"} or {"incr", "10485760"}.
    explicit ClipboardOwner(const QStringList& arguments) {
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QStringLiteral(ABACOR_CLIPBOARD_OWNER), arguments);
        ready_ = process_.waitForReadyRead(5000) && process_.readLine().trimmed() == "ready";
    }
    ~ClipboardOwner() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool ready() const { return ready_; }

  private:
    QProcess process_;
    bool ready_ = false;
};

}  // namespace abacor::testing
