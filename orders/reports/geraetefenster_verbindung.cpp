// The device link's connect toggle, its layout reads, the search and the
// handling of a link that fails (refused access, a server that went away).

#include <exception>

#include "common/pipefeld.h"
#include "common/dateipipe.h"
#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/gridfunktionen.h"
#include "common/db_zwei.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/geraetefenster.h"
#include "orders/reports/geraetefenster_suche.h"
#include "platform/db.h"

namespace kortavel {

namespace {

// Shown by NichtAktivMelden, either alone or with a reason appended. It ends without a line break,
// because the appended part brings its own blank line.
const QString kNichtAktiv = QStringLiteral(
    "Die Datenbankanbindung ist nicht aktiv!?\r\r"
    "Benutzen Sie den Reiter 'Konfiguration' zum Einstellen.\r\r"
    "Lesen Sie im Handbuch das Kapitel 'Einrichten von MySQL'.\r\r"
    "Ohne Datenbankanbindung und der Software 'Tavrin_Quendra'\r"
    "ist diese Funktion nicht möglich.");

// Flags go into the link record as "-1" and "0", not as "1" or "true".
QString Bool(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// Why the second connection failed, in words a user can act on, with the server's own text.
QString LinkGrund() {
    // An empty result means that no reason is known. NichtAktivMelden and VerbindungVerloren then
    // leave out their "Grund" part, so a missing main window or connection needs no handling
    // there.
    const vcl::TSQLConnection* bank = Form1 ? Form1->lzBankB : nullptr;
    const vcl::TSQLQuery* q = Form1 ? Form1->lzQueryB : nullptr;
    if (!bank) return QString();
    unsigned nummer = bank->LastErrorNumber();
    QString text = bank->LastError();
    // The connection's own error counts first. The query's error replaces it when the connection
    // is up (so a statement failed), when the connection has no text, or when the query met a
    // connection loss. It must bring a text of its own, and number and text are replaced together,
    // so they never come from two different errors. A refused login leaves the link unconnected
    // with a text, and without a connection loss in the query that text stays.
    if (bank->Connected() || text.isEmpty() || (q && q->LastErrorNumber() && vcl::TSQLConnection::IsConnectionLoss(q->LastErrorNumber()))) {
        if (q && !q->LastError().isEmpty()) {
            nummer = q->LastErrorNumber();
            text = q->LastError();
        }
    }
    return common::db::ServerGrund(nummer, text);
}

}  // namespace

// Builds the link's access data as one pipe record with a separator at both ends. The fields carry
// no names, so their order is the format: a field added or moved here changes the meaning of those
// behind it. Form1 has to exist.
QString TForm5::LinkParameter() const {
    return u'|' + Form1->zDatenbank + u'|' + zLinkHost + u'|' + zLinkBankname + u'|' + Bool(oLinkCompress) + u'|' +
           Bool(Form1->oLoginManu) + u'|' + Bool(oLinkEncrypted) + u'|' + zLinkBenutzer + u'|' + zLinkPasswort + u'|';
}

// A toggle: an open link is closed, otherwise Verbinden tries to open one. Both branches only set
// oLinkAktiv, the colour and the texts. LinkZustand afterwards brings the controls in line, so it
// has to stay behind the branch.
void TForm5::frm5_img1_ConnectClick(QObject*) {
    try {
        common::db::Sanduhr sanduhr;
        frm5_rtf2_Status->Clear();
        // Lets the emptied status box be painted before the connect attempt occupies the thread.
        vcl::ProcessMessages();
        if (Form1->lzBankB && Form1->lzBankB->Connected()) {
            Form1->lzBankB->Close();
            common::TextRTF(100, vcl::RGB(255, 0, 0), 8, QStringLiteral("Arial"), 9, frm5_rtf2_Status,
                            QStringLiteral("\tDatenbank getrennt => ") + zLinkBankname);
            // Close does not touch this flag. It has to be reset by hand before LinkZustand reads
            // it.
            oLinkAktiv = false;
            frm5_stbStatus->Panels(0).setText(QStringLiteral(" Verbindung zur DB >") + zLinkBankname +
                                              QStringLiteral("< nicht aktiv - ") + common::ZeitStempel(12));
            iStatusFarbe = vcl::clYellow;
        } else {
            Verbinden();
        }
        LinkZustand();
        vcl::ProcessMessages();
    } catch (const std::exception& e) {
        AusnahmeMeldung(e, "TForm5::frm5_img2_ConnectClick()");
    }
}

// Opens the link by reading the whole device table, then loads column names and layout, or on
// failure finds the reason and closes the link. The search fields are filled in both cases, and
// the failure message comes last.
void TForm5::Verbinden() {
    const int vorgabe = frm5_img1_Connect->Tag;  // kept: every connect of this showing pre-fills again
    // Kept in the member because frm5_btn3_AnfrageClick runs its searches with this same record.
    // Changed access data therefore reaches the searches only through a new connect.
    zLinkParameter = LinkParameter();
    const QString alle = QStringLiteral("SELECT * FROM geraete");
    // With a grid as target the rows go there. The calls without one leave their result in the
    // caption of frm5_lb1_DBDaten, which the next call may overwrite, so it is read straight after
    // each call.
    const auto zwei = [this](int modus, const QString& sql, const QString& tabelle, QObject* ziel) {
        return common::DB_BankZweiDirekt(modus, zLinkParameter, sql, tabelle, ziel, frm5_rtf2_Status, frm5_stbStatus,
                                         frm5_lb1_DBDaten);
    };
    // This read is the connection test as well: the link counts as active only if the server is
    // reached and table `geraete` can be read.
    oLinkAktiv = zwei(11, alle, QStringLiteral("geraete"), frm5_grd5_Liste);
    QString grund;
    if (oLinkAktiv) {
        iStatusFarbe = vcl::clLime;
        zwei(42, alle, QStringLiteral("geraete"), nullptr);
        // Saved before the layout reads below reuse the label. GeraeteSpalten later cuts this
        // record into the column names that the search accepts.
        zGeraeteFelder = frm5_lb1_DBDaten->Caption();
        frm5_lb1_DBFelder->setCaption(zGeraeteFelder);
        // Fetches one layout row from table `felder` and strips the number heading and the row's
        // own name, so that only the layout values remain: "|Geraete_Titel|A|B|" becomes "|A|B|".
        // The name goes into the statement as it is, so pass fixed literals only.
        const auto layout = [&](const QString& name) {
            zwei(51, QStringLiteral("SELECT * FROM felder WHERE Bezeichnung='") + name + QStringLiteral("' LIMIT 1"),
                 QStringLiteral("felder"), nullptr);
            return frm5_lb1_DBDaten->Caption()
                .replace(QStringLiteral("|Nr.|"), QStringLiteral("|"))
                .replace(u'|' + name + u'|', QStringLiteral("|"));
        };
        const QString titel = layout(QStringLiteral("Geraete_Titel"));
        const QString breiten = layout(QStringLiteral("Geraete_Breite"));
        common::FeldDaten(12, 0, titel, breiten, QString(), frm5_grd5_Liste);
        common::FeldDaten(12, 0, titel, QStringLiteral("|90|600|"), QString(), frm5_grd4_Daten);
        // Puts the entry for all columns in front of the headings: "|A|B|" becomes "|[Alle
        // Bereiche]|A|B|". Entry 0 thus means every column and entry n the n-th one, which is how
        // GeraeteSucheSql reads its area. The headings must therefore stand in the order of the
        // table's columns. The FeldDaten call for frm5_grd4_Daten has to come first, as the
        // headings are read back from that grid.
        const QString bereiche = QStringLiteral("|[Alle Bereiche]") + frm5_grd4_Daten->Cells(0, 0)
                                                                          .replace(QStringLiteral("|Nr.|"), QStringLiteral("|"))
                                                                          .replace(QStringLiteral("|Geraete_Titel|"), QStringLiteral("|"));
        QStringList eintraege;
        // The list has 23 entries, numbered 00 to 22, however many headings there are. An entry
        // with no column behind it can be chosen, but GeraeteSucheSql then returns no statement
        // and the search reports the area as not present.
        for (int i = 1; i <= 23; ++i)
            eintraege << QStringLiteral("%1  %2")
                             .arg(i - 1, 2, 10, QLatin1Char('0'))
                             .arg(common::FeldRoh(bereiche, i).trimmed());
        for (vcl::TComboBox* c : {frm5_cb3_Bereich, frm5_cb3_BereichI}) {
            c->setItems(eintraege);
            c->setItemIndex(0);
        }
    } else {
        // Has to run before Close, because LinkGrund decides by the connection's state whether the
        // query's error is the one to show.
        grund = LinkGrund();
        // a half-open link (server reached, table refused) is closed, so the
        // next connect uses the access data then given
        if (Form1->lzBankB) Form1->lzBankB->Close();
        iStatusFarbe = vcl::clYellow;
        frm5_stbStatus->Panels(0).setText(QStringLiteral(" Verbindung zur DB >") + zLinkBankname +
                                          QStringLiteral("< nicht aktiv - ") + common::ZeitStempel(12));
    }
    // The search click recognises "<Suchbegriff>" as nothing entered, so a new wording has to be
    // changed there too.
    frm5_ed3_Begriff->setText(QStringLiteral("<Suchbegriff>"));
    frm5_ed3_BegriffI->setText(QStringLiteral("<Inventarnummer>"));
    // Tag 1 or 2 names the order grid whose subject (field 9) and inventory number (field 24)
    // become the search terms. This also happens after a failed connect. A grid that does not
    // exist yields an empty record.
    if (vorgabe == 1 || vorgabe == 2) {
        const vcl::TStringGrid* quelle = vorgabe == 1 ? Form1->frm1_grdAuftrag : Form1->frm1_grd2_Auftrag;
        const QString auftrag = quelle ? quelle->Cells(1, 0) : QString();
        const QString betreff = common::FeldRoh(auftrag, 9).trimmed();
        const QString inventar = common::FeldRoh(auftrag, 24).trimmed();
        if (Form1->oDebug)
            vcl::MsgBox(QStringLiteral("Inhalt Betreff: ") + betreff + QStringLiteral("\r\rzData:\r") + auftrag.left(100) +
                            QStringLiteral("..."),
                        QStringLiteral("Information"), vcl::mbOK);
        // After a failed connect the boxes may never have been filled, so each index is set only
        // if it exists: index 1 needs two entries, index 3 needs four.
        if (frm5_cb3_Bereich->ItemCount() > 1) frm5_cb3_Bereich->setItemIndex(1);
        if (frm5_cb3_BereichI->ItemCount() > 3) frm5_cb3_BereichI->setItemIndex(3);
        frm5_ed3_Begriff->setText(betreff);
        frm5_ed3_BegriffI->setText(inventar);
    }
    // The terms are already in place when the message appears. Buttons and panels follow after it,
    // when the caller runs LinkZustand.
    if (!oLinkAktiv) NichtAktivMelden(grund);
}

void TForm5::NichtAktivMelden(const QString& grund) {
    vcl::MsgBox(grund.isEmpty() ? kNichtAktiv : kNichtAktiv + QStringLiteral("\r\rGrund: ") + grund,
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

// Derives the look of the window from oLinkAktiv alone. Code that changes the flag has to call
// this afterwards, or the search buttons and the symbol keep showing the old state.
void TForm5::LinkZustand() {
    // Two neighbouring images are needed, the first for a closed link and the next for an open
    // one. With iSymbolConnect at 4 the list must hold at least 6 images, since index 5 is used as
    // well.
    if (Form1->frm1_imgSymbole && Form1->frm1_imgSymbole->Count() > Form1->iSymbolConnect + 1)
        frm5_img1_Connect->setImage(Form1->frm1_imgSymbole, Form1->iSymbolConnect + (oLinkAktiv ? 1 : 0));
    frm5_tabReiter->update();
    frm5_ed3_SQL->setVisible(oLinkAktiv);
    frm5_lbl3_SQL->setVisible(oLinkAktiv);
    frm5_pan3_Info->setVisible(!oLinkAktiv);
    frm5_btn3_Anfrage->setEnabled(oLinkAktiv);
    frm5_btn3_AnfrageI->setEnabled(oLinkAktiv);
    frm5_stbStatus->update();
    frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
}

// Ends the link after a search for which DB_BankZweiDirekt returned false, whatever the cause, so
// a refused statement also requires a new connect. The reason is fetched before Close, and the
// controls are updated before the message box opens.
void TForm5::VerbindungVerloren() {
    const QString grund = LinkGrund();
    if (Form1->lzBankB) Form1->lzBankB->Close();
    oLinkAktiv = false;
    iStatusFarbe = vcl::clYellow;
    frm5_stbStatus->Panels(0).setText(QStringLiteral(" Verbindung zur DB >") + zLinkBankname +
                                      QStringLiteral("< nicht aktiv - ") + common::ZeitStempel(12));
    common::TextRTF(100, vcl::RGB(255, 0, 0), 8, QStringLiteral("Arial"), 9, frm5_rtf2_Status,
                    QStringLiteral("\tDatenbank getrennt => ") + zLinkBankname);
    LinkZustand();
    vcl::MsgBox(QStringLiteral("Die Anfrage an die Datenbank '") + zLinkBankname +
                    QStringLiteral("' ist fehlgeschlagen; die Anbindung wurde getrennt.\r\r") +
                    (grund.isEmpty() ? QString() : QStringLiteral("Grund: ") + grund + QStringLiteral("\r\r")) +
                    QStringLiteral("Verbinden Sie im Reiter 'Konfiguration' neu."),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
}

// Both search buttons share one handler. Tag 1 on the first button tells it to use the right-hand
// input fields, so it must be set directly before the call.
void TForm5::frm5_btn3_AnfrageIClick(QObject*) {
    frm5_btn3_Anfrage->Tag = 1;
    frm5_btn3_AnfrageClick(frm5_btn3_Anfrage);
}

void TForm5::frm5_btn3_AnfrageClick(QObject*) {
    try {
        const bool rechts = frm5_btn3_Anfrage->takeTag() == 1;
        vcl::TEdit* edit = rechts ? frm5_ed3_BegriffI : frm5_ed3_Begriff;
        const vcl::TComboBox* bereich = rechts ? frm5_cb3_BereichI : frm5_cb3_Bereich;
        const vcl::TComboBox* maske = rechts ? frm5_cb3_SQLI : frm5_cb3_SQL;
        const QString begriff = edit->Text();
        // Returns before the buttons are disabled, so nothing has to be restored on this path.
        if (begriff.isEmpty() || begriff.contains(QStringLiteral("<Suchbegriff>"))) {
            vcl::MsgBox(QStringLiteral("Geben Sie bitte erst einen Suchbegriff an."), QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconInformation);
            edit->SelectAll();
            edit->SetFocus();
            return;
        }
        common::db::Sanduhr sanduhr;
        // Keeps a second click from starting another search while this one is running.
        frm5_btn3_Anfrage->setEnabled(false);
        frm5_btn3_AnfrageI->setEnabled(false);
        const QStringList spalten = GeraeteSpalten(zGeraeteFelder);
        const int nr = bereich->ItemIndex();
        // Used only in the message about an empty result. It stays empty when all columns are
        // searched.
        const QString spalte = nr >= 1 && nr <= spalten.size() ? spalten[nr - 1] : QString();
        // A percent sign in the chosen mask's text switches to matching anywhere: "Drucker" is
        // then compared as '%Drucker%', otherwise as the whole value. With no entry selected the
        // index is negative and the statement comes back empty.
        const QString sql = GeraeteSucheSql(Form1->lzBankB, spalten, nr, begriff, maske->Text().contains(u'%'));
        bool gelaufen = false;
        if (sql.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Der gewählte Suchbereich ist in der Tabelle 'geraete' nicht vorhanden."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        } else {
            frm5_ed3_SQL->setText(sql);
            gelaufen = common::DB_BankZweiDirekt(11, zLinkParameter, sql, QStringLiteral("geraete"), frm5_grd5_Liste,
                                                 frm5_rtf2_Status, frm5_stbStatus, frm5_lb1_DBDaten);
            if (!gelaufen) VerbindungVerloren();
            frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
            // Row 0 holds the headings, so fewer than two rows means no match. After a failed
            // query this message is skipped, since VerbindungVerloren has already shown its own.
            if (gelaufen && frm5_grd5_Liste->RowCount() < 2) {
                vcl::MsgBox(QStringLiteral("Es konnten keine Gerätendaten zu den Vorgaben gefunden werden:\r\r") +
                                QStringLiteral("Suchbegriff \t: ") + begriff + u'\r' + QStringLiteral("Suchbereich \t: ") +
                                bereich->Text() + u'\r' + QStringLiteral("SQL Filter  \t: ") + maske->Text() +
                                QStringLiteral("\r\r") + QStringLiteral("Datenbank   \t: ") + zLinkBankname + u'\r' +
                                QStringLiteral("Tabelle DB  \t: ") + QStringLiteral("geraete") + u'\r' +
                                QStringLiteral("Tabelle Feld\t: ") + spalte + u'\r',
                            QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            } else if (gelaufen) {
                frm5_grd5_Liste->setRow(1);  // the first match, whatever row was current before
                frm5_tabReiter->setActivePageIndex(3);
                // The refresh takes its navigation from the tag, so the tag is set right before
                // the call, after the first match has been made the current row.
                frm5_btn4_Aktuell->Tag = 5;
                frm5_btn4_AktuellClick(frm5_btn4_Aktuell);
            }
        }
        // Follows oLinkAktiv instead of plain true, because VerbindungVerloren may have ended the
        // link during this search.
        frm5_btn3_Anfrage->setEnabled(oLinkAktiv);
        frm5_btn3_AnfrageI->setEnabled(oLinkAktiv);
    } catch (const std::exception& e) {
        // An exception skips the lines above, and without this the buttons would stay disabled
        // although the link is still open.
        frm5_btn3_Anfrage->setEnabled(oLinkAktiv);
        frm5_btn3_AnfrageI->setEnabled(oLinkAktiv);
        AusnahmeMeldung(e, "TForm5::frm5_btn3_AnfrageClick()");
    }
}

}  // namespace kortavel
