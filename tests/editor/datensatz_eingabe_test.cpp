// The record dialog's input panel and clipboard rows, opened the way the editor
// opens the dialog (a double click on the records page) and used with mouse and
// keys: long texts stay whole, NULL stays NULL apart from any text, and a write
// leaves the dialog where the user was.

#include "editor/dialogs/datensatzdialog.h"

#include "common/textrtf.h"

#include "tests/editor/datensatz_dialog_fixture.h"
#include "tests/support/tippen.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class DatensatzEingabe : public DatensatzDialogFixture<DatensatzEingabe> {
public:
    static constexpr const char* kDatenbank = "datensatz_eingabe";
};

// A text longer than a line edit's default limit (32,767), typed at, left alone,
// or edited in several lines, reaches the server whole. A longer value opens in
// several lines and stays there: a line edit would lay out all of it at every repaint.
TEST_F(DatensatzEingabe, LongTextsStayWholeInEveryInput) {
    db->exec("DROP TABLE IF EXISTS lang");
    db->exec("CREATE TABLE lang (nr INT NOT NULL PRIMARY KEY, t MEDIUMTEXT) CHARACTER SET utf8mb4");
    // 32,767, 65,313 and 1,048,576 characters, with umlauts
    const QString rand = "REPEAT(CONCAT('a', _utf8mb4 x'C3A4'), 16383)";
    const QString kurz = "REPEAT(CONCAT('ab', _utf8mb4 x'C3A4'), 21771)";
    const QString mb = "REPEAT(CONCAT('abc', _utf8mb4 x'C3A4'), 262144)";
    db->exec("INSERT INTO lang VALUES (1, CONCAT(" + rand + ", 'z')), (2, " + kurz + "), (3, " + mb + ")");
    const auto gleich = [&](int nr, const QString& erwartet) {
        return db->value(QStringLiteral("SELECT MD5(t) = MD5(%1) FROM lang WHERE nr = %2").arg(erwartet).arg(nr));
    };
    ASSERT_EQ(gleich(2, kurz), "1");

    imDialog("lang", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        QLineEdit* zeile = d->frm2_cbP_Eingabe->lineEdit();
        pelsamo::WertText* text = d->frm2_rtfP_Edit;
        // as long as a line edit takes by default: one line, and typed at beyond it
        oeffnen(d, 2);
        ASSERT_TRUE(d->frm2_cbP_Eingabe->isEnabled());
        EXPECT_EQ(d->frm2_cbP_Eingabe->Text().size(), 32767);
        QTest::keyClick(zeile, Qt::Key_End);
        QTest::keyClick(zeile, Qt::Key_Exclam);
        QTest::keyClick(zeile, Qt::Key_Return);
        EXPECT_EQ(gleich(1, "CONCAT(" + rand + ", 'z!')"), "1") << svc.lastMessage().toStdString();

        // longer: several lines; Ctrl+Return on the value as it is writes nothing
        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        ASSERT_EQ(d->frm2_lblIndex->Caption(), "Index: 2 von 3");
        oeffnen(d, 2);
        EXPECT_FALSE(d->frm2_cbP_Eingabe->isEnabled());
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->Wert().size(), 65313);
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(d->frm2_stbStatus->Panels(0).Text().contains("Keine Änderung")) << d->frm2_stbStatus->Panels(0).Text().toStdString();
        EXPECT_EQ(gleich(2, kurz), "1");

        // the switch to one line is refused with the reason; the value stays in several lines
        oeffnen(d, 2);
        QTest::mouseClick(d->frm2_imgP_Edit, Qt::LeftButton);
        EXPECT_FALSE(d->frm2_cbP_Eingabe->isEnabled());
        EXPECT_TRUE(d->frm2_stbStatus->Panels(0).Text().contains("bleibt in der mehrzeiligen Eingabe"))
            << d->frm2_stbStatus->Panels(0).Text().toStdString();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Question);
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(gleich(2, "CONCAT(" + kurz + ", '?')"), "1") << svc.lastMessage().toStdString();

        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        ASSERT_EQ(d->frm2_lblIndex->Caption(), "Index: 3 von 3");
        oeffnen(d, 2);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Exclam);
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(gleich(3, "CONCAT(" + mb + ", '!')"), "1") << svc.lastMessage().toStdString();
    });
}

