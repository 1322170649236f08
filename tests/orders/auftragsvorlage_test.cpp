// The order-data template from the pages around the order list: an appointment
// of the page "Termine" and of the "Termine" window, a history entry, a pooled
// incoming order; and the earlier record a history line holds.
#include <gtest/gtest.h>

#include <memory>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/orders/historie_vorlage.h"
#include "platform/rtf_vorlage.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

QString VorlagenRecord(const QString& nummer, const QString& titel) {
    QString r = QStringLiteral("|") + QString(35, u'|');
    r = common::DateiPipe(common::kPipeErsetzen, 1, r, nummer);
    return common::DateiPipe(common::kPipeErsetzen, 2, r, titel);
}

// An appointment row of the order `nummer` (field 9).
QString Termin(const QString& nummer) {
    return "79|1|Offen|14.03.2026, 10:30|0|Einmalig|ja||01.03.2026|" + nummer + "|Drucker|Toner||";
}

TEST(HistorieEintrag, RecordNearTheCaret) {
    const QString a = "01.03.2026, 08:00:00  (So)     User: Anna   PC: pc-a   Mitarbeiter: x   Auftrag eingetragen   ==> "
                      "×A1×Drucker×";
    const QString b = "02.03.2026, 08:00:00  (Mo)     User: Anna   PC: pc-a   Mitarbeiter: x   Auftrag eingetragen   ==> "
                      "×A2×Scanner×";
    const QString neu = "03.03.2026, 08:00:00  (Di)     User: Anna   Auftrag eingetragen   ==> [Auftrag neu angelegt]";
    const QString geloescht = "04.03.2026, 08:00:00  (Mi)     User: Anna   Auftrag: Historie gelöscht";
    const struct {
        QStringList zeilen;
        int zeile;
        QString record;
    } faelle[] = {
        {{a, b}, 1, "|A1|Drucker|"},            // the caret's own entry, never joined with the next
        {{a, b}, 2, "|A2|Scanner|"},
        {{geloescht, a}, 1, "|A1|Drucker|"},    // no entry on the line: the one below
        {{a, geloescht, geloescht, geloescht}, 4, ""},  // two lines up, still none
        {{a, b, geloescht, geloescht}, 4, "|A2|Scanner|"},  // found two lines higher
        {{neu}, 1, ""},                          // a new order's entry holds no order
        {{}, 1, ""},
    };
    for (const auto& f : faelle) {
        QString gesucht;
        EXPECT_EQ(HistorieEintragRecord(f.zeilen, f.zeile, &gesucht), f.record)
            << f.zeilen.join(" / ").toStdString() << " @" << f.zeile;
        if (f.record.isEmpty() && !f.zeilen.isEmpty()) {
            EXPECT_FALSE(gesucht.isEmpty());
        }
    }
}

class VorlagenQuellen : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(ordner.ok());
        form = tk::test::Auftragsfenster();
        form->zBenutzerAktuell = "|Anna|x|" + QString(100, u'1') + "|";
        form->zVorlagenPfad = ordner.path() + "Vorlagen/";
        form->zTempPfad = ordner.path() + "Temp/";
        ordner.write("Temp/.keep", "");
        ordner.write("Vorlagen/Vorlage_Auftragsdaten.rtf", "{\\rtf1\\ansi Kurz <AUFNR>: <AUFTI>}");
        ordner.write("Vorlagen/Vorlage_Auftragsdaten_Lang.rtf", "{\\rtf1\\ansi Lang <AUFNR>: <AUFTI>}");
        vcl::TStringGrid* liste = form->frm1_grd1_Liste;
        liste->setRowCount(3);
        liste->setCell(0, 1, VorlagenRecord("A1", "Drucker"));
        liste->setCell(0, 2, VorlagenRecord("A2", "Scanner"));
        Form17 = new TForm17();
        svc.clear();
    }
    void TearDown() override {
        delete Form17;
        Form17 = nullptr;
        form.reset();
        ServicesFixture::TearDown();
    }
    // The text of the document opened last, "" when none was opened since the last call.
    QString geoeffnet() {
        const auto* r = svc.last("OpenDocument");
        const QString text = r ? vcl::RtfText(ordner.read("Temp/Export.rtf")).trimmed() : QString();
        svc.clear();
        return text;
    }
    void klick(QObject* fenster, const char* name) {
        auto* bild = fenster->findChild<vcl::TImage*>(QString::fromLatin1(name));
        ASSERT_NE(bild, nullptr) << name;
        ASSERT_TRUE(bool(bild->OnClick)) << name;
        bild->OnClick(bild);
    }
    // The grid's double click on a row, as the list reports it.
    void doppelklick(vcl::TStringGrid* g, int zeile) {
        g->setCurrent(1, zeile);
        ASSERT_TRUE(bool(g->OnDblClick));
        g->OnDblClick(g);
    }

    TempFolder ordner;
    std::unique_ptr<TForm1> form;
};

