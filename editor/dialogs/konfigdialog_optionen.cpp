// The configuration dialog's options page: the option tree from
// Optionen_Pelsamo.dat, the input that suits the selected option's type and
// storing it into the file and the main window's member. Also the dialog's
// showing (page, option group, bounds) and closing.

#include "editor/dialogs/konfigdialog.h"
#include "editor/dialogs/optionen_pelsamo.h"

#include "common/hilfe.h"
#include "common/optionsseite.h"
#include "common/pfadpruefen.h"
#include "editor/app/hauptfenster.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/services.h"

#include <QFile>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

namespace pelsamo {

namespace {

using common::OptionsArt;

const int kOptionenLavendel = vcl::RGB(238, 238, 254);
const QString kKeineOption = QStringLiteral("<keine Option ausgewählt>");
const QString kBitteWaehlen =
    QStringLiteral("Bitte wählen Sie in der Optionenliste einen gültigen Optionseintrag aus.");
// FormShow reads the window bounds under this key and FormClose writes them, so both must use the
// same one.
const QString kKonfig = QStringLiteral("Konfig");

// value() answers a typ missing from the table with a default-built entry, so callers need not
// check the number first.
OptionsArt Art(int typ) { return OptionsTypenPelsamo().value(typ).art; }

}  // namespace

// Called once from the constructor, after the base class has created frm3_tabK_Optionen, which
// takes the layout. Handlers are attached at the end, so setting captions and states while
// building cannot run them.
void TForm3::OptionenSeiteAnlegen() {
    auto* seite = new QHBoxLayout(frm3_tabK_Optionen);
    seite->setContentsMargins(6, 6, 6, 6);
    auto bild = [this](const char* name, QStyle::StandardPixmap s, const char* hint) {
        return common::SeitenBild(frm3_tabK_Optionen, name, s, QString::fromUtf8(hint), 20);
    };

    auto* links = new QVBoxLayout;
    auto* bilder = new QHBoxLayout;
    frm3_imgK_Aufklappen = bild("frm3_imgK_Aufklappen", QStyle::SP_ArrowDown, "Alle Themen werden aufgeklappt (angezeigt)");
    frm3_imgK_Zuklappen = bild("frm3_imgK_Zuklappen", QStyle::SP_ArrowUp, "Alle Themen werden zugeklappt (verborgen)");
    frm3_img1_Hilfe = bild("frm3_img1_Hilfe", QStyle::SP_DialogHelpButton, "Online Hilfe");
    bilder->addWidget(frm3_imgK_Aufklappen);
    bilder->addWidget(frm3_imgK_Zuklappen);
    bilder->addStretch(1);
    bilder->addWidget(frm3_img1_Hilfe);
    links->addLayout(bilder);
    frm3_trvK_Optionen = new vcl::TTreeView(frm3_tabK_Optionen);
    frm3_trvK_Optionen->setObjectName(QStringLiteral("frm3_trvK_Optionen"));
    frm3_trvK_Optionen->setMinimumWidth(280);
    links->addWidget(frm3_trvK_Optionen, 1);
    seite->addLayout(links, 2);

    auto* rechts = new QVBoxLayout;
    frm3_lblK_Optionen_Oben = new vcl::TLabel(frm3_tabK_Optionen);
    frm3_lblK_Optionen_Oben->setObjectName(QStringLiteral("frm3_lblK_Optionen_Oben"));
    rechts->addWidget(frm3_lblK_Optionen_Oben);
    // The inputs and their icons share one row. OptionsEditorZeigen hides those that do not suit
    // the option, and the layout gives hidden widgets no space.
    auto* eingabe = new QHBoxLayout;
    frm3_edK_Optionen_Eingabe = new vcl::TEdit(frm3_tabK_Optionen);
    frm3_edK_Optionen_Eingabe->setObjectName(QStringLiteral("frm3_edK_Optionen_Eingabe"));
    frm3_chkK_Optionen_Eingabe = new vcl::TCheckBox(frm3_tabK_Optionen);
    frm3_chkK_Optionen_Eingabe->setObjectName(QStringLiteral("frm3_chkK_Optionen_Eingabe"));
    frm3_cbK_Optionen_Eingabe = new vcl::TComboBox(frm3_tabK_Optionen, vcl::csDropDown);
    frm3_cbK_Optionen_Eingabe->setObjectName(QStringLiteral("frm3_cbK_Optionen_Eingabe"));
    frm3_cbK_Optionen_Eingabe->setDropDownCount(25);
    frm3_imgK_Optionen_Program = bild("frm3_imgK_Optionen_Program", QStyle::SP_FileIcon, "Programm auswählen");
    frm3_imgK_Optionen_Ordner = bild("frm3_imgK_Optionen_Ordner", QStyle::SP_DirOpenIcon, "Ordner auswählen");
    frm3_imgK_Optionen_Schere =
        bild("frm3_imgK_Optionen_Schere", QStyle::SP_DialogResetButton, "Aktuelle Angabe löschen");
    eingabe->addWidget(frm3_edK_Optionen_Eingabe, 1);
    eingabe->addWidget(frm3_chkK_Optionen_Eingabe, 1);
    eingabe->addWidget(frm3_cbK_Optionen_Eingabe, 1);
    eingabe->addWidget(frm3_imgK_Optionen_Program);
    eingabe->addWidget(frm3_imgK_Optionen_Ordner);
    eingabe->addWidget(frm3_imgK_Optionen_Schere);
    rechts->addLayout(eingabe);
    frm3_lblK_Optionen_Info = new vcl::TLabel(frm3_tabK_Optionen);
    frm3_lblK_Optionen_Info->setObjectName(QStringLiteral("frm3_lblK_Optionen_Info"));
    frm3_lblK_Optionen_Info->setWordWrap(true);
    frm3_lblK_Optionen_Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rechts->addWidget(frm3_lblK_Optionen_Info, 1);
    auto* knoepfe = new QHBoxLayout;
    frm3_btnK_Optionen_Aktuell = new vcl::TButton(frm3_tabK_Optionen);
    frm3_btnK_Optionen_Aktuell->setObjectName(QStringLiteral("frm3_btnK_Optionen_Aktuell"));
    frm3_btnK_Optionen_Aktuell->setCaption(QStringLiteral("Akt."));
    // Stays hidden; FormShow calls its handler directly.
    frm3_btnK_Optionen_Aktuell->setVisible(false);
    frm3_btnK_Optionen_OK = new vcl::TButton(frm3_tabK_Optionen);
    frm3_btnK_Optionen_OK->setObjectName(QStringLiteral("frm3_btnK_Optionen_OK"));
    frm3_btnK_Optionen_OK->setCaption(QStringLiteral("Option &eintragen"));
    frm3_btnK_Optionen_OK->setEnabled(false);
    knoepfe->addStretch(1);
    knoepfe->addWidget(frm3_btnK_Optionen_Aktuell);
    knoepfe->addWidget(frm3_btnK_Optionen_OK);
    rechts->addLayout(knoepfe);
    seite->addLayout(rechts, 3);

    // Belongs to the dialog and sits in no layout: it holds the list's lines as text, refreshed
    // after a reload and after an accepted input.
    frm3_memK_Optionen_Daten = new vcl::TMemo(this);
    frm3_memK_Optionen_Daten->setObjectName(QStringLiteral("frm3_memK_Optionen_Daten"));
    frm3_memK_Optionen_Daten->setVisible(false);

    frm3_lblK_Optionen_Oben->setCaption(kKeineOption);
    frm3_lblK_Optionen_Info->setCaption(kBitteWaehlen);
    OptionsEditorZeigen(0);

    frm3_trvK_Optionen->OnChange = vcl::method(this, &TForm3::frm3_trvK_OptionenChange);
    frm3_btnK_Optionen_OK->OnClick = vcl::method(this, &TForm3::frm3_btnK_Optionen_OKClick);
    frm3_btnK_Optionen_Aktuell->OnClick = vcl::method(this, &TForm3::frm3_btnK_Optionen_AktuellClick);
    // Shared by the three inputs: storing an option switches the button off, and the next change
    // switches it on again.
    auto freigeben = [this](QObject*) { frm3_btnK_Optionen_OK->setEnabled(true); };
    frm3_chkK_Optionen_Eingabe->OnClick = freigeben;
    frm3_cbK_Optionen_Eingabe->OnChange = freigeben;
    frm3_edK_Optionen_Eingabe->OnChange = freigeben;
    frm3_imgK_Aufklappen->OnClick = [this](QObject*) { frm3_trvK_Optionen->FullExpand(); };
    frm3_imgK_Zuklappen->OnClick = [this](QObject*) { frm3_trvK_Optionen->FullCollapse(); };
    frm3_imgK_Optionen_Schere->OnClick = vcl::method(this, &TForm3::frm3_imgK_Optionen_SchereClick);
    frm3_imgK_Optionen_Ordner->OnClick = vcl::method(this, &TForm3::frm3_imgK_Optionen_OrdnerClick);
    frm3_imgK_Optionen_Program->OnClick = vcl::method(this, &TForm3::frm3_imgK_Optionen_ProgramClick);
    frm3_img1_Hilfe->OnClick = [this](QObject*) {
        common::HilfeFunktion(1, 0,
                              frm3_tabK_Konfig->ActivePageIndex() == 1
                                  ? QStringLiteral("Dialog Konfiguration - Benutzer")
                                  : QStringLiteral("Dialog Konfiguration - Optionen"));
    };
    // the dialog's tabs are painted like the main window's
    frm3_tabK_Konfig->OnDrawTab = [this](int i, QPainter* p, const QRect& r, bool aktiv) {
        if (Form1) Form1->frm1_tabReiterDrawTab(frm3_tabK_Konfig, i, p, r, aktiv);
    };
}

// Shows the input for the art of typ and hides the others. Text gets a writable field with the
// clear icon; Ordner gets the same field read-only and lavender plus the folder icon, so its path
// comes from the picker. Schalter shows the check box alone, Zahlen the combo box alone, Frei the
// combo box with the clear icon.
void TForm3::OptionsEditorZeigen(int typ) {
    const OptionsArt a = Art(typ);
    const bool edit = a == OptionsArt::Text || a == OptionsArt::Programm || a == OptionsArt::Ordner;
    frm3_edK_Optionen_Eingabe->setVisible(edit);
    frm3_edK_Optionen_Eingabe->setReadOnly(a != OptionsArt::Text);
    frm3_edK_Optionen_Eingabe->setColor(a == OptionsArt::Text ? vcl::clWindow : kOptionenLavendel);
    frm3_chkK_Optionen_Eingabe->setVisible(a == OptionsArt::Schalter);
    frm3_cbK_Optionen_Eingabe->setVisible(a == OptionsArt::Zahlen || a == OptionsArt::Frei);
    frm3_imgK_Optionen_Program->setVisible(a == OptionsArt::Programm);
    frm3_imgK_Optionen_Ordner->setVisible(a == OptionsArt::Ordner);
    frm3_imgK_Optionen_Schere->setVisible(edit || a == OptionsArt::Frei);
}

// Laden reads the file into lzOptionen, then Aufbauen works through it with a callback that looks
// up the main window's value for an option number. Tree and memo are filled from the result.
void TForm3::frm3_btnK_Optionen_AktuellClick(QObject*) {
    if (!Form1) return;
    try {
        const QString datei = zOptionenDatei;
        // a missing or unreadable file leaves tree and memo as they were
        if (datei.isEmpty() || !QFile::exists(datei) || !lzOptionen.Laden(datei)) {
            vcl::MsgBox("Kann Optionsdatei nicht laden!?\r\r=> " + datei, QStringLiteral("Information"),
                        vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        frm3_trvK_Optionen->Clear();
        QString fehler;
        const bool vollstaendig =
            lzOptionen.Aufbauen([](int nummer) { return OptionWertPelsamo(*Form1, nummer); }, &fehler);
        common::OptionsBaumFuellen(frm3_trvK_Optionen, lzOptionen);
        frm3_memK_Optionen_Daten->setLines(lzOptionen.Zeilen());
        // Thrown last, so that an incomplete list still reaches the tree and the memo before the
        // error is reported.
        if (!vollstaendig) throw std::runtime_error(fehler.toStdString());
    } catch (const std::exception& e) {
        // Qt does not support exceptions that leave a handler called from its event loop, so they
        // end here as a report.
        common::OptionsFehler("frm3_btnK_Optionen_AktuellClick", e);
    }
}

// Carries the selected option's line from lzOptionen into the widgets. The stored wert goes into
// the input that fits the option's art, and the whole line becomes the tree's hint, from which
// frm3_btnK_Optionen_OKClick takes number and typ. Without a selected option nummer is not above
// 0: the prompts appear, the hint is emptied and the button is off.
void TForm3::frm3_trvK_OptionenChange(QObject*) {
    try {
        QString info = kBitteWaehlen, titel = kKeineOption, zeile, wert;
        // Emptied on each change, so a Frei option does not inherit the entries of a Zahlen option
        // shown before.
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
            switch (Art(o.typ)) {
            case OptionsArt::Text:
            case OptionsArt::Programm:
            case OptionsArt::Ordner: frm3_edK_Optionen_Eingabe->setText(wert); break;
            case OptionsArt::Schalter:
                // an empty value reads as not ticked here
                frm3_chkK_Optionen_Eingabe->setChecked(common::OptionsSchalter(wert, false));
                break;
            case OptionsArt::Zahlen:
                frm3_cbK_Optionen_Eingabe->setStyle(vcl::csDropDownList);
                // The entries must be in place before the index is looked up, since the lookup
                // goes by the displayed text.
                frm3_cbK_Optionen_Eingabe->setItems(common::OptionsZahlen(o));
                frm3_cbK_Optionen_Eingabe->setItemIndex(
                    frm3_cbK_Optionen_Eingabe->IndexOf(common::OptionsAnzeige(OptionsTypenPelsamo(), o)));
                break;
            case OptionsArt::Frei:
                // Lets the user type a value; a Zahlen option may have left the box on its fixed
                // list.
                frm3_cbK_Optionen_Eingabe->setStyle(vcl::csDropDown);
                frm3_cbK_Optionen_Eingabe->setText(wert);
                break;
            default: break;
            }
        }
        OptionsEditorZeigen(nummer > 0 ? o.typ : 0);
        // A check box carries its own text, so the title moves there and the label above reads
        // just "Option:". For other kinds the label has the title.
        const bool schalter = nummer > 0 && Art(o.typ) == OptionsArt::Schalter;
        frm3_chkK_Optionen_Eingabe->setCaption(schalter ? titel : QString());
        frm3_lblK_Optionen_Oben->setCaption(schalter ? QStringLiteral("Option:") : titel);
        frm3_lblK_Optionen_Info->setCaption(info);
        // This hint is working data as well as a tooltip: the OK handler parses it, so it must
        // stay the unchanged option line.
        frm3_trvK_Optionen->setHint(zeile);
        frm3_edK_Optionen_Eingabe->setHint(wert);
        frm3_cbK_Optionen_Eingabe->setHint(wert);
        // Must come after the inputs are filled: that may fire their OnChange and enable the
        // button, which has to be off when no option is selected.
        frm3_btnK_Optionen_OK->setEnabled(nummer > 0);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_trvK_OptionenChange", e);
    }
}

// Takes number and typ from the tree's hint and the text from the input of that art, then lets
// OptionSpeichernPelsamo decide. There are three outcomes: refused, accepted with a file error,
// and accepted; a restart notice can follow only the last.
void TForm3::frm3_btnK_Optionen_OKClick(QObject*) {
    if (!Form1) return;
    try {
        int nummer = 0, typ = 0;
        if (!common::OptionsKopf(frm3_trvK_Optionen->Hint(), nummer, typ)) return;
        // this program's option kinds have no employee picker and no choice list
        const QString eingabe = common::OptionsEingabe(Art(typ), frm3_edK_Optionen_Eingabe, frm3_chkK_Optionen_Eingabe,
                                                       frm3_cbK_Optionen_Eingabe);
        const OptionsErgebnisPelsamo e = OptionSpeichernPelsamo(lzOptionen, zOptionenDatei, *Form1, nummer, eingabe);
        // A refused value stays in the input and the button stays as it was, so the user can
        // correct it and try again.
        if (!e.angenommen) {
            vcl::MsgBox("Der Wert \"" + eingabe + "\" kann für diese Option nicht eingetragen werden.",
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        const int index = lzOptionen.Suchen(nummer);
        // The hint takes over the line as it now stands in the list; otherwise the next click
        // would parse the old one.
        if (index >= 0) frm3_trvK_Optionen->setHint(lzOptionen.Zeile(index));
        frm3_memK_Optionen_Daten->setLines(lzOptionen.Zeilen());
        frm3_btnK_Optionen_OK->setEnabled(false);
        // Comes after the refresh because the value was accepted even though the file could not be
        // written: hint and memo already follow the list.
        if (!e.fehler.isEmpty()) {
            vcl::MsgBox("Die Optionsdatei konnte nicht geschrieben werden.\r\r" + e.fehler,
                        QStringLiteral("Optionen nicht gespeichert"), vcl::mbOK | vcl::mbIconError);
            return;
        }
        if (e.neustart)
            vcl::MsgBox(QStringLiteral("Bitte starten Sie das Programm neu,damit die Änderung wirksam wird."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_btnK_Optionen_OKClick", e);
    }
}

// Empties both text inputs without asking which is shown, as OptionsEditorZeigen never shows both.
// Nothing is stored until the OK button is pressed.
void TForm3::frm3_imgK_Optionen_SchereClick(QObject*) {
    frm3_edK_Optionen_Eingabe->setText(QString());
    frm3_cbK_Optionen_Eingabe->setText(QString());
    frm3_btnK_Optionen_OK->setEnabled(true);
}

// The field is read-only for folders, so its content changes through this picker or the clear
// icon. As with typed text, storing waits for the OK button.
void TForm3::frm3_imgK_Optionen_OrdnerClick(QObject*) {
    try {
        const QString ordner = common::AuswahlOrdnerFile(1, frm3_edK_Optionen_Eingabe->Text(), QString(),
                                                         QStringLiteral("Bitte Ordner auswählen:"));
        // Both results are markers and not paths; without this return they would land in the field
        // as if chosen.
        if (ordner == common::kAbbruch || ordner == QLatin1String("ERROR")) return;
        frm3_edK_Optionen_Eingabe->setText(ordner);
        frm3_btnK_Optionen_OK->setEnabled(true);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_imgK_Optionen_OrdnerClick", e);
    }
}

void TForm3::frm3_imgK_Optionen_ProgramClick(QObject*) {
    try {
        const QString datei = common::AuswahlOrdnerFile(2, frm3_edK_Optionen_Eingabe->Text(),
                                                        QStringLiteral("exe  Programme|*.exe|Alle Dateien|*.*"),
                                                        QStringLiteral("Programm auswählen"));
        if (datei == common::kAbbruch || datei == QLatin1String("ERROR")) return;
        frm3_edK_Optionen_Eingabe->setText(datei);
        frm3_btnK_Optionen_OK->setEnabled(true);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_imgK_Optionen_ProgramClick", e);
    }
}

// gruppe counts from 0, so 2 means the third heading. The focus moves only if the group could be
// shown.
void TForm3::OptionenGruppeZeigen(int gruppe) {
    if (common::OptionsGruppeZeigen(frm3_trvK_Optionen, gruppe)) frm3_trvK_Optionen->setFocus();
}

void TForm3::FormShow(QObject*) {
    try {
        // Tag counts pages from 1: 0 and 1 both give page 0, and 2 gives page 1. The upper limit
        // is applied further down, so with two pages a Tag of 5 ends as min(4, 1) = 1.
        const int seite = std::max(0, frm3_tabK_Konfig->Tag - 1);
        // Default bounds, which stand when there is no main window or no ini path.
        QRect lage(5, 5, 900, 600);
        if (Form1 && !Form1->zIniDatei.isEmpty()) {
            const vcl::TIniFile ini(Form1->zIniDatei);
            lage = vcl::FensterLageLesen(ini, kKonfig, lage);
        }
        lage = vcl::FensterImSchirm(lage, 500, 400);
        move(lage.topLeft());
        resize(lage.size());

        // Must run before OptionenGruppeZeigen, because the reload clears the tree and with it a
        // selection made earlier.
        frm3_btnK_Optionen_AktuellClick(this);
        frm3_lbK_Benutzer_ListeClick(this);
        frm3_tabK_Konfig->setActivePageIndex(std::min(seite, frm3_tabK_Konfig->count() - 1));
        // The menu item's tag names the group. It is taken only when the options page opens, so
        // opening the users page leaves it untouched.
        if (seite == 0 && Form1) OptionenGruppeZeigen(Form1->frm1_MenuKonfig_OptAllgemein->takeTag());
    } catch (const std::exception& e) {
        common::OptionsFehler("FormShow", e);
    }
}

// Stores the bounds that FormShow reads back, provided oKoordinaten is on and an ini path is
// known. Action is not touched, so closing goes on as the caller has set it.
void TForm3::FormClose(QObject*, vcl::CloseAction&) {
    try {
        if (!Form1) return;
        if (!Form1->oKoordinaten || Form1->zIniDatei.isEmpty()) return;
        vcl::TIniFile ini(Form1->zIniDatei);
        vcl::FensterLageSchreiben(ini, kKonfig, *this);
        // A failed write shows up as a false result and not as an exception, so it is reported
        // here; the dialog closes all the same.
        if (!ini.UpdateFile())
            vcl::MsgBox(ini.LastError(), QStringLiteral("Einstellungen nicht gespeichert"), vcl::mbOK | vcl::mbIconError);
    } catch (const std::exception& e) {
        common::OptionsFehler("FormClose", e);
    }
}

}  // namespace pelsamo
