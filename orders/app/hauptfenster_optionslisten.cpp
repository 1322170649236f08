// The small yes/no option lists of the pages: which item sets which member,
// what follows at once when the user ticks one, and the images that show and
// hide the lists. The members reach kunde.ini when the window closes.

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_hilfe.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// One option: the text of its item and the member of the main window it sets. The pointer to
// member is applied to the form only when the list is synchronised.
struct Haken {
    const char* caption;
    bool TForm1::*member;  // nullptr: the tick is neither kept nor restored
};

// The options of one list in display order. Item 0 of the control is the heading, so haken[i] is
// always item i + 1.
struct Optionsliste {
    const char* name;
    std::vector<Haken> haken;  // items 1 .. n
};

// Item 0 of every list filled here; it is marked as a header and belongs to no member.
const QString kKopf = QStringLiteral("     Optionen:");

// The one table from which the items are filled and the ticks are read and written. It is built at
// the first call and never changed afterwards, so the pointers Suchen returns stay valid. The
// order of the lines fixes the item numbers; captions and members move together when a line is
// inserted.
const std::vector<Optionsliste>& Listen() {
    static const std::vector<Optionsliste> listen = {
        {"frm1_chkDB_Opts", {{"Ausführliche Infomeldungen unterdrücken", &TForm1::oKeineTexte}}},
        {"frm1_clbOptionen",
         {{"Alle Zeilen einfärben", &TForm1::oAufFarbe}, {"Höhe Auftragstext anpassen", &TForm1::oHoeheTxt}}},
        {"frm1_clbOptSuche",
         {{"Suche auch in ausgeblendeten Aufträgen", &TForm1::oAusBlend},
          {"Gross-/Kleinschreibung beachten", &TForm1::oGrossKl},
          {"Suchergebnis in den Feldern gelb einfärben", &TForm1::oZelleFarbe}}},
        {"frm1_clb1_OptListe",
         {{"Neue Aufträge in gelb und kursiv", &TForm1::oKursiv},
          {"Rahmen für jede Zeile zeichnen", &TForm1::oRahmenZ},
          {"Rahmen für jede Spalte zeichnen", &TForm1::oRahmenS},
          {"Standortangaben einfärben", &TForm1::oStandorte},
          {"Sonstige Farben reduzieren", &TForm1::oFarbReduz},
          {"Feld 'Betrifft' in Fettdruck", &TForm1::oBold_B1},
          {"Feld 'Auftrag' in Fettdruck", &TForm1::oBold_A1},
          {"Auftragseingänge immer anzeigen", &TForm1::oListeNeue},
          {"Auftragseingänge sichtbar verschieben", &TForm1::oListeNTop},
          {"Zuletzt bearbeiteten Auftrag anzeigen", &TForm1::oListeLast}}},
        {"frm1_clb2_OptDaten",
         {{"Sicherheitsabfrage beim Eintragen", &TForm1::oMitAbfrag},
          {"Mit Return automatisch nächstes Feld", &TForm1::oFeldCR},
          {"Mit ESC automatisch nächstes Feld", &TForm1::oFeldESC},
          {"Auswahltexte autom. aufklappen", &TForm1::oAutoListe},
          {"Neuaufträge mit Zuordnung beginnen", &TForm1::oAutoNeuZ},
          {"Terminprüfung farblich anzeigen", &TForm1::oTerminF},
          {"Hinweistexte in hellgrün geben", nullptr},
          {"Feld 'Betrifft' in Fettdruck", &TForm1::oBold_B2},
          {"Feld 'Auftrag' in Fettdruck", &TForm1::oBold_A2}}},
        {"frm1_clb3_OptText",
         {{"Zeilen am Ende umbrechen", &TForm1::oWordWrapAuftrag},
          {"Links immer in neue Zeile", &TForm1::oTxtLink},
          {"Linkübersicht einfügen", &TForm1::oLinklist},
          {"Linkübersicht mit Benutzerstempel", &TForm1::oLinkBenu},
          {"Benutzerstempel automatisch einsetzen", &TForm1::oLinkAuto},
          {"Leerzeilen und -zeichen automatisch reduzieren", &TForm1::oTxtBlank}}},
        {"frm1_clb4_Optionen",
         {{"Zeilen unterschiedlich einfärben", &TForm1::oZeilenGrZugeordnet},
          {"Rahmen (Gitter) einblenden", &TForm1::oGitterZugeordnet}}},
        {"frm1_clb5_Optionen",
         {{"Zeilen unterschiedlich einfärben", &TForm1::oZeilenGrTermine},
          {"Rahmen (Gitter) einblenden", &TForm1::oGitterTermine},
          {"Spalte Status einfärben", &TForm1::oStatusTermine},
          {"Terminstatus automatisch prüfen", &TForm1::oPruefen},
          {"Terminliste automatisch anzeigen", &TForm1::oListeShow},
          {"Keine erledigten Aufträge einbinden", &TForm1::oErledigtTermine},
          {"Keine stornierten Aufträge einbinden", &TForm1::oStorniertTermine},
          {"Nur aus eingeblendeten Aufträgen", &TForm1::oNurEinGB},
          {"Keine Soundmeldungen ausgeben", &TForm1::oNoSound},
          {"Keine Terminerinnerungen ausgeben", &TForm1::oNoMeldung}}},
        {"frm1_clb6_OptText", {{"Zeile am Ende umbrechen", &TForm1::oWordWrapHistorie}}},
        {"frm1_clb8_Optionen",
         {{"Auftrage mit eigenem Absender ignorieren", &TForm1::oAbsender},
          {"Aufträge autom. in Reiter 'Liste' eintragen", &TForm1::oAutoMove},
          {"Logbuch für jeden Vorgang führen", &TForm1::oLogbuch}}},
        {"frm1_clb9_OptText", {{"Zeilen am Ende umbrechen", &TForm1::oWordWrapJournal}}},
    };
    return listen;
}

