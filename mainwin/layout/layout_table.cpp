#include "mainwin/layout/layout_table.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "mainwin/layout/info_texts.h"

namespace abacor::layout {
namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kDarkBlue = rgb(0, 0, 192);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);

constexpr Font kSong105Bold{"宋体", 10.5, true};
constexpr Font kSong12Bold{"宋体", 12, true};
constexpr Font kSong18Bold{"宋体", 18, true};
constexpr Font kTahomaDisplay{"Tahoma", 26.25, true};
constexpr Font kTahoma9{"Tahoma", 9};
constexpr Font kArial9{"Arial", 9};
constexpr Font kArialSound{"Arial", 15.75};
constexpr Font kArialSmallKey{"Arial", 15.75, true};
constexpr Font kArialLogo{"Arial", 18, true, true};
constexpr Font kArialMemory{"Arial", 14.25, true};
constexpr Font kDefault{};

// Keypad fonts.
constexpr Font kDigitKey{"Arial", 26.25, true};
constexpr Font kOperatorKey{"宋体", 26.25, true};
constexpr Font kArrowKey{"宋体", 36, true};
constexpr Font kFunctionKey{"Arial", 21.75, true};

constexpr int kKeyWidth = 975;
constexpr int kKeyHeight = 735;
constexpr int kColumn[] = {120, 1200, 2280, 3360, 4440, 5520};
constexpr int kRow[] = {1560, 2400, 3240, 4080, 4920};
constexpr int kRowPitch = kRow[1] - kRow[0];
// What the form leaves beyond the information area's right edge and below the lowest key.
constexpr int kRightMargin = 135;
constexpr int kBottomMargin = 165;

ControlRow key_at(const char* name, const char* caption, int left, int top, Font font,
                  const char* tooltip) {
    ControlRow s;
    s.name = name;
    s.kind = Kind::key;
    s.text = caption;
    s.left = left;
    s.top = top;
    s.width = kKeyWidth;
    s.height = kKeyHeight;
    s.font = font;
    s.tooltip = tooltip;
    s.align = Align::centre;
    return s;
}

ControlRow key(const char* name, const char* caption, int row, int column, Font font,
               const char* tooltip = "") {
    return key_at(name, caption, kColumn[column], kRow[row], font, tooltip);
}

ControlRow control(const char* name, Kind kind, std::string text, int left, int top, int width,
                   int height, Font font = kDefault, Colour fg = kNoColour, Colour bg = kNoColour,
                   const char* tooltip = "", Align align = Align::left) {
    ControlRow s;
    s.name = name;
    s.kind = kind;
    s.text = std::move(text);
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    s.font = font;
    s.fg = fg;
    s.bg = bg;
    s.tooltip = tooltip;
    s.align = align;
    return s;
}

