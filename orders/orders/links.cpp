// Links in the order text: inserting tags into the order text editors, the
// link list beside the text and opening a link.

#include "orders/orders/links.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <exception>
#include <optional>

#include "common/datei_zeigen.h"
#include "common/dateipipe.h"
#include "common/fremde_zeichen.h"
#include "common/zeitstempel.h"
#include "orders/app/ausnahme_meldung.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/orders/auftrag_befehle.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstext_tasten.h"
#include "orders/reports/fremde_zeichen_melden.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "platform/textherkunft.h"

namespace kortavel {

// Classifies a tag by the marker it contains and cuts out its value. A text without a marker keeps
// the default kind Benutzer, which is how a user stamp is recognised; without an equals sign wert
// stays empty.
Link LinkLesen(const QString& tag) {
    Link l;
    // the last kind that matches wins
    const struct {
        const char* marke;
        LinkArt art;
    } arten[] = {{"<file=", LinkArt::Datei}, {"<image=", LinkArt::Bild}, {"<mail=", LinkArt::Mail}, {"<web=", LinkArt::Web}};
    for (const auto& a : arten)
        if (tag.contains(QLatin1String(a.marke))) l.art = a.art;
    // Only the first equals sign separates marker from value, so a web value such as x?a=1 keeps
    // its own equals sign.
    const qsizetype gleich = tag.indexOf(u'=');
    if (gleich >= 0) l.wert = tag.mid(gleich + 1).remove(u'>');
    return l;
}

// Base cleaning for each insert; a clipboard paste gets only this, while stamps and links go
// through LinkTextBereinigen on top of it.
QString EinfuegeTextBereinigen(const QString& text) {
    QString t = text;
    t.remove(QChar(127));
    t.replace(u'|', u'/');
    t.remove(QChar(8));
    // a line ends in CR LF, LF (Linux) or CR alike: each becomes one CR
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    // Must follow the CR LF replacement: done first, it would turn each CR LF into two CRs and add
    // a blank line to the text.
    t.replace(u'\n', u'\r');
    return t;
}

// Two CRs, that is one blank line, survive; three or four in a row shrink to one.
QString LinkTextBereinigen(const QString& text) {
    QString t = EinfuegeTextBereinigen(text);
    // Four before three: the other way round, a run of four would become two instead of one. The
    // replacements do not rescan their result, so longer runs may keep two: seven CRs become four
    // here and two in the next step.
    t.replace(QStringLiteral("\r\r\r\r"), QStringLiteral("\r"));
    t.replace(QStringLiteral("\r\r\r"), QStringLiteral("\r"));
    return t;
}

QString BenutzerStempel(TForm1& f) {
    const QString name = common::DateiPipe(common::kPipeLesen, 1, f.zBenutzerAktuell);
    // The separator between name and time is also what frm1_lb3_LinksDblClick searches for to get
    // the name back out of the stamp, so both must change together.
    return u'<' + name + " - " + common::ZeitStempel(12).trimmed() + u'>';
}

bool MailGueltig(const QString& adresse) {
    static const QRegularExpression muster(QStringLiteral("^[^@\\s<>|,;:?&\"'()\\[\\]\\\\]+@[^@\\s<>|,;:?&\"'()\\[\\]\\\\]+\\.[^@\\s<>|,;:?&\"'()\\[\\]\\\\.]+$"));
    return muster.match(adresse).hasMatch();
}

// Turns the value of a web tag into the address to open. Each refusal is an empty string, which
// callers must test before opening anything.
QString WebAdresse(const QString& wert) {
    QString w = wert.trimmed();
    // Blanks at the ends are trimmed away, but white space inside the value refuses it, since the
    // address would otherwise be cut or reinterpreted.
    if (w.isEmpty() || w.contains(QRegularExpression(QStringLiteral("\\s")))) return QString();
    // Without a scheme separator, a colon is accepted only as host and port: host:8080/x passes
    // and gets the http prefix, while a colon followed by anything but digits up to a slash or the
    // end is refused.
    if (!w.contains(QStringLiteral("://"))) {
        // a bare address; anything with another scheme ("javascript:...") stays refused
        if (w.contains(u':') && !w.contains(QRegularExpression(QStringLiteral("^[^/:]+:\\d+(/|$)")))) return QString();
        w = QStringLiteral("http://") + w;
    }
    // The check runs on the completed address, so a value typed with a scheme of its own, such as
    // ftp, got past the step above and is refused here, as is one without a host.
    const QUrl url(w, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")) || url.host().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

// Checks the address first and only then builds the mailto text; subject and body are fixed except
// for the program name and version.
QString MailAdresse(const QString& wert, const QString& programm, const QString& version) {
    const QString adresse = wert.trimmed();
    if (!MailGueltig(adresse)) return QString();
    // Each part is encoded on its own, so an ampersand in the program name or version stays text
    // and cannot start another parameter; the line breaks of the body become %0A.
    const auto enc = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    // Encoding also turns the at sign into %40; it is put back because it separates mailbox and
    // domain. MailGueltig has made sure there is just one.
    return "mailto:" + enc(adresse).replace(QStringLiteral("%40"), QStringLiteral("@")) + "?subject=" +
           enc(QStringLiteral("[Ihre Anfrage]")) + "&body=" +
           enc(programm + " (" + version + ")\n\nIhre Nachricht an uns:");
}

namespace {

// The hidden menu item whose Tag carries the insert mode. It is null until LinksMenuesAnlegen has
// run, which uses that as its sign that the menus are not yet built.
vcl::TMenuItem* LinkEinfuegen(TForm1& f) {
    return f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuLinkBenutzer1"));
}

vcl::TListBox* LinkListe(TForm1& f) { return f.findComponent<vcl::TListBox>(QStringLiteral("frm1_lb3_Links")); }

// The tag is what follows the first three asterisks of a list entry: from 3***abc the search gives
// 1, and the text from position 4 on is abc.
QString ListenTag(const QString& eintrag) {
    // an entry without a tag ("<keine Links vorhanden>") stands for itself
    const qsizetype i = eintrag.indexOf(QStringLiteral("***"));
    return i < 0 ? eintrag.trimmed() : eintrag.mid(i + 3).trimmed();
}

}  // namespace

// The one insert command behind all menu items. The mode picks text and colour, then the text is
// cleaned, the order opened for editing and the text put at the selection. Modes: 0 user stamp, 1
// clipboard, 5 file, 10 image, 20 mail, 21 web; others do nothing. Every early return comes before
// the editor's text is changed.
void frm1_MenuLinkBenutzer1Click(TForm1& f, QObject*) {
    try {
        vcl::TMenuItem* m = LinkEinfuegen(f);
        const int modus = m ? m->takeTag() : 0;
        vcl::TRichEdit* ziel = f.frm1_rtf2_Auftrag;
        // Page 1 has its own editor and takes the text there. From any other page the text goes to
        // the text page's editor, which is brought to the front first unless page 2 is already
        // showing.
        if (f.frm1_tabReiter->ActivePageIndex() != 1) {
            if (f.frm1_tabReiter->ActivePageIndex() != 2) f.frm1_tabReiter->setActivePage(f.frm1_tabText);
            ziel = f.frm1_rtf3_Auftrag;
        }
        const int stelle = ziel->SelStart();
        QString text;
        int farbe = vcl::clRed;
        switch (modus) {
        case 0:
            text = BenutzerStempel(f);
            // The leading CR sets the stamp off from text before the caret; at the very start of
            // the text it would only make an empty line.
            if (stelle > 1) text.prepend(u'\r');
            break;
        case 1:
            text = vcl::services().ClipboardText();
            if (text.isEmpty()) {
                vcl::MsgBox(QStringLiteral("Keine Daten in Zwischenablage verfügbar.\r\rEinfügen daher nicht möglich."),
                            QString());
                return;
            }
            farbe = 0x800000;  // navy
            break;
        case 5:
        case 10: {
            const QString datei = vcl::services().OpenFileName(
                QString(), f.zAuftraegePfad,
                modus == 5 ? QStringLiteral("Datendateien (DAT)|*.dat|Textdateien (TXT)|*.txt|Alle Dateien|*.*")
                           : QStringLiteral("Bilder|*.bmp;*.jpg;*.jpeg;*.png;*.gif|Alle Dateien|*.*"));
            // No file chosen: leave before any change to the order.
            if (datei.isEmpty()) return;
            text = (modus == 5 ? QStringLiteral("<file=") : QStringLiteral("<image=")) + datei + u'>';
            farbe = modus == 5 ? 0x008000 : 0x800080;
            break;
        }
        case 20:
        case 21: {
            const bool mail = modus == 20;
            const QString vorgabe = mail ? kMailVorgabe : kWebVorgabe;
            QString antwort = vorgabe;
            vcl::services().InputQuery(mail ? QStringLiteral("Einfügen einer Emailadresse")
                                            : QStringLiteral("Einfügen einer Internetadresse"),
                                       QStringLiteral("Auftragstext bearbeiten"), antwort);
            antwort = antwort.toLower();
            if (f.oDebug) vcl::MsgBox("Ihre Angabe:\r=> " + antwort + "\r\rVorgabe z2: " + vorgabe, QString());
            // An unchanged preset or an empty answer is refused, so the example address does not
            // end up in an order. A web address must contain www and also pass WebAdresse, the
            // same check that decides later whether the link may be opened.
            const bool gut = antwort != vorgabe && !antwort.isEmpty() &&
                             (mail ? MailGueltig(antwort) : (antwort.contains(QStringLiteral("www")) &&
                                                             !WebAdresse(antwort).isEmpty()));
            if (!gut) {
                vcl::MsgBox((mail ? QStringLiteral("Die Mailadresse ist nicht korrekt:\r=> ")
                                  : QStringLiteral("Die Internetadresse ist nicht korrekt:\r=> ")) +
                                antwort + "\r\rVorgabe war: " + vorgabe,
                            QString());
                return;
            }
            text = (mail ? QStringLiteral("<mail=") : QStringLiteral("<web=")) + antwort + u'>';
            // Colours are in VCL order with blue in the high byte, so 0xFF0000 is blue and not
            // red; 0xFF00FF reads the same either way.
            farbe = mail ? 0xFF00FF : 0xFF0000;
            break;
        }
        default:
            return;
        }
        // a paste inserts what the clipboard holds; a stamp or a link stands on a line of its own
        const bool einfuegen = modus == 1;
        text = einfuegen ? EinfuegeTextBereinigen(text) : LinkTextBereinigen(text);
        // a changed text is an edit of the order shown, as typing is: opened first,
        // so the link goes into the text as stored now
        if (!AuftragsTextBearbeiten(f)) return;
        const QString bisher = f.frm1_rtf3_Auftrag->Text();
        // With oTxtLink set, a stamp or link gets a line break in front, unless the text is empty
        // or already ends in CR or LF. This comes after the cleaning, which would have turned the
        // CR LF into a lone CR.
        if (!einfuegen && f.oTxtLink && !bisher.isEmpty() && !bisher.endsWith(u'\r') && !bisher.endsWith(u'\n'))
            text.prepend(QStringLiteral("\r\n"));
        if (!einfuegen) text += QStringLiteral("\r\n");
        // The colour goes first, so that it applies to the text inserted next.
        ziel->setSelColor(farbe);
        {
            // the user's stamp is the program's own text, a link or a paste the user's
            std::optional<vcl::TextHerkunft::Eigen> eigen;
            // The mark exists only for mode 0 and only inside this block: leaving the block
            // destroys it right after the insert, so what the user types later does not fall under
            // it.
            if (modus == 0) eigen.emplace(vcl::TextHerkunft::Von(ziel->document()));
            ziel->setSelText(text);
        }
        if (ziel->isVisible() && ziel->isEnabled()) ziel->SetFocus();
        ziel->ensureCursorVisible();
    } catch (const std::exception& e) {
        // Exceptions end here as a message; Qt does not support letting them pass through its
        // event handling.
        HauptfensterFehler(e, "frm1_MenuLinkBenutzer1Click");
    }
}

// A single click only shows the tag in the list's hint; with debugging on, the hint is the whole
// entry. Opening is left to the double click.
void frm1_lb3_LinksClick(TForm1& f, QObject*) {
    vcl::TListBox* lb = LinkListe(f);
    if (!lb || lb->ItemIndex() < 0) return;
    const QString eintrag = lb->Items().value(lb->ItemIndex());
    lb->setHint(f.oDebug ? eintrag.trimmed() : ListenTag(eintrag));
}

// Opens the link found in an editor or chosen in the list. The tag is first located and selected
// in the text, then read by LinkLesen and opened according to its kind. A tag that is no longer in
// the text is not opened.
void frm1_lb3_LinksDblClick(TForm1& f, QObject*) {
    try {
        vcl::TListBox* lb = LinkListe(f);
        const int t = lb ? lb->takeTag() : 0;
        // a double click in an editor (Tag 1) opens the tag it found in that editor: the
        // data page's one on page 1, else the text page's; the list belongs to the text page
        vcl::TRichEdit* rtf =
            t == 1 && f.frm1_tabReiter->ActivePageIndex() == 1 ? f.frm1_rtf2_Auftrag : f.frm1_rtf3_Auftrag;
        QString tag;
        if (t == 1) {
            // For a double click in an editor, the tag to open is handed over in that editor's
            // hint.
            tag = rtf->Hint();
        } else {
            if (!lb || lb->ItemIndex() < 0) return;
            tag = ListenTag(lb->Items().value(lb->ItemIndex()));
        }
        if (tag.isEmpty()) return;
        if (f.oDebug) vcl::MsgBox("Suche nach: |" + tag + "|", QString());

        // Finds the first occurrence: if the same tag stands in the text twice, the first is
        // selected, whichever entry was clicked.
        const qsizetype pos = rtf->Text().indexOf(tag);
        if (pos < 0) {
            vcl::MsgBox("Link im Auftragstext nicht gefunden!?\r\r=> " + tag, QString());
            // The entry is out of date, as the text no longer holds its tag, so it leaves the
            // list. A tag from an editor has no entry to remove.
            if (t == 0 && lb) lb->Delete(lb->ItemIndex());
            return;
        }
        rtf->setSelStart(int(pos));
        rtf->setSelLength(int(tag.size()));
        rtf->ensureCursorVisible();
        if (f.oDebug) vcl::MsgBox("Ermittelte Zeile: " + QString::number(rtf->textCursor().blockNumber()), QString());

        const Link l = LinkLesen(tag);
        if (f.oDebug && l.art != LinkArt::Benutzer) vcl::MsgBox("Linkparameter: " + l.wert, QString());
        const QString abgelehnt = QStringLiteral("Der Link kann nicht geöffnet werden:\r=> ");
        switch (l.art) {
        case LinkArt::Datei:
        case LinkArt::Bild: {
            // hand-typed tags too: only a file that is there
            if (!QFileInfo(l.wert).isFile()) {
                vcl::MsgBox(abgelehnt + l.wert, QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
                break;
            }
            // An image goes to the graphics program set in zExportGrf; if none is set, the user is
            // told so and the file is opened the same way as a file link.
            if (l.art == LinkArt::Bild && !f.zExportGrf.trimmed().isEmpty()) {
                vcl::services().StartProgram(f.zExportGrf.trimmed(), {l.wert}, QString());
            } else {
                if (l.art == LinkArt::Bild)
                    vcl::MsgBox(QStringLiteral("Es wurde kein externes Grafikprogramm angegeben.\r\r") +
                                    "Dies kann in den allgemeinen Optionen eingestellt werden.",
                                QString());
                OeffnenOderMelden(l.wert);
            }
            break;
        }
        case LinkArt::Mail:
        case LinkArt::Web: {
            // Only the address built by the check is opened, not the raw value from the text; an
            // empty result means refused.
            const QString adresse = l.art == LinkArt::Mail ? MailAdresse(l.wert, f.zProgramm, f.zVersion)
                                                             : WebAdresse(l.wert);
            if (adresse.isEmpty()) vcl::MsgBox(abgelehnt + l.wert, QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            else OeffnenOderMelden(adresse);
            break;
        }
        case LinkArt::Benutzer: {
            const qsizetype trenner = tag.indexOf(QStringLiteral(" - "));
            // The name lies between the opening bracket and the separator: with the name abc the
            // separator is found at 4, and three characters from position 1 give abc. Without a
            // separator the whole rest is taken, and the closing bracket is removed from it.
            const QString name = tag.mid(1, trenner < 0 ? -1 : trenner - 1).remove(u'>');
            if (f.oDebug) vcl::MsgBox("Benutzername: " + name, QString());
            if (Form10) Form10->Oeffnen(8, name);
            f.frm1_stbStatus->Repaint();
            break;
        }
        }
        if (rtf->isVisible() && rtf->isEnabled()) rtf->SetFocus();
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_lb3_LinksDblClick");
    }
}

// Writes the link list, one entry per line, to a text file and shows it. Without a list box the
// file is written empty.
void frm1_MenuLinkUebersichtClick(TForm1& f, QObject*) {
    try {
        vcl::TListBox* lb = LinkListe(f);
        // The file name is appended directly, so zTempPfad has to end with a path separator.
        const QString datei = f.zTempPfad + QStringLiteral("Linkübersicht.txt");
        QString fehler, fremd;
        // If writing fails, the message replaces the display, so an older file of the same name is
        // not shown as if it were current.
        if (!vcl::WriteLinesAtomic(datei, lb ? lb->Items() : QStringList(), &fehler, false, &fremd)) {
            vcl::MsgBox(fehler, QStringLiteral("TForm1::frm1_MenuLinkUebersichtClick()"));
            return;
        }
        // a text file for the text editor, as Undo.txt: what Windows-1252 lacks is named
        common::FremdeZeichen verloren;
        verloren.hinzu(fremd);
        FremdeZeichenMelden(f, true, datei, verloren, QStringLiteral("Linkübersicht"));
        common::TextdateiZeigen(datei);
    } catch (const std::exception& e) {
        HauptfensterFehler(e, "frm1_MenuLinkUebersichtClick");
    }
}

// Builds the pop-up menu and the sub-menu from one table and connects the link list. Calling it
// again changes nothing, because the hidden insert item then exists already.
void LinksMenuesAnlegen(TForm1& f) {
    if (LinkEinfuegen(f)) return;
    // the pop-up of the order text editors and the order menu's sub-menu run the same commands
    auto* pop = new vcl::TPopupMenu(&f);
    pop->setName(QStringLiteral("frm1_popLinks"));
    // Stays null if the order menu is not found; the pop-up is built all the same, which is why
    // each use of sub is tested.
    vcl::TMenuItem* sub = nullptr;
    if (auto* auftraege = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftraege"))) {
        auftraege->AddSeparator();
        sub = auftraege->Add(QStringLiteral("Auftragstext Links"), QStringLiteral("frm1_MenuAuftrag_Links"));
    }
    // The modus values must match the cases in frm1_MenuLinkBenutzer1Click; a value unknown there
    // would make a menu item that does nothing.
    const struct {
        const char* name;
        const char* caption;
        int modus;  // -1: the overview
        bool trenner;  // a separator goes first
    } befehle[] = {{"frm1_MenuLinkBenutzer", "&Benutzerstempel", 0, false},
                   {"frm1_MenuLinkAusZW", "Aus &ZW einfügen", 1, true},
                   {"frm1_MenuLinkDatei", "&Dateilink (File)", 5, true},
                   {"frm1_MenuLinkGrafik", "&Grafiklink (Bild)", 10, false},
                   {"frm1_MenuLinkEmail", "&Emailadresse", 20, true},
                   {"frm1_MenuLinkWWW", "&Internetadresse", 21, false},
                   {"frm1_MenuLinkUebersicht", "Linkübersi&cht...", -1, true}};
    auto* einfuegen = pop->Add(QStringLiteral("&Benutzerstempel"), QStringLiteral("frm1_MenuLinkBenutzer1"));
    einfuegen->setVisible(false);  // the command the items and the clipboard image call with their mode
    einfuegen->OnClick = [&f](QObject* s) { frm1_MenuLinkBenutzer1Click(f, s); };
    for (const auto& b : befehle) {
        // Copied, so that the handler holds its own value: the loop variable is gone by the time a
        // menu item is clicked.
        const int modus = b.modus;
        auto klick = [&f, modus](QObject* s) {
            if (modus < 0) {
                frm1_MenuLinkUebersichtClick(f, s);
                return;
            }
            // The mode has to be in the Tag before the call, since the command reads it from there
            // and not from the item that was clicked.
            if (auto* m = LinkEinfuegen(f)) m->Tag = modus;
            frm1_MenuLinkBenutzer1Click(f, s);
        };
        if (b.trenner) {
            pop->addSeparator();
            if (sub) sub->AddSeparator();
        }
        // the pop-up's clipboard item is "...AusZW1", its other items end in "2"
        const QString popName = QString::fromLatin1(b.name) + (modus == 1 ? "1" : "2");
        // Captions contain umlauts and are read as UTF-8; the names are plain ASCII. The suffix 2
        // also keeps the pop-up's stamp item apart from the hidden one, whose name ends in 1.
        pop->Add(QString::fromUtf8(b.caption), popName)->OnClick = klick;
        if (sub) sub->Add(QString::fromUtf8(b.caption), QString::fromLatin1(b.name))->OnClick = klick;
    }
    if (vcl::TListBox* lb = LinkListe(f)) {
        lb->OnClick = [&f](QObject* s) { frm1_lb3_LinksClick(f, s); };
        lb->OnDblClick = [&f](QObject* s) { frm1_lb3_LinksDblClick(f, s); };
    }
}

}  // namespace kortavel
