/*
 * Builds the window with its row of pictures, the hidden option list, two grids and the status
 * bar, and keeps the painter options in step with the ini file. FormShow reads the options and
 * passes them to the check list; a click there writes them back to the members and repaints both
 * grids, and FormClose stores them. Each grid row keeps its whole record in column 0, and drawing
 * picks the fields out of it through TerminZelle and GitterZelleMalen. Whatever belongs to the
 * main form is reached through Form1, which is tested for null first.
 */
#include "orders/background/terminfenster.h"

#include "orders/app/klickbild.h"
#include "orders/reports/dialog_bausteine.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPainter>

#include <exception>

#include "common/hilfe.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/termine_vorlage.h"
#include "orders/background/termine_zeichnen.h"
#include "orders/reports/exportieren.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

// Starts as null and is not set by the constructor, so code that reads it has to expect null.
TForm17* Form17 = nullptr;

namespace {

// The leading pipe makes "Nr." field 1 and "Erinnerte Termine" field 12, one for each grid column.
// TerminZelle styles by these numbers and the template reads the order number from field 9, so
// fields cannot be moved here alone.
const QString kTerminTitel = QStringLiteral(
    "|Nr.|Status|Termin|Tage|Rythmus|M |S |Auftrag Datum|Auftrag Nr.|Betrifft|Auftragstext|Erinnerte Termine|");

// An empty path stands for a missing main form; FormClose then stores nothing.
QString IniDatei() { return Form1 ? Form1->zIniDatei : QString(); }

}  // namespace

