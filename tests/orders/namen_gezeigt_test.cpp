// Names the program stored in their form ("&#321;ukasz" for "Łukasz" on a latin1
// table, "&#38;#321;ukasz" for a name typed so) are shown and found as typed, also
// in the user's stamps of the order text.
#include <QDateTime>
#include <gtest/gtest.h>

#include "common/namensform.h"
#include "common/pipefeld.h"
#include "common/vorlagen.h"
#include "orders/orders/auftrag_info.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/orders/textbereinigung.h"
#include "orders/search/suchwoerter.h"
#include "platform/codec.h"
#include "platform/gridzelle.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/text_bearbeitet.h"

namespace {

using namespace kortavel;
using tk::test::AuftragMit;

const QString kLukasz = QString::fromUtf8("Łukasz");

// What the sender and the order end show; every other field shows what it holds.
TEST(NamenGezeigt, TheFieldsOfNamesShowThemAsTyped) {
    const struct {
        int feld;
        QString gespeichert, gezeigt;
    } faelle[] = {
        {feld::Absender, "pc-a => &#321;ukasz  (x)", "pc-a => " + kLukasz + "  (x)"},
        {feld::Absender, "pc-a => &#38;#321;ukasz  (x)", "pc-a => &#321;ukasz  (x)"},
        {feld::Absender, "pc-a => Strom & Licht", "pc-a => Strom & Licht"},  // older texts read as written
        {feld::Absender, "b&#252;ro  <Anna>", "b&#252;ro  <Anna>"},         // no form writes a 1252 character so
        {feld::Auftragsende, "y  pc-a => &#321;ukasz", "y  pc-a => " + kLukasz},
        {feld::Betrifft, "&#321;ukasz", "&#321;ukasz"},
        {feld::Auftragstext, "&#321;ukasz", "&#321;ukasz"},
        // in the order text only a stamp's name: "&#N;" typed elsewhere is text
        {feld::Auftragstext, "&#321; <&#321;ukasz &#128512; - 17.12.2026, 11:00:00  (Do)>",
         "&#321; <" + kLukasz + " \U0001F600 - 17.12.2026, 11:00:00  (Do)>"},
        {feld::Auftragstext, "<&#38;#321;ukasz - 17.12.2026, 11:00:00  (Do)> <A&#38;B - 1.1.2026>",
         "<&#321;ukasz - 17.12.2026, 11:00:00  (Do)> <A&#38;B - 1.1.2026>"},
        {feld::Auftragstext, "<&#321;ukasz - 17.12.2026>", "<&#321;ukasz - 17.12.2026>"},
    };
    DatenAnsicht daten;
    const ListenAnsicht liste;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gespeichert.toStdString());
        const QString record = AuftragMit({{feld::Auftragnummer, "1"}, {f.feld, f.gespeichert}});
        EXPECT_EQ(FeldGezeigt(f.feld, f.gespeichert), f.gezeigt);
        EXPECT_EQ(common::FeldRoh(RecordGezeigt(record), f.feld), f.gezeigt);
        EXPECT_EQ(common::FeldRoh(RecordGezeigt(record), feld::Auftragnummer), "1");
        EXPECT_EQ(DatenZelleEntscheiden(daten, DatenGitter::Unten, record, 0, f.feld, 1, true, false, QDateTime()).text,
                  f.gezeigt);
        if (f.feld == feld::Auftragsende) {
            EXPECT_TRUE(ZeitpunkteText(record).contains("\t" + f.gezeigt + "\r"));
        }
        if (f.feld != feld::Auftragstext) {
            EXPECT_EQ(ListenZelleEntscheiden(liste, record, 1, f.feld, 100, 18, false).text, f.gezeigt);
        }
    }
}

