#!/usr/bin/python3
"""The real program through a screen reader's eyes: walks the main window's accessible tree,
presses keys through the Action interface and reads the display through the Text interface.

Usage: atspi_test.py PATH_TO_ABACOR PATH_TO_ABACOR_KEYS
"""
import sys

from a11y_session import Events, Session, key_names, walk


def main():
    # Every keypad key, S and H, by the name a screen reader says.
    names = key_names(sys.argv[2])
    keys = set(names.values())
    with Session(sys.argv[1]) as session:
        import pyatspi
        check = session.check
        events = Events("object:state-changed:showing", "object:text-changed:insert")
        # The tax keys' row shown, so that every key of the table is on the screen.
        session.keep_choice("display", "tax_keys", "true")
        app = session.start_program()
        nodes = walk(app)
        buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}

        # Every key, S and H: a button named in Chinese that takes the focus; the window
        # buttons too.
        check(keys <= set(buttons), "keys missing: %s" % sorted(keys - set(buttons)))
        for name in (keys | {"最小化", "关闭"}) & set(buttons):
            check(buttons[name].getState().contains(pyatspi.STATE_FOCUSABLE),
                  name + " is not focusable")
            check(all("\u4e00" <= c <= "\u9fff" or c in "（）" for c in name),
                  name + " is not Chinese")
        check({"最小化", "关闭"} <= set(buttons), "no window buttons")

        # The display boxes are read-only text named in Chinese; the lists are labelled.
        texts = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT}
        check({"显示", "缓存", "运算符", "语音开启"} <= set(texts), "text boxes: %s" % sorted(texts))
        labels = set()
        for box in (n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX):
            for relation in box.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    labels.add(relation.getTarget(0).name)
        check(labels == {"小数处理", "保留小数"}, "the lists are labelled by %s" % labels)

        display = texts["显示"].queryText()
        sign = texts["运算符"].queryText()

        def press(*tokens):
            for token in tokens:
                action = buttons[names[token]].queryAction()
                actions = [action.getName(i) for i in range(action.nActions)]
                action.doAction(actions.index("Press"))

        def reads(expected):
            return events.pump_until(lambda: display.getText(0, -1) == expected)

        def said():
            return [e[2] for e in events.seen
                    if e[0] == "object:state-changed:showing" and e[1] == "notification"]

        # Results are said only while the window is the active one.
        check(session.activate(app, events), "the window never became the active one")
        events.seen.clear()
        press("2", "+")
        check(events.pump_until(lambda: sign.getText(0, -1) == "加"),
              "the operator reads %r" % sign.getText(0, -1))
        press("3", "=")
        check(reads("5"), "2 + 3 = reads %r" % display.getText(0, -1))
        events.pump_until(lambda: len(said()) >= 3)
        check(said() == ["2", "3", "5"], "said: %r" % said())
        check(any(e[0] == "object:text-changed:insert" and e[2] == "显示" for e in events.seen),
              "the display told no text change")

        # A 28-digit result, whole, however the screen shows it.
        nines = ["9"] * 14
        press("AC", *nines, "*", *nines, "=")
        check(reads("9999999999999800000000000001"),
              "99999999999999 × 99999999999999 reads %r" % display.getText(0, -1))

        # A refused division says its message.
        events.seen.clear()
        press("AC", "1", "/", "0", "=")
        check(reads("0不能为除数"), "1 ÷ 0 reads %r" % display.getText(0, -1))
        check(events.pump_until(lambda: said()[-1:] == ["0不能为除数"]), "said: %r" % said())

        # Help widens the window: the tabs and the links are named and take the focus.
        press("help")

        def page_tabs():
            return {n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_PAGE_TAB
                    and n.getState().contains(pyatspi.STATE_FOCUSABLE)}
        events.pump_until(lambda: len(page_tabs()) >= 4)
        nodes = walk(app)
        focusable = [n for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSABLE)]
        tabs = page_tabs()
        check(tabs == {"帮助说明", "快捷键列表", "版权声明", "计算记录"}, "tabs: %s" % tabs)
        links = sorted(n.name.split("：")[0] for n in focusable if n.getRole() == pyatspi.ROLE_LINK)
        check(links == ["电子邮件", "网站"], "links: %s" % links)

        # F2: the expression window, every control reachable and named.
        session.xdotool("key", "F2")
        bds = None
        for _ in range(100):
            events.pump(0.05)
            frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
            bds = next((f for f in frames if f is not None and f.name.startswith("Orvane表达式")
                        and f.getState().contains(pyatspi.STATE_SHOWING)), None)
            if bds is not None:
                break
        check(bds is not None, "F2 showed no expression window")
        if bds is not None:
            nodes = walk(bds)
            focusable = {(n.getRoleName(), n.name) for n in nodes
                         if n.getState().contains(pyatspi.STATE_FOCUSABLE)}
            expected = {("text", "表达式"), ("push button", "计算"), ("check box", "自动复制结果"),
                        ("text", "计算结果")}
            expected |= {("push button", name) for name in
                         ("加", "减", "乘", "除", "乘方", "正弦", "余弦", "正切", "自然对数")}
            check(expected <= focusable, "expression window lacks %s" % (expected - focusable))
            result = next(n for n in nodes if n.name == "计算结果").queryText()
            events.seen.clear()
            session.xdotool("type", "--delay", "20", "6*7")
            session.xdotool("key", "Return")
            check(events.pump_until(lambda: result.getText(0, -1) == "42"),
                  "6*7 reads %r" % result.getText(0, -1))
            check(events.pump_until(lambda: said()[-1:] == ["42"]), "said: %r" % said())
            # A wrong expression: the error box, its message among what a screen reader reads.
            session.xdotool("type", "--delay", "20", "+")
            session.xdotool("key", "Return")
            box = None
            for _ in range(100):
                events.pump(0.05)
                frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
                box = next((f for f in frames if f is not None and f.name == "表达式错误"), None)
                if box is not None:
                    break
            check(box is not None, "no error box")
            if box is not None:
                words = [n.name for n in walk(box)]
                check("表达式有错误，请检查运算符或函数是否正确。" in words,
                      "the error box reads %s" % words)
                session.xdotool("key", "Return")

        session.app_process.terminate()
        session.app_process.wait(timeout=10)
        errors = open(session.errors).read()
        check(errors.count("\n") < 20, "the program wrote many warnings:\n" + errors[:2000])
    if session.failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
