// Components: the grid's storage and rows, timers, menu items, colours, rich-edit
// paragraphs, status panels, forms, and a main-window context shown headless.
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/forms.h"
#include "tests/support/test_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace vcl;

namespace {

TEST(StringGrid, HundredThousandRowsGrowOneByOneAndKeepTheirCells) {
    TStringGrid grid(nullptr, 3, 2);
    grid.setCell(0, 1, "erste");
    // grow one row at a time, the way result rows are streamed in
    for (int r = 1; r < 100000; ++r) {
        grid.setRowCount(r + 1);
        grid.setCell(0, r, QString::number(r));
    }
    grid.setCell(0, 1, "erste");
    ASSERT_EQ(grid.RowCount(), 100000);
    EXPECT_EQ(grid.Cells(0, 1), "erste");
    EXPECT_EQ(grid.Cells(0, 99999), "99999");
    EXPECT_EQ(grid.Cells(2, 99999), "");
    // shrinking and growing again leaves the kept rows alone and the new ones empty
    grid.setRowCount(50);
    grid.setRowCount(60);
    EXPECT_EQ(grid.Cells(0, 49), "49");
    EXPECT_EQ(grid.Cells(0, 55), "");
}

TEST(StringGrid, OutsideCellsReadEmptyAndIgnoreWrites) {
    TStringGrid grid(nullptr, 2, 2);
    grid.setCell(5, 0, "x");
    grid.setCell(0, 9, "x");
    grid.setCell(-1, 0, "x");
    EXPECT_EQ(grid.Cells(5, 0), "");
    EXPECT_EQ(grid.Cells(0, 9), "");
    EXPECT_EQ(grid.Cells(-1, -1), "");
    // fewer columns cut the stored cells
    grid.setCell(1, 1, "b");
    grid.setColCount(1);
    grid.setColCount(2);
    EXPECT_EQ(grid.Cells(1, 1), "");
}

TEST(StringGrid, RowHeightZeroHidesAndInsertsMoveRows) {
    TStringGrid grid(nullptr, 2, 100001);
    for (int r = 1; r < grid.RowCount(); r += 2) grid.setRowHeight(r, 0);
    EXPECT_EQ(grid.RowHeights(1), 0);
    EXPECT_EQ(grid.RowHeights(2), grid.DefaultRowHeight());
    grid.setRowHeight(1, 30);
    EXPECT_EQ(grid.RowHeights(1), 30);

    grid.setRowCount(4);
    for (int r = 0; r < 4; ++r) grid.setCell(0, r, QString("r%1").arg(r));
    grid.InsertRow(1);
    EXPECT_EQ(grid.Cells(0, 1), "");
    EXPECT_EQ(grid.Cells(0, 2), "r1");
    grid.DeleteRow(1);
    grid.MoveRow(3, 1);
    QStringList order;
    for (int r = 0; r < 4; ++r) order << grid.Cells(0, r);
    EXPECT_EQ(order, QStringList({"r0", "r3", "r1", "r2"}));
}

TEST(StringGrid, CurrentCellSelectionAndVeto) {
    TStringGrid grid(nullptr, 4, 10);
    grid.setRow(5);
    grid.setCol(2);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 2);
    grid.setSelection({1, 2, 3, 4});
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 3, 4}));

    int asked = 0;
    grid.OnSelectCell = [&](int, int row, bool& can) {
        ++asked;
        can = row != 7;
    };
    grid.setRow(7);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid.Row(), 2);  // refused: stays where the selection put it
    grid.setRow(8);
    EXPECT_EQ(grid.Row(), 8);
}

TEST(StringGrid, OwnerDrawingSeesOnlyVisibleCells) {
    TStringGrid grid(nullptr, 3, 100000);
    grid.resize(300, 200);
    grid.show();
    // hide most rows of a shown grid, as a list filter does
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r % 1000 != 0) grid.setRowHeight(r, 0);
    QCoreApplication::processEvents();
    QSet<int> rows;
    int drawn = 0;
    grid.OnDrawCell = [&](int, int row, QPainter*, const QRect&, bool) {
        ++drawn;
        rows.insert(row);
    };
    QImage img(300, 200, QImage::Format_ARGB32);
    grid.render(&img);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 100);
    EXPECT_TRUE(rows.contains(0));
    EXPECT_TRUE(rows.contains(1000));
    EXPECT_FALSE(rows.contains(1));
}

