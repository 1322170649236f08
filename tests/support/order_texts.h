#pragma once
// Texts the order generator builds its orders from: typical jobs per category and
// the notes technicians add on the way to each status.

#include <QList>
#include <QString>
#include <QStringList>

namespace tk::test {

struct OrderTask {
    QString category;  // item of table kategorien
    QString title;     // 02_Auftrag
    QString subject;   // 09_Betrifft
    QString detail;    // the reporter's description; "{room}" stands for the room
    QString roomKind;  // kind of room the job happens in (see RoomName)
};

const QList<OrderTask>& OrderTasks();

// Notes written when an order is saved with `status`; "{firm}" stands for an
// outside firm, "{week}" for a calendar week.
const QStringList& StatusNotes(const QString& status);

// Room kinds: Büro, Labor, Seminarraum, Besprechungsraum, Hörsaal, WC, Teeküche, Flur,
// Treppenhaus, Serverraum, Technikraum, Eingang, Parkplatz. `pick` chooses a variant.
QString RoomName(const QString& kind, int pick);

}  // namespace tk::test
