#!/usr/bin/python3
"""The real program without a mouse, driven by xdotool: the Tab stops of the main window in
reading order, Shift+Tab back, the arrow keys in the keypad, Space on the focused control, and
the calculator's keys (digits, Enter, Esc) unchanged whatever has the focus. The focus and the
display are read through AT-SPI.

Usage: keyboard_test.py PATH_TO_ABACOR PATH_TO_ABACOR_KEYS
"""
import sys

from a11y_session import Events, Session, key_names, walk

# The narrow window's stops, from the first list on; the keys by their abacor-keys token. The
# second list is off until a rounding mode is chosen.
KEY_STOPS = [
    "voice", "help",
    "MS", "M+", "MR", "MC",
    "sign", "7", "8", "9", "KF", "GT",
    "back", "4", "5", "6", "%", "*",
    "AC", "1", "2", "3", "-", "/",
    "C", "0", "00", ".", "+", "=",
]


def main():
    names = key_names(sys.argv[2])
    tab_stops = (["不作处理", "自动复制", "自动捕获"] + [names[token] for token in KEY_STOPS]
                 + ["最小化", "关闭"])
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
        forward = [key("Tab") for _ in tab_stops]
        check(forward == tab_stops[1:] + tab_stops[:1], "Tab stops: %s" % forward)
        backward = [key("shift+Tab") for _ in tab_stops]
        check(backward == list(reversed(tab_stops)), "Shift+Tab stops: %s" % backward)

        # The arrows move within the keypad; S and H share a cell left of MS.
        for _ in range(tab_stops.index(names["5"])):
            key("Tab")
        check(focused() == names["5"], "Tab did not reach 5: %s" % focused())
        # (A key at the keypad's edge keeps the focus.)
        moves = [("Up", "8"), ("Left", "7"), ("Up", "help"), ("Up", "voice"), ("Right", "MS"),
                 ("Up", None), ("Down", "8"), ("Down", "5"), ("Right", "6"),
                 ("Right", "%"), ("Right", "*"), ("Right", None), ("Down", "/"),
                 ("Down", "="), ("Left", "+"), ("Left", "."), ("Up", "3"), ("Left", "2")]
        for arrow, token in moves:
            expected = names[token] if token else None
            before = focused()
            now = key(arrow, moves=expected is not None)
            check(now == (expected or before), "%s gave %s, not %s" % (arrow, now, expected))

        # With 2 focused: digits, operators and Enter are the calculator's, Esc is AC, and
        # Space presses the focused key.
        key("Escape", moves=False)
        key("1", "2", "plus", "3", "Return", moves=False)
        check(reads("15"), "12+3 Enter with a key focused reads %r" % display.getText(0, -1))
        key("KP_Enter", moves=False)
        check(reads("18"), "a repeated keypad Enter reads %r" % display.getText(0, -1))
        key("Escape", moves=False)
        check(reads(""), "Esc with a key focused reads %r" % display.getText(0, -1))
        check(focused() == names["2"], "the focus moved to %s" % focused())
        key("space", "space", moves=False)
        check(reads("22"), "Space twice on 2 reads %r" % display.getText(0, -1))
        key("Down")
        key("space", moves=False)
        check(reads("2200"), "Space on 00 reads %r" % display.getText(0, -1))

        # Space on a window button: ∨ puts the mini strip in the window's place.
        for _ in range(40):
            if key("Tab") == "最小化":
                break
        check(focused() == "最小化", "Tab never reached 最小化")
        def keypad_showing():
            return any(n.getState().contains(pyatspi.STATE_SHOWING)
                       for n in walk(app) if n.name == names["="])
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