// A megabyte opened for a change goes into the several lines, never into the
// line edit (which lays out its whole text as one line at every repaint, for
// minutes); it is written whole with the status log shown, and a second write
// after it too: the log's lines short, the hourglass up while the value is
// opened and written. A key typed on the cell replaces the value there as well.
TEST_F(DatensatzEingabe, AMegabyteIsWrittenWithTheLogShown) {
    db->exec("DROP TABLE IF EXISTS gross");
    db->exec("CREATE TABLE gross (nr INT NOT NULL PRIMARY KEY, t LONGTEXT) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO gross VALUES (1, REPEAT('m', 1048574))");
    const auto laenge = [&] { return db->value("SELECT CHAR_LENGTH(t) FROM gross"); };
    bool sanduhrOeffnen = false, sanduhrSchreiben = false;
    const auto sanduhr = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; };
    imDialog("gross", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        form->frm1_tabReiter->setActivePageIndex(form->frm1_tabReiter->indexOf(form->frm1_tabStatus));
        QLineEdit* zeile = d->frm2_cbP_Eingabe->lineEdit();
        pelsamo::WertText* text = d->frm2_rtfP_Edit;
        qsizetype zeileMax = 0;
        QObject::connect(zeile, &QLineEdit::textChanged, d, [&](const QString& t) { zeileMax = qMax(zeileMax, t.size()); });
        QObject::connect(text, &QTextEdit::textChanged, d, [&] { sanduhrOeffnen = sanduhrOeffnen || sanduhr(); });
        QObject::connect(form->frm1_rtf1_Status->document(), &QTextDocument::contentsChanged, d,
                         [&] { sanduhrSchreiben = sanduhrSchreiben || sanduhr(); });
        oeffnen(d, 2);
        EXPECT_TRUE(sanduhrOeffnen);
        EXPECT_FALSE(d->frm2_cbP_Eingabe->isEnabled());
        EXPECT_EQ(text->Wert().size(), 1048574);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Exclam);
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(laenge(), "1048575") << svc.lastMessage().toStdString();
        EXPECT_TRUE(sanduhrSchreiben);
        EXPECT_FALSE(sanduhr());

        oeffnen(d, 2);
        text->selectAll();
        text->insertPlainText(QString(70000, u'p'));
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(laenge(), "70000") << svc.lastMessage().toStdString();

        // typed on the cell: the key replaces the value in the several lines
        QTest::keyClick(d->frm2_grdDaten, Qt::Key_Q);
        ASSERT_TRUE(d->frm2_panEingabe->isVisible());
        EXPECT_EQ(text->Wert(), "q");
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(laenge(), "1") << svc.lastMessage().toStdString();
        EXPECT_LE(zeileMax, pelsamo::kEinzeiligMax);
    });
    QStringList lang;
    for (const QString& z : form->frm1_rtf1_Status->Lines())
        if (z.size() > common::kLogZeileMax + 100) lang << z.left(80) + QStringLiteral("… (%1)").arg(z.size());
    EXPECT_TRUE(lang.isEmpty()) << lang.join("\n").toStdString();
    EXPECT_GE(form->frm1_rtf1_Status->Text().count("Zeichen ausgelassen)"), 2);
}

