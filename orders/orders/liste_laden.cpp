// Loading the order list: the whole table (or one employee's orders) in the
// chosen sort order, sample orders when there is no database, and the order
// shown before selected again afterwards.

#include <QFileInfo>
#include <array>
#include <exception>

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/db_fehlerlage.h"
#include "common/db_liste.h"
#include "common/db_protokoll.h"
#include "common/serverzeit.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/signalende.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

constexpr int kHellgelb = 15663103;

// Why a load failed, in words for the user.
QString LadeGrund(const QString& grund) {
    const QString hinweis = common::db::FehlerlageHinweis(0, grund);
    if (!hinweis.isEmpty()) return hinweis;
    return grund.isEmpty() ? QString() : QStringLiteral("Die Datenbank meldet einen Fehler:\r\r") + common::db::ServerGrund(0, grund);
}

// Whether the active filter term leaves the row out, whatever its status.
bool VomFilterVerborgen(const TForm1& f, const QString& record) {
    if (f.zFilterText.isEmpty() || f.zFilterText == kKeinFilter) return false;
    std::array<bool, 9> alle;
    alle.fill(true);
    return !ZeileBewerten(record, f.lzStatus, alle, f.zFilterText, f.iFilterBer).sichtbar;
}

// A failed load is said whatever the error-box switch says, and the list that
// was shown stays.
void ListeNichtGeladen(TForm1& f, vcl::TStringGrid* grid, const QString& grund) {
    const QString stempel = common::ZeitStempel(12);
    f.frm1_proBalken->setPosition(0);
    grid->show();
    grid->ZeichnenFortsetzen();
    f.unsetCursor();
    f.frm1_btn1_Aktuell->setEnabled(true);
    f.frm1_stbStatus->Panels(0).setText(" Liste NICHT aktualisiert: " + stempel);
    f.frm1_stbStatus->Repaint();
    const QString gespeichert = common::db::GespeichertVorweg();
    const QString kopf = gespeichert.isEmpty()
                             ? QStringLiteral("Die Auftragsliste konnte nicht geladen werden.\r\r")
                             : gespeichert + QStringLiteral("Die Auftragsliste konnte danach nicht neu gelesen werden.\r\r");
    vcl::MsgBox(kopf + common::db::Maskiert(LadeGrund(grund)) + "\r\rEs wird weiter die zuletzt geladene Liste angezeigt.",
                "Aufträge laden", vcl::mbOK | vcl::mbIconWarning);
}

}  // namespace

namespace {

// The order of a row clicked whose order the change timer has not loaded yet
// (not one a reload picked itself), else none.
QString GeklickteNummer(const TForm1& f) {
    const vcl::TStringGrid* liste = f.frm1_grd1_Liste;
    const int zeile = liste->Row();
    if (!f.frm1_tmrWechsel->Enabled() || f.frm1_tmrWechsel->Tag != 0 || zeile == liste->Tag || zeile < 1 ||
        zeile >= liste->RowCount())
        return {};
    QString puffer;
    return ListenNummer(liste, zeile, puffer).toString();
}

}  // namespace

QString ZielAuftragNummer(const TForm1& f) {
    const QString geklickt = GeklickteNummer(f);
    return geklickt.isEmpty() ? f.frm1_lblAuftragNr->Caption() : geklickt;
}

int GezeigterAuftragZeile(TForm1& f, int* ersteSichtbare) {
    vcl::TStringGrid* grid = f.frm1_grd1_Liste;
    const QString& nummer = f.zAuftragNrAktuell;
    QString puffer;
    const auto gefunden = [&](int r) {
        // shown even when the status view hid it; a filter that leaves it out
        // keeps it out, so a term matching nothing shows no row
        if (f.oListeLast && !VomFilterVerborgen(f, grid->Cells(0, r))) grid->setRowHeight(r, grid->DefaultRowHeight());
        return r;
    };
    // a list read again mostly holds the order where the current row was: no
    // search through the rows before it (order numbers are unique)
    const int bisher = grid->Row();
    if (!nummer.isEmpty() && bisher >= 1 && bisher < grid->RowCount() && ListenNummer(grid, bisher, puffer) == nummer)
        return gefunden(bisher);
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (!nummer.isEmpty() && ListenNummer(grid, r, puffer) == nummer) return gefunden(r);
        if (!ersteSichtbare) continue;
        if (*ersteSichtbare < 0 && grid->RowHeights(r) > 0) *ersteSichtbare = r;
        // with no order shown before, the first visible row is all that is looked for
        if (nummer.isEmpty() && *ersteSichtbare > 0) break;
    }
    return -1;
}

ListeNeuLesen::ListeNeuLesen(TForm1& f) : f_(f), geklickt_(GeklickteNummer(f)) {
    if (f_.frm1_tmrWechsel->Enabled() && f_.frm1_tmrWechsel->Tag == 0) {
        zeileWartete_ = true;
        f_.frm1_tmrWechsel->setEnabled(false);
    }
}

