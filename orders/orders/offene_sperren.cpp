// Edit locks of ours that no edit holds any more: a release that failed while
// the database could not be reached, or a lock write whose answer was lost. No
// such lock outlives the program unseen: it is released as soon as the database
// answers again (the first statement it answers, or a short timer while any are
// left), the program does not end without the user being told, and the next
// start of this workstation releases what a program that ended anyway left.
//
// Copies of one workstation (started with "-doppel") write the same lock texts;
// each names in its block of the presence file the orders whose lock it holds,
// so that the start of another copy releases only locks nobody running holds.

#include <QApplication>
#include <QPointer>

#include <future>

#include "common/clienten.h"
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/db_connect.h"
#include "common/db_protokoll.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/passverbindung.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/signalende.h"

namespace kortavel {

using OffeneSperre = QPair<QString, QString>;

// The pass that releases the remembered locks on a connection of its own, so that
// the window neither waits for a server out of reach nor shares a statement with it.
struct FreigabePass {
    PassVerbindung bank{20};
    std::future<void> lauf;
    bool Laeuft() const {
        return lauf.valid() && lauf.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
};

namespace {

QString Benutzer(const TForm1& f) { return common::DateiPipe(common::kPipeLesen, 1, f.zBenutzerAktuell, QStringLiteral("!!")); }

SperrOrt Ort(const TForm1& f) { return SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}; }

// The order whose edit is open holds our lock rightly.
QString Bearbeitet(const TForm1& f) {
    return f.frm1_lblEintragen->Visible() ? common::FeldGetrimmt(f.frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer)
                                          : QString();
}

void NachtraeglichAufgehoben(const TForm1& f, const QString& nummer) {
    common::db::Zeile(f.frm1_rtf1_Status, 100, common::db::kGruen,
                      QStringLiteral("\tSchreibschutz für den Auftrag (") + nummer +
                          QStringLiteral(") nachträglich aufgehoben."));
}

}  // namespace

void TForm1::SperreOffenMerken(const QString& nummer, const QString& sperrText) {
    if (nummer.trimmed().isEmpty() || sperrText.isEmpty()) return;
    // each text of an order is released as written: a lock taken since stays
    if (!lzOffeneSperren.contains(OffeneSperre(nummer, sperrText))) lzOffeneSperren.append({nummer, sperrText});
    if (!frm1_tmrFreigabe) {
        frm1_tmrFreigabe = new vcl::TTimer(this, 5000);
        frm1_tmrFreigabe->setName(QStringLiteral("frm1_tmrFreigabe"));
        frm1_tmrFreigabe->OnTimer = vcl::method(this, &TForm1::frm1_tmrFreigabeTimer);
    }
    if (!frm1_tmrFreigabe->Enabled()) frm1_tmrFreigabe->setEnabled(true);
    // the first statement the database answers again tries them at once
    if (lzBank) {
        QPointer<TForm1> form(this);
        lzBank->OnAnswerAgain = [form] {
            if (!form || form->lzOffeneSperren.isEmpty() || form->oFreigabeAngestossen) return;
            form->oFreigabeAngestossen = true;
            QMetaObject::invokeMethod(
                form,
                [form] {
                    if (!form) return;
                    form->oFreigabeAngestossen = false;
                    form->OffeneSperrenNachholen();
                },
                Qt::QueuedConnection);
        };
    }
}

void TForm1::frm1_tmrFreigabeTimer(QObject*) { OffeneSperrenNachholen(); }

void TForm1::OffeneSperrenNachholen() {
    if (lzOffeneSperren.isEmpty()) {
        if (frm1_tmrFreigabe) frm1_tmrFreigabe->setEnabled(false);
        return;
    }
    if (!lzBank || (lzFreigabePass && lzFreigabePass->Laeuft())) return;
    const QString bearbeitet = Bearbeitet(*this);
    QList<OffeneSperre> liste;
    for (const OffeneSperre& o : std::as_const(lzOffeneSperren))
        if (o.first != bearbeitet) liste << o;
    if (liste.isEmpty()) return;
    if (!lzFreigabePass) lzFreigabePass = std::make_shared<FreigabePass>();
    std::shared_ptr<vcl::TSQLConnection> bank = lzFreigabePass->bank.Zu(*lzBank);
    const QString benutzer = Benutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    const QString hochkomma = zHochkomma;
    QPointer<TForm1> form(this);
    lzFreigabePass->lauf = std::async(std::launch::async, [bank, liste, benutzer, computer, hochkomma, form] {
        QList<OffeneSperre> frei;
        if (bank->Connected() || bank->Open()) {
            const SperrOrt ort{bank.get(), hochkomma, nullptr};
            for (const OffeneSperre& o : liste) {
                if (SperreGenauFreigeben(ort, o.first, o.second, benutzer, computer) == SperrErgebnis::Erhalten)
                    frei << o;
                else if (!bank->Connected())
                    break;
            }
        }
        // the window thread takes the outcome; a window gone meanwhile drops it
        QMetaObject::invokeMethod(
            qApp, [form, frei] { if (form) form->OffeneSperrenUebernehmen(frei); }, Qt::QueuedConnection);
    });
}

void TForm1::OffeneSperrenUebernehmen(const QList<QPair<QString, QString>>& frei) {
    for (const OffeneSperre& o : frei)
        if (lzOffeneSperren.removeAll(o) > 0) NachtraeglichAufgehoben(*this, o.first);
    if (lzOffeneSperren.isEmpty() && frm1_tmrFreigabe) frm1_tmrFreigabe->setEnabled(false);
    if (!frei.isEmpty()) SperrenMelden();
}

void TForm1::FreigabePassAbwarten() {
    if (lzFreigabePass && lzFreigabePass->lauf.valid()) lzFreigabePass->lauf.wait();
}

QStringList TForm1::OffeneSperrenFreigeben(QString* grund) {
    if (grund) grund->clear();
    if (lzOffeneSperren.isEmpty()) return {};
    FreigabePassAbwarten();
    const QString benutzer = Benutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    const QString bearbeitet = Bearbeitet(*this);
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
            NachtraeglichAufgehoben(*this, nummer);
            lzOffeneSperren.removeAt(i);
            continue;
        }
        if (!bleiben.contains(nummer)) bleiben << nummer;
        ++i;
    }
    if (lzOffeneSperren.isEmpty() && frm1_tmrFreigabe) frm1_tmrFreigabe->setEnabled(false);
    if (grund && !bleiben.isEmpty()) *grund = SperrFehlerGrund(lzBank, fehler);
    SperrenMelden();
    return bleiben;
}

