// Page 6 "In DB importieren": data of older program versions, sibling products
// and delimited text files, with the single-file panel.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/import/protokoll.h"
#include "editor/import/quellen.h"

#include "common/pipefeld.h"
#include "common/pfadpruefen.h"
#include "common/zeitstempel.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace pelsamo {

using bau::Symbol;

// Builds the page on which a choice runs in one direction: program, then kind of data, then path,
// subfolder and mask, and from these the file list that unlocks the import button. The single-file
// panel is built last, hidden, on top of the status area.
void TForm1::SeiteImportAnlegen() {
    QWidget* s = frm1_tabImport;
    const int lx = 16, cx = 132, cw = 250;
    frm1_lbl4_Titel1 = bau::titel(s, "frm1_lbl4_Titel1", "Importieren von Daten aus Tavrin_Quendra 1,2,3:", lx, 8, 500);
    int y = 34;
    bau::label(s, "frm1_lbl4_Software", "Software/Datei:", lx, y);
    frm1_cb4_Software = bau::combo(s, "frm1_cb4_Software", import::SoftwareListe(), cx, y, cw);
    // Nothing is preselected, so no program folder is searched for until the user picks an entry;
    // frm1_cb4_SoftwareChange ignores index -1.
    frm1_cb4_Software->setItemIndex(-1);
    y += 28;
    bau::label(s, "frm1_lbl4_Daten", "Datenauswahl:", lx, y);
    // These four entries are just a first filling. Choosing a program replaces them with the
    // labels from lzImportQuellen, whose row numbers then match the entries.
    frm1_cb4_Daten = bau::combo(s, "frm1_cb4_Daten", {"Adressen", "Geräte", "Komponenten", "Schränke"}, cx, y, cw);
    y += 28;
    bau::label(s, "frm1_lbl4_DateiOrdner", "Datei/Ordner:", lx, y);
    frm1_ed4_DateiOrdner = bau::edit(s, "frm1_ed4_DateiOrdner", "", cx, y, 455);
    frm1_ed4_DateiOrdner->setHint("Pfad eingeben und mit Enter übernehmen, oder das Ordnersymbol benutzen");
    frm1_img4_Ordner =
        bau::icon(s, "frm1_img4_Ordner", "Importordner auswählen", cx + 461, y + 1, bau::bild(Symbol::Ordner));
    frm1_img4_Warnung =
        bau::icon(s, "frm1_img4_Warnung", "Wichtige Information", cx + 487, y + 1, bau::bild(Symbol::Warnung));
    frm1_img4_Warnung->setVisible(false);
    y += 30;
    frm1_btn4_Importieren = bau::button(s, "frm1_btn4_Importieren", "Daten in Datenbank importieren", cx, y, cw);
    // Unlocked by frm1_btn4_DateienClick once at least one matching file is listed.
    frm1_btn4_Importieren->setEnabled(false);
    frm1_btn4_Dateien = bau::button(s, "frm1_btn4_Dateien", "Datei&liste", cx + cw + 8, y, 90);
    // Stays hidden, but its handler is the central refresh: the refresh icon shares it, and other
    // handlers call it directly with this button as sender.
    frm1_btn4_Dateien->setVisible(false);
    frm1_btn4_EineDatei = bau::button(s, "frm1_btn4_EineDatei", "...vorbereiten", cx + cw + 104, y, 100);
    frm1_btn4_EineDatei->setVisible(false);

    // Hidden holders of the current entry; shown in debug mode.
    const int hx = cx + cw + 20;
    frm1_lbl4_Pfad = bau::label(s, "frm1_lbl4_Pfad", "Pfad", hx, 30, 455);
    frm1_lbl4_Ordner = bau::label(s, "frm1_lbl4_Ordner", "Ordner", hx, 46, 455);
    frm1_lbl4_Datei = bau::label(s, "frm1_lbl4_Datei", "Datei", hx, 62, 455);
    frm1_lbl4_Tabelle = bau::label(s, "frm1_lbl4_Tabelle", "Tabelle", hx, 78, 455);
    for (vcl::TLabel* l : {frm1_lbl4_Pfad, frm1_lbl4_Ordner, frm1_lbl4_Datei, frm1_lbl4_Tabelle}) {
        l->setFontColor(vcl::clGray);
        l->setVisible(false);
    }

    y = 150;
    frm1_shp4_Trenn1 = bau::trenner(s, "frm1_shp4_Trenn1", lx, y, 815);
    y += 16;
    // fw is the width of the file list. The status box starts 18 pixels to its right, at 16 + 150
    // + 18 = 184, and with its width of 647 ends at 831, level with the separator.
    const int fw = 150, W = 855, iy = y - 2;
    frm1_lbl4_Titel2 = bau::label(s, "frm1_lbl4_Titel2", "Dateien (0):", lx, y, 80);
    frm1_img1_FilesAkt = bau::icon(s, "frm1_img1_FilesAkt", "Dateiliste aktualisieren", lx + fw - 74, iy,
                                   bau::bild(Symbol::Aktualisieren));
    frm1_img4_EditorD = bau::icon(s, "frm1_img4_EditorD", "Vorschau mit Editor öffnen", lx + fw - 48, iy,
                                  bau::bild(Symbol::Editor));
    frm1_img4_ExportD =
        bau::icon(s, "frm1_img4_ExportD", "Exportieren", lx + fw - 22, iy, bau::bild(Symbol::Export));
    frm1_lbl4_Titel5 = bau::label(s, "frm1_lbl4_Titel5", "Fortschritt und Status:", lx + fw + 18, y, 200);
    frm1_img4_Optionen = bau::icon(s, "frm1_img4_Optionen", "Optionen für das Exportieren", W - 144, iy,
                                   bau::bild(Symbol::Optionen));
    frm1_img4_Editor =
        bau::icon(s, "frm1_img4_Editor", "An Texteditor übergeben", W - 118, iy, bau::bild(Symbol::Editor));
    frm1_img4_Export = bau::icon(s, "frm1_img4_Export", "Exportieren", W - 92, iy, bau::bild(Symbol::Export));
    frm1_img4_Schere = bau::icon(s, "frm1_img4_Schere", "Anzeige löschen", W - 66, iy, bau::bild(Symbol::Schere));
    frm1_img4_Hilfe = bau::icon(s, "frm1_img4_Hilfe", "Online Hilfe", W - 40, iy, bau::bild(Symbol::Hilfe));

    y = 200;
    frm1_flb4_Dateien = bau::neu<vcl::TListBox>(s, "frm1_flb4_Dateien", lx, y, fw, 174);
    frm1_pan4_Status = bau::rahmen(s, "frm1_pan4_Status", lx + fw + 18, y, 647, 174);
    frm1_rtf4_Status = new vcl::TRichEdit;
    frm1_rtf4_Status->setObjectName("frm1_rtf4_Status");
    frm1_rtf4_Status->setReadOnly(true);
    frm1_rtf4_Status->setWordWrap(false);
    bau::fuellen(frm1_pan4_Status, frm1_rtf4_Status);
    // The order of entries 1 to 5 must match the array of flags in frm1_clb4_OptionenClickCheck.
    // Inserting or moving an entry here without changing that array would switch the wrong
    // setting.
    frm1_clb4_Optionen =
        bau::optionen(s, "frm1_clb4_Optionen",
                      {"     Optionen:", "Vor importieren Tabelleninhalt leeren (EMPFOHLEN)",
                       "Eventuelle Fehlermeldungen ignorieren", "In Statusanzeige Wortumbruch aktivieren",
                       "Ausführliche Meldungstexte unterdrücken", "Keine Abfragen (alles automatisch ausführen)"},
                      W - 370, y, 330);

    // Fits between the lists, which end at 374, and the info line at 409.
    frm1_pro4_Balken = bau::neu<vcl::TProgressBar>(s, "frm1_pro4_Balken", lx, 384, 400, 16);
    frm1_lbl4_Alle = bau::label(s, "frm1_lbl4_Alle", "Auswahl: 0 von 0", lx + 410, 382, 200);
    frm1_pro4_Balken->setVisible(false);
    frm1_lbl4_Alle->setVisible(false);
    frm1_pan4_Info = bau::info(s, "frm1_pan4_Info", lx, 409, 815);

    // Single-file panel: shown instead of the file list when "[einzelne Datei]" is chosen.
    QWidget* p = frm1_pan4_DateiImport = bau::neu<vcl::TPanel>(s, "frm1_pan4_DateiImport", lx + fw + 18, y, 560, 270);
    frm1_pan4_DateiImport->setColor(bau::kHellgruen);
    bau::titel(p, "frm1_lbl4_1_Titel", "Angaben für Import einer Datei:", 10, 6);
    const int px = 130, pw = 330;
    int py = 32;
    bau::label(p, "frm1_lbl4_1_Datei", "Datei:", 10, py);
    frm1_ed4_1_Datei = bau::edit(p, "frm1_ed4_1_Datei", "", px, py, pw);
    // Filled by EinzeldateiAnzeigen with the chosen file; another file is picked through the
    // page's path box or folder icon, not here.
    frm1_ed4_1_Datei->setReadOnly(true);
    frm1_img4_1_Vorschau = bau::icon(p, "frm1_img4_1_Vorschau", "Dateivorschau mit Editor öffnen", px + pw + 6,
                                     py + 1, bau::bild(Symbol::Editor));
    py += 30;
    bau::label(p, "frm1_lbl4_1_Trennzeichen", "Trennzeichen:", 10, py);
    // Each entry begins with the character code of the separator, padded to three places: 9 for
    // tab, 44 for comma, 59 for semicolon, 124 for pipe. 0 stands for automatic detection. The
    // fixed-width font set below keeps the numbers and names in columns.
    frm1_cb4_1_Trennzeichen = bau::combo(
        p, "frm1_cb4_1_Trennzeichen",
        {"  0   Automatisch", "  9   Tabulator", " 44   Komma", " 59   Semikolon", "124  Pipe"}, px, py, 180);
    frm1_cb4_1_Trennzeichen->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    frm1_cb4_1_Trennzeichen->setItemIndex(0);
    py += 30;
    bau::label(p, "frm1_lbl4_1_Spalten", "Anzahl Spalten:", 10, py);
    QStringList spalten;
    for (int i = 1; i <= 15; ++i) spalten << QString::number(i);
    spalten << "20" << "30" << "25" << "40" << "50" << "75" << "99" << "" << "";
    // An editable drop-down, so a number missing from the list can be typed. Two characters limit
    // it to 99, and frm1_cb4_1_SpaltenKeyPress lets no letters through.
    frm1_cb4_1_Spalten = bau::combo(p, "frm1_cb4_1_Spalten", spalten, px, py, 70, vcl::csDropDown);
    frm1_cb4_1_Spalten->setMaxLength(2);
    frm1_cb4_1_Spalten->setText("1");
    // a file without byte-order mark is read as Windows-1252, as the editor's own exports
    // write it; a UTF-8 file from elsewhere is named here
    bau::label(p, "frm1_lbl4_1_Zeichensatz", "Zeichensatz:", px + 90, py, 85);
    frm1_cb4_1_Zeichensatz =
        bau::combo(p, "frm1_cb4_1_Zeichensatz", {"Windows-1252 (ANSI)", "UTF-8"}, px + 180, py, 150);
    frm1_cb4_1_Zeichensatz->setItemIndex(0);
    // as wide as its longest choice needs, whatever the font
    frm1_cb4_1_Zeichensatz->setWidth(qMax(150, frm1_cb4_1_Zeichensatz->sizeHint().width()));
    frm1_cb4_1_Zeichensatz->setHint("Eine Datei mit UTF-8 Byte-Order-Mark wird immer als UTF-8 gelesen.");
    py += 30;
    bau::label(p, "frm1_lbl4_1_Optionen", "Optionen:", 10, py);
    frm1_chk4_1_Titel =
        bau::check(p, "frm1_chk4_1_Titel", "Erste Zeile enthält Titel (Überschrift)", px, py, pw);
    py += 24;
    frm1_chk4_1_Error = bau::check(p, "frm1_chk4_1_Error", "Fehlermeldungen ignorieren", px, py, pw);
    // Ticked from the start. This is a setting of its own, separate from oErrorIgnore, which
    // belongs to the option list of the page.
    frm1_chk4_1_Error->setChecked(true);
    py += 30;
    bau::label(p, "frm1_lbl4_1_Tabelle", "Tabellenname:", 10, py);
    frm1_ed4_1_Tabelle = bau::edit(p, "frm1_ed4_1_Tabelle", "", px, py, 200);
    py += 28;
    auto* hinweis = bau::label(
        p, "frm1_lbl4_1_Hinweis",
        "Die Tabelle wird neu angelegt. Eine bereits vorhandene Tabelle wird vorher komplett gelöscht.", px, py, 410);
    hinweis->setFontColor(vcl::clMaroon);
    hinweis->setWordWrap(true);
    // The text needs two lines at this width, so the label gets a height of 32, and the next row
    // follows after 40 instead of the usual 30.
    hinweis->setGeometry(px, py, 410, 32);
    py += 40;
    frm1_btn4_1_OK = bau::button(p, "frm1_btn4_1_OK", "Übernehmen", px, py, 120);
    // Unlocked by frm1_ed4_1_TabelleChange as soon as the table name is more than blanks.
    frm1_btn4_1_OK->setEnabled(false);
    frm1_btn4_1_Cancel = bau::button(p, "frm1_btn4_1_Cancel", "Abbrechen", px + 130, py, 120);
    frm1_pan4_DateiImport->setVisible(false);
    // Comes after the starting values, so that setting them above does not run handlers against a
    // half-built page.
    ImportSeiteVerbinden();
}

