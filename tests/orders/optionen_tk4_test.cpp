// The order program's option numbers: which member each sets, in which form,
// and that a stored option reaches the option file and, through the members,
// kunde.ini.
#include "orders/config/optionen_tk4.h"

#include <QDir>
#include <gtest/gtest.h>

#include "orders/app/hauptfenster.h"
#include "platform/codec.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

class OptionenTK4Test : public ServicesFixture {
protected:
    TempFolder ordner;
    // Makes a main window on the test's folder and reads its settings. A second call in the same
    // test therefore acts as a restart: the new window knows nothing of the first but what that
    // one wrote to disk.
    std::unique_ptr<TForm1> Fenster() {
        auto f = std::make_unique<TForm1>();
        f->OrdnerAbleiten(ordner.path());
        f->SettingsLesen();
        return f;
    }
};

TEST_F(OptionenTK4Test, EachNumberSetsItsMember) {
    auto f = Fenster();
    using Probe = std::function<QString(const TForm1&)>;
    // Turns a pointer to a text member into a probe, so that the table below can compare members
    // of different types as strings; flag does the same and gives "an" or "aus".
    auto text = [](QString TForm1::*m) { return Probe([m](const TForm1& x) { return x.*m; }); };
    auto flag = [](bool TForm1::*m) { return Probe([m](const TForm1& x) { return QString(x.*m ? "an" : "aus"); }); };
    struct Fall {
        int nummer;
        QString wert;
        Probe probe;
        QString erwartet;
    };
    // Each field gets its own content, so a write into the wrong field or a change to a neighbour
    // shows when the whole string is compared.
    f->zAbteilung = "|A|B|C|D|E|F|G|";
    f->zHTMLDaten = "|h1|h2|h3|h4|h5|h6|";
    f->zVorgabe = "|v1|v2|v3|v4|v5|v6|v7|v8|v9|";
    f->zAusdruck = "|d1|d2|d3|d4|d5|";
    // The cases run in order on one window and build on each other: option 5 sets field 1 of
    // zAbteilung, and option 10 then expects that Eins beside its own Sechs in field 6. An
    // unreadable value does not keep the previous one: option 2 goes from 12 to 9, option 31 from
    // on to off. The fallback belongs to the option, as "kaputt" gives on for 14 and off for 31.
    const std::vector<Fall> faelle = {
        {1, "prog.exe", text(&TForm1::zExportPrg), "prog.exe"},
        {2, "12", [](const TForm1& x) { return QString::number(x.iExportID); }, "12"},
        {2, "zwölf", [](const TForm1& x) { return QString::number(x.iExportID); }, "9"},
        {3, "grafik", text(&TForm1::zExtGrafik), "grafik"},
        {4, "tq", text(&TForm1::zTavrinQuendra), "tq"},
        {5, "Eins", text(&TForm1::zAbteilung), "|Eins|B|C|D|E|F|G|"},
        {10, "Sechs", text(&TForm1::zAbteilung), "|Eins|B|C|D|E|Sechs|G|"},
        {11, "vorl", text(&TForm1::zExportVorl), "vorl"},
        // the mail codes would stand in the mail here: both stay off
        {12, "-1", flag(&TForm1::oEmailTabs), "aus"},
        {13, "-1", flag(&TForm1::oEmailCRLF), "aus"},
        {14, "kaputt", flag(&TForm1::oEmailSign), "an"},
        {16, "-1", flag(&TForm1::oEmailFile), "an"},
        {20, "x", text(&TForm1::zHTMLDaten), "|x|h2|h3|h4|h5|h6|"},
        {24, "y", text(&TForm1::zHTMLDaten), "|x|h2|h3|h4|y|h6|"},
        {30, "-1", flag(&TForm1::oInfEinzel), "an"},
        {31, "-1", flag(&TForm1::oInfSumme), "an"},
        {31, "kaputt", flag(&TForm1::oInfSumme), "aus"},
        {32, "0", flag(&TForm1::oInfErlSt), "aus"},
        {33, "-1", flag(&TForm1::oNrPool), "an"},
        {34, "", flag(&TForm1::oNrLang), "an"},
        {35, "Hans", text(&TForm1::zVorgabe), "|Hans|v2|v3|v4|v5|v6|v7|v8|v9|"},
        {42, "acht", text(&TForm1::zVorgabe), "|Hans|v2|v3|v4|v5|v6|v7|acht|v9|"},
        {43, "0", flag(&TForm1::oAutomZeit), "aus"},
        {44, "0", flag(&TForm1::oPflichtG), "aus"},
        {45, "-1", flag(&TForm1::oNeuInfo), "an"},
        {46, "0", flag(&TForm1::oPrioStat), "aus"},
        {47, "?", flag(&TForm1::oPflichtBC), "an"},
        {50, "Arial", text(&TForm1::zAusdruck), "|Arial|d2|d3|d4|d5|"},
        {53, "9", text(&TForm1::zAusdruck), "|Arial|d2|d3|9|d5|"},
        {60, "/b/", text(&TForm1::zBerichtePfad), "/b/"},
        {61, "/h/", text(&TForm1::zHTMLPfad), "/h/"},
        {63, "/u/", text(&TForm1::zUpdatePfad), "/u/"},
        {64, "/n/", text(&TForm1::zUserPfad), "/n/"},
        {65, "/v/", text(&TForm1::zVorlagenPfad), "/v/"},
        {80, "0", flag(&TForm1::oPasswortSchutz), "aus"},
        {81, "0", flag(&TForm1::oMaximiert), "aus"},
        {82, "0", flag(&TForm1::oNoUpdate), "aus"},
        {83, "0", flag(&TForm1::oUpdateWeb), "aus"},
        {90, "-1", flag(&TForm1::oOption90), "an"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << "option " << c.nummer << " wert '" << c.wert.toStdString() << "'");
        // True means that the number is known, not that the value was taken: 12 and 13 return true
        // as well, although their flags stay off.
        EXPECT_TRUE(kortavel::OptionAnwendenTK4(*f, c.nummer, c.wert));
        EXPECT_EQ(c.probe(*f), c.erwartet);
    }
    // the list shows each member back: fields of records, numbers in decimal, flags as -1/0
    EXPECT_EQ(kortavel::OptionWertTK4(*f, 10), "Sechs");
    EXPECT_EQ(kortavel::OptionWertTK4(*f, 2), "9");
    EXPECT_EQ(kortavel::OptionWertTK4(*f, 33), "-1");
    EXPECT_EQ(kortavel::OptionWertTK4(*f, 44), "0");

    // numbers without member change nothing and show empty
    for (int n : {0, 17, 25, 48, 66, 70, 91, 997}) {
        EXPECT_FALSE(kortavel::OptionAnwendenTK4(*f, n, "-1")) << n;
        EXPECT_EQ(kortavel::OptionWertTK4(*f, n), "") << n;
    }
}