bool TForm1::OffeneSperrenVorDemEnde() {
    for (;;) {
        QString grund;
        const QStringList bleiben = OffeneSperrenFreigeben(&grund);
        if (bleiben.isEmpty()) return true;
        // a copy of this workstation that names no locks (an older one) keeps the start from releasing any
        const bool startHebtAuf = common::SperrenAndererKopien(Benutzer(*this)).has_value();
        QString text = QStringLiteral("Der Schreibschutz folgender Aufträge konnte nicht aufgehoben werden:\r\r");
        for (const QString& nummer : bleiben) text += QStringLiteral("\t>") + nummer + QStringLiteral("<\r");
        text += QStringLiteral("\r");
        if (!grund.isEmpty()) text += grund + QStringLiteral("\r\r");
        text += QStringLiteral("Solange er besteht, kann kein anderer Arbeitsplatz diese Aufträge bearbeiten.\r\r") +
                QStringLiteral("Wiederholen:\tnoch einmal versuchen\r") +
                QStringLiteral("Abbrechen:\tdas Programm bleibt geöffnet\r") +
                (startHebtAuf ? QStringLiteral("Ignorieren:\ttrotzdem beenden; der nächste Programmstart hebt ihn auf")
                              : QStringLiteral("Ignorieren:\ttrotzdem beenden; der erste Programmstart nach dem Ende\r") +
                                    QStringLiteral("\tder anderen laufenden Kopie dieses Arbeitsplatzes hebt ihn auf"));
        int antwort = vcl::MsgBox(common::db::Maskiert(text), QStringLiteral("Sicherheitshinweis"),
                                  vcl::mbAbortRetryIgnore | vcl::mbIconWarning | vcl::mbDefButton2);
        // ended on a signal: nobody can try again, the next start releases it
        if (vcl::SignalEnde()) antwort = vcl::idIgnore;
        if (antwort == vcl::idRetry) continue;
        if (antwort == vcl::idIgnore) {
            common::db::Zeile(frm1_rtf1_Status, 100, common::db::kRot,
                              QStringLiteral("\tProgrammende mit Schreibschutz für: ") + bleiben.join(QStringLiteral(", ")));
            return true;
        }
        return false;
    }
}

