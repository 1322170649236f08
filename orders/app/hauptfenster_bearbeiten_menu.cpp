// The edit menu's order templates and clipboard commands.

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>

#include <tuple>

#include <exception>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/fremde_zeichen.h"
#include "common/pfadpruefen.h"
#include "common/sicherheit.h"
#include "common/zwischenablage_fenster.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/bausteine.h"
#include "orders/app/bild_daneben.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "platform/codec.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The dialog filter, the suggested file name and the check before saving share this prefix, so a
// template saved under it shows up again in the load dialog.
const QString kPraefix = QStringLiteral("Auftragsvorlage_");

// Both dialogs list the saved templates: the file name, not only its extension, picks them.
QString VorlagenFilter() { return common::DialogFilter(kPraefix + "|" + kPraefix + "*.txt"); }

// The Tag of this menu item carries the mode from the load commands into
// frm1_MenuBearbeiten_VorSichernClick. The lookup can yield null, so callers test the result.
vcl::TMenuItem* VorlagenItem(TForm1& f) {
    return f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuBearbeiten_VorSichern"));
}

// A record on the clipboard: a pipe record of some length.
bool IstAuftrag(const QString& text) { return text.contains(u'|') && text.size() >= 50; }

// A new order from `record`, as a template gives it.
void NeuAus(TForm1& f, const QString& record) {
    // The click handler below gets a null sender, so the record and the mode have to wait for it
    // in the edit field and in the Tag. Both must be set before the call.
    f.frm1_edAuftrag->setText(record);
    if (auto* neu = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Neu"))) neu->Tag = 1;
    f.frm1_MenuAuftrag_NeuClick(nullptr);
}

}  // namespace

// Overwrites ten fields (1, 14 and 28 to 35) with an empty value, each pass working on the result
// of the one before. The caller's record stays as it was, because the work is done on a copy.
QString VorlageAusAuftrag(const QString& record) {
    QString r = record;
    for (int n : {1, 14, 28, 29, 30, 31, 32, 33, 34, 35}) r = common::DateiPipe(common::kPipeErsetzen, n, r, QString());
    return r;
}

// Leaves Tag 1 on the item and runs the shared handler, which then loads a template and empties
// three of its fields.
void frm1_MenuAuftrag_VorlNeuClick(TForm1& f, QObject*) {
    if (auto* m = VorlagenItem(f)) m->Tag = 1;
    frm1_MenuBearbeiten_VorSichernClick(f);
}

// The same route with Tag 2, which loads a template and keeps all its fields as stored.
void frm1_MenuAuftrag_VorlEinClick(TForm1& f, QObject*) {
    if (auto* m = VorlagenItem(f)) m->Tag = 2;
    frm1_MenuBearbeiten_VorSichernClick(f);
}

