/*
 * Counts how often values occur in the order list and how the orders spread over days, months and
 * calendar weeks, and writes the results as text or rich text. The counting functions know nothing
 * of the window: they get each row's record and the decision whether it counts through callbacks.
 * Analyse and Durchschnittstatistik supply these from the main window's list grid, where column 0
 * holds an order as a pipe record and row 0 is skipped. Both ask Sicherheit before doing anything,
 * and both show an exception as a message instead of passing it on.
 */
#include "orders/reports/haeufigkeit.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

#include "common/ausgabe.h"
#include "common/dateipipe.h"
#include "common/fremde_zeichen.h"
#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/reports/auswertung.h"
#include "orders/reports/exportieren.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "platform/components_comctrls.h"
#include "platform/components_grids.h"
#include "platform/components_richedit.h"
#include "platform/components_stdctrls.h"
#include "platform/datetime.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// Colour numbers with red in the lowest byte, as Windows keeps them: 255 is red and 16711680
// (0xFF0000) is blue.
constexpr int kRtfRot = 255, kRtfBlau = 16711680, kRtfSchwarz = 0, kRtfNavy = 8388608, kRtfGruen = 32768,
              kRtfMaroon = 128, kRtfGrau = 8421504;
// Here 0 stands for bold and -1 for normal, so these must not be replaced by a true/false flag.
constexpr int kFett = 0, kNormal = -1;

// A row filtered out of the list stays in the grid with height 0, so the height tells whether an
// order is shown.
bool ZeileGezeigt(int r) { return Form1->frm1_grd1_Liste->RowHeights(r) != 0; }
QString ListenRecord(int r) { return Form1->frm1_grd1_Liste->Cells(0, r); }

// Steps the main window's progress bar every iProBalkenSchritt rows.
struct Fortschritt {
    int zaehler = 0;
    void operator()(int r) {
        const int s = Form1->iProBalkenSchritt;
        // A step of 0 or less switches the progress display off. With a step of 50 the bar moves
        // at every fiftieth call, and the window handles its pending messages only then, which
        // keeps the count fast.
        if (s > 0 && ++zaehler >= s) {
            zaehler = 0;
            Form1->frm1_proBalken->setPosition(r);
            vcl::ProcessMessages();
        }
    }
};

}  // namespace

// The position of a character in the mask is the number of a record field, counted from 1, and
// anything but '0' selects it. Type 5 has its mark in fourth place and so counts field 4. Type 4
// marks two fields, whose values are counted together.
QString AnalyseMaske(int typ) {
    switch (typ) {
    case 1: return QStringLiteral("00000000000000100000000000000000000");
    case 2: return QStringLiteral("00000000000100000000000000000000000");
    case 3: return QStringLiteral("00001000000000000000000000000000000");
    case 4: return QStringLiteral("00000001000000000100000000000000000");
    case 5: return QStringLiteral("00010000000000000000000000000000000");
    default: return QStringLiteral("00000010000000000000000000000000000");
    }
}

