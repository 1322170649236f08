#include "orders/orders/mitarbeitertabelle.h"

#include <QFileInfo>

#include "common/db_lesen.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/nummernpool.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

QStringList& Geladen() {
    static QStringList liste;
    return liste;
}

QString KonfigPfad() { return Form1 ? Form1->zKonfigPfad : QString(); }

// Zuordnungen.dat as it lies in the folder (any case), else with its own spelling.
QString DateiPfad() { return vcl::findFileCaseInsensitive(KonfigPfad(), kMitarbeiterDatei); }

void DateiSchreiben(const QStringList& liste) {
    if (KonfigPfad().isEmpty()) return;
    // every workstation writes it at start: an unchanged list leaves the shared file alone
    QStringList vorher;
    if (QFileInfo::exists(DateiPfad()) && vcl::ReadLines(DateiPfad(), vorher) && vorher == liste) return;
    QString fehler;
    // the file only mirrors the table: a workstation that cannot write it still has the list
    if (!vcl::WriteOwnLinesAtomic(DateiPfad(), liste, &fehler) && Form1 && Form1->oDebug)
        vcl::MsgBox(QStringLiteral("Mitarbeiterdatei konnte nicht geschrieben werden:\r\r=> ") + DateiPfad() +
                        QStringLiteral("\r") + fehler,
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

// False when the file is missing or unreadable (message shown).
bool DateiLesen(QStringList& liste) {
    const QString pfad = DateiPfad();
    QStringList zeilen;
    if (KonfigPfad().isEmpty() || !QFileInfo::exists(pfad) || !vcl::ReadLines(pfad, zeilen)) {
        vcl::MsgBox(QStringLiteral("Keine Mitarbeiterdatei gefunden!?\r\r=> ") + pfad, QString());
        return false;
    }
    liste = MitarbeiterAusZeilen(zeilen);
    return true;
}

// The code-page characters that QString's case-insensitive comparison takes
// for `c`: those with its folded form; "" when the code page has none.
QString GleicheOhneFall(QChar c) {
    QString g;
    for (int b = 0; b < 256; ++b)
        if (vcl::ansiChar(uchar(b)).toCaseFolded() == c.toCaseFolded()) g += vcl::ansiChar(uchar(b));
    return g;
}

// The code-page characters that QString::trimmed() takes for blanks.
const QString& Leerzeichen() {
    static const QString leer = [] {
        QString l;
        for (int b = 0; b < 256; ++b)
            if (vcl::ansiChar(uchar(b)).isSpace()) l += vcl::ansiChar(uchar(b));
        return l;
    }();
    return leer;
}

}  // namespace

const QStringList& MitarbeiterSpalten() {
    static const QStringList spalten = {
        "01_Gruppe_Team",    "02_Name",        "03_Abteilung",   "04_Funktion",      "05_Standort",
        "06_Telefon",        "07_Fax",         "08_Mobil",       "09_PSA",           "10_Email",
        "11_Arbeitszeit",    "12_Eintrittsdatum", "13_Austrittsdatum", "14_Bemerkung", "15_Per_Email",
        "16_Drucken",        "17_Info_an_PC",  "18_PC",          "19_Mit_Sound",     "20_Sounddatei",
        "21_HTML_Ausgabe",   "22_HTML_Datei",  "23_AuftragNr_von", "24_AuftragNr_bis"};
    return spalten;
}

QString MitarbeiterAbfrage(const vcl::TSQLConnection* bank, const QString& gruppe) {
    QString sql = QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(kMitarbeiterTabelle);
    const QString g = gruppe.trimmed();
    if (!g.isEmpty() && !g.startsWith(u'['))
        sql += QStringLiteral(" WHERE ") + vcl::SqlIdent(MitarbeiterSpalten().at(0)) + QStringLiteral(" LIKE ") +
               vcl::SqlValue(bank, u'%' + vcl::SqlLike(g) + u'%');
    return sql + QStringLiteral(" ORDER BY ") + vcl::SqlIdent(MitarbeiterSpalten().at(1)) + QStringLiteral(" ASC");
}

QStringList MitarbeiterAusZeilen(const QStringList& zeilen) {
    QStringList liste;
    for (const QString& zeile : zeilen) {
        const QString r = zeile.trimmed();
        if (!r.isEmpty()) liste.append(r);
    }
    return liste;
}

QStringList MitarbeiterNamen(const QString& wert) {
    QStringList namen;
    for (const QString& teil : wert.split(QStringLiteral(" / "))) {
        const QString name = teil.trimmed();
        if (!name.isEmpty()) namen.append(name);
    }
    return namen;
}

bool NameInListe(const QString& liste, const QString& name) {
    const QString gesucht = name.trimmed();
    if (gesucht.isEmpty()) return false;
    for (const QString& n : MitarbeiterNamen(liste))
        if (n.compare(gesucht, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString RegexOhneFall(const QString& text) {
    QString muster;
    for (const QChar c : text) {
        const QString gleiche = GleicheOhneFall(c);
        if (gleiche.isEmpty()) return QString();
        if (gleiche.size() == 1) {
            if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) muster += u'\\';
            muster += gleiche;
        } else {
            muster += u'[' + gleiche + u']';
        }
    }
    return muster;
}

bool MusterZuLang(const QString& text) {
    // the server refuses a compiled pattern over 64 KB: some 30,000 characters,
    // far fewer where a character becomes a set; no stored name comes near this
    return text.size() > 500;
}

QString SqlNameInListe(const vcl::TSQLConnection* bank, const QString& spalte, const QString& name) {
    // the rule of NameInListe: elements split at " / ", blanks around a name do
    // not count, case is ignored as QString folds it. The column holds code-page
    // characters only, so each character of the name becomes the set of those
    // that fold alike; the server's LOWER() and collations leave Š/š, Œ/œ, Ž/ž
    // and Ÿ/ÿ apart, so neither decides here.
    const QString trenner = QStringLiteral(" / ");
    const QString gesucht = name.trimmed();
    if (gesucht.isEmpty() || gesucht.contains(trenner)) return QStringLiteral("(1 = 0)");
    // a character the column cannot hold: no stored name is this one
    const QString muster = RegexOhneFall(gesucht);
    if (muster.isEmpty()) return QStringLiteral("(1 = 0)");
    QString vorfilter;
    for (const QChar c : gesucht) {
        const QString gleiche = GleicheOhneFall(c);
        if (gleiche.size() == 1) {
            vorfilter += vcl::SqlLike(gleiche);
        } else {
            // LOWER() is trusted with A-Z only; any other letter is one unknown character
            const QChar klein = gleiche.at(0).toLower();
            vorfilter += gleiche.size() == 2 && klein >= u'a' && klein <= u'z' ? QString(klein) : QStringLiteral("_");
        }
    }
    const QString blanks = u'[' + Leerzeichen() + QStringLiteral("]*");
    const QString wert = vcl::SqlIdent(spalte);
    if (MusterZuLang(gesucht)) {
        // the server refuses a pattern this long: the whole element by LIKE alone (blanks
        // around it not ignored), so no stored value shorter than the name is ever listed
        return QStringLiteral("(LOWER(CONCAT(' / ', ") + wert + QStringLiteral(", ' / ')) LIKE ") +
               vcl::SqlValue(bank, QStringLiteral("% / ") + vorfilter + QStringLiteral(" / %")) + u')';
    }
    // the plain LIKE first spares the pattern on most rows
    return QStringLiteral("(LOWER(") + wert + QStringLiteral(") LIKE ") + vcl::SqlValue(bank, u'%' + vorfilter + u'%') +
           QStringLiteral(" AND ") + wert + QStringLiteral(" REGEXP ") +
           vcl::SqlValue(bank, "(^|" + trenner + ')' + blanks + muster + blanks + '(' + trenner + "|$)") + u')';
}

bool MitarbeiterLesen(const QString& gruppe, QStringList& liste, QString* fehler) {
    if (!DatenbankVerbunden() || !Form1->lzBank) {
        if (fehler) *fehler = QStringLiteral("Keine Datenbankanbindung aktiv!?");
        return false;
    }
    const QString sql = MitarbeiterAbfrage(Form1->lzBank, gruppe);
    if (Form1->oDebug)
        vcl::MsgBox(QStringLiteral("Mitarbeiterdaten laden Gruppe/Team: ") + gruppe + QStringLiteral("\r\rzMaske:\r") + sql,
                    QString());
    QStringList gelesen;
    const QString ergebnis = common::DB_TabelleLesen(66, 1, sql, QString(), &gelesen);
    if (common::IstLeseFehler(ergebnis)) {
        if (fehler) *fehler = common::LetzterLeseFehler().isEmpty() ? ergebnis : common::LetzterLeseFehler();
        return false;
    }
    liste = gelesen;
    return true;
}

MitarbeiterQuelle MitarbeiterListeLaden() {
    QStringList liste;
    if (DatenbankVerbunden()) {
        QString fehler;
        if (MitarbeiterLesen(QString(), liste, &fehler)) {
            Geladen() = liste;
            DateiSchreiben(liste);
            return MitarbeiterQuelle::Tabelle;
        }
        // a failed read is shown whatever the error-box switch says; what was loaded stays
        vcl::MsgBox(QStringLiteral("Mitarbeiterdaten konnten nicht gelesen werden:\r\r") + fehler,
                    QStringLiteral("Mitarbeiterdaten"), vcl::mbOK | vcl::mbIconWarning);
        if (!Geladen().isEmpty()) return MitarbeiterQuelle::Keine;
        if (!DateiLesen(liste)) return MitarbeiterQuelle::Keine;
        Geladen() = liste;
        return MitarbeiterQuelle::Datei;
    }
    vcl::MsgBox(QStringLiteral("Keine Datenbankanbindung aktiv!?\r\r") + "Es werden daher Beispieldaten eingesetzt.\r\r" +
                    "Eine Bearbeitung der Mitarbeiter ist ohne DB Anbindung nicht möglich!",
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
    if (!DateiLesen(liste)) return MitarbeiterQuelle::Keine;
    Geladen() = liste;
    return MitarbeiterQuelle::Datei;
}

QStringList GeladeneMitarbeiter() { return Geladen(); }

void MitarbeiterQuellenInstallieren() {
    setMitarbeiterListe([] { return Geladen(); });
    setMitarbeiterSuche([](const QString& name) { return MitarbeiterDaten(2, 0, name, QString()); });
}

}  // namespace kortavel
