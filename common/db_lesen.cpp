#include "common/db_lesen.h"

#include "common/dateipipe.h"
#include "common/getrennte_werte.h"
#include "common/db_connect.h"
#include "common/db_liste.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/pipefeld.h"
#include "common/serverordnung.h"
#include "common/wertweg.h"
#include "platform/bytekopie.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/datumbytes.h"
#include "platform/db.h"
#include "platform/gridzelle.h"
#include "platform/signalende.h"
#include "platform/speicher.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <deque>
#include <exception>
#include <vector>

namespace common {

using namespace common::db;

namespace {

// Rows of a grid read put into the order of their sort keys (DB_TabelleLesenGeordnet).
struct Ordnung {
    int schluessel;  // key columns at the end of each row
    bool absteigend;
    const ZeilenMerkmal* merkmal = nullptr;      // may be empty
    std::vector<quint8>* merkmale = nullptr;    // with a mark: the marks in the rows' order
    QString ziffernSpalte;                      // the last key: this column's bytes, digits alone
};

// Whether a text is digits alone, which every collation weighs as its bytes.
bool NurZiffern(QByteArrayView b) {
    return std::all_of(b.begin(), b.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where the keys of each row come from: `spalten` columns at the end of the
// row, then, with `ziffernFeld` >= 0, that column's bytes; `nurZiffern` turns
// false at the first row whose bytes there are not digits alone.
struct SchluesselQuelle {
    int spalten = 0;
    int ziffernFeld = -1;
    bool nurZiffern = true;
};

// Thrown where a delivery cannot go on; the reason goes to the status log.
struct LeseAbbruch {
    QString grund;
};

QString ZaehlText(qint64 records, int felder) { return QStringLiteral("|%1|%2||").arg(records).arg(felder); }

QString TrennerAufloesen(const QString& trenn) {
    QString t = trenn;
    if (t.isEmpty()) {
        MainContext* m = Main();
        t = m && !m->zImportTrenn.isEmpty() ? m->zImportTrenn : QStringLiteral("|");
    }
    // the stored choice "TAB" names the tab as well
    if (t == QLatin1String("TAB")) return QStringLiteral("\t");
    return t;
}

// Values joined by the separator: "|" makes a pipe record (|a|b|); any other
// separator stands between the values (a;b).
QString WerteVerbinden(const QStringList& werte, const QString& trenn) {
    QString out;
    if (trenn == QLatin1String("|")) {
        out = QStringLiteral("|");
        for (const QString& w : werte) out += w + u'|';
        return out;
    }
    for (const QString& w : werte) out += w + trenn;
    if (!trenn.isEmpty() && out.endsWith(trenn)) out.chop(trenn.size());
    return out;
}

// The listing's values as WerteVerbinden joins them, line breaks as the bytes 143
// and 144, each value protected: the export page writes its file from these
// lines, and a separator, quote or blank at an end must read back as part of it.
// `getragen`: the values are carried (common/wertweg.h), NULL is written as the
// separated files write it, apart from the empty text.
QString ListingWerte(QStringList werte, const QString& trenn, bool getragen = false) {
    if (getragen) {
        for (QString& w : werte) {
            const bool null = WertIstNull(w);
            w = TextGetrennt(null ? QString() : WertText(w).replace(u'\r', QChar(143)).replace(u'\n', QChar(144)), null,
                             trenn);
        }
        const QString satz = werte.join(trenn);
        return trenn == QLatin1String("|") ? u'|' + satz + u'|' : satz;
    }
    for (QString& w : werte) w.replace(u'\r', QChar(143)).replace(u'\n', QChar(144));
    if (trenn == QLatin1String("|")) return u'|' + WerteGeschuetzt(werte, trenn) + u'|';
    return WerteGeschuetzt(werte, trenn);
}

// The value as text. Over the editor's UTF-8 connection the bytes of a binary
// or BIT column are no text: they read as 0x and their hex digits; a zero date
// reads 00.00.0000 as in the editor's other outputs, not empty like NULL.
QString WertLesen(const vcl::TSQLQuery& q, int i) {
    if (q.Unicode() && (SpalteBytes(q.FieldInfo(i)) || q.FieldBytes(i).startsWith("0000-00-00")))
        return WertText(WertGetragen(q, i));
    return Wert(q, i);
}

// The text without blanks and control characters at its ends.
QStringView OhneRaender(QStringView text) {
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && text[anfang].unicode() <= 32) ++anfang;
    while (ende > anfang && text[ende - 1].unicode() <= 32) --ende;
    return text.sliced(anfang, ende - anfang);
}

// The text with its ends trimmed, the order program's stored byte 166 as a backslash when `abbilden166`.
QString Abbilden(bool abbilden166, const QString& text) {
    if (abbilden166) return Abbilden166(text);
    return OhneRaender(text).toString();
}

QStringList Werte(const vcl::TSQLQuery& q, int ab) {
    QStringList werte;
    for (int i = ab; i < q.FieldCount(); ++i) werte << WertLesen(q, i);
    return werte;
}

QStringList Namen(const vcl::TSQLQuery& q, int ab) {
    QStringList namen;
    for (int i = ab; i < q.FieldCount(); ++i) namen << q.FieldName(i);
    return namen;
}

// Moves the main window's progress bar every iProBalkenSchritt-th row.
class LeseFortschritt {
public:
    LeseFortschritt(MainContext* m, qint64 anzahl, int versatz)
        : bar_(m->frm1_proBalken), schritt_(m->iProBalkenSchritt), versatz_(versatz) {
        if (bar_) bar_->setMax(int(qMin<qint64>(anzahl, INT_MAX)));
    }
    void zeile(qint64 index) {
        if (!bar_ || schritt_ <= 0) return;
        if (++zaehler_ == schritt_) {
            zaehler_ = 0;
            bar_->setPosition(int(index + versatz_));
        }
    }

private:
    vcl::TProgressBar* bar_;
    int schritt_;
    int versatz_;
    int zaehler_ = 0;
};

void SchrittSetzen(MainContext* m, qint64 records) {
    m->iProBalkenSchritt = records > 0 ? int(qMin<qint64>(records / 10, INT_MAX)) : 1;
}

qsizetype PipeLaenge(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum);
qsizetype PipeSchreiben(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum, char* ziel,
                        bool abbilden166);
QByteArray PipeZeileBreit(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum, bool trimmen,
                          bool abbilden166);
QByteArray PipeZeileBis(const vcl::TSQLQuery& q, int ab, int bis, const std::vector<bool>& datum, bool trimmen,
                        bool abbilden166);

// Blanks and control characters at both ends of a record are the same bytes as characters.
void Trimmen(const char* z, qsizetype& von, qsizetype& bis) {
    while (von < bis && uchar(z[von]) <= 32) ++von;
    while (bis > von && uchar(z[bis - 1]) <= 32) --bis;
}

// The records of a whole list written one after another into shared blocks:
// one allocation per block instead of one per row, which on a large list costs
// more than reading it. Each record holds a reference on its block, so a block
// lives as long as one of its records; a record changed later is copied out.
// A large list goes on in larger blocks whose pages are mapped on other cores
// a few blocks ahead of the reader (vcl::SeitenVorausBelegen).
class ZeilenBloecke {
public:
    // `gross`: a large list is expected; it starts in large blocks mapped ahead.
    explicit ZeilenBloecke(bool gross = false) : gross_(gross) {}
    ZeilenBloecke(const ZeilenBloecke&) = delete;
    ZeilenBloecke& operator=(const ZeilenBloecke&) = delete;
    ~ZeilenBloecke() {
        if (vorbereitetGenommen_) vcl::VorbereitetenRestFreigeben();
        // What is left is no work for the reader: the pages mapped ahead at the
        // end of the last block hold no record (the block is held until they
        // are given back), and the threads still mapping blocks the list did
        // not take are waited for before those go.
        const bool ende = block_.size() >= kGrosserBlock && frei_ < block_.size();
        if (!ende && vorrat_.empty()) return;
        auto rest = std::make_shared<Rest>();
        if (ende) {
            rest->block = block_;
            rest->frei = frei_;
        }
        rest->voraus.swap(vorrat_);
        vcl::Nacharbeiten([rest = std::move(rest)] {
            if (!rest->block.isNull())
                vcl::SeitenAbgeben(rest->block.data_ptr().data() + rest->frei,
                                   std::size_t(rest->block.size() - rest->frei));
            rest->block = QByteArray();
            rest->voraus.clear();
        });
    }

    QByteArray zeile(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum, bool abbilden166) {
        const qsizetype laenge = PipeLaenge(q, ab, felder, datum);
        if (block_.isNull() || frei_ + laenge + 1 > block_.size()) neuerBlock(laenge + 1);
        // the block's own pointer: data() would copy a block its records share
        char* z = block_.data_ptr().data() + frei_;
        qsizetype von = 0, bis = PipeSchreiben(q, ab, felder, datum, z, abbilden166);
        if (bis < 0) return PipeZeileBreit(q, ab, felder, datum, true, abbilden166);
        Trimmen(z, von, bis);
        z[bis] = '\0';
        frei_ += bis + 1;
        QByteArray::DataPointer teil = block_.data_ptr();  // one more reference on the block
        teil.ptr = z + von;
        teil.size = bis - von;
        return QByteArray(std::move(teil));
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    static constexpr qsizetype kGrosserBlock = qsizetype(vcl::kListenBlock);
    // a block is mapped in far less time than the reader fills one; the blocks
    // ahead that the list did not need stay with the program
    static constexpr size_t kVoraus = 3;

    struct Vorrat {
        QByteArray block;
        std::future<void> belegt;  // declared last: waited for before the block goes
    };
    struct Rest {
        QByteArray block;
        qsizetype frei = 0;
        std::deque<Vorrat> voraus;
    };

    void neuerBlock(qsizetype mindestens) {
        geschrieben_ += frei_;
        frei_ = 0;
        if ((!gross_ && geschrieben_ < 4 * kBlock) || mindestens > kGrosserBlock) {
            block_ = QByteArray(qMax(kBlock, mindestens), Qt::Uninitialized);
            return;
        }
        // memory the program prepared for its lists first, each block as soon
        // as it is mapped: taken beside it, the list would map memory of its
        // own while both compete for the cores
        if (vorrat_.empty()) {
            QByteArray vorbereitet = vcl::VorbereitetenBlockNehmen();
            if (!vorbereitet.isNull()) {
                block_ = std::move(vorbereitet);
                vorbereitetGenommen_ = true;
                return;
            }
        }
        while (vorrat_.size() < kVoraus) {
            Vorrat v{QByteArray(kGrosserBlock, Qt::Uninitialized), {}};
            v.belegt = vcl::SeitenVorausBelegen(v.block.data(), size_t(kGrosserBlock));
            vorrat_.push_back(std::move(v));
        }
        vorrat_.front().belegt.wait();
        block_ = std::move(vorrat_.front().block);
        vorrat_.pop_front();
    }

    QByteArray block_;
    qsizetype frei_ = 0;
    qsizetype geschrieben_ = 0;  // bytes in the blocks before the current one
    std::deque<Vorrat> vorrat_;
    bool vorbereitetGenommen_ = false;
    bool gross_ = false;
};

qint64& LetzteZeile() {
    static qint64 ns = 0;
    return ns;
}

// From this many rows on a list is read into large blocks from its first row.
constexpr int kGrosseListe = 2000;

// Reads the rest of a streaming result: one mapped pipe record per row. With
// an order, the last result columns are the rows' sort keys, not record fields.
// `erwartet`: the rows the result will probably bring (the list it replaces):
// room for them is taken at once. After the memory of the list before went
// back to the system, each page is mapped again on its first write, on a
// virtual machine at many times the cost of the write; growing step by step
// mapped about twice the room, and the first large blocks on this thread.
// `abbilden166`: the stored byte 166 reads as a backslash (the order program's tables).
// `kopf`: the rows start at index 1, 0 is left empty (a grid's titles).
// `grossMoeglich`: a list that may be large although nothing was read before
// (the first order list): it starts in memory kept for a large list, if any waits.
std::vector<QByteArray> PipeZeilenLesen(vcl::TSQLQuery& q, int ab, bool abbilden166, ServerOrdnung* ordnung = nullptr,
                                        SchluesselQuelle* quelle = nullptr, int erwartet = 0,
                                        const ZeilenMerkmal* merkmal = nullptr,
                                        std::vector<quint8>* merkmale = nullptr, std::size_t* bytes = nullptr,
                                        bool kopf = false, bool grossMoeglich = false) {
    const bool markieren = merkmal && *merkmal && merkmale;
    const std::vector<bool> datum = DatumSpalten(q);
    if (!quelle) ordnung = nullptr;
    const int bis = q.FieldCount() - (ordnung ? quelle->spalten : 0);
    const int ziffernFeld = ordnung ? quelle->ziffernFeld : -1;
    std::vector<QByteArray> zeilen;
    std::future<void> raum;  // declared before the room it maps: waited for before that goes
    if (erwartet > 0) {
        const size_t platz = size_t(erwartet) + size_t(erwartet) / 16;
        zeilen.reserve(platz + 1);
        if (ordnung) ordnung->reserve(platz);
        if (markieren) merkmale->reserve(platz);
        if (erwartet >= kGrosseListe) {
            std::vector<std::pair<const void*, size_t>> bereiche{{zeilen.data(), zeilen.capacity() * sizeof(QByteArray)}};
            if (ordnung)
                for (const auto& b : ordnung->raum()) bereiche.push_back(b);
            raum = vcl::RaumVorausAbbilden(std::move(bereiche));
        }
    }
    ZeilenBloecke bloecke(erwartet >= kGrosseListe || (grossMoeglich && vcl::VorbereitetWartet()));
    if (kopf) zeilen.emplace_back();
    for (; !q.Eof(); q.Next()) {
        // the program ends: a long read stops, what was read is dropped, the list shown stays
        if ((zeilen.size() & 4095) == 4095 && vcl::SignalEnde())
            throw LeseAbbruch{QStringLiteral("Nicht zu Ende gelesen, das Programm wird beendet.")};
        zeilen.push_back(bloecke.zeile(q, ab, bis, datum, abbilden166));
        if (bytes) *bytes += std::size_t(zeilen.back().size()) + 1;
        // while the record's bytes are still at hand
        if (markieren) merkmale->push_back((*merkmal)(zeilen.back()));
        if (ordnung)
            for (int k = bis; k < q.FieldCount(); ++k) ordnung->hinzu(q.FieldBytes(k), q.IsNull(k));
        if (ziffernFeld >= 0) {
            const QByteArrayView z = q.FieldBytes(ziffernFeld);
            if (q.IsNull(ziffernFeld) || !NurZiffern(z)) quelle->nurZiffern = false;
            ordnung->hinzu(z, false);
        }
    }
    // the room is the reader's; the thread mapping it only spares later writes
    // their first touch and changes no byte, so nobody waits for it
    if (raum.valid()) vcl::Nacharbeiten([r = std::make_shared<std::future<void>>(std::move(raum))] { r->wait(); });
    LetzteZeile() = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    if (q.LastErrorNumber() != 0 || !q.LastError().isEmpty()) throw LeseAbbruch{q.LastError()};
    return zeilen;
}

// `zeilen`: the rows from index 1 on (0 is the titles' place).
// `felder` 0: the grid keeps its columns (a list whose columns are its view's).
// The rows take the first column's place in the grid whole, so no progress is
// shown: the bar would be drawn for nothing. Returns the rows the grid held.
std::vector<QByteArray> GitterFuellen(vcl::TStringGrid* gitter, std::vector<QByteArray>& zeilen, int felder) {
    const qint64 n = qint64(zeilen.size()) - 1;
    if (n + 1 > INT_MAX) throw LeseAbbruch{QStringLiteral("Zu viele Zeilen für die Tabelle")};
    if (felder > 0 || gitter->ColCount() < 1) gitter->setColCount(felder + 1);
    // an empty result shows one empty row
    if (zeilen.size() < 2) zeilen.resize(2);
    gitter->setRowCount(int(zeilen.size()));
    // One repaint for the whole fill instead of one per row.
    vcl::StringGridModel* model = gitter->model();
    std::vector<QByteArray> alt = model->ersteSpalteTauschen(std::move(zeilen));
    model->refreshAll();
    return alt;
}

// The twelve items of the field list.
QStringList Felddaten(vcl::TSQLQuery& q, bool typNamen, bool editor) {
    const int n = q.FieldCount();
    QString namen = "|", typen = "|", datengroessen = "|", nummern = "|", indizes = "|", indexFlags = "|",
            groessen = "|", nullFlags = "|", nullen = editor ? QString() : QStringLiteral("|");
    auto flag = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    q.First();
    for (int i = 0; i < n; ++i) {
        const vcl::TFieldInfo& f = q.FieldInfo(i);
        namen += f.Name + u'|';
        typen += (typNamen ? f.TypeName : QString()) + u'|';
        datengroessen += QString::number(f.DataSize) + u'|';
        nummern += QString::number(f.FieldNo) + u'|';
        indizes += QString::number(i) + u'|';
        indexFlags += flag(f.IsIndexField) + u'|';
        groessen += QString::number(f.Size) + u'|';
        nullFlags += flag(q.IsNull(i)) + u'|';
        nullen += QStringLiteral("0|");
        // The editor reads the null flag of field k on record k.
        if (editor) q.Next();
    }
    const QString anzahl = QString::number(n);
    return {namen,   typen,     datengroessen, nummern,  indizes, anzahl,
            indexFlags, groessen, nullFlags, QString::number(q.RecordCount()), anzahl, nullen};
}

bool BrauchtGitter(Lieferung l) {
    return l == Lieferung::Gitter || l == Lieferung::NamenSpalte || l == Lieferung::NamenZeile;
}

QString& LeseFehler() {
    static QString grund;
    return grund;
}

// `melden` false: the caller tells the user in its own words (the order list's load).
QString LeseFehlschlagText(MainContext* m, const QString& sql, const QString& grund, bool melden = true) {
    LeseFehler() = grund.isEmpty() ? QStringLiteral("SQL Fehler") : grund;
    if (m->lzQuery) m->lzQuery->Close();
    Zeile(m->frm1_rtf1_Status, 100, kRot, QStringLiteral("\tSQL Fehler => ") + sql);
    if (!grund.isEmpty()) Zeile(m->frm1_rtf1_Status, 0, kRot, QStringLiteral("\t") + grund);
    if (melden && !VerbindungsverlustMelden(grund, QStringLiteral("Daten lesen"),
                                               QStringLiteral("Die Daten konnten nicht aus der Datenbank gelesen werden.")))
        SqlWarnung(QStringLiteral("Form1 -> SQL Fehler!\r\rSQL: ") + sql, grund,
                   QStringLiteral("FunktionDatenbank::DB_TabelleLesen"));
    return kSqlError;
}

// One run of the reader on an opened query.
class LeseLauf {
public:
    LeseLauf(MainContext* m, const LeseArt& art, int layout, const QString& sql, const QString& trenn, DbZiel ziel,
             const Ordnung* ordnung)
        : m_(m), q_(*m->lzQuery), art_(art), layout_(layout), sql_(sql), trenn_(trenn), ziel_(ziel),
          ab_(art.ohneErsteSpalte ? 1 : 0), ordnung_(ordnung) {}

    // The delivery; zaehlText true: close the query and return the count text instead.
    QString liefern(bool& zaehlText);

private:
    // The order program reads its stored byte 166 as a backslash; the editor on
    // its UTF-8 connection keeps every character as stored.
    bool abbilden166() const { return art_.gespeichert166 || !q_.Unicode(); }
    void zeilenKopf();
    QString listing();
    void namenInGitter();
    QString einRecord();
    QString records();
    void zeilenInListe();
    QString felddaten();
    QString feldnamen();

    MainContext* m_;
    vcl::TSQLQuery& q_;
    const LeseArt& art_;
    int layout_;
    QString sql_;
    QString trenn_;
    DbZiel ziel_;
    int ab_;
    const Ordnung* ordnung_;
};

QString LeseLauf::liefern(bool& zaehlText) {
    zaehlText = true;
    switch (art_.lieferung) {
        case Lieferung::Nichts: return {};
        case Lieferung::Listing: {
            const QString text = listing();
            // a read its row taker stopped: the query is closed, no count
            if (text == kGestoppt) zaehlText = false;
            return text;
        }
        case Lieferung::Gitter: {
            const int schluessel = ordnung_ ? ordnung_->schluessel : 0;
            SchluesselQuelle quelle{schluessel};
            if (ordnung_ && !ordnung_->ziffernSpalte.isEmpty()) {
                quelle.ziffernFeld = q_.FieldIndex(ordnung_->ziffernSpalte);
                // a key column not in the result is no key of digits either
                if (quelle.ziffernFeld < 0 || quelle.ziffernFeld >= q_.FieldCount() - schluessel) {
                    zaehlText = false;
                    return kNichtNurZiffern;
                }
            }
            ServerOrdnung folge(schluessel + (quelle.ziffernFeld >= 0 ? 1 : 0));
            // a list read again brings about as many rows as it holds now
            const auto* gitter = qobject_cast<const vcl::TStringGrid*>(ziel_.objekt());
            const int vorher = gitter ? gitter->RowCount() - 1 : 0;
            std::vector<quint8>* merkmale = ordnung_ ? ordnung_->merkmale : nullptr;
            if (merkmale) merkmale->clear();
            std::size_t bytes = 0;
            std::vector<QByteArray> zeilen =
                PipeZeilenLesen(q_, ab_, abbilden166(), ordnung_ ? &folge : nullptr, &quelle, vorher,
                                ordnung_ ? ordnung_->merkmal : nullptr, merkmale, &bytes, true,
                                // the first list after the start: the memory prepared for it
                                ordnung_ != nullptr);
            // the rows without the titles' place
            const size_t n = zeilen.size() - 1;
            if (!quelle.nurZiffern) {
                // the list shown stays; the caller reads again with the weights
                if (merkmale) merkmale->clear();
                zaehlText = false;
                return kNichtNurZiffern;
            }
            // whether the rows came in their order was judged while they were read
            const ServerOrdnung::Ankunft lage =
                ordnung_ ? folge.ankunft(ordnung_->absteigend) : ServerOrdnung::Ankunft::Geordnet;
            if (lage == ServerOrdnung::Ankunft::Umgekehrt) {
                std::reverse(zeilen.begin() + 1, zeilen.end());
                if (merkmale && merkmale->size() == n) std::reverse(merkmale->begin(), merkmale->end());
            } else if (lage == ServerOrdnung::Ankunft::Ungeordnet) {
                const std::vector<int> reihe = folge.folge(ordnung_->absteigend);
                // the records themselves move into their order, no bytes are copied
                std::vector<QByteArray> geordnet;
                geordnet.reserve(zeilen.size());
                geordnet.emplace_back();
                for (int k : reihe) geordnet.push_back(std::move(zeilen[size_t(k) + 1]));
                zeilen.swap(geordnet);
                if (merkmale && merkmale->size() == reihe.size()) {
                    std::vector<quint8> marken(merkmale->size());
                    for (size_t i = 0; i < reihe.size(); ++i) marken[i] = (*merkmale)[size_t(reihe[i])];
                    merkmale->swap(marken);
                }
            }
            const int felder = q_.FieldCount() - schluessel;
            SchrittSetzen(m_, qint64(n));
            if (Protokollieren()) {
                Zeile(m_->frm1_rtf1_Status, 0, kMaroon, QStringLiteral("SQL-Befehl  \t") + sql_);
                Zeile(m_->frm1_rtf1_Status, 0, kMaroon,
                      QStringLiteral("SQL-Rückgabe\tSpalten/Zeilen = %1/%2").arg(felder).arg(n));
            }
            // the rows' bytes: the next reload of a long list reads about as
            // many, and finds that much memory kept for it. Sized by the new
            // list, not the one freed: after the first load that was empty,
            // while the memory prepared for the lists lies free.
            const std::size_t polster = n >= size_t(kGrosseListe) ? bytes : 0;
            // the sorted list holds each record in its first column and shows it
            // in columns of its own: they stay, and with them the list's layout
            std::vector<QByteArray> alt =
                GitterFuellen(qobject_cast<vcl::TStringGrid*>(ziel_.objekt()), zeilen, ordnung_ ? 0 : felder);
            // the list read before is freed now, in the background: its memory
            // goes back to the system, but for a cushion of its size kept for the next reload
            vcl::FreienSpeicherAbgeben(polster, std::move(alt));
            return {};
        }
        case Lieferung::NamenSpalte:
        case Lieferung::NamenZeile: namenInGitter(); return {};
        case Lieferung::Zeilen: zeilenInListe(); return {};
        default: break;
    }
    zaehlText = false;
    switch (art_.lieferung) {
        case Lieferung::ErsterRecord:
        case Lieferung::RecordJeFeld: return einRecord();
        case Lieferung::AlleRecords:
        case Lieferung::LetzterRecord: return records();
        case Lieferung::Felddaten: return felddaten();
        case Lieferung::Feldnamen: return feldnamen();
        default: return {};
    }
}

void LeseLauf::zeilenKopf() {
    if (!Protokollieren()) return;
    Zeile(ziel_.objekt(), 100, kRot, QStringLiteral("\tSQL-Befehl: ") + sql_);
}

QString LeseLauf::listing() {
    QObject* log = ziel_.objekt();
    const bool protokoll = Protokollieren();
    // a streamed result knows its count only at its end: it goes into its line then
    const bool strom = q_.Streaming();
    const qint64 n = q_.RecordCount();
    auto* rtf = qobject_cast<vcl::TRichEdit*>(log);
    int anzahlStelle = -1;
    if (protokoll) {
        Zeile(log, 101, kGruen, QStringLiteral("\tSQL-Befehl:"));
        Zeile(log, 1, kGruen, QStringLiteral("\t \t \t") + sql_);
        Zeile(log, 0, kRot, QStringLiteral("\tRecord Anzahl: ") + (strom ? QString() : QString::number(n)));
        if (strom && rtf) anzahlStelle = rtf->document()->characterCount() - 1;
        Zeile(log, 0, kRot, QStringLiteral("\tField Anzahl: ") + QString::number(q_.FieldCount()));
    }
    const QString einzug = layout_ == 1 ? QString() : QStringLiteral("\t");
    const QString zeichen = trenn_ == QLatin1String("|") ? QString() : trenn_;
    // the values of each row, as read: the listing's line-break bytes
    // cannot tell a line break from a stored byte 143 or 144
    const DbZiel::WerteAbnehmer* werte = protokoll && ziel_.werte() ? &ziel_.werte() : nullptr;
    const bool getragen = art_.nullApart;
    if (protokoll) {
        QStringList namen = Namen(q_, 0);
        if (getragen)
            for (QString& name : namen) name = PipeWertGeschuetzt(name);
        DatenZeile(log, 0, kRot, einzug + QStringLiteral("Fields ") + zeichen + ListingWerte(namen, trenn_, getragen));
        if (werte) (*werte)(namen);
    }
    // every row, logged or not, goes to the row taker (the export's file)
    const DbZiel::ZeilenAbnehmer* alle = ziel_.zeilen() ? &ziel_.zeilen() : nullptr;
    const qint64 zeigen = ziel_.zeilenMax();
    LeseFortschritt fortschritt(m_, n, 1);
    QStringList zeile;
    qint64 k = 0;
    bool gestoppt = alle && !(*alle)(q_, -1);
    for (; !gestoppt && !q_.Eof(); q_.Next(), ++k) {
        if (alle && !(*alle)(q_, k)) {
            gestoppt = true;
            break;
        }
        fortschritt.zeile(k);
        // the rows past the listing's last line go to the row taker alone
        if (!protokoll || (zeigen >= 0 && k >= zeigen)) continue;
        // Each record stays on one line of the listing. Not trimmed: a value with
        // blanks at an end is quoted, and a tab at an end separates an empty value.
        zeile.clear();
        if (getragen)
            for (int i = 0; i < q_.FieldCount(); ++i) zeile << WertGetragen(q_, i);
        else
            zeile = Werte(q_, 0);
        DatenZeile(log, 0, kMaroon,
                   einzug + QStringLiteral("Index ") + QString::number(k) + zeichen + ListingWerte(zeile, trenn_, getragen));
        if (werte) (*werte)(zeile);
    }
    // a streamed result that broke off is no whole read
    if (!gestoppt && strom && (q_.LastErrorNumber() != 0 || !q_.LastError().isEmpty()))
        throw LeseAbbruch{q_.LastError()};
    if (anzahlStelle >= 0) {
        rtf->setSelStart(anzahlStelle);
        rtf->setSelText(gestoppt ? QStringLiteral("%1 (abgebrochen)").arg(k) : QString::number(k));
        rtf->setSelStart(rtf->document()->characterCount() - 1);
    }
    if (gestoppt) {
        // the rows still to come are not read: a stop takes no longer on a large result
        q_.CloseStopped();
        if (m_->frm1_proBalken) m_->frm1_proBalken->setPosition(0);
        return kGestoppt;
    }
    if (protokoll && zeigen >= 0 && k > zeigen)
        Zeile(log, 0, kRot,
              QStringLiteral("\t… %1 weitere Datensätze nicht angezeigt (Index %2 bis %3)").arg(k - zeigen).arg(zeigen).arg(k - 1));
    return {};
}

void LeseLauf::namenInGitter() {
    auto* gitter = qobject_cast<vcl::TStringGrid*>(ziel_.objekt());
    const QStringList namen = Namen(q_, 0);
    const QString pipe = WerteVerbinden(namen, QStringLiteral("|"));
    for (int i = 0; i < namen.size(); ++i) {
        if (art_.lieferung == Lieferung::NamenSpalte) gitter->setCell(0, i + 1, namen[i]);
        else gitter->setCell(i + 1, 0, namen[i]);
    }
    gitter->setCell(0, 0, pipe);
    if (DebugModus())
        Debug(QStringLiteral("Anzahl Fields iAnzF: %1\r\rNamen: ").arg(namen.size()) + pipe);
}

QString LeseLauf::einRecord() {
    if (layout_ != 1) Zeile(ziel_.objekt(), 100, kRot, QStringLiteral("\tSQL-Befehl: ") + sql_);
    QStringList werte;
    if (art_.lieferung == Lieferung::ErsterRecord) {
        werte = Werte(q_, 0);
    } else {
        // Field k from record k; past the last record the last one stays current.
        for (int i = 0; i < q_.FieldCount(); ++i) {
            werte << WertLesen(q_, i);
            q_.Next();
        }
    }
    const bool record = abbilden166() && trenn_ == QLatin1String("|");
    if (record)
        for (QString& w : werte) w = WertImRecord(w);
    const QString text = WerteVerbinden(werte, trenn_);
    if (Protokollieren()) DatenZeile(ziel_.objekt(), 0, kMaroon, QStringLiteral("\tFielddata: ") + text);
    return record ? OhneRaender(text).toString() : Abbilden(abbilden166(), text);
}

QString LeseLauf::records() {
    zeilenKopf();
    QString text;
    qint64 n = 0;
    const bool record = abbilden166() && trenn_ == QLatin1String("|");
    for (; !q_.Eof(); q_.Next(), ++n) {
        if (art_.lieferung == Lieferung::LetzterRecord) text.clear();
        text += trenn_;
        for (int i = ab_; i < q_.FieldCount(); ++i)
            text += (record ? WertImRecord(WertLesen(q_, i)) : WertLesen(q_, i)) + trenn_;
        if (art_.nextData) text += QStringLiteral("NEXT_DATA:");
    }
    if (Protokollieren()) DatenZeile(ziel_.objekt(), 0, kMaroon, QStringLiteral("\tFielddata: ") + text);
    text = record ? OhneRaender(text).toString() : Abbilden(abbilden166(), text);
    if (art_.nextData) text += QString::number(n);
    return text;
}

void LeseLauf::zeilenInListe() {
    QStringList* liste = ziel_.liste();
    const std::vector<QByteArray> zeilen = PipeZeilenLesen(q_, ab_, abbilden166());
    SchrittSetzen(m_, qint64(zeilen.size()));
    LeseFortschritt fortschritt(m_, qint64(zeilen.size()), 0);
    liste->reserve(liste->size() + qsizetype(zeilen.size()));
    for (size_t k = 0; k < zeilen.size(); ++k) {
        fortschritt.zeile(qint64(k));
        const QString zeile = vcl::ZelleText(zeilen[k]);
        liste->append(art_.nurErstesFeld ? DateiPipe(1, 1, zeile, QStringLiteral("!!")) : zeile);
    }
}

QString LeseLauf::felddaten() {
    const QStringList items = Felddaten(q_, art_.typNamen, art_.editorFelddaten);
    if (auto* box = qobject_cast<vcl::TListBox*>(ziel_.objekt())) {
        box->Clear();
        box->setItems(items);
        return kFelddatenOk;
    }
    const QString grad = QStringLiteral("°");
    return grad + items[0] + grad + items[1] + grad + items[2] + grad + items[3] + grad + items[4] + grad + items[5] + grad;
}

QString LeseLauf::feldnamen() {
    zeilenKopf();
    const QString text = WerteVerbinden(Namen(q_, ab_), trenn_);
    if (Protokollieren()) DatenZeile(ziel_.objekt(), 0, kMaroon, QStringLiteral("\tFielddata: ") + text);
    return Abbilden(abbilden166(), text);
}

}  // namespace

QString WertImRecord(QString wert) {
    wert.replace(QChar(166), u'\\');
    wert.replace(u'|', QChar(166));
    return wert;
}

bool IstLeseFehler(const QString& ergebnis) {
    return ergebnis == kDbFehler || ergebnis == kSqlError || ergebnis == kSqlBefehl;
}

QString LetzterLeseFehler() { return LeseFehler(); }

qint64 LetzteZeileGelesenNs() { return LetzteZeile(); }

namespace {

QString Kern(const LeseArt& art, int layout, const QString& sql, const QString& trenn, DbZiel ziel,
             const Ordnung* ordnung) {
    MainContext* m = Main();
    LeseFehler().clear();
    if (!m || !DB_ConnectPruefen(0) || !m->lzQuery) {
        LeseFehler() = m && m->lzBank && !m->lzBank->LastError().isEmpty() ? m->lzBank->LastError()
                                                                           : QStringLiteral("Keine Verbindung zur Datenbank");
        return kDbFehler;
    }
    if (sql.trimmed().isEmpty()) {
        LeseFehler() = QStringLiteral("Leere SQL-Anweisung");
        return kSqlBefehl;
    }
    const QString trenner = TrennerAufloesen(trenn);
    vcl::TSQLQuery& q = *m->lzQuery;
    try {
        if (BrauchtGitter(art.lieferung) && !qobject_cast<vcl::TStringGrid*>(ziel.objekt()))
            throw LeseAbbruch{QStringLiteral("Das Ziel ist keine Tabelle (StringGrid)")};
        if (art.lieferung == Lieferung::Zeilen && !ziel.liste())
            throw LeseAbbruch{QStringLiteral("Das Ziel ist keine Zeilenliste")};

        if (q.SQLConnection() != m->lzBank) q.setSQLConnection(m->lzBank);
        q.setSQL(sql);
        // Big lists come row by row from the server; the others need the count first.
        // so does a listing that shows only its first rows and hands every row on as read
        const bool strom = art.lieferung == Lieferung::Gitter || art.lieferung == Lieferung::Zeilen ||
                           (art.lieferung == Lieferung::Listing && ziel.zeilenMax() >= 0);
        if (!(strom ? q.OpenStreaming() : q.Open())) throw LeseAbbruch{q.LastError()};
        if (!strom) SchrittSetzen(m, q.RecordCount());

        LeseLauf lesen(m, art, layout, sql, trenner, ziel, ordnung);
        bool zaehlText = true;
        const QString text = lesen.liefern(zaehlText);
        if (!zaehlText) return text;

        const QString ergebnis = ZaehlText(q.RecordCount(), q.FieldCount() - (ordnung ? ordnung->schluessel : 0));
        q.Close();
        VerbindungWiederDa();
        if (m->frm1_proBalken) m->frm1_proBalken->setPosition(0);
        return ergebnis;
    } catch (const LeseAbbruch& a) {
        return LeseFehlschlagText(m, sql, a.grund, !ordnung);
    } catch (const std::exception& e) {
        return LeseFehlschlagText(m, sql, QString::fromUtf8(e.what()), !ordnung);
    } catch (...) {
        return LeseFehlschlagText(m, sql, QString(), !ordnung);
    }
}

}  // namespace

QString DB_TabelleLesenKern(const LeseArt& art, int layout, const QString& sql, const QString& trenn, DbZiel ziel) {
    return Kern(art, layout, sql, trenn, ziel, nullptr);
}

QString DB_TabelleLesenGeordnet(const QString& sql, int schluessel, bool absteigend, vcl::TStringGrid* grid,
                                const ZeilenMerkmal& merkmal, std::vector<quint8>* merkmale,
                                const QString& ziffernSpalte) {
    const Ordnung ordnung{ziffernSpalte.isEmpty() ? qMax(1, schluessel) : qMax(0, schluessel), absteigend, &merkmal,
                          merkmale, ziffernSpalte};
    const QString ergebnis = Kern(LeseArtAuftraege(22), 0, sql, QString(), DbZiel(grid), &ordnung);
    if (merkmale && IstLeseFehler(ergebnis)) merkmale->clear();
    return ergebnis;
}

bool PipeRecordsAbfragen(vcl::TSQLConnection& bank, const QString& sql, QStringList& records, QString* fehler) {
    records.clear();
    if (fehler) fehler->clear();
    try {
        vcl::TSQLQuery q(&bank);
        q.setSQL(sql);
        if (!q.OpenStreaming()) throw LeseAbbruch{q.LastError()};
        for (const QByteArray& z : PipeZeilenLesen(q, 1, true)) records << vcl::ZelleText(z);
        q.Close();
        return true;
    } catch (const LeseAbbruch& a) {
        if (fehler) *fehler = a.grund.isEmpty() ? QStringLiteral("Lesefehler") : a.grund;
    } catch (const std::exception& e) {
        if (fehler) *fehler = QString::fromUtf8(e.what());
    }
    records.clear();
    return false;
}

LeseArt LeseArtAuftraege(int modus) {
    LeseArt a;
    a.gespeichert166 = true;
    switch (modus) {
        case 1: a.lieferung = Lieferung::Listing; break;
        case 2: a.lieferung = Lieferung::Gitter; break;
        case 22: a.lieferung = Lieferung::Gitter; a.ohneErsteSpalte = true; break;
        case 3: a.lieferung = Lieferung::NamenSpalte; break;
        case 4: a.lieferung = Lieferung::ErsterRecord; break;
        case 5: a.lieferung = Lieferung::AlleRecords; break;
        case 55: a.lieferung = Lieferung::AlleRecords; a.ohneErsteSpalte = true; break;
        case 56: a.lieferung = Lieferung::AlleRecords; a.ohneErsteSpalte = true; a.nextData = true; break;
        case 57: a.lieferung = Lieferung::AlleRecords; a.nextData = true; break;
        case 6: a.lieferung = Lieferung::Zeilen; break;
        case 66: a.lieferung = Lieferung::Zeilen; a.ohneErsteSpalte = true; break;
        case 67: a.lieferung = Lieferung::Zeilen; a.ohneErsteSpalte = true; a.nurErstesFeld = true; break;
        case 10: a.lieferung = Lieferung::Felddaten; break;
        case 11: a.lieferung = Lieferung::Felddaten; a.typNamen = true; break;
        case 40: a.lieferung = Lieferung::Feldnamen; break;
        case 42: a.lieferung = Lieferung::Feldnamen; a.ohneErsteSpalte = true; break;
        default: break;
    }
    return a;
}

QString DB_TabelleLesen(int modus, int still, const QString& sql, const QString& trenn, DbZiel ziel) {
    return DB_TabelleLesenKern(LeseArtAuftraege(modus), still, sql, trenn, ziel);
}

QByteArray PipeZeileKompakt(const vcl::TSQLQuery& q, int ab, const std::vector<bool>& datum, bool trimmen) {
    return PipeZeileBis(q, ab, q.FieldCount(), datum, trimmen, !q.Unicode());
}

namespace {

qsizetype PipeLaenge(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum) {
    qsizetype laenge = 1;
    for (int i = ab; i < felder; ++i) laenge += q.FieldBytes(i).size() + 1 + (datum[size_t(i)] ? 8 : 0);
    // bytes over the editor's connection go as 0x and two hex digits a byte
    if (q.Unicode())
        for (int i = ab; i < felder; ++i)
            if (SpalteBytes(q.FieldInfo(i))) laenge += q.FieldBytes(i).size() + 2;
    return laenge;
}

// Writes field i of the current row to `z`; its length. Text goes into the
// code page's bytes, so a list keeps its compact form: a latin1 column's bytes
// are that form already, a UTF-8 column's are turned into it in place, another
// character set's through its decoder; -1 when a value holds a character the
// code page lacks (nothing usable written). `roh`: the bytes as they came, unmapped.
qsizetype FeldSchreiben(const vcl::TSQLQuery& q, int i, const std::vector<bool>& datum, char* z, bool abbilden166,
                        bool roh = false) {
    if (datum[size_t(i)]) {
        const bool mitZeit = q.FieldInfo(i).DataType != vcl::TFieldType::Date;
        qsizetype n = q.IsNull(i) ? 0 : vcl::DatumUmschreiben(q.FieldBytes(i), mitZeit, z);
        if (n < 0) {
            const QByteArray text = q.Field(i).toLatin1();  // not the server's date form: as read
            std::memcpy(z, text.constData(), size_t(text.size()));
            n = text.size();
        }
        return n;
    }
    // NULL: no bytes (and no pointer to copy from)
    if (q.IsNull(i)) return 0;
    const QByteArrayView wert = q.FieldBytes(i);
    const vcl::TFieldInfo& info = q.FieldInfo(i);
    if (q.Unicode() && !wert.isEmpty() && SpalteBytes(info)) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char* a = z;
        *a++ = '0';
        *a++ = 'x';
        for (char b : wert) {
            *a++ = kHex[uchar(b) >> 4];
            *a++ = kHex[uchar(b) & 15];
        }
        return a - z;
    }
    if (wert.isEmpty()) return 0;
    qsizetype n = wert.size();
    switch (info.Coding) {
    case vcl::TFieldCoding::Ansi:
    case vcl::TFieldCoding::Bytes:
        if (abbilden166 && !roh)
            vcl::Kopieren166(wert.data(), size_t(n), z);
        else
            std::memcpy(z, wert.data(), size_t(n));
        return n;
    case vcl::TFieldCoding::Utf8:
        if (roh) {
            std::memcpy(z, wert.data(), size_t(n));
            return n;
        }
        return vcl::utf8ZuAnsi(wert.data(), n, z, abbilden166);
    default: {
        // one character per byte at most: the code page's form fits the room
        if (roh) return -1;
        QByteArray ansi;
        if (!vcl::appendAnsi(ansi, q.FieldBytesText(i, wert)) || ansi.size() > n) return -1;
        std::memcpy(z, ansi.constData(), size_t(ansi.size()));
        n = ansi.size();
        break;
    }
    }
    // byte 166 stands for a backslash in the order program's stored text; a "|"
    // another program stored reads as a typed one (byte 166), so the value keeps its field
    if (n > 0 && abbilden166) {
        vcl::Ersetzen(z, size_t(n), char(166), '\\');
        vcl::Ersetzen(z, size_t(n), '|', char(166));
    }
    return n;
}

// Writes the record of the current row to `ziel` (room for PipeLaenge bytes) in
// the code page; its length, or -1 when a value holds a character the code page
// lacks (PipeZeileBreit makes that record).
qsizetype PipeSchreiben(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum, char* ziel,
                        bool abbilden166) {
    char* z = ziel;
    *z++ = '|';
    for (int i = ab; i < felder; ++i) {
        const qsizetype n = FeldSchreiben(q, i, datum, z, abbilden166);
        if (n < 0) return -1;
        z += n;
        *z++ = '|';
    }
    return z - ziel;
}

// The compact record of a row holding characters the code page lacks (UTF-16),
// its ends trimmed when `trimmen`.
QByteArray PipeZeileBreit(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum, bool trimmen,
                          bool abbilden166) {
    QString text(u'|');
    QByteArray puffer;
    for (int i = ab; i < felder; ++i) {
        // dates and bytes as the compact form writes them, text decoded by its column's character set
        QString wert;
        puffer.resize(q.FieldBytes(i).size() * 2 + 32);
        const qsizetype n = FeldSchreiben(q, i, datum, puffer.data(), abbilden166, true);
        if (datum[size_t(i)] || (q.Unicode() && SpalteBytes(q.FieldInfo(i))))
            wert = QString::fromLatin1(puffer.constData(), qMax<qsizetype>(n, 0));
        else
            wert = q.FieldBytesText(i, q.FieldBytes(i));
        if (abbilden166 && !datum[size_t(i)]) {
            wert.replace(QChar(166), u'\\');
            wert.replace(u'|', QChar(166));
        }
        text += wert;
        text += u'|';
    }
    return vcl::ZelleKompakt(trimmen ? OhneRaender(text) : QStringView(text));
}

QByteArray PipeZeileBis(const vcl::TSQLQuery& q, int ab, int felder, const std::vector<bool>& datum, bool trimmen,
                        bool abbilden166) {
    QByteArray zeile(PipeLaenge(q, ab, felder, datum), Qt::Uninitialized);
    qsizetype von = 0, bis = PipeSchreiben(q, ab, felder, datum, zeile.data(), abbilden166);
    if (bis < 0) return PipeZeileBreit(q, ab, felder, datum, trimmen, abbilden166);
    zeile.truncate(bis);
    if (!trimmen) return zeile;
    Trimmen(zeile.constData(), von, bis);
    if (von == 0 && bis == zeile.size()) return zeile;
    return zeile.sliced(von, bis - von);
}

}  // namespace

}  // namespace common