TForm17::TForm17(QWidget* owner) : vcl::TForm(owner) {
    setObjectName("Form17");
    setCaption(QStringLiteral("Termine"));
    setWindowFlag(Qt::Tool);
    setModal(false);
    setSizeGripEnabled(true);
    setMinimumSize(450, 320);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 2);
    auto* kopf = new QHBoxLayout;
    frm17_lblInfo = Neu<vcl::TLabel>(this, "frm17_lblInfo");
    frm17_lblInfo->setCaption(QStringLiteral("Aktuell anstehende Termine (0):"));
    frm17_imgOptionen = KlickBild(this, "frm17_imgOptionen", QStringLiteral("Einstellungen"), QStyle::SP_FileDialogDetailedView);
    frm17_imgOptionen->OnClick = vcl::method(this, &TForm17::frm17_imgOptionenClick);
    frm17_imgSound = KlickBild(this, "frm17_imgSound", QStringLiteral("Soundtest"), QStyle::SP_MediaVolume);
    frm17_imgSound->OnClick = vcl::method(this, &TForm17::frm17_imgSoundClick);
    auto* hilfe = KlickBild(this, "frm17_imgHilfe", QStringLiteral("Onlinehilfe"), QStyle::SP_DialogHelpButton);
    hilfe->OnClick = [](QObject*) { common::HilfeFunktion(1, 0, QStringLiteral("Dialog Termine")); };
    auto* vorlage = KlickBild(this, "frm17_imgVorlage", QStringLiteral("RTF Dokument erstellen (Vorlage)"),
                              QStyle::SP_FileDialogContentsView);
    // Form1 is read at the click and not when the window is built, so the picture does nothing
    // while there is no main form.
    vorlage->OnClick = [this](QObject*) {
        if (Form1) frm17_imgVorlageClick(*Form1, frm17_grdTermine);
    };
    // the lists as rows of a grid, without title and text
    auto* exportieren = KlickBild(this, "frm17_imgExport", QStringLiteral("Exportieren"), QStyle::SP_DialogSaveButton);
    exportieren->OnClick = [this](QObject*) { Exportieren(1, 1, 0, QString(), QString(), frm17_grdTermine); };
    auto* html = KlickBild(this, "frm17_imgHTML", QStringLiteral("HTML Dokument erstellen"), QStyle::SP_FileIcon);
    html->OnClick = [this](QObject*) { Exportieren(1, 30, 0, QString(), QString(), frm17_grdTermine); };
    auto* erinnerte = KlickBild(this, "frm17_imgErinnerte", QStringLiteral("HTML Dokument erstellen - Erinnerte Termine"),
                                QStyle::SP_FileLinkIcon);
    erinnerte->OnClick = [this](QObject*) { Exportieren(1, 30, 0, QString(), QString(), frm17_grdErinnerte); };
    // Stays in the header row's layout, where a hidden widget takes no room. Unlike its neighbours
    // it exports the grid of reminded appointments.
    erinnerte->hide();
    kopf->addWidget(frm17_lblInfo);
    kopf->addStretch(1);
    for (vcl::TImage* b : {hilfe, frm17_imgOptionen, vorlage, exportieren, html, erinnerte, frm17_imgSound})
        kopf->addWidget(b);
    v->addLayout(kopf);

    frm17_clbOptionen = Neu<vcl::TCheckListBox>(this, "frm17_clbOptionen");
    // Item 0 is a heading, so the options sit at 1 to 3. frm17_clbOptionenClickCheck uses these
    // positions, and a new entry in between would shift them.
    frm17_clbOptionen->setItems({QStringLiteral("     Optionen:"), QStringLiteral("Zeilen unterschiedlich einfärben"),
                                 QStringLiteral("Rahmen (Gitter) einblenden"), QStringLiteral("Spalte Status einfärben")});
    frm17_clbOptionen->setFixedHeight(80);
    frm17_clbOptionen->OnClickCheck = vcl::method(this, &TForm17::frm17_clbOptionenClickCheck);
    frm17_clbOptionen->hide();
    v->addWidget(frm17_clbOptionen);

    // Makes both grids alike: 12 columns for the 12 fields, whole-row selection and drawing by our
    // own code. A grid made with a single row gets no fixed row, though its row 0 still holds the
    // title and is painted as one.
    auto gitter = [this](const char* name, int zeilen) {
        auto* g = Neu<vcl::TStringGrid>(this, QString::fromLatin1(name), 12, zeilen);
        g->setFixedCols(0);
        g->setFixedRows(zeilen > 1 ? 1 : 0);
        g->setRowSelect(true);
        g->DefaultDrawing = false;
        // The record goes undivided into column 0; the other columns stay empty and are filled
        // only in the painting.
        g->setCell(0, 0, kTerminTitel);
        // g is captured by value, so the shared handler knows which of the two grids is asking.
        g->OnDrawCell = [this, g](int c, int r, QPainter* p, const QRect& rect, bool markiert) {
            frm17_grdTermineDrawCell(g, c, r, p, rect, markiert);
        };
        return g;
    };
    frm17_grdTermine = gitter("frm17_grdTermine", 2);
    frm17_grdErinnerte = gitter("frm17_grdErinnerte", 1);
    frm17_grdErinnerte->setFixedHeight(110);
    v->addWidget(frm17_grdTermine, 1);
    v->addWidget(frm17_grdErinnerte);

    frm17_stbStatus = Neu<vcl::TStatusBar>(this, "frm17_stbStatus", 1);
    frm17_stbStatus->Panels(0).setText(QStringLiteral(" Letzte Aktualisierung:"));
    v->addWidget(frm17_stbStatus);
}

void TForm17::FormShow(QObject*) {
    try {
        const vcl::TIniFile ini(IniDatei());
        // Each default equals the member's start value in the class, so a missing key changes
        // nothing on the first show.
        o17ZeilenGr = ini.ReadBool(QStringLiteral("Termine"), QStringLiteral("17ZeilenGr"), true);
        o17Gitter = ini.ReadBool(QStringLiteral("Termine"), QStringLiteral("17Gitter"), false);
        o17Status = ini.ReadBool(QStringLiteral("Termine"), QStringLiteral("17Status"), true);
        // The 99 has to be set before the call: it makes the handler copy the options into the
        // boxes. With 0 it would read the boxes and overwrite what was just loaded.
        frm17_clbOptionen->Tag = 99;
        frm17_clbOptionenClickCheck(frm17_clbOptionen);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm17::FormShow()"));
    }
}