// Finds the options by the control's name, compared with its case; null when the list has no
// entry.
const Optionsliste* Suchen(const QString& name) {
    for (const Optionsliste& l : Listen())
        if (name == QLatin1String(l.name)) return &l;
    return nullptr;
}

// Used by the catch blocks of the handlers below: the exception ends in a message, because Qt does
// not support exceptions that leave an event handler.
void Meldung(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::" + QString::fromLatin1(handler) + "()", vcl::mbOK);
}

// Null is accepted, since callers pass the result of a lookup by name straight in.
void Sichtbar(QWidget* w, bool an) {
    if (w) w->setVisible(an);
}

// The image goes at the end of the first row of the container; a container
// without a row gets one at its top.
void BildSetzen(QWidget* container, QWidget* bild) {
    auto* box = qobject_cast<QBoxLayout*>(container->layout());
    // A container without a box layout leaves the image unplaced; OptionslistenAnlegen relies on
    // this for its column of two images.
    if (!box) return;
    // The container's own layout is already a row, so the image simply goes to its end.
    if (box->direction() == QBoxLayout::LeftToRight) {
        box->addWidget(bild);
        return;
    }
    for (int i = 0; i < box->count(); ++i)
        if (auto* zeile = qobject_cast<QHBoxLayout*>(box->itemAt(i)->layout())) {
            zeile->addWidget(bild);
            return;
        }
    // No row found: a new one is made, with a stretch in front that pushes the image to the right
    // edge.
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    zeile->addWidget(bild);
    box->insertLayout(0, zeile);
}

}  // namespace

