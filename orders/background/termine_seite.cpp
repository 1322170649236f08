// The page "Termine": its components, building the appointment list from the
// order list, the due check, the stop box, the lead and cycle selectors and the
// legend. Every handler gives the list, its buttons and the appointment timer
// back on every path, a failure included.

#include <QBoxLayout>
#include <QPainter>

#include <exception>
#include <vector>

#include "common/textrtf.h"
#include "common/db_protokoll.h"
#include "common/sicherheit.h"
#include "common/zeitstempel.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/termine_abdruck.h"
#include "orders/background/termine_liste.h"
#include "orders/background/termine_vorlage.h"
#include "orders/background/termine_zeichnen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/gridzelle.h"
#include "platform/parallel.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Appointment rows built per thread: each costs a few microseconds.
constexpr int kTerminZeilenJeTeil = 256;

// Cursor and controls of a running build or check, given back when it ends however it ends.
class TerminArbeit {
public:
    TerminArbeit(TForm1& f, bool timerAn) : f_(f), timerAn_(timerAn) {
        f_.frm1_pan5_Termine->setEnabled(false);
        f_.frm1_btn5_Aktuell->setEnabled(false);
        f_.frm1_btn5_Pruefen->setEnabled(false);
        f_.frm1_grd5_Termine->hide();
    }
    ~TerminArbeit() {
        f_.frm1_pro5_Balken->setPosition(0);
        f_.frm1_pan5_Termine->setEnabled(true);
        f_.frm1_btn5_Aktuell->setEnabled(true);
        f_.frm1_btn5_Pruefen->setEnabled(anzahl > 0);
        f_.frm1_grd5_Termine->show();
        sanduhr_.aus();
        if (timerAn_) f_.frm1_tmrThreadT->setEnabled(true);
    }
    int anzahl = 0;

private:
    TForm1& f_;
    bool timerAn_;
    common::db::Sanduhr sanduhr_;
};

// Whether the page holds the rows built from the orders of these list rows, as
// its last build (and check, when `pruefen`) wrote them, and a check now would
// judge them as then. The orders are compared by their fingerprints: those a
// reload noted while it read them stand for the list as long as it is unchanged.
bool TerminSeiteGleich(const TForm1::TerminSeitenStand& seite, const vcl::StringGridModel* daten,
                       const TerminAbdruecke& notiert, const std::vector<int>& genommen, quint64 stand, bool pruefen,
                       const QDateTime& jetzt) {
    if (!seite.da || seite.stand != stand || seite.abdruecke.size() != genommen.size() || seite.geprueft != pruefen)
        return false;
    if (pruefen && (jetzt < seite.von || (seite.bis.isValid() && jetzt >= seite.bis))) return false;
    TerminAbdruckSuche suche(notiert.da && notiert.stand == daten->stand() ? &notiert : nullptr);
    for (size_t i = 0; i < genommen.size(); ++i)
        if (suche.wert(daten->cellBytes(0, genommen[i])) != seite.abdruecke[i]) return false;
    return true;
}

// The list rows whose orders the appointment page takes, in list order: the
// pick of the reload's status pass while the list is unchanged since, else
// decided over the whole list on all cores. `verbrauchen`: the pick is used up.
std::vector<int> TermineWaehlen(TForm1& f, bool verbrauchen) {
    vcl::TStringGrid* liste = f.frm1_grd1_Liste;
    const int anzahl = std::max(0, liste->RowCount() - 1);
    const vcl::StringGridModel* daten = liste->model();
    TForm1::TerminVorauswahl& vorauswahl = f.zTerminVorauswahl;
    std::vector<std::vector<int>> teile;
    if (vorauswahl.da && vorauswahl.stand == daten->stand() && vorauswahl.ohneErledigt == f.oErledigtTermine &&
        vorauswahl.ohneStorniert == f.oStorniertTermine) {
        if (verbrauchen)
            teile.push_back(std::move(vorauswahl.zeilen));
        else
            teile.push_back(vorauswahl.zeilen);
    } else {
        teile.resize(size_t(vcl::ParallelTeile(anzahl)));
        vcl::ParallelBereiche(anzahl, [&](int von, int bis, int nr) {
            for (int r = von + 1; r <= bis; ++r)
                if (TerminAufnehmen(daten->cellBytes(0, r), f.oErledigtTermine, f.oStorniertTermine))
                    teile[size_t(nr)].push_back(r);
        });
    }
    if (verbrauchen) {
        vorauswahl.da = false;
        vorauswahl.zeilen.clear();
    }
    std::vector<int> genommen;
    for (const std::vector<int>& teil : teile)
        for (int r : teil)
            // the row heights belong to the view, asked on this thread
            if (!f.oNurEinGB || liste->RowHeights(r) > 0) genommen.push_back(r);
    return genommen;
}

