/*
 * Gives the data layer its log lines, message boxes and value conversions. Text for a log line or
 * a box passes through Maskiert() first, data lines excepted, and the main context is fetched anew
 * on each call, so the switches simply read as off without one. Two function-local statics carry
 * state between calls: whether the user was told of an outage, and the stored orders still to be
 * announced. VerbindungsverlustMelden() uses both to decide whether a box appears;
 * VerbindungWiederDa() resets the first.
 */
#include "common/db_protokoll.h"

#include "common/dateipipe.h"
#include "common/db_fehlerlage.h"
#include "common/maincontext.h"
#include "common/textrtf.h"
#include "platform/components_richedit.h"
#include "platform/db.h"
#include "platform/services.h"

#include <QApplication>
#include <QRegularExpression>

#include <vector>

namespace common::db {

namespace {

const QString kMaske = QStringLiteral("****");

// Shorter passwords would turn every message into stars; the platform keeps to the same rule.
constexpr int kMaskierenAb = 3;

// Replaces inside longer words too: with the password "abc", "xabcd" becomes "x****d". The length
// test also keeps out an empty password, for which replace() would put stars around every
// character.
void MaskiereWort(QString& text, const QString& wort) {
    if (wort.size() >= kMaskierenAb) text.replace(wort, kMaske);
}

}  // namespace

bool DebugModus() {
    MainContext* m = Main();
    return m && m->oDebug;
}

bool Protokollieren() {
    MainContext* m = Main();
    return m && (!m->oKeineTexte || m->oDebug);
}

QObject* StatusLog() {
    MainContext* m = Main();
    return m ? m->frm1_rtf1_Status : nullptr;
}

void Zeile(QObject* ziel, int zeilen, int farbe, const QString& text) {
    if (!qobject_cast<vcl::TRichEdit*>(ziel)) return;
    // masked before it is shortened: a cut never leaves part of a password
    TextRTF(zeilen, farbe, 8, QStringLiteral("Arial"), -1, ziel, LogZeileGekuerzt(Maskiert(text)));
}

void DatenZeile(QObject* ziel, int zeilen, int farbe, const QString& text) {
    if (!qobject_cast<vcl::TRichEdit*>(ziel)) return;
    TextRTF(zeilen, farbe, 8, QStringLiteral("Arial"), -1, ziel, LogZeileGekuerzt(text));
}

bool FehlerboxenAus() {
    MainContext* m = Main();
    return m && m->oCatchError;
}

bool PanelRot() {
    MainContext* m = Main();
    return m && m->frm1_panDBank && m->frm1_panDBank->Color() == 255;
}

void Warnung(const QString& text, const QString& caption) {
    if (FehlerboxenAus()) return;
    vcl::MsgBox(Maskiert(text), caption, vcl::mbOK | vcl::mbIconWarning);
}

void SqlWarnung(const QString& text, const QString& grund, const QString& caption) {
    Warnung(grund.isEmpty() ? text : text + QStringLiteral("\r\rGrund: ") + ServerGrund(0, grund), caption);
}

namespace {

// The user was told that the connection is gone, and no statement has worked since.
bool& VerlustGemeldet() {
    // Handed out by reference, so the callers set and clear the flag by assigning to the call.
    static bool gemeldet = false;
    return gemeldet;
}

// The orders stored by the saves whose reads are still to come (a save run by keys
// typed on inside such a read has its own entry), and whether each was told.
struct Gespeichert {
    // Only the identity of the guard object: it is compared when the entry is removed, never
    // followed.
    const NachSpeichern* von;
    QString nummer;
    bool gesagt = false;
};
std::vector<Gespeichert>& GespeichertListe() {
    static std::vector<Gespeichert> liste;
    return liste;
}

}  // namespace

NachSpeichern::NachSpeichern(const QString& nummer) { GespeichertListe().push_back({this, nummer}); }
NachSpeichern::~NachSpeichern() {
    // Removes this guard's entry alone, so nested saves may end in any order and two guards for
    // the same number do not cancel each other.
    auto& liste = GespeichertListe();
    std::erase_if(liste, [this](const Gespeichert& g) { return g.von == this; });
}

// Marks each entry as told, repeated numbers included. Entries 17, 17 and 18 give one text naming
// 17 and 18; a second call gives "".
QString GespeichertVorweg() {
    QStringList nummern;
    for (Gespeichert& g : GespeichertListe()) {
        if (!g.gesagt && !nummern.contains(g.nummer)) nummern << g.nummer;
        g.gesagt = true;
    }
    if (nummern.isEmpty()) return {};
    if (nummern.size() == 1) return QStringLiteral("Der Auftrag >") + nummern.first() + QStringLiteral("< ist gespeichert.\r\r");
    return QStringLiteral("Die Aufträge >") + nummern.join(QStringLiteral("<, >")) +
           QStringLiteral("< sind gespeichert.\r\r");
}

bool VerbindungsverlustMelden(const QString& grund, const QString& caption, const QString& kopf) {
    MainContext* m = Main();
    Fehlerlage lage = FehlerlageVon(0, grund);
    // The error text alone may not show the loss; a main connection that is no longer connected
    // then decides.
    if (lage == Fehlerlage::Sonstige && m && m->lzBank && !m->lzBank->Connected()) lage = Fehlerlage::NichtErreichbar;
    // Leaves before GespeichertVorweg() is asked, so the news of a stored order is not used up and
    // the caller's own message can still carry it.
    if (lage == Fehlerlage::Sonstige) return false;
    const QString text = kopf + QStringLiteral("\r\r") + FehlerlageText(lage) +
                         QStringLiteral("\r\rSie finden weitere Informationen in der Statusanzeige des DB-Panels.");
    // right after a save this box is the only word that the order is stored: said whatever the switch
    const QString vorweg = GespeichertVorweg();
    if (!vorweg.isEmpty()) {
        vcl::MsgBox(Maskiert(vorweg + text), caption, vcl::mbOK | vcl::mbIconWarning);
        if (lage == Fehlerlage::NichtErreichbar) VerlustGemeldet() = true;
        return true;
    }
    // one outage, one box: the readers that fail after it would each say the same
    if (lage != Fehlerlage::NichtErreichbar || !VerlustGemeldet()) Warnung(text, caption);
    // Counts as told only when a box could appear: with the boxes switched off the flag stays
    // clear, and the first failure after they are switched on again is shown.
    if (lage == Fehlerlage::NichtErreichbar && !FehlerboxenAus()) VerlustGemeldet() = true;
    return true;
}

void VerbindungWiederDa() { VerlustGemeldet() = false; }

void Hinweis(const QString& text, const QString& caption) { vcl::MsgBox(Maskiert(text), caption, vcl::mbOK); }

void Debug(const QString& text, const QString& caption) { vcl::MsgBox(Maskiert(text), caption, vcl::mbOK); }

QString Maskiert(const QString& text) {
    QString out = text;
    // Password literals of user administration (CREATE USER ... IDENTIFIED BY '...',
    // PASSWORD('...'), SET PASSWORD ... = '...').
    static const QRegularExpression literal(
        QStringLiteral(R"((IDENTIFIED\s+(?:VIA|WITH)\s+\w+\s+(?:BY|USING|AS)\s+|IDENTIFIED\s+BY\s+(?:PASSWORD\s+)?)"
                       R"(|PASSWORD\s*\(\s*|SET\s+PASSWORD\b[^=']*=\s*))"
                       R"('(?:[^'\\]|\\.|'')*')"),
        QRegularExpression::CaseInsensitiveOption);
    // Group 1 keeps the words before the literal: IDENTIFIED BY 'x' becomes IDENTIFIED BY '****'.
    // The pattern steps over \' and '' inside the literal, so a quote in the password does not end
    // the match early.
    out.replace(literal, QStringLiteral("\\1'****'"));
    if (MainContext* m = Main()) {
        MaskiereWort(out, m->zPasswort);
        if (m->lzBank) MaskiereWort(out, m->lzBank->Password);
        if (m->lzBankB) MaskiereWort(out, m->lzBankB->Password);
    }
    return out;
}

QString ParameterMaskiert(const QString& parameter) {
    const QString passwort = DateiPipe(1, 8, parameter);
    if (passwort.isEmpty()) return Maskiert(parameter);
    // Maskiert() still runs after field 8 is replaced, since a connection's password could stand
    // in another field too.
    return Maskiert(DateiPipe(2, 8, parameter, kMaske));
}

QString ZeichenMitCode(const QString& zeichen) {
    QStringList teile;
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        // A surrogate pair is one character: U+1F600 gives a single item, and the extra step below
        // skips its second half. Short codes are filled to four digits, so "A" reads "A (U+0041)".
        const bool paar = zeichen[i].isHighSurrogate() && i + 1 < zeichen.size();
        const char32_t code = paar ? QChar::surrogateToUcs4(zeichen[i], zeichen[i + 1]) : zeichen[i].unicode();
        teile << zeichen.mid(i, paar ? 2 : 1) + QStringLiteral(" (U+") +
                     QString::number(uint(code), 16).toUpper().rightJustified(4, u'0') + u')';
        if (paar) ++i;
    }
    return teile.join(QStringLiteral(", "));
}

