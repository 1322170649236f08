// The status view of the order list (which rows show, counted per status) and
// the window mode switch (normal, filter panel open, order being edited).

#include <array>
#include <exception>
#include <vector>

#include "orders/app/hauptfenster.h"
#include "orders/background/termine_liste.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "platform/parallel.h"
#include "platform/services.h"

namespace kortavel {

namespace {

constexpr int kStatusHellgruen = 15663086;
constexpr int kStatusHellgrau = 15658734;
// rows ahead whose bytes are asked for while one is judged
constexpr int kVoraus = 8;
// rows of a range of the status pass, and ranges per core: a core whose thread
// starts late takes fewer
constexpr int kTeilMindestens = 2048;
constexpr int kTeileJeKern = 4;
// rows of a range where the pass reads only the marks the load noted
constexpr int kMerkmaleJeTeil = 65536;

// The row heights the status pass decides, kept from pass to pass: new memory
// for every reload of a long list costs a first write on each of its pages.
std::vector<int>& HoehenPuffer() {
    static std::vector<int> puffer;
    return puffer;
}

// Enables or disables `w` as set by the program; whether that changed it.
bool Umschalten(QWidget* w, bool an) {
    if (!w || w->testAttribute(Qt::WA_Disabled) != an) return false;
    w->setEnabled(an);
    return true;
}

}  // namespace

void TForm1::frm1_btnStatusAktClick(QObject* Sender) {
    (void)Sender;
    try {
        const int t = frm1_btnStatusAkt->takeTag();
        if (t != 1) frm1_tabReiter->setActivePageIndex(0);

        if (zFilterText.isEmpty()) zFilterText = kKeinFilter;
        const bool filterAktiv = zFilterText != kKeinFilter;
        frm1_img1_FilterInfo->setHint("Aktueller Filterbegriff: " + zFilterText);
        frm1_img1_FilterInfo->setVisible(filterAktiv);
        frm1_lbl1_FilterInfo->setVisible(filterAktiv);
        if (filterAktiv)
            Einfaerben(frm1_cb1_Filter, vcl::clRed, vcl::clWhite);
        else
            Einfaerben(frm1_cb1_Filter, kStatusHellgruen, vcl::clGray);

        iStatusAnzahl.fill(0);
        vcl::TStringGrid* grid = frm1_grd1_Liste;
        grid->ZeichnenAnhalten();
        const int zeilen = grid->RowCount();
        iProBalkenSchritt = zeilen / 10;

        // decide every row first, on all cores, then hand the heights to the grid in one go
        std::vector<int>& hoehen = HoehenPuffer();
        hoehen.assign(size_t(qMax(0, zeilen)), 0);
        const int standard = grid->DefaultRowHeight();
        const vcl::StringGridModel* daten = grid->model();
        struct Zaehler {
            std::array<int, 9> status{};
            int gezeigt = 0;
        };
        const int anzahl = qMax(0, zeilen - 1);
        // without a filter, the marks the load noted of each row while it read
        // them stand for the rows as long as the list and its status list are unchanged
        const std::vector<quint8>* marken =
            !filterAktiv && zListenMerkmaleStand == daten->stand() && zListenMerkmale.size() == size_t(anzahl) &&
                    zListenMerkmaleStatus == lzStatus
                ? &zListenMerkmale
                : nullptr;
        // a byte a row: judged on this thread up to tens of thousands of rows
        // faster than other cores' threads wake up, which after a reload the
        // window would wait for on a busy machine
        const int teilMindestens = marken ? kMerkmaleJeTeil : kTeilMindestens;
        std::vector<Zaehler> zaehler(size_t(vcl::ParallelTeile(anzahl, teilMindestens, 0, kTeileJeKern)));
        // when the program decides the view (after a reload or a protection run),
        // the orders with an appointment are picked in the same pass, while each
        // record is at hand: the appointment page a reload builds next takes them
        const bool termine = t == 1 && oPruefen;
        std::vector<std::vector<int>> terminTeile(termine ? zaehler.size() : 0);
        const StatusBytes statusBytes(lzStatus);
        // the bytes read of each row without a filter: its status, and the appointment further on
        const qsizetype vorne = termine ? 384 : 128;
        vcl::ParallelBereiche(anzahl, [&](int von, int bis, int nr) {
            Zaehler& z = zaehler[size_t(nr)];
            QString puffer;
            for (int r = von + 1; r <= bis; ++r) {
                const quint8 m = marken ? (*marken)[size_t(r - 1)] : merkmal::kUnbekannt;
                ZeilenSicht s;
                if (!(m & merkmal::kUnbekannt)) {
                    if (termine && MerkmalTermin(m, oErledigtTermine, oStorniertTermine))
                        terminTeile[size_t(nr)].push_back(r);
                    s = SichtNachStatus(m & merkmal::kCode, oStatusZeigen);
                } else {
                    if (!filterAktiv && !marken && r + kVoraus <= bis)
                        vcl::ZelleVorladen(daten->cellBytes(0, r + kVoraus), vorne);
                    const QByteArrayView roh = daten->cellBytes(0, r);
                    if (termine && TerminAufnehmen(roh, oErledigtTermine, oStorniertTermine))
                        terminTeile[size_t(nr)].push_back(r);
                    // without a filter only the status is read, from the bytes of a stored row
                    s = !filterAktiv && !vcl::ZelleBreit(roh)
                            ? SichtNachStatus(statusBytes.code(roh), oStatusZeigen)
                            : ZeileBewerten(
                                  vcl::ZelleLesen(filterAktiv ? roh : vcl::ZelleBisTrenner(roh, feld::Status + 1), puffer),
                                  lzStatus, oStatusZeigen, zFilterText, iFilterBer);
                }
                if (s.code > 0) ++z.status[size_t(s.code)];
                if (s.gezaehlt) ++z.gezeigt;
                hoehen[size_t(r)] = s.sichtbar ? standard : 0;
            }
        }, teilMindestens, 0, kTeileJeKern);
        int gezeigt = 0;
        for (const Zaehler& z : zaehler) {
            gezeigt += z.gezeigt;
            for (size_t c = 0; c < z.status.size(); ++c) iStatusAnzahl[c] += z.status[c];
        }
        if (zeilen > 0) hoehen[0] = grid->RowHeights(0);
        grid->setRowHeights(hoehen);
        TerminVorauswahl& vorauswahl = zTerminVorauswahl;
        vorauswahl.da = termine;
        vorauswahl.zeilen.clear();
        if (termine) {
            vorauswahl.stand = daten->stand();
            vorauswahl.ohneErledigt = oErledigtTermine;
            vorauswahl.ohneStorniert = oStorniertTermine;
            for (const std::vector<int>& teil : terminTeile)
                vorauswahl.zeilen.insert(vorauswahl.zeilen.end(), teil.begin(), teil.end());
        }

        frm1_lblTab1->setVisible(gezeigt > 0);

        const int gesamt = qMax(0, zeilen - 1);
        frm1_lbl1_Zaehler->setCaption(QString::number(gezeigt));
        frm1_lblAufGes->setCaption("Gesamt: " + QString::number(gesamt));
        frm1_lblAufGes->Tag = gesamt;
        frm1_lblAufShow->setCaption("Show: " + QString::number(gezeigt));
        frm1_lblAufShow->Tag = gezeigt;
        frm1_stbStatus->Panels(1).setText("Aufträge: " + QString::number(gesamt));
        frm1_stbStatus->Panels(2).setText("Aktuell: " + QString::number(gezeigt));
        frm1_stbStatus->Repaint();

        if (t == 0 || t == 1) {
            for (int code = 1; code <= 8; ++code) {
                const bool an = oStatusZeigen[size_t(code)];
                vcl::TLabel* l = frm1_lblStatus[size_t(code)];
                l->setCaption(" " + l->Hint() + ": " + QString::number(iStatusAnzahl[size_t(code)]));
                l->setFontColor(an ? vcl::clBlack : vcl::clGray);
                vcl::TImage* bild = frm1_imgStatus[size_t(code)];
                bild->setImage(frm1_imgSymboleS, an ? bild->Tag : 9);
            }
        }
        // a reload goes on drawing once the order to show is in view
        if (t == 0) {
            grid->show();
            grid->ZeichnenFortsetzen();
        }
    } catch (const std::exception& e) {
        frm1_grd1_Liste->show();
        frm1_grd1_Liste->ZeichnenFortsetzen();
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btnStatusAktClick()", vcl::mbOK);
    }
}

void TForm1::frm1_imgStatusClick(QObject* Sender) {
    auto* bild = qobject_cast<vcl::TImage*>(Sender);
    const int code = bild ? bild->Tag : 0;
    if (code < 1 || code > 8) return;
    oStatusZeigen[size_t(code)] = !oStatusZeigen[size_t(code)];
    frm1_btnStatusAktClick(frm1_btnStatusAkt);
}

void TForm1::frm1_btnMarkierenClick(QObject* Sender) {
    (void)Sender;
    try {
        const int m = frm1_btnMarkieren->takeTag();
        const bool frei = m == 0;
        const bool grau = m == 1 || m == 2 || m == 11;

        frm1_panAuftragNr->setColor(grau ? kStatusHellgrau : kStatusHellgruen);
        frm1_lblAuftragNr->setFontColor(grau ? vcl::clGray : vcl::clGreen);
        auto* abbruch = findComponent<vcl::TLabel>("frm1_lblAbbruch");
        auto* abbrechen = findComponent<vcl::TMenuItem>("frm1_MenuBearbeiten_Abbrechen");
        // the save and abandon labels take their widths from the bottom row of the page "Daten"
        if (m == 11) {
            if (abbrechen) abbrechen->setShortcut(QKeySequence(Qt::Key_Escape));
        } else if (abbrechen) {
            abbrechen->setShortcut(QKeySequence());
        }

        frm1_cbMitarbeiter->setEnabled(frei);
        frm1_imgMitarbeiter->setEnabled(frei);
        if (abbruch) abbruch->setVisible(m == 11);
        frm1_lblEintragen->setVisible(m == 11);
        if (auto* l = findComponent<QWidget>("frm1_lbl2_Eintragen")) l->setVisible(m == 11);
        frm1_grd1_Liste->setEnabled(m != 2);
        // a reload switches the same mode again: only what changes is drawn again
        if (Umschalten(frm1_grdAuftrag, frei)) frm1_grdAuftrag->Repaint();

        if (auto* leiste = findComponent<QWidget>("frm1_tlbSymbole"))
            for (QWidget* knopf : leiste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) Umschalten(knopf, frei);

        bool reiter = Umschalten(frm1_tabListe, frei || m == 2);
        for (QWidget* seite : std::initializer_list<QWidget*>{frm1_tabZugeordnet, frm1_tabTermine, frm1_tabEingang})
            reiter = Umschalten(seite, frei) || reiter;
        // the tabs show whether their pages are enabled; the pages repaint themselves
        if (reiter) frm1_tabReiter->tabBar()->update();

        // menus; the main menu's Tag tells its handlers that the program switches them
        auto* hauptmenue = findComponent<vcl::TMenuItem>("frm1_MainMenu");
        if (hauptmenue) hauptmenue->Tag = 1;
        for (const char* name : {"frm1_MenuDatei", "frm1_MenuAuftraege", "frm1_MenuListen", "frm1_MenuAuswertung",
                                 "frm1_MenuVorlagen", "frm1_MenuExtern", "frm1_MenuZusatz", "frm1_MenuKonfig",
                                 "frm1_MenuBearbeiten_ReiterListe", "frm1_MenuBearbeiten_ReiterTermin"})
            if (auto* menue = findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) menue->setEnabled(frei);
        if (hauptmenue) hauptmenue->Tag = 0;
        for (const char* name : {"frm1_MenuBearbeiten_Eintragen", "frm1_MenuBearbeiten_Abbrechen"})
            if (auto* menue = findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) menue->setEnabled(!frei);

        if (auto* erledigt = findComponent<QWidget>("frm1_img2_Erledigt")) erledigt->setVisible(frei);
        if (!frm1_grd1_Liste->Visible()) frm1_grd1_Liste->show();
        frm1_grd1_Liste->ZeichnenFortsetzen();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btnMarkierenClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