void TerminZaehlerZeigen(TForm1& f, int n) {
    f.frm1_lbl5_1->setCaption(QStringLiteral("Termine (") + QString::number(n) + QStringLiteral("):"));
    f.frm1_lbl5_Zaehler->setCaption(QString::number(n));
    f.frm1_lbl5_Zaehler->setVisible(n > 0);
    f.frm1_lblTab5->setVisible(n > 0);
}

// A small round picture for the due codes and the marks.
QPixmap TerminPunkt(int farbe, const QString& zeichen = QString()) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(vcl::toQColor(farbe));
    m.setPen(Qt::NoPen);
    m.drawEllipse(2, 2, 12, 12);
    if (!zeichen.isEmpty()) {
        QFont s(QStringLiteral("Arial"));
        s.setPixelSize(10);
        s.setBold(true);
        m.setFont(s);
        m.setPen(Qt::white);
        m.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, zeichen);
    }
    return p;
}

struct Legende {
    int code;
    const char* text;
    int farbe;
};
const Legende kLegende[] = {
    {kTerminUngeprueft, "Termin ungeprüft", vcl::clSilver},
    {kTerminSpaeter, "Termin noch nicht erreicht", vcl::clGreen},
    {kTerminHeute, "Termin aktuell (heute)", 0x0080FF},
    {kTerminAbgelaufen, "Termin abgelaufen", vcl::clGray},
    {kTerminUngueltig, "Termin ungültig", vcl::clRed},
};

}  // namespace

void TForm1::HintergrundSeitenAnlegen() {
    TermineSeiteAnlegen();
    ZuordnungSeiteAnlegen();
    HistorieSeiteAnlegen();
}

