// The new-order command: builds the record of a new order from the
// workstation's defaults and hands it to the editor's edit mode. Nothing is
// written to the table before the first save.
#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/sicherheit.h"
#include "common/textrtf.h"
#include "common/vorlagen.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/feldeingabe.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/neuer_auftrag.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "platform/textherkunft.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QVariant>

#include <exception>
#include <utility>

namespace kortavel {

namespace {

// What an order editor holds: its text and where each character came from.
struct EditorStand {
    QString text;
    QList<int> herkunft;
};

EditorStand StandVon(const vcl::TRichEdit* rtf) {
    return {rtf->Text(), vcl::TextHerkunft::Von(rtf->document()).Liste()};
}

// The texts of both order editors, the caret at their end as after loading an
// order: the first key continues the text instead of going before its first line.
// A text without its record of origins is the program's own.
void EditorTexteSetzen(TForm1& f, const EditorStand& rtf2, const EditorStand& rtf3) {
    for (const auto& [rtf, stand] : {std::pair{f.frm1_rtf2_Auftrag, &rtf2}, std::pair{f.frm1_rtf3_Auftrag, &rtf3}}) {
        rtf->setText(stand->text);
        vcl::TextHerkunft& h = vcl::TextHerkunft::Von(rtf->document());
        if (!h.Setzen(stand->herkunft)) h.Setzen(QList<int>(h.Liste().size(), vcl::TextHerkunft::kEigen));
        rtf->moveCursor(QTextCursor::End);
    }
}

// The default assignment with its "Gruppe:" entries replaced by the group members.
QString Zuordnung(const QString& vorgabe, bool debug) {
    QString l = kNamenTrenner + common::FeldGetrimmt(vorgabe, 2) + kNamenTrenner;
    l = l.replace(kNamenTrenner, QStringLiteral("|")).trimmed();
    if (debug)
        vcl::MsgBox(QStringLiteral("Zugeordnete Mitarbeiter aus Vorgabe Optionen Aufträge:\r\r") + l +
                        QStringLiteral("\r\rzVorgabe: ") + vorgabe,
                    QString());
    for (int i = 1; i <= 249; ++i) {
        // an empty entry between two names ("A /  / Gruppe:B") is not the end of the list
        const QString eintrag = common::FeldGetrimmt(l, i);
        if (eintrag.isEmpty()) continue;
        if (!eintrag.contains(QStringLiteral("Gruppe:"))) continue;
        l = MitarbeiterDaten(1, i, l, eintrag);
        if (debug) vcl::MsgBox(QStringLiteral("Gruppe Mitarbeiter >") + eintrag + QStringLiteral("< umgewandelt:\r\r=> ") + l, QString());
    }
    QStringList namen;
    for (const QString& e : l.split(u'|')) {
        const QString name = e.trimmed();
        if (!name.isEmpty()) namen.append(name);
    }
    l = namen.join(kNamenTrenner);
    if (l.isEmpty()) l = QStringLiteral("<unbekannt>");
    if (debug) vcl::MsgBox(QStringLiteral("Ergebnis Zuordnung Mitarbeiter = ") + l, QString());
    return l;
}

// The info text of every new order as written in the file; "" without the file.
// Only what the stored record cannot hold changes: "|" (the field separator)
// is kept as byte 166, a backspace is dropped. Apostrophes and the texts "\r"
// and "\n" stay as typed; escaping for SQL is the data layer's job.
QString InfoText(const QString& konfigPfad, bool& vorhanden) {
    vorhanden = false;
    const QString datei = vcl::findFileCaseInsensitive(konfigPfad, QStringLiteral("Auftrag_Neu_Vorgabe.txt"));
    QStringList zeilen;
    if (datei.isEmpty() || !QFileInfo::exists(datei) || !vcl::ReadLines(datei, zeilen)) return QString();
    vorhanden = true;
    QString t = zeilen.join(u'\r');
    t.replace(u'|', vcl::ansiChar(166));
    t.remove(QChar(8));
    if (!t.isEmpty()) t += QStringLiteral("\r\n\r\n");
    return t;
}

const char* const kBeginn = "tk_neuBeginn";

QStringList Stand(const TForm1& f) {
    return {f.frm1_grd2_Auftrag->Cells(1, 0), f.frm1_rtf2_Auftrag->Text(), f.frm1_rtf3_Auftrag->Text()};
}

}  // namespace

void NeuBeginnMerken(TForm1& f) { f.frm1_symNeu->setProperty(kBeginn, Stand(f)); }

void NeuBeginnVergessen(TForm1& f) {
    if (f.frm1_symNeu) f.frm1_symNeu->setProperty(kBeginn, QVariant());
}

bool NeuEingabenVorhanden(const TForm1& f) {
    const QVariant beginn = f.frm1_symNeu ? f.frm1_symNeu->property(kBeginn) : QVariant();
    return !beginn.isValid() || beginn.toStringList() != Stand(f);
}

void TForm1::frm1_MenuAuftrag_NeuClick(QObject* Sender) {
    (void)Sender;
    AuftragBefehleAnlegen();
    auto* menu = findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuAuftrag_Neu"));
    const int modus = menu ? menu->takeTag() : 0;
    try {
        // a new order already open: the command closes it instead
        if (frm1_symNeu->Tag == 1) {
            frm1_lblAbbruchClick(frm1_lblAbbruch);
            return;
        }
        // an open input goes into the order it was opened on, never into the new one;
        // an edit it begins stays
        const bool frei = !frm1_lblEintragen->Visible();
        if (!EingabenAbschliessen() || (frei && frm1_lblEintragen->Visible())) return;
        if (!common::Sicherheit(1, 20)) return;

        // what the window shows now, back in place when the new order cannot be begun
        struct Anzeige {
            QString grdAuftrag, grd2, grd2O, akt, org, nummer;
            EditorStand rtf2, rtf3;
            QString textGezeigt, textWert;
        };
        const Anzeige vorher{frm1_grdAuftrag->Cells(1, 0),  frm1_grd2_Auftrag->Cells(1, 0),
                             frm1_grd2_AuftragO->Cells(1, 0), frm1_lbl2_AuftragAkt->Caption(),
                             frm1_lbl2_AuftragOrg->Caption(), frm1_lblAuftragNr->Caption(),
                             StandVon(frm1_rtf2_Auftrag),     StandVon(frm1_rtf3_Auftrag),
                             zTextGezeigt,                    zTextWert};

        const QString pc = frm1_lblPCName->Caption();
        // the user's name in the text's stamp: as typed in the editors, stored as the
        // text's column holds it
        const QString name = common::FeldGetrimmt(zBenutzerAktuell, 1);
        const QString benutzer = NamenFuerFeld(*this, feld::Auftragstext, name);
        const QString zuordnung = Zuordnung(zVorgabe, oDebug);

        const QString stempel = common::ZeitStempel(12, QStringLiteral("!!"));
        const QString editorText = u'<' + name + QStringLiteral(" - ") + stempel + QStringLiteral(">\nAuftrag neu angelegt.\n");
        EditorTexteSetzen(*this, {editorText, {}}, {editorText, {}});

        const QString nummer = AuftragNummerNeu();
        const QString neuText = oNeuInfo ? u'<' + benutzer + QStringLiteral(" - ") + stempel +
                                               QStringLiteral(">\rAuftrag neu eröffnet.\r\r")
                                         : QString();
        const QString prio = common::FeldGetrimmt(zVorgabe, 3);
        const QString eskalation = common::FeldGetrimmt(zVorgabe, 7);
        QStringList f(feld::Anzahl + 1);
        f[feld::Auftragnummer] = nummer;
        f[feld::DatumZeit] = stempel;
        f[feld::Status] = QStringLiteral("Offen");
        f[feld::Prio] = prio.isEmpty() ? QStringLiteral("100%") : prio;
        f[feld::Zugeordnet] = zuordnung;
        f[feld::Annahme] = common::FeldGetrimmt(zVorgabe, 1);
        f[feld::Standort] = common::FeldGetrimmt(zVorgabe, 6);
        f[feld::Betrifft] = common::FeldGetrimmt(zVorgabe, 8);
        f[feld::Meldungsart] = common::FeldGetrimmt(zVorgabe, 4);
        f[feld::Zeitaufwand] = QStringLiteral("0T 00:00");
        f[feld::Absender] = NamenFuerFeld(*this, feld::Absender,
                                          pc + QStringLiteral("  <") + common::FeldGetrimmt(zBenutzerAktuell, 1) + u'>');
        f[feld::Kategorie] = common::FeldGetrimmt(zVorgabe, 5);
        f[feld::Eskalation] = eskalation.isEmpty() ? QStringLiteral("[Status und Priorität beachten]") : eskalation;
        f[feld::Auftragstext] = neuText;
        f[feld::Ausfallzeiten] = QStringLiteral("0T 00:00");
        f[feld::Leseflag] = QStringLiteral("0");
        f[feld::DateAenderung] = f[feld::DateErzeugt] = common::ZeitStempel(2, QStringLiteral("!!"));
        f[feld::TimeAenderung] = f[feld::TimeErzeugt] = common::ZeitStempel(3, QStringLiteral("!!"));

        // from a template: some fields only when the template has them, others always
        if (modus == 1) {
            const QString vorlage = frm1_edAuftrag->Text();
            for (int n : {feld::Status, feld::Prio, feld::GemeldetDurch})
                if (!common::FeldGetrimmt(vorlage, n).isEmpty()) f[n] = common::FeldGetrimmt(vorlage, n);
            for (int n : {2, 6, 8, 9, 12, 15, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27})
                f[n] = common::DateiPipe(common::kPipeLesen, n, vorlage);
            // a one-line field holds one line, as typed or pasted; the order text keeps its
            // lines. A record copied as one line holds its line breaks as bytes 143/144.
            for (int n = 1; n <= feld::Anzahl; ++n)
                if (n != feld::Auftragstext) f[n] = FeldWertBereinigen(common::AuftragstextLesbar(f[n]));
        }
        bool infoDatei = false;
        const QString info = InfoText(zKonfigPfad, infoDatei);
        if (infoDatei) f[feld::Auftragstext] = neuText + info + QStringLiteral("\r\n");

        f[0].clear();
        const QString record = f.join(u'|') + QStringLiteral("|||||");


        frm1_lbl2_AuftragOrg->setCaption(QString());
        frm1_symNeu->Tag = 1;
        oErstEintrag = true;
        zKopieGanz.clear();
        frm1_lbl2_AuftragAkt->setCaption(record);
        frm1_lblAuftragNr->setCaption(nummer);
        for (vcl::TStringGrid* g : {frm1_grdAuftrag, frm1_grd2_Auftrag, frm1_grd2_AuftragO}) {
            g->setCell(1, 0, record);
            g->Repaint();
        }
        vcl::ProcessMessages();

        // into edit mode as a new order
        oNeuZuordnungVerworfen = false;
        if (frm1_btn2_Eingabe) {
            frm1_btn2_Eingabe->Tag = 2;
            frm1_btn2_Eingabe->Click();
        }
        // The employee dialog it begins with left with Esc or Beenden: the user gave
        // the new order up before anything was entered. Nothing of it stays open.
        if (std::exchange(oNeuZuordnungVerworfen, false) && frm1_lblEintragen->Visible() && frm1_symNeu->Tag == 1) {
            frm1_lblAbbruch->Tag = 2;
            frm1_lblAbbruchClick(frm1_lblAbbruch);
            return;
        }
        if (!frm1_lblEintragen->Visible()) {
            // edit mode refused: no new order is open, and none of its record stays in the
            // window where a save could take it for a stored order
            frm1_symNeu->setDown(false);
            frm1_symNeu->Tag = 0;
            oErstEintrag = false;
            frm1_grdAuftrag->setCell(1, 0, vorher.grdAuftrag);
            frm1_grd2_Auftrag->setCell(1, 0, vorher.grd2);
            frm1_grd2_AuftragO->setCell(1, 0, vorher.grd2O);
            frm1_lbl2_AuftragAkt->setCaption(vorher.akt);
            frm1_lbl2_AuftragOrg->setCaption(vorher.org);
            frm1_lblAuftragNr->setCaption(vorher.nummer);
            EditorTexteSetzen(*this, vorher.rtf2, vorher.rtf3);
            zTextGezeigt = vorher.textGezeigt;
            zTextWert = vorher.textWert;
            for (vcl::TStringGrid* g : {frm1_grdAuftrag, frm1_grd2_Auftrag, frm1_grd2_AuftragO}) g->Repaint();
        } else if (f[feld::Auftragstext].isEmpty()) {
            // showing the record emptied the editors; an order without text of its own keeps the opening line
            EditorTexteSetzen(*this, {editorText, {}}, {editorText, {}});
        }
        if (frm1_lblEintragen->Visible()) {
            // the journal and the report tell a new order begun, not one refused
            BerichtFunktionen(3, 2, QStringLiteral("Auftrag Neu Beginn: ") + nummer);
            common::TextRTF(0, 255, 8, QStringLiteral("Arial"), 4, frm1_rtf9_Journal,
                            common::ZeitStempel(12) + u'\t' + record + QStringLiteral(" Auftrag Neu -> Beginn"));
            NeuBeginnMerken(*this);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("TForm1::frm1_MenuNeuanlegenClick()"));
    }
}

}  // namespace kortavel
