// The company logo at the right end of the top row: choosing, restoring the
// default logo and hiding it. The path lives in zKundenlogo ("ausgeblendet":
// hidden) and reaches kunde.ini when the window closes.

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <exception>
#include <stdexcept>

#include "common/db_protokoll.h"
#include "common/pfadpruefen.h"
#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// Stored in the same field as a path, so hiding the logo replaces the path that was there.
const QString kAusgeblendet = QStringLiteral("ausgeblendet");
const QString kStandardLogo = QStringLiteral("Kundenlogo.bmp");

// A logo named without a folder lies in the program folder.
QString LogoDatei(const QString& pfad, const QString& programmPfad) {
    // An unset path and the hidden marker both give an empty string, which frm1_imgLogoClick takes
    // as "no file".
    if (pfad.isEmpty() || pfad == kAusgeblendet) return QString();
    // The folder is joined by plain concatenation, so zProgrammPfad has to end with a separator.
    // An absolute path passes unchanged.
    return QFileInfo(pfad).isRelative() ? programmPfad + pfad : pfad;
}

}  // namespace

void TForm1::LogoAnlegen() {
    QWidget* leiste = findComponent<QWidget>(QStringLiteral("frm1_tlbSymbole"));
    if (!leiste) leiste = frm1_panBenutzer;
    frm1_symTrenner90 = Neu<vcl::TLabel>(leiste, QStringLiteral("frm1_symTrenner90"));
    frm1_symTrenner90->setFrameShape(QFrame::VLine);
    frm1_symTrenner90->setFixedWidth(8);
    frm1_panLogo = Neu<vcl::TPanel>(leiste, QStringLiteral("frm1_panLogo"));
    // The panel follows the bar's height within 20 to 46 pixels: a bar of 30 gives 30, one of 60
    // gives 46, one of 10 gives 20. The image inside keeps a margin of one pixel on each side,
    // hence 114 of 116.
    frm1_panLogo->setFixedSize(116, qMin(46, qMax(20, leiste->height())));
    frm1_imgLogo = Neu<vcl::TImage>(frm1_panLogo, QStringLiteral("frm1_imgLogo"));
    frm1_imgLogo->setGeometry(1, 1, 114, frm1_panLogo->height() - 2);
    frm1_imgLogo->setStretch(true);
    frm1_imgLogo->setCursor(Qt::PointingHandCursor);
    frm1_imgLogo->OnClick = vcl::method(this, &TForm1::frm1_imgLogoClick);
    if (auto* box = qobject_cast<QBoxLayout*>(leiste->layout())) {
        box->addWidget(frm1_symTrenner90);
        box->addWidget(frm1_panLogo);
    }
    // shown by the start-up when there is a logo; a hidden logo takes no room
    frm1_symTrenner90->hide();
    frm1_imgLogo->hide();
    frm1_panLogo->hide();
}

void TForm1::frm1_imgLogoClick(QObject* Sender) {
    (void)Sender;
    // Tag carries the command: 0 or 1 choose a file, 2 takes the default logo, 3 hides. Another
    // value just loads and shows the stored logo.
    const int tag = frm1_imgLogo->takeTag();
    common::db::Sanduhr sanduhr;
    try {
        const QString datei = LogoDatei(zKundenlogo, zProgrammPfad);
        // Choosing (1) works without a current file, since it is the way to get one. The other
        // commands need an existing file; without it they end in the hiding branch below.
        if (tag != 3 && (tag == 1 || (!datei.isEmpty() && QFile::exists(datei)))) {
            frm1_symTrenner90->show();
            frm1_panLogo->show();
            frm1_imgLogo->show();
            if (tag == 0 || tag == 1) {
                if (!common::Sicherheit(1, 75)) return;
                // The dialog starts at the current logo, or at the default name in the program
                // folder when there is none.
                const QFileInfo info(datei.isEmpty() ? zProgrammPfad + kStandardLogo : datei);
                QString ordner = info.path();
                if (ordner.isEmpty() || ordner == QLatin1String(".")) ordner = zProgrammPfad;
                const QString name = info.fileName().isEmpty() ? kStandardLogo : info.fileName();
                // The wait cursor ends before the dialog opens, because the user has to act there.
                sanduhr.aus();
                const QString gewaehlt = vcl::services().OpenFileName(
                    QStringLiteral("Kundenlogo auswählen (114x38 Pixel)"), QDir(ordner).filePath(name),
                    common::DialogFilter(QStringLiteral("Bitmap (BMP)|*.bmp|Gif (GIF)|*.gif")));
                // only an existing file is taken
                if (gewaehlt.isEmpty() || !QFile::exists(gewaehlt)) return;
                zKundenlogo = gewaehlt;
            } else if (tag == 2) {
                if (!common::Sicherheit(1, 76)) return;
                zKundenlogo = zProgrammPfad + kStandardLogo;
            }
            QPixmap bild;
            // Resolved again, because zKundenlogo may have changed since datei was worked out.
            const QString laden = LogoDatei(zKundenlogo, zProgrammPfad);
            if (!bild.load(laden))
                throw std::runtime_error(("Das Bild \"" + laden + "\" kann nicht geladen werden.").toStdString());
            // Reached after a successful load, so a file that cannot be read leaves the previous
            // picture in place.
            frm1_imgLogo->setPicture(bild);
        } else {
            zKundenlogo = kAusgeblendet;
            frm1_symTrenner90->hide();
            frm1_imgLogo->hide();
            frm1_panLogo->hide();
        }
    } catch (const std::exception& e) {
        sanduhr.aus();
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_imgLogoClick()"), vcl::mbOK);
    }
}

void TForm1::frm1_MenuKonfig_LogoSelClick(QObject* Sender) {
    (void)Sender;
    // The tag is the one way to tell the click handler which command is meant, so it has to be set
    // before the call.
    frm1_imgLogo->Tag = 1;
    frm1_imgLogoClick(frm1_imgLogo);
}

void TForm1::frm1_MenuKonfig_LogoDelClick(QObject* Sender) {
    (void)Sender;
    frm1_imgLogo->Tag = 2;
    frm1_imgLogoClick(frm1_imgLogo);
}

void TForm1::frm1_MenuKonfig_LogoHideClick(QObject* Sender) {
    (void)Sender;
    // The right to hide is asked here because the click handler asks one for choosing and for the
    // default logo, but none for tag 3.
    if (!common::Sicherheit(1, 77)) return;
    frm1_imgLogo->Tag = 3;
    frm1_imgLogoClick(frm1_imgLogo);
}

}  // namespace kortavel
