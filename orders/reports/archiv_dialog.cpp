/*
 * Builds and runs the dialog that moves orders of a date range and status from the order list into
 * the table "archiv". The menu entry creates one ArchivDialog on Form2 at its first use, and each
 * showing goes through Vorbereiten, the modal window and the saving of its position. A warning
 * panel covers the inputs until "Weiter"; then "Auslagern" checks the dates, takes the settings as
 * one ArchivVorgaben, hands them to ArchivLauf and reports the ArchivErgebnis. Numbers of moved
 * orders collect in lzVerschoben, because the main list still shows them until "Beenden" reads it
 * again, which that button's Tag decides.
 */
#include "orders/reports/archiv_dialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

#include "common/db_fehlerlage.h"
#include "common/hilfe.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/editor_start.h"
#include "orders/app/forms.h"
#include "orders/app/klickbild.h"
#include "orders/reports/dialog_bausteine.h"
#include "platform/components.h"
#include "platform/forms.h"
#include "platform/datetime.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Used wherever a date is written into the two date fields, so typed, picked and preset dates look
// alike.
const QString kFormat = QStringLiteral("dd.MM.yyyy");
const QString kArchivAbschnitt = QStringLiteral("Archiv");

QString JaNein(bool an) { return an ? QStringLiteral("Ja") : QStringLiteral("Nein"); }

// The main window may have no status bar; the text is then dropped.
void StatusText(TForm1& f, const QString& text) {
    if (vcl::TStatusBar* s = f.StatusBar()) s->Panels(0).setText(text);
}

// The incoming-pool stop, changed silently: Tag 1 keeps its handler from asking.
void EingangStopp(TForm1& f, bool an) {
    vcl::TCheckBox* box = f.frm1_chk8_Stopp;
    if (!box) return;
    box->Tag = 1;
    // The Tag also serves as a receipt: if it is still 1 after this call, the change is taken as
    // not reported and Click follows.
    box->setChecked(an);
    // a box already in that state reported nothing
    if (box->Tag == 1) box->Click();
    // Whatever the handler left, the Tag ends at 0, so the user's next click on the box is handled
    // as an ordinary one.
    box->Tag = 0;
}

}  // namespace

