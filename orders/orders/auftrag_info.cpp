// Information about the displayed order: its time stamps and its employees,
// and the info text every new order receives.

#include "orders/orders/auftrag_info.h"
#include "orders/orders/auftrag_zeichen.h"

#include <QLayout>
#include <QFileInfo>

#include <exception>

#include "common/datei_zeigen.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The menu handler looks this name up without regard to case, but creates the file in exactly this
// spelling. The text of InfotextVorgabe names the file as well, so both must change together.
const QString kInfoDatei = QStringLiteral("Auftrag_Neu_Vorgabe.txt");

}  // namespace

// Builds one string for the message box, with a tab after each label to line up the values. The
// order end needs a step of its own because an empty one is replaced by "[offen]"; other empty
// fields simply leave their place blank.
QString ZeitpunkteText(const QString& r) {
    // The order end can hold a name stored as "&#N;", so FeldGezeigt turns it back first: a stored
    // "&#321;" is shown as Ł.
    const QString ende = FeldGezeigt(feld::Auftragsende, common::FeldTrimmed(r, feld::Auftragsende));
    return "Auftragsnummer: \t" + common::FeldTrimmed(r, feld::Auftragnummer) + "\r" + "Betrifft:       \t" +
           common::FeldTrimmed(r, feld::Betrifft) + "\r" + "Auftragstext:   \t" +
           common::FeldTrimmed(r, feld::Auftrag) + "\r\r" + "Auftragsdatum:  \t" +
           common::FeldTrimmed(r, feld::DatumZeit) + "\r" + "Auftragsende:   \t" +
           (ende.isEmpty() ? QStringLiteral("[offen]") : ende) + "\r\r" + "Letzte Änderung: \t" +
           common::FeldTrimmed(r, feld::DateAenderung) + ", " + common::FeldTrimmed(r, feld::TimeAenderung) +
           "  (DB Feld 31/32)\r" + "Komplett neu DB: \t" + common::FeldTrimmed(r, feld::DateErzeugt) + ", " +
           common::FeldTrimmed(r, feld::TimeErzeugt) + "  (DB Feld 33/34)\r\r" + "Auftragstermin: \t" +
           common::FeldTrimmed(r, feld::Termin);
}

QString MitarbeiterNoText(const QString& r) {
    const QString annahme = common::FeldTrimmed(r, feld::Annahme);
    const QString zugeordnet = common::FeldTrimmed(r, feld::Zugeordnet);
    // Whole entries are compared, not parts of names. With acceptor "Meier", an assignment "Schulz
    // / Weber" becomes "Meier / Schulz / Weber", "Meier / Schulz" stays as it is, and "Meiering"
    // does not count as a match. The separator must be the same " / " in the split and in the
    // joining.
    QString aktuell;
    // the acceptor only when the assignment does not name them already
    if (annahme != QLatin1String("[unbekannt]") && !annahme.isEmpty() &&
        !zugeordnet.split(QStringLiteral(" / ")).contains(annahme))
        aktuell = annahme + " / ";
    aktuell += zugeordnet;
    return "Auftragsnummer: \t" + common::FeldTrimmed(r, feld::Auftragnummer) + "\r" + "Auftragstext:   \t" +
           common::FeldTrimmed(r, feld::Auftrag) + "\r\r" + "Aktuelle Mitarbeiter: \r" + aktuell + "\r\r" +
           "Bisherige Mitarbeiter:\r" + common::FeldTrimmed(r, feld::MitarbeiterNo);
}

// Each entry is one line of the file and a null QString is a blank line. The path in the text is
// only for the reader; the handler builds the real one from zKonfigPfad.
QStringList InfotextVorgabe() {
    return {QStringLiteral("Hier können Sie eine Text hinterlegen für neue Aufträge."),
            QStringLiteral("Dieser wird in das Feld Auftragstext eingetragen."),
            QString(),
            QStringLiteral("Im Menü Zusätze finden Sie eine direkte Funktion für"),
            QStringLiteral("das Bearbeiten dieser Datei (Info für neue Aufträge)."),
            QString(),
            QStringLiteral("Wenn Sie dieses nicht möchten, dann löschen Sie diese Datei"),
            QStringLiteral("komplett oder nur den Text in der Datei selbst:"),
            QStringLiteral("..\\tavrin_kortavel_4\\kunde\\konfiguration\\Auftrag_Neu_Vorgabe.txt"),
            QString()};
}

