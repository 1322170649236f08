#include "common/benutzerliste.h"

#include "common/codierer.h"
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "platform/codec.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>

#include <algorithm>
#include <sodium.h>

namespace common {

namespace {

bool SodiumBereit() {
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

void Setzen(QString* ziel, const QString& text) {
    if (ziel) *ziel = text;
}

// The file's lines: the readable records (plain) with the bytes each was read
// from, and the lines that are no readable record, as their bytes, so a
// rewrite can keep every line nobody changed.
struct Inhalt {
    QStringList records;
    QList<QByteArray> quellen;  // per record, the line it came from
    QList<QByteArray> unlesbar;
    bool utf8 = false;
};

// Bytes that no record of the program writes: NUL and the other control bytes.
bool HatSteuerbytes(const QByteArray& zeile) {
    return std::any_of(zeile.begin(), zeile.end(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; });
}

bool InhaltLesen(const QString& pfad, Inhalt& inhalt, QString* fehler) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        Setzen(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
        return false;
    }
    QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError) {
        Setzen(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
        return false;
    }
    inhalt = Inhalt();
    inhalt.utf8 = bytes.startsWith("\xEF\xBB\xBF");
    if (inhalt.utf8) bytes.remove(0, 3);
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    for (const QByteArray& zeile : bytes.split('\n')) {
        // only a blank line is nothing; a line that reads as empty (a NUL first) is kept
        if (zeile.trimmed().isEmpty()) continue;
        const QString r = RecordKlar(inhalt.utf8 ? vcl::utf8Text(zeile) : vcl::fromAnsi(zeile));
        // a record without a name is kept in the list too; only the users page leaves it out
        if (r.startsWith(u'|')) {
            inhalt.records.append(r);
            inhalt.quellen.append(zeile);
        } else {
            inhalt.unlesbar.append(zeile);
        }
    }
    return true;
}

// A plain line of an older version scrambled: empty when the scrambled line would not
// read back as exactly the same text. Scrambling may turn a byte into a line break, or
// a last byte into a blank the reader trims, which would cut the line.
QByteArray KlarVerschluesselt(const QByteArray& quelle) {
    const QString text = vcl::fromAnsi(quelle);
    // blanks at its ends, which the plain line's reader drops, stay as they are
    if (!text.startsWith(u'|') || RecordKlar(text) != text) return {};
    const QByteArray zeile = vcl::toAnsi(RecordGespeichert(text));
    if (zeile.contains('\r') || zeile.contains('\n') || RecordKlar(vcl::fromAnsi(zeile)) != text) return {};
    return zeile;
}

// The line a record is written as: its bytes when it can keep them (`quelle`), else
// its text. A record read from the file and not changed keeps the bytes it was read
// from, so unscrambling and scrambling again never alter a line (a NUL or control
// byte in it would not survive that); plain lines of an older version are scrambled
// then, unless they hold such bytes or would not read back whole.
struct DateiZeile {
    QString text;
    QByteArray quelle;  // the bytes read, valid only in the encoding the file was read in
};

DateiZeile ZeileVon(const QString& record, QMultiHash<QString, QByteArray>& unveraendert, bool utf8) {
    const auto it = unveraendert.find(record);
    if (it != unveraendert.end()) {
        const QByteArray quelle = it.value();
        unveraendert.erase(it);
        const bool klar = quelle.trimmed().startsWith('|');
        const QString gelesen = utf8 ? QString::fromUtf8(quelle) : vcl::fromAnsi(quelle);
        if (!klar || HatSteuerbytes(quelle)) return {gelesen, quelle};
        // an older plain line: scrambled (its Windows-1252 bytes only)
        if (!utf8) {
            const QByteArray verschluesselt = KlarVerschluesselt(quelle);
            return verschluesselt.isEmpty() ? DateiZeile{gelesen, quelle}
                                            : DateiZeile{vcl::fromAnsi(verschluesselt), verschluesselt};
        }
    }
    return {RecordGespeichert(record), {}};
}

// The file's bytes: Windows-1252 as older versions wrote it while every line fits it;
// UTF-8 after a byte-order mark once a name or right holds a character the code page
// lacks, so nothing is written as '?'. A line keeps its bytes while the file keeps its
// encoding; otherwise its text is written in the other one (Windows-1252 reads every
// byte as a character, so nothing is lost either way).
QByteArray DateiBytes(const QList<DateiZeile>& zeilen, bool warUtf8) {
    bool utf8 = false;
    for (const DateiZeile& z : zeilen)
        if (!vcl::ansiFremdeZeichen(z.text).isEmpty()) utf8 = true;
    QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const DateiZeile& z : zeilen) {
        if (!z.quelle.isNull() && utf8 == warUtf8)
            bytes += z.quelle;
        else
            bytes += utf8 ? z.text.toUtf8() : vcl::toAnsi(z.text);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

QString BenutzerName(const QString& record) { return FeldGetrimmt(record, 1); }
QString BenutzerPasswortFeld(const QString& record) { return FeldGetrimmt(record, 2); }
QString BenutzerRechte(const QString& record) { return FeldGetrimmt(record, 3); }

QString BenutzerRecord(const QString& name, const QString& passwortFeld, const QString& rechte,
                       const QString& stempel) {
    return "|" + name + "|" + passwortFeld + "|" + rechte + "|" + stempel + "||";
}

bool IstAdministrator(const QString& record) {
    // a record without a name is no user: nobody can log in with it
    const QString klar = RecordKlar(record);
    return !BenutzerName(klar).isEmpty() && BenutzerRechte(klar).startsWith(u'1');
}

int AdministratorAnzahl(const QStringList& records) {
    return int(std::count_if(records.begin(), records.end(), [](const QString& r) { return IstAdministrator(r); }));
}

QString RecordKlar(const QString& zeile) {
    const QString z = zeile.trimmed();
    if (z.isEmpty() || z.startsWith(u'|')) return z;
    return Codierer(kEntschluesseln, kOffsetBenutzer, z);
}

QString RecordGespeichert(const QString& record) {
    return record.startsWith(u'|') ? Codierer(kVerschluesseln, kOffsetBenutzer, record) : record;
}

QString RecordOhnePasswort(const QString& record) {
    const QString klar = RecordKlar(record);
    if (BenutzerPasswortFeld(klar).isEmpty()) return klar;
    return DateiPipe(kPipeErsetzen, 2, klar, QStringLiteral("********"));
}

bool TextErlaubt(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'|' || c.category() == QChar::Other_Control;
    });
}

bool NameErlaubt(const QString& name) {
    return TextErlaubt(name) && std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
    });
}

