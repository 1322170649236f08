// The editor's side of the users page: its rights list, its users file, the
// default users' passwords and the main window's labels.

#include "common/benutzerliste.h"
#include "common/zeitstempel.h"
#include "editor/app/hauptfenster.h"
#include "editor/dialogs/konfigdialog.h"
#include "platform/inifile.h"

#include <QFileInfo>

namespace pelsamo {

QString BenutzerDateiDesEditors(const QString& konfigPfad) {
    const QString db = vcl::findFileCaseInsensitive(konfigPfad, QStringLiteral("benutzer_db.ini"));
    if (QFileInfo(db).isFile()) return db;
    return vcl::findFileCaseInsensitive(konfigPfad, QStringLiteral("benutzer.ini"));
}

QStringList TForm3::RechteListe() {
    static const struct {
        int nr;
        const char* text;
    } rechte[] = {
        {0, "00  Administrator (ersetzt alle Rechte)"}, {1, "01  "}, {2, "02  Benutzerverwaltung"},
        {3, "03  Optionen "}, {4, "04  Felderverwaltung"}, {5, "05  Datensatzverwaltung"},
        {10, "10  Tabelle neu"}, {11, "11  Tabelle ändern"}, {12, "12  Tabelle löschen"},
        {13, "13  Tabelle leeren"}, {20, "20  Feld neu"}, {21, "21  Feld ändern"}, {22, "22  Feld löschen"},
        {23, "23  Feld Primary"}, {24, "24  Feld Unique "}, {25, "25  Feld Index "}, {29, "29 "},
        {30, "30  Datensatz neu"}, {31, "31  Datensatz ändern"}, {32, "32  Datensatz löschen"},
        {35, "35  SQL-Suche in Records"}, {40, "40  Datenbank neu"}, {41, "41  Datenbank löschen"},
        {42, "42  Datenbank Status"}, {50, "50  MySQL Benutzer auslesen"}, {51, "51  MySQL Benutzer neu"},
        {52, "52  MySQL Benutzer ändern"}, {53, "53  MySQL Benutzer löschen"}, {55, "55  Drucken"},
        {56, "56  Exportieren"}, {57, "57  Importieren "},
    };
    QStringList liste;
    for (int n = 0; n <= 60; ++n) liste.append(QString::asprintf("%02d", n));
    for (const auto& r : rechte) liste[r.nr] = QString::fromUtf8(r.text);
    return liste;
}

QString TForm3::BenutzerDateiPfad() const { return BenutzerDateiDesEditors(Form1 ? Form1->zKonfigPfad : QString()); }

common::MainContext* TForm3::Haupt() const { return Form1; }

void TForm3::StandardPasswoerter(QString& admin, QString& kunde) const {
    // The administrator's default password is a setting of kunde_pelsamo.ini with the value it always had.
    const vcl::TIniFile ini(Form1->zIniDatei);
    admin = ini.ReadString(QStringLiteral("Benutzer"), QStringLiteral("Adminpasswort"), QStringLiteral("3958"));
    kunde = Form1->zStandardPasswort.isEmpty() ? QStringLiteral("7777") : Form1->zStandardPasswort;
}

void TForm3::BenutzerWechsel() {
    // Rights of a user that the users file no longer holds are not kept: log in anew.
    // A cancelled log-in has closed the main window already (Tag 98).
    Form1->frm1_MenuZusatz_SchutzClick(this);
}

void TForm3::BenutzerAnzeigen() {
    Form1->frm1_lblBenutzer->setCaption("Benutzer: " + common::BenutzerName(Form1->zBenutzerAktuell) + " (ID: " +
                                        QString::number(Form1->iBenutzerID + 1) + ")");
    Form1->frm1_lblOnline->setCaption("Online seit: " + Stempel());
}

QString TForm3::Stempel() const { return common::ZeitStempelEditor(12); }

common::EintragAussehen TForm3::BenutzerAussehen(int index, const QString& record, bool aktiv,
                                                 bool ausgewaehlt) const {
    common::EintragAussehen a = common::BenutzerEintrag(index, record, aktiv, ausgewaehlt, Form1 && Form1->oDebug);
    a.hintergrund = index % 2 ? vcl::RGB(238, 238, 238) : vcl::clWhite;
    a.schrift = ausgewaehlt ? vcl::clHighlightText : vcl::clBlack;
    if (ausgewaehlt) a.hintergrund = vcl::clHighlight;
    a.rahmen = false;
    return a;
}

}  // namespace pelsamo
