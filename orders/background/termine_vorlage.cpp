// The order-data template of an appointment row: its order number (field 9)
// is looked up in the order list, whose record fills the template.

#include "orders/background/termine_vorlage.h"

#include <QStyle>

#include <exception>

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/auftragsvorlage.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Looks the order up (hourglass meanwhile) and fills the template, or says that the list lacks it.
void TerminVorlage(TForm1& f, const QString& zeile) {
    // The title record counts "Nr." as field 1, which makes "Auftrag Nr." field 9. The trim drops
    // blanks around the number before it is looked up.
    const QString nummer = common::DateiPipe(common::kPipeLesen, 9, zeile).trimmed();
    common::db::Sanduhr sanduhr;
    const QString record = AuftragAusListe(f, nummer);
    // The hourglass ends before the template is filled, so it is gone by the time the message
    // below waits for the user.
    sanduhr.aus();
    if (!AuftragsdatenVorlage(f, record, AuftragsdatenVorlageDatei(f)))
        vcl::MsgBox(QStringLiteral("Keine Auftragsdaten für >") + nummer +
                        QStringLiteral("< in der Tabelle im Reiter 'Liste' gefunden!?"),
                    QString());
}

}  // namespace

vcl::TImage* TermineVorlageAnlegen(TForm1& f) {
    auto* bild = Neu<vcl::TImage>(f.frm1_tabTermine, "frm1_img5_Vorlage");
    bild->setPicture(f.style()->standardPixmap(QStyle::SP_FileDialogContentsView));
    bild->setStretch(true);
    bild->setFixedSize(16, 16);
    bild->setHint(QStringLiteral("RTF Dokument erstellen (Vorlage)"));
    bild->setCursor(Qt::PointingHandCursor);
    // Both handlers hold f by reference, so the main form has to outlive the picture and the grid.
    // They call the same function, so a double click works on the selected row just as the picture
    // does.
    bild->OnClick = [&f](QObject* s) { frm1_img5_VorlageClick(f, s); };
    f.frm1_grd5_Termine->OnDblClick = [&f](QObject* s) { frm1_img5_VorlageClick(f, s); };
    return bild;
}

void frm1_img5_VorlageClick(TForm1& f, QObject*) {
    try {
        vcl::TStringGrid* termine = f.frm1_grd5_Termine;
        const int r = termine->Row();
        // Row 0 is the title, so only rows 1 to RowCount - 1 are read. Any other row gives an
        // empty string and ends in the same message as a blank one.
        const QString zeile = r >= 1 && r < termine->RowCount() ? termine->Cells(0, r) : QString();
        if (zeile.trimmed().isEmpty()) {
            vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst einen Eintrag in der Terminliste."), QString());
            return;
        }
        TerminVorlage(f, zeile);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_img5_VorlageClick()"));
    }
}

void frm17_imgVorlageClick(TForm1& f, vcl::TStringGrid* termine) {
    try {
        const int r = termine->Row();
        if (r < 1 || r >= termine->RowCount()) {
            vcl::MsgBox(QStringLiteral("Bitte markieren Sie erst einen Eintrag in der Terminliste."), QString());
            return;
        }
        const QString zeile = termine->Cells(0, r);
        // A blank row ends silently here, unlike on the page. The window's grid starts with a
        // title and one unfilled row, so row 1 passes the range test and stops here before any
        // lookup.
        if (zeile.trimmed().isEmpty()) return;
        TerminVorlage(f, zeile);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm17::frm17_imgVorlageClick()"));
    }
}

}  // namespace kortavel
