#pragma once
// The list types of the search and list dialog: title, field mask and the rule
// that picks (and converts) the orders of a list. Type 0 is the search.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kortavel {

inline constexpr int kListeSuche = 0;
inline constexpr int kListeKomplett = 1;
inline constexpr int kListeTage = 6;
inline constexpr int kListeSchutz = 10;
inline constexpr int kListeZeitenOriginal = 12;
inline constexpr int kListeZuordnungen = 13;
inline constexpr int kListeUngelesen = 15;
inline constexpr int kListeZeitenStdMin = 20;
inline constexpr int kListeZeitenMinuten = 21;
inline constexpr int kListeStatus = 50;  // 51 .. 58: status 1 .. 8 of the status list
inline constexpr int kListeAuswertung = 75;
inline constexpr int kListePersoenlich = 99;

// The status code of a status list (1 .. 8), 0 for any other type.
int ListenStatus(int typ);

// Title of a list type; status lists name the status, the personal list its title.
QString ListenTitel(int typ, const QStringList& lzStatus, const QString& persoTitel);
// Field mask of a list type ('1' shows field n at position n); the personal list uses its own.
QString ListenMaske(int typ, const QString& persoMaske);
// Whether field `feld` (1-based) is shown by `maske`: only a '0' hides it.
bool MaskeZeigt(const QString& maske, int feld);

// Whether hidden orders belong to the list (types from 50 on always, others by the option).
bool ListeMitAusgeblendeten(int typ, bool oListAusgeb);

// What narrows a list of the main window's orders, said plainly: the employee
// whose orders alone the main window loaded, and the orders hidden there that
// the list left out. "" when the list holds every order.
QString ListenEinschraenkung(const QString& mitarbeiter, int ausgelassen);

// The converted durations of one list refresh: the lists hold few distinct
// duration texts, so each is converted once (ZeitStempel codes 70 and 71).
class ListenUmrechnung {
public:
    QString Dauer(int code, const QString& text);

private:
    int code_ = 0;
    QHash<QString, QString> werte_;
};

// The rule of a list type for one order record: false when the order is not
// listed; otherwise the record as the list shows it (converted fields replaced).
// The day count of type 6 is taken against vcl::Now(). A refresh over many
// records passes one ListenUmrechnung for all of them.
bool ListenZeile(int typ, QString& record, const QString& statusText, ListenUmrechnung* umrechnung = nullptr);

// Whether ListenZeile rewrites the records of a list type (days, converted times).
bool ListeSchreibtUm(int typ);

// ListenZeile for a record in the grid's compact form (gridzelle.h): 0 when the
// order is not listed, 1 when the list shows the stored bytes, 2 when it shows
// the rewritten record put into `neu`. The converted times are put into the
// stored bytes in place; anything else goes through the text in `puffer`.
int ListenZeileKompakt(int typ, QByteArrayView roh, const QString& statusText, ListenUmrechnung& umrechnung,
                       QString& puffer, QByteArray& neu);

// Titles the list types put in place of the field titles of the header record.
QString ListenKopf(int typ, const QString& kopf);

// A line of the evaluation result belongs to the list when its first '|' is its
// third character (a one-character status index and a blank before the record).
bool AuswertungsZeile(const QString& zeile);

}  // namespace kortavel
