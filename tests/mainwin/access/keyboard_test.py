#!/usr/bin/python3
"""The real program without a mouse, driven by xdotool: the Tab stops of the main window in
reading order, Shift+Tab back, the arrow keys in the keypad, Space on the focused control, and
the calculator's keys (digits, Enter, Esc) unchanged whatever has the focus. The focus and the
display are read through AT-SPI.

Usage: keyboard_test.py PATH_TO_ABACOR
"""
import sys

from a11y_session import Events, Session, walk

# The narrow window's stops, from the first list on. The second list is off until a rounding
# mode is chosen.
TAB_STOPS = [
    "不作处理", "自动复制", "自动捕获", "语音", "帮助",
    "存入缓存", "累加到缓存", "读出缓存", "清空缓存",
    "正负号", "七", "八", "九", "开平方", "累计",
    "退格", "四", "五", "六", "百分比", "乘",
    "全部清除", "一", "二", "三", "减", "除",
    "清除", "零", "双零", "小数点", "加", "等于",
    "最小化", "关闭",
]


def main():
    with Session(sys.argv[1]) as session:
        import pyatspi
        check = session.check
        events = Events("object:state-changed:focused")
        app = session.start_program()
        display = next(n for n in walk(app)
                       if n.getRole() == pyatspi.ROLE_TEXT and n.name == "显示").queryText()
        check(session.activate(app, events), "the window never became the active one")

        def gained():
            return [e[2] for e in events.seen if e[3] == 1]

        # The focus the activation gives arrives before the first key.
        events.pump_until(lambda: gained())

        def focused():
            events.pump(0.05)  # takes in the events already on their way
            return gained()[-1] if gained() else None

        def key(*keys, moves=True):
            """Presses keys; when they move the focus, waits for it to arrive."""
            before = len(gained())
            session.xdotool("key", "--delay", "20", *keys)
            if moves:
                events.pump_until(lambda: len(gained()) > before)
            else:
                # A move that must not come has no sign: time for it to show if it did.
                events.pump(0.05)
            return focused()

        def reads(expected):
            return events.pump_until(lambda: display.getText(0, -1) == expected)

        # One round of Tab from the first list, and back with Shift+Tab.
        forward = [key("Tab") for _ in TAB_STOPS]
        check(forward == TAB_STOPS[1:] + TAB_STOPS[:1], "Tab stops: %s" % forward)
        backward = [key("shift+Tab") for _ in TAB_STOPS]
        check(backward == list(reversed(TAB_STOPS)), "Shift+Tab stops: %s" % backward)

        # The arrows move within the keypad; S and H share a cell left of MS.
        for _ in range(TAB_STOPS.index("五")):
            key("Tab")
        check(focused() == "五", "Tab did not reach 五: %s" % focused())
        # (A key at the keypad's edge keeps the focus.)
        moves = [("Up", "八"), ("Left", "七"), ("Up", "帮助"), ("Up", "语音"), ("Right", "存入缓存"),
                 ("Up", None), ("Down", "八"), ("Down", "五"), ("Right", "六"),
                 ("Right", "百分比"), ("Right", "乘"), ("Right", None), ("Down", "除"),
                 ("Down", "等于"), ("Left", "加"), ("Left", "小数点"), ("Up", "三"), ("Left", "二")]
        for arrow, expected in moves:
            before = focused()
            now = key(arrow, moves=expected is not None)
            check(now == (expected or before), "%s gave %s, not %s" % (arrow, now, expected))

        # With 二 focused: digits, operators and Enter are the calculator's, Esc is AC, and
        # Space presses the focused key.
        key("Escape", moves=False)
        key("1", "2", "plus", "3", "Return", moves=False)
        check(reads("15"), "12+3 Enter with a key focused reads %r" % display.getText(0, -1))
        key("KP_Enter", moves=False)
        check(reads("18"), "a repeated keypad Enter reads %r" % display.getText(0, -1))
        key("Escape", moves=False)
        check(reads(""), "Esc with a key focused reads %r" % display.getText(0, -1))
        check(focused() == "二", "the focus moved to %s" % focused())
        key("space", "space", moves=False)
        check(reads("22"), "Space twice on 二 reads %r" % display.getText(0, -1))
        key("Down")
        key("space", moves=False)
        check(reads("2200"), "Space on 双零 reads %r" % display.getText(0, -1))

        # Space on a window button: ∨ puts the mini strip in the window's place.
        for _ in range(40):
            if key("Tab") == "最小化":
                break
        check(focused() == "最小化", "Tab never reached 最小化")
        def keypad_showing():
            return any(n.getState().contains(pyatspi.STATE_SHOWING)
                       for n in walk(app) if n.name == "等于")
        key("space", moves=False)
        check(events.pump_until(lambda: not keypad_showing()), "∨ left the window showing")
        # The strip has the focus: Enter brings the calculator back, without a mouse.
        key("Return", moves=False)
        check(events.pump_until(keypad_showing), "Enter on the strip did not restore")
    if session.failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