namespace {

// The box title names the handler that failed, for example TForm1::frm1_cb4_DatenChange(). The
// name is passed by hand, so it must be adjusted when a handler is renamed. The exception text is
// taken as being in the system's 8-bit encoding.
void fehlerBox(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::%1()").arg(QLatin1String(handler)));
}

// The single file to import, chosen or typed: named in the single-file panel,
// which opens and keeps the other choices locked until it is closed.
void EinzeldateiAnzeigen(TForm1& f, const QString& datei) {
    f.frm1_ed4_1_Datei->setText(datei);
    f.frm1_ed4_1_Datei->setHint("Einzelne Datei: " + datei);
    // The same four widgets are unlocked in frm1_btn4_1_CancelClick. A widget added here must be
    // added there too, or it stays disabled after the panel closes.
    for (QWidget* w : std::initializer_list<QWidget*>{f.frm1_img4_Ordner, f.frm1_cb4_Software, f.frm1_cb4_Daten,
                                                      f.frm1_flb4_Dateien})
        w->setEnabled(false);
    f.frm1_pan4_DateiImport->setVisible(true);
    f.frm1_pan4_DateiImport->raise();
}

// A path typed into the folder box and confirmed: a single file is taken like a
// chosen one; for a program's data the box names the program folder, followed
// by subfolder and mask as shown or not. Confirming the path shown takes it
// again: a file imported before opens its panel for the next import.
void PfadUebernehmen(TForm1& f) {
    QString text = f.frm1_ed4_DateiOrdner->Text().trimmed();
    // Read before the branches below, since the single-file branch overwrites both captions.
    const QString unter = f.frm1_lbl4_Ordner->Caption(), maske = f.frm1_lbl4_Datei->Caption();
    if (text.isEmpty()) return;
    // Brings typed Windows paths to forward slashes, on which the suffix comparison and the test
    // for a trailing slash below depend.
    text.replace(u'\\', u'/');
    if (f.frm1_cb4_Software->Text() == QLatin1String("[einzelne Datei]")) {
        const QFileInfo fi(text);
        // The subfolder is cleared because the path now names the file's own folder; leaving the
        // old one would put it between path and file name. A relative entry becomes absolute here.
        f.frm1_lbl4_Pfad->setCaption(fi.absolutePath() + "/");
        f.frm1_lbl4_Ordner->setCaption(QString());
        f.frm1_lbl4_Datei->setCaption(fi.fileName());
        // a file that is not there is reported by the file list below
        if (fi.isFile()) EinzeldateiAnzeigen(f, fi.absoluteFilePath());
    } else {
        const QString rest = unter + maske;
        QString ordner = text;
        if (!rest.isEmpty() && ordner.endsWith(rest, Qt::CaseInsensitive)) ordner.chop(rest.size());
        if (!ordner.endsWith(u'/')) ordner += u'/';
        f.frm1_lbl4_Pfad->setCaption(ordner);
    }
    // Remembered for later: frm1_cb4_SoftwareChange prefers this folder to searching the drives.
    f.zQuellOrdner = f.frm1_lbl4_Pfad->Caption();
    // Rewritten from the captions, so that the box shows exactly what the refresh below will use.
    f.frm1_ed4_DateiOrdner->setText(f.frm1_lbl4_Pfad->Caption() + f.frm1_lbl4_Ordner->Caption() +
                                    f.frm1_lbl4_Datei->Caption());
    f.frm1_btn4_DateienClick(f.frm1_btn4_Dateien);
}

}  // namespace

