#include "orders/app/hauptfenster_debugmodus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/orders/datengitter.h"
#include "platform/menufarben.h"

namespace kortavel {

namespace {

// A control of `form` by name, a widget or a menu item; false when the form has none of that name.
bool DebugSichtbar(QObject* form, const char* name, bool an) {
    QObject* o = form->findChild<QObject*>(QString::fromLatin1(name));
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setVisible(an);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setVisible(an);
    else
        return false;
    return true;
}

// The title column of the order grids shows each title whole: debug mode puts
// the row and field numbers in front of them. The two grids of the page "Daten"
// keep one width, so that their columns stay in line.
void TitelSpaltenAnpassen(TForm1& f, bool debug) {
    const auto breite = [&](vcl::TStringGrid* g, const QString& felder, int mindestens) {
        int b = mindestens;
        for (int r = 0; g && r < g->RowCount(); ++r)
            if (g->RowHeights(r) > 0)
                b = qMax(b, DatenTitelBreite(g->font(), DatenTitel(f.zTAuftrag, debug, r, DatenFeld(felder, r))));
        return b;
    };
    if (f.frm1_grdAuftrag)
        f.frm1_grdAuftrag->setColWidth(0, breite(f.frm1_grdAuftrag, kFelderAnzeige, kTitelBreiteAnzeige));
    if (!f.frm1_grd2_AuftragO || !f.frm1_grd2_Auftrag) return;
    const int daten = qMax(breite(f.frm1_grd2_AuftragO, kFelderObenZeichnen, kTitelBreiteDaten),
                           breite(f.frm1_grd2_Auftrag, f.zFeldAuftrD, kTitelBreiteDaten));
    f.frm1_grd2_AuftragO->setColWidth(0, daten);
    f.frm1_grd2_Auftrag->setColWidth(0, daten);
}

}  // namespace

void DebugAnsichtAnlegen(TForm1& f) {
    QWidget* client = f.ClientArea();
    auto* leiste = Neu<vcl::TPanel>(client, "frm1_panDebug");
    leiste->setFixedHeight(120);
    auto* zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(2, 2, 2, 2);
    auto* links = new QVBoxLayout;
    auto* auftrag = Neu<vcl::TLabel>(leiste, "frm1_lblAuftrag");
    auftrag->setCaption(QStringLiteral("||"));
    auto* daten = Neu<vcl::TLabel>(leiste, "frm1_lbDBDaten");
    daten->setWordWrap(true);
    daten->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    links->addWidget(auftrag);
    links->addWidget(daten, 1);
    if (f.frm1_edAuftrag) {
        // shows the template record; it is written by the program only
        f.frm1_edAuftrag->setParent(leiste);
        f.frm1_edAuftrag->setReadOnly(true);
        links->addWidget(f.frm1_edAuftrag);
    }
    zeile->addLayout(links, 1);
    // the work areas are shown, not typed into: a click exports what they hold
    if (f.frm1_rtfPseudo) {
        f.frm1_rtfPseudo->setParent(leiste);
        f.frm1_rtfPseudo->setReadOnly(true);
        zeile->addWidget(f.frm1_rtfPseudo, 2);
    }
    if (auto* html = f.findComponent<vcl::TMemo>(QStringLiteral("frm1_memHTML"))) {
        html->setParent(leiste);
        html->setReadOnly(true);
        zeile->addWidget(html, 2);
    }
    for (QWidget* w : leiste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    leiste->hide();
    if (auto* haupt = qobject_cast<QBoxLayout*>(client->layout()))
        haupt->insertWidget(f.frm1_panStatus ? haupt->indexOf(f.frm1_panStatus) : -1, leiste);
}

void DebugmodusAnwenden(TForm1& f) {
    const bool an = f.oDebug;
    if (f.frm1_MenuDebugmodus) f.frm1_MenuDebugmodus->setChecked(an);
    static const char* const haupt[] = {
        "frm1_lbDBDaten",      "frm1_btnMarkieren",   "frm1_btnStatusAkt",   "frm1_lblAufGes",   "frm1_lblAufShow",
        "frm1_symDebug",       "frm1_memHTML",        "frm1_edAuftrag",      "frm1_rtfPseudo",   "frm1_lblAuftrag",
        "frm1_lbl1_GridC",     "frm1_lbl1_GridR",     "frm1_lbl2_AuftrEnde", "frm1_lbl2_AktivGrid",
        "frm1_btn2_Aktuell",   "frm1_btn2_Eingabe",   "frm1_btn3_Aktuell",   "frm1_btn4_Aktuell",
        "frm1_btn5_Pruefen",   "frm1_btn5_Meldung",   "frm1_btn6_Aktuell",   "frm1_img8_Kalender",
        "frm1_img8_Testmeldung", "frm1_chk8_Step",    "frm1_chk8_Debug",     "frm1_btn8_Verarbeiten",
        "frm1_MenuDebug_PseudoMeldEinzeln", "frm1_MenuDebugPoolE"};
    QStringList fehlend;
    for (const char* name : haupt)
        if (!DebugSichtbar(&f, name, an)) fehlend << QString::fromLatin1(name);
    if (auto* leiste = f.findComponent<QWidget>(QStringLiteral("frm1_panDebug"))) leiste->setVisible(an);

    // the Journal page: debug mode, or a user with right 1 (asked without a message)
    const bool journal = an || common::Sicherheit(0, 1);
    if (f.frm1_tabJournal) f.frm1_tabJournal->setTabVisible(journal);
    if (!journal) DebugSichtbar(&f, "frm1_lblTab9", false);

    // the field entry panel shows the input's state lines in debug mode
    if (f.frm1_pan2_Bereich) {
        f.frm1_pan2_Bereich->resize(f.frm1_pan2_Bereich->width(), an ? kBereichHoeheDebug : kBereichHoehe);
        if (auto* zustand = f.findComponent<QWidget>(QStringLiteral("frm1_pan2_Zustand"))) zustand->setVisible(an);
    }

    TitelSpaltenAnpassen(f, an);
    for (vcl::TStringGrid* g : {f.frm1_grdAuftrag, f.frm1_grd1_Liste, f.frm1_grd2_AuftragO, f.frm1_grd2_Auftrag,
                                f.frm1_grd4_Zuordnung, f.frm1_grd5_Termine, f.frm1_grd8_Liste})
        if (g) g->Repaint();

    const struct {
        QObject* form;
        const char* name;
    } dialoge[] = {
        {Form3, "frm3_btnK_Optionen_Aktuell"}, {Form3, "frm3_lblK_Ermitteln"},  {Form3, "frm3_btnK_Benutzer_Aktuell"},
        {Form3, "frm3_lblK_iLast1"},           {Form3, "frm3_lblK_iLast2"},     {Form3, "frm3_grdK_Orte_Daten"},
        {Form5, "frm5_btnAktuell"},            {Form5, "frm5_btn4_Aktuell"},    {Form5, "frm5_btn1_dbConnect"},
        {Form5, "frm5_lb1_DBDaten"},           {Form5, "frm5_lb1_DBFelder"},    {Form6, "frm6_lblSuchen"},
        {Form6, "frm6_edSuchen"},              {Form10, "frm10_rtfPseudo"},     {Form10, "frm10_btn1_Aktuell"},
        {Form10, "frm10_btn1_AktuellZ"},       {Form10, "frm10_btn1_Gruppen"},  {Form10, "frm10_clb1_Farben"},
        {Form10, "frm10_btn2_Aktuell"},        {Form16, "frm16_rtf2_Pseudo"},   {Form16, "frm16_img1_Ordner"},
        {Form17, "frm17_imgErinnerte"},        {Form17, "frm17_grdErinnerte"},
    };
    for (const auto& d : dialoge)
        if (d.form && !DebugSichtbar(d.form, d.name, an)) fehlend << QString::fromLatin1(d.name);
    if (Form12) Form12->resize(Form12->width(), an ? 665 : 515);
    if (Form17 && Form17->frm17_grdTermine && Form17->frm17_grdTermine->ColCount() > 11) {
        Form17->frm17_grdTermine->Repaint();
        Form17->frm17_grdTermine->setColWidth(11, an ? 100 : 0);
    }

    if (!an) f.setWindowTitle(f.zProgramm);
    // the menus' items grow for the image numbers debug mode appends, and shrink back
    vcl::MenuesNeuMessen(&f);
    // a control the switch cannot reach would stay hidden without a word
    if (an && !fehlend.isEmpty())
        vcl::MsgBox(QStringLiteral("Im Debugmodus nicht gefunden:\r\r") + fehlend.join(QStringLiteral("\r")),
                    QStringLiteral("TForm1::frm1_MenuDebugmodusClick()"), vcl::mbOK | vcl::mbIconWarning);
}

}  // namespace kortavel
