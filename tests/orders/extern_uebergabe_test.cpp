// The external transfer: file names from the pattern, the file written for the
// status folder (content, Windows-1252, CRLF, append), what stops it and how a
// failure is told; the settings dialog's round trip through kunde.ini.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>
#include <ctime>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "orders/app/hauptfenster.h"
#include "orders/reports/extern_uebergabe.h"
#include "orders/reports/uebergabe_einstellungen.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/order_schema_suite.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

QString UebergabeAuftrag(const QString& nr, const QString& status, const QString& titel = QStringLiteral("Drucker")) {
    QStringList f(35);
    f[0] = nr;
    f[1] = titel;
    f[3] = status;
    return "|" + f.join('|') + "|";
}

TEST(ExternUebergabeName, PatternsAndSafeNumbers) {
    const QDateTime t(QDate(2008, 7, 24), QTime(15, 30, 45));
    const struct {
        QString muster, nummer, erwartet;
    } faelle[] = {
        {UebergabeStandardmuster(), "4711", "2008-07-24_15-30-45__4711.txt"},
        {"<_JJJ>/<_JJJ>_<_YEA>.dat", "1", "2008/2008_08.dat"},
        // placeholders are matched with case; text outside them stays
        {"<_jjj>-<_ANR>", " 12 ", "<_jjj>-12"},
        {"fest.txt", "99", "fest.txt"},
        // the number never reaches outside its folder nor becomes a placeholder again
        {"<_ANR>.txt", "../a/b c", "_._a_b_c.txt"},
        {"<_ANR>.txt", ".versteckt", "_versteckt.txt"},
        {"<_ANR>-<_ANR>", "<_JJJ>", "__JJJ_-__JJJ_"},
        {"<_ANR>", QString::fromUtf8("Grün€✓"), QString::fromUtf8("Grün__")},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(UebergabeDateiname(f.muster, t, f.nummer), f.erwartet) << f.muster.toStdString() << " " << f.nummer.toStdString();
}

// A run killed while it wrote a transfer file left its temporary file in the status folder
// (or the pattern's sub-folder): the next start takes it away.
TEST(ExternUebergabeStart, TheStartTidiesTheStatusFolders) {
    QTemporaryDir dir;
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    const QString reste[] = {dir.filePath("eins/unter/.u.txt.%1-0-ab.tmp").arg(kind),
                             dir.filePath("drei/unter/.u.txt.%1-1-ab.tmp").arg(kind)};
    for (const QString& rest : reste) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(rest).absolutePath()));
        QFile f(rest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const time_t t = ::time(nullptr) - 120;
        const struct timeval zeiten[2] = {{t, 0}, {t, 0}};
        ::utimes(QFile::encodeName(rest).constData(), zeiten);
    }
    QFile ini(dir.filePath("kunde.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[DatenEX]\r\nFileName=unter\\<_ANR>.txt\r\nPfad1=" + dir.filePath("eins") + "\\\r\nPfad3=" +
               dir.filePath("drei") + "/\r\n").toUtf8());
    ini.close();
    UebergabeOrdnerPflegen(ini.fileName());
    for (const QString& rest : reste) EXPECT_FALSE(QFileInfo::exists(rest)) << rest.toStdString();
}

TEST(ExternUebergabeGitter, CellStyles) {
    const struct {
        int spalte;
        QString text, ordner;
        bool gewaehlt, aktiv;
        int hintergrund, schrift, symbol;
        bool klein, knopf, text_;
    } faelle[] = {
        {0, "3", "", false, true, 0xFFFFFF, 0x000000, 3, false, false, false},
        {0, "x", "", false, true, 0xFFFFFF, 0x000000, 4, false, false, false},  // not a number: row - 1
        {3, "23", "", false, true, 0xFFFFFF, 0x000000, 23, true, false, false},
        {4, "24", "", false, true, 0xFFFFFF, 0x000000, -1, true, false, false},  // no folder, nothing to delete
        {4, "24", "/x/", false, true, 0xFFFFFF, 0x000000, 24, true, false, false},
        {2, "/x/", "/x/", false, true, 0xEEEEEE, vcl::clBlue, -1, false, false, true},
        {2, "/x/", "/x/", true, true, vcl::clSkyBlue, vcl::clNavy, -1, false, false, true},
        {5, "Test", "", false, false, vcl::clBtnFace, vcl::clGray, -1, false, true, true},
        {6, "Nur anlegen", "", true, true, vcl::clSkyBlue, vcl::clNavy, -1, false, true, true},
        {1, "Offen", "", false, false, 0xFFFFFF, vcl::clGray, -1, false, false, true},
    };
    for (const auto& f : faelle) {
        const StatusZellenStil s = StatusZelleStil(f.spalte, 5, f.text, f.ordner, f.gewaehlt, f.aktiv);
        SCOPED_TRACE(f.spalte);
        EXPECT_EQ(s.hintergrund, f.hintergrund);
        EXPECT_EQ(s.schrift, f.schrift);
        EXPECT_EQ(s.symbol, f.symbol);
        EXPECT_EQ(s.kleineSymbole, f.klein);
        EXPECT_EQ(s.knopf, f.knopf);
        EXPECT_EQ(s.text, f.text_);
    }
}

