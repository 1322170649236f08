// The employee dialog's frame: its settings in section [Mitarbeiter], showing,
// the start after showing, closing and the option lists of the pages.
#include <algorithm>

#include <QSplitter>

#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/components_extctrls.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

using namespace form10;

namespace {

const QString kMitarbeiterSektion = QStringLiteral("Mitarbeiter");

// The boolean settings in the order they are written, with the list and item that show them (item 0 is the header).
struct EinstellSchalter {
    const char* key;
    // A pointer to member lets one table drive reading, writing and the option lists. A further
    // switch needs a row in kSchalter and no new code in those places.
    bool MitarbeiterEinstellungen::*wert;
    int liste;  // 1, 2, 4: frm10_clb<n>_Optionen; 0 none
    int item;
};
// GrossKl has list 0, so OptionenAbgleichen passes over it for lists 1, 2 and 4; FormShow puts it
// into its own check box instead.
const EinstellSchalter kSchalter[] = {
    {"Gruppen", &MitarbeiterEinstellungen::gruppen, 1, 1},   {"RahmenZ", &MitarbeiterEinstellungen::rahmenZ, 1, 2},
    {"RahmenS", &MitarbeiterEinstellungen::rahmenS, 1, 3},   {"AutomEin", &MitarbeiterEinstellungen::automEin, 1, 4},
    {"GrossKl", &MitarbeiterEinstellungen::grossKl, 0, 0},   {"Abfrage", &MitarbeiterEinstellungen::abfrage, 2, 1},
    {"SttZeile", &MitarbeiterEinstellungen::sttZeile, 4, 1}, {"SttStatus", &MitarbeiterEinstellungen::sttStatus, 4, 2},
    {"RahmenZ2", &MitarbeiterEinstellungen::rahmenZ2, 4, 3}, {"RahmenS2", &MitarbeiterEinstellungen::rahmenS2, 4, 4},
    {"SttBlend", &MitarbeiterEinstellungen::sttBlend, 4, 5}, {"AnahmeZu", &MitarbeiterEinstellungen::anahmeZu, 4, 6},
};

}  // namespace

// Each number and switch passes its present value as the fallback, so a key missing from the file
// keeps the default of MitarbeiterEinstellungen. The column widths fall back to an empty text.
// Without an ini path the defaults stand as a whole.
void TForm10::EinstellungenLesen() {
    MitarbeiterEinstellungen e;
    if (Form1 && !Form1->zIniDatei.isEmpty()) {
        const vcl::TIniFile ini(Form1->zIniDatei);
        e.x = ini.ReadInteger(kMitarbeiterSektion, QStringLiteral("KoordX"), e.x);
        e.y = ini.ReadInteger(kMitarbeiterSektion, QStringLiteral("KoordY"), e.y);
        e.b = ini.ReadInteger(kMitarbeiterSektion, QStringLiteral("KoordB"), e.b);
        e.h = ini.ReadInteger(kMitarbeiterSektion, QStringLiteral("KoordH"), e.h);
        e.splitter = ini.ReadInteger(kMitarbeiterSektion, QStringLiteral("Splitter"), e.splitter);
        e.spalteBr = ini.ReadString(kMitarbeiterSektion, QStringLiteral("SpalteBr"), QString());
        for (const EinstellSchalter& s : kSchalter)
            e.*s.wert = ini.ReadBool(kMitarbeiterSektion, QString::fromLatin1(s.key), e.*s.wert);
    }
    // The finished set is assigned in one step; if reading throws, lzEinst keeps its former
    // values.
    lzEinst = e;
}

// Does nothing without an ini path. The position is taken from the window itself, the other values
// from lzEinst, so FormClose has to store the column widths there first.
void TForm10::EinstellungenSchreiben() {
    if (!Form1 || Form1->zIniDatei.isEmpty()) return;
    vcl::TIniFile ini(Form1->zIniDatei);
    vcl::FensterLageSchreiben(ini, kMitarbeiterSektion, *this, QStringLiteral("Koord"));
    for (const EinstellSchalter& s : kSchalter)
        ini.WriteBool(kMitarbeiterSektion, QString::fromLatin1(s.key), lzEinst.*s.wert);
    ini.WriteString(kMitarbeiterSektion, QStringLiteral("SpalteBr"), lzEinst.spalteBr);
    ini.WriteInteger(kMitarbeiterSektion, QStringLiteral("Splitter"), lzEinst.splitter);
    // The result of UpdateFile decides whether the user sees the error text.
    if (!ini.UpdateFile())
        vcl::MsgBox(ini.LastError(), QStringLiteral("TForm10::FormClose()"), vcl::mbOK | vcl::mbIconError);
}

