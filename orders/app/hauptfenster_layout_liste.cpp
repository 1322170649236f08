// The page "Liste" of the main window: the toolbar row with the employee
// selector and the filter box, the order list, the floating filter panel, and
// the status panel below the pages with its counters per status and the search.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_laptop.h"
#include "orders/app/statuszahl.h"
#include "orders/orders/filter_eingabe.h"
#include "orders/orders/liste_funktionen.h"

namespace kortavel {

namespace {

// The constructor installs the layout on `w`, which must not have one yet. `rand` is used on all
// four sides: the toolbar panel is 32 px high and passes 3, which leaves 32 - 2 * 3 = 26 px, the
// fixed height of frm1_panMdtInfo.
QHBoxLayout* BoxZeile(QWidget* w, int rand = 2) {
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(4);
    return l;
}

// The label is created under `parent` but put in no layout; the caller has to add it to a row.
vcl::TLabel* TextLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = Neu<vcl::TLabel>(parent, name);
    l->setCaption(caption);
    return l;
}

// A combo box whose items (names, filter terms) never widen the window: it
// takes what the row leaves it and shows long texts cut.
void Schmal(QComboBox* cb, int zeichen, int mindestens) {
    // The size hint then comes from `zeichen` characters and not from the longest item, so items
    // added later leave the row as it is.
    cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb->setMinimumContentsLength(zeichen);
    // An explicit minimum replaces the one Qt derives from the contents length, so the row may
    // squeeze the box down to `mindestens` even where `zeichen` characters would need more.
    cb->setMinimumWidth(mindestens);
    cb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A text set by the program (not typed) shows from its start when the box is narrower than
// the text ("<kein Filter>", "<Ihre Angabe>"), not cut at the front.
void AnfangZeigen(QLineEdit* edit) {
    // QComboBox::lineEdit() returns null for a box that is not editable, so such a box may be
    // passed in without effect.
    if (!edit) return;
    // textChanged comes for typed and for program-set text alike. isModified() tells them apart:
    // setText clears the flag and typing sets it, so the cursor never jumps while the user types.
    // With `edit` as context object the connection ends together with the box.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified()) edit->setCursorPosition(0);
    });
    // setting the same text again moves the cursor to the end without a change signal
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit](int, int neu) {
        // Moving the cursor to 0 emits this signal again, now with neu == 0, and the first test
        // ends the loop there. The focus test lets the user move the cursor freely in a text that
        // has not been edited yet.
        if (neu != 0 && !edit->hasFocus() && !edit->isModified()) edit->setCursorPosition(0);
    });
}

}  // namespace

