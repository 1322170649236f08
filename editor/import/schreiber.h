#pragma once
// Writes the rows of an import so that a run that stops half-way changes
// nothing: into a table of the transactional kind inside one transaction, into
// any other table through a staging copy that replaces it by RENAME TABLE at
// the end. Rows go to the server many per INSERT; a statement the server
// refuses is split to find the rows it refused, which are reported one by one.
// Rows given as values travel as bytes beside one prepared INSERT where the
// server takes many rows per execution, and as statement text elsewhere.
// One run at a time writes a table: a run holds a server lock on the table's
// name until it ends, so another editor's run is refused instead of renaming
// away what this one put in place. A staging table carries a comment naming
// its table from its CREATE on until it has taken the table's place; staging
// tables of runs that died (killed program, lost connection or server) are
// known by it and dropped by the next run; so is the replaced table of a run
// that died between taking the table's place and dropping it, whose name the
// mark gives.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace vcl {
class TSQLConnection;
class TSQLBulkInsert;
}

namespace pelsamo::import {

class Schreiber {
public:
    struct Fehler {
        int zeile = 0;  // line number in the file
        QString text;   // the server's message
    };

    explicit Schreiber(vcl::TSQLConnection* bank);
    ~Schreiber();  // an unfinished run is discarded
    Schreiber(const Schreiber&) = delete;
    Schreiber& operator=(const Schreiber&) = delete;

    // Rows into the existing table `tabelle`, columns `spalten`; with `leeren`
    // the rows it holds are replaced by the imported ones at the end. False
    // (letzterFehler() says why) also while another run writes the table.
    bool Beginnen(const QString& tabelle, const QStringList& spalten, bool leeren);
    // Rows into a new table: `anlegen` gives the CREATE statement for a name
    // (the staging name); at the end the new table takes the name `tabelle`,
    // replacing one of that name. Should a table of that name appear or vanish
    // meanwhile, the end refuses and keeps both (the staging table unmarked).
    bool BeginnenNeu(const QString& tabelle, const std::function<QString(const QString& name)>& anlegen,
                     const QStringList& spalten);

    // One row: the value list "(v1,v2,...)" with every value through vcl::SqlValue.
    // False when the run has stopped (a failure with stopBeiFehler).
    bool Zeile(const QString& werte, int zeile);
    // One row as the first `anzahl` of `werte`, as they are (not escaped);
    // the values at the indexes in `nullen` (from 0) are written as NULL. A
    // run takes its rows either this way or through Zeile(), not both. A value
    // with characters Windows-1252 lacks refuses its row, naming them.
    bool ZeileWerte(const QStringList& werte, int anzahl, int zeile, const QSet<int>* nullen = nullptr);
    // The same with the values as Windows-1252 bytes (what vcl::toAnsi gives);
    // `werte` holds at least `anzahl` of them.
    bool ZeileBytes(const QByteArrayView* werte, int anzahl, int zeile);
    // Writes what is queued and makes the import visible. False when nothing was
    // made visible (the table stays as it was; the staging table too when
    // behalten() names it).
    bool Abschliessen();
    // Drops what the run wrote; the table stays as it was.
    void Verwerfen();

    // A refused row stops the run (nothing is kept) instead of being passed over.
    bool stopBeiFehler = false;
    // Statements run on a worker thread while the caller builds the next
    // rows. The caller must then leave the connection alone between Zeile()
    // calls unless unterwegs() is false (or after Warten()).
    bool nebenlaeufig = false;
    // A statement is running on the worker thread.
    bool unterwegs() const { return flug_.laeuft; }
    // Waits for a running statement (its refused rows are reported); false when the run has stopped.
    bool Warten() { return abwarten(); }
    // Called for every refused row, in line order.
    std::function<void(const Fehler&)> beiFehler;

    int geschrieben() const { return geschrieben_; }
    const QList<Fehler>& fehler() const { return fehler_; }
    bool gestoppt() const { return gestoppt_; }
    // The last failure of a statement of the run itself (start, swap, commit).
    QString letzterFehler() const { return letzterFehler_; }
    bool transaktion() const { return transaktion_; }
    // The table the rows go to while the run lasts (the staging copy, or the table itself).
    QString ziel() const { return ziel_; }
    // Staging tables and replaced copies of earlier runs of the table that had
    // died, dropped at the start.
    const QStringList& reste() const { return reste_; }
    // Tables named like a replaced copy beside a table that a dead run put in
    // place, which cannot be told for that run's: they stay, the caller says so.
    const QStringList& verdacht() const { return verdacht_; }
    // The staging table kept by a refused end (empty: none kept).
    QString behalten() const { return behalten_; }