TEST(Timer, FireRunsTheTickHandlerWithoutWaiting) {
    TTimer timer;
    timer.setName("frm1_tmrStart");
    EXPECT_FALSE(timer.Enabled());
    int ticks = 0;
    QObject* sender = nullptr;
    timer.OnTimer = [&](QObject* s) {
        ++ticks;
        sender = s;
        timer.setEnabled(false);  // one-shot timers switch themselves off
    };
    timer.Fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(sender, &timer);
    // a real tick runs the same handler
    timer.setInterval(1);
    timer.setEnabled(true);
    QElapsedTimer t;
    t.start();
    while (ticks < 2 && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.Enabled());
}

TEST(MenuItem, CodeRunsAHiddenItemButNeverAGreyedOne) {
    QObject owner;
    TMenuItem menu(&owner, "&Zusätze", "frm1_MenuZusatz");
    TMenuItem* item = menu.Add("Pseudo Meldung", "frm1_MenuDebug_Pseudo");
    int runs = 0, signale = 0;
    item->OnClick = [&](QObject*) { ++runs; };
    QObject::connect(item, &QAction::visibleChanged, &owner, [&] { ++signale; });
    QObject::connect(item, &QAction::enabledChanged, &owner, [&] { ++signale; });
    item->setVisible(false);
    signale = 0;
    item->Click();
    EXPECT_EQ(runs, 1);
    // hidden and greyed: refused; the item stays hidden and greyed, and nobody hears of the look
    item->setEnabled(false);
    item->Click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(signale, 0);
    EXPECT_FALSE(item->Visible());
    item->setVisible(true);
    EXPECT_FALSE(item->Enabled());
    item->Click();
    EXPECT_EQ(runs, 1);
}

TEST(MenuItem, TagClickAndCheckedMark) {
    QObject owner;
    TMenuItem menu(&owner, "&Datenbank", "frm1_MenuDB");
    TMenuItem* item = menu.Add("DB &Connect", "frm1_MenuDB_DBConnect");
    int seenTag = -1;
    item->OnClick = [&](QObject* s) { seenTag = static_cast<TMenuItem*>(s)->takeTag(); };
    item->Tag = 99;
    item->Click();
    EXPECT_EQ(seenTag, 99);
    EXPECT_EQ(item->Tag, 0);
    // a greyed item runs nothing, clicked by the user or by code
    item->setEnabled(false);
    item->Tag = 7;
    item->Click();
    item->trigger();
    EXPECT_EQ(seenTag, 99);
    EXPECT_EQ(item->Tag, 7);
    item->setEnabled(true);
    item->Tag = 0;
    // the user's click leaves the mark to the handler
    item->setChecked(true);
    item->OnClick = [](QObject*) {};
    item->trigger();
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu.Items(0), item);
    EXPECT_EQ(item->Parent(), &menu);
}

TEST(MenuItem, AnImageListReachesItemsAtEveryDepth) {
    QObject owner;
    TMenuItem menu(&owner, "Auf&träge", "frm1_MenuAuftrag");
    TMenuItem* unter = menu.Add("Statusanzeigen");
    TMenuItem* tief = unter->Add("Erledigt");
    TMenuItem* direkt = menu.Add("Direkt");
    tief->setImageIndex(0);
    direkt->setImageIndex(1);
    EXPECT_TRUE(tief->icon().isNull());
    // the list is attached after the indices were set
    TImageList bilder(&owner);
    bilder.Add(TImageList::placeholder(0, 16, 16));
    bilder.Add(TImageList::placeholder(1, 16, 16));
    menu.setImages(&bilder);
    for (TMenuItem* m : {tief, direkt}) {
        ASSERT_FALSE(m->icon().isNull()) << m->text().toStdString();
        EXPECT_EQ(m->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  bilder.GetBitmap(m->ImageIndex()).toImage().convertToFormat(QImage::Format_ARGB32))
            << m->text().toStdString();
    }
}

