// Printing an export control file as a table: a printer or a PDF file chosen in
// the print dialog, a bold title line with page number and rule, one printed
// line per file line cut into scaled columns, optionally framed.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"

#include <QFileInfo>
#include <QFont>
#include <QCursor>
#include <QGuiApplication>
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

[[noreturn]] void Fehler(const QString& text) { throw std::runtime_error(text.toStdString()); }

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

struct Sanduhr {
    Sanduhr() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
};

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

        Sanduhr sanduhr;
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
            const qsizetype b = steuer.indexOf(QStringLiteral("Breiten: "));
            if (b >= 0) breiten = steuer.mid(b + 9).chopped(steuer.size() > b + 9 ? 1 : 0);
            const qsizetype s = steuer.indexOf(QStringLiteral("Spalten: "));
            if (s >= 0) {
                bool ok = false;
                spalten = QStringView(steuer).mid(s + 9, 3).trimmed().toInt(&ok);
                if (!ok || spalten < 1) spalten = 1;
                zeilen.removeFirst();
            }
        }

        // The widths of the control line, or one column over the page. The landscape
        // switch happens once, before anything is drawn.
        std::vector<int> roh(size_t(spalten), 0);
        long long summe = 0;
        for (int i = 0; i < spalten; ++i) {
            bool ok = false;
            const int w = PipeFeldSicht(breiten, i + 1).trimmed().toInt(&ok);
            roh[size_t(i)] = ok && w > 0 ? w : 0;
            summe += roh[size_t(i)];
        }
        auto seitenBreite = [&] { return drucker.width(); };
        if (breiten.isEmpty()) {
            roh.assign(size_t(spalten), 0);
            roh[0] = seitenBreite();
            summe = roh[0];
        }
        if (!e.quer && summe > seitenBreite() / 3) drucker.setPageOrientation(QPageLayout::Landscape);

        const int bw = seitenBreite(), bh = drucker.height();
        const int nutzbar = qMax(1, bw - 30 - 10);
        std::vector<int> breite(size_t(spalten), 0);
        if (summe <= 0) {
            // no usable widths: equal columns
            for (int& w : breite) w = nutzbar / spalten;
        } else if (nutzbar / summe >= 1) {
            const long long faktor = nutzbar / summe;
            for (int i = 0; i < spalten; ++i) breite[size_t(i)] = int(roh[size_t(i)] * faktor);
        } else {
            // wider than the page: shrink in proportion rather than to nothing
            for (int i = 0; i < spalten; ++i) breite[size_t(i)] = int(roh[size_t(i)] * nutzbar / summe);
        }

        if (!maler.begin(&drucker)) Fehler(QStringLiteral("Der Drucker kann nicht beginnen: ") + drucker.printerName());
        const QFont kopfSchrift(QStringLiteral("Arial"), 8);
        maler.setFont(kopfSchrift);
        const int zeilenHoehe = int(std::lround(8.0 * maler.device()->logicalDpiY() / 72.0) * 1.4);

        if (p.debug) {
            QString liste = QStringLiteral("|");
            for (int w : breite) liste += QString::number(w) + QLatin1Char('|');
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
                    int y = (k + 2) * zeilenHoehe;
                    if (!offen || y > bh - 50) {
                        if (offen) drucker.newPage();
                        offen = true;
                        seitenKopf(++seite);
                        k = 0;
                        y = 2 * zeilenHoehe;
                    }
                    const bool record = zeile.startsWith(QLatin1Char('|'));
                    int x = 30;
                    for (int i = 0; i < spalten; ++i) {
                        const int w = breite[size_t(i)];
                        if (w <= 0) continue;  // a hidden column stays hidden
                        if (rahmen) maler.drawRect(QRect(QPoint(x - 5, y - 10), QPoint(x + w, y + zeilenHoehe + 10)));
                        const QString text = Druckbar(record ? PipeFeldSicht(zeile, i + 1).trimmed() : QStringView(zeile));
                        maler.drawText(QRect(x, y, w, zeilenHoehe), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                       text);
                        x += w;
                    }
                    ++k;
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
