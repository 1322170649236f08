// Texts with a run of a megabyte without a blank: the text edits break them anywhere
// (word wrapping takes minutes there), and a drawn cell shows the same from the start
// of the text as from all of it.
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/components_richedit.h"
#include "platform/components_stdctrls.h"
#include "platform/umbruch.h"

namespace {

const QString kLangerLauf = QStringLiteral("Kopf\n") + QString(u'x').repeated(200000);
const QString kProsa = QStringLiteral("Drucker meldet Papierstau. ").repeated(40);

TEST(Umbruch, TextEditsBreakALongRunAnywhereWhicheverWayItComesIn) {
    vcl::TRichEdit rich;
    vcl::TMemo memo;
    const struct {
        const char* weg;
        std::function<void()> rein;
    } wege[] = {
        {"rich setText", [&] { rich.setText(kLangerLauf); }},
        {"rich setSelText", [&] { rich.setSelText(kLangerLauf); }},
        {"rich AppendParagraph", [&] { rich.AppendParagraph(kLangerLauf); }},
        {"rich paste", [&] { rich.paste(); }},
        {"memo setText", [&] { memo.setText(kLangerLauf); }},
        {"memo setLines", [&] { memo.setLines({"Kopf", kLangerLauf}); }},
        {"memo AddLine", [&] { memo.AddLine(kLangerLauf); }},
        {"memo paste", [&] { memo.paste(); }},
    };
    QApplication::clipboard()->setText(kLangerLauf);
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        // an earlier order's text wrapped at words
        rich.setText(kProsa);
        memo.setText(kProsa);
        ASSERT_EQ(rich.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        ASSERT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        w.rein();
        const bool reich = std::string_view(w.weg).starts_with("rich");
        EXPECT_EQ((reich ? rich.wordWrapMode() : memo.wordWrapMode()), QTextOption::WrapAnywhere);
        EXPECT_TRUE((reich ? rich.Text() : memo.Text()).contains(kLangerLauf.mid(5)));
    }
    // the next order's text is wrapped at words again
    rich.setText(kProsa);
    memo.setText(kProsa);
    EXPECT_EQ(rich.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// The cell drawn from the start of its text looks as drawn from all of it.
TEST(Umbruch, TheStartOfATextShowsAllACellShowsOfIt) {
    QFont schrift(QStringLiteral("DejaVu Sans"), 9);
    const QString mitZeilen = (kProsa + "\n").repeated(100);
    const QString langeWoerter =
        (QStringLiteral("Kurz ") + QString(u'w').repeated(20000) + QStringLiteral(" Ende\n")).repeated(20);
    const QString bindestriche =
        (QStringLiteral("Kurz ") + QStringLiteral("Teil-").repeated(4000) + QStringLiteral(" Ende\n")).repeated(20);
    const QString blanks = (QStringLiteral("Kurz") + QString(u' ').repeated(5000) + QStringLiteral("\nEnde ")).repeated(400);
    for (const QString& text : {kProsa.repeated(100), mitZeilen, langeWoerter, bindestriche, blanks}) {
        for (const QSize groesse : {QSize(120, 40), QSize(400, 90), QSize(700, 300)}) {
            const auto malen = [&](const QString& t) {
                QImage bild(groesse, QImage::Format_RGB32);
                bild.fill(Qt::white);
                QPainter p(&bild);
                p.setFont(schrift);
                p.drawText(bild.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
                return bild;
            };
            QPainter messen;
            QImage leer(1, 1, QImage::Format_RGB32);
            messen.begin(&leer);
            messen.setFont(schrift);
            const QString anfang = vcl::SichtbarerAnfang(text, messen.fontMetrics(), groesse);
            messen.end();
            EXPECT_LT(anfang.size(), text.size());
            EXPECT_TRUE(malen(anfang) == malen(text)) << groesse.width() << "x" << groesse.height();
        }
    }
}

}  // namespace