TEST(Colors, NamesNumbersAndFallbacks) {
    struct Case {
        const char* name;
        int value;
    } cases[] = {{"clRed", 255},           {"clGreen", 32768},      {"clMaroon", 128},
                 {"clNavy", 0x800000},     {"clOlive", 0x008080},   {"clMoneyGreen", 0xC0DCC0},
                 {"clred", 255},           {"Red", clBlack},        {"", clBlack},
                 {"clNoSuchColour", clBlack}, {"$000000FF", 255}, {"15663086", 15663086}};
    for (const Case& c : cases) EXPECT_EQ(colorFromName(c.name), c.value) << c.name;
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(colorToName(clOlive), "clOlive");
    EXPECT_EQ(colorToName(0x123456), "$00123456");
    EXPECT_EQ(colorFromName(colorToName(0x123456)), 0x123456);
}

TEST(RichEdit, ParagraphsKeepColourFontAndStyle) {
    TRichEdit log;
    EXPECT_EQ(log.LineCount(), 0);
    log.AppendParagraph(" ", clRed, "Arial", 8);
    log.AppendParagraph("\tDatenbank verbunden", clGreen, "Arial", 8, fsBold | fsItalic);
    log.AppendParagraph("");
    EXPECT_EQ(log.Lines(), QStringList({" ", "\tDatenbank verbunden", ""}));
    EXPECT_EQ(log.ParagraphColor(0), clRed);
    EXPECT_EQ(log.ParagraphColor(1), clGreen);
    EXPECT_EQ(log.ParagraphStyle(1), fsBold | fsItalic);
    EXPECT_EQ(log.ParagraphFont(1), "Arial");
    EXPECT_EQ(log.ParagraphSize(1), 8);
    log.Clear();
    EXPECT_EQ(log.LineCount(), 0);
    log.AppendParagraph("neu");
    EXPECT_EQ(log.Lines(), QStringList({"neu"}));
}

TEST(StatusBar, PanelsTextWidthAndHitTest) {
    TStatusBar bar(nullptr, 3);
    bar.Panels(0).setWidth(100);
    bar.Panels(1).setWidth(50);
    bar.Panels(2).setText("0");
    EXPECT_EQ(bar.Panels(2).Text(), "0");
    EXPECT_EQ(bar.PanelAt(50), 0);
    EXPECT_EQ(bar.PanelAt(100), -1);  // on an edge
    EXPECT_EQ(bar.PanelAt(120), 1);
    EXPECT_THROW(bar.Panels(3), std::out_of_range);
    bar.setPanelCount(7);
    EXPECT_EQ(bar.PanelCount(), 7);
    EXPECT_EQ(bar.Panels(2).Text(), "0");
}

TEST(ListControls, ItemsIndexAndChecks) {
    TComboBox combo(nullptr, csDropDownList);
    combo.setItems({"clOlive", "clRed"});
    combo.setText("clRed");
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.setText("clNix");
    EXPECT_EQ(combo.ItemIndex(), -1);

    TListBox tables;
    tables.setSorted(true);
    for (const char* t : {"kunden", "Auftraege", "archiv"}) tables.Add(t);
    EXPECT_EQ(tables.Items(), QStringList({"archiv", "Auftraege", "kunden"}));

    TCheckListBox options;
    options.setItems({"Optionen", "Alle Zeilen einfärben"});
    options.setHeader(0, true);
    int clicks = 0;
    options.OnClickCheck = [&](QObject*) { ++clicks; };
    options.setChecked(1, true);  // the program's ticks are silent
    EXPECT_TRUE(options.Checked(1));
    EXPECT_TRUE(options.Header(0));
    EXPECT_EQ(clicks, 0);
    options.item(1)->setCheckState(Qt::Unchecked);  // as a click would
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(options.ItemIndex(), 1);
}

