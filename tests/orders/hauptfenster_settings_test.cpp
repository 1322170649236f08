// The main window's keys of kunde.ini: what is written comes back, scrambled
// values are stored scrambled, unknown keys survive, broken and read-only files
// do no harm.
#include <QDir>
#include <QFile>

#include <functional>

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "common/dateipipe.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/reports/auftrag_mail.h"
#include "platform/codec.h"
#include "platform/inifile.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

// Members that are both read at start and written at closing.
const std::vector<bool TForm1::*> kFlags = {
    &TForm1::oExHTML_Alle,      &TForm1::oUpdateWeb,          &TForm1::oEmailRTF,         &TForm1::oEmailCRLF,
    &TForm1::oEmailTabs,        &TForm1::oEmailFile,          &TForm1::oEmailSign,        &TForm1::oListeSort,
    &TForm1::oBold_B1,          &TForm1::oBold_A1,            &TForm1::oBold_B2,          &TForm1::oBold_A2,
    &TForm1::oKursiv,           &TForm1::oRahmenZ,            &TForm1::oRahmenS,          &TForm1::oStandorte,
    &TForm1::oListeNeue,        &TForm1::oListeNTop,          &TForm1::oListeLast,        &TForm1::oWordWrapAuftrag,
    &TForm1::oInfEinzel,        &TForm1::oInfSumme,           &TForm1::oInfErlSt,         &TForm1::oMitAbfrag,
    &TForm1::oNrLang,           &TForm1::oTxtBlank,           &TForm1::oTxtLink,          &TForm1::oLinklist,
    &TForm1::oLinkBenu,         &TForm1::oAufFarbe,           &TForm1::oHoeheTxt,         &TForm1::oFeldCR,
    &TForm1::oFeldESC,          &TForm1::oAutoListe,          &TForm1::oAutoNeuZ,         &TForm1::oAutomZeit,
    &TForm1::oLinkAuto,         &TForm1::oTerminF,            &TForm1::oFarbReduz,        &TForm1::oPflichtG,
    &TForm1::oPflichtBC,        &TForm1::oNeuInfo,            &TForm1::oNrPool,           &TForm1::oPrioStat,
    &TForm1::oFilterLoe,        &TForm1::oAbsender,           &TForm1::oLogbuch,          &TForm1::oAutoMove,
    &TForm1::oWordWrapHistorie, &TForm1::oWordWrapJournal,    &TForm1::oMaximiert,        &TForm1::oNoUpdate,
    &TForm1::oLaptopMode,       &TForm1::oNoAuswahl,          &TForm1::oNoSchutz,         &TForm1::oAusBlend,
    &TForm1::oGrossKl,          &TForm1::oZelleFarbe,         &TForm1::oZeilenGrTermine,  &TForm1::oGitterTermine,
    &TForm1::oStatusTermine,    &TForm1::oPruefen,            &TForm1::oListeShow,        &TForm1::oErledigtTermine,
    &TForm1::oStorniertTermine, &TForm1::oNurEinGB,           &TForm1::oNoSound,          &TForm1::oNoMeldung,
    &TForm1::oZeilenGrZugeordnet, &TForm1::oGitterZugeordnet,
};
// Twelve members, so the round trip test gives them 40 to 51. A setting added to the window is
// covered by that test only if its member is entered in one of these lists.
const std::vector<int TForm1::*> kZahlen = {
    &TForm1::iExportID,   &TForm1::iBenutzerID, &TForm1::iSplitA,      &TForm1::iSplitH,
    &TForm1::iListeSpalte, &TForm1::iFilterBer, &TForm1::iMaxZeilen,   &TForm1::iInfoZeit,
    &TForm1::iPrioClients, &TForm1::iPrioEingang, &TForm1::iPrioTermine, &TForm1::iKarenzE,
};
// The round trip fills these with text that starts and ends with a pipe. zMitarbeiter is in the
// list but gets its own value afterwards, since a leading pipe means something special in its
// stored form.
const std::vector<QString TForm1::*> kTexte = {
    &TForm1::zExportPrg,  &TForm1::zExtGrafik,  &TForm1::zAbteilung,  &TForm1::zTavrinQuendra, &TForm1::zExportVorl,
    &TForm1::zHTMLDaten,  &TForm1::zKundenlogo, &TForm1::zFilterText, &TForm1::zFilterCombo,   &TForm1::zMitarbeiter,
    &TForm1::zAufTxtFarb, &TForm1::zTAdressen,  &TForm1::zBAdressen,  &TForm1::zTAuftrag,      &TForm1::zBAuftrag,
    &TForm1::zTClienten,  &TForm1::zBClienten,  &TForm1::zBZuordnung, &TForm1::zFeldAdresse,   &TForm1::zFeldAuftrL,
    &TForm1::zFeldAuftrD, &TForm1::zAusdruck,   &TForm1::zVorgabe,
};

