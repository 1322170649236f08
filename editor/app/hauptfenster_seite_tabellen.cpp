// Page 2 "Tables": databases and tables created, renamed, emptied and dropped.

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/app/tabellen_tasten.h"
#include "editor/data/sql_korrektur.h"

namespace pelsamo {

using bau::Symbol;

// Builds the page for creating, renaming, emptying and dropping databases and tables, and keeps
// its database buttons in step with the connection. Typed characters pass through the key filter
// first: codes from 32 up are replaced by the result of ASCII_Korrektur, while control keys such
// as backspace (8) and return (13) stay untouched. Each change of the name then runs
// frm1_ed3_DBNameChange, which compares it with zBankname. When the connected database changes,
// DatabaseNameChanged puts its name into the field and runs the same comparison. Both rely on
// controls created in SeiteTabellenAnlegen, so the page must be built first.
void frm1_ed3_DBNameKeyPress(TForm1&, QObject*, QChar& Key) {
    if (Key.unicode() >= 32) Key = ASCII_Korrektur(0, Key);
}

void TForm1::SeiteTabellenAnlegen() {
    QWidget* s = frm1_tabTabellen;
    // Three columns: fields 132 to 332, buttons 344 to 524 and the second buttons 560 to 700; an
    // icon belonging to a button stands 4 pixels to its right.
    const int lx = 16, cx = 132, cw = 200, bx = 344, bw = 180, b2 = 560, bw2 = 140;
    bau::titel(s, "frm1_lbl3_Titel1", "Funktionen für erste Einrichtung:", lx, 8);
    int y = 34;
    bau::label(s, "frm1_lbl3_1", "Datenbank:", lx, y);
    frm1_ed3_DBName = bau::edit(s, "frm1_ed3_DBName", "tavrin_quendra_4", cx, y, cw);
    frm1_ed3_DBName->OnChange = vcl::method(this, &TForm1::frm1_ed3_DBNameChange);
    // The key filter is a free function that takes the form as its first argument, so a lambda
    // passes it along; its parameter s hides the page pointer s.
    frm1_ed3_DBName->OnKeyPress = [this](QObject* s, QChar& k) { frm1_ed3_DBNameKeyPress(*this, s, k); };
    frm1_btn3_DBAnlegen = bau::button(s, "frm1_btn3_DBAnlegen", "Datenbank neu anlegen", bx, y, bw);
    frm1_btn3_DBAnlegen->setEnabled(false);
    frm1_img3_DBAnlegen =
        bau::icon(s, "frm1_img3_DBAnlegen", "Datenbank neu anlegen", bx + bw + 4, y, bau::bild(Symbol::Neu));
    frm1_btn3_DBLoesch = bau::button(s, "frm1_btn3_DBLoesch", "DBank lös&chen", b2, y, bw2);
    frm1_img3_DBLoesch = bau::icon(s, "frm1_img3_DBLoesch", "Vorhandene Datenbank löschen", b2 + bw2 + 4, y,
                                   bau::bild(Symbol::Loeschen));
    y += 32;
    bau::label(s, "frm1_lbl3_Tabelle", "Tabelle:", lx, y);
    // The editable style also takes a name that is not in the list, as a table still to be created
    // needs.
    frm1_cb3_TabelleName = bau::tabellenWahl(s, "frm1_cb3_TabelleName", cx, y, cw, vcl::csDropDown);
    frm1_btn3_TabelleNeu = bau::button(s, "frm1_btn3_TabelleNeu", "Tabelle anlegen", bx, y, bw);
    frm1_img3_NeuTabelle =
        bau::icon(s, "frm1_img3_NeuTabelle", "Tabelle neu anlegen", bx + bw + 4, y, bau::bild(Symbol::Neu));

    y += 36;
    frm1_shp3_Trenn1 = bau::trenner(s, "frm1_shp3_Trenn1", lx, y, 815);
    y += 8;
    bau::titel(s, "frm1_lbl3_Titel2", "Funktionen für Reorganisation:", lx, y);
    y += 26;
    bau::label(s, "frm1_lbl3_NeuerName", "Neuer Namen:", lx, y);
    // The bracketed text is real content of the field, not a hint, so code reading the field gets
    // it back literally.
    frm1_ed3_TabelleName = bau::edit(s, "frm1_ed3_TabelleName", "<neuer Name>", cx, y, cw);
    frm1_btn3_TabelleName = bau::button(s, "frm1_btn3_TabelleName", "Tabelle umbenennen", bx, y, bw);
    frm1_btn3_TabelleName->setEnabled(false);
    frm1_img3_SchereTabAkt =
        bau::icon(s, "frm1_img3_SchereTabAkt", "Textangabe löschen", bx + bw + 4, y, bau::bild(Symbol::Schere));
    frm1_img3_SchereTabAkt->setVisible(false);
    y += 32;
    frm1_btn3_TabelleLeer = bau::button(s, "frm1_btn3_TabelleLeer", "Tabelle l&eeren", bx, y, bw);
    frm1_btn3_TabelleLoe = bau::button(s, "frm1_btn3_TabelleLoe", "Tabelle löschen", b2, y, bw2);
    frm1_img3_SchereTabNeu = bau::icon(s, "frm1_img3_SchereTabNeu", "Vorhandene Tabelle löschen", b2 + bw2 + 4, y,
                                       bau::bild(Symbol::Loeschen));
    y += 32;
    bau::label(s, "frm1_lbl3_Kollation", "Standard Kollation:", lx, y, 116);
    // A fixed choice; it includes latin1_general_ci, the default of the Kollation setting.
    frm1_cb3_Kollation = bau::combo(
        s, "frm1_cb3_Kollation",
        {"latin1_bin", "latin1_general_ci", "latin1_general_cs", "latin1_german1_ci", "latin1_german2_ci"}, cx, y,
        cw);
    frm1_cb3_Kollation->setSorted(true);
    frm1_btn3_Kollation = bau::button(s, "frm1_btn3_Kollation", "Kollation übernehmen", bx, y, bw);
    frm1_btn3_Kollation->setEnabled(false);
    frm1_btnKonvert = bau::button(s, "frm1_btnKonvert", "Kon&vertieren", b2, y, bw2);

    y += 36;
    frm1_shp3_Trenn2 = bau::trenner(s, "frm1_shp3_Trenn2", lx, y, 815);
    y += 8;
    bau::label(s, "frm1_lbl3_Titel5", "Fortschritt und Status:", lx, y, 200);
    frm1_img3_Export = bau::icon(s, "frm1_img3_Export", "Exportieren", 763, y - 2, bau::bild(Symbol::Export));
    frm1_img3_Schere = bau::icon(s, "frm1_img3_Schere", "Anzeige löschen", 789, y - 2, bau::bild(Symbol::Schere));
    frm1_img3_Hilfe = bau::icon(s, "frm1_img3_Hilfe", "Online Hilfe", 815, y - 2, bau::bild(Symbol::Hilfe));
    y += 24;
    frm1_pan3_Status = bau::rahmen(s, "frm1_pan3_Status", lx, y, 815, 134);
    // Unlike the Status log, this one is created here. SeitenSymboleVerbinden sets its OnDblClick
    // and therefore has to run after this method.
    frm1_rtf3_Status = new vcl::TRichEdit;
    frm1_rtf3_Status->setObjectName("frm1_rtf3_Status");
    frm1_rtf3_Status->setReadOnly(true);
    frm1_rtf3_Status->setWordWrap(false);
    bau::fuellen(frm1_pan3_Status, frm1_rtf3_Status);
    TabellenSeiteVerbinden();
}

void TForm1::DatabaseNameChanged() {
    frm1_ed3_DBName->setText(zBankname);
    // Needed when the text stays the same: if "abc" was typed and then connected, setText changes
    // nothing, yet the buttons must switch from create to drop. A second run only sets the same
    // states again.
    frm1_ed3_DBNameChange(nullptr);
}

// Create is offered for a name other than the connected database, drop for the connected one.
void TForm1::frm1_ed3_DBNameChange(QObject*) {
    // Runs as an event handler, so an exception is reported here rather than passed into Qt's
    // event loop.
    try {
        // Case and outer blanks do not count: with "Tavrin_Quendra_4" connected, "
        // tavrin_quendra_4" is the same database.
        const QString n = frm1_ed3_DBName->text().trimmed().toLower();
        const QString c = zBankname.toLower();
        // With "kasse" connected, "kasse2" enables the create button, "Kasse" the drop button, and
        // an empty or blank field neither. Without a connected name, any non-blank entry counts as
        // different.
        const bool anders = !n.isEmpty() && n != c;
        const bool gleich = !n.isEmpty() && n == c;
        frm1_btn3_DBAnlegen->setEnabled(anders);
        frm1_btn3_DBLoesch->setEnabled(gleich);
        frm1_img3_DBAnlegen->setVisible(anders);
        frm1_img3_DBLoesch->setVisible(anders);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), "TForm1::frm1_ed3_DBNameChange()");
    }
}

}  // namespace pelsamo
