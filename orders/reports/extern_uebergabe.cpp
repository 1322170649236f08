#include "orders/reports/extern_uebergabe.h"
#include "orders/orders/auftrag_zeichen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <stdexcept>

#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/fremde_zeichen.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/vorlagen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/app/forms.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/berichtfunktionen.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/imortschreiben.h"
#include "platform/inifile.h"
#include "platform/rtf_vorlage.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

const QString kUebergabeSektion = QStringLiteral("DatenEX");
const QString kVorlage = QStringLiteral("Externe_Datenübergabe.txt");

void StatusZeile(TForm1& f, int farbe, const QString& text) {
    common::TextRTF(0, farbe, 8, QStringLiteral("Arial"), 4, f.frm1_rtf1_Status, common::ZeitStempel(1) + u'\t' + text);
}

// The folder part of a path, with its separator ("" when there is none).
QString OrdnerVon(const QString& pfad) {
    const qsizetype i = pfad.lastIndexOf(u'/');
    return i < 0 ? QString() : pfad.left(i + 1);
}

// Replaces the file through a temporary file in its folder that is renamed
// into place, so the watching system never reads half a file.
void DateiErsetzen(const QString& ziel, const QByteArray& bytes) {
    QString fehler;
    if (!vcl::ReplaceFileAtomic(
            ziel, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, &fehler))
        throw std::runtime_error(fehler.toStdString());
}

// Writes the text with CRLF line ends, replacing the file (in the template's encoding:
// UTF-8, with its byte-order mark when the template has one, or Windows-1252) or adding
// to its end (in the file's own encoding; a new file as the template is). Both modes write
// every line of the text, its trailing empty lines and the final line break included.
// `fremd` receives what a Windows-1252 file holds as '?'. The folder must exist; it is
// not created here.
void TextSchreiben(const QString& ziel, const QString& text, bool anhaengen, bool utf8, bool bom, QString* fremd) {
    const QString ordner = OrdnerVon(ziel);
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        throw std::runtime_error(("Der Zielordner ist nicht vorhanden: " + (ordner.isEmpty() ? ziel : ordner)).toStdString());
    QString zeilen;
    for (const QString& z : vcl::SplitLines(text)) zeilen += z + QStringLiteral("\r\n");
    if (!anhaengen) {
        DateiErsetzen(ziel, utf8 ? (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + zeilen.toUtf8()
                                 : vcl::toAnsi(zeilen, fremd));
        return;
    }
    // old content and the text (no separator line) renamed into place under a lock on the
    // folder, so two workstations appending to one file lose nothing and the watched folder
    // gets no lock file; the text starts on a line of its own, so its first key is never
    // glued onto the last line of a transfer before. A new file from a UTF-8 template gets
    // the byte-order mark, so later additions know its encoding.
    QString fehler;
    if (!vcl::AppendTextAtomic(ziel, zeilen, &fehler, true, fremd, utf8))
        throw std::runtime_error(fehler.toStdString());
}

}  // namespace

UebergabeEinstellungen UebergabeEinstellungenLesen(const QString& iniDatei) {
    const vcl::TIniFile ini(iniDatei);
    UebergabeEinstellungen e;
    // without a pattern every transfer would aim at the folder itself
    e.fileName = ini.ReadString(kUebergabeSektion, QStringLiteral("FileName"), QString()).trimmed();
    if (e.fileName.isEmpty()) e.fileName = UebergabeStandardmuster();
    e.fileExt = ini.ReadString(kUebergabeSektion, QStringLiteral("FileExt"), QStringLiteral(".tx2"));
    e.anhaengen = ini.ReadBool(kUebergabeSektion, QStringLiteral("NeuAnlegen"), false);
    e.logbuch = ini.ReadBool(kUebergabeSektion, QStringLiteral("Logbuch"), true);
    e.neuAuftrag = ini.ReadBool(kUebergabeSektion, QStringLiteral("NeuAuftrag"), true);
    for (int i = 1; i <= kStatusAnzahl; ++i)
        e.pfade << ini.ReadString(kUebergabeSektion, QStringLiteral("Pfad") + QString::number(i), QString());
    return e;
}

void UebergabeOrdnerPflegen(const QString& iniDatei) {
    const UebergabeEinstellungen e = UebergabeEinstellungenLesen(iniDatei);
    for (const QString& pfad : e.pfade) {
        if (pfad.isEmpty()) continue;
        const QString ordner = QString(pfad).replace(u'\\', u'/');
        // a pattern may name a sub-folder; one made of placeholders differs from file to file
        const QString mitMuster = OrdnerVon(ordner + QString(e.fileName).replace(u'\\', u'/'));
        vcl::OrdnerPflegen(mitMuster.contains(u'<') ? ordner : mitMuster);
    }
}

