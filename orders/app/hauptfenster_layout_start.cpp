// Components of the start-up, the workers and the shutdown, and the wiring of
// the status bar, the main tabs, the panels and the timers to their handlers.

#include <QBoxLayout>
#include <QStyle>
#include <QTabWidget>

#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"

namespace kortavel {

namespace {

// A row of controls above the content of a page.
QHBoxLayout* KopfZeile(vcl::TTabSheet* seite) {
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    if (auto* box = qobject_cast<QBoxLayout*>(seite->layout())) box->insertLayout(0, zeile);
    return zeile;
}

vcl::TImage* Anzeige(QWidget* parent, const QString& name, const QString& hint, const QPixmap& bild) {
    auto* img = Neu<vcl::TImage>(parent, name);
    img->setPicture(bild);
    img->setStretch(true);
    img->setFixedSize(18, 18);
    img->setHint(hint);
    return img;
}

}  // namespace

void TForm1::StartKomponentenAnlegen() {
    const QPixmap rad = style()->standardPixmap(QStyle::SP_BrowserReload);

    // "Termine": the stop box, the reminder command and the pass display
    {
        QHBoxLayout* zeile = KopfZeile(frm1_tabTermine);
        frm1_chk5_Stopp = Neu<vcl::TCheckBox>(frm1_tabTermine, "frm1_chk5_Stopp");
        frm1_chk5_Stopp->setCaption("Terminprüfung manuell stoppen");
        frm1_btn5_Meldung = Neu<vcl::TButton>(frm1_tabTermine, "frm1_btn5_Meldung");
        frm1_btn5_Meldung->setCaption("Termin melden");
        frm1_img5_Thread = Anzeige(frm1_tabTermine, "frm1_img5_Thread", "Statusanzeige für die Terminprüfung", rad);
        auto* letzter = Neu<vcl::TLabel>(frm1_tabTermine, "frm1_lbl5_Thread");
        letzter->setCaption("Letzter Thread: ");
        zeile->addWidget(frm1_chk5_Stopp);
        zeile->addStretch(1);
        zeile->addWidget(letzter);
        zeile->addWidget(frm1_btn5_Meldung);
        zeile->addWidget(frm1_img5_Thread);
    }

    // "Eingang": the stop box, the debug helpers and the pass display
    {
        QHBoxLayout* zeile = KopfZeile(frm1_tabEingang);
        frm1_chk8_Stopp = Neu<vcl::TCheckBox>(frm1_tabEingang, "frm1_chk8_Stopp");
        frm1_chk8_Stopp->setCaption("Empfang manuell stoppen");
        frm1_chk8_Step = Neu<vcl::TCheckBox>(frm1_tabEingang, "frm1_chk8_Step");
        frm1_chk8_Step->setCaption("Einzelschritt");
        frm1_chk8_Debug = Neu<vcl::TCheckBox>(frm1_tabEingang, "frm1_chk8_Debug");
        frm1_chk8_Debug->setCaption("Lokaler Debug");
        frm1_btn8_Verarbeiten = Neu<vcl::TButton>(frm1_tabEingang, "frm1_btn8_Verarbeiten");
        frm1_btn8_Verarbeiten->setCaption("Thread_Verarbeiten");
        // debug helpers: shown by the debug mode
        frm1_chk8_Step->hide();
        frm1_chk8_Debug->hide();
        frm1_btn8_Verarbeiten->hide();
        frm1_img8_Thread = Anzeige(frm1_tabEingang, "frm1_img8_Thread", "Statusanzeige für den Eingangspool", rad);
        frm1_lblTab8 = Neu<vcl::TLabel>(frm1_tabEingang, "frm1_lblTab8");
        frm1_lblTab8->setCaption("Neue Aufträge im Eingang");
        frm1_lblTab8->setFontColor(vcl::clGreen);
        frm1_lblTab8->hide();
        zeile->addWidget(frm1_chk8_Stopp);
        zeile->addWidget(frm1_lblTab8);
        zeile->addStretch(1);
        zeile->addWidget(frm1_chk8_Step);
        zeile->addWidget(frm1_chk8_Debug);
        zeile->addWidget(frm1_btn8_Verarbeiten);
        zeile->addWidget(frm1_img8_Thread);
    }

    // the shutdown's progress line over the window
    frm1_panThreadInfo = Neu<vcl::TPanel>(UeberlagerFlaeche(), "frm1_panThreadInfo");
    frm1_panThreadInfo->setCaption("Bitte warten! Hintergrundprozesse werden beendet...");
    frm1_panThreadInfo->setColor(vcl::clYellow);
    frm1_panThreadInfo->setGeometry(0, 0, 600, 28);
    frm1_panThreadInfo->hide();

    // status bar
    frm1_stbStatus->OnDrawPanel = [this](int i, QPainter* p, const QRect& r) { frm1_stbStatusDrawPanel(i, p, r); };
    frm1_stbStatus->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) {
        frm1_stbStatusMouseMove(s, k, x, y);
    };
    frm1_stbStatus->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm1_stbStatusMouseDown(s, b, k, x, y);
    };

    // main tabs: the page being left is known when the change is reported
    // 75 pixels a tab in all, so that the eight pages fit beside the data panel.
    // On the tab bar alone: a style sheet on the page control would style every
    // widget on its pages too, and the list draws several times slower through it.
    frm1_tabReiter->tabBar()->setStyleSheet("QTabBar::tab { width: 71px; height: 20px; padding: 0px 2px; }");
    frm1_tabReiter->OnDrawTab = [this](int i, QPainter* p, const QRect& r, bool aktiv) {
        frm1_tabReiterDrawTab(i, p, r, aktiv);
    };
    frm1_tabReiter->OnChange = [this](QObject* s) {
        frm1_tabReiterChanging(s);
        frm1_tabReiterChange(s);
    };
    connect(frm1_tabReiter, &QTabWidget::currentChanged, this, [this] { m_reiterVorher = frm1_tabReiter->ActivePageIndex(); });
    frm1_tabReiter->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm1_tabReiterMouseDown(s, b, k, x, y);
    };
    frm1_panDaten->OnResize = vcl::method(this, &TForm1::frm1_panDatenResize);
    frm1_panReiter->OnResize = vcl::method(this, &TForm1::frm1_panReiterResize);

    // timers
    frm1_tmrWechsel->OnTimer = vcl::method(this, &TForm1::frm1_tmrWechselTimer);
    frm1_tmrThreadC->OnTimer = vcl::method(this, &TForm1::frm1_tmrThreadCTimer);
    frm1_tmrThreadE->OnTimer = vcl::method(this, &TForm1::frm1_tmrThreadETimer);
    frm1_tmrThreadT->OnTimer = vcl::method(this, &TForm1::frm1_tmrThreadTTimer);

    DienstQuellenSetzen();
}

}  // namespace kortavel
