// The keyboard: typed characters and released keys routed to the click handlers.
#include "engine/calculator.h"
#include "engine/key_codes.h"

namespace abacor {

void Calculator::Form_KeyPress(char16_t character) {
    switch (character) {
        case 8: return Cmd_Back_Click();
        case 13: return Cmd_Amount_Click();
        case u'*': return Cmd_Multiplication_Click();
        case u'+': return Cmd_Addition_Click();
        case u'-': return Cmd_Subtration_Click();
        case u'.': return Cmd_Dot_Click();
        case u'/': return Cmd_Division_Click();
        case u'0': return Cmd_0_Click();
        case u'1': return Cmd_1_Click();
        case u'2': return Cmd_2_Click();
        case u'3': return Cmd_3_Click();
        case u'4': return Cmd_4_Click();
        case u'5': return Cmd_5_Click();
        case u'6': return Cmd_6_Click();
        case u'7': return Cmd_7_Click();
        case u'8': return Cmd_8_Click();
        case u'9': return Cmd_9_Click();
        case u'=': return Cmd_Amount_Click();
        default: return;
    }
}

void Calculator::Form_KeyUp(int key_code, int shift_mask) {
    // Independent tests in a fixed order; the codes differ, so at most one matches.
    if (key_code == kKeyB) Cmd_Percent_Click();
    if (key_code == kKeyK) Cmd_Evolution_Click();
    if (key_code == kKeyG) Cmd_GT_Click();
    if (key_code == kKeyDelete) Cmd_Clean_Click();
    if (key_code == kKeyC && shift_mask == kCtrlMask) Cmd_CM_Click();
    if (key_code == kKeyS && shift_mask == kCtrlMask) Cmd_Save_Click();
    if (key_code == kKeyA && shift_mask == kCtrlMask) Cmd_Add_Click();
    if (key_code == kKeyR && shift_mask == kCtrlMask) Cmd_Read_Click();
    if (key_code == kKeyF4 && shift_mask == kAltMask)
        host_.request_window_action(WindowAction::exit);
    if (key_code == kKeyF1) Cmd_Help_Click();
    if (key_code == kKeyF2) host_.request_window_action(WindowAction::swap);
    if (key_code == kKeyF3) Cmd_Sound_Click();
}

void Calculator::Escape() { Cmd_CleanAll_Click(); }

}  // namespace abacor
