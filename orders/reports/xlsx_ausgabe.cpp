#include "orders/reports/xlsx_ausgabe.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dateifehler.h"
#include "platform/textfile.h"
#include "platform/zahlenformat.h"

namespace kortavel {

namespace {

// Sheet names: at most 31 characters, none of []:*?/\ .
QByteArray BlattName(const QString& name, int nr) {
    QString n = name;
    for (QChar c : QStringLiteral("[]:*?/\\")) n.replace(c, u' ');
    n = n.trimmed().left(31);
    if (n.isEmpty()) n = QStringLiteral("Tabelle%1").arg(nr);
    return n.toUtf8();
}

// Stored line breaks (bytes 143/144) become real ones; other control characters go.
QByteArray Zelltext(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == 0x8F || u == '\n') t += u'\n';
        else if (u == 0x90 || u == '\r') continue;
        else if (u < 0x20 && u != '\t') t += u' ';
        else if (u >= 0x7F && u <= 0x9F) t += u' ';
        else t += c;
    }
    return t.toUtf8();
}

lxw_chart_type DiagrammTyp(int code) {
    switch (code) {
    case 3:
    case 11: return LXW_CHART_BAR;
    case 5:
    case 13: return LXW_CHART_PIE;
    default: return LXW_CHART_COLUMN;
    }
}

// The reason the library could not write the workbook: the system's, where it left one
// that concerns files, else what the folder tells, else the library's own words.
QString XlsxFehlerGrund(lxw_error err, int fehlernummer, const QString& pfad) {
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case EIO:
    case EFBIG: return vcl::DateiFehlerGrund(fehlernummer);
    default: break;
    }
    const QString ordner = vcl::OrdnerFehlerGrund(QFileInfo(pfad).absolutePath());
    return ordner.isEmpty() ? QString::fromUtf8(lxw_strerror(err)) : ordner;
}

// The packed size of the sheets written row by row, judged from the deflated size of a
// sample of their text (the library's temporary files) as the library packs it; 0 when
// there is nothing to judge from.
qint64 GepacktGeschaetzt(const std::vector<lxw_worksheet*>& blaetter) {
    constexpr qint64 kProbe = 64 * 1024, kProben = 16;
    qint64 roh = 0, probeRoh = 0, probeGepackt = 0;
    QByteArray puffer(kProbe, Qt::Uninitialized);
    for (lxw_worksheet* ws : blaetter) {
        FILE* f = ws->optimize_tmpfile;
        struct stat st {};
        if (!f || std::fflush(f) != 0 || ::fstat(::fileno(f), &st) != 0 || st.st_size <= 0) continue;
        roh += st.st_size;
        // slices from all over the sheet: its rows differ from its start to its end
        for (qint64 i = 0; i < kProben; ++i) {
            const qint64 von = (st.st_size - qMin<qint64>(kProbe, st.st_size)) * i / (kProben - 1);
            const ssize_t n = ::pread(::fileno(f), puffer.data(), size_t(kProbe), off_t(von));
            if (n <= 0) break;
            probeRoh += n;
            probeGepackt += qCompress(reinterpret_cast<const uchar*>(puffer.constData()), qsizetype(n)).size();
        }
    }
    return probeRoh > 0 ? qMax<qint64>(1, roh * probeGepackt / probeRoh) : 0;
}

// The packing's share of the bar against the rows': packing the sheet of 100,000 orders took
// half to seven tenths of the time its rows took (its text deflated once more).
constexpr int kPackZehntel = 6;

struct Mappenlauf {
    std::function<void(int, int)> fortschritt;
    std::function<bool()> abbrechen;
    bool abgebrochen = false;
};