// A megabyte on one line, opened from the records page, takes a key clicked
// into its middle: the server holds the value as it was with that one character.
TEST_F(DatensatzEingabe, AMegabyteOnOneLineTakesAKeyInItsMiddle) {
    db->exec("DROP TABLE IF EXISTS zeile");
    db->exec("CREATE TABLE zeile (nr INT NOT NULL PRIMARY KEY, t LONGTEXT) CHARACTER SET utf8mb4");
    // 1,048,576 characters without a break, four-byte characters among them
    const QString wert = "REPEAT(CONCAT('ab ', _utf8mb4 x'F09F9880'), 262144)";
    db->exec("INSERT INTO zeile VALUES (1, " + wert + ")");
    imDialog("zeile", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        pelsamo::WertText* text = d->frm2_rtfP_Edit;
        oeffnen(d, 2);
        ASSERT_FALSE(d->frm2_cbP_Eingabe->isEnabled());
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum() / 2);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->viewport()->rect().center());
        QTest::keyClick(text, '#');
        const QString neu = text->Wert();
        const qsizetype zeichen = neu.left(neu.indexOf(u'#')).toUcs4().size();
        EXPECT_GT(zeichen, 1048576 / 4);
        EXPECT_LT(zeichen, 1048576 * 3 / 4);
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(db->value(QStringLiteral("SELECT MD5(t) = MD5(INSERT(%1, %2, 0, '#')) FROM zeile").arg(wert).arg(zeichen + 1)),
                  "1")
            << svc.lastMessage().toStdString();
    });
}

// The one-line input opens with its value selected; End and Ctrl+End go to its
// end and Home and Ctrl+Home to its start, leaving nothing selected, so the next
// key adds to the value instead of replacing it (with Shift they select up to there).
TEST_F(DatensatzEingabe, EndAndHomeKeysMoveInTheOneLineInput) {
    db->exec("DROP TABLE IF EXISTS tasten");
    db->exec("CREATE TABLE tasten (nr INT NOT NULL PRIMARY KEY, t VARCHAR(40)) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO tasten VALUES (1, 'Pumpe')");
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        const char* ergebnis;
    } faelle[] = {
        {Qt::Key_End, Qt::ControlModifier, "PumpeX"},
        {Qt::Key_End, Qt::NoModifier, "PumpeX"},
        {Qt::Key_Home, Qt::ControlModifier, "XPumpe"},
        {Qt::Key_Home, Qt::NoModifier, "XPumpe"},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, "PuX"},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, "Xmpe"},
    };
    imDialog("tasten", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = false;
        aktiv(d);
        QLineEdit* zeile = d->frm2_cbP_Eingabe->lineEdit();
        for (const Fall& f : faelle) {
            SCOPED_TRACE(QKeySequence(f.taste | f.mod).toString().toStdString());
            oeffnen(d, 2);
            ASSERT_EQ(zeile->selectedText(), "Pumpe");
            // Shift selects from where a click left the cursor
            if (f.mod & Qt::ShiftModifier) zeile->setCursorPosition(2);
            // the keys go where the window system sends them: to the widget that has the keyboard
            QWidget* tasten = QApplication::focusWidget();
            ASSERT_NE(tasten, nullptr);
            QTest::keyClick(tasten, f.taste, f.mod);
            QTest::keyClick(tasten, 'X');
            EXPECT_EQ(d->frm2_cbP_Eingabe->Text(), f.ergebnis);
            QTest::keyClick(zeile, Qt::Key_Escape);
            EXPECT_FALSE(d->frm2_panEingabe->isVisible());
            EXPECT_EQ(d->frm2_grdDaten->Cells(1, 2), "Pumpe");
        }
    });
}

