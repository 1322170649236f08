#include "editor/import/schreiber.h"

#include "editor/data/db_spalten.h"

#include "common/db_fehlerlage.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/dbbulk.h"
#include "platform/sqltext.h"

#include <QHash>
#include <QRegularExpression>

namespace pelsamo::import {

namespace {

// Why a statement the run needs failed: a lost connection is named as what it
// was (no answer, a login refused on reopening), not taken for a refusal of the
// statement (a name taken, a table missing).
QString serverFehler(vcl::TSQLConnection* bank, const QString& fehler) {
    if (!bank->LastErrorConnectionLost() && !vcl::TSQLConnection::IsConnectionLoss(bank->LastErrorNumber()))
        return fehler;
    QString satz = common::db::VerbindungLageSatz(bank->LastErrorNumber(), fehler);
    satz[0] = satz[0].toUpper();
    return satz + ".\r" + fehler;
}

// A work name beside the table that no table or view holds now: the run may
// drop only what it made itself. A table name has at most 64 characters. Empty
// with `fehler` set when the names cannot be checked.
QString freierName(vcl::TSQLConnection* bank, const QString& tabelle, const QString& endung, QString& fehler) {
    for (int i = 0; i < 1000; ++i) {
        const QString ende = i == 0 ? endung : endung + QString::number(i);
        const QString name = tabelle.left(64 - ende.size()) + ende;
        vcl::TSQLQuery q(bank);
        q.setSQL("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
                 vcl::SqlValue(bank, name));
        if (!q.Open() || q.IsEmpty()) {
            fehler = serverFehler(bank, q.LastError());
            return QString();
        }
        if (q.Field(0).toLongLong() == 0) return name;
    }
    fehler = "Kein freier Name mit der Endung " + endung + " zur Tabelle " + tabelle;
    return QString();
}

// The comment that marks a staging table as a run's on `tabelle`.
QString stufenMarke(const QString& tabelle) { return "Pelsamo-Import: " + tabelle; }

// The mark a staging table takes right before it replaces `tabelle`: it names
// the free name the replaced table goes to. A run killed between the swap and
// the drop leaves it on the table, so the next run knows that copy for its own.
QString altMarke(const QString& tabelle, const QString& alt) {
    return stufenMarke(tabelle) + ", alte Tabelle: " + alt;
}

// A name freierName() gives for the replaced copy of `tabelle`.
bool altName(const QString& name, const QString& tabelle) {
    const qsizetype p = name.lastIndexOf(QLatin1String("__alt"), -1, Qt::CaseInsensitive);
    if (p < 0) return false;
    const QString ende = name.mid(p);
    for (qsizetype i = 5; i < ende.size(); ++i)
        if (!ende.at(i).isDigit()) return false;
    return name.left(p).compare(tabelle.left(64 - ende.size()), Qt::CaseInsensitive) == 0;
}

// A comment that is one of the run's marks on `tabelle`; `alt` gets the name the
// second form gives.
bool istMarke(const QString& kommentar, const QString& tabelle, QString* alt = nullptr) {
    if (kommentar == stufenMarke(tabelle)) return true;
    const QString vorn = altMarke(tabelle, QString());
    if (!kommentar.startsWith(vorn) || kommentar.size() == vorn.size()) return false;
    if (alt) *alt = kommentar.mid(vorn.size());
    return true;
}

// The CREATE statement of `tabelle` for a copy named `name` that carries the
// comment `marke`, so that the copy is never there without its mark (a run
// killed between creating and marking would leave a table nobody knows).
// Empty when the server's statement is not of the plain form this expects.
QString kopieAnlegen(vcl::TSQLConnection* bank, const QString& tabelle, const QString& name, const QString& marke) {
    vcl::TSQLQuery q(bank);
    q.setSQL("SHOW CREATE TABLE " + vcl::SqlIdent(tabelle));
    if (!q.Open() || q.IsEmpty() || q.FieldCount() < 2) return QString();
    QString sql = q.Field(1);
    const QString kopf = "CREATE TABLE " + vcl::SqlIdent(tabelle);
    const qsizetype optionen = sql.lastIndexOf(QStringLiteral("\n)"));
    if (!sql.startsWith(kopf, Qt::CaseInsensitive) || optionen < 0 ||
        sql.contains(QStringLiteral("PARTITION"), Qt::CaseInsensitive))
        return QString();
    // the copy starts its counter afresh, as CREATE TABLE ... LIKE does; the last COMMENT given counts
    static const QRegularExpression zaehler(QStringLiteral(" AUTO_INCREMENT=\\d+"));
    QString tail = sql.mid(optionen);
    tail.remove(zaehler);
    return "CREATE TABLE " + vcl::SqlIdent(name) + sql.mid(kopf.size(), optionen - kopf.size()) + tail +
           " COMMENT=" + vcl::SqlValue(bank, marke);
}

// The statement of a caller with the mark as its last table option.
QString mitMarke(vcl::TSQLConnection* bank, QString sql, const QString& marke) {
    sql = sql.trimmed();
    while (sql.endsWith(u';')) sql = sql.chopped(1).trimmed();
    return sql + " COMMENT=" + vcl::SqlValue(bank, marke);
}

// Appends a value between single quotes as vcl::SqlValue writes it; a value
// with a character to escape goes through SqlValue itself, with the connection
// only when `eigen` says its escaping differs from the static one.
void wertAnhaengen(QString& out, const QString& v, vcl::TSQLConnection* eigen) {
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u == 0 || u == '\n' || u == '\r' || u == '\\' || u == '\'' || u == '"' || u == 0x1a) {
            out += vcl::SqlValue(eigen, v);
            return;
        }
    }
    out += u'\'';
    out += v;
    out += u'\'';
}