// Runs once, after frm1_tabListe, frm1_panStatus and frm1_imgSymboleS exist, since it builds on
// them. Widgets are created first and handlers assigned at the end, so that setting start values,
// such as the employee index, cannot run a handler while later widgets are still missing.
void TForm1::ListenSeiteAnlegen() {
    // Makes a clickable symbol of 18 x 18 px with a hint. It captures `this` for the form's style;
    // placing the image and assigning its click handler are left to the code below.
    auto bild = [this](QWidget* parent, const QString& name, QStyle::StandardPixmap symbol, const QString& hint) {
        auto* img = Neu<vcl::TImage>(parent, name);
        img->setPicture(style()->standardPixmap(symbol));
        // The style delivers the pixmap in its own size, so it has to be scaled to the fixed box.
        img->setStretch(true);
        img->setFixedSize(18, 18);
        img->setHint(hint);
        img->setCursor(Qt::PointingHandCursor);
        return img;
    };
    // Buttons start 24 px high; a later setFixedHeight replaces that, as the status panel does
    // with 22 for two of its buttons.
    auto knopf = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = Neu<vcl::TButton>(parent, name);
        b->setCaption(caption);
        b->setFixedHeight(24);
        return b;
    };

    // This layout stacks toolbar, list and note line. The filter panel and the option list are
    // children of the same tab but are not added to it, which is what lets them float.
    auto* seite = new QVBoxLayout(frm1_tabListe);
    seite->setContentsMargins(4, 4, 4, 2);
    seite->setSpacing(3);

    // Toolbar row: whose orders, reload, filter box, counters and navigation.
    frm1_pan1_Werkzeug = Neu<vcl::TPanel>(frm1_tabListe, "frm1_pan1_Werkzeug");
    frm1_pan1_Werkzeug->setFixedHeight(32);
    auto* leiste = BoxZeile(frm1_pan1_Werkzeug, 3);

    frm1_panMdtInfo = Neu<vcl::TPanel>(frm1_pan1_Werkzeug, "frm1_panMdtInfo");
    frm1_panMdtInfo->setFixedHeight(26);
    {
        auto* l = BoxZeile(frm1_panMdtInfo, 1);
        frm1_lblMdtInfo = TextLabel(frm1_panMdtInfo, "frm1_lblMdtInfo", " Mitarbeiter:");
        frm1_lblMdtInfo->setCursor(Qt::PointingHandCursor);
        frm1_cbMitarbeiter = Neu<vcl::TComboBox>(frm1_panMdtInfo, "frm1_cbMitarbeiter", vcl::csDropDownList);
        Schmal(frm1_cbMitarbeiter, 8, 70);
        // Together with the minimum of 70 this keeps the box between 70 and 190 px, however wide
        // the row gets.
        frm1_cbMitarbeiter->setMaximumWidth(190);
        frm1_cbMitarbeiter->setDropDownCount(25);
        frm1_cbMitarbeiter->Add(kAlleMitarbeiter);
        // kAlleMitarbeiter is the only item so far, so index 0 selects it and the page starts
        // without a restriction to one employee.
        frm1_cbMitarbeiter->setItemIndex(0);
        MitarbeiterZeichnerSetzen(frm1_cbMitarbeiter, this);
        frm1_imgMitarbeiter = bild(frm1_panMdtInfo, "frm1_imgMitarbeiter", QStyle::SP_DialogApplyButton,
                                   "Aufträge des gewählten Mitarbeiters laden");
        l->addWidget(frm1_lblMdtInfo);
        l->addWidget(frm1_cbMitarbeiter, 1);
        l->addWidget(frm1_imgMitarbeiter);
    }
    frm1_btn1_Aktuell = knopf(frm1_pan1_Werkzeug, "frm1_btn1_Aktuell", "Aktualisieren");
    frm1_btn1_Aktuell->setHint("Liste aktualisieren");

    frm1_lbl1_FilterHG = TextLabel(frm1_pan1_Werkzeug, "frm1_lbl1_FilterHG", "Filter:");
    frm1_cb1_Filter = Neu<vcl::TComboBox>(frm1_pan1_Werkzeug, "frm1_cb1_Filter", vcl::csDropDown);
    Schmal(frm1_cb1_Filter, 6, 70);
    // The box is made with csDropDown and therefore has a line edit. The call stands before any
    // text is set here, so later texts set by the program are covered.
    AnfangZeigen(frm1_cb1_Filter->lineEdit());
    frm1_cb1_Filter->setDropDownCount(26);
    frm1_img1_FilStart = bild(frm1_pan1_Werkzeug, "frm1_img1_FilStart", QStyle::SP_MediaPlay, "Filter anwenden");
    frm1_img1_Filter =
        bild(frm1_pan1_Werkzeug, "frm1_img1_Filter", QStyle::SP_FileDialogContentsView, "Filter einstellen...");
    frm1_img1_FilterSchere =
        bild(frm1_pan1_Werkzeug, "frm1_img1_FilterSchere", QStyle::SP_DialogResetButton, "Filter aufheben");
    frm1_img1_Filter_CBox =
        bild(frm1_pan1_Werkzeug, "frm1_img1_Filter_CBox", QStyle::SP_TrashIcon, "Filterauswahlliste leeren");
    frm1_img1_FilterInfo = bild(frm1_pan1_Werkzeug, "frm1_img1_FilterInfo", QStyle::SP_MessageBoxWarning,
                                "Aktueller Filterbegriff: " + kKeinFilter);
    // A hidden widget keeps its place in the row's layout but takes no room until it is shown, so
    // it can be added below like the visible ones.
    frm1_img1_FilterInfo->hide();
    frm1_lbl1_FilterInfo = TextLabel(frm1_pan1_Werkzeug, "frm1_lbl1_FilterInfo", "Filter aktiv !!!");
    frm1_lbl1_FilterInfo->setFontColor(vcl::clRed);
    frm1_lbl1_FilterInfo->hide();

    // the two totals are debugging aids; the status bar shows the counts
    frm1_lblAufGes = TextLabel(frm1_pan1_Werkzeug, "frm1_lblAufGes", "Gesamt: 0");
    frm1_lblAufGes->hide();
    frm1_lblAufShow = TextLabel(frm1_pan1_Werkzeug, "frm1_lblAufShow", "Show: 0");
    frm1_lblAufShow->hide();
    frm1_lbl1_Zaehler = TextLabel(frm1_pan1_Werkzeug, "frm1_lbl1_Zaehler", "0");
    frm1_lbl1_Zaehler->hide();  // the count the other parts read; "Show:" says it
    frm1_imgListeAnfang =
        bild(frm1_pan1_Werkzeug, "frm1_imgListeAnfang", QStyle::SP_ArrowUp, "Zum ersten sichtbaren Auftrag");
    frm1_img1_Markierten =
        bild(frm1_pan1_Werkzeug, "frm1_img1_Markierten", QStyle::SP_ArrowRight, "Zum markierten Auftrag");
    frm1_img1_ListeEnde = bild(frm1_pan1_Werkzeug, "frm1_img1_ListeEnde", QStyle::SP_ArrowDown, "Zum Listenende");

    // Only this panel and the filter box have a stretch factor in the row. They share the free
    // width 2 to 3, within their limits; the other widgets keep their own size.
    leiste->addWidget(frm1_panMdtInfo, 2);
    leiste->addWidget(frm1_btn1_Aktuell);
    leiste->addSpacing(8);
    leiste->addWidget(frm1_lbl1_FilterHG);
    leiste->addWidget(frm1_cb1_Filter, 3);
    // The list type is spelled out because the braces mix TImage and TLabel pointers, from which
    // no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{frm1_img1_FilStart, frm1_img1_Filter, frm1_img1_FilterSchere,
                                                      frm1_img1_Filter_CBox, frm1_img1_FilterInfo,
                                                      frm1_lbl1_FilterInfo})
        leiste->addWidget(w);
    leiste->addSpacing(6);
    leiste->addWidget(frm1_lblAufGes);
    leiste->addWidget(frm1_lblAufShow);
    leiste->addWidget(frm1_lbl1_Zaehler);
    leiste->addSpacing(6);
    leiste->addWidget(frm1_imgListeAnfang);
    leiste->addWidget(frm1_img1_Markierten);
    leiste->addWidget(frm1_img1_ListeEnde);
    seite->addWidget(frm1_pan1_Werkzeug);

    // The order list.
    frm1_grd1_Liste = Neu<vcl::TStringGrid>(frm1_tabListe, "frm1_grd1_Liste", 28, 2);
    // No column is fixed, so the first one scrolls and is selected with the rest of its row.
    frm1_grd1_Liste->setFixedCols(0);
    frm1_grd1_Liste->setRowSelect(true);
    frm1_grd1_Liste->setDefaultRowHeight(17);
    // The only stretch in the page's layout: the list takes all the height that the toolbar and
    // the note line leave.
    seite->addWidget(frm1_grd1_Liste, 1);

    // Line below the list: time of the last load.
    auto* unten = new QHBoxLayout;
    unten->setSpacing(8);
    frm1_lbl1_InfoAkt = TextLabel(frm1_tabListe, "frm1_lbl1_InfoAkt", "Letzte Aktualisierung: -");
    frm1_lbl1_InfoAkt->setFontColor(vcl::clGray);
    frm1_lblTab1 = TextLabel(frm1_tabListe, "frm1_lblTab1", "Doppelklick: Auftrag im Reiter 'Daten' anzeigen");
    frm1_lblTab1->setFontColor(vcl::clGray);
    frm1_lblTab1->hide();
    // the notes are cut before they widen the window past a small screen
    for (vcl::TLabel* l : {frm1_lbl1_InfoAkt, frm1_lblTab1}) l->setMinimumWidth(1);
    unten->addWidget(frm1_lbl1_InfoAkt);
    // Pushes the load time to the left edge and the double-click note, once shown, to the right.
    unten->addStretch(1);
    unten->addWidget(frm1_lblTab1);
    seite->addLayout(unten);

    // The filter panel floats over the list while it is open.
    frm1_pan1_Filter = Neu<vcl::TPanel>(frm1_tabListe, "frm1_pan1_Filter");
    frm1_pan1_Filter->setFrameShape(QFrame::Box);
    // No layout manages the panel, so this position within the tab holds. It lies over the list
    // because it is created after the grid: Qt stacks later siblings on top, and creating it
    // earlier would put it underneath.
    frm1_pan1_Filter->setGeometry(10, 10, 560, 118);
    {
        auto* v = new QVBoxLayout(frm1_pan1_Filter);
        v->setContentsMargins(8, 6, 8, 6);
        v->setSpacing(5);
        auto* kopf = new QHBoxLayout;
        auto* titel = TextLabel(frm1_pan1_Filter, "frm1_lbl1_FilterTitel", "Auftragsliste filtern");
        // font() gives the current font; the bold copy takes effect only through setFont.
        QFont f = titel->font();
        f.setBold(true);
        titel->setFont(f);
        frm1_img1_FilterTip =
            bild(frm1_pan1_Filter, "frm1_img1_FilterTip", QStyle::SP_MessageBoxQuestion, "Tipps zur Liste");
        frm1_img1_FilterCancel =
            bild(frm1_pan1_Filter, "frm1_img1_FilterCancel", QStyle::SP_TitleBarCloseButton, "Schließen");
        kopf->addWidget(titel, 1);
        kopf->addWidget(frm1_img1_FilterTip);
        kopf->addWidget(frm1_img1_FilterCancel);
        v->addLayout(kopf);

        auto* eingabe = new QHBoxLayout;
        frm1_ed1_Filter = Neu<vcl::TEdit>(frm1_pan1_Filter, "frm1_ed1_Filter");
        frm1_cb1_FilterBer = Neu<vcl::TComboBox>(frm1_pan1_Filter, "frm1_cb1_FilterBer", vcl::csDropDownList);
        Schmal(frm1_cb1_FilterBer, 14, 140);
        eingabe->addWidget(TextLabel(frm1_pan1_Filter, "frm1_lbl1_FilterBegriff", "Begriff:"));
        eingabe->addWidget(frm1_ed1_Filter, 1);
        eingabe->addWidget(TextLabel(frm1_pan1_Filter, "frm1_lbl1_FilterBereich", "in:"));
        eingabe->addWidget(frm1_cb1_FilterBer);
        v->addLayout(eingabe);

        auto* fuss = new QHBoxLayout;
        frm1_chk1_FilterLoe = Neu<vcl::TCheckBox>(frm1_pan1_Filter, "frm1_chk1_FilterLoe");
        frm1_chk1_FilterLoe->setCaption("Filter nach Ausführung automatisch löschen");
        frm1_btn1_FilterOK = knopf(frm1_pan1_Filter, "frm1_btn1_FilterOK", "Filter anwenden");
        frm1_btn1_FilterCancel = knopf(frm1_pan1_Filter, "frm1_btn1_FilterCancel", "Abbrechen");
        fuss->addWidget(frm1_chk1_FilterLoe, 1);
        fuss->addWidget(frm1_btn1_FilterOK);
        fuss->addWidget(frm1_btn1_FilterCancel);
        v->addLayout(fuss);
    }
    // Hiding the panel hides its children with it. None of them is hidden on its own, so showing
    // the panel brings back the whole form.
    frm1_pan1_Filter->hide();

    // The option list of the page opens over the list on demand.
    frm1_clb1_OptListe = Neu<vcl::TCheckListBox>(frm1_tabListe, "frm1_clb1_OptListe");
    // Also outside the layout. It is created after the filter panel, which covers y 10 to 128, so
    // where both are open this list, starting at y 40, lies on top.
    frm1_clb1_OptListe->setGeometry(10, 40, 320, 300);
    frm1_clb1_OptListe->hide();

    // Status panel below the pages: one switch and count per status, reload, search.
    {
        // Indexed directly by status code 1 to 8; the empty entry at 0 only keeps text and code
        // aligned. A new status needs an entry here and a higher loop limit.
        static const char* const kurz[9] = {"", "Erledigt", "In Arbeit", "Offen", "Storniert", "Teilerledigt",
                                            "Wartet", "Weitergel.", "Gesperrt"};
        auto* l = BoxZeile(frm1_panStatus, 1);
        // Has to come before the loop, which takes images 1 to 8 from this list.
        frm1_imgSymboleS->ensureCount(10);
        // The code ties everything together: for 3 the image is "frm1_imgStatus3" with picture 3
        // and Tag 3, and the label starts as " Offen: 0".
        for (int code = 1; code <= 8; ++code) {
            auto* img = Neu<vcl::TImage>(frm1_panStatus, "frm1_imgStatus" + QString::number(code));
            img->Tag = code;
            img->setFixedSize(16, 16);
            img->setImage(frm1_imgSymboleS, code);
            img->setCursor(Qt::PointingHandCursor);
            img->setHint("Aufträge mit Status '" + QString::fromUtf8(kurz[code]) + "' ein-/ausblenden");
            // All eight images share this handler, so the Tag of the sender is what tells the
            // statuses apart.
            img->OnClick = vcl::method(this, &TForm1::frm1_imgStatusClick);
            auto* lbl = Neu<StatusZahl>(frm1_panStatus, "frm1_lblStatus" + QString::number(code));
            lbl->setCaption(" " + QString::fromUtf8(kurz[code]) + ": 0");
            lbl->setHint(QString::fromUtf8(kurz[code]));
            lbl->Tag = code;
            // The arrays are indexed by code as well and need at least nine elements. Slot 0 is
            // not filled here, so loops over them must start at 1.
            frm1_imgStatus[size_t(code)] = img;
            frm1_lblStatus[size_t(code)] = lbl;
            l->addWidget(img);
            l->addWidget(lbl);
        }
        frm1_btnStatusAkt = knopf(frm1_panStatus, "frm1_btnStatusAkt", "Aktualisieren");
        frm1_btnStatusAkt->setFixedHeight(22);
        frm1_btnStatusAkt->hide();  // a debugging aid, like the totals
        frm1_btnMarkieren = knopf(frm1_panStatus, "frm1_btnMarkieren", "Markieren");
        frm1_btnMarkieren->hide();  // switched by the program only
        frm1_edSuche = Neu<vcl::TEdit>(frm1_panStatus, "frm1_edSuche");
        frm1_edSuche->setText("<Ihre Angabe>");
        frm1_edSuche->setMinimumWidth(105);
        AnfangZeigen(frm1_edSuche);
        frm1_edSuche->setMaximumWidth(180);
        frm1_btnSuchen = knopf(frm1_panStatus, "frm1_btnSuchen", "Suchen");
        frm1_btnSuchen->setFixedHeight(22);
        l->addWidget(frm1_btnStatusAkt);
        l->addWidget(frm1_btnMarkieren);
        l->addStretch(1);
        // The box and the stretch before it share the free width, but the box stops at its maximum
        // of 180 px; the stretch takes the remainder and keeps the search at the right edge.
        l->addWidget(frm1_edSuche, 1);
        l->addWidget(frm1_btnSuchen);
    }

    // Handlers.
    frm1_btn1_Aktuell->OnClick = vcl::method(this, &TForm1::frm1_btn1_AktuellClick);
    frm1_btnStatusAkt->OnClick = vcl::method(this, &TForm1::frm1_btnStatusAktClick);
    frm1_btnMarkieren->OnClick = vcl::method(this, &TForm1::frm1_btnMarkierenClick);
    frm1_cbMitarbeiter->OnChange = vcl::method(this, &TForm1::frm1_cbMitarbeiterChange);
    MitarbeiterVerlassenBinden(this);
    frm1_imgMitarbeiter->OnClick = vcl::method(this, &TForm1::frm1_imgMitarbeiterClick);
    frm1_lblMdtInfo->OnClick = vcl::method(this, &TForm1::frm1_lblMdtInfoClick);
    frm1_img1_Filter->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterClick);
    frm1_img1_FilterInfo->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterInfoClick);
    // The button, and Enter in the term box further down, both end in this one handler, so a term
    // is applied the same way by either route.
    frm1_btn1_FilterOK->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterOKClick);
    frm1_ed1_Filter->OnEnter = vcl::method(this, &TForm1::frm1_ed1_FilterEnter);
    // The button and the closing cross in the panel's head share one handler, so both ways of
    // leaving the panel act alike.
    frm1_btn1_FilterCancel->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterCancelClick);
    frm1_img1_FilterCancel->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterCancelClick);
    frm1_img1_FilterSchere->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterSchereClick);
    frm1_img1_FilStart->OnClick = vcl::method(this, &TForm1::frm1_img1_FilStartClick);
    frm1_img1_Filter_CBox->OnClick = vcl::method(this, &TForm1::frm1_img1_Filter_CBoxClick);
    frm1_img1_FilterTip->OnClick = vcl::method(this, &TForm1::frm1_img1_FilterTipClick);
    frm1_cb1_FilterBer->OnChange = vcl::method(this, &TForm1::frm1_cb1_FilterBerChange);
    frm1_edSuche->OnClick = vcl::method(this, &TForm1::frm1_edSucheClick);
    // `key` arrives by reference; by VCL custom a handler can swallow a key by setting it to 0.
    frm1_edSuche->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        frm1_edSucheKeyDown(s, key, shift);
    };
    frm1_btnSuchen->OnClick = vcl::method(this, &TForm1::frm1_btnSuchenClick);
    frm1_imgListeAnfang->OnClick = vcl::method(this, &TForm1::frm1_imgListeAnfangClick);
    frm1_img1_ListeEnde->OnClick = vcl::method(this, &TForm1::frm1_img1_ListeEndeClick);
    frm1_img1_Markierten->OnClick = vcl::method(this, &TForm1::frm1_img1_MarkiertenClick);
    // Enter applies a term; typing over "<kein Filter>" replaces it
    frm1_cb1_Filter->setInsertPolicy(QComboBox::NoInsert);
    // Enter passes the OK button as sender, just as a click on it would.
    FilterEingabeVerbinden(frm1_ed1_Filter, [this] { frm1_img1_FilterOKClick(frm1_btn1_FilterOK); });
    // Relies on the box being editable, because otherwise lineEdit() would be null.
    FilterEingabeVerbinden(frm1_cb1_Filter->lineEdit(), [this] {
        // Reset first, so that the handler starts with Tag 0 whatever an earlier call left there.
        frm1_img1_FilStart->Tag = 0;
        frm1_img1_FilStartClick(frm1_img1_FilStart);
    });
    // Comes last, when the page's widgets and handlers are all in place on the form it is given.
    LaptopBilderAnlegen(*this);
}

}  // namespace kortavel