// Each test works on a kunde.ini in a temporary folder. Fenster() gives a window that is never
// shown, SettingsLesen() and SettingsSchreiben() are called directly, and Rohwert() looks at what
// really lies in the file.
class SettingsTest : public ServicesFixture {
protected:
    TempFolder folder;
    QString ini() const { return folder.kunde() + "kunde.ini"; }

    // OrdnerAbleiten() must come before SettingsLesen(): it sets the folder members and zIniDatei
    // from the temporary folder. The caller owns the window, and two windows made here share
    // nothing but the file.
    std::unique_ptr<TForm1> Fenster() {
        auto f = std::make_unique<TForm1>();
        f->OrdnerAbleiten(folder.path());
        // Nine entries, of which number 0 is the heading. The statuses proper are 1 to 8, which is
        // why the stored status record has eight fields.
        f->lzStatus = {"Kopfzeile", "Erledigt", "In Arbeit", "Offen", "Storniert",
                       "Teilerledigt", "Wartet", "Weitergeleitet", "Gesperrt"};
        return f;
    }
    // Opens the file anew on each call, so it sees the last write. The default "<fehlt>" keeps a
    // missing key apart from one stored with an empty value.
    QString Rohwert(const QString& section, const QString& key) {
        return vcl::TIniFile(ini()).ReadString(section, key, "<fehlt>");
    }
};

