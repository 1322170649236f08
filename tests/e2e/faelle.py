#!/usr/bin/env python3
"""Box and key paths of the order program and the database editor through a real X server.

  faelle.py <case> --ordner DIR --quelle SRC --exe PROGRAM --setup TK_SETUP

Every case prints what it expected and what it saw when it fails, and leaves
a screenshot "fehler.png" (of every X server it used) in DIR. Exit status 77
(skipped) only when no X server can start.
"""

import argparse
import difflib
import fcntl
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import traceback

import harness
from harness import Fehlschlag, warte

# Where things are on the maximized main window of a 1280x1024 screen.
LISTE_X = 470            # the column "Datum/Zeit" of the order list
ZEILE_0_Y = 207          # middle of the list's first row
ZEILENHOEHE = 17
AKTUALISIEREN = (607, 162)
VERSCHIEBEN = (188, 94)  # tool bar
FELDLISTE_STATUS = (200, 304)  # the value of "Status" in the order's field list
KOPIEREN = (109, 94)     # tool bar
NEU = (30, 94)           # tool bar
DATEN_STATUS = (627, 296)  # the value of "Status" on the page "Daten"
DATEN_ZEILE = (440, 286, 780, 20)  # the row of "Status" there, where its input opens
AUFTRAGSNUMMER = (85, 141)  # the order number above the order panel
TEXT_UNTER_BOX = (640, 760)  # the order text on the page "Auftrag", below a box standing over it
LINKS_BILD = (1256, 165)  # the link menu's picture beside the order text on the page "Auftrag"
IN_ARBEIT = (172, 986)   # the count of orders "In Arbeit" in the status bar
# The list's rows, the width of the page without its scroll bar.
LISTENBEREICH = (310, 200, 900, 560)

LESEZEIT = 0.8           # the pause a user makes before answering a box
AUFTRAEGE = 30           # orders kept: the list shows them all, nothing scrolls
SPEICHERFRAGE = "Auftrag eintragen"


def zeile(k):
    return LISTE_X, ZEILE_0_Y + ZEILENHOEHE * k


class Fall:
    """One case: its own X server, database and program folder."""

    def __init__(self, name, args):
        self.name = name
        self.args = args
        self.ordner = args.ordner
        shutil.rmtree(self.ordner, ignore_errors=True)
        os.makedirs(self.ordner)
        self.xserver = []
        self.programme = []
        self.db = None

    def datenbank(self):
        self.db = harness.Datenbank("e2e_%s_%d" % (self.name, os.getpid()), self.args.quelle)
        nummern = [z[0] for z in self.db.sql("SELECT `01_Auftragnummer` FROM auftraege ORDER BY 1")]
        self.nummern = nummern[:AUFTRAEGE]
        self.db.sql("DELETE FROM auftraege WHERE `01_Auftragnummer` > '%s'" % self.nummern[-1])
        # no order is locked or protected, every one can be edited
        self.db.sql("UPDATE auftraege SET `35_SCHUTZ`='', `04_Status`='In Arbeit', `13_Zeitaufwand`='0T 01:00'")
        return self.db

    def starten(self, args=(), log="programm", benutzer=("Admin", "3958")):
        x = self.neuer_xserver()
        p = harness.Programm(x, self.ordner, self.args.quelle, self.args.exe, self.args.setup, self.db, args, log,
                             benutzer)
        self.programme.append(p)
        # maximized, and the list drawn and still
        warte(lambda: x.geometrie(p.fenster)[2] == x.BREITE, "das maximierte Hauptfenster", 60)
        self.warte_liste(x, lambda bild: not Fall.leer(bild.region(*LISTENBEREICH)))
        return x, p

    def starte_editor(self, args=(), einstellungen=""):
        """The database editor, logged in as Admin, maximized."""
        # it lists the server's databases and users through the system database
        self.db.sql("GRANT SELECT ON mysql.* TO '%s'@'localhost'" % self.db.BENUTZER)
        x = self.neuer_xserver()
        p = harness.Editor(x, self.ordner, self.args.quelle, self.args.exe, self.args.setup, self.db, args, "editor",
                           einstellungen=einstellungen)
        self.programme.append(p)
        warte(lambda: x.geometrie(p.fenster)[2] == x.BREITE, "das maximierte Hauptfenster", 60)
        return x, p

    @staticmethod
    def leer(teil):
        """Whether a region is nearly all white (the list not drawn yet)."""
        weiss = sum(1 for i in range(0, len(teil), 3 * 16) if teil[i:i + 3] == b"\xff\xff\xff")
        return weiss > 0.95 * len(teil) / (3 * 16)

    def neuer_xserver(self, groesse=None):
        x = harness.XServer(self.ordner, len(self.xserver), groesse)
        self.xserver.append(x)
        return x

    @staticmethod
    def warte_liste(x, passt, was="die gezeichnete Liste", grenze=60):
        """The list region once two pictures in a row agree and `passt` accepts it."""
        vorher = [None]

        def ruhig():
            bild = x.bild()
            teil = bild.region(*LISTENBEREICH)
            gleich = teil == vorher[0]
            vorher[0] = teil
            return teil if gleich and passt(bild) else None
        return warte(ruhig, was, grenze, 0.2)

    def gespeichert(self, nummer, text, grenze=30):
        """Waits until the order's stored text holds `text`; fails showing what is stored."""
        try:
            warte(lambda: text in (self.db.auftrag(nummer, "20_Auftragstext") or ""),
                  "den gespeicherten Text in Auftrag %s" % nummer, grenze, 0.2)
        except Fehlschlag:
            ende = (self.db.auftrag(nummer, "20_Auftragstext") or "")[-len(text) - 80:]
            # the typed characters the stored text lacks, in the order typed
            vergleich = difflib.SequenceMatcher(None, text, ende, autojunk=False)
            fehlen = "".join(text[i1:i2] for art, i1, i2, _, _ in vergleich.get_opcodes() if art in ("delete", "replace"))
            raise Fehlschlag("Auftrag %s: erwartet im gespeicherten Text %r,\n  gespeichert ist (Ende): %r\n"
                             "  es fehlen: %r" % (nummer, text, ende, fehlen))

    def keine_box(self, x, p):
        """No window of the program but the main window, and no box inside it."""
        andere = [f for f in x.fenster(".", p.pid) if f != p.fenster]
        if andere or x.fenstername(p.fenster) != p.titel:
            raise Fehlschlag("unerwartete Box offen: %s"
                             % ", ".join(x.fenstername(f) for f in andere + [p.fenster] if x.fenstername(f) != p.titel))

    def aufraeumen(self, fehler):
        if fehler:
            for i, x in enumerate(self.xserver):
                datei = os.path.join(self.ordner, "fehler%s.png" % ("" if i == 0 else i + 1))
                if x.bildschirmfoto(datei):
                    print("Bildschirmfoto: " + datei)
        for p in self.programme:
            p.beenden()
        for x in self.xserver:
            x.beenden()
        if self.db:
            self.db.entfernen()


def tippen_nach_klick(f):
    """Keys typed 12 ms after a box is answered by a click all land in the order text."""
    f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[2]
    x.klick(*zeile(2))
    x.taste("F11")
    x.tippen("Anfang")
    erwartet = "Anfang"
    # a key lost this way is lost in some rounds only
    for runde in range(1, 13):
        speicherfrage(x)
        wort = " runde%d-abcdefghijklmnopqrstuvwxyz" % runde
        # the click on Nein and the sentence typed right after it, as one stream
        x.box_knopf_klicken(SPEICHERFRAGE, 0, danach_tippen=wort)
        erwartet += wort
        x.warte_keine_box(SPEICHERFRAGE)
    speicherfrage(x)
    x.taste("Return")
    f.gespeichert(nummer, erwartet)


def weiter_nach_klick(f, x, p, punkt, worte):
    """Clicks at `punkt` while the save question stands, types `worte` on, answers
    "Nein", then saves with F6 and Return."""
    x.klick(*punkt)
    time.sleep(0.5)
    x.tippen(worte)
    time.sleep(LESEZEIT)
    x.taste("alt+n")
    x.warte_keine_box(SPEICHERFRAGE)
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    f.keine_box(x, p)
    speicherfrage(x)
    x.taste("Return")


def klick_unter_box(f):
    """A click on the window under the save question, then Return: the save happens, nothing else."""
    db = f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[3]
    x.klick(*zeile(3))
    x.taste("F11")
    x.tippen("Fall b gespeichert")
    x.taste("F6")
    x.warte_box(SPEICHERFRAGE)
    # the order's field list beside the box: a click there would start editing the status
    x.klick(*FELDLISTE_STATUS)
    time.sleep(LESEZEIT)
    x.taste("Return")
    try:
        x.warte_keine_box(SPEICHERFRAGE, grenze=15)
    except Fehlschlag:
        raise Fehlschlag("die Speicherfrage ist nach dem Klick unter ihr und Return noch offen")
    f.gespeichert(nummer, "Fall b gespeichert")
    warte(lambda: db.auftrag(nummer, "35_SCHUTZ") == "", "die Freigabe der Sperre von %s" % nummer, 30)
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    f.keine_box(x, p)
    if db.auftrag(nummer, "04_Status") != "In Arbeit":
        raise Fehlschlag("der Status von %s wurde geändert: %s" % (nummer, db.auftrag(nummer, "04_Status")))


def return_zu_frueh(f):
    """A Return typed 0.1 s after F6, before the save question could be read, answers nothing
    and is no line break after it: the Return after reading saves, and the order stays free
    and closed. Then a click under a question that stood readable: it does nothing, and the
    keys typed after it arrive in the text after the answer, refused by no box."""
    db = f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[17]
    x.klick(*zeile(17))
    x.taste("F11")
    x.tippen(" eins")
    x.xdotool("key", "F6", "sleep", "0.1", "key", "Return")
    x.warte_box(SPEICHERFRAGE)
    time.sleep(LESEZEIT)
    if not x.box_offen(SPEICHERFRAGE):
        raise Fehlschlag("ein Return vor der Lesezeit beantwortete die Speicherfrage")
    x.taste("Return")
    x.warte_keine_box(SPEICHERFRAGE)
    f.gespeichert(nummer, " eins")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    time.sleep(LESEZEIT)
    if db.auftrag(nummer, "35_SCHUTZ") != "":
        raise Fehlschlag("der gespeicherte Auftrag %s ist wieder in Bearbeitung: %r"
                         % (nummer, db.auftrag(nummer, "35_SCHUTZ")))

    x.taste("F11")
    x.tippen(" ab")
    x.taste("F6")
    x.warte_box(SPEICHERFRAGE)
    time.sleep(2.5)
    weiter_nach_klick(f, x, p, TEXT_UNTER_BOX, "cd")
    f.gespeichert(nummer, " ab" + "cd")


def verschieben_esc(f):
    """The tool bar's move with keys typed on: one Esc closes its question."""
    db = f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[4]
    vorher = db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer`='%s'" % nummer)
    x.klick(*zeile(4))
    for runde in range(1, 4):
        # typing goes on while the question comes up, a blank among the keys after the first round
        getippt = "abcdefghijklmnopqrstuvwxyz" if runde == 1 else "abcdefghijklm nopqrstuvwxyz"
        x.xdotool("mousemove", *VERSCHIEBEN, "click", 1, "type", "--delay", 12, getippt)
        x.warte_box("Auftrag verschieben")
        time.sleep(LESEZEIT)
        x.taste("Escape")
        try:
            x.warte_keine_box("Auftrag verschieben", grenze=15)
        except Fehlschlag:
            raise Fehlschlag("Runde %d: die Frage \"Auftrag verschieben\" ist nach einem Esc noch offen" % runde)
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x, p)
    if db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer`='%s'" % nummer) != vorher:
        raise Fehlschlag("Auftrag %s wurde trotz Esc verändert" % nummer)


