// The editor's import without a server: reading delimited files (separator,
// encoding, quoting, title names), the import source tables, file masks and
// the case-insensitive folder lookup, and the import page's own handlers.

#include "editor/import/datei.h"
#include "editor/import/importe.h"
#include "editor/import/quellen.h"

#include "editor/app/hauptfenster.h"
#include "common/dateipipe.h"
#include "platform/codec.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/test_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QTest>

using namespace tk::test;
namespace imp = pelsamo::import;

TEST(ImportDatei, SeparatorFromTheFirstLine) {
    struct Fall {
        QString zeile;
        QChar erwartet;
    };
    const std::vector<Fall> faelle = {
        {"a;b\tc", '\t'}, {"a;b,c", ';'}, {"a,b", ','}, {"a,b|c;d", '|'}, {"\"x;y\",z", ';'}, {"abc", QChar()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile.toStdString());
        EXPECT_EQ(imp::TrennzeichenErkennen(f.zeile), f.erwartet);
    }
}

TEST(ImportDatei, ColumnNamesFromTitles) {
    EXPECT_EQ(imp::SpaltenNamen({"Straße / Ort", "Größe", " Übel´s `Ä` "}, 5),
              QStringList({"Strasse__Ort", "Groesse", "UEbels_AE", "Feld_4", "Feld_5"}));
    // an empty title gets the number of its column
    EXPECT_EQ(imp::SpaltenNamen({"", "Name"}, 2), QStringList({"Feld_1", "Name"}));
    // the server compares column names without regard to case
    EXPECT_EQ(imp::DoppelterName({"Ort", "Name", "ORT"}), "ORT");
    EXPECT_EQ(imp::DoppelterName(imp::SpaltenNamen({"Straße", "Strasse"}, 2)), "Strasse");
    EXPECT_TRUE(imp::DoppelterName({"a", "b"}).isEmpty());
}

TEST(ImportDatei, QuotedFieldsLineBreaksAndBrokenRecords) {
    const QString text = "a;\"b;c\";\"sagt \"\"hallo\"\"\"\r\n"
                         "\r\n"
                         "  x ; \" y \" ;z;\r\n"
                         "\"zwei\nZeilen\";2\n"
                         "\"offen;3\n";
    const QList<imp::Satz> s = imp::SaetzeLesen(text, ';');
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s[0].felder, QStringList({"a", "b;c", "sagt \"hallo\""}));
    EXPECT_EQ(s[0].zeile, 1);
    EXPECT_TRUE(s[1].leer);
    // unquoted fields are trimmed, quoted ones kept as written; a trailing separator gives an empty field
    EXPECT_EQ(s[2].felder, QStringList({"x", " y ", "z", ""}));
    EXPECT_EQ(s[3].felder, QStringList({"zwei\nZeilen", "2"}));
    EXPECT_EQ(s[3].zeile, 4);
    EXPECT_FALSE(s[3].offen);
    EXPECT_EQ(s[4].zeile, 6);
    EXPECT_TRUE(s[4].offen);

    // text behind a closing quote: the field stays as written, never put together
    // anew, and the record says which field it is
    const QList<imp::Satz> r = imp::SaetzeLesen("\"a\"b\",c\"d\"e\r\nx,\"y\"  ,\"z\" w\r\n", ',');
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].felder, QStringList({"\"a\"b\"", "c\"d\"e"}));
    EXPECT_EQ(r[0].restFeld, 0);
    EXPECT_EQ(r[1].felder, QStringList({"x", "y", "\"z\" w"}));
    EXPECT_EQ(r[1].restFeld, 2);
    EXPECT_EQ(s[0].restFeld, -1);
    const QList<imp::Satz> rp = imp::SaetzeLesen("|\"p\"q|r|\n", '|');
    ASSERT_EQ(rp.size(), 1);
    EXPECT_EQ(rp[0].felder, QStringList({"\"p\"q", "r"}));
    EXPECT_EQ(rp[0].restFeld, 0);

    // pipe records lose the bars at their ends
    const QList<imp::Satz> p = imp::SaetzeLesen("|a|b|\nc|d\n", '|');
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].felder, QStringList({"a", "b"}));
    EXPECT_EQ(p[1].felder, QStringList({"c", "d"}));
}

