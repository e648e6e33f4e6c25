#include "mainwin/layout/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>
#include <utility>

#include "engine/controls.h"
#include "engine/key_table.h"
#include "engine/text/engine_texts.h"
#include "mainwin/layout/info_texts.h"
#include "mainwin/layout/layout_table.h"

namespace abacor::accessibility {
namespace {

constexpr const char* kRoleProperty = "abacor_accessible_role";
constexpr const char* kBoxProperty = "abacor_text_box";

// What a box or the announcement says, by widget. Kept beside the widgets, not as a dynamic
// property: the display sets it on every key, and setProperty looks its name up among every
// static property of the class and sends an event each time.
QHash<const QObject*, QString>& spoken_texts() {
    // Never destroyed: a widget that goes after static destruction still finds it.
    static auto* const texts = new QHash<const QObject*, QString>;
    return *texts;
}

const QString* spoken_text(const QObject* object) {
    const auto found = spoken_texts().constFind(object);
    return found == spoken_texts().constEnd() ? nullptr : &*found;
}

// False when `object` says that already.
bool set_spoken_text(QObject* object, const QString& text) {
    auto& texts = spoken_texts();
    auto found = texts.find(object);
    if (found == texts.end()) {
        QObject::connect(object, &QObject::destroyed,
                         [](QObject* gone) { spoken_texts().remove(gone); });
        texts.insert(object, text);
        return true;
    }
    if (*found == text) return false;
    *found = text;
    return true;
}

// A label with a click() slot, as a button (or tab, or link) with a press action.
class LabelButton : public QAccessibleWidget {
  public:
    explicit LabelButton(QLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QAccessible::Role role() const override {
        const QVariant role = widget()->property(kRoleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Button;
    }
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Without a name of its own, what the label says.
        if (t == QAccessible::Name && text.isEmpty()) text = label()->text().trimmed();
        return text;
    }
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            QMetaObject::invokeMethod(widget(), "click", Qt::DirectConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A label standing for a read-only text box: its text is the whole value, whatever the label
// paints.
class TextBox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextBox(QLabel* label) : QAccessibleWidget(label, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return value();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: the text and a caret at its end; nothing to select.
    QString text(int start, int end) const override { return value().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(value().size()); }
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    QString value() const {
        const QString* text = spoken_text(widget());
        return text != nullptr ? *text : static_cast<QLabel*>(widget())->text();
    }
};

constexpr const char* kAnnouncementName = "abacor_announcement";

// The notification announce() shows to screen readers; never on the screen.
class Announcement : public QAccessibleWidget {
  public:
    explicit Announcement(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString* text = spoken_text(widget());
            return text != nullptr ? *text : QString();
        }
        return {};
    }
};

// A push button: the keys, the expression window's compute key, a message box's OK. Qt's own
// interface presses through an animated click, which merges presses of one button that come
// faster than the animation: a screen reader's second press of 9 would be lost. This one clicks
// at once.
class PushButton : public QAccessibleWidget {
  public:
    explicit PushButton(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            text = static_cast<QAbstractButton*>(widget())->text().remove(QLatin1Char('&'));
        }
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* button = static_cast<QPushButton*>(widget());
        s.pressed = button->isDown();
        s.defaultButton = button->isDefault();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (widget()->isEnabled()) static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* factory(const QString& classname, QObject* object) {
    // Decided by the class alone: the interface is made on the button's first event, which may
    // come before it has a name. Checkable buttons and buttons with a menu keep Qt's.
    if (classname == QLatin1String("QPushButton")) {
        auto* button = static_cast<QPushButton*>(object);
        if (button->isCheckable() || button->menu() != nullptr) return nullptr;
        return new PushButton(button);
    }
    if (object->objectName() == QLatin1String(kAnnouncementName) && object->isWidgetType()) {
        return new Announcement(static_cast<QWidget*>(object));
    }
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr) return nullptr;
    // The main window's boxes by their rows, which hold from the labels' creation on.
    const layout::ControlRow* row = layout::find_control(label->objectName().toStdString());
    if ((row != nullptr && row->kind == layout::Kind::text_box) ||
        label->property(kBoxProperty).toBool()) {
        return new TextBox(label);
    }
    if (label->metaObject()->indexOfSlot("click()") >= 0) return new LabelButton(label);
    return nullptr;
}

template <class W = QWidget>
W* child(QWidget* window, const char* name) {
    return window->findChild<W*>(QString::fromLatin1(name));
}

void name(QWidget* window, const char* control, const char* text) {
    if (QWidget* w = child(window, control)) w->setAccessibleName(QString::fromUtf8(text));
}

// The read-only boxes: what each is called; the text is what it shows.
struct Box {
    const char* control;
    const char* name;
};
constexpr Box kBoxes[] = {
    {"T_Show", "显示"},
    {"T_Memory", "缓存"},
    {"T_Sign", "运算符"},
    {"T_SoundSign", "语音开启"},
};

// The key whose caption the operator indicator repeats, by name: "×" is "乘".
QString operator_name(const std::string& glyph) {
    if (glyph.empty()) return {};
    // The tax keys' marks are no key's caption: named by what the display holds.
    static constexpr std::pair<std::string_view, const char*> kTaxMarks[] = {
        {kRateSign, "税率"},
        {kWithTaxSign, "含税"},
        {kWithoutTaxSign, "不含税"},
        {kTaxSign, "税额"}};
    for (const auto& [mark, name] : kTaxMarks) {
        if (glyph == mark) return QString::fromUtf8(name);
    }
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        if (row.kind != layout::Kind::key || row.text != glyph) continue;
        if (const KeySpec* key = key_by_id(row.name)) {
            return QString::fromUtf8(key->name.data(), static_cast<qsizetype>(key->name.size()));
        }
    }
    return QString::fromStdString(glyph);
}

}  // namespace

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}

void set_label_role(QLabel* label, QAccessible::Role role) {
    label->setProperty(kRoleProperty, static_cast<int>(role));
}

void make_text_box(QLabel* label) {
    label->setProperty(kBoxProperty, true);
}

void set_box_text(QLabel* box, const QString& text) {
    const QString* before = spoken_text(box);
    const QString old = before != nullptr ? *before : box->text();
    if (!set_spoken_text(box, text) || old == text || !QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent event(box, 0, old, text);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget* window, const QString& text) {
    auto* note =
        window->findChild<QWidget*>(QLatin1String(kAnnouncementName), Qt::FindDirectChildrenOnly);
    if (note == nullptr) {
        note = new QWidget(window);
        note->setObjectName(QLatin1String(kAnnouncementName));
        note->setFocusPolicy(Qt::NoFocus);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->hide();
    }
    set_spoken_text(note, text);
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void name_keypad_part(QWidget* window) {
    install();
    for (const KeySpec& key : key_table()) {
        if (QWidget* button = window->findChild<QWidget*>(QString::fromLatin1(key.id))) {
            button->setAccessibleName(
                QString::fromUtf8(key.name.data(), static_cast<qsizetype>(key.name.size())));
        }
    }
    for (const Box& box : kBoxes) {
        if (auto* label = child<QLabel>(window, box.control)) {
            label->setAccessibleName(QString::fromUtf8(box.name));
        }
    }
    name(window, "L_Mini", "最小化");
    name(window, "L_Exit", "关闭");
    // The lists are named by the labels before them (a screen reader reads the list's value
    // as its name and the label through the relation).
    for (const auto& [label, list] :
         {std::pair{"Label2", "Combo_Cut"}, std::pair{"Label1", "Combo_Dot"}}) {
        if (auto* text = child<QLabel>(window, label)) text->setBuddy(child(window, list));
    }
}

void name_information_area(QWidget* window) {
    install();
    for (const char* tab : {"L_SM", "L_KJJ", "L_BQ", "L_JL"}) {
        if (auto* label = child<QLabel>(window, tab)) set_label_role(label, QAccessible::PageTab);
    }
    for (const char* link : {"L_Email", "L_Web"}) {
        if (auto* label = child<QLabel>(window, link)) set_label_role(label, QAccessible::Link);
    }
    // What the links say, after what they do.
    const auto link_name = [window](const char* link, const char* what, const char* says) {
        if (QWidget* w = child(window, link)) {
            w->setAccessibleName(QString::fromUtf8(what) + QString::fromUtf8(says).trimmed());
        }
    };
    link_name("L_Email", "电子邮件：", info::kWebDomain);
    link_name("L_Web", "网站：", info::kWebAddress);
    name(window, "T_SM", "帮助说明");
    name(window, "T_KJJ", "快捷键列表");
    name(window, "T_BQ", "版权声明");
}

DisplayReader::DisplayReader(QWidget* window)
    : window_(window),
      show_(child<QLabel>(window, "T_Show")),
      sign_(child<QLabel>(window, "T_Sign")),
      memory_(child<QLabel>(window, "T_Memory")) {}

void DisplayReader::shown(const Controls& controls) {
    const QString display = QString::fromStdString(controls.T_Show);
    const QString* before = spoken_text(show_);
    const bool changed = first_ || before == nullptr || *before != display;
    set_box_text(show_, display);
    set_box_text(sign_, controls.T_Sign_visible ? operator_name(controls.T_Sign) : QString());
    set_box_text(memory_, QString::fromStdString(controls.T_Memory));
    const bool first = first_;
    first_ = false;
    // Not the start, and not while the user works in another window (a captured number); with
    // no screen reader listening a key costs nothing more.
    if (!changed || first || !window_->isActiveWindow() || !QAccessible::isActive()) return;
    announce(window_, display);
}

}  // namespace abacor::accessibility