// Counts the values of all marked fields in one common table. The percentages therefore refer to
// values, not to orders: 10 orders with two marked fields give a total of 20. A missing value is
// counted too, under a text of its own.
QList<HaeufigkeitsWert> HaeufigkeitZaehlen(const QString& maske, int zeilen, const std::function<QString(int)>& record,
                                           const std::function<bool(int)>& sichtbar) {
    QList<int> felder;
    // Yields the field numbers in ascending order. The walk along the separators below relies on
    // that, as it never goes back.
    for (int i = 0; i < maske.size(); ++i)
        if (maske[i] != u'0') felder << i + 1;
    QHash<QString, int> zaehler;
    // Keeps the values in the order they were first met, because a QHash has no dependable order
    // of its own.
    QList<QString> reihenfolge;
    for (int r = 1; r < zeilen; ++r) {
        if (!sichtbar(r)) continue;
        const QString rec = record(r);
        // the list's one row without an order is no order without a value
        if (QStringView(rec).trimmed().isEmpty()) continue;
        // walk the separators up to the last wanted field instead of splitting the whole record
        qsizetype anfang = 0;
        // feldNr is the field that starts at anfang. In "|a|b|c|" the first separator leads to
        // position 1 (field 1) and the second to position 3 (field 2, "b"). The next wanted field
        // continues from there.
        int feldNr = 0;
        for (int f : felder) {
            while (feldNr < f && anfang >= 0) {
                const qsizetype sep = rec.indexOf(u'|', anfang);
                // Once the record has run out of separators, -1 stays for the rest of it, and the
                // remaining wanted fields count as having no value.
                anfang = sep < 0 ? -1 : sep + 1;
                ++feldNr;
            }
            QString wert;
            if (anfang >= 0) {
                // A last field without a closing separator reaches to the end of the record.
                const qsizetype ende = rec.indexOf(u'|', anfang);
                const QStringView teil = QStringView(rec).sliced(anfang, (ende < 0 ? rec.size() : ende) - anfang);
                // Quotes are removed before trimming, so blanks just inside them disappear as
                // well.
                wert = teil.contains(u'"') ? teil.toString().remove(u'"').trimmed() : teil.trimmed().toString();
            }
            if (wert.isEmpty()) wert = QStringLiteral("[keine Angabe]");
            // one value, one line of the outputs: a line break stays in it as the records keep it
            if (wert.contains(u'\n') || wert.contains(u'\r')) wert = common::ZeilenumbruecheAbgelegt(wert);
            // The key is case-sensitive: "Drucker" and "drucker" are counted apart, though the
            // sorting below puts them next to each other.
            auto it = zaehler.find(wert);
            if (it == zaehler.end()) {
                zaehler.insert(wert, 1);
                reihenfolge << wert;
            } else {
                ++*it;
            }
        }
    }
    qint64 summe = 0;
    for (int n : std::as_const(zaehler)) summe += n;
    QList<HaeufigkeitsWert> werte;
    werte.reserve(reihenfolge.size());
    for (const QString& w : std::as_const(reihenfolge)) {
        const int n = zaehler.value(w);
        // The percentage is cut off, not rounded: three values with one hit each get 33, together
        // 99. The product is formed in 64 bits, as an int would overflow from about 21 million
        // hits on.
        werte.append({w, n, summe > 0 ? int(qint64(n) * 100 / summe) : 0});
    }
    // Sorts by the value's text, not by its count. Values that differ only in case compare as
    // equal, and the stable sort leaves them in the order they were found.
    std::stable_sort(werte.begin(), werte.end(), [](const HaeufigkeitsWert& a, const HaeufigkeitsWert& b) {
        return a.wert.compare(b.wert, Qt::CaseInsensitive) < 0;
    });
    return werte;
}

// One record per value, such as "|Drucker|3|33%|". Values cut from a pipe record contain no
// separator themselves, so the fields keep their places.
QStringList StatistikZeilen(const QList<HaeufigkeitsWert>& werte) {
    QStringList zeilen;
    for (const HaeufigkeitsWert& w : werte)
        zeilen << u'|' + w.wert + u'|' + QString::number(w.anzahl) + u'|' + QString::number(w.prozent) +
                      QStringLiteral("%|");
    return zeilen;
}

