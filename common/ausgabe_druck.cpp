// Printing an export control file as a table: a printer or a PDF file chosen in
// the print dialog, a bold title line with page number and rule, one printed
// line per file line cut into scaled columns, optionally framed.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/db_protokoll.h"
#include "common/pipefeld.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/services.h"

namespace common {

QPrinter& Drucker() {
    // one printer per run; made on first use, while the application object lives
    static QPrinter* drucker = [] {
        auto* d = new QPrinter(QPrinter::HighResolution);
        // the page geometry (margins, page-number offset) is laid out for 600 dots per inch
        d->setResolution(600);
        return d;
    }();
    return *drucker;
}

namespace {

using ausgabe::PipeFeldSicht;

using ausgabe::Fehler;

struct Einstellung {
    QString schrift = QStringLiteral("Small Fonts");
    int groesse = 7;
    bool fett = false;
    bool quer = true;
};

// "0" is false, any other number true; anything else keeps the default.
bool Wahrheit(QStringView text, bool vorgabe) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n != 0 : vorgabe;
}

Einstellung EinstellungLesen(const QString& ausdruck) {
    Einstellung e;
    const QStringView f1 = PipeFeldSicht(ausdruck, 1).trimmed();
    if (!f1.isEmpty()) e.schrift = f1.toString();
    bool ok = false;
    const int g = PipeFeldSicht(ausdruck, 2).trimmed().toInt(&ok);
    if (ok && g > 0) e.groesse = g;
    e.fett = Wahrheit(PipeFeldSicht(ausdruck, 3), false);
    e.quer = Wahrheit(PipeFeldSicht(ausdruck, 4), true);
    return e;
}

// The width list of the control line: the text after "Breiten: " up to the next blank
// (a list that ends the line keeps its last column).
QString BreitenListe(const QString& steuer) {
    const qsizetype b = steuer.indexOf(QStringLiteral("Breiten: "));
    if (b < 0) return QString();
    const qsizetype anfang = b + 9;
    qsizetype ende = anfang;
    while (ende < steuer.size() && !steuer.at(ende).isSpace()) ++ende;
    return steuer.mid(anfang, ende - anfang);
}

// A column may be printed down to this share of its screen width before the row is
// continued on further lines: below it the columns show only a few characters.
constexpr double kStauchung = 0.75;

// Where each column of a print stands: its width, the printed line of the row it is
// on (0 first; further lines continue a row too wide for the page) and its left edge.
struct Spalte {
    int breite = 0;
    int band = 0;
    int x = 0;
};

// The columns over the usable width. `roh` are the screen widths, `lesbar` the printed
// dots per screen pixel at which a column holds the text it shows on screen. A table
// that fits at kStauchung of that is spread over the page; a wider one keeps the
// readable widths and continues each row on as many lines as it needs.
std::vector<Spalte> SpaltenLegen(const std::vector<int>& roh, int nutzbar, double lesbar) {
    std::vector<Spalte> s(roh.size());
    long long summe = 0;
    for (int w : roh) summe += w;
    if (summe <= 0) {
        // no usable widths: equal columns
        for (Spalte& sp : s) sp.breite = nutzbar / int(s.size());
    } else if (double(nutzbar) / double(summe) >= lesbar * kStauchung) {
        for (size_t i = 0; i < s.size(); ++i) s[i].breite = int(roh[i] * static_cast<long long>(nutzbar) / summe);
    } else {
        int band = 0, frei = nutzbar;
        for (size_t i = 0; i < s.size(); ++i) {
            if (roh[i] <= 0) continue;  // a hidden column stays hidden
            const int w = qMin(nutzbar, qMax(1, int(std::lround(roh[i] * lesbar))));
            if (w > frei && frei < nutzbar) {
                ++band;
                frei = nutzbar;
            }
            s[i].breite = w;
            s[i].band = band;
            frei -= w;
        }
    }
    std::vector<int> x;
    for (Spalte& sp : s) {
        if (sp.breite <= 0) continue;
        if (int(x.size()) <= sp.band) x.resize(size_t(sp.band) + 1, 30);
        sp.x = x[size_t(sp.band)];
        x[size_t(sp.band)] += sp.breite;
    }
    return s;
}

// The part of `text` that fits into `breite`: a cell never runs into the next one.
QString Passend(const QFontMetrics& fm, const QString& text, int breite) {
    if (fm.horizontalAdvance(text) <= breite) return text;
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mitte = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mitte)) <= breite)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    return text.left(lo);
}

