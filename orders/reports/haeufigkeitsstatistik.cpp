/*
 * Counts how often each value of one order field occurs and shows the result as a table and a bar
 * chart, with a spreadsheet on request. FormShow restores the settings, takes the field from the
 * Tag of frm21_btnErstellen, which the caller must set beforehand, and runs
 * frm21_btnErstellenClick. That handler lets Analyse write Statistik.txt, reads the file back and
 * fills both grids. From then on the grids hold the data: the draw handlers paint from their
 * cells, and TabelleSchreiben builds the spreadsheet from the table's cells, not from the file.
 */
#include "orders/reports/haeufigkeitsstatistik.h"

#include "orders/app/klickbild.h"
#include "orders/reports/dialog_bausteine.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

#include <exception>

#include "common/ausgabe.h"
#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/hilfe.h"
#include "common/pipefeld.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/exportieren.h"
#include "orders/reports/haeufigkeit.h"
#include "orders/reports/xlsx_ausgabe.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

namespace kortavel {

TForm21* Form21 = nullptr;

namespace {

const QString kStatistikAbschnitt = QStringLiteral("Statistik");

// Reads a decimal number; text that is not one gives 0. The chart codes rely on base 10, so "05"
// gives 5. A trailing sign as in "30%" makes the whole conversion fail, so it has to be stripped
// first.
int Ganzzahl(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void StatistikFehler(const std::exception& e, const char* handler) {
    vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("TForm21::") + QString::fromLatin1(handler) + "()",
                vcl::mbOK);
}

// Indexed by analysis type minus 1, so the order must match the types 1 to 5 and the entries of
// frm21_cbStatistik.
const char* const kNamen[] = {"Kategorien", "Meldungsarten", "Prioritäten", "Standorte", "Status"};

}  // namespace

TForm21::TForm21(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form21");
    setCaption(QStringLiteral("Statistiken"));
    setSizeGripEnabled(true);
    resize(800, 660);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    frm21_lblStatistik = Neu<vcl::TLabel>(this, "frm21_lblStatistik");
    frm21_lblStatistik->setFontColor(vcl::clBlue);
    frm21_imgOptionen = KlickBild(this, "frm21_imgOptionen", QStringLiteral("Optionen einstellen"),
                                  QStyle::SP_FileDialogInfoView);
    frm21_imgExport = KlickBild(this, "frm21_imgExport", QStringLiteral("Exportieren"), QStyle::SP_DialogSaveButton);
    frm21_imgHTML = KlickBild(this, "frm21_imgHTML", QStringLiteral("HTML Dokument mit Links erstellen"),
                              QStyle::SP_FileDialogContentsView);
    frm21_imgHilfe = KlickBild(this, "frm21_imgHilfe", QStringLiteral("Aktuelle Hilfe"), QStyle::SP_DialogHelpButton);
    kopf->addWidget(frm21_lblStatistik, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{frm21_imgOptionen, frm21_imgExport, frm21_imgHTML, frm21_imgHilfe})
        kopf->addWidget(w);
    v->addLayout(kopf);

    auto* wahl = new QHBoxLayout;
    frm21_cbStatistik = Neu<vcl::TComboBox>(this, "frm21_cbStatistik", vcl::csDropDownList);
    // The position counts, not the printed number: frm21_btnErstellenClick takes ItemIndex + 1 as
    // the analysis type.
    frm21_cbStatistik->setItems({QStringLiteral("01  Kategorien"), QStringLiteral("02  Meldungsarten"),
                                 QStringLiteral("03  Prioritäten"), QStringLiteral("04  Standorte"),
                                 QStringLiteral("05  Status")});
    frm21_cbStatistik->setStyleSheet(QStringLiteral("color: red;"));
    frm21_btnErstellen = Neu<vcl::TButton>(this, "frm21_btnErstellen");
    frm21_btnErstellen->setCaption(QStringLiteral("Statisk &erstellen"));
    frm21_btnErstellen->setDefault(true);
    wahl->addWidget(frm21_cbStatistik, 1);
    wahl->addWidget(frm21_btnErstellen);
    v->addLayout(wahl);
    auto* tabelle = new QHBoxLayout;
    frm21_cbChart = Neu<vcl::TComboBox>(this, "frm21_cbChart", vcl::csDropDownList);
    // Here the first two characters count, not the position: left(2) cuts them off and they become
    // iChart, so an entry must begin with its two-digit code. "05 Torte (2D)" stands at index 3
    // and gives 5.
    frm21_cbChart->setItems({QStringLiteral("00 Kein Diagramm erstellen"), QStringLiteral("02 Balken vertikal (2D)"),
                             QStringLiteral("03 Balken horizontal (2D)"), QStringLiteral("05 Torte (2D)"),
                             QStringLiteral("11 Balken horizontal (3D)"), QStringLiteral("13 Torte (3D)")});
    frm21_btnExcel = Neu<vcl::TButton>(this, "frm21_btnExcel");
    frm21_btnExcel->setCaption(QStringLiteral("MS &Excel..."));
    tabelle->addWidget(frm21_cbChart, 1);
    tabelle->addWidget(frm21_btnExcel);
    v->addLayout(tabelle);

    frm21_chkOpts = Neu<vcl::TCheckListBox>(this, "frm21_chkOpts");
    frm21_chkOpts->setItems({QStringLiteral("     Optionen:"), QStringLiteral("Beschriftung ein"),
                             QStringLiteral("Anzahl schreiben")});
    frm21_chkOpts->setFixedHeight(60);
    frm21_chkOpts->hide();
    v->addWidget(frm21_chkOpts);

    frm21_grdStatistik = Neu<vcl::TStringGrid>(this, "frm21_grdStatistik", 3, 2);
    frm21_grdStatistik->setFixedCols(0);
    frm21_grdStatistik->setFixedRows(1);
    frm21_grdStatistik->setDefaultRowHeight(20);
    frm21_grdStatistik->setGridLines(false);
    frm21_grdStatistik->setRowSelect(true);
    frm21_grdStatistik->DefaultDrawing = false;
    frm21_grdStatistik->setColWidth(0, 200);
    frm21_grdStatistik->setColWidth(1, 75);
    frm21_grdStatistik->setColWidth(2, 75);
    // Column 0 carries the whole row as one record; frm21_grdStatistikDrawCell cuts out the field
    // for each column. TabelleSchreiben takes the spreadsheet headings from this same record.
    frm21_grdStatistik->setCell(0, 0, QStringLiteral("|Bereich|Anzahl|Prozent||"));
    frm21_grdStatistik->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm21_grdStatistikDrawCell(c, r, p, rect, sel);
    };
    v->addWidget(frm21_grdStatistik, 1);
    frm21_proBalken = Neu<vcl::TProgressBar>(this, "frm21_proBalken");
    frm21_proBalken->setTextVisible(false);
    frm21_proBalken->setFixedHeight(8);
    v->addWidget(frm21_proBalken);
    // One column per value: row 0 holds the share and is drawn as a bar, row 1 the label, row 2
    // the count. Row 2 gets height 0 because it merely stores the number that row 0 writes into
    // its bar.
    frm21_grdChart = Neu<vcl::TStringGrid>(this, "frm21_grdChart", 1, 3);
    frm21_grdChart->setFixedCols(0);
    frm21_grdChart->setFixedRows(0);
    frm21_grdChart->setDefaultColWidth(20);
    frm21_grdChart->DefaultDrawing = false;
    frm21_grdChart->setRowHeight(0, 120);
    frm21_grdChart->setRowHeight(1, 140);
    frm21_grdChart->setRowHeight(2, 0);
    frm21_grdChart->setFixedHeight(270);
    frm21_grdChart->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm21_grdChartDrawCell(c, r, p, rect, sel);
    };
    v->addWidget(frm21_grdChart);
    auto* fuss = new QHBoxLayout;
    frm21_btnBeenden = Neu<vcl::TButton>(this, "frm21_btnBeenden");
    frm21_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    fuss->addStretch(1);
    fuss->addWidget(frm21_btnBeenden);
    v->addLayout(fuss);

    frm21_btnErstellen->OnClick = vcl::method(this, &TForm21::frm21_btnErstellenClick);
    frm21_cbStatistik->OnChange = vcl::method(this, &TForm21::frm21_cbStatistikChange);
    frm21_cbChart->OnChange = vcl::method(this, &TForm21::frm21_cbChartChange);
    frm21_btnExcel->OnClick = vcl::method(this, &TForm21::frm21_btnExcelClick);
    frm21_chkOpts->OnClickCheck = vcl::method(this, &TForm21::frm21_chkOptsClickCheck);
    frm21_imgOptionen->OnClick = vcl::method(this, &TForm21::frm21_imgOptionenClick);
    frm21_imgExport->OnClick = vcl::method(this, &TForm21::frm21_imgExportClick);
    frm21_imgHTML->OnClick = vcl::method(this, &TForm21::frm21_imgHTMLClick);
    frm21_imgHilfe->OnClick = vcl::method(this, &TForm21::frm21_imgHilfeClick);
    frm21_btnBeenden->OnClick = vcl::method(this, &TForm21::frm21_btnBeendenClick);
}

