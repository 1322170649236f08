// The connect command and the database panel. The order program keeps no
// connection settings of its own: every connect reads them afresh from the
// editor's kunde_pelsamo.ini, so a change made in the editor counts at the next
// connect. Status-bar panel 5 tells every other part of the program whether
// the database is there ("0") or not ("1").

#include <exception>

#include "common/codierer.h"
#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/editor_start.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

const QString kEditorIni = QStringLiteral("kunde_pelsamo.ini");
// characters refused in SQL input: blank, umlauts, punctuation, the grave accent and "´°^<>|"
const QString kSonderAscii = QStringLiteral(" äöüÜÖÄ*~+'#;.:?ß!§$%&/()`´°^<>|");
const int kLavendel = vcl::RGB(238, 238, 254);
const int kHimmelblau = vcl::RGB(166, 202, 240);
constexpr int kZugeklappt = 27;

QString SchalterText(bool an) { return an ? QStringLiteral("-1") : QStringLiteral("0"); }

}  // namespace

void TForm1::ConnectCommand() { frm1_btn2_dbConnectClick(nullptr); }

void TForm1::VerbindungLesen() {
    const vcl::TIniFile ini(vcl::findFileCaseInsensitive(zKundePfad, kEditorIni));
    auto text = [&ini](const char* s, const char* k, const QString& def) {
        return ini.ReadString(QString::fromUtf8(s), QString::fromUtf8(k), def);
    };
    auto flag = [&ini](const char* s, const char* k, bool def) {
        return ini.ReadBool(QString::fromUtf8(s), QString::fromUtf8(k), def);
    };
    auto klar = [](const QString& gespeichert) {
        return common::Codierer(common::kEntschluesseln, common::kOffsetPasswort, gespeichert);
    };

    zDatenbank = text("Datenbank", "Datenbank", "MySQL");
    zDatabase = text("Datenbank", "Database", "localhost");
    zBankname = text("Datenbank", "Bankname", "tavrin_kortavel_4");
    oCompress = flag("Datenbank", "Compress", false);
    oLoginManu = flag("Datenbank", "LoginManu", false);
    oEncrypted = flag("Datenbank", "Encrypted", false);
    zBenutzer = text("Datenbank", "Benutzer", "Kunde");
    // The fallback password is a setting of the editor's (scrambled like the password).
    QString standard = klar(text("Datenbank", "StandardPasswort", ""));
    if (standard.isEmpty()) standard = QStringLiteral("7777");
    zPasswort = klar(text("Datenbank", "Passwort", ""));
    if (zPasswort.isEmpty()) zPasswort = standard;
    zHochkomma = text("Datenbank", "Hochkomma", "");
    zImportTrenn = text("Datenbank", "ImportTrenn", "|");
    oCatchError = flag("Datenbank", "CatchError", true);
    zSonderAscii = text("SQL", "SonderAscii", kSonderAscii);
    zSQLBefehle = text("SQL", "SQLBefehle", "");
}

void TForm1::frm1_btn1_dbConnectClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_rtf1_Status->Clear();
        iSymbolConnect = 108;
        VerbindungLesen();

        // red while connecting: the data layer's connection boxes stay away meanwhile
        frm1_panDBank->setColor(vcl::clRed);
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();

        // the settings in use, without the password
        auto zeile = [this](int leer, int farbe, const QString& t) {
            common::TextRTF(leer, farbe, 8, QStringLiteral("Arial"), -1, frm1_rtf1_Status, t);
        };
        zeile(0, vcl::clBlue, "\tDatenbank  \t: " + zDatenbank);
        zeile(0, vcl::clBlue, "\tDatabase   \t: " + zBankname);
        zeile(0, vcl::clRed, "\tHost Adr.  \t: " + zDatabase);
        zeile(0, vcl::RGB(128, 128, 128), "\tCompress   \t: " + SchalterText(oCompress));
        zeile(0, vcl::RGB(128, 128, 128), "\tLogin auto.\t: " + SchalterText(oLoginManu));
        zeile(0, vcl::RGB(0, 128, 0), "\tBenutzer   \t: " + zBenutzer);
        zeile(2, vcl::RGB(128, 0, 0), "\tKomma      \t: " + zHochkomma);

        QString zustand;
        if (common::DB_Connect(1, 0, QString())) {
            frm1_panDBank->setColor(kLavendel);
            frm1_lbl1_Info->setFontColor(vcl::RGB(0, 128, 0));
            zustand = QStringLiteral("0");
        } else {
            // once per run the editor comes up, so that the settings can be put right
            if (!oEditorGestartet) {
                const QString editor = EditorDatei(zProgrammPfad);
                if (!editor.isEmpty()) vcl::services().StartProgram(editor, {}, zProgrammPfad);
            }
            oEditorGestartet = true;
            // The user's error-box switch stays as set: the red panel already keeps
            // the connection boxes away, and failed loads and saves must still be said.
            frm1_panDBank->setColor(vcl::clRed);
            frm1_lbl1_Info->setFontColor(vcl::clWhite);
            zustand = QStringLiteral("1");
        }

        sanduhr.aus();
        vcl::ProcessMessages();
        frm1_stbStatus->Panels(5).setText(zustand);
        frm1_stbStatus->Repaint();
    } catch (const std::exception& e) {
        vcl::MsgBox(common::db::Maskiert(QString::fromUtf8(e.what())), "TForm1::frm1_btn1_dbConnectClick()",
                    vcl::mbOK);
    }
}

void TForm1::frm1_btn2_dbConnectClick(QObject* Sender) { frm1_btn1_dbConnectClick(Sender); }

void TForm1::frm1_imgDBEinblendenClick(QObject* Sender) {
    (void)Sender;
    try {
        if (frm1_panDBank->height() == kZugeklappt) {
            frm1_panDBank->setColor(kHimmelblau);
            frm1_panDBank->resize(ClientSicht()->width() - 30, ClientSicht()->height() - 50);
        } else {
            frm1_panDBank->setColor(vcl::clBtnFace);  // the window's colour
            frm1_panDBank->resize(400, kZugeklappt);
        }
        DatenbankPanelAnordnen();
        frm1_panDBank->raise();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_imgDBEinblendenClick()", vcl::mbOK);
    }
}

void TForm1::frm1_imgDBLoeschClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_rtf1_Status->Clear();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_imgDBLoeschClick()", vcl::mbOK);
    }
}

void TForm1::frm1_imgDB_OptionenClick(QObject* Sender) {
    (void)Sender;
    try {
        frm1_chkDB_Opts->setVisible(!frm1_chkDB_Opts->Visible());
        if (frm1_chkDB_Opts->Visible()) frm1_chkDB_Opts->raise();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_imgDB_OptionenClick()", vcl::mbOK);
    }
}

void TForm1::frm1_imgDBSichernClick(QObject* Sender) {
    (void)Sender;
    try {
        common::db::Sanduhr sanduhr;
        vcl::ProcessMessages();
        const QString datei =
            zTempPfad + common::ZeitStempel(9).trimmed() + QStringLiteral(" Datenbank Statusmeldungen.rtf");
        QString fehler;
        const bool gesichert = frm1_rtf1_Status->SaveToFile(datei, &fehler);
        sanduhr.aus();
        vcl::ProcessMessages();
        if (!gesichert) {
            // a log that could not be saved is said, not shown as saved
            vcl::MsgBox("Die Statusanzeige konnte nicht gesichert werden.\r\r" + fehler + "\r\r=> " + datei,
                        "TForm1::frm1_imgDBSichernClick()", vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        OeffnenOderMelden(zTempPfad);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_imgDBSichernClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
