/*
 * Opens, closes and checks the main connection and keeps the main window's buttons, labels, panels
 * and symbols in step with it. DB_Connect turns a parameter string into a DbParameter, then calls
 * Schliessen or VerbindungOeffnen depending on the present state. A failed open travels as an
 * exception to DB_Connect, where ConnectFehler resets the controls and a box may give the reason.
 * DB_ConnectPruefen reaches the connect through the main window's command and uses the count of
 * boxes shown so far to avoid a second one.
 */
#include "common/db_connect.h"

#include "common/dateipipe.h"
#include "common/db_fehlerlage.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/zeitstempel.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/sysutils.h"

#include <exception>

namespace common {

using namespace common::db;

namespace {

const QString kVerbinden = QStringLiteral("Datenbank  &verbinden");
const QString kTrennen = QStringLiteral("Datenbank  &trennen");

QString VerbindungsStempel() { return ZeitStempel(12, QString()); }

QString Flag(bool an) { return an ? QStringLiteral("-1") : QStringLiteral("0"); }

// "0" and "false" are false; any other number, "true" and any other text are true.
bool LoginFlag(const QString& text) {
    // Unlike SchalterFlag, unknown text counts as on: "" is no number and not "false", so a
    // parameter string without this field leaves the login prompt on.
    int zahl = 0;
    if (vcl::TryStrToInt(text, zahl)) return zahl != 0;
    return text.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
}

// A flag as the program writes it: any non-zero number or "true".
bool SchalterFlag(const QString& text) {
    // Empty or unknown text counts as off here; "-1", as Flag writes it, is a non-zero number and
    // so on.
    int zahl = 0;
    if (vcl::TryStrToInt(text, zahl)) return zahl != 0;
    return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// A missing status bar or a panel index beyond its count is passed over silently, so callers need
// not check either.
void Panel(MainContext* m, int i, const QString& text) {
    if (m->frm1_stbStatus && i < m->frm1_stbStatus->PanelCount()) m->frm1_stbStatus->Panels(i).setText(text);
}

bool IstEditor(MainContext* m) { return m->IsEditor() || m->zProgramm.contains(QStringLiteral("Pelsamo")); }

void Knoepfe(MainContext* m, const QString& caption, bool an) {
    for (vcl::TButton* b : {m->frm1_btn1_dbConnect, m->frm1_btn2_dbConnect}) {
        if (!b) continue;
        b->setCaption(caption);
        b->setEnabled(an);
    }
}

void VerbindungsInfo(MainContext* m, const QString& text, int farbe) {
    if (!m->frm1_lbl1_Info) return;
    m->frm1_lbl1_Info->setCaption(text);
    m->frm1_lbl1_Info->setFontColor(farbe);
}

// Expects a closed connection and a non-null lzBank. statusText changes only after a successful
// open, so the caller's preset stays when this throws.
void VerbindungOeffnen(MainContext* m, const DbParameter& p, QString& statusText) {
    Knoepfe(m, QStringLiteral("Bitte warten..."), false);
    // Lets the waiting caption appear before Open holds up the thread; the buttons are already
    // disabled by then.
    vcl::ProcessMessages();

    DbParameterSetzen(*m->lzBank, p);
    // The exception's text is not shown anywhere: DB_Connect catches it by "..." and takes the
    // reason from the connection's LastError.
    if (!m->lzBank->Open()) throw std::runtime_error("connect");

    statusText = QStringLiteral("DB Connect");
    VerbindungsInfo(m, QStringLiteral("DB Verbindung aktiv - ") + VerbindungsStempel(), kGruen);
    Knoepfe(m, kTrennen, true);
    Zeile(m->frm1_rtf1_Status, 0, kGruen, QStringLiteral(" "));
    Zeile(m->frm1_rtf1_Status, 100, kGruen,
          QStringLiteral("\tDatenbank verbunden => ") + p.datenbank + QStringLiteral("  (") + p.host + u')');

    // Binds the shared query to the freshly opened connection, before anything runs on it.
    if (m->lzQuery) m->lzQuery->setSQLConnection(m->lzBank);

    const QStringList tabellen = m->lzBank->TableNames();
    if (m->frm1_lb2_Tabellen) m->frm1_lb2_Tabellen->setItems(tabellen);
    if (m->frm1_lbl2_Tabellen)
        m->frm1_lbl2_Tabellen->setCaption(QStringLiteral("Tabellen (%1):").arg(tabellen.size()));
}

// The parameters serve only for the database name in the log line; closing itself needs none of
// them.
void Schliessen(MainContext* m, const DbParameter& p) {
    m->lzBank->Close();
    VerbindungsInfo(m, QStringLiteral("DB Verbindung nicht aktiv - ") + VerbindungsStempel(), kMaroon);
    Knoepfe(m, kVerbinden, true);
    Zeile(m->frm1_rtf1_Status, 100, kMaroon, QStringLiteral("\tDatenbank getrennt => ") + p.datenbank);
}

// Puts the controls back to the closed state after a failed connect, which leaves the buttons
// disabled with the waiting caption. It also runs when lzBank is null, hence the check before
// LastError.
void ConnectFehler(MainContext* m) {
    if (m->frm1_MenuDB_DBReset) m->frm1_MenuDB_DBReset->setEnabled(false);
    if (m->frm1_img2_DBReset) m->frm1_img2_DBReset->setVisible(false);
    Knoepfe(m, kVerbinden, true);
    VerbindungsInfo(m, QStringLiteral("DB Verbindungsfehler!? - ") + VerbindungsStempel(), kRot);
    if (IstEditor(m)) Panel(m, 2, QStringLiteral("0"));
    if (m->frm1_MenuDB_DBConnect) m->frm1_MenuDB_DBConnect->setImageIndex(m->iSymbolConnect);
    Zeile(m->frm1_rtf1_Status, 100, kRot, QStringLiteral("\tDatenbank >") + m->zBankname + QStringLiteral("< Fehler!?"));
    // The reason (never holding the password) helps more than the bare failure.
    if (m->lzBank && !m->lzBank->LastError().isEmpty())
        Zeile(m->frm1_rtf1_Status, 0, kRot, QStringLiteral("\t") + m->lzBank->LastError());
}

}  // namespace

// Field numbers and their order must match what DbParameterAusMain writes. Missing fields read as
// empty, so a string that is too short gives empty texts, both switches off and the login prompt
// on.
DbParameter DbParameterLesen(const QString& parameter) {
    auto feld = [&](int n) { return DateiPipe(1, n, parameter, QStringLiteral("!!")); };
    DbParameter p;
    p.treiber = feld(1);
    p.host = feld(2);
    p.datenbank = feld(3);
    p.kompression = SchalterFlag(feld(4));
    p.loginPrompt = LoginFlag(feld(5));
    p.verschluesselt = SchalterFlag(feld(6));
    p.benutzer = feld(7);
    p.passwort = feld(8);
    return p;
}

QString DbParameterAusMain() {
    MainContext* m = Main();
    if (!m) return QString();
    // The leading separator makes the driver field 1, and the closing one is needed because
    // DateiPipe reads an unclosed last field as empty, which would lose the password.
    return u'|' + m->zDatenbank + u'|' + m->zDatabase + u'|' + m->zBankname + u'|' + Flag(m->oCompress) + u'|' +
           Flag(m->oLoginManu) + u'|' + Flag(m->oEncrypted) + u'|' + m->zBenutzer + u'|' + m->zPasswort + u'|';
}

void DbParameterSetzen(vcl::TSQLConnection& bank, const DbParameter& p) {
    bank.DriverName = p.treiber;
    bank.ConnectionName = QStringLiteral("MySQLConnection");
    bank.HostName = p.host;
    bank.Database = p.datenbank;
    bank.Compress = p.kompression;
    bank.Encrypted = p.verschluesselt;
    bank.UserName = p.benutzer;
    bank.Password = p.passwort;
    bank.LoginPrompt = p.loginPrompt;
}

void WieHauptverbindung(const vcl::TSQLConnection& haupt, vcl::TSQLConnection& bank) {
    bank.Unicode = haupt.Unicode;
}

namespace {

// Failed connects told by a box so far: the guard that ran the connect command tells no second time.
int& ConnectFehlerBoxen() {
    // A running count rather than a flag: DB_ConnectPruefen notes it before the connect command
    // and compares afterwards, so nobody has to reset it.
    static int zahl = 0;
    return zahl;
}

// Why the connect failed, in German words, with the server's or the client library's text behind.
QString ConnectFehlerText(MainContext* m, const DbParameter& p) {
    const vcl::TSQLConnection* bank = m->lzBank;
    QString text = QStringLiteral("Die Verbindung zur Datenbank >") + p.datenbank + QStringLiteral("< auf >") + p.host +
                   QStringLiteral("< kann nicht hergestellt werden.");
    if (bank && !bank->LastError().isEmpty())
        text += QStringLiteral("\r\rGrund: ") + ServerGrund(bank->LastErrorNumber(), bank->LastError());
    return Maskiert(text);
}

}  // namespace

bool DB_Connect(int modus, int flag, const QString& parameter) {
    (void)modus;
    (void)flag;
    MainContext* m = Main();
    if (!m) return false;
    Sanduhr sanduhr;
    // Declared outside the try block so that the error box can still name database and host; both
    // are empty when the failure came before the parameters were read.
    DbParameter p;
    try {
        if (!m->lzBank) throw std::runtime_error("no connection object");
        p = DbParameterLesen(parameter.isEmpty() ? DbParameterAusMain() : parameter);
        // Remembered before anything changes: it picks the direction of the toggle and later tells
        // a fresh open from a close.
        const bool warOffen = m->lzBank->Connected();
        QString statusText = QStringLiteral("DB Disconnect");
        if (warOffen) Schliessen(m, p);
        else VerbindungOeffnen(m, p, statusText);

        // Asked of the connection again instead of being inferred from the branch taken, as the
        // controls below and the return value rest on it.
        const bool offen = m->lzBank->Connected();
        Panel(m, 0, QStringLiteral(" Status: ") + statusText + QStringLiteral("   Zeit: ") + VerbindungsStempel());
        if (m->frm1_MenuDB_DBReset) m->frm1_MenuDB_DBReset->setEnabled(offen);
        if (m->frm1_img2_DBReset) m->frm1_img2_DBReset->setVisible(offen);
        if (IstEditor(m)) {
            Panel(m, 1, QStringLiteral(" Datenbank: ") + p.datenbank);
            Panel(m, 2, offen ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // The symbol for the open state follows directly on the one for closed: with
        // iSymbolConnect = 4, image 4 means closed and 5 open.
        const int symbol = m->iSymbolConnect + (offen ? 1 : 0);
        if (m->frm1_MenuDB_DBConnect) m->frm1_MenuDB_DBConnect->setImageIndex(symbol);
        if (m->frm1_img2_Connect) m->frm1_img2_Connect->setImage(m->frm1_imgSymbole, symbol);
        sanduhr.aus();
        // Announced only on the change from closed to open, when the window may be facing another
        // database.
        if (offen && !warOffen) m->DatabaseNameChanged();
        vcl::ProcessMessages();
        return offen;
    } catch (...) {
        ConnectFehler(m);
        sanduhr.aus();
        // A suppressed box is not counted, so the counter stands for boxes the user has really
        // seen.
        if (!FehlerboxenAus() && !PanelRot()) {
            ++ConnectFehlerBoxen();
            vcl::MsgBox(ConnectFehlerText(m, p), QStringLiteral("Datenbank Verbindungsfehler"),
                        vcl::mbOK | vcl::mbIconWarning);
        }
    }
    return false;
}

bool DB_ConnectPruefen(int modus) {
    MainContext* m = Main();
    // Without a main window the modes that ask about a connection give false, while the others
    // keep their usual true.
    if (!m) return modus != 0 && modus != 1 && modus != 5;
    try {
        switch (modus) {
            case 0: {
                if (m->lzBank && m->lzBank->Connected()) return true;
                // Taken before the connect command; if DB_Connect shows its box during it, the
                // counter differs afterwards and the general notice is left out.
                const int gemeldet = ConnectFehlerBoxen();
                m->ConnectCommand();
                vcl::ProcessMessages();
                if (m->lzBank && m->lzBank->Connected()) return true;
                // the connect's own box has said why: one box for one failure
                if (!PanelRot() && ConnectFehlerBoxen() == gemeldet)
                    Hinweis(QStringLiteral("Datenbankanbindung nicht erfolgreich!?\r\r=> ") + m->zDatenbank);
                return false;
            }
            case 1: {
                if (m->lzBankB && m->lzBankB->Connected()) return true;
                vcl::ProcessMessages();
                Hinweis(QStringLiteral("Datenbankanbindung nicht erfolgreich!?\r\r=> ") +
                        (m->lzBankB ? m->lzBankB->Database : QString()));
                return false;
            }
            case 5: return m->lzBank && m->lzBank->Connected();
            default: return true;
        }
    } catch (...) {
        if (m->frm1_MenuDB_DBConnect) m->frm1_MenuDB_DBConnect->setChecked(false);
        Zeile(m->frm1_rtf1_Status, 100, kRot, QStringLiteral("\tDatenbank -> ") + m->zBankname + QStringLiteral("< Fehler!?"));
        if (!FehlerboxenAus() && !PanelRot())
            vcl::MsgBox(QStringLiteral("Form1 -> Datenbank Connect Fehler!"),
                        QStringLiteral("FunktionDatenbank::DB_ConnectPruefen"), vcl::mbOK | vcl::mbIconWarning);
    }
    return false;
}

// If the click ends in DB_Connect, which toggles, the first click closes an open connection and
// the second opens it again. True says only that both clicks went through, not that the connection
// is open.
bool DB_ConnectReset(int tag, vcl::TButton* button) {
    MainContext* m = Main();
    try {
        if (!button) throw std::runtime_error("no button");
        button->Tag = tag;
        button->Click();
        vcl::ProcessMessages();
        // Set again because handlers run by the first click or by ProcessMessages may have changed
        // the Tag.
        button->Tag = tag;
        button->Click();
        return true;
    } catch (...) {
        const QString bank = m ? m->zBankname : QString();
        Zeile(StatusLog(), 100, kRot, QStringLiteral("\tDatenbank >") + bank + QStringLiteral("< Fehler!?"));
        Warnung(QStringLiteral("Form1 -> Datenbank Connect Reset Fehler?!"), QStringLiteral("FunktionDatenbank::DB_ConnectReset"));
    }
    return false;
}

}  // namespace common