// Connects the widgets to their handlers. It dereferences the members directly and therefore needs
// a completely built page.
void TForm1::ImportSeiteVerbinden() {
    // Enter is connected separately from OnChange, because a half-typed path must not start a file
    // search; while typing, just the network warning is updated. The exception is caught inside,
    // as Qt does not support exceptions leaving a slot.
    QObject::connect(frm1_ed4_DateiOrdner, &QLineEdit::returnPressed, this, [this] {
        try {
            PfadUebernehmen(*this);
        } catch (const std::exception& e) {
            fehlerBox("frm1_ed4_DateiOrdnerChange", e);
        }
    });
    frm1_cb4_Software->OnChange = vcl::method(this, &TForm1::frm1_cb4_SoftwareChange);
    frm1_cb4_Daten->OnChange = vcl::method(this, &TForm1::frm1_cb4_DatenChange);
    frm1_ed4_DateiOrdner->OnChange = vcl::method(this, &TForm1::frm1_ed4_DateiOrdnerChange);
    frm1_ed4_DateiOrdner->OnClick = vcl::method(this, &TForm1::frm1_ed4_DateiOrdnerClick);
    frm1_img4_Ordner->OnClick = vcl::method(this, &TForm1::frm1_img4_OrdnerClick);
    frm1_img4_Warnung->OnClick = vcl::method(this, &TForm1::frm1_img4_WarnungClick);
    frm1_btn4_Dateien->OnClick = frm1_img1_FilesAkt->OnClick = vcl::method(this, &TForm1::frm1_btn4_DateienClick);
    frm1_flb4_Dateien->OnDblClick = frm1_img4_EditorD->OnClick = vcl::method(this, &TForm1::frm1_img4_EditorDClick);
    frm1_clb4_Optionen->OnClickCheck = vcl::method(this, &TForm1::frm1_clb4_OptionenClickCheck);
    frm1_btn4_1_OK->OnClick = vcl::method(this, &TForm1::frm1_btn4_1_OKClick);
    frm1_btn4_1_Cancel->OnClick = vcl::method(this, &TForm1::frm1_btn4_1_CancelClick);
    frm1_ed4_1_Tabelle->OnChange = vcl::method(this, &TForm1::frm1_ed4_1_TabelleChange);
    // The key is passed on by reference, so the handler can change it and thereby reject the
    // input.
    frm1_cb4_1_Spalten->OnKeyPress = [this](QObject* s, QChar& k) { frm1_cb4_1_SpaltenKeyPress(s, k); };
    frm1_img4_1_Vorschau->OnClick = vcl::method(this, &TForm1::frm1_img4_1_VorschauClick);
    frm1_btn4_EineDatei->OnClick = vcl::method(this, &TForm1::frm1_btn4_EineDateiClick);
    frm1_btn4_Importieren->OnClick = vcl::method(this, &TForm1::frm1_btn4_ImportierenClick);
}

