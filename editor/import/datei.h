#pragma once
// Reading import files: the encoding (UTF-8 or Windows-1252), the lines, and
// delimited records with their quoting, the separator found in the first line
// and column names from a title line.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace pelsamo::import {

struct TextDatei {
    bool ok = false;
    bool utf8 = false;  // decoded as UTF-8 (a BOM, or the user's choice), else Windows-1252
    QString text;
};

// The whole file, decoded: UTF-8 when it starts with a byte-order mark (dropped) or
// `utf8` says so (the user's choice for a file from elsewhere), else Windows-1252, as
// the editor's own exports write it; bytes that happen to form UTF-8 are no sign.
// ok false when it cannot be read.
TextDatei TextLesen(const QString& pfad, bool utf8 = false);

// Bytes meant as Windows-1252 that may well be UTF-8: every byte above ASCII
// belongs to a valid multi-byte UTF-8 sequence, and there is at least one ("Müller"
// alone, "12 €", "Łask"; read as Windows-1252 they would be "MÃ¼ller", "12 â‚¬",
// "Åask"). `beispiel` gets the word around the first sequence. `ganz`: the bytes
// are the whole file; otherwise a sequence cut at their end is taken as whole.
bool Utf8Verdacht(QByteArrayView bytes, bool ganz, QByteArray* beispiel = nullptr);
// The check behind it: false at the first byte that is no UTF-8; `erste` the first
// multi-byte sequence (-1 for none); `geprueft` the bytes judged (without a sequence
// cut at their end when they are not `ganz`).
bool Utf8Pruefen(QByteArrayView bytes, bool ganz, qsizetype& erste, qsizetype* geprueft = nullptr);
// The word around the sequence at `stelle`, whole characters only.
QByteArray Utf8Beispiel(QByteArrayView bytes, qsizetype stelle);
// Where the first byte stands that is no UTF-8 (-1 when all are).
qsizetype Utf8FehlerStelle(QByteArrayView bytes);

// The lines of a text (CR LF, LF or a lone CR end a line; a last line break adds no line).
QStringList Zeilen(const QString& text);

// One record of a delimited file.
struct Satz {
    int zeile = 0;       // number of its first line, from 1
    QStringList felder;  // values; quotes of a quoted field removed, unquoted fields trimmed
    bool leer = false;   // the line held nothing at all
    bool offen = false;  // a quoted field was not closed before the end of the file
    // A field has text behind its closing quote ("a"b): it is kept as written,
    // quotes included, and restFeld is the first such field (from 0), else -1.
    int restFeld = -1;
};

// Splits a text into records at `trenn`. A field that begins with '"' is
// quoted: it ends at the next lone '"', may hold the separator, line breaks and
// doubled quotes ('""' for one '"'). Other fields are taken as they stand, and
// so is a quoted field with text behind its closing quote (Satz::restFeld).
// With the separator "|" a record written as a pipe record ("|a|b|") has the
// bars at its ends removed first.
QList<Satz> SaetzeLesen(const QString& text, QChar trenn);

// The same, one record at a time, for files too big to hold as records.
class SatzLeser {
public:
    SatzLeser(const QString& text, QChar trenn) : text_(text), trenn_(trenn) {}
    // The next record; false at the end of the text.
    bool Naechster(Satz& s);
    // Characters read so far (for a progress display).
    qsizetype Position() const { return i_; }

private:
    const QString& text_;
    QChar trenn_;
    qsizetype i_ = 0;
    int zeile_ = 1;
};

// A delimited file read piece by piece, as SatzLeser reads its decoded text
// (the same encoding choice as TextLesen, the same records and values), with
// the values also as Windows-1252 bytes: the form the import's writer sends.
// A Windows-1252 file is split on its own bytes, never decoded as a whole.
class DateiLeser {
public:
    explicit DateiLeser(qsizetype stueck = 4 << 20);
    ~DateiLeser();
    DateiLeser(const DateiLeser&) = delete;
    DateiLeser& operator=(const DateiLeser&) = delete;

