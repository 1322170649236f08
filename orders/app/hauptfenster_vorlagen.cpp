// Templates, the order text as an HTML page and the coloured order text with
// its link overview: the main window's side. A fill never writes or opens
// anything before its template was read, so a missing template cannot hand
// out the document of another order.

#include "common/datei_zeigen.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "orders/orders/auftrag_zeichen.h"

#include <QBoxLayout>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

#include <exception>
#include <functional>
#include <utility>
#include <stdexcept>

#include "common/auftrag_rtf.h"
#include "common/html_funktionen.h"
#include "common/sicherheit.h"
#include "common/vorlagen.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/reports/exportieren.h"
#include "platform/codec.h"
#include "platform/rtf_vorlage.h"
#include "platform/rtfwriter.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// Filled templates and the coloured order text share this one name in the temp folder, so each
// export replaces the one before.
constexpr const char* kExportRtf = "Export.rtf";

// One buffer for the whole program, created on first use. vorlageFuellen writes it and
// VorlagenDokument() hands it out.
QByteArray& letztesDokument() {
    static QByteArray d;
    return d;
}

// A file that cannot be opened throws instead of yielding empty bytes, so the calling fill or
// display stops before it changes the text pane. Vorlagen() turns the exception into a message
// box.
QByteArray dateiLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Die Datei kann nicht gelesen werden: " + pfad).toStdString());
    return f.readAll();
}

// What the work area shows of a template or of a document filled from `vorlage`: plain
// text in the template's encoding, never guessed from the filled bytes.
QString dokumentText(const QByteArray& bytes, const QByteArray& vorlage) {
    return vcl::IstRtf(bytes) ? vcl::RtfText(bytes) : vcl::GefuellterText(vorlage, bytes);
}

// Writes the document as the RTF document of the temp folder and opens it like every RTF
// export: in the configured template program, else on the desktop (right 36 as every export).
// A plain-text document goes in as `text`, every character as its RTF escape.
void alsRtfOeffnen(TForm1& f, const QByteArray& bytes, const QString& text) {
    // Without the right the function returns silently. The callers have already put the text into
    // frm1_rtfPseudo, so it stays readable there.
    if (!common::Sicherheit(1, 36)) return;
    // RTF goes out byte for byte. Plain text gets a minimal RTF shell with one fixed-width font;
    // the space after the last \f0 ends that control word, so the first character of the text is
    // not read as part of it.
    const QByteArray rtf = vcl::IstRtf(bytes)
                               ? bytes
                               : "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0 " +
                                     vcl::RtfEscape(text) + "}";
    const QString pfad = common::VorlagenDatei(f.zTempPfad, QString::fromLatin1(kExportRtf));
    QString fehler;
    // Throwing on a failed write keeps Exportausgabe from opening an Export.rtf left by an earlier
    // export.
    if (!vcl::WriteBytesAtomic(pfad, rtf, &fehler))
        throw std::runtime_error((pfad + "\r\r" + fehler).toStdString());
    Exportausgabe(40, 0, QStringLiteral("Vorlage Übersicht"), pfad);
}

void vorlageFuellen(TForm1& f, int modus, const QString& datei, QString record) {
    // Only an empty record depends on the main window: the order number label must then hold text,
    // and the record is taken from cell (1, 0) of frm1_grdAuftrag. A record passed in skips this
    // check.
    if (record.isEmpty()) {
        if (f.frm1_lblAuftragNr->Caption().trimmed().isEmpty()) {
            vcl::MsgBox("Markieren Sie im Reiter 'Liste' bitte erst einen Auftrag.", QString());
            return;
        }
        record = f.frm1_grdAuftrag->Cells(1, 0);
        if (f.oDebug) vcl::MsgBox("Aktueller Auftrag:\r\r" + record, QString());
    }
    vcl::ProcessMessages();
    if (!QFileInfo(datei).isFile()) {
        vcl::MsgBox("Datei nicht gefunden!?\r\r" + datei, QString());
        return;
    }
    // a document to read or print: nothing reads its values back
    const common::VorlagenDaten daten{RecordGezeigt(record), f.zAbteilung, vcl::Now(), true};
    const QByteArray vorlage = dateiLesen(datei);
    const QByteArray gefuellt = common::VorlageFuellen(vorlage, daten);
    // The buffer keeps the filled bytes in the template's own format, while frm1_rtfPseudo gets
    // only readable text. Both are set before the mode is looked at, which is all that mode 99
    // needs.
    letztesDokument() = gefuellt;
    // a text template's values whole, whatever its code page holds
    const QString text = vcl::IstRtf(gefuellt) ? vcl::RtfText(gefuellt) : common::VorlageFuellenText(vorlage, daten);
    f.frm1_rtfPseudo->setText(text);
    if (modus == 3 || modus == 30) alsRtfOeffnen(f, gefuellt, text);
}

