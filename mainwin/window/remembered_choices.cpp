#include "mainwin/window/remembered_choices.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cassert>

#include "mainwin/platform/files.h"
#include "mainwin/window/abacor_window.h"

namespace abacor {
namespace {

// ~/.config/Abacor/abacor.conf on Linux, the registry on Windows, a plist on macOS.
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Abacor"),
                     QStringLiteral("abacor"));
}

// Only a stored true or false counts: anything else written into the file by hand is the
// default.
bool stored_choice(const QSettings& store, const RememberedChoice& row) {
    const QVariant value = store.value(QString::fromLatin1(row.key));
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString();
    if (text == QStringLiteral("true")) return true;
    if (text == QStringLiteral("false")) return false;
    return row.on_by_default;
}

}  // namespace

std::span<const RememberedChoice> remembered_choice_rows() {
    // A friend of the window: the rows name what applies each choice, which only it may call.
    static constexpr std::array kRows{
        RememberedChoice{"display/grouping", "数字分组(&G)", &RememberedChoices::grouping, false,
                         &Abacor::apply_grouping, nullptr},
        RememberedChoice{"voice/readout", "结果朗读(&R)", &RememberedChoices::readout, false,
                         &Abacor::apply_readout, nullptr},
        // Offered once the row has keys; a choice kept before then holds.
        RememberedChoice{"display/extra_row", "扩展键行(&E)", &RememberedChoices::extra_row, false,
                         &Abacor::apply_extra_row, &Abacor::has_extra_row},
    };
    return kRows;
}

const RememberedChoice& remembered_choice_row(bool RememberedChoices::*field) {
    const auto rows = remembered_choice_rows();
    const auto row = std::ranges::find(rows, field, &RememberedChoice::field);
    assert(row != rows.end());
    return *row;
}

RememberedChoices read_remembered_choices() {
    const QSettings store = settings();
    RememberedChoices choices;
    for (const RememberedChoice& row : remembered_choice_rows())
        choices.*row.field = stored_choice(store, row);
    return choices;
}

void write_remembered_choices(const RememberedChoices& choices) {
    QSettings store = settings();
    // Made the user's alone before Qt writes it: Qt's save keeps the mode of the file it replaces.
    const QString path = store.fileName();
    if (files::make_private_folder(QFileInfo(path).path())) files::ensure_private_file(path);
    for (const RememberedChoice& row : remembered_choice_rows())
        store.setValue(QString::fromLatin1(row.key), choices.*row.field);
    store.sync();
}

}  // namespace abacor
