"""The real program on a private X server and a private D-Bus session with the AT-SPI registry,
for the tests in this folder. Import it before pyatspi: the registry it connects to is the
session's own."""
import os
import shutil
import signal
import subprocess
import tempfile
import time


class Session:
    def __init__(self, program):
        self.program = program
        self.tmp = tempfile.mkdtemp()
        self.processes = []
        self.failures = []

    def __enter__(self):
        try:
            # The bus hands its environment to the accessibility bus it starts, whose socket
            # lies in the runtime folder: each session its own.
            os.environ.update(DISPLAY=self._start_xvfb(), XDG_RUNTIME_DIR=self.tmp,
                              QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                              QT_ACCESSIBILITY="1",
                              PULSE_SERVER="unix:/nonexistent/abacor/native",
                              XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                              XDG_DATA_HOME=os.path.join(self.tmp, "data"))
            os.environ.pop("NO_AT_BRIDGE", None)
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _start(self, args, **kwargs):
        process = subprocess.Popen(args, **kwargs)
        self.processes.append(process)
        return process

    def _start_xvfb(self):
        read, write = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                     "-nolisten", "tcp", "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise SystemExit("Xvfb did not start")
        return ":" + display

    def _start_session_bus(self):
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise SystemExit("no session bus")
        return address

    def keep_choice(self, section, key, value):
        """A choice of the display's menu as the program keeps it, for its next start."""
        folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "Abacor")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "abacor.conf"), "a", encoding="utf-8") as settings:
            settings.write("[%s]\n%s=%s\n" % (section, key, value))

    def start_program(self):
        """Starts the program; returns its accessible application once its window is there."""
        import pyatspi
        # The registry up before the program looks for it.
        pyatspi.Registry.getDesktop(0).childCount
        self.errors = os.path.join(self.tmp, "err")
        self.app_process = self._start([self.program], stdout=subprocess.DEVNULL,
                                       stderr=open(self.errors, "w"))
        for _ in range(200):
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.app_process.pid \
                        and app.childCount > 0:
                    return app
            time.sleep(0.05)
        raise SystemExit("the program never showed up on the accessibility bus:\n" +
                         open(self.errors).read()[:2000])

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=20)

    def activate(self, app, events):
        """Makes the program's window the active one, as a user's click would; returns once
        the screen reader sees it so."""
        import pyatspi
        self.xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.app_process.pid),
                     "windowactivate")

        def active():
            frames = (app.getChildAtIndex(i) for i in range(app.childCount))
            return any(f is not None and f.getState().contains(pyatspi.STATE_ACTIVE)
                       for f in frames)
        return events.pump_until(active)

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
            print("FAIL:", message, flush=True)


def key_names(keys_program):
    """The keys' names, the ones a screen reader says, by token in key table order: from
    `abacor-keys --list` (token, name, binding, recording), so that no test spells them again."""
    listing = subprocess.run([keys_program, "--list"], check=True, capture_output=True,
                             text=True).stdout
    names = {}
    for line in listing.splitlines():
        token, name = line.split("\t")[:2]
        names[token] = name
    if not names:
        raise SystemExit(keys_program + " --list printed no keys")
    return names


def walk(node, found=None):
    found = [] if found is None else found
    found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, found)
    return found


class Events:
    """Accessibility events of some types, as (type, role name, name, detail1)."""

    def __init__(self, *types):
        import pyatspi
        self.seen = []
        pyatspi.Registry.registerEventListener(self._on_event, *types)

    def _on_event(self, event):
        try:
            self.seen.append((event.type, event.source.getRoleName(), event.source.name,
                              event.detail1))
        except Exception:  # the source may be gone already
            pass

    def pump(self, seconds):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    def pump_until(self, condition, seconds=10):
        """Handles events until condition() holds; False at the deadline, which is generous
        (other tests share the machine): a pass waits no longer than it takes."""
        end = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > end:
                return False
            self.pump(0.02)
        return True