TEST_F(OptionenTK4Test, StoringWritesTheFileOfTheOldFolderAndTheMembersReachKundeIni) {
    auto f = Fenster();
    // Copied now, because storing option 62 changes zKonfigPfad while the file stays here.
    const QString alt = f->zKonfigPfad;
    // The helper's path is relative to the temporary folder, while zKonfigPfad is a full path.
    // Number 033 stands on both sides of the end marker, so the comparison at the end shows that
    // the second one is neither refilled nor stored into.
    ordner.write(QDir(ordner.path()).relativeFilePath(alt + "Optionen_TK4.dat"),
                 vcl::toAnsi("|000|101|0|Netzwerk|||||\r\n"
                             "|033|1|2|Nummernpool|0||||alt|\r\n"
                             "|017|1|7|Zeilen|5|1|10|||\r\n"
                             "|062|1|6|Konfiguration|||||\r\n"
                             "|999|999|0|Ende|||||\r\n"
                             "|033|1|2|danach|||||bleibt|\r\n"));
    common::OptionsListe liste;
    QString fehler;
    ASSERT_TRUE(kortavel::OptionenLadenTK4(liste, *f, &fehler)) << fehler.toStdString();
    // Lines count from 0, so 1 is number 033 and 3 is 062. The "alt" from the file has given way
    // to 0, the member being off.
    EXPECT_EQ(common::OptionsZeile::Lesen(liste.Zeile(1)).wert, "0") << "refilled from oNrPool";
    EXPECT_EQ(common::OptionsZeile::Lesen(liste.Zeile(3)).wert, alt);

    auto e = kortavel::OptionSpeichernTK4(liste, *f, 33, "-1");
    EXPECT_TRUE(e.angenommen && e.gespeichert && !e.neustart) << e.fehler.toStdString();
    EXPECT_TRUE(f->oNrPool);

    // the mail-code options cannot be set
    f->oEmailCRLF = false;
    e = kortavel::OptionSpeichernTK4(liste, *f, 13, "-1");
    EXPECT_FALSE(e.angenommen);
    EXPECT_FALSE(f->oEmailCRLF);
    // Neither 13 nor 30 has a line in this list. 13 is refused and its flag stays off, while 30 is
    // accepted and sets its member; the comparison of the file below shows that no line was added
    // for it.
    e = kortavel::OptionSpeichernTK4(liste, *f, 30, "-1");
    EXPECT_TRUE(e.angenommen);
    EXPECT_TRUE(f->oInfEinzel);

    // a number outside the range is refused and changes nothing
    e = kortavel::OptionSpeichernTK4(liste, *f, 17, "10");
    EXPECT_FALSE(e.angenommen);
    e = kortavel::OptionSpeichernTK4(liste, *f, 17, "9");
    EXPECT_TRUE(e.angenommen && e.gespeichert);

    const QString neu = ordner.path() + "NeuKonfig/";
    // The folder must exist: otherwise the file would be missing there for that reason alone, and
    // the check below would prove nothing.
    QDir().mkpath(neu);
    e = kortavel::OptionSpeichernTK4(liste, *f, 62, neu);
    EXPECT_TRUE(e.gespeichert && e.neustart);
    EXPECT_EQ(f->zKonfigPfad, neu);
    EXPECT_FALSE(QFile::exists(neu + "Optionen_TK4.dat")) << "written in the old folder";
    EXPECT_EQ(ordner.read(QDir(ordner.path()).relativeFilePath(alt + "Optionen_TK4.dat")),
              vcl::toAnsi("|000|101|0|Netzwerk|||||\r\n"
                          "|033|1|2|Nummernpool|0||||-1|\r\n"
                          "|017|1|7|Zeilen|5|1|10||9|\r\n"
                          "|062|1|6|Konfiguration|||||" + neu + "|\r\n"
                          "|999|999|0|Ende|||||\r\n"
                          "|033|1|2|danach|||||bleibt|\r\n"));

    // the members reach kunde.ini when the window writes its settings
    ASSERT_TRUE(kortavel::OptionAnwendenTK4(*f, 46, "0"));
    ASSERT_TRUE(f->SettingsSchreiben(&fehler)) << fehler.toStdString();
    auto leser = Fenster();
    EXPECT_TRUE(leser->oNrPool);
    EXPECT_FALSE(leser->oPrioStat);
    EXPECT_EQ(leser->zKonfigPfad, neu);
}

