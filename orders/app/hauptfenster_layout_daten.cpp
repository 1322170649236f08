// The page "Daten": the fixed part and the edit grid of the order being edited,
// the field entry panel over the edit grid and the hidden labels that carry the
// working record and the input position between the handlers.

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_debugmodus.h"
#include "orders/app/klickbild.h"
#include "orders/orders/datengitter.h"
#include "platform/kuerzen.h"

namespace kortavel {

namespace {

vcl::TLabel* Verborgen(QWidget* parent, const char* name, const QString& caption = QString()) {
    auto* l = Neu<vcl::TLabel>(parent, name);
    l->setCaption(caption);
    l->hide();
    return l;
}

// A state line of the field entry panel, below its row, in `zeile`; a long record is cut at the panel's edge.
vcl::TLabel* Zustandszeile(QWidget* zustand, QBoxLayout* zeile, const char* name, const QString& caption = QString()) {
    auto* l = Neu<vcl::TLabel>(zustand, name);
    l->setCaption(caption);
    if (zeile->direction() == QBoxLayout::TopToBottom) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    zeile->addWidget(l);
    return l;
}

vcl::TImage* DatenKlickBild(QWidget* parent, const char* name, QStyle::StandardPixmap bild, const QString& hinweis) {
    auto* b = Neu<vcl::TImage>(parent, name);
    b->setPicture(parent->style()->standardIcon(bild).pixmap(18, 18));
    b->setFixedSize(22, 22);
    b->setAlignment(Qt::AlignCenter);
    b->setHint(hinweis);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

void TForm1::DatenSeiteAnlegen() {
    auto* v = new QVBoxLayout(frm1_tabAuftrag);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    // the fixed part over the edit grid; the splitter between them sets its height
    auto* teiler = new QSplitter(Qt::Vertical, frm1_tabAuftrag);
    teiler->setObjectName(QStringLiteral("frm1_spl2_Auftrag"));
    teiler->setChildrenCollapsible(false);
    frm1_pan2_Oben = Neu<vcl::TPanel>(teiler, "frm1_pan2_Oben");
    auto* o = new QHBoxLayout(frm1_pan2_Oben);
    o->setContentsMargins(2, 2, 2, 2);
    frm1_grd2_AuftragO = Neu<vcl::TStringGrid>(frm1_pan2_Oben, "frm1_grd2_AuftragO", 2, 6);
    frm1_grd2_AuftragO->setColWidth(0, kTitelBreiteDaten);
    // six fixed rows that never scroll: no scroll bar may take the room of the last one
    frm1_grd2_AuftragO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frm1_grd2_AuftragO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frm1_grd2_AuftragO->setFixedHeight(6 * 17 + 2 * std::max(2, frm1_grd2_AuftragO->frameWidth()));
    o->addWidget(frm1_grd2_AuftragO, 1);
    auto* tage = Neu<vcl::TPanel>(frm1_pan2_Oben, "frm1_pan2_Tage");
    auto* t = new QVBoxLayout(tage);
    t->setContentsMargins(4, 2, 4, 2);
    auto* tageTitel = Neu<vcl::TLabel>(tage, "frm1_lbl2_Tage0");
    tageTitel->setCaption(QStringLiteral("Anzahl Tage:"));
    frm1_lbl2_Tage = Neu<vcl::TLabel>(tage, "frm1_lbl2_Tage");
    frm1_lbl2_Tage->setAlignment(Qt::AlignCenter);
    frm1_lbl2_Tage->setMinimumSize(70, 28);
    QFont gross = frm1_lbl2_Tage->font();
    gross.setPointSize(14);
    gross.setBold(true);
    frm1_lbl2_Tage->setFont(gross);
    frm1_lbl2_Tage->setAutoFillBackground(true);
    t->addWidget(tageTitel);
    t->addWidget(frm1_lbl2_Tage);
    t->addStretch(1);
    o->addWidget(tage);
    frm1_pan2_Auftrag = Neu<vcl::TPanel>(teiler, "frm1_pan2_Auftrag");
    auto* a = new QVBoxLayout(frm1_pan2_Auftrag);
    a->setContentsMargins(2, 2, 2, 2);
    frm1_grd2_Auftrag = Neu<vcl::TStringGrid>(frm1_pan2_Auftrag, "frm1_grd2_Auftrag", 2, 30);
    frm1_grd2_Auftrag->setColWidth(0, kTitelBreiteDaten);
    frm1_rtf2_Auftrag = Neu<vcl::TRichEdit>(frm1_pan2_Auftrag, "frm1_rtf2_Auftrag");
    // on a low screen both scroll rather than push the window's bottom rows off it
    for (QWidget* w : {static_cast<QWidget*>(frm1_grd2_Auftrag), static_cast<QWidget*>(frm1_rtf2_Auftrag)})
        w->setMinimumHeight(40);
    a->addWidget(frm1_grd2_Auftrag, 3);
    a->addWidget(frm1_rtf2_Auftrag, 1);
    teiler->addWidget(frm1_pan2_Oben);
    teiler->addWidget(frm1_pan2_Auftrag);
    teiler->setStretchFactor(0, 0);
    teiler->setStretchFactor(1, 1);
    v->addWidget(teiler, 1);

    frm1_lblEintragen = Neu<vcl::TLabel>(frm1_tabAuftrag, "frm1_lblEintragen");
    frm1_lblEintragen->setShowAccelChar(true);
    frm1_lblEintragen->setCaption(QStringLiteral("Auftrag &eintragen (F6)"));
    frm1_lblEintragen->setFontColor(vcl::clRed);
    frm1_lblEintragen->hide();
    // The edit commands (undo, save, abandon) share the bottom row with the page's
    // own commands, which show in debug mode only. The row is there and keeps its
    // height when the edit commands appear, so that entering edit mode moves
    // nothing above it.
    auto* zeile = new QWidget(frm1_tabAuftrag);
    zeile->setObjectName(QStringLiteral("frm1_pan2_Unten"));
    auto* unten = new QHBoxLayout(zeile);
    unten->setContentsMargins(0, 0, 0, 0);
    unten->addWidget(frm1_lblEintragen, 1);
    v->addWidget(zeile);

    // Field entry panel: lies over the edit grid at the clicked cell. Its one row
    // fills the panel; the input's state lines below it show in debug mode, which
    // makes the panel high.
    frm1_pan2_Bereich = Neu<vcl::TPanel>(frm1_tabAuftrag, "frm1_pan2_Bereich");
    frm1_pan2_Bereich->Tag = -1;
    frm1_pan2_Bereich->setAutoFillBackground(true);
    frm1_pan2_Bereich->setFrameShape(QFrame::Box);
    auto* bereich = new QVBoxLayout(frm1_pan2_Bereich);
    bereich->setContentsMargins(3, 0, 3, 0);
    bereich->setSpacing(2);
    auto* b = new QHBoxLayout;
    b->setSpacing(4);
    bereich->addLayout(b);
    auto* zustand = new QWidget(frm1_pan2_Bereich);
    zustand->setObjectName(QStringLiteral("frm1_pan2_Zustand"));
    auto* zeilen = new QVBoxLayout(zustand);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(1);
    auto* stelle = new QHBoxLayout;
    stelle->setSpacing(12);
    zeilen->addLayout(stelle);
    zustand->hide();
    bereich->addWidget(zustand);
    bereich->addStretch(1);
    frm1_cb2_Bereich = Neu<vcl::TComboBox>(frm1_pan2_Bereich, "frm1_cb2_Bereich", vcl::csDropDown);
    // the row's least width fits the page "Daten" of a scaled screen (1280 px at 150 %)
    frm1_cb2_Bereich->setMinimumWidth(190);
    frm1_cb2_Bereich->setDropDownCount(20);
    frm1_btn2_BereichOK = Neu<vcl::TButton>(frm1_pan2_Bereich, "frm1_btn2_BereichOK");
    frm1_btn2_BereichOK->setCaption(QStringLiteral("OK"));
    frm1_btn2_BereichOK->setHint(QStringLiteral("Auswahl/Eingabe übernehmen"));
    frm1_btn2_BereichCancel = Neu<vcl::TButton>(frm1_pan2_Bereich, "frm1_btn2_BereichCancel");
    frm1_btn2_BereichCancel->setCaption(QStringLiteral("Abbruch"));
    frm1_btn2_BereichCancel->setHint(QStringLiteral("Auswahl/Eingabe abbrechen"));
    frm1_img2_BereichOK = DatenKlickBild(frm1_pan2_Bereich, "frm1_img2_BereichOK", QStyle::SP_DialogApplyButton,
                                         QStringLiteral("Eingabe übernehmen"));
    frm1_img2_BereichCancel = DatenKlickBild(frm1_pan2_Bereich, "frm1_img2_BereichCancel",
                                             QStyle::SP_DialogCancelButton, QStringLiteral("Eingabe abbrechen"));
    frm1_img2_BereichEdit = DatenKlickBild(frm1_pan2_Bereich, "frm1_img2_BereichEdit",
                                           QStyle::SP_FileDialogDetailedView, QStringLiteral("Auswahl editieren"));
    frm1_lbl2_Hinweis = Neu<vcl::TLabel>(frm1_pan2_Bereich, "frm1_lbl2_Hinweis");
    frm1_lbl2_Hinweis->setMinimumWidth(150);
    b->addWidget(frm1_cb2_Bereich, 1);
    b->addWidget(frm1_img2_BereichOK);
    b->addWidget(frm1_img2_BereichCancel);
    b->addWidget(frm1_img2_BereichEdit);
    b->addWidget(frm1_lbl2_Hinweis);
    b->addWidget(frm1_btn2_BereichOK);
    b->addWidget(frm1_btn2_BereichCancel);
    // the row fills the panel inside its frame
    const int zeilenHoehe = kBereichHoehe - 2 * frm1_pan2_Bereich->frameWidth();
    for (QWidget* w : {static_cast<QWidget*>(frm1_cb2_Bereich), static_cast<QWidget*>(frm1_btn2_BereichOK),
                       static_cast<QWidget*>(frm1_btn2_BereichCancel), static_cast<QWidget*>(frm1_lbl2_Hinweis)})
        w->setFixedHeight(zeilenHoehe);
    for (vcl::TImage* bild : {frm1_img2_BereichOK, frm1_img2_BereichCancel, frm1_img2_BereichEdit})
        bild->setFixedSize(zeilenHoehe, zeilenHoehe);
    frm1_pan2_Bereich->resize(560, kBereichHoehe);
    frm1_pan2_Bereich->hide();

    frm1_img2_Undo =
        DatenKlickBild(frm1_tabAuftrag, "frm1_img2_Undo", QStyle::SP_ArrowBack, QStringLiteral("Rückgängig"));
    frm1_img2_Undo->hide();
    frm1_img2_Undo->setEnabled(false);
    unten->insertWidget(0, frm1_img2_Undo);
    frm1_img1_Erledigt = DatenKlickBild(frm1_panDaten, "frm1_img1_Erledigt", QStyle::SP_DialogYesButton,
                                        QStringLiteral("Aktuell markierten Auftrag erledigt setzen"));
    frm1_img1_Erledigt->hide();

    // Shared state of the input; the panel shows it below its row in debug mode.
    frm1_lbl2_Index = Zustandszeile(zustand, stelle, "frm1_lbl2_Index", QStringLiteral("Index: "));
    frm1_lbl2_Row = Zustandszeile(zustand, stelle, "frm1_lbl2_Row", QStringLiteral("Row: "));
    frm1_lbl2_Row->Tag = -1;
    frm1_lbl2_Filter = Zustandszeile(zustand, stelle, "frm1_lbl2_Filter", QStringLiteral("Filter: 0"));
    frm1_lbl2_Len = Zustandszeile(zustand, stelle, "frm1_lbl2_Len", QStringLiteral("Länge: 5000"));
    frm1_lbl2_AktivGrid = Zustandszeile(zustand, stelle, "frm1_lbl2_AktivGrid", QStringLiteral("Grid: Unten"));
    frm1_lbl2_AktivGrid->Tag = 1;
    frm1_lbl2_AuftrEnde = Zustandszeile(zustand, stelle, "frm1_lbl2_AuftrEnde");
    stelle->addStretch(1);
    frm1_lbl2_Bereich = Zustandszeile(zustand, zeilen, "frm1_lbl2_Bereich");
    frm1_lbl2_AuftragAkt = Zustandszeile(zustand, zeilen, "frm1_lbl2_AuftragAkt");
    frm1_lbl2_AuftragOrg = Zustandszeile(zustand, zeilen, "frm1_lbl2_AuftragOrg");
    frm1_btn2_Eingabe = Neu<vcl::TButton>(frm1_tabAuftrag, "frm1_btn2_Eingabe");
    frm1_btn2_Eingabe->setCaption(QStringLiteral("Daten aktive Eingabe"));
    frm1_btn2_Eingabe->hide();
    frm1_btn2_Aktuell = Neu<vcl::TButton>(frm1_tabAuftrag, "frm1_btn2_Aktuell");
    frm1_btn2_Aktuell->setCaption(QStringLiteral("Daten aktualisieren"));
    frm1_btn2_Aktuell->hide();
    unten->addWidget(frm1_btn2_Eingabe);
    unten->addWidget(frm1_btn2_Aktuell);
    zeile->setMinimumHeight(std::max(kBereichHoehe, frm1_lblEintragen->sizeHint().height()));

    // Indicators of the order pages.
    frm1_lblTab2 = Verborgen(frm1_tabAuftrag, "frm1_lblTab2");
    frm1_lblTab3 = Verborgen(frm1_tabText, "frm1_lblTab3");
    frm1_lbl3_Beschreibung = Neu<vcl::TLabel>(frm1_pan3_Beschreibung, "frm1_lbl3_Beschreibung");
    frm1_lbl3_Beschreibung->setFontColor(vcl::clNavy);
    // the subject takes the row's free room; a longer one is cut, and a click on it shows it whole
    vcl::AmEndeKuerzen(frm1_lbl3_Beschreibung);
    if (auto* zeile = qobject_cast<QHBoxLayout*>(frm1_pan3_Beschreibung->layout()))
        zeile->insertWidget(0, frm1_lbl3_Beschreibung, 1);
    frm1_btn3_Aktuell = Neu<vcl::TButton>(frm1_tabText, "frm1_btn3_Aktuell");
    frm1_btn3_Aktuell->setCaption(QStringLiteral("Akt."));
    frm1_btn3_Aktuell->hide();
    if (auto* zeile = qobject_cast<QHBoxLayout*>(frm1_pan3_Beschreibung->layout())) zeile->addWidget(frm1_btn3_Aktuell);

    frm1_tmrEingabe = new vcl::TTimer(this, 150);
    frm1_tmrEingabe->setName(QStringLiteral("frm1_tmrEingabe"));

    DatenGitterVerbinden();
    EingabeSchleuseAnlegen();
}

}  // namespace kortavel
