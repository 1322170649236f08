#include "orders/app/hauptfenster_menuzeichnen.h"

#include "common/maincontext.h"
#include "platform/components_graphics.h"
#include "platform/components_menus.h"

namespace kortavel {

namespace {

using namespace bereich;

}  // namespace

const BereichsRegel* ErsteRegel(const QString& name, const BereichsRegel* anfang, const BereichsRegel* ende) {
    for (const BereichsRegel* r = anfang; r != ende; ++r)
        if (name.contains(QLatin1String(r->teil), Qt::CaseSensitive)) return r;
    return nullptr;
}

MenueFarbe MenueRegel(const QString& name, int menueText, int fenster) {
    // The configuration, database, address, debug and extras areas keep their
    // background but write in the menu's own text colour: their grey text read
    // as disabled, titles and usable items alike.
    constexpr int kMenueText = -1;
    static const BereichsRegel regeln[] = {
        {"frm1_MenuAuftr", kGruen, kGruenH},  {"frm1_MenuDB_", kMenueText, kBlauH}, {"MenuAnalyse", kGruen, kGruenH},
        {"MenuAuswertung", kGruen, kGruenH},  {"MenuStatistik", kGruen, kGruenH},   {"MenuBearbeiten", kGruen, kGruenH},
        {"MenuBericht", kGruen, kGruenH},     {"MenuVorlage", kGruen, kGruenH},     {"MenuListeA_", kGruen, kGruenH},
        {"MenuStatus", kGruen, kGruenH},      {"popStat", kGruen, kGruenH},         {"frm1_MenuKonfig", kMenueText, kBlauH},
        {"frm1_MenuAdress", kMenueText, kBlauH}, {"Mitarbeiter", kOliv, kGelbH},    {"frm1_MenuVorlag", kGruen, kGruenH},
        {"frm1_MenuLink", kGruen, kGruenH},   {"MenuDebug", kMenueText, kKhakiH},   {"MenuZusatz", kMenueText, kKhakiH},
        {"enuHilfe", kOrange, kOrangeH},
    };
    if (const BereichsRegel* r = ErsteRegel(name, regeln))
        return {r->text == kMenueText ? menueText : r->text, r->hintergrund};
    return {menueText, fenster};
}

MenueFarbe MenueZustand(MenueFarbe f, bool markiert, bool gesperrt, int tag, int grauText) {
    if (markiert) f = {vcl::RGB(0, 0, 128), vcl::RGB(166, 202, 240)};
    if (gesperrt) {
        f.text = grauText;
        if (tag >= 9996) f.hintergrund = vcl::RGB(238, 238, 238);
    }
    return f;
}

int MenueBild(int bild, bool abhakbar, bool geprueft) {
    if (!abhakbar) return vcl::kEigenesBild;
    return geprueft ? kBildHaken : bild;
}

QString MenueText(const QString& text, int bild, int tag, bool debug) {
    if (!debug || tag >= 9999) return text;
    // the shortcut, when there is one, stays after the tab
    const int tab = text.indexOf(u'\t');
    const QString zusatz = QStringLiteral(" (iSymb: ") + QString::number(bild) + u')';
    return tab < 0 ? text + zusatz : text.left(tab) + zusatz + text.mid(tab);
}

void MenueFarbenAnwenden(QWidget* form) {
    const auto debug = [] { return common::Main() && common::Main()->oDebug; };
    vcl::MenueFarbenAnwenden(
        form,
        [](const vcl::TMenuItem& item, const vcl::MenueLage& lage) {
            MenueFarbe f = MenueZustand(MenueRegel(item.Name(), lage.menueText, lage.fenster), lage.markiert,
                                        lage.gesperrt, item.Tag, lage.grauText);
            f.bild = MenueBild(item.ImageIndex(), item.isCheckable(), item.isChecked());
            return f;
        },
        // separators: a grey line over a white one in their item's colours
        true,
        [debug](const vcl::TMenuItem& item, const QString& text) {
            return MenueText(text, item.ImageIndex(), item.Tag, debug());
        },
        // room for the image number that debug mode appends
        [debug] { return debug() ? QStringLiteral(" (iSymb: 000)") : QString(); });
}

}  // namespace kortavel
