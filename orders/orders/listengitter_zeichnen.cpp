/*
 * Decides how a cell of the order list looks without painting it: the list options and a row's
 * record go in, a filled ListenZelle comes out. ListenZelleEntscheiden hands row 0 to TitelZelle
 * and builds the other rows step by step, from the text and the new-order mark through the field's
 * own colours to the search mark and the frames. Later steps overwrite colours set by earlier
 * ones, so their order is the precedence. Nothing here keeps state between calls.
 */
#include "orders/orders/listengitter_zeichnen.h"

#include "common/pipefeld.h"
#include "orders/app/textzahl.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/components_graphics.h"

namespace kortavel {

namespace {

// A number as the list reads it: 0 when the text is none.
int ListenStatusPosition(const QStringList& liste, const QString& status) {
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].compare(status, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Exactly 100 gives maroon, other values from 51 up give olive and the rest green: "75%" loses its
// percent sign, reads as 75 and becomes olive, while "50%" becomes green.
int PrioFarbe(QString prio) {
    prio.remove(u'%');
    const int wert = ZahlOderNull(prio);
    if (wert == 100) return vcl::clMaroon;
    return wert >= 51 ? vcl::clOlive : vcl::clGreen;
}

bool IstNeu(const ListenAnsicht& a, const QString& record) {
    if (ZahlOderNull(common::FeldRoh(record, feld::Leseflag)) > 0) return true;
    // The bars on both sides force a match of the whole number: order 12 is not found in "|123|".
    return a.zUngelesen.contains(u'|' + common::FeldRoh(record, feld::Auftragnummer) + u'|');
}

bool Gesucht(const ListenAnsicht& a, const QString& text) {
    // An empty search text must stop here, because contains() is true for an empty string and
    // would mark every cell.
    if (!a.oZelleFarbe || a.zSuche.isEmpty()) return false;
    return text.contains(a.zSuche, a.oGrossKl ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Site colour of fields 8 and 18; field 8 also splits a listed remark in brackets off as suffix.
void Standort(const ListenAnsicht& a, const QString& record, int feldNr, ListenZelle& z) {
    if (!a.oStandorte) return;
    const QString standort = common::FeldRoh(record, feld::Standort);
    if (standort.isEmpty()) return;
    const int farbe = StandortFarbe(a.zStandortListe, standort);
    if (farbe >= 0) z.schrift = farbe;
    if (feldNr != feld::Standort) return;
    const qsizetype klammer = z.text.lastIndexOf(u'(');
    if (klammer < 0) return;
    const QString suffix = z.text.mid(klammer).trimmed();
    // With "|(Nord)|" in the site list, "Halle 3 (Nord)" splits into the text "Halle 3" plus two
    // blanks and the suffix "(Nord)". A remark that is not listed is dropped, and the plain site
    // name from the record is shown.
    if (!a.zStandortListe.contains(u'|' + suffix + u'|')) {
        z.text = standort;
        return;
    }
    z.text = z.text.left(klammer).trimmed() + QStringLiteral("  ");
    z.suffix = suffix;
}

ListenZelle TitelZelle(const ListenAnsicht& a, QString text, int feldNr) {
    ListenZelle z;
    z.titel = true;
    z.text = a.oDebug ? QString::number(feldNr) + QStringLiteral(": ") + text : std::move(text);
    z.grund = z.hintergrund = kTitelFarbe;
    z.linieUnten = z.linieRechts = true;
    if (feldNr == a.iListeSpalte) {
        z.sortBild = a.oListeSort ? kBildAbsteigend : kBildAufsteigend;
        z.sortFarbe = a.oListeSort ? vcl::clRed : vcl::clBlue;
    }
    return z;
}

}  // namespace

int Eskalationsstufe(const QString& eskalation) {
    // "Stufe II" has to be tested first, since it also contains "Stufe I" and would otherwise
    // count as level 1.
    if (eskalation.contains(QStringLiteral("Stufe II"))) return 2;
    return eskalation.contains(QStringLiteral("Stufe I")) ? 1 : 0;
}

int StandortFarbe(const QString& standortListe, const QString& standort) {
    if (standort.isEmpty()) return -1;
    const qsizetype pos = standortListe.indexOf(u'|' + standort + u'|');
    if (pos < 0) return -1;
    // Field 3 is counted from the matched site, not from the start of the list, and the colour
    // name must lie within the 250 characters taken from there.
    QString name = common::FeldRoh(standortListe.mid(pos, 250), 3);
    if (!name.contains(QStringLiteral("cl"))) name = QStringLiteral("clBlack");
    return vcl::colorFromName(name);
}

int MeldungsartBild(const QString& meldungsart) {
    struct Wort {
        const char16_t* wort;
        int bild;
    };
    static const Wort woerter[] = {
        {u"brief", 18},    {u"post", 18},   {u"fax", 15},   {u"telefon", 19},  {u"mail", 26},
        {u"sprach", 16},   {u"frontend", 27}, {u"voice", 16}, {u"münd", 0},      {u"zettel", 13},
        {u"persönl", 0},   {u"kortavel", 29},
    };
    const QString klein = meldungsart.toLower();
    // The table order decides when several words fit: "Voicemail" contains both "mail" and "voice"
    // and gets 26, because "mail" stands first. Picture 0 is a valid result, so only a negative
    // value means none.
    for (const Wort& w : woerter)
        if (klein.contains(QStringView(w.wort))) return w.bild;
    return -1;
}

QString TextEinzeilig(const QString& text) {
    QString t = text;
    // The pair goes first; replaced singly, its two characters would leave two blanks.
    t.replace(QString(QChar(0x90)) + QChar(0x8F), QStringLiteral(" "));
    t.replace(QChar(0x90), u' ');
    t.replace(QChar(0x8F), u' ');
    // breaks another program stored as CR LF, CR or LF alone
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

ListenZelle ListenZelleEntscheiden(const ListenAnsicht& a, const QString& record, int zeile, int feldNr, int breite,
                                   int hoehe, bool markiert) {
    if (breite <= 0 || hoehe <= 0) {
        ListenZelle leer;
        leer.zeichnen = false;
        return leer;
    }
    if (zeile == 0) return TitelZelle(a, common::FeldRoh(record, feldNr), feldNr);

    ListenZelle z;
    z.text = FeldGezeigt(feldNr, common::FeldRoh(record, feldNr));
    if (feldNr == feld::Auftragstext) z.text = TextEinzeilig(z.text);
    const bool termin = !common::FeldRoh(record, feld::Termin).isEmpty();
    const int stufe = Eskalationsstufe(common::FeldRoh(record, feld::Eskalation));

    if (a.oKursiv && (feldNr == feld::Auftragnummer || feldNr == feld::DatumZeit) && IstNeu(a, record)) {
        z.kursiv = true;
        z.hintergrund = vcl::clYellow;
    }
    // Taken before the field's own colours, so a background set later changes the text area only,
    // while the rest of the cell keeps white or the new-order yellow.
    z.grund = z.hintergrund;

    int versatz = 0;
    switch (feldNr) {
        case feld::Auftragnummer: {
            z.schrift = vcl::clMaroon;
            const int p = ListenStatusPosition(a.lzStatus, common::FeldRoh(record, feld::Status));
            // The position in the status list doubles as the picture index. Position 0 and an
            // unknown status (-1) show no picture, and with 30 pictures the last usable index is
            // 29. At the default width the text moves 16 + 3 = 19 pixels to the right.
            if (p >= 1 && p <= a.bildAnzahl - 1) {
                z.bild = p;
                z.bildQuadrat = true;
                z.bildY = 1;
                versatz = a.bildBreite + 3;
            }
            break;
        }
        case feld::Auftrag:
            z.schrift = vcl::clRed;
            z.fett = a.oBold_A1;
            break;
        case feld::DatumZeit: z.schrift = a.oFarbReduz ? vcl::clBlack : vcl::clNavy; break;
        case feld::Prio: z.schrift = a.oFarbReduz ? vcl::clBlack : PrioFarbe(z.text); break;
        case feld::Zugeordnet:
        case feld::Annahme: z.schrift = vcl::clGray; break;
        case feld::Standort:
        case feld::Raeumlichkeiten: Standort(a, record, feldNr, z); break;
        case feld::Betrifft:
            z.schrift = a.oFarbReduz ? vcl::clBlack : vcl::clRed;
            if (termin) {
                z.bild = kBildTermin;
                z.bildQuadrat = true;
                z.bildY = 1;
                versatz = a.bildBreite;
            }
            z.fett = a.oBold_B1;
            break;
        case feld::Meldungsart:
            z.bild = MeldungsartBild(z.text);
            if (z.bild >= 0) versatz = a.bildBreite + 3;
            break;
        case feld::Eskalation:
            z.hintergrund = vcl::clWhite;
            z.schrift = vcl::clGray;
            if (z.text.isEmpty()) z.text = QStringLiteral("[Status und Priorität beachten]");
            if (stufe > 0) {
                z.hintergrund = vcl::clRed;
                z.schrift = vcl::clWhite;
                z.grund = vcl::clWhite;
                z.bild = kBildEskalation;
                z.randLinks = 22;
            }
            break;
        case feld::Auftragstext: z.schrift = a.oFarbReduz ? vcl::clBlack : vcl::clMaroon; break;
        default: break;
    }
    // the escalation colour of the order's title wins over the new-order mark
    if (stufe == 1 && feldNr == feld::Auftrag) {
        z.hintergrund = vcl::clRed;
        z.schrift = vcl::clWhite;
    }
    z.linieUnten = a.oRahmenZ;
    z.linieRechts = a.oRahmenS;
    if (feldNr == feld::Meldungsart && z.text.contains(QStringLiteral("Frontend"))) {
        z.hintergrund = vcl::clAqua;
        z.schrift = vcl::clNavy;
    }
    if (feldNr == feld::Auftragnummer || feldNr == feld::Betrifft || feldNr == feld::Meldungsart) z.einzug = versatz;
    // Comes after the other background choices, so a hit turns even a red or aqua text area
    // yellow; the font colour stays. Line breaks are already blanks here, and a split-off site
    // suffix is not searched.
    if (Gesucht(a, z.text)) z.hintergrund = vcl::clYellow;
    // Set whatever the field is, so each cell of an escalated order's row carries the frame.
    z.eskalationsRahmen = stufe == 1 ? 2 : stufe == 2 ? 1 : 0;
    z.terminRahmen = termin && feldNr == feld::Betrifft;
    z.auswahlRahmen = markiert;
    return z;
}

}  // namespace kortavel
