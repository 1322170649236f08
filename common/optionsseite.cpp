/*
 * Links the option list to the controls of an options page: it fills the tree, finds the option
 * behind a selected item and reads the input from the control that suits its kind. The number at
 * the start of an item's text is the only link back to its line, so the filling and the reading of
 * items must agree on that format. The list's tree has to be built by Aufbauen before it is shown
 * here.
 */
#include "common/optionsseite.h"

#include "common/dateipipe.h"
#include "platform/services.h"

namespace common {

// Only adds nodes; what the tree already holds stays in front of them.
void OptionsBaumFuellen(vcl::TTreeView* baum, const OptionsListe& liste,
                        const std::function<void(vcl::TTreeNode*)>& ueberschrift) {
    for (const OptionsKnoten& k : liste.Baum()) {
        vcl::TTreeNode* kopf = baum->Add(k.titel);
        if (ueberschrift) ueberschrift(kopf);
        for (int zeile : k.optionen) {
            const OptionsZeile o = OptionsZeile::Lesen(liste.Zeile(zeile));
            baum->AddChild(kopf, OptionsNummer(o.nummer) + "  " + o.titel);
        }
    }
}

int GewaehlteOption(const vcl::TTreeNode* knoten, const OptionsListe& liste, int& index) {
    // options read "007  Caption"; headings have no number
    bool zahl = false;
    int nummer = vcl::TTreeView::Text(knoten).left(3).toInt(&zahl);
    // The level is tested too, because a heading titled "123 Parts" would otherwise read as option
    // 123.
    if (!zahl || !knoten || vcl::TTreeView::Level(knoten) == 0) nummer = 0;
    index = nummer > 0 ? liste.Suchen(nummer) : -1;
    // Number and index fail together, so a caller may test either one.
    if (index < 0) nummer = 0;
    return nummer;
}

bool OptionsKopf(const QString& zeile, int& nummer, int& typ) {
    bool zahl = false;
    nummer = DateiPipe(kPipeLesen, 1, zeile).remove('"').trimmed().toInt(&zahl);
    if (!zahl || nummer <= 0) return false;
    // A type that is no number becomes 0 and does not make the line invalid.
    typ = DateiPipe(kPipeLesen, 3, zeile).remove('"').trimmed().toInt();
    return true;
}

QString OptionsEingabe(OptionsArt art, const vcl::TEdit* ed, const vcl::TCheckBox* chk, const vcl::TComboBox* cb) {
    // Only the control belonging to `art` is touched.
    switch (art) {
    case OptionsArt::Text:
    case OptionsArt::Programm:
    case OptionsArt::Ordner:
    case OptionsArt::Mitarbeiter: return ed->Text();
    case OptionsArt::Schalter: return OptionsSchalterText(chk->Checked());
    case OptionsArt::Zahlen:
    case OptionsArt::Auswahl:
    case OptionsArt::Frei: return cb->Text();
    default: return QString();
    }
}

void OptionsFehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), "TForm3::" + QString::fromLatin1(handler) + "()", vcl::mbOK);
}

bool OptionsGruppeZeigen(vcl::TTreeView* baum, int gruppe) {
    baum->setSelected(nullptr);
    baum->FullCollapse();
    int ueberschriften = 0;
    const QList<vcl::TTreeNode*> knoten = baum->Nodes();
    for (int i = 0; i < knoten.size(); ++i) {
        if (vcl::TTreeView::Level(knoten[i]) != 0) continue;
        // Counts headings only: with the nodes H0, a, H1, b, group 1 passes H0, opens H1 and then
        // selects b. A negative group matches none.
        if (ueberschriften++ != gruppe) continue;
        baum->setSelected(knoten[i]);
        knoten[i]->setExpanded(true);
        if (i + 1 < knoten.size()) baum->setSelected(knoten[i + 1]);
        return true;
    }
    return false;
}

}  // namespace common
