// The date panel of the page "Daten": fills it from the edited field, checks
// the chosen moment, writes the field and hands the record to edit mode.
// Components of the edit mode that other areas own are reached by name, so
// the panel works with whatever of them exists.

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/klickbild.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datumzeit_eingabe.h"
#include "orders/orders/panel_knopf.h"
#include "orders/orders/undo_bild.h"
#include "platform/rollflaeche.h"
#include "platform/services.h"

namespace kortavel {

namespace {

const QString kDatumHinweis = QStringLiteral("Sicherheitshinweis");

// Only the times of the list are valid.
void UhrzeitNichtInListe(const QString& uhrzeit) {
    vcl::MsgBox("Die Uhrzeitangabe ist nicht korrekt: " + uhrzeit + "\r\r" +
                    "Es sind nur die in der Liste angegegeben Zeiten gültig.",
                kDatumHinweis, vcl::mbOK | vcl::mbIconInformation);
}
const QDate kKalenderAnfang(1995, 1, 1);

vcl::TImage* TerminKlickBild(QWidget* parent, const char* name, QStyle::StandardPixmap bild, const QString& hinweis) {
    auto* b = Neu<vcl::TImage>(parent, name);
    b->setPicture(parent->style()->standardIcon(bild).pixmap(20, 20));
    b->setFixedSize(24, 24);
    b->setAlignment(Qt::AlignCenter);
    b->setHint(hinweis);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The date panel keeps the keyboard while it stands: Tab goes round its own
// controls, and a key none of them uses ends here instead of in the page under
// it. Return and Esc go on up to the window, which applies or closes the panel.
class TerminPanel : public vcl::TPanel {
public:
    using vcl::TPanel::TPanel;

protected:
    // The focus chain runs in a ring through the whole window, so the walk skips what lies outside
    // the panel and ends when it comes back to the start. With no other control to go to, the
    // focus stays put.
    bool focusNextPrevChild(bool next) override {
        QWidget* start = QApplication::focusWidget();
        if (!start || !isAncestorOf(start)) return vcl::TPanel::focusNextPrevChild(next);
        for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            // Hidden controls, such as the appointment boxes for fields 3 and 10, are passed over.
            // A control with a focus proxy is too, because it would hand the focus on to another
            // widget.
            if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !w->focusProxy()) {
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        // Returning true even without a move tells Qt that the Tab is dealt with, so the search
        // does not go on in the parent and lead the focus out of the panel.
        return true;
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape: e->ignore(); return;
            default: e->accept();
        }
    }
};

// Runs the edit-mode entry with a mode, when it exists already.
void EingabeMitTag(TForm1& f, int tag) {
    if (auto* eingabe = f.findComponent<vcl::TButton>(QStringLiteral("frm1_btn2_Eingabe"))) {
        // The mode goes into the tag first, so that it is already there when the click is handled.
        eingabe->Tag = tag;
        eingabe->Click();
    }
}

}  // namespace

QDate TForm1::TerminDatum() const {
    // Without a calendar the date is invalid, which TerminPruefen then reads as today.
    auto* k = qobject_cast<QCalendarWidget*>(frm1_cal2_Termin);
    return k ? k->selectedDate() : QDate();
}

void TForm1::setTerminDatum(const QDate& datum) {
    // Choosing another day here also fires selectionChanged, which marks the panel as changed just
    // as a user's click does.
    if (auto* k = qobject_cast<QCalendarWidget*>(frm1_cal2_Termin)) k->setSelectedDate(datum);
}

void TForm1::TerminPanelAnlegen() {
    // The panel is built once; later calls return with the existing controls and their state
    // untouched.
    if (frm1_pan2_Termin) return;
    auto* p = frm1_pan2_Termin = Neu<TerminPanel>(frm1_tabAuftrag, "frm1_pan2_Termin");
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    // The tag holds the grid row being edited; -1 means no row.
    p->Tag = -1;
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(6);

    // title row with the image commands
    auto* kopf = new QHBoxLayout;
    auto* titel = new vcl::TLabel(p);
    titel->setCaption(QStringLiteral("Datum und Uhrzeit"));
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    frm1_img2_TerminOK = TerminKlickBild(p, "frm1_img2_TerminOK", QStyle::SP_DialogApplyButton, "Eingabe übernehmen");
    frm1_img2_TerminCancel =
        TerminKlickBild(p, "frm1_img2_TerminCancel", QStyle::SP_DialogCancelButton, "Eingabe abbrechen");
    frm1_img2_TerminLoe = TerminKlickBild(p, "frm1_img2_TerminLoe", QStyle::SP_TrashIcon, "Termin löschen");
    frm1_img2_Tage = TerminKlickBild(p, "frm1_img2_Tage", QStyle::SP_MessageBoxInformation,
                                     "Anzeige der Datumsangaben vom aktuellen Auftrag");
    frm1_lbl2_TerminC = Neu<vcl::TLabel>(p, "frm1_lbl2_TerminC");
    frm1_lbl2_TerminC->setCaption(QStringLiteral("X"));
    frm1_lbl2_TerminC->setFont(fett);
    frm1_lbl2_TerminC->setHint(QStringLiteral("Eingabe abbrechen"));
    frm1_lbl2_TerminC->setCursor(Qt::PointingHandCursor);
    kopf->addWidget(titel, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{frm1_img2_Tage, frm1_img2_TerminLoe, frm1_img2_TerminOK,
                                                      frm1_img2_TerminCancel, frm1_lbl2_TerminC})
        kopf->addWidget(w);
    v->addLayout(kopf);

    // calendar | time, interval and reminders
    auto* mitte = new QHBoxLayout;
    auto* kalender = new QCalendarWidget(p);
    kalender->setObjectName(QStringLiteral("frm1_cal2_Termin"));
    kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    kalender->setFirstDayOfWeek(Qt::Monday);
    kalender->setGridVisible(true);
    kalender->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    kalender->setMinimumDate(kKalenderAnfang);
    // no date editor on typed keys: it starts from today's date, not from the day shown
    // (a set day it does not follow), so typed digits and Return chose another month
    kalender->setDateEditEnabled(false);
    frm1_cal2_Termin = kalender;
    mitte->addWidget(kalender, 1);

    auto* rechts = new QGridLayout;
    rechts->setVerticalSpacing(6);
    auto* lblZeit = new vcl::TLabel(p);
    lblZeit->setCaption(QStringLiteral("Uhrzeit:"));
    // The time box takes typed text, which is why its content is checked on leaving and again on
    // applying; the interval box below offers only its list.
    frm1_cb2_Uhrzeit = new vcl::TComboBox(p, vcl::csDropDown);
    frm1_cb2_Uhrzeit->setObjectName(QStringLiteral("frm1_cb2_Uhrzeit"));
    frm1_cb2_Uhrzeit->setMaxLength(5);
    frm1_cb2_Uhrzeit->setDropDownCount(16);
    for (const QString& zeit : UhrzeitListe()) frm1_cb2_Uhrzeit->Add(zeit);
    frm1_lbl2_Intervall = Neu<vcl::TLabel>(p, "frm1_lbl2_Intervall");
    frm1_lbl2_Intervall->setCaption(QStringLiteral("Intervall:"));
    frm1_cb2_Intervall = new vcl::TComboBox(p, vcl::csDropDownList);
    frm1_cb2_Intervall->setObjectName(QStringLiteral("frm1_cb2_Intervall"));
    // These are the same items TerminAusWert checks a stored interval against, so its result can
    // be found here by text.
    frm1_cb2_Intervall->setItems(TerminIntervalle());
    frm1_lbl2_Optionen = Neu<vcl::TLabel>(p, "frm1_lbl2_Optionen");
    frm1_lbl2_Optionen->setCaption(QStringLiteral("Erinnerung:"));
    frm1_chk2_Meldung = Neu<vcl::TCheckBox>(p, "frm1_chk2_Meldung");
    frm1_chk2_Meldung->setCaption(QStringLiteral("An Termin erinnern per &Meldung"));
    frm1_chk2_Sound = Neu<vcl::TCheckBox>(p, "frm1_chk2_Sound");
    frm1_chk2_Sound->setCaption(QStringLiteral("An Termin erinnern per &Sound"));
    rechts->addWidget(lblZeit, 0, 0);
    rechts->addWidget(frm1_cb2_Uhrzeit, 0, 1);
    rechts->addWidget(frm1_lbl2_Intervall, 1, 0);
    rechts->addWidget(frm1_cb2_Intervall, 1, 1);
    rechts->addWidget(frm1_lbl2_Optionen, 2, 0, 1, 2);
    rechts->addWidget(frm1_chk2_Meldung, 3, 0, 1, 2);
    rechts->addWidget(frm1_chk2_Sound, 4, 0, 1, 2);
    rechts->setRowStretch(5, 1);
    mitte->addLayout(rechts);
    v->addLayout(mitte, 1);

    // buttons; the delete button and the change marker stay hidden
    auto* knoepfe = new QHBoxLayout;
    // A tag of 1 on this button orders a deletion from the apply handler, so it is needed though
    // hidden.
    frm1_btn2_TerminLoe = Neu<vcl::TButton>(p, "frm1_btn2_TerminLoe");
    frm1_btn2_TerminLoe->setCaption(QStringLiteral("Termin &löschen"));
    frm1_btn2_TerminLoe->hide();
    // Its click fills and opens the panel, and its hint is the change marker: empty for untouched,
    // "1" after an input.
    frm1_btn2_AktuellTermin = Neu<vcl::TButton>(p, "frm1_btn2_AktuellTermin");
    frm1_btn2_AktuellTermin->setCaption(QStringLiteral("Aktuell"));
    frm1_btn2_AktuellTermin->hide();
    frm1_btn2_TerminOK = Neu<vcl::TButton>(p, "frm1_btn2_TerminOK");
    frm1_btn2_TerminOK->setCaption(QStringLiteral("Übernehmen"));
    frm1_btn2_TerminCancel = Neu<vcl::TButton>(p, "frm1_btn2_TerminCancel");
    frm1_btn2_TerminCancel->setCaption(QStringLiteral("Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(frm1_btn2_TerminOK);
    knoepfe->addWidget(frm1_btn2_TerminCancel);
    v->addLayout(knoepfe);

    p->resize(560, 300);
    p->hide();

    // events
    frm1_btn2_AktuellTermin->OnClick = vcl::method(this, &TForm1::frm1_btn2_AktuellTerminClick);
    // Buttons and images share handlers, which ignore the sender, so a command behaves the same
    // from either.
    frm1_btn2_TerminOK->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminOKClick);
    frm1_img2_TerminOK->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminOKClick);
    frm1_btn2_TerminCancel->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminCancelClick);
    frm1_img2_TerminCancel->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminCancelClick);
    frm1_lbl2_TerminC->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminCancelClick);
    frm1_btn2_TerminLoe->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminLoeClick);
    frm1_img2_TerminLoe->OnClick = vcl::method(this, &TForm1::frm1_btn2_TerminLoeClick);
    frm1_img2_Tage->OnClick = vcl::method(this, &TForm1::frm1_img2_TageClick);
    frm1_chk2_Meldung->OnClick = vcl::method(this, &TForm1::frm1_chk2_MeldungClick);
    frm1_chk2_Sound->OnClick = vcl::method(this, &TForm1::frm1_chk2_SoundClick);
    frm1_cb2_Intervall->OnChange = vcl::method(this, &TForm1::frm1_cb2_IntervallChange);
    frm1_cb2_Uhrzeit->OnChange = vcl::method(this, &TForm1::frm1_cb2_UhrzeitChange);
    frm1_cb2_Uhrzeit->OnExit = vcl::method(this, &TForm1::frm1_cb2_UhrzeitExit);
    frm1_cb2_Uhrzeit->OnKeyPress = [this](QObject* s, QChar& k) { frm1_cb2_UhrzeitKeyPress(s, k); };
    QObject::connect(kalender, &QCalendarWidget::selectionChanged, this, [this] { frm1_cal2_TerminClick(nullptr); });
    // Return in the calendar (which keeps the key) or a double click on a day applies, as the default button does
    QObject::connect(kalender, &QCalendarWidget::activated, this, [this] { frm1_btn2_TerminOKClick(frm1_btn2_TerminOK); });
}