// Takes the items of an earlier build out of the menu; the item objects stay with their menu.
void menuLeeren(vcl::TMenuItem* menu) {
    // Clearing the object name frees it for the rebuilt item, which is added under the same
    // frm1_MenuVorlage_ number; lookups by name then cannot land on the old one. Without OnClick
    // and Tag a leftover item has nothing to run.
    for (int i = 0; i < menu->Count(); ++i) {
        vcl::TMenuItem* item = menu->Items(i);
        item->setVisible(false);
        item->setObjectName(QString());
        item->OnClick = nullptr;
        item->Tag = 0;
    }
    if (menu->subMenu()) menu->subMenu()->clear();
}

// Lists the template folder once and adds each file to both menus. The Tag tells the shared click
// handler which menu was used: the third file gets 3 in the order menu, which fills the template
// (mode 3), and 103 in the other, which shows it unfilled (mode 2).
void menuesBauen(TForm1& f) {
    menuLeeren(f.frm1_MenuVorlage_SubAuftrag);
    menuLeeren(f.frm1_MenuVorlage_SubOriginal);
    bool grenze = false;
    const QStringList dateien = common::VorlagenSuchen(f.zVorlagenPfad, &grenze);
    // The lambda holds f by reference, so the form must outlive the menu items. The path is worked
    // out from the item's caption at click time, so captions must keep the form that
    // VorlagenCaption gives them.
    auto klick = [&f](QObject* sender) {
        auto* item = qobject_cast<vcl::TMenuItem*>(sender);
        if (!item) return;
        try {
            const QString pfad = common::VorlagenDateiAusCaption(f.zVorlagenPfad, item->Caption());
            // The ranges rest on the limit of 50 templates: order items then use 1 to 50 and the
            // others 101 to 150. A higher limit needs a new offset and new ranges, or a fill item
            // with Tag 51 would open its template unfilled.
            if (item->Tag >= 1 && item->Tag <= 50)
                Vorlagen(3, 0, pfad, QString(), f.frm1_rtfPseudo);
            else if (item->Tag >= 51 && item->Tag <= 150)
                Vorlagen(2, 0, pfad, QString(), f.frm1_rtfPseudo);
        } catch (const std::exception& e) {
            vcl::MsgBox(QString::fromStdString(e.what()), "TForm1::frm1_btnVorlageClick()");
        }
    };
    for (int k = 1; k <= dateien.size(); ++k) {
        const QString caption = common::VorlagenCaption(k, dateien[k - 1]);
        const std::pair<vcl::TMenuItem*, int> ziele[] = {{f.frm1_MenuVorlage_SubAuftrag, k},
                                                         {f.frm1_MenuVorlage_SubOriginal, k + 100}};
        for (const auto& [menu, tag] : ziele) {
            vcl::TMenuItem* item = menu->Add(caption, "frm1_MenuVorlage_" + QString::number(tag));
            item->Tag = tag;
            item->OnClick = klick;
        }
    }
    // an empty template menu would open nothing
    for (vcl::TMenuItem* menu : {f.frm1_MenuVorlage_SubAuftrag, f.frm1_MenuVorlage_SubOriginal})
        menu->setEnabled(!dateien.isEmpty());
    if (grenze) vcl::MsgBox("Die Maximale Anzahl von 50 Vorlagen ist erreicht.", QString());
}

// The long order-data template when it exists, else the short one.
QString auftragsVorlage(const TForm1& f, bool lang) {
    // Only the long template is tested for existence. The short path is returned untested, and
    // vorlageFuellen reports it if the file is missing.
    if (lang) {
        const QString l = common::VorlagenDatei(f.zVorlagenPfad, QString::fromUtf8(common::kVorlageAuftragsdatenLang));
        if (QFileInfo(l).isFile()) return l;
    }
    return common::VorlagenDatei(f.zVorlagenPfad, QString::fromUtf8(common::kVorlageAuftragsdaten));
}

// Keeps exceptions from escaping an event handler into Qt's event loop, which does not support
// that. The handler name passed in becomes the title of the message box.
void fangen(const char* handler, const std::function<void()>& arbeit) {
    try {
        arbeit();
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), "TForm1::" + QString::fromLatin1(handler) + "()");
    }
}

}  // namespace

