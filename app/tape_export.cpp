#include "app/tape_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include "engine/tape.h"
#include "mainwin/platform/files.h"
#include "mainwin/tape/tape_paper.h"

namespace abacor {
namespace {

enum class Format { text, csv, pdf, unknown };

Format format_of(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("txt")) return Format::text;
    if (suffix == QLatin1String("csv")) return Format::csv;
    if (suffix == QLatin1String("pdf")) return Format::pdf;
    return Format::unknown;
}

TapeExport fail(HelpLanguage language, const std::string& english, const std::string& chinese) {
    const bool zh = language == HelpLanguage::chinese;
    return {1, (zh ? "abacor：" + chinese : "abacor: " + english) + "\n"};
}

// The tape as the file holds it, read only: as far as it makes sense, the newest part of a file
// too large to read whole.
std::deque<TapeEntry> read_tape(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    const bool cut = size > static_cast<qint64>(kTapeFileLimit);
    if (cut) file.seek(size - static_cast<qint64>(kTapeFileLimit));
    const QByteArray bytes = file.read(static_cast<qint64>(kTapeFileLimit));
    const TapeFileContents contents = read_tape_file(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), cut);
    return std::deque<TapeEntry>(contents.entries.begin(), contents.entries.end());
}

}  // namespace

bool is_calendar_day(const std::string& day) noexcept {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (day[i] < '0' || day[i] > '9') return false;
    }
    const int year = std::stoi(day.substr(0, 4));
    const int month = std::stoi(day.substr(5, 2));
    const int date = std::stoi(day.substr(8, 2));
    if (month < 1 || month > 12 || date < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return date <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

TapeExport save_tape(const std::string& file, const std::string& day, HelpLanguage language,
                     const std::string& folder) {
    const QString path = QString::fromLocal8Bit(file.c_str());
    const Format format = format_of(path);
    if (format == Format::unknown) {
        return fail(language, "'" + file + "': the file's name must end in .txt, .csv or .pdf",
                    "'" + file + "'：文件名须以 .txt、.csv 或 .pdf 结尾");
    }
    if (!day.empty() && !is_calendar_day(day)) {
        return fail(language, "'" + day + "' is no day: write it YYYY-MM-DD",
                    "'" + day + "' 不是日期，应写成 年-月-日（如 2026-12-13）");
    }
    const QString data = folder.empty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : QString::fromLocal8Bit(folder.c_str());
    std::deque<TapeEntry> entries = read_tape(QDir(data).filePath(QStringLiteral("tape.txt")));
    if (!day.empty()) {
        entries = tape_day(entries, day);
        if (entries.empty()) {
            return fail(language, "the tape has nothing on " + day,
                        "计算记录中没有 " + day + " 的记录");
        }
    }
    std::string bytes;
    switch (format) {
        case Format::text:
            bytes = tape_plain_text(entries);
            break;
        case Format::csv:
            bytes = tape_csv(entries);
            break;
        default: {
            // Fonts need an application object; no display is needed for a PDF.
            if (QGuiApplication::instance() == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
            int argc = 1;
            char name[] = "abacor";
            char* argv[] = {name, nullptr};
            const QGuiApplication* app =
                QGuiApplication::instance() == nullptr ? new QGuiApplication(argc, argv) : nullptr;
            const QByteArray pdf =
                tape_pdf(entries, day.empty() ? QString() : QString::fromStdString(day));
            bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
            delete app;
        }
    }
    if (!files::write_private_file(path, bytes)) {
        return fail(language, "cannot write '" + file + "'", "无法写入 '" + file + "'");
    }
    return {};
}

}  // namespace abacor
