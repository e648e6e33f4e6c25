// Code outside the engine, compiled (never linked) by the engine_handlers_private test once per
// OUTSIDE_CASE: the way in through Press must compile, every other way to a key handler must not.
#include "engine/calculator.h"
#include "engine/key_table.h"

namespace abacor {

void press_seven(Calculator& calculator) {
#if OUTSIDE_CASE == 0
    calculator.Press(*key_by_token("7"));
#elif OUTSIDE_CASE == 1
    calculator.Cmd_7_Click();
#elif OUTSIDE_CASE == 2
    const auto click = &Calculator::Cmd_7_Click;
    (calculator.*click)();
#elif OUTSIDE_CASE == 3
    (calculator.*key_by_token("7")->click.click_)();
#endif
}

}  // namespace abacor