// One window writes and a second one reads, so a value can only match if it went through the file.
// The last part then checks the stored form itself, which a matching pair of writer and reader
// would not reveal.
TEST_F(SettingsTest, EveryKeyComesBackAsWritten) {
    // start from what an empty file gives, then change every member
    auto schreiber = Fenster();
    // Loads the defaults first. Without this the flags below would be turned around from the
    // constructor's values, and one could end up equal to its default, hiding a key that is never
    // read or written.
    schreiber->SettingsLesen();
    int n = 0;
    // Each flag becomes the opposite of its default. The get() is needed because unique_ptr offers
    // no ->* operator.
    for (auto m : kFlags) schreiber.get()->*m = !(schreiber.get()->*m);
    // The running number makes every value different, so two members sharing or swapping a key are
    // noticed. The count goes on into the texts, which therefore start at "Wert 12".
    for (auto m : kZahlen) schreiber.get()->*m = 40 + n++;
    for (auto m : kTexte) schreiber.get()->*m = QString("|Wert %1 äöüß Grün|").arg(n++);
    // Replaces the text from the loop, because this key stores its scrambled form behind a leading
    // pipe and a value without one is taken as plain.
    schreiber->zMitarbeiter = "Müller, Jürgen";
    // Entry 0 belongs to the heading and is not stored. Entries 1 to 8 are true, false, true and
    // so on, which gives the record |1|0|1|0|1|0|1|0| checked below.
    schreiber->oStatusZeigen = {false, true, false, true, false, true, false, true, false};
    schreiber->zBenutzerAktuell = "|Jörg|geheim|1011|0|01.01.2001|";
    // Not among the flags above because it has no plain 0 or 1 in the file: it follows from the
    // scrambled access word. An empty file gives true, so false shows that the writer stored that
    // word.
    schreiber->oPasswortSchutz = false;
    for (auto [m, name] : std::initializer_list<std::pair<QString TForm1::*, QString>>{
             {&TForm1::zBerichtePfad, "Berichte Ä"}, {&TForm1::zHTMLPfad, "HTML"}, {&TForm1::zKonfigPfad, "Konfig"},
             {&TForm1::zUpdatePfad, "Neu"}, {&TForm1::zUserPfad, "Nutzer"}, {&TForm1::zVorlagenPfad, "Vorlagen ß"}}) {
        // The folders must exist, since SettingsLesen() replaces an unreachable one by the local
        // folder and the comparison would then fail.
        QDir().mkpath(folder.path() + "Netz/" + name);
        schreiber.get()->*m = folder.path() + "Netz/" + name + "/";
    }
    QString fehler;
    ASSERT_TRUE(schreiber->SettingsSchreiben(&fehler)) << fehler.toStdString();

    auto leser = Fenster();
    leser->SettingsLesen();
    for (size_t i = 0; i < kFlags.size(); ++i) EXPECT_EQ(leser.get()->*kFlags[i], schreiber.get()->*kFlags[i]) << "flag " << i;
    for (size_t i = 0; i < kZahlen.size(); ++i) EXPECT_EQ(leser.get()->*kZahlen[i], schreiber.get()->*kZahlen[i]) << "zahl " << i;
    for (size_t i = 0; i < kTexte.size(); ++i)
        EXPECT_EQ(leser.get()->*kTexte[i], schreiber.get()->*kTexte[i]) << "text " << i;
    EXPECT_EQ(leser->oStatusZeigen, schreiber->oStatusZeigen);
    EXPECT_FALSE(leser->oPasswortSchutz);
    EXPECT_EQ(leser->zBerichtePfad, schreiber->zBerichtePfad);
    EXPECT_EQ(leser->zVorlagenPfad, schreiber->zVorlagenPfad);
    EXPECT_EQ(leser->zUpdatePfad, schreiber->zUpdatePfad);
    // the user record comes back without its password, with this log-in's time in field 5
    EXPECT_EQ(leser->zBenutzerAktuell, "|Jörg||1011|0|" + common::ZeitStempel(12) + "|");

    // stored forms: scrambled values, the status record of 0 and 1, the section name in Windows-1252
    EXPECT_FALSE(Rohwert("Auftrag", "Vorgabe").startsWith('|'));
    EXPECT_EQ(Rohwert("Auftrag", "Mitarbeiter"),
              "|" + common::Codierer(common::kVerschluesseln, common::kOffsetMitarbeiter, "Müller, Jürgen"));
    EXPECT_FALSE(Rohwert("Benutzer", "Aktuell").contains("geheim"));
    EXPECT_EQ(Rohwert("Aufträge", "Status"), "|1|0|1|0|1|0|1|0|");
    // Searches the raw bytes, because reading through TIniFile would not show in which encoding
    // the section name was stored.
    EXPECT_TRUE(folder.read("Kunde/kunde.ini").contains(vcl::toAnsi("[Aufträge]")));
}

