// Colour rules of the order data grids. Everything visible is derived here
// from the record, so the three grids never hold stale display texts.

#include "orders/orders/datengitter.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/zeitstempel.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "platform/components_graphics.h"

namespace kortavel {

namespace {

// Turns one field of an order record into a finished cell description: text, colours, weight,
// picture and indent. DatenZelleEntscheiden drives it: it fills in defaults for a title or a
// value, lets WertRegeln and its colour helpers adjust a value by field number, then lays the
// grid-wide grey states on top. DatenFeld and DatenZeile translate between grid rows and field
// numbers through the bar-separated lists. Window options arrive in DatenAnsicht and the cell
// rules get the time as a parameter, so they keep no state between calls.
constexpr int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr int kGrau238 = Rgb(238, 238, 238);
constexpr int kTitelHellgruen = Rgb(221, 238, 221);
constexpr int kBildBreite = 16;
constexpr int kBildTermin = 118;

const QString kTitelHell = QStringLiteral("|1|3|6|7|10|14|28|29|30|31|32|33|34|35|||");

// The position of the text in lzStatus, compared without regard to case, is both the index into
// the colour tables and the picture number, so reordering that list changes both.
void StatusFarben(const DatenAnsicht& a, DatenGitter gitter, const QString& wert, DatenZelle& z) {
    int p = -1;
    for (int i = 0; i < a.lzStatus.size(); ++i)
        if (a.lzStatus[i].compare(wert, Qt::CaseInsensitive) == 0) {
            p = i;
            break;
        }
    // Position 0 is rejected like a missing text, and 8 is the last index of the tables below.
    // With 30 pictures positions 1 to 8 pass; with 5 pictures 1 to 4 do.
    if (p < 1 || p > a.bildAnzahl - 1 || p > 8) return;  // unknown status: black on white, no picture
    static constexpr int grund[9] = {0, vcl::clLime, vcl::clGreen, vcl::clRed, vcl::clSilver,
                                     vcl::clYellow, vcl::clFuchsia, vcl::clAqua, vcl::clOlive};
    static constexpr bool weiss[9] = {false, false, true, true, false, false, true, false, true};
    z.grund = (gitter == DatenGitter::Anzeige && !a.oAufFarbe) ? vcl::clWhite : grund[p];
    z.schrift = weiss[p] ? vcl::clWhite : vcl::clBlack;
    z.bild = p;
    z.bildY = 1;
    z.einzug = kBildBreite + 1;
    if (a.oDebug) z.text = "ID: " + QString::number(p) + " => " + wert;
}

// Reads the date from characters 0 to 9 and the time from 12 to 16, as in "05.03.2024, 14:30". A
// past day gives red, a later day yellow, and today lime until the time has passed.
void TerminFarben(const QString& wert, const QDateTime& jetzt, DatenZelle& z) {
    const QDate heute = jetzt.date();
    QDate d = QDate::fromString(wert.left(10), QStringLiteral("dd.MM.yyyy"));
    // An unreadable date is treated as today, so the time alone then decides between lime and red.
    if (!d.isValid()) d = heute;
    // A value without a time leaves just ":00", which does not parse; today's date then stays lime
    // all day.
    const QTime h = QTime::fromString(wert.mid(12, 5) + QStringLiteral(":00"), QStringLiteral("hh:mm:ss"));
    z.grund = vcl::clLime;
    z.schrift = vcl::clBlack;
    if (d < heute) {
        z.grund = vcl::clRed;
        z.schrift = vcl::clWhite;
    } else if (d > heute) {
        z.grund = vcl::clYellow;
    } else if (h.isValid() && h < jetzt.time()) {
        z.grund = vcl::clRed;
        z.schrift = vcl::clWhite;
    }
    z.weissUnterBild = true;
    z.bildGross = kBildTermin;
    z.einzug = 22;
}

void EskalationFarben(const QString& wert, DatenZelle& z) {
    z.grund = vcl::clWhite;
    z.schrift = vcl::clGray;
    if (wert.isEmpty() || wert.contains(QStringLiteral("ät beachten]"))) {
        z.text = QStringLiteral("[Status und Priorität beachten]");
        return;
    }
    // Step III has to be tested first, because "Stufe III" also contains "Stufe II" and "Stufe I".
    // Its early return means it gets neither picture nor indent.
    if (wert.contains(QStringLiteral("Stufe III"))) {
        z.grund = Rgb(174, 238, 174);
        z.schrift = vcl::clGreen;
        return;
    }
    if (wert.contains(QStringLiteral("Stufe II"))) {
        z.grund = Rgb(254, 238, 254);
        z.schrift = vcl::clMaroon;
    } else if (wert.contains(QStringLiteral("Stufe I"))) {
        z.grund = Rgb(238, 158, 254);
        z.schrift = vcl::clPurple;
    }
    z.weissUnterBild = true;
    z.bild = kBildEskalation;
    z.einzug = 22;
}

// Works on a cell that already holds the shown text in black on white; whatever a case does not
// set keeps that default.
void WertRegeln(const DatenAnsicht& a, DatenGitter gitter, const QString& record, int feld, const QString& v,
                const QDateTime& jetzt, DatenZelle& z) {
    const bool seite1 = gitter != DatenGitter::Anzeige;
    switch (feld) {
    case feld::Auftragnummer:
        z.grund = kGrau238;
        z.schrift = vcl::clMaroon;
        break;
    case feld::Auftrag:
        z.schrift = vcl::clRed;
        if (v.isEmpty()) {
            z.text = QStringLiteral("<Bitte eine kurze Beschreibung für den Auftrag angeben!>");
            z.schrift = vcl::clGreen;
        }
        z.fett = a.oBold_A2 && seite1;
        break;
    case feld::DatumZeit:
        z.grund = kGrau238;
        z.schrift = vcl::clBlue;
        z.fett = gitter == DatenGitter::Oben;
        break;
    case feld::Status:
        StatusFarben(a, gitter, v, z);
        break;
    case feld::Prio: {
        // "75%" becomes 75 and is drawn in olive. Text that is no number yields 0 and falls into
        // the green range up to 50.
        const int prio = QString(v).remove(u'%').trimmed().toInt();
        z.schrift = prio == 100 ? vcl::clMaroon : prio >= 51 ? vcl::clOlive : vcl::clGreen;
        break;
    }
    case feld::Zugeordnet:
    case feld::Annahme:
        z.grund = kGrau238;
        z.schrift = vcl::clGreen;
        break;
    case feld::Standort:
    case feld::Raeumlichkeiten:
        if (a.oStandorte) {
            // Both rows look up the colour by the Standort field and not by v, so they match. A
            // negative result keeps the black text.
            const int farbe = StandortFarbe(a.zStandortListe, common::FeldRoh(record, feld::Standort));
            if (farbe >= 0) z.schrift = farbe;
        }
        break;
    case feld::Betrifft:
        z.schrift = vcl::clRed;
        if (v.isEmpty()) {
            z.text = QStringLiteral("<Bitte Geräte-/Inventar-/Telefonnummer (Name) usw. angeben!>");
            z.schrift = vcl::clGreen;
        }
        z.fett = a.oBold_B2 && seite1;
        break;
    case feld::Auftragsende:
        z.grund = kGrau238;
        if (v.isEmpty()) {
            z.text = QStringLiteral("Offen");
            z.schrift = vcl::clSilver;
        }
        break;
    case feld::GemeldetDurch:
        if (v.isEmpty()) {
            z.text = QStringLiteral("<Person, die es meldet>");
            z.schrift = vcl::clGreen;
        }
        break;
    case feld::Meldungsart: {
        const int bild = MeldungsartBild(v);
        if (bild >= 0) {
            z.bild = bild;
            z.einzug = kBildBreite + 3;
        }
        break;
    }
    case feld::Absender:
        z.grund = kGrau238;
        z.schrift = vcl::clNavy;
        break;
    case feld::Termin:
        if (a.oTerminF && !v.isEmpty()) TerminFarben(v, jetzt, z);
        break;
    case feld::Eskalation:
        EskalationFarben(v, z);
        break;
    case feld::Auftragstext:
        z.schrift = vcl::clMaroon;
        if (v.isEmpty()) {
            z.text = QStringLiteral("<Bitte genauere Angaben zum Auftrag hier eintragen>");
            z.schrift = vcl::clGreen;
        }
        break;
    case feld::Zustaendig:
        z.schrift = vcl::clNavy;
        break;
    case feld::Ausfallzeiten:
        z.schrift = vcl::clGreen;
        break;
    // Listed so that these fields bypass the default branch, where a value containing "Reserve"
    // turns silver.
    case 23: case 24: case 25: case 26: case 27: case 28:
        break;
    case feld::Historie:
        z.grund = kGrau238;
        break;
    default:
        if (v.contains(QStringLiteral("Reserve"))) z.schrift = vcl::clSilver;
        break;
    }
}

}  // namespace

int DatenFeld(const QString& feldListe, int zeile) {
    bool ok = false;
    // Entries count from 1 and rows from 0: row 2 of kFelderAnzeige reads entry 3 and gives field
    // 7. An empty entry does not convert, so the row falls back to its own number plus one.
    const int n = common::DateiPipe(common::kPipeLesen, zeile + 1, feldListe).trimmed().toInt(&ok);
    return ok ? n : zeile + 1;
}

// Reverses DatenFeld by trying row after row, so its fallback numbers can match too. If a field
// occurs twice, the upper row wins.
int DatenZeile(const QString& feldListe, int feld, int zeilen) {
    for (int j = 0; j < zeilen; ++j)
        if (DatenFeld(feldListe, j) == feld) return j;
    return -1;
}

// The bars around the number keep field 1 from matching inside 10 or 31.
bool FeldInListe(const QString& liste, int feld) { return liste.contains(u'|' + QString::number(feld) + u'|'); }

QString DatenTitel(const QString& zTAuftrag, bool debug, int zeile, int feld) {
    const QString titel = common::FeldRoh(zTAuftrag, feld);
    return debug ? QString::number(zeile) + "/" + QString::number(feld) + ": " + titel : titel;
}

// The order of the steps is the order of precedence, since later ones overwrite the colours: field
// rules, displayed grid without colours, panel of last orders, and finally a disabled grid.
// Picture and indent from the field rules survive all of them.
DatenZelle DatenZelleEntscheiden(const DatenAnsicht& a, DatenGitter gitter, const QString& record, int zeile, int feld,
                                 int spalte, bool aktiv, bool hoherText, const QDateTime& jetzt) {
    DatenZelle z;
    const QString v = common::FeldRoh(record, feld);
    const bool anzeige = gitter == DatenGitter::Anzeige;
    if (spalte == 0) {
        z.grund = FeldInListe(kTitelHell, feld) ? kTitelHellgruen : 0xEEFFEE;
        z.schrift = vcl::clGreen;
        z.text = DatenTitel(a.zTAuftrag, a.oDebug, zeile, feld);
        if (v.isEmpty() && (feld == 2 || feld == 9 || feld == 11 || feld == 20)) z.grund = kTitelHellgruen;
    } else {
        z.text = FeldGezeigt(feld, v);
        z.grund = vcl::clWhite;
        z.schrift = vcl::clBlack;
        WertRegeln(a, gitter, record, feld, v, jetzt, z);
        if (anzeige && !a.oAufFarbe) {
            z.grund = vcl::clWhite;
            z.schrift = vcl::clGray;
        }
    }
    if (anzeige && a.letzteSichtbar) {
        z.grund = kGrau238;
        z.schrift = vcl::clGray;
    }
    if (!aktiv) {
        z.grund = spalte == 0 ? kGrau238 : vcl::clWhite;
        z.schrift = vcl::clGray;
    }
    if (a.oHoeheTxt && anzeige && feld == feld::Auftragstext && hoherText) {
        z.mehrzeilig = true;
        z.text.remove(QChar(0x8F));
        z.text.replace(QChar(0x90), u'\r');
        // a text another program stored with CR LF breaks once per pair, not twice
        z.text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    } else if (spalte == 1 && feld == feld::Auftragstext) {
        z.text = TextEinzeilig(z.text);
    }
    return z;
}

// Apart from the marks "0" and "?", the text is read as a number of days: 7 stays lime, 8 turns
// red.
AlterAnzeige AlterEntscheiden(const QString& record) {
    AlterAnzeige alter;
    alter.text = common::ZeitStempel(51, record);
    alter.grund = vcl::clLime;
    alter.schrift = vcl::clBlack;
    if (alter.text == QStringLiteral("0")) {
        alter.grund = kGrau238;
        alter.schrift = vcl::clGray;
    } else if (alter.text == QStringLiteral("?")) {
        alter.grund = vcl::clSilver;
        alter.schrift = vcl::clGray;
    } else if (alter.text.toInt() > 7) {
        alter.grund = vcl::clRed;
        alter.schrift = vcl::clWhite;
    }
    return alter;
}

}  // namespace kortavel
