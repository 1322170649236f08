// The search and list dialog's components and the layout of its two modes.

#include "orders/search/suchdialog.h"

#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/search/persoenliche_listen.h"

#include <QStyledItemDelegate>

#include <algorithm>

namespace kortavel {

TForm6* Form6 = nullptr;

namespace {

// Tool images show a picture of the main window's small symbols, and a short
// text where the picture is missing, so every tool can be seen and clicked.
vcl::TImage* Werkzeug(QWidget* parent, const QString& name, const QString& hinweis, const QString& kurz, int bild) {
    auto* img = Neu<vcl::TImage>(parent, name);
    img->setHint(hinweis);
    img->setCursor(Qt::PointingHandCursor);
    img->setAlignment(Qt::AlignCenter);
    // An index of -1 goes straight to the text branch, which is what the calls in this file ask
    // for.
    if (Form1 && Form1->frm1_imgSymboleS && bild >= 0 && bild < Form1->frm1_imgSymboleS->Count())
        img->setImage(Form1->frm1_imgSymboleS, bild);
    else
        img->setText(kurz);
    // Texts of three or more characters need the wide box: "Pers" gives 44 pixels, "?" or "X"
    // gives 20. The rows of tools are laid out from these widths.
    img->setFixedSize(QSize(kurz.size() > 2 ? 44 : 20, 20));
    return img;
}

// Personal-list entries show their title, rows alternately white and light grey, in navy.
class ListenEintragDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Reduces the text for display only. The list item itself keeps the full stored line, so the
    // mask can still be read from it after a click.
    QString displayText(const QVariant& value, const QLocale&) const override {
        return PersoenlicheListeTitel(value.toString());
    }

protected:
    // The base call fills the option from the index, text included through displayText, and has to
    // run first or it would overwrite the colours and font set below. Row 0 is grey, row 1 white
    // and so on; in a disabled list every row is grey with grey text.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool aktiv = option->state.testFlag(QStyle::State_Enabled);
        const bool grau = !aktiv || index.row() % 2 == 0;
        option->backgroundBrush = grau ? QColor(224, 224, 224) : QColor(Qt::white);
        option->palette.setColor(QPalette::Text, aktiv ? QColor(0, 0, 128) : QColor(128, 128, 128));
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        option->font = f;
    }
};

}  // namespace

TForm6::TForm6(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form6");
    KomponentenAnlegen();
}

TForm6::~TForm6() = default;