// A value typed with double quotes or blanks at its ends is the setting after the next
// start as it was in the session: in the member and in the option list the page shows.
TEST_F(OptionenTK4Test, ValuesWithQuotesAndBlanksAtTheirEndsSurviveARestart) {
    auto f = Fenster();
    ordner.write(QDir(ordner.path()).relativeFilePath(f->zKonfigPfad + "Optionen_TK4.dat"),
                 vcl::toAnsi("|000|101|0|Allgemein|||||\r\n"
                             "|001|1|5|Exportprogramm|||||\r\n"
                             "|005|1|1|Abteilung|||||\r\n"
                             "|035|1|1|Vorgabe Mitarbeiter|||||\r\n"
                             "|999|999|0|Ende|||||\r\n"));
    // The first value is a whole member that starts with a quote and ends with a blank. The other
    // two are fields within a record, so blanks and quotes must survive next to the separators as
    // well.
    const struct {
        int nummer;
        QString wert;
    } faelle[] = {
        {1, QStringLiteral("\"/opt/Büro Programm/calc\" --neu ")},
        {5, QStringLiteral("  Technik \"Süd\"  ")},
        {35, QStringLiteral(" \"Hans\" ")},
    };
    common::OptionsListe liste;
    QString fehler;
    ASSERT_TRUE(kortavel::OptionenLadenTK4(liste, *f, &fehler)) << fehler.toStdString();
    for (const auto& c : faelle) {
        const auto e = kortavel::OptionSpeichernTK4(liste, *f, c.nummer, c.wert);
        EXPECT_TRUE(e.angenommen && e.gespeichert) << c.nummer << " " << e.fehler.toStdString();
        EXPECT_EQ(kortavel::OptionWertTK4(*f, c.nummer), c.wert) << c.nummer;
    }
    ASSERT_TRUE(f->SettingsSchreiben(&fehler)) << fehler.toStdString();
    // Acts as the restart. The list loaded next takes its values from the members of this window,
    // so a loss while writing or reading kunde.ini shows in both comparisons of the loop.
    auto neu = Fenster();
    common::OptionsListe wieder;
    ASSERT_TRUE(kortavel::OptionenLadenTK4(wieder, *neu, &fehler)) << fehler.toStdString();
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.nummer);
        EXPECT_EQ(kortavel::OptionWertTK4(*neu, c.nummer).toStdString(), c.wert.toStdString());
        const int i = wieder.Suchen(c.nummer);
        ASSERT_GE(i, 0);
        const common::OptionsZeile z = common::OptionsZeile::Lesen(wieder.Zeile(i));
        EXPECT_EQ(common::OptionsAnzeige(kortavel::OptionsTypenTK4(), z).toStdString(), c.wert.toStdString());
    }
}

}  // namespace