// The two scrambled keys tell plain from scrambled in opposite ways. A plain Vorgabe starts with a
// pipe and a scrambled one does not; a plain Mitarbeiter has no leading pipe and a scrambled one
// has.
TEST_F(SettingsTest, PlainStoredValuesAreTakenAsTheyAreAndStoredScrambled) {
    folder.write("Kunde/kunde.ini", vcl::toAnsi("[Auftrag]\r\nVorgabe=|Hand|geschrieben|\r\nMitarbeiter=[Alle Mitarbeiter]\r\n"
                                                "Unbekannt=bleibt\r\n[Benutzer]\r\nAktuell=|Kunde|7777|1|0|\r\n"
                                                "[Fremd]\r\nSchlüssel=Wert\r\n"));
    auto f = Fenster();
    f->SettingsLesen();
    EXPECT_EQ(f->zVorgabe, "|Hand|geschrieben|");
    EXPECT_EQ(f->zMitarbeiter, "[Alle Mitarbeiter]");
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 1, f->zBenutzerAktuell), "Kunde");
    ASSERT_TRUE(f->SettingsSchreiben());
    EXPECT_EQ(Rohwert("Auftrag", "Vorgabe"),
              common::Codierer(common::kVerschluesseln, common::kOffsetVorgabe, "|Hand|geschrieben|"));
    EXPECT_TRUE(Rohwert("Auftrag", "Mitarbeiter").startsWith("|"));
    // The pipe alone would also be there if the plain text had merely been put behind it, so this
    // rules that out.
    EXPECT_NE(Rohwert("Auftrag", "Mitarbeiter"), "|[Alle Mitarbeiter]");
    // keys this window does not know stay
    EXPECT_EQ(Rohwert("Auftrag", "Unbekannt"), "bleibt");
    EXPECT_EQ(Rohwert("Fremd", "Schlüssel"), "Wert");
}

