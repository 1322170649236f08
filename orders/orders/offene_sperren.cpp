// Edit locks of ours that no edit holds any more: a release that failed while
// the database could not be reached, or a lock write whose answer was lost. No
// such lock outlives the program unseen: it is released once the database
// answers, the program does not end without the user being told, and the next
// start of this workstation releases what a program that ended anyway left.

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "platform/services.h"

namespace kortavel {

namespace {

QString Benutzer(const TForm1& f) { return common::DateiPipe(common::kPipeLesen, 1, f.zBenutzerAktuell, QStringLiteral("!!")); }

SperrOrt Ort(const TForm1& f) { return SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}; }

}  // namespace

void TForm1::SperreOffenMerken(const QString& nummer, const QString& sperrText) {
    if (nummer.trimmed().isEmpty()) return;
    for (auto& [n, text] : lzOffeneSperren)
        if (n == nummer) {
            // two texts of one order: only the owner decides
            if (text != sperrText) text.clear();
            return;
        }
    lzOffeneSperren.append({nummer, sperrText});
}

QStringList TForm1::OffeneSperrenFreigeben(QString* grund) {
    if (grund) grund->clear();
    if (lzOffeneSperren.isEmpty()) return {};
    const QString benutzer = Benutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    // the order of the edit open now holds our lock rightly
    const QString bearbeitet =
        frm1_lblEintragen->Visible() ? common::FeldGetrimmt(frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer) : QString();
    QStringList bleiben;
    QString fehler;
    const bool verbunden = common::DB_ConnectPruefen(0);
    for (qsizetype i = 0; i < lzOffeneSperren.size();) {
        const auto& [nummer, text] = lzOffeneSperren[i];
        if (!bearbeitet.isEmpty() && nummer == bearbeitet) {
            ++i;
            continue;
        }
        if (verbunden && SperreGenauFreigeben(Ort(*this), nummer, text, benutzer, computer, &fehler) ==
                             SperrErgebnis::Erhalten) {
            common::db::Zeile(frm1_rtf1_Status, 100, common::db::kGruen,
                              QStringLiteral("\tSchreibschutz für den Auftrag (") + nummer +
                                  QStringLiteral(") nachträglich aufgehoben."));
            lzOffeneSperren.removeAt(i);
            continue;
        }
        bleiben << nummer;
        ++i;
    }
    if (grund && !bleiben.isEmpty()) *grund = SperrFehlerGrund(lzBank, fehler);
    return bleiben;
}

bool TForm1::OffeneSperrenVorDemEnde() {
    for (;;) {
        QString grund;
        const QStringList bleiben = OffeneSperrenFreigeben(&grund);
        if (bleiben.isEmpty()) return true;
        QString text = QStringLiteral("Der Schreibschutz folgender Aufträge konnte nicht aufgehoben werden:\r\r");
        for (const QString& nummer : bleiben) text += QStringLiteral("\t>") + nummer + QStringLiteral("<\r");
        text += QStringLiteral("\r");
        if (!grund.isEmpty()) text += grund + QStringLiteral("\r\r");
        text += QStringLiteral("Solange er besteht, kann kein anderer Arbeitsplatz diese Aufträge bearbeiten.\r\r") +
                QStringLiteral("Wiederholen:\tnoch einmal versuchen\r") +
                QStringLiteral("Abbrechen:\tdas Programm bleibt geöffnet\r") +
                QStringLiteral("Ignorieren:\ttrotzdem beenden; der nächste Programmstart hebt ihn auf");
        const int antwort = vcl::MsgBox(common::db::Maskiert(text), QStringLiteral("Sicherheitshinweis"),
                                        vcl::mbAbortRetryIgnore | vcl::mbIconWarning | vcl::mbDefButton2);
        if (antwort == vcl::idRetry) continue;
        if (antwort == vcl::idIgnore) {
            common::db::Zeile(frm1_rtf1_Status, 100, common::db::kRot,
                              QStringLiteral("\tProgrammende mit Schreibschutz für: ") + bleiben.join(QStringLiteral(", ")));
            return true;
        }
        return false;
    }
}

void TForm1::HinterlasseneSperrenFreigeben() {
    if (SchlossUebergehen() || !common::DB_ConnectPruefen(0)) return;
    const QString benutzer = Benutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    if (benutzer.isEmpty() || computer.isEmpty()) return;
    // a copy started beside this one ("-doppel") writes the same lock text: its locks cannot be told apart
    if (common::AndereKopieDesArbeitsplatzes(benutzer)) return;
    QStringList nummern;
    QString fehler;
    if (!ArbeitsplatzSperrenFreigeben(Ort(*this), benutzer, computer, nummern, &fehler)) {
        common::db::Zeile(frm1_rtf1_Status, 100, common::db::kRot,
                          QStringLiteral("\tHinterlassener Schreibschutz nicht aufgehoben: ") + fehler);
        return;
    }
    if (nummern.isEmpty()) return;
    common::TextRTF(0, vcl::clNavy, 8, QStringLiteral("Arial"), -1, frm1_rtf9_Journal,
                    common::ZeitStempel(12) + QStringLiteral("\tSchreibschutz aufgehoben, den dieser Arbeitsplatz ") +
                        QStringLiteral("hinterlassen hatte: ") + nummern.join(QStringLiteral(", ")));
}

}  // namespace kortavel