// Creates the lists hidden, fills and binds them from the table, then adds the images that open
// them. frm1_chkDB_Opts and frm1_clb1_OptListe are not created here but are bound with the others,
// so they must exist before the call.
void TForm1::OptionslistenAnlegen() {
    auto liste = [this](QWidget* parent, const char* name) {
        auto* l = Neu<vcl::TCheckListBox>(parent, QString::fromLatin1(name));
        l->hide();
        return l;
    };
    frm1_clbOptionen = liste(frm1_panDaten, "frm1_clbOptionen");
    frm1_clbOptSuche = liste(frm1_tabListe, "frm1_clbOptSuche");
    frm1_clb2_OptDaten = liste(frm1_tabAuftrag, "frm1_clb2_OptDaten");
    // The lists of the text page and the dates page sit in a panel of their own. There the panel
    // is what is shown and hidden, while the list inside stays visible.
    frm1_pan3_OptText = Neu<vcl::TPanel>(frm1_tabText, "frm1_pan3_OptText");
    frm1_pan3_OptText->hide();
    frm1_clb3_OptText = Neu<vcl::TCheckListBox>(frm1_pan3_OptText, "frm1_clb3_OptText");
    frm1_clb4_Optionen = liste(frm1_tabZugeordnet, "frm1_clb4_Optionen");
    frm1_pan5_Optionen = Neu<vcl::TPanel>(frm1_tabTermine, "frm1_pan5_Optionen");
    frm1_pan5_Optionen->hide();
    frm1_clb5_Optionen = Neu<vcl::TCheckListBox>(frm1_pan5_Optionen, "frm1_clb5_Optionen");
    frm1_clb6_OptText = liste(frm1_tabHistorie, "frm1_clb6_OptText");
    frm1_clb8_Optionen = liste(frm1_tabEingang, "frm1_clb8_Optionen");
    frm1_clb9_OptText = liste(frm1_tabJournal, "frm1_clb9_OptText");

    const struct {
        vcl::TCheckListBox* liste;
        void (TForm1::*handler)(QObject*);
    } bindungen[] = {
        {frm1_chkDB_Opts, &TForm1::frm1_chkDB_OptsClickCheck},
        {frm1_clbOptionen, &TForm1::frm1_clbOptionenClickCheck},
        {frm1_clbOptSuche, &TForm1::frm1_clbOptSucheClickCheck},
        {frm1_clb1_OptListe, &TForm1::frm1_clb1_OptListeClickCheck},
        {frm1_clb2_OptDaten, &TForm1::frm1_clb2_OptDatenClickCheck},
        {frm1_clb3_OptText, &TForm1::frm1_clb3_OptTextClickCheck},
        {frm1_clb4_Optionen, &TForm1::frm1_clb4_OptionenClickCheck},
        {frm1_clb5_Optionen, &TForm1::frm1_clb5_OptionenClickCheck},
        {frm1_clb6_OptText, &TForm1::frm1_clb6_OptTextClickCheck},
        {frm1_clb8_Optionen, &TForm1::frm1_clb8_OptionenClickCheck},
        {frm1_clb9_OptText, &TForm1::frm1_clb9_OptTextClickCheck},
    };
    for (const auto& b : bindungen) {
        // The result is used without a test: every list bound here needs an entry in Listen()
        // under exactly its component name.
        const Optionsliste* t = Suchen(b.liste->Name());
        // The heading goes in first; this is what shifts the options to items 1 and up.
        QStringList items{kKopf};
        for (const Haken& h : t->haken) items << QString::fromUtf8(h.caption);
        b.liste->setItems(items);
        // Only after setItems, since the header mark refers to an item that must already be there.
        b.liste->setHeader(0, true);
        b.liste->OnClickCheck = vcl::method(this, b.handler);
        // the lists open over their page, sized to their items
        if (b.liste != frm1_chkDB_Opts)
            b.liste->setGeometry(10, 40, 330, 20 * int(items.size()) + 10);
    }
    // Needs the height set in the loop above: six options and the heading make 20 * 7 + 10 = 150,
    // so the panel becomes 160 high. The move then replaces the list's page position by a margin
    // of 5 inside the panel.
    frm1_pan3_OptText->setGeometry(10, 40, 340, frm1_clb3_OptText->height() + 10);
    frm1_clb3_OptText->move(5, 5);
    frm1_clb3_OptText->show();
    // The same for ten options and the heading: the list is 230 high, the panel 240.
    frm1_pan5_Optionen->setGeometry(10, 40, 340, frm1_clb5_Optionen->height() + 10);
    frm1_clb5_Optionen->move(5, 5);
    frm1_clb5_Optionen->show();

    // the images that open the lists
    auto bild = [this](QWidget* container, const char* name, const QString& hint, void (TForm1::*handler)(QObject*)) {
        auto* img = Neu<vcl::TImage>(container, QString::fromLatin1(name));
        img->setPicture(style()->standardPixmap(QStyle::SP_FileDialogListView));
        // The picture is scaled to the image's size, which the narrow column below relies on when
        // it makes its images smaller.
        img->setStretch(true);
        img->setFixedSize(18, 18);
        img->setHint(hint);
        img->setCursor(Qt::PointingHandCursor);
        img->OnClick = vcl::method(this, handler);
        BildSetzen(container, img);
    };
    const QString einstellungen = QStringLiteral("Einstellungen");
    bild(frm1_panAuftragNr, "frm1_imgOptionen", einstellungen, &TForm1::frm1_imgOptionenClick);
    {
        // the list's toolbar is the window's widest row: its two images share one narrow
        // column beside the search field below the list
        auto* spalte = new QWidget(frm1_panStatus);
        // The column has no layout yet, so BildSetzen leaves both images alone. With the vertical
        // layout already in place it would put them side by side in a new row.
        bild(spalte, "frm1_img1_Optionen", einstellungen, &TForm1::frm1_img1_OptionenClick);
        bild(spalte, "frm1_imgOptSuchen", QStringLiteral("Suchoptionen"), &TForm1::frm1_imgOptSuchenClick);
        auto* v = new QVBoxLayout(spalte);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        // Collects the two images just created and stacks them; 12 x 12 replaces the size of 18 x
        // 18 set by the lambda.
        for (auto* img : spalte->findChildren<vcl::TImage*>()) {
            img->setFixedSize(12, 12);
            v->addWidget(img);
        }
        // Only now does the column as a whole take its place in the status panel.
        BildSetzen(frm1_panStatus, spalte);
    }
    bild(frm1_pan2_Oben, "frm1_img2_Optionen", einstellungen, &TForm1::frm1_img2_OptionenClick);
    bild(frm1_pan3_Beschreibung, "frm1_img3_Optionen", einstellungen, &TForm1::frm1_img3_OptionenClick);
    bild(frm1_tabZugeordnet, "frm1_img4_Optionen", einstellungen, &TForm1::frm1_img4_OptionenClick);
    bild(frm1_tabTermine, "frm1_img5_Optionen", einstellungen, &TForm1::frm1_img5_OptionenClick);
    bild(frm1_tabHistorie, "frm1_img6_Optionen", einstellungen, &TForm1::frm1_img6_OptionenClick);
    bild(frm1_tabEingang, "frm1_img8_Optionen", einstellungen, &TForm1::frm1_img8_OptionenClick);
    bild(frm1_tabJournal, "frm1_img9_Optionen", einstellungen, &TForm1::frm1_img9_OptionenClick);

    frm1_cb3_Farben->OnChange = vcl::method(this, &TForm1::frm1_cb3_FarbenChange);
    // each colour name is shown in its colour; a name without "cl" in the list's font colour
    for (int i = 0; i < frm1_cb3_Farben->ItemCount(); ++i) {
        const QString name = frm1_cb3_Farben->Item(i);
        if (name.contains(QLatin1String("cl")))
            frm1_cb3_Farben->setItemData(i, vcl::toQColor(vcl::colorFromName(name)), Qt::ForegroundRole);
    }
    SeitenHilfeAnlegen(*this);
}

