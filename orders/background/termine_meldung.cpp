// The appointment worker's pass, the reminder of a due appointment and the
// "Termine" window. The pass scans a copy of the list taken on the window
// thread (the scan reads no database), so a reminder box that waits for the
// user never meets a list changed under it.

#include <exception>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/background/termine_liste.h"
#include "orders/background/termine_vorlage.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

}  // namespace

// The folder and file name are joined without a separator, so zKundePfad has to end with a slash.
QString TForm1::TerminSoundDatei() const { return zKundePfad + QStringLiteral("sound/tonleiter.wav"); }

// Each due row goes to the reminder handler through the hint of frm1_btn5_Meldung. A row stays due
// from its lead time until its day ends, so later passes deliver it again and the handler sorts
// out the repeats.
bool TerminScan(TForm1& f) {
    try {
        // One moment serves the whole pass, so all rows are judged alike.
        const QDateTime jetzt = vcl::Now();
        if (f.oDebug && Form17 && Form17->isVisible())
            Form17->setCaption(QStringLiteral("Prüfdatum: ") + jetzt.date().toString(QStringLiteral("dd.MM.yyyy")) +
                               QStringLiteral("   Prüfuhrzeit: ") + jetzt.time().toString(QStringLiteral("hh:mm")) +
                               QStringLiteral("  Vorlauf Minuten: ") + QString::number(f.iInfoZeit));
        QStringList zeilen;
        // Row 0 is the title record, and column 0 holds a row's whole record. The blank row 1 of
        // an empty list ends the scan in FaelligeTermine.
        for (int r = 1; r < f.frm1_grd5_Termine->RowCount(); ++r) zeilen << f.frm1_grd5_Termine->Cells(0, r);
        for (const QString& zeile : FaelligeTermine(zeilen, jetzt, f.iInfoZeit)) {
            // the user may stop the check while a reminder waits for him
            if (f.frm1_chk5_Stopp->Checked()) break;
            // The hint is the handler's only input, so it must be set before the call.
            f.frm1_btn5_Meldung->setHint(zeile);
            f.frm1_btn5_MeldungClick(f.frm1_btn5_Meldung);
        }
        // A stopped pass also counts as success. The handler catches its own standard exceptions,
        // so one failed reminder does not keep the remaining rows from their turn.
        return true;
    } catch (const std::exception& e) {
        // Outside debug mode a failure shows only in the return value, which TerminePruefen drops.
        if (f.oDebug) vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TThreadTermine::ZeitPruefen()"));
        return false;
    }
}

void TForm1::TerminePruefen() { TerminScan(*this); }

void TForm1::frm1_btn5_MeldungClick(QObject*) {
    try {
        QString r = frm1_btn5_Meldung->Hint();
        if (r.isEmpty() || !Form17) return;
        const QString termin = common::FeldTrimmed(r, 3), intervall = common::FeldTrimmed(r, 5),
                      datum = common::FeldTrimmed(r, 8), nummer = common::FeldTrimmed(r, 9);
        const bool meldung = common::FeldTrimmed(r, 6) == QLatin1String("ja");
        const bool sound = common::FeldTrimmed(r, 7) == QLatin1String("ja");
        // Only this copy gets the reminder time in field 12; both lists of Form17 store it, while
        // the page's own row stays as it is.
        r = common::FeldErsetzt(r, 12, common::ZeitStempel(12).trimmed());

        // once per run: the same appointment of the same order was reminded before
        vcl::TStringGrid* erinnert = Form17->frm17_grdErinnerte;
        // Appointment and order number together form the key, so an order whose appointment text
        // changed is reminded anew.
        for (int i = 1; i < erinnert->RowCount(); ++i) {
            const QString e = erinnert->Cells(0, i);
            if (common::FeldTrimmed(e, 3) == termin && common::FeldTrimmed(e, 9) == nummer) return;
        }

        // The two switches only mute sound and box. The row is still recorded below, so switching
        // them on later does not bring the reminder back in this run.
        if (sound && !oNoSound) vcl::services().PlaySound(TerminSoundDatei());
        if (meldung && !oNoMeldung)
            vcl::MsgBox(QStringLiteral("Auftragstermin erreicht:\r\r") + QStringLiteral("Auftragsnummer\t: ") + nummer +
                            QStringLiteral("\r\r") + QStringLiteral("Auftragsdatum \t: ") + datum + QStringLiteral("\r") +
                            QStringLiteral("Terminangabe  \t: ") + termin + QStringLiteral("\r") +
                            QStringLiteral("Terminrythmus \t: ") + intervall,
                        QStringLiteral("Termin Auftrag"), vcl::mbOK | vcl::mbIconInformation);

        const int n = erinnert->RowCount();
        erinnert->setRowCount(n + 1);
        // The number runs one behind the row index: with n = 2 the record lands in row 2 as number
        // 1.
        erinnert->setCell(0, n, common::FeldErsetzt(r, 1, QString::number(n - 1)));

        vcl::TStringGrid* faellig = Form17->frm17_grdTermine;
        // Two rows with a blank row 1 mean an empty list, so the first entry fills that row
        // instead of being appended.
        if (faellig->RowCount() == 2 && faellig->Cells(0, 1).trimmed().isEmpty()) {
            faellig->setCell(0, 1, common::FeldErsetzt(r, 1, QStringLiteral("1")));
        } else {
            bool gelistet = false;
            // Here the order number alone decides, so an order already listed keeps its existing
            // row even when reminded of another appointment.
            for (int i = 1; i < faellig->RowCount() && !gelistet; ++i)
                gelistet = common::FeldTrimmed(faellig->Cells(0, i), 9) == nummer;
            if (!gelistet) {
                const int neu = faellig->RowCount();
                faellig->setRowCount(neu + 1);
                faellig->setCell(0, neu, common::FeldErsetzt(r, 1, QString::number(neu)));
            }
        }
        Form17->frm17_lblInfo->setCaption(QStringLiteral("Aktuell anstehende Termine (") +
                                          QString::number(faellig->RowCount() - 1) + QStringLiteral("):"));
        Form17->frm17_stbStatus->Panels(0).setText(QStringLiteral(" Letzte Aktualisierung: ") + common::ZeitStempel(1));
        if (oListeShow) frm1_img5_TerminListeClick(frm1_img5_TerminListe);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn5_MeldungClick()"));
    }
}

void TForm1::frm1_img5_TerminListeClick(QObject*) {
    try {
        if (!Form17) return;
        Form17->setStyleSheet(QString());
        Form17->setPalette(palette());
        // The stored position applies only when the window is hidden; a visible one stays where
        // the user put it. Negative coordinates become 0, and a missing KoordH gives 320, since
        // the minimum outweighs the default of 300.
        if (!Form17->isVisible()) {
            const vcl::TIniFile ini(zIniDatei);
            const QString t = QStringLiteral("Termine");
            const int x = std::max(0, ini.ReadInteger(t, QStringLiteral("KoordX"), 1));
            const int y = std::max(0, ini.ReadInteger(t, QStringLiteral("KoordY"), 1));
            const int b = std::max(450, ini.ReadInteger(t, QStringLiteral("KoordB"), 500));
            const int h = std::max(320, ini.ReadInteger(t, QStringLiteral("KoordH"), 300));
            Form17->setGeometry(x, y, b, h);
            Form17->show();
        }
        Form17->BringToFront();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img5_TerminListeClick()"));
    }
}

}  // namespace kortavel
