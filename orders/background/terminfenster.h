#pragma once
// The "Termine" window: the appointments due now (one row per reminded order)
// and every reminder of this run (the memory of the rule "once per run"). It is
// made at start, shown non-modally and lives for the whole run; nothing of its
// lists is stored.

#include "platform/components.h"
#include "platform/forms.h"

namespace kortavel {

class TForm17 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm17(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, vcl::CloseAction& Action) override;
    void frm17_clbOptionenClickCheck(QObject* Sender);
    void frm17_imgOptionenClick(QObject* Sender);
    void frm17_imgSoundClick(QObject* Sender);
    void frm17_grdTermineDrawCell(vcl::TStringGrid* grid, int ACol, int ARow, QPainter* Canvas, const QRect& Rect,
                                  bool Selected);

    // Painter options ([Termine] 17ZeilenGr, 17Gitter, 17Status).
    bool o17ZeilenGr = true;
    bool o17Gitter = false;
    bool o17Status = true;

    vcl::TLabel* frm17_lblInfo;
    vcl::TStringGrid* frm17_grdTermine;
    vcl::TStringGrid* frm17_grdErinnerte;
    vcl::TStatusBar* frm17_stbStatus;
    vcl::TCheckListBox* frm17_clbOptionen;
    vcl::TImage* frm17_imgOptionen;
    vcl::TImage* frm17_imgSound;
};
extern TForm17* Form17;

}  // namespace kortavel
