// The main window's chrome: each functional area keeps its colour in the status
// bar, the page tabs, the menus and the tool bar. The decisions are the pure
// functions of chrome.h; the painters here only apply them.

#include "editor/app/chrome.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_fehler.h"

#include "common/dateipipe.h"
#include "platform/components.h"
#include "platform/menufarben.h"

#include <QPainter>
#include <exception>

namespace pelsamo {

namespace {

// Turns indexes, object names and states into small value structs of colours, picture and text,
// which the form's hooks then draw or hand on. ChromeVerbinden installs these hooks: menus go
// through MenuEintrag, tool buttons through SymbolKnopf into a style sheet, and status panels and
// tabs through StatusPanel and ReiterTab at each paint. It needs the pages, images and buttons to
// exist already. The int colours hold blue in the high byte and red in the low one, so they pass
// through vcl::toQColor before Qt paints with them.
constexpr int kFormGrau = vcl::RGB(238, 238, 238);
constexpr int kHellgelb = vcl::RGB(255, 255, 238);
constexpr int kHellblau = vcl::RGB(221, 238, 255);
constexpr int kHellgruen = vcl::RGB(238, 255, 238);
constexpr int kChromeLavendel = vcl::RGB(238, 238, 254);
constexpr int kAuswahlBlau = vcl::RGB(166, 202, 240);
constexpr int kGrauText = vcl::RGB(109, 109, 109);

}  // namespace

// Works out one cell of the users grid. Row 0 is tested before column 0, so the corner cell takes
// the title colours and "Nr.". Elsewhere the column number is also the number of the field read
// from the title or record.
ZellBild BenutzerZelle(int spalte, int zeile, const QString& titel, const QString& record, bool markiert, bool debug,
                       const GitterAnsicht& a) {
    ZellBild z;
    const bool fest = zeile == 0 || spalte == 0;
    // Title row and number column keep both lines even when the view options switch the grid lines
    // off.
    z.linieUnten = a.rahmenZeilen || fest;
    z.linieRechts = a.rahmenSpalten || fest;
    if (zeile == 0) {
        // the title names the record's fields; the number column has its own
        z.text = spalte == 0 ? QStringLiteral("Nr.") : common::DateiPipe(common::kPipeLesen, spalte, titel);
        z.hintergrund = QColor(166, 202, 240);
        z.linie = QColor(0, 0, 255);
        z.rechtsEinwaerts = true;
        return z;
    }
    if (spalte == 0) {
        z.text = QString::number(zeile);
        if (debug) z.text += QStringLiteral(" => ") + record;
        z.hintergrund = QColor(238, 255, 238);
        z.linie = QColor(0, 128, 0);
        z.rechtsEinwaerts = true;
        return z;
    }
    z.text = common::DateiPipe(common::kPipeLesen, spalte, record);
    // column 3 would be the password: the users page never reads it, and never shows one
    if (spalte == 3) z.text.clear();
    // Column 1 is red, 2 and 3 dark red, from 4 on grey; as column 3 has just been emptied, the
    // dark red shows in column 2 alone.
    z.schrift = spalte == 1 ? QColor(255, 0, 0) : spalte <= 3 ? QColor(128, 0, 0) : QColor(128, 128, 128);
    // Data rows count from 1 below the title, so rows 2, 4, 6 are shaded; the others keep the
    // default background of ZellBild.
    if (a.zeilenFarbig && zeile % 2 == 0) z.hintergrund = QColor(238, 238, 238);
    z.markiert = markiert;
    return z;
}

// Chooses the look of one status panel. The connection state comes in separately, because panel 1
// is coloured by the text of panel 2 and not by its own.
PanelBild StatusPanel(int index, const QString& text, const QString& verbunden, int symbolConnect) {
    PanelBild p;
    p.text = text.trimmed();
    p.hintergrund = kFormGrau;
    switch (index) {
    case 0:
        p.text = QStringLiteral(" ") + p.text;
        p.schrift = vcl::clNavy;
        break;
    case 1:
        p.zentriert = true;
        p.hintergrund = kHellgelb;
        p.schrift = vcl::clOlive;
        // Just the text "0" turns the panel red; an empty text keeps it yellow.
        if (verbunden.trimmed() == QLatin1String("0")) {
            p.hintergrund = vcl::clRed;
            p.schrift = vcl::clWhite;
        }
        break;
    case 2: {
        bool ok = false;
        int n = verbunden.trimmed().toInt(&ok);
        // Text that is no number counts as 0 and so selects the second picture.
        if (!ok) n = 0;
        p.text.clear();
        p.hintergrund = kHellgelb;
        // The two pictures lie side by side in the image list: with symbolConnect 10, "1" gives 10
        // + 1 - 1 = 10 and "0" gives 11.
        p.bild = symbolConnect + 1 - n;
        break;
    }
    case 3:
        p.text = QStringLiteral(" ") + p.text;
        p.schrift = vcl::clGray;
        break;
    default: p.schrift = vcl::clBlack; break;
    }
    return p;
}

// Colours a tab by page number. The configuration control has page numbers of its own, so it is
// answered before the switch; an unknown index stays grey.
TabBild ReiterTab(int index, bool konfig) {
    if (konfig) return {kFormGrau, vcl::clNavy};
    TabBild t{kFormGrau, vcl::clBlack};
    switch (index) {
    case 0:
    case 1:
    case 7: t.hintergrund = kHellgelb; break;
    case 2:
    case 3:
    case 4: t.hintergrund = kHellblau; break;
    case 5:
    case 6: t.hintergrund = kHellgruen; break;
    default: break;
    }
    return t;
}

MenuBild MenuEintrag(const QString& name, bool ausgewaehlt, bool aktiv, bool geprueft) {
    // The first rule whose text occurs in the name wins, so the general "frm1_MenuDB_" must stay
    // last. Placed earlier, it would also catch "frm1_MenuDB_Fields" and make it olive on yellow
    // instead of navy on blue.
    static const struct {
        const char* teil;
        int schrift;
        int hintergrund;
    } regeln[] = {
        {"frm1_MenuBearbeiten_Fields", vcl::clNavy, kHellblau}, {"frm1_MenuBearbeiten_Record", vcl::clNavy, kHellblau},
        {"frm1_MenuDatei_Profil", vcl::clOlive, kHellgelb},     {"frm1_MenuZusatz_Php", vcl::clOlive, kHellgelb},
        // usable configuration items in black: grey text would read as a disabled item
        {"frm1_MenuKonfig_", vcl::clBlack, kChromeLavendel},          {"frm1_MenuDB_Fields", vcl::clNavy, kHellblau},
        {"frm1_MenuDB_Records", vcl::clNavy, kHellblau},        {"frm1_MenuDB_Tabelle", vcl::clNavy, kHellblau},
        {"frm1_MenuDB_AusDBEx", vcl::clGreen, kHellgruen},      {"frm1_MenuDB_InDBImp", vcl::clGreen, kHellgruen},
        {"frm1_MenuDB_", vcl::clOlive, kHellgelb},
    };
    MenuBild m{kFormGrau, vcl::clBlack};
    for (const auto& r : regeln) {
        if (name.contains(QLatin1String(r.teil))) {
            m = {r.hintergrund, r.schrift};
            break;
        }
    }
    // Selection replaces both colours, while the disabled state afterwards changes just the text:
    // a selected, disabled item is grey on blue.
    if (ausgewaehlt) m = {kAuswahlBlau, vcl::clNavy};
    if (!aktiv) m.schrift = kGrauText;
    if (geprueft) m.bild = kBildGeprueft;
    return m;
}

// Gives the image list index for a page; -1, for a page outside the table, makes the tab painter
// leave out the picture and centre the caption over the whole tab.
int SeitenBild(int seite) {
    // access data, status, tables, fields, records, export, import, users
    static const int bilder[] = {27, 2, 28, 29, 30, 15, 5, 17};
    return seite >= 0 && seite < int(std::size(bilder)) ? bilder[seite] : -1;
}

// Takes the base colour from the button's name, then lets the states overwrite it.
KnopfBild SymbolKnopf(const QString& name, const KnopfZustand& z) {
    KnopfBild k;
    k.schrift = vcl::clBlack;
    k.hintergrund = kFormGrau;
    if (name.contains(QLatin1String("symDBCo")) || name.contains(QLatin1String("symDBKo")))
        k.hintergrund = kHellgelb;
    else if (name.contains(QLatin1String("symTabl")) || name.contains(QLatin1String("symFiel")) ||
             name.contains(QLatin1String("symReco")) || name.contains(QLatin1String("symSQLS")))
        k.hintergrund = kHellblau;
    else if (name.contains(QLatin1String("symOpti")))
        k.hintergrund = kChromeLavendel;
    auto grau = [&k] {
        k.schrift = vcl::clGray;
        k.hintergrund = kFormGrau;
        k.rahmen = -1;
        k.grau = true;
    };
    auto rahmen = [&k](int schrift, int farbe, int hintergrund) {
        k.schrift = schrift;
        k.rahmen = farbe;
        k.hintergrund = hintergrund;
        k.grau = false;
    };
    // The order is the priority, as a later state overwrites an earlier one: pressed and hot
    // together give the hot colours, and an inactive window turns even a hot button grey.
    if (!z.aktiv) grau();
    if (z.markiert) rahmen(vcl::clBlue, vcl::clGray, kAuswahlBlau);
    if (z.ausgewaehlt) rahmen(vcl::clBlue, vcl::clGreen, kAuswahlBlau);
    if (z.gedrueckt) rahmen(vcl::clGray, vcl::clRed, vcl::clCream);
    if (z.heiss) rahmen(vcl::clBlue, vcl::clGray, kAuswahlBlau);
    if (!z.fensterAktiv) grau();
    return k;
}

void TForm1::ChromeVerbinden() {
    frm1_tabReiter->setImages(frm1_imgSymbole);
    // Pages beyond the table of SeitenBild get -1, so adding a page does not read past its end.
    for (int i = 0; i < frm1_tabReiter->PageCount(); ++i) frm1_tabReiter->Pages(i)->setImageIndex(SeitenBild(i));
    // every menu in its area's colours, separators included
    vcl::MenueFarbenAnwenden(this, [](const vcl::TMenuItem& item, const vcl::MenueLage& lage) {
        // The menu reports a locked state, whereas MenuEintrag expects an enabled one, hence the
        // negation.
        const MenuBild m = MenuEintrag(item.Name(), lage.markiert, !lage.gesperrt, item.isChecked());
        // MenueFarbe takes the text colour first, MenuBild the background first; both are plain
        // numbers, so a swap would compile unnoticed.
        return vcl::MenueFarbe{m.schrift, m.hintergrund, m.bild};
    }, true);
    frm1_stbStatus->OnDrawPanel = [this](int i, QPainter* p, const QRect& r) { frm1_stbStatusDrawPanel(i, p, r); };
    frm1_tabReiter->OnDrawTab = [this](int i, QPainter* p, const QRect& r, bool aktiv) {
        frm1_tabReiterDrawTab(frm1_tabReiter, i, p, r, aktiv);
    };
    frm1_tabReiter->OnChange = vcl::method(this, &TForm1::frm1_tabReiterChange);

    // Tool buttons: the colours of each state, applied by the style of the button.
    auto farbe = [](int c) { return vcl::toQColor(c).name(); };
    for (vcl::TSpeedButton* b : {frm1_symDBConnect, frm1_symDBKonfig, frm1_symTables, frm1_symFields, frm1_symRecords,
                                 frm1_symSQLSuche, frm1_symOptionen, frm1_symSchutz, frm1_symHilfe, frm1_symDebug}) {
        const QString n = b->objectName();
        const KnopfBild normal = SymbolKnopf(n, {});
        // The flags are matched by position to the members of KnopfZustand, so reordering those
        // members changes what these lists mean.
        const KnopfBild heiss = SymbolKnopf(n, {true, false, false, false, true, true});
        const KnopfBild unten = SymbolKnopf(n, {true, false, false, true, false, true});
        const KnopfBild grau = SymbolKnopf(n, {false, false, false, false, false, true});
        // The colours are fixed here once. Of equally specific rules the later one wins, so a
        // pressed button shows the pressed colours although the pointer is over it. The normal
        // state has a border in its background colour, which keeps the caption from shifting when
        // a visible border appears.
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; }"
                                        "QPushButton:hover { background: %3; color: %4; border: 1px solid %5; }"
                                        "QPushButton:pressed, QPushButton:checked { background: %6; color: %7; "
                                        "border: 1px solid %8; }"
                                        "QPushButton:disabled { background: %9; color: %10; border: 1px solid %9; }")
                             .arg(farbe(normal.hintergrund), farbe(normal.schrift), farbe(heiss.hintergrund),
                                  farbe(heiss.schrift), farbe(heiss.rahmen), farbe(unten.hintergrund),
                                  farbe(unten.schrift), farbe(unten.rahmen), farbe(grau.hintergrund),
                                  farbe(grau.schrift)));
    }
}

