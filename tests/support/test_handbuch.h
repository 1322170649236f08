#pragma once
// A real manual PDF for the help tests: one chapter per topic, each with its
// own text, and the topics file the help reads its pages from.

#include <QString>
#include <QStringList>

namespace tk::test {

// Writes `pdf` with a chapter per entry of `kapitel` ("Topic" or "Topic|text"),
// and `themen` (may be empty) as its topics file. False and a reason on failure.
bool HandbuchAnlegen(const QString& pdf, const QString& themen, const QStringList& kapitel, QString* fehler = nullptr);

// Closes every PDF window the help opened.
void PdfFensterSchliessen();

}  // namespace tk::test
