// Tools of the options page: opening a category, expanding and collapsing the
// tree, the folder and program pickers, clearing the input and the overview.

#include <exception>

#include "common/datei_zeigen.h"
#include "common/optionsseite.h"
#include "common/pfadpruefen.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/optionen_tk4.h"
#include "platform/services.h"

namespace kortavel {

// Opens the options page at a category and serves its tool pictures. The two pickers and the
// clearing work on the same input field. The overview walks the option tree, has the handler
// behind frm3_lblK_Ermitteln look up each option, collects the lines in the main window's
// frm1_rtfPseudo and saves them as an RTF document. That label is the channel for a lookup: the
// option number goes in through its Tag, the value comes back in its Caption.
void TForm3::OptionenKategorieZeigen(int kategorie) {
    const bool debug = Form1 && Form1->oDebug;
    frm3_btnK_Optionen_Aktuell->setVisible(debug);
    frm3_lblK_Ermitteln->setVisible(debug);

    common::OptionsGruppeZeigen(frm3_trvK_Optionen, kategorie);
}

void TForm3::frm3_imgK_AufklappenClick(QObject* Sender) {
    (void)Sender;
    frm3_trvK_Optionen->FullExpand();
}

void TForm3::frm3_imgK_ZuklappenClick(QObject* Sender) {
    (void)Sender;
    frm3_trvK_Optionen->FullCollapse();
}

void TForm3::frm3_imgK_Optionen_OrdnerClick(QObject* Sender) {
    (void)Sender;
    try {
        // The present input goes in with the request, and the answer is a path or one of two
        // marker texts. Both markers must be filtered out, or the marker itself would land in the
        // input field as if it were a path.
        const QString ordner =
            common::AuswahlOrdnerFile(1, frm3_edK_Optionen_Eingabe->Text(), QString(), QStringLiteral("Ordner auswählen"));
        if (ordner != common::kAbbruch && ordner != QLatin1String("ERROR")) frm3_edK_Optionen_Eingabe->setText(ordner);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_imgK_Optionen_OrdnerClick", e);
    }
}

void TForm3::frm3_imgK_Optionen_ProgramClick(QObject* Sender) {
    (void)Sender;
    try {
        const QString datei = common::AuswahlOrdnerFile(2, frm3_edK_Optionen_Eingabe->Text(),
                                                        QStringLiteral("exe  Programme|*.exe|Alle Dateien|*.*"),
                                                        QStringLiteral("Programm auswählen"));
        if (datei != common::kAbbruch && datei != QLatin1String("ERROR")) frm3_edK_Optionen_Eingabe->setText(datei);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_imgK_Optionen_ProgramClick", e);
    }
}

void TForm3::frm3_imgK_Optionen_SchereClick(QObject* Sender) {
    (void)Sender;
    frm3_edK_Optionen_Eingabe->setText(QString());
    frm3_cbK_Optionen_Eingabe->setText(QString());
}

void TForm3::frm3_imgK_UebersichtClick(QObject* Sender) {
    (void)Sender;
    // The text control, the program name and the temp folder all belong to Form1, so there is no
    // overview without it.
    if (!Form1) return;
    try {
        vcl::TRichEdit* rtf = Form1->frm1_rtfPseudo;
        rtf->Clear();
        rtf->setAlignment(Qt::AlignLeft);
        rtf->setTabStops({25, 50, 200});
        common::TextRTF(0, vcl::RGB(0, 0, 255), 10, QStringLiteral("Arial"), -1, rtf,
                        "Aktuelle Konfigurationsdaten: " + Form1->zProgramm);
        common::TextRTF(0, vcl::RGB(255, 0, 0), 10, QStringLiteral("Arial"), -1, rtf, common::ZeitStempel(12));
        for (const vcl::TTreeNode* knoten : frm3_trvK_Optionen->Nodes()) {
            const QString text = vcl::TTreeView::Text(knoten);
            // Top-level nodes are treated as headings and skip the lookup below.
            if (vcl::TTreeView::Level(knoten) == 0) {
                common::TextRTF(0, vcl::clBlack, 8, QStringLiteral("Arial"), -1, rtf, QStringLiteral(" "));
                common::TextRTF(0, vcl::RGB(128, 0, 0), 8, QStringLiteral("Arial"), 0, rtf, text);
                continue;
            }
            // The option number is the first three characters of the caption: "090 ..." gives 90.
            // Text that is no number gives 0, which is looked up like any other.
            const int nummer = text.left(3).toInt();
            // The order matters: Tag first, then the handler, called directly so that it has run
            // before Caption is read.
            frm3_lblK_Ermitteln->Tag = nummer;
            frm3_lblK_ErmittelnClick(frm3_lblK_Ermitteln);
            const QString wert = frm3_lblK_Ermitteln->Caption();
            if (Form1->oDebug && nummer == 90)
                vcl::MsgBox("Node z1: >" + text + "<\r\riID: " + QString::number(nummer) + "\r\rRückgabe zWert: " + wert,
                            QStringLiteral("Information"), vcl::mbOK);
            common::TextRTF(0, vcl::clBlack, 8, QStringLiteral("Arial"), -1, rtf, "   " + text + "\t" + wert);
        }
        const QString datei = Form1->zTempPfad + QStringLiteral("Aktuelle_Konfigurationsdaten.rtf");
        QString fehler;
        // SaveToFile reports failure by its result; turning that into an exception keeps a
        // document that was not written from being opened.
        if (!rtf->SaveToFile(datei, &fehler)) throw std::runtime_error(fehler.toStdString());
        vcl::ProcessMessages();
        // the overview opens in the desktop's program for RTF documents
        common::AusgabeZeigen(datei);
    } catch (const std::exception& e) {
        common::OptionsFehler("frm3_imgK_UebersichtClick", e);
    }
}

}  // namespace kortavel