QString Wert(const vcl::TSQLQuery& q, int i) { return q.Field(i); }

QString Abbilden166(const QString& text) {
    QString out = text;
    out.replace(QChar(166), QLatin1Char('\\'));
    // Blanks are judged by code 32 and below, so a no-break space (160) stays. In a text of blanks
    // only, both ends meet and the result is empty.
    qsizetype anfang = 0, ende = out.size();
    while (anfang < ende && out[anfang].unicode() <= 32) ++anfang;
    while (ende > anfang && out[ende - 1].unicode() <= 32) --ende;
    return out.sliced(anfang, ende - anfang);
}

// The result is finished SQL with its quotes, to be put into a statement as it is; quoting it
// again would turn NULL into a word.
QString LeerWert(const vcl::TFieldInfo& spalte) {
    switch (spalte.DataType) {
        case vcl::TFieldType::Date:
        case vcl::TFieldType::DateTime:
        case vcl::TFieldType::TimeStamp:
            return spalte.Required ? QStringLiteral("'0000-00-00'") : QStringLiteral("NULL");
        case vcl::TFieldType::Time: return spalte.Required ? QStringLiteral("'00:00:00'") : QStringLiteral("NULL");
        default: return QString();
    }
}

QString DatumFuerServer(const QString& wert) {
    // Only the shape is checked, not the calendar. The time is captured with its leading blank, so
    // "31.12.2024 08:30" becomes "2024-12-31 08:30" without a separator being added.
    static const QRegularExpression datum(QStringLiteral(R"(^(\d\d)\.(\d\d)\.(\d\d\d\d)((?: \d\d:\d\d(?::\d\d(?:\.\d{1,6})?)?)?)$)"));
    const QRegularExpressionMatch m = datum.match(wert);
    if (!m.hasMatch()) return wert;
    return m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1) + m.captured(4);
}

Sanduhr::Sanduhr() {
    // Override cursors need a QApplication; without one nothing is set and an_ stays false.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        an_ = true;
    }
}

Sanduhr::~Sanduhr() { aus(); }

void Sanduhr::aus() {
    // Qt stacks override cursors, so each set needs exactly one restore. The flag keeps the
    // destructor from taking away an outer hourglass after an early aus().
    if (!an_) return;
    QApplication::restoreOverrideCursor();
    an_ = false;
}

}  // namespace common::db