void TForm21::FormShow(QObject*) {
    vcl::TIniFile ini(Form1->zIniDatei);
    const QPoint p = vcl::AufDemSchirm(ini.ReadInteger(kStatistikAbschnitt, "KoordX", 10),
                                       ini.ReadInteger(kStatistikAbschnitt, "KoordY", 10));
    // Stored sizes are raised to at least 730 by 660. With no stored height, the default 600 also
    // ends up as 660.
    setGeometry(p.x(), p.y(), std::max(ini.ReadInteger(kStatistikAbschnitt, "KoordB", 800), 730),
                std::max(ini.ReadInteger(kStatistikAbschnitt, "KoordH", 600), 660));
    iChart = ini.ReadInteger(kStatistikAbschnitt, "Chart", 0);
    oLegende = oAnzahl = true;
    frm21_chkOpts->Tag = 99;
    frm21_chkOptsClickCheck(frm21_chkOpts);
    if (iChart < 0) iChart = 0;
    int wahl = 0;
    // Finds the entry whose code equals the stored one. A stored 4 has no entry: wahl stays 0, the
    // first entry is selected and iChart is read back from it as 0, so list and iChart agree.
    for (int i = 0; i < frm21_cbChart->ItemCount(); ++i)
        if (Ganzzahl(frm21_cbChart->Item(i).left(2)) == iChart) wahl = i;
    frm21_cbChart->setItemIndex(wahl);
    iChart = Ganzzahl(frm21_cbChart->Text().left(2));
    // StatistikZeigen leaves the type in this Tag. The clamp keeps kNamen[typ - 1] inside the
    // array; a Tag of 0 is treated as type 1.
    const int typ = std::clamp(frm21_btnErstellen->Tag, 1, 5);
    frm21_lblStatistik->setCaption(QStringLiteral("Statistikwerte für ") + QString::fromUtf8(kNamen[typ - 1]) + u':');
    frm21_grdChart->setRowHeight(1, 140);
    frm21_grdChart->setRowHeight(2, 0);
    // Must come before the call below, which takes the type from the list and not from the Tag.
    frm21_cbStatistik->setItemIndex(typ - 1);
    frm21_btnErstellenClick(frm21_btnErstellen);
}