std::vector<ControlRow> make_controls() {
    std::vector<ControlRow> c;
    c.reserve(64);

    // Edge strips lie under everything they touch.
    c.push_back(
        control("Pic_shang", Kind::strip, "", 120, 0, 5175, 255, kDefault, kNoColour, kFace));
    c.push_back(
        control("Pic_xia", Kind::strip, "", 0, 5640, 6735, 255, kDefault, kNoColour, kFace));
    c.push_back(control("Pic_zuo", Kind::strip, "", 0, 0, 135, 5895, kDefault, kNoColour, kFace));
    c.push_back(
        control("Pic_you", Kind::strip, "", 6480, 0, 255, 5895, kDefault, kNoColour, kFace));

    // Information area: the white panel, then what lies on it.
    c.push_back(
        control("Shape1", Kind::fill_rect, "", 6840, 120, 3495, 5535, kDefault, kWhite, kWhite));
    c.push_back(control("Shape2", Kind::outline_rect, "", 6840, 120, 3495, 5535, kDefault,
                        rgb(128, 128, 128)));
    c.push_back(control("Image1", Kind::picture, "", 6960, 240, 1815, 1050));
    c.push_back(control("Label5", Kind::label, "Orvane社区      ", 9000, 165, 1335, 255, kTahoma9,
                        kDarkBlue));
    c.push_back(
        control("Label7", Kind::label, "桌面计算器", 9000, 840, 1215, 255, kSong105Bold, kRed));
    c.push_back(control("L_Ver", Kind::label, "这里是版本号，运行后显示", 6960, 1320, 3255, 255,
                        kTahoma9, rgb(64, 64, 64), kNoColour, "", Align::right));
    c.push_back(control("L_top", Kind::label, "", 6960, 1680, 975, 60, kDefault, kNoColour,
                        rgb(255, 192, 128)));
    c.push_back(control("L_SM", Kind::button_label, "帮助说明", 6960, 1800, 975, 255, kDefault,
                        kWindowText, kNoColour, "", Align::centre));
    c.push_back(control("L_KJJ", Kind::button_label, "快捷键列表", 7920, 1800, 975, 255, kDefault,
                        kDarkBlue, kNoColour, "", Align::centre));
    c.push_back(control("L_BQ", Kind::button_label, "版权声明", 8880, 1800, 975, 255, kDefault,
                        kDarkBlue, kNoColour, "", Align::centre));
    c.push_back(control("L_JL", Kind::button_label, "计算记录", 9000, 480, 975, 255, kDefault,
                        kDarkBlue, kNoColour, "", Align::centre));
    c.push_back(control("T_SM", Kind::panel, info::kInstructions, 6960, 2040, 3255, 2895));
    c.push_back(control("T_KJJ", Kind::panel, info::kShortcuts, 6960, 2160, 3255, 2895));
    c.back().visible = false;
    c.push_back(control("T_BQ", Kind::panel, info::kNotice, 6960, 2280, 3255, 2895));
    c.back().visible = false;
    c.push_back(control("Label_Community", Kind::label, "Orvane社区    ", 6960, 5040, 1095, 255,
                        kTahoma9, rgb(0, 0, 0)));
    c.push_back(control("L_Email", Kind::link, std::string(info::kWebDomain) + "        ", 8280,
                        5040, 1935, 255, kTahoma9, kBlue, kNoColour,
                        "点击将用SMTP方式给作者发送电子邮件", Align::right));
    c.push_back(control("L_Web", Kind::link, std::string(info::kWebAddress) + "     ", 7800, 5325,
                        2415, 255, kTahoma9, kBlue, kNoColour, "点击访问网站获得最新相关消息",
                        Align::right));

    // Title strip and display.
    c.push_back(control("T_Show", Kind::text_box, "", 120, 240, 6375, 735, kTahomaDisplay,
                        kDarkBlue, kWindowBackground, "", Align::right));
    // Numbers stay clear of the indicators over the display's left end (they end at 530).
    c.back().fit_floor = 13.5;
    c.back().fit_left = 440;
    c.back().fit_right = 60;
    c.push_back(control("T_SoundSign", Kind::text_box, "S", 170, 285, 360, 360, kArialSound, kWhite,
                        kDarkBlue, "语音功能开启标志", Align::centre));
    c.back().visible = false;
    c.push_back(control("T_Sign", Kind::text_box, "×", 170, 567, 360, 360, kSong18Bold, kWhite,
                        kDarkBlue, "运算符提醒标志", Align::centre));

    // The window buttons lie over the display's top edge, so their glyphs stay whole.
    c.push_back(control("L_Mini", Kind::button_label, "∨", 5280, 0, 600, 300, kSong105Bold, kWhite,
                        rgb(128, 128, 128), "最小化计算器", Align::centre));
    c.push_back(control("L_Exit", Kind::button_label, "×", 5880, 0, 600, 315, kSong12Bold, kWhite,
                        rgb(192, 0, 0), "关闭计算器", Align::centre));

    // Settings row.
    c.push_back(control("Label2", Kind::label, "小数处理", 120, 1162, 735, 180));
    c.push_back(control("Combo_Cut", Kind::list, "", 960, 1080, 1215, 345, kArial9));
    c.back().items = {"不作处理", "直接舍去", "四舍五入"};
    c.push_back(control("Label1", Kind::label, "保留小数", 2280, 1162, 735, 180));
    c.push_back(control("Combo_Dot", Kind::list, "", 3120, 1080, 615, 345, kArial9));
    c.back().items = {"0", "1", "2", "3", "4"};
    c.push_back(control("C_AutoCopy", Kind::check_box, "自动复制", 4080, 1125, 1095, 255, kDefault,
                        kNoColour, kNoColour, "自动复制计算结果"));
    c.push_back(control("C_AutoLoad", Kind::check_box, "自动捕获", 5400, 1125, 1095, 255, kDefault,
                        kNoColour, kNoColour, "自动捕获系统剪贴板中的数字"));

    // Logo and memory block.
    c.push_back(control("L_Logo", Kind::label, "Orvane  ", 120, 1440, 1455, 375, kArialLogo,
                        rgb(255, 128, 0), kFace));
    c.push_back(control("T_Memory", Kind::text_box, "", 120, 1897, 1335, 450, kArialMemory, kRed,
                        kFace, "", Align::centre));
    c.back().fit_floor = 8.25;
    c.back().fit_left = 30;
    c.back().fit_right = 30;
    c.push_back(control("Cmd_Sound", Kind::key, "S", 1560, 1560, 615, 375, kArialSmallKey,
                        kNoColour, kNoColour, "语音功能开关 （F3）", Align::centre));
    c.push_back(control("Cmd_Help", Kind::key, "H", 1560, 1920, 615, 375, kArialSmallKey, kNoColour,
                        kNoColour, "软件信息及帮助说明 （F1）", Align::centre));

    // The keypad: row and column on the grid.
    c.push_back(key("Cmd_Save", "MS", 0, 2, kFunctionKey, "保存当前计算结果到缓存 （Ctrl + S）"));
    c.push_back(key("Cmd_Add", "M+", 0, 3, kFunctionKey, "累计当前计算结果到缓存 （Ctrl + A）"));
    c.push_back(key("Cmd_Read", "MR", 0, 4, kFunctionKey, "读取缓存中的数值 （Ctrl + R）"));
    c.push_back(key("Cmd_CM", "MC", 0, 5, kFunctionKey, "清空缓存 （Ctrl + C）"));

    c.push_back(key("Cmd_Sign", "+/-", 1, 0, kDigitKey, "正负号"));
    c.push_back(key("Cmd_7", "7", 1, 1, kDigitKey));
    c.push_back(key("Cmd_8", "8", 1, 2, kDigitKey));
    c.push_back(key("Cmd_9", "9", 1, 3, kDigitKey));
    c.push_back(key("Cmd_Evolution", "KF", 1, 4, kFunctionKey, "开平方 （K）"));
    c.push_back(key("Cmd_GT", "GT", 1, 5, kFunctionKey, "历史计算值和 （G）"));

    c.push_back(key("Cmd_Back", "→", 2, 0, kArrowKey, "清除后一位 （Backspace）"));
    c.push_back(key("Cmd_4", "4", 2, 1, kDigitKey));
    c.push_back(key("Cmd_5", "5", 2, 2, kDigitKey));
    c.push_back(key("Cmd_6", "6", 2, 3, kDigitKey));
    c.push_back(key("Cmd_Percent", "%", 2, 4, kFunctionKey, "百分比 （B）"));
    c.push_back(key("Cmd_Multiplication", "×", 2, 5, kOperatorKey, "乘以 （*）"));

    c.push_back(key("Cmd_CleanAll", "AC", 3, 0, kFunctionKey, "全部清除 （Esc）"));
    c.push_back(key("Cmd_1", "1", 3, 1, kDigitKey));
    c.push_back(key("Cmd_2", "2", 3, 2, kDigitKey));
    c.push_back(key("Cmd_3", "3", 3, 3, kDigitKey));
    c.push_back(key("Cmd_Subtration", "－", 3, 4, kOperatorKey, "减"));
    c.push_back(key("Cmd_Division", "÷", 3, 5, kOperatorKey, "除以 （/）"));

    c.push_back(key("Cmd_Clean", "C", 4, 0, kFunctionKey, "清除当前数值 （Del 或 Delete）"));
    c.push_back(key("Cmd_0", "0", 4, 1, kDigitKey));
    c.push_back(key("Cmd_00", "00", 4, 2, kDigitKey));
    c.push_back(key("Cmd_Dot", "·", 4, 3, kDigitKey, "小数点"));
    c.push_back(key("Cmd_Addition", "＋", 4, 4, kOperatorKey, "加"));
    c.push_back(key("Cmd_Amount", "＝", 4, 5, kOperatorKey, "等于 （回车键）"));
    return c;
}

}  // namespace