// The reference points at the shared buffer, so the next fill changes what it shows; copy the
// bytes to keep them longer.
const QByteArray& VorlagenDokument() { return letztesDokument(); }

// Dispatches on modus and turns exceptions into a message box. The unnamed parameters are ignored:
// text always goes to frm1_rtfPseudo. An empty result therefore says nothing about success in
// modes other than 2.
QString Vorlagen(int modus, int, const QString& datei, const QString& record, vcl::TRichEdit*) {
    TForm1* f = Form1;
    if (!f) return QString();
    try {
        switch (modus) {
            case 1: menuesBauen(*f); return QString();
            case 2: {
                const QString pfad = datei.isEmpty()
                                         ? common::VorlagenDatei(f->zVorlagenPfad,
                                                                 QString::fromUtf8(common::kVorlageUebersicht))
                                         : datei;
                if (f->oDebug) vcl::MsgBox("Vorlagen Dateiname: " + pfad, QString());
                const QByteArray bytes = dateiLesen(pfad);
                // The unfilled template is its own reference for the encoding, hence the same
                // bytes twice.
                const QString text = dokumentText(bytes, bytes);
                f->frm1_rtfPseudo->setText(text);
                alsRtfOeffnen(*f, bytes, text);
                // The path is returned even when alsRtfOeffnen stopped at the missing right.
                return pfad;
            }
            case 3: case 30: case 99: vorlageFuellen(*f, modus, datei, record); return QString();
            default: return QString();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), "Funktion Vorlagen()");
        return QString();
    }
}

QString HTML_Funktionen(int modus, int anzahl, const QString& text, const QString& schluessel,
                        const QString& ausrichtungen) {
    TForm1* f = Form1;
    common::HtmlUmgebung u;
    // Without a main window the environment keeps its defaults and only the right check is set.
    // The page memo is looked up by the name that VorlagenAnbinden gives it.
    if (f) {
        u.debug = f->oDebug;
        u.tempPfad = f->zTempPfad;
        u.seite = f->findComponent<vcl::TMemo>("frm1_memHTML");
        u.feldTitel = f->zTAuftrag;
        u.verbunden = [f] { return DatenbankVerbunden(*f); };
    }
    u.rechtHtml = [] { return common::Sicherheit(1, 37); };
    // the device table comes through the device link's own connection; until that exists the page says
    // that there is no device data
    return common::HtmlFunktionenKern(u, modus, anzahl, text, schluessel, ausrichtungen);
}

int AuftragRTF(int modus, int, const QString& text, vcl::TRichEdit* rtf) {
    TForm1* f = Form1;
    auto* links = f ? f->findComponent<vcl::TListBox>("frm1_lb3_Links") : nullptr;
    // Visibility follows oLinklist anew on each call, so a changed setting takes effect with the
    // next order text. Before VorlagenAnbinden has created the list box, links is null and this
    // step is skipped.
    if (links) links->setVisible(f->oLinklist);
    return common::AuftragRTF(modus, 0, text, rtf, links, f && f->oLinkBenu);
}

