/*
 * Turns address records, which are texts split by "|", into what is stored and shown, without
 * touching a widget. Input values are joined into one record, Kurzform reads such a record back
 * into a line of text, and ListenZelle works out text, colours and lines of a list cell for the
 * painting code. Nothing is kept between calls, so a result depends on the arguments alone.
 */
#include <algorithm>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "orders/config/konfigdialog_adressen.h"
#include "platform/components_graphics.h"

namespace kortavel::adressen {

bool NameGueltig(const QString& name) {
    const QString n = name.trimmed();
    // The fragment is looked for anywhere in the label and with its exact case, so "Nord <neu>" is
    // refused as well.
    return !n.isEmpty() && !n.contains(QStringLiteral("<neu"));
}

QString EingabeRecord(const QStringList& werte, const QString& name) {
    const QChar trenner(0xA6);
    QString record = QStringLiteral("|");
    for (const QString& w : werte) record += QString(w).replace(u'|', trenner) + u'|';
    // Each value now stands directly behind a "|", so this pattern meets the start of a value but
    // not a "mailto:" in its middle.
    record.replace(QStringLiteral("|mailto:"), QStringLiteral("|"), Qt::CaseInsensitive);
    record = common::DateiPipe(common::kPipeErsetzen, 1, record, name.trimmed().replace(u'|', trenner));
    return common::DateiPipe(common::kPipeErsetzen, kFelder, record, QStringLiteral("0"));
}

QString Kurzform(const QString& record) {
    QString text = common::FeldRoh(record, 1).trimmed();
    // Fields 1 "Nord", 2 "Ina", 7 "12345" and 8 "Ulm" give "Nord, Ina, 12345 Ulm".
    const struct {
        int feld;
        const char* vor;
    } teile[] = {{2, ", "}, {4, ", "}, {5, ", "}, {7, ", "}, {8, " "}, {10, ", "}};
    for (const auto& t : teile) {
        const QString wert = common::FeldRoh(record, t.feld).trimmed();
        if (!wert.isEmpty()) text += QString::fromLatin1(t.vor) + wert;
    }
    return text;
}

int FeldFarbe(int m) {
    if (m == 1 || m == 2) return vcl::clRed;
    if (m == 3) return vcl::clMaroon;
    if (m >= 4 && m <= 9) return vcl::clGreen;
    if (m >= 10 && m <= 12) return vcl::clBlue;
    if (m == 13 || m == 14) return vcl::clNavy;
    return vcl::clBlack;
}

ZellBild ListenZelle(const ListenLage& l, int spalte, int zeile) {
    ZellBild z;
    // The extra "|" shifts the fields by one and frees field 1 for the row number. The label,
    // field 1 in storage, is field 2 here, which is also what column 1 falls back to.
    QString rec = QStringLiteral("|") + l.zeile;
    bool ok = false;
    int m = common::FeldRoh(l.feldFolge, spalte + 1).trimmed().toInt(&ok);
    if (!ok) m = spalte + 1;
    if (zeile == 0 || spalte == 0) {
        z.fest = true;
        z.hintergrund = vcl::clBtnFace;
        z.schrift = vcl::clNavy;
        if (spalte == 0) {
            m = 1;
            rec = common::DateiPipe(common::kPipeErsetzen, 1, rec, zeile == 0 ? QString() : QString::number(zeile));
        }
    } else {
        z.hintergrund = l.zeileGrau && zeile % 2 == 1 ? vcl::RGB(238, 238, 238) : vcl::clWhite;
        z.schrift = FeldFarbe(m);
    }
    z.text = common::FeldRoh(rec, m);
    if (!z.fest && l.zelleFarbe && !l.suche.isEmpty() &&
        z.text.contains(l.suche, l.grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive))
        z.hintergrund = vcl::clYellow;
    z.linieUnten = l.rahmenZ || z.fest;
    z.linieRechts = l.rahmenS || z.fest;
    if (!l.aktiv) z.schrift = vcl::clGray;
    z.rahmen = l.markiert && zeile > 0;
    // Added after the search test, so the debug text cannot cause a hit.
    if (l.debug) {
        if (zeile == 0 && spalte > 0) z.text = QString::number(m) + u' ' + z.text;
        if (spalte == 0) z.text += QStringLiteral("  => ") + rec;
    }
    return z;
}

}  // namespace kortavel::adressen