TEST_F(SettingsTest, CurrentUserIsStoredWithoutPasswordInAFileOfItsOwner) {
    const QString hash = common::PasswortHash("Geheim7");
    const auto nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // a file another program left readable by everyone, and no file at all
    for (bool vorhanden : {true, false}) {
        // Names the case in each failure message, as both rounds run the same lines.
        SCOPED_TRACE(vorhanden);
        QFile::remove(ini());
        if (vorhanden) {
            folder.write("Kunde/kunde.ini", "[Fremd]\r\nX=1\r\n");
            QFile::setPermissions(ini(), nurBesitzer | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        // before the first log-in: the default user with the plain default password
        auto f = Fenster();
        f->SettingsLesen();
        ASSERT_EQ(common::BenutzerPasswortFeld(f->zBenutzerAktuell), "7777");
        ASSERT_TRUE(f->SettingsSchreiben());
        // The nine characters are the name, an empty second field and the first character of the
        // third: the default password was dropped on writing although the window still holds it.
        EXPECT_EQ(common::RecordKlar(Rohwert("Benutzer", "Aktuell")).left(9), "|Kunde||1");
        // The mask keeps the bits for owner, group and others, and drops the 0x0700 group, in
        // which Qt reports the rights of the current user. What remains must be 0x6000, read and
        // write for the owner.
        EXPECT_EQ(QFile::permissions(ini()) & 0x7077, nurBesitzer);

        // after a log-in: the record with its hash
        f->zBenutzerAktuell = common::BenutzerRecord("Hans", hash, "0111", "01.02.2009, 10:00:00");
        ASSERT_TRUE(f->SettingsSchreiben());
        const QByteArray roh = folder.read("Kunde/kunde.ini");
        EXPECT_FALSE(roh.contains("argon2"));
        // The search in the raw bytes would miss a hash that was stored scrambled, so the record
        // is searched in its readable form too.
        EXPECT_FALSE(common::RecordKlar(Rohwert("Benutzer", "Aktuell")).contains("argon2"));
        EXPECT_EQ(QFile::permissions(ini()) & 0x7077, nurBesitzer);
        if (vorhanden) {
            // The foreign section is still first in the file and unchanged byte for byte, so the
            // writer adds its own sections behind it.
            EXPECT_TRUE(roh.startsWith("[Fremd]\r\nX=1\r\n"));
        }

        auto leser = Fenster();
        leser->SettingsLesen();
        EXPECT_EQ(common::BenutzerName(leser->zBenutzerAktuell), "Hans");
        EXPECT_EQ(common::BenutzerPasswortFeld(leser->zBenutzerAktuell), "");
        EXPECT_EQ(common::BenutzerRechte(leser->zBenutzerAktuell), "0111");
    }
}

// The file holds the mail and device-link passwords: once the program has read it, every
// writer leaves it readable by its owner only, a new file as one others could read before.
TEST_F(SettingsTest, EveryWriterLeavesTheFilePrivate) {
    const auto nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Each entry writes to the file by a way other than SettingsSchreiben(). A further kind of
    // writer can be added here and then runs with and without an existing file.
    const std::function<void(TForm1&)> schreiber[] = {
        [](TForm1& f) {
            vcl::SmtpAccount konto;
            konto.server = "mail.example.org";
            konto.password = "Post-Geheim";
            kortavel::MailKontoSchreiben(f.zIniDatei, konto);
        },
        // as each window keeping its place or choices there does
        [](TForm1& f) {
            vcl::TIniFile ini(f.zIniDatei);
            ini.WriteString("Suchdialog", "Aktuell", "Offen");
        },
    };
    for (const auto& schreiben : schreiber) {
        for (const bool vorhanden : {true, false}) {
            SCOPED_TRACE(vorhanden);
            QFile::remove(ini());
            if (vorhanden) {
                folder.write("Kunde/kunde.ini", "[Fremd]\r\nX=1\r\n");
                QFile::setPermissions(ini(), nurBesitzer | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            }
            auto f = Fenster();
            // Has to come before the writer, as the rule holds from the first reading on. In the
            // round without a file there is nothing to restrict yet, so the writer's new file must
            // come out private.
            f->SettingsLesen();
            schreiben(*f);
            ASSERT_TRUE(QFile::exists(ini()));
            EXPECT_EQ(QFile::permissions(ini()) & 0x7077, nurBesitzer);
        }
    }
}

// The writer must tell a folder replaced by the program from one chosen by the user. The first
// keeps its stored path, the second is written, or one start without network would lose the
// setting for good.
TEST_F(SettingsTest, UnreachableNetworkFolderIsReplacedForThisRunOnly) {
    const QString fehlt = "//server-gibt-es-nicht/berichte/";
    QDir().mkpath(folder.path() + "Netz/HTML");
    const QString html = folder.path() + "Netz/HTML/";
    folder.write("Kunde/kunde.ini",
                 vcl::toAnsi("[Netzwerk]\r\nBerichte=" + fehlt + "\r\nVorlagen=" + fehlt + "\r\nHTML=" + html + "\r\n"));
    auto f = Fenster();
    // Taken before reading, while the member still holds the folder derived from the program
    // folder. This is what an unreachable path falls back to.
    const QString lokal = f->zBerichtePfad;
    f->SettingsLesen();
    EXPECT_EQ(f->zBerichtePfad, lokal);
    EXPECT_EQ(f->zHTMLPfad, html);
    EXPECT_TRUE(svc.lastMessage().contains("kann nicht erreicht werden")) << svc.lastMessage().toStdString();
    // the user picks a folder of their own for one of them during the run
    f->zVorlagenPfad = html;
    ASSERT_TRUE(f->SettingsSchreiben());
    // The member holds the local folder at this point, yet the file keeps the network path.
    EXPECT_EQ(Rohwert("Netzwerk", "Berichte"), fehlt);
    EXPECT_EQ(Rohwert("Netzwerk", "Vorlagen"), html);
    EXPECT_EQ(Rohwert("Netzwerk", "HTML"), html);
    // the next start tries the stored folder again
    auto wieder = Fenster();
    // Drops the box of the first start, so the count below is that of the second start alone. By
    // then only Berichte is still unreachable.
    svc.clear();
    wieder->SettingsLesen();
    EXPECT_EQ(wieder->zBerichtePfad, lokal);
    EXPECT_EQ(svc.count("MessageBox"), 1);
}

// Protection is on unless Zugriff holds the scrambled form of the access word. A missing, wrong or
// unscrambled value leaves it on, and so does a Passwort entry under [Allgemein].
TEST_F(SettingsTest, StartUpAccessNeedsTheScrambledAccessWord) {
    auto verschluesselt = [](const QString& t) {
        return common::Codierer(common::kVerschluesseln, common::kOffsetZugriff, t);
    };
    struct Fall {
        QString inhalt;
        bool schutz;
    } faelle[] = {
        {"", true},
        {"[ProgStart]\r\nZugriff=\r\n", true},
        {"[ProgStart]\r\nZugriff=" + verschluesselt("falsch") + "\r\n", true},
        {"[ProgStart]\r\nZugriff=QuiltMarsh!\r\n", true},  // the plain word is not the stored form
        {"[Allgemein]\r\nPasswort=0\r\n", true},
        {"[ProgStart]\r\nZugriff=" + verschluesselt("QuiltMarsh!") + "\r\n", false},
        // the access word is a setting
        {"[ProgStart]\r\nZugriffswort=Anders\r\nZugriff=" + verschluesselt("Anders") + "\r\n", false},
        {"[ProgStart]\r\nZugriffswort=\r\nZugriff=" + verschluesselt("") + "\r\n", true},
    };
    for (const Fall& fall : faelle) {
        // Replaces the whole file, so no case sees keys of the one before, and a new window starts
        // without earlier state.
        folder.write("Kunde/kunde.ini", vcl::toAnsi(fall.inhalt));
        auto f = Fenster();
        f->SettingsLesen();
        EXPECT_EQ(f->oPasswortSchutz, fall.schutz) << fall.inhalt.toStdString();
    }
}

TEST_F(SettingsTest, BrokenFileGivesTheDefaults) {
    QByteArray muell;
    // As 37 is odd, the sequence 11, 48, 85 and so on meets all 256 byte values before it repeats.
    // 4000 bytes hold fifteen full rounds, with zero bytes, line ends, brackets and equals signs
    // among them.
    for (int i = 0; i < 4000; ++i) muell += char((i * 37 + 11) % 256);
    muell += "\0[Auftrag\r\n=ohne Schlüssel\r\nKursiv\r\n[]\r\n";
    folder.write("Kunde/kunde.ini", muell);
    auto f = Fenster();
    f->SettingsLesen();
    EXPECT_EQ(f->iExportID, 9);
    EXPECT_TRUE(f->oKursiv);
    EXPECT_EQ(f->zFilterText, "<kein Filter>");
    EXPECT_EQ(f->zMitarbeiter, "[Alle Mitarbeiter]");
    EXPECT_EQ(f->zVorgabe, "|<unbekannt>|<unbekannt>|100%|Telefonanruf||||||||||");
    EXPECT_EQ(f->zAufTxtFarb, "clTeal");
    EXPECT_EQ(f->iMaxZeilen, 10);
    EXPECT_TRUE(f->oPasswortSchutz);
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 2, f->zBenutzerAktuell), "7777");
    // The default fourth field is 99 characters long, a 0 followed by 98 ones.
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 4, f->zBenutzerAktuell), "0" + QString(98, '1'));
}