// Serves both the menu item and the clock image. It reads the whole pipe record that loading an
// order puts into cell (1, 0) of this grid, so no database access is needed. Exceptions end here
// in a box and do not reach the event code that called the handler.
void frm1_MenuAuftrag_ZeitpunkteClick(TForm1& f, QObject*) {
    try {
        vcl::MsgBox(ZeitpunkteText(f.frm1_grdAuftrag->Cells(1, 0)), QStringLiteral("Auftragszeitpunkte"),
                    vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_ZeitpunkteClick()"));
    }
}

void frm1_MenuAuftrag_MitarbeiterNoClick(TForm1& f, QObject*) {
    try {
        vcl::MsgBox(MitarbeiterNoText(f.frm1_grdAuftrag->Cells(1, 0)), QStringLiteral("Auftragszeitpunkte"),
                    vcl::mbOK | vcl::mbIconInformation);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_MitarbeiterNoClick()"));
    }
}

void frm1_MenuAuftrag_InfotextClick(TForm1& f, QObject*) {
    try {
        // The permission comes before any file access: a refused user neither creates the file nor
        // opens it.
        if (!common::Sicherheit(1, 31)) return;
        QString datei = vcl::findFileCaseInsensitive(f.zKonfigPfad, kInfoDatei);
        // Without a match the path is joined directly, so zKonfigPfad must already end with its
        // separator.
        if (datei.isEmpty()) datei = f.zKonfigPfad + kInfoDatei;
        // Only a missing file is filled with the default text. One the user has emptied exists and
        // stays empty, while a deleted one is created again the next time this menu item is used.
        if (!QFileInfo::exists(datei)) {
            QString fehler;
            if (!vcl::WriteLinesAtomic(datei, InfotextVorgabe(), &fehler)) {
                // the editor is not started on a file that is not there
                vcl::MsgBox(fehler, QStringLiteral("TForm1::frm1_MenuAuftrag_InfotextClick()"));
                return;
            }
        }
        common::TextdateiZeigen(datei);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_MenuAuftrag_InfotextClick()"));
    }
}

// Adds the entries and the clock image at run time. The panel frm1_panAuftragNr and the image list
// must exist before the call, as they are used without a check. The click handlers hold the form
// by reference, so it has to outlive these controls.
void InfoMenuesAnlegen(TForm1& f) {
    if (f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Zeitpunkte"))) return;
    if (auto* auftraege = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftraege"))) {
        auftraege->AddSeparator();
        // The component name given here is the one the check at the top looks for. Renaming only
        // one of them would let a second call add everything twice.
        auto* zeit = auftraege->Add(QStringLiteral("Auftrags&zeitpunkte"), QStringLiteral("frm1_MenuAuftrag_Zeitpunkte"));
        zeit->setImages(f.frm1_imgSymbole);
        zeit->setImageIndex(94);
        zeit->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_ZeitpunkteClick(f, s); };
        auto* mitarbeiter = auftraege->Add(QStringLiteral("Info &bisherige Mitarbeiter"),
                                           QStringLiteral("frm1_MenuAuftrag_MitarbeiterNo"));
        mitarbeiter->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_MitarbeiterNoClick(f, s); };
    }
    // Each menu is looked up on its own, so a missing one costs only its own entries.
    if (auto* zusatz = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuZusatz"))) {
        auto* info = zusatz->Add(QStringLiteral("&Info für neue Aufträge..."), QStringLiteral("frm1_MenuAuftrag_Infotext"));
        info->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_InfotextClick(f, s); };
    }
    // the clock image beside the order number
    auto* bild = Neu<vcl::TImage>(f.frm1_panAuftragNr, "frm1_imgAuftragZeit");
    // Same picture index as the menu item for the time stamps, so both are recognisable as the
    // same function.
    bild->setImage(f.frm1_imgSymbole, 94);
    bild->setFixedSize(20, 20);
    bild->setHint(QStringLiteral("Auftragszeitpunkte"));
    bild->setCursor(Qt::PointingHandCursor);
    bild->OnClick = [&f](QObject* s) { frm1_MenuAuftrag_ZeitpunkteClick(f, s); };
    // A panel without a layout still gets the image, but nothing here then positions it.
    if (auto* l = f.frm1_panAuftragNr->layout()) l->addWidget(bild);
}

}  // namespace kortavel