// A byte-order mark or the user's choice says UTF-8; every other file is
// Windows-1252, as the editor's own exports write it, also one whose bytes
// happen to form UTF-8 ("CafÃ© Ã¼ber" exported reads back as such).
TEST(ImportDatei, EncodingComesFromTheByteOrderMarkOrTheChoice) {
    TempFolder t;
    const QString text = "Straße;Größe\r\nÄrger;5\r\n";
    const auto utf8 = imp::TextLesen(t.write("u.txt", text.toUtf8()), true);
    const auto ansi = imp::TextLesen(t.write("a.txt", vcl::toAnsi(text)));
    const auto bom = imp::TextLesen(t.write("b.txt", "\xEF\xBB\xBF" + text.toUtf8()));
    const auto ascii = imp::TextLesen(t.write("c.txt", "a;b\r\n"));
    EXPECT_TRUE(utf8.ok && utf8.utf8);
    EXPECT_TRUE(ansi.ok && !ansi.utf8);
    EXPECT_TRUE(bom.utf8);
    EXPECT_FALSE(ascii.utf8);
    for (const auto* d : {&utf8, &ansi, &bom}) EXPECT_EQ(d->text, text);
    EXPECT_EQ(imp::Zeilen(text), QStringList({"Straße;Größe", "Ärger;5"}));
    EXPECT_FALSE(imp::TextLesen(t.path() + "fehlt.txt").ok);

    // bytes that form clean UTF-8 without a mark stay Windows-1252, whole and piecewise
    const QList<QByteArray> sauber = {"Caf\xC3\xA9 \xC3\xBC" "ber;x\r\n", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                      "a\xC3\xA4;\xE4"};
    for (const QByteArray& b : sauber) {
        SCOPED_TRACE(b.toHex().toStdString());
        const QString pfad = t.write("s.txt", b);
        const auto d = imp::TextLesen(pfad);
        EXPECT_FALSE(d.utf8);
        EXPECT_EQ(d.text, vcl::fromAnsi(b));
        imp::DateiLeser leser(16);
        ASSERT_TRUE(leser.Oeffnen(pfad));
        EXPECT_FALSE(leser.utf8());
        leser.Trennzeichen(';');
        ASSERT_TRUE(leser.Naechster());
        EXPECT_EQ(leser.Texte().join(';'), imp::Zeilen(vcl::fromAnsi(b)).value(0));
        EXPECT_EQ(leser.werte()[0].toByteArray(), b.split(';').value(0).split('\r').value(0));
        // chosen as UTF-8
        imp::DateiLeser gewaehlt(16);
        ASSERT_TRUE(gewaehlt.Oeffnen(pfad, true));
        EXPECT_TRUE(gewaehlt.utf8());
        gewaehlt.Trennzeichen(';');
        ASSERT_TRUE(gewaehlt.Naechster());
        EXPECT_EQ(gewaehlt.Texte().value(0), QString::fromUtf8(b.split(';').value(0).split('\r').value(0)));
    }
    // a file too big for one plain read comes back whole
    QByteArray gross(17 << 20, 'x');
    gross.append("\r\n\xC4rger");
    const auto g = imp::TextLesen(t.write("g.txt", gross));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.text.size(), gross.size());
    EXPECT_TRUE(g.text.endsWith(QStringLiteral("\r\nÄrger")));
}