class ExternUebergabeDb : public tk::test::OrderSchemaSuite<ExternUebergabeDb> {
public:
    static constexpr const char* kDatenbank = "extern_uebergabe";

protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(programm.ok());
        form = tk::test::Auftragsfenster();
        db->configure(*form->lzBank);
        ASSERT_TRUE(form->lzBank->Open());
        form->zIniDatei = programm.kunde() + "kunde.ini";
        form->zKonfigPfad = programm.path() + "Konfig/";
        form->zTempPfad = programm.path() + "Temp/";
        form->zBerichtePfad = programm.path() + "Berichte/";
        form->zProgrammPfad = programm.path();
        QDir().mkpath(form->zTempPfad);
        ziel = programm.path() + "Ziel/Teil/";
        QDir().mkpath(ziel);
        // text template in Windows-1252 with CRLF
        programm.write("Konfig/Externe_Datenübergabe.txt", vcl::toAnsi("Nr: <AUFNR>\r\nTitel: <AUFTI>\r\nGrüße\r\n"));
        einstellen({{"Pfad5", ziel}, {"Pfad1", programm.path() + "Ziel/Erl/"}});
        form->frm1_grdAuftrag->setCell(1, 0, UebergabeAuftrag("A/7", "Teilerledigt", "Größe"));
        svc.clear();
    }
    void TearDown() override {
        delete Form14;
        Form14 = nullptr;
        form.reset();
        ServicesFixture::TearDown();
    }
    void einstellen(const QList<QPair<QString, QString>>& werte) {
        vcl::TIniFile ini(form->zIniDatei);
        for (const auto& [k, v] : werte) ini.WriteString("DatenEX", k, v);
        ASSERT_TRUE(ini.UpdateFile());
    }
    QString lesen(const QString& key) const { return vcl::TIniFile(form->zIniDatei).ReadString("DatenEX", key, "<fehlt>"); }
    // hidden files too: no temporary or lock file may stay in a watched folder
    QStringList dateien(const QString& ordner) const { return QDir(ordner).entryList(QDir::Files | QDir::Hidden); }
    QByteArray inhalt(const QString& pfad) const {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempFolder programm;
    std::unique_ptr<TForm1> form;
    QString ziel;
};

// A save's transfer: silent, into the status folder, the template filled, in
// Windows-1252 with CRLF; report and Journal name the file; no folder window.
TEST_F(ExternUebergabeDb, SilentTransferWritesTheStatusFolderFile) {
    form->oAktivText = true;
    ExternUebergabeNachSpeichern(*form, UebergabeAuftrag("A/7", "Teilerledigt", "Größe"));
    const QString name = "2009-03-07_14-05-09__A_7.txt";
    ASSERT_EQ(dateien(ziel), QStringList{name}) << svc.lastMessage().toStdString();
    EXPECT_EQ(inhalt(ziel + name), vcl::toAnsi("Nr: A/7\r\nTitel: Größe\r\nGrüße\r\n"));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    EXPECT_EQ(svc.count("OpenDocument"), 0);
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains("\tAuftrag extern übergeben (1): " + ziel + name));
    EXPECT_TRUE(programm.read("Berichte/2009-03  Bericht_2_Auftragsdaten.txt").contains(vcl::toAnsi(ziel + name)));
    // no temporary file stays behind
    EXPECT_EQ(dateien(ziel).size(), 1);

    // switched off: the save hands nothing over
    form->oAktivText = false;
    svc.setNow(QDateTime(QDate(2009, 3, 7), QTime(15, 0, 0)));
    ExternUebergabeNachSpeichern(*form, UebergabeAuftrag("A/8", "Teilerledigt"));
    EXPECT_EQ(dateien(ziel).size(), 1);
}

