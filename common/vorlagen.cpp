/*
 * Fills order templates by turning each five-character placeholder code into a value of the order,
 * and finds the template files. A code's position in VorlagenCodes is its key: VorlagenWert looks
 * it up and WertDesCodes switches on that number, so list and switch have to change together.
 * VorlageFuellen and VorlageFuellenText pass VorlagenWert as a callback to the platform's
 * replacement. The remaining functions list a folder's templates and convert between file names
 * and menu captions.
 */
#include "common/pipefeld.h"
#include "common/vorlagen.h"

#include "common/dateipipe.h"
#include "platform/rtf_vorlage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace common {

namespace {

// Every entry of VorlagenCodes has exactly this length, padded with blanks where needed.
constexpr int kCodeLaenge = 5;
// The position in VorlagenCodes counted from 1, as in WertDesCodes; it has to move along if a code
// is inserted before AUFTE.
constexpr qsizetype kCodeAuftragstext = 27;  // AUFTE: the order text with its line breaks

}  // namespace

QString AuftragstextLesbar(QString t) {
    t.replace(QChar(0x8F), u'\n');
    t.replace(QChar(0x90), u'\r');
    return t;
}

const QStringList& VorlagenCodes() {
    static const QStringList codes = [] {
        const QString liste = QStringLiteral(
            "|ABT_N|ABT_S|ABT_P|ABT_O|ABT_T|ABT_F|x    |DATE1|DATE2|DATE3|DATET|DATUM|x    |x    |x    |AUFMA|"
            "AUFAB|AUFAN|AUFBE|AUFGE|AUFME|AUFNR|AUFPR|AUFST|AUFSO|AUFTI|AUFTE|AUFZA|AUFZU|AUFBA|AUFTR|AUFBM|"
            "AUFTX|AUFKA|AUFES|AUFRA|AUFZS|AUFAU|AUFIN|ARTNR|TIME_|UHR_1|UHR_2|UHR_3|"
            "ABSG0|ABSG1|ABSG2|ABSG3|ABSG4|ABSG5|ABSGT|ABSGF|     |");
        QStringList l = liste.split(u'|');
        // The bars at both ends of the list give an empty first and last part. If the first one
        // stayed, ABT_N would be 2 instead of 1 and every case of WertDesCodes would be off by
        // one.
        l.removeFirst();
        l.removeLast();
        return l;
    }();
    return codes;
}

// "Schraube, 4711" gives "4711" and "4711" gives itself, while "Schraube" and "0" give an empty
// string. With a comma the part behind it is taken unchecked, number or not.
QString VorlagenArtikelnummer(const QString& feld15) {
    if (feld15.contains(u',')) return feld15.mid(feld15.lastIndexOf(u',') + 1).trimmed();
    bool ok = false;
    const qlonglong zahl = feld15.trimmed().toLongLong(&ok);
    return ok && zahl > 0 ? feld15 : QString();
}

// Codes and values are paired by position: "Meier*0123 (0203)" puts "Meier" (02) into field 0 and
// "0123" (03) into field 1.
std::array<QString, 8> VorlagenMelderAdresse(const QString& feld11) {
    // Only a closing " (" + two-digit kinds + ")" is a code list: a typed reporter such as
    // "Max (Chef)" or "Frau Meier (Poststelle, App. 1040)" is one value of kind 02, whole.
    static const QRegularExpression codeListe(QStringLiteral(" \\(((?:[0-9]{2})+)\\)$"));
    const QString t = feld11.trimmed();
    const QRegularExpressionMatch m = codeListe.match(t);
    const QString codes = m.hasMatch() ? m.captured(1) : QStringLiteral("02");
    const QStringList werte = (m.hasMatch() ? t.left(m.capturedStart()) : t).split(u'*');

    // address kind code -> reporter-address field
    static const QHash<int, int> ziel{{2, 0}, {3, 1}, {12, 2}, {13, 3}, {14, 4}, {8, 5}, {6, 6}, {7, 7}};
    std::array<QString, 8> adresse;
    for (int i = 1; i <= 14 && 2 * i <= codes.size(); ++i) {
        const auto it = ziel.constFind(codes.mid(2 * i - 2, 2).toInt());
        // An unknown kind is skipped together with its value, so the pairs after it stay aligned.
        if (it == ziel.constEnd()) continue;
        // value() gives an empty string when there are fewer values than codes. If a kind occurs
        // twice, the later value wins.
        adresse[size_t(*it)] = werte.value(i - 1).trimmed();
    }
    return adresse;
}

