// FeldDaten: grid layouts from table `felder` and the column order lists.

#include "common/gridfunktionen.h"

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/services.h"
#include "platform/sqltext.h"

#include <exception>

namespace common {

namespace {

// The function-local static is built on first use, so a lookup can be installed from any start-up
// code without depending on initialisation order across units.
SpaltenFolgeQuelle& Quelle() {
    static SpaltenFolgeQuelle quelle;
    return quelle;
}

constexpr int kGrau = 8421504;
constexpr int kStandardBreite = 50;

// The row `name` of `tabelle` as a layout row: the identifier in front of the
// first "|", layout value k in field k. A missing row or a failed read gives "".
QString LayoutZeileLesen(const QString& tabelle, const QString& name) {
    // Without a main window the quote character falls back to the backtick and SqlValue gets a
    // null connection.
    MainContext* m = Main();
    const QString q = m ? m->zHochkomma : QStringLiteral("`");
    const QString sql = QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(tabelle, q) + QStringLiteral(" WHERE ") +
                        vcl::SqlIdent(QStringLiteral("Bezeichnung"), q) + QStringLiteral("=") +
                        vcl::SqlValue(m ? m->lzBank : nullptr, name) + QStringLiteral(" LIMIT 1");
    QString zeile = DB_TabelleLesen(5, 0, sql, QStringLiteral("|"), db::StatusLog());
    if (IstLeseFehler(zeile)) zeile.clear();
    // Only the name field itself goes, not a value that happens to equal the name.
    const QString muster = u'|' + name + u'|';
    // Removing "|name|" and putting one "|" back moves the values up by one field, and the leading
    // "|" goes afterwards: "|Adressen_Titel|Name|Ort|" becomes "|Name|Ort|", then "Name|Ort|", so
    // "Name" is field 1. The search ignores case and replaces the first hit alone.
    const qsizetype pos = zeile.indexOf(muster, 0, Qt::CaseInsensitive);
    if (pos >= 0) zeile.replace(pos, muster.size(), QStringLiteral("|"));
    if (!zeile.isEmpty()) zeile.remove(0, 1);
    db::Zeile(db::StatusLog(), 1, kGrau, QStringLiteral("\tFelder: ") + zeile);
    return zeile;
}

// An empty layout row gives every column the default width. Any value that parses as an integer is
// passed on as it is, 0 included.
void BreitenSetzen(vcl::TStringGrid* grid, const QString& zeile) {
    if (!grid) return;
    const QString folge = SpaltenFolge(grid);
    for (int i = 0; i < grid->ColCount(); ++i) {
        bool ok = false;
        const int breite = DateiPipe(kPipeLesen, SpaltenFeld(folge, i), zeile).trimmed().toInt(&ok);
        grid->setColWidth(i, ok ? breite : kStandardBreite);
    }
}

// Counterpart of BreitenSetzen: both go through SpaltenFeld, so widths saved under one column
// order return to the same layout fields. The record starts as ColCount() + 1 bare pipes, which
// gives each field a place before its width is put in.
QString BreitenZeile(const vcl::TStringGrid* grid) {
    if (!grid) return {};
    const QString folge = SpaltenFolge(grid);
    QString zeile(grid->ColCount() + 1, u'|');
    for (int i = 0; i < grid->ColCount(); ++i)
        zeile = DateiPipe(kPipeErsetzen, SpaltenFeld(folge, i), zeile, QString::number(grid->ColWidths(i)));
    return zeile;
}

void TitelSetzen(vcl::TStringGrid* grid, int zeile, const QString& text) {
    if (grid) grid->setCell(0, zeile, text);
}

}  // namespace

void setSpaltenFolgeQuelle(SpaltenFolgeQuelle quelle) { Quelle() = std::move(quelle); }

// Testing the function object first matters, because calling an empty std::function throws
// std::bad_function_call.
QString SpaltenFolge(const vcl::TStringGrid* grid) { return Quelle() ? Quelle()(grid) : QString(); }

// With the list "3|1|2", column 0 gives field 3 and column 1 gives field 1; column 3 has no entry
// and falls back to 4. Only the parse is checked, not the range of the number.
int SpaltenFeld(const QString& spaltenFolge, int spalte) {
    bool ok = false;
    const int n = DateiPipe(kPipeLesen, spalte + 1, spaltenFolge).trimmed().toInt(&ok);
    return ok ? n : spalte + 1;
}

QString FeldDaten(int typ, int zeile, const QString& tabelle, const QString& layoutName, const QString& zeilenText,
                  vcl::TStringGrid* grid) {
    try {
        // Types from 10 on never replace this value, so "ok" is what they return, except 21.
        QString layout = QStringLiteral("ok");
        // The name is required only here; for type 11 or 12 an empty `layoutName` is a widths row
        // without values and sets all columns to the default.
        if (typ < 10) {
            if (layoutName.isEmpty()) {
                vcl::MsgBox(QStringLiteral("Fehler in Übergabe Parameter: Feldname fehlt z.B. 'Adressen_Titel'"),
                            QString());
                return {};
            }
            layout = LayoutZeileLesen(tabelle.isEmpty() ? QStringLiteral("felder") : tabelle, layoutName);
        }
        switch (typ) {
            case 0: return zeilenText.isEmpty() ? layout : zeilenText;
            case 1: TitelSetzen(grid, zeile, layout); return layout;
            case 2: BreitenSetzen(grid, layout); return layout;
            case 10: TitelSetzen(grid, zeile, tabelle); return layout;
            case 11: BreitenSetzen(grid, layoutName); return layout;
            case 12:
                TitelSetzen(grid, zeile, tabelle);
                BreitenSetzen(grid, layoutName);
                return layout;
            case 21: return BreitenZeile(grid);
            default: return layout;
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("FunktionFelder::FeldDaten()"), vcl::mbOK);
    }
    // Reached only after the catch block, since each case of the switch returns.
    return {};
}

}  // namespace common