// A fixed name with append on grows the file; with append off it is replaced. Both
// write the template's trailing empty lines and end the transfer with a line break.
TEST_F(ExternUebergabeDb, AppendGrowsReplaceRewrites) {
    programm.write("Konfig/Externe_Datenübergabe.txt", vcl::toAnsi("Nr: <AUFNR>\r\nTitel: <AUFTI>\r\nGrüße\r\n\r\n"));
    einstellen({{"FileName", "fest.txt"}, {"NeuAnlegen", "1"}, {"Logbuch", "0"}});
    const QString datei = ziel + "fest.txt";
    ExternUebergabe(1, 0, "", "", UebergabeAuftrag("1", "Teilerledigt", "Eins"));
    ExternUebergabe(1, 0, "", "", UebergabeAuftrag("2", "Teilerledigt", "Zwei"));
    // each transfer as the template has it, no separator line of its own between them
    EXPECT_EQ(inhalt(datei), QByteArray("Nr: 1\r\nTitel: Eins\r\nGr\xFC\xDF" "e\r\n\r\nNr: 2\r\nTitel: Zwei\r\nGr\xFC\xDF" "e\r\n\r\n"));
    // the watched folder holds the file and nothing else: no lock or temporary file
    EXPECT_EQ(dateien(ziel), QStringList{"fest.txt"});
    // no report line without Logbuch, the Journal line all the same
    EXPECT_FALSE(QFileInfo::exists(programm.path() + "Berichte/2009-03  Bericht_2_Auftragsdaten.txt"));
    EXPECT_EQ(form->frm1_rtf9_Journal->Text().count("Auftrag extern übergeben"), 2);

    einstellen({{"NeuAnlegen", "0"}});
    ExternUebergabe(1, 0, "", "", UebergabeAuftrag("3", "Teilerledigt", "Drei"));
    EXPECT_EQ(inhalt(datei), QByteArray("Nr: 3\r\nTitel: Drei\r\nGr\xFC\xDF" "e\r\n\r\n"));

    // a file a text editor saved as UTF-8 with a byte-order mark grows in UTF-8, the
    // stored line break of a value included
    programm.write("Ziel/Teil/fest.txt", "\xEF\xBB\xBFNr: 0\r\n");
    einstellen({{"NeuAnlegen", "1"}});
    ExternUebergabe(1, 0, "", "", UebergabeAuftrag("4", "Teilerledigt", "Vier\r\nfünf"));
    EXPECT_EQ(inhalt(datei), QByteArray("\xEF\xBB\xBFNr: 0\r\nNr: 4\r\nTitel: Vier\xC2\x90\xC2\x8F" "f\xC3\xBCnf\r\n"
                                        "Gr\xC3\xBC\xC3\x9F" "e\r\n\r\n"));
}

// An order whose title holds a line break, typed or stored: one line per key, the break
// kept in its line as the records keep it (CR as byte 144, LF as byte 143).
TEST_F(ExternUebergabeDb, ALineBreakInAValueKeepsOneLinePerKey) {
    einstellen({{"FileName", "<_ANR>.txt"}, {"Logbuch", "0"}});
    const QString abgelegt = QStringLiteral("Raum A") + QChar(0x90) + QChar(0x8F) + QStringLiteral("Raum B");
    for (const QString& titel : {QStringLiteral("Raum A\r\nRaum B"), abgelegt}) {
        ExternUebergabe(1, 0, "", "", UebergabeAuftrag("9", "Teilerledigt", titel));
        EXPECT_EQ(inhalt(ziel + "9.txt"), QByteArray("Nr: 9\r\nTitel: Raum A\x90\x8FRaum B\r\nGr\xFC\xDF" "e\r\n"));
    }
}

