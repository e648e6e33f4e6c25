// The choices only this program's additions offer, kept in the platform's settings folder.
// The design's own controls are not among them: they start from their defaults every time.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <span>
#include <string>

class QMenu;

namespace abacor {

struct RememberedChoices {
    bool grouping = false;   // 数字分组: digit-group marks on the displays
    bool padding = false;    // 补足小数位: results drawn with the places of the list
    bool readout = false;    // 结果朗读: every result read aloud, voice or not
    bool extra_row = false;  // 显示税率键: the keypad's extra row, the tax keys
    bool remember = false;   // 记住设置: the panel's settings and place kept (KeptSettings)
    std::string tax_rate = "13";  // 税率, in percent, as the engine writes it
};

// One row per choice: the display's menu offers it as a checkable item and the settings keep
// it, both built from these rows alone.
struct RememberedChoice {
    const char* key;    // in the settings file
    const char* label;  // the display menu's item, UTF-8, with its mnemonic
    bool RememberedChoices::*field;
    bool on_by_default;
    // Offered only while the keypad's extra row has keys; a choice kept before then holds.
    bool needs_extra_keys;
};

std::span<const RememberedChoice> remembered_choice_rows();

// What was kept; defaults for anything missing or unreadable.
RememberedChoices read_remembered_choices();
void write_remembered_choices(const RememberedChoices& choices);

// What 记住设置 brings back at the next start: the panel's own settings, as the engine writes
// them, and where the window stood.
struct KeptSettings {
    std::string mode;    // Combo_Cut's text
    std::string places;  // Combo_Dot's text
    bool auto_copy = false;
    bool auto_load = false;
    bool voice = false;
    std::optional<QPoint> place;
    bool operator==(const KeptSettings&) const = default;
};

// Nothing for a file without them; texts the engine refuses are its to refuse.
std::optional<KeptSettings> read_kept_settings();
void write_kept_settings(const KeptSettings& settings);

// The display's choices as the window holds them: read at the start, put into effect as one
// value by `apply`, kept whenever the user changes one.
class DisplayChoices {
  public:
    using Apply = std::function<void(const RememberedChoices& choices)>;
    explicit DisplayChoices(Apply apply) : apply_(std::move(apply)) {}

    // What was kept, put into effect.
    void load();
    const RememberedChoices& current() const noexcept { return choices_; }
    // One choice changed: into effect, and kept for the next start.
    void set(bool RememberedChoices::*field, bool on);
    // The engine's rate changed (a key, a preset): kept for the next start.
    void keep_tax_rate(const std::string& rate);
    // The rows on offer as checkable items of `menu`.
    void add_items(QMenu& menu, bool extra_keys);

  private:
    Apply apply_;
    RememberedChoices choices_;
};

}  // namespace abacor
