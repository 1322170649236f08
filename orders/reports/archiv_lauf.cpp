#include "orders/reports/archiv_lauf.h"

#include "common/db_protokoll.h"
#include "common/pipefeld.h"
#include "common/textrtf.h"
#include "common/vorlagen.h"
#include "common/zeitstempel.h"
#include "common/db_fehlerlage.h"
#include "common/db_wiederholen.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/auftragstabelle.h"
#include "orders/orders/statustexte.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/signalende.h"
#include "platform/sqltext.h"

namespace kortavel {

namespace {

QString TextSetzen(QString* ziel, const QString& text) {
    if (ziel) *ziel = text;
    return text;
}

// The columns of `auftraege` after FELD_ID, quoted, as the server names them.
bool Spalten(vcl::TSQLConnection& bank, QStringList& namen, QString* grund) {
    vcl::TSQLQuery q(&bank);
    q.setSQL(QStringLiteral("SHOW COLUMNS FROM `auftraege`"));
    if (!q.Open()) {
        TextSetzen(grund, q.LastError());
        return false;
    }
    namen.clear();
    for (; !q.Eof(); q.Next()) {
        const QString name = q.Field(0);
        if (name.compare(QStringLiteral("FELD_ID"), Qt::CaseInsensitive) != 0) namen << vcl::SqlIdent(name);
    }
    if (namen.isEmpty()) TextSetzen(grund, QStringLiteral("Die Tabelle 'auftraege' hat keine Spalten"));
    return !namen.isEmpty();
}

// Whether `archiv` holds a copy of the order equal to its row in `auftraege` in every
// column, byte for byte: what a move cut short between copy and delete leaves behind
// where the archive table does not take part in transactions.
bool ArchivKopieGleich(vcl::TSQLConnection& bank, const QStringList& spalten, const QString& nummer, bool& gleich,
                       QString* grund, const std::function<void(const QString&)>& log) {
    QStringList bedingungen;
    for (const QString& s : spalten)
        bedingungen << vcl::SqlUtf8Bytes(QStringLiteral("a.") + s) + QStringLiteral(" <=> ") + vcl::SqlUtf8Bytes(QStringLiteral("t.") + s);
    const QString wert = vcl::SqlValue(&bank, nummer);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM `archiv` a, `auftraege` t WHERE a.`01_Auftragnummer` = ") +
                        wert + QStringLiteral(" AND t.`01_Auftragnummer` = ") + wert + QStringLiteral(" AND ") +
                        bedingungen.join(QStringLiteral(" AND "));
    log(sql);
    vcl::TSQLQuery q(&bank);
    q.setSQL(sql);
    if (!q.Open() || q.Eof()) {
        TextSetzen(grund, q.LastError());
        return false;
    }
    gleich = q.Field(0).toLongLong() > 0;
    return true;
}

// Whether a failure means that the database cannot be reached: the connection
// was lost and could not be opened again (the platform already tried), or is closed.
bool ArchivDatenbankWeg(const vcl::TSQLConnection& bank, const QString& grund) {
    return !bank.Connected() || common::db::FehlerlageVon(0, grund) == common::db::Fehlerlage::NichtErreichbar;
}

// After the answer to a move's COMMIT was lost: moved when `archiv` holds the order
// and `auftraege` no longer does; not moved while `auftraege` still holds it; unknown
// when the tables cannot be asked.
ArchivUmzug ArchivNachVerlust(vcl::TSQLConnection& bank, const QString& nummer, const QString& fehler, QString* grund,
                              const std::function<void(const QString&)>& log) {
    const QString wert = vcl::SqlValue(&bank, nummer);
    const QString sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM `archiv` WHERE `01_Auftragnummer` = ") + wert +
                        QStringLiteral("), (SELECT COUNT(*) FROM `auftraege` WHERE `01_Auftragnummer` = ") + wert +
                        QStringLiteral(")");
    log(sql);
    common::db::KausalLesen(&bank);
    vcl::TSQLQuery q(&bank);
    q.setSQL(sql);
    if (!q.Open() || q.Eof()) {
        TextSetzen(grund, QStringLiteral("Die Verbindung zur Datenbank wurde beim Abschluss unterbrochen; ob der Auftrag ") +
                              QStringLiteral("archiviert wurde, ist nicht bekannt. Prüfen Sie mit 'SQLSuche', ob er in der ") +
                              QStringLiteral("Tabelle 'archiv' steht (") + fehler + u')');
        return ArchivUmzug::Ungewiss;
    }
    // the tables were asked: what they hold is told, not the connection's doubt about the COMMIT
    if (q.Field(1).toLongLong() > 0) {
        TextSetzen(grund, QStringLiteral("Die Verbindung zur Datenbank wurde beim Abschluss unterbrochen; der Auftrag ") +
                              QStringLiteral("steht unverändert in der Tabelle 'auftraege'."));
        return ArchivUmzug::Fehler;
    }
    if (q.Field(0).toLongLong() > 0) return ArchivUmzug::Verschoben;
    TextSetzen(grund, QStringLiteral("Die Verbindung zur Datenbank wurde beim Abschluss unterbrochen; der Auftrag ") +
                          QStringLiteral("steht in keiner der Tabellen 'auftraege' und 'archiv'."));
    return ArchivUmzug::Fehler;
}

// The refusal of a value `archiv` cannot hold, in words: the column and the
// characters of the order's value there that Windows-1252 lacks (read whole,
// whatever the connection's character set), else the server's text.
QString ArchivZeichenFehlen(vcl::TSQLConnection& bank, const QString& nummer, const QString& fehler,
                            const std::function<void(const QString&)>& log) {
    const QString spalte = common::db::VerweigerteSpalte(fehler);
    if (spalte.isEmpty()) return fehler;
    const QString sql = QStringLiteral("SELECT HEX(CONVERT(") + vcl::SqlIdent(spalte) +
                        QStringLiteral(" USING utf8mb4)) FROM `auftraege` WHERE `01_Auftragnummer` = ") +
                        vcl::SqlValue(&bank, nummer);
    log(sql);
    vcl::TSQLQuery q(&bank);
    q.setSQL(sql);
    const QString fremd = q.Open() && !q.Eof()
                              ? vcl::ansiFremdeZeichen(vcl::utf8Text(QByteArray::fromHex(q.Field(0).toLatin1())))
                              : QString();
    const QString text = QStringLiteral("Das Feld '") + spalte + QStringLiteral("' der Tabelle 'archiv' kann ");
    if (fremd.isEmpty()) return text + QStringLiteral("einen Wert des Auftrags nicht speichern (") + fehler + u')';
    return text + QStringLiteral("diese Zeichen des Auftrags nicht speichern: ") + common::db::ZeichenMitCode(fremd);
}

// A failure as the summary tells it: the situation in words where the connection
// or the cluster caused it, as the save boxes say it; else the reason as it is.
// The Journal keeps the server's own text.
QString ArchivGrundWorte(const vcl::TSQLConnection& bank, const QString& grund) {
    QString worte = ArchivDatenbankWeg(bank, grund)
                        ? common::db::FehlerlageText(common::db::Fehlerlage::NichtErreichbar)
                        : common::db::FehlerlageHinweis(0, grund);
    // else the server's reason in German words, where they are known
    if (worte.isEmpty()) worte = common::db::ServerGrund(0, grund);
    // one line per order in the summary
    return worte.replace(u'\r', u' ');
}

// Of the orders an earlier run moved, those `auftraege` does not hold again: one
// put back since is an order like any other. All of them when the table cannot be read.
QSet<QString> NochVerschoben(vcl::TSQLConnection& bank, const QSet<QString>& verschoben) {
    if (verschoben.isEmpty()) return verschoben;
    QStringList werte;
    for (const QString& nummer : verschoben) werte << vcl::SqlValue(&bank, nummer);
    vcl::TSQLQuery q(&bank);
    q.setSQL(QStringLiteral("SELECT `01_Auftragnummer` FROM `auftraege` WHERE `01_Auftragnummer` IN (") +
             werte.join(u',') + u')');
    if (!q.Open()) return verschoben;
    QSet<QString> bleiben = verschoben;
    for (; !q.Eof(); q.Next()) bleiben.remove(q.Field(0).trimmed());
    return bleiben;
}

}  // namespace

bool ArchivZeilePasst(const QString& record, bool ausgeblendet, const ArchivVorgaben& v, const QDate& heute) {
    if (ausgeblendet && !v.ausgeblendete) return false;
    if (common::FeldGetrimmt(record, 4) != v.status) return false;
    const QString ende = common::FeldGetrimmt(record, 10);
    if (ende.isEmpty() && !v.ohneEnde) return false;
    const QString text = (ende.isEmpty() ? common::FeldGetrimmt(record, 3) : ende).left(10);
    QDate datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!datum.isValid()) datum = heute;
    return datum >= v.von && datum <= v.bis;
}