def box_tasten(f):
    """Keys aimed at the save question once it could be read act on it at any speed:
    Space 0.2 s after Tab presses Nein, Shift+Tab moves back to Ja; no key lands in the text."""
    f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[5]
    x.klick(*zeile(5))
    x.taste("F11")
    x.tippen("Eins")
    speicherfrage(x)
    x.taste("Tab", "space", verzoegerung=200)
    try:
        x.warte_keine_box(SPEICHERFRAGE, grenze=10)
    except Fehlschlag:
        raise Fehlschlag("Tab, 0,2 s danach Leertaste: die Speicherfrage ist noch offen")
    x.tippen("Zwei")
    speicherfrage(x)
    # to Nein, a pause, back to Ja: Space saves
    x.taste("Tab")
    time.sleep(0.5)
    x.taste("shift+Tab")
    time.sleep(0.5)
    x.taste("space")
    f.gespeichert(nummer, "EinsZwei", grenze=15)


def zeitfrage_nein(f):
    """The time question's Nein keeps the keys typed on and after it; a later save stores them."""
    db = f.datenbank()
    nummer = f.nummern[2]
    db.sql("UPDATE auftraege SET `04_Status`='Erledigt', `13_Zeitaufwand`='0T 00:00' "
           "WHERE `01_Auftragnummer`='%s'" % nummer)
    x, p = f.starten()
    x.klick(*zeile(2))
    x.taste("F11")
    x.tippen("Zeit")
    x.xdotool("key", "F6", "type", "--delay", 12, " weiter")
    x.warte_box("Zeitaufwand")
    time.sleep(LESEZEIT)
    if not x.box_offen("Zeitaufwand"):
        raise Fehlschlag("die Zeitfrage schloss sich ohne Antwort")
    x.box_knopf_klicken("Zeitaufwand", 0, danach_tippen=" danach")
    x.warte_keine_box("Zeitaufwand")
    # a later save: the time is kept (Ja), then the save question
    x.taste("F6")
    x.warte_box("Zeitaufwand")
    time.sleep(LESEZEIT)
    x.box_knopf_klicken("Zeitaufwand", 1)
    x.warte_box(SPEICHERFRAGE)
    time.sleep(LESEZEIT)
    x.taste("Return")
    f.gespeichert(nummer, "Zeit weiter danach")


def gleiche_zeilen(bild, vorlage):
    """The share of the list region's pixel rows that are as in `vorlage`."""
    breite = LISTENBEREICH[2] * 3
    teil = bild.region(*LISTENBEREICH)
    gleich = sum(1 for i in range(0, len(teil), breite) if teil[i:i + breite] == vorlage[i:i + breite])
    return gleich / LISTENBEREICH[3]


def aktualisieren_liste(f):
    """Aktualisieren, at once F12, then F9: the list is drawn again."""
    f.datenbank()
    x, p = f.starten()
    liste = f.warte_liste(x, lambda bild: True)
    for runde in range(1, 4):
        x.xdotool("mousemove", *AKTUALISIEREN, "click", 1, "key", "F12")
        x.taste("F9")
        try:
            f.warte_liste(x, lambda bild: gleiche_zeilen(bild, liste) > 0.95, "die gezeichnete Liste", 20)
        except Fehlschlag:
            raise Fehlschlag("Runde %d: die Liste ist nach Aktualisieren, F12, F9 nicht gezeichnet: nur %.0f %% "
                             "der Zeilen des Listenbereichs sind wie vorher" % (runde, 100 * gleiche_zeilen(x.bild(), liste)))


def nur_in_geklickten(db, geklickt):
    """The first copy's text (" K1-…") stands only in the orders it clicked."""
    falsch = db.sql("SELECT `01_Auftragnummer` FROM auftraege WHERE `20_Auftragstext` LIKE '%%K1-%%' "
                    "AND `01_Auftragnummer` NOT IN (%s)" % ",".join("'%s'" % n for n in geklickt))
    if falsch:
        raise Fehlschlag("Tasten der ersten Kopie in fremden Aufträgen: %s" % ", ".join(z[0] for z in falsch))


def zwei_kopien(f):
    """Row click, F11 and text while a second copy saves: every key goes into the clicked order."""
    db = f.datenbank()
    x1, p1 = f.starten()
    # the second copy of the same workstation, on a display of its own
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    andere = f.nummern[20]
    x2.klick(*zeile(20))
    x2.taste("F11")
    for runde in range(1, 5):
        ziel = f.nummern[2 + runde]
        x2.tippen(" K2-%d" % runde)
        x2.taste("F6")
        x2.warte_box(SPEICHERFRAGE)
        time.sleep(LESEZEIT)
        x2.taste("Return")
        x2.warte_keine_box(SPEICHERFRAGE)
        f.gespeichert(andere, " K2-%d" % runde)
        # the other copy's save reaches this one's list while the user clicks and types
        text = " K1-%d-abcdefghijklmnopqrstuvwxyz" % runde
        # back from the saved order to the list, as the user sees it
        x1.taste("F9")
        f.warte_liste(x1, lambda bild: True)
        x1.klick(*zeile(2 + runde))
        x1.taste("F11")
        x1.tippen(text)
        x1.taste("F6")
        x1.warte_box(SPEICHERFRAGE)
        time.sleep(LESEZEIT)
        x1.taste("Return")
        f.gespeichert(ziel, text)
        x2.taste("F11")
    nur_in_geklickten(db, f.nummern[3:7])


def klick_beim_speichern(f):
    """The other copy saves 0.5 s before a row click, F11 and typing: the keys go into the clicked order at once."""
    db = f.datenbank()
    x1, p1 = f.starten()
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    andere = f.nummern[20]
    x2.klick(*zeile(20))
    x2.taste("F11")
    geklickt = []
    for runde in range(1, 4):
        k = 5 + runde
        ziel = f.nummern[k]
        geklickt.append(ziel)
        x1.taste("F9")
        f.warte_liste(x1, lambda bild: True)
        x2.tippen(" K2-%d" % runde)
        x2.taste("F6")
        x2.warte_box(SPEICHERFRAGE)
        time.sleep(LESEZEIT)
        x2.taste("Return")
        # the other copy's change comes in while this one is clicked and typed into
        time.sleep(0.5)
        text = " K1-%d-abcdefghijklmnopqrstu" % runde  # 26 keys
        x1.xdotool("mousemove", *zeile(k), "click", 1, "key", "F11", "type", "--delay", 30, text)
        x1.taste("F6")
        x1.warte_box(SPEICHERFRAGE)
        time.sleep(LESEZEIT)
        x1.taste("Return")
        f.gespeichert(ziel, text)
        f.gespeichert(andere, " K2-%d" % runde)
        x2.taste("F11")
    nur_in_geklickten(db, geklickt)


