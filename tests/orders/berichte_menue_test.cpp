// The report menu: this month's file opens, a missing one offers the folder,
// the right to read reports is checked, and the logbook question switches it on.
#include <QDir>
#include <QFile>

#include "common/zeitstempel.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/components_menus.h"
#include "platform/textfile.h"
#include "tests/orders/benutzer_fixture.h"

namespace {

class BerichteMenueTest : public tk::test::BenutzerFenster {
protected:
    void SetUp() override {
        BenutzerFenster::SetUp();
        haupt->zBenutzerAktuell = "|Anna|x|1|";  // administrator
    }
    void klick(const char* name) { haupt->findComponent<vcl::TMenuItem>(name)->Click(); }
};

TEST_F(BerichteMenueTest, MonthFileOpensOrTheFolderIsOffered) {
    // no file this month: the question names the path; No opens nothing
    svc.answer(vcl::idNo);
    klick("frm1_MenuBerichtAuftraege");
    ASSERT_EQ(svc.messages().size(), 1);
    EXPECT_EQ(svc.lastMessage(), "Für den aktuellen Monat ist keine Berichtsdatei vorhanden.\r\r=> " +
                                     kortavel::BerichtDatei(2) + "\r\rWollen Sie den Berichteordner öffnen und selbst suchen?");
    EXPECT_EQ(svc.count("OpenDocument"), 0);
    // Yes opens the reports folder
    ASSERT_TRUE(QDir().mkpath(haupt->zBerichtePfad));
    svc.clear();
    klick("frm1_MenuBerichtAuftraege");
    ASSERT_NE(svc.last("OpenDocument"), nullptr);
    EXPECT_EQ(svc.last("OpenDocument")->text, haupt->zBerichtePfad);
    // once a line is written, the file itself opens without a question
    svc.clear();
    ASSERT_TRUE(kortavel::BerichtFunktionen(3, 2, "Auftrag 1 eingetragen"));
    klick("frm1_MenuBerichtAuftraege");
    EXPECT_EQ(svc.count("MessageBox"), 0);
    EXPECT_EQ(svc.last("OpenDocument")->text, kortavel::BerichtDatei(2));
    EXPECT_TRUE(kortavel::BerichtDatei(2).endsWith(common::ZeitStempel(8) + "Bericht_2_Auftragsdaten.txt"));
}

// A written file that no program on the desktop opens is named in a box, so the
// user can find it.
TEST_F(BerichteMenueTest, AWrittenFileNothingOpensIsNamed) {
    ASSERT_TRUE(kortavel::BerichtFunktionen(3, 1, "Programm gestartet"));
    const struct {
        const char* menue;
        QString datei;
    } faelle[] = {
        {"frm1_MenuBerichtAllgemein", kortavel::BerichtDatei(1)},
        {"frm1_MenuDB_Status", haupt->zTempPfad + "Datenbank_Status.rtf"},
    };
    svc.startAnswer = false;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.menue);
        svc.clear();
        klick(f.menue);
        ASSERT_EQ(svc.count("OpenDocument"), 1);
        EXPECT_EQ(svc.last("OpenDocument")->text, f.datei);
        ASSERT_EQ(svc.count("MessageBox"), 1);
        EXPECT_EQ(svc.lastMessage(), "Für diese Datei ist kein Programm zum Öffnen eingerichtet.\r\r"
                                     "Die Datei wurde geschrieben:\r\r=> " + f.datei);
    }
}

// A month's file that a text editor saved as UTF-8 with a byte-order mark takes its
// entries in UTF-8: umlauts and the stored line-break bytes read back as written.
TEST_F(BerichteMenueTest, AnEntryIsWrittenInTheFilesOwnEncoding) {
    ASSERT_TRUE(QDir().mkpath(haupt->zBerichtePfad));
    QFile datei(kortavel::BerichtDatei(2));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e\r\n");
    datei.close();
    const QString eintrag = QStringLiteral("Auftrag 3 für Raum A\r\nRaum B");
    ASSERT_TRUE(kortavel::BerichtFunktionen(3, 2, eintrag));
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(kortavel::BerichtDatei(2), zeilen));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringLiteral("Grüße"));
    const QString abgelegt = QStringLiteral("Auftrag 3 für Raum A") + QChar(0x90) + QChar(0x8F) + "Raum B";
    EXPECT_TRUE(zeilen[1].endsWith(abgelegt)) << zeilen[1].toStdString();
}

