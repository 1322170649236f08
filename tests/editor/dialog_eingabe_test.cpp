// The record and field dialogs without a database: every enabled picture,
// button and menu item has its command, the menu keys, the export of the
// grids, the field dialog's key filter by row, its clipboard rows, and the
// line breaks of the multi-line input; and the key filter of the tables
// page's database-name edit.

#include "editor/dialogs/eingabepanel.h"
#include "editor/dialogs/datensatzdialog.h"
#include "editor/dialogs/felderdialog.h"

#include "tests/editor/editor_fixture.h"

#include <QFile>
#include <QKeySequence>
#include <QTextCursor>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;
using namespace pelsamo;

namespace {

class DialogEingabe : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        starten().frm1_tmrConnect->setEnabled(false);
        // owned by the main window, as the program creates them
        datensatz = new TForm2(form.get());
        felder = new TForm5(form.get());
        svc.clear();
    }
    // Rows of the field dialog labelled as the fields page labels them.
    void felderZeilen() {
        static const char* namen[] = {"Bezeichnung", "Feld Typ", "Feld Len.", "Feld Index", "Feld No.", "IsIndex?",
                                      "Größe", "Kollation", "MIME-Typ", "Auto_Increment", "NULL"};
        vcl::TStringGrid* g = felder->frm5_grdDaten;
        g->setRowCount(12);
        for (int r = 1; r <= 11; ++r) {
            g->setCell(0, r, QString::fromUtf8(namen[r - 1]));
            g->setCell(1, r, QStringLiteral("w%1").arg(r));
        }
    }
    static QByteArray lesen(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TForm2* datensatz = nullptr;
    TForm5* felder = nullptr;
};

TEST_F(DialogEingabe, EveryEnabledPictureButtonAndItemHasACommand) {
    for (QWidget* d : {static_cast<QWidget*>(datensatz), static_cast<QWidget*>(felder)}) {
        QStringList stumm;
        for (vcl::TMenuItem* m : d->findChildren<vcl::TMenuItem*>()) {
            // top items open their menus; separators and the filler do nothing by design
            if (m->isSeparator() || m->Count() > 0 || m->Tag >= 9998 || !m->isEnabled()) continue;
            if (!m->OnClick) stumm << m->objectName();
        }
        // pictures that show the hand are commands; the protection notices are not
        for (vcl::TImage* i : d->findChildren<vcl::TImage*>())
            if (i->isEnabled() && i->cursor().shape() == Qt::PointingHandCursor && !i->OnClick)
                stumm << i->objectName();
        for (vcl::TButton* b : d->findChildren<vcl::TButton*>())
            if (b->isEnabled() && !b->OnClick) stumm << b->objectName();
        EXPECT_TRUE(stumm.isEmpty()) << d->objectName().toStdString() << ": " << stumm.join(", ").toStdString();
    }

    const std::pair<vcl::TMenuItem*, const char*> tasten[] = {
        {datensatz->frm2_MenuBearbeiten_Neu, "F2"},       {datensatz->frm2_MenuBearbeiten_Eintragen, "F3"},
        {datensatz->frm2_MenuBearbeiten_Loeschen, "F4"},  {datensatz->frm2_MenuNavigation_Erster, "F5"},
        {datensatz->frm2_MenuNavigation_Zurueck, "F6"},   {datensatz->frm2_MenuNavigation_Vor, "F7"},
        {datensatz->frm2_MenuNavigation_Letzter, "F8"},   {datensatz->frm2_MenuBearbeiten_Refresh, "F9"},
        {felder->frm5_MenuBearbeiten_NeuHinten, "F1"},    {felder->frm5_MenuBearbeiten_NeuVorne, "F2"},
        {felder->frm5_MenuBearbeiten_Eintragen, "F3"},    {felder->frm5_MenuBearbeiten_Loeschen, "F4"},
        {felder->frm5_MenuNavigation_Erstes, "F5"},       {felder->frm5_MenuNavigation_Letztes, "F8"},
        {felder->frm5_MenuBearbeiten_Refresh, "F9"},
    };
    for (const auto& [item, taste] : tasten)
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(taste))) << item->objectName().toStdString();
}

