/*
 * Runs find-next for the order program and picks its target from the page on show. SucheImReiter
 * maps the active page index to a control, a search kind and the versteckte value, then hands them
 * to SuchenControl. That forwards to the shared search with a callback for grid hits, which acts
 * only when the global Form1 is set and the hit lies in its order list.
 */
#include "orders/app/hauptfenster_suchen.h"

#include "orders/app/hauptfenster.h"

namespace kortavel {

QString SuchenControl(int art, int versteckte, const QString& suchText, QObject* control, vcl::TButton* button,
                      bool grossKlein) {
    // only the order list has orders behind its rows; other grids just select the row
    return common::SuchenControl(art, versteckte, suchText, QString(), control, button, grossKlein,
                                 [](vcl::TStringGrid* grid, int row) {
                                     if (!Form1 || grid != Form1->frm1_grd1_Liste) return;
                                     bool darf = true;
                                     Form1->frm1_grd1_ListeSelectCell(grid, 0, row, darf);
                                 });
}

void SucheImReiter(TForm1& f, const QString& begriff) {
    struct Ziel {
        QObject* control;
        int art;
        int versteckte;
    };
    const int alle = 0;
    Ziel z{nullptr, 0, alle};
    switch (f.frm1_tabReiter->ActivePageIndex()) {
        // With oAusBlend off the list passes 1 here, while the other pages always pass 0.
        case 0: z = {f.frm1_grd1_Liste, common::kSucheGitter, f.oAusBlend ? alle : 1}; break;
        case 1: z = {f.frm1_grd2_Auftrag, common::kSucheGitter, alle}; break;
        case 2: z = {f.frm1_rtf3_Auftrag, common::kSucheRichEdit, alle}; break;
        case 3: z = {f.frm1_grd4_Zuordnung, common::kSucheGitter, alle}; break;
        case 4: z = {f.frm1_grd5_Termine, common::kSucheGitter, alle}; break;
        case 5: z = {f.frm1_mem6_Historie, common::kSucheMemo, alle}; break;
        case 7: z = {f.frm1_rtf9_Journal, common::kSucheRichEdit, alle}; break;
        // Page 6, like every index without a case, ends here before a search starts.
        default: return;
    }
    SuchenControl(z.art, z.versteckte, begriff, z.control, f.frm1_btnSuchen, f.oGrossKl);
}

}  // namespace kortavel