// The file read piece by piece gives the records, values and encoding of the
// whole decoded text, wherever the pieces end (a line end, a doubled or
// closing quote or a multibyte character cut in two).
TEST(ImportDatei, PiecewiseReadingMatchesTheWholeText) {
    TempFolder t;
    const QString text = QString("Straße; \"Größe\" ;Ort\r\n"
                                 "\r\n"
                                 "  x ; \" y \" ;z;\r"
                                 "\"zwei\nZeilen \"\"da\"\"\";2  \n"
                                 "\"a\"b c;\"d\"  ;O'Neill C:\\\\ \u00A6 \u00A0nbsp\u00A0;€\r\n"
                                 "|Rand|\r\n") +
                         QChar(0) + ";" + QChar(0x1a) + "\r\n\"offen;3\n";
    struct Datei {
        const char* name;
        QByteArray bytes;
        QChar trenn;
        bool utf8 = false;  // the user's choice
    };
    const QString pipe = "|a|b|\n c | \"d\"\" \"|\r\n";
    const std::vector<Datei> dateien = {
        {"ansi", vcl::toAnsi(text), ';'},
        {"utf8", text.toUtf8(), ';', true},
        {"bom", "\xEF\xBB\xBF" + text.toUtf8(), ';'},
        {"zeichen", QString("Tasse \u2615;Ende\r\n\u0141;\"\u00e4\"\r\n").toUtf8(), ';', true},
        {"pipe", vcl::toAnsi(pipe), '|'},
        // a separator of two bytes in UTF-8: split in the decoded text
        {"trenn", QString("Straße§Größe\r\na§b\r\n").toUtf8(), QChar(0xA7), true},
        {"trenn1252", vcl::toAnsi("Straße§Größe\r\na§b\r\n"), QChar(0xA7)},
        // behind a closing quote: a byte that is no UTF-8, and a UTF-8 blank
        {"streu", "a,\"x\" \xA0,b\r\nc,\"y\" \xC2\xA0,d\r\n", ',', true},
    };
    for (const Datei& d : dateien) {
        const QString pfad = t.write(QString(d.name) + ".csv", d.bytes);
        const imp::TextDatei ganz = imp::TextLesen(pfad, d.utf8);
        const QList<imp::Satz> erwartet = imp::SaetzeLesen(ganz.text, d.trenn);
        for (const qsizetype stueck : {16, 17, 23, 40, 1 << 20}) {
            SCOPED_TRACE(std::string(d.name) + " " + std::to_string(stueck));
            imp::DateiLeser leser(stueck);
            ASSERT_TRUE(leser.Oeffnen(pfad, d.utf8));
            EXPECT_EQ(leser.utf8(), ganz.utf8);
            EXPECT_FALSE(leser.leer());
            EXPECT_EQ(leser.ErsteZeile(), imp::Zeilen(ganz.text).value(0));
            leser.Trennzeichen(d.trenn);
            int k = 0;
            for (; leser.Naechster(); ++k) {
                ASSERT_LT(k, erwartet.size());
                const imp::Satz& s = erwartet[k];
                EXPECT_EQ(leser.zeile(), s.zeile) << k;
                EXPECT_EQ(leser.leerSatz(), s.leer) << k;
                EXPECT_EQ(leser.offen(), s.offen) << k;
                EXPECT_EQ(leser.restFeld(), s.restFeld) << k;
                EXPECT_EQ(leser.Texte(), s.felder) << k;
                ASSERT_EQ(leser.anzahl(), s.felder.size()) << k;
                for (int f = 0; f < s.felder.size(); ++f)
                    EXPECT_EQ(leser.werte()[f].toByteArray(), vcl::toAnsi(s.felder[f])) << k << " " << f;
            }
            EXPECT_EQ(k, erwartet.size());
            // decoded whole, the position counts characters
            if (QByteArray(d.name) != "trenn") {
                EXPECT_EQ(leser.Position(), d.bytes.size());
            }
        }
    }
}

// Bytes read as Windows-1252 that may well be UTF-8: valid UTF-8 with at least
// one multi-byte sequence, whatever its first byte.
TEST(ImportDatei, Utf8IsSuspectedOnlyWhereItIsPlain) {
    struct Fall {
        QByteArray bytes;
        bool ganz, verdacht;
        const char* beispiel;
    } faelle[] = {
        {QString("Name;Ort\r\nMüller;Köln\r\n").toUtf8(), true, true, "Müller"},
        {QString("x;\"Größe\"").toUtf8(), true, true, "Größe"},
        {QString("Müller").toUtf8(), true, true, "Müller"},     // one sequence only
        {QString("5 € oder 6 €").toUtf8(), true, true, "€"},    // no "Ã" pair
        {QString("Ort;Łask;ł").toUtf8(), true, true, "Łask"},
        {vcl::toAnsi("Müller;Köln"), true, false, ""},          // Windows-1252
        {"a;b\r\n", true, false, ""},
        {QString("Müller;Köln").toUtf8() + "\xA0", true, false, ""},  // a byte that is no UTF-8
        {"\xC3\xBC\xC0\x80", true, false, ""},                       // an overlong form
        {QString("Müller;Köln;").toUtf8() + "\xE2\x82", false, true, "Müller"},  // cut at the piece's end
        {QString("Müller;Köln;").toUtf8() + "\xE2\x82", true, false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bytes.toHex().toStdString());
        QByteArray beispiel;
        EXPECT_EQ(imp::Utf8Verdacht(f.bytes, f.ganz, &beispiel), f.verdacht);
        if (f.verdacht) {
            EXPECT_EQ(QString::fromUtf8(beispiel), QString::fromUtf8(f.beispiel));
        }
    }
    // the reader asks only for a file it reads as Windows-1252
    TempFolder t;
    const QString pfad = t.write("u.csv", QString("Müller;Köln\r\n").toUtf8());
    imp::DateiLeser leser(16);
    ASSERT_TRUE(leser.Oeffnen(pfad));
    EXPECT_TRUE(leser.Utf8Verdacht());
    ASSERT_TRUE(leser.Oeffnen(pfad, true));
    EXPECT_FALSE(leser.Utf8Verdacht());
    leser.Trennzeichen(';');
    ASSERT_TRUE(leser.Naechster());
    EXPECT_EQ(leser.Texte(), QStringList({"Müller", "Köln"}));
    // the whole file counts, not only its first piece: a character far down is asked
    // about, a byte that is no UTF-8 far down is not
    const QByteArray vorn = QByteArray("Name;Ort\r\n") + QByteArray(100, 'a') + ";b\r\n";
    for (const auto& [hinten, verdacht] : {std::pair{QString("12 €;x\r\n").toUtf8(), true},
                                           std::pair{QString("Łask;ł\r\n").toUtf8() + "K\xF6ln", false},
                                           std::pair{QByteArray("nur;ASCII\r\n"), false}}) {
        SCOPED_TRACE(hinten.toHex().toStdString());
        imp::DateiLeser weit(16);
        ASSERT_TRUE(weit.Oeffnen(t.write("w.csv", vorn + hinten)));
        QByteArray beispiel;
        EXPECT_EQ(weit.Utf8Verdacht(&beispiel), verdacht);
        if (verdacht) {
            EXPECT_EQ(QString::fromUtf8(beispiel), QString("€"));
        }
        weit.Trennzeichen(';');
        ASSERT_TRUE(weit.Naechster());
        EXPECT_EQ(weit.Texte(), QStringList({"Name", "Ort"}));
    }
}

