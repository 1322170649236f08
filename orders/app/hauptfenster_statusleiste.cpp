// The status bar of the main window: seven owner-drawn panels, their hover
// texts and the command behind each of them.

#include <QBitmap>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <exception>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_statusleiste.h"
#include "orders/app/textzahl.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// A rectangle given by its edges, the right and bottom edge outside it.
QRect Kanten(int links, int oben, int rechts, int unten) { return QRect(links, oben, rechts - links, unten - oben); }

}  // namespace

// Only works out how a panel looks and paints nothing; frm1_stbStatusDrawPanel carries out the
// result. Everything it needs from the window comes in through umfeld.
PanelBild PanelZeichnen(int panel, const QString& text, const QRect& r, const PanelUmfeld& umfeld) {
    PanelBild b;
    // The edges are built from left plus width because QRect::right() lies one pixel further in:
    // at left 10 and width 100 it gives 109, while re is 110.
    const int l = r.left(), t = r.top(), re = r.left() + r.width(), u = r.top() + r.height();
    // For a panel of 100 x 20 at 0,0 this runs from 1,1 to 98,18, an area of 97 x 17.
    const QRect innen = Kanten(l + 1, t + 1, re - 2, u - 2);
    QString txt = text.trimmed();
    b.hintergrund = umfeld.fensterFarbe;
    b.schrift = vcl::clBlack;
    switch (panel) {
        // "*!Text" loses both markers and ends up white on red. In "!*Text" the star stays in the
        // text, because its check has already passed when the exclamation mark is removed.
        case 0:
            // each marker looks at what the one before left, so the later colours win
            if (txt.startsWith('*')) {
                txt.remove(0, 1);
                b.hintergrund = vcl::clLime;
            }
            if (txt.startsWith('!')) {
                txt.remove(0, 1);
                b.hintergrund = vcl::clRed;
                b.schrift = vcl::clWhite;
            }
            if (txt.startsWith('#')) {
                txt.remove(0, 1);
                b.hintergrund = vcl::clYellow;
                b.schrift = vcl::clBlack;
            }
            // MeldungsPanelBreite measures its text with this same leading blank, so the two must
            // change together.
            txt = " " + txt;
            b.fuellen = true;
            break;
        case 1:
        case 2:
        case 3:
            b.zentriert = true;
            b.flaeche = innen;
            b.flaecheFarbe = panel == 3 ? vcl::clNavy : vcl::clGreen;
            b.schrift = vcl::clWhite;
            // Without a total there is no share to draw, and the division below would fail.
            if (panel == 2 && umfeld.gesamt != 0) {
                // The product is formed in 64 bits so that large counts cannot overflow. With 50
                // of 200 shown and an inner width of 97 the bar is 24 pixels wide, rounded down.
                int breite = int(qint64(umfeld.gezeigt) * innen.width() / umfeld.gesamt);
                b.anteil = QRect(innen.left(), innen.top(), breite, innen.height());
            }
            break;
        case 4: {
            b.zentriert = true;
            b.fuellen = true;
            // The number alone decides the look: 0 gives grey text on the colour of the bar,
            // anything else white on green with a frame.
            int neu = ZahlOderNull(txt);
            if (neu == 0) {
                txt = "Neu: keine";
                b.schrift = vcl::clGray;
                b.hintergrund = umfeld.leistenFarbe;
            } else {
                txt = "Neu: " + QString::number(neu);
                b.hintergrund = vcl::clGreen;
                b.schrift = vcl::clWhite;
                b.rahmen = Kanten(l + 2, t + 2, re - 2, u - 2);
            }
            break;
        }
        case 5:
            // The panel text is an offset into the image list: with a base of 10, the text "1"
            // selects picture 11.
            b.bild = umfeld.symbolBasis + ZahlOderNull(txt);
            return b;  // a picture only
        case 6:
            b.zentriert = true;
            b.fuellen = true;
            txt = " " + txt;
            break;
        default:
            break;
    }
    b.text = txt;
    // The text loses one pixel on the left and two on the right; these are the three pixels
    // MeldungsPanelBreite adds.
    b.textFlaeche = Kanten(l + 1, t, re - 2, u);
    return b;
}

// Drawing and measuring share this font; if only one of them changed, the calculated width would
// no longer fit the text.
QFont PanelSchrift() {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(8);
    return schrift;
}