// Creates the components, wires their handlers and sets the positions that never change. What
// depends on the mode is placed by ModusLayout, and what depends on the window size by FormResize,
// so a component without bounds here gets them there.
void TForm6::KomponentenAnlegen() {
    frm6_chkModusL = Neu<vcl::TCheckBox>(this, "frm6_chkModusL");
    frm6_chkModusL->setCaption("Listenmodus");
    frm6_chkModusL->hide();
    frm6_chkModusL->OnClick = vcl::method(this, &TForm6::frm6_chkModusLClick);

    frm6_lblTitel1 = Neu<vcl::TLabel>(this, "frm6_lblTitel1");
    frm6_lblTitel1->setBounds(10, 8, 600, 24);
    QFont titel = frm6_lblTitel1->font();
    titel.setBold(true);
    titel.setPointSize(titel.pointSize() + 3);
    frm6_lblTitel1->setFont(titel);

    // search panel
    frm6_panSuchen = Neu<vcl::TPanel>(this, "frm6_panSuchen");
    frm6_panSuchen->setBounds(10, 40, 860, 150);
    auto* lblFilter = Neu<vcl::TLabel>(frm6_panSuchen, "frm6_lblFilter");
    lblFilter->setCaption("Suchangaben:");
    lblFilter->setBounds(10, 10, 200, 18);
    frm6_cbFilter = Neu<vcl::TComboBox>(frm6_panSuchen, "frm6_cbFilter");
    frm6_cbFilter->setBounds(10, 30, 560, 24);
    frm6_cbFilter->setMaxLength(250);
    frm6_cbFilter->setDropDownCount(25);
    // With NoInsert, Qt does not add the typed text to the drop-down list by itself when Enter is
    // pressed; entries get there only through explicit calls.
    frm6_cbFilter->setInsertPolicy(QComboBox::NoInsert);
    frm6_cbFilter->OnChange = vcl::method(this, &TForm6::frm6_cbFilterChange);
    // the combo's edit receives the keys
    if (auto* edit = frm6_cbFilter->lineEdit()) edit->installEventFilter(this);
    frm6_btnFilterGo = Neu<vcl::TButton>(frm6_panSuchen, "frm6_btnFilterGo");
    frm6_btnFilterGo->setCaption("S&uchen");
    frm6_btnFilterGo->setBounds(580, 30, 100, 26);
    frm6_btnFilterGo->setDefault(true);
    frm6_btnFilterGo->OnClick = vcl::method(this, &TForm6::frm6_btnFilterGoClick);
    frm6_imgInformation = Werkzeug(frm6_panSuchen, "frm6_imgInformation", "Informationen für Suchangaben", "?", -1);
    frm6_imgInformation->move(690, 33);
    frm6_imgInformation->OnClick = vcl::method(this, &TForm6::frm6_imgInformationClick);
    frm6_chkGrossKlein = Neu<vcl::TCheckBox>(frm6_panSuchen, "frm6_chkGrossKlein");
    frm6_chkGrossKlein->setCaption("&Gross-/Kleinschreibung beachten");
    frm6_chkGrossKlein->setBounds(10, 62, 300, 22);
    frm6_chkAusgeblendet = Neu<vcl::TCheckBox>(frm6_panSuchen, "frm6_chkAusgeblendet");
    frm6_chkAusgeblendet->setCaption("Auch in aus&geblendeten Aufträgen suchen");
    frm6_chkAusgeblendet->setBounds(10, 86, 360, 22);
    frm6_chkGrossKlein->OnClick = vcl::method(this, &TForm6::frm6_chkGrossKleinClick);
    frm6_chkAusgeblendet->OnClick = vcl::method(this, &TForm6::frm6_chkAusgeblendetClick);
    frm6_lblSuchen = Neu<vcl::TLabel>(frm6_panSuchen, "frm6_lblSuchen");
    frm6_lblSuchen->setCaption("Suchvorgaben:");
    frm6_lblSuchen->setBounds(400, 64, 100, 18);
    frm6_lblSuchen->hide();
    frm6_edSuchen = Neu<vcl::TEdit>(frm6_panSuchen, "frm6_edSuchen");
    frm6_edSuchen->setBounds(500, 62, 180, 22);
    frm6_edSuchen->hide();
    frm6_btnPopup = Neu<vcl::TButton>(frm6_panSuchen, "frm6_btnPopup");
    frm6_btnPopup->hide();

    // tool row
    frm6_imgHilfe = Werkzeug(this, "frm6_imgHilfe", "Online Hilfe", "?", -1);
    frm6_imgOptionen = Werkzeug(this, "frm6_imgOptionen", "Optionen für die Tabelle", "Opt", -1);
    frm6_imgPersoenlich = Werkzeug(this, "frm6_imgPersoenlich", "Persönliche Listen", "Pers", -1);
    frm6_imgMarkierten = Werkzeug(this, "frm6_imgMarkierten", "Aktuell markierten Datensatz sichtbar machen", "Mark", -1);
    frm6_imgListeEnde = Werkzeug(this, "frm6_imgListeEnde", "An das Ende der Liste scrollen", "Ende", -1);
    frm6_imgExport = Werkzeug(this, "frm6_imgExport", "Exportieren", "Exp", -1);
    frm6_imgHTML = Werkzeug(this, "frm6_imgHTML", "HTML Dokument erstellen", "HTML", -1);
    frm6_imgEditor = Werkzeug(this, "frm6_imgEditor", "Im Texteditor anzeigen", "Text", -1);
    frm6_imgSchere = Werkzeug(this, "frm6_imgSchere", "Anzeige löschen", "Lös", -1);
    frm6_lblTitel5 = Neu<vcl::TLabel>(this, "frm6_lblTitel5");
    frm6_lblTitel5->setCaption("Daten (0):");
    frm6_btnAnzeigen = Neu<vcl::TButton>(this, "frm6_btnAnzeigen");
    frm6_btnAnzeigen->setCaption("Datensatz im Reiter 'Liste' &zeigen");
    frm6_imgHilfe->OnClick = vcl::method(this, &TForm6::frm6_imgHilfeClick);
    frm6_imgOptionen->OnClick = vcl::method(this, &TForm6::frm6_imgOptionenClick);
    frm6_imgPersoenlich->OnClick = vcl::method(this, &TForm6::frm6_imgPersoenlichClick);
    frm6_imgMarkierten->OnClick = vcl::method(this, &TForm6::frm6_imgMarkiertenClick);
    frm6_imgListeEnde->OnClick = vcl::method(this, &TForm6::frm6_imgListeEndeClick);
    frm6_imgExport->OnClick = vcl::method(this, &TForm6::frm6_imgExportClick);
    // Shares the handler of frm6_imgExport, which compares Sender with frm6_imgHTML to choose the
    // kind of output. A different sender would be exported as the plain kind.
    frm6_imgHTML->OnClick = vcl::method(this, &TForm6::frm6_imgExportClick);
    frm6_imgEditor->OnClick = vcl::method(this, &TForm6::frm6_imgEditorClick);
    frm6_imgSchere->OnClick = vcl::method(this, &TForm6::frm6_imgSchereClick);
    frm6_btnAnzeigen->OnClick = vcl::method(this, &TForm6::frm6_btnAnzeigenClick);

    frm6_clbOptionen = Neu<vcl::TCheckListBox>(this, "frm6_clbOptionen");
    frm6_clbOptionen->setItems({"     Optionen:", "Rahmen in Spalten anzeigen", "Rahmen in Zeilen anzeigen",
                                "Zeilen unterschiedlich einfärben", "<zur Zeit ohne Funktion>",
                                "Export/HTML nur sichtbare Spalten"});
    // Item 0 is a heading, so the real options start at index 1.
    frm6_clbOptionen->setHeader(0, true);
    frm6_clbOptionen->resize(300, 120);
    frm6_clbOptionen->hide();
    frm6_clbOptionen->OnClickCheck = vcl::method(this, &TForm6::frm6_clbOptionenClickCheck);

    frm6_proBalken = Neu<vcl::TProgressBar>(this, "frm6_proBalken");
    frm6_proBalken->setOrientation(Qt::Vertical);
    frm6_proBalken->setTextVisible(false);
    frm6_grdDaten = Neu<vcl::TStringGrid>(this, "frm6_grdDaten", 2, 2);
    // The grid leaves the painting of its cells to OnDrawCell below, since column 0 holds a whole
    // order record and each visible cell shows just one field of it.
    frm6_grdDaten->DefaultDrawing = false;
    frm6_grdDaten->setRowSelect(true);
    frm6_grdDaten->setFixedCols(0);
    frm6_grdDaten->setDefaultRowHeight(18);
    frm6_grdDaten->setColSizing(true);
    frm6_grdDaten->OnDrawCell = [this](int c, int r, QPainter* p, const QRect& rect, bool sel) {
        frm6_grdDatenDrawCell(frm6_grdDaten, c, r, p, rect, sel);
    };
    frm6_grdDaten->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        frm6_grdDatenMouseUp(s, b, m, x, y);
    };
    frm6_grdDaten->OnDblClick = [this](QObject*) {
        // A double click counts as a click on the button only while the button could be clicked
        // itself. After the display is cleared the button is hidden, and the double click does
        // nothing.
        if (frm6_btnAnzeigen->isVisible() && frm6_btnAnzeigen->isEnabled()) frm6_btnAnzeigenClick(frm6_btnAnzeigen);
    };

    frm6_btnListeAkt = Neu<vcl::TButton>(this, "frm6_btnListeAkt");
    frm6_btnListeAkt->setCaption("Liste aktualisieren");
    frm6_btnListeAkt->hide();
    frm6_btnListeAkt->OnClick = vcl::method(this, &TForm6::frm6_btnListeAktClick);
    frm6_btnBeenden = Neu<vcl::TButton>(this, "frm6_btnBeenden");
    frm6_btnBeenden->setCaption("&Beenden");
    // Setting the text of a Qt button also resets its shortcut, so Escape has to be assigned after
    // the caption.
    frm6_btnBeenden->setShortcut(QKeySequence(Qt::Key_Escape));
    frm6_btnBeenden->OnClick = vcl::method(this, &TForm6::frm6_btnBeendenClick);

    frm6_stbStatus = Neu<vcl::TStatusBar>(this, "frm6_stbStatus");
    frm6_stbStatus->setPanelCount(1);
    frm6_tmrStart = new vcl::TTimer(this, 250);
    frm6_tmrStart->setName("frm6_tmrStart");
    frm6_tmrStart->OnTimer = vcl::method(this, &TForm6::frm6_tmrStartTimer);

    // personal lists
    frm6_panPersoenlich = Neu<vcl::TPanel>(this, "frm6_panPersoenlich");
    frm6_panPersoenlich->setBounds(10, 45, 560, 430);
    frm6_panPersoenlich->hide();
    frm6_clb1_Felder = Neu<vcl::TCheckListBox>(frm6_panPersoenlich, "frm6_clb1_Felder");
    frm6_clb1_Felder->setBounds(10, 30, 250, 350);
    frm6_clb1_Felder->OnClickCheck = vcl::method(this, &TForm6::frm6_clb1_FelderClickCheck);
    frm6_lbl1_5 = Neu<vcl::TLabel>(frm6_panPersoenlich, "frm6_lbl1_5");
    frm6_lbl1_5->setCaption("Listenauswahl (0):");
    frm6_lbl1_5->setBounds(280, 8, 250, 18);
    frm6_lb1_Auswahl = Neu<vcl::TListBox>(frm6_panPersoenlich, "frm6_lb1_Auswahl");
    frm6_lb1_Auswahl->setBounds(280, 30, 260, 350);
    frm6_lb1_Auswahl->setSorted(true);
    // A Qt view does not take ownership of its delegate; the list box is passed as parent so that
    // the delegate is deleted with it.
    frm6_lb1_Auswahl->setItemDelegate(new ListenEintragDelegate(frm6_lb1_Auswahl));
    frm6_lb1_Auswahl->OnClick = vcl::method(this, &TForm6::frm6_lb1_AuswahlClick);
    // A double click does the same as frm6_btn1_ListeAkt: it applies the ticked fields to the
    // result grid and toggles the panel.
    frm6_lb1_Auswahl->OnDblClick = vcl::method(this, &TForm6::frm6_btn1_ListeAktClick);
    frm6_btn1_ListeAkt = Neu<vcl::TButton>(frm6_panPersoenlich, "frm6_btn1_ListeAkt");
    frm6_btn1_ListeAkt->setCaption("Tabelle neu aktualisieren");
    frm6_btn1_ListeAkt->OnClick = vcl::method(this, &TForm6::frm6_btn1_ListeAktClick);
    // Never shown: this button only carries a command number in its Tag to
    // frm6_btn1_AktualisierenClick, which serves several tools.
    frm6_btn1_Aktualisieren = Neu<vcl::TButton>(frm6_panPersoenlich, "frm6_btn1_Aktualisieren");
    frm6_btn1_Aktualisieren->hide();
    frm6_btn1_Aktualisieren->OnClick = vcl::method(this, &TForm6::frm6_btn1_AktualisierenClick);
    frm6_img1_FelderAlle = Werkzeug(frm6_panPersoenlich, "frm6_img1_FelderAlle", "Alle Felder markieren", "Alle", -1);
    frm6_img1_FelderAufheben =
        Werkzeug(frm6_panPersoenlich, "frm6_img1_FelderAufheben", "Alle Feldermarkierungen aufheben", "Keine", -1);
    frm6_img1_Sichern = Werkzeug(frm6_panPersoenlich, "frm6_img1_Sichern", "Persönliches Menü sichern", "Sich", -1);
    frm6_img1_Laden = Werkzeug(frm6_panPersoenlich, "frm6_img1_Laden", "Persönliches Menü laden", "Laden", -1);
    frm6_img1_Loeschen = Werkzeug(frm6_panPersoenlich, "frm6_img1_Loeschen", "Persönliches Menü löschen", "Lös", -1);
    frm6_img1_Beenden = Werkzeug(frm6_panPersoenlich, "frm6_img1_Beenden", "Beenden", "X", -1);
    // Six tools in a row with gaps of 6 pixels. With the text widths they land at x = 10, 60, 110,
    // 160, 210 and 260.
    int x = 10;
    for (vcl::TImage* img : {frm6_img1_FelderAlle, frm6_img1_FelderAufheben, frm6_img1_Sichern, frm6_img1_Laden,
                             frm6_img1_Loeschen, frm6_img1_Beenden}) {
        img->move(x, 5);
        x += img->width() + 6;
    }
    // Builds a click handler for one command number. The number is captured by value, because the
    // handler runs long after this method has returned, and it must be in the Tag before the call,
    // as the called method reads it from there.
    auto befehl = [this](int nr) {
        return [this, nr](QObject*) {
            frm6_btn1_Aktualisieren->Tag = nr;
            frm6_btn1_AktualisierenClick(frm6_btn1_Aktualisieren);
        };
    };
    frm6_img1_FelderAlle->OnClick = befehl(1);
    frm6_img1_FelderAufheben->OnClick = befehl(2);
    // 11 saves the ticked fields as a personal list and 12 deletes the selected one; both rewrite
    // the file.
    frm6_img1_Sichern->OnClick = befehl(11);
    frm6_img1_Loeschen->OnClick = befehl(12);
    frm6_img1_Laden->OnClick = vcl::method(this, &TForm6::frm6_img1_LadenClick);
    // The handler toggles the panel. This tool sits on the panel and can only be clicked while it
    // is open, so here it closes it.
    frm6_img1_Beenden->OnClick = vcl::method(this, &TForm6::frm6_imgPersoenlichClick);
    // Stays last: FormResize moves the lists, buttons and panels created above and needs all of
    // them to exist.
    resize(900, 600);
}