def spalten_hex(db, nummer):
    """Every column of an order but FELD_ID, as HEX()."""
    namen = [z[0] for z in db.sql("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                                  "AND TABLE_NAME='auftraege' AND COLUMN_NAME<>'FELD_ID' ORDER BY ORDINAL_POSITION")]
    # the statement is put together on the server: a column name with an umlaut stays whole
    werte = db.sql("SET @s = (SELECT CONCAT('SELECT ', GROUP_CONCAT(CONCAT('HEX(`', COLUMN_NAME, '`)') "
                   "ORDER BY ORDINAL_POSITION), ' FROM auftraege WHERE `01_Auftragnummer`=' , QUOTE('%s')) "
                   "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='auftraege' "
                   "AND COLUMN_NAME<>'FELD_ID'); PREPARE abfrage FROM @s; EXECUTE abfrage" % nummer)[0]
    return dict(zip(namen, werte))


def status_eingabe(f, x, k):
    """Row k, F10 and a click on its status: the status input opens over its row."""
    x.klick(*zeile(k))
    x.taste("F10")
    f.warte_liste(x, lambda bild: True, "die Seite Daten")
    vorher = x.bild().region(*DATEN_ZEILE)
    x.klick(*DATEN_STATUS)
    warte(lambda: x.bild().region(*DATEN_ZEILE) != vorher, "die Eingabe über dem Status")


def speicherfrage(x):
    """F6, and the save question up long enough to be read."""
    x.taste("F6")
    x.warte_box(SPEICHERFRAGE)
    time.sleep(LESEZEIT)


def speichern(x):
    """F6 and its questions answered: the time kept, the save confirmed."""
    x.taste("F6")
    if warte(lambda: "zeit" if x.box_offen("Zeitaufwand") else x.box_offen(SPEICHERFRAGE),
             "die Zeitfrage oder die Speicherfrage") == "zeit":
        time.sleep(LESEZEIT)
        x.box_knopf_klicken("Zeitaufwand", 1)
        x.warte_box(SPEICHERFRAGE)
    time.sleep(LESEZEIT)
    x.taste("Return")
    x.warte_keine_box(SPEICHERFRAGE)


def eingabe_offen_kopie(f):
    """The status input left open, then the tool bar's Kopieren. Unchanged, it closes and the
    copy takes every column of its original; changed (Up Up), its value goes into its own
    order, whose edit begins, and into no field of any other order."""
    db = f.datenbank()
    x, p = f.starten()
    original = f.nummern[7]
    status_eingabe(f, x, 7)
    x.klick(*KOPIEREN)
    x.warte_box("Auftrag kopieren")
    time.sleep(LESEZEIT)
    x.box_knopf_klicken("Auftrag kopieren", 1)
    x.warte_keine_box("Auftrag kopieren")
    # the copy's start opens the input of the field after "Betrifft": it is closed unchanged
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    x.taste("Escape")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    x.taste("Escape")
    speichern(x)
    warte(lambda: db.wert("SELECT COUNT(*) FROM auftraege") == str(AUFTRAEGE + 1), "die gespeicherte Kopie")
    kopie = db.wert("SELECT MAX(`01_Auftragnummer`) FROM auftraege")
    eigene = {"01_Auftragnummer", "03_Datum_Zeit", "13_Zeitaufwand", "14_Absender", "29_Historie", "30_Leseflag",
              "31_DateAenderung", "32_TimeAenderung", "33_DateErzeugt", "34_TimeErzeugt"}
    a, b = spalten_hex(db, original), spalten_hex(db, kopie)
    anders = [n for n in a if n not in eigene and a[n] != b[n]]
    if anders:
        raise Fehlschlag("die Kopie weicht vom Original ab in: %s" % ", ".join(
            "%s (%r statt %r)" % (n, bytes.fromhex(b[n]).decode("cp1252", "replace"),
                                  bytes.fromhex(a[n]).decode("cp1252", "replace")) for n in anders))

    nummer = f.nummern[8]
    vorher = spalten_hex(db, nummer)
    x.taste("F9")
    f.warte_liste(x, lambda bild: True)
    status_eingabe(f, x, 8)
    x.taste("Up", "Up")
    x.klick(*KOPIEREN)
    # no copy question: the changed input began the edit of its own order
    speichern(x)
    if x.box_offen("Auftrag kopieren"):
        raise Fehlschlag("die Kopie wurde mit der geänderten Eingabe begonnen")
    warte(lambda: db.auftrag(nummer, "04_Status") != "In Arbeit", "den gespeicherten Status von %s" % nummer)
    status = db.auftrag(nummer, "04_Status")
    if db.wert("SELECT COUNT(*) FROM auftraege") != str(AUFTRAEGE + 1):
        raise Fehlschlag("eine weitere Kopie wurde gespeichert")
    nachher = spalten_hex(db, nummer)
    for n in ("02_Auftrag", "08_Standort", "09_Betrifft", "17_Barcode", "11_Gemeldet_durch"):
        if nachher[n] != vorher[n]:
            raise Fehlschlag("Auftrag %s: %s geändert" % (nummer, n))
    falsch = db.sql("SELECT `01_Auftragnummer` FROM auftraege WHERE '%s' IN (`02_Auftrag`, `08_Standort`, "
                    "`09_Betrifft`, `11_Gemeldet_durch`, `17_Barcode`)" % status)
    if falsch:
        raise Fehlschlag("der Status %r steht in einem anderen Feld von %s" % (status, ", ".join(z[0] for z in falsch)))


def kopie_esc_fragt(f):
    """Esc on a copy with a changed field asks before it is dropped; Nein keeps the copy and F6 stores it."""
    db = f.datenbank()
    x, p = f.starten()
    x.klick(*zeile(9))
    x.klick(*KOPIEREN)
    x.warte_box("Auftrag kopieren")
    time.sleep(LESEZEIT)
    # Ja, and the reporter typed into the input the copy's start opens
    x.box_knopf_klicken("Auftrag kopieren", 1, danach_tippen="Frau Neu")
    x.warte_keine_box("Auftrag kopieren")
    x.taste("Return")
    # Esc closes the next field's input, then asks
    for versuch in range(4):
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        if x.box_offen("Sicherheitsabfrage"):
            break
        x.taste("Escape")
        try:
            x.warte_box("Sicherheitsabfrage", grenze=3)
            break
        except Fehlschlag:
            pass
    else:
        raise Fehlschlag("Esc verwarf die geänderte Kopie ohne Frage")
    time.sleep(LESEZEIT)
    x.box_knopf_klicken("Sicherheitsabfrage", 0)
    x.warte_keine_box("Sicherheitsabfrage")
    speichern(x)
    warte(lambda: db.wert("SELECT COUNT(*) FROM auftraege") == str(AUFTRAEGE + 1), "die gespeicherte Kopie")
    kopie = db.wert("SELECT MAX(`01_Auftragnummer`) FROM auftraege")
    if db.auftrag(kopie, "11_Gemeldet_durch") != "Frau Neu":
        raise Fehlschlag("die Kopie meldet %r statt 'Frau Neu'" % db.auftrag(kopie, "11_Gemeldet_durch"))
HINWEIS = "Sicherheitshinweis"


def sicherheitshinweis(f):
    """The refusal at an edit start keeps the keyboard until answered: Return and Esc answer
    it, F10 and keys typed before it could be read reach neither it nor the window under it."""
    db = f.datenbank()
    nummer = f.nummern[6]
    schutz = "01.05.2024, 10:00:00  (Mi) > Bernd  (PC: pc-b)"
    db.sql("UPDATE auftraege SET `35_SCHUTZ`='%s' WHERE `01_Auftragnummer`='%s'" % (schutz, nummer))
    vorher = db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer`='%s'" % nummer)
    x, p = f.starten()
    x.klick(*zeile(6))
    x.taste("F11")
    for runde, antwort in enumerate(["Return", "Escape"], 1):
        # typed on at once, a Return among the keys: none of them answers the box or comes back as a box
        x.tippen("abc")
        x.taste("Return")
        x.tippen("def")
        x.warte_box(HINWEIS)
        time.sleep(LESEZEIT)
        x.taste("F10")
        if not x.box_offen(HINWEIS):
            raise Fehlschlag("Runde %d: F10 schloss den Sicherheitshinweis" % runde)
        x.taste(antwort)
        try:
            x.warte_keine_box(HINWEIS, grenze=15)
        except Fehlschlag:
            raise Fehlschlag("Runde %d: der Sicherheitshinweis ist nach %s noch offen" % (runde, antwort))
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x, p)
        # the next keys after a pause are a new attempt, refused again
        time.sleep(2.5)
    if db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer`='%s'" % nummer) != vorher:
        raise Fehlschlag("der geschützte Auftrag %s wurde verändert" % nummer)


def suchdialog_tippen(f):
    """The search dialog opens with the keyboard in its search field, also after it was left
    with a click on its Beenden button: a search typed at once and Return search, and the
    dialog stays open until it is ended."""
    f.datenbank()
    x, p = f.starten()
    ini = os.path.join(p.pfad, "Kunde", "kunde.ini")

    def gelesen():
        with open(ini, encoding="cp1252") as datei:
            return datei.read().replace("\r", "")
    for runde, (wort, beenden) in enumerate([("Drucker", "Klick"), ("Netzwerk", "Escape")], 1):
        x.taste("ctrl+e")
        dialog = x.warte_fenster("^Dialog Suchen$", p.pid)
        x.tippen(wort)
        x.taste("Return")
        # the user looks at the hits, then ends the dialog, which stores its search texts
        time.sleep(LESEZEIT)
        if not x.fenster("^Dialog Suchen$", p.pid):
            raise Fehlschlag("Runde %d: Return schloss den Suchdialog" % runde)
        if beenden == "Klick":
            breite = x.geometrie(dialog)[2]
            # the Beenden button at the dialog's top right
            x.xdotool("mousemove", "--window", dialog, breite - 70, 21, "click", 1)
        else:
            x.taste(beenden)
        x.warte_kein_fenster("^Dialog Suchen$", p.pid)
        werte = warte(lambda: "Aktuell=%s\n" % wort in gelesen() and gelesen(),
                      "den Suchtext %r in den Einstellungen" % wort, 15)
        if "Filter_1=%s\n" % wort not in werte:
            raise Fehlschlag("Runde %d: Return suchte nicht: Filter_1=%s erwartet, gelesen: %s"
                             % (runde, wort, [z for z in werte.splitlines() if z.startswith("Filter_")]))


def alt_allein(f):
    """A lone Alt while typing is no input: the letters after it stand in the order text;
    so does Alt with the letter of a disabled menu."""
    f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[7]
    x.klick(*zeile(7))
    x.taste("F11")
    x.tippen("vor")
    erwartet = "vor"
    for runde in range(1, 4):
        # Alt alone, then at once the letters of the help menu and its items
        wort = " hilfe%d" % runde
        x.xdotool("key", "alt", "type", "--delay", 12, wort)
        erwartet += wort
    # Alt with the letter of the file menu, disabled during the edit: it opens nothing
    # and the letters after it (the edit menu's among them) stand in the text too
    wort = " bearbeiten"
    x.xdotool("key", "alt+d", "type", "--delay", 12, wort)
    erwartet += wort
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    f.keine_box(x, p)
    speicherfrage(x)
    x.taste("Return")
    f.gespeichert(nummer, erwartet)


def client_sperrdatei(p):
    """The hidden lock file of the program's presence file, which another program may hold."""
    dateien = warte(lambda: glob.glob(os.path.join(p.pfad, "**", "Client_*.dat"), recursive=True),
                    "die Datei der laufenden Programme")
    return os.path.join(os.path.dirname(dateien[0]), "." + os.path.basename(dateien[0]) + ".lock")


def jeder_versuch_abgelehnt(x, was, runden=5):
    """Bursts typed at 20 ms, each at once after the box of the one before was answered:
    every burst is told by a box of its own."""
    for runde in range(1, runden + 1):
        x.xdotool("type", "--delay", 20, " versuch%d abcdefgh" % runde)
        try:
            x.warte_box(HINWEIS, grenze=20)
        except Fehlschlag:
            raise Fehlschlag("%s, Versuch %d: keine Box für die getippten Tasten" % (was, runde))
        time.sleep(LESEZEIT)
        x.taste("Return")
        x.warte_keine_box(HINWEIS)


def ablehnung_jeder_versuch(f):
    """An order protected for good, and a free one while another program holds the presence
    file: every burst typed into it is told as refused, also one typed at once after the box
    of the burst before was answered. Once the file is free again the keys go into the order."""
    db = f.datenbank()
    geschuetzt, frei = f.nummern[10], f.nummern[11]
    db.sql("UPDATE auftraege SET `35_SCHUTZ`='01.05.2024, 10:00:00  (Mi) > Bernd  (PC: pc-b)' "
           "WHERE `01_Auftragnummer`='%s'" % geschuetzt)
    vorher = db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer` IN ('%s', '%s')" % (geschuetzt, frei))
    x, p = f.starten()
    x.klick(*zeile(10))
    x.taste("F11")
    jeder_versuch_abgelehnt(x, "dauerhaft geschützt")
    x.taste("F9")
    f.warte_liste(x, lambda bild: True)
    x.klick(*zeile(11))
    x.taste("F11")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    with open(client_sperrdatei(p), "a") as sperre:
        fcntl.flock(sperre, fcntl.LOCK_EX)
        jeder_versuch_abgelehnt(x, "Datei der laufenden Programme gesperrt")
    f.keine_box(x, p)
    if db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer` IN ('%s', '%s')" % (geschuetzt, frei)) != vorher:
        raise Fehlschlag("ein abgelehnter Auftrag wurde verändert")
    x.tippen(" jetzt frei")
    speicherfrage(x)
    x.taste("Return")
    f.gespeichert(frei, " jetzt frei")
    if "versuch" in db.auftrag(frei, "20_Auftragstext"):
        raise Fehlschlag("abgelehnte Tasten stehen im Text von %s" % frei)


def gesperrt_ohne_recht(f):
    """Kunde types into an order in status "Gesperrt" on the page Auftrag: refused at the
    first key by a box at every attempt, no lock is written, nothing typed stays, and F6
    then has nothing to save."""
    db = f.datenbank()
    nummer = f.nummern[12]
    db.sql("UPDATE auftraege SET `04_Status`='Gesperrt', `07_Annahme`='Bernd' WHERE `01_Auftragnummer`='%s'" % nummer)
    vorher = db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer`='%s'" % nummer)
    x, p = f.starten(benutzer=("Kunde", "7777"))
    x.klick(*zeile(12))
    x.taste("F11")
    for runde in range(1, 3):
        x.tippen(" kunde%d" % runde)
        x.warte_box(HINWEIS)
        if db.auftrag(nummer, "35_SCHUTZ") != "":
            raise Fehlschlag("Runde %d: Kunde sperrt den Auftrag: %r" % (runde, db.auftrag(nummer, "35_SCHUTZ")))
        time.sleep(LESEZEIT)
        x.taste("Return")
        x.warte_keine_box(HINWEIS)
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x, p)
    # nothing to save: F6 asks nothing
    x.taste("F6")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    f.keine_box(x, p)
    if db.sql("SELECT * FROM auftraege WHERE `01_Auftragnummer`='%s'" % nummer) != vorher:
        raise Fehlschlag("der gesperrte Auftrag %s wurde verändert" % nummer)


def feld_beidseits(f):
    """The status typed here that another workstation changed meanwhile: the box naming the
    field keeps the keyboard until answered. Esc and Return answer it and nothing else: the
    edit stays open with the value typed (no quick-search box comes), a Return after it asks
    for no search term either, and F6 stores it."""
    db = f.datenbank()
    x, p = f.starten()
    for runde, antwort in enumerate(["Escape", "Return"], 1):
        k = 13 + runde
        nummer = f.nummern[k]
        status_eingabe(f, x, k)
        db.sql("UPDATE auftraege SET `04_Status`='Wartet' WHERE `01_Auftragnummer`='%s'" % nummer)
        x.taste("Up", "Up", "Return")
        x.warte_box(HINWEIS)
        time.sleep(LESEZEIT)
        x.taste(antwort)
        try:
            x.warte_keine_box(HINWEIS, grenze=15)
        except Fehlschlag:
            raise Fehlschlag("Runde %d: der Hinweis ist nach %s noch offen" % (runde, antwort))
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x, p)
        # the keyboard is back in the order's fields: Return there runs no search of the window
        time.sleep(LESEZEIT)
        x.taste("Return")
        time.sleep(LESEZEIT)
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x, p)
        if "Admin" not in db.auftrag(nummer, "35_SCHUTZ"):
            raise Fehlschlag("Runde %d: %s beendete die Bearbeitung von %s" % (runde, antwort, nummer))
        speichern(x)
        warte(lambda: db.auftrag(nummer, "04_Status") not in ("Wartet", "In Arbeit"),
              "den gespeicherten Status von %s" % nummer)
        x.taste("F9")
        f.warte_liste(x, lambda bild: True)


def eingabebox_tippen(f):
    """The input box of an address inserted into the order text opens with the keyboard in
    its field: the address typed at once replaces its default, Return is OK, and the link
    stands in the text that F6 stores."""
    db = f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[15]
    x.klick(*zeile(15))
    x.taste("F11")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    vorher = x.bild().region(LINKS_BILD[0], LINKS_BILD[1], 120, 120)
    x.klick(*LINKS_BILD)
    warte(lambda: x.bild().region(LINKS_BILD[0], LINKS_BILD[1], 120, 120) != vorher, "das Menü der Links")
    x.taste("i")
    titel = "Einfügen einer Internetadresse"
    x.warte_box(titel)
    x.tippen("www.beispiel.de")
    x.taste("Return")
    try:
        x.warte_keine_box(titel, grenze=15)
    except Fehlschlag:
        raise Fehlschlag("Return schloss die Eingabebox nicht")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    f.keine_box(x, p)
    speicherfrage(x)
    x.taste("Return")
    f.gespeichert(nummer, "<web=www.beispiel.de>")


def persoenliche_liste_titel(f):
    """The title box of the personal lists in the search dialog takes the title typed at once,
    and Return in its field is its OK: the list is saved under that title."""
    f.datenbank()
    x, p = f.starten()
    # the status bar's "In Arbeit" opens the dialog as a list, with the personal lists' tool
    x.klick(*IN_ARBEIT)
    dialog = x.warte_fenster("^Dialog ", p.pid)
    time.sleep(LESEZEIT)
    # the tool "Pers" in the tool row at the top, then "Sich" at the top of the personal lists
    x.xdotool("mousemove", "--window", dialog, 108, 53, "click", 1)
    time.sleep(LESEZEIT)
    x.xdotool("mousemove", "--window", dialog, 142, 60, "click", 1)
    titel = "Persönliche Menüs"
    x.warte_box(titel)
    x.tippen("Technik")
    x.taste("Return")
    try:
        x.warte_keine_box(titel, grenze=15)
    except Fehlschlag:
        raise Fehlschlag("Return im Feld schloss die Eingabebox nicht")
    def gespeichert():
        for datei in glob.glob(os.path.join(p.pfad, "**", "Pers*_Listen.txt"), recursive=True):
            with open(datei, "rb") as d:
                if b"|Technik|" in d.read():
                    return True
        return False
    warte(gespeichert, "die persönliche Liste 'Technik'", 15)


def auftragsnummer_klick(f):
    """One click on the order number above the order panel runs the number's own export
    once: one box, and Export.rtf stays as that export wrote it."""
    f.datenbank()
    x, p = f.starten()
    # the templates as the set-up installs them: the short one and the long one
    shutil.copytree(os.path.join(f.args.quelle, "config", "Vorlagen"), os.path.join(p.pfad, "Kunde", "Vorlagen"),
                    dirs_exist_ok=True)
    x.klick(*zeile(16))
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    x.klick(*AUFTRAGSNUMMER)
    titel = warte(lambda: [n for n in (x.fenstername(w) for w in x.fenster(".", p.pid)) if n != p.titel],
                  "die Box des Exports")[0].split(" - ")[0]
    dateien = warte(lambda: glob.glob(os.path.join(p.pfad, "**", "Export.rtf"), recursive=True), "Export.rtf")
    with open(dateien[0], "rb") as datei:
        geschrieben = datei.read()
    time.sleep(LESEZEIT)
    x.taste("Return")
    x.warte_keine_box(titel)
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    f.keine_box(x, p)
    with open(dateien[0], "rb") as datei:
        if datei.read() != geschrieben:
            raise Fehlschlag("Export.rtf wurde nach dem ersten Export noch einmal geschrieben")


def anwesenheit(p):
    """The presence file of the copies' workstation in the program folder."""
    konfig = os.path.join(p.pfad, "Kunde", "Konfiguration")
    dateien = warte(lambda: glob.glob(os.path.join(konfig, "Client_*.dat")), "die Datei der laufenden Programme")
    return dateien[0]


class FremdeSperre:
    """Another program (`flock`) holds the presence file's lock file now and then, 0.1-1 s at a
    time, until it is stopped."""

    def __init__(self, datei):
        self.sperrdatei = os.path.join(os.path.dirname(datei), "." + os.path.basename(datei) + ".lock")
        self.ende = threading.Event()
        self.mal = 0
        self.faden = threading.Thread(target=self._laufen, daemon=True)
        self.faden.start()

    def _laufen(self):
        zufall = random.Random(4711)
        while not self.ende.is_set():
            subprocess.run(["flock", self.sperrdatei, "sleep", "%.2f" % zufall.uniform(0.1, 1.0)])
            self.mal += 1
            self.ende.wait(zufall.uniform(0.05, 0.5))

    def stopp(self):
        self.ende.set()
        self.faden.join()
        harness.log("die Sperrdatei war %d mal gesperrt" % self.mal)


def kopien_fremde_sperre(f):
    """Two copies of one workstation in turn (row click, F11, text, F6, Ja) while another program
    locks the presence file now and then for up to a second: every edit starts, no box comes,
    and every key goes into the order clicked."""
    db = f.datenbank()
    x1, p1 = f.starten()
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    sperre = FremdeSperre(anwesenheit(p1))
    getippt = []
    try:
        for runde in range(1, 7):
            for nr, (x, p) in enumerate(((x1, p1), (x2, p2)), 1):
                k = 2 * runde + nr
                ziel = f.nummern[k]
                x.taste("F9")
                f.warte_liste(x, lambda bild: True)
                text = " K%d-%d-abcdefghijklmnop" % (nr, runde)
                getippt.append((ziel, text))
                x.xdotool("mousemove", *zeile(k), "click", 1, "key", "F11", "type", "--delay", 20, text)
                x.taste("F6")
                if warte(lambda: "hinweis" if x.box_offen(HINWEIS) else x.box_offen(SPEICHERFRAGE),
                         "die Speicherfrage") == "hinweis":
                    raise Fehlschlag("Kopie %d, Runde %d: Sicherheitshinweis statt Speicherfrage" % (nr, runde))
                time.sleep(LESEZEIT)
                x.taste("Return")
                x.warte_keine_box(SPEICHERFRAGE)
                f.gespeichert(ziel, text)
    finally:
        sperre.stopp()
    for ziel, text in getippt:
        falsch = db.sql("SELECT `01_Auftragnummer` FROM auftraege WHERE `20_Auftragstext` LIKE '%%%s%%' "
                        "AND `01_Auftragnummer` <> '%s'" % (text.strip(), ziel))
        if falsch:
            raise Fehlschlag("%r, getippt in %s, steht in %s" % (text, ziel, ", ".join(z[0] for z in falsch)))


def speichern_datei_gesperrt(f):
    """A save while another program keeps the presence file locked: what it tells about the file
    leaves the edit ended and takes no click, so the row clicked next is the order typed into;
    a Return typed at it closes it and begins no edit."""
    db = f.datenbank()
    x, p = f.starten()
    a, b = f.nummern[3], f.nummern[4]
    x.klick(*zeile(3))
    x.taste("F11")
    x.tippen(" A-eins")
    speicherfrage(x)
    datei = anwesenheit(p)
    sperrdatei = os.path.join(os.path.dirname(datei), "." + os.path.basename(datei) + ".lock")
    halter = subprocess.Popen(["flock", sperrdatei, "sleep", "12"])
    warte(lambda: subprocess.run(["flock", "-n", sperrdatei, "true"]).returncode != 0, "die fremde Sperre")
    x.taste("Return")
    f.gespeichert(a, " A-eins")
    if halter.poll() is not None:
        raise Fehlschlag("die fremde Sperre endete vor dem Speichern (Rechner zu langsam)")
    halter.wait()
    # its notice keeps the keyboard as a box does: the Return that closes it, once read,
    # never reaches the order text behind it (where it would begin an edit and lock the order)
    time.sleep(LESEZEIT)
    x.taste("Return")
    f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
    time.sleep(1)
    if db.auftrag(a, "35_SCHUTZ") != "":
        raise Fehlschlag("der Return für den Hinweis begann eine Bearbeitung von %s: %r"
                         % (a, db.auftrag(a, "35_SCHUTZ")))
    # back to the list, then the click on the next row and its keys, at a typist's pace
    x.taste("F9")
    f.warte_liste(x, lambda bild: True)
    x.xdotool("mousemove", *zeile(4), "click", 1, "key", "F11", "type", "--delay", 20, " B-zwei")
    speicherfrage(x)
    x.taste("Return")
    f.gespeichert(b, " B-zwei")
    if "B-zwei" in (db.auftrag(a, "20_Auftragstext") or ""):
        raise Fehlschlag("die Tasten für %s stehen im gespeicherten Auftrag %s" % (b, a))


def block_entfernt(f):
    """The second copy's block removed from the presence file while it edits an order: the other
    copy is refused that order, the block is back at once, and the edit is saved whole."""
    db = f.datenbank()
    x1, p1 = f.starten()
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    nummer = f.nummern[20]
    x2.klick(*zeile(20))
    x2.taste("F11")
    x2.tippen(" K2-vorher")
    warte(lambda: "bearbeitet" in (db.auftrag(nummer, "35_SCHUTZ") or ""), "die Sperre der zweiten Kopie")
    datei = anwesenheit(p1)
    marke = ("|Prozess         |%s-" % p2.pid).encode()

    def ohne_block():
        with open(datei, "rb") as d:
            zeilen = d.read().split(b"\r\n")
        for i, z in enumerate(zeilen):
            if z.startswith(marke):
                # its record, eight labelled lines and "|||" above, the line of its locks below
                del zeilen[max(i - 10, 0):i + 2]
                return b"\r\n".join(zeilen)
        return None
    inhalt = warte(ohne_block, "den Block der zweiten Kopie")
    neu = datei + ".neu"
    with open(neu, "wb") as d:
        d.write(inhalt)
    os.replace(neu, datei)
    # the other copy at once: click, F11 and typing
    x1.taste("F9")
    f.warte_liste(x1, lambda bild: True)
    x1.xdotool("mousemove", *zeile(20), "click", 1, "key", "F11", "type", "--delay", 20, " K1-falsch")
    x1.warte_box(HINWEIS)
    time.sleep(LESEZEIT)
    x1.taste("Return")
    x1.warte_keine_box(HINWEIS)
    warte(lambda: marke in open(datei, "rb").read(), "den Block der zweiten Kopie wieder in der Datei", 10)
    x2.tippen(" nachher")
    x2.taste("F6")
    x2.warte_box(SPEICHERFRAGE)
    time.sleep(LESEZEIT)
    x2.taste("Return")
    f.gespeichert(nummer, " K2-vorher nachher")
    if "K1-falsch" in (db.auftrag(nummer, "20_Auftragstext") or ""):
        raise Fehlschlag("die erste Kopie schrieb in den Auftrag %s, den die zweite bearbeitete" % nummer)


def neustart(f):
    """Quitting and starting again as soon as the window is gone: the new start comes up and is
    not refused as a second copy by the one still ending."""
    f.datenbank()
    x, p = f.starten()
    x.taste("alt+F4")
    x.warte_box("Sicherheitsabfrage (CloseQuery)")
    time.sleep(LESEZEIT)
    x.taste("Return")
    # no window of the program is left on the screen
    x.warte_kein_fenster(".", p.pid)
    env = dict(x.env, TK_PROGRAMMPFAD=p.pfad, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=os.path.join(f.ordner, "laufzeit"),
               HOME=f.ordner)
    with open(os.path.join(f.ordner, "neustart.log"), "wb") as protokoll:
        neu = subprocess.Popen([f.args.exe], env=env, stdout=protokoll, stderr=protokoll, start_new_session=True)
    try:
        # a start refused as a second copy shows its box and never the log-in
        try:
            x.warte_fenster("^Passwortabfrage$", str(neu.pid), 60)
        except Fehlschlag:
            raise Fehlschlag("der neue Start kam nicht bis zur Anmeldung: das beendete Programm lief noch als "
                             "erste Kopie")
    finally:
        try:
            os.killpg(neu.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        neu.wait()



def signal_ende(f):
    """SIGTERM in an edit, and SIGINT while the save question is up, end the program as Datei >
    Beenden does, without its question: it ends by itself (status 0), the order's lock is released
    and this copy's block leaves the presence file at once, and the unsaved input is dropped."""
    db = f.datenbank()
    for runde, (sig, mit_box) in enumerate(((signal.SIGTERM, False), (signal.SIGINT, True))):
        x, p = f.starten(log="programm%d" % runde)
        k = 2 + runde
        nummer = f.nummern[k]
        x.klick(*zeile(k))
        x.taste("F11")
        x.tippen(" verworfen")
        warte(lambda: "bearbeitet" in (db.auftrag(nummer, "35_SCHUTZ") or ""), "die Sperre von Auftrag %s" % nummer)
        datei = anwesenheit(p)
        marke = ("|Prozess         |%s-" % p.pid).encode()
        warte(lambda: marke in open(datei, "rb").read(), "den Block dieser Kopie in der Datei der laufenden Programme")
        if mit_box:
            x.taste("F6")
            x.warte_box(SPEICHERFRAGE)
        os.kill(p.prozess.pid, sig)
        try:
            warte(lambda: not p.laeuft(), "das Ende des Programms nach %s" % sig.name, 60, 0.1)
        except Fehlschlag:
            raise Fehlschlag("%s beendete das Programm nicht (%s)" % (sig.name, "Speicherfrage offen" if mit_box
                                                                        else "in der Bearbeitung"))
        if p.prozess.returncode != 0:
            raise Fehlschlag("%s beendete das Programm sofort statt geordnet (Status %d)"
                             % (sig.name, p.prozess.returncode))
        sperre = db.auftrag(nummer, "35_SCHUTZ")
        if sperre:
            raise Fehlschlag("nach %s sperrt Auftrag %s noch: %r" % (sig.name, nummer, sperre))
        if os.path.exists(datei) and marke in open(datei, "rb").read():
            raise Fehlschlag("nach %s steht die beendete Kopie noch in %s" % (sig.name, datei))
        if "verworfen" in (db.auftrag(nummer, "20_Auftragstext") or ""):
            raise Fehlschlag("nach %s wurde die ungespeicherte Eingabe gespeichert" % sig.name)


class ZeileGehalten:
    """Another session holds an order's row (SELECT ... FOR UPDATE in an open transaction) until
    `loslassen`; a write of that row waits meanwhile."""

    def __init__(self, db, nummer):
        env = dict(os.environ)
        if db.root_passwort:
            env["MYSQL_PWD"] = db.root_passwort
        self.client = subprocess.Popen(
            ["mariadb", "--socket=" + db.socket, "-u" + db.root, "--batch", "--unbuffered", "--skip-column-names",
             db.name],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self.client.stdin.write(("BEGIN; SELECT `01_Auftragnummer` FROM auftraege WHERE `01_Auftragnummer`='%s' "
                                 "FOR UPDATE;\n" % nummer).encode())
        self.client.stdin.flush()
        # the row is held once the client prints it
        if self.client.stdout.readline().strip() != nummer.encode():
            raise Fehlschlag("die Zeile von Auftrag %s konnte nicht gehalten werden" % nummer)

    def loslassen(self):
        if self.client.poll() is None:
            self.client.stdin.write(b"ROLLBACK;\n")
            self.client.stdin.close()
            self.client.wait(60)


def abmelden_zeile_gehalten(f):
    """A logout (SIGTERM and SIGHUP at once) while the edit lock's write waits for a row another
    session holds: the program ends in order (status 0) while the row is still held, and once it is
    let go no lock of the order stands and this copy's block has left the presence file."""
    db = f.datenbank()
    x, p = f.starten()
    k = 4
    nummer = f.nummern[k]
    datei = anwesenheit(p)
    marke = ("|Prozess         |%s-" % p.pid).encode()
    warte(lambda: marke in open(datei, "rb").read(), "den Block dieser Kopie in der Datei der laufenden Programme")
    x.klick(*zeile(k))
    x.taste("F11")
    halter = ZeileGehalten(db, nummer)
    try:
        x.tippen("x")
        schreibt = ("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER='%s' AND DB='%s' "
                    "AND INFO LIKE 'UPDATE%%35_SCHUTZ%%'" % (db.BENUTZER, db.name))
        warte(lambda: db.wert(schreibt) != "0", "die Sperre von Auftrag %s, die auf die Zeile wartet" % nummer)
        os.kill(p.prozess.pid, signal.SIGTERM)
        os.kill(p.prozess.pid, signal.SIGHUP)
        # well before the server gives up the wait by itself
        grenze = min(60, int(db.wert("SELECT @@innodb_lock_wait_timeout")) - 10)
        try:
            warte(lambda: not p.laeuft(), "das Ende des Programms nach SIGTERM und SIGHUP", grenze, 0.1)
        except Fehlschlag:
            raise Fehlschlag("die Abmeldung beendete das Programm nicht, solange die Sperre auf die Zeile wartete")
    finally:
        halter.loslassen()
    if p.prozess.returncode != 0:
        raise Fehlschlag("die Abmeldung beendete das Programm sofort statt geordnet (Status %d)" % p.prozess.returncode)
    warte(lambda: db.wert(schreibt) == "0", "das Ende der wartenden Sperre auf dem Server")
    sperre = db.auftrag(nummer, "35_SCHUTZ")
    if sperre:
        raise Fehlschlag("nach der Abmeldung sperrt Auftrag %s: %r" % (nummer, sperre))
    if os.path.exists(datei) and marke in open(datei, "rb").read():
        raise Fehlschlag("nach der Abmeldung steht die beendete Kopie noch in %s" % datei)


def signal_termin(f):
    """SIGTERM while the reminder "Termin Auftrag" stands: the reminder is closed as Esc closes
    it and the program ends as Datei > Beenden does (status 0), its block leaving the presence
    file."""
    db = f.datenbank()
    faellig = f.nummern[6]
    db.sql("UPDATE auftraege SET `16_Termin`='%s, 00:01  Intervall: Einmalig  (Meldung)' "
           "WHERE `01_Auftragnummer`='%s'" % (time.strftime("%d.%m.%Y"), faellig))
    x, p = f.starten()
    datei = anwesenheit(p)
    marke = ("|Prozess         |%s-" % p.pid).encode()
    warte(lambda: marke in open(datei, "rb").read(), "den Block dieser Kopie in der Datei der laufenden Programme")
    x.warte_box("Termin Auftrag", grenze=120)
    os.kill(p.prozess.pid, signal.SIGTERM)
    try:
        warte(lambda: not p.laeuft(), "das Ende des Programms nach SIGTERM", 60, 0.1)
    except Fehlschlag:
        raise Fehlschlag("SIGTERM beendete das Programm nicht, solange die Terminmeldung offen war")
    if p.prozess.returncode != 0:
        raise Fehlschlag("SIGTERM beendete das Programm sofort statt geordnet (Status %d)" % p.prozess.returncode)
    if os.path.exists(datei) and marke in open(datei, "rb").read():
        raise Fehlschlag("nach SIGTERM steht die beendete Kopie noch in %s" % datei)


GROSSE_LISTE = 100000  # orders of a large office


def signal_beenden(f, p, was, sperre=None):
    """SIGTERM to `p`: it ends by itself (status 0) within a generous bound, its block leaves the
    presence file and, with `sperre` (the order and the file's block marker), the order's lock is gone."""
    datei = anwesenheit(p)
    marke = ("|Prozess         |%s-" % p.pid).encode()
    warte(lambda: marke in open(datei, "rb").read(), "den Block dieser Kopie in der Datei der laufenden Programme")
    os.kill(p.prozess.pid, signal.SIGTERM)
    try:
        warte(lambda: not p.laeuft(), "das Ende des Programms nach SIGTERM", 90, 0.1)
    except Fehlschlag:
        raise Fehlschlag("SIGTERM beendete das Programm nicht, solange die Terminmeldung %s offen war" % was)
    if p.prozess.returncode != 0:
        raise Fehlschlag("SIGTERM beendete das Programm sofort statt geordnet (Status %d)" % p.prozess.returncode)
    if os.path.exists(datei) and marke in open(datei, "rb").read():
        raise Fehlschlag("nach SIGTERM steht die beendete Kopie noch in %s" % datei)
    if sperre and f.db.auftrag(sperre, "35_SCHUTZ"):
        raise Fehlschlag("nach SIGTERM sperrt Auftrag %s noch: %r" % (sperre, f.db.auftrag(sperre, "35_SCHUTZ")))


def signal_termin_grosse_liste(f):
    """SIGTERM while the reminder "Termin Auftrag" stands over a list of 100,000 orders, in each
    place the timers open it: at the start, after the long load, both passes are due at once and
    the reminder comes inside the client pass's window run; later, with an edit open, it comes in
    the appointment pass of its own. Each time the reminder is closed as Esc closes it and the
    program ends as Datei > Beenden does: status 0, the lock released, the block gone."""
    db = f.datenbank()
    # the first order copied under new numbers, on the server: its columns need not be named
    db.sql("CREATE TEMPORARY TABLE kopien SELECT a.*, s.seq FROM auftraege a JOIN seq_1_to_%d s "
           "WHERE a.`01_Auftragnummer` = '%s'; "
           "UPDATE kopien SET FELD_ID = 1000 + seq, `01_Auftragnummer` = CONCAT('9', LPAD(seq, 7, '0')); "
           "ALTER TABLE kopien DROP COLUMN seq; INSERT INTO auftraege SELECT * FROM kopien"
           % (GROSSE_LISTE - AUFTRAEGE, f.nummern[0]))

    def termin(nummer, wann):
        text = time.strftime("%d.%m.%Y, %H:%M", wann) + "  Intervall: Einmalig  (Meldung)" if wann else ""
        db.sql("UPDATE auftraege SET `16_Termin`='%s' WHERE `01_Auftragnummer`='%s'" % (text, nummer))

    # at the start: due since the first minute of the day
    termin(f.nummern[6], time.strptime(time.strftime("%d.%m.%Y") + " 00:01", "%d.%m.%Y %H:%M"))
    x, p = f.starten(log="programm0")
    x.warte_box("Termin Auftrag", grenze=180)
    signal_beenden(f, p, "des Starts")

    # later, on its own: the pass every 7 s, the appointment due in 3 minutes (past the lead the
    # settings give), meanwhile an edit begun
    termin(f.nummern[6], None)
    kunde = os.path.join(p.pfad, "Kunde", "kunde.ini")
    with open(kunde, "rb") as d:
        inhalt = d.read()
    vorlauf = int(re.search(rb"\nInfoZeit=(\d+)", inhalt).group(1))
    with open(kunde, "wb") as d:
        d.write(re.sub(rb"\nZyklusT=\d+", b"\nZyklusT=7", inhalt))
    termin(f.nummern[8], time.localtime(time.time() + (vorlauf + 3) * 60))
    x, p = f.starten(log="programm1")
    k = 2
    nummer = f.nummern[k]
    x.klick(*zeile(k))
    x.taste("F11")
    x.tippen(" verworfen")
    warte(lambda: "bearbeitet" in (db.auftrag(nummer, "35_SCHUTZ") or ""), "die Sperre von Auftrag %s" % nummer)
    if x.box_offen("Termin Auftrag"):
        raise Fehlschlag("die Terminmeldung kam, bevor die Bearbeitung begann: der Termin liegt zu nah")
    x.warte_box("Termin Auftrag", grenze=240)
    signal_beenden(f, p, "in der Bearbeitung", sperre=nummer)
    if "verworfen" in (db.auftrag(nummer, "20_Auftragstext") or ""):
        raise Fehlschlag("nach SIGTERM wurde die ungespeicherte Eingabe gespeichert")


def schreibgeschuetzt_start(f):
    """A program folder whose files are read-only: the box about the report file that comes
    while the main window is being shown for the first time is on the screen, a window of its
    own, and once it is answered the start goes on to the log-in."""
    x = f.neuer_xserver()
    pfad = os.path.join(f.ordner, "programm") + "/"
    konfig = pfad + "Kunde/Konfiguration/"
    harness.Programm._setup(f.args.setup, "folders", pfad)
    shutil.copy(os.path.join(f.args.quelle, "config", harness.Programm.OPTIONEN), konfig)
    harness.Programm._setup(f.args.setup, "users", konfig + "benutzer.ini", pfad + "Kunde/kunde.ini")
    # this month's report file is there, and like every file of the folder read-only
    open(os.path.join(pfad, "Kunde", "Berichte", time.strftime("%Y-%m") + "  Bericht_1_Allgemein.txt"), "wb").close()
    for ordner, _, dateien in os.walk(pfad):
        for name in dateien:
            os.chmod(os.path.join(ordner, name), 0o444)
    laufzeit = os.path.join(f.ordner, "laufzeit")
    os.makedirs(laufzeit, mode=0o700, exist_ok=True)
    env = dict(x.env, TK_PROGRAMMPFAD=pfad, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=laufzeit, HOME=f.ordner)
    with open(os.path.join(f.ordner, "programm.log"), "wb") as protokoll:
        prozess = subprocess.Popen([f.args.exe], env=env, stdout=protokoll, stderr=protokoll, start_new_session=True)
    try:
        pid = str(prozess.pid)
        try:
            box = x.warte_fenster("^Funktion BerichtFunktionen\\(\\)$", pid, 60)
        except Fehlschlag:
            raise Fehlschlag("die Box zur Berichtsdatei ist nicht auf dem Bildschirm; sichtbar: %r"
                             % [x.fenstername(w) for w in x.fenster(".", pid)])
        x.xdotool("windowactivate", "--sync", box)
        time.sleep(LESEZEIT)
        x.taste("Return")
        # further boxes about the same file may follow; each stands on the screen as well
        def weiter():
            if x.fenster("^Passwortabfrage$", pid):
                return True
            for w in x.fenster("^Funktion BerichtFunktionen\\(\\)$", pid):
                x.xdotool("windowactivate", "--sync", w)
                time.sleep(LESEZEIT)
                x.taste("Return")
            return False
        warte(weiter, "die Anmeldung nach der Box", 60, 0.2)
    finally:
        try:
            os.killpg(prozess.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        prozess.wait()


def box_zugriffstaste(f):
    """Alt with a button's underlined letter answers the save question once it could be
    read: Alt+N keeps the edit, Alt+J saves. An Alt+J typed as the box comes answers nothing."""
    f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[8]
    x.klick(*zeile(8))
    x.taste("F11")
    x.tippen("Eins")
    speicherfrage(x)
    x.taste("alt+n")
    try:
        x.warte_keine_box(SPEICHERFRAGE, grenze=10)
    except Fehlschlag:
        raise Fehlschlag("Alt+N beantwortete die Speicherfrage nicht")
    x.tippen("Zwei")
    # typed on with the key that shows the box: no answer
    x.xdotool("key", "--delay", 12, "F6", "alt+j")
    x.warte_box(SPEICHERFRAGE)
    time.sleep(LESEZEIT)
    if not x.box_offen(SPEICHERFRAGE):
        raise Fehlschlag("ein Alt+J, getippt bevor die Speicherfrage zu lesen war, beantwortete sie")
    x.taste("alt+j")
    f.gespeichert(nummer, "EinsZwei", grenze=15)
    x.warte_keine_box(SPEICHERFRAGE)


SUCHDIALOG = "^Dialog Suchen$"


def suchdialog_klappe_esc(f):
    """Esc while the search history is dropped closes the drop-down only; the next Esc
    ends the dialog."""
    f.datenbank()
    x, p = f.starten()
    x.taste("ctrl+e")
    x.warte_fenster(SUCHDIALOG, p.pid)
    x.tippen("Drucker")
    x.taste("Return")
    time.sleep(LESEZEIT)
    for runde, oeffnen in enumerate(["alt+Down", "F4"], 1):
        vorher = x.bild()
        x.taste(oeffnen)
        # the history dropped: the picture changes and settles
        warte(lambda: x.bild().daten != vorher.daten, "die aufgeklappte Suchliste (%s)" % oeffnen, 15, 0.1)
        time.sleep(LESEZEIT)
        x.taste("Escape")
        time.sleep(LESEZEIT)
        if not x.fenster(SUCHDIALOG, p.pid):
            raise Fehlschlag("Runde %d: Esc bei aufgeklappter Suchliste schloss den Suchdialog" % runde)
    x.taste("Escape")
    try:
        x.warte_kein_fenster(SUCHDIALOG, p.pid, grenze=15)
    except Fehlschlag:
        raise Fehlschlag("Esc schloss den Suchdialog ohne aufgeklappte Liste nicht")


MITARBEITER = "^Mitarbeiterverwaltung"


def neu_mitarbeiter_esc(f):
    """A new order (F5, the tool bar's Neu) begins in the employee dialog: Esc there gives
    it up, so the next F5 begins a new one again, and nothing is stored."""
    db = f.datenbank()
    x, p = f.starten()
    anzahl = db.wert("SELECT COUNT(*) FROM auftraege")
    for runde, befehl in enumerate(["F5", "Neu", "F5"], 1):
        if befehl == "Neu":
            x.klick(*NEU)
        else:
            x.taste(befehl)
        try:
            x.warte_fenster(MITARBEITER, p.pid, grenze=20)
        except Fehlschlag:
            raise Fehlschlag("Runde %d: %s begann keinen neuen Auftrag mit der Mitarbeiterverwaltung "
                             "(der vorige neue Auftrag ist wohl noch offen)" % (runde, befehl))
        time.sleep(LESEZEIT)
        x.taste("Escape")
        x.warte_kein_fenster(MITARBEITER, p.pid, grenze=15)
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x, p)
    if db.wert("SELECT COUNT(*) FROM auftraege") != anzahl:
        raise Fehlschlag("ein neuer Auftrag wurde gespeichert")



# Where things are on the maximized main window of the editor.
EDITOR_ZEILE_1 = (104, 351)           # the Records page's first row (its first column)
EDITOR_ZEILEN = (70, 343, 480, 16)    # that row, where its values are drawn
SATZDIALOG = "^Datensatz \\(Record\\)$"


def editor_satz_tasten(f):
    """A table with generated columns opened at start, its first row in the record dialog with
    a question before each write: Return opens the first column's one-line input, Ctrl+End and
    a letter typed at once add to the value; the question is answered with its key and F2 typed
    on asks for a new row. Both writes land with the generated columns the server computed;
    Nein at a third question writes nothing."""
    db = f.datenbank()
    db.sql("CREATE TABLE gen (id INT AUTO_INCREMENT PRIMARY KEY, b VARCHAR(20), "
           "s VARCHAR(40) AS (CONCAT(b, '!')) STORED, v INT AS (CHAR_LENGTH(b)) VIRTUAL)")
    db.sql("INSERT INTO gen (b) VALUES ('eins')")
    x, p = f.starte_editor(["-table=gen"], "\r\n[Datensatz]\r\nMitAbfrage=-1\r\n")
    warte(lambda: not Fall.leer(x.bild().region(*EDITOR_ZEILEN)), "die erste Zeile der Tabelle", 60, 0.2)
    x.xdotool("mousemove", *EDITOR_ZEILE_1, "click", "--repeat", 2, "--delay", 80, 1)
    dialog = x.warte_fenster(SATZDIALOG, p.pid)
    warte(lambda: x.xdotool("getactivewindow") == dialog, "den aktiven Datensatz-Dialog", 30)
    # the keyboard is on the first column after the key: its input opens with the value selected
    x.taste("Return", "ctrl+End")
    x.tippen("X")
    x.taste("Return")
    x.warte_box("Sicherheitsabfrage")
    time.sleep(LESEZEIT)
    x.taste("alt+j", "F2")
    zeilen = lambda: db.sql("SELECT id, b, s, v FROM gen ORDER BY id")
    warte(lambda: zeilen()[:1] == [["1", "einsX", "einsX!", "5"]], "die Änderung der ersten Zeile", 30, 0.2)
    x.warte_box("Sicherheitsabfrage")
    time.sleep(LESEZEIT)
    x.taste("alt+j")
    erwartet = [["1", "einsX", "einsX!", "5"], ["2", "einsX", "einsX!", "5"]]
    warte(lambda: zeilen() == erwartet, "die neue Zeile", 30, 0.2)
    x.warte_keine_box("Sicherheitsabfrage")
    x.taste("F2")
    x.warte_box("Sicherheitsabfrage")
    time.sleep(LESEZEIT)
    x.taste("alt+n")
    x.warte_keine_box("Sicherheitsabfrage")
    if zeilen() != erwartet:
        raise Fehlschlag("nach Nein erwartet %r, gespeichert %r" % (erwartet, zeilen()))
    if not x.fenster(SATZDIALOG, p.pid):
        raise Fehlschlag("der Datensatz-Dialog ist nicht mehr offen")


def editor_signal(f):
    """SIGTERM while the editor's close question is up ends the editor as its quit does,
    without waiting for an answer: it ends by itself with status 0."""
    f.datenbank()
    x, p = f.starte_editor()
    x.taste("alt+F4")
    x.warte_box("Sicherheitsabfrage")
    os.kill(p.prozess.pid, signal.SIGTERM)
    try:
        warte(lambda: not p.laeuft(), "das Ende des Editors nach SIGTERM", 60, 0.1)
    except Fehlschlag:
        raise Fehlschlag("SIGTERM beendete den Editor nicht, solange seine Frage offen war")
    if p.prozess.returncode != 0:
        raise Fehlschlag("SIGTERM beendete den Editor sofort statt geordnet (Status %d)" % p.prozess.returncode)


def editor_dialog_tastatur(f):
    """The record dialog opened again and again, by Ctrl+R and by the menu, at once and after a
    pause, takes a letter typed as soon as it is active into its current value: the letter opens
    that value's input and Return writes it, every time it opens, whether it was left by Esc or
    by its button "Beenden"."""
    db = f.datenbank()
    db.sql("CREATE TABLE tast (id INT AUTO_INCREMENT PRIMARY KEY, b VARCHAR(200))")
    # a long value: the row is seen drawn
    db.sql("INSERT INTO tast (b) VALUES (REPEAT('Eintrag ', 20))")
    x, p = f.starte_editor(["-table=tast"])
    warte(lambda: not Fall.leer(x.bild().region(*EDITOR_ZEILEN)), "die erste Zeile der Tabelle", 60, 0.2)
    x.xdotool("mousemove", *EDITOR_ZEILE_1, "click", 1)
    oeffnungen = (("a", "ctrl+r", 0, "Beenden"), ("b", "ctrl+r", 0, "Escape"), ("c", "menu", 0, "Beenden"),
                  ("d", "ctrl+r", 2, "Beenden"), ("e", "menu", 2, "Escape"))
    for nr, (buchstabe, weg, pause, ende) in enumerate(oeffnungen, 1):
        harness.log("Öffnung %d: %s" % (nr, weg))
        if weg == "menu":
            x.taste("alt+b")
            x.taste("d")
        else:
            x.taste(weg)
        dialog = x.warte_fenster(SATZDIALOG, p.pid)
        warte(lambda: x.xdotool("getactivewindow") == dialog, "den aktiven Datensatz-Dialog", 30)
        time.sleep(pause)  # the user reads the dialog first
        x.tippen(buchstabe)
        x.taste("Return")
        warte(lambda: db.wert("SELECT b FROM tast WHERE id = 1") == buchstabe,
              "den Wert %r aus der %d. Öffnung" % (buchstabe, nr), 20, 0.2)
        if ende == "Beenden":
            # the button "Beenden" at the right of the dialog's default size
            x.xdotool("mousemove", "--window", dialog, 613, 370, "click", 1)
        else:
            x.taste(ende)
        x.warte_kein_fenster(SATZDIALOG, p.pid)


def editor_beenden_fragt(f):
    """Alt+F4 asks as Datei > Beenden does: Nein, by its key, keeps the editor running; the
    menu opened with its keys asks the same, and Return (Ja) ends the editor."""
    f.datenbank()
    x, p = f.starte_editor()
    x.taste("alt+F4")
    x.warte_box("Sicherheitsabfrage")
    time.sleep(LESEZEIT)
    x.taste("alt+n")
    x.warte_keine_box("Sicherheitsabfrage")
    if not p.laeuft() or not x.fenster(p.FENSTER, p.pid):
        raise Fehlschlag("der Editor endete nach Nein")
    x.taste("alt+d", "b")
    x.warte_box("Sicherheitsabfrage")
    time.sleep(LESEZEIT)
    x.taste("Return")
    warte(lambda: not p.laeuft(), "das Ende des Editors", 30, 0.1)


def titelleiste(f, programm, log):
    """On a screen of 1024 x 768 the main window stands, before the log-in, with its title bar
    and its frame on the screen."""
    f.datenbank()
    x = f.neuer_xserver((1024, 768))
    p = programm(x, f.ordner, f.args.quelle, f.args.exe, f.args.setup, f.db, (), log, anmelden=False)
    f.programme.append(p)
    p.hauptfenster()
    x.warte_fenster("^Passwortabfrage$", p.pid, 120)

    lage = lambda: x.aussen(p.fenster)
    try:
        warte(lambda: lage()[1] >= 0 and lage()[0] >= 0 and lage()[2] <= 1024 and lage()[3] <= 768,
              "das Hauptfenster ganz auf dem Schirm", 10, 0.2)
    except Fehlschlag:
        raise Fehlschlag("das Hauptfenster steht vor der Anmeldung über den Schirm hinaus: Rahmen "
                         "(links, oben, rechts, unten) = %r auf 1024 x 768" % (lage(),))


def editor_titelleiste(f):
    titelleiste(f, harness.Editor, "editor")


def auftraege_titelleiste(f):
    titelleiste(f, harness.Programm, "programm")


def return_doppelt(f):
    """A second Return right after the one that answers the save question is spent with it:
    the order is saved once and stays free and closed, at every pause between the two."""
    db = f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[20]
    x.klick(*zeile(20))
    # the saved order stays shown: each round edits it again
    for runde, pause in enumerate((0.03, 0.15, 0.3, 0.6)):
        x.taste("F11")
        wort = "Dopp%04d" % runde
        x.tippen(wort)
        speicherfrage(x)
        x.xdotool("key", "Return", "sleep", pause, "key", "Return")
        x.warte_keine_box(SPEICHERFRAGE)
        f.gespeichert(nummer, wort)
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")
        time.sleep(LESEZEIT)
        f.keine_box(x, p)
        if db.auftrag(nummer, "35_SCHUTZ") != "":
            raise Fehlschlag("Pause %.2f s: der gespeicherte Auftrag %s ist wieder in Bearbeitung: %r"
                             % (pause, nummer, db.auftrag(nummer, "35_SCHUTZ")))


def klick_auf_box(f):
    """Letters typed after a click on the text of a box that stood readable go where letters
    typed at the box go: into the order text after the box, soon or late after it came."""
    f.datenbank()
    x, p = f.starten()
    nummer = f.nummern[24]
    x.klick(*zeile(24))
    # the saved order stays shown: the next round edits it again
    for runde, warten in enumerate((0.15, 1.0)):
        x.taste("F11")
        x.taste("ctrl+End")
        erstes, zweites = "fV%da" % runde, "fV%db" % runde
        x.tippen(erstes)
        x.taste("F6")
        text = x.box_text(SPEICHERFRAGE)
        time.sleep(warten)
        weiter_nach_klick(f, x, p, text, zweites)
        f.gespeichert(nummer, erstes + zweites)
        f.warte_liste(x, lambda bild: True, "ein ruhiges Bild")


def anmeldung_sofort(f):
    """Name, Tab, password and Return typed at 12 ms a key as soon as the log-in has the keyboard,
    or a moment later, over the name it shows: the first try logs in, every start."""
    f.datenbank()
    x = f.neuer_xserver()
    for pause in (0.0, 0.05, 0.15, 0.3, 0.45):
        p = harness.Programm(x, f.ordner, f.args.quelle, f.args.exe, f.args.setup, f.db, anmelden=False)
        f.programme.append(p)
        abgelehnt = p.anmeldung_sofort(pause)
        if abgelehnt:
            raise Fehlschlag("getippt %.2f s nach der Anmeldung: die Box \"%s\" statt des Hauptfensters"
                             % (pause, abgelehnt))
        p.hauptfenster()
        p.beenden()
        x.warte_kein_fenster(".", p.pid)


def getippt_neben_marken(f):
    """Line breaks typed and selected beside a stored "|", and part of the new stamp's name
    typed over: every stored byte no key touched stays (the "|" never becomes byte 166),
    and the program's own line breaks stay whole."""
    db = f.datenbank()
    x, p = f.starten()
    text = "50666164908F908F7C78"  # "Pfad", two stored line breaks, "|x"
    for nummer in f.nummern[:2]:
        db.sql("UPDATE auftraege SET `20_Auftragstext`=UNHEX('%s') WHERE `01_Auftragnummer`='%s'" % (text, nummer))

    def gespeichert(nummer, passt, was):
        hexwert = lambda: db.wert("SELECT HEX(`20_Auftragstext`) FROM auftraege WHERE `01_Auftragnummer`='%s'"
                                  % nummer) or ""
        try:
            warte(lambda: passt(hexwert()), was, 30, 0.2)
        except Fehlschlag:
            raise Fehlschlag("Auftrag %s: erwartet %s, gespeichert ist %s" % (nummer, was, hexwert()))

    # "d" and both line breaks typed over with "D" (the stamp goes in at the caret), two
    # line breaks typed after the "|"
    x.klick(*zeile(0))
    x.taste("F11", "ctrl+Home", "Right", "Right", "Right", "shift+Right", "shift+Right", "shift+Right")
    x.tippen("D")
    x.taste("Right", "Return", "Return")
    speichern(x)
    gespeichert(f.nummern[0], lambda h: h.startswith("50666164908F908F") and h.endswith("447C908F908F78"),
                "Pfad, zwei Zeilenumbrüche ... D|, zwei Zeilenumbrüche, x")

    # the new stamp in front, then part of its name typed over
    x.taste("F9")
    f.warte_liste(x, lambda bild: not Fall.leer(bild.region(*LISTENBEREICH)))
    x.klick(*zeile(1))
    x.taste("F11", "ctrl+Home")
    x.tippen("Z")
    x.taste("ctrl+Home", "Right", "Right", "Right", "shift+Right", "shift+Right", "shift+Right")
    x.tippen("D")
    speichern(x)
    gespeichert(f.nummern[1], lambda h: h.startswith("908F") and h.endswith("3E908F5A" + text),
                "ganze Zeilenumbrüche vor dem Stempel, danach Z und der gespeicherte Text")


def editor_satz_rueckgaengig(f):
    """A value of marks shown alike (big5 sequences without a character) in the record dialog's
    one-line input: Delete, its undo with Ctrl+Z, then End and BackSpace take the last mark; the
    write keeps every other stored sequence, the one deleted first included."""
    db = f.datenbank()
    db.sql("CREATE TABLE marken (nr INT PRIMARY KEY, wert VARCHAR(20) CHARACTER SET big5)")
    db.sql("INSERT INTO marken VALUES (1, X'41A15AA1C3A1C5A1FEA240A2CC')")
    x, p = f.starte_editor(["-table=marken"])
    warte(lambda: not Fall.leer(x.bild().region(*EDITOR_ZEILEN)), "die erste Zeile der Tabelle", 60, 0.2)
    x.xdotool("mousemove", *EDITOR_ZEILE_1, "click", "--repeat", 2, "--delay", 80, 1)
    dialog = x.warte_fenster(SATZDIALOG, p.pid)
    warte(lambda: x.xdotool("getactivewindow") == dialog, "den aktiven Datensatz-Dialog", 30)
    # the keyboard is on the key after the start: the value below it opens with Return
    x.taste("Down", "Return", "Home", "Right", "Delete", "ctrl+z", "End", "BackSpace", "Return")
    erwartet = "41A15AA1C3A1C5A1FEA240"
    wert = lambda: db.wert("SELECT HEX(wert) FROM marken")
    warte(lambda: wert() != "41A15AA1C3A1C5A1FEA240A2CC", "die Änderung des Wertes", 30, 0.2)
    if wert() != erwartet:
        raise Fehlschlag("erwartet %s, gespeichert %s" % (erwartet, wert()))


def langsam_speichern(db, merkmal):
    """A save whose text holds `merkmal` takes 2 s on the server, holding the row meanwhile."""
    db.sql("CREATE TRIGGER langsam BEFORE UPDATE ON auftraege FOR EACH ROW "
           "SET @langsam = IF(NEW.`20_Auftragstext` LIKE '%%%s%%' AND NEW.`35_SCHUTZ` = '', SLEEP(2), 0)" % merkmal)


def hinweis_im_fenster(x):
    """Whether a box is drawn inside the window: its caption bar, in the highlight colour,
    which the pages themselves never show."""
    bild = x.bild()
    return any(bild.pixel(px, py) == harness.HERVORHEBUNG
               for py in range(0, bild.hoehe, 2) for px in range(0, bild.breite, 4))


def ablehnung_beim_tippen(f):
    """While the other copy's save of an order takes its time, this copy clicks that order, F11,
    types 16 letters at 55 ms and F6: the edit is refused, and once the refusal is answered a
    notice names what was not taken. Nothing of it stands in the order; typed again once the
    other save is done, it is stored."""
    db = f.datenbank()
    langsam_speichern(db, "K2-")
    x1, p1 = f.starten()
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    nummer = f.nummern[5]
    x2.klick(*zeile(5))
    x2.taste("F11")
    x2.tippen(" K2-1")
    speicherfrage(x2)
    x2.taste("Return")
    text = "abcdefghijklmnop"
    x1.xdotool("mousemove", *zeile(5), "click", 1, "key", "F11", "type", "--delay", 55, text)
    x1.taste("F6")
    if warte(lambda: "hinweis" if x1.box_offen(HINWEIS) else x1.box_offen(SPEICHERFRAGE),
             "den Sicherheitshinweis") != "hinweis":
        raise Fehlschlag("keine Ablehnung: die Speicherung der anderen Kopie war schon fertig")
    time.sleep(LESEZEIT)
    x1.taste("Return")
    x1.warte_keine_box(HINWEIS)
    warte(lambda: hinweis_im_fenster(x1), "den Hinweis, der die nicht übernommene Eingabe nennt", 15, 0.2)
    f.gespeichert(nummer, " K2-1")
    if text in (db.auftrag(nummer, "20_Auftragstext") or "") + (db.auftrag(nummer, "29_Historie") or ""):
        raise Fehlschlag("die abgelehnte Eingabe steht im Auftrag %s" % nummer)
    # typed again, now that the other copy's save is done
    x1.taste("F11")
    x1.tippen(text)
    speicherfrage(x1)
    x1.taste("Return")
    f.gespeichert(nummer, text)


def feld_ablehnung_beim_tippen(f):
    """On the page Daten, a click on the status of an order the other copy edits and letters
    typed on at once at 55 ms: one box refuses the input, and once it is answered a notice
    names the letters. Nothing of them stands in the order."""
    db = f.datenbank()
    x1, p1 = f.starten()
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    k = 6
    nummer = f.nummern[k]
    x2.klick(*zeile(k))
    x2.taste("F11")
    x2.tippen(" K2")
    warte(lambda: db.auftrag(nummer, "35_SCHUTZ"), "die Sperre der anderen Kopie")
    status = db.auftrag(nummer, "04_Status")
    x1.klick(*zeile(k))
    x1.taste("F10")
    f.warte_liste(x1, lambda bild: True, "die Seite Daten")
    x1.xdotool("mousemove", *DATEN_STATUS, "click", 1, "type", "--delay", 55, "abc def")
    x1.warte_box(HINWEIS)
    time.sleep(LESEZEIT)
    x1.taste("Return")
    x1.warte_keine_box(HINWEIS)
    warte(lambda: hinweis_im_fenster(x1), "den Hinweis, der die nicht übernommene Eingabe nennt", 15, 0.2)
    # it keeps the keyboard as a box does: Esc, once it could be read, closes it
    time.sleep(LESEZEIT)
    x1.taste("Escape")
    warte(lambda: not hinweis_im_fenster(x1), "das Schließen des Hinweises durch Esc", 15, 0.2)
    if db.auftrag(nummer, "04_Status") != status:
        raise Fehlschlag("der Status von %s hat sich geändert" % nummer)


def return_nach_getipptem(f):
    """A box that came while the user typed on, F6 typed on some 0.3 s after the last letter, then one
    Return 0.1 s later, once the box could be read: that Return answers it. At the refusal of an
    order the other copy edits, and at the save question with letters typed past it and a Return
    some 0.25 s after them."""
    db = f.datenbank()
    x1, p1 = f.starten()
    x2, p2 = f.starten(["-doppel"], log="kopie2")
    andere, frei = f.nummern[8], f.nummern[9]
    x2.klick(*zeile(8))
    x2.taste("F11")
    x2.tippen(" K2")
    warte(lambda: db.auftrag(andere, "35_SCHUTZ"), "die Sperre der anderen Kopie")
    x1.klick(*zeile(8))
    for runde in range(1, 4):
        # the refusal comes while the letters are typed
        x1.xdotool("key", "F11", "type", "--delay", 30, "abcdefgh")
        x1.warte_box(HINWEIS)
        x1.tippen("ijklmnopqrstuvwx", 30)
        # typed after it, everything goes as one stream (xdotool's own start takes some 20 ms)
        x1.xdotool("sleep", 0.25, "key", "F6", "sleep", 0.1, "key", "Return")
        try:
            x1.warte_keine_box(HINWEIS, grenze=10)
        except Fehlschlag:
            raise Fehlschlag("Runde %d: der Sicherheitshinweis ist nach einem Return noch offen" % runde)
        f.warte_liste(x1, lambda bild: True, "ein ruhiges Bild")
        f.keine_box(x1, p1)
    x1.taste("F9")
    f.warte_liste(x1, lambda bild: True)
    x1.klick(*zeile(9))
    x1.taste("F11")
    x1.tippen(" vorher")
    x1.taste("F6")
    # drawn: the program counts the reading time from then
    x1.box_ecke(SPEICHERFRAGE)
    x1.tippen("danachgetippt", 30)
    # a short look at the question: no line break typed on with the letters
    x1.xdotool("sleep", 0.25, "key", "Return")
    try:
        x1.warte_keine_box(SPEICHERFRAGE, grenze=10)
    except Fehlschlag:
        raise Fehlschlag("die Speicherfrage ist nach einem Return noch offen")
    f.gespeichert(frei, " vorher")
    # the letters typed past the question follow in the text, an edit of their own
    speicherfrage(x1)
    x1.taste("Return")
    f.gespeichert(frei, "danachgetippt")
    if db.auftrag(andere, "20_Auftragstext").count("abcdefgh"):
        raise Fehlschlag("abgelehnte Tasten stehen im Text von %s" % andere)


FAELLE = {
    "tippen_nach_klick": tippen_nach_klick,
    "klick_unter_box": klick_unter_box,
    "return_zu_frueh": return_zu_frueh,
    "verschieben_esc": verschieben_esc,
    "box_tasten": box_tasten,
    "zeitfrage_nein": zeitfrage_nein,
    "aktualisieren_liste": aktualisieren_liste,
    "zwei_kopien": zwei_kopien,
    "klick_beim_speichern": klick_beim_speichern,
    "eingabe_offen_kopie": eingabe_offen_kopie,
    "kopie_esc_fragt": kopie_esc_fragt,
    "sicherheitshinweis": sicherheitshinweis,
    "suchdialog_tippen": suchdialog_tippen,
    "alt_allein": alt_allein,
    "ablehnung_jeder_versuch": ablehnung_jeder_versuch,
    "gesperrt_ohne_recht": gesperrt_ohne_recht,
    "feld_beidseits": feld_beidseits,
    "eingabebox_tippen": eingabebox_tippen,
    "persoenliche_liste_titel": persoenliche_liste_titel,
    "auftragsnummer_klick": auftragsnummer_klick,
    "kopien_fremde_sperre": kopien_fremde_sperre,
    "speichern_datei_gesperrt": speichern_datei_gesperrt,
    "block_entfernt": block_entfernt,
    "neustart": neustart,
    "anmeldung_sofort": anmeldung_sofort,
    "signal_ende": signal_ende,
    "abmelden_zeile_gehalten": abmelden_zeile_gehalten,
    "signal_termin": signal_termin,
    "signal_termin_grosse_liste": signal_termin_grosse_liste,
    "schreibgeschuetzt_start": schreibgeschuetzt_start,
    "box_zugriffstaste": box_zugriffstaste,
    "suchdialog_klappe_esc": suchdialog_klappe_esc,
    "neu_mitarbeiter_esc": neu_mitarbeiter_esc,
    "return_doppelt": return_doppelt,
    "klick_auf_box": klick_auf_box,
    "ablehnung_beim_tippen": ablehnung_beim_tippen,
    "feld_ablehnung_beim_tippen": feld_ablehnung_beim_tippen,
    "return_nach_getipptem": return_nach_getipptem,
    "editor_satz_tasten": editor_satz_tasten,
    "editor_satz_rueckgaengig": editor_satz_rueckgaengig,
    "editor_beenden_fragt": editor_beenden_fragt,
    "editor_signal": editor_signal,
    "editor_dialog_tastatur": editor_dialog_tastatur,
    "editor_titelleiste": editor_titelleiste,
    "auftraege_titelleiste": auftraege_titelleiste,
    "getippt_neben_marken": getippt_neben_marken,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("fall", choices=sorted(FAELLE))
    parser.add_argument("--ordner", required=True)
    parser.add_argument("--quelle", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--setup", required=True)
    args = parser.parse_args()
    fall = Fall(args.fall, args)
    # ./test.sh ends its tests with TERM: the case still stops its programs and servers
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    fehler = True
    try:
        FAELLE[args.fall](fall)
        fehler = False
        print("OK: " + args.fall)
        return 0
    except harness.Ausgelassen as e:
        print("SKIP: " + str(e))
        fehler = False
        return harness.SKIP
    except Fehlschlag as e:
        print("FEHLER in %s: %s" % (args.fall, e))
    except Exception:
        traceback.print_exc()
    finally:
        fall.aufraeumen(fehler)
    return 1


if __name__ == "__main__":
    sys.exit(main())