// A pasted or loaded text longer than Qt's default limit of 32,767 characters
// stays whole in every edit, edit combo and grid editor; a value given to an edit
// with a limit of its own is held whole too (typing stops there: zeichengrenze_test).
// OnKeyPress sees the characters typed: a letter and a control character (Ctrl+A),
// an AltGr character (Ctrl+Alt), but no Alt combination, which is a command (an
// access key) and never starts an edit with its letter.
TEST(ListControls, AnAltCombinationIsNoKeyPress) {
    TStringGrid grid;
    QString gesehen;
    grid.OnKeyPress = [&](QObject*, QChar& k) { gesehen += k; };
    QTest::keyClick(&grid, Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(gesehen, "");
    QTest::keyClick(&grid, Qt::Key_J);
    QKeyEvent strgA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    QCoreApplication::sendEvent(&grid, &strgA);
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    QCoreApplication::sendEvent(&grid, &altGr);
    EXPECT_EQ(gesehen, QStringLiteral("j") + QChar(1) + u'@');
}

TEST(ListControls, EditsHoldTextsOfAnyLength) {
    const QString lang = QString(65313, u'ä') + u'!';
    TEdit edit;
    TComboBox combo(nullptr, csDropDown);
    TComboBox umgestellt(nullptr, csDropDownList);
    umgestellt.setStyle(csDropDown);  // a new line edit of its own
    TStringGrid grid(nullptr, 2, 2);
    grid.setEditing(true);
    grid.edit(grid.model()->index(1, 1));
    auto* zelle = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(zelle, nullptr);
    for (QLineEdit* e : {static_cast<QLineEdit*>(&edit), combo.lineEdit(), umgestellt.lineEdit(), zelle}) {
        e->insert(lang);
        EXPECT_EQ(e->text().size(), lang.size()) << e->metaObject()->className();
    }
    combo.setText(lang);
    EXPECT_EQ(combo.Text(), lang);
    EXPECT_EQ(combo.MaxLength(), 0);

    edit.setMaxLength(5);
    combo.setMaxLength(5);
    edit.setText(lang);
    combo.setText(lang);
    EXPECT_EQ(edit.Text(), lang);
    EXPECT_EQ(combo.Text(), lang);
    EXPECT_EQ(edit.MaxLength(), 5);
    EXPECT_EQ(combo.MaxLength(), 5);
    edit.setMaxLength(0);
    combo.setMaxLength(0);
    edit.setText(lang);
    combo.setText(lang);
    EXPECT_EQ(edit.Text(), lang);
    EXPECT_EQ(combo.Text(), lang);
}

class FormTest : public tk::test::ServicesFixture {};

class ProbeForm : public TForm {
public:
    int shown = 0, closed = 0;
    TButton* ok = new TButton(this);
    ProbeForm() {
        ok->setObjectName("frm4_btnOK");
        ok->ModalResult = mrOk;
    }
    void FormShow(QObject*) override { ++shown; }
    void FormClose(QObject*, CloseAction&) override { ++closed; }
};

TEST_F(FormTest, ShowModalRunsShowAndButtonResult) {
    ProbeForm form;
    form.setCaption("Login");
    svc.onShowModal = [](QWidget* w) {
        static_cast<ProbeForm*>(w)->findComponent<TButton>("frm4_btnOK")->Click();
        return idCancel;
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.shown, 1);
    EXPECT_EQ(form.closed, 1);
    ASSERT_NE(svc.last("ShowModal"), nullptr);
    EXPECT_EQ(svc.last("ShowModal")->caption, "Login");
    // without a script the seam cancels
    svc.onShowModal = nullptr;
    EXPECT_EQ(form.ShowModal(), idCancel);
}

// Esc leaves a form as its close box does: the close hooks run once and the result is Cancel.
TEST_F(FormTest, EscapeClosesThroughTheCloseHooks) {
    ProbeForm form;
    svc.onShowModal = [](QWidget* w) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &esc);
        EXPECT_FALSE(w->isVisible());
        return idOK;
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.closed, 1);
}

