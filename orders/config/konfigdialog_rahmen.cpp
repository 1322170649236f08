// The frame of the configuration dialog: opening on a page, position and size, closing.

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <exception>

#include "common/hilfe.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/hilfebild_stelle.h"
#include "orders/config/konfigdialog.h"
#include "platform/components.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

const QString kKonfig = QStringLiteral("Konfig");

// The pages by their numbers 1 to 5.
const char* const kSeiten[] = {"frm3_tabK_Optionen", "frm3_tabK_Benutzer", "frm3_tabK_Adressen", "frm3_tabK_Tabellen",
                               "frm3_tabK_Standort"};

// Page `nummer`; nullptr when there is none.
vcl::TTabSheet* SeiteNachNummer(const QObject* form, int nummer) {
    if (nummer < 1 || nummer > 5) return nullptr;
    return form->findChild<vcl::TTabSheet*>(QLatin1String(kSeiten[nummer - 1]));
}

// Keeps a help picture on a free spot of its page, near the top right corner.
class EckeHalter : public QObject {
public:
    EckeHalter(QWidget* seite, QWidget* bild) : QObject(bild), m_seite(seite), m_bild(bild) {
        seite->installEventFilter(this);
        m_bild->raise();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // the page's layouts place the controls after this event: look for the spot afterwards
        if ((e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) &&
            !m_wartet) {
            m_wartet = true;
            QMetaObject::invokeMethod(this, [this] { Platzieren(); }, Qt::QueuedConnection);
        }
        return false;
    }
    void Platzieren() {
        m_wartet = false;
        m_bild->move(HilfeBildStelle(m_seite->size(), m_bild->size(), BelegteFlaechen(m_seite, m_bild)));
    }

private:
    QWidget* m_seite;
    QWidget* m_bild;
    bool m_wartet = false;
};

// The help pictures of the pages, made at the first showing when every page exists.
void HilfeBilderAnlegen(TForm3* form) {
    const struct {
        const char* seite;
        const char* bild;
        const char* thema;
    } bilder[] = {{"frm3_tabK_Optionen", "frm3_img1_Hilfe", "Dialog Konfiguration - Optionen"},
                  {"frm3_tabK_Benutzer", "frm3_img2_Hilfe", "Dialog Konfiguration - Benutzer"},
                  {"frm3_tabK_Adressen", "frm3_img4_Hilfe", "Dialog Konfiguration - Adressen"},
                  {"frm3_tabK_Tabellen", "frm3_img6_Hilfe", "Dialog Konfiguration - Tabellen"},
                  {"frm3_tabK_Standort", "frm3_imgK_Orte_Hilfe", "Dialog Konfiguration - Standorte"}};
    for (const auto& b : bilder) {
        auto* seite = form->findChild<vcl::TTabSheet*>(QLatin1String(b.seite));
        if (!seite || form->findChild<vcl::TImage*>(QLatin1String(b.bild))) continue;
        vcl::TImage* bild = common::SeitenBild(seite, b.bild, QStyle::SP_DialogHelpButton, QStringLiteral("Aktuelle Hilfe"), 20);
        const QString thema = QString::fromUtf8(b.thema);
        bild->OnClick = [thema](QObject*) { common::HilfeFunktion(1, 0, thema); };
        (new EckeHalter(seite, bild))->Platzieren();
        // made while the dialog shows: a child added to a shown page stays hidden unless told
        bild->show();
    }
}

// A page tab: the window's colour, the page's picture at the left, the caption in navy.
void ReiterZeichnen(vcl::TPageControl* reiter, int index, QPainter* p, const QRect& r) {
    try {
        vcl::TTabSheet* seite = reiter->Pages(index);
        if (!seite) return;
        p->fillRect(r, Form1 ? Form1->palette().color(QPalette::Window) : vcl::toQColor(vcl::clBtnFace));
        QRect text = r;
        if (const vcl::TImageList* bilder = reiter->Images(); bilder && seite->ImageIndex() >= 0) {
            bilder->Draw(p, r.left() + 5, r.top() + 4, seite->ImageIndex());
            text.adjust(22, 0, -5, 0);
        }
        QFont schrift(QStringLiteral("MS Sans Serif"));
        schrift.setPointSize(8);
        p->setFont(schrift);
        p->setPen(QColor(0, 0, 128));
        text.setTop(r.top() + 7);
        p->drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, vcl::stripAccelerator(seite->Caption()));
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm3::frm3_tabK_KonfigDrawTab()"), vcl::mbOK);
    }
}

}  // namespace

