// The keyboard: typed characters and released keys routed to the click handlers.
#include "engine/calculator.h"
#include "engine/key_codes.h"

namespace abacor {

void Calculator::Form_KeyPress(char16_t character) {
    using Handler = void (Calculator::*)();
    struct Route {
        char16_t character;
        Handler handler;
    };
    static constexpr Route kRoutes[] = {
        {8, &Calculator::Cmd_Back_Click},
        {13, &Calculator::Cmd_Amount_Click},
        {u'*', &Calculator::Cmd_Multiplication_Click},
        {u'+', &Calculator::Cmd_Addition_Click},
        {u'-', &Calculator::Cmd_Subtration_Click},
        {u'.', &Calculator::Cmd_Dot_Click},
        {u'/', &Calculator::Cmd_Division_Click},
        {u'0', &Calculator::Cmd_0_Click},
        {u'1', &Calculator::Cmd_1_Click},
        {u'2', &Calculator::Cmd_2_Click},
        {u'3', &Calculator::Cmd_3_Click},
        {u'4', &Calculator::Cmd_4_Click},
        {u'5', &Calculator::Cmd_5_Click},
        {u'6', &Calculator::Cmd_6_Click},
        {u'7', &Calculator::Cmd_7_Click},
        {u'8', &Calculator::Cmd_8_Click},
        {u'9', &Calculator::Cmd_9_Click},
        {u'=', &Calculator::Cmd_Amount_Click},
    };
    for (const Route& route : kRoutes) {
        if (route.character == character) return (this->*route.handler)();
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

void Calculator::Escape() {
    Cmd_CleanAll_Click();
}

}  // namespace abacor
