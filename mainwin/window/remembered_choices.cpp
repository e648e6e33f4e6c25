#include "mainwin/window/remembered_choices.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "mainwin/tape/private_files.h"

namespace abacor {
namespace {

// ~/.config/Abacor/abacor.conf on Linux, the registry on Windows, a plist on macOS.
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Abacor"),
                     QStringLiteral("abacor"));
}

const QString kGroupingKey = QStringLiteral("display/grouping");
const QString kReadoutKey = QStringLiteral("voice/readout");

// Only a stored true counts: anything else written into the file by hand is off.
bool stored_true(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    return value.typeId() == QMetaType::Bool ? value.toBool()
                                             : value.toString() == QStringLiteral("true");
}

}  // namespace

RememberedChoices read_remembered_choices() {
    const QSettings store = settings();
    RememberedChoices choices;
    choices.grouping = stored_true(store, kGroupingKey);
    choices.readout = stored_true(store, kReadoutKey);
    return choices;
}

void write_remembered_choices(const RememberedChoices& choices) {
    QSettings store = settings();
    // Made the user's alone before Qt writes it: Qt's save keeps the mode of the file it replaces.
    const QString path = store.fileName();
    if (private_files::make_folder(QFileInfo(path).path())) private_files::ensure_file(path);
    store.setValue(kGroupingKey, choices.grouping);
    store.setValue(kReadoutKey, choices.readout);
    store.sync();
}

}  // namespace abacor