// The menu bar takes the top; nothing is hidden under it and the status bar keeps to the bottom edge.
TEST_F(DialogEingabe, MenuBarOnTopStatusBarAtTheBottom) {
    datensatz->show();
    for (const QSize groesse : {QSize(700, 500), QSize(900, 640)}) {
        datensatz->resize(groesse);
        const QWidget* leiste = datensatz->findChild<QWidget*>("frm2_menuMain");
        ASSERT_NE(leiste, nullptr);
        EXPECT_EQ(leiste->geometry().top(), 0);
        EXPECT_EQ(leiste->width(), groesse.width());
        EXPECT_GE(datensatz->frm2_lblTitel->y(), leiste->geometry().bottom());
        EXPECT_EQ(datensatz->frm2_stbStatus->geometry().bottom(), groesse.height() - 1);
    }
    datensatz->Close();
    const QWidget* leiste5 = felder->findChild<QWidget*>("frm2_menuMain");
    ASSERT_NE(leiste5, nullptr);
    EXPECT_GE(felder->frm5_lblTitel->y(), leiste5->geometry().bottom());
}

TEST_F(DialogEingabe, BothGridsExportCellByCell) {
    vcl::TStringGrid* g = datensatz->frm2_grdDaten;
    g->setRowCount(3);
    g->setCell(0, 1, "nummer");
    g->setCell(1, 1, "17");
    g->setCell(0, 2, "ort");
    g->setCell(1, 2, "Werkstatt");
    felderZeilen();
    const QString datei = form->zTempPfad + "Export.txt";
    const std::pair<vcl::TImage*, const char*> faelle[] = {{datensatz->frm2_imgExport, "Werkstatt"},
                                                           {felder->frm5_imgExport, "Auto_Increment"}};
    for (const auto& [bild, erwartet] : faelle) {
        SCOPED_TRACE(bild->objectName().toStdString());
        QFile::remove(datei);
        svc.clear();
        bild->OnClick(bild);
        EXPECT_TRUE(lesen(datei).contains(erwartet)) << lesen(datei).data();
        ASSERT_NE(svc.last("OpenDocument"), nullptr);
        EXPECT_EQ(svc.last("OpenDocument")->text, datei);
    }
}

TEST_F(DialogEingabe, FieldKeysAreFilteredByTheirRow) {
    struct Fall {
        int zeile;
        const char* typ;
        QChar taste;
        const char* feldAscii;
        bool durch;
    };
    const Fall faelle[] = {
        {1, "", u'a', "-#", true},        {1, "", u'#', "-#", false},      {1, "", u'"', "", false},
        {1, "", u'\b', "-#", true},       {9, "", u'"', "", false},        {9, "", u'#', "-#", true},
        {3, "", u'7', "", true},          {3, "", u'x', "", false},        {2, "INTEGER", u'5', "", true},
        {2, "INTEGER", u'a', "", false},  {2, "BOOL", u'2', "", false},    {2, "DATE", u':', "", true},
        {2, "MEMO", u'-', "", false},     {2, "MEMO", u'a', "", true},     {2, "Integer", u'a', "", true},
        {2, "", u'a', "", true},
    };
    for (const Fall& f : faelle) {
        const QChar aus = FeldTaste(f.zeile, QString::fromLatin1(f.typ), f.taste, QString::fromLatin1(f.feldAscii));
        EXPECT_EQ(!aus.isNull(), f.durch) << "row " << f.zeile << " type " << f.typ << " key " << int(f.taste.unicode());
    }
    // an empty set of refused name characters falls back to the SQL input's
    form->zSonderAscii = QStringLiteral("$");
    EXPECT_TRUE(FeldTaste(1, QString(), u'$', QString()).isNull());

    bool nurListe = false;
    EXPECT_EQ(FeldAuswahl(11, &nurListe), (QStringList{"0", "-1", "NULL"}));
    EXPECT_TRUE(nurListe);
    EXPECT_EQ(FeldAuswahl(2).size(), 14);
    EXPECT_TRUE(FeldAuswahl(1, &nurListe).isEmpty());
    EXPECT_FALSE(nurListe);
}