// Sets up the window without loading employees: mode first, then settings, size, position and the
// mode's look. Loading is left to frm10_tmrStartTimer, which the last step starts. iFkt must be
// taken before ModusAnwenden, which depends on it.
void TForm10::FormShow(QObject*) {
    try {
        iFkt = frm10_tabReiter->takeTag();
        oKeinVerbindungGezeigt = false;
        EinstellungenLesen();
        // a window stored off the desktop, too small to use or larger than this screen
        // comes back where all of it can be seen
        // (the size is the inside; the window manager's frame and title bar need room too)
        const QSize schirm = vcl::SchirmInnen(vcl::services().ScreenSize());
        // First at least 400, then at most the screen, so the screen wins. A stored width of 250
        // becomes 400, 3000 on a 1920 wide inner area becomes 1920, and on a 360 wide one the
        // result is 360. A screen size of 0 sets no upper limit.
        int b = std::max(lzEinst.b, 400), h = std::max(lzEinst.h, 400);
        if (schirm.width() > 0) b = std::min(b, schirm.width());
        if (schirm.height() > 0) h = std::min(h, schirm.height());
        resize(b, h);
        QPoint lage = vcl::AufDemSchirm(lzEinst.x, lzEinst.y);
        // width() is read after resize, so the actual size counts. A window 800 wide on an inner
        // width of 1920 may start at 1120 at most: a stored 1500 becomes 1120. The outer max keeps
        // the left edge at 0 if the window is wider than the screen.
        if (schirm.width() > 0) lage.setX(std::max(0, std::min(lage.x(), schirm.width() - width())));
        if (schirm.height() > 0) lage.setY(std::max(0, std::min(lage.y(), schirm.height() - height())));
        move(lage);
        if (auto* status = findChild<vcl::TStatusBar*>(QStringLiteral("frm10_stbStatus")); status && Form1)
            status->Panels(0).setText(Form1->zKonfigPfad);
        lzEinst.splitter = std::max(lzEinst.splitter, kMinGruppe);
        if (auto* teiler = findChild<QSplitter*>(QStringLiteral("frm10_splSplitter"))) {
            // The total is at least one more than the upper part, so the lower part never gets 0
            // or less. With a height of 120 and a splitter of 200 the sizes are 201 - 1 = 200 and
            // 1.
            const int gesamt = std::max(teiler->height(), lzEinst.splitter + 1);
            teiler->setSizes({lzEinst.splitter, gesamt - lzEinst.splitter});
        }
        frm10_chk1_GrKlein->setChecked(lzEinst.grossKl);
        // Width 0 hides columns 17 and 18 of the list.
        frm10_grd1_Liste->setColWidth(17, 0);
        frm10_grd1_Liste->setColWidth(18, 0);

        // The header is a pipe record like the rows below it: the name, then statuses 1 to 8.
        // StatistikZeichnen picks field col + 1 from it, so the order here must match the counts
        // written by frm10_btn4_AktuellClick.
        QString kopf = QStringLiteral("|Mitarbeiter|");
        if (Form1)
            for (int k = 1; k <= 8; ++k) kopf += Form1->lzStatus.value(k) + u'|';
        frm10_grd4_Statistik->setCell(0, 0, kopf);

        // The form object is used again for each opening, so the assignments of the last one have
        // to go.
        frm10_lb1_Mitarbeiter->Clear();
        ZuordnungCaption();
        frm10_pan2_Bereich->hide();
        ModusAnwenden();
        // the colours left colour the groups; white and cream would hide a name on the white list
        for (const char* farbe : {"clYellow", "clAqua", "clBlack", "clWhite", "clCream"}) {
            // Searching by name makes this repeatable: on the next showing the colours are already
            // gone, the index is below 0 and nothing is deleted.
            const int i = frm10_clb1_Farben->IndexOf(QString::fromLatin1(farbe));
            if (i >= 0) frm10_clb1_Farben->Delete(i);
        }
        // Stays hidden until the timer has loaded the groups.
        frm10_panSplitter->hide();
        frm10_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

// Second half of the opening: checks the right, shows the settings, loads the groups and then what
// the mode needs.
void TForm10::frm10_tmrStartTimer(QObject*) {
    // Switched off first, so that the start runs once per showing even if a step below takes long
    // or opens a message.
    frm10_tmrStart->setEnabled(false);
    try {
        // a refused right closes the dialog before anything is loaded
        const int recht = ModusVon(iFkt).recht;
        if (recht > 0 && !common::Sicherheit(1, recht)) {
            setModalResult(vcl::mrCancel);
            return;
        }
        setCursor(Qt::WaitCursor);
        // Tag 99 tells the click handler to show the settings in the list. Without it the ticks as
        // they stand would overwrite what was just read from the file.
        for (auto* liste : {frm10_clb1_Optionen, frm10_clb2_Optionen, frm10_clb4_Optionen}) {
            liste->Tag = 99;
            liste->OnClickCheck(liste);
        }
        frm10_btn1_GruppenClick(nullptr);
        frm10_panSplitter->show();
        // The mode's own data comes after the groups: counts for 1, assignments for 2, 3, 6 and 7,
        // user folders for 4. Other modes need nothing further.
        switch (iFkt) {
        case 1: frm10_btn4_AktuellClick(nullptr); break;
        case 2:
        case 3:
        case 6:
        case 7: frm10_btn1_AktuellZClick(nullptr); break;
        case 4: frm10_btn3_AktuellClick(nullptr); break;
        default: break;
        }
        unsetCursor();
    } catch (const std::exception& e) {
        unsetCursor();
        Fehler("frm10_tmrStartTimer", e);
    }
}

// Both timers are stopped first, so neither fires into a closed dialog.
void TForm10::FormClose(QObject*, vcl::CloseAction&) {
    try {
        frm10_tmrStart->setEnabled(false);
        frm10_tmrEingabe->setEnabled(false);
        // Columns 0 and 1 get fixed widths before the widths are collected, so the stored text
        // begins with "|35|100|" whatever the user dragged them to.
        frm10_grd1_Liste->setColWidth(0, 35);
        frm10_grd1_Liste->setColWidth(1, 100);
        QString breiten = QStringLiteral("|");
        for (int c = 0; c < frm10_grd1_Liste->ColCount(); ++c)
            breiten += QString::number(frm10_grd1_Liste->ColWidths(c)) + u'|';
        lzEinst.spalteBr = breiten;
        // between two openings the program's list is the full list again
        frm10_cb1_Gruppen->setItemIndex(0);
        frm10_tabReiter->setHint(QString());
        frm10_btn1_AktuellClick(nullptr);
        EinstellungenSchreiben();
    } catch (const std::exception& e) {
        Fehler("FormClose", e);
    }
}

namespace {

// Tag 99 shows the settings in the list; otherwise the list's ticks become the settings.
// Returns the settings before.
MitarbeiterEinstellungen OptionenAbgleichen(vcl::TCheckListBox* liste, int nummer, MitarbeiterEinstellungen& e) {
    // The copy is taken before the loop changes anything, so the caller can compare and see which
    // setting was switched.
    const MitarbeiterEinstellungen vorher = e;
    // The Tag is taken once, ahead of the loop, so that all rows go in the same direction.
    const bool zeigen = liste->takeTag() == 99;
    for (const EinstellSchalter& s : kSchalter) {
        if (s.liste != nummer) continue;
        if (zeigen)
            liste->setChecked(s.item, e.*s.wert);
        else
            e.*s.wert = liste->Checked(s.item);
    }
    return vorher;
}

}  // namespace

void TForm10::frm10_clb1_OptionenClickCheck(QObject*) {
    OptionenAbgleichen(frm10_clb1_Optionen, 1, lzEinst);
    frm10_grd1_Liste->Repaint();
}

void TForm10::frm10_clb2_OptionenClickCheck(QObject*) { OptionenAbgleichen(frm10_clb2_Optionen, 2, lzEinst); }

void TForm10::frm10_clb4_OptionenClickCheck(QObject*) {
    // When the start timer calls this with Tag 99 the settings do not change, so no count is
    // started from here; in mode 1 the timer starts it itself.
    const MitarbeiterEinstellungen vorher = OptionenAbgleichen(frm10_clb4_Optionen, 4, lzEinst);
    // what is counted changed: count again; the rest is drawing only
    if (iFkt == 1 && (vorher.sttBlend != lzEinst.sttBlend || vorher.anahmeZu != lzEinst.anahmeZu))
        frm10_btn4_AktuellClick(nullptr);
    frm10_grd4_Statistik->Repaint();
}

}  // namespace kortavel