void TForm1::TermineSeiteAnlegen() {
    // pictures of the due codes and of the message and sound marks
    frm1_imgSymbole->ensureCount(kTerminUngeprueft + 1);
    for (const Legende& l : kLegende) frm1_imgSymbole->setImage(l.code, TerminPunkt(l.farbe));
    frm1_imgSymbole->setImage(kBildMeldung, TerminPunkt(vcl::clBlue, QStringLiteral("M")));
    frm1_imgSymbole->setImage(kBildSound, TerminPunkt(vcl::clPurple, QStringLiteral("S")));

    auto* seite = qobject_cast<QBoxLayout*>(frm1_tabTermine->layout());
    // the selectors' row becomes the settings panel
    frm1_pan5_Termine = Neu<vcl::TPanel>(frm1_tabTermine, "frm1_pan5_Termine");
    for (int i = 0; seite && i < seite->count(); ++i) {
        auto* zeile = qobject_cast<QBoxLayout*>(seite->itemAt(i)->layout());
        if (!zeile || zeile->indexOf(frm1_cb5_Termin) < 0) continue;
        seite->takeAt(i);
        zeile->setParent(nullptr);
        zeile->setContentsMargins(0, 0, 0, 0);
        frm1_pan5_Termine->setLayout(zeile);
        seite->insertWidget(i, frm1_pan5_Termine);
        break;
    }
    frm1_cb5_Termin->OnChange = vcl::method(this, &TForm1::frm1_cb5_TerminChange);
    frm1_cb5_Zyklus->OnChange = vcl::method(this, &TForm1::frm1_cb5_ZyklusChange);

    // heading, counter, commands and progress
    auto* kopf = new QHBoxLayout;
    frm1_lbl5_1 = Neu<vcl::TLabel>(frm1_tabTermine, "frm1_lbl5_1");
    frm1_lbl5_1->setCaption(QStringLiteral("Termine (0):"));
    frm1_lbl5_Zaehler = Neu<vcl::TLabel>(frm1_tabTermine, "frm1_lbl5_Zaehler");
    frm1_lbl5_Zaehler->hide();
    frm1_btn5_Aktuell = Neu<vcl::TButton>(frm1_tabTermine, "frm1_btn5_Aktuell");
    frm1_btn5_Aktuell->setCaption(QStringLiteral("Termine aktualisieren"));
    frm1_btn5_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn5_AktuellClick);
    frm1_btn5_Pruefen = Neu<vcl::TButton>(frm1_tabTermine, "frm1_btn5_Pruefen");
    frm1_btn5_Pruefen->setCaption(QStringLiteral("... und prüfen"));
    frm1_btn5_Pruefen->OnClick = vcl::method(this, &TForm1::frm1_btn5_PruefenClick);
    frm1_btn5_Pruefen->setEnabled(false);
    frm1_btn5_Pruefen->hide();  // debug mode shows it
    frm1_pro5_Balken = Neu<vcl::TProgressBar>(frm1_tabTermine, "frm1_pro5_Balken");
    frm1_pro5_Balken->setFixedWidth(150);
    frm1_pro5_Balken->setTextVisible(false);
    frm1_img5_TerminListe = Neu<vcl::TImage>(frm1_tabTermine, "frm1_img5_TerminListe");
    frm1_img5_TerminListe->setPicture(TerminPunkt(vcl::clTeal, QStringLiteral("T")));
    frm1_img5_TerminListe->setHint(QStringLiteral("Terminliste anzeigen"));
    frm1_img5_TerminListe->OnClick = vcl::method(this, &TForm1::frm1_img5_TerminListeClick);
    frm1_img5_Legende = Neu<vcl::TImage>(frm1_tabTermine, "frm1_img5_Legende");
    frm1_img5_Legende->setPicture(TerminPunkt(vcl::clNavy, QStringLiteral("?")));
    frm1_img5_Legende->setHint(QStringLiteral("Legende anzeigen"));
    frm1_img5_Legende->OnClick = vcl::method(this, &TForm1::frm1_img5_LegendeClick);
    kopf->addWidget(frm1_lbl5_1);
    kopf->addWidget(frm1_lbl5_Zaehler);
    kopf->addStretch(1);
    kopf->addWidget(frm1_pro5_Balken);
    kopf->addWidget(frm1_btn5_Aktuell);
    kopf->addWidget(frm1_btn5_Pruefen);
    kopf->addWidget(frm1_img5_TerminListe);
    kopf->addWidget(TermineVorlageAnlegen(*this));
    kopf->addWidget(frm1_img5_Legende);
    if (seite) seite->insertLayout(seite->indexOf(frm1_grd5_Termine), kopf);

    // legend: one picture per code
    frm1_pan5_Legende = Neu<vcl::TPanel>(frm1_tabTermine, "frm1_pan5_Legende");
    auto* legende = new QHBoxLayout(frm1_pan5_Legende);
    legende->setContentsMargins(4, 2, 4, 2);
    for (const Legende& l : kLegende) {
        auto* bild = new vcl::TImage(frm1_pan5_Legende);
        bild->setImage(frm1_imgSymbole, l.code);
        auto* text = new vcl::TLabel(frm1_pan5_Legende);
        text->setCaption(QString::fromUtf8(l.text));
        if (l.code == kTerminUngueltig) {
            text->setFontColor(vcl::clRed);
            QFont s = text->font();
            s.setStrikeOut(true);
            text->setFont(s);
        }
        legende->addWidget(bild);
        legende->addWidget(text);
        legende->addSpacing(12);
    }
    legende->addStretch(1);
    frm1_pan5_Legende->hide();
    if (seite) seite->insertWidget(seite->indexOf(frm1_grd5_Termine), frm1_pan5_Legende);

    // marker on the tab bar and the status bar's sign of a stopped check
    frm1_lblTab5 = Neu<vcl::TLabel>(frm1_tabTermine, "frm1_lblTab5");
    frm1_lblTab5->hide();
    frm1_imgTermine = Neu<vcl::TImage>(frm1_stbStatus, "frm1_imgTermine");
    frm1_imgTermine->setPicture(TerminPunkt(vcl::clRed, QStringLiteral("!")));
    frm1_imgTermine->setHint(QStringLiteral("Terminprüfung gestoppt"));
    frm1_imgTermine->setGeometry(2, 3, 16, 16);
    frm1_imgTermine->hide();

    frm1_chk5_Stopp->OnClick = vcl::method(this, &TForm1::frm1_chk5_StoppClick);
    frm1_btn5_Meldung->OnClick = vcl::method(this, &TForm1::frm1_btn5_MeldungClick);
    frm1_btn5_Meldung->hide();  // debug mode shows it

    frm1_grd5_Termine->DefaultDrawing = false;
    frm1_grd5_Termine->setRowSelect(true);
    frm1_grd5_Termine->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool markiert) {
        frm1_grd5_TermineDrawCell(frm1_grd5_Termine, c, r, p, rect, markiert);
    };
    // the title record in column 0, as every row's record
    frm1_grd5_Termine->setCell(0, 0,
                               QStringLiteral("|Nr.|Status|Termin|Tage|Rythmus|M |S |Auftrag Datum|Auftrag Nr.|Betrifft|"
                                              "Auftragstext|Erinnerte Termine|"));
}