// Copies between the ticks of a list and the members, in the direction given by the list's tag. 0
// is a click by the user: ticks go to the members. 99 restores: members go to the ticks. Any other
// value copies nothing. The mode is returned so that the handlers can tell a click from a restore.
int TForm1::OptionslisteAbgleichen(vcl::TCheckListBox* liste) {
    const int modus = liste->takeTag();
    const Optionsliste* t = Suchen(liste->Name());
    // A list without an entry in the table is left alone, but the caller still learns the mode.
    if (!t) return modus;
    const int n = int(t->haken.size());
    if (modus == 0) {
        // All ticks of the list are read, not just the one clicked. In frm1_clbOptSuche, item 3 is
        // haken[2] and sets oZelleFarbe.
        for (int i = 0; i < n; ++i)
            if (t->haken[i].member) this->*(t->haken[i].member) = liste->Checked(i + 1);
    } else if (modus == 99) {
        liste->setHeader(0, true);
        // An option without a member is passed over, so its tick stays as it is.
        for (int i = 0; i < n; ++i)
            if (t->haken[i].member) liste->setChecked(i + 1, this->*(t->haken[i].member));
    }
    return modus;
}

void TForm1::frm1_chkDB_OptsClickCheck(QObject* Sender) {
    (void)Sender;
    // The mode is not needed: apart from the member itself nothing on the page is updated here.
    OptionslisteAbgleichen(frm1_chkDB_Opts);
}

void TForm1::frm1_clbOptionenClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        // When the ticks are being restored, the layout and the grid are left as they are.
        if (OptionslisteAbgleichen(frm1_clbOptionen) != 0) return;
        // Called directly, because a tick changes no panel size and so causes no resize by itself.
        // It comes before the repaint, so that the grid is drawn with the new layout.
        frm1_panDatenResize(frm1_panDaten);
        frm1_grdAuftrag->Repaint();
    } catch (const std::exception& e) {
        Meldung("frm1_clbOptionenClickCheck", e);
    }
}