// The filled template is read in the template's encoding: a Windows-1252 value whose
// bytes happen to form UTF-8 reaches the file as stored, not decoded a second time.
TEST_F(ExternUebergabeDb, AValueThatLooksLikeUtf8StaysAsStored) {
    programm.write("Konfig/Externe_Datenübergabe.txt", "Titel: <AUFTI>\r\n");
    einstellen({{"FileName", "<_ANR>.txt"}, {"Logbuch", "0"}});
    ExternUebergabe(1, 0, "", "", UebergabeAuftrag("9", "Teilerledigt", QString::fromUtf8("CafÃ© Ã¼ber")));
    EXPECT_EQ(inhalt(ziel + "9.txt"), QByteArray("Titel: Caf\xC3\xA9 \xC3\xBC" "ber\r\n"));
}

// An order holding characters Windows-1252 lacks: a Windows-1252 transfer file holds
// one '?' for each and names them with the order, in the Journal at a save and in a box
// when the user started the transfer; a template typed in UTF-8 makes a UTF-8 file that
// keeps them, the template's own characters too.
TEST_F(ExternUebergabeDb, CharactersTheFileLacksAreNamedAUtf8TemplateKeepsThem) {
    einstellen({{"FileName", "<_ANR>.txt"}, {"Logbuch", "0"}});
    const QString titel = QString::fromUtf8("Łódź 🙂 αβγ");
    form->oAktivText = true;
    ExternUebergabeNachSpeichern(*form, UebergabeAuftrag("A/7", "Teilerledigt", titel));
    EXPECT_EQ(inhalt(ziel + "A_7.txt"), QByteArray("Nr: A/7\r\nTitel: ?\xF3" "d? ? ???\r\nGr\xFC\xDF" "e\r\n"));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
    const QString genannt =
        QString::fromUtf8("Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: Ł (U+0141), ź (U+017A), 🙂 (U+1F642), "
                          "α (U+03B1), β (U+03B2), γ (U+03B3) (Aufträge: A/7)");
    EXPECT_TRUE(form->frm1_rtf9_Journal->Text().contains(genannt + "; in " + ziel + "A_7.txt stehen sie als '?'"))
        << form->frm1_rtf9_Journal->Text().toStdString();

    // started by the user: a box
    form->frm1_grdAuftrag->setCell(1, 0, UebergabeAuftrag("A/8", "Teilerledigt", QString::fromUtf8("Zeichen ł und 😀")));
    svc.clear();
    form->findComponent<vcl::TMenuItem>("frm1_MenuDatenEX_ManuellTxt")->Click();
    EXPECT_EQ(inhalt(ziel + "A_8.txt"), QByteArray("Nr: A/8\r\nTitel: Zeichen ? und ?\r\nGr\xFC\xDF" "e\r\n"));
    const QStringList boxen = svc.messages();
    ASSERT_EQ(boxen.size(), 3) << boxen.join("\n").toStdString();
    EXPECT_EQ(boxen[1], QString::fromUtf8("Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: ł (U+0142), 😀 (U+1F600) "
                                          "(Aufträge: A/8)\r\rIn dieser Datei stehen sie als '?':\r") +
                            ziel + "A_8.txt");

    // a UTF-8 template: every character of the order and of the template itself
    programm.write("Konfig/Externe_Datenübergabe.txt", QString::fromUtf8("Nr: <AUFNR>\r\nTitel: <AUFTI>\r\nGruß ł\r\n").toUtf8());
    form->frm1_rtf9_Journal->setText("");
    svc.clear();
    ExternUebergabeNachSpeichern(*form, UebergabeAuftrag("A/9", "Teilerledigt", titel));
    EXPECT_EQ(inhalt(ziel + "A_9.txt"), ("Nr: A/9\r\nTitel: " + titel + QString::fromUtf8("\r\nGruß ł\r\n")).toUtf8());
    EXPECT_FALSE(form->frm1_rtf9_Journal->Text().contains("Windows-1252")) << form->frm1_rtf9_Journal->Text().toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0);
}

