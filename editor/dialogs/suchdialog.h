#pragma once
// The free-text search "Dialog Suchen": searches the rows the records page has
// loaded for signed words, lists the hits, and shows a chosen hit in the
// records page. No database access.

#include "editor/data/freitext_suche.h"
#include "platform/components.h"
#include "platform/forms.h"

#include <exception>
#include <vector>

class QPainter;

namespace pelsamo {

class TForm6 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm6(QWidget* owner = nullptr);

    // Options and history (settings section Suchen).
    bool oRahmenSSuchen = true, oRahmenZSuchen = false, oZeileOddSuchen = true, oGrossKleinSuchen = false;

    vcl::TComboBox *frm6_cbAuswahl = nullptr, *frm6_cbSuchen = nullptr;
    vcl::TCheckBox* frm6_chkGrossKlein = nullptr;
    vcl::TButton *frm6_btnSuchen = nullptr, *frm6_btnAnzeigen = nullptr, *frm6_btnBeenden = nullptr;
    vcl::TLabel *frm6_lblTitel5 = nullptr, *frm6_lblSuchen = nullptr;
    vcl::TStringGrid* frm6_grdDaten = nullptr;
    vcl::TStatusBar* frm6_stbStatus = nullptr;
    vcl::TCheckListBox* frm6_clbOptionen = nullptr;
    vcl::TEdit* frm6_edSuchen = nullptr;
    vcl::TImage *frm6_imgOptionen = nullptr, *frm6_imgInformation = nullptr, *frm6_imgSchere = nullptr,
                *frm6_imgMarkierten = nullptr, *frm6_imgListeEnde = nullptr, *frm6_imgEditor = nullptr,
                *frm6_imgExport = nullptr, *frm6_imgHilfe = nullptr;
    vcl::TProgressBar* frm6_proBalken = nullptr;
    // Sort state of the hit list (not stored).
    int iSortSpalteSuchen = 0;
    bool oSortAbsteigendSuchen = false;
    vcl::TTimer* frm6_tmrConnect = nullptr;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm6_tmrConnectTimer(QObject* Sender);
    void frm6_btnSuchenClick(QObject* Sender);
    void frm6_btnAnzeigenClick(QObject* Sender);
    void frm6_btnBeendenClick(QObject* Sender);
    void frm6_chkGrossKleinClick(QObject* Sender);
    void frm6_cbSuchenChange(QObject* Sender);
    void frm6_imgOptionenClick(QObject* Sender);
    void frm6_imgInformationClick(QObject* Sender);
    void frm6_imgSchereClick(QObject* Sender);
    void frm6_clbOptionenClickCheck(QObject* Sender);
    void frm6_grdDatenMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void frm6_imgMarkiertenClick(QObject* Sender);
    void frm6_imgListeEndeClick(QObject* Sender);
    void frm6_imgEditorClick(QObject* Sender);
    void frm6_imgExportClick(QObject* Sender);
    void frm6_imgHilfeClick(QObject* Sender);
    void frm6_grdDatenDrawCell(int ACol, int ARow, QPainter* Canvas, const QRect& Rect, bool Selected);

private:
    QString IniDatei() const;
    static void Fehler(const char* handler, const std::exception& e);
    void TrefferBedienung(bool zeigen);
    void BilderAnlegen();
    void FormResize(QObject* Sender) override;
    // The loaded rows prepared once per showing (the records grid cannot change
    // meanwhile: the main window is disabled): [0] lower-cased for searches that
    // ignore case, [1] as loaded, built on the first case-sensitive search.
    SuchZeilen zeilen_[2];
    bool zeilenBereit_[2] = {false, false};
    void ZeilenVorbereiten(bool grossKlein);
};
extern TForm6* Form6;

}  // namespace pelsamo
