// Menu commands that reach beyond the pages: folders, documents and addresses
// opened with the desktop's programs, the clipboard copy of the current view,
// the connection reset, the configuration dialog and the program information.

#include "editor/app/export_seite.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/forms.h"
#include "editor/data/exportieren.h"
#include "editor/dialogs/dialogmenu.h"
#include "editor/dialogs/zwzeilen.h"

#include "common/clienten.h"
#include "common/db_connect.h"
#include "common/getrennte_werte.h"
#include "common/hilfe.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "common/taschenrechner.h"
#include "common/wertweg.h"
#include "common/zwischenablage_fenster.h"
#include "common/ziel_oeffnen.h"
#include "platform/inifile.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QUrl>
#include <exception>

namespace pelsamo {

namespace {

// Addresses of the software's maker, the local phpMyAdmin page and a neutral list of PDF readers.
const QString kInternet = QStringLiteral("https://www.velmora.de/");
const QString kSupport = QStringLiteral("support@velmora.de");
const QString kPhpMyAdmin = QStringLiteral("http://localhost/phpmyadmin/index.php");
const QString kPdfReader = QStringLiteral("https://pdfreaders.org/");

// Common way out for folders, web addresses and the mail link, so that they are all opened and
// reported alike.
void Oeffnen(const QString& ziel) { common::OeffnenOderMelden(ziel); }

// Takes column 0 of each row, where GitterText() expects the whole record with its values between
// bars. Row 0 is included because it supplies the headings; a grid without rows gives an empty
// list.
QStringList Records(const vcl::TStringGrid* g) {
    QStringList r;
    for (int i = 0; i < g->RowCount(); ++i) r.append(g->Cells(0, i));
    return r;
}

}  // namespace

// Builds a mailto link with subject and body filled in. Both texts are percent-encoded because a
// space, a line break or an "&" in the program name would otherwise break the link apart: "[Ihre
// Anfrage]" becomes "%5BIhre%20Anfrage%5D" and each "\r\n" becomes "%0D%0A". The encoded bytes are
// plain ASCII, so reading them as Latin-1 loses nothing.
QString MailAdresse(const QString& programm, const QString& version) {
    const QByteArray betreff = QUrl::toPercentEncoding(QStringLiteral("[Ihre Anfrage]"));
    const QByteArray text =
        QUrl::toPercentEncoding(programm + " (" + version + ")\r\n\r\nIhre Nachricht an uns:\r\n");
    return "mailto:" + kSupport + "?subject=" + QString::fromLatin1(betreff) + "&body=" + QString::fromLatin1(text);
}

// Turns bar-separated records into text lines with a running number in front. With ";" as
// separator and values that need no protection, "|id|farbe|" and "|7|rot|" become "Nr.;id;farbe;"
// and "1;7;rot;". Each value is followed by the separator, the last one too, and each line ends in
// "\r\n". An empty list gives an empty text.
QString GitterText(const QStringList& records, const QString& trenn, bool getragen) {
    const QString t = TrennZeichen(trenn);
    QString text;
    for (int r = 0; r < records.size(); ++r) {
        QString rec = records[r];
        // At most one bar is taken off each end, so empty values at the edge survive: "|a||"
        // becomes "a|" and splits into "a" and an empty value.
        if (rec.startsWith(u'|')) rec.remove(0, 1);
        if (rec.endsWith(u'|')) rec.chop(1);
        // Splitting an empty string would give one empty value; the test makes it none, and the
        // line then holds its number alone.
        const QStringList felder = rec.isEmpty() ? QStringList() : rec.split(u'|');
        // Record 0 is the heading row, so the index doubles as the number of the data row: record
        // 1 is numbered 1.
        QString zeile = (r == 0 ? QStringLiteral("Nr.") : QString::number(r)) + t;
        QString puffer;
        // each value whole: its bars given back, protected against the separator; a carried
        // NULL marked as the record dialog's copy marks it
        for (const QString& f : felder) {
            // toString() gives the value a string of its own, so the next pass can use puffer
            // again.
            const QString wert = common::PipeWertLesen(f, puffer).toString();
            zeile += (getragen ? ZwWert(wert, common::WertIstNull(f), t) : common::WertGeschuetzt(wert, t)) + t;
        }
        text += zeile + QStringLiteral("\r\n");
    }
    return text;
}

// Binds the menu commands, and the icons and labels that share them. It has to run after
// MenuAnlegen() and after the icons are created, since the pointers are used unchecked. It also
// reads two handlers that must already be bound by then, those of Inhalt and InstallMySQL.
void TForm1::MenuBefehleVerbinden() {
    // Captures which path field to use and not its text. The path is read at the click, so a
    // folder changed later in the session is opened correctly without binding again.
    auto ordner = [this](QString TForm1::*pfad) { return [this, pfad](QObject*) { Oeffnen(this->*pfad); }; };
    frm1_MenuDatei_Ordner_Programm->OnClick = ordner(&TForm1::zProgrammPfad);
    frm1_MenuDatei_OrdnerBericht->OnClick = ordner(&TForm1::zBerichtePfad);
    frm1_MenuDatei_OrdnerKonfig->OnClick = ordner(&TForm1::zKonfigPfad);
    frm1_MenuDatei_OrdnerKunde->OnClick = ordner(&TForm1::zKundePfad);
    frm1_MenuDatei_OrdnerTemp->OnClick = ordner(&TForm1::zTempPfad);
    frm1_MenuDatei_LogSichern->OnClick = vcl::method(this, &TForm1::frm1_img1_LogSichernClick);
    frm1_MenuDatei_ProfilSichern->OnClick = frm1_img2_ProfilSichern->OnClick =
        vcl::method(this, &TForm1::frm1_img2_ProfilSichernClick);
    frm1_MenuDatei_ProfilLaden->OnClick = frm1_img2_ProfilLaden->OnClick =
        vcl::method(this, &TForm1::frm1_img2_ProfilLadenClick);

    frm1_MenuBearbeiten_InZW->OnClick = vcl::method(this, &TForm1::frm1_MenuBearbeiten_InZWClick);
    frm1_MenuBearbeiten_ZW->OnClick = [this](QObject*) { common::ZwischenablageZeigen(this); };

    frm1_MenuDB_DBReset->OnClick = frm1_img2_DBReset->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_DBResetClick);
    frm1_lbl2_Hinweis->OnClick = vcl::method(this, &TForm1::frm1_MenuDB_DBResetClick);

