/*
 * Copies a grid as bar-separated rows and fills such rows back into a grid. ZeilenText passes each
 * cell through ZwWert, whose quotes let ZeilenEinfuegen tell the literal null text from a real
 * NULL. Rows are matched by name, so their order may differ.
 */
#include "editor/dialogs/zwzeilen.h"

#include "common/getrennte_werte.h"
#include "common/wertweg.h"

namespace pelsamo {

QString ZwWert(const QString& text, bool null, QStringView trenn) {
    if (null) return common::kNullAnzeige;
    if (text == common::kNullAnzeige) return u'"' + text + u'"';
    return common::WertGeschuetzt(text, trenn);
}

QString ZeilenText(const vcl::TStringGrid* g, const std::function<bool(int row)>& istNull) {
    const QString bar = QStringLiteral("|");
    QString text;
    for (int r = 0; r < g->RowCount(); ++r) {
        QString zeile = bar;
        for (int c = 0; c < g->ColCount(); ++c) {
            zeile += ZwWert(g->Cells(c, r), c == 1 && r > 0 && istNull && istNull(r), bar);
            zeile += bar;
        }
        text += zeile + u'\r';
    }
    return text;
}

bool ZeilenEinfuegen(vcl::TStringGrid* g, const QString& text, const std::function<bool(int row)>& darf,
                     const std::function<void(int row, bool null)>& gesetzt) {
    if (!text.startsWith(u'|')) return false;
    // the whole text is read before a cell changes: a broken one changes nothing
    QList<common::GetrennteZeile> zeilen;
    if (!common::GetrenntLesen(text, u"|", zeilen)) return false;
    // field 0 is the empty text before the first bar
    const auto feld = [](const common::GetrennteZeile& z, int n) {
        // A line that ends after its name yields an empty value, which clears the cell.
        if (n >= z.size()) return QString();
        return z[n].gequotet ? z[n].text : z[n].text.trimmed();
    };
    for (const common::GetrennteZeile& zeile : zeilen) {
        if (zeile.size() < 2) continue;
        const QString name = feld(zeile, 1).trimmed();
        for (int r = 1; r < g->RowCount(); ++r) {
            // Of several rows with one name, the first that `darf` accepts is filled; a later line
            // with that name overwrites it.
            if (g->Cells(0, r) != name || !darf(r)) continue;
            const QString wert = feld(zeile, 2);
            g->setCell(1, r, wert);
            // The cell shows (NULL) either way: |Ort|(NULL)| reports true, |Ort|"(NULL)"| false.
            if (gesetzt) gesetzt(r, wert == common::kNullAnzeige && !(zeile.size() > 2 && zeile[2].gequotet));
            break;
        }
    }
    return true;
}

}  // namespace pelsamo
