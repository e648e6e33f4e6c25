#include "mainwin/tape/tape_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace abacor {

TapeStore::TapeStore(QString folder) : folder_(std::move(folder)) {}

QString TapeStore::folder() const {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder_;
}

QString TapeStore::file_path() const {
    return QDir(folder()).filePath(QStringLiteral("tape.txt"));
}

TapeFileContents TapeStore::load() {
    const QString path = file_path();
    const QFileInfo info(path);
    if (!info.exists()) return {};
    TapeFileContents contents;
    // Only a plain file is opened: a pipe or a device there would block or never end.
    QFile file(path);
    if (info.isFile() && !info.isSymLink() && file.open(QIODevice::ReadOnly)) {
        const qint64 size = file.size();
        const bool cut = size > static_cast<qint64>(kTapeFileLimit);
        if (cut) file.seek(size - static_cast<qint64>(kTapeFileLimit));
        const QByteArray bytes = file.read(static_cast<qint64>(kTapeFileLimit));
        file.close();
        contents = read_tape_file(std::string_view(bytes.constData(), bytes.size()), cut);
    } else {
        contents.damaged = true;
    }
    if (contents.damaged) {
        // Kept for whoever wants to look at it; the next save writes a sound file in its place.
        const QString aside = path + QStringLiteral(".bad");
        QFile::remove(aside);
        QFile::rename(path, aside);
    }
    return contents;
}

bool TapeStore::save(const std::deque<TapeEntry>& entries) {
    if (!QDir().mkpath(folder())) return false;
    const QString path = file_path();
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.isSymLink())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string bytes = write_tape_file(entries);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace abacor
