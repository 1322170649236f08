#pragma once
// Protecting and releasing orders by hand: which rows a mode touches, the text
// it writes, and the statement that writes a block of orders at once.

#include <QString>
#include <QStringList>

namespace vcl {
class TSQLConnection;
}

namespace kortavel {

struct SchutzModus {
    bool gueltig = false;
    bool alleZeilen = false;  // hidden rows too (modes 2 and 3)
    bool nurAktuell = false;  // the list's current row (modes 5 and 6)
    bool schuetzen = false;   // permanent protection, else release
    int recht = 0;
};
SchutzModus SchutzModusVon(int modus);

// The question after "Wollen Sie jetzt " for a mode; `schutzHinweis` is the
// protection the lock display shows (mode 6).
QString SchutzFrage(int modus, const QString& nummer, const QString& schutzHinweis);

// One UPDATE for the given order numbers. In the bulk modes (`fremdeBehalten`)
// an edit lock of another workstation stays: that user's save would fail
// otherwise. Our own edit lock is ours to replace.
QString SchutzSql(const vcl::TSQLConnection* bank, const QString& hochkomma, const QStringList& nummern,
                  const QString& text, bool fremdeBehalten, const QString& benutzer, const QString& computer);

// Which rows the protection filters show: kind 0 locked, 1 free, 2 in edit.
// -1: the row keeps its height (a free filter leaves done and cancelled orders).
int SchutzFilterZeigt(int art, const QString& record);

}  // namespace kortavel