// Determines the starting folder and the list of sources for the chosen program, fills the data
// box and hands over to frm1_cb4_DatenChange. The folder is the program's own path for a single
// file, otherwise the remembered folder, and failing that the result of a search on both drives.
void TForm1::frm1_cb4_SoftwareChange(QObject*) {
    try {
        const int i = frm1_cb4_Software->ItemIndex();
        if (i < 0) return;
        const QString software = frm1_cb4_Software->Text();
        frm1_lbl4_Titel1->setCaption("Importieren von Daten aus " + software + ":");
        QString pfad;
        if (software == "[einzelne Datei]") {
            pfad = zProgrammPfad;
            // The suggested table name carries a time stamp to keep repeated imports apart. The
            // same text goes into the panel and into the source table, so both start with one
            // name.
            const QString vorschlag = "Einzelne_Datei_" + common::ZeitStempelEditor(10);
            frm1_ed4_1_Tabelle->setText(vorschlag);
            lzImportQuellen = import::QuellTabelle(software, vorschlag);
        } else {
            const QString name = import::ProgrammName(software);
            // A folder taken over earlier wins, and it stays in force when another program is
            // selected; the drives are searched just while none is remembered.
            if (!zQuellOrdner.isEmpty()) {
                pfad = zQuellOrdner;
            } else {
                if (oDebug)
                    vcl::MsgBox("Prüfe Pfad:\r\r=> " + import::OrdnerFinden(zLaufwerkC, name) + name + ".exe",
                                "Information");
                pfad = import::ProgrammOrdnerSuchen(name, zLaufwerkC, zLaufwerkD);
            }
            lzImportQuellen = import::QuellTabelle(software);
        }
        // An empty path stays empty on purpose: a lone slash would be a real folder, while empty
        // makes the refresh report that nothing has been chosen.
        if (!pfad.isEmpty() && !pfad.endsWith('/')) pfad += '/';
        frm1_lbl4_Pfad->setCaption(pfad);
        QStringList labels;
        // Stops at the first row without a label instead of skipping it. Entry numbers therefore
        // equal row numbers: rows A, B, blank, C give two entries, and entry 1 is row 1, B.
        // Skipping would make C entry 2 while row 2 is the blank one.
        for (const QString& zeile : lzImportQuellen) {
            const QString label = common::FeldGetrimmt(zeile, 1);
            if (label.isEmpty()) break;
            labels << label;
        }
        frm1_cb4_Daten->setItems(labels);
        frm1_cb4_Daten->setItemIndex(0);
        // Called directly, so path and file list follow even if setting the index does not itself
        // raise OnChange.
        frm1_cb4_DatenChange(frm1_cb4_Daten);
    } catch (const std::exception& e) {
        fehlerBox("frm1_cb4_SoftwareChange", e);
    }
}

