"""The order program and the database editor under a real X server, driven as a user drives them.

Each case gets an X server of its own (Xvfb on a free display), a window
manager, the German keymap, a database of its own on the test server and a
fresh program folder; the program runs with the xcb platform. Input goes
through xdotool, so the X server delivers keys and clicks and the window
manager activates windows exactly as on a desk. Waiting is always for an
event (a window, a row, a changed picture), never for a fixed time.
"""

import os
import re
import shutil
import signal
import subprocess
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for the e2e tests
HERVORHEBUNG = (48, 140, 198)  # the style's highlight colour: a box's caption bar
KNOPFRAND = {(171, 171, 171), (38, 112, 158)}  # the style's button border, plain and default


class Fehlschlag(Exception):
    """A check failed; the message says what was expected and what was seen."""


class Ausgelassen(Exception):
    """The case cannot run here (no X server)."""


_BEGINN = time.monotonic()


def log(text):
    """A line of the case's progress, with the seconds since its start."""
    print("[%6.1f s] %s" % (time.monotonic() - _BEGINN, text), flush=True)


def warte(bedingung, was, grenze=60.0, schritt=0.05):
    """Polls `bedingung` until it returns a true value; fails naming `was` after `grenze` s."""
    ende = time.monotonic() + grenze
    while True:
        wert = bedingung()
        if wert:
            log("da: " + was)
            return wert
        if time.monotonic() > ende:
            raise Fehlschlag("gewartet auf: " + was)
        time.sleep(schritt)


class Datenbank:
    """A database of its own on the server ./test.sh started, read and written with the client."""

    BENUTZER = "tk_e2e"
    PASSWORT = "e2e-4711"

    def __init__(self, name, quelle):
        self.socket = os.environ.get("TK_TEST_DB_SOCKET", "")
        if not self.socket:
            raise Fehlschlag("kein Testserver: TK_TEST_DB_SOCKET fehlt (./test.sh startet ihn)")
        self.name = name
        self.root = os.environ.get("TK_TEST_DB_USER", "root")
        self.root_passwort = os.environ.get("TK_TEST_DB_PASSWORD", "")
        self._client(["-e", "DROP DATABASE IF EXISTS `%s`; CREATE DATABASE `%s`" % (name, name)], db=None)
        for datei in ("schema.sql", "sample.sql"):
            with open(os.path.join(quelle, "db", datei), "rb") as f:
                self._client([], eingabe=f.read())
        # the program's own login on the server; several cases create it side by side
        self._client(["-e", "CREATE USER IF NOT EXISTS '%s'@'localhost' IDENTIFIED BY '%s'; "
                            "GRANT ALL PRIVILEGES ON `e2e\\_%%`.* TO '%s'@'localhost'"
                      % (self.BENUTZER, self.PASSWORT, self.BENUTZER)], db=None)

    def _client(self, args, db="", eingabe=None):
        env = dict(os.environ)
        if self.root_passwort:
            env["MYSQL_PWD"] = self.root_passwort
        befehl = ["mariadb", "--socket=" + self.socket, "-u" + self.root, "--default-character-set=latin1",
                  "--init-command=SET NAMES latin1, SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'",
                  "--batch", "--skip-column-names", "--raw"]
        if db is not None:
            befehl.append(db or self.name)
        r = subprocess.run(befehl + args, input=eingabe, capture_output=True, env=env, timeout=120)
        if r.returncode != 0:
            raise Fehlschlag("SQL fehlgeschlagen: %s\n%s" % (" ".join(args)[:300], r.stderr.decode("latin-1")))
        return r.stdout.decode("cp1252", errors="replace")

    def sql(self, statement):
        """Runs a statement; its rows as lists of column texts."""
        aus = self._client(["-e", statement])
        # one line a row; a row of one empty value is an empty line
        return [zeile.split("\t") for zeile in aus.split("\n")[:-1]]

    def wert(self, statement):
        zeilen = self.sql(statement)
        return zeilen[0][0] if zeilen else None

    def auftrag(self, nummer, spalte):
        return self.wert("SELECT `%s` FROM auftraege WHERE `01_Auftragnummer`='%s'" % (spalte, nummer))

    def entfernen(self):
        try:
            self._client(["-e", "DROP DATABASE IF EXISTS `%s`" % self.name], db=None)
        except Exception:  # the server may be gone already; the next run drops it
            pass


