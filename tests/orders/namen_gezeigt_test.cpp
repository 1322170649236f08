// Names the program stored in their form ("&#321;ukasz" for "Łukasz" on a latin1
// table, "&#38;#321;ukasz" for a name typed so) are shown and found as typed.
#include <QDateTime>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/orders/auftrag_info.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/listengitter_zeichnen.h"
#include "orders/search/suchwoerter.h"
#include "platform/gridzelle.h"
#include "tests/support/auftrag_records.h"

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
