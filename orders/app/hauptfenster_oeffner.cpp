/*
 * Puts small clickable pictures beside labels of the main window and gives labels, menu items and
 * two debug views their handlers. OeffnerAnlegen runs five binding steps; what is looked up by
 * name or by layout is left out when it is not found, while members used directly must already
 * exist. The handlers run long after the binding: they hold the form by reference and read its
 * paths and fields at the moment of the click, so the form has to outlive them. Lists are opened
 * by number through ListenDialogOeffnen, the column layouts through Form3.
 */
#include "orders/app/hauptfenster_oeffner.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

#include <iterator>

#include "common/datei_zeigen.h"
#include "common/taschenrechner.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_listenstandard.h"
#include "orders/config/konfigdialog.h"
#include "orders/reports/exportieren.h"
#include "orders/search/suchdialog.h"
#include "orders/search/listentypen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// The status lists follow the status codes: code n opens list 50 + n.
constexpr int kStatusListe = 50;
// A status code, not a list number: added to kStatusListe it gives list 54.
constexpr int kStorniert = 4;
// This number and the next go to ListenDialogOeffnen as they stand, without the offset of 50.
constexpr int kTagesliste = 6;
constexpr int kMeldungsarten = 8;

vcl::TImage* OeffnerBild(QWidget* parent, const char* name, QStyle::StandardPixmap symbol, const QString& hinweis,
                         vcl::Handler klick) {
    auto* b = Neu<vcl::TImage>(parent, QString::fromLatin1(name));
    // The icon is asked for at 18 x 18 and centred in a field of 22 x 22, which leaves a margin of
    // 2 pixels on each side.
    b->setPicture(parent->style()->standardIcon(symbol).pixmap(18, 18));
    b->setFixedSize(22, 22);
    b->setAlignment(Qt::AlignCenter);
    b->setHint(hinweis);
    b->setCursor(Qt::PointingHandCursor);
    b->OnClick = std::move(klick);
    return b;
}

// The box layout (directly or one level down) that holds `w`.
QBoxLayout* ZeileVon(QWidget* w) {
    // A null widget, one without a parent and a parent without a box layout all end as null here,
    // so callers need only test the result.
    auto* oben = w && w->parentWidget() ? qobject_cast<QBoxLayout*>(w->parentWidget()->layout()) : nullptr;
    if (!oben || oben->indexOf(w) >= 0) return oben;
    // Only layouts directly inside the parent's layout are searched. An entry that is a widget has
    // no layout, and the cast of null simply gives null.
    for (int i = 0; i < oben->count(); ++i)
        if (auto* unter = qobject_cast<QBoxLayout*>(oben->itemAt(i)->layout()); unter && unter->indexOf(w) >= 0)
            return unter;
    return nullptr;
}

// Takes null, so that a lookup by name can be passed on untested. A handler the label had before
// is replaced.
void Klickbar(vcl::TLabel* l, vcl::Handler klick) {
    if (!l) return;
    l->setCursor(Qt::PointingHandCursor);
    l->OnClick = std::move(klick);
}

void ListenBilderAnlegen(TForm1& f) {
    QBoxLayout* zeile = ZeileVon(f.frm1_lbl1_InfoAkt);
    if (!zeile) return;
    QWidget* seite = f.frm1_tabListe;
    // Entry i belongs to klick[i] below, and the loop runs over the size of this table: a new
    // picture needs a line at the same place in both.
    const struct {
        const char* name;
        QStyle::StandardPixmap symbol;
        const char* hinweis;
    } bilder[] = {{"frm1_img1_ListeU", QStyle::SP_FileDialogNewFolder, "Alle ungelesenen Aufträge"},
                  {"frm1_img1_PHP", QStyle::SP_FileDialogInfoView, "Meldungsartenliste"},
                  {"frm1_img1_TabelleKonfig", QStyle::SP_FileDialogListView, "Tabelle Spaltenreihenfolge ändern"},
                  {"frm1_img1_Tipps", QStyle::SP_MessageBoxQuestion, "Tipps für die Auftragsliste"}};
    const vcl::Handler klick[] = {
        [](QObject*) { ListenDialogOeffnen(kListeUngelesen); },
        [](QObject*) { ListenDialogOeffnen(kMeldungsarten); },
        [](QObject*) {
            // Form3 is tested at the click, not when the picture is made. The 1 stands for the
            // list's columns; the picture on the data page passes 2 for the input fields.
            if (Form3) Form3->TabellenZeigen(1);
        },
        [&f](QObject*) {
            // with the lines for the mouse buttons
            f.frm1_img1_FilterTip->Tag = 1;
            f.frm1_img1_FilterTipClick(f.frm1_img1_FilterTip);
        }};
    // after the time of the last load, before the double-click hint
    int pos = zeile->indexOf(f.frm1_lbl1_InfoAkt) + 1;
    // pos moves on with each picture, so they stand in table order: with the label at index 3 they
    // go to 4, 5, 6 and 7.
    for (size_t i = 0; i < std::size(bilder); ++i)
        zeile->insertWidget(pos++, OeffnerBild(seite, bilder[i].name, bilder[i].symbol,
                                               QString::fromUtf8(bilder[i].hinweis), klick[i]));
}

