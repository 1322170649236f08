/*
 * Builds the text of an order's history field, limits how many entries it keeps and reads entries
 * back, as string work without state of its own. HistorieKopf and HistorieEintrag make an entry,
 * which then goes onto the stored text through HistorieAngehaengt or into a list through
 * HistorieAnfuegen. HistorieEintraege and HistorieAuftrag lead back to the earlier record. Texts
 * are escaped before they are joined; HistorieZeichenSchuetzen comes last, on the finished entry,
 * because HistorieSchuetzen would escape the "¤" it writes.
 */
#include "orders/orders/historie.h"

#include "common/dateipipe.h"
#include "orders/orders/auftragsrecord.h"

namespace kortavel {

namespace {

constexpr QChar kFlucht = QChar(0xA4);  // "¤" introduces an escaped sign

// Escaped signs, in the order of their code digit. A ">" is escaped only after
// "==", so that no text put into an entry forms the marker "==> " that starts
// the earlier record.
constexpr QChar kGeschuetzt[] = {kFlucht, kHistorieTrenner, kHistorieStrich, u'\n', u'\r', u'>'};
// Must match the length of kGeschuetzt and stay at ten or less, as a code is one digit. Stored
// entries hold the index, so moving a sign in the table makes them read back wrong. The ">" stays
// last because HistorieSchuetzen tests it apart from the others.
constexpr int kCodes = 6;

}  // namespace

QString HistorieSchuetzen(const QString& text) {
    QString s;
    s.reserve(text.size() + 8);
    for (qsizetype n = 0; n < text.size(); ++n) {
        const QChar c = text[n];
        int k = -1;
        for (int i = 0; i < kCodes - 1; ++i)
            if (c == kGeschuetzt[i]) k = i;
        // Looks at the input, not at the output: "a|b==>c" becomes "a×b==¤5c", while a ">" on its
        // own stays.
        if (c == u'>' && n >= 2 && text[n - 1] == u'=' && text[n - 2] == u'=') k = kCodes - 1;
        if (k >= 0) {
            s += kFlucht;
            s += QChar(u'0' + k);
        } else if (c == u'|')
            s += kHistorieStrich;
        else
            s += c;
    }
    return s;
}

QString HistorieZeichenSchuetzen(const QString& eintrag, const QString& zeichen) {
    if (zeichen.isEmpty()) return eintrag;
    // Whole code points are compared, so a character of two UTF-16 units gets one escape; "€"
    // becomes "¤#20AC;".
    const QList<uint> fremd = zeichen.toUcs4();
    QString s;
    s.reserve(eintrag.size() + 16);
    for (const uint c : eintrag.toUcs4()) {
        if (fremd.contains(c))
            s += QString(kFlucht) + u'#' + QString::number(c, 16).toUpper() + u';';
        else
            s += QStringView(QChar::fromUcs4(c));  // fromUcs4 of a string would drop a U+FEFF
    }
    return s;
}

namespace {

// The character of a "¤#hex;" escape starting at `i`, and where it ends; false for anything else.
bool ZeichenEscape(const QString& text, qsizetype i, QString& zeichen, qsizetype& ende) {
    if (text[i] != kFlucht || i + 1 >= text.size() || text[i + 1] != u'#') return false;
    ende = text.indexOf(u';', i + 2);
    // Rejects a missing ";" (-1), an empty "¤#;" and more than eight digits. In "¤#20AC;" at 0,
    // ende is 6.
    if (ende <= i + 2 || ende > i + 10) return false;
    bool ok = false;
    const uint code = text.mid(i + 2, ende - i - 2).toUInt(&ok, 16);
    if (!ok || code > 0x10FFFF) return false;
    zeichen = QStringView(QChar::fromUcs4(code)).toString();
    return true;
}

}  // namespace

// Leaves "×" and the digit codes alone: a decoded line break or "°" would split the entry once the
// shown lines are saved.
QString HistorieZeichenLesbar(const QString& eintrag) {
    if (!eintrag.contains(kFlucht)) return eintrag;
    QString s;
    s.reserve(eintrag.size());
    for (qsizetype i = 0; i < eintrag.size(); ++i) {
        QString zeichen;
        qsizetype ende = 0;
        if (ZeichenEscape(eintrag, i, zeichen, ende)) {
            s += zeichen;
            i = ende;
        } else if (eintrag[i] == kFlucht && i + 1 < eintrag.size()) {
            // an escaped sign stays as stored: its '¤' never starts a character's escape
            s += eintrag[i];
            s += eintrag[++i];
        } else {
            s += eintrag[i];
        }
    }
    return s;
}

QString HistorieLesbar(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QString zeichen;
        qsizetype ende = 0;
        if (c == kHistorieStrich) {
            s += u'|';
        } else if (ZeichenEscape(text, i, zeichen, ende)) {
            // a character the history's column could not hold, by its code point
            s += zeichen;
            i = int(ende);
        } else if (c == kFlucht && i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] < QChar(u'0' + kCodes)) {
            s += kGeschuetzt[text[i + 1].unicode() - u'0'];
            ++i;
        } else {
            s += c;
        }
    }
    return s;
}