// The form is the QObject parent and so owns this object, which lives as long as the form; Von
// relies on that to find it again. The controls are children of the form as well, while f is only
// referenced and has to outlive the dialog.
ArchivDialog::ArchivDialog(TForm1& f_, vcl::TForm& form_) : QObject(&form_), f(f_), form(form_) {
    setObjectName(QStringLiteral("frm2_Archiv"));
    form.setCaption(QStringLiteral("Archiv"));
    auto* spalte = new QVBoxLayout(&form);

    auto* datum = new QHBoxLayout;
    frm2_edDatum1 = Neu<vcl::TEdit>(&form, "frm2_edDatum1");
    frm2_edDatum2 = Neu<vcl::TEdit>(&form, "frm2_edDatum2");
    // Set here and not in Vorbereiten, so a later showing keeps the dates of the one before.
    frm2_edDatum1->setText(QStringLiteral("01.01.2007"));
    frm2_edDatum2->setText(QStringLiteral("01.01.2010"));
    frm2_imgKalender1 = KlickBild(&form, "frm2_imgKalender1", QStringLiteral("Datum auswählen"), QStyle::SP_ArrowDown);
    frm2_imgKalender2 = KlickBild(&form, "frm2_imgKalender2", QStringLiteral("Datum auswählen"), QStyle::SP_ArrowDown);
    frm2_imgAuswahl = KlickBild(&form, "frm2_imgAuswahl", QStringLiteral("Vorgegebene Zeitbereiche auswählen"),
                                QStyle::SP_FileDialogListView);
    datum->addWidget(frm2_edDatum1);
    datum->addWidget(frm2_imgKalender1);
    datum->addWidget(frm2_edDatum2);
    datum->addWidget(frm2_imgKalender2);
    datum->addWidget(frm2_imgAuswahl);
    spalte->addLayout(datum);
    frm2_kalKalender = Neu<QCalendarWidget>(&form, "frm2_kalKalender");
    frm2_kalKalender->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    frm2_kalKalender->setLocale(QLocale(QLocale::German, QLocale::Germany));  // month and day names
    frm2_kalKalender->setFirstDayOfWeek(Qt::Monday);
    frm2_kalKalender->hide();
    spalte->addWidget(frm2_kalKalender);

    // A pure selection list, so the status cannot be typed freely; Vorbereiten fills it at each
    // showing.
    frm2_cbStatus = Neu<vcl::TComboBox>(&form, "frm2_cbStatus", vcl::csDropDownList);
    spalte->addWidget(frm2_cbStatus);
    auto* hinweis = Neu<vcl::TLabel>(&form, "frm2_lblHinweis");
    hinweis->setCaption(QStringLiteral("Es wird abhängig von den unten eingestellten Optionen das Auftragsende oder "
                                       "die Auftragseröffnung genommen!"));
    hinweis->setWordWrap(true);
    spalte->addWidget(hinweis);
    frm2_clbOptionen = Neu<vcl::TCheckListBox>(&form, "frm2_clbOptionen");
    // The order of these five entries is a contract: Vorbereiten sets their defaults and Vorgaben
    // reads them by index 0 to 4, so an entry moved or inserted here must be followed in both.
    frm2_clbOptionen->setItems({QStringLiteral("Sicherheitsabfrage für jeden einzelnen Auftrag"),
                                QStringLiteral("Vorgang im Logbuch protokollieren"),
                                QStringLiteral("Auch ausgeblendete Aufträge archivieren"),
                                QStringLiteral("Nicht bei aktivem Schutz archivieren (empfohlen)"),
                                QStringLiteral("Offenes Auftragsende ignorieren (nicht empfohlen)")});
    spalte->addWidget(frm2_clbOptionen);
    frm2_edInfo = Neu<vcl::TEdit>(&form, "frm2_edInfo");
    frm2_edInfo->setReadOnly(true);
    spalte->addWidget(frm2_edInfo);
    frm2_proBalken = Neu<vcl::TProgressBar>(&form, "frm2_proBalken");
    spalte->addWidget(frm2_proBalken);

    // the editor on table "archiv": to look at what was archived
    auto* titel = Neu<vcl::TLabel>(&form, "frm2_lblTitel");
    titel->setCaption(QStringLiteral("Direkte Funktionen in der Datenbank 'tavrin_kortavel_4':"));
    spalte->addWidget(titel);
    // Adds one line of symbol and label, both with the same text and the same handler, so a click
    // on either starts the function; the symbol is returned to be kept as a member.
    auto editorZeile = [this, spalte](const char* bildName, const char* labelName, const QString& text,
                                      QStyle::StandardPixmap bild, void (ArchivDialog::*handler)(QObject*)) {
        auto* zeile = new QHBoxLayout;
        auto* b = KlickBild(&form, QString::fromLatin1(bildName), text, bild);
        auto* l = Neu<vcl::TLabel>(&form, QString::fromLatin1(labelName));
        l->setCaption(text);
        l->setCursor(Qt::PointingHandCursor);
        b->OnClick = l->OnClick = vcl::method(this, handler);
        zeile->addWidget(b);
        zeile->addWidget(l, 1);
        spalte->addLayout(zeile);
        return b;
    };
    frm2_imgPelsamo = editorZeile("frm2_imgPelsamo", "frm2_lblPelsamo",
                                  QStringLiteral("Velmora Pelsamo aufrufen (Direkte Tabellenfunktionen usw.)"),
                                  QStyle::SP_ComputerIcon, &ArchivDialog::frm2_imgPelsamoClick);
    frm2_imgSQLSuche = editorZeile("frm2_imgSQLSuche", "frm2_lblSQLSuche",
                                   QStringLiteral("SQL Suche (direkte Suche in der Datenbank in der Tabelle 'archiv')"),
                                   QStyle::SP_FileDialogStart, &ArchivDialog::frm2_imgSQLSucheClick);

    auto* knoepfe = new QHBoxLayout;
    frm2_btnOK = Neu<vcl::TButton>(&form, "frm2_btnOK");
    frm2_btnOK->setCaption(QStringLiteral("Aus&lagern"));
    // Holds until the warning appears; WarnungZeigen passes the default role between this button
    // and "Weiter".
    frm2_btnOK->setDefault(true);
    QFont fett = frm2_btnOK->font();
    fett.setBold(true);
    frm2_btnOK->setFont(fett);
    frm2_btnHilfe = Neu<vcl::TButton>(&form, "frm2_btnHilfe");
    frm2_btnHilfe->setCaption(QStringLiteral("&Hilfe"));
    frm2_btnClienten = Neu<vcl::TButton>(&form, "frm2_btnClienten");
    frm2_btnClienten->setCaption(QStringLiteral("&Clienten..."));
    frm2_btnBeenden = Neu<vcl::TButton>(&form, "frm2_btnBeenden");
    frm2_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    knoepfe->addWidget(frm2_btnOK);
    knoepfe->addWidget(frm2_btnHilfe);
    knoepfe->addWidget(frm2_btnClienten);
    knoepfe->addWidget(frm2_btnBeenden);
    spalte->addLayout(knoepfe);

    // the warning over the whole dialog until "Weiter"
    frm2_panWichtig = Neu<vcl::TPanel>(&form, "frm2_panWichtig");
    // The panel is a child of the form but in no layout, so it can lie over the other controls;
    // its size therefore has to be set by hand, in WarnungZeigen and in the event filter.
    frm2_panWichtig->setColor(vcl::clRed);
    auto* warnung = new QVBoxLayout(frm2_panWichtig);
    warnung->setContentsMargins(16, 16, 16, 16);
    const QString texte[] = {
        QStringLiteral("Achtung:"),
        QStringLiteral("Es wird dringend empfohlen, eine Archivierung nur durchzuführen, wenn kein User aktiv mit dem "
                       "Tavrin_Kortavel 4 arbeitet!"),
        QStringLiteral("Sie können dieses im Menü 'Zusätze' in der 'Clientenverwaltung' jederzeit nachschauen. Falls "
                       "Sie ein Frontendmodul (PHP) benutzen, so wird empfohlen, dieses für die Zeitdauer der "
                       "Archivierung zu stoppen."),
        QStringLiteral("Wenn Sie im laufenden Betrieb eine Archivierung vornehmen, dann kann es zu Datendifferenzen "
                       "kommen, wenn z.B. ein Auftrag ausgelagert und gerade durch einen anderen Mitarbeiter "
                       "bearbeitet wird. Beachten Sie deshalb auch sorgfältig die Optionen, die Ihnen im folgenden "
                       "Dialog angeboten werden und nutzen Sie die Onlinehilfe für das Archiv.")};
    for (const QString& t : texte) {
        auto* l = new vcl::TLabel(frm2_panWichtig);
        l->setCaption(t);
        l->setWordWrap(true);
        l->setFontColor(vcl::clWhite);
        // The loop variable is a reference into the array, so comparing addresses singles out the
        // first text, the heading, which alone is bold.
        if (&t == &texte[0]) {
            // Within this block f is the font and hides the member of that name.
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        warnung->addWidget(l);
    }
    warnung->addStretch(1);
    auto* panKnoepfe = new QHBoxLayout;
    auto* client2 = Neu<vcl::TButton>(frm2_panWichtig, "frm2_btnClient2");
    client2->setCaption(QStringLiteral("&Clientenverwaltung..."));
    auto* hilfe2 = Neu<vcl::TButton>(frm2_panWichtig, "frm2_btnHilfe2");
    hilfe2->setCaption(QStringLiteral("&Hilfe"));
    auto* weiter = frmr2_btnWeiter = Neu<vcl::TButton>(frm2_panWichtig, "frmr2_btnWeiter");
    weiter->setCaption(QStringLiteral("&Weiter"));
    panKnoepfe->addWidget(client2);
    panKnoepfe->addWidget(hilfe2);
    panKnoepfe->addStretch(1);
    panKnoepfe->addWidget(weiter);
    warnung->addLayout(panKnoepfe);
    frm2_panWichtig->hide();
    // The form's own events are needed for two things: to keep the panel as large as the form, and
    // to win the keyboard back for the warning when the form is shown.
    form.installEventFilter(this);
    // Tab and Shift+Tab go round the warning's buttons, never under it
    connect(qApp, &QApplication::focusChanged, this, [this, client2](QWidget* vorher, QWidget* jetzt) {
        // Acts when the focus lands in the form but outside the visible panel. Leaving "Weiter",
        // the last button, means Tab went forward, so the focus goes to the first button; from
        // elsewhere it goes to "Weiter". The setFocus raises this signal again, but then the new
        // widget lies inside the panel and the handler returns.
        if (!jetzt || !frm2_panWichtig->isVisible() || !form.isAncestorOf(jetzt) || frm2_panWichtig->isAncestorOf(jetzt))
            return;
        (vorher == frmr2_btnWeiter ? static_cast<QWidget*>(client2) : frmr2_btnWeiter)->setFocus(Qt::TabFocusReason);
    });

    frm2_btnHilfe->OnClick = hilfe2->OnClick = vcl::method(this, &ArchivDialog::frm2_btnHilfeClick);
    frm2_btnClienten->OnClick = client2->OnClick = vcl::method(this, &ArchivDialog::frm2_btnClientenClick);
    weiter->OnClick = vcl::method(this, &ArchivDialog::frmr2_btnWeiterClick);

    frm2_btnOK->OnClick = vcl::method(this, &ArchivDialog::frm2_btnOKClick);
    frm2_btnBeenden->OnClick = vcl::method(this, &ArchivDialog::frm2_btnBeendenClick);
    frm2_imgAuswahl->OnClick = vcl::method(this, &ArchivDialog::frm2_imgAuswahlClick);
    frm2_imgKalender1->OnClick = vcl::method(this, &ArchivDialog::frm2_imgKalender1Click);
    frm2_imgKalender2->OnClick = vcl::method(this, &ArchivDialog::frm2_imgKalender2Click);
    connect(frm2_kalKalender, &QCalendarWidget::clicked, this, [this] { frm2_kalKalenderClick(frm2_kalKalender); });
}

// Null until the menu entry has created the dialog on this form, which is how that entry knows
// whether to make one.
ArchivDialog* ArchivDialog::Von(vcl::TForm& form) { return form.findChild<ArchivDialog*>(); }

// Has to run before each showing: it resets the status, the options, the progress and the warning,
// and brings lzVerschoben in line with the list as it stands now. The dates are left as they are.
void ArchivDialog::Vorbereiten() {
    frm2_cbStatus->Clear();
    // Entry 0 of the status list is left out, so index 0 of the box is entry 1 of the list.
    for (int i = 1; i < f.lzStatus.size(); ++i) frm2_cbStatus->Add(f.lzStatus[i]);
    if (frm2_cbStatus->ItemCount() > 0) frm2_cbStatus->setItemIndex(0);
    // orders moved in an earlier showing stay left out while the list still shows them,
    // and "Beenden" reads it again
    QSet<QString> nochGezeigt;
    // If 12 and 15 were moved and the list still shows 12, the set shrinks to 12: a list read
    // again in the meantime drops what it no longer holds. Row 0 is the heading and is skipped.
    if (!lzVerschoben.isEmpty())
        for (int r = 1; r < f.frm1_grd1_Liste->RowCount(); ++r) {
            const QString nummer = common::FeldGetrimmt(f.frm1_grd1_Liste->Cells(0, r), 1);
            if (lzVerschoben.contains(nummer)) nochGezeigt.insert(nummer);
        }
    lzVerschoben = nochGezeigt;
    // The Tag follows from the set, so closing without a new run still reads the list again while
    // it shows moved orders.
    frm2_btnBeenden->Tag = lzVerschoben.isEmpty() ? 0 : 1;
    // Set anew each time, so the wider choices, hidden orders and orders without an end, have to
    // be ticked again for each showing.
    const bool standard[] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) frm2_clbOptionen->setChecked(i, standard[i]);
    frm2_edInfo->setText(QStringLiteral("Aktuell geprüfter Auftrag"));
    frm2_proBalken->setPosition(0);
    WarnungZeigen(true);
}

