/*
 * Parses a plain-text manual into title, introduction and chapters, then draws it as an A4 PDF.
 * Page numbers are worked out before anything is drawn, by counting one title page, the contents
 * pages and one page start per chapter. The drawing code must therefore call newPage() in exactly
 * that order and number. The same prepared lines are printed as the table of contents and written
 * as the topics file, which is why the two carry identical page numbers.
 */
#include "common/handbuch.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include "platform/textfile.h"

namespace common {

namespace {

// `absaetze` holds one string per paragraph, its source lines already joined. `seite` stays 0
// until HandbuchSchreiben assigns the page.
struct Kapitel {
    QString titel;
    QStringList absaetze;
    int seite = 0;
};

struct Handbuch {
    QString titel;
    QStringList einleitung;
    QList<Kapitel> kapitel;
};

// Closes the paragraph collected in `offen`. A blank one adds nothing, so several empty lines in a
// row leave no empty paragraphs.
void AbsatzAnhaengen(QStringList& absaetze, QString& offen)
{
    if (!offen.trimmed().isEmpty())
        absaetze << offen.trimmed();
    offen.clear();
}

Handbuch HandbuchLesen(const QString& text) {
    Handbuch h;
    QString offen;
    // Points to the list that receives finished paragraphs: the introduction until the first "# "
    // line, then the current chapter.
    QStringList* ziel = &h.einleitung;
    for (const QString& roh : vcl::SplitLines(text)) {
        const QString z = roh.trimmed();
        // Only the first "= " line is the title; a later one runs on to the last branch and is
        // kept as text.
        if (z.startsWith(QLatin1String("= ")) && h.titel.isEmpty()) {
            h.titel = z.mid(2).trimmed();
        } else if (z.startsWith(QLatin1String("# "))) {
            // The open paragraph must be stored before the append: it belongs to the previous
            // chapter, and append() may move the chapters in memory, leaving `ziel` invalid until
            // it is set again below.
            AbsatzAnhaengen(*ziel, offen);
            h.kapitel.append(Kapitel{z.mid(2).trimmed(), {}, 0});
            ziel = &h.kapitel.last().absaetze;
        } else if (z.isEmpty()) {
            AbsatzAnhaengen(*ziel, offen);
        } else {
            offen += (offen.isEmpty() ? QString() : QStringLiteral(" ")) + z;
        }
    }
    // Stores the last paragraph when the text does not end with an empty line.
    AbsatzAnhaengen(*ziel, offen);
    return h;
}

// Draws paragraphs from the top of the area down; returns the y below the last one.
int AbsaetzeZeichnen(QPainter& p, const QRect& bereich, int y, const QStringList& absaetze)
{
    for (const QString& a : absaetze) {
        // The tall rectangle only measures the wrapped height; the text is then drawn in a
        // rectangle of just that height. Half a line follows as spacing: height 60 with a 20 high
        // font moves y by 70.
        const QRect r = p.boundingRect(QRect(bereich.left(), y, bereich.width(), 100000), Qt::TextWordWrap, a);
        p.drawText(QRect(bereich.left(), y, bereich.width(), r.height()), Qt::TextWordWrap, a);
        y += r.height() + p.fontMetrics().height() / 2;
    }
    return y;
}

// Pads title and dots to 60 characters before the page: "Start" gets 54 dots, then " 3". A title
// of 59 or more characters gets no dots, but a blank still stands before the number, which the
// topics reader in hilfe.cpp needs.
QString Leiste(const QString& titel, int seite)
{
    QString z = titel + QLatin1Char(' ');
    const int breite = 60;
    while (z.size() < breite)
        z += QLatin1Char('.');
    return z + QLatin1Char(' ') + QString::number(seite);
}

}  // namespace

bool HandbuchSchreiben(const QString& quelle, const QString& pdf, const QString& themen, QString* fehler)
{
    QFile f(quelle);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Quelle %1 kann nicht gelesen werden: %2").arg(quelle, f.errorString());
        return false;
    }
    Handbuch h = HandbuchLesen(QString::fromUtf8(f.readAll()));

    constexpr int kZeilenJeInhaltsseite = 40;
    // Rounds up: 40 chapters need one contents page, 41 need two. Without chapters there is still
    // one.
    const int inhaltsSeiten = qMax(1, (int(h.kapitel.size()) + kZeilenJeInhaltsseite - 1) / kZeilenJeInhaltsseite);
    // The first chapter follows the title page and the contents: page 3 with one contents page,
    // page 4 with two.
    int seite = 2 + inhaltsSeiten;
    QStringList themenZeilen;
    for (Kapitel& k : h.kapitel) {
        k.seite = seite++;
        themenZeilen << Leiste(k.titel, k.seite);
    }

    QPdfWriter writer(pdf);
    // Page size and resolution are set before begin(), so they already hold for the first page and
    // for the pixel area computed below.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    writer.setTitle(h.titel);
    writer.setCreator(QStringLiteral("tk_setup"));
    QPainter p;
    if (!p.begin(&writer)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(pdf);
        return false;
    }
    // Only the size of the printable area is used, because the painter's origin already lies
    // inside the page margins. The further 40 pixels are about 7 mm at 150 dpi.
    const QRect bereich = QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()).adjusted(40, 40, -40, -40);
    QFont text(QStringLiteral("DejaVu Sans"), 10);
    QFont ueberschrift(text);
    ueberschrift.setPointSize(16);
    ueberschrift.setBold(true);
    QFont mono(QStringLiteral("DejaVu Sans Mono"), 9);

    // Draws the heading, leaves the painter in the text font and returns the y where the content
    // starts, two heading lines below the top.
    auto kopf = [&](const QString& titel) {
        p.setFont(ueberschrift);
        const int hoehe = p.fontMetrics().height();
        p.drawText(QRect(bereich.left(), bereich.top(), bereich.width(), hoehe), Qt::AlignLeft, titel);
        p.setFont(text);
        return bereich.top() + hoehe * 2;
    };

    // Title page.
    int y = kopf(h.titel);
    AbsaetzeZeichnen(p, bereich, y, h.einleitung);

    // Table of contents.
    for (int i = 0; i < inhaltsSeiten; ++i) {
        writer.newPage();
        y = kopf(QStringLiteral("Inhaltsverzeichnis"));
        // The lines are padded by character count, so page numbers line up only in a fixed-width
        // font. It is set after kopf(), which switches to the text font.
        p.setFont(mono);
        const int zh = p.fontMetrics().height();
        for (int j = i * kZeilenJeInhaltsseite; j < qMin(int(themenZeilen.size()), (i + 1) * kZeilenJeInhaltsseite); ++j) {
            p.drawText(QRect(bereich.left(), y, bereich.width(), zh), Qt::AlignLeft, themenZeilen[j]);
            y += zh;
        }
    }

    for (const Kapitel& k : h.kapitel) {
        writer.newPage();
        y = kopf(k.titel);
        AbsaetzeZeichnen(p, bereich, y, k.absaetze);
        p.setFont(text);
        p.drawText(QRect(bereich.left(), bereich.bottom() - 30, bereich.width(), 30), Qt::AlignRight,
                   QStringLiteral("Seite %1").arg(k.seite));
    }
    // Finishes the PDF before the topics file is written; if that second step fails, the result is
    // false although the PDF has been produced.
    p.end();

    if (!themen.isEmpty() && !vcl::WriteLinesAtomic(themen, themenZeilen, fehler))
        return false;
    return true;
}

}  // namespace common
