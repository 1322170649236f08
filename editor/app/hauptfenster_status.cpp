// Page 1 "Status" (the main status log and the database overview) and page 7
// "DB Benutzer" (the server's accounts, read over the second connection).

#include "editor/app/chrome.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/dialogs/optionshaken.h"
#include "editor/data/db_dbank.h"
#include "editor/data/exportieren.h"

#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"

#include <QPainter>
#include <exception>

namespace pelsamo {

// Wires and runs the log page with its database overview and the page that lists the server's
// accounts. StatusSeitenVerbinden attaches the handlers; a click on frm1_btn8_Auslesen then builds
// the SELECT here, has DB_BenutzerFunktionen read into the grid, and sets caption and icons from
// the row count. The grid leaves its cell painting to frm1_grd8_BenutzerDrawCell, which works from
// the text in column 0 and the frame options. Both pages log into frm1_rtf1_Status, which
// PageLogSichern can write to a file.
QString BenutzerAbfrage(const QString& datenbank, const QString& tabelle, const QString& hochkomma) {
    // Account names and hosts only: the password column is never read.
    return QStringLiteral("SELECT User, Host FROM ") + vcl::SqlIdent(datenbank, hochkomma) + u'.' +
           vcl::SqlIdent(tabelle, hochkomma);
}

void TForm1::StatusSeitenVerbinden() {
    frm1_btn8_Auslesen->OnClick = vcl::method(this, &TForm1::frm1_btn8_AuslesenClick);
    frm1_btn8_Standard->OnClick = vcl::method(this, &TForm1::frm1_btn8_StandardClick);
    frm1_clb8_Optionen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb8_OptionenClickCheck);
    // With default drawing off, a cell shows just what OnDrawCell paints, so the handler has to be
    // set along with this.
    frm1_grd8_Benutzer->DefaultDrawing = false;
    frm1_grd8_Benutzer->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm1_grd8_BenutzerDrawCell(c, r, p, rect, sel);
    };
    frm1_grd8_Benutzer->setCell(0, 1, QStringLiteral("||"));
    auto geaendert = vcl::method(this, &TForm1::frm1_cb2_DatenbankChange);
    frm1_ed8_Datenbank->OnChange = geaendert;
    frm1_ed8_Tabelle->OnChange = geaendert;
    frm1_img8_Optionen->OnClick = [this](QObject*) { frm1_clb8_Optionen->setVisible(!frm1_clb8_Optionen->isVisible()); };
    frm1_img8_Schere->OnClick = vcl::method(this, &TForm1::frm1_img8_SchereClick);
    frm1_img8_Export->OnClick = [this](QObject*) {
        Exportieren(1, 1, 0, QStringLiteral("MySQL-Benutzer"), QString(), frm1_grd8_Benutzer);
    };
    // Clearing and exporting make sense with accounts in the grid, so both icons stay hidden until
    // a read finds rows.
    frm1_img8_Schere->setVisible(false);
    frm1_img8_Export->setVisible(false);

    frm1_img1_Infos->OnClick = vcl::method(this, &TForm1::frm1_img1_InfosClick);
    frm1_clb1_Optionen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb1_OptionenClickCheck);
    frm1_img1_Optionen->OnClick = [this](QObject*) { frm1_clb1_Optionen->setVisible(!frm1_clb1_Optionen->isVisible()); };
    frm1_img1_Schere->OnClick = [this](QObject*) { frm1_rtf1_Status->Clear(); };
    frm1_img1_Export->OnClick = [this](QObject*) {
        if (!common::SicherheitEditor(1, 56)) return;
        RtfAnBetrachter(frm1_rtf1_Status, QStringLiteral("Export_Datenbank_Status.rtf"));
    };
    frm1_img1_LogSichern->OnClick = vcl::method(this, &TForm1::frm1_img1_LogSichernClick);
}