// Turns the selected source row into the three captions: field 2 is the file or mask, field 6 the
// subfolder. It then refreshes the file list.
void TForm1::frm1_cb4_DatenChange(QObject*) {
    try {
        const int i = frm1_cb4_Daten->ItemIndex();
        // The upper bound matters because the box may still hold its first filling, which has no
        // rows behind it in lzImportQuellen.
        if (i < 0 || i >= lzImportQuellen.size()) return;
        import::Sanduhr sanduhr;
        const QString zeile = lzImportQuellen[i];
        const QString label = common::FeldGetrimmt(zeile, 1), maske = common::FeldGetrimmt(zeile, 2);
        // A single file has no subfolder, as its path already is the complete folder. For program
        // data the stored folder is converted for the current platform.
        const QString ordner =
            label == "[einzelne Datei]" ? QString() : import::OrdnerPlattform(common::FeldGetrimmt(zeile, 6));
        frm1_lbl4_Ordner->setCaption(ordner);
        frm1_lbl4_Datei->setCaption(maske);
        frm1_ed4_DateiOrdner->setText(frm1_lbl4_Pfad->Caption() + ordner + maske);
        frm1_btn4_DateienClick(frm1_btn4_Dateien);
    } catch (const std::exception& e) {
        fehlerBox("frm1_cb4_DatenChange", e);
    }
}