void TForm17::FormClose(QObject*, vcl::CloseAction&) {
    try {
        // Without this test the writes below would go to an ini file with no name.
        if (IniDatei().isEmpty()) return;
        vcl::TIniFile ini(IniDatei());
        const QString t = QStringLiteral("Termine");
        vcl::FensterLageSchreiben(ini, t, *this, QStringLiteral("Koord"));
        ini.WriteBool(t, QStringLiteral("17ZeilenGr"), o17ZeilenGr);
        ini.WriteBool(t, QStringLiteral("17Gitter"), o17Gitter);
        ini.WriteBool(t, QStringLiteral("17Status"), o17Status);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm17::FormClose()"));
    }
}

void TForm17::frm17_clbOptionenClickCheck(QObject*) {
    try {
        // The tag gives the direction: 99 copies members to boxes, 0 is a user's click and copies
        // boxes to members. Any other value does nothing.
        const int modus = frm17_clbOptionen->takeTag();
        if (modus == 99) {
            frm17_clbOptionen->setHeader(0, true);
            frm17_clbOptionen->setChecked(1, o17ZeilenGr);
            frm17_clbOptionen->setChecked(2, o17Gitter);
            frm17_clbOptionen->setChecked(3, o17Status);
        } else if (modus == 0) {
            o17ZeilenGr = frm17_clbOptionen->Checked(1);
            o17Gitter = frm17_clbOptionen->Checked(2);
            o17Status = frm17_clbOptionen->Checked(3);
            // Both grids draw with the same three options, so both need repainting.
            frm17_grdTermine->Repaint();
            frm17_grdErinnerte->Repaint();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm17_clbOptionenClickCheck)"));
    }
}

void TForm17::frm17_imgOptionenClick(QObject*) { frm17_clbOptionen->setVisible(!frm17_clbOptionen->Visible()); }

void TForm17::frm17_imgSoundClick(QObject*) {
    try {
        if (!Form1) return;
        const QString datei = Form1->TerminSoundDatei();
        // The message names the file and whether it exists, -1 for yes and 0 for no. The answer is
        // only shown; the sound is started after the box either way.
        vcl::MsgBox(QStringLiteral("Es wird jetzt die Standardsounddatei abgespielt.\r\r=> ") + datei +
                        QStringLiteral("\r\rFile vorhanden? ") +
                        (QFileInfo::exists(datei) ? QStringLiteral("-1") : QStringLiteral("0")),
                    QStringLiteral("Soundtest"), vcl::mbOK | vcl::mbIconInformation);
        vcl::services().PlaySound(datei);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm17::frm17_imgSoundClick()"));
    }
}

void TForm17::frm17_grdTermineDrawCell(vcl::TStringGrid* grid, int ACol, int ARow, QPainter* Canvas, const QRect& Rect,
                                        bool Selected) {
    try {
        // The values follow the member order of GitterAnsicht: status colour, stripes, lines,
        // debug. This differs from the order of the o17 members, and as all four are bool, a swap
        // would compile unnoticed.
        const GitterAnsicht a{o17Status, o17ZeilenGr, o17Gitter, Form1 && Form1->oDebug};
        // The record is read from column 0 whatever column is drawn; ACol only selects the field.
        const GitterZelle z = TerminZelle(a, grid->Cells(0, ARow), ARow, ACol, Selected, Rect.width(), Rect.height());
        // Without a main form the picture list is null. The painter then leaves out the pictures
        // but still draws backgrounds, lines and text.
        GitterZelleMalen(Canvas, Rect, z, Form1 ? Form1->frm1_imgSymbole : nullptr);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm17::frm17_grdTermineDrawCell()"));
    }
}

}  // namespace kortavel