// With art 1 the result becomes a text file that is then shown, with art 2 the hand-over file for
// the statistics dialog, and otherwise rich text in rtf, which is used only in that case. Returns
// the notice shown to the user, or an empty text when access is refused or an error occurred.
QString Analyse(int typ, int art, const QString& maske, const QString& titel, vcl::TRichEdit* rtf) {
    try {
        if (!common::Sicherheit(1, 12)) return QString();
        const QString wort = art == 2 ? QStringLiteral("Statistik") : QStringLiteral("Analyse");
        const QString info =
            QStringLiteral("Für die ") + wort + QStringLiteral(" werden nur eingeblendete Aufträge einbezogen.\r\r") +
            QStringLiteral("Benutzen Sie ggf. im Reiter 'Liste' die Statusfilter, um\r") +
            QStringLiteral("nur gewünschte Aufträge für die ") + wort + QStringLiteral(" zu benutzen.\r\r") +
            QStringLiteral("Sichtbare Aufträge\t: ") + QString::number(Form1->frm1_lblAufShow->Tag) +
            QStringLiteral("\rAufträge Gesamt\t: ") + QString::number(Form1->frm1_lblAufGes->Tag);
        vcl::MsgBox(info, wort, vcl::mbOK | vcl::mbIconInformation);

        common::db::Sanduhr sanduhr;
        vcl::TStringGrid* liste = Form1->frm1_grd1_Liste;
        Form1->frm1_proBalken->setMax(liste->RowCount());
        Fortschritt schritt;
        // A mask passed in takes precedence over typ. The visibility callback is asked once for
        // each row, hidden ones included, which makes it the place to advance the progress bar.
        const QList<HaeufigkeitsWert> werte = HaeufigkeitZaehlen(
            maske.isEmpty() ? AnalyseMaske(typ) : maske, liste->RowCount(), ListenRecord, [&](int r) {
                schritt(r);
                return ZeileGezeigt(r);
            });
        Form1->frm1_proBalken->setPosition(0);

        const QString temp = Form1->zTempPfad;
        QString fehler;
        if (art == 1) {
            QStringList zeilen;
            for (const HaeufigkeitsWert& w : werte)
                zeilen << w.wert + u'\t' + QString::number(w.anzahl) + u'\t' + QString::number(w.prozent) + u'%';
            const QString pfad = temp + QStringLiteral("Anlayse.txt");
            QString fremd;
            // A failed write ends in the catch block below, so neither the report about characters
            // nor the display runs for a file that was not written.
            if (!vcl::WriteLinesAtomic(pfad, zeilen, &fehler, false, &fremd)) throw std::runtime_error(fehler.toStdString());
            common::FremdeZeichen verloren;
            verloren.hinzu(fremd);
            FremdeZeichenMelden(*Form1, true, pfad, verloren, QStringLiteral("Analyse"));
            common::AusgabeZeigen(pfad);
        } else if (art == 2) {
            // the program's own hand-over to the statistics dialog: every character of a value comes back
            if (!vcl::WriteOwnLinesAtomic(temp + QStringLiteral("Statistik.txt"), StatistikZeilen(werte), &fehler))
                throw std::runtime_error(fehler.toStdString());
        } else {
            const QString arial = QStringLiteral("Arial");
            // Painting is off while the lines are added, and has to be on again before the export.
            rtf->setUpdatesEnabled(false);
            rtf->Clear();
            // Two stops, because each result line has two tabs, before the count and before the
            // percentage.
            rtf->setTabStops({200, 300});
            common::TextRTF(0, kRtfRot, 10, arial, kFett, rtf, QStringLiteral("Analyse: ") + titel);
            common::TextRTF(1, kRtfRot, 10, arial, kFett, rtf, QStringLiteral(" "));
            common::TextRTF(1, kRtfBlau, 10, arial, kNormal, rtf, common::ZeitStempel(12));
            int summe = 0;
            for (const HaeufigkeitsWert& w : werte) {
                summe += w.anzahl;
                common::TextRTF(0, kRtfSchwarz, 9, arial, kNormal, rtf,
                                w.wert + u'\t' + QString::number(w.anzahl) + u'\t' + QString::number(w.prozent) + u'%');
            }
            common::TextRTF(0, kRtfSchwarz, 9, arial, kNormal, rtf, QStringLiteral(" "));
            common::TextRTF(0, kRtfBlau, 9, arial, kNormal, rtf, QStringLiteral("Summen:\t") + QString::number(summe));
            rtf->setUpdatesEnabled(true);
            // Art 2 never gets here, so wort is "Analyse" and the file is named "Analyse.rtf".
            Exportieren(4, 40, 0, QStringLiteral("Analyse"), temp + wort + QStringLiteral(".rtf"), rtf);
        }
        vcl::ProcessMessages();
        return info;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("Funktion Analyse()"), vcl::mbOK);
        return QString();
    }
}

// Each order that counts ends in exactly one of three ways: without a date, with an unreadable
// one, or entered once in each of the three tables. The sums of days, months and weeks are
// therefore equal, and together with ohneDatum and unlesbar they make up betrachtet.
DatumsVerteilung DatumsVerteilungZaehlen(int zeilen, const std::function<QString(int)>& record,
                                         const std::function<bool(int)>& zaehlt) {
    DatumsVerteilung v;
    for (int r = 1; r < zeilen; ++r) {
        if (!zaehlt(r)) continue;
        ++v.betrachtet;
        const QString feld3 = common::DateiPipe(common::kPipeLesen, feld::DatumZeit, record(r), QStringLiteral("!!"));
        if (feld3.isEmpty()) {
            ++v.ohneDatum;
            continue;
        }
        QDate d;
        // The field may carry a time behind the date. Ten characters are the length of a date in
        // the form dd.mm.yyyy, and the rest is ignored.
        if (!vcl::TryStrToDate(feld3.left(10), d)) {
            ++v.unlesbar;
            continue;
        }
        // Day, month and week serve directly as index, so slot 0 stays unused and the arrays must
        // reach index 31, 12 and 53. Years are not kept apart: the same day, month or week of
        // different years adds to the same slot.
        ++v.tage[size_t(d.day())];
        ++v.monate[size_t(d.month())];
        // ISO weeks do not follow the calendar year, so an order from the first days of January
        // can count for week 52 or 53.
        ++v.wochen[size_t(vcl::IsoWeek(d))];
    }
    return v;
}