    frm1_MenuZusatz_PhpMyAdmin->OnClick = [](QObject*) { Oeffnen(kPhpMyAdmin); };
    frm1_MenuZusatz_TRechner->OnClick = [this](QObject*) { common::TaschenrechnerStarten(zIniDatei); };
    // The five system items pass KeinProgramm() the Windows command each of them stands for, and
    // do not go through Oeffnen().
    frm1_MenuZusatz_Hardware->OnClick = [](QObject*) { KeinProgramm(QStringLiteral("control.exe sysdm.cpl,,2")); };
    frm1_MenuZusatz_Netzwerk->OnClick = [](QObject*) { KeinProgramm(QStringLiteral("control.exe ncpa.cpl")); };
    frm1_MenuZusatz_Software->OnClick = [](QObject*) { KeinProgramm(QStringLiteral("control.exe Appwiz.cpl")); };
    frm1_MenuZusatz_System->OnClick = [](QObject*) { KeinProgramm(QStringLiteral("control.exe Sysdm.cpl")); };
    frm1_MenuZusatz_Systemsteuerung->OnClick = [](QObject*) {
        KeinProgramm(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL"));
    };

    // The position in this array equals the group number passed on, so optionen[5] opens group 5.
    // Menu items, the toolbar icon and the special-character icons and labels all draw on these
    // six handlers.
    const vcl::Handler optionen[] = {
        [this](QObject*) { frm1_MenuKonfig_OptionenOeffnen(0); }, [this](QObject*) { frm1_MenuKonfig_OptionenOeffnen(1); },
        [this](QObject*) { frm1_MenuKonfig_OptionenOeffnen(2); }, [this](QObject*) { frm1_MenuKonfig_OptionenOeffnen(3); },
        [this](QObject*) { frm1_MenuKonfig_OptionenOeffnen(4); }, [this](QObject*) { frm1_MenuKonfig_OptionenOeffnen(5); },
    };
    frm1_MenuKonfig_OptAllgemein->OnClick = frm1_symOptionen->OnClick = optionen[0];
    frm1_MenuKonfig_OptAnzeige->OnClick = optionen[1];
    frm1_MenuKonfig_OptDrucken->OnClick = optionen[2];
    frm1_MenuKonfig_OptNetzwerk->OnClick = optionen[3];
    frm1_MenuKonfig_OptPrgStart->OnClick = optionen[4];
    frm1_MenuKonfig_OptSQL->OnClick = optionen[5];
    // The special-character icons and labels of pages 5 and 6 lead to the same group as the SQL
    // options item.
    for (vcl::TImage* i : {frm1_img5_Sonderzeichen, frm1_img6_Sonderzeichen}) i->OnClick = optionen[5];
    for (vcl::TLabel* l : {frm1_lbl5_Sonderzeichen, frm1_lbl6_Sonderzeichen}) l->OnClick = optionen[5];
    frm1_MenuKonfig_Benutzer->OnClick = vcl::method(this, &TForm1::frm1_MenuKonfig_BenutzerClick);

    frm1_MenuHilfe_StartPara->OnClick = [this](QObject*) {
        // The lookup ignores case, so a manual whose file name differs from zProgramm in capitals
        // is still found on a case-sensitive file system.
        const QString datei =
            vcl::findFileCaseInsensitive(zProgrammPfad, "Startparameter_" + zProgramm + QStringLiteral(".pdf"));
        if (!QFileInfo::exists(datei)) {
            vcl::MsgBox("Datei nicht gefunden!?\r\r=> " + datei, QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // the viewer the help uses when one is set, else the desktop's program; where
        // none takes it, the program's own PDF window shows it, as it does the manual
        const common::HilfeProgramm hilfe = common::HilfeDesProgramms();
        // The order of the two tests matters: the desktop is asked only when no viewer is set, and
        // a successful start ends the command. A set viewer skips this line and goes straight to
        // PdfOeffnen().
        if (hilfe.pdfProgramm.trimmed().isEmpty() && vcl::services().OpenDocument(datei)) return;
        QString aufruf;
        common::PdfOeffnen(hilfe, datei, 1, aufruf);
    };
    frm1_MenuHilfe_PDFReader->OnClick = [](QObject*) { Oeffnen(kPdfReader); };
    frm1_MenuHilfe_Internet->OnClick = [](QObject*) { Oeffnen(kInternet); };
    frm1_MenuHilfe_Email->OnClick = vcl::method(this, &TForm1::frm1_MenuHilfe_EmailClick);
    frm1_MenuHilfe_Information->OnClick = vcl::method(this, &TForm1::frm1_MenuHilfe_InformationClick);
    // Takes the handler the menu item has at this moment. Were Inhalt bound later, the icon would
    // keep an empty handler; the same holds for frm1_img1_InstallMySQL below.
    frm1_symHilfe->OnClick = frm1_MenuHilfe_Inhalt->OnClick;
    frm1_img1_InstallMySQL->OnClick = frm1_MenuHilfe_InstallMySQL->OnClick;
    // The two export icons differ only in the list they hand over, databases here and tables
    // below.
    frm1_img2_ExportDB->OnClick = [this](QObject*) { Exportieren(6, 20, 0, QString(), QString(), frm1_lb2_DBanken); };
    frm1_img2_ExportT->OnClick = [this](QObject*) { Exportieren(6, 20, 0, QString(), QString(), frm1_lb2_Tabellen); };
}

void TForm1::frm1_MenuBearbeiten_InZWClick(QObject*) {
    try {
        const int seite = frm1_tabReiter->ActivePageIndex();
        if (oDebug) setCaption("Aktueller Tab: " + QString::number(seite));
        QString text;
        // Goes by page index, which does not match the numbers in the control names: page 2 shows
        // frm1_rtf3_Status and page 6 shows frm1_rtf4_Status. Log pages give their text as it is,
        // grid pages go through GitterText() with the import separator. Reordering the tabs means
        // changing these cases.
        switch (seite) {
        case 1: text = frm1_rtf1_Status->Text(); break;
        case 2: text = frm1_rtf3_Status->Text(); break;
        case 3: text = GitterText(Records(frm1_grd7_Fields), zImportTrenn, common::WerteGetragen(frm1_grd7_Fields)); break;
        case 4: text = GitterText(Records(frm1_grd6_Inhalt), zImportTrenn, common::WerteGetragen(frm1_grd6_Inhalt)); break;
        case 5: text = frm1_rtf5_Status->Text(); break;
        case 6: text = frm1_rtf4_Status->Text(); break;
        case 7: text = GitterText(Records(frm1_grd8_Benutzer), zImportTrenn, common::WerteGetragen(frm1_grd8_Benutzer)); break;
        default: break;
        }
        vcl::services().SetClipboardText(text);
        vcl::MsgBox(QStringLiteral("Aktuelle Daten in Zwischenablage kopiert."), QString());
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_MenuBearbeiten_InZWClick()"));
    }
}

void TForm1::frm1_MenuDB_DBResetClick(QObject*) { common::DB_ConnectReset(1, frm1_btn2_dbConnect); }

// Passes the wanted group to Form3 through the Tag of frm1_MenuKonfig_OptAllgemein, whichever
// command was used: Ctrl+6 stores 5 there. All tags must be set before ShowModal(), which returns
// only when the dialog closes.
void TForm1::frm1_MenuKonfig_OptionenOeffnen(int gruppe) {
    if (!Form3) return;
    Form3->Tag = 1;
    Form3->frm3_tabK_Konfig->Tag = 1;
    frm1_MenuKonfig_OptAllgemein->Tag = gruppe;
    Form3->ShowModal();
}

// The access check runs only if Form3 exists, and a refusal leaves the tags as they were. Tag 2 on
// the tab control marks the user administration, where the options use 1. show() returns at once,
// unlike the modal options.
void TForm1::frm1_MenuKonfig_BenutzerClick(QObject*) {
    if (!Form3 || !common::SicherheitEditor(1, 2)) return;
    Form3->Tag = 1;
    Form3->frm3_tabK_Konfig->Tag = 2;
    Form3->show();
}

void TForm1::frm1_MenuHilfe_EmailClick(QObject*) { Oeffnen(MailAdresse(zProgramm, zVersion)); }

void TForm1::frm1_MenuHilfe_InformationClick(QObject*) {
    vcl::MsgBox(zProgramm + "   V" + zVersion + "\r\r" + "Eigener PC\t: " + common::ClientenEditor(0).toLower() +
                    "\r\r",
                QString());
}

}  // namespace pelsamo