// Appends the Windows-1252 bytes of a value as vcl::toAnsi gives them (one '?'
// for a character the code page lacks), without a copy per value.
void bytesAnhaengen(QByteArray& out, const QString& v) { vcl::appendAnsi(out, v); }

}  // namespace

QString FremdeZeichenGrund(const QString& spalte, const QString& zeichen) {
    return "Spalte >" + spalte + "< enthält Zeichen, die Windows-1252 nicht kennt: " + zeichen;
}

QString RestVerdacht(const QStringList& tabellen) {
    return "Mögliche Reste abgebrochener Importe (nicht entfernt, bitte prüfen):\t" + tabellen.join(", ");
}

QString TabellenArt(vcl::TSQLConnection* bank, const QString& tabelle) {
    vcl::TSQLQuery q(bank);
    q.setSQL("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(bank, tabelle));
    if (!q.Open() || q.IsEmpty()) return QString();
    return q.Field(0);
}

bool TabelleVorhanden(vcl::TSQLConnection* bank, const QString& tabelle) {
    return !TabellenArt(bank, tabelle).isEmpty();
}

Schreiber::Schreiber(vcl::TSQLConnection* bank) : bank_(bank) {}

Schreiber::~Schreiber() {
    if (aktiv_) Verwerfen();
    flugVerwerfen();
    entsperren();
}

bool Schreiber::ausfuehren(const QString& sql) {
    if (bank_->Execute(sql)) return true;
    letzterFehler_ = bank_->LastError();
    return false;
}

bool Schreiber::Beginnen(const QString& tabelle, const QStringList& spalten, bool leeren) {
    tabelle_ = tabelle;
    neu_ = false;
    const QString art = TabellenArt(bank_, tabelle);
    if (art.isEmpty()) {
        letzterFehler_ = serverFehler(bank_, "Tabelle " + tabelle + " nicht vorhanden");
        return false;
    }
    if (!sperren()) return false;
    vorhanden_ = true;
    resteEntfernen();
    // the columns the server computes take no value: no statement of the run names them
    QStringList berechnet, alle;
    BerechneteSpalten(bank_, tabelle, berechnet, nullptr, &alle);
    QStringList uebrig;
    for (const QString& s : alle)
        if (!berechnet.contains(s, Qt::CaseInsensitive)) uebrig << vcl::SqlIdent(s);
    transaktion_ = art.compare("InnoDB", Qt::CaseInsensitive) == 0;
    // other engines go through a staging copy of their own kind, which may keep part of a refused statement
    atomar_ = transaktion_;
    if (transaktion_) {
        ziel_ = tabelle;
        if (!ausfuehren("START TRANSACTION")) {
            entsperren();
            return false;
        }
        aktiv_ = true;
        // DELETE, not TRUNCATE: TRUNCATE would end the transaction
        if (leeren && !ausfuehren("DELETE FROM " + vcl::SqlIdent(tabelle))) {
            Verwerfen();
            return false;
        }
    } else {
        if (!stufeWaehlen()) {
            entsperren();
            return false;
        }
        kommentar_ = eigenerKommentar();
        const QString marke = stufenMarke(tabelle_);
        const QString sql = kopieAnlegen(bank_, tabelle, ziel_, marke);
        // a table of another form is copied as before, marked in a second step
        const bool angelegt =
            sql.isEmpty() ? stufeAnlegen("CREATE TABLE " + vcl::SqlIdent(ziel_) + " LIKE " + vcl::SqlIdent(tabelle)) &&
                                stufeMarkieren()
                          : stufeAnlegen(sql);
        if (!angelegt) {
            entsperren();
            return false;
        }
        const QString liste = berechnet.isEmpty() ? QString() : " (" + uebrig.join(',') + ")";
        if (!leeren && !ausfuehren("INSERT INTO " + vcl::SqlIdent(ziel_) + liste + " SELECT " +
                                   (berechnet.isEmpty() ? QStringLiteral("*") : uebrig.join(',')) + " FROM " +
                                   vcl::SqlIdent(tabelle))) {
            Verwerfen();
            return false;
        }
    }
    spalten_.clear();
    auslassen_.clear();
    QStringList namen;
    for (int i = 0; i < spalten.size(); ++i) {
        if (berechnet.contains(spalten[i], Qt::CaseInsensitive)) {
            auslassen_ << i;
            continue;
        }
        spalten_ << spalten[i];
        namen << vcl::SqlIdent(spalten[i]);
    }
    kopf_ = "INSERT INTO " + vcl::SqlIdent(ziel_) + " (" + namen.join(',') + ") VALUES ";
    return true;
}

bool Schreiber::BeginnenNeu(const QString& tabelle, const std::function<QString(const QString&)>& anlegen,
                            const QStringList& spalten) {
    tabelle_ = tabelle;
    neu_ = true;
    transaktion_ = false;
    if (!sperren()) return false;
    vorhanden_ = TabelleVorhanden(bank_, tabelle);
    resteEntfernen();
    kommentar_.clear();
    if (!stufeWaehlen() || !stufeAnlegen(mitMarke(bank_, anlegen(ziel_), stufenMarke(tabelle_)))) {
        entsperren();
        return false;
    }
    atomar_ = TabellenArt(bank_, ziel_).compare("InnoDB", Qt::CaseInsensitive) == 0;
    spalten_ = spalten;
    auslassen_.clear();
    QStringList namen;
    for (const QString& s : spalten) namen << vcl::SqlIdent(s);
    kopf_ = "INSERT INTO " + vcl::SqlIdent(ziel_) + " (" + namen.join(',') + ") VALUES ";
    return true;
}

bool Schreiber::stufeWaehlen() {
    ziel_ = freierName(bank_, tabelle_, QStringLiteral("__import"), letzterFehler_);
    return !ziel_.isEmpty();
}

bool Schreiber::stufeAnlegen(const QString& sql) {
    if (!ausfuehren(sql)) {
        letzterFehler_ = serverFehler(bank_, letzterFehler_);
        return false;
    }
    aktiv_ = true;
    return true;
}

bool Schreiber::stufeMarkieren() {
    if (ausfuehren("ALTER TABLE " + vcl::SqlIdent(ziel_) + " COMMENT = " + vcl::SqlValue(bank_, stufenMarke(tabelle_))))
        return true;
    Verwerfen();
    return false;
}

QString Schreiber::eigenerKommentar() {
    vcl::TSQLQuery q(bank_);
    q.setSQL("SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " +
             vcl::SqlValue(bank_, tabelle_));
    const QString k = q.Open() && !q.IsEmpty() ? q.Field(0) : QString();
    // a run killed right after putting its table in place left the mark on it
    return istMarke(k, tabelle_) ? QString() : k;
}

bool Schreiber::sperren() {
    // the name as the server compares it: a lock name has at most 64 characters
    const QString name = "CONCAT('tk_import_', SHA1(CONCAT(DATABASE(), '.', LOWER(" + vcl::SqlValue(bank_, tabelle_) + "))))";
    vcl::TSQLQuery q(bank_);
    q.setSQL("SELECT GET_LOCK(" + name + ", 0), " + name + ", IS_USED_LOCK(" + name + ")");
    if (!q.Open() && (bank_->LastErrorConnectionLost() || vcl::TSQLConnection::IsConnectionLoss(bank_->LastErrorNumber()))) {
        letzterFehler_ = serverFehler(bank_, q.LastError());
        return false;
    }
    // a server that offers no such locks (a cluster node) leaves the run to the check at its end
    if (!q.Active() || q.IsEmpty() || q.IsNull(0)) return true;
    if (q.Field(0) != "1") {
        // The holder may be a run under way or one whose editor ended without
        // closing its connection (killed, crashed): the server frees the lock
        // only when that connection ends.
        letzterFehler_ = "Die Tabelle >" + tabelle_ + "< wird noch von der Verbindung " + q.Field(2) +
                         " eines anderen Imports gehalten, der läuft oder abgebrochen wurde.\r" +
                         "Der Datenbankserver gibt sie frei, sobald diese Verbindung endet; bitte versuchen Sie es " +
                         "dann noch einmal.";
        return false;
    }
    sperre_ = q.Field(1);
    return true;
}

void Schreiber::entsperren() {
    if (sperre_.isEmpty()) return;
    bank_->Execute("DO RELEASE_LOCK(" + vcl::SqlValue(bank_, sperre_) + ")");
    sperre_.clear();
}

void Schreiber::resteEntfernen() {
    reste_.clear();
    verdacht_.clear();
    // without the lock a staging table may be another run's that is under way
    if (sperre_.isEmpty()) return;
    QStringList namen, alte;
    QString markeTabelle;  // the table's own comment when it is a run's mark
    QHash<QString, QString> angelegt;  // CREATE_TIME by name ("" when the server gives none)
    QString tabelleAngelegt;
    {
        vcl::TSQLQuery q(bank_);
        q.setSQL("SELECT TABLE_NAME, TABLE_COMMENT, DATE_FORMAT(CREATE_TIME, '%Y%m%d%H%i%s') FROM information_schema.TABLES "
                 "WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_TYPE = 'BASE TABLE' AND (TABLE_NAME = " + vcl::SqlValue(bank_, tabelle_) +
                 " OR TABLE_NAME LIKE '%\\_\\_import%' OR TABLE_NAME LIKE '%\\_\\_alt%')");
        if (!q.Open()) return;
        for (; !q.Eof(); q.Next()) {
            const QString n = q.Field(0), k = q.Field(1);
            angelegt.insert(n, q.IsNull(2) ? QString() : q.Field(2));
            if (n.compare(tabelle_, Qt::CaseInsensitive) == 0) {
                if (istMarke(k, tabelle_)) markeTabelle = k;
                tabelleAngelegt = angelegt.value(n);
            } else if (n.contains(QLatin1String("__import")) && istMarke(k, tabelle_)) {
                namen << n;
            } else if (altName(n, tabelle_)) {
                alte << n;
            }
        }
    }
    for (const QString& n : namen)
        if (bank_->Execute("DROP TABLE " + vcl::SqlIdent(n))) reste_ << n;
    // A table that still carries a run's mark was put in place by a run that died
    // before its end. The replaced copy is that run's only when the mark names it
    // and it is older than the table (one made under that name later is not).
    if (markeTabelle.isEmpty()) return;
    QString alt;
    istMarke(markeTabelle, tabelle_, &alt);
    for (const QString& n : alte) {
        const QString zeit = angelegt.value(n);
        const bool aelter = zeit.isEmpty() || tabelleAngelegt.isEmpty() || zeit <= tabelleAngelegt;
        if (n.compare(alt, Qt::CaseInsensitive) == 0 && aelter) {
            if (bank_->Execute("DROP TABLE " + vcl::SqlIdent(n))) reste_ << n;
            continue;
        }
        verdacht_ << n;
    }
}

bool Schreiber::binaerEntscheiden(int anzahl) {
    entschieden_ = true;
    werteJeZeile_ = anzahl;
    if (vcl::TSQLBulkInsert::Supported(bank_)) {
        // a block stays well inside the server's packet limit
        vcl::TSQLQuery q(bank_);
        q.setSQL("SELECT @@max_allowed_packet");
        if (q.Open() && !q.IsEmpty()) {
            const qint64 grenze = q.Field(0).toLongLong() / 2;
            if (grenze > 0 && grenze < blockBytes_) blockBytes_ = int(std::max<qint64>(grenze, 4096));
        }
        auto bulk = std::make_unique<vcl::TSQLBulkInsert>(bank_);
        QStringList fragen;
        for (int i = 0; i < anzahl; ++i) fragen << bulk->Placeholder();
        if (bulk->Prepare(kopf_ + "(" + fragen.join(',') + ")") && bulk->ParamCount() == anzahl) {
            bulk_ = std::move(bulk);
            binaer_ = true;
            return true;
        }
    }
    // as text: escaped without the connection where its escaping is the static one,
    // so rows are built while a statement runs on the worker thread
    const QString probe = QStringLiteral("'\\\"\n\r") + QChar(0) + QChar(0x1a);
    escBank_ = bank_->EscapeString(probe) == vcl::SqlEscape(probe) ? nullptr : bank_;
    return false;
}

// A row of `anzahl` values may follow (the first one decides how rows are sent).
bool Schreiber::werteAnnehmen(int anzahl) {
    if (!aktiv_ || gestoppt_) return false;
    if (!entschieden_) binaerEntscheiden(anzahl);
    if (anzahl != werteJeZeile_) {
        letzterFehler_ = QString::number(anzahl) + " statt " + QString::number(werteJeZeile_) + " Werte";
        gestoppt_ = true;
        return false;
    }
    if (bulk_ && blockZeilen_.isEmpty()) {
        daten_.resize(0);
        daten_.reserve(blockBytes_ + (blockBytes_ >> 3));
    }
    return true;
}

// The row as statement text, for a server without many rows per execution.
bool Schreiber::werteText(int anzahl, const std::function<const QString&(int)>& wert, int zeile,
                          const QSet<int>* nullen) {
    if (escBank_ && flug_.laeuft && !abwarten()) return false;
    text_.clear();
    text_ += u'(';
    for (int f = 0; f < anzahl; ++f) {
        if (f) text_ += u',';
        if (nullen && nullen->contains(f))
            text_ += QStringLiteral("NULL");
        else
            wertAnhaengen(text_, wert(f), escBank_);
    }
    text_ += u')';
    return Zeile(text_, zeile);
}

// The row's bytes are in daten_: the block goes when it is full.
bool Schreiber::werteBlock(int zeile) {
    blockZeilen_ << zeile;
    if (daten_.size() >= blockBytes_) return senden();
    return true;
}

bool Schreiber::ZeileWerte(const QStringList& werte, int anzahl, int zeile, const QSet<int>* nullen) {
    anzahl = std::min(anzahl, int(werte.size()));
    if (!auslassen_.isEmpty()) {
        // the values of computed columns stay behind
        QStringList rest;
        QSet<int> restNullen;
        for (int f = 0; f < anzahl; ++f) {
            if (auslassen_.contains(f)) continue;
            if (nullen && nullen->contains(f)) restNullen.insert(int(rest.size()));
            rest << werte[f];
        }
        return werteSchreiben(rest, int(rest.size()), zeile, &restNullen);
    }
    return werteSchreiben(werte, anzahl, zeile, nullen);
}

bool Schreiber::werteSchreiben(const QStringList& werte, int anzahl, int zeile, const QSet<int>* nullen) {
    if (!werteAnnehmen(anzahl)) return false;
    if (nullen && nullen->isEmpty()) nullen = nullptr;
    for (int f = 0; f < anzahl; ++f) {
        if (nullen && nullen->contains(f)) continue;
        const QString fremd = vcl::ansiFremdeZeichen(werte[f]);
        if (!fremd.isEmpty()) return ablehnen(zeile, FremdeZeichenGrund(spalten_.value(f), fremd));
    }
    if (!bulk_) return werteText(anzahl, [&](int f) -> const QString& { return werte[f]; }, zeile, nullen);
    // NULL marks are kept from the block's first NULL on
    if (nullen && nullen_.size() < enden_.size()) nullen_.resize(enden_.size(), false);
    for (int f = 0; f < anzahl; ++f) {
        bytesAnhaengen(daten_, werte[f]);
        enden_.push_back(daten_.size());
        if (nullen || !nullen_.empty()) nullen_.push_back(nullen && nullen->contains(f));
    }
    return werteBlock(zeile);
}

bool Schreiber::ZeileBytes(const QByteArrayView* werte, int anzahl, int zeile) {
    if (!auslassen_.isEmpty()) {
        // the values of computed columns stay behind
        auswahl_.clear();
        for (int f = 0; f < anzahl; ++f)
            if (!auslassen_.contains(f)) auswahl_.push_back(werte[f]);
        werte = auswahl_.data();
        anzahl = int(auswahl_.size());
    }
    if (!werteAnnehmen(anzahl)) return false;
    if (!bulk_) {
        QString text;
        return werteText(
            anzahl, [&](int f) -> const QString& { return text = vcl::fromAnsi(werte[f].toByteArray()); }, zeile);
    }
    for (int f = 0; f < anzahl; ++f) {
        daten_.append(werte[f]);
        enden_.push_back(daten_.size());
        if (!nullen_.empty()) nullen_.push_back(false);
    }
    return werteBlock(zeile);
}

bool Schreiber::ablehnen(int zeile, const QString& text) {
    // the rows in front of it go first, so their refusals come before this one
    if (!senden() || !abwarten()) return false;
    const Fehler f{zeile, text};
    fehler_ << f;
    if (beiFehler) beiFehler(f);
    if (stopBeiFehler) gestoppt_ = true;
    return !gestoppt_;
}

bool Schreiber::Zeile(const QString& werte, int zeile) {
    if (!aktiv_ || gestoppt_) return false;
    if (grenzen_.isEmpty()) {
        block_.clear();
        block_.reserve(kopf_.size() + kBlockZeichen + (kBlockZeichen >> 3));
        block_ += kopf_;
    } else {
        block_ += u',';
    }
    grenzen_ << block_.size();
    block_ += werte;
    blockZeilen_ << zeile;
    if (block_.size() - kopf_.size() >= kBlockZeichen) return senden();
    return true;
}

qint64 Schreiber::zeilenZahl() {
    vcl::TSQLQuery q(bank_);
    q.setSQL("SELECT COUNT(*) FROM " + vcl::SqlIdent(ziel_));
    if (!q.Open()) return -1;
    return q.Field(0).toLongLong();
}

bool Schreiber::senden() {
    if (!abwarten()) return false;
    if (blockZeilen_.isEmpty()) return !gestoppt_;
    if (bulk_) {
        // the buffer of the statement before is reused for the next rows
        flug_.daten.swap(daten_);
        daten_.resize(0);
        flug_.werte.resize(enden_.size());
        qsizetype von = 0;
        for (size_t i = 0; i < enden_.size(); ++i) {
            flug_.werte[i] = QByteArrayView(flug_.daten.constData() + von, enden_[i] - von);
            von = enden_[i];
        }
        flug_.nullen.reset();
        if (!nullen_.empty()) {
            flug_.nullen.reset(new bool[enden_.size()]);
            std::copy(nullen_.begin(), nullen_.end(), flug_.nullen.get());
        }
        enden_.clear();
        nullen_.clear();
    } else {
        flug_.sql = std::move(block_);
        flug_.grenzen = std::move(grenzen_);
        block_ = QString();
        grenzen_.clear();
    }
    flug_.zeilen = std::move(blockZeilen_);
    blockZeilen_.clear();
    // a refused statement of a non-transactional table keeps the rows in front of the refused one;
    // counting costs a pass over the rows written so far (InnoDB reads its clustered index)
    flug_.vorher = atomar_ ? 0 : zeilenZahl();
    if (!nebenlaeufig) return auswerten(ausfuehrenFlug());
    flug_.laeuft = true;
    flug_.ergebnis = std::async(std::launch::async, [this] { return ausfuehrenFlug(); });
    return true;
}

bool Schreiber::ausfuehrenFlug() {
    if (bulk_) return bulk_->Execute(flug_.werte.data(), flug_.nullen.get(), int(flug_.zeilen.size()));
    return bank_->Execute(flug_.sql);
}

bool Schreiber::abwarten() {
    if (!flug_.laeuft) return !gestoppt_;
    flug_.laeuft = false;
    return auswerten(flug_.ergebnis.get());
}

void Schreiber::flugVerwerfen() {
    if (flug_.laeuft) {
        flug_.laeuft = false;
        flug_.ergebnis.wait();
    }
    flug_.sql = QString();
    flug_.grenzen.clear();
    flug_.zeilen.clear();
    flug_.daten.resize(0);
    flug_.werte.clear();
    flug_.nullen.reset();
}

bool Schreiber::auswerten(bool ok) {
    if (ok) {
        geschrieben_ += int(flug_.zeilen.size());
    } else {
        int ab = 0;
        if (!atomar_) {
            const qint64 nachher = zeilenZahl();
            if (flug_.vorher >= 0 && nachher >= flug_.vorher) ab = int(nachher - flug_.vorher);
            geschrieben_ += ab;
        }
        ok = einzeln(ab);
    }
    flugVerwerfen();
    return ok;
}

bool Schreiber::einzeln(int ab) {
    const QStringView sql(flug_.sql);
    const qsizetype n = flug_.zeilen.size();
    for (qsizetype i = ab; i < n; ++i) {
        bool ok;
        if (bulk_) {
            ok = bulk_->Execute(flug_.werte.data() + i * werteJeZeile_,
                                flug_.nullen ? flug_.nullen.get() + i * werteJeZeile_ : nullptr, 1);
        } else {
            const qsizetype von = flug_.grenzen[i], bis = i + 1 < n ? flug_.grenzen[i + 1] - 1 : sql.size();
            ok = bank_->Execute(kopf_ + sql.mid(von, bis - von).toString());
        }
        if (ok) {
            ++geschrieben_;
            continue;
        }
        const Fehler f{flug_.zeilen[i], bank_->LastError()};
        fehler_ << f;
        if (beiFehler) beiFehler(f);
        if (stopBeiFehler) {
            gestoppt_ = true;
            return false;
        }
    }
    return true;
}

bool Schreiber::Abschliessen() {
    if (!aktiv_) return false;
    if (!senden() || !abwarten() || gestoppt_) {
        Verwerfen();
        return false;
    }
    // the prepared statement is done before the table changes its name
    bulk_.reset();
    if (transaktion_) {
        if (!ausfuehren("COMMIT")) {
            Verwerfen();
            return false;
        }
        aktiv_ = false;
        entsperren();
        return true;
    }
    const QString t = vcl::SqlIdent(tabelle_), s = vcl::SqlIdent(ziel_);
    const QString kommentar = "ALTER TABLE %1 COMMENT = " + vcl::SqlValue(bank_, kommentar_);
    // A table that appeared or vanished under the name meanwhile is not the one
    // the run began against: both stay, the imported rows under the staging
    // name, which is the user's now and loses the run's mark.
    const bool jetzt = TabelleVorhanden(bank_, tabelle_);
    if (jetzt != vorhanden_) {
        if (!ausfuehren(kommentar.arg(s))) {
            Verwerfen();
            return false;
        }
        behalten_ = ziel_;
        letzterFehler_ = "Die Tabelle >" + tabelle_ + "< ist während des Imports von anderer Seite " +
                         (jetzt ? "angelegt" : "entfernt") + " worden und wird nicht ersetzt.\r" +
                         "Die importierten Zeilen stehen in der Tabelle >" + ziel_ + "<.";
        aktiv_ = false;
        entsperren();
        return false;
    }
    bool ok;
    if (!vorhanden_) {
        ok = ausfuehren("RENAME TABLE " + s + " TO " + t);
    } else {
        const QString alt = freierName(bank_, tabelle_, QStringLiteral("__alt"), letzterFehler_);
        // one statement: the name never points at nothing or at half the data;
        // the old copy has a name nobody else held, so dropping it drops only the replaced table
        const QString a = vcl::SqlIdent(alt);
        ok = !alt.isEmpty() &&
             ausfuehren("ALTER TABLE " + s + " COMMENT = " + vcl::SqlValue(bank_, altMarke(tabelle_, alt))) &&
             ausfuehren("RENAME TABLE " + t + " TO " + a + ", " + s + " TO " + t);
        if (ok) ausfuehren("DROP TABLE " + a);
    }
    if (!ok) {
        Verwerfen();
        return false;
    }
    // Only now the table takes its own comment instead of the run's mark: the
    // staging table was never without it. Should this fail, the rows are in
    // place all the same, and the next run reads the mark as no comment.
    ausfuehren(kommentar.arg(t));
    aktiv_ = false;
    entsperren();
    return true;
}

void Schreiber::Verwerfen() {
    if (!aktiv_) return;
    aktiv_ = false;
    flugVerwerfen();
    bulk_.reset();
    block_.clear();
    grenzen_.clear();
    blockZeilen_.clear();
    daten_.clear();
    enden_.clear();
    nullen_.clear();
    if (transaktion_)
        bank_->Execute("ROLLBACK");
    else
        bank_->Execute("DROP TABLE IF EXISTS " + vcl::SqlIdent(ziel_));
    entsperren();
}

}  // namespace pelsamo::import