ListeNeuLesen::~ListeNeuLesen() {
    // no row selected (a failed read, a failure): the load that waited goes on as before
    if (zeileWartete_ && !gewaehlt_) {
        f_.frm1_tmrWechsel->Tag = 0;
        f_.frm1_tmrWechsel->setEnabled(true);
    }
}

void ListeNeuLesen::Gewaehlt(int zeile, bool darf) {
    gewaehlt_ = true;
    vcl::TStringGrid* liste = f_.frm1_grd1_Liste;
    QString puffer;
    const QStringView nummer = ListenNummer(liste, zeile, puffer);
    // the row clicked before keeps its aim through the next reload too; any other
    // is the reload's own pick, no click aimed at it
    liste->Tag = !geklickt_.isEmpty() && nummer == geklickt_ ? 0 : zeile;
    // the load that waited, now at the row's place in the list read
    if (!darf || (!zeileWartete_ && nummer == f_.frm1_lblAuftragNr->Caption())) return;
    f_.frm1_tmrWechsel->Tag = 0;
    f_.frm1_tmrWechsel->setEnabled(true);
}

int TForm1::Aktualisieren(int modus, int ersteSpalte, int absteigend, const QString& spalte, vcl::TStringGrid* grid) {
    (void)modus;  // every caller loads the list (mode 100; 0 the same)
    try {
        frm1_btn1_Aktuell->setEnabled(false);
        iProBalkenSchritt = 1;
        setCursor(Qt::WaitCursor);
        vcl::ProcessMessages();

        const QString mitarbeiter = frm1_cbMitarbeiter->Text();
        frm1_lblMdtInfo->setHint(mitarbeiter);
        frm1_cbMitarbeiter->setText(mitarbeiter);

        // The grid keeps showing the list it had and draws nothing while it is
        // filled. The reader swaps the rows in only once the whole result has
        // arrived, so a failed load keeps the list shown.
        grid->ZeichnenAnhalten();
        const bool verbunden = frm1_stbStatus->Panels(5).Text() == QLatin1String("0");
        if (verbunden) {
            if (oDebug)
                vcl::MsgBox("Aufträge laden für Mitarbeiter zMit: " + mitarbeiter + "\r\rzMaske:\r" +
                                ListeSql(lzBank, mitarbeiter, spalte, oListeNummerZiffern),
                            "Information", vcl::mbOK | vcl::mbIconInformation);
            // every load from the database moves the start of the incoming-orders window
            const QString fensterVorher = frm1_ed8_ZeitEnde->Text();
            frm1_ed8_ZeitEnde->setText(EingangZeitText(common::ServerZeitOderJetzt(lzBank)));
            // each row's status and appointment are noted while the reader has the
            // record at hand, for the status view that follows, and the fingerprint
            // of an order with an appointment for the appointment page's check
            const StatusBytes status(lzStatus);
            const bool liste = grid == frm1_grd1_Liste;
            TerminAbdruecke& abdruecke = zListenTerminAbdruecke;
            const common::ZeilenMerkmal merkmal =
                liste ? common::ZeilenMerkmal([&status, &abdruecke](QByteArrayView roh) {
                            const quint8 m = ListenMerkmal(roh, status);
                            if (m & merkmal::kTermin) abdruecke.notieren(roh);
                            return m;
                        })
                      : common::ZeilenMerkmal();
            const auto lesen = [&] {
                if (liste) abdruecke.beginnen();
                return common::DB_TabelleLesenGeordnet(
                    ListeSql(lzBank, mitarbeiter, spalte, oListeNummerZiffern),
                    ListeSchluessel(spalte, oListeNummerZiffern), absteigend == 1, grid, merkmal,
                    liste ? &zListenMerkmale : nullptr, oListeNummerZiffern ? ListeZiffernSpalte() : QString());
            };
            QString ergebnis = lesen();
            if (ergebnis == common::kNichtNurZiffern) {
                oListeNummerZiffern = false;
                ergebnis = lesen();
            }
            if (liste) {
                zListenMerkmaleStand = grid->model()->stand();
                zListenMerkmaleStatus = lzStatus;
                // a failed read noted records the list does not hold
                abdruecke.da = !common::IstLeseFehler(ergebnis);
                abdruecke.stand = zListenMerkmaleStand;
            }
            if (common::IstLeseFehler(ergebnis)) {
                // orders that came in meanwhile are not in the list: the window stays where it was
                frm1_ed8_ZeitEnde->setText(fensterVorher);
                ListeNichtGeladen(*this, grid, common::LetzterLeseFehler());
                return 0;
            }
        }

        if (!verbunden) {
            vcl::MsgBox(QStringLiteral("Aufträge laden - keine Datenbankverbindung!?\r\r") +
                            "Es werden daher Beispieldaten eingesetzt.\r\r" +
                            "Eine Bearbeitung der Aufträge ist ohne DB Anbindung nicht möglich!",
                        "Sicherheitshinweis", vcl::mbOK | vcl::mbIconInformation);
            grid->setRowCount(2);
            grid->setCell(0, 1, QString());
            const QString datei = vcl::findFileCaseInsensitive(zProgrammPfad, kBeispielDatei);
            QStringList zeilen;
            const QStringList beispiele =
                QFileInfo::exists(datei) && vcl::ReadLines(datei, zeilen) ? BeispielAuftraege(zeilen, zUngelesen)
                                                                         : QStringList();
            if (!beispiele.isEmpty()) {
                grid->setRowCount(int(beispiele.size()) + 1);
                for (int i = 0; i < beispiele.size(); ++i) grid->setCell(0, i + 1, beispiele[i]);
                grid->show();
            } else {
                // no file, or one without orders
                grid->setCell(0, 1, QStringLiteral("|<kein Auftrag vorhanden>||"));
                grid->setRowHeight(1, grid->DefaultRowHeight());
            }
        }

        frm1_proBalken->setPosition(0);
        grid->setLeftCol(qMax(0, ersteSpalte - 1));
        frm1_lbl1_InfoAkt->setCaption("Letzte Aktualisierung: " + common::ZeitStempel(12));

        unsetCursor();
        frm1_btn1_Aktuell->setEnabled(true);

        frm1_btnStatusAkt->Tag = 1;
        frm1_btnStatusAktClick(frm1_btnStatusAkt);
        // no event pass until the new list is in place: the window is drawn once, at its end
        frm1_btnMarkieren->Tag = 0;
        frm1_btnMarkierenClick(frm1_btnMarkieren);
        return 1;
    } catch (const std::exception& e) {
        grid->show();
        grid->ZeichnenFortsetzen();
        vcl::MsgBox(QString::fromUtf8(e.what()), "Funktionen::Aktualisieren()", vcl::mbOK);
        frm1_btn1_Aktuell->setEnabled(true);
        return 0;
    }
}

