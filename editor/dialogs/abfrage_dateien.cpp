/*
 * Reads and writes the query builder's text files and checks what it reads before handing it on.
 * The three file readers pass through TextLesen, which refuses a file or yields its lines; presets
 * and operators are then parsed from those lines, while a statement file's lines go back as they
 * are. Failures travel as false plus a German message in `fehler`, to which the path is added so
 * the user can see which file is meant. The two Vorgabe converters stand apart: they touch no file
 * and answer a bad value with the empty text.
 */
#include "editor/dialogs/abfrage_dateien.h"

#include "common/pipefeld.h"
#include "common/zeitstempel.h"
#include "editor/dialogs/abfrage_bauen.h"
#include "platform/textfile.h"

#include <QDate>
#include <QTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace pelsamo {

namespace {

// Larger files are not what these dialogs write or read.
constexpr qint64 kHoechstGroesse = 4 * 1024 * 1024;

// Reads a text file whole; false for missing, oversized or binary files.
bool TextLesen(const QString& pfad, QStringList& zeilen, QString& fehler) {
    const QFileInfo info(pfad);
    if (!info.isFile()) {
        fehler = QStringLiteral("Datei nicht gefunden!?\r\r=> ") + pfad;
        return false;
    }
    // Tested before the read, so that an oversized file is never loaded into memory. A file of
    // exactly 4 MiB still passes.
    if (info.size() > kHoechstGroesse) {
        fehler = QStringLiteral("Die Datei ist zu groß für eine Textdatei dieser Art!?\r\r=> ") + pfad;
        return false;
    }
    QString text, grund;
    if (!vcl::ReadOwnTextFile(pfad, text, &grund)) {
        fehler = QStringLiteral("Die Datei kann nicht gelesen werden!?\r\r=> ") + pfad + QStringLiteral("\r\r") + grund;
        return false;
    }
    // Statement, preset and operator texts hold no NUL character, so a single one marks the file
    // as binary.
    if (text.contains(QChar(0))) {
        fehler = QStringLiteral("Die Datei ist keine Textdatei!?\r\r=> ") + pfad;
        return false;
    }
    zeilen = vcl::SplitLines(text);
    return true;
}

// The lines carry no leading separator.
QString Feld(const QString& zeile, int n) { return common::FeldGetrimmt(u'|' + zeile, n); }

}  // namespace

QStringList SuchVorgabenSchluessel() {
    return {"Feld1", "Feld2", "Feld3", "Datum von", "Datum bis", "Uhr von", "Uhr bis"};
}

bool SuchVorgabenAuswerten(const QStringList& zeilen, SuchVorgaben& out, QString& fehler) {
    // Cleared first, so that presets from an earlier file cannot survive a refusal. After a
    // refusal for the missing table `programm` is already filled, so callers must go by the return
    // value.
    out = SuchVorgaben{};
    if (zeilen.size() < 2) {
        fehler = QStringLiteral("Die Vorgabedatei ist unvollständig: sie braucht mindestens die Zeile mit dem "
                                "Programm und die Zeile mit der Tabelle.");
        return false;
    }
    out.programm = zeilen[0];
    // Feld puts a "|" in front of the line, so the numbering starts at 1 with the text before the
    // first separator: in "Bezeichnung|Tabelle|" field 2 is "Tabelle".
    out.tabelle = Feld(zeilen[1], 2);
    if (out.tabelle.isEmpty()) {
        fehler = QStringLiteral("Die Datei ist keine Vorgabedatei der Suchwerte:\rdie zweite Zeile nennt keine "
                                "Tabelle (Bezeichnung|Tabelle|).");
        return false;
    }
    const QStringList schluessel = SuchVorgabenSchluessel();
    for (int i = 2; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        // The field comes back trimmed, so " Feld1|x|" would pass the keyword test alone; the
        // startsWith test below is what turns an indented line into a comment.
        const QString wort = Feld(z, 1);
        // the keyword stands at the very start, spelled exactly; other lines are comments
        if (!schluessel.contains(wort) || !z.startsWith(wort)) continue;
        // "Feld1|Meier|Name|AND|LIKE|" as the third line gives zeile 2, wert "Meier", feld "Name",
        // bedingung "AND", op "LIKE". A keyword that occurs twice gives two entries, in file
        // order.
        out.vorgaben.append({i, wort, Feld(z, 2), Feld(z, 3), Feld(z, 4), Feld(z, 5)});
    }
    return true;
}