// Keys typed at once as the dialog appears, before its start has read the row, wait for
// the row and then go where they were aimed: Return opens the first value's input, Ctrl+End
// and a letter add to the value, Return writes it.
TEST_F(DatensatzEingabe, KeysTypedBeforeTheRowIsReadWaitForIt) {
    db->exec("DROP TABLE IF EXISTS frueh");
    db->exec("CREATE TABLE frueh (nr INT NOT NULL PRIMARY KEY, t VARCHAR(40)) CHARACTER SET utf8mb4");
    db->exec("INSERT INTO frueh VALUES (1, 'Pumpe')");
    imDialog(
        "frueh", 1,
        [&](pelsamo::TForm2* d) {
            // the row is read only when something asks for it
            ASSERT_TRUE(d->frm2_tmrStart->Enabled());
            d->frm2_tmrStart->setInterval(3600 * 1000);
            // the keys go to the window that has the keyboard, as the window system sends them
            aktiv(d);
            d->windowHandle()->requestActivate();
            ASSERT_TRUE(QTest::qWaitFor([d] { return QGuiApplication::focusWindow() == d->windowHandle(); }));
            TasteEinreihen(Qt::Key_Return);
            KombinationEinreihen(Qt::ControlModifier, Qt::Key_End);
            TastenEinreihen("X");
            TasteEinreihen(Qt::Key_Return);
            ASSERT_TRUE(Abarbeiten());
            EXPECT_EQ(db->value("SELECT t FROM frueh"), "PumpeX") << svc.lastMessage().toStdString();
        },
        false);
}

// The several lines store what the user sees: each line break of the value as
// it was (LF, CR LF, CR, mixed), nothing trimmed at the ends; a new line typed
// takes the value's own form (CR where it has none), pasted text keeps its breaks.
TEST_F(DatensatzEingabe, SeveralLinesKeepBreaksAndEnds) {
    struct Fall {
        const char* wert;
        const char* erwartet;  // after Return and "neu" typed at the end of the first line
    };
    const Fall faelle[] = {
        {"a\nb \n", "a\nneu\nb \n"},
        {"  x\r\ny\r\n", "  x\r\nneu\r\ny\r\n"},
        {"p\rq ", "p\rneu\rq "},
        {"1\n2\r\n3\r4", "1\nneu\n2\r\n3\r4"},
        {" eine Zeile ", " eine Zeile \rneu"},
    };
    db->exec("DROP TABLE IF EXISTS zeilen");
    db->exec("CREATE TABLE zeilen (nr INT NOT NULL PRIMARY KEY, t TEXT) CHARACTER SET latin1");
    for (int i = 0; i < int(std::size(faelle)); ++i)
        db->exec(QStringLiteral("INSERT INTO zeilen VALUES (%1, X'%2')")
                     .arg(i + 1)
                     .arg(QString::fromLatin1(QByteArray(faelle[i].wert).toHex())));
    const auto hex = [&](int nr) { return db->value(QStringLiteral("SELECT HEX(t) FROM zeilen WHERE nr = %1").arg(nr)); };
    const auto alsHex = [](const QString& t) { return QString::fromLatin1(t.toLatin1().toHex().toUpper()); };
    imDialog("zeilen", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        pelsamo::WertText* text = d->frm2_rtfP_Edit;
        for (int i = 0; i < int(std::size(faelle)); ++i) {
            SCOPED_TRACE(faelle[i].wert);
            if (i > 0) QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
            ASSERT_EQ(d->frm2_lblIndex->Caption(), QStringLiteral("Index: %1 von %2").arg(i + 1).arg(std::size(faelle)));
            const QString wert = QString::fromLatin1(faelle[i].wert);
            // a value with a break opens in several lines; left alone, nothing is written
            oeffnen(d, 2);
            const bool umbruch = wert.contains(u'\r') || wert.contains(u'\n');
            EXPECT_EQ(d->frm2_cbP_Eingabe->isEnabled(), !umbruch);
            if (!umbruch) QTest::mouseClick(d->frm2_imgP_Edit, Qt::LeftButton);
            ASSERT_FALSE(d->frm2_cbP_Eingabe->isEnabled());
            QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_EQ(d->frm2_grdDaten->Cells(1, 2), wert);
            EXPECT_EQ(hex(i + 1), alsHex(wert));

            oeffnen(d, 2);
            if (!umbruch) QTest::mouseClick(d->frm2_imgP_Edit, Qt::LeftButton);
            QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(text, Qt::Key_End);
            QTest::keyClick(text, Qt::Key_Return);
            tasten(text, "neu");
            QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_EQ(hex(i + 1), alsHex(QString::fromLatin1(faelle[i].erwartet))) << svc.lastMessage().toStdString();
        }
        // pasted lines keep their LF in a value of CR LF; Shift+Return is a new line of the value's form
        QTest::mouseClick(d->frm2_imgDBStart, Qt::LeftButton);
        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        oeffnen(d, 2);
        QGuiApplication::clipboard()->setText("eins\nzwei");
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
        tasten(text, "!");
        QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(hex(2), alsHex("  x\r\nneu\r\ny\r\neins\nzwei\r\n!")) << svc.lastMessage().toStdString();
    });
}