// Only the file's first bytes may be a byte-order mark: one at the start of a
// later line or value, as files joined together carry it, is data.
TEST(ImportDatei, ByteOrderMarkIsDroppedOnlyAtTheStartOfTheFile) {
    TempFolder t;
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString feff(QChar(0xFEFF));
    const QString pfad = t.write("m.csv", bom + "a;b\r\n" + bom + "c;" + bom + "d\r\n");
    const auto d = imp::TextLesen(pfad);
    EXPECT_TRUE(d.utf8);
    EXPECT_EQ(d.text, "a;b\r\n" + feff + "c;" + feff + "d\r\n");
    const QString doppelt = t.write("d.csv", bom + bom + "x;y\r\n");
    EXPECT_EQ(imp::TextLesen(doppelt).text, feff + "x;y\r\n");
    for (const qsizetype stueck : {16, 1 << 20}) {
        SCOPED_TRACE(stueck);
        imp::DateiLeser leser(stueck);
        ASSERT_TRUE(leser.Oeffnen(pfad));
        leser.Trennzeichen(';');
        ASSERT_TRUE(leser.Naechster());
        EXPECT_EQ(leser.Texte(), QStringList({"a", "b"}));
        ASSERT_TRUE(leser.Naechster());
        EXPECT_EQ(leser.Texte(), QStringList({feff + "c", feff + "d"}));
        imp::DateiLeser zweiter(stueck);
        ASSERT_TRUE(zweiter.Oeffnen(doppelt));
        EXPECT_EQ(zweiter.ErsteZeile(), feff + "x;y");
    }
}

TEST(ImportDatei, PiecewiseReadingOfShortAndEmptyFiles) {
    TempFolder t;
    struct Fall {
        QByteArray bytes;
        bool leer, utf8;
    };
    const std::vector<Fall> faelle = {{"\xEF\xBB\xBF", true, true}, {"", true, false}, {"\xEF\xBB", false, false},
                                      {"a\xE2\x82", false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bytes.toHex().toStdString());
        const QString pfad = t.write("f.csv", f.bytes);
        imp::DateiLeser leser(16);
        ASSERT_TRUE(leser.Oeffnen(pfad));
        EXPECT_EQ(leser.utf8(), f.utf8);
        EXPECT_EQ(leser.utf8(), imp::TextLesen(pfad).utf8);
        EXPECT_EQ(leser.leer(), f.leer);
    }
    imp::DateiLeser fehlt;
    EXPECT_FALSE(fehlt.Oeffnen(t.path() + "fehlt.csv"));
}

