// The state of the window controls the engine reads and writes; the window mirrors it.
#pragma once

#include <string>

namespace abacor {

struct Controls {
    std::string T_Show;  // the display
    std::string T_Sign;  // operator indicator text
    bool T_Sign_visible = false;
    std::string T_Memory;                // the memory register
    std::string Combo_Cut = "不作处理";  // rounding mode text
    std::string Combo_Dot = "0";         // decimal places text
    bool Combo_Dot_enabled = false;
    bool C_AutoCopy = false;
    bool C_AutoLoad = false;
    bool Timer1_enabled = false;  // follows C_AutoLoad through C_AutoLoad_Click
    bool T_SoundSign_visible = false;
};

}  // namespace abacor
