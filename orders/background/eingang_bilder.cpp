/*
 * Builds the row of clickable pictures on the incoming-orders page and the calendar that pops up
 * there, and handles their clicks. EingangBilderAnlegen has to run first, because the calendar
 * handlers find the panel and the calendar again by object name and do nothing if either is
 * missing. The calendar reads and writes the edit frm1_ed8_ZeitEnde, from which the next poll
 * takes its starting point. The pool list, filled by the poll, supplies the order shown in the
 * template.
 */
#include "orders/background/eingang_bilder.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLocale>
#include <QCursor>
#include <QStyle>

#include <exception>

#include "common/vorlagen.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/app/klickbild.h"
#include "orders/background/eingang_abfrage.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/rollflaeche.h"
#include "platform/services.h"

namespace kortavel {

// The click handlers hold `f` by reference, so the form must outlive the pictures. The options
// that decide their visibility are read once here; a later change of an option does not show or
// hide anything by itself.
void EingangBilderAnlegen(TForm1& f, QBoxLayout* zeile) {
    QWidget* seite = f.frm1_tabEingang;
    auto* vorlage =
        KlickBild(seite, "frm1_img8_Vorlage", "RTF Vorlage anzeigen", QStyle::SP_FileDialogContentsView, 20);
    vorlage->OnClick = [&f](QObject* s) { frm1_img8_VorlageClick(f, s); };
    // A double click in the pool does the same as the picture, and still works when automatic
    // moving hides the picture.
    f.frm1_grd8_Liste->OnDblClick = [&f](QObject* s) { frm1_img8_VorlageClick(f, s); };
    vorlage->setVisible(!f.oAutoMove);
    auto* logbuch = KlickBild(seite, "frm1_img8_Logbuch", "Logbuch anzeigen", QStyle::SP_FileDialogInfoView, 20);
    logbuch->OnClick = [&f](QObject* s) { frm1_img8_LogbuchClick(f, s); };
    logbuch->setVisible(f.oLogbuch);
    auto* kalender = KlickBild(seite, "frm1_img8_Kalender", "Datum auswählen", QStyle::SP_ArrowDown, 20);
    kalender->OnClick = [&f](QObject* s) { frm1_img8_KalenderClick(f, s); };
    kalender->setVisible(f.oDebug);
    // the pool's test order, as the debug menu's "Pool Eingang Testmeldung" (which checks the right)
    auto* testmeldung = KlickBild(seite, "frm1_img8_Testmeldung", "Testmeldung erzeugen (nur Administratoren)",
                                  QStyle::SP_MediaPlay, 20);
    testmeldung->OnClick = [&f](QObject* s) { f.frm1_MenuDebugPoolEClick(s); };
    testmeldung->setVisible(f.oDebug);
    // Without a row the pictures are still created and connected, but no layout places them here.
    // Hidden ones take up no room in the row.
    if (zeile)
        for (vcl::TImage* b : {vorlage, logbuch, kalender, testmeldung}) zeile->addWidget(b);

    // the calendar floats over the page below its picture until a day is chosen
    auto* panel = Neu<vcl::TPanel>(seite, "frm1_pan8_Kalender");
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    auto* kal = Neu<QCalendarWidget>(panel, "frm1_kal8_Kalender");
    kal->setLocale(QLocale(QLocale::German, QLocale::Germany));  // month and day names
    // ISO weeks begin on Monday, so the first column has to be Monday for the week numbers beside
    // the rows to fit.
    kal->setFirstDayOfWeek(Qt::Monday);
    kal->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    v->addWidget(kal);
    panel->hide();
    // only a day is a click: the title with the month arrows reports none
    QObject::connect(kal, &QCalendarWidget::clicked, panel, [&f, kal] { frm1_kal8_KalenderClick(f, kal); });
}

// Uses the pool's current row and not the sender, which lets the picture and the double click
// share it.
void frm1_img8_VorlageClick(TForm1& f, QObject*) {
    try {
        vcl::TStringGrid* pool = f.frm1_grd8_Liste;
        const int r = pool->Row();
        // Orders start at row 1, and an empty pool still keeps one blank row there. That blank
        // text, like a row out of range, is refused by the check below.
        const QString record = r >= 1 && r < pool->RowCount() ? pool->Cells(0, r) : QString();
        // a merged row holds only what became of it
        if (!IstPoolAuftrag(record) || record.startsWith(QStringLiteral("|["))) {
            vcl::MsgBox("Bitte markieren Sie erst einen gültigen Auftrag in der Liste.", QString());
            return;
        }
        Vorlagen(3, 1, common::VorlagenDatei(f.zVorlagenPfad, QString::fromUtf8(common::kVorlageAuftragsdaten)),
                 record, f.frm1_rtfPseudo);
    } catch (const std::exception& e) {
        // Caught here because Qt does not support exceptions that travel through its event
        // handling.
        HauptfensterFehler(e, "frm1_img8_VorlageClick");
    }
}

// Category 4 is the one under which EingangSeite::Vorbereiten logs its poll statement.
void frm1_img8_LogbuchClick(TForm1&, QObject*) { BerichtFunktionen(2, 4, QString()); }

void frm1_img8_KalenderClick(TForm1& f, QObject* Sender) {
    try {
        auto* panel = f.findComponent<vcl::TPanel>(QStringLiteral("frm1_pan8_Kalender"));
        auto* kal = f.findComponent<QCalendarWidget>(QStringLiteral("frm1_kal8_Kalender"));
        if (!panel || !kal) return;
        // The first ten characters are the date part: "05.03.2024 14:07:09" gives 05.03.2024. An
        // empty or unreadable edit opens the calendar on today.
        QDate tag = QDate::fromString(f.frm1_ed8_ZeitEnde->Text().left(10), QStringLiteral("dd.MM.yyyy"));
        if (!tag.isValid()) tag = vcl::Now().date();
        // Set before the selection, since setSelectedDate expects a day within the permitted
        // range.
        kal->setMinimumDate(QDate(2010, 1, 1));
        // Selecting by code emits no clicked signal, so opening the calendar does not change the
        // edit.
        kal->setSelectedDate(tag);
        // The panel needs its final size before it is placed.
        panel->adjustSize();
        // The panel is a child of the page, so the picture's lower left corner is converted to
        // page coordinates. A sender that is no widget leaves the page's top left corner.
        QPoint unter(0, 0);
        if (auto* bild = qobject_cast<QWidget*>(Sender))
            unter = bild->mapTo(f.frm1_tabEingang, QPoint(0, bild->height()));
        vcl::InSichtStellen(panel, unter);
        panel->show();
        panel->raise();
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_img8_KalenderClick");
    }
}

void frm1_kal8_KalenderClick(TForm1& f, QObject*) {
    try {
        auto* panel = f.findComponent<vcl::TPanel>(QStringLiteral("frm1_pan8_Kalender"));
        auto* kal = f.findComponent<QCalendarWidget>(QStringLiteral("frm1_kal8_Kalender"));
        if (!panel || !kal) return;
        const QDateTime jetzt = vcl::Now();
        // The chosen day gets the present time of day, in the form EingangZeitLesen reads.
        // Choosing 05.03.2024 at 14:07:09 makes the next poll's window start at 14:07:08 on that
        // day, one second earlier. No poll is started here.
        f.frm1_ed8_ZeitEnde->setText(kal->selectedDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                                     jetzt.time().toString(QStringLiteral("hh:mm:ss")));
        // In debug mode the window title shows how far below the calendar's top edge the mouse is:
        // a calendar at 350 and a mouse at 420 give 70.
        if (f.oDebug) {
            const int oben = f.y() + kal->mapTo(&f, QPoint(0, 0)).y();
            const int maus = QCursor::pos().y();
            f.setCaption("Form.Y: " + QString::number(oben) + "  Y-Akt." + QString::number(maus) + "  Diff: " +
                         QString::number(maus - oben));
        }
        panel->hide();
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_kal8_KalenderClick");
    }
}

}  // namespace kortavel