// What stops a transfer before anything is written, and a write that fails.
TEST_F(ExternUebergabeDb, RefusalsAndFailuresWriteNothing) {
    const struct {
        QString record;
        QString meldung;
    } faelle[] = {
        {UebergabeAuftrag("1", "erledigt"), "Abbruch der Funktion! Fehler in Statustextermittlung!?\r\r=> erledigt"},
        {UebergabeAuftrag("1", "Offen"), "Für den Status >Offen< wurde noch kein Zielpfad hinterlegt."},
        // Pfad1 names a folder that does not exist: it is not created
        {UebergabeAuftrag("1", "Erledigt"), "Der Zielordner ist nicht vorhanden: " + programm.path() + "Ziel/Erl/"},
    };
    for (const auto& f : faelle) {
        svc.clear();
        EXPECT_EQ(ExternUebergabe(1, 0, "", "", f.record), "");
        EXPECT_TRUE(svc.lastMessage().startsWith(f.meldung)) << svc.lastMessage().toStdString();
    }
    EXPECT_EQ(svc.last("MessageBox")->caption, "Funktion ExternUebergabe()");
    EXPECT_TRUE(form->frm1_rtf1_Status->Text().contains("Auftrag nicht extern übergeben: Der Zielordner"));
    EXPECT_FALSE(QFileInfo::exists(programm.path() + "Ziel/Erl"));

    // a missing template stops the transfer instead of writing an earlier fill
    form->frm1_rtfPseudo->setText("anderer Auftrag");
    QFile::remove(programm.path() + "Konfig/Externe_Datenübergabe.txt");
    svc.clear();
    ExternUebergabe(1, 0, "", "", UebergabeAuftrag("1", "Teilerledigt"));
    EXPECT_TRUE(svc.lastMessage().startsWith("Datei nicht gefunden!?")) << svc.lastMessage().toStdString();
    EXPECT_TRUE(dateien(ziel).isEmpty());
    EXPECT_FALSE(form->frm1_rtf9_Journal->Text().contains("extern übergeben"));
}

// The manual transfer asks; No writes nothing, Yes writes, opens the folder and tells the file.
TEST_F(ExternUebergabeDb, ManualTransferAsks) {
    auto* menu = form->findComponent<vcl::TMenuItem>("frm1_MenuDatenEX_ManuellTxt");
    ASSERT_TRUE(menu && menu->isEnabled());
    svc.answer(vcl::idNo);
    menu->Click();
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith("Wollen Sie den aktuellen Auftrag Nr. >A/7< extern übergeben an den Zielort:"));
    EXPECT_TRUE(dateien(ziel).isEmpty());
    EXPECT_FALSE(form->frm1_rtf9_Journal->Text().contains("extern übergeben"));

    svc.clear();
    menu->Click();
    EXPECT_EQ(dateien(ziel), QStringList{"2009-03-07_14-05-09__A_7.txt"});
    ASSERT_TRUE(svc.last("OpenDocument"));
    EXPECT_EQ(svc.last("OpenDocument")->text, ziel);
    EXPECT_EQ(svc.lastMessage(), "Erzeugt wurde die externe Zieldatei:\r\r=>" + ziel + "2009-03-07_14-05-09__A_7.txt");

    // without right 81 nothing happens beyond the refusal
    form->zBenutzerAktuell = "|Anna|x|" + QString(99, u'0') + "|";
    svc.clear();
    menu->Click();
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(dateien(ziel).size(), 1);
}

