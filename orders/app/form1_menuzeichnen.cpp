#include "orders/app/form1_menuzeichnen.h"

#include "platform/components_graphics.h"
#include "platform/components_menus.h"

namespace kortavel {

namespace {

constexpr int kGruen = vcl::RGB(0, 128, 0), kGruenH = vcl::RGB(238, 255, 238);
constexpr int kGrau = vcl::RGB(96, 96, 96), kBlauH = vcl::RGB(238, 238, 254);
constexpr int kOliv = vcl::RGB(128, 128, 0), kGelbH = vcl::RGB(255, 255, 238);
constexpr int kKhakiH = vcl::RGB(239, 239, 222);
constexpr int kOrange = vcl::RGB(208, 128, 64), kOrangeH = vcl::RGB(255, 244, 208);

}  // namespace

MenueFarbe MenueRegel(const QString& name, int menueText, int fenster) {
    static const struct {
        const char* teil;
        int text, hintergrund;
    } regeln[] = {
        {"frm1_MenuAuftr", kGruen, kGruenH},  {"frm1_MenuDB_", kGrau, kBlauH},     {"MenuAnalyse", kGruen, kGruenH},
        {"MenuAuswertung", kGruen, kGruenH},  {"MenuStatistik", kGruen, kGruenH},  {"MenuBearbeiten", kGruen, kGruenH},
        {"MenuBericht", kGruen, kGruenH},     {"MenuVorlage", kGruen, kGruenH},    {"MenuListeA_", kGruen, kGruenH},
        {"MenuStatus", kGruen, kGruenH},      {"popStat", kGruen, kGruenH},        {"frm1_MenuKonfig", kGrau, kBlauH},
        {"frm1_MenuAdress", kGrau, kBlauH},   {"Mitarbeiter", kOliv, kGelbH},      {"frm1_MenuVorlag", kGruen, kGruenH},
        {"frm1_MenuLink", kGruen, kGruenH},   {"MenuDebug", kGrau, kKhakiH},       {"MenuZusatz", kGrau, kKhakiH},
        {"enuHilfe", kOrange, kOrangeH},
    };
    for (const auto& r : regeln)
        if (name.contains(QLatin1String(r.teil), Qt::CaseSensitive)) return {r.text, r.hintergrund};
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

void MenueFarbenAnwenden(QWidget* form) {
    vcl::MenueFarbenAnwenden(form, [](const vcl::TMenuItem& item, const vcl::MenueLage& lage) {
        return MenueZustand(MenueRegel(item.Name(), lage.menueText, lage.fenster), lage.markiert, lage.gesperrt,
                            item.Tag, lage.grauText);
    });
}

}  // namespace kortavel
