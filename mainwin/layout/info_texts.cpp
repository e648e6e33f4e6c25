#include "mainwin/layout/info_texts.h"

// Panel texts break lines with "\n" alone, Qt's own line break, so a text box's toPlainText() gives
// back exactly the text that was set.

// The maker's web domain, written once; the address and the notice are built from it.
#define ABACOR_MAKER_DOMAIN "www.orvane.com"

namespace abacor::info {

const char* const kWebAddress = "http://" ABACOR_MAKER_DOMAIN "/";
const char* const kWebDomain = ABACOR_MAKER_DOMAIN;
const char* const kCommunityItem = "Orvane社区                ";

const char* const kInstructions =
    "    1、基本操作\n"
    "    基本操作与计算器一样，支持键\n"
    "盘操作，鼠标在按钮上悬停，除数字\n"
    "键都会弹出提示，提示后面括号内是\n"
    "键盘操作时的快捷键。\n"
    "\n"
    "    2、悬停及最小化\n"
    "    计算器支持屏幕边缘自动悬停。\n"
    "将计算器拖至屏幕边缘，计算器即会\n"
    "自动悬停在屏幕边缘。\n"
    "    点击计算器右上角的最小化按钮\n"
    "可将计算器缩成一根小长条，需要恢\n"
    "复计算器，双击该长条即可。\n"
    "\n"
    "    3、位数\n"
    "    计算器最多保留15位数字，多余\n"
    "部分会被自动直接截去。\n"
    "\n"
    "    4、功能简介\n"
    "    “自动捕获数字”功能在您进行\n"
    "复制时检查系统剪贴板，如是纯数字\n"
    "，则自动复制到计算器中。\n"
    "    “自动复制结果”与“MS”等键\n"
    "的功能区别在于，自动复制功能会在\n"
    "每次计算后将计算结果复制到系统剪\n"
    "贴板中，如果有多步运算，则只保存\n"
    "最后一步的结果，并且该保存将清空\n"
    "原系统剪贴板上的内容。而MS等键的\n"
    "功能只在你需要时保存，并且不占用\n"
    "系统剪贴板。\n"
    "    “GT”功能在计算器打开时即自\n"
    "动开启，它将每次经“=”号计算的\n"
    "结果求和。\n"
    "    “KF”是开平方功能。\n";

const char* const kShortcuts =
    "  F1  帮助说明及快捷键列表。\n"
    "  F2  普通计算与表达式计算切换。\n"
    "  F3  语音功能开关。\n"
    "  B  百分比计算。\n"
    "  G  累计计算结果。\n"
    "  Ctrl + A  累计缓存。\n"
    "  Ctrl + C  清空缓存。\n"
    "  Ctrl + R  读取缓存。\n"
    "  Ctrl + S  计算结果保存在缓存。\n"
    "  F4  打开计算记录。\n"
    "  Ctrl + V  粘贴数字。\n"
    "  Ctrl + D  复制大写金额。\n"
    "  T  加税，得价税合计。\n"
    "  Shift + T  去税（价税分离）。\n"
    "  Ctrl + T  设置或查看税率。\n";

const char* const kNotice =
    "    Orvane桌面计算器是免费软件，\n"
    "欢迎任何人复制、传播本软件，也\n"
    "欢迎您把它转送给您的朋友。\n"
    "    严禁对本软件进行拆解、反编译\n"
    "或其他任何形式的反向工程；严禁\n"
    "以出版、销售等方式借本软件牟利。\n"
    "    网站：" ABACOR_MAKER_DOMAIN "\n";

const char* const kVersionLine = "大众基础语音版 20090601 4.0.128";

}  // namespace abacor::info