QString UebergabeStandardmuster() { return QStringLiteral("<_JJJ>-<_MON>-<_DAY>_<_HOU>-<_MIN>-<_SEC>__<_ANR>.txt"); }

QString UebergabeVorlage(const TForm1& f) { return common::VorlagenDatei(f.zKonfigPfad, kVorlage); }

QString DateinameSicher(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') && vcl::ansiByte(c) >= 0 ? c : QChar(u'_');
    if (out.startsWith(u'.')) out[0] = u'_';
    return out;
}

QString UebergabeDateiname(const QString& muster, const QDateTime& jetzt, const QString& auftragNr) {
    const QDate d = jetzt.date();
    const QTime t = jetzt.time();
    const QString jahr = QString::asprintf("%4.4d", d.year());
    const std::pair<const char*, QString> werte[] = {
        {"<_JJJ>", jahr},
        {"<_YEA>", jahr.mid(2, 2)},
        {"<_MON>", QString::asprintf("%2.2d", d.month())},
        {"<_DAY>", QString::asprintf("%2.2d", d.day())},
        {"<_HOU>", QString::asprintf("%2.2d", t.hour())},
        {"<_MIN>", QString::asprintf("%2.2d", t.minute())},
        {"<_SEC>", QString::asprintf("%2.2d", t.second())},
    };
    QString s = muster;
    // date and time values are digits, which never form a placeholder
    for (const auto& [platzhalter, wert] : werte) s.replace(QString::fromLatin1(platzhalter), wert);
    // the order number last and in one pass, so a number is never scanned again
    const QString anr = QStringLiteral("<_ANR>");
    const QString nummer = DateinameSicher(auftragNr.trimmed());
    QString out;
    qsizetype von = 0;
    for (qsizetype i = s.indexOf(anr); i >= 0; i = s.indexOf(anr, von)) {
        out += s.mid(von, i - von) + nummer;
        von = i + anr.size();
    }
    return out + s.mid(von);
}