// The dialog: loaded from [DatenEX], a chosen folder keeps its case, OK writes
// everything; Abbrechen writes only the position; the switch acts at once.
TEST_F(ExternUebergabeDb, SettingsDialogRoundTrip) {
    Form14 = new TForm14(form.get());
    einstellen({{"Logbuch", "1"}, {"AktivText", "1"}});
    form->oAktivText = true;
    auto* menu = form->findComponent<vcl::TMenuItem>("frm1_MenuDatenEX_Text");
    ASSERT_TRUE(menu && menu->isEnabled());
    TForm14& d = *Form14;

    svc.fileAnswers = {programm.path() + "Export/Neu"};
    svc.onShowModal = [&](QWidget*) {
        EXPECT_EQ(d.frm14_ed1_Name->Text(), UebergabeStandardmuster());
        EXPECT_EQ(d.frm14_grd1_Status->Cells(1, 5), "Teilerledigt");
        EXPECT_EQ(d.frm14_grd1_Status->Cells(2, 5), ziel);
        EXPECT_EQ(d.frm14_stbStatus->Panels(0).Text(), " Aktueller Auftrag: A/7 (Größe)");
        EXPECT_TRUE(d.frm14_grd1_Status->isEnabled());
        bool wahl = false;
        d.frm14_grd1_StatusSelectCell(nullptr, 3, 2, wahl);
        EXPECT_EQ(svc.last("FolderName")->caption, "Bitte geben Sie den Zielordner an:");
        EXPECT_EQ(d.frm14_grd1_Status->Cells(2, 2), programm.path() + "Export/Neu/");
        d.frm14_ed1_Name->setText("  <_ANR>.txt ");
        d.frm14_chk1_Logbuch->click();
        // a pattern of blanks is refused and the dialog stays
        const QString muster = d.frm14_ed1_Name->Text();
        d.frm14_ed1_Name->setText("   ");
        d.frm14_btnOKClick(nullptr);
        EXPECT_TRUE(svc.lastMessage().startsWith("Die Angabe Dateiname fehlt!"));
        EXPECT_TRUE(d.isVisible());
        d.frm14_ed1_Name->setText(muster);
        d.frm14_btnOKClick(nullptr);
        EXPECT_FALSE(d.isVisible());
        return vcl::idOK;
    };
    menu->Click();
    EXPECT_EQ(lesen("FileName"), "<_ANR>.txt");
    EXPECT_EQ(lesen("Pfad2"), programm.path() + "Export/Neu/");
    EXPECT_EQ(lesen("Pfad5"), ziel);
    EXPECT_EQ(lesen("Logbuch"), "0");
    EXPECT_EQ(lesen("NeuAnlegen"), "0");
    EXPECT_EQ(lesen("AktivText"), "1");
    EXPECT_NE(lesen("KoordX"), "<fehlt>");

    // delete a folder and switch off, then cancel: the file keeps both, the switch is off for this run
    svc.clear();
    svc.onShowModal = [&](QWidget*) {
        svc.answer(vcl::idYes);
        bool wahl = false;
        d.frm14_grd1_StatusSelectCell(nullptr, 4, 5, wahl);
        EXPECT_EQ(d.frm14_grd1_Status->Cells(2, 5), "");
        d.frm14_chk1_ExternText->click();
        EXPECT_FALSE(d.frm14_grd1_Status->isEnabled());
        d.frm14_btnAbbrechenClick(nullptr);
        return vcl::idCancel;
    };
    menu->Click();
    EXPECT_FALSE(form->oAktivText);
    EXPECT_EQ(lesen("Pfad5"), ziel);
    EXPECT_EQ(lesen("AktivText"), "1");
    EXPECT_EQ(lesen("Logbuch"), "0");
}

// The dialog's tests: the pattern resolved for the shown order, a row without a
// folder told, "Nur anlegen" into the temp folder; a refused right writes nothing.
TEST_F(ExternUebergabeDb, DialogTestsAndRefusedRight) {
    Form14 = new TForm14(form.get());
    TForm14& d = *Form14;
    svc.onShowModal = [&](QWidget*) {
        d.frm14_ed1_Name->setText("<_ANR>.txt");
        d.frm14_btn1_TestClick(nullptr);
        EXPECT_EQ(svc.lastMessage(), "Ihre Angabe\t: <_ANR>.txt\r\rUmgewandelt\t: A_7.txt");
        bool wahl = false;
        d.frm14_grd1_StatusSelectCell(nullptr, 5, 3, wahl);
        EXPECT_TRUE(svc.lastMessage().startsWith("Sie haben keinen Zielordner für den Status >Offen< angegeben."));
        d.frm14_grd1_StatusSelectCell(nullptr, 6, 3, wahl);  // asks, then writes
        EXPECT_EQ(dateien(form->zTempPfad), QStringList{"A_7.txt"});
        d.frm14_btnAbbrechenClick(nullptr);
        return vcl::idCancel;
    };
    form->findComponent<vcl::TMenuItem>("frm1_MenuDatenEX_Text")->Click();

    const QByteArray vorher = programm.read("Kunde/kunde.ini");
    form->zBenutzerAktuell = "|Anna|x|" + QString(99, u'0') + "|";
    svc.clear();
    svc.onShowModal = nullptr;
    form->findComponent<vcl::TMenuItem>("frm1_MenuDatenEX_Text")->Click();
    EXPECT_EQ(svc.count("ShowModal"), 0);
    // shown anyway (another opener): it closes without touching the settings
    d.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(programm.read("Kunde/kunde.ini"), vorher);
}

}  // namespace
