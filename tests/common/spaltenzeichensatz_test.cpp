// Rows come over the Unicode connection as the server stores them, and each
// value is decoded by its own column's character set: every reader gets each
// value as stored, whatever the column's set.
#include "common/db_lesen.h"
#include "common/wertweg.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragszeile.h"
#include "platform/codec.h"
#include "platform/textfile.h"
#include "tests/common/db_fixture.h"

#include <QFile>

#include <vector>

using common::DB_TabelleLesen;
using tk::test::DbTest;

namespace {

QByteArray AlleBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

QString Literal(const QByteArray& bytes) { return "X'" + QString::fromLatin1(bytes.toHex()) + u'\''; }

// A text as the order program's record holds it: byte 166 reads as a
// backslash, a '|' another program stored as the typed one (byte 166).
QString ImRecord(QString s) {
    s.replace(QChar(166), u'\\');
    s.replace(u'|', QChar(166));
    return s;
}

const QString kFeff = QString(QChar(0xFEFF));

// One row of the table: the bytes stored in each column.
struct Zeile {
    int id;
    QByteArray latin1, utf8, greek, cp850, blob, utf8Rand;
};

class ZeichensatzTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        haupt->bank.Close();
        haupt->bank.Unicode = true;
        ASSERT_TRUE(common::DB_Connect(1, 0, QString())) << haupt->bank.LastError().toStdString();
        ASSERT_TRUE(haupt->bank.IsUnicode());
        ASSERT_TRUE(db->exec("DROP TABLE IF EXISTS zeichen"));
        ASSERT_TRUE(db->exec("CREATE TABLE zeichen (FELD_ID INT PRIMARY KEY, l TEXT CHARACTER SET latin1, "
                             "u TEXT CHARACTER SET utf8mb4, g TEXT CHARACTER SET greek, c TEXT CHARACTER SET cp850, "
                             "b BLOB, e TEXT CHARACTER SET utf8mb4) CHARACTER SET latin1"));
        for (const Zeile& z : zeilen)
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO zeichen VALUES (%1, %2, %3, %4, %5, %6, %7)")
                                     .arg(z.id)
                                     .arg(Literal(z.latin1), Literal(z.utf8), Literal(z.greek), Literal(z.cp850),
                                          Literal(z.blob), Literal(z.utf8Rand))));
    }

    // What the server itself reads in column `spalte` of row `id`.
    QString Server(int id, const char* spalte) const {
        const QString hex = db->value(QStringLiteral("SELECT HEX(CONVERT(%1 USING utf8mb4)) FROM zeichen WHERE FELD_ID=%2")
                                          .arg(QLatin1String(spalte))
                                          .arg(id));
        return vcl::utf8Text(QByteArray::fromHex(hex.toLatin1()));
    }

    // The record the order program's readers make of row `z`.
    QString Record(const Zeile& z) const {
        return u'|' + ImRecord(vcl::fromAnsi(z.latin1)) + u'|' + ImRecord(QString::fromUtf8(z.utf8)) + u'|' +
               ImRecord(Server(z.id, "g")) + u'|' + ImRecord(Server(z.id, "c")) + u'|' + QStringLiteral("0x") +
               QString::fromLatin1(z.blob.toHex().toUpper()) + u'|' + ImRecord(vcl::utf8Text(z.utf8Rand)) + u'|';
    }

    // Row 1 holds only characters of Windows-1252 (the list's 8-bit form),
    // row 2 others too (its wide form); both every byte in latin1 and BLOB.
    const std::vector<Zeile> zeilen = {
        {1, AlleBytes(), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "\xA3\xA9\xB0", "\x81\x82", AlleBytes(), "x"},
        {2, AlleBytes(), "\xC5\x82 \xF0\x9F\x98\x80", "\xE1\xE2\xE3\xD9", "\xC9\xB0\xB2", AlleBytes(),
         "\xEF\xBB\xBF" "Fr"},
    };
};