// Switches between the warning and the inputs. The default button changes along with the panel, so
// that Enter cannot press the covered "Auslagern" while the warning is up.
void ArchivDialog::WarnungZeigen(bool zeigen) {
    frm2_btnOK->setDefault(!zeigen);
    frmr2_btnWeiter->setDefault(zeigen);
    if (zeigen) {
        // The panel takes the form's present size; a later resize is followed by the event filter.
        // Raising it puts it above the controls it has to cover.
        frm2_panWichtig->setGeometry(form.rect());
        frm2_panWichtig->show();
        frm2_panWichtig->raise();
        frmr2_btnWeiter->setFocus();
    } else {
        frm2_panWichtig->hide();
        frm2_edDatum1->setFocus();
    }
}

// Watches the form and holds nothing back: the base class returns false, so the form still handles
// each event itself.
bool ArchivDialog::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Done for a hidden panel too, which costs nothing and keeps its size current.
    if (objekt == &form && ereignis->type() == QEvent::Resize) frm2_panWichtig->setGeometry(form.rect());
    // the form gives each showing the keyboard in its first input, which the warning covers
    if (objekt == &form && ereignis->type() == QEvent::ShowToParent && frm2_panWichtig->isVisible())
        frmr2_btnWeiter->setFocus();
    return QObject::eventFilter(objekt, ereignis);
}