// Opens the panel for one field: it finds the field, takes the value out of the order's record,
// spreads it over the controls and shows the panel. It needs the row in the panel's tag or the
// field number in the tag of frm1_img2_TerminLoe.
void TForm1::frm1_btn2_AktuellTerminClick(QObject*) {
    try {
        TerminPanelAnlegen();
        const int zeile = frm1_pan2_Termin->Tag;
        auto* aktivGrid = findComponent<vcl::TLabel>(QStringLiteral("frm1_lbl2_AktivGrid"));
        // Tag 0 on the label stands for the upper grid; without the label the lower grid is used.
        const bool oben = aktivGrid && aktivGrid->Tag == 0;
        // A field number already in the tag wins. Zero means it is worked out from the row, and
        // the result stays in the tag because the apply handler reads the field from there.
        int feldNr = frm1_img2_TerminLoe->Tag;
        if (feldNr == 0) {
            feldNr = FeldDerZeile(oben, zeile, zFeldAuftrD);
            frm1_img2_TerminLoe->Tag = feldNr;
        }
        const QString record = (oben ? frm1_grd2_AuftragO : frm1_grd2_Auftrag)->Cells(1, 0);
        const QString wert = common::DateiPipe(common::kPipeLesen, feldNr, record);
        // the date input belongs to this order
        zTerminNr = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
        if (oDebug)
            vcl::MsgBox("Ind: " + QString::number(feldNr) + "   Termin zTer: " + wert + "\r\rAuftragsdaten zAuf:\r" +
                            record,
                        QString());
        vcl::ProcessMessages();

        const TerminAnzeige a = TerminAusWert(feldNr, wert, vcl::Now());
        frm1_img2_TerminLoe->setVisible(a.loeschenSichtbar);
        frm1_chk2_Meldung->setChecked(a.meldung);
        frm1_chk2_Sound->setChecked(a.sound);
        // A time or interval not found in its list gives a negative index, which qMax turns into
        // the first item, so that something is selected.
        frm1_cb2_Uhrzeit->setItemIndex(qMax(0, frm1_cb2_Uhrzeit->IndexOf(a.uhrzeit)));
        setTerminDatum(a.datum);
        frm1_cb2_Intervall->setItemIndex(qMax(0, frm1_cb2_Intervall->IndexOf(a.intervall)));
        // Interval and reminders apply to field 16 only; for the others the boxes are hidden but
        // still filled.
        for (QWidget* w : std::initializer_list<QWidget*>{frm1_cb2_Intervall, frm1_lbl2_Intervall, frm1_lbl2_Optionen,
                                                          frm1_chk2_Meldung, frm1_chk2_Sound})
            w->setVisible(a.terminOptionen);

        // The default role moves from the other button to this panel's, so Return applies the
        // date; closing the panel drops it again.
        DefaultKnopf(*this, "frm1_btn2_BereichOK", false);
        frm1_btn2_TerminOK->setDefault(true);

        // over the lower part of the page, right-aligned, in the part of it the window shows
        QWidget* seite = frm1_pan2_Termin->parentWidget();
        // With a page 900 wide and 700 high and the panel at 560 by 300, the wanted corner is 332,
        // 392, which leaves 8 pixels to the right and below.
        vcl::InSichtStellen(frm1_pan2_Termin, QPoint(seite->width() - frm1_pan2_Termin->width() - 8,
                                                     seite->height() - frm1_pan2_Termin->height() - 8));
        // The panel has to be shown before the focus step below, which skips a calendar that is
        // not visible.
        frm1_pan2_Termin->show();
        frm1_pan2_Termin->raise();
        // the keyboard goes to the calendar: arrows pick the day, Tab leads to the time
        if (frm1_cal2_Termin->isVisible()) frm1_cal2_Termin->setFocus(Qt::OtherFocusReason);
        vcl::ProcessMessages();
        // The marker is cleared last because setting the controls above can set it through their
        // change events. Cleared earlier, an untouched panel would count as changed and write its
        // value.
        frm1_btn2_AktuellTermin->setHint(QString());
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btn2_AktuellTerminClick");
    }
}