// Every value of every column comes back as stored, through the query itself,
// the list's reader, the order's own read and the background passes' reader.
TEST_F(ZeichensatzTest, EveryReaderGetsEachValueAsStored) {
    // the greek and cp850 values hold characters Windows-1252 lacks
    EXPECT_EQ(Server(2, "g"), QStringLiteral("αβγΩ"));
    EXPECT_EQ(Server(2, "c"), QStringLiteral("╔░▓"));

    vcl::TSQLQuery q(&haupt->bank);
    q.setSQL(QStringLiteral("SELECT * FROM zeichen ORDER BY FELD_ID"));
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.id);
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Field(1), vcl::fromAnsi(z.latin1));
        EXPECT_EQ(q.Field(2), QString::fromUtf8(z.utf8));
        EXPECT_EQ(q.Field(3), Server(z.id, "g"));
        EXPECT_EQ(q.Field(4), Server(z.id, "c"));
        EXPECT_EQ(q.FieldBytes(5), z.blob);
        EXPECT_EQ(q.Field(6), vcl::utf8Text(z.utf8Rand));
        q.Next();
    }

    vcl::TStringGrid grid(nullptr, 2, 2);
    ASSERT_EQ(DB_TabelleLesen(22, 0, QStringLiteral("SELECT * FROM zeichen ORDER BY FELD_ID"), "", &grid), "|2|7||");
    QStringList hintergrund;
    QString fehler;
    ASSERT_TRUE(common::PipeRecordsAbfragen(haupt->bank, QStringLiteral("SELECT * FROM zeichen ORDER BY FELD_ID"),
                                            hintergrund, &fehler))
        << fehler.toStdString();
    ASSERT_EQ(hintergrund.size(), 2);
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.id);
        const QString erwartet = Record(z);
        EXPECT_EQ(grid.Cells(0, z.id), erwartet);
        EXPECT_EQ(hintergrund[z.id - 1], erwartet);
        EXPECT_EQ(DB_TabelleLesen(55, 0, QStringLiteral("SELECT * FROM zeichen WHERE FELD_ID=%1").arg(z.id), "|",
                                  haupt->frm1_rtf1_Status),
                  erwartet);
    }
    // the one-byte sets' tables came from the server on the stored read above;
    // a stream meeting a set first reads its table and runs once more
    vcl::TSQLConnection zweite;
    db->configure(zweite);
    zweite.Unicode = true;
    ASSERT_TRUE(zweite.Open()) << zweite.LastError().toStdString();
    vcl::TSQLQuery strom(&zweite);
    strom.setSQL(QStringLiteral("SELECT g, c FROM zeichen WHERE FELD_ID=2"));
    ASSERT_TRUE(strom.OpenStreaming()) << strom.LastError().toStdString();
    EXPECT_EQ(strom.Field(0), QStringLiteral("αβγΩ"));
    EXPECT_EQ(strom.Field(1), QStringLiteral("╔░▓"));
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// Names and the server's messages come in its UTF-8, apart from the values:
// a German message quoting a value with umlauts reads whole.
TEST_F(ZeichensatzTest, NamesAndMessagesStayReadable) {
    vcl::TSQLQuery q(&haupt->bank);
    q.setSQL(QStringLiteral("SELECT l AS `Größe`, 'Ärger' AS `Maß` FROM zeichen WHERE FELD_ID=1"));
    ASSERT_TRUE(q.Open()) << q.LastError().toStdString();
    EXPECT_EQ(q.FieldName(0), QStringLiteral("Größe"));
    EXPECT_EQ(q.FieldName(1), QStringLiteral("Maß"));
    EXPECT_EQ(q.Field(1), QStringLiteral("Ärger"));
    ASSERT_TRUE(haupt->bank.Execute(QStringLiteral("SET lc_messages = 'de_DE'")));
    EXPECT_FALSE(haupt->bank.Execute(QStringLiteral("INSERT INTO zeichen (FELD_ID, u) VALUES (1, 'Müßig ł')")));
    const QString fehler = haupt->bank.LastError();
    EXPECT_TRUE(fehler.contains(QStringLiteral("für"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("PRIMARY"))) << fehler.toStdString();
    EXPECT_FALSE(haupt->bank.Execute(QStringLiteral("SELECT * FROM `tabelle_äöü`")));
    EXPECT_TRUE(haupt->bank.LastError().contains(QStringLiteral("tabelle_äöü"))) << haupt->bank.LastError().toStdString();
}

// A value's leading U+FEFF is a character: the order's own read, the copy's
// read of the stored row and the editor's way of carrying values keep it, and
// so does a file whose text after its own mark starts with one.
TEST_F(ZeichensatzTest, ALeadingByteOrderMarkInAValueIsKept) {
    ASSERT_TRUE(db->loadOrderSchema());
    ASSERT_TRUE(db->exec("ALTER TABLE auftraege MODIFY `09_Betrifft` TEXT CHARACTER SET utf8mb4 NOT NULL"));
    ASSERT_TRUE(db->exec("SET SESSION sql_mode = ''"));
    ASSERT_TRUE(db->exec("INSERT INTO auftraege (`01_Auftragnummer`, `09_Betrifft`) VALUES ('000001', X'EFBBBF4672')"));
    const QString fr = kFeff + QStringLiteral("Fr");

    const QString gelesen = DB_TabelleLesen(55, 0, QStringLiteral("SELECT * FROM auftraege"), "|", haupt->frm1_rtf1_Status);
    EXPECT_TRUE(gelesen.contains(u'|' + fr + u'|')) << gelesen.toStdString();

    bool ok = false;
    const kortavel::GanzeWerte werte =
        kortavel::GespeicherteWerte(kortavel::SperrOrt{&haupt->bank}, QStringLiteral("000001"), &ok);
    ASSERT_TRUE(ok);
    QString betrifft;
    for (const auto& [feld, wert] : werte)
        if (feld == kortavel::feld::Betrifft) betrifft = wert;
    EXPECT_EQ(betrifft, fr);

    vcl::TSQLQuery q(&haupt->bank);
    q.setSQL(QStringLiteral("SELECT `09_Betrifft` FROM auftraege"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(common::WertText(common::WertGetragen(q, 0)), fr);

    // the file's own mark goes once; the one after it is the text's
    const QString pfad = temp.path() + QStringLiteral("/feff.txt");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF\xEF\xBB\xBF" "Fr");
    f.close();
    QString text;
    ASSERT_TRUE(vcl::ReadTextFile(pfad, text));
    EXPECT_EQ(text, fr);
    EXPECT_EQ(vcl::fromAnsiOrUtf8(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "Fr")), fr);
    EXPECT_EQ(vcl::utf8Text("\xEF\xBB\xBF" "Fr"), fr);
}

}  // namespace
