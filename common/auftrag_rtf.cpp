/*
 * Shows a text in a rich edit, colours each <...> item by its kind and collects the listed kinds
 * in a list box. AuftragRTF scans for the items, LinkArtVon classifies them and LinkEintrag builds
 * their list rows.
 */
#include "common/auftrag_rtf.h"

#include "platform/components_graphics.h"
#include "platform/components_richedit.h"
#include "platform/components_stdctrls.h"
#include "platform/services.h"

#include <QTextCursor>

#include <exception>

namespace common {

// The first matching keyword wins, wherever it stands in the item.
LinkArt LinkArtVon(const QString& item, bool benutzerstempel) {
    // keywords in the order they are tested, matched with case
    if (item.contains(QLatin1String("file="))) return {32768, true};
    if (item.contains(QLatin1String("image="))) return {8388736, true};
    if (item.contains(QLatin1String("mail="))) return {16711935, true};
    if (item.contains(QLatin1String("web="))) return {16711680, true};
    return {255, benutzerstempel};
}

// "<Web=A>" becomes "<web=a>", 100 spaces, then "***  <Web=A>".
QString LinkEintrag(const QString& item) {
    const QString t = item.trimmed();
    return t.toLower() + QString(100, u' ') + QStringLiteral("***  ") + t;
}

// Returns 0 only after an exception; a call with nothing to do returns 1.
int AuftragRTF(int modus, int, const QString& text, vcl::TRichEdit* rtf, vcl::TListBox* links,
               bool benutzerstempel) {
    if (modus != 1 || !rtf) return 1;
    try {
        // the rich edit counts one character per line break
        QString t = text;
        // Pairs go first, or each would become two breaks and shift every later selection.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        rtf->setText(t);
        rtf->SelectAll();
        rtf->setSelColor(vcl::clBlack);
        if (links) links->Clear();
        qsizetype pos = 0;
        while (true) {
            const qsizetype auf = t.indexOf(u'<', pos);
            if (auf < 0) break;
            const qsizetype zu = t.indexOf(u'>', auf);
            if (zu < 0) break;
            const QString item = t.mid(auf, zu - auf + 1);
            const LinkArt art = LinkArtVon(item, benutzerstempel);
            if (art.gelistet && links) links->Add(LinkEintrag(item));
            rtf->setSelStart(int(auf));
            // In "ab<web=x>c" auf is 2 and zu is 8, so 7 characters are selected.
            rtf->setSelLength(int(zu - auf + 1));
            rtf->setSelColor(art.farbe);
            pos = zu;
        }
        // Text typed at the end starts black, not in the last item's colour.
        rtf->setSelStart(int(t.size()));
        rtf->setSelLength(0);
        rtf->setSelColor(vcl::clBlack);
        return 1;
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("Funktion AuftragRTF()"), vcl::mbOK);
        return 0;
    }
}

}  // namespace common