// A month file whose last line has no line break (saved by a text editor, cut short by a
// full disk): the next entry starts on a line of its own.
TEST_F(BerichteMenueTest, AnEntryAfterAnUnendedLastLineStartsItsOwnLine) {
    ASSERT_TRUE(kortavel::BerichtFunktionen(3, 2, "Auftrag 1 eingetragen"));
    QString text;
    ASSERT_TRUE(vcl::ReadTextFile(kortavel::BerichtDatei(2), text));
    text.chop(2);
    ASSERT_TRUE(vcl::WriteTextFileAtomic(kortavel::BerichtDatei(2), text));
    ASSERT_TRUE(kortavel::BerichtFunktionen(3, 2, "Auftrag 2 eingetragen"));
    QStringList zeilen;
    ASSERT_TRUE(vcl::ReadLines(kortavel::BerichtDatei(2), zeilen));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].endsWith("Auftrag 1 eingetragen")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].endsWith("Auftrag 2 eingetragen")) << zeilen[1].toStdString();
}

// An entry holding characters Windows-1252 lacks: a Windows-1252 month file holds one '?'
// for each and the Journal names them with the order; a UTF-8 file holds them whole.
// A file that ends in the bytes of a byte-order mark after text (or a UTF-8 file whose
// last character is U+FEFF) ends in an open line: the entry starts on a line of its own.
TEST_F(BerichteMenueTest, AnEntryNamesWhatTheFileLacksAndStartsItsOwnLine) {
    ASSERT_TRUE(QDir().mkpath(haupt->zBerichtePfad));
    const QString eintrag = QString::fromUtf8("Auftrag 7 eingetragen (Łódź 🙂 αβγ)");
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        QByteArray vorher;
        QString zeile0;
        bool genannt;
    } faelle[] = {
        {"abc" + bom, QString::fromUtf8("abc\u00EF\u00BB\u00BF"), true},
        {bom + "abc" + bom, QString::fromUtf8("abc\uFEFF"), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorher.toHex().toStdString());
        QFile datei(kortavel::BerichtDatei(2));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(f.vorher);
        datei.close();
        haupt->frm1_rtf9_Journal->setText("");
        ASSERT_TRUE(kortavel::BerichtFunktionen(3, 2, eintrag, "7"));
        QStringList zeilen;
        ASSERT_TRUE(vcl::ReadLines(kortavel::BerichtDatei(2), zeilen));
        ASSERT_EQ(zeilen.size(), 2) << zeilen.join("|").toStdString();
        EXPECT_EQ(zeilen[0], f.zeile0);
        EXPECT_TRUE(zeilen[1].endsWith(f.genannt ? QString::fromUtf8("Auftrag 7 eingetragen (?\u00F3d? ? ?\?\?)") : eintrag))
            << zeilen[1].toStdString();
        const QString journal = haupt->frm1_rtf9_Journal->Text();
        EXPECT_EQ(journal.contains(QString::fromUtf8("nicht kennt: Ł (U+0141), ź (U+017A), 🙂 (U+1F642), α (U+03B1), "
                                                     "β (U+03B2), γ (U+03B3) (Aufträge: 7); in ") +
                                   kortavel::BerichtDatei(2) + " stehen sie als '?'"),
                  f.genannt)
            << journal.toStdString();
    }
}

TEST_F(BerichteMenueTest, WithoutTheRightNothingOpensButLinesAreStillWritten) {
    haupt->zBenutzerAktuell = "|Kunde|x|0000000000000|";
    ASSERT_TRUE(QDir().mkpath(haupt->zBerichtePfad));
    klick("frm1_MenuBerichtAllgemein");
    klick("frm1_MenuBerichtOrdner");  // the folder command itself checks no right
    EXPECT_EQ(svc.count("OpenDocument"), 1);
    EXPECT_EQ(svc.last("OpenDocument")->text, haupt->zBerichtePfad);
    EXPECT_EQ(svc.count("MessageBox"), 1);  // the refusal
    EXPECT_TRUE(kortavel::BerichtFunktionen(3, 1, "Zeile"));
}

TEST_F(BerichteMenueTest, LogbookQuestion) {
    for (int antwort : {vcl::idNo, vcl::idYes}) {
        svc.clear();
        haupt->oLogbuch = false;
        svc.answer(antwort);
        svc.answer(vcl::idNo);  // no file yet: do not open the folder
        klick("frm1_MenuBerichtMeldungenEin");
        EXPECT_EQ(haupt->oLogbuch, antwort == vcl::idYes);
        ASSERT_EQ(svc.messages().size(), 2);
        EXPECT_TRUE(svc.messages()[0].startsWith("Die Logbuchfunktion ist zur Zeit nicht aktiv."));
        EXPECT_TRUE(svc.messages()[1].contains(kortavel::BerichtDatei(4)));
    }
    // switched on: no question
    svc.clear();
    svc.answer(vcl::idNo);
    klick("frm1_MenuBerichtMeldungenEin");
    EXPECT_EQ(svc.messages().size(), 1);
}

}  // namespace