TEST(ImportQuellen, TablesOfTheSoftwareChoices) {
    const auto labels = [](const QString& software) {
        QStringList l;
        for (const QString& z : imp::QuellTabelle(software)) l << common::DateiPipe(common::kPipeLesen, 1, z, "!!");
        return l;
    };
    EXPECT_EQ(labels("Velmora-Morvasket"), QStringList({"[alle Daten]", "Profile", "Profileinträge"}));
    EXPECT_EQ(labels("Tavrin_Quendra 2").size(), 21);
    EXPECT_EQ(labels("Tavrin_Kortavel 3").size(), 15);
    EXPECT_EQ(labels("Tavrin_Kortavel 1"), QStringList({"[alle Daten]", "Archiv", "Aufträge"}));

    const QStringList v3 = imp::QuellTabelle("Tavrin_Kortavel 3");
    const auto feld = [](const QString& z, int n) { return common::DateiPipe(common::kPipeLesen, n, z, "!!"); };
    // the stored archive row pads its mask with a tab; trimmed it is the mask
    EXPECT_EQ(feld(v3[1], 2), "*.dat");
    EXPECT_EQ(feld(v3[2], 2), "aufträge.dat");
    EXPECT_EQ(feld(v3[2], 5), "2");
    EXPECT_EQ(feld(v3[9], 3), "auswahltexte");
    EXPECT_EQ(feld(v3[9], 5), "11");
    EXPECT_EQ(imp::OrdnerPlattform(feld(v3[0], 6)), "kunde/");
    EXPECT_EQ(imp::OrdnerPlattform(feld(v3[2], 6)), "kunde/aufträge/");

    const QString einzeln = imp::QuellTabelle("[einzelne Datei]", "Einzelne_Datei_1").first();
    EXPECT_EQ(feld(einzeln, 2), "*.*");
    EXPECT_EQ(feld(einzeln, 3), "Einzelne_Datei_1");
    EXPECT_EQ(imp::ProgrammName(" Tavrin_Kortavel 3 "), "Tavrin_Kortavel_3");
    EXPECT_TRUE(imp::QuellTabelle("unbekannt").isEmpty());
}

TEST(ImportQuellen, MasksMatchFileNames) {
    struct Fall {
        QString maske, name;
        bool passt;
    };
    const std::vector<Fall> faelle = {
        {"*.*", "README", true},
        {"*.dat", "Auftraege.DAT", true},
        {"*.dat", "auftraege.dat.bak", false},
        {"*HE_*.dat", "ab_he_12.dat", true},
        {"?\?\?\?-?\?  *.txt", "2009-05  Meldungen_Quarvel.txt", true},
        {"?\?\?\?-?\?  *.txt", "2009-05 Meldungen_Quarvel.txt", false},
        {"?\?\?\?-?\?*Original.txt", "2009-05 xOriginal.txt", true},
        {"profile.dat", "Profile.dat", true},
        {"profile.dat", "MyProfile.dat", false},
        {"a+b(1).dat", "A+B(1).dat", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.maske + " / " + f.name).toStdString());
        EXPECT_EQ(imp::MaskePasst(f.maske, f.name), f.passt);
    }
}

TEST(ImportQuellen, FoldersAndFilesFoundWhateverTheirCase) {
    TempFolder t;
    t.write("Tavrin_Kortavel_3/Kunde/Konfiguration/Standorte.DAT", "x");
    t.write("Tavrin_Kortavel_3/Kunde/Konfiguration/kategorien.dat", "x");
    t.write("Tavrin_Kortavel_3/Kunde/Konfiguration/Notiz.txt", "x");
    const QString prog = t.path() + "Tavrin_Kortavel_3/";
    const QString ordner = imp::OrdnerFinden(t.path(), "tavrin_kortavel_3\\kunde\\konfiguration\\");
    EXPECT_EQ(ordner, prog + "Kunde/Konfiguration/");
    EXPECT_EQ(imp::DateiFinden(ordner, "standorte.dat"), ordner + "Standorte.DAT");
    EXPECT_TRUE(imp::DateiFinden(ordner, "zeitaufwand.dat").isEmpty());
    EXPECT_EQ(imp::DateienFinden(ordner, "*.dat"), QStringList({"kategorien.dat", "Standorte.DAT"}));
    // a part that does not exist is kept as written
    EXPECT_EQ(imp::OrdnerFinden(prog, "kunde\\archiv\\"), prog + "Kunde/archiv/");

    // the program folder: c:\name, then c:\programme\name, then d:\name, else c:\name
    TempFolder c, d;
    EXPECT_EQ(imp::ProgrammOrdnerSuchen("Tavrin_Kortavel_3", c.path(), d.path()), c.path() + "Tavrin_Kortavel_3/");
    d.write("tavrin_kortavel_3/tavrin_kortavel_3.exe", "x");
    EXPECT_EQ(imp::ProgrammOrdnerSuchen("Tavrin_Kortavel_3", c.path(), d.path()), d.path() + "tavrin_kortavel_3/");
    c.write("Programme/Tavrin_Kortavel_3/Tavrin_Kortavel_3.EXE", "x");
    EXPECT_EQ(imp::ProgrammOrdnerSuchen("Tavrin_Kortavel_3", c.path(), d.path()),
              c.path() + "Programme/Tavrin_Kortavel_3/");
    // an unset drive is not probed
    EXPECT_EQ(imp::ProgrammOrdnerSuchen("Tavrin_Kortavel_3", c.path(), ""),
              c.path() + "Programme/Tavrin_Kortavel_3/");
}