// With alle set, rows hidden by the filter count too. The text is built in the main window's
// frm1_rtfPseudo, whose former content is lost.
void Durchschnittstatistik(bool alle) {
    try {
        if (!common::Sicherheit(1, 15)) return;
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        Form1->frm1_stbStatus->Panels(0).setText(QStringLiteral("#Statistik wird erstellt. Bitte warten..."));
        vcl::TStringGrid* liste = Form1->frm1_grd1_Liste;
        Form1->frm1_proBalken->setMax(liste->RowCount());
        Fortschritt schritt;
        // The progress step comes before the decision, so the bar also advances over rows that are
        // not counted.
        const DatumsVerteilung v = DatumsVerteilungZaehlen(liste->RowCount(), ListenRecord, [&](int r) {
            schritt(r);
            return alle || ZeileGezeigt(r);
        });

        vcl::TRichEdit* rtf = Form1->frm1_rtfPseudo;
        const QString arial = QStringLiteral("Arial");
        rtf->setUpdatesEnabled(false);
        rtf->Clear();
        rtf->setTabStops({200});
        common::TextRTF(1, kRtfBlau, 12, arial, kFett, rtf, Form1->zProgramm);
        common::TextRTF(2, kRtfGrau, 8, arial, kFett, rtf, Form1->zVersion);
        common::TextRTF(1, kRtfGruen, 10, arial, kFett, rtf,
                        QStringLiteral("Durchschnittstatistik ") +
                            (alle ? QStringLiteral("alle") : QStringLiteral("aktuelle")) +
                            QStringLiteral(" Aufträge: ") + QString::number(v.betrachtet));
        // The first argument is 2 for whichever line closes the heading block. If the line about
        // unreadable dates follows, that one takes the 2 and this one gets 0.
        common::TextRTF(v.unlesbar > 0 ? 0 : 2, kRtfMaroon, 10, arial, kNormal, rtf, common::ZeitStempel(12));
        if (v.unlesbar > 0)
            common::TextRTF(
                2, kRtfRot, 9, arial, kNormal, rtf,
                QStringLiteral("Aufträge mit nicht lesbarem Datum (nicht gezählt): ") + QString::number(v.unlesbar));
        // Writes one table: heading, a line for each index from von to bis inclusive, and the sum.
        // Entries with a count of 0 are listed too. The generic parameters let it take the three
        // count tables together with their own label functions.
        auto tabelle = [&](const QString& kopf, int von, int bis, const auto& zahl, const auto& text) {
            common::TextRTF(0, kRtfNavy, 9, arial, kFett, rtf, kopf);
            int summe = 0;
            for (int i = von; i <= bis; ++i) {
                summe += zahl[size_t(i)];
                common::TextRTF(0, kRtfSchwarz, 9, arial, kNormal, rtf,
                                text(i) + u'\t' + QString::number(zahl[size_t(i)]));
            }
            common::TextRTF(3, kRtfRot, 9, arial, kNormal, rtf, QStringLiteral("Summe:\t") + QString::number(summe));
        };
        tabelle(QStringLiteral("Tagesstatistik:"), 1, 31, v.tage,
                [](int i) { return QString::number(i) + QStringLiteral(". Tag:"); });
        tabelle(QStringLiteral("Monatsstatistik:"), 1, 12, v.monate, [](int i) { return vcl::GermanMonth(i, true); });
        // Runs to 53, because some ISO years have that many weeks.
        tabelle(QStringLiteral("Wochenstatistik:"), 1, 53, v.wochen,
                [](int i) { return QString::number(i) + QStringLiteral(". Woche:"); });
        rtf->setUpdatesEnabled(true);
        Form1->frm1_stbStatus->Panels(0).setText(QStringLiteral("Durchschnittsstatistik erstellt."));
        Exportieren(4, 40, 0, QStringLiteral("Durchschnittstatistik"),
                    Form1->zTempPfad + QStringLiteral("Durchschnittstatistik.rtf"), rtf);
        Form1->frm1_proBalken->setPosition(0);
        vcl::ProcessMessages();
    } catch (const std::exception& e) {
        // The error may have come in the middle of the count, so the bar is reset here as well.
        Form1->frm1_proBalken->setPosition(0);
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm1::frm1_MenuStatistikDurchschnittClick()"),
                    vcl::mbOK);
    }
}

}  // namespace kortavel
