// The status view of the order list (which rows show, counted per status) and
// the window mode switch (normal, filter panel open, order being edited).

#include <QPointer>

#include <array>
#include <exception>
#include <map>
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

// The row heights the status pass decides, kept from pass to pass: new memory
// for every reload of a long list costs a first write on each of its pages.
std::vector<int>& HoehenPuffer() {
    static std::vector<int> puffer;
    return puffer;
}

// What the last pass over the marks the load noted decided: the same marks
// again (a list read again) decide the same, in the same circumstances, while
// the heights it gave the grid stand (its HoehenStand).
struct MarkenErgebnis {
    struct Lage {
        const vcl::TStringGrid* grid = nullptr;
        int standard = 0;
        bool termine = false, ohneErledigt = false, ohneStorniert = false;
        std::array<bool, 9> zeigen{};
        bool operator==(const Lage&) const = default;
    };
    Lage lage;
    quint64 hoehenStand = 0;
    std::vector<quint8> marken;
    std::array<int, 9> anzahl{};
    int gezeigt = 0;
    std::vector<int> terminZeilen;
};

MarkenErgebnis& LetztesMarkenErgebnis() {
    static MarkenErgebnis ergebnis;
    return ergebnis;
}

// The controls the mode switch finds by name, looked up once per window: a
// search by name walks all of the window's objects, and a reload switches the
// mode every time.
class MarkierenZiele {
public:
    template <class T>
    T* finden(const TForm1& form, const char* name) {
        if (form_ != &form) {
            form_ = const_cast<TForm1*>(&form);
            gefunden_.clear();
        }
        Eintrag& e = gefunden_[name];
        // a control the window does not have is not looked for again; one gone since is
        if (!e.gesucht || (e.gefunden && !e.ziel)) {
            e.ziel = form.findComponent<T>(QString::fromLatin1(name));
            e.gesucht = true;
            e.gefunden = !e.ziel.isNull();
        }
        return static_cast<T*>(e.ziel.data());
    }

private:
    struct Eintrag {
        QPointer<QObject> ziel;
        bool gesucht = false;
        bool gefunden = false;
    };
    QPointer<TForm1> form_;
    // by the names' own texts, which are this file's literals
    std::map<const char*, Eintrag> gefunden_;
};

