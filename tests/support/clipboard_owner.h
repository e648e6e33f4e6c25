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
    // How many requests for its text it has answered so far.
    int served() {
        read_notes();
        return served_;
    }
    // How many requests of any kind it has taken up so far, answered or not.
    int asked() {
        read_notes();
        return asked_;
    }

  private:
    void read_notes() {
        while (process_.canReadLine() || process_.waitForReadyRead(0)) {
            if (!process_.canReadLine()) continue;
            const QByteArray note = process_.readLine().trimmed();
            if (note == "served") ++served_;
            if (note == "asked") ++asked_;
        }
    }

    QProcess process_;
    bool ready_ = false;
    int served_ = 0;
    int asked_ = 0;
};

}  // namespace abacor::testing
