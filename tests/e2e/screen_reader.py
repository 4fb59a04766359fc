#!/usr/bin/env python3
"""A screen reader's view of the card: a real AT-SPI client (pyatspi) on the
accessibility bus, with the card program and the practice world running.

    screen_reader.py WORLDCTL ARTIFACTS_FOLDER

It walks the card's tree, finds no control that no player sees, reads the
names of the selectors, the host field, the registration labels, the cells
and the game board's tables, registers card 1 and toggles a cell through
their actions, clicks a cell with the mouse (xdotool) and counts what a
screen reader would say of it, then has the caller call card 1's top row and
hears the announcements: each action of the player's confirmed, the calls,
one call away, the claim, the host's verdict, the new game and Next Game;
then Ctrl+G and Escape take the focus to the board and back; last, Tab
reads the board part by part (a card's standing said whole as a table's
cell, then the called numbers, then the pictures), and a call while a
standing is read renames that cell in place, re-makes no table and moves
no focus.

It hears only what Orca speaks: a notification that shows, the focus moving
to an object that says it has the focus, and a checked change of the
focused object when that object's action is named "toggle" (or it is a check
box, a radio button or a toggle button). A renamed object, which Orca cannot
read from this Qt, is not heard.
What it heard goes to ARTIFACTS_FOLDER/heard.txt. Every wait is for a
condition, bounded by a generous limit.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WORLDCTL = sys.argv[1]
ARTIFACTS = sys.argv[2]
LIMIT_S = 60  # for any one condition; a healthy run takes a second or two

heard = []  # every presentable thing, in order, as (kind, text)
focus_roles = []  # the role of each focus heard, in order, as (role, text)
events = []  # (type, role, name, detail1, focused-state) as they came
transcript = open(os.path.join(ARTIFACTS, "heard.txt"), "w", encoding="utf-8")


def note(*parts):
    line = " ".join(str(p) for p in parts)
    print("screen-reader:", line, flush=True)
    transcript.write(line + "\n")
    transcript.flush()


def fail(message):
    note("FAIL:", message)
    sys.exit(1)


def state_of(acc):
    try:
        return acc.getState()
    except Exception:  # the object went away
        return None


TOGGLES = (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_BUTTON,
           pyatspi.ROLE_TOGGLE_BUTTON)


def action_names(acc):
    try:
        action = acc.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except Exception:  # no actions
        return []


def on_event(event):
    try:
        source = event.source
        role = source.getRole()
        name = source.name or ""
    except Exception:
        return
    states = state_of(source)
    focused = bool(states and states.contains(pyatspi.STATE_FOCUSED))
    events.append((event.type, role, name, event.detail1, focused))
    # What a screen reader presents (as Orca does): a notification that shows,
    # the focus moving to something that says it has the focus, the checked
    # state of what has the focus when it is a toggle by role or by its action's name.
    if event.type.startswith("object:state-changed:showing") and role == pyatspi.ROLE_NOTIFICATION \
            and event.detail1:
        heard.append(("announcement", name))
        note("heard announcement:", repr(name))
    elif event.type.startswith("object:state-changed:focused") and event.detail1 and focused:
        heard.append(("focus", name))
        focus_roles.append((role, name))
        note("heard focus:", repr(name))
    elif event.type.startswith("object:state-changed:checked") and focused:
        if role in TOGGLES or "toggle" in action_names(source):
            heard.append(("checked" if event.detail1 else "not checked", name))
            note("heard state:", repr(name), "checked" if event.detail1 else "not checked")
        else:
            note("unheard state change (no toggle action):", repr(name), action_names(source))


heartbeat = GLib.timeout_add(50, lambda: True)  # wakes the loop while waiting


def pump_until(what, condition, limit=LIMIT_S):
    context = GLib.MainContext.default()
    until = time.monotonic() + limit
    while True:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        if time.monotonic() > until:
            fail("waited %ss for %s" % (limit, what))
        context.iteration(True)


def world(*args):
    out = subprocess.run([sys.executable, WORLDCTL, *args], capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        fail("worldctl %s: %s%s" % (" ".join(args), out.stdout, out.stderr))
    return out.stdout


def walk(acc, depth=0, out=None):
    out = [] if out is None else out
    if acc is None:
        return out
    out.append((depth, acc))
    try:
        count = acc.childCount
    except Exception:
        return out
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        walk(child, depth + 1, out)
    return out


def fresh(acc):
    try:
        acc.clearCache()
    except Exception:
        pass
    return acc


def name(acc):
    return fresh(acc).name or ""


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        for j in range(app.childCount):
            frame = app.getChildAtIndex(j)
            if frame is not None and (frame.name or "").startswith("Bingo Qiv - "):
                return app, frame
    return None


def nodes(root):
    return [acc for _, acc in walk(root)]


def one(root, description, test):
    found = [acc for acc in nodes(root) if test(acc)]
    if len(found) != 1:
        fail("expected one %s, found %d" % (description, len(found)))
    return found[0]


def has_state(acc, state):
    states = state_of(acc)
    return bool(states and states.contains(state))


def labelled_by(acc):
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for k in range(relation.getNTargets()):
                names.append(relation.getTarget(k).name)
    return names


def press(acc, action_name):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        fail("%r has no action %r (has %r)" % (acc.name, action_name, names))
    action.doAction(names.index(action_name))


def centre(acc):
    extents = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=10)


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:showing", "object:state-changed:focused",
        "object:state-changed:checked", "object:property-change:accessible-name", "object:children-changed")

    app, frame = pump_until("the card's window on the accessibility bus", find_app)
    note("application:", repr(app.name), "window:", repr(frame.name))

    # ---- the tree: nothing unseen, cells of hidden rows invisible ------------
    everything = nodes(frame)
    note("objects in the window's tree:", len(everything))
    unseen = {"Speak", "ESP", "GetText", "AutoMark", "Register Card", "Text2"} | \
        {"Command%d" % n for n in (4, 5, 6, 7, 8, 9, 10, 11, 13)}
    for acc in everything:
        if (acc.name or "") in unseen:
            fail("an unseen control is in the tree: %r (%s)" % (acc.name, acc.getRoleName()))
    buttons = sorted(acc.name for acc in everything if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    note("buttons:", buttons)
    registration = [b for b in buttons if b.endswith("Register Card")]
    if registration != sorted("Card %d: Register Card" % n for n in range(1, 11)):
        fail("registration labels are not named by their cards: %r" % registration)

    def cell(card, index):
        return one(frame, "card %d cell %d" % (card, index),
                   lambda a: a.getRole() == pyatspi.ROLE_TABLE_CELL and
                   a.getIndexInParent() == index - 1 and (a.name or "").startswith("Card %d, " % card))

    for card, shown in ((1, True), (2, True), (3, False), (10, False)):
        c = cell(card, 1)
        showing = has_state(c, pyatspi.STATE_SHOWING)
        visible = has_state(c, pyatspi.STATE_VISIBLE)
        note("card %d cell 1: %r showing=%s visible=%s" % (card, c.name, showing, visible))
        if showing != shown or visible != shown:
            fail("card %d's cells should%s show" % (card, "" if shown else " not"))

    # ---- names -----------------------------------------------------------------
    combos = [a for a in everything if a.getRole() == pyatspi.ROLE_COMBO_BOX]
    labels = sorted(tuple(labelled_by(c)) for c in combos)
    for c in combos:
        note("selector: name %r, labelled by %r" % (c.name, labelled_by(c)))
    if labels != [("Bingo Game:",), ("Jackpot Game:",)]:
        fail("the selectors are not labelled by their labels: %r" % labels)
    host = one(frame, "host field", lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Host:")
    note("host field: name %r, labelled by %r" % (host.name, labelled_by(host)))

    # ---- register card 1 through its label's action: heard as sent ----------
    label = one(frame, "card 1's registration label", lambda a: a.name == "Card 1: Register Card")
    del heard[:]
    press(label, "Press")
    pump_until("the world to hold card 1", lambda: "Registered cards (1):" in world("status"))
    pump_until("the label to read Card Registered", lambda: name(label) == "Card 1: Card Registered")
    pump_until("the registration to be heard as sent",
               lambda: ("announcement", "Card 1: registration sent") in heard)
    note("registration label after pressing:", repr(name(label)))

    # ---- a cell through its action, and a cell by the mouse --------------------
    toggled = cell(1, 7)
    note("cell before its action:", repr(name(toggled)))
    if action_names(toggled) != ["toggle"]:
        fail("a cell's action is not named toggle: %r" % action_names(toggled))
    if action_names(cell(1, 13)):
        fail("the free centre has an action: %r" % action_names(cell(1, 13)))
    press(toggled, "toggle")
    pump_until("the pressed cell to say it is marked", lambda: name(toggled).endswith(", marked"))
    note("cell after its action:", repr(name(toggled)))
    press(toggled, "toggle")
    pump_until("the cell to be unmarked again", lambda: name(toggled).endswith(", not marked"))

    clicked = cell(1, 8)
    x, y = centre(clicked)
    del heard[:]
    xdotool("mousemove", str(x), str(y), "click", "1")
    pump_until("the click to be heard", lambda: any(k == "focus" for k, _ in heard))
    # Anything else the click causes comes before the mark shows in the world's tree.
    pump_until("the clicked cell to be marked", lambda: name(clicked).endswith(", marked"))
    for _ in range(5):  # a few more turns of the loop for any late event of the click
        pump_until("the loop", lambda: True)
    said = [h for h in heard if h[1].startswith("Card ")]
    note("a click on card 1's cell 8 is heard as:", said)
    m = re.match(r"Card 1, row 2, ([BINGO] \d+), marked$", name(clicked))
    if not m:
        fail("the clicked cell's name does not give its row, column and number: %r" % name(clicked))
    call = m.group(1)
    if sorted(said) != sorted([("focus", name(clicked)), ("announcement", "Card 1, %s: marked" % call)]):
        fail("the click was not heard once as the marked cell and once in words: %r" % said)
    # Space on the cell the click left the cursor on: heard once as the new
    # state of a cell whose action is "toggle", and once in words.
    del heard[:]
    xdotool("key", "space")
    pump_until("Space to be heard", lambda: len(heard) > 1)
    pump_until("the cell to be unmarked", lambda: name(clicked).endswith(", not marked"))
    for _ in range(5):
        pump_until("the loop", lambda: True)
    note("Space on the same cell is heard as:", heard)
    if heard != [("not checked", name(clicked)), ("announcement", "Card 1, %s: not marked" % call)]:
        fail("Space was not heard once as the unmarked cell and once in words: %r" % heard)

    # ---- the game, the board, the announcements --------------------------------
    game = one(frame, "bingo selector", lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX and
               labelled_by(a) == ["Bingo Game:"])
    x, y = centre(game)
    xdotool("mousemove", str(x), str(y), "click", "1")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "20", "1 Line")
    xdotool("key", "Tab")
    # Named for what it chooses; what it holds is the text of the field inside it.
    field = one(game, "the selector's text field", lambda a: a.getRole() == pyatspi.ROLE_TEXT)

    def text_of(acc):
        text = fresh(acc).queryText()
        return text.getText(0, text.characterCount)

    pump_until("the selector to read 1 Line", lambda: text_of(field) == "1 Line")
    note("bingo selector after typing: name %r, labelled by %r, text %r" % (name(game), labelled_by(game),
                                                                             text_of(field)))
    if name(game) != "Bingo Game:":
        fail("the selector is not named for what it chooses: %r" % name(game))

    board_item = one(frame, "Options > Game Board", lambda a: a.name == "Game Board" and
                     a.getRole() in (pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_MENU_ITEM))
    press(board_item, board_item.queryAction().getName(0))
    board = pump_until("the game board on the bus", lambda: next(
        (app.getChildAtIndex(i) for i in range(app.childCount)
         if app.getChildAtIndex(i) is not None and app.getChildAtIndex(i).name == "Game Board"), None))

    automark = one(frame, "automark button", lambda a: a.name == "Activate Automark")
    del heard[:]
    press(automark, "Press")
    pump_until("automark to be on", lambda: name(automark) == "Stop Automark")
    pump_until("automark on to be heard", lambda: ("announcement", "Automark on") in heard)

    numbers = []
    for index in range(1, 6):
        m = re.match(r"Card 1, row 1, [BINGO] (\d+), ", name(cell(1, index)))
        if not m:
            fail("card 1's cell %d has no number in its name: %r" % (index, name(cell(1, index))))
        numbers.append(int(m.group(1)))
    note("card 1's top row:", numbers)

    del heard[:]
    for n in numbers[:4]:
        world("call", str(n))
        said = "%s %d: card 1 marked" % ("BINGO"[(n - 1) // 15], n)
        pump_until("the call %d to be heard" % n, lambda: any(k == "announcement" and said in t for k, t in heard))
    away = "Card 1 is one call away from 1 Line: waiting on %s %d" % ("BINGO"[(numbers[4] - 1) // 15], numbers[4])
    pump_until("the announcement of a card one call away",
               lambda: any(k == "announcement" and away in t for k, t in heard))
    # The cell it waits on says so, and a screen reader is told its name changed.
    waited = cell(1, 5)
    pump_until("the cell card 1 waits on to say so",
               lambda: name(waited).endswith(", not marked, the one waited on"))
    pump_until("the waited-on cell's new name on the bus",
               lambda: any(e[0].startswith("object:property-change:accessible-name") and
                           e[2].endswith(", the one waited on") for e in events))
    note("the cell card 1 waits on:", repr(name(waited)))

    grid = one(board, "called-number table", lambda a: a.getRole() == pyatspi.ROLE_TABLE and
               (a.name or "").startswith("Numbers called: "))
    table = grid.queryTable()
    last = numbers[3]
    last_cell = table.getAccessibleAt((last - 1) // 15, (last - 1) % 15)
    pump_until("the grid to name the last call", lambda: name(last_cell).endswith("called, last call"))
    note("board grid: %r, %d x %d; cell %d: %r; cell %d: %r" % (
        grid.name, table.nRows, table.nColumns, last, name(last_cell),
        numbers[0], name(table.getAccessibleAt((numbers[0] - 1) // 15, (numbers[0] - 1) % 15))))
    picture = one(board, "bingo picture", lambda a: a.getRole() == pyatspi.ROLE_TABLE and
                  (a.name or "").startswith("Bingo: "))
    note("bingo picture: %r; row 1: %r" % (name(picture), [name(picture.getChildAtIndex(i)) for i in range(5)]))
    if not name(picture.getChildAtIndex(0)).startswith("1 Line: row 1, B %d, marked" % numbers[0]):
        fail("the picture's cell does not say its game, place, number and mark: %r" %
             name(picture.getChildAtIndex(0)))

    world("call", str(numbers[4]))
    pump_until("the cell marked, waited on no more", lambda: name(waited).endswith(", marked, in a complete line"))
    pump_until("the announcement of the claim",
               lambda: any(k == "announcement" and "BINGO sent to \u2068Caller\u2069 for card 1" in t for k, t in heard))
    pump_until("the announcement of the host's verdict",
               lambda: any(k == "announcement" and "BINGO for card 1 is good!" in t for k, t in heard))
    # ---- the next game: announced with what the card needs; F2 says what it did
    pump_until("the new game to be announced with what the card needs",
               lambda: any(k == "announcement" and
                           "New game: your cards still hold the last game's marks. Next Game (F2)" in t
                           for k, t in heard))
    xdotool("key", "F2")
    # The world picks each game's jackpot at random: the card picks it too.
    pump_until("Next Game to be heard",
               lambda: any(k == "announcement" and re.fullmatch(
                   r"Next game: 1 card registered again, 1 Line( and jackpot .+)? picked, automark on", t)
                   for k, t in heard))
    for kind, text in heard:
        if kind == "announcement":
            note("announced:", repr(text))

    # ---- Ctrl+G goes to the board, and from the board Ctrl+G or Escape closes it
    def board_showing():
        return has_state(fresh(board), pyatspi.STATE_SHOWING)

    def focus_in(window):
        # A focus event heard, and the object that has the focus now lies in `window`.
        def found():
            return any(k == "focus" for k, _ in heard) and \
                any(has_state(acc, pyatspi.STATE_FOCUSED) for acc in nodes(fresh(window)))
        return found

    for board_was, closing_key in (("open behind it", "ctrl+g"), ("closed", "Escape")):
        # The card's window takes the focus, as a window manager would give it (there is none here).
        xdotool("search", "--name", "^Bingo Qiv - ", "windowfocus", "--sync")
        pump_until("the card to have the focus",
                   lambda: any(has_state(acc, pyatspi.STATE_FOCUSED) for acc in nodes(fresh(frame))))
        del heard[:]
        xdotool("key", "ctrl+g")
        pump_until("Ctrl+G to go to the board", lambda: board_showing() and focus_in(board)())
        note("Ctrl+G on the card, the board %s: heard" % board_was, [h for h in heard if h[0] == "focus"])
        del heard[:]
        xdotool("key", closing_key)
        pump_until("%s on the board to close it" % closing_key,
                   lambda: not board_showing() and focus_in(frame)())
        note("%s on the board: heard" % closing_key, [h for h in heard if h[0] == "focus"])

    # ---- the board read by Tab: each part a stop of its own, said whole -------
    xdotool("search", "--name", "^Bingo Qiv - ", "windowfocus", "--sync")
    pump_until("the card to have the focus",
               lambda: any(has_state(acc, pyatspi.STATE_FOCUSED) for acc in nodes(fresh(frame))))
    del focus_roles[:]
    xdotool("key", "ctrl+g")
    pump_until("Ctrl+G to go to the board", lambda: board_showing() and focus_in(board)())
    stops = []
    for _ in range(12):
        del focus_roles[:]
        xdotool("key", "Tab")
        pump_until("Tab on the board to be heard", lambda: focus_roles)
        stops.append(focus_roles[-1])
        if focus_roles[-1][0] == pyatspi.ROLE_CHECK_BOX:
            break
    note("Tab on the board is heard as:", [(pyatspi.Role(r).value_nick if hasattr(pyatspi.Role(r), "value_nick")
                                            else r, t) for r, t in stops])

    def first(what, test):
        for i, (role, text) in enumerate(stops):
            if test(role, text):
                return i
        fail("Tab never reached %s: %r" % (what, stops))

    cell_roles = (pyatspi.ROLE_TABLE_CELL,)
    standing = first("card 1's standing, said whole, as a table's cell",
                     lambda r, t: r in cell_roles and re.fullmatch(r"Card 1: bingo .+; jackpot .+", t))
    number = first("a called number", lambda r, t: r in cell_roles and re.fullmatch(r"[BINGO] \d+, (not )?called.*", t))
    picture = first("the bingo picture's cell", lambda r, t: r in cell_roles and t.startswith("1 Line: row 1, B "))
    if not standing < number < picture:
        fail("the board's parts are out of order: %r" % stops)

    # ---- a call while the standings are read changes them in place -----------
    while True:
        del focus_roles[:]
        xdotool("key", "shift+Tab")
        pump_until("Shift+Tab on the board to be heard", lambda: focus_roles)
        if focus_roles[-1][1].startswith("Card 1: bingo "):
            break
    reading = focus_roles[-1][1]
    del events[:]
    world("call", str(numbers[0]))
    pump_until("card 1's standing to change where it is read",
               lambda: any(e[0].startswith("object:property-change:accessible-name") and
                           e[1] == pyatspi.ROLE_TABLE_CELL and e[2].startswith("Card 1: bingo ") and
                           e[2] != reading and e[4] for e in events))
    for _ in range(5):
        pump_until("the loop", lambda: True)
    remade = [e for e in events if e[0].startswith("object:children-changed") and e[1] == pyatspi.ROLE_TABLE]
    if remade:
        fail("a table of the board was re-made by a call: %r" % remade)
    if any(e[0].startswith("object:state-changed:focused") for e in events):
        fail("a call moved the focus: %r" % events)
    note("a call while card 1's standing is read: %r becomes %r" % (reading, [
        e[2] for e in events if e[1] == pyatspi.ROLE_TABLE_CELL and e[2].startswith("Card 1: bingo ")][-1]))
    note("PASS")


main()
