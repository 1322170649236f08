// The page "Zuordnung" and the drawing of its grid.

#include "orders/orders/zuordnung.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyle>

#include <exception>
#include <optional>

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/db_lesen.h"
#include "common/pipefeld.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/background/termine_zeichnen.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/historie_vorlage.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/services.h"
#include "platform/sqltext.h"

namespace kortavel {

namespace {

// The three employee columns all showing one text.
QString Ersatz(const QString& text) { return u'|' + text + QStringLiteral("||") + text + QStringLiteral("||") + text + u'|'; }

// The text stands in field 1 alone, so ZuordnungZeile puts it in the column "Gruppe" and leaves
// "Abteilung" and "Standort" blank; Ersatz fills fields 1, 3 and 5 and so shows its text in each
// of the three.
const QString kKeineDaten = QStringLiteral("|<keine DB Daten?>|||||||||||||||||");
const QString kDbFehler = QStringLiteral("|<DB Error?>|||||||||||||||||");

}  // namespace

// Acceptor and assignment are joined into one record and read back field by field. With acceptor
// "A" and assignment "B / C" the text " / A / B / C / " becomes "|A|B|C|" and gives A, B, C;
// without an acceptor it becomes "||B|C|" and gives B, C. A name that is both acceptor and
// assigned stays in the list twice.
QStringList ZuordnungMitarbeiter(const QString& auftrag) {
    QString l = QStringLiteral(" / ") + common::FeldTrimmed(auftrag, feld::Annahme) + QStringLiteral(" / ") +
                common::FeldTrimmed(auftrag, feld::Zugeordnet) + QStringLiteral(" / ");
    l.replace(QStringLiteral(" / "), QStringLiteral("|"));
    QStringList namen;
    // an empty acceptor (or an empty element) hides nobody after it
    for (int k = 1; k <= kZuordnungMax; ++k) {
        // The loop runs through to kZuordnungMax instead of stopping at the first empty field, so
        // a gap does not end the list; elements beyond that number are not read.
        const QString name = common::DateiPipe(common::kPipeLesen, k, l).trimmed();
        if (!name.isEmpty()) namen << name;
    }
    return namen;
}

// Needs at least one name: an empty list would give "IN ()", which standard SQL does not accept,
// so the caller asks for the names first. The order of the answer does not matter, since
// MitarbeiterNachName finds the records by name.
QString ZuordnungAbfrage(const vcl::TSQLConnection* bank, const QStringList& namen) {
    QStringList werte;
    for (const QString& n : namen) werte << vcl::SqlValue(bank, n);
    return QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(kMitarbeiterTabelle) + QStringLiteral(" WHERE ") +
           vcl::SqlIdent(QStringLiteral("02_Name")) + QStringLiteral(" IN (") + werte.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

// The keys are lower case, so a look-up has to lower its name as well; records without a name are
// passed over.
QHash<QString, QString> MitarbeiterNachName(const QStringList& records) {
    QHash<QString, QString> nachName;
    for (const QString& r : records) {
        const QString name = common::FeldTrimmed(r, 2).toLower();
        if (!name.isEmpty() && !nachName.contains(name)) nachName.insert(name, r);
    }
    return nachName;
}

// Position 2, name "B", record "|G|B|D|x|S|" and annahme false give "|2|B|Zuordnung|G|D|S|". The
// name comes from the order, not from the record, so a row for an employee who was not found still
// names him.
QString ZuordnungZeile(int position, const QString& name, const QString& mitarbeiter, bool annahme) {
    return u'|' + QString::number(position) + u'|' + name + u'|' +
           (annahme ? QStringLiteral("Annahme durch") : QStringLiteral("Zuordnung")) + u'|' +
           common::FeldTrimmed(mitarbeiter, 1) + u'|' + common::FeldTrimmed(mitarbeiter, 3) + u'|' +
           common::FeldTrimmed(mitarbeiter, 5) + u'|';
}

// Builds the head line above the grid and prepares the grid to draw its own cells. The rows come
// later from frm1_btn4_AktuellClick, so the counter and the tab label stay hidden until a first
// run has filled them.
void TForm1::ZuordnungSeiteAnlegen() {
    auto* seite = qobject_cast<QBoxLayout*>(frm1_tabZugeordnet->layout());
    auto* kopf = new QHBoxLayout;
    frm1_lbl4_Info = Neu<vcl::TLabel>(frm1_tabZugeordnet, "frm1_lbl4_Info");
    frm1_lbl4_Info->setCaption(QStringLiteral("Zuordnungen vom aktuellen Auftrag:"));
    frm1_lbl4_Zaehler = Neu<vcl::TLabel>(frm1_tabZugeordnet, "frm1_lbl4_Zaehler");
    frm1_lbl4_Zaehler->hide();
    frm1_btn4_Aktuell = Neu<vcl::TButton>(frm1_tabZugeordnet, "frm1_btn4_Aktuell");
    frm1_btn4_Aktuell->setCaption(QStringLiteral("Akt."));
    frm1_btn4_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn4_AktuellClick);
    frm1_btn4_Aktuell->hide();  // debug mode shows it
    auto* mitarbeiter = Neu<vcl::TImage>(frm1_tabZugeordnet, "frm1_img4_Mitarbeiter");
    mitarbeiter->setPicture(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(18, 18));
    mitarbeiter->setFixedSize(22, 22);
    mitarbeiter->setAlignment(Qt::AlignCenter);
    mitarbeiter->setHint(QStringLiteral("Mitarbeiterliste anzeigen"));
    mitarbeiter->setCursor(Qt::PointingHandCursor);
    mitarbeiter->OnClick = [this](QObject* s) { frm1_img4_MitarbeiterClick(*this, s); };
    // A double click in the grid leads to the same employee list as the symbol above it.
    frm1_grd4_Zuordnung->OnDblClick = [this](QObject* s) { frm1_img4_MitarbeiterClick(*this, s); };
    kopf->addWidget(frm1_lbl4_Info);
    kopf->addWidget(frm1_lbl4_Zaehler);
    kopf->addWidget(mitarbeiter);
    kopf->addStretch(1);
    kopf->addWidget(frm1_btn4_Aktuell);
    if (seite) seite->insertLayout(0, kopf);
    frm1_lblTab4 = Neu<vcl::TLabel>(frm1_tabZugeordnet, "frm1_lblTab4");
    frm1_lblTab4->hide();

    // Each row keeps its whole record in column 0, which the standard drawing would print as raw
    // text in one cell; the draw handler splits it into the columns.
    frm1_grd4_Zuordnung->DefaultDrawing = false;
    frm1_grd4_Zuordnung->setRowSelect(true);
    // The heading is a record of the same layout as the rows from ZuordnungZeile, so fields 1 to 6
    // have to stay in step with it.
    frm1_grd4_Zuordnung->setCell(0, 0, QStringLiteral("|Nr.|Mitarbeiter|Feld|Gruppe|Abteilung|Standort||"));
    frm1_grd4_Zuordnung->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool markiert) {
        frm1_grd4_ZuordnungDrawCell(frm1_grd4_Zuordnung, c, r, p, rect, markiert);
    };
}