// Arranges the dialog for the mode in oListenModus. That flag, zTitel and zDialogTitel must be set
// before the call, and a later change of them shows only after another call.
void TForm6::ModusLayout() {
    // In search mode the search panel covers y = 40 to 190, so the tool row starts below it at
    // 198; in list mode the panel is hidden and the row moves up to 43.
    const int y = oListenModus ? 43 : 198;
    int x = 10;
    for (vcl::TImage* img : {frm6_imgHilfe, frm6_imgOptionen, frm6_imgPersoenlich, frm6_imgMarkierten,
                             frm6_imgListeEnde, frm6_imgExport, frm6_imgHTML, frm6_imgEditor, frm6_imgSchere}) {
        // Hidden tools are moved too and keep their slot, so the others stand at the same x in
        // both modes. With the text widths the nine tools end at x = 436, which puts the label at
        // 446 and the button at 616.
        img->move(x, y);
        x += img->width() + 6;
    }
    frm6_lblTitel5->setBounds(x + 10, y + 2, 160, 18);
    frm6_btnAnzeigen->setBounds(x + 180, y - 2, 260, 24);
    frm6_clbOptionen->move(10, y + 22);
    // The height of 100 is provisional; FormResize at the end of this method sets the real one.
    frm6_proBalken->setBounds(10, y + 26, 12, 100);
    frm6_grdDaten->move(26, y + 26);
    frm6_panSuchen->setVisible(!oListenModus);
    frm6_imgPersoenlich->setVisible(oListenModus);
    // The tool is only hidden here. Going back to search mode does not show it again by this
    // method.
    if (oListenModus) frm6_imgSchere->hide();
    // FormResize reads this Tag as the height gained by moving the row up: 155 in list mode, 0 in
    // search mode. It has to be set before the call below.
    frm6_lblTitel5->Tag = 198 - y;
    frm6_lblTitel1->setCaption(zTitel);
    setCaption(zDialogTitel);
    FormResize(this);
}