QString HistorieFeld(const QStringList& eintraege) {
    QString f(kHistorieTrenner);
    // An empty list leaves a lone "°", which HistorieEintraege reads as no entries.
    for (const QString& e : eintraege) f += e + kHistorieTrenner;
    return f;
}

QStringList HistorieEintraege(const QString& feld29) {
    QStringList eintraege;
    for (const QString& teil : feld29.split(kHistorieTrenner)) {
        const QString e = teil.trimmed();
        if (!e.isEmpty()) eintraege << e;
    }
    return eintraege;
}

QString HistorieKopf(const QString& stempel, const QString& benutzer, const QString& pc, const QString& mitarbeiter) {
    return stempel + QStringLiteral("   User: ") + HistorieSchuetzen(benutzer) + QStringLiteral("   PC: ") +
           HistorieSchuetzen(pc) + QStringLiteral("   Mitarbeiter: ") + HistorieSchuetzen(mitarbeiter);
}

QString HistorieEintrag(const QString& kopf, const QString& frueher) {
    // The earlier record's own history is emptied first; otherwise each entry would carry the
    // entries before it and the field would swell with every save.
    const QString vorher = frueher.isEmpty() ? kHistorieNeu
                                             : common::DateiPipe(common::kPipeErsetzen, feld::Historie, frueher, QString());
    return kopf + QStringLiteral("   Auftrag ") + QStringLiteral("eingetragen") + QStringLiteral("   ==> ") +
           HistorieSchuetzen(vorher);
}

QString HistorieGeloescht(const QString& kopf) { return kopf + QStringLiteral("   Auftrag: Historie gelöscht"); }

QString HistorieAuftrag(const QString& eintrag) {
    // The first match is the marker, because HistorieSchuetzen breaks up any "==>" in the names of
    // the head.
    const int marke = eintrag.indexOf(QLatin1String("==> "));
    if (marke < 0) return QString();
    // Trims before decoding, so line breaks escaped at the ends of the record are not lost.
    return HistorieLesbar(eintrag.mid(marke + 3).trimmed());
}

QString HistorieMitFrueher(const QString& eintrag, const QString& frueher) {
    const int marke = eintrag.indexOf(QLatin1String("==> "));
    if (marke < 0) return eintrag;
    return eintrag.left(marke + 4) +
           HistorieSchuetzen(common::DateiPipe(common::kPipeErsetzen, feld::Historie, frueher, QString()));
}

int HistorieWegfallendeTeile(const QString& feld29, int max) {
    const QStringList teile = feld29.split(kHistorieTrenner);
    int eintraege = 0;
    for (const QString& t : teile)
        if (!t.trimmed().isEmpty()) ++eintraege;
    // One place is kept for the new entry: with a maximum of 3 and "°A°B°C°", 3 - 2 = 1 entry
    // goes. The result is then 2, because the blank piece before the first "°" counts too. A
    // negative maximum works like 1.
    int gehen = eintraege - (std::max(1, HistorieMaximum(max)) - 1);
    if (gehen <= 0) return 0;
    // the pieces up to and with the last entry that goes
    for (int i = 0; i < teile.size(); ++i)
        if (!teile[i].trimmed().isEmpty() && --gehen == 0) return i + 1;
    return int(teile.size());
}

QString HistorieAngehaengt(const QString& feld29, const QString& eintrag, int max) {
    const int gehen = HistorieWegfallendeTeile(feld29, max);
    QString rest = feld29;
    if (gehen > 0) {
        // from the separator after the last piece that goes; nothing when it was the last piece
        qsizetype pos = -1;
        // For 2 pieces of "°A°B°C°" pos goes to 0, then 2, and "°B°C°" stays.
        for (int i = 0; i < gehen && (pos = rest.indexOf(kHistorieTrenner, pos + 1)) >= 0;) ++i;
        rest = pos < 0 ? QString() : rest.mid(pos);
    }
    if (!rest.endsWith(kHistorieTrenner)) rest += kHistorieTrenner;
    return rest + eintrag + kHistorieTrenner;
}

int HistorieMaximum(int max) { return max == 0 ? 3 : max; }

QStringList HistorieAnfuegen(QStringList eintraege, const QString& eintrag, int max) {
    // At least 1, so removeFirst never meets an empty list.
    const int grenze = std::max(1, HistorieMaximum(max));
    while (eintraege.size() >= grenze) eintraege.removeFirst();
    eintraege << eintrag;
    return eintraege;
}

}  // namespace kortavel