// Rebuilds the page from the order record in the edit grid: names first, then one look-up of their
// records, then one row per name. A name without a record gets a substitute text instead, which
// tells why nothing was found.
void TForm1::frm1_btn4_AktuellClick(QObject*) {
    const int modus = frm1_btn4_Aktuell->takeTag();
    std::optional<common::db::Sanduhr> sanduhr;
    // Held in an optional so that a Tag other than 0 runs without the hourglass; when set, it
    // lasts until the method is left, by the early return too.
    if (modus == 0) sanduhr.emplace();
    vcl::TStringGrid* grid = frm1_grd4_Zuordnung;
    try {
        // The grid is hidden while its rows change and starts again with the heading and one
        // placeholder row, so rows of the previous order cannot remain. Without an order it stays
        // hidden.
        grid->hide();
        grid->setRowCount(2);
        grid->setCell(0, 1, kZuordnungLeer);
        const QString auftrag = frm1_grd2_Auftrag->Cells(1, 0);
        if (auftrag.isEmpty()) return;

        const QStringList namen = ZuordnungMitarbeiter(auftrag);
        if (oDebug) {
            QString l = QStringLiteral(" / ") + common::FeldTrimmed(auftrag, feld::Annahme) + QStringLiteral(" / ") +
                        common::FeldTrimmed(auftrag, feld::Zugeordnet) + QStringLiteral(" / ");
            vcl::MsgBox(QStringLiteral("Zugeordnete Mitarbeiter im Reiter 'Zugeordnet':\r\r") +
                            l.replace(QStringLiteral(" / "), QStringLiteral("|")),
                        zProgramm);
        }

        // one look-up for every name
        QHash<QString, QString> gefunden;
        // What a name without a record shows; each branch below sets it to its own reason.
        QString ersatz;
        if (oLaptopMode) {
            ersatz = Ersatz(QStringLiteral("<Laptopmodus: keine Daten gefunden?>"));
            // Laptop mode searches the employee records already loaded and sends no query.
            gefunden = MitarbeiterNachName(GeladeneMitarbeiter());
        } else {
            // Stands when no connection comes about; once the query has run, its outcome replaces
            // it.
            ersatz = Ersatz(QStringLiteral("<kein DB Connect>"));
            if (!namen.isEmpty() && DatenbankVerbunden(*this)) {
                const QString sql = ZuordnungAbfrage(lzBank, namen);
                QStringList records;
                const QString ergebnis = common::DB_TabelleLesen(66, 1, sql, QString(), &records);
                if (oDebug)
                    vcl::MsgBox(QStringLiteral("zMaske:\r") + sql + QStringLiteral("\r\rRückgabe von SQL in zData:\r") +
                                    records.join(u'\n'),
                                zProgramm);
                // A failed read and a successful read that lacks a name show different texts.
                // After a failure the look-up stays empty, so each row carries the error text.
                ersatz = common::IstLeseFehler(ergebnis) ? kDbFehler : kKeineDaten;
                if (!common::IstLeseFehler(ergebnis)) gefunden = MitarbeiterNachName(records);
            }
        }
        // the first row is the acceptor's unless the order has none
        const bool mitAnnahme = !common::FeldTrimmed(auftrag, feld::Annahme).isEmpty();
        // The grid has two rows here, enough for the first name; from the second on it grows by
        // one row per name, for k = 1 from 2 to 3. The acceptor test needs mitAnnahme besides k ==
        // 0, because without an acceptor the first name is already an assigned one.
        for (int k = 0; k < namen.size(); ++k) {
            if (grid->RowCount() <= k + 1) grid->setRowCount(k + 2);
            grid->setCell(0, k + 1,
                          ZuordnungZeile(k + 1, namen[k], gefunden.value(namen[k].toLower(), ersatz), k == 0 && mitAnnahme));
        }
        grid->show();
        const int n = grid->RowCount() - 1;
        frm1_lbl4_Info->setCaption(QStringLiteral("Zuordnungen für aktuellen Auftrag (") + QString::number(n) +
                                   QStringLiteral("):"));
        frm1_lbl4_Zaehler->setCaption(QString::number(n));
        frm1_lbl4_Zaehler->show();
        frm1_lblTab4->show();
    } catch (const std::exception& e) {
        grid->show();
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn4_AktuellClick()"));
    }
}

// Runs for each cell that is painted: ZuordnungZelle works out the look of column ACol from the
// row's record in column 0, and GitterZelleMalen paints it. Exceptions end here in a message,
// since they must not pass through Qt's painting.
void TForm1::frm1_grd4_ZuordnungDrawCell(QObject*, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    try {
        const GitterAnsicht a{false, oZeilenGrZugeordnet, oGitterZugeordnet, oDebug};
        const GitterZelle z = ZuordnungZelle(a, frm1_grd4_Zuordnung->Cells(0, ARow), ARow, ACol, Selected, Rect.width(),
                                             Rect.height());
        GitterZelleMalen(Canvas, Rect, z, frm1_imgSymbole);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd4_ZuordnungDrawCell()"));
    }
}

}  // namespace kortavel
