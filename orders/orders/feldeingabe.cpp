// Rules of the field entry panel, free of components so they can be tested alone.

#include "orders/orders/feldeingabe.h"

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/textbereinigung.h"

namespace kortavel {

namespace {

const QChar kPipeErsatz(0xA6);  // byte 166 stands for "|" inside pipe records

bool IstUmlaut(QChar c) { return QStringLiteral("äöüÄÖÜß").contains(c); }

bool ZeichenImBereich(QChar c, ushort von, ushort bis) { return c.unicode() >= von && c.unicode() <= bis; }

}  // namespace

// An entry's position must equal its leading number: the timer picks the text with at(maske), and
// the key filter reads the number back from that text through MaskeVonHinweis.
QStringList EingabeMasken() {
    return {QStringLiteral("0 Keine Einschränkung"),
            QStringLiteral("1 Nur Zahlen"),
            QStringLiteral("2 Nur Buchstaben"),
            QStringLiteral("3 Nur Zahlen und Buchstaben"),
            QStringLiteral("4 Nur Grossbuchstaben"),
            QStringLiteral("5 Nur Kleinbuchstaben"),
            QStringLiteral("6 Nur Zahlen und Grossbuchstaben"),
            QStringLiteral("7 Nur Zahlen und Kleinbuchstaben"),
            QStringLiteral("8 Nur Buchstaben und ä,ö,ü,ß"),
            QStringLiteral("9 Nur Zahlen und Buchstaben und ä,ö,ü,ß"),
            QStringLiteral("10 Nur Auswahl (Keine Eingabe)")};
}

// Text without a leading number makes toInt return 0, which FeldTasteFiltern treats as
// unrestricted.
int MaskeVonHinweis(const QString& eintrag) { return eintrag.trimmed().section(u' ', 0, 0).toInt(); }

QChar FeldTasteFiltern(int maske, QChar taste) {
    // Backspace (8) and Enter (13) leave here before any mask can refuse them.
    if (taste.unicode() < 20 || taste == u' ') return taste;
    // Replaced before the switch so that no mask can return a raw "|", which would split the
    // record. Code 166 lies above 122, so the range masks refuse it, while masks 0, 4 and 5 let it
    // through.
    if (taste == u'|') taste = kPipeErsatz;
    const auto buchstabe = [](QChar c) { return ZeichenImBereich(c, 65, 122); };
    const auto zeichen = [](QChar c) { return ZeichenImBereich(c, 48, 122); };
    switch (maske) {
    // isDigit also accepts digits of other scripts; the bound of 128 keeps only 0 to 9. The minus
    // sign passes as well.
    case 1: return (taste.isDigit() && taste.unicode() < 128) || taste == u'-' ? taste : QChar();
    case 2: return buchstabe(taste) ? taste : QChar();
    case 3: return zeichen(taste) ? taste : QChar();
    case 4: return taste.toUpper();
    case 5: return taste.toLower();
    // The case changes before the range test: "a" becomes "A" (65) and passes, "ä" becomes "Ä"
    // (196) and is refused.
    case 6: taste = taste.toUpper(); return zeichen(taste) ? taste : QChar();
    case 7: taste = taste.toLower(); return zeichen(taste) ? taste : QChar();
    case 8: return IstUmlaut(taste) || buchstabe(taste) ? taste : QChar();
    case 9: return IstUmlaut(taste) || zeichen(taste) ? taste : QChar();
    default: return taste;
    }
}

QString FeldWertBereinigen(const QString& text) {
    // a one-line field holds one line: pasted line breaks become blanks
    QString zeile = text;
    // Pairs go first, so a Windows line break becomes one blank instead of two.
    zeile.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    zeile.replace(u'\r', u' ').replace(u'\n', u' ');
    return WertBereinigen(zeile, Bereinigung::Feldwert);
}

QString PrioVonStatus(const QString& status, const QString& prio) {
    static const std::pair<const char*, const char*> regeln[] = {
        {"Erled", "0%"},  {"In Ar", "50%"}, {"Offen", "100%"}, {"Storn", "0%"},
        {"Teile", "75%"}, {"Wiede", "25%"}, {"Weite", "60%"},  {"Gespe", "10%"}};
    // "In Arbeit" contains "In Ar" and gives "50%"; an empty status matches no entry and keeps its
    // priority.
    for (const auto& [text, wert] : regeln)
        if (status.contains(QLatin1String(text))) return QString::fromLatin1(wert);
    return prio;
}

QString DauerEintragen(const QString& vorher, const QString& eingabe) {
    const QString wert = eingabe.trimmed();
    // Without a plus the old value is not read, so an empty entry clears the field.
    if (!wert.contains(u'+')) return wert;
    // Stamp code 61 drops every "+": "+ 2 Stunden 30 Minuten" and
    // "2 Stunden + 30 Minuten" both add 150 minutes.
    const QString zusatz = wert;
    // Text that yields no number counts as 0. A stored 60 minutes and an entry worth 30 give 90,
    // which code 65 turns back into text.
    const qint64 summe = common::ZeitStempel(61, vorher).toLongLong() + common::ZeitStempel(61, zusatz).toLongLong();
    return common::ZeitStempel(65, QString::number(summe));
}

// Works on a copy and returns it; the OK handler compares the result with the old record to decide
// whether an edit begins. The field itself is written last, because both special rules still need
// its old value.
QString FeldWertUebernehmen(const QString& record, int feldNr, const QString& text, bool prioNachStatus) {
    QString wert = text;
    QString neu = record;
    if (feldNr == feld::Status) {
        wert = wert.trimmed();
        // the priority follows a status the user changes; one taken unchanged changes nothing
        if (prioNachStatus && wert != common::DateiPipe(common::kPipeLesen, feld::Status, neu).trimmed())
            neu = common::DateiPipe(common::kPipeErsetzen, feld::Prio, neu,
                                    PrioVonStatus(wert, common::DateiPipe(common::kPipeLesen, feld::Prio, neu)));
    } else if (feldNr == feld::Zeitaufwand || feldNr == feld::Ausfallzeiten) {
        wert = DauerEintragen(common::DateiPipe(common::kPipeLesen, feldNr, neu), wert);
    }
    return common::DateiPipe(common::kPipeErsetzen, feldNr, neu, wert);
}

}  // namespace kortavel
