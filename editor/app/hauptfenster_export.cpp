// Page 5 "Aus DB exportieren": the rows of a SELECT mask written as separated
// lines into the page's log, and the page's icons that hand the log on.

#include "editor/app/export_seite.h"
#include "editor/app/export_datei.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"
#include "editor/app/hauptfenster_datensaetze.h"
#include "editor/app/hauptfenster_log.h"
#include "editor/data/db_lesen.h"
#include "editor/data/exportieren.h"
#include "editor/dialogs/abfrage_korrektur.h"

#include "common/db_connect.h"
#include "common/getrennte_werte.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"
#include "common/db_protokoll.h"
#include "common/zeitstempel.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/langerlauf.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <climits>
#include <optional>
#include <exception>

namespace pelsamo {

namespace {

const QString kExportNichtGeschrieben = QStringLiteral("Export nicht möglich");

// Rows of a read the page's log shows; the file takes every row.
constexpr qint64 kExportZeilenAnzeige = 100;
// Rows between two moves of the bar and the information line.
constexpr qint64 kExportSchritt = 1024;
// Rows between two looks for a stop (Esc, the button, a signal to end the program):
// little enough that even long rows on a busy machine keep a stop within a moment.
constexpr qint64 kExportStoppSchritt = 32;

// Size and time of a file, to tell later whether it is still the one written.
QString DateiStand(const QString& datei) {
    const QFileInfo info(datei);
    if (!info.exists()) return {};
    return QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

void ErsteZeilenZeigen(const QStringList& erste) {
    for (int i = 0; i < erste.size() && !erste[i].isEmpty(); ++i)
        vcl::MsgBox("Line " + QString::number(i) + ":\r\r" + erste[i], QString());
}

QString FremdeZeichenFehler(const QString& fremd) {
    return common::FremdeZeichenSatz(fremd) +
           QStringLiteral("\r\rDie Anzeige zeigt jedes Zeichen: 'Speichern' sichert sie als RTF-Datei.");
}

// The rows the server expects a mask to bring (its plan), for the bar; 0 when it cannot tell.
qint64 ZeilenErwartet(vcl::TSQLConnection* bank, const QString& maske) {
    if (!bank) return 0;
    vcl::TSQLQuery plan(bank);
    plan.setSQL(QStringLiteral("EXPLAIN ") + maske);
    if (!plan.Open() || plan.Eof()) return 0;
    const qint64 n = plan.FieldByName(QStringLiteral("rows")).toLongLong();
    plan.Close();
    return qMax<qint64>(n, 0);
}

}  // namespace

QString TrennZeichen(const QString& trenn) {
    return trenn.compare(QLatin1String("TAB"), Qt::CaseInsensitive) == 0 ? QStringLiteral("\t") : trenn;
}

QString ExportDatenText(const QStringList& logZeilen, const QString& trenn, bool immerTab,
                        const QList<QStringList>* gelesen, QString* fehler) {
    const QString t = TrennZeichen(trenn);
    if (t.isEmpty()) return {};
    const bool pipe = t == QLatin1String("|");
    const bool tab = t == QLatin1String("\t");
    const QString aus = immerTab ? QStringLiteral("\t") : t;
    // the log puts a blank and a tab in front of each line
    static const QRegularExpression kopf(QStringLiteral("^[ \\t]*(?:Fields |Index \\d+)"));
    if (gelesen) {
        qsizetype datenZeilen = 0;
        for (const QString& zeile : logZeilen) datenZeilen += kopf.match(zeile).hasMatch();
        if (datenZeilen != gelesen->size()) gelesen = nullptr;
    }
    // a value of the log: the listing writes NULL as an empty field and the empty
    // text as ""; stray tabs of the log go unless they separate
    const auto ausLog = [tab](QString text, bool gequotet) {
        if (!gequotet && text.isEmpty()) return common::WertNull();
        if (!tab && !gequotet) text.remove(u'\t');
        return common::PipeWertGeschuetzt(text);
    };
    QString text;
    qsizetype nr = 0;
    for (const QString& zeile : logZeilen) {
        const QRegularExpressionMatch m = kopf.match(zeile);
        if (!m.hasMatch()) continue;
        const QStringList* roh = gelesen ? &(*gelesen)[nr] : nullptr;
        ++nr;
        QStringView z = QStringView(zeile).mid(m.capturedEnd());
        if (!z.startsWith(t)) continue;
        z = z.mid(t.size());
        QList<common::GetrennteZeile> felder;
        // the row's values in the carried form: NULL apart from the empty text
        QStringList werte;
        if (!roh && common::LogZeileIstGekuerzt(zeile)) {
            if (fehler)
                *fehler = QStringLiteral("Die Anzeige zeigt lange Werte gekürzt; die Daten sind nicht mehr vollständig "
                                         "gelesen. Bitte lesen Sie die Daten erneut aus (Export).");
            return {};
        }
        if (roh) {
            // the values as read: their line breaks go into the file as they are,
            // inside quotes, and stored bytes 143 and 144 stay those bytes
            werte = *roh;
        } else if (common::GetrenntLesen(z, t, felder) && felder.size() <= 1) {
            // the values as the listing protected them; line breaks stay the bytes
            // 143 and 144, so every row is one line of the file
            if (!felder.isEmpty())
                for (const common::GetrennterWert& w : std::as_const(felder.first())) werte << ausLog(w.text, w.gequotet);
        } else {
            // a line the listing did not protect: its values as they stand
            for (const QStringView w : z.split(t)) werte << ausLog(w.toString(), false);
        }
        // a pipe line of the log ends with its bar
        if (pipe && !roh && werte.size() > 1 && common::WertIstNull(werte.last())) werte.removeLast();
        ExportZeileAnhaengen(text, werte, aus);
    }
    return text;
}

void ExportZeileAnhaengen(QString& text, const QStringList& werte, const QString& aus) {
    const qsizetype anfang = text.size();
    const bool pipe = aus == QLatin1String("|");
    // The import takes bars at the ends of a line for a pipe record's, and an empty
    // line for no row: with the bar every line is a pipe record, so empty values at
    // its ends stay values and the title stands over the rows in the same form.
    if (pipe) text += u'|';
    if (werte.isEmpty()) {
        text += common::WertGetrennt(common::WertNull(), aus);
    } else {
        for (qsizetype i = 0; i < werte.size(); ++i) {
            if (i > 0) text += aus;
            text += common::WertGetrennt(werte[i], aus);
        }
    }
    if (pipe)
        text += u'|';
    else if (text.size() == anfang)
        text += QStringLiteral("\"\"");
    text += QStringLiteral("\r\n");
}

bool MaskeGefiltert(const QString& maske) {
    const qsizetype n = maske.size();
    auto ist = [&](qsizetype i, char c) { return i < n && maske[i] == QLatin1Char(c); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = maske[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            // a doubled quote closes and reopens: the same as one literal
            for (++i; i < n && maske[i] != c; ++i)
                if (maske[i] == u'\\' && c != u'`') ++i;
            ++i;
        } else if (c == u'#' || (c == u'-' && ist(i + 1, '-'))) {
            while (i < n && maske[i] != u'\n') ++i;
        } else if (c == u'/' && ist(i + 1, '*')) {
            const qsizetype ende = maske.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? n : ende + 2;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            qsizetype j = i;
            while (j < n && (maske[j].isLetterOrNumber() || maske[j] == u'_' || maske[j] == u'$')) ++j;
            const QStringView wort = QStringView(maske).mid(i, j - i);
            for (const char* k : {"WHERE", "HAVING", "LIMIT"})
                if (wort.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
            i = j;
        } else {
            ++i;
        }
    }
    return false;
}

void TForm1::FilterHinweiseZeigen() {
    if (frm1_lbl5_Sonderzeichen) frm1_lbl5_Sonderzeichen->setVisible(MaskeGefiltert(frm1_ed5_Maske->Text()));
    if (frm1_lbl6_Sonderzeichen) frm1_lbl6_Sonderzeichen->setVisible(MaskeGefiltert(frm1_ed6_Maske->Text()));
}

QString TForm1::ExportDateiSchreiben(const QStringList& logZeilen, bool immerTab, const QList<QStringList>& werte) {
    QString gekuerzt;
    const QString text = ExportDatenText(logZeilen, zImportTrenn, immerTab, &werte, &gekuerzt);
    if (oDebug) ErsteZeilenZeigen(text.split(QStringLiteral("\r\n")).mid(0, 3));
    frm1_rtfPseudo->setText(text);
    const QString datei = zTempPfad + QStringLiteral("Export.txt");
    QString fehler = gekuerzt;
    // the file is Windows-1252: a character it lacks would be written as '?'
    const QString fremd = vcl::ansiFremdeZeichen(text);
    if (!fremd.isEmpty()) fehler = FremdeZeichenFehler(fremd);
    if (!fehler.isEmpty() || !vcl::WriteTextFileAtomic(datei, text, &fehler)) {
        ExportNichtGeschrieben(datei, fehler);
        return {};
    }
    ExportGeschrieben(datei);
    return datei;
}

void TForm1::ExportNichtGeschrieben(const QString& datei, const QString& fehler) {
    vcl::MsgBox("Die Exportdatei kann nicht geschrieben werden!?\r\r=> " + datei + "\r\r" + fehler,
                kExportNichtGeschrieben, vcl::mbIconWarning);
}

void TForm1::ExportGeschrieben(const QString& datei) {
    LogZeile(frm1_rtf5_Status, 0, kGrau, QStringLiteral(" "));
    LogZeile(frm1_rtf5_Status, 100, kGrau, "\tExportdatei geschrieben => " + datei);
}

void TForm1::ExportLogLeeren() {
    frm1_rtf5_Status->Clear();
    lzExportWerte.clear();
    lzExportLog = {};
}

// The read of the page: its rows go into the log (the first kExportZeilenAnzeige of
// them) and, as they come, into Export.txt, so a large table costs neither the
// memory of all its rows nor the time to lay out every one of them in the log.
// The file is written under a temporary name and takes the place of the previous
// one only when it is whole: a stopped, failed or refused read keeps that one.
// The bar and the information line follow the rows; Esc or the button stops the read.
void TForm1::ExportLesenUndSchreiben(const QString& maske, bool utf8) {
    vcl::TRichEdit* log = frm1_rtf5_Status;
    const QString datei = zTempPfad + QStringLiteral("Export.txt");
    const QString trenn = zImportTrenn;
    const QString info = frm1_pan5_Info->Caption();
    const QString knopf = frm1_btn5_Export->Caption();
    ExportDatei strom(TrennZeichen(trenn), utf8);
    qint64 zeilen = 0, gezeigt = -1;  // the names come first among the lines shown
    QString ergebnis, fehler;
    qint64 erwartet = ZeilenErwartet(lzBank, maske);
    vcl::TProgressBar* balken = frm1_proBalken;
    if (balken) {
        balken->setMax(int(qBound<qint64>(1, erwartet, qint64(INT_MAX))));
        balken->setPosition(0);
    }
    frm1_btn5_Export->setCaption(QStringLiteral("Abbrechen (Esc)"));
    frm1_btn5_Export->setEnabled(true);
    // only while the rows are read: the boxes after it take their keys as any box
    std::optional<vcl::LangerLauf> lauf(std::in_place, this, frm1_btn5_Export);
    // a close asked meanwhile asks its question at once: No lets the read go on
    lauf->schliessenFragen([this] {
        bool darf = true;
        FormCloseQuery(this, darf);
        return darf;
    });
    const common::DbZiel ziel(
        log,
        [&](const QStringList& werte) {
            // the values of the lines shown, for the icons that write the log's rows again
            lzExportWerte << werte;
            ++gezeigt;
        },
        kExportZeilenAnzeige,
        [&](const vcl::TSQLQuery& q, qint64 k) {
            if (!strom.zeile(q, k)) return false;
            if (k >= 0) ++zeilen;
            if (k < 0 || k % kExportStoppSchritt != 0) return true;
            if (k % kExportSchritt != 0) return lauf->weiter();
            if (balken) {
                // the plan's count is an estimate: past it the bar keeps a little room
                if (k >= erwartet) erwartet = k + k / 10 + 1;
                if (erwartet > balken->Max() && erwartet <= INT_MAX) balken->setMax(int(erwartet));
                balken->setPosition(int(qMin<qint64>(k, INT_MAX)));
            }
            frm1_pan5_Info->setCaption(QStringLiteral("Export: %L1 Datensätze geschrieben  (Esc bricht ab)").arg(k));
            return lauf->weiter();
        });
    const bool geschrieben = vcl::ReplaceFileAtomic(
        datei,
        [&](QIODevice& out) {
            return strom.schreiben(out, [&] {
                ergebnis = pelsamo::DB_TabelleLesen(1, oNurDaten ? 1 : 0, maske, QString(), ziel);
                return !common::IstLeseFehler(ergebnis) && ergebnis != common::kGestoppt;
            });
        },
        &fehler);
    // the file that could not take the rows stopped the read, not the user
    const bool durchDatei = !strom.fremd.isEmpty() || strom.schreibFehler();
    const bool gestoppt = (lauf->gestoppt() || ergebnis == common::kGestoppt) && !durchDatei;
    const bool durchSignal = lauf->durchSignal();
    beendenBestaetigt_ = lauf->schliessenBestaetigt();
    lauf.reset();
    if (balken) balken->setPosition(0);
    frm1_pan5_Info->setCaption(info);
    frm1_btn5_Export->setCaption(knopf);
    frm1_btn5_Export->setEnabled(true);
    ++lzExportLog.lesungen;
    lzExportLog.nichtGezeigt += zeilen - qMax<qint64>(gezeigt, 0);
    lzExportLog.trenn = trenn;
    lzExportLog.dateiStand.clear();
    // a stopped read: the file before stays, and the log says so
    if (gestoppt) {
        LogZeile(log, 0, kRot, QStringLiteral(" "));
        LogZeile(log, 100, kRot,
                 (durchSignal ? QStringLiteral("\tAuslesen beim Beenden des Programms abgebrochen")
                                     : QStringLiteral("\tAuslesen abgebrochen")) +
                     QStringLiteral(" - die Exportdatei ist unverändert => ") + datei);
        return;
    }
    if (!oNurDaten) {
        LogZeile(log, 0, kBlau, QStringLiteral(" "));
        LogZeile(log, 100, kBlau, QStringLiteral("\tAuslesen der Datenbankinformationen für Export beendet."));
    }
    // a failed read leaves the file before, as a refused one does
    if (common::IstLeseFehler(ergebnis)) return;
    if (oDebug) ErsteZeilenZeigen(strom.ersteZeilen);
    if (!strom.fremd.isEmpty()) {
        LogZeile(log, 100, kRot,
                 QStringLiteral("\tExportdatei nicht geschrieben: Zeichen außerhalb von Windows-1252 in Index %1, "
                                "Spalte >%2<")
                     .arg(strom.fremdZeile)
                     .arg(strom.fremdSpalte));
        if (vcl::MsgBox(ExportFremdText(datei, strom), kExportNichtGeschrieben,
                        vcl::mbYesNo | vcl::mbIconWarning) == vcl::idYes)
            ExportLesenUndSchreiben(maske, true);
        return;
    }
    if (!geschrieben) {
        ExportNichtGeschrieben(datei, fehler);
        return;
    }
    lzExportLog.dateiStand = DateiStand(datei);
    ExportGeschrieben(datei);
}

void TForm1::ExportSeiteVerbinden() {
    frm1_btn5_Export->OnClick = vcl::method(this, &TForm1::frm1_btn5_ExportClick);
    frm1_cb5_Tabelle->OnChange = vcl::method(this, &TForm1::frm1_cb5_TabelleChange);
    frm1_btn5_Standard->OnClick = vcl::method(this, &TForm1::frm1_btn5_StandardClick);
    frm1_cb5_Trenner->OnChange = vcl::method(this, &TForm1::frm1_cb5_TrennerChange);
    frm1_ed5_Maske->OnChange = vcl::method(this, &TForm1::frm1_ed5_MaskeChange);
    frm1_ed5_Maske->OnKeyPress = [this](QObject* s, QChar& k) { frm1_ed5_MaskeKeyPress(s, k); };
    frm1_clb5_Optionen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb5_OptionenClickCheck);
    frm1_img5_Warnung->OnClick = vcl::method(this, &TForm1::frm1_img5_WarnungClick);
    frm1_img5_Optionen->OnClick = [this](QObject*) { frm1_clb5_Optionen->setVisible(!frm1_clb5_Optionen->isVisible()); };
    frm1_img5_Export->OnClick = vcl::method(this, &TForm1::frm1_img5_ExportClick);
    frm1_img5_Editor->OnClick = [this](QObject*) {
        RtfAnBetrachter(frm1_rtf5_Status, QStringLiteral("Export_Funktion_StatusExport.rtf"));
    };
    frm1_img5_Sichern->OnClick = vcl::method(this, &TForm1::frm1_img5_SichernClick);
    frm1_img5_Information->OnClick = [](QObject*) {
        vcl::MsgBox(QStringLiteral("Besondere Trennzeichen:\r\rTAB\tTabulator"), QStringLiteral("Information"),
                    vcl::mbOK | vcl::mbIconInformation);
    };
    // The page's clear image empties the page's own log (not the records grid).
    frm1_img5_Schere->setHint(QStringLiteral("Anzeige löschen"));
    frm1_img5_Schere->OnClick = [this](QObject*) { ExportLogLeeren(); };
    frm1_btn5_Export->setEnabled(false);
}

void TForm1::frm1_btn5_ExportClick(QObject*) {
    try {
        frm1_clb5_Optionen->setVisible(false);
        if (oAnzgLoesch) ExportLogLeeren();
        const QString tabelle = frm1_cb5_Tabelle->Text();
        QString maske = frm1_ed5_Maske->Text().trimmed();
        if (maske.isEmpty()) {
            maske = QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(QStringLiteral("adressen"), zHochkomma);
            frm1_ed5_Maske->setText(maske);
        }
        maske = SQL_Korrektur(maske, frm1_ed5_Maske);
        // One reading statement, run once: anything else never reaches the server.
        if (!vcl::IsSingleReadStatement(maske)) {
            vcl::MsgBox(QStringLiteral("Die SQL Anweisung darf nur ein SELECT-Befehl sein,\rz.B. SELECT * From ") +
                            vcl::SqlIdent(tabelle, zHochkomma),
                        QString());
            return;
        }
        vcl::TRichEdit* log = frm1_rtf5_Status;
        if (!oNurDaten) {
            LogZeile(log, 0, kBlau, QStringLiteral(" "));
            LogZeile(log, 100, kBlau, QStringLiteral("\tLese Datenbankinformationen aus für Export..."));
            LogZeile(log, 100, kNavy, "\tDB Bank\t" + zDatenbank);
            LogZeile(log, 100, kNavy, "\tDB Host\t" + zDatabase);
            LogZeile(log, 100, kNavy, "\tDB Name\t" + zBankname);
            LogZeile(log, 101, kNavy, "\tBenutzer\t" + zBenutzer);
        }
        if (!common::DB_ConnectPruefen(0)) return;

        frm1_btn5_Export->setEnabled(false);
        frm1_pan5_Info->setHint(tabelle);
        frm1_pan5_Info->setCaption(QStringLiteral("Datenbank: ") + zBankname + QStringLiteral("     Tabelle: ") +
                                   tabelle + QStringLiteral("     ") + common::ZeitStempelEditor(12));
        ExportLesenUndSchreiben(maske);
    } catch (const std::exception& e) {
        frm1_btn5_Export->setEnabled(true);
        HandlerFehler("frm1_btn5_ExportClick", e);
    }
}

void TForm1::frm1_cb5_TabelleChange(QObject*) {
    try {
        const QString alt = frm1_ed5_Maske->Text().trimmed();
        if (alt.contains(QLatin1String("FROM ")))
            frm1_ed5_Maske->setText(MaskeMitTabelle(alt, frm1_cb5_Tabelle->Text(), zHochkomma));
        frm1_btn5_Export->setEnabled(true);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_cb5_TabelleChange", e);
    }
}

void TForm1::frm1_btn5_StandardClick(QObject*) {
    try {
        if (frm1_cb5_Tabelle->Items().isEmpty()) return;
        frm1_cb5_Tabelle->setItemIndex(0);
        frm1_ed5_Maske->setText(QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(frm1_cb5_Tabelle->Text(), zHochkomma));
        frm1_btn5_Export->setEnabled(true);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_btn5_StandardClick", e);
    }
}

void TForm1::frm1_cb5_TrennerChange(QObject*) {
    if (frm1_cb5_Trenner->ItemIndex() >= 0) zImportTrenn = frm1_cb5_Trenner->Text();
}

void TForm1::frm1_clb5_OptionenClickCheck(QObject*) {
    try {
        vcl::TCheckListBox* l = frm1_clb5_Optionen;
        if (l->takeTag() == 99) {
            l->setHeader(0, true);
            l->setChecked(1, oAnzgLoesch);
            l->setChecked(2, oNurDaten);
            l->setChecked(3, oImmerTab);
            l->setChecked(4, oWordWrapExport);
        } else {
            oAnzgLoesch = l->Checked(1) ? 1 : 0;
            oNurDaten = l->Checked(2) ? 1 : 0;
            oImmerTab = l->Checked(3) ? 1 : 0;
            oWordWrapExport = l->Checked(4);
        }
        frm1_rtf5_Status->setWordWrap(oWordWrapExport);
        frm1_img5_Warnung->setVisible(oNurDaten);
        frm1_lbl5_Titel5->move(oNurDaten ? 42 : 16, frm1_lbl5_Titel5->y());
    } catch (const std::exception& e) {
        HandlerFehler("frm1_clb5_OptionenClickCheck", e);
    }
}

void TForm1::frm1_img5_WarnungClick(QObject*) {
    frm1_clb5_Optionen->setItemIndex(2);
    frm1_clb5_Optionen->setVisible(true);
}

// The log does not show every row its reads brought: the file of the last read holds
// them, and is handed on as it is when it is still that file and in the form wanted.
void TForm1::ExportDateiGanzOeffnen() {
    const QString datei = zTempPfad + QStringLiteral("Export.txt");
    const QString trenn = TrennZeichen(lzExportLog.trenn);
    QString grund;
    if (lzExportLog.lesungen > 1)
        grund = QStringLiteral("Die Anzeige hält mehrere Auslesen, die Exportdatei nur das letzte.");
    else if (lzExportLog.dateiStand.isEmpty() || DateiStand(datei) != lzExportLog.dateiStand)
        grund = QStringLiteral("Die Exportdatei des Auslesens ist nicht mehr vorhanden oder inzwischen ersetzt.");
    else if (oImmerTab == 1 && trenn != QLatin1String("\t"))
        grund = "Die Exportdatei ist mit dem Trennzeichen " + lzExportLog.trenn +
                " geschrieben; für den Export mit TAB lesen Sie die Daten bitte mit dem Trennzeichen TAB aus.";
    if (grund.isEmpty()) {
        ExportDateiOeffnen(datei);
        return;
    }
    vcl::MsgBox(QStringLiteral("Die Anzeige zeigt %1 der gelesenen Datensätze nicht; alle stehen nur in der Exportdatei "
                               "des Auslesens.\r\r=> ")
                        .arg(lzExportLog.nichtGezeigt) +
                    datei + QStringLiteral("\r\r") + grund +
                    QStringLiteral("\r\rBitte lesen Sie die Daten erneut aus (Export)."),
                kExportNichtGeschrieben, vcl::mbIconWarning);
}

void TForm1::frm1_img5_ExportClick(QObject*) {
    try {
        if (lzExportLog.nichtGezeigt > 0) {
            ExportDateiGanzOeffnen();
            return;
        }
        common::db::Sanduhr sanduhr;
        frm1_rtfPseudo->Clear();
        vcl::ProcessMessages();
        const QStringList zeilen = frm1_rtf5_Status->Lines();
        frm1_proBalken->setMax(qMax(1, int(zeilen.size())));
        frm1_proBalken->setPosition(int(zeilen.size()));
        const QString datei = ExportDateiSchreiben(zeilen, oImmerTab == 1, lzExportWerte);
        frm1_proBalken->setPosition(0);
        sanduhr.aus();
        vcl::ProcessMessages();
        // the file has its separators already: the output stage must not convert it again
        if (!datei.isEmpty()) ExportDateiOeffnen(datei);
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img5_ExportClick", e);
    }
}

void TForm1::frm1_img5_SichernClick(QObject*) {
    try {
        PageLogSichern(frm1_rtf5_Status, frm1_tabReiter, 5,
                       {QStringLiteral("DB Export sichern"),
                        zTempPfad + common::ZeitStempelEditor(10) + " Anzeige DB Export " + frm1_cb5_Tabelle->Text() +
                            QStringLiteral(".rtf"),
                        QStringLiteral("Exportdateien (*.rtf)"),
                        QStringLiteral("Aktuelle Anzeige DB Export in Datei gesichert."),
                        QStringLiteral("\tDB Export gesichert => ")});
    } catch (const std::exception& e) {
        HandlerFehler("frm1_img5_SichernClick", e);
    }
}

void TForm1::RtfAnBetrachter(vcl::TRichEdit* ansicht, const QString& name) {
    const QString datei = zTempPfad + name;
    QString fehler;
    if (!ansicht->SaveToFile(datei, &fehler)) {
        vcl::MsgBox(fehler, QStringLiteral("Export"), vcl::mbIconWarning);
        return;
    }
    Exportausgabe(40, 0, QString(), datei);
}

}  // namespace pelsamo
