// The single delimited text file into a new table: separator and column names
// from the file, the encoding from its byte-order mark or the panel, the rows
// many per statement into a staging table that replaces a table of the same
// name only at the end, and only after the user has agreed to replace it.

#include "editor/app/hauptfenster.h"
#include "editor/import/datei.h"
#include "editor/import/protokoll.h"
#include "editor/import/schreiber.h"

#include "common/db_protokoll.h"
#include "platform/signalende.h"
#include "platform/codec.h"
#include "platform/components.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

namespace pelsamo {

namespace {

// The collation setting as the CREATE statement may carry it.
QString kollation(const QString& z) {
    // The name goes into the CREATE statement unquoted, so only letters, digits and "_" are let
    // through. The check covers the form, not whether the server knows the name:
    // "latin1_german1_ci" passes, while an empty setting or one with a blank or ";" inside gives
    // the default.
    static const QRegularExpression wort(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString k = z.trimmed();
    return wort.match(k).hasMatch() ? k : QStringLiteral("latin1_general_ci");
}

}  // namespace

// Works in two halves. Up to BeginnenNeu() the checks and questions about file, encoding,
// separator, names and replacement come first, and each can still return with no table created.
// After it the rows go to the writer, and the run ends in exactly one of two ways: Abschliessen()
// succeeds, or Verwerfen() is called. New checks that need no rows belong in the first half.
void TForm1::frm1_btn4_EineDateiClick(QObject*) {
    QObject* log = frm1_rtf4_Status;
    // Tag stays 1 for the length of the run; ende() sets it back to 0.
    frm1_btn4_EineDatei->Tag = 1;
    // The counters start at 0 and get their results only after the row loop, so a run that returns
    // early leaves them at 0.
    iImportOK = iImportFehler = iImportDatumFehler = 0;
    // the run takes the panel's input as "Übernehmen" does: the panel goes, and the status log it
    // covered shows the run, whichever way it ends
    if (frm1_pan4_DateiImport->Visible()) {
        if (!frm1_ed4_1_Tabelle->Text().trimmed().isEmpty()) frm1_lbl4_Tabelle->setCaption(frm1_ed4_1_Tabelle->Text().trimmed());
        frm1_btn4_1_CancelClick(frm1_btn4_1_Cancel);
    }
    // Nothing calls this automatically: each return below, the normal end and the catch block have
    // to call it, or the button's Tag stays 1 and the bar stays where it was.
    const auto ende = [this] {
        frm1_proBalken->setPosition(0);
        frm1_btn4_EineDatei->Tag = 0;
    };
    try {
        const QString tabelle = frm1_ed4_1_Tabelle->Text().trimmed();
        if (tabelle.isEmpty()) {
            vcl::MsgBox("Tabellenbezeichnung ungültig!", "Information");
            ende();
            return;
        }
        bool zahl = false;
        // The first three characters of the entry are read as a decimal character code: "059 ;"
        // gives 59, which is ";", and "124 |" gives 124. A one-digit code needs padding, since "9
        // (Tab)" is cut to "9 (", which is no number. Whatever is no number becomes 0, and the
        // separator is then looked for in the file.
        int code = frm1_cb4_1_Trennzeichen->Text().left(3).trimmed().toInt(&zahl);
        if (!zahl) code = 0;
        int n = frm1_cb4_1_Spalten->Text().trimmed().toInt(&zahl);
        if (!zahl) n = 1;
        const bool titelZeile = frm1_chk4_1_Titel->Checked();
        const bool fehlerIgnorieren = frm1_chk4_1_Error->Checked();
        const QString pfad = frm1_ed4_1_Datei->Text().trimmed();

        // isFile() also turns down a folder, which a mere test for existence would let through.
        if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
            vcl::MsgBox("Zu importierende Einzeldatei kann nicht gefunden werden!?\r\r=> " + pfad, "Information");
            ende();
            return;
        }
        // the file is read piece by piece: a big one is never held whole
        import::DateiLeser leser;
        // leer() is asked only when opening succeeded, so an unreadable file and an empty one end
        // in the same message. Index 1 of the encoding box means UTF-8.
        if (!leser.Oeffnen(pfad, frm1_cb4_1_Zeichensatz->ItemIndex() == 1) || leser.leer()) {
            vcl::MsgBox("Abbruch Importvorgang: Dateiinhalt leer\r\r=> " + pfad, "Information");
            ende();
            return;
        }
        // A file from elsewhere in UTF-8 without a mark would be stored as "MÃ¼ller":
        // the user decides before anything is written.
        QByteArray beispiel;
        if (leser.Utf8Verdacht(&beispiel)) {
            const int antwort = vcl::MsgBox(
                "Die Datei sieht nach UTF-8 aus, als Zeichensatz ist aber Windows-1252 gewählt:\r\r=> " + pfad +
                    "\r\rAls Windows-1252 gelesen würde zum Beispiel >" + vcl::fromAnsi(beispiel) + "< statt >" +
                    QString::fromUtf8(beispiel) + "< gespeichert.\r\rSoll die Datei als UTF-8 gelesen werden?\r\r" +
                    "Ja: als UTF-8 lesen\rNein: als Windows-1252 lesen\rAbbrechen: nichts importieren",
                "Zeichensatz", vcl::mbYesNoCancel | vcl::mbIconQuestion);
            if (antwort == vcl::idYes) {
                // The encoding is fixed when the file is opened, so the answer "Ja" means opening
                // it again. This has to happen before the first line is read and the separator
                // set, as both belong to the decoded file.
                if (!leser.Oeffnen(pfad, true) || leser.leer()) {
                    vcl::MsgBox("Abbruch Importvorgang: Dateiinhalt leer\r\r=> " + pfad, "Information");
                    ende();
                    return;
                }
                // The box follows the answer, so a further run with this setting opens the file as
                // UTF-8 straight away.
                frm1_cb4_1_Zeichensatz->setItemIndex(1);
            } else if (antwort != vcl::idNo) {
                import::Log(log, 101, import::kLogRot,
                            "\tZeichensatz:\tAbgebrochen - " + tabelle + " bleibt unverändert");
                ende();
                return;
            }
        }
        const QString ersteZeile = leser.ErsteZeile();
        // A code from the panel wins over detection. Detection goes by a fixed order and not by
        // frequency: in "a,b,c;d" the separator is ";", because ";" is tried before ",".
        QChar trenn = code > 0 ? QChar(code) : import::TrennzeichenErkennen(ersteZeile);
        // Happens with a file of a single column, whose first line holds none of the known
        // separators; the user then has to choose one, even though it never occurs.
        if (trenn.isNull()) {
            vcl::MsgBox("Trennzeichen der Spalten kann nicht automatisch ermittelt werden.\r\rGeben Sie bitte erst "
                        "über die Dateiauswahl ein Trennzeichen an.",
                        "Information");
            ende();
            return;
        }

        leser.Trennzeichen(trenn);
        // One record is always read ahead: hatSatz says whether the reader holds a record not yet
        // used, and the row loop starts with that one instead of reading first.
        bool hatSatz = leser.Naechster();
        QStringList titel;
        if (titelZeile && hatSatz) {
            // a broken title line would name the columns after its pieces: nothing is created
            if (leser.offen() || leser.restFeld() >= 0) {
                vcl::MsgBox("Die Titelzeile der Datei ist fehlerhaft: " +
                                QString(leser.offen() ? "ein Anführungszeichen ist nicht geschlossen."
                                                      : "Titel " + QString::number(leser.restFeld() + 1) +
                                                            " hat Text hinter dem schließenden Anführungszeichen.") +
                                "\r\rDie Tabelle >" + tabelle + "< wird nicht angelegt.",
                            "Information", vcl::mbOK | vcl::mbIconWarning);
                ende();
                return;
            }
            // The titles are copied out as text before the next call of Naechster(), which
            // replaces the values of the current record.
            titel = leser.Texte();
            hatSatz = leser.Naechster();
        }
        // The count box is the least number of columns: a title line or first
        // record with more fields widens the table instead of losing them.
        n = std::max(n, int(titel.size()));
        // Without a title line the first record sets the width: with 3 in the box and 5 fields in
        // the record, n becomes 5 and the columns are Feld_1 to Feld_5. Later records cannot widen
        // the table any more.
        if (!titelZeile && hatSatz) n = std::max(n, int(leser.anzahl()));
        const QStringList namen = import::SpaltenNamen(titel, n);
        const QString spaltenRecord = "|" + namen.join('|') + "|";
        // Checked on the finished names, not on the titles, since a filled-in name can clash too:
        // a single title "Feld_2" with n = 2 gives "Feld_2" twice.
        const QString doppelt = import::DoppelterName(namen);
        if (!doppelt.isEmpty()) {
            import::Log(log, 101, import::kLogRot,
                        "\tTabelle neu anlegen:\tNicht erfolgreich!?  Spaltenname doppelt: " + doppelt);
            vcl::MsgBox("Der Spaltenname >" + doppelt + "< kommt mehrfach vor.\r\r" +
                            "Die Tabelle >" + tabelle + "< wird nicht angelegt; ändern Sie erst die Titelzeile.",
                        "Information", vcl::mbOK | vcl::mbIconWarning);
            ende();
            return;
        }
        // The connection stores names in Windows-1252: a character it lacks would
        // become '?' in the table's or a column's name. Named, and nothing is created.
        QString fremdeNamen;
        // Index -1 stands for the table name, so one loop checks it along with the columns, and
        // the message lists all the names concerned at once.
        for (int k = -1; k < namen.size(); ++k) {
            const QString name = k < 0 ? tabelle : namen[k];
            const QString fremd = vcl::ansiFremdeZeichen(name);
            if (!fremd.isEmpty())
                fremdeNamen += QString(k < 0 ? "- Tabelle '" : "- Spalte '") + name + "': " +
                               common::db::ZeichenMitCode(fremd) + "\r";
        }
        if (!fremdeNamen.isEmpty()) {
            import::Log(log, 101, import::kLogRot,
                        "\tTabelle neu anlegen:\tNicht erfolgreich!?  Namen mit Zeichen, die Windows-1252 nicht kennt");
            vcl::MsgBox("Folgende Namen enthalten Zeichen, die die Datenbank nicht speichern kann:\r\r" + fremdeNamen +
                            "\rDie Tabelle >" + tabelle + "< wird nicht angelegt; ändern Sie erst " +
                            (titelZeile ? "die Titelzeile oder " : "") + "den Tabellennamen.",
                        "Information", vcl::mbOK | vcl::mbIconWarning);
            ende();
            return;
        }
        if (oDebug)
            vcl::MsgBox("Tabelle zTable: " + tabelle + "\r\rzFile:\r" + pfad + "\r\rzFeld (Spalten: " +
                            QString::number(n) + "):\r" + spaltenRecord,
                        "Information");

        import::Sanduhr sanduhr;
        import::Log(log, 0, import::kLogBlau, "\tTabelle     \t" + tabelle);
        import::Log(log, 0, import::kLogBlau, "\tFelddaten   \t" + spaltenRecord);
        import::Log(log, 0, import::kLogBlau, "\tAnz. Spalten\t" + QString::number(n));
        import::Log(log, 0, import::kLogBlau, "\tZeichensatz \t" + QString(leser.utf8() ? "UTF-8" : "Windows-1252"));
        import::Log(log, 1, import::kLogBlau, "\tTrennzeichen\t" + QString::number(trenn.unicode()));

        vcl::TSQLConnection* bank = lzBank;
        if (!bank || !bank->Connected()) {
            vcl::MsgBox("Keine Verbindung zur Datenbank.", "Information");
            ende();
            return;
        }
        const bool vorhanden = import::TabelleVorhanden(bank, tabelle);
        // The question comes only for an existing table, and the second button, No, is the
        // default, so a hasty Enter leaves the table alone. vorhanden is kept for the wording of
        // the closing messages.
        if (vorhanden &&
            vcl::MsgBox("Die Tabelle >" + tabelle + "< ist bereits vorhanden.\r\r" +
                            "Soll sie durch den Inhalt der Datei ersetzt werden?",
                        "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2) != vcl::idYes) {
            import::Log(log, 101, import::kLogRot,
                        "\tTabelle ersetzen:\tAbgebrochen - " + tabelle + " bleibt unverändert");
            ende();
            return;
        }

        import::Schreiber schreiber(bank);
        // The same option governs both places where a row can fail: here for rows the writer
        // reports, and in the loop below for rows refused before they reach it.
        schreiber.stopBeiFehler = !fehlerIgnorieren;
        // statements run while the next rows are read
        schreiber.nebenlaeufig = true;
        const QString koll = kollation(zKollation);
        // The table name is a parameter because the writer creates the table under a name of its
        // own choosing first; the statement must not use `tabelle` directly. namen and koll are
        // held by reference and have to outlive the call.
        const auto anlegen = [&](const QString& name) {
            QString sql = "CREATE TABLE " + vcl::SqlIdent(name) + " (`FELD_ID` INT NOT NULL AUTO_INCREMENT , ";
            // Each column is TEXT, so values are stored as written, with no guessing of numbers or
            // dates. SqlIdent() is needed because the names come from the file's title line.
            for (const QString& s : namen) sql += vcl::SqlIdent(s) + " TEXT NOT NULL , ";
            // the primary key is unique already: a second UNIQUE index on FELD_ID would only cost
            return sql + "PRIMARY KEY (`FELD_ID`)) ENGINE = InnoDB CHARACTER SET latin1 COLLATE " + koll + ";";
        };
        if (oDebug)
            vcl::MsgBox("Übergabe zMaske zum Erzeugen einer neuen Tabelle:\r\r=> " + anlegen(tabelle), "Information");
        if (!schreiber.BeginnenNeu(tabelle, anlegen, namen)) {
            import::Log(log, 101, import::kLogRot,
                        "\tTabelle neu anlegen:\tNicht erfolgreich!?  " + schreiber.letzterFehler());
            vcl::MsgBox("Neue Tabelle >" + tabelle + "< kann nicht angelegt werden.\r\r" + schreiber.letzterFehler(),
                        "Information", vcl::mbOK | vcl::mbIconWarning);
            ende();
            return;
        }
        import::Log(log, 101, import::kLogGruen, "\tTabelle neu anlegen:\tErfolgreich\r\rzFeld:\r=> " + spaltenRecord);
        if (!schreiber.reste().isEmpty())
            import::Log(log, 0, import::kLogBlau,
                        "\tReste abgebrochener Importe entfernt:\t" + schreiber.reste().join(", "));
        if (!schreiber.verdacht().isEmpty())
            import::Log(log, 0, import::kLogRot, "\t" + import::RestVerdacht(schreiber.verdacht()));
        import::Log(log, 0, import::kLogBlau, "\tFeld.zData  \t" + spaltenRecord);
        import::Log(log, 0, import::kLogBlau, "\tFelddaten ok\t" + namen.join(','));

        // Set before the first row is handed over. As statements run while reading goes on, an
        // error may arrive when the reader is already further on, so the line number is taken from
        // the error and not from leser.
        schreiber.beiFehler = [&](const import::Schreiber::Fehler& f) {
            import::Log(log, 0, import::kLogRot,
                        "\tZeile " + QString::number(f.zeile) + "\tNICHT eingetragen: " + f.text);
        };
        const bool einzeln = !oNoTexte;  // detailed lines only when asked for
        // fehler counts only the rows refused in the loop until the writer's own errors are added
        // after it.
        int fehler = 0, leer = 0;
        QString ersterFehler;  // told in the closing box of an import that stops
        bool gestoppt = false;
        // the bar counts thousands of bytes read
        frm1_proBalken->setMax(int(leser.Groesse() / 1000) + 1);
        frm1_proBalken->setPosition(0);
        // window events may use the connection: they run only when no statement
        // is under way, waiting for one at most four times a second
        QElapsedTimer anzeige;
        anzeige.start();
        // The step reads the next record, also after a `continue`. gestoppt is looked at only
        // here, so setting it lets the current pass run on to its end.
        for (int k = 0; hatSatz && !gestoppt; ++k, hatSatz = leser.Naechster()) {
            // True at k = 999, 1999 and so on. If a statement is under way and less than 250 ms
            // have passed, this turn is skipped and the next chance comes 1000 records later.
            if (k % 1000 == 999 && (!schreiber.unterwegs() || anzeige.elapsed() >= 250)) {
                // Has to come before ProcessMessages(), so that no statement is under way when
                // event handlers run.
                if (!schreiber.Warten()) gestoppt = true;
                frm1_proBalken->setPosition(int(leser.Position() / 1000));
                vcl::ProcessMessages();
                anzeige.restart();
                // the program is to end: the run stops here and leaves the table as it was
                if (vcl::SignalEnde()) gestoppt = true;
            }
            // Blank lines are counted apart and are no errors; without this they would fail the
            // field count below.
            if (leser.leerSatz()) {
                ++leer;
                continue;
            }
            const int felder = int(leser.anzahl());
            const QByteArrayView* werte = leser.werte();
            // Stays empty for a good row; otherwise the first reason found is kept. Broken quoting
            // is tested before the number of fields, because it shifts the field borders and makes
            // that number meaningless.
            QString grund;
            if (leser.offen())
                grund = "Anführungszeichen nicht geschlossen";
            else if (leser.restFeld() >= 0)
                grund = "Spalte >" + namen.value(leser.restFeld(), "Feld_" + QString::number(leser.restFeld() + 1)) +
                        "< hat Text hinter dem schließenden Anführungszeichen";
            else if (felder < n)
                grund = QString::number(felder) + " statt " + QString::number(n) + " Felder";
            else
                for (int f = n; f < felder; ++f)
                    if (!werte[f].isEmpty()) {
                        // Surplus fields count only when they hold something. With n = 3,
                        // "a;b;c;;" has five fields but passes, and its first three are written;
                        // "a;b;c;d" is refused with "4 statt 3 Felder".
                        grund = QString::number(felder) + " statt " + QString::number(n) + " Felder";
                        break;
                    }
            // Tested before the foreign characters: an invalid byte decodes to U+FFFD, which
            // Windows-1252 lacks as well, and the row would then be given the less helpful reason.
            if (grund.isEmpty() && leser.keinUtf8Feld() >= 0)
                grund = "Spalte >" + namen.value(leser.keinUtf8Feld()) + "< hat das Byte 0x" +
                        QString::number(leser.keinUtf8Byte(), 16).toUpper().rightJustified(2, u'0') +
                        ", das in UTF-8 nicht vorkommt (die Datei ist wohl Windows-1252: diesen Zeichensatz wählen)";
            if (grund.isEmpty() && !leser.fremd().isEmpty())
                grund = import::FremdeZeichenGrund(namen.value(leser.fremdFeld()), leser.fremd());
            if (!grund.isEmpty()) {
                ++fehler;
                if (ersterFehler.isEmpty()) ersterFehler = "Zeile " + QString::number(leser.zeile()) + ": " + grund;
                import::Log(log, 0, import::kLogRot,
                            "\tZeile " + QString::number(leser.zeile()) + "\tNICHT eingetragen: " + grund);
                if (!fehlerIgnorieren) gestoppt = true;
                continue;
            }
            if (einzeln) {
                QStringList texte = leser.Texte();
                // The index is in range because rows with fewer than n fields were refused above.
                // These texts serve the log line only; the writer gets the bytes.
                for (int f = 0; f < n; ++f) texte[f] = vcl::SqlValue(nullptr, texte[f]);
                import::Log(log, 0, import::kLogNavy,
                            "\tEintrag\t" + QString::number(leser.zeile()) + "\t(" + texte.mid(0, n).join(',') + ")");
            }
            if (!schreiber.ZeileBytes(werte, n, leser.zeile())) gestoppt = true;
        }
        // The table of that name is replaced only by Abschliessen(), which a stopped run never
        // reaches. Its own refusal leads to Verwerfen() too.
        bool ok = !gestoppt && schreiber.Abschliessen();
        if (!ok) schreiber.Verwerfen();
        frm1_proBalken->setPosition(0);
        // Added only now, since statements still under way at the end of the loop can fail as late
        // as Abschliessen(). Two rows refused in the loop and three by the writer make 5.
        fehler += int(schreiber.fehler().size());
        // Rows already sent count as nothing when the run fails, because they are discarded with
        // the staging table.
        iImportOK = ok ? schreiber.geschrieben() : 0;
        iImportFehler = fehler;

        if (ok) {
            import::Log(log, 101, import::kLogGruen,
                        "\tTabelle " + QString(vorhanden ? "ersetzt" : "angelegt") + ":\t" + tabelle +
                            "   Zeilen: " + QString::number(iImportOK) + "   Fehler: " + QString::number(fehler) +
                            (leer ? "   Leerzeilen: " + QString::number(leer) : QString()));
            const QStringList tabellen = bank->TableNames();
            frm1_lb2_Tabellen->setItems(tabellen);
            frm1_lbl2_Tabellen->setCaption("Tabellen (" + QString::number(tabellen.size()) + "):");
            TabellenwahlFuellen(tabellen);
            // Runs after the selection has been refilled. Case is ignored because a server may
            // list a table in lower case whatever the spelling in the CREATE statement.
            for (int i = 0; i < frm1_cb3_TabelleName->ItemCount(); ++i)
                if (frm1_cb3_TabelleName->Item(i).compare(tabelle, Qt::CaseInsensitive) == 0)
                    frm1_cb3_TabelleName->setItemIndex(i);
            vcl::MsgBox("Import der Datei beendet.\r\rTabelle: " + tabelle + "\rEingetragen: " +
                            QString::number(iImportOK) + " Zeilen\rFehlerhaft: " + QString::number(fehler) + " Zeilen",
                        "Information", fehler ? vcl::mbOK | vcl::mbIconWarning : vcl::mbOK | vcl::mbIconInformation);
        } else {
            const QString grund = schreiber.letzterFehler();
            import::Log(log, 101, import::kLogRot,
                        "\tImport abgebrochen:\t" + tabelle + (vorhanden ? " bleibt unverändert" : " nicht angelegt") +
                            "   Fehler: " + QString::number(fehler) + (grund.isEmpty() ? QString() : "   " + grund));
            // a refused end says itself what became of the tables
            const QString stand = !schreiber.behalten().isEmpty() ? grund
                                  : vorhanden ? "Die Tabelle >" + tabelle + "< ist unverändert geblieben."
                                              : "Die Tabelle >" + tabelle + "< ist nicht angelegt worden.";
            // A row refused in the loop has precedence; the writer's first error is shown only
            // when the loop found none.
            if (ersterFehler.isEmpty() && !schreiber.fehler().isEmpty())
                ersterFehler = "Zeile " + QString::number(schreiber.fehler().first().zeile) + ": " +
                               schreiber.fehler().first().text;
            vcl::MsgBox("Import der Datei abgebrochen.\r\rFehlerhaft: " + QString::number(fehler) + " Zeilen\r\r" +
                            (ersterFehler.isEmpty() ? QString() : ersterFehler + "\r\r") + stand +
                            "\r\rSie können die Option 'Fehlermeldungen ignorieren' aktivieren, um fehlerhafte Zeilen "
                            "zu überspringen.",
                        "Information", vcl::mbOK | vcl::mbIconWarning);
        }
        ende();
    } catch (const std::exception& e) {
        // Called before the box, so the bar and the button's Tag are already reset while the
        // message waits for the user.
        ende();
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), "TForm1::frm1_btn4_EineDateiClick()");
    }
}

}  // namespace pelsamo