bool SuchVorgabenLesen(const QString& pfad, SuchVorgaben& out, QString& fehler) {
    QStringList zeilen;
    if (!TextLesen(pfad, zeilen, fehler)) return false;
    if (!SuchVorgabenAuswerten(zeilen, out, fehler)) {
        fehler += QStringLiteral("\r\r=> ") + pfad;
        return false;
    }
    return true;
}

QString VorgabeDatum(const QString& wert) {
    static const QRegularExpression form(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d$"));
    if (!form.match(wert).hasMatch()) return {};
    // The form above fixes the positions: "05.03.2024" is cut into "2024", "03" and "05" and
    // becomes "2024-03-05".
    const QString iso = wert.mid(6, 4) + u'-' + wert.mid(3, 2) + u'-' + wert.mid(0, 2);
    // The form only counts digits; the calendar check rejects days that do not exist, such as
    // "31.02.2024".
    return QDate::fromString(iso, Qt::ISODate).isValid() ? iso : QString();
}

QString VorgabeUhrzeit(const QString& wert) {
    // programs write the hour with one digit as well ("8:00:00")
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[:.](\\d\\d)[:.](\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(wert);
    if (!m.hasMatch()) return {};
    // "8.05.00" becomes "08:05:00". The padding is needed because the "HH" check and the sorted
    // time lists expect two digits; "24:00:00" fits the form but fails the check.
    const QString zeit = m.captured(1).rightJustified(2, u'0') + u':' + m.captured(2) + u':' + m.captured(3);
    return QTime::fromString(zeit, QStringLiteral("HH:mm:ss")).isValid() ? zeit : QString();
}

bool OperatorListeLesen(const QString& pfad, QStringList& operatoren, QString& fehler) {
    QStringList zeilen;
    if (!TextLesen(pfad, zeilen, fehler)) return false;
    QStringList liste, fremd;
    for (const QString& z : zeilen) {
        const QString op = z.trimmed().isEmpty() ? QString() : OperatorNormiert(z);
        // OperatorNormiert answers an unknown word with the empty text, so blank lines must be
        // told apart by the line itself. They enter the list as empty entries; unknown words are
        // collected for the message.
        if (!z.trimmed().isEmpty() && op.isEmpty()) fremd << z.trimmed();
        else liste << op;
    }
    // One unknown operator refuses the whole file. The message names the first five at most, to
    // keep the box readable.
    if (!fremd.isEmpty()) {
        fehler = QStringLiteral("Die Operatorliste enthält unbekannte Operatoren und wird nicht verwendet:\r\r") +
                 fremd.mid(0, 5).join(QStringLiteral("\r")) + QStringLiteral("\r\r=> ") + pfad;
        return false;
    }
    if (liste.isEmpty()) {
        fehler = QStringLiteral("Die Operatorliste ist leer und wird nicht verwendet.\r\r=> ") + pfad;
        return false;
    }
    // Assigned only after both refusals, so that the caller's list stays unchanged on failure.
    operatoren = liste;
    return true;
}

QString SqlDateiVorschlag(const QString& tabelle) {
    QString name = tabelle;
    // Separators and other characters unfit for a file name become "_" one by one: "kunden/2024"
    // gives "kunden_2024". Single dots stay, and the next step replaces pairs of them, so "a..b"
    // gives "a_b".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_$äöüÄÖÜß.\\- ]")), QStringLiteral("_"));
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    return common::ZeitStempelEditor(7) + QStringLiteral(" SQL-Befehl ") + name + QStringLiteral(".dat");
}

bool SqlDateiLesen(const QString& pfad, QStringList& zeilen, QString& fehler) {
    return TextLesen(pfad, zeilen, fehler);
}

bool SqlDateiSchreiben(const QString& pfad, const QStringList& zeilen, QString& fehler) {
    QString grund;
    if (vcl::WriteOwnLinesAtomic(pfad, zeilen, &grund)) return true;
    fehler = QStringLiteral("Der SQL-Befehl kann nicht gesichert werden!?\r\r=> ") + pfad + QStringLiteral("\r\r") + grund;
    return false;
}

}  // namespace pelsamo