// Unlike the other tests this one shows and closes the window, so the writing is started by the
// closing itself and its failure has to reach the user as a message box.
TEST_F(SettingsTest, ReadOnlyFileIsReportedAtClosingAndLeftAlone) {
    TempFolder programm(true);
    programm.write("Kunde/kunde.ini", "[Anzeige]\r\nKoordB=1200\r\n");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(programm.kunde() + "kunde.ini", readOnly));
    const QByteArray vorher = programm.read("Kunde/kunde.ini");
    {
        TForm1 f;
        f.show();
        // The window found its folder by itself here, without OrdnerAbleiten() being called by the
        // test. If it used another file, the checks below would prove nothing.
        ASSERT_EQ(f.zIniDatei, programm.kunde() + "kunde.ini");
        // Forgets any box from the showing, so the one found next comes from the closing.
        svc.clear();
        f.close();
        const auto* box = svc.last("MessageBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->caption, "TForm1::FormClose()");
        EXPECT_TRUE(box->text.contains("schreibgeschützt")) << box->text.toStdString();
    }
    // Compared after the window is destroyed, so a write during destruction would be noticed too.
    EXPECT_EQ(programm.read("Kunde/kunde.ini"), vorher);
    EXPECT_EQ(QFile::permissions(programm.kunde() + "kunde.ini") & 0x7077, readOnly);
}

}  // namespace