void TForm1::frm1_btn5_AktuellClick(QObject*) {
    frm1_tmrThreadT->setEnabled(false);
    try {
        // a rebuild that would change nothing leaves the page as it is: not
        // cleared, built, checked and drawn again
        {
            const std::vector<int> genommen = TermineWaehlen(*this, false);
            if (TerminSeiteGleich(zTerminSeite, frm1_grd1_Liste->model(), zListenTerminAbdruecke, genommen,
                                  frm1_grd5_Termine->model()->stand(), oPruefen, vcl::Now())) {
                zTerminVorauswahl.da = false;
                zTerminVorauswahl.zeilen.clear();
                frm1_btn5_Aktuell->setHint(QStringLiteral("Letzte Aktualisierung: ") + common::ZeitStempel(1));
                if (oPruefen) frm1_btn5_Pruefen->setHint(QStringLiteral("Letzte Prüfung: ") + common::ZeitStempel(1));
                frm1_tmrThreadT->setEnabled(true);
                return;
            }
        }
        zTerminSeite.da = false;
        TerminArbeit arbeit(*this, true);
        frm1_lblTab5->hide();
        vcl::TStringGrid* termine = frm1_grd5_Termine;
        termine->setRowCount(2);
        vcl::ProcessMessages();

        const vcl::StringGridModel* daten = frm1_grd1_Liste->model();
        const std::vector<int> genommen = TermineWaehlen(*this, true);
        // each row in the grid's own form, made on the cores too: the grid only
        // takes it; the fingerprint of its order beside it
        std::vector<QByteArray> zeilen(genommen.size());
        std::vector<quint64> abdruecke(genommen.size());
        vcl::ParallelBereiche(
            int(genommen.size()),
            [&](int von, int bis, int) {
                for (int i = von; i < bis; ++i) {
                    const QByteArrayView auftrag = daten->cellBytes(0, genommen[size_t(i)]);
                    zeilen[size_t(i)] = vcl::ZelleKompakt(TerminZeile(vcl::ZelleText(TerminQuelle(auftrag)), i + 1));
                    abdruecke[size_t(i)] = TerminAbdruck(auftrag);
                }
            },
            kTerminZeilenJeTeil);
        termine->BeginUpdate();
        termine->setRowCount(int(zeilen.size()) + 1 < 2 ? 2 : int(zeilen.size()) + 1);
        for (int c = 0; c < termine->ColCount(); ++c) termine->setCell(c, 1, QString());
        for (size_t i = 0; i < zeilen.size(); ++i) termine->model()->setCellBytes(0, int(i) + 1, zeilen[i]);
        termine->EndUpdate();

        TerminSeitenStand& seite = zTerminSeite;
        seite.abdruecke.swap(abdruecke);
        seite.geprueft = false;
        seite.stand = termine->model()->stand();
        seite.da = true;

        arbeit.anzahl = int(zeilen.size());
        TerminZaehlerZeigen(*this, arbeit.anzahl);
        frm1_btn5_Aktuell->setHint(QStringLiteral("Letzte Aktualisierung: ") + common::ZeitStempel(1));
    } catch (const std::exception& e) {
        zTerminSeite.da = false;
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn5_AktuellClick()"));
        return;
    }
    vcl::ProcessMessages();
    if (oPruefen) {
        frm1_btn5_Pruefen->Tag = 1;
        frm1_btn5_PruefenClick(frm1_btn5_Pruefen);
    }
}