TEST(ImportKortavel, HistoryKeepsItsEntries) {
    const QString ein = "07.03.2009 Importiert aus TK3";
    EXPECT_EQ(imp::HistorieMitImport("", ein), "°" + ein + "°");
    EXPECT_EQ(imp::HistorieMitImport("°alt 1°alt 2°", ein), "°alt 1°alt 2°" + ein + "°");
    EXPECT_EQ(imp::HistorieMitImport("freier Text", ein), "freier Text°" + ein + "°");
}

namespace {

class ImportSeite : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten("/opt/velmora/velmora_pelsamo -db");
        form->frm1_tmrConnect->setEnabled(false);
        const int seite = form->frm1_tabImport->PageIndex();
        form->frm1_tabReiter->setTabEnabled(seite, true);
        form->frm1_tabImport->setEnabled(true);
        form->frm1_tabReiter->setActivePageIndex(seite);
        svc.clear();
    }
    void software(const QString& text) {
        form->frm1_cb4_Software->setItemIndex(form->frm1_cb4_Software->IndexOf(text));
        form->frm1_cb4_SoftwareChange(form->frm1_cb4_Software);
    }
    void daten(int i) {
        form->frm1_cb4_Daten->setItemIndex(i);
        form->frm1_cb4_DatenChange(form->frm1_cb4_Daten);
    }
    TempFolder alt;
};

TEST_F(ImportSeite, SoftwareChoiceBuildsTheSourceTable) {
    form->zQuellOrdner = alt.path();
    software("Tavrin_Quendra 2");
    EXPECT_EQ(form->frm1_cb4_Daten->ItemCount(), 21);
    EXPECT_EQ(form->frm1_cb4_Daten->Item(0), "[alle Daten]");
    EXPECT_EQ(form->frm1_cb4_Daten->ItemIndex(), 0);
    EXPECT_EQ(form->lzImportQuellen.size(), 21);
    EXPECT_EQ(form->frm1_lbl4_Titel1->Caption(), "Importieren von Daten aus Tavrin_Quendra 2:");
    // with a source folder set nothing is probed: every program uses it
    EXPECT_EQ(form->frm1_lbl4_Pfad->Caption(), alt.path());

    folder.write("liesmich.txt", "x");
    software("[einzelne Datei]");
    EXPECT_EQ(form->frm1_cb4_Daten->Items(), QStringList({"[einzelne Datei]"}));
    const QString vorschlag = form->frm1_ed4_1_Tabelle->Text().trimmed();
    EXPECT_TRUE(QRegularExpression("^Einzelne_Datei_\\d{12}$").match(vorschlag).hasMatch()) << vorschlag.toStdString();
    EXPECT_EQ(form->frm1_lbl4_Pfad->Caption(), form->zProgrammPfad);
    // every file of the editor's own folder is listed
    EXPECT_GT(form->frm1_flb4_Dateien->Count(), 0);
}

TEST_F(ImportSeite, FileListReportsMissingFolderAndFiles) {
    form->zQuellOrdner = alt.path() + "Tavrin_Kortavel_3/";
    software("Tavrin_Kortavel 3");
    // no kunde folder at all: the invalid-folder message with its line about subfolders
    ASSERT_GE(svc.messages().size(), 1u);
    EXPECT_TRUE(svc.lastMessage().startsWith("Das Arbeitsverzeichnis für Importvorgänge ist ungültig."));
    EXPECT_TRUE(svc.lastMessage().endsWith("ohne\rUnterordner an!"));
    EXPECT_EQ(form->frm1_ed4_DateiOrdner->Color(), vcl::clRed);
    EXPECT_FALSE(form->frm1_btn4_Importieren->isEnabled());

    alt.write("Tavrin_Kortavel_3/Kunde/Konfiguration/Eskalation.DAT", "x");
    alt.write("Tavrin_Kortavel_3/Kunde/archiv/readme.txt", "x");
    svc.clear();
    daten(3);  // Eskalation: found whatever its case
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(form->frm1_flb4_Dateien->Items(), QStringList({"Eskalation.DAT"}));
    EXPECT_EQ(form->frm1_lbl4_Titel2->Caption(), "Dateien (1):");
    EXPECT_TRUE(form->frm1_btn4_Importieren->isEnabled());

    daten(4);  // Kategorien: a plain name that is missing
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Dateiangabe ist ungültig."));
    EXPECT_FALSE(form->frm1_btn4_Importieren->isEnabled());

    svc.clear();
    daten(1);  // Archiv: a wildcard without a match is no error
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(form->frm1_lbl4_Titel2->Caption(), "Dateien (0):");
    EXPECT_FALSE(form->frm1_btn4_Importieren->isEnabled());
}