// Resets the list for a selection that cannot be imported and locks the button, so that files of
// the previous folder cannot be imported by mistake. Red marks a wrong folder or file; false is
// for a selection that is merely incomplete.
void TForm1::ImportListeLeer(bool rot) {
    frm1_flb4_Dateien->Clear();
    frm1_lbl4_Titel2->setCaption("Dateien (0):");
    frm1_btn4_Importieren->setEnabled(false);
    frm1_ed4_DateiOrdner->setColor(rot ? vcl::clRed : vcl::clWindow);
    frm1_ed4_DateiOrdner->setFontColor(rot ? vcl::clWhite : vcl::clGreen);
}

// Checks the current selection and lists its files. It works from the captions, not from the text
// in the path box, so callers must set the captions first. The checks go from nothing chosen, over
// a missing folder, to a missing file.
void TForm1::frm1_btn4_DateienClick(QObject*) {
    const QString pfad = frm1_lbl4_Pfad->Caption(), unter = frm1_lbl4_Ordner->Caption();
    const QString maske = frm1_lbl4_Datei->Caption();
    // the old programs' folders are found whatever the case of their names
    const QString ordner = pfad.isEmpty() ? QString() : import::OrdnerFinden(pfad, unter);
    try {
        frm1_btn4_Dateien->setEnabled(false);
        // Locked before the checks, so that each early return leaves the import unavailable.
        frm1_btn4_Importieren->setEnabled(false);
        frm1_pan4_Info->setCaption("Datei(en): " + maske + "     Pfad: " + ordner + "     " +
                                   common::ZeitStempelEditor(12));
        frm1_clb4_Optionen->setVisible(false);
        if (ordner.isEmpty() || maske.isEmpty()) {
            vcl::MsgBox("Wählen Sie erst die zu importierende(n) Datei(en) aus.", "Information");
            ImportListeLeer(false);
            return;
        }
        if (!QDir(ordner).exists()) {
            // The message appears just when this page is in front. The list is emptied and marked
            // red in either case, so the state is right when the user comes back to the page.
            if (frm1_tabReiter->ActivePageIndex() == frm1_tabImport->PageIndex()) {
                QString text = "Das Arbeitsverzeichnis für Importvorgänge ist ungültig.\r\r"
                               "Benutzen Sie im Reiter 'In DB importieren' das gelbe\r"
                               "Ordnersymbol zur Korrektur.\r\r";
                // The advice to leave out subfolders applies to program data, where the page
                // appends the subfolder itself.
                if (!frm1_cb4_Software->Text().contains("einzelne"))
                    text += "Geben Sie als Quellordner nur den Programmordner ohne\rUnterordner an!";
                vcl::MsgBox(text, "Information");
            }
            ImportListeLeer(true);
            return;
        }
        // Without an asterisk the mask names one file, which must exist. A pattern may match
        // nothing: "*.dat" without a match ends with "Dateien (0):" and a locked button, but no
        // message, while a missing "adressen.dat" is reported and marked red.
        if (!maske.contains('*') && import::DateiFinden(ordner, maske).isEmpty()) {
            vcl::MsgBox("Die Dateiangabe ist ungültig.\r\rÜberprüfen Sie alle Angaben und benutzen Sie ggfs. das "
                        "gelbe Ordnersymbol zur Korrektur.\r\r=> " +
                            ordner + maske,
                        "Information");
            ImportListeLeer(true);
            return;
        }
        import::Sanduhr sanduhr;
        frm1_btn4_Dateien->setEnabled(true);
        frm1_btn4_Importieren->setEnabled(true);
        if (oDebug)
            vcl::MsgBox("Starte Dateiaktualisierung für Importvorgang:\r\rzFile = " + maske + "\rzPfad = " + ordner +
                            "\r",
                        "Information");
        const QStringList dateien = import::DateienFinden(ordner, maske);
        frm1_flb4_Dateien->setItems(dateien);
        // Settles the state of the button: the earlier unlocking holds just if files were found.
        frm1_btn4_Importieren->setEnabled(!dateien.isEmpty());
        frm1_lbl4_Titel2->setCaption("Dateien (" + QString::number(dateien.size()) + "):");
        frm1_ed4_DateiOrdner->setColor(vcl::clWindow);
        frm1_ed4_DateiOrdner->setFontColor(vcl::clGreen);
    } catch (const std::exception& e) {
        // The failure may come before or after the list was refilled. Button and count therefore
        // follow the entries now in the box, not the search result. The warning icon is shown
        // because its text explains file errors on network paths.
        frm1_ed4_DateiOrdner->setColor(vcl::clRed);
        frm1_ed4_DateiOrdner->setFontColor(vcl::clWhite);
        frm1_img4_Warnung->setVisible(true);
        frm1_btn4_Importieren->setEnabled(frm1_flb4_Dateien->Count() > 0);
        frm1_lbl4_Titel2->setCaption("Dateien (" + QString::number(frm1_flb4_Dateien->Count()) + "):");
        fehlerBox("frm1_btn4_DateienClick", e);
    }
}

