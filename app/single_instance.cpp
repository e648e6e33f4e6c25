#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/platform/start_platform.h"

namespace abacor {
namespace {

constexpr int kRetryMs = 50;

// An X display as libxcb reads it, [host]:display[.screen], down to what tells displays apart:
// no screen, and no host when it is the local one ("" or "unix"). Anything else as it is.
QString x_display_identity(const QString& display) {
    const auto digits = [](QStringView text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    };
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return display;
    const QStringView rest = QStringView(display).mid(colon + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QStringView number = dot < 0 ? rest : rest.left(dot);
    bool fits = false;
    const uint value = number.toUInt(&fits);
    if (!digits(number) || !fits || (dot >= 0 && !digits(rest.mid(dot + 1)))) return display;
    QString host = display.left(colon).toLower();
    if (host == QLatin1String("unix")) host.clear();
    return host + QLatin1Char(':') + QString::number(value);
}

}  // namespace

QString display_identity(const QString& display, const QString& wayland_display,
                         const QString& runtime_dir) {
    // libwayland finds a relative name in the runtime folder.
    QString wayland = wayland_display;
    if (!wayland.isEmpty() && !QDir::isAbsolutePath(wayland) && !runtime_dir.isEmpty())
        wayland = runtime_dir + QLatin1Char('/') + wayland;
    if (QDir::isAbsolutePath(wayland)) wayland = QDir::cleanPath(wayland);
    return QStringLiteral("x11 %1\nwayland %2").arg(x_display_identity(display), wayland);
}

QString instance_name(const QString& display_identity, const QByteArray& machine_id) {
    const QByteArray identity = display_identity.toUtf8() + '\n' + machine_id;
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    return QStringLiteral("abacor-") + QString::fromLatin1(digest.toHex().left(16));
}

QString instance_folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && is_own_folder(QDir::cleanPath(runtime)))
        return QDir::cleanPath(runtime);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir::isAbsolutePath(data)) return {};
    const QString folder = QDir::cleanPath(data);
    // Made earlier under a umask of 002 (a group of the user's own), it is open to the group;
    // a stranger's socket is never asked anyway (only a socket and a peer of this user's are).
    if (!make_private_folder(folder) || !is_own_folder(folder, /*group_may_write=*/true)) return {};
    return folder;
}

SingleInstance::SingleInstance(QString folder, std::chrono::milliseconds wait_for_running)
    : folder_(std::move(folder)), wait_for_running_(wait_for_running) {
    if (folder_.isEmpty()) folder_ = instance_folder();
    name_ = instance_name(
        display_identity(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                         qEnvironmentVariable("XDG_RUNTIME_DIR")),
        QSysInfo::machineUniqueId());
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socket_path() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
}

QString SingleInstance::lock_path() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

SingleInstance::Outcome SingleInstance::claim() {
    if (folder_.isEmpty()) return Outcome::alone;
    const std::unique_ptr<InstancePlace> place =
        instance_place(folder_, name_ + QStringLiteral(".lock"), name_ + QStringLiteral(".socket"));
    const QDeadlineTimer deadline(wait_for_running_);
    while (true) {
        // Asked first: a running one whose lock file was removed still answers.
        if (place->ask(kShowRequest, deadline) == kShowAnswer) return Outcome::forwarded;
        LockAttempt attempt = place->take_lock();
        switch (attempt.result) {
            case LockAttempt::Result::taken:
                lock_ = std::move(attempt.lock);
                listen();
                return Outcome::first;
            case LockAttempt::Result::failed:
                return Outcome::alone;
            case LockAttempt::Result::held:
                break;
        }
        // The holder may be starting up and not listening yet, busy, or just ending.
        if (!place->reachable()) return Outcome::alone;
        if (deadline.hasExpired()) {
            // Better a second calculator than none behind one that may never answer.
            std::fprintf(stderr,
                         "abacor: the running calculator did not answer within %lld ms; this "
                         "one runs on its own\n",
                         static_cast<long long>(wait_for_running_.count()));
            return Outcome::alone;
        }
        QThread::msleep(kRetryMs);
    }
}

void SingleInstance::listen() {
    lock_->listen(
        [](const QByteArray& request) {
            // Only the one request is acted on; whatever else a start sends is ignored.
            return request == kShowRequest ? QByteArray(kShowAnswer) : QByteArray();
        },
        [this] { emit showRequested(); });
}

}  // namespace abacor