void DatenBilderAnlegen(TForm1& f) {
    QBoxLayout* tage = ZeileVon(f.frm1_lbl2_Tage);
    // Leaving here also skips the two label bindings at the end of the function.
    if (!tage) return;
    // The label and its parent need no test of their own: ZeileVon returns a layout only when both
    // exist.
    QWidget* panel = f.frm1_lbl2_Tage->parentWidget();
    // The row is made without a parent; insertLayout below hands it to the label's layout, which
    // then owns it.
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(2);
    zeile->addWidget(OeffnerBild(panel, "frm1_img2_Liste", QStyle::SP_FileDialogDetailedView,
                                 QStringLiteral("Tagesliste"), [](QObject*) { ListenDialogOeffnen(kTagesliste); }));
    zeile->addWidget(OeffnerBild(panel, "frm1_img2_TabelleKonfig", QStyle::SP_FileDialogListView,
                                 QStringLiteral("Eingabefelder Reihenfolge ändern"), [](QObject*) {
                                     if (Form3) Form3->TabellenZeigen(2);
                                 }));
    // shown while no order is edited (the status view switches it)
    zeile->addWidget(OeffnerBild(panel, "frm1_img2_Erledigt", QStyle::SP_DialogYesButton,
                                 QStringLiteral("Aktuell markierten Auftrag erledigt setzen"),
                                 [&f](QObject* s) { f.frm1_img1_ErledigtClick(s); }));
    // The stretch takes the spare width, so the three pictures stay together at the start of the
    // row.
    zeile->addStretch(1);
    tage->insertLayout(tage->indexOf(f.frm1_lbl2_Tage) + 1, zeile);
    // the day counter and its title open the day list as well
    for (const char* name : {"frm1_lbl2_Tage0", "frm1_lbl2_Tage"})
        Klickbar(f.findComponent<vcl::TLabel>(QString::fromLatin1(name)),
                 [](QObject*) { ListenDialogOeffnen(kTagesliste); });
}

void ZaehlerVerbinden(TForm1& f) {
    // Codes 1 to 8 open the lists 51 to 58; entry 0 of the label array stays unbound. The code is
    // captured by value, so each label keeps its own number.
    for (int code = 1; code <= 8; ++code)
        Klickbar(f.frm1_lblStatus[size_t(code)], [code](QObject*) { ListenDialogOeffnen(kStatusListe + code); });
    // the totals open the cancelled orders, as the counter "Storniert" does
    for (vcl::TLabel* summe : {f.frm1_lblAufGes, f.frm1_lblAufShow}) {
        // Klickbar would accept null, but setHint before it would not.
        if (!summe) continue;
        summe->setHint(QStringLiteral("Storniert"));
        Klickbar(summe, [](QObject*) { ListenDialogOeffnen(kStatusListe + kStorniert); });
    }
    // Opens list 58, the same one as the counter of code 8. The item is enabled here, once it has
    // something to do.
    if (auto* gesperrt = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_popSchutzGesperrt"))) {
        gesperrt->OnClick = [](QObject*) { ListenDialogOeffnen(kStatusListe + 8); };
        gesperrt->setEnabled(true);
    }
}