TEST_F(FormTest, ScriptedAnswersAndDefaults) {
    EXPECT_EQ(MsgBox("Frage?", "Sicherheitsabfrage", mbYesNo | mbIconQuestion), idYes);
    EXPECT_EQ(MsgBox("Info", "Hinweis"), idOK);
    svc.answer(idNo);
    EXPECT_EQ(MsgBox("Wirklich?", "Sicherheitsabfrage", mbYesNo), idNo);
    EXPECT_EQ(svc.messages(), QStringList({"Frage?", "Info", "Wirklich?"}));
    EXPECT_EQ(svc.lastMessage(), "Wirklich?");
    EXPECT_EQ(svc.last("MessageBox")->flags, mbYesNo);

    QString value = "alt";
    EXPECT_FALSE(services().InputQuery("Eingabe", "Name:", value));
    EXPECT_EQ(value, "alt");
    svc.answerInput("neu");
    EXPECT_TRUE(services().InputQuery("Eingabe", "Name:", value));
    EXPECT_EQ(value, "neu");
    EXPECT_EQ(services().OpenFileName("Öffnen", "/tmp", "*.txt"), "");

    EXPECT_EQ(Now(), QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9, 123)));
    EXPECT_EQ(services().ComputerName(), "TESTPC");
    services().SetClipboardText("12345");
    EXPECT_EQ(services().ClipboardText(), "12345");
    EXPECT_TRUE(services().StartProgram("notepad", {"a.txt"}, "/tmp"));
    EXPECT_EQ(svc.last("StartProgram")->args, QStringList({"a.txt"}));
}

class TestWindow : public common::MainContext {
public:
    explicit TestWindow() : MainContext(4) { common::setMain(this); }
    int shown = 0;
    int connects = 0;
    void FormShow(QObject*) override { ++shown; }
    void ConnectCommand() override { ++connects; }
};

TEST_F(FormTest, MainContextIsCreatedShownAndReachedThroughMain) {
    EXPECT_EQ(common::Main(), nullptr);
    {
        TestWindow w;
        ASSERT_EQ(common::Main(), &w);
        w.show();
        EXPECT_EQ(w.shown, 1);
        common::Main()->ConnectCommand();
        EXPECT_EQ(w.connects, 1);
        // shared components are found by name
        EXPECT_EQ(w.findComponent<TRichEdit>("frm1_rtf1_Status"), w.frm1_rtf1_Status);
        EXPECT_EQ(w.findComponent<TMenuItem>("frm1_MenuDB_DBReset"), w.frm1_MenuDB_DBReset);
        EXPECT_EQ(w.findComponent<TImageList>("frm1_imgSymbole"), w.frm1_imgSymbole);
        EXPECT_EQ(w.frm1_stbStatus->PanelCount(), 4);
        // one error-box flag under both names
        w.oErrorCatch = true;
        EXPECT_TRUE(w.oCatchError);
        w.frm1_img2_Connect->setImage(w.frm1_imgSymbole, 109);
        EXPECT_EQ(w.frm1_img2_Connect->ImageIndex(), 109);
        EXPECT_FALSE(w.frm1_img2_Connect->Picture().isNull());
        EXPECT_FALSE(w.IsEditor());
    }
    EXPECT_EQ(common::Main(), nullptr);
}

// Enter in a main window's edit presses the window's default button, as a dialog does.
TEST_F(FormTest, EnterInAMainWindowPressesItsDefaultButton) {
    TMainForm w;
    auto* edit = new TEdit(w.ClientArea());
    auto* suchen = new TButton(w.ClientArea());
    auto* anderer = new TButton(w.ClientArea());
    TForm dialog(&w);  // a window of its own: its default button is not the main window's
    auto* fremd = new TButton(&dialog);
    fremd->setDefault(true);
    int clicks = 0, fremdeClicks = 0, andere = 0;
    suchen->OnClick = [&](QObject*) { ++clicks; };
    fremd->OnClick = [&](QObject*) { ++fremdeClicks; };
    anderer->OnClick = [&](QObject*) { ++andere; };
    w.show();
    dialog.show();
    auto taste = [edit](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(edit, &e);
    };
    taste(Qt::Key_Return);
    EXPECT_EQ(clicks, 0);  // no default button yet
    suchen->setDefault(true);
    taste(Qt::Key_Return);
    taste(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2);
    taste(Qt::Key_Return, Qt::ControlModifier);
    taste(Qt::Key_A);
    suchen->setEnabled(false);
    taste(Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(fremdeClicks, 0);
    EXPECT_EQ(andere, 0);
}

}  // namespace