// Fits the grid, the progress bar, the right-hand buttons, the status bar and the personal panel
// to the window. It also runs from ModusLayout, because the space for the grid depends on the
// mode.
void TForm6::FormResize(QObject*) {
    if (!frm6_grdDaten) return;
    int w = width() + 10;
    int h = height() + 50;
    // below the smallest usable size the window grows back
    if (width() < 630) {
        resize(640, height());
        w = 640;
    }
    if (height() < 430) {
        resize(width(), 460);
        h = 460;
    }
    const int versatz = frm6_lblTitel5->Tag;
    // For a window 600 high h is 650, giving 290 in search mode and 650 - 320 + 155 - 40 = 445 in
    // list mode. With the grid's top at 224 or 69 the lower edge is 514 either way. The minimum of
    // 50 keeps the height positive.
    const int hoehe = std::max(50, h - 320 + versatz - 40);
    frm6_grdDaten->resize(std::max(100, w - 55), hoehe);
    frm6_proBalken->setHeight(hoehe);
    frm6_chkModusL->move(w - 480, 8);
    frm6_btnListeAkt->move(w - 360, 8);
    frm6_btnBeenden->setBounds(w - 130, 8, 100, 26);
    frm6_stbStatus->setBounds(0, height() - 22, width(), 22);
    frm6_panPersoenlich->setBounds(10, 45, frm6_panPersoenlich->width(), std::max(200, h - 170));
    // The 80 pixels hold the tools above the lists and the button below them. At a window height
    // of 600 the panel is 480 high, the lists are 400, and the button takes y = 440 to 466.
    const int liste = frm6_panPersoenlich->height() - 80;
    frm6_clb1_Felder->setHeight(liste);
    frm6_lb1_Auswahl->setHeight(liste);
    frm6_btn1_ListeAkt->setBounds(280, liste + 40, 200, 26);
}