QStringList TForm1::GehalteneSperren() const {
    QStringList nummern;
    auto dazu = [&nummern](const QString& nummer) {
        if (!nummer.isEmpty() && !nummern.contains(nummer)) nummern << nummer;
    };
    dazu(zSperreImGange);
    dazu(zEigeneSperre.first);
    for (const OffeneSperre& o : lzOffeneSperren) dazu(o.first);
    for (const QString& nummer : lzHandSperren) dazu(nummer);
    return nummern;
}

void TForm1::SperrenMelden() {
    // the same lines again only date the file
    common::ClientSperrenSchreiben();
}

void TForm1::HinterlasseneSperrenFreigeben() {
    if (SchlossUebergehen() || !common::DB_ConnectPruefen(0)) return;
    const QString benutzer = Benutzer(*this);
    const QString computer = frm1_lblPCName->Caption();
    if (benutzer.isEmpty() || computer.isEmpty()) return;
    QStringList nummern;
    QString fehler;
    bool gelesen = true, unbestimmt = false;
    common::ClientDateiSchritt schritt = common::ClientDateiSchritt::Sperren;
    // under the presence file's lock: a copy names an order there before it takes its lock
    const bool gesperrt = common::MitClientDateiGesperrt([&] {
        bool unlesbar = false;
        const std::optional<QStringList> gehalten = common::SperrenAndererKopien(benutzer, &unlesbar);
        // an older copy of this workstation runs beside this one: its locks cannot be told apart;
        // nor can anyone's when the file cannot be read
        if (!gehalten) {
            unbestimmt = !unlesbar;
            gelesen = false;
            fehler = QStringLiteral("die Datei der laufenden Programme ist nicht lesbar");
            return;
        }
        gelesen = ArbeitsplatzSperrenFreigeben(Ort(*this), benutzer, computer, nummern, &fehler, *gehalten);
    }, &schritt);
    if (unbestimmt) return;
    if (!gesperrt || !gelesen) {
        common::db::Zeile(frm1_rtf1_Status, 100, common::db::kRot,
                          QStringLiteral("\tHinterlassener Schreibschutz nicht aufgehoben: ") +
                              (gesperrt ? fehler
                               : schritt == common::ClientDateiSchritt::Belegt
                                   ? QStringLiteral("die Datei der laufenden Programme ist gesperrt")
                                   : QStringLiteral("die Datei der laufenden Programme kann nicht gesperrt werden")));
        return;
    }
    if (nummern.isEmpty()) return;
    common::TextRTF(0, vcl::clNavy, 8, QStringLiteral("Arial"), -1, frm1_rtf9_Journal,
                    common::ZeitStempel(12) + QStringLiteral("\tSchreibschutz aufgehoben, den dieser Arbeitsplatz ") +
                        QStringLiteral("hinterlassen hatte: ") + nummern.join(QStringLiteral(", ")));
}

}  // namespace kortavel
