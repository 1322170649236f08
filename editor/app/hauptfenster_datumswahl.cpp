// The query builder's quick picks: the pop-up menus of predefined date ranges
// and day times. The menus belong to the main window; a pick writes into the
// query builder's date fields and time lists.

#include "editor/app/datumswahl.h"
#include "editor/app/hauptfenster.h"
#include "editor/app/forms.h"

#include "platform/components.h"
#include "platform/services.h"

#include <QKeySequence>
#include <exception>

namespace pelsamo {

// Turns a pick such as last week or current month into a first and last day, and builds the two
// menus that offer such picks. A date item stores its code in the Tag of the yesterday item and
// calls the shared handler, which computes the range from today and fills both date fields of
// Form7. The time items skip this path and select list entries directly. Weeks are ISO weeks,
// Monday to Sunday, so the year of a week can differ from the calendar year.
QDate MontagDerWoche(int jahr, int woche) {
    // 4 January always lies in week 1
    const QDate jan4(jahr, 1, 4);
    // Steps back from 4 January to its Monday, then on by whole weeks. For 2025 that day is a
    // Saturday (6), so week 1 gives 1 - 6 = -5 days: 30 December 2024.
    return jan4.addDays(1 - jan4.dayOfWeek() + 7 * (woche - 1));
}

// 28 December always lies in the last ISO week of its year, so its number is the count, 52 or 53.
int WochenImJahr(int jahr) { return QDate(jahr, 12, 28).weekNumber(); }

// Both ends of the range belong to it, so a single day comes back as the same date twice. An
// unknown code gives today.
DatumsBereich DatumsBereichFuer(int code, const QDate& heute) {
    int wochenJahr = 0;
    // The week's own year must go along with its number: 30 December 2024 is week 1 of 2025, and
    // week 1 of 2024 would land a year too early.
    const int woche = heute.weekNumber(&wochenJahr);
    const int y = heute.year(), m = heute.month();
    switch (code) {
    case kGestern: return {heute.addDays(-1), heute.addDays(-1)};
    case kHeute: return {heute, heute};
    case kWoche: {
        const QDate montag = MontagDerWoche(wochenJahr, woche);
        return {montag, montag.addDays(6)};
    }
    case kMonat: {
        const QDate erster(y, m, 1);
        // The day before the next month's first fits every month length, leap years included.
        return {erster, erster.addMonths(1).addDays(-1)};
    }
    case kJahr: return {QDate(y, 1, 1), QDate(y, 12, 31)};
    case kWocheL: {
        // Before week 1 comes the last week of the previous week year: from 30 December 2024 (week
        // 1 of 2025) this goes to week 52 of 2024, Monday 23 December.
        const QDate montag = woche > 1 ? MontagDerWoche(wochenJahr, woche - 1)
                                       : MontagDerWoche(wochenJahr - 1, WochenImJahr(wochenJahr - 1));
        return {montag, montag.addDays(6)};
    }
    case kMonatL: {
        // Going back from the first of the month carries January into December of the year before.
        const QDate erster = QDate(y, m, 1).addMonths(-1);
        return {erster, erster.addMonths(1).addDays(-1)};
    }
    case kJahrL: return {QDate(y - 1, 1, 1), QDate(y - 1, 12, 31)};
    default: return {heute, heute};
    }
}

// Both pop-up menus must exist before this runs, as it only adds items to them and keeps the
// pointers in the form's members.
void TForm1::DatumswahlAnlegen() {
    struct Eintrag {
        vcl::TMenuItem* TForm1::*member;
        const char* name;
        const char* caption;
        const char* taste;
        int code;  // -1: separator
    };
    // The order here is the order in the menu; an entry without a member becomes a separator.
    static const Eintrag datum[] = {
        {&TForm1::frm1_MenuAuswahlGestern, "frm1_MenuAuswahlGestern", "&Gestern", "F3", kGestern},
        {&TForm1::frm1_MenuAuswahlHeute, "frm1_MenuAuswahlHeute", "&Heute", "F4", kHeute},
        {nullptr, "N37", "-", "", -1},
        {&TForm1::frm1_MenuAuswahlWoche, "frm1_MenuAuswahlWoche", "Aktuelle &Woche", "F5", kWoche},
        {&TForm1::frm1_MenuAuswahlMonat, "frm1_MenuAuswahlMonat", "Aktueller &Monat", "F6", kMonat},
        {&TForm1::frm1_MenuAuswahlJahr, "frm1_MenuAuswahlJahr", "Aktuelles &Jahr", "F7", kJahr},
        {nullptr, "N38", "-", "", -1},
        {&TForm1::frm1_MenuAuswahlWocheL, "frm1_MenuAuswahlWocheL", "Letzte Woche", "Shift+F5", kWocheL},
        {&TForm1::frm1_MenuAuswahlMonatL, "frm1_MenuAuswahlMonatL", "Letzter Monat", "Shift+F6", kMonatL},
        {&TForm1::frm1_MenuAuswahlJahrL, "frm1_MenuAuswahlJahrL", "Letztes Jahr", "Shift+F7", kJahrL},
    };
    for (const Eintrag& e : datum) {
        if (!e.member) {
            frm1_popAuswahlDate->addSeparator();
            continue;
        }
        vcl::TMenuItem* item = frm1_popAuswahlDate->Add(QString::fromUtf8(e.caption), QLatin1String(e.name));
        item->setShortcut(QKeySequence(QString::fromLatin1(e.taste)));
        this->*(e.member) = item;
        const int code = e.code;
        // every pick hands its code to the yesterday handler through that item's Tag
        item->OnClick = [this, code](QObject* s) {
            frm1_MenuAuswahlGestern->Tag = code;
            frm1_MenuAuswahlGesternClick(s);
        };
    }
    frm1_menuAuswahlTimeG =
        frm1_popAuswahlTime->Add(QStringLiteral("&Ganzer Tag (00:00 - 23:59 Uhr)"), QStringLiteral("frm1_menuAuswahlTimeG"));
    frm1_menuAuswahlTimeG->setShortcut(QKeySequence(QStringLiteral("F3")));
    frm1_menuAuswahlTimeG->OnClick = vcl::method(this, &TForm1::frm1_menuAuswahlTimeGClick);
    frm1_menuAuswahlTimeA =
        frm1_popAuswahlTime->Add(QStringLiteral("&Arbeitszeit (08:00 - 16:00 Uhr)"), QStringLiteral("frm1_menuAuswahlTimeA"));
    frm1_menuAuswahlTimeA->setShortcut(QKeySequence(QStringLiteral("F4")));
    frm1_menuAuswahlTimeA->OnClick = vcl::method(this, &TForm1::frm1_menuAuswahlTimeAClick);
}

void TForm1::frm1_MenuAuswahlGesternClick(QObject*) {
    try {
        const int code = frm1_MenuAuswahlGestern->takeTag();
        const int aufrufer = Form7 && Form7->frm7_img1_AuswahlD ? Form7->frm7_img1_AuswahlD->takeTag() : 0;
        // Only a caller tag of 7 lets the pick write. Without Form7 or its image the value is 0,
        // so the null form is not touched below.
        if (aufrufer != 7) return;
        const DatumsBereich b = DatumsBereichFuer(code, vcl::Now().date());
        const QString format = QStringLiteral("yyyy-MM-dd");
        Form7->frm7_ed1_Date1->setText(b.von.toString(format));
        Form7->frm7_ed1_Date2->setText(b.bis.toString(format));
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_MenuAuswahlGesternClick()"));
    }
}

void TForm1::frm1_menuAuswahlTimeGClick(QObject*) {
    if (!Form7) return;
    Form7->frm7_cb1_Time1->setItemIndex(0);
    // The last entry is found by count, so the list may change length.
    Form7->frm7_cb1_Time2->setItemIndex(Form7->frm7_cb1_Time2->ItemCount() - 1);
}

void TForm1::frm1_menuAuswahlTimeAClick(QObject*) {
    if (!Form7) return;
    const int von = Form7->frm7_cb1_Time1->IndexOf(QStringLiteral("08:00:00"));
    const int bis = Form7->frm7_cb1_Time2->IndexOf(QStringLiteral("16:00:00"));
    // A time not in its list comes back negative; the start then falls to the first entry and the
    // end to the last, as for the whole day.
    Form7->frm7_cb1_Time1->setItemIndex(von < 0 ? 0 : von);
    Form7->frm7_cb1_Time2->setItemIndex(bis < 0 ? Form7->frm7_cb1_Time2->ItemCount() - 1 : bis);
}

}  // namespace pelsamo