// Lets the user pick a file or a program folder, then sets captions, box and remembered folder
// together and refreshes the list. Cancelling returns before the captions are touched, so the
// previous selection remains.
void TForm1::frm1_img4_OrdnerClick(QObject*) {
    try {
        QString pfad = frm1_lbl4_Pfad->Caption(), unter = frm1_lbl4_Ordner->Caption(),
                maske = frm1_lbl4_Datei->Caption();
        if (frm1_cb4_Software->Text() == "[einzelne Datei]") {
            const QString datei = vcl::services().OpenFileName(
                "Einzelne Datei importieren", pfad,
                common::DialogFilter("Textdateien (txt)|*.txt|Alle Dateien (*)|*.*"));
            if (datei.trimmed().isEmpty()) return;
            const QFileInfo fi(datei);
            // The dialog returns a complete path, so it is split into folder and name and the old
            // subfolder is dropped.
            unter.clear();
            pfad = fi.absolutePath() + "/";
            maske = fi.fileName();
            EinzeldateiAnzeigen(*this, pfad + maske);
        } else {
            // The program folder alone is asked for because the subfolder and mask of the chosen
            // data are appended below.
            vcl::MsgBox("Wählen Sie den jeweiligen Programmordner aus.\r\rGeben Sie nur den Hauptprogrammordner an "
                        "z.B. c:\\tavrin_kortavel_x\\",
                        "Sicherheitshinweis", vcl::mbOK | vcl::mbIconInformation);
            const QString gewaehlt =
                common::AuswahlOrdnerFile(1, pfad, "*.*", "Bitte geben Sie den Programmordner an:");
            // The dialog can end without a folder in three ways: cancelled, with the text ERROR,
            // or empty. None may reach the path caption.
            if (gewaehlt == common::kAbbruch || gewaehlt == "ERROR" || gewaehlt.isEmpty()) return;
            pfad = gewaehlt;
        }
        frm1_lbl4_Pfad->setCaption(pfad);
        frm1_lbl4_Ordner->setCaption(unter);
        frm1_lbl4_Datei->setCaption(maske);
        frm1_ed4_DateiOrdner->setText(pfad + unter + maske);
        zQuellOrdner = pfad;
        frm1_btn4_DateienClick(frm1_btn4_Dateien);
    } catch (const std::exception& e) {
        fehlerBox("frm1_img4_OrdnerClick", e);
    }
}

// Copies between the option list and the flags, in a direction set by the list's tag: 0 takes the
// ticks into the flags, 99 shows the flags as ticks. Other values leave both alone.
void TForm1::frm1_clb4_OptionenClickCheck(QObject*) {
    vcl::TCheckListBox* l = frm1_clb4_Optionen;
    const int tag = l->takeTag();
    // Entry k belongs to element k - 1, because entry 0 is the heading. Ticking entry 3, word
    // wrap, thus sets element 2, oImportWordWrap.
    bool* optionen[] = {&oTabLeeren, &oErrorIgnore, &oImportWordWrap, &oNoTexte, &oAbfrageAuto};
    if (tag == 0) {
        for (int k = 1; k <= 5 && k < l->Count(); ++k) *optionen[k - 1] = l->Checked(k);
    } else if (tag == 99) {
        l->setHeader(0, true);
        for (int k = 1; k <= 5 && k < l->Count(); ++k) l->setChecked(k, *optionen[k - 1]);
    }
    // Outside the branches, so the status box follows the flag whether it came from a click or was
    // loaded into the list.
    frm1_rtf4_Status->setWordWrap(oImportWordWrap);
}

void TForm1::frm1_ed4_1_TabelleChange(QObject*) {
    frm1_btn4_1_OK->setEnabled(!frm1_ed4_1_Tabelle->Text().trimmed().isEmpty());
}

