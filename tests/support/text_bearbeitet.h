#pragma once
// A loaded text edited in a document that keeps its record of origins
// (vcl::TextHerkunft), as the order editors do: the text and the record after the edits.

#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

#include "platform/textherkunft.h"

namespace tk::test {

// One edit: at `stelle` of the text as it stands then, `weg` characters replaced by
// `dazu` (one '\n' per line break); the user's, or with `eigen` the program's own.
struct TextAenderung {
    int stelle = 0, weg = 0;
    QString dazu;
    bool eigen = false;
};

struct TextBearbeitet {
    QString text;
    QList<int> herkunft;
};

inline TextBearbeitet TextBearbeiten(const QString& geladen, const QList<TextAenderung>& aenderungen) {
    QTextDocument d;
    d.setPlainText(geladen);
    vcl::TextHerkunft& h = vcl::TextHerkunft::Von(&d);
    h.Geladen();
    for (const TextAenderung& a : aenderungen) {
        QTextCursor c(&d);
        c.setPosition(a.stelle);
        c.setPosition(a.stelle + a.weg, QTextCursor::KeepAnchor);
        std::optional<vcl::TextHerkunft::Eigen> eigen;
        if (a.eigen) eigen.emplace(h);
        c.insertText(a.dazu);
    }
    QString t = d.toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return {t, h.Liste()};
}

}  // namespace tk::test