void TForm21::FormClose(QObject*, vcl::CloseAction&) {
    vcl::TIniFile ini(Form1->zIniDatei);
    vcl::FensterLageSchreiben(ini, kStatistikAbschnitt, *this, QStringLiteral("Koord"));
    ini.WriteInteger(kStatistikAbschnitt, "Chart", iChart);
    ini.WriteBool(kStatistikAbschnitt, "Legende", oLegende);
    ini.WriteBool(kStatistikAbschnitt, "Anzahl", oAnzahl);
    Form1->frm1_stbStatus->update();
    Tag = 0;
}

// Analyse hands over its result as a file with one "|value|count|share%|" line per value, so the
// presence of the file decides whether there is anything to show.
void TForm21::frm21_btnErstellenClick(QObject*) {
    try {
        common::db::Sanduhr sanduhr;
        const int typ = frm21_cbStatistik->ItemIndex() + 1;
        const QString pfad = Form1->zTempPfad + QStringLiteral("Statistik.txt");
        // Without this, a file from an earlier run would pass for the result when Analyse fails to
        // write a new one.
        QFile::remove(pfad);
        Analyse(typ, 2, QString(), QString(), Form1->frm1_rtfPseudo);
        frm21_grdStatistik->setRowCount(2);
        frm21_grdStatistik->setCell(0, 1, QString());
        QStringList zeilen;
        if (!QFileInfo::exists(pfad) || !vcl::ReadLines(pfad, zeilen)) {
            return;
        }
        const int n = int(zeilen.size());
        // An empty file gives n = 0. The bar and the chart still get one step and one column, and
        // that column is cleared below because the loop then writes nothing.
        frm21_proBalken->setMax(std::max(n, 1));
        frm21_proBalken->setPosition(0);
        frm21_grdChart->setColCount(std::max(n, 1));
        for (int r = 0; r < 3; ++r) frm21_grdChart->setCell(0, r, QString());
        frm21_grdStatistik->setRowCount(n + 1);
        int summe = 0;
        for (int i = 0; i < n; ++i) {
            frm21_proBalken->setPosition(i + 1);
            // Field 0 is the empty piece before the leading bar, so value, count and share are
            // fields 1 to 3. The line "|offen|3|30%|" becomes the table record "|offen|3|30|" and
            // the chart column 30, offen, 3.
            const QString wert = common::FeldRoh(zeilen[i], 1);
            const int anzahl = Ganzzahl(common::FeldRoh(zeilen[i], 2));
            const int prozent = Ganzzahl(common::FeldRoh(zeilen[i], 3).remove(u'%'));
            summe += anzahl;
            frm21_grdStatistik->setCell(0, i + 1, u'|' + wert + u'|' + QString::number(anzahl) + u'|' +
                                                      QString::number(prozent) + u'|');
            frm21_grdChart->setCell(i, 0, QString::number(prozent));
            frm21_grdChart->setCell(i, 1, wert);
            frm21_grdChart->setCell(i, 2, QString::number(anzahl));
        }
        frm21_grdChart->Tag = summe;
        frm21_proBalken->setPosition(0);
        // The table now fits the selected field, so the button rests until frm21_cbStatistikChange
        // enables it. FormShow calls this handler directly and is not held up by the disabled
        // state.
        frm21_btnErstellen->setEnabled(false);
        frm21_grdChart->Repaint();
    } catch (const std::exception& e) {
        StatistikFehler(e, "frm21_btnErstellenClick");
    }
}