void TForm1::frm1_clbOptSucheClickCheck(QObject* Sender) {
    (void)Sender;
    OptionslisteAbgleichen(frm1_clbOptSuche);
    // Repaints after a restore too, unlike the handler of frm1_clb1_OptListe, which does so only
    // after a click.
    frm1_grd1_Liste->Repaint();
}

void TForm1::frm1_clb1_OptListeClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        if (OptionslisteAbgleichen(frm1_clb1_OptListe) == 0) frm1_grd1_Liste->Repaint();
    } catch (const std::exception& e) {
        Meldung("frm1_clb1_OptListeClickCheck", e);
    }
}

void TForm1::frm1_clb2_OptDatenClickCheck(QObject* Sender) {
    (void)Sender;
    // The three grids below are repainted only after a click by the user.
    if (OptionslisteAbgleichen(frm1_clb2_OptDaten) != 0) return;
    frm1_grdAuftrag->Repaint();
    frm1_grd2_Auftrag->Repaint();
    frm1_grd2_AuftragO->Repaint();
}

void TForm1::frm1_clb3_OptTextClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        // Kept before the call, which overwrites oLinkBenu; afterwards a change could no longer be
        // seen.
        const bool stempelVorher = oLinkBenu;
        // the link overview follows the stamp option at once: the text is written in again
        if (OptionslisteAbgleichen(frm1_clb3_OptText) == 0 && oLinkBenu != stempelVorher)
            AuftragRTF(1, 0, frm1_rtf3_Auftrag->Text(), frm1_rtf3_Auftrag);
        // From here on the steps run in every mode, so that restored options also reach the text
        // field and the link list.
        frm1_rtf3_Auftrag->setWordWrap(oWordWrapAuftrag);
        // wrapped text needs only the vertical bar
        frm1_rtf3_Auftrag->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        frm1_rtf3_Auftrag->setHorizontalScrollBarPolicy(oWordWrapAuftrag ? Qt::ScrollBarAlwaysOff
                                                                         : Qt::ScrollBarAsNeeded);
        Sichtbar(findComponent<QWidget>(QStringLiteral("frm1_lb3_Links")), oLinklist);
    } catch (const std::exception& e) {
        Meldung("frm1_clb3_OptTextClickCheck", e);
    }
}

void TForm1::frm1_clb4_OptionenClickCheck(QObject* Sender) {
    (void)Sender;
    OptionslisteAbgleichen(frm1_clb4_Optionen);
    frm1_grd4_Zuordnung->Repaint();
}

void TForm1::frm1_clb5_OptionenClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        // The old state of the three options that decide which orders the dates are taken from;
        // read before the call below replaces the members.
        const bool vorher[] = {oErledigtTermine, oStorniertTermine, oNurEinGB};
        // The question stands last in the condition, so it appears only after a click that changed
        // one of the three options and only if the grid has more than one row. Any answer but No
        // starts the new check.
        if (OptionslisteAbgleichen(frm1_clb5_Optionen) == 0 &&
            (vorher[0] != oErledigtTermine || vorher[1] != oStorniertTermine || vorher[2] != oNurEinGB) &&
            frm1_grd5_Termine->RowCount() > 1 &&
            vcl::MsgBox(QStringLiteral("Es wird empfohlen, die aktuellen Termine neu zu prüfen.\r\r"
                                       "Soll dies jetzt ausgeführt werden?"),
                        QStringLiteral("Sicherheitshinweis"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idNo)
            frm1_btn5_AktuellClick(frm1_btn5_Aktuell);
        auto* noMeldung = findComponent<QWidget>(QStringLiteral("frm1_img5_NoMeldung"));
        auto* noSound = findComponent<QWidget>(QStringLiteral("frm1_img5_NoSound"));
        Sichtbar(noMeldung, oNoMeldung);
        Sichtbar(noSound, oNoSound);
        // The sound image stands beside the reminder image when that one is shown; otherwise it
        // moves 17 pixels to the left, from 353 to 336. Its height on the page is kept.
        if (noSound) noSound->move(oNoMeldung ? 353 : 336, noSound->y());
        frm1_grd5_Termine->Repaint();
    } catch (const std::exception& e) {
        Meldung("frm1_clb5_OptionenClickCheck", e);
    }
}