// The stored line-break bytes print as blanks.
QString Druckbar(QStringView text) {
    QString t = text.toString();
    t.replace(QChar(0x8F), QLatin1Char(' '));
    t.replace(QChar(0x90), QLatin1Char(' '));
    return t;
}

}  // namespace

bool DruckenKern(const AusgabePolitik& p, int modus, const QString& datei) {
    QPrinter& drucker = Drucker();
    QPainter maler;
    try {
        const Einstellung e = EinstellungLesen(p.ausdruck);
        if (p.rechtDrucken && !p.rechtDrucken()) return false;
        const QString pfad = datei.isEmpty() ? ExportDatei(p.tempPfad, QStringLiteral("Export.txt")) : datei;
        const QString titel = p.programm + QStringLiteral("   V") + p.version + QStringLiteral(" - ") +
                              (p.stempel ? p.stempel(12, QStringLiteral("!!")) : QString());

        drucker.setCopyCount(1);
        drucker.setCollateCopies(true);
        drucker.setPageOrientation(e.quer ? QPageLayout::Landscape : QPageLayout::Portrait);
        drucker.setDocName(titel);
        if (!vcl::services().PrintDialog(drucker)) return false;

        db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        // A driver that makes copies itself gets the count and one pass; otherwise each
        // copy is one pass of ours with the driver's count at one, never both.
        int durchlaeufe = 1;
        if (!drucker.supportsMultipleCopies()) {
            durchlaeufe = qMax(1, drucker.copyCount());
            drucker.setCopyCount(1);
        }

        QStringList zeilen;
        int spalten = 1;
        bool rahmen = false, kopfzeile = false;
        QString breiten;
        if (modus == 1) {
            if (!ausgabe::ZeilenLesen(pfad, zeilen) || zeilen.isEmpty())
                Fehler(QStringLiteral("Die Druckdatei fehlt oder ist leer:\r") + pfad);
            const QString steuer = zeilen.first();
            rahmen = steuer.contains(QStringLiteral("Rahmen: ja"));
            kopfzeile = steuer.contains(QStringLiteral("Kopfzeile: ja"));
            breiten = BreitenListe(steuer);
            const qsizetype s = steuer.indexOf(QStringLiteral("Spalten: "));
            if (s >= 0) {
                bool ok = false;
                spalten = QStringView(steuer).mid(s + 9, 3).trimmed().toInt(&ok);
                if (!ok || spalten < 1) spalten = 1;
                zeilen.removeFirst();
            }
        }

        // The widths of the control line, or one column over the page. The landscape
        // switch happens once, before anything is drawn, and only for a table of several
        // columns that portrait would squeeze below a readable width.
        std::vector<int> roh(size_t(spalten), 0);
        long long summe = 0;
        int sichtbar = 0;
        for (int i = 0; i < spalten; ++i) {
            bool ok = false;
            const int w = PipeFeldSicht(breiten, i + 1).trimmed().toInt(&ok);
            roh[size_t(i)] = ok && w > 0 ? w : 0;
            summe += roh[size_t(i)];
            if (roh[size_t(i)] > 0) ++sichtbar;
        }
        // on screen the lists show 8-point text at 96 pixels per inch
        const double lesbar = drucker.resolution() / 96.0 * e.groesse / 8.0;
        auto nutzbarBreite = [&] { return qMax(1, drucker.width() - 30 - 10); };
        if (breiten.isEmpty()) {
            roh.assign(size_t(spalten), 0);
            roh[0] = nutzbarBreite();
            summe = roh[0];
            sichtbar = 1;
        }
        if (!e.quer && sichtbar > 1 && double(nutzbarBreite()) / double(summe) < lesbar * kStauchung)
            drucker.setPageOrientation(QPageLayout::Landscape);

        const int bw = drucker.width(), bh = drucker.height();
        std::vector<Spalte> spalteLage = SpaltenLegen(roh, nutzbarBreite(), lesbar);
        int baender = 1;
        for (const Spalte& sp : spalteLage)
            if (sp.breite > 0) baender = qMax(baender, sp.band + 1);

        if (!maler.begin(&drucker)) Fehler(QStringLiteral("Der Drucker kann nicht beginnen: ") + drucker.printerName());
        const QFont kopfSchrift(QStringLiteral("Arial"), 8);
        maler.setFont(kopfSchrift);
        const int zeilenHoehe = int(std::lround(8.0 * maler.device()->logicalDpiY() / 72.0) * 1.4);

        if (p.debug) {
            QString liste = QStringLiteral("|");
            for (const Spalte& sp : spalteLage) liste += QString::number(sp.breite) + QLatin1Char('|');
            vcl::MsgBox(QStringLiteral("Zeilenhöhe iTextH: %1\r\rBlattbreite iBlattB: %2\rBlatthoehe iBlattH: %3\r\r"
                                       "Anzahl Daten iAnz: %4\rSpalten iSpalte: %5\rzSpalte: %6\r\riBMax: %7\r\r"
                                       "oKopf: %8   Rahmen? %9")
                            .arg(zeilenHoehe)
                            .arg(bw)
                            .arg(bh)
                            .arg(zeilen.size())
                            .arg(spalten)
                            .arg(liste)
                            .arg(summe)
                            .arg(kopfzeile ? -1 : 0)
                            .arg(rahmen ? -1 : 0),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        }

        if (modus == 1) {
            QFont tabSchrift(e.schrift, e.groesse);
            tabSchrift.setBold(e.fett);
            QPen stift(Qt::black, 2, Qt::SolidLine);
            auto seitenKopf = [&](int seite) {
                QFont f = kopfSchrift;
                f.setBold(true);
                maler.setFont(f);
                maler.setPen(Qt::black);
                const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
                maler.drawText(QRect(30, 10, qMax(1, bw - 30 - 460), zeilenHoehe * 2), flags, titel);
                maler.drawText(QRect(bw - 450, 10, 440, zeilenHoehe * 2), flags,
                               QStringLiteral("Seite: ") + QString::number(seite));
                maler.setPen(stift);
                const int y = 10 + zeilenHoehe + 10;
                maler.drawLine(10, y, bw - 10, y);
                maler.setFont(tabSchrift);
            };
            for (int kopie = 0; kopie < durchlaeufe; ++kopie) {
                if (kopie > 0) drucker.newPage();
                int seite = 0, k = 0;
                bool offen = false;
                for (const QString& zeile : zeilen) {
                    // a row continued on further lines is kept together on one page
                    const bool record = zeile.startsWith(QLatin1Char('|'));
                    const int hoehe = record ? baender : 1;
                    int y = (k + 2) * zeilenHoehe;
                    if (!offen || y + (hoehe - 1) * zeilenHoehe > bh - 50) {
                        if (offen) drucker.newPage();
                        offen = true;
                        seitenKopf(++seite);
                        k = 0;
                        y = 2 * zeilenHoehe;
                    }
                    const QFontMetrics fm = maler.fontMetrics();
                    QString puffer;
                    for (int i = 0; i < spalten; ++i) {
                        const Spalte& sp = spalteLage[size_t(i)];
                        if (sp.breite <= 0) continue;  // a hidden column stays hidden
                        if (!record && sp.band > 0) continue;
                        const int x = sp.x, w = sp.breite, yb = y + sp.band * zeilenHoehe;
                        if (rahmen) maler.drawRect(QRect(QPoint(x - 5, yb - 10), QPoint(x + w, yb + zeilenHoehe + 10)));
                        const QString text = Druckbar(record ? PipeWertLesen(PipeFeldSicht(zeile, i + 1), puffer).trimmed()
                                                             : QStringView(zeile));
                        maler.drawText(QRect(x, yb, w, zeilenHoehe), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                       Passend(fm, text, w - 10));
                    }
                    k += hoehe;
                }
            }
        }
        maler.end();
        vcl::ProcessMessages();
        return true;
    } catch (const std::exception& ex) {
        if (maler.isActive()) {
            drucker.abort();
            maler.end();
        }
        ausgabe::FehlerBox(QString::fromStdString(ex.what()), QStringLiteral("FunktionAllgemein: Drucken"));
        return false;
    }
}

}  // namespace common