void TForm21::frm21_cbStatistikChange(QObject*) { frm21_btnErstellen->setEnabled(true); }

void TForm21::frm21_cbChartChange(QObject*) {
    iChart = frm21_cbChart->ItemIndex() < 0 ? 0 : Ganzzahl(frm21_cbChart->Text().left(2));
    if (Form1->oDebug)
        vcl::MsgBox(QStringLiteral("iChart= ") + QString::number(iChart), QStringLiteral("Information"), vcl::mbOK);
}

// A failed write leaves as an exception carrying the writer's text, which frm21_btnExcelClick
// reports; the path comes back only on success.
QString TForm21::TabelleSchreiben() {
    XlsxBlatt b;
    b.name = QStringLiteral("Statistik ") + frm21_cbStatistik->Text();
    b.ersteZeile = 1;  // from B2, as the table was always placed
    b.ersteSpalte = 1;
    const QString titel = frm21_grdStatistik->Cells(0, 0);
    b.kopf = {common::FeldRoh(titel, 1), common::FeldRoh(titel, 2), common::FeldRoh(titel, 3)};
    b.zahlSpalten = {1, 2};
    b.breiten = {30, 10, 10};
    int summe = 0;
    for (int r = 1; r < frm21_grdStatistik->RowCount(); ++r) {
        const QString rec = frm21_grdStatistik->Cells(0, r);
        if (rec.isEmpty()) continue;
        b.zeilen << QStringList{common::FeldRoh(rec, 1), common::FeldRoh(rec, 2), common::FeldRoh(rec, 3)};
        summe += Ganzzahl(common::FeldRoh(rec, 2));
    }
    // The share is a fixed text, not a sum: the single shares are truncated, so three equal values
    // would add up to 33 + 33 + 33 = 99.
    b.summe = {QStringLiteral("Summen"), QString::number(summe), QStringLiteral("100")};
    b.diagramm.typ = iChart;
    b.diagramm.titel = frm21_cbStatistik->Text();
    b.diagramm.kategorieTitel = QStringLiteral("Bezeichnung");
    b.diagramm.wertTitel = QStringLiteral("Anzahl");
    b.diagramm.kategorieSpalte = 1;
    b.diagramm.wertSpalte = 2;
    // Sheet rows count from 0, as with ersteZeile of the table: the heading is in row 1, the
    // values start in row 2. Four values end in row 1 + 4 = 5, which keeps the total out of the
    // chart.
    b.diagramm.ersteZeile = 2;
    b.diagramm.letzteZeile = 1 + int(b.zeilen.size());
    b.diagramm.zeile = 1;
    b.diagramm.spalte = 5;
    const QString pfad = Form1->zTempPfad + QStringLiteral("Statistik.xlsx");
    QString fehler;
    if (!XlsxSchreiben(pfad, {b}, &fehler)) throw std::runtime_error(fehler.toStdString());
    return pfad;
}