// Applies the panel: takes the orders left in the tags, turns away a foreign order and an
// unchanged panel, checks the time, lets TerminPruefen decide, then closes the panel and writes
// the record. The returns at the time check, a refusal and a "No" leave the panel open with its
// input.
void TForm1::frm1_btn2_TerminOKClick(QObject*) {
    try {
        if (!frm1_pan2_Termin || !frm1_pan2_Termin->Visible()) return;  // nothing open to take over
        const bool loeschen = frm1_btn2_TerminLoe->takeTag() == 1;
        // Copied now, because closing the panel sets this tag to 0 before the record is written.
        const int feldNr = frm1_img2_TerminLoe->Tag;
        const bool erzwungen = frm1_btn2_TerminOK->takeTag() == 1;
        if (common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, frm1_grd2_Auftrag->Cells(1, 0)) != zTerminNr) {
            // another order is shown now: the date never goes into it
            frm1_btn2_TerminCancelClick(nullptr);
            return;
        }
        // An untouched panel writes nothing, so a stored 08:37, shown as 08:35, stays as it was. A
        // deletion or a tag of 1 on the OK button goes on regardless.
        if (frm1_btn2_AktuellTermin->Hint().isEmpty() && !loeschen && !erzwungen) {
            if (oDebug) vcl::MsgBox(QStringLiteral("Es wurde keine Zeitänderung vorgenommen."), QString());
            frm1_btn2_TerminCancelClick(nullptr);
            EingabeMitTag(*this, 10);
            return;
        }

        const QString uhrzeit = frm1_cb2_Uhrzeit->Text().trimmed();
        // Deleting an appointment needs no valid time, since it stores an empty value.
        if (!(feldNr == 16 && loeschen) && frm1_cb2_Uhrzeit->IndexOf(uhrzeit) < 0) {
            // only the times of the list are valid: a typed "25:99" never reaches the field
            UhrzeitNichtInListe(uhrzeit);
            return;
        }
        QString zusatz;
        if (auto* ende = findComponent<vcl::TLabel>(QStringLiteral("frm1_lbl2_AuftrEnde"))) zusatz = ende->Caption();
        // For a deletion this returns an empty value and asks no question about the past.
        const TerminPruefung p =
            TerminPruefen(feldNr, loeschen, TerminDatum(), uhrzeit, frm1_cb2_Intervall->Text(),
                          frm1_chk2_Meldung->Checked(), frm1_chk2_Sound->Checked(), zusatz, vcl::Now());
        if (p.art == TerminPruefung::Abgelehnt) {
            vcl::MsgBox(p.meldung, kDatumHinweis, vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        if (p.art == TerminPruefung::Rueckfrage &&
            vcl::MsgBox(p.meldung, kDatumHinweis, vcl::mbYesNo | vcl::mbIconWarning) != vcl::idYes)
            return;
        if (oDebug && (feldNr == 3 || feldNr == 10))
            vcl::MsgBox("iID: " + QString::number(feldNr) + " => " + p.wert, QString());

        // Closed only once the value is settled; `p` and `feldNr` are local, so the tags reset by
        // closing no longer matter.
        frm1_btn2_TerminCancelClick(nullptr);

        // the working record takes the value; the previous one goes onto the undo list
        QString record = frm1_grd2_Auftrag->Cells(1, 0);
        const QString vorher = record;
        // Only while frm1_lblEintragen is hidden does the record go into frm1_lbl2_AuftragOrg, so
        // a change made while it is visible leaves the copy there alone.
        if (!frm1_lblEintragen->Visible())
            if (auto* org = findComponent<vcl::TLabel>(QStringLiteral("frm1_lbl2_AuftragOrg"))) org->setCaption(record);
        record = common::DateiPipe(common::kPipeErsetzen, feldNr, record, p.wert);
        lzUndo.append(vorher);
        UndoBildSetzen(findComponent<vcl::TImage>(QStringLiteral("frm1_img2_Undo")), lzUndo.size());
        if (auto* akt = findComponent<vcl::TLabel>(QStringLiteral("frm1_lbl2_AuftragAkt"))) akt->setCaption(record);
        // Both grids carry the same record. The upper one may be read when the panel opens, the
        // lower one is read when it is applied, so they must not drift apart.
        frm1_grd2_Auftrag->setCell(1, 0, record);
        frm1_grd2_AuftragO->setCell(1, 0, record);
        EingabeMitTag(*this, 0);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btn2_TerminOKClick");
    }
}

// Closes the panel without touching the record; the apply handler uses it too, whether it gives up
// or goes on to write.
void TForm1::frm1_btn2_TerminCancelClick(QObject*) {
    try {
        if (!frm1_pan2_Termin) return;
        // This has to be set before the panel is hidden: hiding takes the focus from the time
        // list, and its exit handler would otherwise check the text and could open a box.
        frm1_cb2_Uhrzeit->Tag = 1;  // leaving the time list now is no input
        frm1_btn2_TerminCancel->Tag = 0;
        // Zero makes the next opening work out its field from the row again.
        frm1_img2_TerminLoe->Tag = 0;
        EingabePanelVerbergen(*this, frm1_pan2_Termin);
        frm1_btn2_TerminOK->setDefault(false);
        frm1_pan2_Termin->Tag = -1;
        frm1_grd2_AuftragO->setEnabled(true);
        frm1_grd2_AuftragO->Repaint();
        frm1_grd2_Auftrag->Repaint();
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btn2_TerminCancelClick");
    }
}

void TForm1::frm1_btn2_TerminLoeClick(QObject*) {
    try {
        const QString termin = common::DateiPipe(common::kPipeLesen, feld::Termin, frm1_grd2_Auftrag->Cells(1, 0));
        if (vcl::MsgBox("Wollen Sie den aktuellen Termin löschen?\r\rTermin: " + termin,
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return;
        // Set only after the Yes. With it the apply handler goes past the change marker and the
        // time check, and TerminPruefen returns an empty value for the field.
        frm1_btn2_TerminLoe->Tag = 1;
        frm1_btn2_TerminOKClick(nullptr);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_btn2_TerminLoeClick");
    }
}

// The five short handlers here only set the marker; nothing is stored until the panel is applied.
// Going back to the old choice does not clear it.
void TForm1::frm1_chk2_MeldungClick(QObject*) { frm1_btn2_AktuellTermin->setHint(QStringLiteral("1")); }
void TForm1::frm1_chk2_SoundClick(QObject*) { frm1_btn2_AktuellTermin->setHint(QStringLiteral("1")); }
void TForm1::frm1_cb2_IntervallChange(QObject*) { frm1_btn2_AktuellTermin->setHint(QStringLiteral("1")); }
void TForm1::frm1_cb2_UhrzeitChange(QObject*) { frm1_btn2_AktuellTermin->setHint(QStringLiteral("1")); }
void TForm1::frm1_cal2_TerminClick(QObject*) { frm1_btn2_AktuellTermin->setHint(QStringLiteral("1")); }

void TForm1::frm1_cb2_UhrzeitExit(QObject*) {
    // A tag of 1 comes from closing the panel; the text is then of no interest.
    if (frm1_cb2_Uhrzeit->takeTag() == 1) return;
    const QString text = frm1_cb2_Uhrzeit->Text().trimmed();
    if (frm1_cb2_Uhrzeit->IndexOf(text) >= 0) {
        frm1_btn2_AktuellTermin->setHint(QStringLiteral("1"));
        return;
    }
    UhrzeitNichtInListe(text);
    if (QLineEdit* edit = frm1_cb2_Uhrzeit->lineEdit()) edit->selectAll();
    // The focus is called back only where it can be taken: by now the list may be hidden or
    // disabled.
    if (frm1_cb2_Uhrzeit->isVisible() && frm1_cb2_Uhrzeit->isEnabled()) frm1_cb2_Uhrzeit->SetFocus();
}

void TForm1::frm1_cb2_UhrzeitKeyPress(QObject*, QChar& Key) {
    // Esc (27) has to be caught before the filter below, which refuses it and would only swallow
    // it. The key is blanked so that the box does not handle it as well.
    if (Key == QChar(27)) {
        Key = QChar();
        frm1_btn2_TerminCancelClick(nullptr);
        return;
    }
    if (!UhrzeitTasteErlaubt(Key)) Key = QChar();
}

void TForm1::frm1_img2_TageClick(QObject*) {
    QString tage;
    if (auto* l = findComponent<vcl::TLabel>(QStringLiteral("frm1_lbl2_Tage"))) tage = l->Caption();
    // The order's moment is read from frm1_grdAuftrag, while the panel writes to frm1_grd2_Auftrag
    // and frm1_grd2_AuftragO.
    vcl::MsgBox("Zeitpunkt aktuell \t: " + common::ZeitStempel(12) + "\r" + "Zeitpunkt Auftrag\t: " +
                    common::DateiPipe(common::kPipeLesen, feld::DatumZeit, frm1_grdAuftrag->Cells(1, 0)) + "\r\r" +
                    "Anzahl Tage      \t\t: " + tage + "\r\r\r" + "Aufträge älter 1 Woche (7 Tage) werden mit\r" +
                    "roter Tageszahl dargestellt.",
                QStringLiteral("Information"));
}

}  // namespace kortavel