void TForm1::frm1_clb6_OptTextClickCheck(QObject* Sender) {
    (void)Sender;
    OptionslisteAbgleichen(frm1_clb6_OptText);
    // Set after every call, whatever the mode, so the field always follows the member.
    frm1_mem6_Historie->setWordWrap(oWordWrapHistorie);
}

void TForm1::frm1_clb8_OptionenClickCheck(QObject* Sender) {
    (void)Sender;
    OptionslisteAbgleichen(frm1_clb8_Optionen);
    Sichtbar(findComponent<QWidget>(QStringLiteral("frm1_img8_Logbuch")), oLogbuch);
    // The images for moving and for the template are shown only while orders are not entered in
    // the list automatically, hence the negation.
    Sichtbar(findComponent<QWidget>(QStringLiteral("frm1_img8_Verschieben")), !oAutoMove);
    Sichtbar(findComponent<QWidget>(QStringLiteral("frm1_img8_Vorlage")), !oAutoMove);
}

void TForm1::frm1_clb9_OptTextClickCheck(QObject* Sender) {
    (void)Sender;
    OptionslisteAbgleichen(frm1_clb9_OptText);
    frm1_rtf9_Journal->setWordWrap(oWordWrapJournal);
}

void TForm1::frm1_cb3_FarbenChange(QObject* Sender) {
    (void)Sender;
    // The name is kept as shown in the box, not as a colour value.
    zAufTxtFarb = frm1_cb3_Farben->Text();
}

namespace {

void Umschalten(QWidget* w) {
    // isHidden asks for the widget's own state, not for whether its page is showing, so the switch
    // also works while a parent is hidden. The widget must not be null.
    w->setVisible(w->isHidden());
    // The lists lie over other widgets of the page; without raise() one could open behind them.
    if (!w->isHidden()) w->raise();
}

}  // namespace

void TForm1::frm1_imgOptionenClick(QObject* Sender) {
    (void)Sender;
    Umschalten(frm1_clbOptionen);
}

void TForm1::frm1_img1_OptionenClick(QObject* Sender) {
    (void)Sender;
    // The filter panel, the search options and the list options share the page: the other two are
    // closed first, so that at most one is open.
    frm1_pan1_Filter->hide();
    frm1_clbOptSuche->hide();
    Umschalten(frm1_clb1_OptListe);
}

void TForm1::frm1_imgOptSuchenClick(QObject* Sender) {
    (void)Sender;
    // The counterpart of frm1_img1_OptionenClick: here the list options give way to the search
    // options.
    frm1_pan1_Filter->hide();
    frm1_clb1_OptListe->hide();
    Umschalten(frm1_clbOptSuche);
}

void TForm1::frm1_img2_OptionenClick(QObject* Sender) {
    (void)Sender;
    // an open date or selection panel is taken over before the list covers it
    if (frm1_pan2_Termin && frm1_pan2_Termin->Visible()) frm1_btn2_TerminOKClick(frm1_btn2_TerminOK);
    // a value refused as too long stays in its input
    if (!FeldEingabeUebernehmen()) return;
    // Reached only when the pending input was accepted, and that holds for closing the list as
    // well as for opening it.
    Umschalten(frm1_clb2_OptDaten);
}

void TForm1::frm1_img3_OptionenClick(QObject* Sender) {
    (void)Sender;
    // Switches the panel, as the list inside it is never hidden itself.
    Umschalten(frm1_pan3_OptText);
}

void TForm1::frm1_img4_OptionenClick(QObject* Sender) {
    (void)Sender;
    Umschalten(frm1_clb4_Optionen);
}

void TForm1::frm1_img5_OptionenClick(QObject* Sender) {
    (void)Sender;
    // The legend is closed at every click, even when the click closes the options; it is not
    // brought back afterwards.
    Sichtbar(findComponent<QWidget>(QStringLiteral("frm1_pan5_Legende")), false);
    Umschalten(frm1_pan5_Optionen);
}

void TForm1::frm1_img6_OptionenClick(QObject* Sender) {
    (void)Sender;
    Umschalten(frm1_clb6_OptText);
}

void TForm1::frm1_img8_OptionenClick(QObject* Sender) {
    (void)Sender;
    Umschalten(frm1_clb8_Optionen);
}

void TForm1::frm1_img9_OptionenClick(QObject* Sender) {
    (void)Sender;
    Umschalten(frm1_clb9_OptText);
}

}  // namespace kortavel
