// The settings dialog of the external transfer: components, settings and handlers.

#include "orders/reports/uebergabe_einstellungen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/dateipipe.h"
#include "common/hilfe.h"
#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/app/klickbild.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/dialog_bausteine.h"
#include "orders/reports/exportieren.h"
#include "orders/reports/extern_uebergabe.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

TForm14* Form14 = nullptr;

namespace {

// Section of the ini file for both the dialog position and the keys written by FormClose. Under
// another name, values already stored in the file would no longer be the ones updated.
const QString kUebergabeAbschnitt = QStringLiteral("DatenEX");
// The order is part of the stored data: grid row r shows entry r - 1 and its folder is saved as
// key "Pfad" plus r. "Offen", for example, is entry 2, row 3 and key Pfad3. Reordering the names
// would attach saved folders to other statuses.
const char* const kUebergabeStatus[] = {"Erledigt",     "In Arbeit", "Offen",          "Storniert",
                                        "Teilerledigt", "Wartet",    "Weitergeleitet", "Gesperrt"};
// Indexes into the small image list of the main window, since StatusZelleStil sets kleineSymbole
// for both columns that use them.
constexpr int kSymbolWaehlen = 23, kSymbolLoeschen = 24;

// Runs the body of a handler and turns a std::exception into a message box titled with that
// handler, for example "TForm14::FormShow()". A return inside the passed lambda leaves the lambda
// alone; code after the call to Fangen still runs.
void Fangen(const char* handler, const std::function<void()>& arbeit) {
    try {
        arbeit();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm14::") + QString::fromLatin1(handler) + "()",
                    vcl::mbOK);
    }
}