// A NULL opens the panel empty and marked; what is typed is the value, a NULL
// left alone stays NULL, the box makes a value NULL again, Esc changes nothing.
TEST_F(DatensatzEingabe, PanelKeepsNullApartFromText) {
    db->exec("DROP TABLE IF EXISTS werte");
    db->exec("CREATE TABLE werte (nr INT NOT NULL PRIMARY KEY, t TEXT NULL, n INT NULL, p VARCHAR(10) NOT NULL)"
             " CHARACTER SET utf8mb4");
    db->exec("INSERT INTO werte VALUES (1, NULL, NULL, 'x')");
    const QString lesen = "SELECT IFNULL(HEX(t), 'NULL'), IFNULL(n, 'NULL') FROM werte";
    imDialog("werte", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        auto* g = d->frm2_grdDaten;
        QLineEdit* zeile = d->frm2_cbP_Eingabe->lineEdit();
        ASSERT_EQ(g->Cells(1, 2), "(NULL)");

        oeffnen(d, 2);
        EXPECT_EQ(d->frm2_cbP_Eingabe->Text(), "");
        EXPECT_TRUE(d->frm2_chkP_Null->Checked());
        EXPECT_TRUE(d->frm2_chkP_Null->isEnabled());
        QTest::keyClick(zeile, Qt::Key_Escape);
        EXPECT_FALSE(d->frm2_btnAendern->isEnabled());
        EXPECT_EQ(g->Cells(1, 2), "(NULL)");

        oeffnen(d, 2);
        QTest::keyClick(zeile, Qt::Key_Return);
        EXPECT_EQ(db->rows(lesen), QStringList{"|NULL|NULL|"});

        oeffnen(d, 2);
        tasten(zeile, QString::fromUtf8("– Ä"));
        EXPECT_FALSE(d->frm2_chkP_Null->Checked());
        QTest::keyClick(zeile, Qt::Key_Return);
        EXPECT_EQ(db->rows(lesen), QStringList{"|E2809320C384|NULL|"}) << svc.lastMessage().toStdString();

        // the box empties the input and the value is NULL again; Return still reaches the input
        aktiv(d);
        oeffnen(d, 2);
        EXPECT_FALSE(d->frm2_chkP_Null->Checked());
        QTest::mouseClick(d->frm2_chkP_Null, Qt::LeftButton);
        EXPECT_EQ(d->frm2_cbP_Eingabe->Text(), "");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d->frm2_panEingabe->isVisible());
        EXPECT_EQ(db->rows(lesen), QStringList{"|NULL|NULL|"});

        // the text "(NULL)" typed is text; a number typed over NULL is the number
        oeffnen(d, 2);
        tasten(zeile, "(NULL)");
        QTest::keyClick(zeile, Qt::Key_Return);
        oeffnen(d, 3);
        tasten(zeile, "7");
        QTest::keyClick(zeile, Qt::Key_Return);
        EXPECT_EQ(db->rows(lesen), QStringList{"|284E554C4C29|7|"}) << svc.lastMessage().toStdString();
        oeffnen(d, 2);
        EXPECT_EQ(d->frm2_cbP_Eingabe->Text(), "(NULL)");
        EXPECT_FALSE(d->frm2_chkP_Null->Checked());
        QTest::keyClick(zeile, Qt::Key_Escape);

        // a column that takes no NULL offers none
        oeffnen(d, 4);
        EXPECT_FALSE(d->frm2_chkP_Null->isEnabled());
        QTest::keyClick(zeile, Qt::Key_Escape);
    });
}