void ArchivDialog::frmr2_btnWeiterClick(QObject*) { WarnungZeigen(false); }

void ArchivDialog::frm2_btnHilfeClick(QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Archiv")); }

// Serves the button of the dialog and the one on the warning. Both Tags have to be set before
// ShowModal, which returns when that window is closed.
void ArchivDialog::frm2_btnClientenClick(QObject*) {
    if (!Form16) return;
    Form16->frm16_tabReiter->Tag = 0;
    Form16->Tag = 2;
    Form16->ShowModal();
}

// Starts the external editor on the table "archiv", with or without its SQL search. A start that
// fails and an exception both end in a message, the latter under the caller's name in caption, so
// the dialog stays usable.
void ArchivDialog::EditorStarten(bool sqlSuche, const char* caption) {
    try {
        if (!EditorAufTabelle(f.zProgrammPfad, QStringLiteral("archiv"), sqlSuche, f.oDebug))
            vcl::MsgBox(QStringLiteral("Das Programm konnte nicht gestartet werden:\r\r") +
                            EditorProgramm(f.zProgrammPfad),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QString::fromLatin1(caption), vcl::mbOK);
    }
}

void ArchivDialog::frm2_imgPelsamoClick(QObject*) { EditorStarten(false, "TForm2::frm2_imgPelsamoClick()"); }

void ArchivDialog::frm2_imgSQLSucheClick(QObject*) {
    if (!common::Sicherheit(1, 51)) return;
    EditorStarten(true, "TForm2::frm2_imgSQLSucheClick()");
}

// Writes both dates in the format of the fields and leaves the check of them to the reading side.
void ArchivDialog::ZeitraumSetzen(const QDate& von, const QDate& bis) {
    frm2_edDatum1->setText(von.toString(kFormat));
    frm2_edDatum2->setText(bis.toString(kFormat));
}

// Gathers the inputs into one value, so a run does not depend on the controls afterwards.
ArchivVorgaben ArchivDialog::Vorgaben() const {
    ArchivVorgaben v;
    const QDate heute = vcl::Now().date();
    // An unreadable date falls back to today. From "Auslagern" this does not occur, because that
    // handler has already turned such a date away.
    if (!vcl::TryStrToDate(frm2_edDatum1->Text().trimmed(), v.von)) v.von = heute;
    if (!vcl::TryStrToDate(frm2_edDatum2->Text().trimmed(), v.bis)) v.bis = heute;
    v.status = frm2_cbStatus->Text();
    v.einzelnFragen = frm2_clbOptionen->Checked(0);
    v.protokollieren = frm2_clbOptionen->Checked(1);
    v.ausgeblendete = frm2_clbOptionen->Checked(2);
    v.schutzBeachten = frm2_clbOptionen->Checked(3);
    v.ohneEnde = frm2_clbOptionen->Checked(4);
    // The numbers moved earlier go along, because the main list may still show those orders.
    v.schonVerschoben = lzVerschoben;
    return v;
}

// Locks the controls that could start another run, close the dialog or change options while the
// question or the run is open. Each call with false needs its counterpart with true, or the dialog
// could not be left by "Beenden".
void ArchivDialog::Steuerung(bool an) {
    frm2_btnOK->setEnabled(an);
    frm2_btnBeenden->setEnabled(an);
    frm2_clbOptionen->setEnabled(an);
    frm2_imgKalender1->setEnabled(an);
    frm2_imgKalender2->setEnabled(an);
    frm2_imgAuswahl->setEnabled(an);
}

namespace {

// The first entries of a list, and how many more there are: a run over a
// thousand orders still ends with a box that fits the screen (the Journal has all).
QString ArchivAuszug(const QStringList& liste, int hoechstens, const QString& trenner) {
    // With 25 numbers and a limit of 20 the text holds the first 20 and then "... und 5 weitere";
    // with exactly 20 nothing is added. Entries longer than 240 characters, such as error texts,
    // are cut there and marked with " ...".
    QStringList zeilen;
    for (int i = 0; i < liste.size() && i < hoechstens; ++i)
        zeilen << (liste[i].size() > 240 ? liste[i].left(240) + QStringLiteral(" ...") : liste[i]);
    QString text = zeilen.join(trenner);
    if (liste.size() > hoechstens)
        text += trenner + QStringLiteral("... und %1 weitere").arg(liste.size() - hoechstens);
    return text;
}

// The closing box of a run that found orders: the count, why it stopped early,
// what was skipped and what failed.
void ErgebnisMelden(const ArchivErgebnis& e, bool protokolliert) {
    // The text is put together from parts, each added when its list or flag has something to say.
    QString text = QStringLiteral("Archivierte Aufträge: ") + QString::number(e.archiviert) + QStringLiteral("\r\r");
    // Any of the three reasons counts as an early stop. If several are set, the end of the program
    // is named first, then the full storage; the lost connection is what remains.
    if (e.verbindungVerloren || e.speicherVoll || e.programmEndet) {
        text += QStringLiteral("Die Archivierung wurde abgebrochen.\r") +
                (e.programmEndet  ? QStringLiteral("Das Programm wird beendet.")
                 : e.speicherVoll ? common::db::SpeicherVollText()
                                  : common::db::FehlerlageText(common::db::Fehlerlage::NichtErreichbar)) +
                QStringLiteral("\r");
        // After a stop the numbers already moved are listed, so it is clear where the run ended.
        if (!e.verschoben.isEmpty())
            text += QStringLiteral("Archiviert bis zum Abbruch: ") + ArchivAuszug(e.verschoben, 10, QStringLiteral(", ")) +
                    QStringLiteral("\r");
        text += QStringLiteral("Nicht mehr versucht: ") + QString::number(e.nichtVersucht) +
                QStringLiteral(" Aufträge\r\r");
    }
    if (!e.uebersprungen.isEmpty())
        text += QStringLiteral("Wegen aktivem Schutz übersprungen: ") + ArchivAuszug(e.uebersprungen, 20, QStringLiteral(", ")) +
                QStringLiteral("\r\r");
    if (!e.fehler.isEmpty())
        text += QStringLiteral("Nicht archiviert:\r") + ArchivAuszug(e.fehler, 5, QStringLiteral("\r")) + QStringLiteral("\r\r");
    // Kept apart from the failures: the connection broke while the move was being completed, so
    // neither success nor failure can be claimed and the user has to look.
    if (!e.ungewiss.isEmpty())
        text += QStringLiteral("Ob archiviert, ist nicht bekannt (die Verbindung riss beim Abschluss ab;\r") +
                QStringLiteral("bitte in der Tabelle 'archiv' nachsehen): ") + ArchivAuszug(e.ungewiss, 20, QStringLiteral(", ")) +
                QStringLiteral("\r\r");
    text += QStringLiteral("Benutzen Sie die Funktion 'SQLSuche', um in der\r") +
            QStringLiteral("Tabelle 'archiv' nach diesen Aufträgen zu suchen.\r");
    if (protokolliert)
        text += QStringLiteral("Im Reiter 'Journal' finden Sie die protokollierten\r") +
                QStringLiteral("Vorgänge (nur Benutzer mit Administratorrecht).");
    // Failures and uncertain orders turn the symbol into a warning; orders skipped because of
    // their protection do not.
    vcl::MsgBox(text, QStringLiteral("Information"),
                vcl::mbOK | (e.fehler.isEmpty() && e.ungewiss.isEmpty() ? vcl::mbIconInformation : vcl::mbIconWarning));
}

}  // namespace

// Runs in fixed steps: check the dates, lock the controls, take the settings, ask, move with the
// incoming pool stopped, then report. After the lock there is no early return, so a "Nein" reaches
// the unlocking at the end as well.
void ArchivDialog::frm2_btnOKClick(QObject*) {
    // Asked here as well as at the menu entry, so that a dialog already open does not skip it.
    if (!common::Sicherheit(1, 51)) return;
    // typed dates: a date that cannot be read stops here, before anything is asked or moved
    for (vcl::TEdit* feld : {frm2_edDatum1, frm2_edDatum2}) {
        QDate d;
        // The return lies before the lock, so the user can correct the date at once, with the
        // cursor already in that field.
        if (!vcl::TryStrToDate(feld->Text().trimmed(), d)) {
            vcl::MsgBox(QStringLiteral("Ungültiges Datum: ") + feld->Text(), QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconWarning);
            feld->SetFocus();
            return;
        }
        // The date is written back as it was understood, so the question below shows the user what
        // will really be used.
        feld->setText(d.toString(kFormat));
    }
    Steuerung(false);
    // Taken before the question, so the settings shown there and the settings of the run are the
    // same ones.
    const ArchivVorgaben v = Vorgaben();
    const QString frage =
        QStringLiteral("Wollen Sie wirklich die Aufträge mit den folgenden\r") +
        QStringLiteral("Kriterien in die Tabelle 'Archiv' auslagern!?\r\r") + QStringLiteral("Datum von \t: ") +
        frm2_edDatum1->Text() + QStringLiteral("\r") + QStringLiteral("Datum bis \t: ") + frm2_edDatum2->Text() +
        QStringLiteral("\r") + QStringLiteral("Statustext   \t: ") + v.status + QStringLiteral("\r\r") +
        QStringLiteral("Immer mit Sicherheitsabfrage\t: ") + JaNein(v.einzelnFragen) + QStringLiteral("\r") +
        QStringLiteral("Jeden Vorgang protokollieren\t: ") + JaNein(v.protokollieren) + QStringLiteral("\r") +
        QStringLiteral("Auch ausgeblendete Aufträge \t: ") + JaNein(v.ausgeblendete) + QStringLiteral("\r") +
        QStringLiteral("Aktivierten Schutz beachten \t: ") + JaNein(v.schutzBeachten) + QStringLiteral("\r") +
        QStringLiteral("Ohne Auftragsende ignorieren\t: ") + JaNein(v.ohneEnde) + QStringLiteral("\r");
    // "Nein" is the preset answer, so a hasty Enter moves nothing.
    if (vcl::MsgBox(frage, QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2) ==
        vcl::idYes) {
        StatusText(f, QStringLiteral("!Archivier Aufträge. Bitte warten Sie..."));
        // Remembered before the stop is set, because afterwards the box no longer tells whether
        // the user had set it. Without the box this is false, and EingangStopp does nothing either
        // time.
        const bool stoppVorher = f.frm1_chk8_Stopp && f.frm1_chk8_Stopp->Checked();
        EingangStopp(f, true);
        // Row positions of the list drive the bar, so its range is the row count, at least 1 so
        // that the range is not empty.
        frm2_proBalken->setMax(qMax(1, f.frm1_grd1_Liste->RowCount()));
        ArchivErgebnis e;
        try {
            // The run reports the row and the order it is checking, which move the bar and fill
            // the info field.
            e = ArchivLauf(f, v, [this](int zeile, const QString& info) {
                frm2_proBalken->setPosition(zeile);
                frm2_edInfo->setText(info);
            });
        } catch (const std::exception& x) {
            // The exception becomes an entry under "Nicht archiviert", and the steps below still
            // release the stop and unlock the dialog.
            e.fehler << QString::fromUtf8(x.what());
        }
        // a stop the user had set before stays set
        if (!stoppVorher) EingangStopp(f, false);
        frm2_proBalken->setPosition(0);
        StatusText(f, QStringLiteral("Archivierung der Aufträge beendet."));
        // any run of this showing that moved orders makes "Beenden" read the list again
        if (e.archiviert > 0) frm2_btnBeenden->Tag = 1;
        // A second run in the same showing receives these numbers in its settings, as the list is
        // not read again until "Beenden".
        for (const QString& nummer : e.verschoben) lzVerschoben.insert(nummer);
        // Errors count here too: a run that failed before it found an order goes to
        // ErgebnisMelden, where its error is shown.
        if (e.gefunden == 0 && e.fehler.isEmpty())
            // nothing met the criteria: say so rather than count nothing
            vcl::MsgBox(QStringLiteral("Es wurden keine Aufträge zum Archivieren gefunden.\r\r") +
                            QStringLiteral("Kein Auftrag der Auftragsliste entspricht den Kriterien:\r\r") +
                            QStringLiteral("Datum von \t: ") + frm2_edDatum1->Text() + QStringLiteral("\r") +
                            QStringLiteral("Datum bis \t: ") + frm2_edDatum2->Text() + QStringLiteral("\r") +
                            QStringLiteral("Statustext   \t: ") + v.status,
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        else
            ErgebnisMelden(e, v.protokollieren);
    }
    frm2_edInfo->setText(QStringLiteral("Aktuell geprüfter Auftrag"));
    Steuerung(true);
}

// Reads the position from the same section of the ini file that PositionSchreiben writes.
void ArchivDialog::PositionLesen() { form.move(DialogPosition(f.zIniDatei, kArchivAbschnitt)); }

void ArchivDialog::PositionSchreiben() { DialogPositionSchreiben(f.zIniDatei, kArchivAbschnitt, form); }

// The menu with the preset ranges belongs to the main form and is looked up by name; without it
// the click does nothing. Its Tag has to be set before it opens.
void ArchivDialog::frm2_imgAuswahlClick(QObject*) {
    if (auto* pop = f.findChild<vcl::TPopupMenu*>(QStringLiteral("frm1_popAuswahl"))) {
        pop->Tag = 2;
        pop->Popup(QCursor::pos().x(), QCursor::pos().y());
    }
}

// Opens the shared calendar for the date field numbered by ziel, 1 or 2. Showing it does not wait
// for a choice, so the target is kept in iKalenderTag until frm2_kalKalenderClick takes the date
// over.
void ArchivDialog::KalenderZeigen(int ziel) {
    try {
        QDate d;
        // The calendar starts at the first date for either field, or at today when that cannot be
        // read.
        if (!vcl::TryStrToDate(frm2_edDatum1->Text(), d)) d = vcl::Now().date();
        // Both symbols are locked while the calendar is open, so the target cannot change before a
        // day is picked; the pick unlocks them.
        frm2_imgKalender1->setEnabled(false);
        frm2_imgKalender2->setEnabled(false);
        iKalenderTag = ziel;
        frm2_kalKalender->setMinimumDate(QDate(2000, 1, 1));
        frm2_kalKalender->setSelectedDate(d);
        frm2_kalKalender->show();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm2::frm2_imgKalender1Click()"), vcl::mbOK);
    }
}

void ArchivDialog::frm2_imgKalender1Click(QObject*) { KalenderZeigen(1); }
void ArchivDialog::frm2_imgKalender2Click(QObject*) { KalenderZeigen(2); }

// Finishes what KalenderZeigen began: writes the picked day into the remembered field, puts the
// range in order and closes the calendar.
void ArchivDialog::frm2_kalKalenderClick(QObject*) {
    try {
        const QString datum = frm2_kalKalender->selectedDate().toString(kFormat);
        if (iKalenderTag == 2) frm2_edDatum2->setText(datum);
        else frm2_edDatum1->setText(datum);
        QDate von, bis;
        // The range must not run backwards. Picking 10.05.2009 as the start with 01.01.2009 as the
        // end moves the end to 10.05.2009, and an end picked before the start is pulled up to it.
        // If either field cannot be read, both stay as they are.
        if (vcl::TryStrToDate(frm2_edDatum1->Text(), von) && vcl::TryStrToDate(frm2_edDatum2->Text(), bis) && bis < von)
            frm2_edDatum2->setText(frm2_edDatum1->Text());
        iKalenderTag = 0;
        frm2_imgKalender1->setEnabled(true);
        frm2_imgKalender2->setEnabled(true);
        frm2_kalKalender->hide();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm2::frm2_kalKalenderClick()"), vcl::mbOK);
    }
}

// Reads the main list again before closing, but just when orders were moved, since that is when it
// shows rows that are gone.
void ArchivDialog::frm2_btnBeendenClick(QObject*) {
    const int tag = frm2_btnBeenden->takeTag();
    if (tag == 1) f.frm1_btn1_AktuellClick(nullptr);
    form.Close();
}

// Ties the dialog to its menu entry and enables it; a main form without that entry is left as it
// is. The handler keeps a reference to f, so f has to outlive the entry.
void ArchivMenueVerbinden(TForm1& f) {
    auto* item = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuswertung_Archiv"));
    if (!item) return;
    item->setEnabled(true);
    item->OnClick = [&f](QObject*) {
        // Form2 is tested at the click and not when the entry is tied, so it may be created in
        // between.
        if (!Form2 || !common::Sicherheit(1, 51)) return;
        ArchivDialog* d = ArchivDialog::Von(*Form2);
        // Created once and owned by Form2; later clicks find it through Von, which is why the
        // dates and lzVerschoben outlast a closed dialog.
        if (!d) d = new ArchivDialog(f, *Form2);
        // The order matters: contents and position have to be ready before ShowModal, which blocks
        // until the dialog closes.
        d->Vorbereiten();
        d->PositionLesen();
        Form2->Tag = 1;
        Form2->ShowModal();
        // After the modal run, so the place the user moved the window to is the one stored.
        d->PositionSchreiben();
        if (auto* leiste = f.findComponent<QWidget>(QStringLiteral("frm1_tlbSymbole"))) leiste->update();
        f.frm1_stbStatus->update();
    };
}

}  // namespace kortavel