int MeldungsPanelBreite() {
    // the text as the take-over writes it, with the widest weekday; the panel draws
    // it after a blank, from one pixel in to two pixels before its right edge
    const QFontMetrics masse(PanelSchrift());
    int breite = 0;
    for (const char* tag : {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"})
        breite = qMax(breite, masse.horizontalAdvance(QStringLiteral(" Pool Eingang: 00.00.0000, 00:00:00  (") +
                                                      QLatin1String(tag) + u')'));
    // A text 250 pixels wide gives 253; one of 60 gives the lower limit of 100.
    return qMax(100, breite + 3);
}

// Adds up the widths from the left until x falls inside a panel: with 100, 50 and 70, x = 120 lies
// between 100 and 150 and gives panel 1. A position beyond the last panel counts as the last one,
// here 2, and an empty list gives -1.
int PanelUnter(const QList<int>& breiten, int x) {
    int links = 0;
    for (int i = 0; i < breiten.size(); ++i) {
        int rechts = links + breiten[i];
        if (links < x && x < rechts) return i;
        links = rechts;
    }
    return int(breiten.size()) - 1;
}

// The counts are passed in, so the text is only as current as the call; an unknown panel number
// gives an empty hint.
QString PanelHinweis(int panel, int geladen, int inListe, int clienten) {
    switch (panel) {
        case 0: return "Allgemeine Informationen";
        case 1: return "Aktuell geladen: " + QString::number(geladen);
        case 2: return "Aktuell geladen: " + QString::number(geladen) + "   " + "In Liste: " + QString::number(inListe);
        case 3: return "Aktuell Online: " + QString::number(clienten);
        case 4: return "Neue Aufträge im Reiter 'Eingang'";
        case 5: return "Zustand Datenbank Connect";
        case 6: return "Allgemeine Meldungen über Messages";
        default: return QString();
    }
}

void TForm1::frm1_stbStatusDrawPanel(int Panel, QPainter* Canvas, const QRect& Rect) {
    try {
        PanelUmfeld umfeld;
        umfeld.fensterFarbe = vcl::clBtnFace;
        umfeld.leistenFarbe = vcl::clBtnFace;
        // The two labels carry the counts in their Tag. If a label is missing its count is 0, and
        // without a total PanelZeichnen leaves the red share out.
        umfeld.gesamt = frm1_lblAufGes ? frm1_lblAufGes->Tag : 0;
        umfeld.gezeigt = frm1_lblAufShow ? frm1_lblAufShow->Tag : 0;
        umfeld.symbolBasis = iSymbolConnect;
        const PanelBild b = PanelZeichnen(Panel, frm1_stbStatus->Panels(Panel).Text(), Rect, umfeld);

        // The order matters, as each step paints over the one before: ground, inner area, red
        // share, then text and frame.
        if (b.fuellen) Canvas->fillRect(Rect, vcl::toQColor(b.hintergrund));
        if (!b.flaeche.isEmpty()) Canvas->fillRect(b.flaeche, vcl::toQColor(b.flaecheFarbe));
        if (!b.anteil.isEmpty()) Canvas->fillRect(b.anteil, vcl::toQColor(vcl::clRed));
        if (b.bild >= 0) {
            // transparent in the colour of its top-left pixel (silver when that is black)
            QPixmap bild = frm1_imgSymbole->GetBitmap(b.bild);
            // Without a picture there is no corner pixel to read, so the panel then stays without
            // one.
            if (!bild.isNull()) {
                QImage img = bild.toImage();
                QColor ecke = img.pixelColor(0, 0);
                if (ecke == Qt::black) ecke = vcl::toQColor(vcl::clSilver);
                bild.setMask(QBitmap::fromImage(img.createMaskFromColor(ecke.rgb(), Qt::MaskInColor)));
                Canvas->drawPixmap(Rect.left() + 1, Rect.top() + 1, bild);
            }
            // PanelZeichnen sets no text for a picture panel, so nothing is left to draw.
            return;
        }
        Canvas->setPen(vcl::toQColor(b.schrift));
        Canvas->setFont(PanelSchrift());
        Canvas->drawText(b.textFlaeche,
                         (b.zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                         b.text);
        if (!b.rahmen.isEmpty()) {
            Canvas->setPen(vcl::toQColor(vcl::clLime));
            Canvas->setBrush(Qt::NoBrush);
            // A one-pixel pen draws the right and bottom lines just outside the rectangle's size,
            // so it is made one pixel smaller to stay within rahmen.
            Canvas->drawRect(b.rahmen.adjusted(0, 0, -1, -1));
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_stbStatusDrawPanel()", vcl::mbOK);
    }
}

namespace {

// Read afresh for each use, because TextPanelAnpassen changes the width of panel 0.
QList<int> PanelBreiten(vcl::TStatusBar* bar) {
    QList<int> breiten;
    for (int i = 0; i < bar->PanelCount(); ++i) breiten << bar->Panels(i).Width();
    return breiten;
}

}  // namespace

// Panel 0 gets what the others leave, so the sum starts at 1. With 540 pixels for the others, a
// bar of 800 gives it 260; a bar of 600 would leave 60, so a minimum of 100 applies and the panels
// together are wider than the bar.
int TextPanelBreite(int leistenBreite, const QList<int>& breiten, int mindestens) {
    int andere = 0;
    for (int i = 1; i < breiten.size(); ++i) andere += breiten[i];
    return qMax(mindestens, leistenBreite - andere);
}

void TextPanelAnpassen(vcl::TStatusBar* bar) {
    // With a single panel there are no others to make room for, and its width is left alone.
    if (bar && bar->PanelCount() > 1) bar->Panels(0).setWidth(TextPanelBreite(bar->width(), PanelBreiten(bar)));
}

void TForm1::frm1_stbStatusMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
    (void)Sender, (void)Shift, (void)Y;
    try {
        int panel = PanelUnter(PanelBreiten(frm1_stbStatus), X);
        // Mouse moves arrive in quick succession, so the hint is rebuilt only when the pointer
        // enters another panel. Counts that change while it rests on one panel show up after it
        // has left and come back.
        if (panel == m_panelZeiger) return;
        m_panelZeiger = panel;
        frm1_stbStatus->setHint(PanelHinweis(panel, frm1_lblAufGes ? frm1_lblAufGes->Tag : 0,
                                             frm1_lblAufShow ? frm1_lblAufShow->Tag : 0,
                                             frm1_MenuZusatz_Clienten->Tag));
        // Shown at once, without the usual tooltip delay; showText expects a screen position,
        // which X and Y are not.
        QToolTip::showText(QCursor::pos(), frm1_stbStatus->Hint(), frm1_stbStatus);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_stbStatusMouseMove()", vcl::mbOK);
    }
}

// Finds the panel with the same calculation as the hover text, so a click acts on the panel whose
// hint is showing.
void TForm1::frm1_stbStatusMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                     int Y) {
    (void)Sender, (void)Button, (void)Shift, (void)Y;
    try {
        QString frage;
        switch (PanelUnter(PanelBreiten(frm1_stbStatus), X)) {
            case 0:
                frm1_MenuHilfe_Information->Click();
                break;
            case 1:
                // The full reload has No as its default button, so pressing Enter by habit does
                // not start it; the refresh of panel 2 does not set this.
                frage = "Wollen Sie die Auftragsdaten komplett neu\raus der Datenbank einladen?";
                if (vcl::MsgBox(frage, "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) ==
                    vcl::idYes)
                    frm1_btn1_AktuellClick(frm1_btn1_Aktuell);
                break;
            case 2:
                frage = "Wollen Sie die Auftragsdaten im Reiter 'Liste' aktualisieren?";
                if (vcl::MsgBox(frage, "Sicherheitsabfrage", vcl::mbYesNo | vcl::mbIconQuestion) == vcl::idYes)
                    frm1_btnStatusAktClick(frm1_btnStatusAkt);
                break;
            case 3:
                frm1_MenuZusatz_Clienten->Click();
                break;
            case 4:
                frm1_tabReiter->setActivePageIndex(6);
                break;
            // Takes panels 5 and 6, and also the -1 that PanelUnter gives for a bar without
            // panels.
            default:
                if (auto* berichte = findComponent<vcl::TMenuItem>("frm1_MenuOrdnerBerichte")) berichte->Click();
                break;
        }
        // The question replaces the hover text even when the answer was No, and the panels that
        // ask nothing clear it. The mouse-move handler sets the normal hint again once the pointer
        // reaches another panel.
        frm1_stbStatus->setHint(frage);
        if (!frage.isEmpty()) QToolTip::showText(QCursor::pos(), frage, frm1_stbStatus);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm1::frm1_stbStatusMouseDown()", vcl::mbOK);
    }
}

}  // namespace kortavel
