#include "editor/dialogs/zwzeilen.h"

#include "common/pipefeld.h"

namespace pelsamo {

QString ZeilenText(const vcl::TStringGrid* g) {
    QString text;
    for (int r = 0; r < g->RowCount(); ++r) {
        QString zeile = QStringLiteral("|");
        for (int c = 0; c < g->ColCount(); ++c) zeile += g->Cells(c, r) + u'|';
        text += zeile + u'\r';
    }
    return text;
}

bool ZeilenEinfuegen(vcl::TStringGrid* g, const QString& text, const std::function<bool(int row)>& darf) {
    if (!text.startsWith(u'|')) return false;
    for (const QString& zeile : text.split(u'\r', Qt::SkipEmptyParts)) {
        const QString name = common::FeldGetrimmt(zeile, 1).trimmed();
        for (int r = 1; r < g->RowCount(); ++r) {
            if (g->Cells(0, r) != name || !darf(r)) continue;
            g->setCell(1, r, common::FeldGetrimmt(zeile, 2).trimmed());
            break;
        }
    }
    return true;
}

}  // namespace pelsamo