    // False when the file cannot be read. `utf8` as for TextLesen.
    bool Oeffnen(const QString& pfad, bool utf8 = false);
    bool utf8() const { return utf8_; }
    // Read as Windows-1252, the file looks like UTF-8 (Utf8Verdacht over the whole file;
    // the rest beyond the first piece is read only while no byte says otherwise).
    bool Utf8Verdacht(QByteArray* beispiel = nullptr) const;
    // The decoded text would be empty.
    bool leer();
    // The first line, decoded.
    QString ErsteZeile();
    // Records are split at `trenn` from here on (before the first Naechster()).
    void Trennzeichen(QChar trenn);

    // The next record; false at the end of the file. The values below belong
    // to it until the next call.
    bool Naechster();
    int zeile() const { return zeile_; }
    bool leerSatz() const { return leerSatz_; }
    bool offen() const { return offen_; }
    int restFeld() const { return restFeld_; }
    qsizetype anzahl() const { return qsizetype(werte_.size()); }
    // The values as Windows-1252 bytes (vcl::toAnsi of the decoded values).
    const QByteArrayView* werte() const { return werte_.data(); }
    // The values decoded.
    QStringList Texte() const;
    // The characters of the values that Windows-1252 lacks (in werte() each
    // became '?'), each once; empty when all fit. fremdFeld(): the first value
    // holding one.
    const QString& fremd() const { return fremd_; }
    int fremdFeld() const { return fremdFeld_; }
    // Read as UTF-8: the first value holding a byte that is no UTF-8 (-1 for
    // none; its characters would be U+FFFD), and that byte.
    int keinUtf8Feld() const { return keinUtf8Feld_; }
    uchar keinUtf8Byte() const { return keinUtf8Byte_; }

    // Bytes read so far and the size of the file (for a progress display).
    qint64 Position() const;
    qint64 Groesse() const { return groesse_; }

private:
    struct Roh {
        qsizetype von = 0, bis = 0;  // the value as written (inside the quotes of a quoted one)
        bool quote = false, doppelt = false;
        qsizetype restVon = 0, restBis = 0;  // behind the closing quote (blanks only)
    };
    bool fuellen();
    bool parsen(qsizetype& i, int& zeile);
    QString text(const Roh& f) const;
    void bytesSetzen();
    // Notes the characters of value `feld` the code page lacks.
    void fremdPruefen(const QString& wert, int feld);
    bool ganzNaechster();

    QFile datei_;
    qsizetype stueck_;
    qint64 groesse_ = 0, vorne_ = 0;  // bytes dropped from the front of puffer_
    QByteArray puffer_;
    qsizetype pos_ = 0;
    bool eof_ = false, utf8_ = false, ansiGleich_ = true;
    char trenn_ = ';';
    int naechsteZeile_ = 1;
    // the record read last
    int zeile_ = 0;
    bool leerSatz_ = false, offen_ = false;
    int restFeld_ = -1;
    QString fremd_;
    int fremdFeld_ = -1;
    int keinUtf8Feld_ = -1;
    uchar keinUtf8Byte_ = 0;
    std::vector<Roh> roh_;
    std::vector<QByteArrayView> werte_;
    struct Teil {
        const char* p;  // in puffer_, or null: at `start` in kopie_
        qsizetype start, laenge;
    };
    std::vector<Teil> teile_;
    QByteArray kopie_;
    // a separator that is not one byte of the file: the whole text through SatzLeser
    std::unique_ptr<TextDatei> ganz_;
    std::unique_ptr<SatzLeser> ganzLeser_;
    Satz ganzSatz_;
    QString pfad_;
};

// The separator of a file found in its first line: the first of tab, "|", ";"
// and "," that occurs there; a null character when none does.
QChar TrennzeichenErkennen(const QString& ersteZeile);

// A column name from a title: blanks become "_", umlauts and "ß" are written
// out, "`", "´" and "/" are dropped, then trimmed.
QString SpaltenName(const QString& titel);

// Column names 1..n: names from the titles where given, "Feld_" + k for the rest.
QStringList SpaltenNamen(const QStringList& titel, int n);

// The first name that occurs twice (case ignored, as the server compares
// column names), or the empty text.
QString DoppelterName(const QStringList& namen);

}  // namespace pelsamo::import