namespace {

QString WertDesCodes(qsizetype n, const VorlagenDaten& d) {
    const QString& r = d.record;
    switch (n) {
        // Codes 1 to 6 are at the same time the field numbers of the department record.
        case 1: case 2: case 3: case 4: case 5: case 6: return DateiPipe(kPipeLesen, int(n), d.abteilung).trimmed();
        case 7: case 13: case 14: case 15: return QString();
        case 8: return FeldTrimmed(r, 3);
        case 9: return FeldTrimmed(r, 10);
        case 10: return QStringLiteral("0");
        case 11: return FeldTrimmed(r, 31);
        case 12: return d.jetzt.toString(QStringLiteral("dd.MM.yyyy"));
        case 16: return FeldTrimmed(r, 23);
        case 17: return FeldTrimmed(r, 14);
        case 18: return FeldTrimmed(r, 7);
        case 19: return FeldTrimmed(r, 9);
        case 20: return FeldTrimmed(r, 11);
        case 21: return FeldTrimmed(r, 12);
        case 22: return FeldTrimmed(r, 1);
        case 23: return FeldTrimmed(r, 5);
        case 24: return FeldTrimmed(r, 4);
        case 25: return FeldTrimmed(r, 8);
        case 26: return FeldTrimmed(r, 2);
        // AUFTE and AUFTX (33) read the same field 20. Only this one turns the stored bytes back
        // into line breaks; the other stays a one-line value.
        case 27: return AuftragstextLesbar(FeldTrimmed(r, 20));
        case 28: return FeldTrimmed(r, 13);
        case 29: return FeldTrimmed(r, 6);
        case 30: return FeldTrimmed(r, 17);
        case 31: return FeldTrimmed(r, 16);
        case 32: return FeldTrimmed(r, 18);
        case 33: return FeldTrimmed(r, 20);
        case 34: return FeldTrimmed(r, 15);
        case 35: return FeldTrimmed(r, 19);
        case 36: return FeldTrimmed(r, 18);
        case 37: return FeldTrimmed(r, 21);
        case 38: return FeldTrimmed(r, 22);
        case 39: return FeldTrimmed(r, 24);
        case 40: return VorlagenArtikelnummer(FeldTrimmed(r, 15));
        case 41: return d.jetzt.toString(QStringLiteral("HH:mm:ss"));
        // Characters 13 to 20 of the field, the part behind the date; a shorter field gives an
        // empty string.
        case 42: return FeldTrimmed(r, 3).mid(12, 8);
        case 43: return FeldTrimmed(r, 10).mid(12, 8);
        case 44: return FeldTrimmed(r, 32);
        case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 52:
            // Position 45 (ABSG0) becomes index 0 and 52 (ABSGF) index 7, which fits the array of
            // eight.
            return VorlagenMelderAdresse(FeldTrimmed(r, 11))[size_t(n - 45)];
        default: break;
    }
    // The five blanks, position 53, have no case and end up here, so the document shows this text.
    return QStringLiteral("<Wert für Platzhalter %1 nicht gefunden!?<").arg(n);
}

}  // namespace

std::optional<QString> VorlagenWert(const QString& code, const VorlagenDaten& d) {
    // indexOf gives -1 for an unknown code, which the + 1 turns into 0. The comparison is exact in
    // case and padding.
    const qsizetype n = VorlagenCodes().indexOf(code) + 1;
    if (n <= 0) return std::nullopt;
    // Only the restored order text spans lines. Every other value keeps its line in
    // the document or transfer file, a stored line break kept as the records keep it.
    const QString wert = WertDesCodes(n, d);
    // Has to return before the line break handling below, which would undo what AuftragstextLesbar
    // restored.
    if (n == kCodeAuftragstext) return wert;
    return d.zumLesen ? ZeilenumbruecheAlsBlank(wert) : ZeilenumbruecheAbgelegt(wert);
}

QByteArray VorlageFuellen(const QByteArray& vorlage, const VorlagenDaten& daten, int* anzahl) {
    return vcl::PlatzhalterErsetzen(vorlage, vcl::IstRtf(vorlage), kCodeLaenge,
                                    [&daten](const QString& code) { return VorlagenWert(code, daten); }, anzahl);
}

QString VorlageFuellenText(const QByteArray& vorlage, const VorlagenDaten& daten) {
    const auto wert = [&daten](const QString& code) { return VorlagenWert(code, daten); };
    // An RTF template is filled while still RTF and its text taken out afterwards; a plain one is
    // decoded first, and the values go into the decoded text.
    if (vcl::IstRtf(vorlage)) return vcl::RtfText(vcl::PlatzhalterErsetzen(vorlage, true, kCodeLaenge, wert));
    return vcl::TextPlatzhalterErsetzen(vcl::TextVorlageLesen(vorlage), kCodeLaenge, wert);
}

QStringList VorlagenSuchen(const QString& ordner, bool* grenze) {
    if (grenze) *grenze = false;
    QDir dir(ordner);
    const QFileInfoList dateien =
        dir.entryInfoList({QStringLiteral("Vorlage_*.rtf")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList out;
    for (const QFileInfo& fi : dateien) {
        // Skipped before counting, so such a file takes none of the 50 places.
        if (fi.size() <= 2) continue;
        out.append(fi.fileName());
        // The flag means that the limit was reached, not that more files exist: exactly 50
        // templates set it too.
        if (out.size() == 50) {
            if (grenze) *grenze = true;
            break;
        }
    }
    return out;
}

QString VorlagenCaption(int k, const QString& dateiname) {
    // Cuts four characters for ".rtf" without looking, so the name has to carry that extension.
    return QStringLiteral("%1  ").arg(k, 2, 10, QLatin1Char('0')) + dateiname.left(dateiname.size() - 4).trimmed();
}

QString VorlagenDateiAusCaption(const QString& ordner, const QString& caption) {
    // Undoes VorlagenCaption: mid(3) drops two digits and one blank, trimmed() the other blank.
    // That fits numbers up to 99. The folder is put in front as it is and needs its closing
    // separator.
    return ordner + caption.mid(3).trimmed() + QStringLiteral(".rtf");
}

QString VorlagenDatei(const QString& ordner, const QString& name) {
    const QString pfad = ordner + name;
    // The exact spelling wins; the folder is read only when it is missing, as file names may
    // differ in case alone.
    if (QFileInfo::exists(pfad)) return pfad;
    const QStringList treffer = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : treffer)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return ordner + f;
    return pfad;
}

}  // namespace common
