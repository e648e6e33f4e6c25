// Writes the program icon into an icon theme tree, DIR/NxN/apps/ID.png for every size that
// desktops ask for, from the same drawing as the window and tray icon.
// Usage: abacor-render-icons DIR ID
#include <QDir>
#include <QString>
#include <cstdio>

#include "mainwin/art/pictures.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("Usage: abacor-render-icons DIR ID\n", stderr);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString id = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = root.filePath(folder + QLatin1Char('/') + id + QStringLiteral(".png"));
        if (!root.mkpath(folder) || !abacor::program_icon_image(size).save(path, "PNG")) {
            std::fprintf(stderr, "abacor-render-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