TEST_F(DialogEingabe, FieldClipboardRowsFillOnlyWhatTheUserMayEnter) {
    felderZeilen();
    vcl::TStringGrid* g = felder->frm5_grdDaten;
    felder->frm5_imgZWKopierenClick(nullptr);
    const QString kopie = svc.clipboard;
    EXPECT_TRUE(kopie.startsWith("|Bezeichnung|") || kopie.startsWith("||Feldinhalt/Feldwert|")) << kopie.toStdString();
    EXPECT_TRUE(kopie.contains("|Feld Typ|w2|\r"));
    EXPECT_EQ(svc.lastMessage(), "Aktuelle Felddaten (Field) in Zwischenablage kopiert.");

    svc.clipboard = "|Bezeichnung| lagerort |\r|Feld Index|99|\r|NULL|0|\r|Farbe|rot|\r";
    felder->frm5_imgZWEinfuegenClick(nullptr);
    EXPECT_EQ(g->Cells(1, 1), "lagerort");
    EXPECT_EQ(g->Cells(1, 4), "w4");  // set by the server, not pasted
    EXPECT_EQ(g->Cells(1, 11), "0");
    EXPECT_TRUE(felder->frm5_btnNeuHinten->isEnabled());

    svc.clipboard = "kein Feld";
    felder->frm5_imgZWEinfuegenClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Keine passenden Felddaten in Zwischenablage verfügbar.\r\rEinfügen daher nicht möglich."
                                 "\r\r=>\rkein Feld");
    EXPECT_EQ(g->Cells(1, 1), "lagerort");
}

// The several lines give every value back exactly, whatever its breaks and ends
// are; a line typed takes the break the value uses, lines joined keep the break
// that ended the second, an undone key leaves the value as it was.
TEST_F(DialogEingabe, SeveralLinesGiveBackTheValueAndItsBreaks) {
    for (const char* wert : {"", "eine Zeile", "  Regal 1\r\nFach 2\n", "\r\n\r\n", "a\rb\nc\r\nd\n\r", " \n "}) {
        WertText t;
        EXPECT_TRUE(t.setWert(QString::fromLatin1(wert))) << wert;
        EXPECT_EQ(t.Wert(), QString::fromLatin1(wert));
    }
    // a paragraph mark of the text layout cannot be shown as what it is: said, never changed
    WertText marke;
    EXPECT_FALSE(marke.setWert(QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b")));

    struct Fall {
        int von, bis;  // the cursor, a selection where they differ ("ab" 0-1, its break 2, "cd" 3-4, 5, "e" 6)
        std::vector<std::pair<int, Qt::KeyboardModifiers>> tasten;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {1, 1, {{Qt::Key_Return, {}}}, "a\r\nb\r\ncd\ne"},
        {7, 7, {{Qt::Key_Return, {}}}, "ab\r\ncd\ne\r\n"},
        {0, 0, {{Qt::Key_Return, Qt::ShiftModifier}}, "\r\nab\r\ncd\ne"},
        {3, 3, {{Qt::Key_Backspace, {}}}, "abcd\ne"},
        {2, 2, {{Qt::Key_Delete, {}}}, "abcd\ne"},
        {1, 4, {{Qt::Key_X, {}}}, "axd\ne"},
        {4, 4, {{Qt::Key_Return, {}}, {Qt::Key_Z, Qt::ControlModifier}}, "ab\r\ncd\ne"},
        {3, 3, {{Qt::Key_Backspace, {}}, {Qt::Key_Z, Qt::ControlModifier}}, "ab\r\ncd\ne"},
        {1, 7, {{Qt::Key_X, {}}, {Qt::Key_Z, Qt::ControlModifier}}, "ab\r\ncd\ne"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        WertText t;
        ASSERT_TRUE(t.setWert(QStringLiteral("ab\r\ncd\ne")));
        QTextCursor c = t.textCursor();
        c.setPosition(f.von);
        c.setPosition(f.bis, QTextCursor::KeepAnchor);
        t.setTextCursor(c);
        for (const auto& [taste, mod] : f.tasten) QTest::keyClick(&t, Qt::Key(taste), mod);
        EXPECT_EQ(t.Wert(), QString::fromLatin1(f.erwartet));
    }
    // a value without a break: a typed line ends with CR, as ever
    WertText eine;
    eine.setWert(QStringLiteral(" x "));
    eine.moveCursor(QTextCursor::End);
    QTest::keyClick(&eine, Qt::Key_Return);
    QTest::keyClick(&eine, Qt::Key_Y);
    EXPECT_EQ(eine.Wert(), " x \ry");
}

TEST_F(DialogEingabe, DatabaseNameRefusesTheCharactersOfTheSqlFilter) {
    form->zSonderAscii = QStringLiteral(" ;-");
    vcl::TEdit* name = form->frm1_ed3_DBName;
    name->clear();
    QTest::keyClicks(name, "neue bank;-2");
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "neuebank");
}

}  // namespace