TEST_F(VorlagenQuellen, AppointmentOfThePageAndOfTheWindow) {
    vcl::TStringGrid* termine = form->frm1_grd5_Termine;
    termine->setRowCount(3);
    termine->setCell(0, 1, Termin("A2"));
    termine->setCell(0, 2, Termin("A9"));

    termine->setCurrent(1, 1);
    klick(form.get(), "frm1_img5_Vorlage");
    EXPECT_EQ(geoeffnet(), "Lang A2: Scanner");
    // the order left the list
    doppelklick(termine, 2);
    EXPECT_EQ(svc.lastMessage(), QString::fromUtf8("Keine Auftragsdaten für >A9< in der Tabelle im Reiter 'Liste' gefunden!?"));
    EXPECT_EQ(geoeffnet(), "");
    // an empty row is no appointment
    svc.clear();
    termine->setCell(0, 2, QString());
    termine->setCurrent(1, 2);
    klick(form.get(), "frm1_img5_Vorlage");
    EXPECT_EQ(svc.lastMessage(), "Bitte markieren Sie erst einen Eintrag in der Terminliste.");

    // the window's due list; without the long template the short one
    QFile::remove(ordner.path() + "Vorlagen/Vorlage_Auftragsdaten_Lang.rtf");
    vcl::TStringGrid* faellig = Form17->frm17_grdTermine;
    faellig->setCell(0, 1, Termin("A1"));
    faellig->setCurrent(1, 1);
    klick(Form17, "frm17_imgVorlage");
    EXPECT_EQ(geoeffnet(), "Kurz A1: Drucker");
    faellig->setCell(0, 1, QString());
    klick(Form17, "frm17_imgVorlage");
    EXPECT_EQ(svc.count("MessageBox") + svc.count("OpenDocument"), 0);
}

TEST_F(VorlagenQuellen, HistoryEntryAtTheCaret) {
    vcl::TMemo* view = form->frm1_mem6_Historie;
    view->setLines({"01.03.2026, 08:00:00  (So)     User: Anna   Auftrag eingetragen   ==> ×A1×Alter Titel×",
                    "02.03.2026, 08:00:00  (Mo)     User: Anna   Auftrag: Historie gelöscht"});
    QTextCursor c = view->textCursor();
    c.movePosition(QTextCursor::Start);
    view->setTextCursor(c);
    klick(form.get(), "frm1_img6_Vorlage");
    // the order as it was then, not as the list has it now
    EXPECT_EQ(geoeffnet(), "Lang A1: Alter Titel");

    view->setLines({"02.03.2026, 08:00:00  (Mo)     User: Anna   Auftrag: Historie gelöscht"});
    klick(form.get(), "frm1_img6_Vorlage");
    EXPECT_TRUE(svc.lastMessage().startsWith(QString::fromUtf8("Aktuelle Zeile ist kein gültiger Eintrag.\r\rText:\r")));
    EXPECT_EQ(svc.count("OpenDocument"), 0);
}

TEST_F(VorlagenQuellen, PooledOrderTakesTheShortTemplate) {
    vcl::TStringGrid* pool = form->frm1_grd8_Liste;
    pool->setRowCount(3);
    pool->setCell(0, 1, VorlagenRecord("E1", "Beamer"));
    pool->setCell(0, 2, "|[verschoben]|");
    doppelklick(pool, 1);
    EXPECT_EQ(geoeffnet(), "Kurz E1: Beamer");
    pool->setCurrent(1, 2);
    klick(form.get(), "frm1_img8_Vorlage");
    EXPECT_EQ(svc.lastMessage(), QString::fromUtf8("Bitte markieren Sie erst einen gültigen Auftrag in der Liste."));
    EXPECT_EQ(svc.count("OpenDocument"), 0);
}

}  // namespace