TEST_F(ImportSeite, FolderChoiceAndPanel) {
    form->zQuellOrdner.clear();
    software("Velmora-Morvasket");
    const QString vorher = form->frm1_lbl4_Pfad->Caption();
    // cancelled: nothing changes
    svc.fileAnswers.push_back("");
    form->frm1_img4_OrdnerClick(nullptr);
    EXPECT_EQ(form->frm1_lbl4_Pfad->Caption(), vorher);
    EXPECT_TRUE(form->zQuellOrdner.isEmpty());

    alt.write("kunde/profile/profile.dat", "a");
    alt.write("kunde/profile/b.dat", "b");
    svc.fileAnswers.push_back(alt.path());
    form->frm1_img4_OrdnerClick(nullptr);
    EXPECT_EQ(form->zQuellOrdner, alt.path());
    EXPECT_EQ(form->frm1_lbl4_Pfad->Caption(), alt.path());
    daten(2);
    EXPECT_EQ(form->frm1_flb4_Dateien->Items(), QStringList({"b.dat", "profile.dat"}));

    // the single file: the chosen file becomes the only listed one and the panel opens
    software("[einzelne Datei]");
    svc.fileAnswers.push_back(alt.path() + "kunde/profile/b.dat");
    form->frm1_img4_OrdnerClick(nullptr);
    EXPECT_EQ(form->frm1_flb4_Dateien->Items(), QStringList({"b.dat"}));
    EXPECT_EQ(form->frm1_ed4_1_Datei->Text(), alt.path() + "kunde/profile/b.dat");
    EXPECT_FALSE(form->frm1_pan4_DateiImport->isHidden());
    EXPECT_FALSE(form->frm1_cb4_Software->isEnabled());

    form->frm1_ed4_1_Tabelle->setText("   ");
    EXPECT_FALSE(form->frm1_btn4_1_OK->isEnabled());
    form->frm1_ed4_1_Tabelle->setText(" kunden ");
    EXPECT_TRUE(form->frm1_btn4_1_OK->isEnabled());
    form->frm1_btn4_1_OKClick(nullptr);
    EXPECT_EQ(form->frm1_lbl4_Tabelle->Caption(), "kunden");
    EXPECT_TRUE(form->frm1_pan4_DateiImport->isHidden());
    EXPECT_TRUE(form->frm1_cb4_Software->isEnabled());

    for (const QChar ein : {QChar('7'), QChar('a'), QChar(8), QChar(' ')}) {
        QChar k = ein;
        form->frm1_cb4_1_SpaltenKeyPress(nullptr, k);
        EXPECT_EQ(k, (ein == 'a' || ein == ' ') ? QChar(0) : ein);
    }
}

// A path typed into the folder box and confirmed with Enter is used like a chosen folder or file.
TEST_F(ImportSeite, TypedPathIsTakenOnEnter) {
    form->zQuellOrdner.clear();
    software("Velmora-Morvasket");
    alt.write("kunde/profile/profile.dat", "a");
    alt.write("kunde/profile/b.dat", "b");
    daten(2);
    vcl::TEdit* box = form->frm1_ed4_DateiOrdner;
    EXPECT_FALSE(box->isReadOnly());
    const QString rest = form->frm1_lbl4_Ordner->Caption() + form->frm1_lbl4_Datei->Caption();
    // the program folder alone, or with subfolder and mask as shown
    for (const QString& getippt : {alt.path().chopped(1), alt.path() + rest}) {
        SCOPED_TRACE(getippt.toStdString());
        form->frm1_lbl4_Pfad->setCaption("/nirgends/");
        box->setText(getippt);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(form->frm1_lbl4_Pfad->Caption(), alt.path());
        EXPECT_EQ(form->zQuellOrdner, alt.path());
        EXPECT_EQ(box->Text(), alt.path() + rest);
        EXPECT_EQ(form->frm1_flb4_Dateien->Items(), QStringList({"b.dat", "profile.dat"}));
    }

    software("[einzelne Datei]");
    box->setText(alt.path() + "kunde/profile/b.dat");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form->frm1_lbl4_Pfad->Caption(), alt.path() + "kunde/profile/");
    EXPECT_EQ(form->frm1_flb4_Dateien->Items(), QStringList({"b.dat"}));
}