class XServer:
    """Xvfb on a free display, a window manager and the German keymap."""

    BREITE, HOEHE = 1280, 1024

    def __init__(self, ordner, nummer=0, groesse=None):
        if groesse:
            self.BREITE, self.HOEHE = groesse
        self.ordner = ordner
        self.prozesse = []
        if not shutil.which("Xvfb"):
            raise Ausgelassen("Xvfb fehlt (scripts/deps.sh installiert es)")
        lesen, schreiben = os.pipe()
        log = open(os.path.join(ordner, "x%d.log" % nummer), "wb")
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(schreiben), "-screen", "0",
                                 "%dx%dx24" % (self.BREITE, self.HOEHE), "-nolisten", "tcp", "-noreset"],
                                pass_fds=(schreiben,), stdout=log, stderr=log, start_new_session=True)
        os.close(schreiben)
        self.prozesse.append(xvfb)
        nummer = b""
        ende = time.monotonic() + 30
        while not nummer.endswith(b"\n") and time.monotonic() < ende:
            stueck = os.read(lesen, 16)
            if not stueck:
                break
            nummer += stueck
        os.close(lesen)
        if not nummer.strip().isdigit():
            self.beenden()
            raise Ausgelassen("Xvfb startete nicht (siehe %s)" % log.name)
        self.display = ":" + nummer.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=log, stderr=log,
                              start_new_session=True)
        self.prozesse.append(wm)
        warte(lambda: b"window id" in self._run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout,
               "den Fenstermanager", 30)
        if self._run(["setxkbmap", "de"]).returncode != 0:
            raise Fehlschlag("setxkbmap de schlug fehl")

    def _run(self, befehl, timeout=30):
        return subprocess.run(befehl, env=self.env, capture_output=True, timeout=timeout)

    def xdotool(self, *args):
        r = self._run(["xdotool"] + [str(a) for a in args], timeout=120)
        if r.returncode != 0 and args[0] != "search":
            raise Fehlschlag("xdotool %s: %s" % (" ".join(map(str, args)), r.stderr.decode()))
        return r.stdout.decode().strip()

    def fenster(self, name, pid=None):
        """Visible windows whose title matches the regular expression `name`."""
        args = ["search", "--onlyvisible"]
        if pid:
            args += ["--all", "--pid", pid]
        return self.xdotool(*args, "--name", name).split()

    def warte_fenster(self, name, pid=None, grenze=60):
        return warte(lambda: self.fenster(name, pid), "ein Fenster \"%s\"" % name, grenze, 0.1)[0]

    def warte_kein_fenster(self, name, pid=None, grenze=30):
        warte(lambda: not self.fenster(name, pid), "das Schließen von \"%s\"" % name, grenze, 0.1)

    def geometrie(self, fenster):
        """(x, y, breite, hoehe) of a window's inside on the screen."""
        aus = self.xdotool("getwindowgeometry", "--shell", fenster)
        werte = dict(zeile.split("=", 1) for zeile in aus.splitlines() if "=" in zeile)
        return int(werte["X"]), int(werte["Y"]), int(werte["WIDTH"]), int(werte["HEIGHT"])

    def aussen(self, fenster):
        """(links, oben, rechts, unten) of a window with the window manager's frame on the screen."""
        aus = self._run(["xprop", "-id", str(fenster), "_NET_FRAME_EXTENTS"]).stdout.decode()
        links, rechts, oben, unten = (int(w) for w in aus.split("=", 1)[1].split(",")) if "=" in aus else (0,) * 4
        info = self._run(["xwininfo", "-id", str(fenster)]).stdout.decode()
        wert = lambda name: int(info.split(name + ":", 1)[1].split()[0])
        x, y = wert("Absolute upper-left X"), wert("Absolute upper-left Y")
        return x - links, y - oben, x + wert("Width") + rechts, y + wert("Height") + unten

    def fenstername(self, fenster):
        return self.xdotool("getwindowname", fenster)

    def box_muster(self, titel):
        """The title of a window while the box `titel` is up: the box's own window, or the
        window it is drawn in, whose title then begins with the box's caption."""
        return "^%s( - .*)?$" % re.escape(titel)

    def warte_box(self, titel, grenze=30):
        return self.warte_fenster(self.box_muster(titel), grenze=grenze)

    def box_offen(self, titel):
        return bool(self.fenster(self.box_muster(titel)))

    def warte_keine_box(self, titel, grenze=30):
        self.warte_kein_fenster(self.box_muster(titel), grenze=grenze)

    def box_ecke(self, titel):
        """The bottom right corner (one past it) of the box `titel`, which is up, and a
        screenshot showing it."""
        fenster = self.warte_box(titel)
        if self.fenstername(fenster) == titel:
            x, y, breite, hoehe = self.geometrie(fenster)
            return x + breite, y + hoehe, self.bild()
        # Drawn inside the window: its caption bar is the only spot of the highlight
        # colour in the dimmed window (once drawn); below it the box reaches down to its frame.
        def titelleiste():
            bild = self.bild()
            for py in range(0, bild.hoehe, 2):
                for px in range(0, bild.breite, 4):
                    if bild.pixel(px, py) == HERVORHEBUNG:
                        return bild, px, py
            return None
        bild, rechts, oben = warte(titelleiste, "die Box \"%s\" im Fenster" % titel, 15, 0.1)
        while rechts + 1 < bild.breite and bild.pixel(rechts + 1, oben) == HERVORHEBUNG:
            rechts += 1
        unten = oben
        while unten + 1 < bild.hoehe and bild.pixel(rechts, unten + 1) == HERVORHEBUNG:
            unten += 1
        # the box's own background, down its right margin beside the buttons
        spalte = rechts - 4
        unten += 4
        grund = bild.pixel(spalte, unten)
        while unten + 1 < bild.hoehe and bild.pixel(spalte, unten + 1) == grund:
            unten += 1
        return rechts + 1, unten + 1, bild

    def box_text(self, titel):
        """A point on the first letter of the text of the box `titel`, drawn inside its window:
        the first dark pixel below its caption bar, right of its icon."""
        def buchstabe():
            bild = self.bild()
            for py in range(0, bild.hoehe, 2):
                for px in range(0, bild.breite, 4):
                    if bild.pixel(px, py) == HERVORHEBUNG:
                        links, oben = px, py
                        while links > 0 and bild.pixel(links - 1, oben) == HERVORHEBUNG:
                            links -= 1
                        rechts = links
                        while bild.pixel(rechts + 1, oben) == HERVORHEBUNG:
                            rechts += 1
                        while bild.pixel(links, oben + 1) == HERVORHEBUNG:
                            oben += 1
                        for ty in range(oben + 4, min(oben + 80, bild.hoehe)):
                            for tx in range(links + 50, rechts - 8):
                                if sum(bild.pixel(tx, ty)) < 150:
                                    return tx + 1, ty + 3
                        return None
            return None
        return warte(buchstabe, "den Text der Box \"%s\"" % titel, 15, 0.1)

    def box_knopf_klicken(self, titel, von_rechts, danach_tippen=None):
        """Clicks a button of the box `titel`: its buttons stand in a row at its bottom right,
        86 pixels apart (0 is the rightmost). Text to type goes in the same xdotool call,
        12 ms after the click, as a fast typist does."""
        def knopf():
            rechts, unten, bild = self.box_ecke(titel)
            mitte = rechts - 53 - 86 * von_rechts
            # up from the box's bottom edge to the button's lower border, once it is drawn
            for py in range(unten - 1, unten - 100, -1):
                if bild.pixel(mitte, py) in KNOPFRAND:
                    return mitte, py - 12
            return None
        befehl = ["mousemove", *warte(knopf, "einen Knopf unten rechts in der Box \"%s\"" % titel, 15, 0.1),
                  "click", 1]
        if danach_tippen:
            befehl += ["type", "--delay", 12, danach_tippen]
        self.xdotool(*befehl)

    def klick(self, x, y):
        self.xdotool("mousemove", x, y, "click", 1)

    def tippen(self, text, verzoegerung=12):
        self.xdotool("type", "--delay", verzoegerung, text)

    def taste(self, *tasten, verzoegerung=12):
        self.xdotool("key", "--delay", verzoegerung, *tasten)

    def bild(self):
        """A screenshot of the whole screen."""
        r = self._run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], timeout=60)
        if r.returncode != 0:
            raise Fehlschlag("import schlug fehl: " + r.stderr.decode())
        return Bild(r.stdout)

    def bildschirmfoto(self, datei):
        r = self._run(["import", "-silent", "-window", "root", datei], timeout=60)
        return r.returncode == 0

    def beenden(self):
        for p in reversed(self.prozesse):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()
        self.prozesse = []