void TForm1::frm1_btn4_1_OKClick(QObject*) {
    const QString name = frm1_ed4_1_Tabelle->Text().trimmed();
    // Checked again here, so the handler does not depend on the button having been locked for a
    // blank name.
    if (name.isEmpty()) {
        vcl::MsgBox("Bitte geben Sie einen gültigen Tabellennamen an.", "Information");
        frm1_ed4_1_Tabelle->setFocus();
        return;
    }
    // The name is kept in the hidden caption; the import itself is not started here. Closing the
    // panel is left to the cancel handler, which unlocks the page again.
    frm1_lbl4_Tabelle->setCaption(name);
    frm1_btn4_1_CancelClick(frm1_btn4_1_OK);
}

// Serves both buttons of the panel. It leaves frm1_lbl4_Tabelle alone, so after OK the new table
// name stays, and after cancelling the previous one does.
void TForm1::frm1_btn4_1_CancelClick(QObject*) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{frm1_img4_Ordner, frm1_cb4_Software, frm1_cb4_Daten, frm1_flb4_Dateien})
        w->setEnabled(true);
    frm1_pan4_DateiImport->setVisible(false);
}

void TForm1::frm1_cb4_1_SpaltenKeyPress(QObject*, QChar& Key) {
    // Digits, backspace (8) and Enter (13) pass. Another key, such as "a", becomes the null
    // character, which by VCL convention discards it.
    if (!((Key >= '0' && Key <= '9') || Key == QChar(8) || Key == QChar(13))) Key = QChar(0);
}

void TForm1::frm1_img4_1_VorschauClick(QObject*) {
    try {
        vcl::services().StartProgram("notepad", {frm1_ed4_1_Datei->Text().trimmed()}, QString());
    } catch (const std::exception& e) {
        fehlerBox("frm1_img4_1_VorschauClick", e);
    }
}

// Opens the marked file from the icon or by double click. An index below 0 means that no entry is
// marked, which is possible with the icon.
void TForm1::frm1_img4_EditorDClick(QObject*) {
    try {
        const int i = frm1_flb4_Dateien->ItemIndex();
        if (i < 0) {
            vcl::MsgBox("Es ist in der Dateiliste kein Eintrag markiert.\r\rBenutzen Sie erst den Button "
                        "'1. Dateiliste'.",
                        "Information");
            return;
        }
        // The list holds names without a folder, so the folder is looked up again in the same way
        // as for the refresh, whatever the case of its name.
        const QString ordner = import::OrdnerFinden(frm1_lbl4_Pfad->Caption(), frm1_lbl4_Ordner->Caption());
        const QString pfad = ordner + frm1_flb4_Dateien->Item(i);
        // The file may have been moved or deleted since the list was filled.
        if (QFileInfo(pfad).isFile())
            vcl::services().StartProgram("notepad", {pfad}, QString());
        else
            vcl::MsgBox("Datei kann nicht gefunden werden!?\r\r=> " + pfad, "Information");
    } catch (const std::exception& e) {
        fehlerBox("frm1_img4_EditorDClick", e);
    }
}

void TForm1::frm1_ed4_DateiOrdnerChange(QObject*) {
    const QString t = frm1_ed4_DateiOrdner->Text().trimmed();
    // Shows the icon for network paths: two backslashes in a row, as in "\\server\daten", or two
    // leading slashes, the form such a path has after PfadUebernehmen. "z:\daten" hides it, and so
    // does "z:/a//b", as the slashes are tested just at the start.
    frm1_img4_Warnung->setVisible(t.contains("\\\\") || t.startsWith("//"));
}

// Puts the complete path into the hint, since a long one does not fit into the box. This replaces
// the input instructions set when the page was built.
void TForm1::frm1_ed4_DateiOrdnerClick(QObject*) { frm1_ed4_DateiOrdner->setHint(frm1_ed4_DateiOrdner->Text()); }

// Explains how to map a network share to a drive letter; the path itself is not changed here.
void TForm1::frm1_img4_WarnungClick(QObject*) {
    vcl::MsgBox("Bei Problemen mit Dateizugriffen (Dateifehlermeldungen) sollten Sie\r"
                "einen Netzwerkpfad durch ein gemapptes Laufwerk ersetzen, also z.B. statt\r\r"
                "\\\\server\\freigabe\\tavrin_quendra_3\\...\r\r"
                "das Netzlaufwerk inkl. Freigabeordner mappen z.B. als Laufwerk 'Z':\r\r"
                "z:\\tavrin_quendra_3\\...\r\r"
                "Diese Probleme können z.B. mit UNC-Notationen zusammenhängen.",
                "Sicherheitshinweis", vcl::mbOK | vcl::mbIconWarning);
}

}  // namespace pelsamo
