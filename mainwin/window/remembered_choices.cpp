#include "mainwin/window/remembered_choices.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <array>

#include "mainwin/platform/files.h"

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
    static constexpr std::array kRows{
        RememberedChoice{"display/grouping", "数字分组(&G)", &RememberedChoices::grouping, false,
                         false},
        RememberedChoice{"display/padding", "补足小数位(&P)", &RememberedChoices::padding, false,
                         false},
        RememberedChoice{"voice/readout", "结果朗读(&R)", &RememberedChoices::readout, false,
                         false},
        RememberedChoice{"display/tax_keys", "显示税率键(&T)", &RememberedChoices::extra_row, false,
                         true},
        RememberedChoice{"kept/on", "记住设置(&M)", &RememberedChoices::remember, false, false},
    };
    return kRows;
}

RememberedChoices read_remembered_choices() {
    const QSettings store = settings();
    RememberedChoices choices;
    for (const RememberedChoice& row : remembered_choice_rows())
        choices.*row.field = stored_choice(store, row);
    // Checked by the engine when it is put into effect: a rate it refuses leaves 13.
    const QVariant rate = store.value(QStringLiteral("tax/rate"));
    if (rate.isValid()) choices.tax_rate = rate.toString().left(64).toStdString();
    return choices;
}

void write_remembered_choices(const RememberedChoices& choices) {
    QSettings store = settings();
    // Made the user's alone before Qt writes it: Qt's save keeps the mode of the file it replaces.
    const QString path = store.fileName();
    if (files::make_private_folder(QFileInfo(path).path())) files::ensure_private_file(path);
    for (const RememberedChoice& row : remembered_choice_rows())
        store.setValue(QString::fromLatin1(row.key), choices.*row.field);
    store.setValue(QStringLiteral("tax/rate"), QString::fromStdString(choices.tax_rate));
    store.sync();
}

std::optional<KeptSettings> read_kept_settings() {
    const QSettings store = settings();
    if (!store.contains(QStringLiteral("kept/mode"))) return std::nullopt;
    const auto text = [&](const char* key) {
        return store.value(QString::fromLatin1(key)).toString().left(64).toStdString();
    };
    const auto flag = [&](const char* key) {
        return store.value(QString::fromLatin1(key)).toString() == QStringLiteral("true");
    };
    KeptSettings kept;
    kept.mode = text("kept/mode");
    kept.places = text("kept/places");
    kept.auto_copy = flag("kept/auto_copy");
    kept.auto_load = flag("kept/auto_load");
    kept.voice = flag("kept/voice");
    const QVariant x = store.value(QStringLiteral("kept/x"));
    const QVariant y = store.value(QStringLiteral("kept/y"));
    bool x_ok = false;
    bool y_ok = false;
    const int left = x.toString().toInt(&x_ok);
    const int top = y.toString().toInt(&y_ok);
    if (x_ok && y_ok) kept.place = QPoint(left, top);
    return kept;
}

void write_kept_settings(const KeptSettings& kept) {
    QSettings store = settings();
    const QString path = store.fileName();
    if (files::make_private_folder(QFileInfo(path).path())) files::ensure_private_file(path);
    store.setValue(QStringLiteral("kept/mode"), QString::fromStdString(kept.mode));
    store.setValue(QStringLiteral("kept/places"), QString::fromStdString(kept.places));
    store.setValue(QStringLiteral("kept/auto_copy"), kept.auto_copy);
    store.setValue(QStringLiteral("kept/auto_load"), kept.auto_load);
    store.setValue(QStringLiteral("kept/voice"), kept.voice);
    if (kept.place) {
        store.setValue(QStringLiteral("kept/x"), kept.place->x());
        store.setValue(QStringLiteral("kept/y"), kept.place->y());
    }
    store.sync();
}

void DisplayChoices::load() {
    choices_ = read_remembered_choices();
    apply_(choices_);
}

void DisplayChoices::set(bool RememberedChoices::*field, bool on) {
    choices_.*field = on;
    apply_(choices_);
    write_remembered_choices(choices_);
}

void DisplayChoices::keep_tax_rate(const std::string& rate) {
    if (choices_.tax_rate == rate) return;
    choices_.tax_rate = rate;
    write_remembered_choices(choices_);
}

void DisplayChoices::add_items(QMenu& menu, bool extra_keys) {
    for (const RememberedChoice& row : remembered_choice_rows()) {
        if (row.needs_extra_keys && !extra_keys) continue;
        QAction* item = menu.addAction(QString::fromUtf8(row.label));
        item->setCheckable(true);
        item->setChecked(choices_.*row.field);
        QObject::connect(item, &QAction::toggled, &menu,
                         [this, field = row.field](bool on) { set(field, on); });
    }
}

}  // namespace abacor
