// The options page of the configuration dialog: the option tree from
// Optionen_TK4.dat, the editor that suits the selected option and storing it.

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "common/dateipipe.h"
#include "common/optionsseite.h"
#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/optionen_tk4.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

using common::OptionsArt;

// Marks the tree's headings and the inputs that are meant to be filled by a picker instead of by
// typing.
const int kHellblau = vcl::RGB(238, 238, 254);
const QString kKeineOption = QStringLiteral("<keine Option ausgewählt>");
const QString kBitteWaehlen =
    QStringLiteral("Bitte wählen Sie in der Optionenliste einen gültigen Optionseintrag aus.");

vcl::TImage* OptionenBild(QWidget* parent, const char* name, QStyle::StandardPixmap symbol, const QString& hint) {
    return common::SeitenBild(parent, name, symbol, hint, 20);
}

// Maps a type number from the options file to the kind of editor. The page decides by this kind
// and not by the number, so several types can share an editor.
OptionsArt Art(int typ) { return OptionsTypenTK4().value(typ).art; }

}  // namespace

// Builds the page in a fixed order: tree and pictures on the left, title, editors and information
// on the right, then the start state, and the handlers last. The widgets are thus all in place
// before a handler can run.
void TForm3::OptionenSeiteAnlegen() {
    // The layout is installed on the page and belongs to it; the inner layouts pass to their outer
    // one with addLayout, so none of them is deleted by hand.
    auto* seite = new QHBoxLayout(frm3_tabK_Optionen);
    seite->setContentsMargins(6, 6, 6, 6);

    auto* links = new QVBoxLayout;
    auto* bilder = new QHBoxLayout;
    frm3_imgK_Aufklappen = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Aufklappen", QStyle::SP_ArrowDown,
                                        QStringLiteral("Alle Themen werden aufgeklappt (angezeigt)"));
    frm3_imgK_Zuklappen = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Zuklappen", QStyle::SP_ArrowUp,
                                       QStringLiteral("Alle Themen werden zugeklappt (verborgen)"));
    frm3_imgK_Uebersicht = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Uebersicht", QStyle::SP_FileDialogDetailedView,
                                        QStringLiteral("Optionsübersicht"));
    bilder->addWidget(frm3_imgK_Aufklappen);
    bilder->addWidget(frm3_imgK_Zuklappen);
    bilder->addWidget(frm3_imgK_Uebersicht);
    bilder->addStretch(1);
    links->addLayout(bilder);
    frm3_trvK_Optionen = Neu<vcl::TTreeView>(frm3_tabK_Optionen, "frm3_trvK_Optionen");
    frm3_trvK_Optionen->setMinimumWidth(280);
    links->addWidget(frm3_trvK_Optionen, 1);
    seite->addLayout(links, 2);

    auto* rechts = new QVBoxLayout;
    frm3_lblK_Optionen_Oben = Neu<vcl::TLabel>(frm3_tabK_Optionen, "frm3_lblK_Optionen_Oben");
    frm3_lblK_Optionen_Oben->setCaption(kKeineOption);
    rechts->addWidget(frm3_lblK_Optionen_Oben);
    // The editors for all kinds share this row. Hidden widgets take no room in a Qt layout, so the
    // one that OptionsEditorZeigen shows gets the width.
    auto* editor = new QHBoxLayout;
    frm3_edK_Optionen_Eingabe = Neu<vcl::TEdit>(frm3_tabK_Optionen, "frm3_edK_Optionen_Eingabe");
    frm3_chkK_Optionen_Eingabe = Neu<vcl::TCheckBox>(frm3_tabK_Optionen, "frm3_chkK_Optionen_Eingabe");
    // Created directly because the style is passed to the constructor, hence the name is set by
    // hand in the next line.
    frm3_cbK_Optionen_Eingabe = new vcl::TComboBox(frm3_tabK_Optionen, vcl::csDropDown);
    frm3_cbK_Optionen_Eingabe->setName(QStringLiteral("frm3_cbK_Optionen_Eingabe"));
    frm3_cbK_Optionen_Eingabe->setDropDownCount(25);
    frm3_imgK_Optionen_Program = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Optionen_Program", QStyle::SP_FileIcon,
                                              QStringLiteral("Programm auswählen"));
    frm3_imgK_Optionen_Ordner = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Optionen_Ordner", QStyle::SP_DirOpenIcon,
                                             QStringLiteral("Ordner auswählen"));
    frm3_imgK_Mitarbeiter = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Mitarbeiter", QStyle::SP_DialogYesButton,
                                         QStringLiteral("Mitarbeiter auswählen"));
    frm3_imgK_Optionen_Schere = OptionenBild(frm3_tabK_Optionen, "frm3_imgK_Optionen_Schere",
                                             QStyle::SP_DialogResetButton, QStringLiteral("Aktuelle Angabe löschen"));
    editor->addWidget(frm3_edK_Optionen_Eingabe, 1);
    editor->addWidget(frm3_chkK_Optionen_Eingabe, 1);
    editor->addWidget(frm3_cbK_Optionen_Eingabe, 1);
    editor->addWidget(frm3_imgK_Optionen_Program);
    editor->addWidget(frm3_imgK_Optionen_Ordner);
    editor->addWidget(frm3_imgK_Mitarbeiter);
    editor->addWidget(frm3_imgK_Optionen_Schere);
    rechts->addLayout(editor);
    frm3_lblK_Optionen_Info = Neu<vcl::TLabel>(frm3_tabK_Optionen, "frm3_lblK_Optionen_Info");
    frm3_lblK_Optionen_Info->setWordWrap(true);
    frm3_lblK_Optionen_Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frm3_lblK_Optionen_Info->setCaption(kBitteWaehlen);
    rechts->addWidget(frm3_lblK_Optionen_Info, 1);
    auto* knoepfe = new QHBoxLayout;
    frm3_lblK_Ermitteln = Neu<vcl::TLabel>(frm3_tabK_Optionen, "frm3_lblK_Ermitteln");
    frm3_btnK_Optionen_Aktuell = Neu<vcl::TButton>(frm3_tabK_Optionen, "frm3_btnK_Optionen_Aktuell");
    frm3_btnK_Optionen_Aktuell->setCaption(QStringLiteral("Aktualisieren"));
    frm3_btnK_Optionen_OK = Neu<vcl::TButton>(frm3_tabK_Optionen, "frm3_btnK_Optionen_OK");
    frm3_btnK_Optionen_OK->setCaption(QStringLiteral("Option &eintragen"));
    // Stays off until an option is selected or an input changes.
    frm3_btnK_Optionen_OK->setEnabled(false);
    knoepfe->addWidget(frm3_lblK_Ermitteln, 1);
    knoepfe->addWidget(frm3_btnK_Optionen_Aktuell);
    knoepfe->addWidget(frm3_btnK_Optionen_OK);
    rechts->addLayout(knoepfe);
    seite->addLayout(rechts, 3);

    // reload and value lookup are debugging aids
    frm3_btnK_Optionen_Aktuell->hide();
    frm3_lblK_Ermitteln->hide();
    // employee options are picked in the employee dialog, which writes into the input field
    frm3_imgK_Mitarbeiter->hide();
    // The Tag holds the type of the selected option, set by frm3_trvK_OptionenChange. The text
    // before and after the dialog is compared so that leaving it without a new choice does not
    // enable storing.
    frm3_imgK_Mitarbeiter->OnClick = [this](QObject*) {
        const QString vorher = frm3_edK_Optionen_Eingabe->Text();
        MitarbeiterFuerOption(frm3_edK_Optionen_Eingabe, frm3_imgK_Mitarbeiter->Tag);
        if (frm3_edK_Optionen_Eingabe->Text() != vorher) frm3_btnK_Optionen_OK->setEnabled(true);
    };
    OptionsEditorZeigen(0, false);  // nothing selected yet

    // Connected only now, so the captions and states set above do not run these handlers on a
    // half-built page.
    frm3_trvK_Optionen->OnChange = vcl::method(this, &TForm3::frm3_trvK_OptionenChange);
    frm3_btnK_Optionen_OK->OnClick = vcl::method(this, &TForm3::frm3_btnK_Optionen_OKClick);
    frm3_btnK_Optionen_Aktuell->OnClick = vcl::method(this, &TForm3::frm3_btnK_Optionen_AktuellClick);
    frm3_edK_Optionen_Eingabe->OnChange = vcl::method(this, &TForm3::frm3_edK_Optionen_EingabeChange);
    frm3_cbK_Optionen_Eingabe->OnChange = vcl::method(this, &TForm3::frm3_cbK_Optionen_EingabeClick);
    frm3_chkK_Optionen_Eingabe->OnClick = vcl::method(this, &TForm3::frm3_cbK_Optionen_EingabeClick);
    frm3_lblK_Ermitteln->OnClick = vcl::method(this, &TForm3::frm3_lblK_ErmittelnClick);
    frm3_imgK_Aufklappen->OnClick = vcl::method(this, &TForm3::frm3_imgK_AufklappenClick);
    frm3_imgK_Zuklappen->OnClick = vcl::method(this, &TForm3::frm3_imgK_ZuklappenClick);
    frm3_imgK_Uebersicht->OnClick = vcl::method(this, &TForm3::frm3_imgK_UebersichtClick);
    frm3_imgK_Optionen_Ordner->OnClick = vcl::method(this, &TForm3::frm3_imgK_Optionen_OrdnerClick);
    frm3_imgK_Optionen_Program->OnClick = vcl::method(this, &TForm3::frm3_imgK_Optionen_ProgramClick);
    frm3_imgK_Optionen_Schere->OnClick = vcl::method(this, &TForm3::frm3_imgK_Optionen_SchereClick);
}

