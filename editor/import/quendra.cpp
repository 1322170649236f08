// Data files of the device-inventory product, versions 1 to 3: catalogue lines
// one row each; a device, cabinet, component or selection-text file one row
// built from the whole file.

#include "editor/import/importe.h"
#include "editor/import/verfahren.h"

#include "editor/app/hauptfenster.h"

#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "platform/services.h"

namespace pelsamo::import {

namespace {

// A real pipe inside a collected entry would be taken as a field border and shift the fields
// behind it.
const QChar kGrad = QChar(0xB0);  // "°" stands for "|" inside a collected entry

// From the first "°" to the end; the whole line when it holds none.
QString abGrad(const QString& s) {
    // Cuts off the line code: "97°a°b" becomes "°a°b".
    const int p = int(s.indexOf(kGrad));
    return p < 0 ? s : s.mid(p);
}

// Form1 is tested first, so the importer also runs without a main form.
bool debug() { return Form1 && Form1->oDebug; }

// Takes the first line as the row and sorts the remaining lines by their two-digit code into
// fields 56 to 60. Lines with other codes are passed over.
void geraet(Zeilenlage& z) {
    QString c97 = "~~~", c98 = "~~~", c99, c96;
    QStringList c95;
    QString r = z.zeile;
    if (r.startsWith("00")) r = r.mid(2);
    r = r.trimmed();
    // A first line that does not open with a pipe is wrapped in a pair, since the field calls
    // below count from the pipes.
    if (!r.startsWith('|')) r = "|" + r + "|";
    if (debug()) vcl::MsgBox("Zeile 1  00:\r\r=> " + r, "Information");
    const QStringList& zeilen = *z.zeilen;
    for (int k = 1; k < zeilen.size(); ++k) {
        QString s = zeilen[k];
        if (s.isEmpty()) continue;
        bool zahl = false;
        int code = s.left(2).toInt(&zahl);
        if (!zahl) code = 0;
        if (code == 0) continue;
        if (debug() && k < 3)
            vcl::MsgBox("Zeile " + QString::number(k) + "  " + QString::number(code) + ":\r\r=> " + s, "Information");
        switch (code) {
        case 95:
            // Kept as a list, unlike the other codes, because only the last entries are used in
            // the end.
            c95 << Bereinigen(QString(s).replace('|', kGrad)).trimmed().mid(2).trimmed();
            break;
        case 96:
            c96 += s.mid(2).trimmed();
            break;
        case 97:
            // The text starts with "~~~" and each entry adds one behind it, so every entry is
            // enclosed: "97|a|b" gives "~~~°a°b~~~". Without entries a lone "~~~" remains.
            c97 += abGrad(s.replace('|', kGrad)) + "~~~";
            break;
        case 98:
            c98 += abGrad(s.replace('|', kGrad)) + "~~~";
            break;
        case 99:
            c99 += s.mid(2).trimmed() + "\r\n";
            break;
        default:
            break;
        }
    }
    c96 = Bereinigen(c96).trimmed();
    QString letzte;
    // Keeps the last three entries: with five the loop starts at 2, with two the max() lifts -1 to
    // 0.
    for (qsizetype i = std::max<qsizetype>(0, c95.size() - 3); i < c95.size(); ++i) letzte += c95[i] + "\r\n";
    r = common::FeldErsetzt(r, 56, c97);
    r = common::FeldErsetzt(r, 57, c98);
    r = common::FeldErsetzt(r, 58, c99);
    r = common::FeldErsetzt(r, 59, c96);
    r = common::FeldErsetzt(r, 60, letzte);
    z.zeile = common::FeldErsetzt(r, 61, QString());
}

void schrank(Zeilenlage& z) {
    QString inhalt = "~~~";
    QString r = QString(z.zeile).remove("|000");
    // Text in front of the first pipe is dropped, so that field 1 begins at the start of the row.
    const int erster = int(r.indexOf('|'));
    if (erster > 0) r = r.mid(erster);
    r = r.trimmed();
    const int marke = int(r.indexOf("|*|"));
    if (marke >= 0) {
        // a second block behind the marker always starts at field 21
        const QString hinten = r.mid(marke + 2), ganz = r;
        // z.n + 1 pipes enclose z.n empty fields, a blank row to fill.
        r = QString(z.n + 1, '|');
        for (int i = 1; i <= 19; ++i) r = common::FeldErsetzt(r, i, common::FeldRoh(ganz, i));
        for (int i = 1; i <= 18; ++i) r = common::FeldErsetzt(r, 20 + i, common::FeldRoh(hinten, i));
    }
    if (debug()) vcl::MsgBox("Zeile 1  000:\r\r=> " + r, "Information");
    const QStringList& zeilen = *z.zeilen;
    for (int k = 1; k < zeilen.size(); ++k) {
        QString s = zeilen[k];
        if (s.isEmpty()) continue;
        s.replace('|', kGrad).replace(" - ", "_");
        if (debug() && k < 2) vcl::MsgBox("Zeile " + QString::number(k) + ":\r\r=> " + s, "Information");
        inhalt += abGrad(s).trimmed() + "~~~";
    }
    // Set with or without a marker in the source, so field 20 reads the same in both forms.
    r = common::FeldErsetzt(r, 20, "*");
    z.zeile = common::FeldErsetzt(r, 40, inhalt.remove(".dat"));
}

void komponente(Zeilenlage& z) {
    QString inhalt = "~~~";
    QString r = z.zeile;
    const int p = int(r.indexOf("0-0|"));
    // Skips "0-0" but keeps its pipe, which opens the row.
    if (p >= 0) r = r.mid(p + 3).trimmed();
    const QStringList& zeilen = *z.zeilen;
    for (int k = 1; k < zeilen.size(); ++k) {
        QString s = zeilen[k];
        if (s.isEmpty()) continue;
        s.replace(" - ", "_").replace('|', kGrad);
        // Unlike in schrank(), text before the first pipe is kept and gets a "°" in front: "4|x"
        // becomes "°4°x".
        s = kGrad + s;
        if (debug() && k < 2) vcl::MsgBox("Zeile " + QString::number(k) + ":\r\r=> " + s, "Information");
        inhalt += s.trimmed() + "~~~";
    }
    // the component's name follows "he_" in the file's name
    const QString klein = z.name.toLower();
    // "01HE_Panel.dat" gives "panel" for field 1, while field 19 keeps the file name in its own
    // spelling. Without "he_" field 1 is empty.
    const int he = int(klein.indexOf("he_"));
    const QString name = he < 0 ? QString() : klein.mid(he + 3).remove(".dat");
    if (debug()) vcl::MsgBox("File zDatei: " + name, "Information");
    r = common::FeldErsetzt(r, 1, name);
    r = common::FeldErsetzt(r, 19, z.name);
    z.zeile = common::FeldErsetzt(r, 20, inhalt);
}

void auswahltext(Zeilenlage& z) {
    QString text;
    const QStringList& zeilen = *z.zeilen;
    // The first line is kept even when empty, so it holds its place; later empty lines are
    // dropped. The lines "", "a", "", "b" give "\ra\rb\r".
    for (int k = 0; k < zeilen.size(); ++k)
        if (k == 0 || !zeilen[k].isEmpty()) text += zeilen[k] + "\r";
    // "Auswahltext_Farben.txt" becomes "Auswahltext_farben".
    const QString name = z.name.toLower().remove(".txt").replace("ausw", "Ausw");
    z.zeile = "|" + name + "|" + text + "||";
}

}  // namespace

bool Import_Tavrin_Quendra(int, int index, const QString& ordner, const QString&, vcl::TListBox* liste,
                           vcl::TRichEdit* log) {
    try {
        Verfahren v;
        v.name = "Import_Tavrin_Quendra";
        const int typ = EintragLesen(index).typ;
        // Types 2 to 5 have already drawn on all lines of the file for their one row, so they
        // answer DateiEnde; the others pass their line on unchanged with Schreiben.
        v.umformen = [typ](Zeilenlage& z) {
            switch (typ) {
            case 2: geraet(z); return Schritt::DateiEnde;
            case 3: schrank(z); return Schritt::DateiEnde;
            case 4: komponente(z); return Schritt::DateiEnde;
            case 5: auswahltext(z); return Schritt::DateiEnde;
            default: return Schritt::Schreiben;
            }
        };
        v.umbenennen = [](QString& zeile) {
            zeile.replace("tavrin_quendra_3", "tavrin_quendra_4").replace("Tavrin_Quendra_3", "tavrin_quendra_4");
        };
        return Importieren(v, index, ordner, liste, log);
    } catch (const std::exception& ex) {
        // The error stops here: the caller gets false, logs "0" and, when running all entries,
        // goes on to the next.
        vcl::MsgBox(QString::fromLocal8Bit(ex.what()), "FunktionenImportieren::Import_Tavrin_Quendra()");
        return false;
    }
}

}  // namespace pelsamo::import