bool MappeSchreiben(const QString& pfad, const QList<XlsxBlatt>& blaetter, QString* fehler, Mappenlauf& lauf) {
    const vcl::OhneLandesformat cZahlen;
    int quellZeilen = 0;
    for (const XlsxBlatt& b : blaetter)
        if (b.quelle) quellZeilen += b.quellZeilen;
    // rows from a source are written as they come: the library keeps one row, not the table
    lxw_workbook_options optionen = {};
    optionen.constant_memory = quellZeilen > 0 ? LXW_TRUE : LXW_FALSE;
    const QByteArray name = QFile::encodeName(pfad);
    lxw_workbook* wb = workbook_new_opt(name.constData(), &optionen);
    if (!wb) {
        if (fehler) *fehler = vcl::DateiFehlerGrund(ENOMEM);
        return false;
    }
    lxw_format* kopfFormat = workbook_add_format(wb);
    format_set_bold(kopfFormat);
    format_set_font_name(kopfFormat, "Arial");
    format_set_font_size(kopfFormat, 10);
    format_set_font_color(kopfFormat, LXW_COLOR_BLUE);
    lxw_format* fett = workbook_add_format(wb);
    format_set_bold(fett);
    std::vector<lxw_worksheet*> quellBlaetter;
    // the rows, then the packing, which takes a share of its own
    const int gesamt = quellZeilen + (quellZeilen > 0 ? qMax(1, int(qint64(quellZeilen) * kPackZehntel / 10)) : 0);

    int nr = 0, erledigt = 0;
    for (const XlsxBlatt& b : blaetter) {
        const QByteArray name = BlattName(b.name, ++nr);
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) continue;
        if (b.quelle) quellBlaetter.push_back(ws);
        int zeile = b.ersteZeile;
        auto schreiben = [&](int z, const QStringList& werte, lxw_format* format) {
            for (int c = 0; c < werte.size(); ++c) {
                const int spalte = b.ersteSpalte + c;
                bool zahl = false;
                const double wert = werte[c].trimmed().toDouble(&zahl);
                if (zahl && b.zahlSpalten.contains(c))
                    worksheet_write_number(ws, lxw_row_t(z), lxw_col_t(spalte), wert, format);
                else if (!werte[c].isEmpty())
                    worksheet_write_string(ws, lxw_row_t(z), lxw_col_t(spalte), Zelltext(werte[c]).constData(), format);
            }
        };
        if (!b.kopf.isEmpty()) schreiben(zeile++, b.kopf, kopfFormat);
        for (const QStringList& z : b.zeilen) schreiben(zeile++, z, nullptr);
        if (b.quelle) {
            const int schritt = qMax(1, quellZeilen / 100);
            QStringList zellen;
            for (int i = 0; i < b.quellZeilen; ++i) {
                if (i % schritt == 0) {
                    if (lauf.fortschritt) lauf.fortschritt(erledigt, gesamt);
                    if (lauf.abbrechen && lauf.abbrechen()) {
                        lauf.abgebrochen = true;
                        lxw_workbook_free(wb);
                        return false;
                    }
                }
                zellen.clear();
                b.quelle(i, zellen);
                schreiben(zeile++, zellen, nullptr);
                ++erledigt;
            }
        }
        if (!b.summe.isEmpty()) schreiben(zeile + 1, b.summe, fett);
        for (int c = 0; c < b.breiten.size(); ++c)
            if (b.breiten[c] > 0)
                worksheet_set_column(ws, lxw_col_t(b.ersteSpalte + c), lxw_col_t(b.ersteSpalte + c), b.breiten[c], nullptr);

        const XlsxDiagramm& d = b.diagramm;
        if (d.typ != 0 && d.letzteZeile >= d.ersteZeile) {
            lxw_chart* chart = workbook_add_chart(wb, uint8_t(DiagrammTyp(d.typ)));
            lxw_chart_series* s = chart_add_series(chart, nullptr, nullptr);
            chart_series_set_categories(s, name.constData(), lxw_row_t(d.ersteZeile), lxw_col_t(d.kategorieSpalte),
                                        lxw_row_t(d.letzteZeile), lxw_col_t(d.kategorieSpalte));
            chart_series_set_values(s, name.constData(), lxw_row_t(d.ersteZeile), lxw_col_t(d.wertSpalte),
                                    lxw_row_t(d.letzteZeile), lxw_col_t(d.wertSpalte));
            const QByteArray titel = Zelltext(d.titel), xt = Zelltext(d.kategorieTitel), yt = Zelltext(d.wertTitel);
            if (!titel.isEmpty()) chart_title_set_name(chart, titel.constData());
            if (DiagrammTyp(d.typ) != LXW_CHART_PIE) {
                if (!xt.isEmpty()) chart_axis_set_name(chart->x_axis, xt.constData());
                if (!yt.isEmpty()) chart_axis_set_name(chart->y_axis, yt.constData());
                chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
            }
            worksheet_insert_chart(ws, lxw_row_t(d.zeile), lxw_col_t(d.spalte), chart);
        }
    }
    int fehlernummer = 0;
    const auto schliessen = [wb, &fehlernummer] {
        const vcl::OhneLandesformat cZahlenHier;  // the number format holds per thread
        errno = 0;
        const lxw_error err = workbook_close(wb);
        fehlernummer = errno;
        return err;
    };
    lxw_error err;
    if (lauf.fortschritt && quellZeilen > 0) {
        lauf.fortschritt(quellZeilen, gesamt);
        // packing a large table takes seconds and tells no progress: the caller's window keeps
        // running meanwhile, the bar moved by the packed file's size against its estimate
        const qint64 geschaetzt = GepacktGeschaetzt(quellBlaetter);
        const QByteArray datei = QFile::encodeName(pfad);
        const int packen = gesamt - quellZeilen;
        int stand = 0;
        std::future<lxw_error> fertig = std::async(std::launch::async, schliessen);
        while (fertig.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            struct stat st {};
            if (geschaetzt > 0 && ::stat(datei.constData(), &st) == 0)
                // never full before it is done, never back
                stand = qMax(stand, int(qMin<qint64>(st.st_size * packen / geschaetzt, packen * 99 / 100)));
            lauf.fortschritt(quellZeilen + stand, gesamt);
        }
        err = fertig.get();
        if (err == LXW_NO_ERROR) lauf.fortschritt(gesamt, gesamt);
    } else {
        err = schliessen();
    }
    if (err != LXW_NO_ERROR) {
        if (fehler) *fehler = XlsxFehlerGrund(err, fehlernummer, pfad);
        return false;
    }
    return true;
}

}  // namespace

bool XlsxSchreiben(const QString& pfad, const QList<XlsxBlatt>& blaetter, QString* fehler,
                   const std::function<void(int, int)>& fortschritt, const std::function<bool()>& abbrechen) {
    Mappenlauf lauf{fortschritt, abbrechen};
    // made beside the old file and renamed into place: a failed or killed run keeps the last one
    const bool ok = vcl::ReplaceFileByName(
        pfad, [&](const QString& temp, QString* grund) { return MappeSchreiben(temp, blaetter, grund, lauf); }, fehler);
    if (lauf.abgebrochen && fehler) fehler->clear();
    return ok;
}

}  // namespace kortavel