// The memo is a copy of all option lines and does not follow lzOptionen by itself, so this has to
// run after each load and each store.
void TForm3::OptionenMemoFuellen() { frm3_memK_Optionen_Daten->setLines(lzOptionen.Zeilen()); }

// Reads the options file anew, lets lzOptionen build its lines with the current values, and then
// fills tree and memo from it. The order matters, as both show what Aufbauen has produced.
void TForm3::frm3_btnK_Optionen_AktuellClick(QObject* Sender) {
    (void)Sender;
    if (!Form1) return;
    try {
        const QString datei = vcl::findFileCaseInsensitive(Form1->zKonfigPfad, kOptionenDatei);
        // a file that is missing or cannot be read leaves tree and memo as they are
        if (!QFile::exists(datei) || !lzOptionen.Laden(datei)) {
            vcl::MsgBox("Kann Optionsdatei nicht laden!?\r\r=> " + datei, QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        frm3_trvK_Optionen->Clear();
        QString fehler;
        // For each number asked for, the hidden label serves as parameter and result: the number
        // goes into its Tag, the click handler looks up the value, and the Caption brings it back.
        // For option 12 the Tag is 12 and the Caption ends up as OptionWertTK4's answer for 12.
        const bool vollstaendig = lzOptionen.Aufbauen(
            [this](int nummer) {
                frm3_lblK_Ermitteln->Tag = nummer;
                frm3_lblK_ErmittelnClick(frm3_lblK_Ermitteln);
                return frm3_lblK_Ermitteln->Caption();
            },
            &fehler);
        const QFont fett(QStringLiteral("Arial"), 8);
        common::OptionsBaumFuellen(frm3_trvK_Optionen, lzOptionen, [&fett](vcl::TTreeNode* ueberschrift) {
            // headings stand out in blue on pale blue
            ueberschrift->setBackground(0, vcl::toQColor(kHellblau));
            ueberschrift->setForeground(0, vcl::toQColor(vcl::RGB(0, 0, 255)));
            ueberschrift->setFont(0, fett);
        });
        OptionenMemoFuellen();
        SeiteAktualisiert(frm3_tabK_Optionen);
        // Thrown only after tree and memo are filled, so an incomplete build still shows what
        // there is, and the message takes the same path as other errors.
        if (!vollstaendig) throw std::runtime_error(fehler.toStdString());
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_btnK_Optionen_AktuellClick", e);
    }
}

// Expects the option number in the label's Tag and leaves the value in its Caption, which is empty
// without a main window. The loader above relies on this exchange.
void TForm3::frm3_lblK_ErmittelnClick(QObject* Sender) {
    (void)Sender;
    const int nummer = frm3_lblK_Ermitteln->takeTag();
    frm3_lblK_Ermitteln->setCaption(Form1 ? OptionWertTK4(*Form1, nummer) : QString());
}

// Shows the editor and pictures that fit the type and hides the rest. It sets no values; these are
// filled in by frm3_trvK_OptionenChange beforehand.
void TForm3::OptionsEditorZeigen(int typ, bool administrator) {
    // type 0 (nothing selected) and unknown types have no editor
    const OptionsArt a = Art(typ);
    const bool edit = a == OptionsArt::Text || a == OptionsArt::Programm || a == OptionsArt::Ordner ||
                      a == OptionsArt::Mitarbeiter;
    frm3_edK_Optionen_Eingabe->setVisible(edit);
    // Plain text can be typed by anyone. Program, folder and employee values can be typed by an
    // administrator only; others have to use the picture beside the field.
    frm3_edK_Optionen_Eingabe->setReadOnly(!(a == OptionsArt::Text || administrator));
    frm3_edK_Optionen_Eingabe->setColor(a == OptionsArt::Text ? vcl::clWindow : kHellblau);
    frm3_chkK_Optionen_Eingabe->setVisible(a == OptionsArt::Schalter);
    frm3_cbK_Optionen_Eingabe->setVisible(a == OptionsArt::Zahlen || a == OptionsArt::Auswahl ||
                                          a == OptionsArt::Frei);
    frm3_imgK_Optionen_Program->setVisible(a == OptionsArt::Programm);
    frm3_imgK_Optionen_Ordner->setVisible(a == OptionsArt::Ordner);
    frm3_imgK_Mitarbeiter->setVisible(a == OptionsArt::Mitarbeiter);
    frm3_imgK_Optionen_Schere->setVisible(a == OptionsArt::Text || a == OptionsArt::Programm ||
                                          a == OptionsArt::Ordner || a == OptionsArt::Zahlen);
}

// Takes the selected option's line from lzOptionen, fills the matching editor and then sets
// visibility, texts and hints. The tree's hint is more than a help text: it carries the full line,
// from which frm3_btnK_Optionen_OKClick reads number and type.
void TForm3::frm3_trvK_OptionenChange(QObject* Sender) {
    (void)Sender;
    try {
        // This answer only decides whether picker fields accept typing; storing is checked
        // separately in frm3_btnK_Optionen_OKClick.
        const bool administrator = common::Sicherheit(0, 1);
        // These start values are what the page shows when no option is selected, for instance with
        // an empty selection.
        QString info = kBitteWaehlen, titel = kKeineOption, zeile, wert;
        int typ = 0;
        // Needed for the Frei kind above all, which sets no items of its own and would otherwise
        // offer those of the option before.
        frm3_cbK_Optionen_Eingabe->Clear();

        int index = -1;
        const int nummer = common::GewaehlteOption(frm3_trvK_Optionen->Selected(), lzOptionen, index);
        common::OptionsZeile o;
        if (nummer > 0) {
            zeile = lzOptionen.Zeile(index);
            o = common::OptionsZeile::Lesen(zeile);
            titel = o.titel;
            info = o.info;
            wert = o.wert;
            const OptionsArt a = Art(o.typ);
            typ = o.typ;
            switch (a) {
            case OptionsArt::Text:
            case OptionsArt::Programm:
            case OptionsArt::Ordner:
            case OptionsArt::Mitarbeiter:
                frm3_edK_Optionen_Eingabe->setText(wert);
                // Tells the employee picker which type of option it is choosing for.
                if (a == OptionsArt::Mitarbeiter) frm3_imgK_Mitarbeiter->Tag = o.typ;
                break;
            case OptionsArt::Schalter:
                frm3_chkK_Optionen_Eingabe->setChecked(common::OptionsSchalter(wert, false));
                break;
            case OptionsArt::Zahlen:
                // A number can only be picked from the list, while the Auswahl and Frei kinds
                // below switch to a style that also takes typed text.
                frm3_cbK_Optionen_Eingabe->setStyle(vcl::csDropDownList);
                frm3_cbK_Optionen_Eingabe->setItems(common::OptionsZahlen(o));
                // Looks for the displayed form of the value, not the raw one, since the list has
                // to hold the same text for a match.
                frm3_cbK_Optionen_Eingabe->setItemIndex(
                    frm3_cbK_Optionen_Eingabe->IndexOf(common::OptionsAnzeige(OptionsTypenTK4(), o)));
                break;
            case OptionsArt::Auswahl:
            case OptionsArt::Frei:
                frm3_cbK_Optionen_Eingabe->setStyle(vcl::csDropDown);
                // The only difference between the two kinds: Auswahl offers suggestions, Frei
                // starts with an empty list.
                if (a == OptionsArt::Auswahl) frm3_cbK_Optionen_Eingabe->setItems(common::OptionsAuswahl(o));
                frm3_cbK_Optionen_Eingabe->setText(common::OptionsAnzeige(OptionsTypenTK4(), o));
                break;
            case OptionsArt::Keine:
                break;
            case OptionsArt::FalscherTyp:
                vcl::MsgBox(QStringLiteral("Falscher Typ!"), QStringLiteral("Information"),
                            vcl::mbOK | vcl::mbIconWarning);
                break;
            }
        }
        OptionsEditorZeigen(typ, administrator);
        // A switch has its title beside the box, so the label above shows just "Option:"; for the
        // other kinds the label carries the title and the box has no caption.
        const bool schalter = nummer > 0 && Art(o.typ) == OptionsArt::Schalter;
        const bool verfuegbar = !OptionNichtVerfuegbarTK4(nummer);
        if (!verfuegbar) {
            // An unavailable switch is shown as off whatever its stored value, and the reason is
            // put in front of its normal description.
            frm3_chkK_Optionen_Eingabe->setChecked(false);
            info = kOptionNichtVerfuegbar + QStringLiteral("\r\r") + info;
        }
        frm3_chkK_Optionen_Eingabe->setEnabled(verfuegbar);
        frm3_chkK_Optionen_Eingabe->setCaption(schalter ? titel : QString());
        frm3_lblK_Optionen_Oben->setCaption(schalter ? QStringLiteral("Option:") : titel);
        frm3_lblK_Optionen_Info->setCaption(info);
        // With no option selected zeile is empty, which also removes the line of the option
        // selected before, so that it cannot be stored by mistake.
        frm3_trvK_Optionen->setHint(zeile);
        frm3_edK_Optionen_Eingabe->setHint(wert);
        frm3_cbK_Optionen_Eingabe->setHint(wert);
        // Has to stay behind the filling of the editors: their change handlers enable the button,
        // and this line sets the state that counts for the new selection.
        frm3_btnK_Optionen_OK->setEnabled(nummer > 0 && verfuegbar);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_trvK_OptionenChange", e);
    }
}

void TForm3::frm3_edK_Optionen_EingabeChange(QObject* Sender) {
    (void)Sender;
    frm3_btnK_Optionen_OK->setEnabled(true);
}

// Shared by the combo box and the check box, whose change and click events both mean that there is
// something to store.
void TForm3::frm3_cbK_Optionen_EingabeClick(QObject* Sender) {
    (void)Sender;
    frm3_btnK_Optionen_OK->setEnabled(true);
}

// Stores the input for the option named in the tree's hint. The steps are right, option, input,
// storing, refreshing the shown line and finally the messages, and each refusal ends the method
// before the next step.
void TForm3::frm3_btnK_Optionen_OKClick(QObject* Sender) {
    (void)Sender;
    if (!Form1) return;
    try {
        // Number 4 is "Optionen" in RechteListe.
        if (!common::Sicherheit(1, 4)) return;
        int nummer = 0, typ = 0;
        if (!common::OptionsKopf(frm3_trvK_Optionen->Hint(), nummer, typ)) return;
        // The kind decides which of the three editors the value is read from, so it has to come
        // from the same line that chose the visible editor.
        const QString eingabe = common::OptionsEingabe(Art(typ), frm3_edK_Optionen_Eingabe, frm3_chkK_Optionen_Eingabe,
                                                       frm3_cbK_Optionen_Eingabe);

        // The result answers three questions, checked in this order: was the value accepted, was
        // the file written, is a restart needed. With a write error the restart note is left out.
        const OptionsErgebnis e = OptionSpeichernTK4(lzOptionen, *Form1, nummer, eingabe);
        if (!e.angenommen) {
            // the input stays on screen to be corrected
            vcl::MsgBox("Der Wert \"" + eingabe + "\" kann für diese Option nicht eingetragen werden.",
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // Looked up again by number to get the line as it stands after storing. Without this the
        // hint would keep the old value until the next selection.
        const int index = lzOptionen.Suchen(nummer);
        if (index >= 0) frm3_trvK_Optionen->setHint(lzOptionen.Zeile(index));
        // Taken from the line and not from eingabe, so the hints show the value as it is held
        // there.
        const QString wert = common::OptionsZeile::Lesen(frm3_trvK_Optionen->Hint()).wert;
        frm3_edK_Optionen_Eingabe->setHint(wert);
        frm3_cbK_Optionen_Eingabe->setHint(wert);
        OptionenMemoFuellen();
        if (!e.fehler.isEmpty()) {
            // the setting is in effect, but the shared file did not take it: say so, keep the input
            vcl::MsgBox("Die Optionsdatei konnte nicht geschrieben werden.\r\r" + e.fehler,
                        QStringLiteral("TForm3::frm3_btnK_Optionen_OKClick()"), vcl::mbOK | vcl::mbIconError);
            return;
        }
        if (e.neustart)
            vcl::MsgBox("Bitte starten Sie " + Form1->zProgramm + " neu,\rdamit die Änderung wirksam wird.",
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
        // Reached only when everything was stored. After a refusal or a write error the button
        // stays enabled, so the same input can be sent again.
        frm3_btnK_Optionen_OK->setEnabled(false);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_btnK_Optionen_OKClick", e);
    }
}

}  // namespace kortavel