void TForm21::frm21_btnExcelClick(QObject*) {
    try {
        common::AusgabeZeigen(TabelleSchreiben());
    } catch (const std::exception& e) {
        StatistikFehler(e, "frm21_btnExcelClick");
    }
}

// Works in two directions, chosen by the Tag. With 99, set by FormShow, the flags go into the
// boxes; otherwise the boxes go into the flags and the chart is redrawn. The Tag is cleared first,
// so 99 holds for one call. Entry 0 is the heading, hence the indexes 1 and 2.
void TForm21::frm21_chkOptsClickCheck(QObject*) {
    const int tag = frm21_chkOpts->Tag;
    frm21_chkOpts->Tag = 0;
    if (tag == 99) {
        frm21_chkOpts->setHeader(0, true);
        frm21_chkOpts->setChecked(1, oLegende);
        frm21_chkOpts->setChecked(2, oAnzahl);
        return;
    }
    oLegende = frm21_chkOpts->Checked(1);
    oAnzahl = frm21_chkOpts->Checked(2);
    vcl::ProcessMessages();
    frm21_grdChart->Repaint();
}

void TForm21::frm21_imgOptionenClick(QObject*) { frm21_chkOpts->setVisible(!frm21_chkOpts->isVisible()); }
void TForm21::frm21_imgExportClick(QObject*) { Exportieren(1, 1, 0, QString(), QString(), frm21_grdStatistik); }
void TForm21::frm21_imgHTMLClick(QObject*) {
    Exportieren(1, 30, 0, frm21_lblStatistik->Caption(), QString(), frm21_grdStatistik);
}
void TForm21::frm21_imgHilfeClick(QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Statistiken")); }
void TForm21::frm21_btnBeendenClick(QObject*) { Close(); }

// Text for every column comes from the record in column 0: with "|offen|3|30|", column 1 draws
// field 2, the 3. DefaultDrawing is off, so background and text are both painted here.
void TForm21::frm21_grdStatistikDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool sel) {
    try {
        const QString text = u' ' + common::FeldRoh(frm21_grdStatistik->Cells(0, ARow), ACol + 1);
        p->setFont(QFont(QStringLiteral("Arial"), 8));
        if (ARow == 0) {
            p->fillRect(rect, QColor(238, 255, 238));
            p->setPen(QColor(166, 202, 240));
            p->drawLine(rect.bottomLeft(), rect.bottomRight());
            p->drawLine(rect.topRight(), rect.bottomRight());
            p->setPen(QColor(0, 0, 128));
        } else {
            p->fillRect(rect, ARow % 2 ? QColor(238, 238, 238) : Qt::white);
            static const QColor farben[] = {Qt::red, Qt::blue, QColor(0, 0, 128)};
            p->setPen(frm21_grdStatistik->isEnabled() ? farben[std::clamp(ACol, 0, 2)] : QColor(128, 128, 128));
        }
        p->drawText(rect.adjusted(1, -1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        if (sel && ARow > 0) {
            p->setPen(Qt::red);
            p->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    } catch (const std::exception& e) {
        StatistikFehler(e, "frm21_grdStatistikDrawCell");
    }
}

// Row 0 reads the shares of all columns to scale its bar, so one changed share can alter the other
// bars too and the whole grid has to be repainted.
void TForm21::frm21_grdChartDrawCell(int ACol, int ARow, QPainter* p, const QRect& rect, bool sel) {
    try {
        const QString text = frm21_grdChart->Cells(ACol, ARow).trimmed();
        p->fillRect(rect, sel && ARow == 1 ? QApplication::palette().highlight().color() : QColor(Qt::white));
        if (ARow == 0) {
            // the largest share reaches 100 pixels
            int groesste = 0;
            for (int c = 0; c < frm21_grdChart->ColCount(); ++c)
                groesste = std::max(groesste, Ganzzahl(frm21_grdChart->Cells(c, 0)));
            const int prozent = Ganzzahl(text);
            // Scaled to the largest share: if that is 40, a share of 30 gives 30 * 100 / 40 = 75
            // pixels. When every share is 0, groesste stays 0 and the test avoids a division by
            // zero.
            const int hoehe = groesste > 0 ? prozent * 100 / groesste : 0;
            // The bar grows upwards from 120 below the cell's top. At its full 100 pixels it ends
            // 20 below the top, clear of the 18-pixel strip that carries the share.
            if (hoehe > 0) p->fillRect(QRect(QPoint(rect.left() + 2, rect.top() + 120 - hoehe),
                                             QPoint(rect.right() - 2, rect.top() + 120)),
                                       Qt::red);
            p->fillRect(QRect(rect.left(), rect.top(), rect.width(), 18), QColor(166, 202, 240));
            p->setPen(Qt::black);
            p->setFont(QFont(QStringLiteral("Arial"), 7));
            p->drawText(rect.left(), rect.top() + 14, text);
            const QString anzahl = frm21_grdChart->Cells(ACol, 2);
            // A share truncated to 0, such as 1 of 200, has no bar and therefore gets no count.
            if (oAnzahl && !anzahl.isEmpty() && hoehe > 0) {
                // Turned by -90 degrees, the text runs upwards from the foot of the bar. save and
                // restore keep the shift and rotation away from whatever the painter draws next;
                // the opaque background keeps red digits readable on the red bar.
                p->save();
                p->translate(rect.left() + 14, rect.top() + 118);
                p->rotate(-90);
                p->setFont(QFont(QStringLiteral("Arial"), 7));
                p->setPen(Qt::red);
                p->setBackground(QColor(255, 251, 240));
                p->setBackgroundMode(Qt::OpaqueMode);
                p->drawText(0, 0, anzahl);
                p->restore();
            }
        } else if (ARow == 1 && oLegende) {
            p->save();
            p->translate(rect.left() + 14, rect.bottom() - 2);
            p->rotate(-90);
            p->setFont(QFont(QStringLiteral("Arial"), 7));
            p->setPen(sel ? Qt::white : QColor(128, 128, 128));
            p->drawText(0, 0, text);
            p->restore();
        }
    } catch (const std::exception& e) {
        StatistikFehler(e, "frm21_grdChartDrawCell");
    }
}

}  // namespace kortavel
