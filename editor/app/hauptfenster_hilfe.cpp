// The editor's help: the help menu and the help image of every page open the
// manual at their topic.

#include "common/hilfe.h"
#include "editor/app/hauptfenster.h"
#include "platform/components_menus.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include <QFileInfo>

namespace pelsamo {

void TForm1::HilfeVerbinden() {
    auto thema = [](const char* t) {
        const QString text = QString::fromUtf8(t);
        return [text](QObject*) { common::HilfeFunktion(1, 0, text); };
    };
    frm1_img1_Hilfe->OnClick = thema("Reiter Status");
    frm1_img2_Hilfe->OnClick = thema("Reiter Konfiguration");
    frm1_img3_Hilfe->OnClick = thema("Reiter Tabellen");
    frm1_img4_Hilfe->OnClick = thema("Reiter In DB importieren");
    frm1_img5_Hilfe->OnClick = thema("Reiter Aus DB exportieren");
    frm1_img6_Hilfe->OnClick = thema("Reiter Records");
    frm1_img7_Hilfe->OnClick = thema("Reiter Fields");
    frm1_img8_Hilfe->OnClick = thema("Reiter Benutzer");

    // The manual itself opens with the desktop's program for PDF documents; where
    // none takes it, the help's own viewer shows it from its first page.
    frm1_MenuHilfe_Hilfe->OnClick = [this](QObject*) {
        const QString handbuch =
            vcl::findFileCaseInsensitive(zProgrammPfad, "Handbuch_" + QFileInfo(zExeName).completeBaseName() + ".pdf");
        if (QFileInfo(handbuch).isFile() && vcl::services().OpenDocument(handbuch)) return;
        QString aufruf;
        common::PdfOeffnen(common::HilfeDesProgramms(), handbuch, 1, aufruf);
    };
    frm1_MenuHilfe_Inhalt->OnClick = [](QObject*) { common::HilfeFunktion(2, 2, QString()); };
    frm1_MenuHilfe_Begriffe->OnClick = thema("Abkürzungen und Begriffe");
    frm1_MenuHilfe_InstallMySQL->OnClick = thema("Einrichtung von MySQL");
    frm1_MenuHilfe_ThemenEdit->OnClick = [](QObject*) { common::HilfeFunktion(99, 0, QString()); };
}

}  // namespace pelsamo