// Builds the image buttons, the link list, the page memo and the menu commands. HTML_Funktionen
// and AuftragRTF find the memo and the list by object name, so those names must match there. The
// handlers keep a reference to f, which must outlive them.
void VorlagenAnbinden(TForm1& f) {
    auto bild = [&f](QWidget* parent, const QString& name, QStyle::StandardPixmap symbol, const QString& hint) {
        auto* img = Neu<vcl::TImage>(parent, name);
        img->setPicture(f.style()->standardPixmap(symbol));
        img->setStretch(true);
        img->setFixedSize(18, 18);
        img->setHint(hint);
        img->setCursor(Qt::PointingHandCursor);
        return img;
    };
    // Position 0 puts the widget first in the panel's box layout; the default -1 appends it.
    auto einfuegen = [](QWidget* panel, QWidget* w, int stelle = -1) {
        if (auto* l = qobject_cast<QBoxLayout*>(panel->layout())) l->insertWidget(stelle, w);
    };

    // order-number panel: the order-data template
    auto* img2 = bild(f.frm1_panAuftragNr, "frm1_img2_Vorlage", QStyle::SP_FileDialogDetailedView,
                      "RTF Dokument erstellen (Vorlage)");
    einfuegen(f.frm1_panAuftragNr, img2, 0);
    f.frm1_panAuftragNr->setHint("Aktuelle Auftragsnummer");
    // The icon, the number panel and the menu entry for the current order share this handler,
    // which prefers the long template. A click on the number label itself uses the short one.
    auto langeVorlage = [&f](QObject*) {
        fangen("frm1_img2_VorlageClick",
               [&f] { Vorlagen(3, 0, auftragsVorlage(f, true), QString(), f.frm1_rtfPseudo); });
    };
    img2->OnClick = langeVorlage;
    f.frm1_panAuftragNr->OnClick = langeVorlage;
    f.frm1_lblAuftragNr->OnClick = [&f](QObject*) {
        fangen("frm1_lblAuftragNrClick",
               [&f] { Vorlagen(3, 0, auftragsVorlage(f, false), QString(), f.frm1_rtfPseudo); });
    };

    // text page: RTF document and HTML page of the order text, link overview
    auto* img3 = bild(f.frm1_pan3_Beschreibung, "frm1_img3_Vorlage", QStyle::SP_FileDialogDetailedView,
                      "RTF Dokument erstellen (Vorlage)");
    auto* html = bild(f.frm1_pan3_Beschreibung, "frm1_img3_HtmlLink", QStyle::SP_FileDialogContentsView,
                      "HTML Dokument mit Links erstellen");
    einfuegen(f.frm1_pan3_Beschreibung, img3);
    einfuegen(f.frm1_pan3_Beschreibung, html);
    img3->OnClick = [&f](QObject*) {
        fangen("frm1_img3_VorlageClick", [&f] {
            // The coloured copy is built in frm1_rtfPseudo, leaving the visible order text alone.
            // This comes before the right check, so without right 36 the copy is made but no file
            // is written.
            AuftragRTF(1, 0, f.frm1_rtf3_Auftrag->Text(), f.frm1_rtfPseudo);
            if (!common::Sicherheit(1, 36)) return;
            const QString pfad = common::VorlagenDatei(f.zTempPfad, QString::fromLatin1(kExportRtf));
            QString fehler;
            // A failed save throws to fangen, so AusgabeZeigen never shows an older file under the
            // same name.
            if (!vcl::SaveRichEditAsRtf(f.frm1_rtfPseudo, pfad, &fehler))
                throw std::runtime_error((pfad + "\r\r" + fehler).toStdString());
            common::AusgabeZeigen(pfad);
        });
    };
    auto htmlSeite = [&f](QObject*) {
        fangen("frm1_img3_HtmlLinkClick", [&f] {
            // The menu entry for the HTML page uses this handler too, when another page may be on
            // show, so the text page is brought forward first.
            f.frm1_tabReiter->setActivePage(f.frm1_tabText);
            HTML_Funktionen(3, 0, f.frm1_rtf3_Auftrag->Text());
        });
    };
    html->OnClick = htmlSeite;

    auto* links = Neu<vcl::TListBox>(f.frm1_pan3_Auftrag, "frm1_lb3_Links");
    links->setSorted(true);
    links->setFixedHeight(90);
    // The list stays hidden until AuftragRTF sets its visibility from oLinklist.
    links->setVisible(false);
    einfuegen(f.frm1_pan3_Auftrag, links);

    // the page buffer of the HTML functions, shown only in debug mode
    auto* mem = Neu<vcl::TMemo>(f.frm1_rtfPseudo->parentWidget(), "frm1_memHTML");
    mem->setVisible(false);

    // menus
    auto* vorlagen = f.findComponent<vcl::TMenuItem>("frm1_MenuVorlagen");
    auto* akt = vorlagen->Add("A&ktueller Auftrag...", "frm1_MenuVorlage_AktAuftrag");
    akt->OnClick = langeVorlage;
    auto* uebersicht = f.findComponent<vcl::TMenuItem>("frm1_MenuVorlage_Uebersicht");
    uebersicht->setEnabled(true);
    // The empty file name makes mode 2 choose the overview template.
    uebersicht->OnClick = [](QObject*) {
        fangen("frm1_MenuVorlage_UebersichtClick", [] { Vorlagen(2, 0, QString(), QString()); });
    };
    for (const char* name : {"frm1_MenuVorlage_Ordner1", "frm1_MenuVorlage_Ordner2"}) {
        auto* ordner = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
        if (!ordner) continue;
        ordner->setEnabled(true);
        // The folder path is read at click time, so a later change of zVorlagenPfad is followed.
        ordner->OnClick = [&f](QObject*) { OeffnenOderMelden(f.zVorlagenPfad); };
    }
    auto* auftraege = f.findComponent<vcl::TMenuItem>("frm1_MenuAuftraege");
    auftraege->AddSeparator();
    auftraege->Add("Auftragstext als &HTML...", "frm1_MenuAuftragstextHTML")->OnClick = htmlSeite;
}

}  // namespace kortavel