// An order text with a stamp stored on a latin1 table, edited as shown: what the
// edit left keeps its stored bytes, the shown 'Ł' is its whole "&#321;" (also where
// the edit broke its stamp), and what was typed into a stamp's name, and a stamp the
// program put in, are in the form. What was typed shows again as typed.
TEST(NamenGezeigt, AStampKeepsItsStoredNameThroughAnEditOfTheText) {
    const QString z = QString(vcl::ansiChar(144)) + vcl::ansiChar(143);  // a stored line break
    const QString datum = " - 17.12.2026, 11:00:00  (Do)>", spaeter = " - 17.12.2026, 11:05:00  (Do)>";
    const QString gespeichert = "Alt" + z + "<&#321;ukasz" + datum + z + "Mitte";
    const QString geladen = "Alt\n<" + kLukasz + datum + "\nMitte";
    const int name = 5, ende = int(geladen.size());  // where the name begins; the end
    // the form a latin1 column takes (NamenFuerFeld)
    const auto latin1 = [](const QString& name) {
        return common::NameAusForm(name) != name || !vcl::ansiFremdeZeichen(name).isEmpty() ? common::NamensForm(name)
                                                                                             : name;
    };
    const struct {
        const char* was;
        QList<tk::test::TextAenderung> aenderungen;
        QString erwartet, danach = {};  // shown after the save, where not the text edited
    } faelle[] = {
        {"a line added", {{ende, 0, "\nNeu"}}, gespeichert + z + "Neu"},
        {"the shown letter deleted", {{name, 1, ""}}, "Alt" + z + "<ukasz" + datum + z + "Mitte"},
        {"a letter typed into the name", {{name + 6, 0, "x"}}, "Alt" + z + "<&#321;ukaszx" + datum + z + "Mitte"},
        {"a new stamp before the old one", {{name - 1, 0, "<" + kLukasz + spaeter + "\n", true}},
         "Alt" + z + "<&#321;ukasz" + spaeter + z + "<&#321;ukasz" + datum + z + "Mitte"},
        {"a new stamp after it", {{ende, 0, "\n<" + kLukasz + spaeter, true}},
         gespeichert + z + "<&#321;ukasz" + spaeter},
        {"the program's stamp broken by a key", {{ende, 0, "\n<" + kLukasz + spaeter, true}, {ende + 3, 0, "\n"}},
         gespeichert + z + "<&#321;" + z + "ukasz" + spaeter,
         "Alt\r\n<" + kLukasz + datum + "\r\nMitte\r\n<&#321;\r\nukasz" + spaeter},
        {"a form typed as text", {{ende, 0, " &#321;"}}, gespeichert + " &#321;"},
        {"a form typed as a stamp", {{ende, 0, "\n<&#321;ukasz" + spaeter}},
         gespeichert + z + "<&#38;#321;ukasz" + spaeter},
        {"the time changed", {{name + 6 + 19, 1, "5"}}, "Alt" + z + "<&#321;ukasz" + spaeter + z + "Mitte"},
        // the name typed outside a stamp is a typed character, which the column may refuse
        {"a line typed above it", {{name - 1, 0, "<" + kLukasz + ": bitte zur\u00fcckrufen>\n"}},
         "Alt" + z + "<" + kLukasz + ": bitte zur\u00fcckrufen>" + z + "<&#321;ukasz" + datum + z + "Mitte"},
        // a broken stamp's name is no name any more: its stored form stays, and shows
        {"the stamp broken by a line break", {{name + 2, 0, "\n"}},
         "Alt" + z + "<&#321;u" + z + "kasz" + datum + z + "Mitte", "Alt\r\n<&#321;u\r\nkasz" + datum + "\r\nMitte"},
    };
    ASSERT_EQ(common::AuftragstextLesbar(FeldGezeigt(feld::Auftragstext, gespeichert)).replace("\r\n", "\n"), geladen);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const tk::test::TextBearbeitet t = tk::test::TextBearbeiten(geladen, f.aenderungen);
        const QString neu = TextGetipptBereinigen(t.text, t.herkunft, geladen, gespeichert, latin1);
        EXPECT_EQ(neu, f.erwartet);
        EXPECT_EQ(common::AuftragstextLesbar(FeldGezeigt(feld::Auftragstext, neu)),
                  f.danach.isNull() ? QString(t.text).replace("\n", "\r\n") : f.danach);
    }
    // a name the editors show across two lines (a line separator in it): an edit
    // elsewhere keeps its stamp's bytes, and the rest of the text
    const QString getrennt = "<A&#8232;B" + datum + "\n" + z + "Alt";
    const QString zweiZeilen = "<A\nB" + datum + "\n\nAlt";
    const tk::test::TextBearbeitet t = tk::test::TextBearbeiten(zweiZeilen, {{int(zweiZeilen.size()), 0, "\nNeu"}});
    EXPECT_EQ(TextGetipptBereinigen(t.text, t.herkunft, zweiZeilen, getrennt, latin1), getrennt + z + "Neu");
}

// The search and list dialog finds a name as typed, in any case, and a name typed as
// "&#321;ukasz" by what was typed; a NOT word leaves out both forms.
TEST(NamenGezeigt, TheSearchFindsNamesAsTyped) {
    const QString lukasz = AuftragMit({{feld::Auftragnummer, "1"}, {feld::Absender, "pc-a => &#321;ukasz  (x)"}});
    const QString getippt = AuftragMit({{feld::Auftragnummer, "2"}, {feld::Absender, "pc-a => &#38;#321;ukasz  (x)"}});
    const struct {
        const char* filter;
        bool grossKlein, lukasz, getippt;
    } faelle[] = {
        {"Łukasz", false, true, false},        {"łukasz", false, true, false},
        {"ŁUKASZ", false, true, false},        {"Łukasz", true, true, false},
        {"łukasz", true, false, false},        {"&#321;ukasz", false, true, true},
        {"*14=>Łukasz", false, true, false},   {"*09=>Łukasz", false, false, false},
        {"pc-a -Łukasz", false, false, true},  {"+pc-a +Łukasz", false, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.filter);
        const SuchWoerter w = SuchWoerterZerlegen(QString::fromUtf8(f.filter), f.grossKlein);
        EXPECT_EQ(SuchePasst(w, lukasz), f.lukasz);
        EXPECT_EQ(SuchePasst(w, getippt), f.getippt);
        // the grid's compact form of the rows, as the dialog reads them
        QString puffer;
        EXPECT_EQ(SuchePasst(w, vcl::ZelleKompakt(lukasz), puffer), f.lukasz);
        EXPECT_EQ(SuchePasst(w, vcl::ZelleKompakt(getippt), puffer), f.getippt);
    }
}

}  // namespace