void TForm1::frm1_btn8_AuslesenClick(QObject*) {
    try {
        frm1_clb8_Optionen->setVisible(false);
        if (!common::SicherheitEditor(1, 50)) return;
        QString db = frm1_ed8_Datenbank->Text().trimmed();
        QString t = frm1_ed8_Tabelle->Text().trimmed();
        // Empty fields fall back to mysql.user. The names are written back into the fields, so the
        // page shows which table was really asked.
        if (db.isEmpty()) db = QStringLiteral("mysql");
        if (t.isEmpty()) t = QStringLiteral("user");
        frm1_ed8_Datenbank->setText(db);
        frm1_ed8_Tabelle->setText(t);
        DB_BenutzerFunktionen(1, QString(), BenutzerAbfrage(db, t, zHochkomma), frm1_grd8_Benutzer, frm1_rtf1_Status);
        // The heading row is not an account: a grid of 4 rows gives the caption "Benutzerdaten
        // (3):" and shows both icons.
        const int d = frm1_grd8_Benutzer->RowCount() - 1;
        frm1_lbl8_Titel->setCaption("Benutzerdaten (" + QString::number(d) + "):");
        frm1_img8_Schere->setVisible(d > 0);
        frm1_img8_Export->setVisible(d > 0);
        frm1_clb8_Optionen->setVisible(false);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn8_AuslesenClick", e);
    }
}

void TForm1::frm1_btn8_StandardClick(QObject*) {
    frm1_ed8_Datenbank->setText(QStringLiteral("mysql"));
    frm1_ed8_Tabelle->setText(QStringLiteral("user"));
    frm1_btn8_Auslesen->setFocus();
}

void TForm1::frm1_clb8_OptionenClickCheck(QObject*) {
    try {
        // A true result ends the handler here; otherwise the options are up to date and the grid
        // is repainted with them.
        if (OptionenAbgleichen(frm1_clb8_Optionen, {&oRahmenSBenutzer, &oRahmenZBenutzer, &oZeileOddBenutzer}, 99))
            return;
        frm1_grd8_Benutzer->viewport()->update();
    } catch (const std::exception& e) {
        HandlerFehler("frm1_clb8_OptionenClickCheck", e);
    }
}