// The bar is drawn as a solid part of its length, from the bottom when
// vertical and from the left when horizontal, in the colour it was given.
TEST(ProgressBar, FilledPartMatchesThePositionAndColour) {
    for (const Qt::Orientation richtung : {Qt::Vertical, Qt::Horizontal}) {
        vcl::TProgressBar bar;
        bar.setOrientation(richtung);
        bar.resize(richtung == Qt::Vertical ? QSize(12, 200) : QSize(200, 12));
        bar.setBarColor(vcl::clRed);
        bar.setMax(1000);
        bar.setPosition(250);
        const QImage bild = bar.grab().toImage();
        const bool senkrecht = richtung == Qt::Vertical;
        // a point along the bar at `anteil` of its length from where it starts to fill
        auto punkt = [&](double anteil) {
            return senkrecht ? bild.pixelColor(6, int(199 - anteil * 199)) : bild.pixelColor(int(anteil * 199), 6);
        };
        EXPECT_EQ(punkt(0.1), QColor(Qt::red)) << richtung;
        EXPECT_EQ(punkt(0.2), QColor(Qt::red)) << richtung;
        EXPECT_NE(punkt(0.35), QColor(Qt::red)) << richtung;
        EXPECT_NE(punkt(0.9), QColor(Qt::red)) << richtung;
        bar.setPosition(1000);
        const QImage voll = bar.grab().toImage();
        EXPECT_EQ(senkrecht ? voll.pixelColor(6, 10) : voll.pixelColor(190, 6), QColor(Qt::red)) << richtung;
    }
}