    // Largest statement the writer builds, in characters.
    static constexpr int kBlockZeichen = 1 << 20;
    // Bytes of values sent in one execution of the prepared INSERT (fewer when
    // the server's packet limit is smaller).
    static constexpr int kBlockBytes = 2 << 20;
    // Rows given as values go as bytes beside a prepared statement (false: as text).
    bool binaer() const { return binaer_; }

private:
    bool ausfuehren(const QString& sql);
    // Chooses a staging name beside the table that is free now.
    bool stufeWaehlen();
    // Creates the staging table by `sql`, which carries the run's mark.
    bool stufeAnlegen(const QString& sql);
    // Marks a staging table made without the mark (false: dropped again).
    bool stufeMarkieren();
    // The table's own comment, which it keeps after the run.
    QString eigenerKommentar();
    // Takes the server lock on the table's name (false: another run holds it).
    bool sperren();
    void entsperren();
    // Drops the marked staging tables of this table while the lock is held (no run uses them then).
    void resteEntfernen();
    bool senden();
    bool abwarten();
    bool auswerten(bool ok);
    bool einzeln(int ab);
    bool ausfuehrenFlug();
    bool binaerEntscheiden(int anzahl);
    bool werteAnnehmen(int anzahl);
    bool werteText(int anzahl, const std::function<const QString&(int)>& wert, int zeile,
                   const QSet<int>* nullen = nullptr);
    bool werteBlock(int zeile);
    // ZeileWerte() for the columns written.
    bool werteSchreiben(const QStringList& werte, int anzahl, int zeile, const QSet<int>* nullen);
    // A row refused before it reached the server, reported in line order.
    bool ablehnen(int zeile, const QString& text);
    qint64 zeilenZahl();
    void flugVerwerfen();

    vcl::TSQLConnection* bank_;
    QString tabelle_, ziel_, kopf_;
    QString sperre_;      // the server lock held (empty: none)
    QString kommentar_;   // the staging table's own comment, given back before it takes the name
    bool vorhanden_ = false;  // a table held the name when the run began
    QStringList reste_, verdacht_;
    QString behalten_;
    QStringList spalten_;  // the columns written
    // indexes of the given columns the server computes (generated columns): their values stay behind
    QList<int> auslassen_;
    std::vector<QByteArrayView> auswahl_;
    bool aktiv_ = false, transaktion_ = false, neu_ = false, gestoppt_ = false;
    // a refused statement leaves none of its rows in the target (InnoDB, also without a transaction)
    bool atomar_ = false;
    // the statement being built: kopf_ and the rows, each row starting at grenzen_[i]
    QString block_;
    QList<qsizetype> grenzen_;
    QList<int> blockZeilen_;
    // rows given as values: the prepared INSERT (none: they go as text), their
    // bytes one after another and where each value ends
    std::unique_ptr<vcl::TSQLBulkInsert> bulk_;
    bool entschieden_ = false, binaer_ = false;
    int werteJeZeile_ = 0;
    int blockBytes_ = kBlockBytes;
    vcl::TSQLConnection* escBank_ = nullptr;  // escaping of the text form: null when the static one is the same
    QByteArray daten_;
    std::vector<qsizetype> enden_;
    std::vector<bool> nullen_;  // per value of the block: NULL (empty while the block has none)
    QString text_;
    // the statement sent last (running on the worker thread while laeuft)
    struct Flug {
        QString sql;
        QList<qsizetype> grenzen;
        QList<int> zeilen;
        qint64 vorher = 0;  // rows in the staging table before it
        QByteArray daten;   // rows given as values: their bytes and views on them
        std::vector<QByteArrayView> werte;
        std::unique_ptr<bool[]> nullen;  // per value: NULL (null: none is)
        bool laeuft = false;
        std::future<bool> ergebnis;
    } flug_;
    int geschrieben_ = 0;
    QList<Fehler> fehler_;
    QString letzterFehler_;
};

// Why a row is refused whose value in `spalte` holds `zeichen`, characters
// Windows-1252 lacks (they would be stored as '?').
QString FremdeZeichenGrund(const QString& spalte, const QString& zeichen);

// The log line naming tables Schreiber::verdacht() gives.
QString RestVerdacht(const QStringList& tabellen);

// The storage engine of a table in the connected database ("InnoDB", "MyISAM"), empty when it does not exist.
QString TabellenArt(vcl::TSQLConnection* bank, const QString& tabelle);
bool TabelleVorhanden(vcl::TSQLConnection* bank, const QString& tabelle);

}  // namespace pelsamo::import