// Accepts surrounding blanks: " 7 " gives true and 7. On failure toInt returns 0 and n is
// overwritten with it, so callers may use n only after a true result.
bool ZahlLesen(const QString& text, int& n) {
    bool ok = false;
    n = text.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// Decides the look of one cell from its arguments alone, without touching the grid, and leaves the
// painting to frm14_grd1_StatusDrawCell. Columns 0, 3 and 4 are symbol cells and return early, so
// selection and the disabled state do not change them.
StatusZellenStil StatusZelleStil(int spalte, int zeile, const QString& text, const QString& ordner, bool gewaehlt, bool aktiv) {
    StatusZellenStil s;
    int n = 0;
    switch (spalte) {
        case 0:
            s.text = false;
            // FormShow writes r - 1 into this column, so row 1 shows symbol 0. Text that is not a
            // number falls back to the same value, computed from the row.
            s.symbol = ZahlLesen(text, n) ? n : zeile - 1;
            return s;
        case 3:
            s.text = false;
            s.kleineSymbole = true;
            s.symbol = ZahlLesen(text, n) ? n : kSymbolWaehlen;
            return s;
        case 4:
            s.text = false;
            s.kleineSymbole = true;
            // The delete symbol depends on the folder of the row, not on the cell's own text; -1
            // tells the drawing code to paint no symbol.
            s.symbol = ordner.isEmpty() ? -1 : kSymbolLoeschen;
            return s;
        case 2:
            s.hintergrund = 0xEEEEEE;
            s.schrift = vcl::clBlue;
            break;
        case 5:
        case 6:
            s.hintergrund = vcl::clBtnFace;
            s.knopf = true;
            break;
        default:
            break;
    }
    if (spalte == 1 || spalte == 2 || spalte == 5 || spalte == 6) {
        if (gewaehlt) {
            s.hintergrund = vcl::clSkyBlue;
            s.schrift = vcl::clNavy;
        }
        // Comes after the selection so that grey wins: a selected cell in a disabled grid keeps
        // the sky blue background but has grey writing.
        if (!aktiv) s.schrift = vcl::clGray;
    }
    return s;
}

// Builds the components and binds the handlers, but reads no settings; the texts set here are
// placeholders until FormShow loads the stored values. FormShow and FormClose are the pair that
// fills and saves the dialog on each showing.
TForm14::TForm14(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form14");
    setCaption(QStringLiteral("Externe Datenübergabe"));
    resize(758, 560);
    auto* v = new QVBoxLayout(this);
    frm14_tabReiter = Neu<vcl::TPageControl>(this, "frm14_tabReiter");
    frm14_tabText = new vcl::TTabSheet(frm14_tabReiter, QStringLiteral("Text (ASCII)"));
    frm14_tabText->setObjectName("frm14_tabText");
    v->addWidget(frm14_tabReiter, 1);
    auto* seite = new QVBoxLayout(frm14_tabText);

    frm14_chk1_ExternText = Neu<vcl::TCheckBox>(frm14_tabText, "frm14_chk1_ExternText");
    frm14_chk1_ExternText->setCaption(QStringLiteral("Externe Datenübergabe für 'Text' aktivieren"));
    seite->addWidget(frm14_chk1_ExternText);

    frm14_grp1_Allgemein = Neu<vcl::TGroupBox>(frm14_tabText, "frm14_grp1_Allgemein");
    auto* g = new QGridLayout(frm14_grp1_Allgemein);
    auto* lblName = Neu<vcl::TLabel>(frm14_grp1_Allgemein, "frm14_lbl1_Name");
    lblName->setCaption(QStringLiteral("Dateiname:"));
    frm14_ed1_Name = Neu<vcl::TEdit>(frm14_grp1_Allgemein, "frm14_ed1_Name");
    frm14_ed1_Name->setMaxLength(250);
    frm14_ed1_Name->setText(UebergabeStandardmuster());
    auto* lblExt = Neu<vcl::TLabel>(frm14_grp1_Allgemein, "frm14_lbl1_Extension");
    lblExt->setCaption(QStringLiteral("Datei 2.Extension:"));
    frm14_ed1_Extension = Neu<vcl::TEdit>(frm14_grp1_Allgemein, "frm14_ed1_Extension");
    // The four characters include the dot, so ".tx2" just fits.
    frm14_ed1_Extension->setMaxLength(4);
    frm14_ed1_Extension->setText(QStringLiteral(".tx2"));
    frm14_btn1_Test = Neu<vcl::TButton>(frm14_grp1_Allgemein, "frm14_btn1_Test");
    frm14_btn1_Test->setCaption(QStringLiteral("&Test"));
    frm14_btn1_Info = Neu<vcl::TButton>(frm14_grp1_Allgemein, "frm14_btn1_Info");
    frm14_btn1_Info->setCaption(QStringLiteral("&Info"));
    frm14_btn1_Standard = Neu<vcl::TButton>(frm14_grp1_Allgemein, "frm14_btn1_Standard");
    frm14_btn1_Standard->setCaption(QStringLiteral("&Standard"));
    frm14_btnInhalt = Neu<vcl::TButton>(frm14_grp1_Allgemein, "frm14_btnInhalt");
    frm14_btnInhalt->setCaption(QStringLiteral("I&nhalt Datei"));
    g->addWidget(lblName, 0, 0);
    g->addWidget(frm14_ed1_Name, 0, 1);
    g->addWidget(frm14_btn1_Test, 0, 2);
    g->addWidget(frm14_btn1_Info, 0, 3);
    g->addWidget(frm14_btn1_Standard, 0, 4);
    g->addWidget(lblExt, 1, 0);
    g->addWidget(frm14_ed1_Extension, 1, 1, Qt::AlignLeft);
    g->addWidget(frm14_btnInhalt, 1, 4);
    frm14_chk1_Logbuch = Neu<vcl::TCheckBox>(frm14_grp1_Allgemein, "frm14_chk1_Logbuch");
    frm14_chk1_Logbuch->setCaption(QStringLiteral("&Logbuch bei allen Aktionen führen"));
    frm14_chk1_Anhaengen = Neu<vcl::TCheckBox>(frm14_grp1_Allgemein, "frm14_chk1_Anhaengen");
    frm14_chk1_Anhaengen->setCaption(QStringLiteral("Aus&gabedatei anhängen (sonst immer neu erzeugen)"));
    frm14_chk1_NeuAnlegen = Neu<vcl::TCheckBox>(frm14_grp1_Allgemein, "frm14_chk1_NeuAnlegen");
    frm14_chk1_NeuAnlegen->setCaption(QStringLiteral("&Externe Datei nur bei Neuanlegen eines Auftrages senden"));
    g->addWidget(frm14_chk1_Logbuch, 2, 0, 1, 5);
    g->addWidget(frm14_chk1_Anhaengen, 3, 0, 1, 5);
    g->addWidget(frm14_chk1_NeuAnlegen, 4, 0, 1, 5);
    seite->addWidget(frm14_grp1_Allgemein);

    frm14_grp1_Status = Neu<vcl::TGroupBox>(frm14_tabText, "frm14_grp1_Status");
    frm14_grp1_Status->setCaption(QStringLiteral("Auftragsübergabe bei..."));
    auto* s = new QVBoxLayout(frm14_grp1_Status);
    // Seven columns and nine rows: the header plus one row for each of the eight status names. The
    // columns are symbol, status, folder, choose, delete, test and create only; StatusZelleStil,
    // the select handler and FormShow rely on these positions.
    frm14_grd1_Status = Neu<vcl::TStringGrid>(frm14_grp1_Status, "frm14_grd1_Status", 7, 9);
    frm14_grd1_Status->setFixedRows(1);
    frm14_grd1_Status->setFixedCols(0);
    frm14_grd1_Status->setDefaultRowHeight(21);
    // Turns the grid's own cell painting off, so that the handler below decides colours, symbols
    // and text.
    frm14_grd1_Status->DefaultDrawing = false;
    frm14_grd1_Status->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm14_grd1_StatusDrawCell(c, r, p, rect, sel);
    };
    frm14_grd1_Status->OnSelectCell = [this](int c, int r, bool& can) { frm14_grd1_StatusSelectCell(frm14_grd1_Status, c, r, can); };
    s->addWidget(frm14_grd1_Status, 1);
    auto* pfadZeile = new QHBoxLayout;
    frm14_lbl1_Pfad = Neu<vcl::TLabel>(frm14_grp1_Status, "frm14_lbl1_Pfad");
    frm14_img1_Drucken = KlickBild(frm14_grp1_Status, "frm14_img1_Drucken", QStringLiteral("Liste drucken"),
                                   QStyle::SP_FileDialogDetailedView);
    frm14_img1_Export = KlickBild(frm14_grp1_Status, "frm14_img1_Export", QStringLiteral("Exportieren"),
                                  QStyle::SP_DialogSaveButton);
    frm14_img1_HTML = KlickBild(frm14_grp1_Status, "frm14_img1_HTML", QStringLiteral("HTML Dokument erstellen"),
                                QStyle::SP_FileDialogContentsView);
    frm14_img1_Hilfe = KlickBild(frm14_grp1_Status, "frm14_img1_Hilfe", QStringLiteral("Onlinehilfe"),
                                 QStyle::SP_DialogHelpButton);
    pfadZeile->addWidget(frm14_lbl1_Pfad, 1);
    for (QWidget* w : {static_cast<QWidget*>(frm14_img1_Drucken), static_cast<QWidget*>(frm14_img1_Export),
                       static_cast<QWidget*>(frm14_img1_HTML), static_cast<QWidget*>(frm14_img1_Hilfe)})
        pfadZeile->addWidget(w);
    s->addLayout(pfadZeile);
    // carries the grid row of a status test; never shown
    frm14_btn1_StatusTest = Neu<vcl::TButton>(frm14_grp1_Status, "frm14_btn1_StatusTest");
    frm14_btn1_StatusTest->setCaption(QStringLiteral("Test"));
    frm14_btn1_StatusTest->setVisible(false);
    seite->addWidget(frm14_grp1_Status, 1);

    auto* knoepfe = new QHBoxLayout;
    frm14_btnOK = Neu<vcl::TButton>(this, "frm14_btnOK");
    frm14_btnOK->setCaption(QStringLiteral("&OK"));
    frm14_btnOK->setDefault(true);
    frm14_btnAbbrechen = Neu<vcl::TButton>(this, "frm14_btnAbbrechen");
    frm14_btnAbbrechen->setCaption(QStringLiteral("&Abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(frm14_btnOK);
    knoepfe->addWidget(frm14_btnAbbrechen);
    v->addLayout(knoepfe);
    frm14_stbStatus = Neu<vcl::TStatusBar>(this, "frm14_stbStatus");
    v->addWidget(frm14_stbStatus);

    // The handlers are bound after all components exist and have their first texts. Setting the
    // file name further up therefore does not run frm14_ed1_NameChange on a half-built dialog.
    frm14_btnOK->OnClick = vcl::method(this, &TForm14::frm14_btnOKClick);
    frm14_btnAbbrechen->OnClick = vcl::method(this, &TForm14::frm14_btnAbbrechenClick);
    frm14_btn1_Standard->OnClick = vcl::method(this, &TForm14::frm14_btn1_StandardClick);
    frm14_btn1_Info->OnClick = vcl::method(this, &TForm14::frm14_btn1_InfoClick);
    frm14_btn1_Test->OnClick = vcl::method(this, &TForm14::frm14_btn1_TestClick);
    frm14_btnInhalt->OnClick = vcl::method(this, &TForm14::frm14_btnInhaltClick);
    frm14_chk1_ExternText->OnClick = vcl::method(this, &TForm14::frm14_chk1_ExternTextClick);
    frm14_chk1_Logbuch->OnClick = vcl::method(this, &TForm14::frm14_chk1_LogbuchClick);
    frm14_chk1_Anhaengen->OnClick = vcl::method(this, &TForm14::frm14_chk1_AnhaengenClick);
    frm14_chk1_NeuAnlegen->OnClick = vcl::method(this, &TForm14::frm14_chk1_NeuAnlegenClick);
    frm14_ed1_Name->OnChange = vcl::method(this, &TForm14::frm14_ed1_NameChange);
    frm14_btn1_StatusTest->OnClick = vcl::method(this, &TForm14::frm14_btn1_StatusTestClick);
    frm14_img1_Drucken->OnClick = vcl::method(this, &TForm14::frm14_img1_DruckenClick);
    frm14_img1_Export->OnClick = vcl::method(this, &TForm14::frm14_img1_ExportClick);
    frm14_img1_HTML->OnClick = vcl::method(this, &TForm14::frm14_img1_HTMLClick);
    frm14_img1_Hilfe->OnClick = vcl::method(this, &TForm14::frm14_img1_HilfeClick);
}

// Loads the settings into the members first and then fills the components from them. The members
// are what FormClose writes back, so oGeladen stays false until they hold real values.
void TForm14::FormShow(QObject*) {
    oGeladen = false;
    if (!Form1) return;
    // A form cannot be closed cleanly from within its own show handler, so the close waits for the
    // next turn of the event loop. The timer has the form as context and is dropped if the form is
    // destroyed before that.
    if (!common::Sicherheit(1, 80)) {
        // closed once the showing is done; nothing was read, so the close writes nothing
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    Fangen("FormShow", [this] {
        TForm1& f = *Form1;
        const UebergabeEinstellungen e = UebergabeEinstellungenLesen(f.zIniDatei);
        zFileNameEX = e.fileName;
        zFileExtEX = e.fileExt;
        oAnhaengenEX = e.anhaengen;
        oLogbuchEX = e.logbuch;
        oNeuAuftragEX = e.neuAuftrag;
        lzPfadEX = e.pfade;
        // Set right after the members are filled. If reading throws, the flag stays false and
        // closing leaves the file alone; if a later step throws, the loaded values are complete
        // and may be saved.
        oGeladen = true;

        move(DialogPosition(f.zIniDatei, kUebergabeAbschnitt));

        frm14_ed1_Name->setText(zFileNameEX);
        frm14_ed1_Name->setHint(zFileNameEX);
        frm14_ed1_Extension->setText(zFileExtEX);
        frm14_chk1_Logbuch->setChecked(oLogbuchEX);
        frm14_chk1_Anhaengen->setChecked(oAnhaengenEX);
        frm14_chk1_NeuAnlegen->setChecked(oNeuAuftragEX);
        frm14_chk1_ExternText->setChecked(f.oAktivText);
        // Called directly, because setting a check box to the value it already has need not report
        // a change, and the enabled state of the components must match in either case.
        frm14_chk1_ExternTextClick(frm14_chk1_ExternText);

        const int breiten[] = {18, 85, 289, 18, 18, 45, 75};
        for (int c = 0; c < 7; ++c) frm14_grd1_Status->setColWidth(c, breiten[c]);
        frm14_grd1_Status->setCell(1, 0, QStringLiteral(" Status"));
        frm14_grd1_Status->setCell(2, 0, QStringLiteral(" Zielpfad Datei"));
        frm14_grd1_Status->setCell(5, 0, QStringLiteral(" Funktion"));
        frm14_grd1_Status->setCell(6, 0, QStringLiteral(" Funktion"));
        // Row 0 is the header, so names and folders are read at r - 1. Row 1 becomes "0",
        // "Erledigt" and the first folder. kStatusAnzahl must not exceed the length of
        // kUebergabeStatus; a folder list that is too short is harmless, since value() then yields
        // an empty string.
        for (int r = 1; r <= kStatusAnzahl; ++r) {
            frm14_grd1_Status->setRowCells(
                r, {QString::number(r - 1), QString::fromUtf8(kUebergabeStatus[r - 1]), lzPfadEX.value(r - 1),
                    QString::number(kSymbolWaehlen), QString::number(kSymbolLoeschen), QStringLiteral("Test"),
                    QStringLiteral("Nur anlegen")});
        }
        frm14_lbl1_Pfad->setCaption(QString());
        frm14_lbl1_Pfad->setHint(QString());

        // the order of the main window (its hidden label is never filled)
        const QString record = f.frm1_grdAuftrag->Cells(1, 0);
        frm14_stbStatus->Panels(0).setText(
            QStringLiteral(" Aktueller Auftrag: ") + common::DateiPipe(common::kPipeLesen, 1, record, QStringLiteral("!!")) +
            QStringLiteral(" (") + common::DateiPipe(common::kPipeLesen, 2, record, QStringLiteral("!!")) + u')');

        // The page to open is carried in the Tag of the page control and must lie between 0 and
        // PageCount() - 1; with the one sheet built by the constructor, 0 is the sole valid value.
        // The check stands last, so a wrong page is reported on a dialog that is already filled.
        if (frm14_tabReiter->Tag < 0 || frm14_tabReiter->Tag >= frm14_tabReiter->PageCount())
            throw std::out_of_range("Ungültiger Seitenindex " + std::to_string(frm14_tabReiter->Tag));
        frm14_tabReiter->setActivePageIndex(frm14_tabReiter->Tag);
    });
}

// Saves the position on each close after a successful load, but the settings only when the dialog
// was not cancelled. Any Tag other than 1 counts as not cancelled.
void TForm14::FormClose(QObject*, vcl::CloseAction&) {
    const int abbruch = frm14_btnAbbrechen->takeTag();
    if (!Form1 || !oGeladen) return;
    // Cleared before writing, so a second close without a new FormShow in between saves nothing.
    oGeladen = false;
    // The position goes to the file before the ini object for the settings is opened, so the two
    // accesses to the same file follow one another.
    DialogPositionSchreiben(Form1->zIniDatei, kUebergabeAbschnitt, *this);
    vcl::TIniFile ini(Form1->zIniDatei);
    if (abbruch != 1) {
        ini.WriteString(kUebergabeAbschnitt, QStringLiteral("FileName"), zFileNameEX);
        ini.WriteString(kUebergabeAbschnitt, QStringLiteral("FileExt"), zFileExtEX);
        ini.WriteBool(kUebergabeAbschnitt, QStringLiteral("Logbuch"), oLogbuchEX);
        ini.WriteBool(kUebergabeAbschnitt, QStringLiteral("NeuAnlegen"), oAnhaengenEX);
        ini.WriteBool(kUebergabeAbschnitt, QStringLiteral("NeuAuftrag"), oNeuAuftragEX);
        ini.WriteBool(kUebergabeAbschnitt, QStringLiteral("AktivText"), Form1->oAktivText);
        // Keys count from 1 while the list counts from 0: entry 0 goes to Pfad1. Missing entries
        // are written as empty strings, which also clears a folder removed in the dialog.
        for (int i = 0; i < kStatusAnzahl; ++i)
            ini.WriteString(kUebergabeAbschnitt, QStringLiteral("Pfad") + QString::number(i + 1), lzPfadEX.value(i));
    }
    // A failed save is reported but does not stop the closing, as the close action is left
    // unchanged.
    if (!ini.UpdateFile())
        vcl::MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\r") + Form1->zIniDatei,
                    QStringLiteral("TForm14::FormClose()"), vcl::mbOK | vcl::mbIconWarning);
    lzPfadEX.clear();
}

// FormClose writes the members and not the edit fields, so both texts have to be copied here
// before Close(). A name of blanks alone is empty after trimming; the dialog then stays open with
// a message.
void TForm14::frm14_btnOKClick(QObject*) {
    zFileNameEX = frm14_ed1_Name->Text().trimmed();
    zFileExtEX = frm14_ed1_Extension->Text().trimmed();
    if (zFileNameEX.isEmpty()) {
        vcl::MsgBox(QStringLiteral("Die Angabe Dateiname fehlt!\r\rBitte beachten Sie den Button 'Info' für die gültigen "
                                   "Platzhalter."),
                    QString());
        return;
    }
    frm14_btnAbbrechen->Tag = 0;
    Close();
}

// The 1 in Tag is the message to FormClose that the settings must not be written.
void TForm14::frm14_btnAbbrechenClick(QObject*) {
    frm14_btnAbbrechen->Tag = 1;
    Close();
}

// Changes just the fields on screen. The stored file name follows with OK, so the reset can still
// be cancelled.
void TForm14::frm14_btn1_StandardClick(QObject*) {
    frm14_ed1_Name->setText(UebergabeStandardmuster());
    frm14_ed1_Name->setHint(UebergabeStandardmuster());
    frm14_ed1_Extension->setText(QStringLiteral(".tx2"));
    vcl::MsgBox(QStringLiteral("Der Dateiname ist auf eine Standardbezeichnung zurückgesetzt.\r\rBitte beachten Sie auch den "
                               "Button 'Info' für die gültigen Platzhalter."),
                QString());
}

// The list is fixed text, while the replacing is done by ExternUebergabe. When a placeholder is
// added or dropped there, this text has to be changed by hand.
void TForm14::frm14_btn1_InfoClick(QObject*) {
    vcl::MsgBox(QStringLiteral("Folgende Platzhalter sind möglich:\r\r"
                               "<_JJJ> \tJahr 4-stellig\r"
                               "<_YEA>\tJahr 2-stellig\r"
                               "<_MON>\tMonat 2-stellig\r"
                               "<_DAY>\tTag 2-stellig\r\r"
                               "<_HOU>\tStunde 2-stellig\r"
                               "<_MIN>\tMinute 2-stellig\r"
                               "<_SEC>\tSekunde 2-stellig\r\r"
                               "<_ANR>\tAuftragsnummer"),
                QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
}

// Shows the typed name beside the name ExternUebergabe makes of it, so the placeholders can be
// checked before OK. The trimmed text is taken over into zFileNameEX for this, as in the status
// test.
void TForm14::frm14_btn1_TestClick(QObject*) {
    Fangen("frm14_btn1_TestClick", [this] {
        zFileNameEX = frm14_ed1_Name->Text().trimmed();
        const QString ergebnis =
            ExternUebergabe(3, 0, Form1->zTempPfad + QStringLiteral("Externe_Datenübergabe.txt"), zFileNameEX, QString());
        vcl::MsgBox(QStringLiteral("Ihre Angabe\t: ") + zFileNameEX + QStringLiteral("\r\rUmgewandelt\t: ") + ergebnis, QString());
    });
}

void TForm14::frm14_btnInhaltClick(QObject*) {
    Fangen("frm14_btnInhaltClick", [] {
        // Fetched once, so the message and the editor name the same file.
        const QString vorlage = UebergabeVorlage(*Form1);
        vcl::MsgBox(QStringLiteral("Bitte verwenden Sie die Platzhalter, die auch in\r") +
                        QStringLiteral("den Vorlagen (Menü Vorlagen) verwendet werden können.\r\r") +
                        QStringLiteral("Originaldatei (Quelle):\r\r=> ") + vorlage,
                    QString());
        Vorlagen(2, 0, QString(), QString());
        // Lets pending events, such as repaints after the message box, be handled before the
        // editor is started.
        vcl::ProcessMessages();
        vcl::services().StartProgram(QStringLiteral("notepad"), {vorlage}, QString());
    });
}

// Brings the enabled state of the dialog in line with the check box; reached by a click and
// directly from FormShow. frm14_btnInhalt is not in the list but follows its group box, since Qt
// disables the children of a disabled parent.
void TForm14::frm14_chk1_ExternTextClick(QObject*) {
    const bool an = frm14_chk1_ExternText->Checked();
    // the save follows the switch at once, also when the dialog is cancelled later
    if (Form1) Form1->oAktivText = an;
    for (QWidget* w : std::initializer_list<QWidget*>{frm14_grp1_Allgemein, frm14_ed1_Name, frm14_chk1_Logbuch,
                                                       frm14_chk1_Anhaengen, frm14_btn1_Info, frm14_btn1_Test,
                                                       frm14_btn1_Standard, frm14_grp1_Status, frm14_grd1_Status})
        w->setEnabled(an);
    // the extension and the "new orders only" setting are kept but act on nothing
    frm14_ed1_Extension->setEnabled(false);
    // Like the extension field, set after the loop and regardless of the switch: in Qt a child
    // that was disabled itself stays disabled when its group box is enabled again.
    frm14_chk1_NeuAnlegen->setEnabled(false);
    // The writing turns grey through isEnabled() in the draw handler, so the cells must be painted
    // again after the switch.
    frm14_grd1_Status->Repaint();
}

// These three handlers keep the members in step with the check boxes at once, so OK need not read
// them. After a cancel the changed members are not written, and the next FormShow loads them anew.
void TForm14::frm14_chk1_LogbuchClick(QObject*) { oLogbuchEX = frm14_chk1_Logbuch->Checked(); }
void TForm14::frm14_chk1_AnhaengenClick(QObject*) { oAnhaengenEX = frm14_chk1_Anhaengen->Checked(); }
void TForm14::frm14_chk1_NeuAnlegenClick(QObject*) { oNeuAuftragEX = frm14_chk1_NeuAnlegen->Checked(); }

// The hint shows the name trimmed, just as OK will store it, and in full even when it is longer
// than the field.
void TForm14::frm14_ed1_NameChange(QObject*) { frm14_ed1_Name->setHint(frm14_ed1_Name->Text().trimmed()); }

// Keeps the list, the grid cell and the label in agreement: FormClose saves the list, while
// drawing and status test read the cell. Grid row 3 belongs to list index 2. An empty folder
// deletes the entry, and the repaint then removes the delete symbol in column 4.
void TForm14::PfadSetzen(int zeile, const QString& ordner) {
    if (zeile >= 1 && zeile <= lzPfadEX.size()) lzPfadEX[zeile - 1] = ordner;
    frm14_grd1_Status->setCell(2, zeile, ordner);
    frm14_lbl1_Pfad->setCaption(ordner);
    frm14_lbl1_Pfad->setHint(ordner);
    frm14_grd1_Status->Repaint();
}

// Uses the selection of a cell as a click: columns 2 and 3 choose a folder, 4 deletes it, 5 and 6
// start a test. Selection is refused at first and allowed again for the columns that act as a
// field or button; column 4 acts but stays unselectable.
void TForm14::frm14_grd1_StatusSelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
    if (ARow < 0) return;
    CanSelect = false;
    Fangen("frm14_grd1_StatusSelectCell", [&] {
        if (ARow < 1 || ARow > kStatusAnzahl) return;
        const QString ordner = frm14_grd1_Status->Cells(2, ARow);
        switch (ACol) {
            case 2:
            case 3: {
                CanSelect = true;
                frm14_lbl1_Pfad->setCaption(ordner);
                frm14_lbl1_Pfad->setHint(ordner);
                // The folder dialog starts at the current folder of the row, or at the program
                // folder when there is none. An empty answer leaves the old folder in place.
                QString neu = vcl::services().FolderName(QStringLiteral("Bitte geben Sie den Zielordner an:"),
                                                         ordner.isEmpty() ? Form1->zProgrammPfad : ordner);
                if (neu.isEmpty()) return;
                // folders keep their case: the watching system may rely on it
                if (!neu.endsWith(u'/')) neu += u'/';
                PfadSetzen(ARow, neu);
                break;
            }
            case 4:
                if (ordner.isEmpty()) {
                    vcl::MsgBox(QStringLiteral("Kein Zielpfad angeben; Funktion daher nicht möglich."), QString());
                    return;
                }
                if (vcl::MsgBox(QStringLiteral("Wollen Sie wirklich den angegebenen Zielpfad löschen!?\r\r=> ") + ordner,
                                QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconError) == vcl::idYes)
                    PfadSetzen(ARow, QString());
                break;
            case 5:
            case 6:
                CanSelect = true;
                // The two tags are the arguments of the status test, 0 or 1 for the kind and the
                // grid row. Both must be set before the handler is called, which reads them first.
                frm14_grp1_Status->Tag = ACol == 5 ? 0 : 1;
                frm14_btn1_StatusTest->Tag = ARow;
                frm14_btn1_StatusTestClick(frm14_btn1_StatusTest);
                break;
            default:
                break;
        }
    });
}

// Sends a trial transfer for one grid row. Kind 0, from column 5, writes to the folder of that
// status; kind 1, from column 6, writes to the temp folder and needs no folder in the row. A click
// on column 5 of row 3 thus uses the folder in cell (2, 3).
void TForm14::frm14_btn1_StatusTestClick(QObject*) {
    const int zeile = frm14_btn1_StatusTest->takeTag();
    const int art = frm14_grp1_Status->takeTag();
    Fangen("frm14_btn1_StatusTestClick", [&] {
        const QString vorlage = UebergabeVorlage(*Form1);
        // Takes the name as it stands in the field, so a new name can be tried without closing the
        // dialog.
        zFileNameEX = frm14_ed1_Name->Text().trimmed();
        QString ordner;
        if (art == 0) {
            ordner = frm14_grd1_Status->Cells(2, zeile);
            if (ordner.isEmpty()) {
                vcl::MsgBox(QStringLiteral("Sie haben keinen Zielordner für den Status >") + frm14_grd1_Status->Cells(1, zeile) +
                                QStringLiteral("< angegeben.\r\r") +
                                QStringLiteral("Klicken Sie auf das hellgraue Feld oder auf das Symbol 'Einladen' daneben."),
                            QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
                return;
            }
        } else {
            ordner = Form1->zTempPfad;
        }
        // Plain joining: "D:/aus/" and "a.txt" give "D:/aus/a.txt". Placeholders in the name are
        // still unreplaced at this point.
        ExternUebergabe(1, 1, vorlage, ordner + zFileNameEX, QString());
    });
}

// Paints one cell below the header in layers: white ground, coloured area, button edges, symbol,
// then text. Header cells and cells without width or height are left out.
void TForm14::frm14_grd1_StatusDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected) {
    if (ARow == 0 || Rect.width() == 0 || Rect.height() == 0) return;
    Fangen("frm14_grd1_StatusDrawCell", [&] {
        const StatusZellenStil s = StatusZelleStil(ACol, ARow, frm14_grd1_Status->Cells(ACol, ARow),
                                                   frm14_grd1_Status->Cells(2, ARow), Selected, frm14_grd1_Status->isEnabled());
        QRect r = Rect;
        // Leaves the bottom pixel row of a folder cell white as a dividing line. A button is drawn
        // smaller on all sides: a cell of 45 by 21 gives an area of 41 by 19.
        if (ACol == 2) r.setBottom(r.bottom() - 1);
        if (s.knopf) r.adjust(2, 1, -2, -1);
        Canvas->fillRect(Rect, vcl::toQColor(vcl::clWhite));
        Canvas->fillRect(r, vcl::toQColor(s.hintergrund));
        if (s.knopf) {
            // White on the top and left and grey on the bottom and right make the cell look like a
            // raised button.
            Canvas->setPen(vcl::toQColor(0xFFFFFF));
            Canvas->drawLine(r.topLeft(), r.topRight());
            Canvas->drawLine(r.topLeft(), r.bottomLeft());
            Canvas->setPen(vcl::toQColor(vcl::clGray));
            Canvas->drawLine(r.bottomLeft(), r.bottomRight());
            Canvas->drawLine(r.topRight(), r.bottomRight());
        }
        // Both image lists belong to the main window, hence the check for Form1; a symbol of -1
        // draws nothing.
        if (s.symbol >= 0 && Form1) {
            vcl::TImageList* liste = s.kleineSymbole ? Form1->frm1_imgSymboleS : Form1->frm1_imgSymbole;
            if (liste) liste->Draw(Canvas, Rect.left() + 1, Rect.top() + 1, s.symbol);
        }
        // Symbol cells hold their number as text, such as "23", which would otherwise be painted
        // over the image.
        if (!s.text) return;
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPointSize(8);
        Canvas->setFont(schrift);
        Canvas->setPen(vcl::toQColor(s.schrift));
        const QString text = frm14_grd1_Status->Cells(ACol, ARow);
        if (s.knopf) Canvas->drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
        else Canvas->drawText(Rect.adjusted(1, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, u' ' + text);
    });
}

void TForm14::frm14_img1_DruckenClick(QObject*) {
    // the status grid, as its two neighbours export it
    Exportieren(7, 0, 0, QStringLiteral("Externe Datenübergabe"), QString(), frm14_grd1_Status);
}

// Differs from the print and HTML commands in the second argument alone, the target: 0 prints, 1
// exports and 30 makes the HTML page, the same numbers the main window passes.
void TForm14::frm14_img1_ExportClick(QObject*) {
    Exportieren(7, 1, 0, QStringLiteral("Externe Datenübergabe"), QString(), frm14_grd1_Status);
}

void TForm14::frm14_img1_HTMLClick(QObject*) {
    Exportieren(7, 30, 0, QStringLiteral("Externe Datenübergabe"), QString(), frm14_grd1_Status);
}

void TForm14::frm14_img1_HilfeClick(QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Externe Datenübergabe")); }

}  // namespace kortavel