QString ExternUebergabe(int modus, int frage, const QString& vorlageArg, const QString& zielArg, const QString& recordArg,
                        const QString& erledigt) {
    TForm1* fp = Form1;
    if (!fp) return QString();
    TForm1& f = *fp;
    // after a save the box says first that the order is stored
    const auto fehlt = [&erledigt](const QString& grund) {
        return ErledigtUndFehlt(erledigt, QStringLiteral("die externe Datenübergabe"), grund);
    };
    try {
        const UebergabeEinstellungen e = UebergabeEinstellungenLesen(f.zIniDatei);
        const QString vorlage = vorlageArg.isEmpty() ? UebergabeVorlage(f) : vorlageArg;
        const QString record = recordArg.isEmpty() ? f.frm1_grdAuftrag->Cells(1, 0) : recordArg;
        const QString nummer = common::FeldGetrimmt(record, 1);

        QString ziel = zielArg;
        if (ziel.isEmpty()) {
            const QString status = common::FeldGetrimmt(record, 4);
            const int index = StatusTexte(kStatusPosition, 0, status);
            if (index < 0 || index >= kStatusAnzahl) {
                vcl::MsgBox(fehlt(QStringLiteral("Abbruch der Funktion! Fehler in Statustextermittlung!?\r\r=> ") + status), QString());
                return QString();
            }
            const QString ordner = e.pfade.value(index);
            if (ordner.isEmpty()) {
                vcl::MsgBox(fehlt(QStringLiteral("Für den Status >") + status +
                                  QStringLiteral("< wurde noch kein Zielpfad hinterlegt.\r\rFunktion daher nicht möglich "
                                                 "(siehe Menü Extern -> Externe Datenübergabe).")),
                            QString());
                return QString();
            }
            ziel = ordner + e.fileName;
        }
        // folders and sub-folders of a pattern written with Windows separators
        ziel.replace(u'\\', u'/');
        if (f.oDebug)
            vcl::MsgBox(QStringLiteral("Quelle zOrg: ") + vorlage + QStringLiteral("\r\rzZiel: ") + ziel +
                            QStringLiteral("\r\rzAuf: ") + record,
                        QString());
        ziel = UebergabeDateiname(ziel, vcl::Now(), nummer);
        if (modus == 3) return ziel;
        if (modus != 1) return QString();

        // a transfer file without an order would hand the other system nothing it can use
        if (nummer.isEmpty()) {
            vcl::MsgBox(fehlt(QStringLiteral("Markieren Sie im Reiter 'Liste' bitte erst einen Auftrag.")), QString());
            return QString();
        }
        if (frage == 1 && vcl::MsgBox(QStringLiteral("Wollen Sie den aktuellen Auftrag Nr. >") + nummer + QStringLiteral("< ") +
                                          QStringLiteral("extern übergeben an den Zielort:\r\r=> ") + ziel,
                                      QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconWarning) != vcl::idYes)
            return QString();

        // a missing template stops here: the pseudo editor still holds an earlier fill
        if (!QFileInfo(vorlage).isFile()) {
            vcl::MsgBox(fehlt(QStringLiteral("Datei nicht gefunden!?\r\r") + vorlage), QString());
            StatusZeile(f, common::db::kRot, QStringLiteral("Auftrag ") + nummer +
                                                 QStringLiteral(" nicht extern übergeben: Vorlage fehlt ") + vorlage);
            return QString();
        }
        QFile datei(vorlage);
        if (!datei.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Die Datei kann nicht gelesen werden: " + vorlage).toStdString());
        const QByteArray vorlagenBytes = datei.readAll();
        const QString text =
            common::VorlageFuellenText(vorlagenBytes, common::VorlagenDaten{RecordGezeigt(record), f.zAbteilung, vcl::Now()});
        f.frm1_rtfPseudo->setText(text);
        vcl::ProcessMessages();

        // a text template typed in UTF-8 makes a UTF-8 file; the others are Windows-1252
        const bool utf8 = !vcl::IstRtf(vorlagenBytes) && vcl::TextVorlageUtf8(vorlagenBytes);
        QString fremd;
        TextSchreiben(ziel, text, e.anhaengen, utf8, vorlagenBytes.startsWith("\xEF\xBB\xBF"), &fremd);
        common::FremdeZeichen verloren;
        verloren.hinzu(fremd, vcl::ansiFremdeZeichen(RecordGezeigt(record)).isEmpty() ? QString() : nummer);
        FremdeZeichenMelden(f, frage == 1, ziel, verloren, QStringLiteral("Externe Datenübergabe"));

        const QString zeile = QStringLiteral("Auftrag extern übergeben (") + QString::number(modus) + QStringLiteral("): ") + ziel;
        if (e.logbuch)
            BerichtFunktionen(3, 2, zeile, nummer,
                              erledigt.isEmpty() ? QString()
                                                 : erledigt + QStringLiteral(" Er ist extern übergeben an:\r") + ziel);
        common::TextRTF(0, vcl::clNavy, 8, QStringLiteral("Arial"), 4, f.frm1_rtf9_Journal,
                        common::ZeitStempel(1) + u'\t' + zeile);
        // the folder window belongs to a transfer the user started, not to every save
        if (frage == 1) {
            OeffnenOderMelden(OrdnerVon(ziel));
            vcl::MsgBox(QStringLiteral("Erzeugt wurde die externe Zieldatei:\r\r=>") + ziel, QString());
        }
        return QString();
    } catch (const std::exception& x) {
        const QString grund = QString::fromLocal8Bit(x.what());
        StatusZeile(f, common::db::kRot, QStringLiteral("Auftrag nicht extern übergeben: ") + grund);
        vcl::MsgBox(fehlt(grund), QStringLiteral("Funktion ExternUebergabe()"), vcl::mbOK);
        return QString();
    }
}

void ExternUebergabeNachSpeichern(TForm1& f, const QString& record) {
    if (f.oAktivText)
        ExternUebergabe(1, 0, QString(), QString(), record, AuftragGespeichert(common::FeldGetrimmt(record, 1)));
}

void ExternUebergabeVerbinden(TForm1& f) {
    auto item = [&f](const char* name) { return f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name)); };
    if (auto* text = item("frm1_MenuDatenEX_Text")) {
        text->setEnabled(true);
        text->OnClick = [&f](QObject*) {
            if (!Form14 || !common::Sicherheit(1, 80)) return;
            Form14->frm14_tabReiter->Tag = 0;
            Form14->Tag = 1;
            Form14->ShowModal();
            if (auto* leiste = f.findComponent<QWidget>(QStringLiteral("frm1_tlbSymbole"))) leiste->update();
            f.frm1_stbStatus->update();
        };
    }
    if (auto* manuell = item("frm1_MenuDatenEX_ManuellTxt")) {
        manuell->setEnabled(true);
        manuell->OnClick = [](QObject*) {
            if (!common::Sicherheit(1, 81)) return;
            ExternUebergabe(1, 1, QString(), QString(), QString());
        };
    }
}

}  // namespace kortavel