ArchivUmzug ArchivAuftragVerschieben(vcl::TSQLConnection& bank, const QString& nummer, bool schutzBeachten,
                                     const QString& benutzer, const QString& computer, QString* grund,
                                     const std::function<void(const QString&)>& protokoll,
                                     const std::function<bool(const QString&)>& andereKopie) {
    QStringList spaltenListe;
    if (!Spalten(bank, spaltenListe, grund)) return ArchivUmzug::Fehler;
    const QString spalten = spaltenListe.join(QStringLiteral(", "));
    const QString wo = QStringLiteral(" WHERE `01_Auftragnummer` = ") + vcl::SqlValue(&bank, nummer);
    const auto log = [&](const QString& sql) {
        if (protokoll) protokoll(sql);
    };
    // on a cluster the row read below must show every lock already committed elsewhere
    common::db::KausalLesen(&bank);
    if (!bank.StartTransaction()) {
        TextSetzen(grund, bank.LastError());
        return ArchivUmzug::Fehler;
    }
    const auto abbrechen = [&](ArchivUmzug u, const QString& text) {
        TextSetzen(grund, text);
        bank.Rollback();
        return u;
    };

    // the row as it is now, locked until the end of the transaction
    vcl::TSQLQuery q(&bank);
    const QString lesen = QStringLiteral("SELECT `35_SCHUTZ` FROM `auftraege`") + wo + QStringLiteral(" FOR UPDATE");
    q.setSQL(lesen);
    log(lesen);
    if (!q.Open()) return abbrechen(ArchivUmzug::Fehler, q.LastError());
    if (q.Eof()) return abbrechen(ArchivUmzug::NichtVorhanden, QStringLiteral("nicht mehr in der Tabelle 'auftraege'"));
    const QString schutz = q.Field(0).trimmed();
    q.Close();
    if (schutzBeachten && !schutz.isEmpty())
        return abbrechen(ArchivUmzug::Geschuetzt, QStringLiteral("geschützt bzw. in Bearbeitung"));
    if (SperrArtVon(schutz) == SperrArt::Bearbeitung) {
        if (!IstEigeneSperre(schutz, benutzer, computer))
            return abbrechen(ArchivUmzug::Geschuetzt, QStringLiteral("in Bearbeitung an einem anderen Arbeitsplatz"));
        if (andereKopie && andereKopie(schutz))
            return abbrechen(ArchivUmzug::Geschuetzt,
                             QStringLiteral("in Bearbeitung in einer anderen Kopie des Programms an diesem Arbeitsplatz"));
    }

    const QString pruefen = QStringLiteral("SELECT COUNT(*) FROM `archiv`") + wo;
    q.setSQL(pruefen);
    log(pruefen);
    if (!q.Open() || q.Eof()) return abbrechen(ArchivUmzug::Fehler, q.LastError());
    const bool imArchiv = q.Field(0).toLongLong() > 0;
    q.Close();
    if (imArchiv) {
        // the copy of a move cut short needs only the delete; another order of the
        // same number in the archive stays as it is
        bool gleich = false;
        QString text;
        if (!ArchivKopieGleich(bank, spaltenListe, nummer, gleich, &text, log))
            return abbrechen(ArchivUmzug::Fehler, text);
        if (!gleich)
            return abbrechen(ArchivUmzug::SchonImArchiv, QStringLiteral("bereits in der Tabelle 'archiv' vorhanden"));
    }

    qint64 n = 0;
    const QString kopieren = QStringLiteral("INSERT INTO `archiv` (") + spalten + QStringLiteral(") SELECT ") + spalten +
                             QStringLiteral(" FROM `auftraege`") + wo;
    if (!imArchiv) {
        log(kopieren);
        if (!bank.Execute(kopieren, &n)) {
            const QString fehler = bank.LastError();
            // 1366: a column of `archiv` cannot hold a character of the order
            return abbrechen(ArchivUmzug::Fehler, bank.LastErrorNumber() == 1366
                                                      ? ArchivZeichenFehlen(bank, nummer, fehler, log)
                                                      : fehler);
        }
        if (n != 1) return abbrechen(ArchivUmzug::Fehler, QStringLiteral("Kopie ins Archiv: %1 Zeilen").arg(n));
    }
    const QString loeschen = QStringLiteral("DELETE FROM `auftraege`") + wo;
    log(loeschen);
    if (!bank.Execute(loeschen, &n)) return abbrechen(ArchivUmzug::Fehler, bank.LastError());
    if (n != 1) return abbrechen(ArchivUmzug::Fehler, QStringLiteral("Löschen aus 'auftraege': %1 Zeilen").arg(n));
    if (!bank.Commit()) {
        const QString fehler = bank.LastError();
        const unsigned nummerFehler = bank.LastErrorNumber();
        bank.Rollback();
        // a lost answer to the COMMIT: the tables tell whether it was stored
        const bool nichtGesendet = fehler.contains(vcl::TSQLConnection::LostNotRunText()) ||
                                   fehler.contains(vcl::TSQLConnection::LostTransactionText());
        if (vcl::TSQLConnection::IsConnectionLoss(nummerFehler) && !nichtGesendet)
            return ArchivNachVerlust(bank, nummer, fehler, grund, log);
        TextSetzen(grund, fehler);
        return ArchivUmzug::Fehler;
    }
    return ArchivUmzug::Verschoben;
}