void TForm3::SeitenOrdnen() {
    // the openers name pages by number, so the tabs stand in that order whichever page was made first
    int ziel = 0;
    for (const char* name : kSeiten) {
        for (int i = 0; i < frm3_tabK_Konfig->PageCount(); ++i) {
            if (frm3_tabK_Konfig->Pages(i)->Name() != QLatin1String(name)) continue;
            if (i != ziel) frm3_tabK_Konfig->tabBar()->moveTab(i, ziel);
            ++ziel;
            break;
        }
    }
}

void TForm3::RahmenAnlegen() {
    OptionenSeiteAnlegen();
    frm3_tabK_Konfig->OnDrawTab = [this](int i, QPainter* p, const QRect& r, bool) {
        ReiterZeichnen(frm3_tabK_Konfig, i, p, r);
    };

    frm3_tmrStart = new vcl::TTimer(this, 250);
    frm3_tmrStart->setName(QStringLiteral("frm3_tmrStart"));
    frm3_tmrStart->OnTimer = vcl::method(this, &TForm3::frm3_tmrStartTimer);
}

void TForm3::SeiteZeigen(int seite, int recht) {
    if (recht > 0 && !common::Sicherheit(1, recht)) return;
    Tag = 1;
    frm3_tabK_Konfig->Tag = seite;
    ShowModal();
    if (Form1 && Form1->frm1_stbStatus) Form1->frm1_stbStatus->update();
}

void TForm3::FormShow(QObject* Sender) {
    (void)Sender;
    try {
        QRect lage(5, 5, 900, 600);
        if (Form1 && !Form1->zIniDatei.isEmpty()) {
            const vcl::TIniFile ini(Form1->zIniDatei);
            lage = vcl::FensterLageLesen(ini, kKonfig, lage);
            TabellenEinstellungenLesen(ini);
        }
        TabellenSeiteZeigen();
        HilfeBilderAnlegen(this);
        // a dialog stored off the desktop or too small to use comes back where it can be seen
        lage = vcl::FensterImSchirm(lage, 650, 500);
        move(lage.topLeft());
        resize(lage.size());

        // pages that are not built are not shown; the users page stands in for them
        vcl::TTabSheet* seite = SeiteNachNummer(this, std::max(1, frm3_tabK_Konfig->Tag));
        if (!seite || !seite->TabVisible()) seite = frm3_tabK_Benutzer;
        frm3_tabK_Konfig->setActivePage(seite);
        AdressenZeigen();

        // the options page opens at the category its menu item asked for
        if (seite == frm3_tabK_Optionen) {
            auto* item = Form1 ? Form1->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_OptAllgemein")) : nullptr;
            OptionenKategorieZeigen(item ? item->takeTag() : 0);
        }

        frm3_tmrStart->Tag = 0;
        frm3_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

void TForm3::FormClose(QObject* Sender, vcl::CloseAction& Action) {
    (void)Sender, (void)Action;
    try {
        frm3_tmrStart->setEnabled(false);
        TabellenSchliessen();
        AdressenSchliessen();
        if (!Form1 || Form1->zIniDatei.isEmpty()) return;
        vcl::TIniFile ini(Form1->zIniDatei);
        vcl::FensterLageSchreiben(ini, kKonfig, *this);
        TabellenEinstellungenSchreiben(ini);
        if (!ini.UpdateFile())
            vcl::MsgBox(ini.LastError(), QStringLiteral("TForm3::FormClose()"), vcl::mbOK | vcl::mbIconError);
    } catch (const std::exception& e) {
        Fehler("FormClose", e);
    }
}

void TForm3::frm3_tmrStartTimer(QObject* Sender) {
    (void)Sender;
    frm3_tmrStart->setEnabled(false);
    try {
        const int job = frm3_tmrStart->Tag;
        frm3_tmrStart->Tag = 0;
        if (job == 1) {
            TabellenRechtMelden();
            return;
        }
        if (job != 0) return;
        frm3_btnK_Benutzer_Aktuell->Tag = 99;
        frm3_btnK_Benutzer_AktuellClick(nullptr);
        TabellenStartJob();
        frm3_btnK_Orte_AktuellClick(nullptr);
    } catch (const std::exception& e) {
        Fehler("frm3_tmrStartTimer", e);
    }
}

}  // namespace kortavel