// A row copied with "In ZW kopieren" and pasted with "Aus ZW einfügen" over
// another row, written as a new row: every column's bytes as they were, NULL as
// NULL and the text "(NULL)" as text.
TEST_F(DatensatzEingabe, ClipboardRowsCarryNullApartFromText) {
    db->exec("DROP TABLE IF EXISTS werte");
    db->exec("CREATE TABLE werte (nr INT NOT NULL PRIMARY KEY, t TEXT NULL, n INT NULL, d DATE NULL,"
             " b VARBINARY(8) NULL) CHARACTER SET utf8mb4");
    db->exec("SET SESSION sql_mode = ''");
    db->exec("INSERT INTO werte VALUES (1, NULL, NULL, '0000-00-00', x'007F80FF'), (2, '(NULL)', 5, NULL, NULL)");
    const auto hex = [&](int nr) {
        return db->value(QStringLiteral("SELECT CONCAT_WS(',', IFNULL(HEX(t), 'NULL'), IFNULL(n, 'NULL'),"
                                        " IFNULL(HEX(d), 'NULL'), IFNULL(HEX(b), 'NULL')) FROM werte WHERE nr = %1")
                             .arg(nr));
    };
    const QString eins = hex(1), zwei = hex(2);
    ASSERT_EQ(eins, "NULL,NULL,303030302D30302D3030,007F80FF");
    imDialog("werte", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = false;
        form->oIndex1 = false;  // the key is typed
        // each row pasted over the other one: a NULL over text, the text "(NULL)" over NULL
        for (int nr : {1, 2}) {
            SCOPED_TRACE(nr);
            const auto gehe = [&](int zeile) {
                QTest::mouseClick(zeile == 1 ? d->frm2_imgDBStart : d->frm2_imgDBEnde, Qt::LeftButton);
                ASSERT_EQ(d->frm2_lblIndex->Caption(), QStringLiteral("Index: %1 von 2").arg(zeile));
            };
            gehe(nr);
            QTest::mouseClick(d->frm2_imgZWKopieren, Qt::LeftButton);
            gehe(3 - nr);
            QTest::mouseClick(d->frm2_imgZWEinfuegen, Qt::LeftButton);
            d->frm2_grdDaten->setCurrent(1, 1);
            tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 1, QString::number(nr + 10));
            QTest::mouseClick(d->frm2_btnNeu, Qt::LeftButton);
            EXPECT_EQ(hex(nr + 10).toStdString(), (nr == 1 ? eins : zwei).toStdString()) << svc.lastMessage().toStdString();
        }
    });
    EXPECT_EQ(hex(1), eins);
    EXPECT_EQ(hex(2), zwei);
}