QString ArchivPruefText(const QString& record) {
    const auto wert = [&record](int n, const QString& titel) {
        QString w = common::FeldGetrimmt(record, n);
        w.replace(QString(vcl::ansiChar(144)) + vcl::ansiChar(143), QStringLiteral(" "));
        w.replace(vcl::ansiChar(144), u' ').replace(vcl::ansiChar(143), u' ');
        constexpr qsizetype kLaenge = 40;
        if (w.size() > kLaenge) {
            // never half a surrogate pair
            w.truncate(w[kLaenge - 1].isHighSurrogate() ? kLaenge - 1 : kLaenge);
            w += QStringLiteral("...");
        }
        return w.isEmpty() ? QString() : QStringLiteral("  ") + titel + QStringLiteral(": ") + w;
    };
    return QStringLiteral("Prüfe >") + common::FeldGetrimmt(record, 1) + u'<' + wert(2, QStringLiteral("Auftrag")) +
           wert(4, QStringLiteral("Status")) + wert(9, QStringLiteral("Betrifft"));
}

ArchivErgebnis ArchivLauf(TForm1& f, const ArchivVorgaben& v,
                          const std::function<void(int zeile, const QString& info)>& fortschritt) {
    ArchivErgebnis e;
    vcl::TStringGrid* liste = f.frm1_grd1_Liste;
    const QDate heute = vcl::Now().date();
    const QString benutzer = common::FeldGetrimmt(f.zBenutzerAktuell, 1);
    const QString computer = f.frm1_lblPCName->Caption();
    const auto journal = [&f, &v](const QString& sql) {
        if (v.protokollieren)
            common::TextRTF(0, 0, 8, QStringLiteral("Arial"), 4, f.frm1_rtf9_Journal,
                            common::ZeitStempel(1) + QStringLiteral("\tArchiv: ") + sql);
    };
    const QSet<QString> schonVerschoben = NochVerschoben(*f.lzBank, v.schonVerschoben);
    const int zeilen = liste->RowCount();
    // the rows from `ab` on that meet the criteria, when the run stops before them
    const auto nichtVersucht = [&](int ab) {
        for (int rest = ab; rest < zeilen; ++rest) {
            const QString zeile = liste->Cells(0, rest);
            const QString weitere = common::FeldGetrimmt(zeile, 1);
            if (!weitere.isEmpty() && !schonVerschoben.contains(weitere) &&
                ArchivZeilePasst(zeile, liste->RowHeights(rest) == 0, v, heute))
                ++e.nichtVersucht;
        }
        e.gefunden += e.nichtVersucht;
    };
    for (int r = 1; r < zeilen; ++r) {
        const QString record = liste->Cells(0, r);
        const QString nummer = common::FeldGetrimmt(record, 1);
        if (fortschritt)
            fortschritt(r, ArchivPruefText(record));
        vcl::ProcessMessages();
        // the program ends: every order so far moved whole or stayed, the rest stays
        if (vcl::SignalEnde()) {
            e.programmEndet = true;
            nichtVersucht(r);
            journal(QStringLiteral("Abgebrochen, das Programm wird beendet; nicht versucht: ") +
                    QString::number(e.nichtVersucht));
            break;
        }
        if (nummer.isEmpty() || schonVerschoben.contains(nummer) ||
            !ArchivZeilePasst(record, liste->RowHeights(r) == 0, v, heute))
            continue;
        ++e.gefunden;

        if (v.einzelnFragen) {
            const QString ende = common::FeldGetrimmt(record, 10).isEmpty() ? common::FeldGetrimmt(record, 3)
                                                                            : common::FeldGetrimmt(record, 10);
            const int antwort = vcl::MsgBox(
                QStringLiteral("Wollen Sie den Auftrag >") + nummer + QStringLiteral("< archvieren?\r\r") +
                    QStringLiteral("Auftragsende   \t: ") + ende.left(10) + QStringLiteral("\r") +
                    QStringLiteral("Auftragsbetreff\t: ") + common::FeldGetrimmt(record, 2) + QStringLiteral("\r\r") +
                    QStringLiteral("Auftragstext:\r") +
                    common::AuftragstextLesbar(FeldGezeigt(feld::Auftragstext, common::FeldGetrimmt(record, 20))),
                QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNoCancel | vcl::mbIconQuestion | vcl::mbDefButton2);
            if (antwort == vcl::idNo) continue;
            if (antwort == vcl::idCancel) {
                const int ende2 = vcl::MsgBox(QStringLiteral("Wollen Sie den Archivierungsvorgang jetzt vorzeitig beenden!?\r\r") +
                                                  QStringLiteral("Bereits archivierte Aufträge: ") + QString::number(e.archiviert),
                                              QStringLiteral("Archivierung abbrechen"),
                                              vcl::mbYesNo | vcl::mbIconWarning | vcl::mbDefButton2);
                if (ende2 == vcl::idYes) {
                    e.abgebrochen = true;
                    break;
                }
                // No: the run goes on; this order is not archived without a Yes to it
                continue;
            }
        }
        QString grund;
        const auto andereKopie = [&f, &nummer](const QString& schutz) { return f.AndereKopieHaelt(nummer, schutz); };
        switch (ArchivAuftragVerschieben(*f.lzBank, nummer, v.schutzBeachten, benutzer, computer, &grund, journal,
                                         andereKopie)) {
            case ArchivUmzug::Verschoben:
                ++e.archiviert;
                e.verschoben << nummer;
                break;
            case ArchivUmzug::Geschuetzt: e.uebersprungen << nummer; break;
            case ArchivUmzug::Ungewiss:
                e.ungewiss << nummer;
                journal(QStringLiteral("Ungewiss bei >") + nummer + QStringLiteral("<: ") + grund);
                e.verbindungVerloren = ArchivDatenbankWeg(*f.lzBank, grund);
                break;
            default:
                e.fehler << nummer + QStringLiteral(": ") + ArchivGrundWorte(*f.lzBank, grund);
                journal(QStringLiteral("Fehler bei >") + nummer + QStringLiteral("<: ") + grund);
                // an unreachable database or a full one fails every further order alike: stop, count what is left
                e.verbindungVerloren = ArchivDatenbankWeg(*f.lzBank, grund);
                e.speicherVoll = !e.verbindungVerloren && common::db::SpeicherVoll(0, grund);
                break;
        }
        if (e.verbindungVerloren || e.speicherVoll) {
            nichtVersucht(r + 1);
            journal((e.speicherVoll ? QStringLiteral("Abgebrochen, die Datenbank hat keinen Speicherplatz mehr frei; ")
                                    : QStringLiteral("Abgebrochen, die Datenbank ist nicht erreichbar; ")) +
                    QStringLiteral("nicht versucht: ") + QString::number(e.nichtVersucht));
            break;
        }
    }
    return e;
}

}  // namespace kortavel