// The single-file panel stays whole on its page, at the window's smallest size
// too: its buttons, which give the page back, can be reached.
TEST_F(ImportSeite, SingleFilePanelStaysWholeOnThePage) {
    software("[einzelne Datei]");
    vcl::TEdit* box = form->frm1_ed4_DateiOrdner;
    box->setText(alt.write("liste.csv", "a;b\r\n"));
    QTest::keyClick(box, Qt::Key_Return);
    QWidget* panel = form->frm1_pan4_DateiImport;
    ASSERT_TRUE(panel->isVisible());
    QWidget* seite = form->frm1_tabImport;
    for (const QSize groesse : {QSize(800, 620), QSize(1100, 800)}) {
        SCOPED_TRACE(groesse.height());
        form->resize(groesse);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == groesse; }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(seite->rect().contains(panel->geometry()))
            << panel->geometry().bottom() << " below " << seite->height();
        const QRect ok(form->frm1_btn4_1_OK->mapTo(seite, QPoint(0, 0)), form->frm1_btn4_1_OK->size());
        EXPECT_TRUE(seite->rect().contains(ok));
    }
}

TEST_F(ImportSeite, OptionsAndNetworkWarning) {
    vcl::TCheckListBox* l = form->frm1_clb4_Optionen;
    form->oTabLeeren = true;
    form->oNoTexte = false;
    l->Tag = 99;
    form->frm1_clb4_OptionenClickCheck(l);
    EXPECT_TRUE(l->Header(0));
    EXPECT_TRUE(l->Checked(1));
    EXPECT_FALSE(l->Checked(4));
    l->setChecked(2, false);
    l->setChecked(3, false);
    form->frm1_clb4_OptionenClickCheck(l);
    EXPECT_FALSE(form->oErrorIgnore);
    EXPECT_FALSE(form->oImportWordWrap);
    EXPECT_FALSE(form->frm1_rtf4_Status->WordWrap());

    form->frm1_ed4_DateiOrdner->setText("\\\\server\\freigabe\\tavrin_quendra_3\\kunde\\");
    EXPECT_FALSE(form->frm1_img4_Warnung->isHidden());
    form->frm1_ed4_DateiOrdner->setText("/home/x/tavrin_quendra_3/kunde/");
    EXPECT_TRUE(form->frm1_img4_Warnung->isHidden());
}

// Services whose message box fails on one text, as a failing step of an import would.
class WerfendeDienste : public ScriptedServices {
public:
    QString bei;
    int MessageBox(const QString& text, const QString& caption, int flags) override {
        if (!bei.isEmpty() && text.startsWith(bei)) throw std::runtime_error("Lesefehler im Import");
        return ScriptedServices::MessageBox(text, caption, flags);
    }
};

// An error in the middle of a run gives back every control the run took, as it found them.
TEST_F(ImportSeite, AnErrorGivesBackThePagesControls) {
    TempFolder quelle;
    form->zQuellOrdner = quelle.path();
    form->zBenutzerAktuell = "|Admin||1" + QString(70, u'0') + "|";
    software("Tavrin_Quendra 2");
    daten(1);
    form->frm1_flb4_Dateien->setEnabled(true);
    form->frm1_btn4_Importieren->setEnabled(true);
    form->frm1_btn4_Dateien->setEnabled(false);
    form->oDebug = true;
    WerfendeDienste werfend;
    werfend.bei = "Import jetzt starten";
    vcl::setServices(&werfend);
    form->frm1_btn4_ImportierenClick(nullptr);
    vcl::setServices(&svc);
    EXPECT_EQ(werfend.lastMessage(), "Lesefehler im Import");
    for (QWidget* w : std::initializer_list<QWidget*>{form->frm1_cb4_Software, form->frm1_cb4_Daten,
                                                      form->frm1_flb4_Dateien, form->frm1_btn4_Importieren})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form->frm1_btn4_Dateien->isEnabled());
    EXPECT_FALSE(form->frm1_rtf4_Status->isReadOnly());
    EXPECT_EQ(form->frm1_pan4_Info->Color(), vcl::clBtnFace);
}

}  // namespace