void TForm1::frm1_grd8_BenutzerDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    vcl::TStringGrid* g = frm1_grd8_Benutzer;
    if (Rect.width() <= 0 || Rect.height() <= 0) return;
    const GitterAnsicht ansicht{oRahmenSBenutzer, oRahmenZBenutzer, oZeileOddBenutzer, 0, false};
    // The cell's text comes from column 0 of the heading row and of its own row, not from the cell
    // at ACol. Code that fills this grid therefore has to put the row's text into column 0, as the
    // "||" of an empty row does.
    const ZellBild z = BenutzerZelle(ACol, ARow, g->Cells(0, 0), g->Cells(0, ARow), Selected, oDebug, ansicht);
    ZelleMalen(Canvas, Rect, z);
    if (z.markiert) {
        Canvas->setPen(QColor(128, 0, 0));
        Canvas->setBrush(Qt::NoBrush);
        // A one-pixel pen draws an outline one pixel wider and higher than its rectangle. A cell
        // of 80 x 20 is therefore framed as 79 x 19, which keeps the right and bottom edges inside
        // the cell.
        Canvas->drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

void TForm1::frm1_img8_SchereClick(QObject*) {
    frm1_grd8_Benutzer->setRowCount(2);
    frm1_grd8_Benutzer->setCell(0, 1, QStringLiteral("||"));
    // The count is written out as 0 because the emptied grid keeps a placeholder row below the
    // heading: RowCount() - 1 would give 1 here.
    frm1_lbl8_Titel->setCaption(QStringLiteral("Benutzerdaten (0):"));
    frm1_img8_Schere->setVisible(false);
    frm1_img8_Export->setVisible(false);
}

void TForm1::frm1_img1_InfosClick(QObject*) {
    try {
        if (!common::SicherheitEditor(1, 42)) return;
        frm1_clb1_Optionen->setVisible(false);
        if (!common::DB_ConnectPruefen(0)) return;
        common::db::Sanduhr sanduhr;
        vcl::TRichEdit* log = frm1_rtf1_Status;
        LogZeile(log, 0, kBlau, QStringLiteral(" "));
        LogZeile(log, 100, kBlau, QStringLiteral("\tLese Datenbankinformationen aus..."));
        LogZeile(log, 100, kNavy, "\tDB Bank\t" + zDatenbank);
        LogZeile(log, 100, kNavy, "\tDB Host\t" + zDatabase);
        LogZeile(log, 100, kNavy, "\tDB Name\t" + zBankname);
        // lzBank may be null; the line then appears with an empty user name.
        LogZeile(log, 100, kNavy, "\tBenutzer\t" + (lzBank ? lzBank->UserName : QString()));
        DB_DBank_Lesen(1, 1, QString(), log);
        LogZeile(log, 0, kBlau, QStringLiteral(" "));
        LogZeile(log, 101, kBlau, QStringLiteral("\tDatenbankinformationen Ende."));
    } catch (const std::exception& e) {
        // A failure while reading the overview ends in a message of its own that points to the
        // 'Verwaltung' page, instead of going through HandlerFehler.
        vcl::MsgBox(QString::fromLocal8Bit(e.what()) + "\r\r" + "Benutzen Sie den Reiter 'Verwaltung', um die Datenbank \r" +
                        "neu aufzubauen bzw. zu reorganisieren.",
                    QStringLiteral("TForm1::frm1_img1_InfosClick()"));
    }
}

void TForm1::frm1_clb1_OptionenClickCheck(QObject*) {
    try {
        OptionenAbgleichen(frm1_clb1_Optionen, {&oWordWrapAnzeige}, 99);
        frm1_rtf1_Status->setWordWrap(oWordWrapAnzeige);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_clb1_OptionenClickCheck", e);
    }
}

void PageLogSichern(vcl::TRichEdit* log, vcl::TPageControl* reiter, int seite, const LogSicherung& s) {
    const QString datei = vcl::services().SaveFileName(s.dialogTitel, s.vorschlag, s.filter);
    // A cancelled dialog and a bare extension both count as no file: ".rtf" has 4 characters and
    // is dropped, "a.rtf" has 5 and is saved.
    if (datei.size() <= 4) return;
    common::db::Sanduhr sanduhr;
    vcl::ProcessMessages();
    reiter->setActivePageIndex(seite);
    QString fehler;
    // The file is written before the two closing log lines are added, so the saved log does not
    // contain the note about its own saving.
    if (!log->SaveToFile(datei, &fehler)) {
        // The busy cursor ends before the message box, which waits for the user.
        sanduhr.aus();
        vcl::MsgBox(fehler, QStringLiteral("Sichern nicht möglich"), vcl::mbIconWarning);
        return;
    }
    vcl::MsgBox(s.meldung + "\r\r=> " + datei, QString());
    LogZeile(log, 0, kGrau, QStringLiteral(" "));
    LogZeile(log, 100, kGrau, s.logText + datei);
}

void TForm1::frm1_img1_LogSichernClick(QObject*) {
    try {
        // The values are positional and must keep the field order of LogSicherung: dialog title,
        // suggested file, filter, message, log text. zBerichtePfad is joined without a separator,
        // so it has to end with its own.
        PageLogSichern(frm1_rtf1_Status, frm1_tabReiter, 1,
                       {QStringLiteral("Loganzeige sichern"),
                        zBerichtePfad + common::ZeitStempelEditor(10) + " Loganzeige " + frm1_cb2_Database->Text() +
                            QStringLiteral(".rtf"),
                        QStringLiteral("Logbuchdateien (*.rtf)"),
                        QStringLiteral("Aktuelle Logbuchanzeige in Datei gesichert."),
                        QStringLiteral("\tSttausmeldungen gesichert => ")});
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img1_LogSichernClick", e);
    }
}

}  // namespace pelsamo