// The NULL box alone decides NULL: an ENUM or SET member named "(NULL)" and the
// empty set stay values on every way into a write (a row copied over another
// row, copied as a new row, "(NULL)" typed over a NULL).
TEST_F(DatensatzEingabe, MembersNamedNullStayMembers) {
    db->exec("DROP TABLE IF EXISTS listen");
    db->exec("CREATE TABLE listen (nr INT NOT NULL PRIMARY KEY, e ENUM('(NULL)','a') NULL,"
             " s SET('(NULL)','b') NULL, m SET('x') NULL)");
    db->exec("INSERT INTO listen VALUES (1, '(NULL)', '(NULL)', ''), (2, NULL, NULL, NULL), (3, NULL, NULL, NULL)");
    const auto zeile = [&](int nr) {
        return db->value(QStringLiteral("SELECT CONCAT_WS(',', IFNULL(e, 'N'), IFNULL(s, 'N'), IFNULL(m, 'N'))"
                                        " FROM listen WHERE nr = %1").arg(nr));
    };
    const QString eins = "(NULL),(NULL),";
    ASSERT_EQ(zeile(1), eins);
    imDialog("listen", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = false;
        form->oIndex1 = false;  // the key is typed
        // row 1 pasted over row 2 and written
        QTest::mouseClick(d->frm2_imgZWKopieren, Qt::LeftButton);
        QTest::mouseClick(d->frm2_imgDBVor, Qt::LeftButton);
        ASSERT_EQ(d->frm2_lblIndex->Caption(), "Index: 2 von 3");
        QTest::mouseClick(d->frm2_imgZWEinfuegen, Qt::LeftButton);
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 1, "2");
        QTest::mouseClick(d->frm2_btnAendern, Qt::LeftButton);
        EXPECT_EQ(zeile(2), eins) << svc.lastMessage().toStdString();

        // the same row written as a new one
        QTest::mouseClick(d->frm2_imgZWEinfuegen, Qt::LeftButton);
        tippen(d->frm2_grdDaten, d->frm2_cbP_Eingabe, 1, 1, "4");
        QTest::mouseClick(d->frm2_btnNeu, Qt::LeftButton);
        EXPECT_EQ(zeile(4), eins) << svc.lastMessage().toStdString();

        // typed over a NULL with the box unticked
        d->oAutoSicherDatensatz = true;
        QTest::mouseClick(d->frm2_imgDBEnde, Qt::LeftButton);
        ASSERT_EQ(d->frm2_lblIndex->Caption(), "Index: 3 von 3");
        for (int r : {2, 3}) {
            oeffnen(d, r);
            ASSERT_TRUE(d->frm2_chkP_Null->Checked());
            QLineEdit* eingabe = d->frm2_cbP_Eingabe->lineEdit();
            tasten(eingabe, "(NULL)");
            EXPECT_FALSE(d->frm2_chkP_Null->Checked());
            QTest::keyClick(eingabe, Qt::Key_Return);
        }
        EXPECT_EQ(zeile(3), "(NULL),(NULL),N") << svc.lastMessage().toStdString();
    });
}

// After a write the dialog shows the same field under the mouse: the row and the
// scroll position stay, so the next double click edits what the user sees.
TEST_F(DatensatzEingabe, AWriteKeepsTheRowAndScrollPosition) {
    QStringList spalten{"nr INT NOT NULL PRIMARY KEY"};
    for (int i = 1; i <= 40; ++i) spalten << QStringLiteral("f%1 VARCHAR(10)").arg(i);
    db->exec("DROP TABLE IF EXISTS breit");
    db->exec("CREATE TABLE breit (" + spalten.join(", ") + ")");
    db->exec("INSERT INTO breit (nr) VALUES (1)");
    imDialog("breit", 1, [&](pelsamo::TForm2* d) {
        d->oAutoSicherDatensatz = true;
        auto* g = d->frm2_grdDaten;
        g->scrollTo(g->model()->index(35, 1));
        const int oben = g->TopRow();
        ASSERT_GT(oben, 1);
        tippen(g, d->frm2_cbP_Eingabe, 1, 35, "x");
        ASSERT_EQ(db->value("SELECT f34 FROM breit"), "x") << svc.lastMessage().toStdString();
        EXPECT_EQ(g->TopRow(), oben);
        EXPECT_EQ(g->Row(), 35);
        // the field under the mouse is the one edited next
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, mitte(g, 1, 36));
        ASSERT_TRUE(d->frm2_panEingabe->isVisible());
        tasten(d->frm2_cbP_Eingabe->lineEdit(), "y");
        QTest::keyClick(d->frm2_cbP_Eingabe->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(db->value("SELECT CONCAT_WS(',', f34, f35) FROM breit"), "x,y");
    });
}

}  // namespace
