#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cstring>

namespace abacor {
namespace {

constexpr int kAskForMs = 800;         // the later start is gone within a second
constexpr int kAnswerWithinMs = 2000;  // a connection that says nothing is dropped
constexpr qsizetype kLongestRequest = 64;

}  // namespace

QString instance_name(const QString& runtime_dir, const QString& display,
                      const QString& wayland_display) {
    const QByteArray identity =
        (runtime_dir + QLatin1Char('\n') + display + QLatin1Char('\n') + wayland_display).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    return QStringLiteral("abacor-") + QString::fromLatin1(digest.toHex().left(16));
}

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    name_ = instance_name(folder_, qEnvironmentVariable("DISPLAY"),
                          qEnvironmentVariable("WAYLAND_DISPLAY"));
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) answer(socket);
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socket_path() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
}

SingleInstance::Outcome SingleInstance::claim() {
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) return Outcome::alone;
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(name_ + QStringLiteral(".lock")));
    // Not stale by age: a calculator runs for weeks. A holder that is no longer running is
    // found out by QLockFile itself, and its lock removed.
    lock_->setStaleLockTime(0);
    const QDeadlineTimer deadline(kAskForMs);
    while (true) {
        if (lock_->tryLock(0)) {
            listen();
            return Outcome::first;
        }
        if (lock_->error() != QLockFile::LockFailedError) break;  // a folder we cannot write
        if (ask_running_one()) return Outcome::forwarded;
        // The holder may be starting up and not listening yet, or just ending.
        if (deadline.hasExpired()) break;
        QThread::msleep(50);
    }
    lock_.reset();
    return Outcome::alone;
}

bool SingleInstance::ask_running_one() const {
    QLocalSocket socket;
    socket.connectToServer(socket_path());
    if (!socket.waitForConnected(200)) return false;
    socket.write(kShowRequest, static_cast<qint64>(std::strlen(kShowRequest)));
    if (!socket.waitForBytesWritten(200)) return false;
    QByteArray answer;
    const QDeadlineTimer deadline(400);
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
        answer += socket.read(kLongestRequest);
    }
    return answer == kShowAnswer;
}

void SingleInstance::listen() {
    // A socket file left by a holder that died would refuse the listen.
    QLocalServer::removeServer(socket_path());
    server_.listen(socket_path());
}

void SingleInstance::answer(QLocalSocket* socket) {
    socket->setParent(this);
    QTimer::singleShot(kAnswerWithinMs, socket, &QLocalSocket::deleteLater);
    connect(socket, &QLocalSocket::disconnected, socket, &QLocalSocket::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QByteArray request = socket->property("request").toByteArray();
        request += socket->read(kLongestRequest);
        socket->setProperty("request", request);
        if (!request.contains('\n') && request.size() < kLongestRequest) return;
        // Only the one request is acted on; whatever else a start sends is ignored.
        if (request == kShowRequest) {
            socket->write(kShowAnswer, static_cast<qint64>(std::strlen(kShowAnswer)));
            socket->flush();
            emit showRequested();
        }
        socket->disconnectFromServer();
    });
}

}  // namespace abacor