void TForm1::frm1_btn5_PruefenClick(QObject*) {
    const int modus = frm1_btn5_Pruefen->takeTag();
    int anzahl = 0;
    try {
        TerminArbeit arbeit(*this, false);
        const QDateTime jetzt = vcl::Now();
        vcl::TStringGrid* termine = frm1_grd5_Termine;
        const int zeilen = std::max(0, termine->RowCount() - 1);
        frm1_pro5_Balken->setMax(std::max(1, zeilen));
        // the page as built last, checked now: a rebuild finds it unchanged while the check's result holds
        TerminSeitenStand& seite = zTerminSeite;
        const bool gebaut = seite.da && seite.stand == termine->model()->stand();
        seite.da = false;
        // the stop box can only be ticked before the check: it runs on all cores without a break
        if (!frm1_chk5_Stopp->Checked()) {
            // an unreadable appointment marks its own row; the others are still checked
            // in the grid's own form, made on the cores: the grid only takes it
            std::vector<QByteArray> geprueft(static_cast<size_t>(zeilen));
            std::vector<char> belegt(static_cast<size_t>(zeilen), 0);
            std::vector<QDateTime> bisJeZeile(static_cast<size_t>(zeilen));
            const vcl::StringGridModel* daten = termine->model();
            vcl::ParallelBereiche(
                zeilen,
                [&](int von, int bis, int) {
                    for (int i = von; i < bis; ++i) {
                        const QString zeile = daten->cell(0, i + 1);
                        if (zeile.trimmed().isEmpty()) continue;
                        geprueft[size_t(i)] = vcl::ZelleKompakt(TerminGeprueft(zeile, jetzt, &bisJeZeile[size_t(i)]));
                        belegt[size_t(i)] = 1;
                    }
                },
                kTerminZeilenJeTeil);
            // one repaint for all rows
            termine->BeginUpdate();
            for (int i = 0; i < zeilen; ++i) {
                if (!belegt[size_t(i)]) continue;
                ++anzahl;
                termine->model()->setCellBytes(0, i + 1, geprueft[size_t(i)]);
            }
            termine->EndUpdate();
            frm1_pro5_Balken->setPosition(zeilen);
            if (gebaut) {
                seite.bis = QDateTime();
                for (const QDateTime& b : bisJeZeile)
                    if (b.isValid() && (seite.bis.isNull() || b < seite.bis)) seite.bis = b;
                seite.von = jetzt;
                seite.geprueft = true;
                seite.stand = termine->model()->stand();
                seite.da = true;
            }
        }
        arbeit.anzahl = anzahl;
        TerminZaehlerZeigen(*this, anzahl);
        frm1_btn5_Pruefen->setHint(QStringLiteral("Letzte Prüfung: ") + common::ZeitStempel(1));
    } catch (const std::exception& e) {
        zTerminSeite.da = false;
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_btn5_PruefenClick()"));
        return;
    }
    vcl::ProcessMessages();
    if (modus == 0)
        vcl::MsgBox(QStringLiteral("Terminprüfung durchgeführt (Termine: ") + QString::number(anzahl) + QStringLiteral(")."),
                    zProgramm, vcl::mbOK | vcl::mbIconInformation);
}

void TForm1::frm1_chk5_StoppClick(QObject*) {
    const int modus = frm1_chk5_Stopp->takeTag();
    const bool an = frm1_chk5_Stopp->Checked();
    // unticking runs this handler again, as the program (Tag 1)
    auto zuruecknehmen = [this] {
        frm1_chk5_Stopp->Tag = 1;
        frm1_chk5_Stopp->setChecked(false);
        frm1_chk5_Stopp->Tag = 0;
    };
    if (modus == 0 && an) {
        if (!common::Sicherheit(1, 94)) {
            zuruecknehmen();
            return;
        }
        if (vcl::MsgBox(QStringLiteral("Wollen Sie wirklich die Prüfung der anstehenden Termine jetzt stoppen!?"),
                        QStringLiteral("Sicherheitswarnung"), vcl::mbYesNo | vcl::mbIconError) != vcl::idYes) {
            zuruecknehmen();
            return;
        }
    }
    if (modus == 0) {
        const QString text = QStringLiteral("Reiter Termine - Regelmässige Prüfung wurde ") +
                             (an ? QStringLiteral("GESTOPPT!") : QStringLiteral(" gestartet."));
        BerichtFunktionen(3, 1, text);
        common::TextRTF(0, vcl::clFuchsia, 8, QStringLiteral("Arial"), 4, frm1_rtf9_Journal,
                        common::ZeitStempel(12) + u'\t' + text);
    }
    frm1_imgTermine->setVisible(frm1_chk5_Stopp->Checked());
}

void TForm1::frm1_cb5_TerminChange(QObject*) { iInfoZeit = VorlaufAusText(frm1_cb5_Termin->Text()); }

void TForm1::frm1_cb5_ZyklusChange(QObject*) {
    iZyklusT = ZyklusAusText(frm1_cb5_Zyklus->Text());
    frm1_tmrThreadT->setInterval(iZyklusT * 1000);
}

void TForm1::frm1_img5_LegendeClick(QObject*) { frm1_pan5_Legende->setVisible(!frm1_pan5_Legende->Visible()); }

void TForm1::frm1_grd5_TermineDrawCell(QObject*, int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    try {
        const GitterAnsicht a{oStatusTermine, oZeilenGrTermine, oGitterTermine, oDebug};
        const GitterZelle z = TerminZelle(a, frm1_grd5_Termine->Cells(0, ARow), ARow, ACol, Selected, Rect.width(),
                                          Rect.height());
        GitterZelleMalen(Canvas, Rect, z, frm1_imgSymbole);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_grd5_TermineDrawCell()"));
    }
}

}  // namespace kortavel
