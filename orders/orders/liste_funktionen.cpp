/*
 * Supplies the order list with its SQL statement and sort keys, and judges the loaded rows by
 * status, date and filter text. Column names pass through BekannteSpalte before they reach the
 * statement, and ListeSchluessel has to agree with ListeSql on the number of key columns. A row's
 * status becomes an index into the status list, either from decoded text (StatusCode) or from raw
 * bytes (StatusBytes), and SichtNachStatus turns that index into shown or hidden, counted or not.
 * ListenMerkmal packs the same findings into one byte per row.
 */
#include "orders/orders/liste_funktionen.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/serverordnung.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "platform/codec.h"
#include "platform/components_graphics.h"
#include "platform/components_grids.h"
#include "platform/db.h"
#include "platform/gridzelle.h"
#include "platform/speicher.h"
#include "platform/sqltext.h"

#include <QPalette>
#include <QWidget>

namespace kortavel {

namespace {

constexpr char kNummerSpalte[] = "01_Auftragnummer";

// The name itself when it is a column of table auftraege, else the order number's.
QString BekannteSpalte(const QString& name) {
    // Fields count from 1. The test for an empty name keeps it from matching an empty field of the
    // name list.
    for (int n = 1; n <= feld::Anzahl; ++n)
        if (!name.isEmpty() && name == common::DateiPipe(common::kPipeLesen, n, feld::SpaltenNamen)) return name;
    return QString::fromLatin1(kNummerSpalte);
}

}  // namespace

// Gives the column to sort by for a 1-based position in spaltenNamen; an empty list means the
// table's own order. Unknown names and positions end up at the order number.
QString SortSpalte(const QString& spaltenNamen, int spalte) {
    const QString namen = spaltenNamen.isEmpty() ? feld::SpaltenNamen : spaltenNamen;
    return BekannteSpalte(common::DateiPipe(common::kPipeLesen, spalte, namen).trimmed());
}

int ListeSchluessel(const QString& spalte, bool nummerZiffern) {
    // Counts the key columns ListeSql appends: sorting by order number needs 1, by another column
    // 2, and one less if nummerZiffern is set, so between 0 and 2. Change it only together with
    // ListeSql.
    return (BekannteSpalte(spalte) == QLatin1String(kNummerSpalte) ? 1 : 2) - (nummerZiffern ? 1 : 0);
}

QString ListeZiffernSpalte() { return QString::fromLatin1(kNummerSpalte); }

QString ListeSql(const vcl::TSQLConnection* verbindung, const QString& mitarbeiter, const QString& spalte,
                 bool nummerZiffern) {
    // Each row brings its sort keys as the server weighs them; sorting the
    // whole rows on the server costs far more than sorting them here. The
    // order number is unique: sorted by it, it needs no second key.
    // Only names of the table's own columns reach the statement.
    QString sql = QStringLiteral("SELECT *");
    // The keys follow the asterisk, so the table's columns keep their positions in the row. The
    // chosen column's key comes before that of the order number, which decides between equal
    // values.
    if (BekannteSpalte(spalte) != QLatin1String(kNummerSpalte))
        sql += QStringLiteral(", WEIGHT_STRING(LEFT(") + vcl::SqlIdent(BekannteSpalte(spalte)) + ", " +
               QString::number(common::kSortLaenge) + "))";
    if (!nummerZiffern) sql += QStringLiteral(", WEIGHT_STRING(`01_Auftragnummer`)");
    sql += QStringLiteral(" FROM auftraege");
    // An employee sees orders listing the name in either of the two columns; for kAlleMitarbeiter
    // there is no condition at all.
    if (mitarbeiter != kAlleMitarbeiter) {
        sql += " WHERE " + SqlNameInListe(verbindung, QStringLiteral("06_Zugeordnet"), mitarbeiter) + " OR " +
               SqlNameInListe(verbindung, QStringLiteral("07_Annahme"), mitarbeiter);
    }
    return sql;
}

// Works once per program run. The flag is set only after a usable size has been read, so a missing
// connection or a failed query leaves the next call free to try again.
void ListenSpeicherVorbereiten(vcl::TSQLConnection* verbindung) {
    static bool vorbereitet = false;
    if (vorbereitet || !verbindung) return;
    vcl::TSQLQuery q(verbindung);
    q.setSQL(QStringLiteral("SELECT DATA_LENGTH FROM information_schema.TABLES "
                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'auftraege'"));
    if (!q.Open() || q.Eof()) return;
    bool zahl = false;
    const qulonglong groesse = q.Field(0).toULongLong(&zahl);
    q.Close();
    if (!zahl) return;
    vorbereitet = true;
    // about what one list of the table takes: more would stay with the program
    vcl::SpeicherVorbereiten(std::size_t(groesse));
}

QStringList BeispielAuftraege(const QStringList& zeilen, const QString& ungelesen) {
    // c is 2 or 3 and the loop runs to c - 1: up to two rows give one sample, three or more give
    // two. No rows give an empty list, and blank rows are skipped without a replacement.
    const int c = qMax(2, qMin(3, int(zeilen.size())));
    QStringList auftraege;
    for (int i = 0; i < c - 1 && i < zeilen.size(); ++i) {
        QString zeile = zeilen[i];
        if (zeile.trimmed().isEmpty()) continue;
        const QString nr = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, zeile);
        // The bars on both sides make the match exact: 12 is not found in |112|. The flag is set
        // in the copy, not in the caller's rows.
        if (ungelesen.contains("|" + nr + "|")) zeile = common::DateiPipe(common::kPipeErsetzen, feld::Leseflag, zeile, "1");
        auftraege << zeile;
    }
    return auftraege;
}

QStringView ListenNummer(const vcl::TStringGrid* liste, int r, QString& puffer) {
    // Cuts the cell after the order number, so the rest of a long row need not be decoded. The
    // result may point into puffer, which must outlive it.
    const QByteArrayView roh = vcl::ZelleBisTrenner(liste->model()->cellBytes(0, r), feld::Auftragnummer + 1);
    return PipeFeld(vcl::ZelleLesen(roh, puffer), feld::Auftragnummer);
}

int StatusCode(const QStringList& statusListe, QStringView status) {
    // Index 0 is not compared, because 0 is the answer for a status that is not in the list. Of
    // equal entries the first wins.
    for (int i = 1; i < statusListe.size(); ++i)
        if (QStringView(statusListe[i]).compare(status, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

// The case-insensitive comparison of StatusCode folds both texts character by
// character, and every byte of the code page is one character: folding each
// byte's character once gives the same answer without decoding the row.
StatusBytes::StatusBytes(const QStringList& statusListe) {
    for (int b = 0; b < 256; ++b) gefaltet_[size_t(b)] = vcl::ansiChar(uchar(b)).toCaseFolded().unicode();
    // Sized like the list with entry 0 left empty, so the indexes here are the same codes
    // StatusCode returns.
    status_.resize(size_t(statusListe.size()));
    for (qsizetype i = 1; i < statusListe.size(); ++i)
        for (const QChar c : statusListe[i]) status_[size_t(i)] += c.toCaseFolded().unicode();
}

int StatusBytes::code(QByteArrayView roh) const {
    const QByteArrayView feld = common::PipeFeldBytes(roh, feld::Status);
    for (size_t i = 1; i < status_.size(); ++i) {
        const std::u16string& s = status_[i];
        // Comparing lengths first rejects most entries cheaply and keeps the loop below within
        // both texts.
        if (qsizetype(s.size()) != feld.size()) continue;
        qsizetype k = 0;
        while (k < feld.size() && gefaltet_[uchar(feld[k])] == s[size_t(k)]) ++k;
        if (k == feld.size()) return int(i);
    }
    return 0;
}

quint8 ListenMerkmal(QByteArrayView roh, const StatusBytes& status) {
    if (vcl::ZelleBreit(roh)) return merkmal::kUnbekannt;
    const int code = status.code(roh);
    // Code and flags share one byte, so a code that would reach into the flag bits is reported as
    // unknown instead.
    if (code < 0 || code >= merkmal::kCode) return merkmal::kUnbekannt;
    quint8 m = quint8(code);
    if (!common::AnsiTrimmed(common::PipeFeldBytes(roh, feld::Termin)).isEmpty()) m |= merkmal::kTermin;
    const QByteArrayView s = common::AnsiTrimmed(common::PipeFeldBytes(roh, feld::Status));
    // Compared exactly, upper and lower case included, unlike the status code above.
    if (s == "Erledigt") m |= merkmal::kErledigt;
    if (s == "Storniert") m |= merkmal::kStorniert;
    return m;
}

bool MerkmalTermin(quint8 m, bool ohneErledigt, bool ohneStorniert) {
    return (m & merkmal::kTermin) && !(ohneErledigt && (m & merkmal::kErledigt)) &&
           !(ohneStorniert && (m & merkmal::kStorniert));
}

// Only codes 1 to 8 have a switch in zeigen. Code 3 with zeigen[3] off hides the row, with it on
// the row is counted; code 0 and codes beyond 8 keep the defaults of ZeilenSicht.
ZeilenSicht SichtNachStatus(int code, const std::array<bool, 9>& zeigen) {
    ZeilenSicht s;
    s.code = code;
    if (s.code > 0 && s.code < int(zeigen.size())) {
        if (zeigen[size_t(s.code)])
            s.gezaehlt = true;
        else
            s.sichtbar = false;
    }
    return s;
}

ZeilenSicht ZeileBewerten(QStringView record, const QStringList& statusListe, const std::array<bool, 9>& zeigen,
                          const QString& filter, int filterFeld) {
    ZeilenSicht s = SichtNachStatus(StatusCode(statusListe, PipeFeld(record, feld::Status)), zeigen);
    // The filter can only take rows away: a match does not bring back a row its status has hidden.
    // With filterFeld 0 or less the whole record is searched, and case matters.
    if (!filter.isEmpty() && filter != kKeinFilter) {
        const QStringView text = filterFeld > 0 ? PipeFeld(record, filterFeld) : record;
        if (!text.contains(filter, Qt::CaseSensitive)) {
            s.sichtbar = false;
            s.gezaehlt = false;
        }
    }
    return s;
}

int MitarbeiterFarbe(const QString& eintrag, const QString& benutzer, bool aktiv) {
    // Later tests override earlier ones: the current user's blue beats red and silver, and an
    // inactive employee is silver whatever matched before.
    int farbe = vcl::clOlive;
    if (eintrag.contains(QStringLiteral("<Alle Mit"))) farbe = vcl::clRed;
    if (eintrag.contains(QStringLiteral("[unbekann"))) farbe = vcl::clSilver;
    // an empty user name is in every text; it marks nothing
    if (!benutzer.isEmpty() && eintrag.contains(benutzer)) farbe = vcl::clBlue;
    if (!aktiv) farbe = vcl::clSilver;
    return farbe;
}

void Einfaerben(QWidget* w, int hintergrund, int schrift) {
    // Works on a copy of the widget's palette, so its other colours remain. Input and button roles
    // are both set, because a combo box may be drawn with either.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, vcl::toQColor(hintergrund));
    p.setColor(QPalette::Button, vcl::toQColor(hintergrund));
    p.setColor(QPalette::Text, vcl::toQColor(schrift));
    p.setColor(QPalette::ButtonText, vcl::toQColor(schrift));
    w->setPalette(p);
}

}  // namespace kortavel
