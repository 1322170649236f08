#pragma once
// The evaluation of the loaded orders: which rows of the order list fall into
// a date and time window, a number range, a status and the text filters, and
// the result files Auswertung.txt, Auswertung_mit_Titel.txt and Auswertung.csv
// in the temp folder. The scan is a pure function of the rows, so tests and the
// benchmark run it without the dialog.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <vector>

namespace common {
struct FremdeZeichen;
}

namespace kortavel {

// What the dialog hands to the run.
struct AuswertungsVorgaben {
    QDate datumVon, datumBis;
    QTime uhrVon{0, 0, 0}, uhrBis{23, 59, 59};
    double nummerVon = 0, nummerBis = 999999999999999.0;
    int status = 0;  // 0 all, else the status index 1..8
    QString betrifft, auftrText, meldungsart, kategorie, standort;
    bool alleAuftr = false;  // also rows hidden in the order list
    bool zeitKonvert = true;
    int zeitKonvID = 1;      // 0 hours "h:mm", 1 minutes
    bool zeitSummen = true;
    // Status list of the program, index = status index ("Kopfzeile", "Erledigt", ...).
    QStringList statusListe;
};

// What one scan found.
struct AuswertungsErgebnis {
    int auftraege = 0;    // selected orders; the sum line is none
    bool summenzeile = false;
    bool abgebrochen = false;  // the scan was asked to stop: no result
    qint64 summe13 = 0, summe22 = 0;  // minutes
    // Rows that could not be read (no number, no date): skipped, each named here.
    QStringList uebersprungen;

    // The lines of Auswertung.txt: "index " (the sum line "-1") and the record.
    int ZeilenAnzahl() const { return int(records.size()); }
    QString Zeile(int i) const;   // line i without its line end
    QString Record(int i) const;  // its record (the sum record for the sum line)
    QStringList Zeilen() const;
    QStringList Records() const;

    // Each record in the grids' compact form (vcl::ZelleKompakt): a large evaluation holds
    // hundreds of megabytes, which a grid takes over as they are (shared, not copied).
    QStringList koepfe;
    std::vector<QByteArray> records;
    void Anhaengen(const QString& kopf, QStringView record);
};

// Scans rows 1 .. zeilen-1; `record(r)` gives column 0 of row r, `sichtbar(r)`
// whether it is shown. `schritt` is called every `schrittweite` rows (progress);
// after it, `abbrechen` returning true ends the scan there (`abgebrochen`).
AuswertungsErgebnis AuswertungLaufen(const AuswertungsVorgaben& v, int zeilen, const std::function<QString(int)>& record,
                                     const std::function<bool(int)>& sichtbar,
                                     const std::function<void(int)>& schritt = {}, int schrittweite = 0,
                                     const std::function<bool()>& abbrechen = {});

// "-1" directly followed by the sum record (field 1 "Summen:", 13 and 22 the sums as "h:mm").
QString SummenRecord(qint64 summe13, qint64 summe22);
// Minutes as hours "h:mm", hours without limit.
QString MinutenAlsStunden(qint64 minuten);

// The three result files in `ordner` (ends with the separator), all from the one
// text, piece by piece; Auswertung.csv only when an order was selected (else an
// earlier one stays). `titel` is the first line of Auswertung_mit_Titel.txt (the run
// writes it empty). The new files replace the earlier ones together, once all are
// whole: false and `fehler` when one could not be written, and then every earlier
// file stays as it was. The files are Windows-1252: `fremd` receives the characters
// they hold as '?' and the orders holding them. On the caller's thread, while the
// files are written, `fortschritt(done, total)` is told how far they are and
// `abbrechen` asked whether to give them up (false with an empty `fehler`).
bool AuswertungsDateienSchreiben(const QString& ordner, const AuswertungsErgebnis& e, const QString& titel,
                                 QString* fehler = nullptr, common::FremdeZeichen* fremd = nullptr,
                                 const std::function<void(qint64, qint64)>& fortschritt = {},
                                 const std::function<bool()>& abbrechen = {});
bool AuswertungsDateienSchreiben(const QString& ordner, const QStringList& zeilen, const QString& titel,
                                 QString* fehler = nullptr, common::FremdeZeichen* fremd = nullptr);
// The lines of a written Auswertung.txt: as the run had them, every character whole, while
// the file is the one it wrote; otherwise as the file holds them.
bool AuswertungsZeilenLesen(const QString& pfad, QStringList& zeilen);
// The orders among lines of Auswertung.txt: the sum line and empty lines are none.
int AuswertungsAuftraege(const QStringList& zeilen);
// Auswertung.csv from lines of Auswertung.txt: every '|' a ';', so "3 |1|a|" gives
// "3 ;1;a;" (the index with its blank, an empty last field); record fields are quoted
// as RFC 4180 asks (';', '"', line breaks, blanks at an end).
QStringList CsvZeilen(const QStringList& zeilen);

// Date presets: code 0 yesterday, 1 today, 5 this week, 6 this month, 7 this year,
// 10 last week, 11 last month, 12 last year; other codes give today .. today.
// Weeks are ISO weeks, Monday to Sunday.
void DatumsVorgabe(int code, const QDate& heute, QDate& von, QDate& bis);

// Reads an order's field 3 "dd.mm.yyyy, hh:nn:ss"; false when date or time cannot be read.
bool AuftragsZeitpunkt(QStringView feld3, QDate& datum, QTime& zeit);

// Texts of the output kinds of the evaluation dialog, index = kind.
QStringList AuswertungsErgebnisArten();

}  // namespace kortavel