QString PasswortHash(const QString& passwort) {
    if (!SodiumBereit()) return QString();
    const QByteArray klar = passwort.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, klar.constData(), quint64(klar.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool IstPasswortHash(const QString& feld) { return feld.startsWith(QStringLiteral("$argon2")); }

bool PasswortPasst(const QString& feld, const QString& eingabe) {
    if (eingabe.size() < kPasswortMin) return false;
    if (!IstPasswortHash(feld)) return !feld.isEmpty() && feld == eingabe;
    if (!SodiumBereit()) return false;
    const QByteArray hash = feld.toLatin1();
    const QByteArray klar = eingabe.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), klar.constData(), quint64(klar.size())) == 0;
}

bool PasswortNeuHashen(const QString& feld) {
    if (!IstPasswortHash(feld)) return true;
    if (!SodiumBereit()) return false;
    const QByteArray hash = feld.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

QStringList StandardBenutzer(const QString& adminPasswort, const QString& kundePasswort) {
    auto satz = [](const QString& name, const QString& passwort, const QString& rechte) {
        return "|" + name + "|" + PasswortHash(passwort) + "|" + rechte + "||";
    };
    return {satz(QStringLiteral("Admin"), adminPasswort, QString(kRechteLaenge, u'1')),
            satz(QStringLiteral("Kunde"), kundePasswort, "0" + QString(kRechteLaenge - 1, u'1'))};
}

int BenutzerIndex(const QStringList& records, const QString& name) {
    // records without a name stay in the file, but no name finds them
    if (name.trimmed().isEmpty()) return -1;
    for (int i = 0; i < records.size(); ++i)
        if (BenutzerName(RecordKlar(records.at(i))) == name) return i;
    return -1;
}

bool BenutzerEntfernen(QStringList& records, const QString& name) {
    const int i = BenutzerIndex(records, name);
    if (i < 0) return false;
    records.removeAt(i);
    return true;
}

void BenutzerSortieren(QStringList& records) {
    std::stable_sort(records.begin(), records.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

bool BenutzerDatei::Vorhanden() const { return QFileInfo(pfad_).isFile(); }

bool BenutzerDatei::Lesen(QStringList& records, QString* fehler) const {
    Inhalt inhalt;
    if (!InhaltLesen(pfad_, inhalt, fehler)) return false;
    records = inhalt.records;
    return true;
}

bool BenutzerDatei::Aendern(const std::function<bool(QStringList&, QString*)>& aenderung, QString* fehler) const {
    vcl::SharedFileLock sperre(pfad_);
    if (!sperre.held()) {
        Setzen(fehler, QStringLiteral("Die Benutzerdatei wird gerade von einem anderen Programm geändert.\r\r"
                                      "Bitte versuchen Sie es in einem Moment erneut.\r\rFile => ") + pfad_);
        return false;
    }
    Inhalt inhalt;
    if (Vorhanden() && !InhaltLesen(pfad_, inhalt, fehler)) return false;
    QMultiHash<QString, QByteArray> unveraendert;
    for (qsizetype i = 0; i < inhalt.records.size(); ++i) unveraendert.insert(inhalt.records.at(i), inhalt.quellen.at(i));
    QStringList& records = inhalt.records;
    if (!aenderung(records, fehler)) return false;
    BenutzerSortieren(records);
    QList<DateiZeile> zeilen;
    for (const QString& r : records) zeilen.append(ZeileVon(r, unveraendert, inhalt.utf8));
    // Lines that are no readable record stay as they are, after the records.
    for (const QByteArray& zeile : inhalt.unlesbar)
        zeilen.append({inhalt.utf8 ? QString::fromUtf8(zeile) : vcl::fromAnsi(zeile), zeile});
    // the file holds the password hashes: readable by its owner only, also one that was not
    return vcl::WriteBytesAtomic(pfad_, DateiBytes(zeilen, inhalt.utf8), fehler, true);
}

bool BenutzerDatei::Schreiben(const QStringList& records, QString* fehler) const {
    return Aendern(
        [&records](QStringList& inhalt, QString*) {
            inhalt.clear();
            for (const QString& r : records) inhalt.append(RecordKlar(r));
            return true;
        },
        fehler);
}

}  // namespace common