void TForm1::frm1_stbStatusDrawPanel(int index, QPainter* Canvas, const QRect& Rect) {
    try {
        // Read for whichever panel is being painted, since panel 1 needs it too; with fewer than
        // three panels the state is empty.
        const QString verbunden = frm1_stbStatus->PanelCount() > 2 ? frm1_stbStatus->Panels(2).Text() : QString();
        const PanelBild p = StatusPanel(index, frm1_stbStatus->Panels(index).Text(), verbunden, iSymbolConnect);
        Canvas->fillRect(Rect, vcl::toQColor(p.hintergrund));
        if (p.bild >= 0) {
            const QPixmap bild = frm1_imgSymbole->GetBitmap(p.bild);
            // In a panel too small for the 16-pixel square the target shrinks, and Qt scales the
            // picture into it instead of cutting it off.
            if (!bild.isNull())
                Canvas->drawPixmap(QRect(Rect.left() + 1, Rect.top() + 2, 16, 16).intersected(Rect), bild);
            return;
        }
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        Canvas->setFont(f);
        Canvas->setPen(vcl::toQColor(p.schrift));
        const QRect t = Rect.adjusted(1, 0, -2, 0);
        Canvas->drawText(t, (p.zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                         p.text);
    } catch (const std::exception& e) {
        // Caught here because Qt does not support exceptions passing through its event handling.
        HandlerFehler("frm1_stbStatusDrawPanel", e);
    }
}

void TForm1::frm1_tabReiterDrawTab(vcl::TPageControl* control, int index, QPainter* Canvas, const QRect& Rect, bool) {
    try {
        // This painter also accepts the configuration control, known by its object name; the null
        // test comes first, so a missing control is not dereferenced.
        const bool konfig = control && control->objectName() == QLatin1String("frm3_tabK_Konfig");
        const TabBild t = ReiterTab(index, konfig);
        if (!control || index < 0 || index >= control->count()) return;
        const QRect r = Rect.adjusted(1, 1, -1, 0);
        Canvas->fillRect(r, vcl::toQColor(t.hintergrund));
        // the picture left, the caption centred in the room beside it
        QRect text = r;
        const vcl::TTabSheet* seite = control->Pages(index);
        const int bild = seite ? seite->ImageIndex() : -1;
        if (bild >= 0) {
            const QPixmap p = frm1_imgSymbole->GetBitmap(bild);
            // Centres the picture vertically: a height of 22 gives (22 - 16) / 2 = 3 pixels above
            // it.
            if (!p.isNull()) Canvas->drawPixmap(QRect(r.left() + 5, r.top() + (r.height() - 16) / 2, 16, 16), p);
            // 22 is the left margin of 5, the picture's 16 and a gap of 1. The room stays reserved
            // even if the image list returns an empty picture.
            text.adjust(22, 0, -5, 0);
        }
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSize(8);
        Canvas->setFont(f);
        Canvas->setPen(control->isTabEnabled(index) ? vcl::toQColor(t.schrift) : QColor(128, 128, 128));
        Canvas->drawText(text, Qt::AlignCenter | Qt::TextSingleLine, control->tabText(index));
    } catch (const std::exception& e) {
        HandlerFehler("frm1_tabReiterDrawTab", e);
    }
}

void TForm1::frm1_tabReiterChange(QObject*) {
    const int seite = frm1_tabReiter->ActivePageIndex();
    if (oDebug) setCaption("iTab: " + QString::number(seite));
    // Page 0 is the one that kKonfiguration selects; on it this item is disabled.
    frm1_MenuBearbeiten_InZW->setEnabled(seite != 0);
}

}  // namespace pelsamo