// Items of the menu "Auf&träge": done, the list's and the data page's layout defaults.
void AuftragMenueErgaenzen(TForm1& f) {
    auto* auftraege = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftraege"));
    if (!auftraege) return;
    // The items are appended without a look at what is there, so a second call would add them all
    // again.
    auftraege->AddSeparator();
    auto* erledigen = auftraege->Add(QStringLiteral("Markierten Auftrag &erledigen"),
                                     QStringLiteral("frm1_MenuAuftrag_Erledigen"));
    erledigen->OnClick = [&f](QObject* s) { f.frm1_img1_ErledigtClick(s); };
    auftraege->AddSeparator();
    const struct {
        const char* name;
        const char* caption;
        int tag;  // -1: the data page's field order
    } standard[] = {{"frm1_MenuAuftrag_BreitenL", "Standardwerte für: Spalten&breiten", 0},
                    {"frm1_MenuAuftrag_IndexL", "Standardwerte für: Spalten&reihenfolge", 1},
                    {"frm1_MenuAuftrag_KomplettL", "Standardwerte für: K&omplett", 5},
                    {"frm1_MenuAuftrag_IndexD", "Standardwerte für: Rei&henfolge", -1}};
    for (const auto& s : standard) {
        auto* item = auftraege->Add(QString::fromUtf8(s.caption), QString::fromLatin1(s.name));
        // Copied because the handler outlives the table, which is local to this function. A
        // negative tag selects the data page's field order; 0, 1 and 5 go on to ListeStandardwerte
        // unchanged.
        const int tag = s.tag;
        item->OnClick = [&f, tag](QObject*) {
            if (tag < 0)
                DatenStandardReihenfolge(f);
            else
                ListeStandardwerte(f, tag);
        };
    }
}

void ZusatzVerbinden(TForm1& f) {
    if (auto* rechner = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Taschenrechner"))) {
        // The ini file's path is read from the form at the click, so a later change of zIniDatei
        // still counts.
        rechner->OnClick = [&f](QObject*) { common::TaschenrechnerStarten(f.zIniDatei); };
        rechner->setEnabled(true);
    }
    if (auto* editor = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz_Editor"))) {
        editor->setCaption(QStringLiteral("Te&xteditor..."));
        editor->OnClick = [&f](QObject*) { LeeresTextdokument(f); };
        editor->setEnabled(true);
    }
    // the user shown opens the user change, the computer and presence labels the client tool
    Klickbar(f.frm1_lblBenutzer, [&f](QObject* s) { f.frm1_MenuZusatz_SchutzClick(s); });
    for (vcl::TLabel* l : {f.frm1_lblOnline, f.frm1_lblPCName})
        Klickbar(l, [&f](QObject* s) { f.frm1_MenuZusatz_ClientenClick(s); });
    // the table names of the database as a text document
    f.frm1_lb2_Tabellen->OnDblClick = [&f](QObject*) {
        Exportieren(common::kArtListe, 20, 0, QStringLiteral("DB Tabellen"), QString(), f.frm1_lb2_Tabellen);
    };
    // the two debug views write what they show into the export files
    f.frm1_rtfPseudo->OnMouseDown = [&f](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        // The button, the keys and the position are ignored: pressing any mouse button on the view
        // starts the export.
        Exportieren(common::kArtRichRtf, -1, 4, QStringLiteral("Pseudo RTF-Anzeige"), QString(), f.frm1_rtfPseudo);
    };
    // The handler keeps the bare pointer to the memo, which holds good because the memo itself
    // owns and calls the handler.
    if (auto* memo = f.findComponent<vcl::TMemo>(QStringLiteral("frm1_memHTML")))
        memo->OnMouseDown = [memo](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            Exportieren(common::kArtMemo, -1, 4, QStringLiteral("Pseudo-Memofeld"), QString(), memo);
        };
}

}  // namespace

QString LeeresTextdokument(const TForm1& f) {
    // a file of its own each time: an earlier note is never emptied
    QString datei = f.zTempPfad + QStringLiteral("Neu.txt");
    // Counts up to the first free name: if "Neu.txt" and "Neu (2).txt" exist, "Neu (3).txt" is
    // taken. The name is appended directly, so zTempPfad must end with a separator.
    for (int n = 2; QFileInfo::exists(datei); ++n) datei = f.zTempPfad + QStringLiteral("Neu (%1).txt").arg(n);
    // QFile creates no folders, so the path has to exist before the open. The result is not read,
    // as a missing folder makes the open fail.
    QDir().mkpath(f.zTempPfad);
    QFile neu(datei);
    // NewOnly lets the open fail if a file of this name has appeared since the check above,
    // instead of emptying it.
    if (!neu.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        vcl::MsgBox("Die Textdatei kann nicht angelegt werden:\r\r" + datei, QStringLiteral("Information"),
                    vcl::mbOK | vcl::mbIconWarning);
        return QString();
    }
    // Closed before the editor starts, so that the file is not still held open here.
    neu.close();
    common::TextdateiZeigen(datei);
    return datei;
}

// To be called once, after the pages and menus are built: each call creates new pictures and menu
// items, and some members are used without a null test.
void OeffnerAnlegen(TForm1& f) {
    ListenBilderAnlegen(f);
    DatenBilderAnlegen(f);
    ZaehlerVerbinden(f);
    AuftragMenueErgaenzen(f);
    ZusatzVerbinden(f);
}

}  // namespace kortavel