class Bild:
    """A screenshot in binary PPM form, for comparing regions."""

    def __init__(self, ppm):
        teile = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not teile:
            raise Fehlschlag("kein PPM-Bild mit 8 Bit je Farbe")
        self.breite, self.hoehe = int(teile.group(1)), int(teile.group(2))
        self.daten = ppm[teile.end():]

    def pixel(self, x, y):
        i = (y * self.breite + x) * 3
        return tuple(self.daten[i:i + 3])

    def region(self, x, y, breite, hoehe):
        return b"".join(self.daten[((y + z) * self.breite + x) * 3:((y + z) * self.breite + x + breite) * 3]
                        for z in range(hoehe))


class Programm:
    """The built order program in a fresh program folder, logged in, its main window found."""

    FENSTER = "^Tavrin"               # the main window's title
    OPTIONEN = "Optionen_TK4.dat"     # the options list a new installation ships

    def __init__(self, x, ordner, quelle, exe, setup, db, args=(), name="programm", benutzer=("Admin", "3958"),
                 einstellungen="", anmelden=True):
        """A second copy (`args` with -doppel) shares the program folder and the runtime folder;
        `name` names its log; `benutzer` is the user logged in and the password; `einstellungen`
        is added to the settings file of a new program folder (sections and keys, CR LF). Without
        `anmelden` the start stops at the log-in, which the case fills in itself."""
        self.x = x
        self.benutzer = benutzer
        self.pfad = os.path.join(ordner, "programm") + "/"
        konfig = self.pfad + "Kunde/Konfiguration/"
        if not os.path.isdir(self.pfad):
            self._setup(setup, "folders", self.pfad)
            shutil.copy(os.path.join(quelle, "config", self.OPTIONEN), konfig)
            ini = self.pfad + "Kunde/kunde_pelsamo.ini"
            self._setup(setup, "db-ini", ini, db.socket, db.name, db.BENUTZER, "-", eingabe=db.PASSWORT)
            if einstellungen:
                with open(ini, "ab") as f:
                    f.write(einstellungen.encode("cp1252"))
            self._setup(setup, "users", konfig + "benutzer.ini", self.pfad + "Kunde/kunde.ini")
        # a runtime folder of its own: the one-copy marker is this case's alone
        laufzeit = os.path.join(ordner, "laufzeit")
        os.makedirs(laufzeit, mode=0o700, exist_ok=True)
        env = dict(x.env, TK_PROGRAMMPFAD=self.pfad, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=laufzeit,
                   HOME=ordner)
        self.log = open(os.path.join(ordner, name + ".log"), "wb")
        self.prozess = subprocess.Popen([exe] + list(args), env=env, stdout=self.log, stderr=self.log,
                                        start_new_session=True)
        self.pid = str(self.prozess.pid)
        if anmelden:
            self.anmelden()
            self.hauptfenster()

    def hauptfenster(self):
        self.fenster = self.x.warte_fenster(self.FENSTER, self.pid, 120)
        self.titel = self.x.fenstername(self.fenster)

    def anmeldung_sofort(self, pause):
        """Types name, Tab, password and Return into the log-in `pause` s after it has the
        keyboard, at 12 ms a key, over the name it shows; the title of the box that refused
        the log-in, or None when the log-in took them."""
        x = self.x
        anmeldung = x.warte_fenster("^Passwortabfrage$", self.pid, 120)
        warte(lambda: x.xdotool("getactivewindow") == anmeldung, "die aktive Anmeldung", 60, 0.01)
        time.sleep(pause)
        x.tippen(self.benutzer[0])
        x.taste("Tab")
        x.tippen(self.benutzer[1])
        x.taste("Return")
        ergebnis = warte(lambda: ("ok" if not x.fenster("^Passwortabfrage$", self.pid) else
                                  x.fenster(x.box_muster("Information"), self.pid)), "das Ende der Anmeldung", 60, 0.1)
        return None if ergebnis == "ok" else x.fenstername(ergebnis[0])

    def anmelden(self):
        """Logs in (as Admin unless told otherwise); a login the dialog refused (keys typed
        before it had the keyboard) is tried again after its notice is closed."""
        x = self.x
        for versuch in range(3):
            anmeldung = x.warte_fenster("^Passwortabfrage$", self.pid, 120)
            x.xdotool("windowactivate", "--sync", anmeldung)
            warte(lambda: x.xdotool("getactivewindow") == anmeldung, "die aktive Anmeldung", 30)
            x.taste("ctrl+a")
            x.tippen(self.benutzer[0])
            x.taste("Tab")
            x.tippen(self.benutzer[1])
            x.taste("Return")
            ergebnis = warte(lambda: ("ok" if not x.fenster("^Passwortabfrage$", self.pid) else
                                      x.box_offen("Information")), "das Ende der Anmeldung", 60, 0.1)
            if ergebnis == "ok":
                return
            x.box_knopf_klicken("Information", 0)
        raise Fehlschlag("die Anmeldung als %s gelang dreimal nicht" % self.benutzer[0])

    @staticmethod
    def _setup(setup, *args, eingabe=None):
        r = subprocess.run([setup] + list(args), input=(eingabe + "\n").encode() if eingabe else None,
                           capture_output=True, timeout=120)
        if r.returncode != 0:
            raise Fehlschlag("tk_setup %s: %s" % (args[0], r.stderr.decode()))

    def laeuft(self):
        return self.prozess.poll() is None

    def beenden(self):
        if self.laeuft():
            try:
                os.killpg(self.prozess.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.prozess.wait()
        self.log.close()


class Editor(Programm):
    """The built database editor in a fresh program folder, logged in, its main window found."""

    FENSTER = "^Velmora Pelsamo$"
    OPTIONEN = "Optionen_Pelsamo.dat"