void TForm1::frm1_btn1_AktuellClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_pan1_Filter->hide();
        frm1_clb1_OptListe->hide();
        if (auto* suche = findComponent<QWidget>("frm1_clbOptSuche")) suche->hide();
        frm1_btn1_Aktuell->Tag = 0;

        // the selector shows that its employee is the one loaded
        frm1_panMdtInfo->setColor(kHellgelb);
        frm1_panMdtInfo->setFontColor(vcl::clOlive);
        frm1_lblMdtInfo->setFontColor(vcl::clOlive);
        Einfaerben(frm1_cbMitarbeiter, kHellgelb, vcl::clOlive);

        if (iListeSpalte == -1) {
            iListeSpalte = 1;
            oListeSort = false;
        }
        const QString spalte = SortSpalte(zSpaltenNamen, iListeSpalte);
        zAuftragNrAktuell = ZielAuftragNummer(*this);
        ListeNeuLesen lesen(*this);

        const bool geladen = Aktualisieren(100, 0, oListeSort ? 1 : 0, spalte, frm1_grd1_Liste) == 1;
        // a read the program's end stopped: the list shown stays, the end goes on
        if (!geladen && vcl::SignalEnde()) return;

        common::Clienten(1);
        // a failed load has said so in the status bar already
        if (geladen) frm1_stbStatus->Panels(0).setText(" Liste aktualisiert: " + common::ZeitStempel(12));
        frm1_stbStatus->Repaint();
        frm1_grd1_Liste->setColCount(27);
        // no events until the order to select is in view, so the list is drawn once, at its place
        setCursor(Qt::WaitCursor);

        // the order shown before, else the first visible row, else row 1
        vcl::TStringGrid* grid = frm1_grd1_Liste;
        int ersteSichtbare = -1;
        int gewaehlt = GezeigterAuftragZeile(*this, &ersteSichtbare);
        if (gewaehlt < 0) gewaehlt = ersteSichtbare > 0 ? ersteSichtbare : 1;

        grid->setTopRow(gewaehlt);
        grid->setCurrent(0, gewaehlt);
        // the selection handler marks the order read and says whether it may load
        bool darf = false;
        frm1_grd1_ListeSelectCell(grid, 0, gewaehlt, darf);
        grid->show();
        grid->ZeichnenFortsetzen();
        unsetCursor();
        vcl::ProcessMessages();
        grid->show();
        frm1_tmrWechsel->setEnabled(darf);
        lesen.Gewaehlt(gewaehlt, darf);
        if (oPruefen) frm1_btn5_AktuellClick(frm1_btn5_Aktuell);
    } catch (const std::exception& e) {
        frm1_grd1_Liste->show();
        frm1_grd1_Liste->ZeichnenFortsetzen();
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btn1_AktuellClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