// One handler serves three commands, told apart by the item's Tag: 0, as on a direct click, saves
// the current order as a template, 1 and 2 load one. A missing item counts as 0.
void frm1_MenuBearbeiten_VorSichernClick(TForm1& f, QObject*) {
    try {
        auto* m = VorlagenItem(f);
        const int t = m ? m->takeTag() : 0;
        const QString ordner = f.zKundePfad + QStringLiteral("Vorlagen/");
        if (t == 0) {
            // The record is copied out of the grid before the page changes, so nothing the switch
            // sets off can alter what gets saved.
            QString record = f.frm1_grd2_Auftrag->Cells(1, 0);
            f.frm1_tabReiter->setActivePageIndex(1);
            // A refusal ends the command before a file dialog opens. Saving asks with 32, loading
            // further down with 33.
            if (!common::Sicherheit(1, 32)) return;
            record = VorlageAusAuftrag(record);
            QString datei = vcl::services().SaveFileName(QStringLiteral("Auftragsvorlage sichern"),
                                                         ordner + kPraefix + "Neu.txt", VorlagenFilter());
            // An empty name means that no file was chosen, and nothing is written.
            if (datei.isEmpty()) return;
            // a name typed without extension still names a template the load dialog offers
            if (QFileInfo(datei).suffix().isEmpty()) datei += QStringLiteral(".txt");
            if (f.oDebug) vcl::MsgBox("Datei:\r\r" + datei + "\r\rzData:\r" + record, QString());
            if (!datei.contains(kPraefix)) {
                const QFileInfo info(datei);
                // The extension has been added by now, so a typed "Dach" has become "Dach.txt" and
                // is offered here as "Auftragsvorlage_Dach.txt" in the same folder. Any answer but
                // Yes drops the save.
                const QString neu = info.path() + u'/' + kPraefix + info.fileName();
                if (vcl::MsgBox(QStringLiteral("Der Dateiname ist unvollständig.\r\r") + "Aktuelle Angabe:\r" + datei +
                                    "\r\r" + "Soll der Dateiname entsprechend ergänzt werden?\r" + neu,
                                QStringLiteral("Sicherheitshinweis"),
                                vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
                    return;
                datei = neu;
            }
            common::db::Sanduhr sanduhr;
            QString fehler;
            // one record, whole: a field holding a line break does not end it
            QString fremd;
            // The line break added here is cut off again on loading. The conversion collects in
            // fremd the characters that Windows-1252 cannot hold, for the report after the write.
            const bool ok = vcl::WriteBytesAtomic(datei, vcl::toAnsi(record + QStringLiteral("\r\n"), &fremd), &fehler);
            sanduhr.aus();
            if (!ok) vcl::MsgBox(fehler, QStringLiteral("TForm1::frm1_MenuBearbeiten_VorSichernClick()"));
            // the template file is Windows-1252: what it holds as '?' is named
            common::FremdeZeichen verloren;
            verloren.hinzu(fremd);
            // Only a successful write gets this report; a failed one has already shown its error.
            if (ok) FremdeZeichenMelden(f, true, datei, verloren, QStringLiteral("Auftragsvorlage sichern"));
            return;
        }
        f.frm1_tabReiter->setActivePageIndex(1);
        // Any other Tag value stops here, with the order page already in front.
        if (t != 1 && t != 2) return;
        if (!common::Sicherheit(1, 33)) return;
        const QString datei =
            vcl::services().OpenFileName(QStringLiteral("Auftragsvorlage laden"), ordner, VorlagenFilter());
        if (datei.isEmpty()) return;
        // A folder fails this test as well as a missing file, so the read below only ever starts
        // on an existing file.
        if (!QFileInfo(datei).isFile()) {
            vcl::MsgBox("Auftragsvorlage nicht gefunden!?\r\r=> " + datei, QStringLiteral("Sicherheitshinweis"),
                        vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        QString record, fehler;
        const bool gelesen = vcl::ReadTextFile(datei, record, &fehler);
        // the file is the record; only the line break that ends the file is not part of it
        while (record.endsWith(u'\n') || record.endsWith(u'\r')) record.chop(1);
        // A file of nothing but line breaks is empty after the loop above and is refused like a
        // failed read. The message shows the read error if there is one, otherwise it says that
        // the template has no content.
        if (!gelesen || record.isEmpty()) {
            vcl::MsgBox(fehler.isEmpty() ? "Auftragsvorlage ohne Inhalt:\r\r=> " + datei : fehler,
                        QStringLiteral("TForm1::frm1_MenuBearbeiten_VorSichernClick()"));
            return;
        }
        // This is the only difference between the two load modes: "new" starts without status,
        // priority and reporter, "insert" takes them from the template. Both then create a new
        // order.
        if (t == 1)
            for (int n : {feld::Status, feld::Prio, feld::GemeldetDurch})
                record = common::DateiPipe(common::kPipeErsetzen, n, record, QString());
        if (f.oDebug) vcl::MsgBox("Datei:\r\r" + datei + "\r\rzData:\r" + record, QString());
        NeuAus(f, record);
    } catch (const std::exception& e) {
        // Qt does not support exceptions travelling through its event loop, so the click handler
        // reports them here instead of letting them out.
        HauptfensterFehler(e, "frm1_MenuBearbeiten_VorSichernClick");
    }
}

// Counterpart of frm1_MenuBearbeiten_AusZWClick, which reads only up to the first line feed: a
// record copied with raw line breaks would come back cut off.
void frm1_MenuBearbeiten_InZWClick(TForm1& f, QObject*) {
    try {
        // one order, one line: a stored line break stays inside the record pasted back
        vcl::services().SetClipboardText(common::ZeilenumbruecheAbgelegt(f.frm1_grdAuftrag->Cells(1, 0)));
        vcl::MsgBox(QStringLiteral("Aktuelle Daten sind in die Zwischenablage kopiert worden."), QString());
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_MenuBearbeiten_InZWClick");
    }
}

// Runs from the menu item and from the picture beside the number. Success is told in the status
// bar, so no message box has to be closed.
void frm1_MenuBearbeiten_InZWNrClick(TForm1& f, QObject*) {
    try {
        const QString nummer =
            common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, f.frm1_grdAuftrag->Cells(1, 0), QStringLiteral("!!"))
                .trimmed();
        vcl::services().SetClipboardText(nummer);
        f.frm1_stbStatus->Panels(0).setText("#Auftragsnummer >" + nummer + "< in die Zwischenablage kopiert.");
        f.frm1_stbStatus->Repaint();
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_MenuBearbeiten_InZWNrClick");
    }
}

void frm1_MenuBearbeiten_AusZWClick(TForm1& f, QObject*) {
    try {
        QWidget* fokus = QApplication::focusWidget();
        // With the focus in one of the two text fields, the command pastes into the text instead
        // of creating an order. isAncestorOf does not count the widget itself, hence the separate
        // comparisons; it covers inner widgets that hold the focus.
        if (fokus && (fokus == f.frm1_rtf2_Auftrag || fokus == f.frm1_rtf3_Auftrag ||
                      f.frm1_rtf2_Auftrag->isAncestorOf(fokus) || f.frm1_rtf3_Auftrag->isAncestorOf(fokus))) {
            f.frm1_img2_LinksAusZWClick(nullptr);
            return;
        }
        const QString text = vcl::services().ClipboardText();
        if (text.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Keine Meldung in Zwischenablage verfügbar.\r\rEinfügen daher nicht möglich."),
                        QString());
            return;
        }
        if (f.oDebug) vcl::MsgBox(text, QString());
        // Text without a pipe, or shorter than 50 characters, is refused before the page changes
        // or an order is begun.
        if (!IstAuftrag(text)) {
            vcl::MsgBox("Inhalt kann nicht zum Einfügen verwendet werden:\r\r" + text, QString());
            return;
        }
        // a new order with the record's fields: a record from the clipboard never
        // replaces the order on the page, whose save would write it under that order's number
        f.frm1_tabReiter->setActivePageIndex(1);
        // Only the first line is used, without its carriage return: "a|b\r\nc" gives "a|b".
        NeuAus(f, text.section(u'\n', 0, 0).remove(u'\r'));
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_MenuBearbeiten_AusZWClick");
    }
}

namespace {

// The list page with its search edit ready for a new term.
void frm1_MenuBearbeiten_SucheDirektClick(TForm1& f, QObject*) {
    // The page comes first, since an edit on a hidden page cannot take the keyboard. Selecting the
    // old term lets the next typed character replace it.
    f.frm1_tabReiter->setActivePageIndex(0);
    f.frm1_edSuche->SelectAll();
    if (f.frm1_edSuche->isEnabled()) f.frm1_edSuche->SetFocus();
}

}  // namespace

// Finding the copy item means the menu is already built, so a second call adds nothing twice. The
// click handlers hold the form by reference, so it must outlive the items.
void BearbeitenMenueAnlegen(TForm1& f) {
    if (f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuBearbeiten_InZW"))) return;
    if (auto* m = VorlagenItem(f)) {
        m->setCaption(QStringLiteral("Als Auftragsvorlage &sichern..."));
        m->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
        m->OnClick = [&f](QObject* s) { frm1_MenuBearbeiten_VorSichernClick(f, s); };
        m->setEnabled(true);
        // The new entries go into the menu that holds the template item; without a parent menu
        // they are left out.
        if (vcl::TMenuItem* menu = m->Parent()) {
            menu->AddSeparator();
            auto* in = menu->Add(QStringLiteral("In Zwischenablage k&opieren..."), QStringLiteral("frm1_MenuBearbeiten_InZW"));
            in->OnClick = [&f](QObject* s) { frm1_MenuBearbeiten_InZWClick(f, s); };
            auto* nr = menu->Add(QStringLiteral("Au&ftragsnummer in ZW kopieren"), QStringLiteral("frm1_MenuBearbeiten_InZWNr"));
            nr->OnClick = [&f](QObject* s) { frm1_MenuBearbeiten_InZWNrClick(f, s); };
            auto* aus = menu->Add(QStringLiteral("Neu aus Z&wischenablage"), QStringLiteral("frm1_MenuBearbeiten_AusZW"));
            aus->OnClick = [&f](QObject* s) { frm1_MenuBearbeiten_AusZWClick(f, s); };
            auto* zw = menu->Add(QStringLiteral("&Zwischenablage..."), QStringLiteral("frm1_MenuBearbeiten_ZW"));
            zw->OnClick = [&f](QObject*) { common::ZwischenablageZeigen(&f); };
            menu->AddSeparator();
            auto* direkt = menu->Add(QStringLiteral("D&irekte Suche"), QStringLiteral("frm1_MenuBearbeiten_SucheDirekt"));
            direkt->OnClick = [&f](QObject* s) { frm1_MenuBearbeiten_SucheDirektClick(f, s); };
        }
    }
    // the order number's own copy picture, right beside the number
    auto* zwNummer = Neu<vcl::TImage>(f.frm1_panAuftragNr, QStringLiteral("frm1_imgZWNummer"));
    // The style decides the size of its icon; stretching fits it to the fixed 16 by 16 pixels.
    zwNummer->setPicture(f.style()->standardPixmap(QStyle::SP_FileIcon));
    zwNummer->setStretch(true);
    zwNummer->setFixedSize(16, 16);
    zwNummer->setHint(QStringLiteral("Auftragsnummer in die Zwischenablage kopieren"));
    zwNummer->setCursor(Qt::PointingHandCursor);
    zwNummer->OnClick = [&f](QObject* s) { frm1_MenuBearbeiten_InZWNrClick(f, s); };
    DanebenSetzen(f.frm1_lblAuftragNr, zwNummer);

    // Both entries must have the same tuple type to share one list, which works because the two
    // handlers have the same signature.
    for (const auto& [name, caption, taste, handler] :
         {std::tuple{"frm1_MenuAuftrag_VorlNeu", "Ne&u aus Auftragsvorlage", QKeySequence(Qt::CTRL | Qt::Key_F5),
                     &frm1_MenuAuftrag_VorlNeuClick},
          std::tuple{"frm1_MenuAuftrag_VorlEin", "Ein&fügen aus Auftragsvorlage",
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5), &frm1_MenuAuftrag_VorlEinClick}}) {
        if (auto* item = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name))) {
            item->setCaption(QString::fromUtf8(caption));
            item->setShortcut(taste);
            // The handler pointer is copied into the lambda, because the list it comes from is
            // gone after the loop while the click comes much later.
            item->OnClick = [&f, h = handler](QObject* s) { h(f, s); };
            item->setEnabled(true);
        }
    }
}

}  // namespace kortavel