namespace {

struct Anstriche : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

void Abarbeiten() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

// A page whose child is hidden and shown again (the order list while it is read)
// asks the page control to lay out again. The control repaints itself (its frame
// and every child of the page) only when that moves something; a tab bar or page
// that asks for other room is still laid out, up to the window around it.
TEST(PageControl, LaysOutAndRepaintsOnlyWhatMoved) {
    QWidget rahmen;
    auto* aussen = new QVBoxLayout(&rahmen);
    auto* seiten = new vcl::TPageControl(&rahmen);
    aussen->addWidget(seiten);
    auto* liste = new vcl::TTabSheet(seiten, "Liste");
    new vcl::TTabSheet(seiten, "Termine");
    auto* gitter = new QWidget(liste);
    QSizePolicy platz = gitter->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    gitter->setSizePolicy(platz);
    gitter->setAutoFillBackground(true);  // draws all of its place, as a grid does
    (new QVBoxLayout(liste))->addWidget(gitter);
    rahmen.resize(400, 300);
    rahmen.show();
    Abarbeiten();
    // the first request is laid out as always; the control keeps what it was laid out from
    gitter->hide();
    gitter->show();
    Abarbeiten();
    Anstriche anstriche;
    seiten->installEventFilter(&anstriche);

    gitter->hide();
    Abarbeiten();  // the control paints where the page child was
    anstriche.n = 0;
    gitter->show();
    Abarbeiten();
    EXPECT_EQ(anstriche.n, 0);

    const int hoehe = seiten->tabBar()->height();
    QFont gross = seiten->tabBar()->font();
    gross.setPointSize(gross.pointSize() * 3);
    seiten->tabBar()->setFont(gross);
    Abarbeiten();
    EXPECT_GT(seiten->tabBar()->height(), hoehe);
    EXPECT_GT(anstriche.n, 0);

    gitter->setMinimumSize(600, 500);
    Abarbeiten();
    EXPECT_GE(rahmen.minimumSizeHint().height(), 500);
}

// Setting what a panel or a picture shows already draws nothing again (a list
// reload sets the same colours and status pictures every time); a change does.
TEST(Anzeige, TheSameValueAgainDrawsNothing) {
    QWidget rahmen;
    auto* panel = new vcl::TPanel(&rahmen);
    auto* bild = new vcl::TImage(&rahmen);
    vcl::TImageList bilder;
    QPixmap rot(16, 16), blau(16, 16);
    rot.fill(Qt::red);
    blau.fill(Qt::blue);
    bilder.Add(rot);
    bilder.Add(blau);
    bild->setGeometry(0, 40, 16, 16);
    panel->setColor(vcl::clYellow);
    panel->setFontColor(vcl::clOlive);
    bild->setImage(&bilder, 0);
    rahmen.resize(200, 100);
    rahmen.show();
    Abarbeiten();
    Anstriche anstriche;
    panel->installEventFilter(&anstriche);
    bild->installEventFilter(&anstriche);

    panel->setColor(vcl::clYellow);
    panel->setFontColor(vcl::clOlive);
    bild->setImage(&bilder, 0);
    Abarbeiten();
    EXPECT_EQ(anstriche.n, 0);

    bild->setImage(&bilder, 1);
    panel->setColor(vcl::clRed);
    Abarbeiten();
    EXPECT_EQ(anstriche.n, 2);
    EXPECT_EQ(bild->Picture().cacheKey(), bilder.GetBitmap(1).cacheKey());
}

// A label shows its caption as given; one that names an access key shows it without
// the marker, "&&" as one '&'.
TEST(Label, ShowsDataWithEveryAmpersand) {
    const struct {
        const char* caption;
        bool taste;
        const char* gezeigt;
    } faelle[] = {
        {" Betrifft: Strom & Licht", false, " Betrifft: Strom & Licht"},
        {"&#321;ukasz", false, "&#321;ukasz"},
        {"a && b &", false, "a && b &"},
        {"Abb&ruch (ESC)", true, "Abbruch (ESC)"},
        {"A && B", true, "A & B"},
    };
    for (const auto& f : faelle) {
        vcl::TLabel l;
        l.setShowAccelChar(f.taste);
        l.setCaption(QString::fromUtf8(f.caption));
        EXPECT_EQ(l.text(), QString::fromUtf8(f.gezeigt)) << f.caption;
        EXPECT_EQ(l.Caption(), QString::fromUtf8(f.caption));
    }
    // switched after the caption was set
    vcl::TLabel l;
    l.setCaption("S&uchen");
    l.setShowAccelChar(true);
    EXPECT_EQ(l.text(), "Suchen");
}

// A click or a double click on a label or picture with a command of its own runs
// that command only, not also the one of the panel it lies on; a control without
// one leaves the click to its panel.
TEST(Klick, AControlWithItsOwnCommandKeepsTheClickFromItsPanel) {
    QWidget rahmen;
    auto* panel = new vcl::TPanel(&rahmen);
    panel->setGeometry(0, 0, 200, 60);
    auto* nummer = new vcl::TLabel(panel);
    nummer->setCaption("4711");
    nummer->setGeometry(10, 10, 60, 20);
    auto* ohne = new vcl::TLabel(panel);
    ohne->setCaption("ohne");
    ohne->setGeometry(100, 10, 60, 20);
    int panelKlicks = 0, nummerKlicks = 0, panelDoppel = 0, nummerDoppel = 0;
    panel->OnClick = [&](QObject*) { ++panelKlicks; };
    panel->OnDblClick = [&](QObject*) { ++panelDoppel; };
    nummer->OnClick = [&](QObject*) { ++nummerKlicks; };
    nummer->OnDblClick = [&](QObject*) { ++nummerDoppel; };
    rahmen.resize(200, 60);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));

    QTest::mouseClick(nummer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(nummerKlicks, 1);
    EXPECT_EQ(panelKlicks, 0);
    QTest::mouseDClick(nummer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(nummerDoppel, 1);
    EXPECT_EQ(panelDoppel, 0);
    EXPECT_EQ(panelKlicks, 0);

    QTest::mouseClick(ohne, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panelKlicks, 1);
}