const std::vector<ControlRow>& main_window_controls() {
    static const std::vector<ControlRow> controls = make_controls();
    return controls;
}

std::span<const ExtraKey> extra_row_keys() {
    // Two characters to a key: smaller than the grid's captions, in the operators' face.
    static constexpr Font kTaxKey{"宋体", 15.75, true};
    static constexpr ExtraKey kKeys[] = {
        {"Cmd_TaxRate", "税率", kTaxKey, "税率：先输入数值再按为设置，直接按为查看 （Ctrl + T）"},
        {"Cmd_TaxPlus", "+税", kTaxKey, "加税：由不含税金额得价税合计，再按一次为税额 （T）"},
        {"Cmd_TaxMinus", "−税", kTaxKey,
         "去税：价税分离，由价税合计得不含税金额，再按一次为税额 （Shift + T）"},
    };
    return kKeys;
}

std::vector<ControlRow> controls_with_extra_row(std::span<const ExtraKey> keys) {
    std::vector<ControlRow> rows = main_window_controls();
    if (keys.empty()) return rows;
    constexpr int kLastRow = std::size(kRow) - 1;
    constexpr int kGridBottom = kRow[kLastRow] + kKeyHeight;
    for (ControlRow& row : rows) {
        if (row.top + row.height < kGridBottom) continue;
        // The bottom strip starts a little above the grid's bottom; the last row's keys keep
        // their place.
        if (row.top > kRow[kLastRow]) {
            row.top += kRowPitch;
        } else if (row.kind != Kind::key) {
            row.height += kRowPitch;
        }
    }
    // Keys lie above the strips and panels, as the grid's do: after them in the stacking order.
    const std::size_t columns = std::min(keys.size(), std::size(kColumn));
    assert(columns == keys.size() && "the extra row has one key per column at most");
    for (std::size_t column = 0; column < columns; ++column) {
        const ExtraKey& k = keys[column];
        rows.push_back(key_at(k.name, k.caption, kColumn[column], kRow[kLastRow] + kRowPitch,
                              k.font, k.tooltip));
    }
    return rows;
}

FormSize design_size(std::span<const ControlRow> rows) {
    FormSize size;
    for (const ControlRow& row : rows) {
        if (in_information_area(row)) size.width = std::max(size.width, row.left + row.width);
        if (row.kind == Kind::key) size.height = std::max(size.height, row.top + row.height);
    }
    size.width += kRightMargin;
    size.height += kBottomMargin;
    return size;
}

const ControlRow* find_control(const std::string& name) {
    for (const ControlRow& s : main_window_controls()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace abacor::layout