// Lets frm6_cbFilterKeyPress see each typed character before the edit does. The handler takes it
// by reference: a null character swallows the key, a different one replaces it, and an unchanged
// one goes on to the edit as usual. Other events pass through untouched.
bool TForm6::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == frm6_cbFilter->lineEdit()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Keys without text, such as the arrows, never reach the handler.
        if (!k->text().isEmpty()) {
            QChar c = k->text().at(0);
            frm6_cbFilterKeyPress(frm6_cbFilter, c);
            // Must be tested before the comparison below, since a null character differs from the
            // typed one as well and would otherwise be inserted.
            if (c.isNull()) return true;
            if (c != k->text().at(0)) {
                // insert() writes at the cursor and replaces a selection, just as typing does.
                // Returning true then keeps the original character from being added too.
                frm6_cbFilter->lineEdit()->insert(QString(c));
                return true;
            }
        }
    }
    return vcl::TForm::eventFilter(watched, event);
}

// Common end of the handlers' catch blocks, since an exception must not travel on into Qt's event
// loop. The handler name becomes the title, for example "TForm6::frm6_imgEditorClick()".
void TForm6::Fehler(const std::exception& e, const char* handler) {
    vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm6::") + QString::fromLatin1(handler) + "()",
                vcl::mbOK);
}

}  // namespace kortavel