MarkierenZiele& Ziele() {
    static MarkierenZiele ziele;
    return ziele;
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

        // decide every row first, then hand the heights to the grid in one go
        std::vector<int>& hoehen = HoehenPuffer();
        const int standard = grid->DefaultRowHeight();
        const vcl::StringGridModel* daten = grid->model();
        const int anzahl = qMax(0, zeilen - 1);
        // without a filter, the marks the load noted of each row while it read
        // them stand for the rows as long as the list and its status list are unchanged
        const std::vector<quint8>* marken =
            !filterAktiv && zListenMerkmaleStand == daten->stand() && zListenMerkmale.size() == size_t(anzahl) &&
                    zListenMerkmaleStatus == lzStatus
                ? &zListenMerkmale
                : nullptr;
        // when the program decides the view (after a reload or a protection run),
        // the orders with an appointment are picked in the same pass, while each
        // record is at hand: the appointment page a reload builds next takes them
        const bool termine = t == 1 && oPruefen;
        const StatusBytes statusBytes(lzStatus);
        // the bytes read of each row without a filter: its status, and the appointment further on
        const qsizetype vorne = termine ? 384 : 128;
        // one row judged from its bytes
        const auto zeileLesen = [&](int r, QString& puffer, std::vector<int>& terminZeilen) {
            const QByteArrayView roh = daten->cellBytes(0, r);
            if (termine && TerminAufnehmen(roh, oErledigtTermine, oStorniertTermine)) terminZeilen.push_back(r);
            // without a filter only the status is read, from the bytes of a stored row
            return !filterAktiv && !vcl::ZelleBreit(roh)
                       ? SichtNachStatus(statusBytes.code(roh), oStatusZeigen)
                       : ZeileBewerten(
                             vcl::ZelleLesen(filterAktiv ? roh : vcl::ZelleBisTrenner(roh, feld::Status + 1), puffer),
                             lzStatus, oStatusZeigen, zFilterText, iFilterBer);
        };
        int gezeigt = 0;
        std::vector<int> terminZeilen;
        MarkenErgebnis& zuletzt = LetztesMarkenErgebnis();
        const MarkenErgebnis::Lage lage{grid, standard, termine, oErledigtTermine, oStorniertTermine, oStatusZeigen};
        // the same marks as the pass before over this grid decide the same:
        // its heights stand but where a row was changed since
        const bool wieZuletzt = marken && zuletzt.hoehenStand == grid->HoehenStand() && zuletzt.lage == lage &&
                                zuletzt.marken == *marken && grid->ZeilenHoehenErneuern();
        if (!wieZuletzt) hoehen.assign(size_t(qMax(0, zeilen)), 0);
        if (wieZuletzt) {
            iStatusAnzahl = zuletzt.anzahl;
            gezeigt = zuletzt.gezeigt;
            terminZeilen = zuletzt.terminZeilen;
        } else if (marken) {
            // A byte a row, on this thread (other cores' threads wake up later than
            // it takes): what a mark means is worked out once for each of its 256
            // values, the counts follow from how often each value occurs.
            std::array<int, 256> hoeheNach{}, wieOft{};
            std::array<bool, 256> terminNach{};
            for (int m = 0; m < 256; ++m) {
                if (m & merkmal::kUnbekannt) continue;
                hoeheNach[size_t(m)] = SichtNachStatus(m & merkmal::kCode, oStatusZeigen).sichtbar ? standard : 0;
                terminNach[size_t(m)] = termine && MerkmalTermin(quint8(m), oErledigtTermine, oStorniertTermine);
            }
            const quint8* mark = marken->data();
            QString puffer;
            for (int r = 1; r <= anzahl; ++r) {
                const quint8 m = mark[r - 1];
                ++wieOft[m];
                if (terminNach[m]) terminZeilen.push_back(r);
                if (!(m & merkmal::kUnbekannt)) {
                    hoehen[size_t(r)] = hoeheNach[m];
                    continue;
                }
                const ZeilenSicht s = zeileLesen(r, puffer, terminZeilen);
                if (s.code > 0) ++iStatusAnzahl[size_t(s.code)];
                if (s.gezaehlt) ++gezeigt;
                hoehen[size_t(r)] = s.sichtbar ? standard : 0;
            }
            for (int m = 0; m < 256; ++m) {
                if (!wieOft[size_t(m)] || (m & merkmal::kUnbekannt)) continue;
                const ZeilenSicht s = SichtNachStatus(m & merkmal::kCode, oStatusZeigen);
                if (s.code > 0) iStatusAnzahl[size_t(s.code)] += wieOft[size_t(m)];
                if (s.gezaehlt) gezeigt += wieOft[size_t(m)];
            }
        } else {
            struct Zaehler {
                std::array<int, 9> status{};
                int gezeigt = 0;
            };
            std::vector<Zaehler> zaehler(size_t(vcl::ParallelTeile(anzahl, kTeilMindestens, 0, kTeileJeKern)));
            std::vector<std::vector<int>> terminTeile(termine ? zaehler.size() : 0);
            std::vector<int> keineTermine;
            vcl::ParallelBereiche(anzahl, [&](int von, int bis, int nr) {
                Zaehler& z = zaehler[size_t(nr)];
                std::vector<int>& teilTermine = termine ? terminTeile[size_t(nr)] : keineTermine;
                QString puffer;
                for (int r = von + 1; r <= bis; ++r) {
                    if (!filterAktiv && r + kVoraus <= bis) vcl::ZelleVorladen(daten->cellBytes(0, r + kVoraus), vorne);
                    const ZeilenSicht s = zeileLesen(r, puffer, teilTermine);
                    if (s.code > 0) ++z.status[size_t(s.code)];
                    if (s.gezaehlt) ++z.gezeigt;
                    hoehen[size_t(r)] = s.sichtbar ? standard : 0;
                }
            }, kTeilMindestens, 0, kTeileJeKern);
            for (const Zaehler& z : zaehler) {
                gezeigt += z.gezeigt;
                for (size_t c = 0; c < z.status.size(); ++c) iStatusAnzahl[c] += z.status[c];
            }
            for (const std::vector<int>& teil : terminTeile) terminZeilen.insert(terminZeilen.end(), teil.begin(), teil.end());
        }
        if (!wieZuletzt) {
            if (zeilen > 0) hoehen[0] = grid->RowHeights(0);
            grid->setRowHeights(hoehen);
            zuletzt.hoehenStand = grid->HoehenStand();
            zuletzt.lage = lage;
            if (marken) {
                zuletzt.marken = *marken;
                zuletzt.anzahl = iStatusAnzahl;
                zuletzt.gezeigt = gezeigt;
                zuletzt.terminZeilen = terminZeilen;
            } else {
                zuletzt.marken.clear();
                zuletzt.hoehenStand = 0;
            }
        }
        TerminVorauswahl& vorauswahl = zTerminVorauswahl;
        vorauswahl.da = termine;
        vorauswahl.zeilen.clear();
        if (termine) {
            vorauswahl.stand = daten->stand();
            vorauswahl.ohneErledigt = oErledigtTermine;
            vorauswahl.ohneStorniert = oStorniertTermine;
            vorauswahl.zeilen = std::move(terminZeilen);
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
        MarkierenZiele& ziele = Ziele();
        auto* abbruch = ziele.finden<vcl::TLabel>(*this, "frm1_lblAbbruch");
        auto* abbrechen = ziele.finden<vcl::TMenuItem>(*this, "frm1_MenuBearbeiten_Abbrechen");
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
        // a notice about the edit goes with it
        if (m != 11 && !zStandHinweis.isEmpty()) {
            vcl::services().CloseNotice(zStandHinweis);
            zStandHinweis.clear();
        }
        if (auto* l = ziele.finden<QWidget>(*this, "frm1_lbl2_Eintragen")) l->setVisible(m == 11);
        frm1_grd1_Liste->setEnabled(m != 2);
        // a reload switches the same mode again: only what changes is drawn again
        if (Umschalten(frm1_grdAuftrag, frei)) frm1_grdAuftrag->Repaint();

        if (auto* leiste = ziele.finden<QWidget>(*this, "frm1_tlbSymbole"))
            for (QWidget* knopf : leiste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) Umschalten(knopf, frei);

        bool reiter = Umschalten(frm1_tabListe, frei || m == 2);
        for (QWidget* seite : std::initializer_list<QWidget*>{frm1_tabZugeordnet, frm1_tabTermine, frm1_tabEingang})
            reiter = Umschalten(seite, frei) || reiter;
        // the tabs show whether their pages are enabled; the pages repaint themselves
        if (reiter) frm1_tabReiter->tabBar()->update();

        // menus; the main menu's Tag tells its handlers that the program switches them
        auto* hauptmenue = ziele.finden<vcl::TMenuItem>(*this, "frm1_MainMenu");
        if (hauptmenue) hauptmenue->Tag = 1;
        for (const char* name : {"frm1_MenuDatei", "frm1_MenuAuftraege", "frm1_MenuListen", "frm1_MenuAuswertung",
                                 "frm1_MenuVorlagen", "frm1_MenuExtern", "frm1_MenuZusatz", "frm1_MenuKonfig",
                                 "frm1_MenuBearbeiten_ReiterListe", "frm1_MenuBearbeiten_ReiterTermin"})
            if (auto* menue = ziele.finden<vcl::TMenuItem>(*this, name)) menue->setEnabled(frei);
        if (hauptmenue) hauptmenue->Tag = 0;
        for (const char* name : {"frm1_MenuBearbeiten_Eintragen", "frm1_MenuBearbeiten_Abbrechen"})
            if (auto* menue = ziele.finden<vcl::TMenuItem>(*this, name)) menue->setEnabled(!frei);

        if (auto* erledigt = ziele.finden<QWidget>(*this, "frm1_img2_Erledigt")) erledigt->setVisible(frei);
        if (!frm1_grd1_Liste->Visible()) frm1_grd1_Liste->show();
        frm1_grd1_Liste->ZeichnenFortsetzen();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_btnMarkierenClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
