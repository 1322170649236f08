// The users file: password fields, stored lines, the change rules of the users
// page and read-modify-write under the file's lock.
#include <QDir>
#include <QFile>
#include <QThread>

#include <random>

#include "common/benutzerliste.h"
#include "common/benutzerseite.h"
#include "common/codierer.h"
#include "platform/codec.h"
#include "tests/support/dateigrenze.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace common;
using tk::test::TempFolder;

const QString kAdminRechte = QString(100, u'1');
const QString kKundeRechte = "0" + QString(99, u'1');

QString Satz(const QString& name, const QString& feld, const QString& rechte) {
    return BenutzerRecord(name, feld, rechte, QString());
}

// Replaces the first record of that name, or appends it: the change the file tests make.
void Ersetzen(QStringList& records, const QString& record) {
    const int i = BenutzerIndex(records, BenutzerName(record));
    if (i >= 0)
        records[i] = record;
    else
        records.append(record);
}

TEST(BenutzerListe, PasswordFieldsAcceptHashesAndLegacyPlainOnlyExactly) {
    const QString hash = PasswortHash("Geheim7");
    ASSERT_TRUE(IstPasswortHash(hash));
    EXPECT_FALSE(hash.contains(u'|'));
    EXPECT_NE(hash, PasswortHash("Geheim7")) << "salted";
    struct Fall {
        QString feld, eingabe;
        bool passt;
    } faelle[] = {
        {hash, "Geheim7", true},    {hash, "geheim7", false},  {hash, "Geheim", false},
        {hash, "", false},          {"3958", "3958", true},    {"3958", "3959", false},
        {"abc", "abc", false},      // shorter than 4 can never log in
        {"", "", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PasswortPasst(f.feld, f.eingabe), f.passt) << f.feld.left(12).toStdString() << " / "
                                                               << f.eingabe.toStdString();
    EXPECT_TRUE(PasswortNeuHashen("3958"));
    EXPECT_FALSE(PasswortNeuHashen(hash));
}

TEST(BenutzerListe, NamesAndPasswordsRefuseSeparatorAndControlCharacters) {
    for (const QString& gut : {QString("Hans Müller"), QString("pa$$wört"), QString()}) EXPECT_TRUE(TextErlaubt(gut));
    for (const QString& schlecht : {QString("a|b"), QString("a\tb"), QString("a\rb"), QString(QChar(0x85))})
        EXPECT_FALSE(TextErlaubt(schlecht)) << schlecht.toStdString();
}

TEST(BenutzerListe, FileLinesAreStoredScrambledAndPlainLinesAreReadAsTheyAre) {
    TempFolder ordner;
    const QString pfad = ordner.file("benutzer.ini");
    const QString alt = Satz("Alt", "1234", kKundeRechte);
    // one plain line of an older version, one scrambled line
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(vcl::toAnsi(alt + "\r\n" + RecordGespeichert(Satz("Admin", "3958", kAdminRechte)) + "\r\n"));
    f.close();

    BenutzerDatei datei(pfad);
    QStringList records;
    ASSERT_TRUE(datei.Lesen(records));
    EXPECT_EQ(records, QStringList({alt, Satz("Admin", "3958", kAdminRechte)}));

    ASSERT_TRUE(datei.Aendern([](QStringList&, QString*) { return true; }));
    const QStringList zeilen = vcl::fromAnsi(ordner.read("benutzer.ini")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    for (const QString& z : zeilen) EXPECT_FALSE(z.startsWith(u'|')) << "every line scrambled";
    // sorted, without regard to case
    EXPECT_EQ(RecordKlar(zeilen.at(0)), Satz("Admin", "3958", kAdminRechte));
    EXPECT_EQ(Codierer(kEntschluesseln, kOffsetBenutzer, zeilen.at(1)), alt);
}

TEST(BenutzerListe, DamagedLinesKeepTheirBytesAcrossRewrites) {
    TempFolder ordner;
    const QString pfad = ordner.file("benutzer.ini");
    // a scrambled line cut short and edited by hand, a scrambled record without a
    // name (read, but nobody's), a plain line that is no record, a line whose first
    // byte is NUL (it reads as empty)
    const QByteArray kaputt1 = vcl::toAnsi(RecordGespeichert(Satz("Zora", "3958", kKundeRechte))).mid(5) + "\xFF~";
    const QByteArray kaputt2 = vcl::toAnsi(RecordGespeichert("||x|1|"));
    const QByteArray kaputt3 = "kein Datensatz";
    const QByteArray kaputt4 = QByteArray(1, '\0') + vcl::toAnsi(RecordGespeichert(Satz("Nul", "4", kKundeRechte)));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(vcl::toAnsi(RecordGespeichert(Satz("Hans", "1", kKundeRechte))) + "\r\n" + kaputt1 + "\n" + kaputt2 +
            "\r\n" + kaputt4 + "\r\n" + vcl::toAnsi(RecordGespeichert(Satz("Admin", "2", kAdminRechte))) + "\r\n" + kaputt3);
    f.close();

    BenutzerDatei datei(pfad);
    QStringList records;
    ASSERT_TRUE(datei.Lesen(records));
    EXPECT_EQ(records, QStringList({Satz("Hans", "1", kKundeRechte), "||x|1|", Satz("Admin", "2", kAdminRechte)}));
    EXPECT_EQ(BenutzerIndex(records, ""), -1);
    EXPECT_EQ(AdministratorAnzahl(records), 1) << "a record without a name is no administrator";
    for (int runde = 0; runde < 2; ++runde) {
        ASSERT_TRUE(datei.Aendern([&](QStringList& r, QString*) {
            Ersetzen(r, Satz("Hans", QString::number(runde), kKundeRechte));
            return true;
        }));
        const QByteArray inhalt = ordner.read("benutzer.ini");
        for (const QByteArray& zeile : {kaputt1, kaputt2, kaputt3, kaputt4})
            EXPECT_TRUE(inhalt.contains("\r\n" + zeile + "\r\n")) << runde << " " << zeile.toStdString();
        ASSERT_TRUE(datei.Lesen(records));
        EXPECT_EQ(records, QStringList({Satz("Admin", "2", kAdminRechte), Satz("Hans", QString::number(runde), kKundeRechte),
                                        "||x|1|"}));
    }
    // writing a whole list keeps the unreadable lines; the records are the list's
    ASSERT_TRUE(datei.Schreiben({Satz("Eva", "3", kKundeRechte)}));
    EXPECT_TRUE(ordner.read("benutzer.ini").endsWith("\r\n" + kaputt1 + "\r\n" + kaputt4 + "\r\n" + kaputt3 + "\r\n"));
}

// Lines whose bytes would not survive unscrambling and scrambling again (a NUL ends
// the unscrambled text, blanks and control bytes at the ends are trimmed) are records
// all the same; a rewrite that does not change them keeps them byte for byte.
TEST(BenutzerListe, UnchangedLinesKeepNulAndControlBytes) {
    TempFolder ordner;
    const QString pfad = ordner.file("benutzer.ini");
    auto gespeichert = [](const QString& record) { return vcl::toAnsi(RecordGespeichert(record)); };
    const QByteArray hans = gespeichert(Satz("Hans", "1", kKundeRechte));
    const QByteArray zeilen[] = {
        hans.left(12) + QByteArray(1, '\0') + hans.mid(12),             // NUL inside a scrambled line
        gespeichert(Satz("Tab", "2", kKundeRechte)) + "\t",              // control byte at the end
        gespeichert(Satz("Bel", "3", kKundeRechte)).insert(8, '\x07'),  // and inside
        "|Plain|4|" + kKundeRechte.toLatin1() + "|\x01||",              // a plain line with one
        gespeichert(Satz("Zoe", "5", kKundeRechte)) + "\xA0",            // a blank the codec trims
    };
    QByteArray inhalt = gespeichert(Satz("Admin", "9", kAdminRechte)) + "\r\n";
    for (const QByteArray& z : zeilen) inhalt += z + "\r\n";
    ordner.write("benutzer.ini", inhalt);

    BenutzerDatei datei(pfad);
    QStringList records;
    ASSERT_TRUE(datei.Lesen(records));
    EXPECT_EQ(records.size(), 6);
    ASSERT_TRUE(datei.Aendern([](QStringList& r, QString*) {
        Ersetzen(r, Satz("Admin", "neu", kAdminRechte));
        return true;
    }));
    const QByteArray neu = ordner.read("benutzer.ini");
    for (const QByteArray& z : zeilen) EXPECT_TRUE(neu.contains("\r\n" + z + "\r\n")) << z.toHex().toStdString();
    EXPECT_TRUE(neu.startsWith(gespeichert(Satz("Admin", "neu", kAdminRechte)) + "\r\n"));
    ASSERT_TRUE(datei.Lesen(records));
    EXPECT_EQ(records.size(), 6);
}

// Old plain lines with any bytes, after the last "|" too: a rewrite that changes
// nothing keeps every line whole. A plain line is stored scrambled only when the
// scrambled line reads back as exactly its text; scrambled lines keep their bytes.
TEST(BenutzerListe, ARewriteWithoutChangesKeepsEveryLineWhole) {
    // bytes the scrambling turns into a line break (0x09 + 4 = CR), a form feed or
    // a blank the reader trims at the end (0x9C + 4 = 0xA0), and a trailing blank
    const QByteArray tabelle[] = {
        "|Anna|1234|" + kKundeRechte.toLatin1() + "||\x09",
        "|Bea|1234|" + kKundeRechte.toLatin1() + "||x\x9C",
        "|Cem|12\x09" "4|" + kKundeRechte.toLatin1() + "||",
        "|Dora|1234|" + kKundeRechte.toLatin1() + "||Notiz ",
        "|Emil|1234|" + kKundeRechte.toLatin1() + "||Notiz",
    };
    std::mt19937 zufall(59);
    const auto byte = [&] {
        // now and then a control byte, which keeps a line as it is anyway
        char c;
        do c = char(zufall() % 20 == 0 ? zufall() % 31 + 1 : zufall() % 224 + 32);
        while (c == '\r' || c == '\n' || c == '|');
        return c;
    };
    const auto text = [&](int laenge) {
        QByteArray t;
        for (int i = 0; i < laenge; ++i) t += byte();
        return t;
    };
    QList<QByteArray> quellen(std::begin(tabelle), std::end(tabelle));
    for (int i = 0; i < 1500; ++i) {
        if (i % 5 == 0) {
            const QString name = QString("Nutzer%1").arg(i);
            quellen << vcl::toAnsi(RecordGespeichert(Satz(name, QString::number(i), kKundeRechte)));
            continue;
        }
        // name, password, rights, stamp, then anything after the last "|"
        quellen << "|" + text(1 + int(zufall() % 8)) + "|" + text(int(zufall() % 6)) + "|1011|" +
                       text(int(zufall() % 4)) + "|" + text(int(zufall() % 5));
    }
    QByteArray inhalt;
    for (const QByteArray& q : quellen) inhalt += q + "\r\n";

    TempFolder ordner;
    ordner.write("benutzer.ini", inhalt);
    BenutzerDatei datei(ordner.file("benutzer.ini"));
    QStringList vorher, nachher;
    ASSERT_TRUE(datei.Lesen(vorher));
    ASSERT_TRUE(datei.Aendern([](QStringList&, QString*) { return true; }));
    ASSERT_TRUE(datei.Lesen(nachher));
    vorher.sort();
    nachher.sort();
    for (qsizetype i = 0; i < qMax(vorher.size(), nachher.size()); ++i)
        if (vorher.value(i) != nachher.value(i)) {
            ADD_FAILURE() << "read back otherwise: " << vorher.value(i).toUtf8().toHex().toStdString() << " -> "
                          << nachher.value(i).toUtf8().toHex().toStdString();
            break;
        }

    const QList<QByteArray> zeilen = ordner.read("benutzer.ini").split('\n');
    QHash<QByteArray, int> geschrieben;
    qsizetype anzahl = 0;
    for (QByteArray z : zeilen) {
        if (z.endsWith('\r')) z.chop(1);
        if (!z.isEmpty()) ++geschrieben[z], ++anzahl;
    }
    EXPECT_EQ(anzahl, quellen.size());
    int verschluesselt = 0;
    for (const QByteArray& q : quellen) {
        if (geschrieben.value(q) > 0) {
            --geschrieben[q];
            continue;
        }
        // a plain line stored scrambled: it reads back as exactly its text
        const QByteArray neu = vcl::toAnsi(RecordGespeichert(vcl::fromAnsi(q)));
        EXPECT_TRUE(q.startsWith('|') && geschrieben.value(neu) > 0 &&
                    Codierer(kEntschluesseln, kOffsetBenutzer, vcl::fromAnsi(neu)) == vcl::fromAnsi(q))
            << q.toHex().toStdString();
        ++verschluesselt;
    }
    EXPECT_GT(verschluesselt, 0) << "plain lines are still stored scrambled where they read back whole";
}

// A disk that runs full during the rewrite: the failure is reported and the file
// stays whole, with no temporary file beside it.
TEST(BenutzerListe, AFullDiskKeepsTheFileWhole) {
    TempFolder ordner;
    BenutzerDatei datei(ordner.file("benutzer.ini"));
    QStringList alle;
    for (int i = 0; i < 20; ++i) alle << Satz("Benutzer" + QString::number(i), PasswortHash("geheim"), kKundeRechte);
    ASSERT_TRUE(datei.Schreiben(alle));
    const QByteArray vorher = ordner.read("benutzer.ini");
    QString fehler;
    bool ok = true;
    {
        tk::test::DateiGrenze voll(vorher.size());
        ok = datei.Aendern(
            [](QStringList& r, QString*) {
                // sorted first, so a file cut short would differ from the old one
                Ersetzen(r, Satz("Anton", PasswortHash("geheim"), kKundeRechte));
                return true;
            },
            &fehler);
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(fehler.contains("kann nicht geschrieben werden")) << fehler.toStdString();
    EXPECT_EQ(ordner.read("benutzer.ini"), vorher);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"benutzer.ini"});
}

TEST(BenutzerListe, ChangeRulesProtectTheAdministrators) {
    const QString admin = Satz("Admin", "x", kAdminRechte);
    const QString kunde = Satz("Kunde", "x", kKundeRechte);
    const QString kundeAdmin = Satz("Kunde", "x", kAdminRechte);
    const QString hans = Satz("Hans", "x", kKundeRechte);
    struct Fall {
        const char* fall;
        QStringList vorher, nachher;
        bool vorhanden, istAdmin, erlaubt;
    } faelle[] = {
        {"non-admin stores a plain user", {admin, kunde}, {admin, kunde, hans}, true, false, true},
        {"non-admin grants right 1", {admin, kunde}, {admin, kundeAdmin}, true, false, false},
        {"non-admin deletes an admin", {admin, kundeAdmin}, {kundeAdmin}, true, false, false},
        {"admin grants right 1", {admin, kunde}, {admin, kundeAdmin}, true, true, true},
        {"admin deletes the last admin", {admin, kunde}, {kunde}, true, true, false},
        {"admin deletes one of two admins", {admin, kundeAdmin}, {kundeAdmin}, true, true, true},
        {"first user of a new file is no admin", {}, {hans}, false, true, false},
        {"first user of a new file is an admin", {}, {admin}, false, true, true},
        {"old file without any admin", {kunde}, {kunde, hans}, true, false, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BenutzerRegelVerletzt(f.vorher, f.nachher, f.vorhanden, f.istAdmin).isEmpty(), f.erlaubt) << f.fall;
}

TEST(BenutzerListe, AReadOnlyFileIsReportedAndLeftAsItIs) {
    TempFolder ordner;
    BenutzerDatei datei(ordner.file("benutzer.ini"));
    ASSERT_TRUE(datei.Schreiben({Satz("Admin", "3958", kAdminRechte)}));
    const QByteArray vorher = ordner.read("benutzer.ini");
    QFile::setPermissions(datei.Pfad(), QFile::ReadOwner | QFile::ReadUser);
    QString fehler;
    EXPECT_FALSE(datei.Aendern(
        [](QStringList& r, QString*) {
            r.clear();
            return true;
        },
        &fehler));
    EXPECT_TRUE(fehler.contains("schreibgeschützt")) << fehler.toStdString();
    EXPECT_EQ(ordner.read("benutzer.ini"), vorher);
    EXPECT_FALSE(QFile::permissions(datei.Pfad()) & QFile::WriteOwner);
}

// The file holds the password hashes: readable by its owner only from the first write on,
// and again after a change of a file that others could read.
TEST(BenutzerListe, TheFileIsReadableByItsOwnerOnly) {
    TempFolder ordner;
    BenutzerDatei datei(ordner.file("benutzer.ini"));
    const auto privat = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(datei.Schreiben({Satz("Admin", "3958", kAdminRechte)}));
    EXPECT_EQ(QFile::permissions(datei.Pfad()) & 0x7077, privat);
    ASSERT_TRUE(QFile::setPermissions(datei.Pfad(), privat | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(datei.Aendern([](QStringList& r, QString*) {
        Ersetzen(r, Satz("Kunde", "7777", kKundeRechte));
        return true;
    }));
    EXPECT_EQ(QFile::permissions(datei.Pfad()) & 0x7077, privat);
}

TEST(BenutzerListe, ConcurrentStoresWithOwnHandlesLoseNoChange) {
    TempFolder ordner;
    const QString pfad = ordner.file("benutzer.ini");
    const QString feld = PasswortHash("geheim");
    constexpr int kJe = 30;
    auto schreiber = [&](const QString& praefix) {
        return QThread::create([&, praefix] {
            BenutzerDatei datei(pfad);  // each writer with its own handle and lock
            for (int i = 0; i < kJe; ++i)
                datei.Aendern([&](QStringList& r, QString*) {
                    Ersetzen(r, Satz(praefix + QString::number(i), feld, kKundeRechte));
                    return true;
                });
        });
    };
    QThread* a = schreiber("a");
    QThread* b = schreiber("b");
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    QStringList records;
    ASSERT_TRUE(BenutzerDatei(pfad).Lesen(records));
    EXPECT_EQ(records.size(), 2 * kJe);
    for (int i = 0; i < kJe; ++i) {
        EXPECT_GE(BenutzerIndex(records, "a" + QString::number(i)), 0);
        EXPECT_GE(BenutzerIndex(records, "b" + QString::number(i)), 0);
    }
}

TEST(BenutzerListe, DrawingDecisions) {
    struct Fall {
        QString text;
        bool aktiv;
        QString gezeigt;
        int hintergrund, schrift;
    } faelle[] = {
        {"* 01  Administratorrecht", true, "01  Administratorrecht", vcl::clWhite, vcl::RGB(255, 0, 0)},
        {"K 02  Benutzerverwaltung", true, "02  Benutzerverwaltung", vcl::RGB(238, 238, 254), vcl::RGB(96, 96, 96)},
        {"A 21  Auftrag ändern", true, "21  Auftrag ändern", vcl::RGB(238, 255, 238), vcl::RGB(0, 128, 0)},
        {"  07  ", true, "07  ", vcl::clWhite, vcl::RGB(224, 224, 224)},
        {"A 21  Auftrag ändern", false, "21  Auftrag ändern", vcl::clWhite, vcl::RGB(128, 128, 128)},
    };
    for (const Fall& f : faelle) {
        const EintragAussehen a = RechtEintrag(f.text, f.aktiv, false, false);
        EXPECT_EQ(a.text, f.gezeigt);
        EXPECT_EQ(a.hintergrund, f.hintergrund) << f.text.toStdString();
        EXPECT_EQ(a.schrift, f.schrift) << f.text.toStdString();
    }
    const QString rec = Satz("Admin", PasswortHash("3958"), kAdminRechte);
    EXPECT_EQ(BenutzerEintrag(3, rec, true, false, false).text, "003  Admin");
    EXPECT_EQ(BenutzerEintrag(3, rec, true, false, false).schrift, vcl::RGB(255, 0, 0));
    EXPECT_EQ(BenutzerEintrag(3, Satz("Hans", "x", kKundeRechte), true, false, false).schrift, vcl::RGB(0, 128, 0));
    // the debug display shows the record, never its password
    const QString debug = BenutzerEintrag(3, rec, true, true, true).text;
    EXPECT_FALSE(debug.contains("argon2"));
    EXPECT_TRUE(debug.contains("|Admin|********|"));
}

}  // namespace
