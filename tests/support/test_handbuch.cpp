/*
 * Writes a manual's source text to a temporary folder, which lasts until common::HandbuchSchreiben
 * has returned, and deletes the PDF windows found by object name.
 */
#include "tests/support/test_handbuch.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "common/handbuch.h"
#include "platform/textfile.h"

namespace tk::test {

bool HandbuchAnlegen(const QString& pdf, const QString& themen, const QStringList& kapitel, QString* fehler) {
    QTemporaryDir tmp;
    QStringList quelle{"= Handbuch", "", "Einleitung.", ""};
    for (const QString& k : kapitel) {
        const QString titel = k.section(u'|', 0, 0);
        // Only the first bar separates: "A|b|c" gives title "A" and text "b|c", while plain "A"
        // gets "Text zu A."
        const QString text = k.contains(u'|') ? k.section(u'|', 1) : QStringLiteral("Text zu ") + titel + u'.';
        quelle << "# " + titel << text << "";
    }
    const QString datei = tmp.filePath("handbuch.txt");
    if (!vcl::WriteBytesAtomic(datei, (quelle.join(u'\n') + u'\n').toUtf8())) {
        if (fehler) *fehler = QStringLiteral("Quelle nicht geschrieben");
        return false;
    }
    return common::HandbuchSchreiben(datei, pdf, themen, fehler);
}

void PdfFensterSchliessen() {
    // Deleted rather than closed, since close() may only hide a window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("PdfAnsicht")) delete w;
}

}  // namespace tk::test
