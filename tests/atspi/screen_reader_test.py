#!/usr/bin/python3
"""What a screen reader hears of Veillard, read over the AT-SPI bus.

Runs the program and the receiver on the desktop that run.sh started, in a
temporary folder, and reads their accessibility trees with pyatspi, as Orca
does. Usage: screen_reader_test.py <build dir> <source dir>
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

BUILD, SOURCE = sys.argv[1], sys.argv[2]
LIMIT = 30  # seconds for any one thing to happen
ELLIPSIS = "\u2026"
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def wait_for(probe, seconds=LIMIT):
    """The first true answer of probe(), polled; None after `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            answer = probe()
        except Exception:  # a node that went away while it was read
            answer = None
        if answer:
            return answer
        time.sleep(0.1)
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, start=None):
    for node in walk(root):
        if node.getRoleName() != role:
            continue
        if (name is None or node.name == name) and (start is None or node.name.startswith(start)):
            return node
    return None


def has(node, state):
    return node.getState().contains(state)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    return wait_for(lambda: next((a for a in desktop if a and a.get_process_id() == pid), None))


def press_key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


KEY_F2, KEY_ESCAPE, KEY_SPACE = 0xFFBF, 0xFF1B, 0x20


class Folder:
    """A working folder, a copy of the demo network, and a public folder whose
    nlist takes six seconds while the file `slow` exists."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="veillard-atspi-")
        self.work = os.path.join(self.root, "work")
        self.public = os.path.join(self.root, "public")
        self.slow = os.path.join(self.root, "slow")
        os.makedirs(self.work)
        os.makedirs(self.public)
        shutil.copytree(os.path.join(SOURCE, "demo", "network"), os.path.join(self.root, "net"))
        sim = os.path.join(BUILD, "utilities", "bin")
        self.script("nlist", f'[ -e "{self.slow}" ] && sleep 6\nexec "{sim}/nlist" "$@"\n')
        self.script("send", f'exec "{sim}/send" "$@"\n')
        # Journal hidden, favourites shown; two favourites of one name and a
        # name too long for the panel.
        self.write("dialog.ini", b"AffichePlus:0\r\nAfficheDroite:1\r\n"
                   b"TextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\n")
        self.write(
            "groupe.ini",
            b"Coll\xe8gue:prof02:.PROFESSEURS.MONTVALOR\r\n"
            b"Coll\xe8gue:4200001:.420.MONTVALOR\r\n"
            b"Marie-Ang\xe9lique de la Fontaine-Beauregard:4200003:.420.MONTVALOR\r\n",
        )
        self.env = dict(
            os.environ,
            USERNAME="prof01",
            CN="PROFESSEURS.MONTVALOR",
            VEILLARD_PUBLIC=self.public,
            VEILLARD_NETWORK=os.path.join(self.root, "net"),
            HOME=self.root,
            XDG_STATE_HOME=os.path.join(self.root, "state"),
            XDG_CONFIG_HOME=os.path.join(self.root, "config"),
            XDG_CACHE_HOME=os.path.join(self.root, "cache"),
        )
        self.env.pop("QT_QPA_PLATFORM", None)

    def script(self, name, body):
        path = os.path.join(self.public, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)

    def write(self, name, data):
        with open(os.path.join(self.work, name), "wb") as f:
            f.write(data)

    def start(self, program, *args):
        return subprocess.Popen(
            [os.path.join(BUILD, program), *args], cwd=self.work, env=self.env,
            stdout=subprocess.DEVNULL)


def main_window(app):
    window = wait_for(lambda: find(app, "dialog", start="Veillard"))
    status = wait_for(lambda: find(window, "status bar"))
    listed = wait_for(lambda: status.name.startswith("Nombre d'utilisateur"))
    check(listed is not None, "the first listing ends: " + status.name)
    return window, status


def check_names(app, window):
    check(app.name == "Veillard", "the program is listed as Veillard, not " + repr(app.name))
    groupe = find(window, "combo box", start="Groupe")
    check(groupe is not None and groupe.name == "Groupe : Professeurs",
          "the group list says its choice: " + repr(groupe and groupe.name))
    chosen = [n.name for n in walk(groupe) if n.getRoleName() == "list item"
              and has(n, pyatspi.STATE_SELECTED)]
    check(chosen == ["Professeurs"], "the chosen group is the selected item: " + repr(chosen))
    local = find(window, "combo box", start="Local")
    check(local is not None and local.name == "Local : Tous",
          "the room list says its choice: " + repr(local and local.name))
    about = find(window, "menu item", name="À propos")
    check(about is not None, "the \"?\" menu item has a name in words")


def check_favourites(window):
    favoris = find(window, "list", name="Favoris")
    check(favoris is not None and has(favoris, pyatspi.STATE_SHOWING),
          "the favourites list shows with the journal hidden")
    journal = find(window, "text", name="Journal des messages")
    check(journal is None or not has(journal, pyatspi.STATE_SHOWING), "the journal is hidden")
    items = [favoris.getChildAtIndex(i) for i in range(favoris.childCount)]
    names = [i.name for i in items]
    check(names == ["Collègue", "Collègue", "Marie-Angélique de la Fontaine-Beauregard"],
          "each favourite is read by its whole name: " + repr(names))
    descriptions = [i.description for i in items[:2]]
    check(len(set(descriptions)) == 2 and "prof02" in descriptions[0]
          and "4200001" in descriptions[1],
          "two favourites of one name differ: " + repr(descriptions))
    return favoris


def check_editor(favoris):
    first = favoris.getChildAtIndex(0)
    actions = first.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "SetFocus":
            actions.doAction(i)
    wait_for(lambda: has(first, pyatspi.STATE_FOCUSED))
    press_key(KEY_F2)

    def editor():
        for i in range(favoris.childCount):
            child = favoris.getChildAtIndex(i)
            if child is not None and child.getRoleName() == "text":
                return child
        return None

    found = wait_for(editor)
    check(found is not None and found.name == "Nom du favori" and text_of(found) == "Collègue",
          "F2 opens an editor named and holding the favourite's name")
    press_key(KEY_ESCAPE)
    check(wait_for(lambda: editor() is None) is not None, "Escape closes the editor")


def check_slow_listing(folder, window, status):
    button = find(window, "push button", name="Mise à jour")
    button.queryComponent().grabFocus()
    wait_for(lambda: has(button, pyatspi.STATE_FOCUSED))
    open(folder.slow, "w").close()
    press_key(KEY_SPACE)
    running = wait_for(lambda: status.name == "Recherche des utilisateurs connectés" + ELLIPSIS)
    check(running is not None, "the status line says a listing runs while it runs")
    done = wait_for(lambda: status.name.startswith("Nombre d'utilisateur"))
    os.remove(folder.slow)
    check(done is not None, "then it gives the counts: " + status.name)


def check_receiver(folder):
    events = []

    def heard(event):
        try:
            if event.source.getRoleName() == "alert":
                events.append((event.type, event.source.name, event.source.description))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(heard, "window:activate",
                                           "object:state-changed:showing")
    receiver = folder.start("src/recepteur/veillard-recepteur")
    try:
        app = application(receiver.pid)
        check(app is not None, "the receiver is on the bus")
        subprocess.run([os.path.join(BUILD, "utilities", "bin", "send"), b"Bonjour \xe0 tous", "to",
                        ".prof01.PROFESSEURS.MONTVALOR"], env=folder.env, check=True,
                       stdout=subprocess.DEVNULL)
        alert = wait_for(lambda: find(app, "alert"))
        check(alert is not None, "the message window is an alert")
        sender = "Demo Professeur (prof01)"
        labels = [n.name for n in walk(alert) if n.getRoleName() == "label"]
        check("Expéditeur : " + sender in labels, "the sender is readable: " + repr(labels))
        sent = [label for label in labels if label.startswith("Envoyé le ") and
                any(c.isdigit() for c in label)]
        check(len(sent) == 1, "the time is readable")
        text = find(alert, "text", name="Message")
        check(text is not None and text_of(text) == "Bonjour à tous", "the text is readable")
        context = GLib.MainContext.default()
        end = time.monotonic() + LIMIT
        while not events and time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.02)
        carried = [e for e in events if sender in e[1] and sent and sent[0] in e[2]
                   and "Bonjour à tous" in e[2]]
        check(bool(carried), "the alert's event carries sender, time and text: " + repr(events))
    finally:
        receiver.terminate()
        receiver.wait(LIMIT)


def main():
    signal.alarm(200)  # never hang, whatever the bus does
    folder = Folder()
    program = folder.start("src/app/veillard")
    try:
        app = application(program.pid)
        if app is None:
            check(False, "the program is on the bus")
            return 1
        window, status = main_window(app)
        check_names(app, window)
        favoris = check_favourites(window)
        check_editor(favoris)
        check_slow_listing(folder, window, status)
        check_receiver(folder)
    finally:
        program.terminate()
        program.wait(LIMIT)
        shutil.rmtree(folder.root, ignore_errors=True)
    print(f"{len(FAILURES)} failure(s)")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
