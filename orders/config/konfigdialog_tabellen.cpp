// The tables page of the configuration dialog: the three column layouts, the
// sort list the user rearranges by drag and drop, and storing its order into
// the main window's column order lists, which the grids follow at once.

#include "orders/config/konfigdialog_tabellen.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/gridfunktionen.h"
#include "common/sicherheit.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_listenseiten.h"
#include "orders/config/spaltenlayout.h"
#include "orders/orders/datenzeilen.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/sqltext.h"

namespace kortavel {

namespace tabellenseite {

// The checks run in order of weight: a disabled list greys out the titles, and an entry without a
// number stays black even in the "moved last" mode. iLast1 and iLast2 are 1-based while i is
// 0-based, so their reset value -1 matches no entry. For example, i = 4 with n = 5 gives green and
// n = 7 gives red.
int SortTitelFarbe(int i, int n, int iLast1, int iLast2, bool nurZuletzt, bool aktiv) {
    if (!aktiv) return vcl::clGray;
    if (n < 0) return vcl::clBlack;
    if (nurZuletzt) return (i + 1 == iLast1 || i + 1 == iLast2) ? vcl::clRed : vcl::clGreen;
    return n == i + 1 ? vcl::clGreen : vcl::clRed;
}

// Merges by field number, not by column position, so a field that has moved in the grid still
// finds its own width. With an empty stored record and "|40|60" as the current one, the result is
// "|40|60|": the padding keeps one element beyond the last field written, which yields the closing
// bar.
QString BreitenMischen(const QString& gespeichert, const QString& aktuell) {
    QStringList felder = gespeichert.split(u'|');
    const QStringList neu = aktuell.split(u'|');
    // both records start with "|": field n is element n
    if (felder.isEmpty()) felder << QString();
    // Element 0 is the text before the first bar and belongs to no field, so counting starts at 1.
    // An element that is empty or no number is passed over, which leaves the stored width of that
    // field in place.
    for (int n = 1; n < neu.size(); ++n) {
        bool zahl = false;
        neu[n].trimmed().toInt(&zahl);
        if (!zahl) continue;
        while (felder.size() <= n + 1) felder << QString();
        felder[n] = neu[n].trimmed();
    }
    return felder.join(u'|');
}

}  // namespace tabellenseite

namespace {

using namespace spaltenlayout;

// The Tag of this main window menu item carries the layout to be shown from TabellenZeigen to
// frm3_btnK_TabelleClick.
const QString kLayoutMenue = QStringLiteral("frm1_MenuKonfig_Tabelle");

// A sort entry's title starts this far in, after its number, and keeps this much
// room before the entry's right edge.
constexpr int kSortTitelLinks = 31;
constexpr int kSortRand = 6;
// The first three characters of an entry hold its number and are drawn apart from the title, so
// "012 Telefon" gives "Telefon". An entry of three characters or fewer gives an empty title.
QString SortTitel(const QString& eintrag) { return eintrag.mid(3).trimmed(); }

// The sort list: a drag source and target for its own entries only. Qt moves
// nothing by itself; the page's handlers decide what a drop does.
class SortListBox : public vcl::TListBox {
public:
    // Top-to-bottom flow with wrapping fills one column downwards before the next begins, so the
    // reading order of the entries equals their row order. The uniform item size fits the grid
    // raster that rasterSetzen sets for the whole list.
    explicit SortListBox(QWidget* parent) : vcl::TListBox(parent) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::CopyAction);
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        // a column is as wide as its longest title, whatever the page leaves for it
        auto neu = [this] { rasterSetzen(); };
        // Filling, removing, renaming and resetting each arrive as a different model signal. The
        // longest title can change with any of them, so they share one handler that measures
        // again.
        connect(model(), &QAbstractItemModel::rowsInserted, this, neu);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, neu);
        connect(model(), &QAbstractItemModel::dataChanged, this, neu);
        connect(model(), &QAbstractItemModel::modelReset, this, neu);
    }
    // The list's model goes with the widget base and says so on its way: by
    // then this part of the list is gone, and the raster must not be set.
    ~SortListBox() override { disconnect(model(), nullptr, this, nullptr); }

    // The page plugs its handlers in here. beimStart runs before the drag begins, darueber decides
    // whether a position is accepted, and beimAblegen gets the drop point in viewport coordinates,
    // the ones indexAt expects. An unset darueber refuses the drag; the other two are skipped when
    // unset.
    std::function<void()> beimStart;
    std::function<bool(QObject* quelle, int x, int y)> darueber;
    std::function<void(int x, int y)> beimAblegen;

    int spalten() const { return spalten_; }
    // The lower bound of 1 matters because rasterSetzen divides the viewport width by this number.
    void setSpalten(int n) {
        spalten_ = qMax(1, n);
        rasterSetzen();
    }

protected:
    void startDrag(Qt::DropActions) override {
        if (beimStart) beimStart();
        // a copy, so that the view never removes the dragged entry itself
        vcl::TListBox::startDrag(Qt::CopyAction);
    }
    void dragEnterEvent(QDragEnterEvent* e) override { annehmen(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { annehmen(e); }
    // The base class handler is not called, so Qt inserts no copy of the entry. Reordering is left
    // to beimAblegen, which rebuilds the list from its texts. The source is tested here again so
    // that a drop from another widget cannot reach that step.
    void dropEvent(QDropEvent* e) override {
        if (e->source() != this) {
            e->ignore();
            return;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        const QPoint p = e->position().toPoint();
        if (beimAblegen) beimAblegen(p.x(), p.y());
    }
    void resizeEvent(QResizeEvent* e) override {
        vcl::TListBox::resizeEvent(e);
        rasterSetzen();
    }

private:
    // Entering and moving share this answer, so the cursor shows the same decision at the edge of
    // the list as inside it. The action is forced to copy to match startDrag.
    void annehmen(QDropEvent* e) {
        const QPoint p = e->position().toPoint();
        if (darueber && darueber(e->source(), p.x(), p.y())) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
    }
    // For example, a viewport 600 wide with 5 columns gives a share of 120. If the longest title
    // measures 100, it needs 31 + 100 + 6 = 137, so every column becomes 137 wide and the five
    // take 685, more than the viewport shows at once.
    void rasterSetzen() {
        // the columns share the width; names longer than a share widen every column,
        // and the list scrolls sideways to the columns that no longer fit
        int breite = qMax(40, viewport()->width() / spalten_);
        const QFontMetrics fm = fontMetrics();
        for (int i = 0; i < count(); ++i)
            breite = qMax(breite, kSortTitelLinks + fm.horizontalAdvance(SortTitel(item(i)->text())) + kSortRand);
        const QSize raster(breite, fm.height() + 4);
        // Setting the grid size lays the list out again, and that can change the scroll bars and
        // lead back here through resizeEvent. Comparing first ends that circle as soon as the size
        // has settled.
        if (gridSize() != raster) setGridSize(raster);
    }
    int spalten_ = 5;
};

// Sort entries: the number in grey, the title in the colour of its state, a
// maroon line at the right edge of the entry.
class SortMaler : public QStyledItemDelegate {
public:
    // The list becomes the delegate's parent and deletes it; setItemDelegate does not take
    // ownership. The colour function is asked anew at each painting, so after a change of iLast1,
    // iLast2 or the colour option a viewport update is enough to show it.
    SortMaler(QListWidget* liste, std::function<int(int i, int n)> farbe)
        : QStyledItemDelegate(liste), liste_(liste), farbe_(std::move(farbe)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int n = SortNummer(text);
        const QRect r = option.rect;
        p->save();
        // The white ground covers the style's usual selection colour, so the title keeps its state
        // colour when selected and the red frame below marks the selection instead.
        p->fillRect(r, Qt::white);
        p->setPen(vcl::toQColor(vcl::clGray));
        // The number gets 28 pixels starting at offset 2 and so ends before kSortTitelLinks, where
        // the title begins.
        p->drawText(QRect(r.left() + 2, r.top(), 28, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text.left(3));
        p->setPen(vcl::toQColor(farbe_(index.row(), n)));
        p->drawText(QRect(r.left() + kSortTitelLinks, r.top(), r.width() - kSortTitelLinks - 2, r.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, SortTitel(text));
        p->setPen(vcl::toQColor(vcl::clMaroon));
        p->drawLine(r.right(), r.top(), r.right(), r.bottom());
        if (option.state.testFlag(QStyle::State_Selected)) {
            p->setPen(Qt::red);
            // A rectangle outline drawn with a thin pen reaches one pixel beyond its width and
            // height, hence the reduction by one on the right and at the bottom. Without it the
            // frame would spill into the neighbouring entries.
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
        (void)liste_;
    }

private:
    QListWidget* liste_;
    std::function<int(int, int)> farbe_;
};

// Layout entries: "%3.3d" of the index, two blanks, the trimmed label; the
// selected entry in a red frame. The item's text stays the whole layout entry.
class LayoutMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // paint and sizeHint both take the text from here, so the measured width fits what is drawn.
    // Row 1 begins with "001" and two blanks, followed by field 1 of the entry; field 2, the
    // column order, stays out of sight.
    static QString Text(const QModelIndex& index) {
        const QString eintrag = index.data(Qt::DisplayRole).toString();
        return QString::asprintf("%3.3d", index.row()) + "  " + common::DateiPipe(common::kPipeLesen, 1, eintrag).trimmed();
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, Qt::white);
        p->setPen(Qt::black);
        p->drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, Text(index));
        if (option.state.testFlag(QStyle::State_Selected)) {
            p->setPen(Qt::red);
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    // the width of the text drawn, not of the whole entry behind it
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The 8 pixels cover the margins of 4 on the left and 2 on the right that paint leaves.
        // frm3_btnK_TabelleClick sizes the layout list from this width.
        return {option.fontMetrics.horizontalAdvance(Text(index)) + 8, s.height() + 4};
    }
};

// Returns a pointer to the main window's own string, so writing through it changes the order the
// grids work with. It is null without a main window and for a layout outside the three, such as
// the -1 of TabellenLayout; callers test for that before using it.
QString* LayoutMitglied(int layout) {
    if (!Form1) return nullptr;
    switch (layout) {
    case kAdressen: return &Form1->zFeldAdresse;
    case kAuftragListe: return &Form1->zFeldAuftrL;
    case kAuftragDaten: return &Form1->zFeldAuftrD;
    default: return nullptr;
    }
}

}  // namespace

void TForm3::TabellenSeiteAnlegen() {
    frm3_tabK_Tabellen = new vcl::TTabSheet(frm3_tabK_Konfig, QStringLiteral("Tabellen"));
    frm3_tabK_Tabellen->setName(QStringLiteral("frm3_tabK_Tabellen"));
    QWidget* seite = frm3_tabK_Tabellen;
    auto name = [](auto* c, const char* n) {
        c->setName(QString::fromLatin1(n));
        return c;
    };
    // Creates an image button and ties its click to the given member function, so that the images
    // differ just in name, symbol, hint and handler.
    auto bild = [&](const char* n, QStyle::StandardPixmap symbol, const QString& hint, void (TForm3::*h)(QObject*)) {
        auto* img = common::SeitenBild(seite, n, symbol, hint);
        img->OnClick = vcl::method(this, h);
        return img;
    };

    frm3_lbK_Tabelle_Liste = name(new vcl::TListBox(seite), "frm3_lbK_Tabelle_Liste");
    frm3_lbK_Tabelle_Liste->setItemDelegate(new LayoutMaler(frm3_lbK_Tabelle_Liste));
    // as wide as its labels; the sort list takes the rest of the page
    frm3_lbK_Tabelle_Liste->setMinimumWidth(260);
    frm3_lbK_Tabelle_Liste->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    frm3_lbK_Tabelle_Liste->OnClick = vcl::method(this, &TForm3::frm3_lbK_Tabelle_ListeClick);
    // a layout chosen with the keys shows its own entries too, so that storing never
    // writes one layout's entries into another
    QObject::connect(frm3_lbK_Tabelle_Liste, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_tabelleFuellen) frm3_lbK_Tabelle_ListeClick(frm3_lbK_Tabelle_Liste);
    });

    auto* sort = new SortListBox(seite);
    frm3_lbK_Tabelle_Sort = name(sort, "frm3_lbK_Tabelle_Sort");
    // The enabled state is read from the list member at painting time, so the member has to be set
    // before the delegate can be used, as the lines above do.
    sort->setItemDelegate(new SortMaler(sort, [this](int i, int n) {
        return tabellenseite::SortTitelFarbe(i, n, iLast1, iLast2, oSortFarbe, frm3_lbK_Tabelle_Sort->isEnabled());
    }));
    sort->beimStart = [this] { frm3_lbK_Tabelle_SortStartDrag(frm3_lbK_Tabelle_Sort); };
    sort->darueber = [this](QObject* quelle, int x, int y) {
        bool annehmen = false;
        frm3_lbK_Tabelle_SortDragOver(frm3_lbK_Tabelle_Sort, quelle, x, y, annehmen);
        return annehmen;
    };
    // Sender and target are the same list, because dropEvent has already turned away other
    // sources.
    sort->beimAblegen = [this](int x, int y) {
        frm3_lbK_Tabelle_SortEndDrag(frm3_lbK_Tabelle_Sort, frm3_lbK_Tabelle_Sort, x, y);
    };
    sort->setSpalten(iSortSpalten);

    // This button exists before the page is built and is moved onto it here. Qt hides a widget
    // when its parent changes, so the show() further down is needed.
    frm3_btnK_Tabelle->setParent(seite);
    frm3_btnK_Tabelle->setCaption(QStringLiteral("Aktualisieren/Undo"));
    frm3_btnK_Tabelle->OnClick = vcl::method(this, &TForm3::frm3_btnK_TabelleClick);
    frm3_btnK_Tabelle->show();
    frm3_btnK_Tabelle_OK = name(new vcl::TButton(seite), "frm3_btnK_Tabelle_OK");
    frm3_btnK_Tabelle_OK->setCaption(QStringLiteral("&Eintragen"));
    frm3_btnK_Tabelle_OK->OnClick = vcl::method(this, &TForm3::frm3_btnK_Tabelle_OKClick);
    frm3_btnK_Tabelle_Standard = name(new vcl::TButton(seite), "frm3_btnK_Tabelle_Standard");
    frm3_btnK_Tabelle_Standard->setCaption(QStringLiteral("&Standard"));
    frm3_btnK_Tabelle_Standard->OnClick = vcl::method(this, &TForm3::frm3_btnK_Tabelle_StandardClick);

    frm3_lblK_iLast1 = name(new vcl::TLabel(seite), "frm3_lblK_iLast1");
    frm3_lblK_iLast2 = name(new vcl::TLabel(seite), "frm3_lblK_iLast2");
    frm3_lblK_iLast1->setCaption(QStringLiteral("iLast1: -1"));
    frm3_lblK_iLast2->setCaption(QStringLiteral("iLast2: -1"));
    // debug aids: the debug command shows them
    frm3_lblK_iLast1->setVisible(KonfigDebug());
    frm3_lblK_iLast2->setVisible(KonfigDebug());

    frm3_imgK_Tabelle_Opt1 = bild("frm3_imgK_Tabelle_Opt1", QStyle::SP_FileDialogDetailedView,
                                  QStringLiteral("Listenoptionen"), &TForm3::frm3_imgK_Tabelle_Opt1Click);
    frm3_imgK_Tabelle_DB = bild("frm3_imgK_Tabelle_DB", QStyle::SP_DriveNetIcon,
                                QStringLiteral("Felderverwaltung in Datenbank"), &TForm3::frm3_imgK_Tabelle_DBClick);

    frm3_panK_Optionen = name(new vcl::TPanel(seite), "frm3_panK_Optionen");
    auto* optionen = new QVBoxLayout(frm3_panK_Optionen);
    auto* spaltenText = new vcl::TLabel(frm3_panK_Optionen);
    spaltenText->setCaption(QStringLiteral("Anzahl sichtbare Spalten:"));
    frm3_cbK_Tabelle_Spalten = name(new vcl::TComboBox(frm3_panK_Optionen, vcl::csDropDownList), "frm3_cbK_Tabelle_Spalten");
    frm3_cbK_Tabelle_Spalten->setItems({"3", "4", "5", "6", "7", "8", "9", "10", "15"});
    frm3_cbK_Tabelle_Spalten->OnChange = vcl::method(this, &TForm3::frm3_cbK_Tabelle_SpaltenChange);
    frm3_chkK_Tabelle_Opt1 = name(new vcl::TCheckListBox(frm3_panK_Optionen), "frm3_chkK_Tabelle_Opt1");
    // Entry 0 is a heading, so the three options sit at indexes 1 to 3.
    // frm3_chkK_Tabelle_Opt1ClickCheck relies on these positions; a new option in between would
    // shift them.
    frm3_chkK_Tabelle_Opt1->setItems({QStringLiteral("     Optionen:"),
                                      QStringLiteral("Einträge tauschen (sonst verschieben)"),
                                      QStringLiteral("Nur zuletzt verschobene Einträge einfärben"),
                                      QStringLiteral("Originalspaltenbreiten nach Tauschen einsetzen")});
    frm3_chkK_Tabelle_Opt1->setHeader(0, true);
    frm3_chkK_Tabelle_Opt1->setFixedHeight(90);
    frm3_chkK_Tabelle_Opt1->OnClickCheck = vcl::method(this, &TForm3::frm3_chkK_Tabelle_Opt1ClickCheck);
    optionen->addWidget(spaltenText);
    optionen->addWidget(frm3_cbK_Tabelle_Spalten);
    optionen->addWidget(frm3_chkK_Tabelle_Opt1);
    frm3_panK_Optionen->setVisible(false);

    auto* rechts = new QVBoxLayout;
    auto* bilder = new QHBoxLayout;
    bilder->addWidget(frm3_imgK_Tabelle_Opt1);
    bilder->addWidget(frm3_imgK_Tabelle_DB);
    bilder->addStretch(1);
    rechts->addLayout(bilder);
    rechts->addWidget(frm3_panK_Optionen);
    rechts->addStretch(1);
    rechts->addWidget(frm3_lblK_iLast1);
    rechts->addWidget(frm3_lblK_iLast2);
    rechts->addWidget(frm3_btnK_Tabelle);
    rechts->addWidget(frm3_btnK_Tabelle_Standard);
    rechts->addWidget(frm3_btnK_Tabelle_OK);

    auto* raster = new QGridLayout(seite);
    raster->addWidget(frm3_lbK_Tabelle_Liste, 0, 0);
    raster->addWidget(frm3_lbK_Tabelle_Sort, 0, 1);
    raster->addLayout(rechts, 0, 2);
    // Extra width goes to column 1, the sort list, while the layout list keeps its fixed width.
    raster->setColumnStretch(1, 1);
}

// Leaves the layout number in the menu item's Tag before the page is shown. frm3_btnK_TabelleClick
// takes it from there and selects that row when its own Tag is 998 or 999; without the menu item
// it falls back to layout 0.
void TForm3::TabellenZeigen(int layout) {
    if (!Form1) return;
    if (auto* m = Form1->findComponent<vcl::TMenuItem>(kLayoutMenue)) m->Tag = layout;
    SeiteZeigen(4, 0);
}

// The row number serves as the layout number, which holds because frm3_btnK_TabelleClick adds the
// layouts in ascending order. With no selection, or a row beyond the three layouts, the result is
// -1, and LayoutMitglied turns that into null.
int TForm3::TabellenLayout() const {
    const int l = frm3_lbK_Tabelle_Liste->ItemIndex();
    return l >= kAdressen && l <= kAuftragDaten && l < frm3_lbK_Tabelle_Liste->Count() ? l : -1;
}

// iSortSpalten keeps the number as given, while the list itself works with at least 1. The cast
// relies on TabellenSeiteAnlegen having created the sort list as a SortListBox.
void TForm3::SortSpaltenSetzen(int n) {
    iSortSpalten = n;
    static_cast<SortListBox*>(frm3_lbK_Tabelle_Sort)->setSpalten(n);
}

// The button's Tag selects the work: 998 rebuilds the layout list and selects a row, 999 just
// selects the row, and another value keeps both. After that the sort list is filled again from the
// stored order, so drags not yet stored are dropped; this is what makes the button an undo.
void TForm3::frm3_btnK_TabelleClick(QObject* Sender) {
    (void)Sender;
    try {
        frm3_panK_Optionen->setVisible(false);
        const int t = frm3_btnK_Tabelle->takeTag();
        auto* menue = Form1 ? Form1->findComponent<vcl::TMenuItem>(kLayoutMenue) : nullptr;
        // The menu item's Tag is taken in every mode, also when the layout is not used below, so
        // an old request does not wait for a later refresh.
        const int layout = menue ? menue->takeTag() : 0;
        m_tabelleFuellen = true;
        if (t == 998) {
            frm3_lbK_Tabelle_Liste->Clear();
            for (int l = kAdressen; l <= kAuftragDaten; ++l) {
                const QString* mitglied = LayoutMitglied(l);
                frm3_lbK_Tabelle_Liste->Add(LayoutEintrag(l, mitglied ? *mitglied : QString()));
            }
            QListWidget* liste = frm3_lbK_Tabelle_Liste;
            // Measured with the LayoutMaler delegate: the widest label plus the frame on both
            // sides and 4 pixels of room, but not below 260.
            liste->setFixedWidth(qMax(260, liste->sizeHintForColumn(0) + 2 * liste->frameWidth() + 4));
        }
        if (t == 998 || t == 999) {
            if (layout >= 0 && layout < frm3_lbK_Tabelle_Liste->Count()) frm3_lbK_Tabelle_Liste->setItemIndex(layout);
            if (KonfigDebug()) vcl::MsgBox("Index übergeben: " + QString::number(layout), kKonfigInfo, vcl::mbOK);
        }
        // The flag is cleared before the sort list is filled, and again in the catch branch. If it
        // stayed set after an exception, choosing a layout with the keys would no longer refresh
        // the entries.
        m_tabelleFuellen = false;
        // The marks name positions in the list as it was arranged until now. Once the entries are
        // rebuilt they would colour the wrong ones.
        iLast1 = iLast2 = -1;
        frm3_lblK_iLast1->setCaption(QStringLiteral("iLast1: -1"));
        frm3_lblK_iLast2->setCaption(QStringLiteral("iLast2: -1"));

        const int l = TabellenLayout();
        // the grid being arranged is seen behind the dialog
        if (Form1 && frm3_tabK_Konfig->ActivePage() == frm3_tabK_Tabellen && isVisible()) {
            if (l == kAuftragListe) Form1->frm1_tabReiter->setActivePage(Form1->frm1_tabListe);
            if (l == kAuftragDaten) Form1->frm1_tabReiter->setActivePage(Form1->frm1_tabAuftrag);
        }
        if (l < 0) return;

        int anzahl = 0;
        QString titel;
        // For example, a header cell "x|Nr|Name" becomes "||Nr|Name": Nr was field 1 in the cell
        // and is field 2 for the sort list, and Name moves from 2 to 3.
        if (l == kAdressen) {
            anzahl = frm3_grdK_AdrListe->ColCount();
            // the address list shows field n under the title of field n - 1 (field 1 is
            // the row-number column), so the entries are labelled the same way; what
            // stands before the titles' first bar is the layout row's identifier, no title
            titel = "||" + frm3_grdK_AdrListe->Cells(0, 0).section(u'|', 1, -1);
        } else if (Form1) {
            // The order list works with a fixed 30 fields. The order data layout arranges rows, so
            // its count is the row count of the grid. Both take their titles from zTAuftrag.
            anzahl = l == kAuftragListe ? 30 : Form1->frm1_grd2_Auftrag->RowCount();
            titel = Form1->zTAuftrag;
        }
        const QString reihenfolge =
            PipeForm(common::DateiPipe(common::kPipeLesen, 2, frm3_lbK_Tabelle_Liste->Item(l)));
        frm3_lbK_Tabelle_Sort->setItems(SortListe(l, reihenfolge, anzahl, titel));
        SeiteAktualisiert(frm3_tabK_Tabellen);
    } catch (const std::exception& e) {
        m_tabelleFuellen = false;
        Fehler("frm3_btnK_TabelleClick", e);
    }
}

// Selecting a layout runs the plain refresh, with Tag 0, so the layout list stays as it is and the
// sort list alone changes. The hint shows the whole entry, including the order that LayoutMaler
// does not draw.
void TForm3::frm3_lbK_Tabelle_ListeClick(QObject* Sender) {
    (void)Sender;
    try {
        const int l = frm3_lbK_Tabelle_Liste->ItemIndex();
        if (l >= 0) frm3_lbK_Tabelle_Liste->setHint(frm3_lbK_Tabelle_Liste->Item(l));
        frm3_btnK_Tabelle->Tag = 0;
        frm3_btnK_TabelleClick(frm3_lbK_Tabelle_Liste);
    } catch (const std::exception& e) {
        Fehler("frm3_lbK_Tabelle_ListeClick", e);
    }
}

// Storing goes through three places in turn: the layout entry in the list, the main window's order
// string, and then the grids. Tag 1 asks for the standard order of the layout; otherwise the order
// is read from the entries as they now stand.
void TForm3::frm3_btnK_Tabelle_OKClick(QObject* Sender) {
    (void)Sender;
    try {
        frm3_panK_Optionen->setVisible(false);
        // the mode is taken first: a refused standard store must not leave Tag 1 for the next store
        const int t = frm3_btnK_Tabelle_OK->takeTag();
        if (!common::Sicherheit(1, tabellenseite::kRecht)) return;
        const int l = TabellenLayout();
        QString* mitglied = LayoutMitglied(l);
        // Ends here when no valid layout is selected or there is no main window, so the lines
        // below can use both the pointer and Form1.
        if (!mitglied) return;
        const int anzahl = frm3_lbK_Tabelle_Sort->Count();
        const QString komma =
            t == 1 ? StandardReihenfolge(l, anzahl) : Reihenfolge(l, frm3_lbK_Tabelle_Sort->Items());

        // A copy taken before the string is overwritten. TabellenBreiten needs the former order to
        // tell which field each current grid column belongs to.
        const QString alteFolge = *mitglied;
        // Replaces field 2 alone, so the label in field 1 survives. The later refresh reads the
        // order from this entry, not from the main window.
        const QString eintrag = common::DateiPipe(common::kPipeErsetzen, 2, frm3_lbK_Tabelle_Liste->Item(l), komma);
        frm3_lbK_Tabelle_Liste->setItem(l, eintrag);
        *mitglied = PipeForm(komma);
        if (KonfigDebug())
            vcl::MsgBox("Tabelle Index iInd: " + QString::number(l) + "\r\r" + "Tabellen zSort neu:\r" + *mitglied +
                            "\r\r" + "zData:\r" + eintrag,
                        kKonfigInfo, vcl::mbOK);
        if (l == kAuftragDaten) {
            oSortBreite = false;
            // This layout moves rows instead of columns, so there are no widths to carry over and
            // the method ends after the rows are shown in the new order.
            DatenZeilenZeigen(Form1->frm1_grd2_Auftrag, Form1->zFeldAuftrD);
            Form1->frm1_grd2_Auftrag->viewport()->update();
            return;
        }
        TabellenBreiten(l, alteFolge);
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Tabelle_OKClick", e);
    }
}

// After a new order of layout 0 or 1: every field keeps the width it had, then,
// when asked for and connected, the widths row of table felder is applied again.
void TForm3::TabellenBreiten(int layout, const QString& alteFolge) {
    // The record of widths and the order string belong to the main window and are changed in
    // place. The order list has two grids, which share one record; the first in the list is the
    // one the widths are read from.
    QString* breiten = layout == kAdressen ? &Form1->zBAdressen : &Form1->zBAuftrag;
    QString* folge = LayoutMitglied(layout);
    QList<vcl::TStringGrid*> gitter;
    if (layout == kAdressen) gitter << frm3_grdK_AdrListe;
    else gitter << Form1->frm1_grd1_Liste << Form1->frm1_grd8_Liste;

    // the widths as the grid shows them now, read under the order it had
    const QString neueFolge = *folge;
    *folge = alteFolge;
    *breiten = tabellenseite::BreitenMischen(*breiten, common::FeldDaten(21, 0, "", "", "", gitter.first()));
    *folge = neueFolge;
    // Writes the merged record back under the new order. A field that was 150 wide in column 3 and
    // now stands in column 1 makes column 1 150 wide.
    for (vcl::TStringGrid* g : gitter) common::FeldDaten(11, 0, QString(), *breiten, QString(), g);

    // The widths in the database are applied on top of the carried ones, so without the option or
    // a connection the step above remains the final result.
    if (oSortBreite && DatenbankVerbunden()) {
        const QString name = layout == kAdressen ? QStringLiteral("Adressen_Breite") : QStringLiteral("Auftrag_Breite");
        // The main window's quote character is used for the identifiers, with the backtick when
        // none is set.
        const QString q = Form1->zHochkomma.isEmpty() ? QStringLiteral("`") : Form1->zHochkomma;
        const QString zeile = common::DB_TabelleLesen(
            55, 0,
            "SELECT * FROM " + vcl::SqlIdent("felder", q) + " WHERE " + vcl::SqlIdent("Bezeichnung", q) + "=" +
                vcl::SqlValue(Form1->lzBank, name) + " LIMIT 1",
            "|", Form1->frm1_rtf1_Status);
        if (KonfigDebug())
            vcl::MsgBox("zTable: felder\rzFeld: " + name + "\r\rBreiten aus DB zData:\r" + zeile, kKonfigInfo,
                        vcl::mbOK);
        // A read error or an empty row leaves the carried widths standing. After a successful read
        // the record is collected from the first grid once more, so that it agrees with the widths
        // just set.
        if (!common::IstLeseFehler(zeile) && !zeile.trimmed().isEmpty()) {
            for (vcl::TStringGrid* g : gitter) {
                QList<int> aktuell;
                for (int i = 0; i < g->ColCount(); ++i) aktuell << g->ColWidths(i);
                // The stored row goes by field, the grid by column, so the new order is needed to
                // translate between them. The grid's present widths are handed in along with it.
                const QList<int> neu = spaltenlayout::Breiten(zeile.trimmed(), neueFolge, aktuell);
                for (int i = 0; i < neu.size(); ++i) g->setColWidth(i, neu[i]);
            }
            *breiten = tabellenseite::BreitenMischen(*breiten, common::FeldDaten(21, 0, "", "", "", gitter.first()));
        }
    }
    for (vcl::TStringGrid* g : gitter) g->viewport()->update();
}

// Runs three steps through the two other handlers: store the standard order, fill the sort list
// again from what was stored, then store the order that the refilled list shows. The Tags choose
// the mode of each step and have to be set directly before the call that takes them.
void TForm3::frm3_btnK_Tabelle_StandardClick(QObject* Sender) {
    (void)Sender;
    try {
        const int l = TabellenLayout();
        if (l < 0) {
            vcl::MsgBox(QStringLiteral("Markieren Sie bitte erst links einen gültigen Eintrag."), kKonfigInfo,
                        vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        const QString label = common::DateiPipe(common::kPipeLesen, 1, frm3_lbK_Tabelle_Liste->Item(l)).trimmed();
        // The second button, No, is preselected, and any answer other than Yes ends the method
        // before something is changed.
        if (vcl::MsgBox("Wollen Sie wirklich die Tabelle >" + label +
                            "< auf Standardformatierung (Spalten 1,2,3,4...) zurücksetzen?",
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) !=
            vcl::idYes)
            return;
        frm3_btnK_Tabelle_OK->Tag = 1;
        frm3_btnK_Tabelle_OKClick(frm3_btnK_Tabelle_Standard);
        // Lets pending paint and input events run between the steps, so the grids can show the new
        // order before the list is refilled.
        vcl::ProcessMessages();
        frm3_btnK_Tabelle->Tag = 0;
        frm3_btnK_TabelleClick(frm3_btnK_Tabelle_Standard);
        vcl::ProcessMessages();
        frm3_btnK_Tabelle_OK->Tag = 0;
        frm3_btnK_Tabelle_OKClick(frm3_btnK_Tabelle_Standard);
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Tabelle_StandardClick", e);
    }
}

// A missing right does not stop the drag: the entries can be rearranged in the list, but
// frm3_btnK_Tabelle_OKClick tests the same right and refuses to store them. Tag 1 tells the timer
// what is to be reported.
void TForm3::frm3_lbK_Tabelle_SortStartDrag(QObject* Sender) {
    (void)Sender;
    try {
        if (common::Sicherheit(0, tabellenseite::kRecht)) {
            if (KonfigDebug())
                setWindowTitle("Starte Drag von Position iPos: " + QString::number(frm3_lbK_Tabelle_Sort->ItemIndex()));
            return;
        }
        // said once the drag is over, by the start timer; the drag itself goes on
        frm3_tmrStart->Tag = 1;
        frm3_tmrStart->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("frm3_lbK_Tabelle_SortStartDrag", e);
    }
}

// Any point inside the list is accepted, including the empty space after the last entry, which
// frm3_lbK_Tabelle_SortEndDrag takes as a position of its own.
void TForm3::frm3_lbK_Tabelle_SortDragOver(QObject* Sender, QObject* Source, int X, int Y, bool& Accept) {
    (void)X, (void)Y;
    Accept = Source != nullptr && Source == Sender;
}

void TForm3::frm3_lbK_Tabelle_SortEndDrag(QObject* Sender, QObject* Target, int X, int Y) {
    (void)Sender, (void)Target;
    try {
        const int von = frm3_lbK_Tabelle_Sort->ItemIndex();
        const QModelIndex ziel = frm3_lbK_Tabelle_Sort->indexAt(QPoint(X, Y));
        // A drop beside the entries counts as one past the last row. In a list of 12 entries, rows
        // 0 to 11, that is 12.
        const int nach = ziel.isValid() ? ziel.row() : frm3_lbK_Tabelle_Sort->Count();
        if (KonfigDebug())
            setWindowTitle("Beende Drag auf X/Y: " + QString::number(X) + "/" + QString::number(Y) +
                           " von Index iInd: " + QString::number(von) + " auf Index iNeu: " + QString::number(nach));
        QStringList eintraege = frm3_lbK_Tabelle_Sort->Items();
        // Works on a copy of the entries and updates iLast1 and iLast2 by reference. When it
        // returns false the shown list is left as it is.
        if (!Ablegen(eintraege, von, nach, oSortSwap, iLast1, iLast2)) return;
        frm3_lbK_Tabelle_Sort->setItems(eintraege);
        frm3_lbK_Tabelle_Sort->setItemIndex(nach);
        frm3_lblK_iLast1->setCaption("iLast1: " + QString::number(iLast1));
        frm3_lblK_iLast2->setCaption("iLast2: " + QString::number(iLast2));
        // The colours of entries that did not move can change as well, because the positions moved
        // last are new, so the whole viewport is painted again.
        frm3_lbK_Tabelle_Sort->viewport()->update();
    } catch (const std::exception& e) {
        Fehler("frm3_lbK_Tabelle_SortEndDrag", e);
    }
}

void TForm3::frm3_cbK_Tabelle_SpaltenChange(QObject* Sender) {
    (void)Sender;
    try {
        bool zahl = false;
        const int n = frm3_cbK_Tabelle_Spalten->Text().trimmed().toInt(&zahl);
        // Text that is no number gives a single column; TabellenSchliessen raises such a value to
        // 3 again.
        SortSpaltenSetzen(zahl ? n : 1);
    } catch (const std::exception& e) {
        Fehler("frm3_cbK_Tabelle_SpaltenChange", e);
    }
}

void TForm3::frm3_chkK_Tabelle_Opt1ClickCheck(QObject* Sender) {
    (void)Sender;
    try {
        vcl::TCheckListBox* c = frm3_chkK_Tabelle_Opt1;
        // The handler works in both directions. With Tag 99, set by TabellenSeiteZeigen, it copies
        // the options into the boxes and returns; otherwise it copies the boxes into the options
        // and repaints the list, since the colour option changes its look.
        if (c->takeTag() == 99) {
            c->setHeader(0, true);
            c->setChecked(1, oSortSwap);
            c->setChecked(2, oSortFarbe);
            c->setChecked(3, oSortBreite);
            return;
        }
        oSortSwap = c->Checked(1);
        oSortFarbe = c->Checked(2);
        oSortBreite = c->Checked(3);
        frm3_lbK_Tabelle_Sort->viewport()->update();
    } catch (const std::exception& e) {
        Fehler("frm3_chkK_Tabelle_Opt1ClickCheck", e);
    }
}

void TForm3::frm3_imgK_Tabelle_Opt1Click(QObject* Sender) {
    (void)Sender;
    frm3_panK_Optionen->setVisible(!frm3_panK_Optionen->Visible());
}

void TForm3::frm3_imgK_Tabelle_DBClick(QObject* Sender) {
    (void)Sender;
    try {
        // the main window's field administration starts the database editor on table felder
        auto* felder = Form1 ? Form1->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_Felder")) : nullptr;
        // The menu item's enabled state decides here too, so the image cannot open what the menu
        // refuses.
        if (felder && felder->isEnabled()) felder->Click();
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Tabelle_DBClick", e);
    }
}

// Fills the members alone. The check boxes follow in TabellenSeiteZeigen, and the column choice
// and the list in TabellenStartJob. Missing keys give 5 columns, moving instead of swapping, and
// both other options on.
void TForm3::TabellenEinstellungenLesen(const vcl::TIniFile& ini) {
    const QString k = QStringLiteral("Konfig");
    iSortSpalten = ini.ReadInteger(k, QStringLiteral("SortSpalten"), 5);
    oSortSwap = ini.ReadBool(k, QStringLiteral("SortSwap"), false);
    oSortFarbe = ini.ReadBool(k, QStringLiteral("SortFarbe"), true);
    oSortBreite = ini.ReadBool(k, QStringLiteral("SortBreite"), true);
}

void TForm3::TabellenSeiteZeigen() {
    frm3_panK_Optionen->setVisible(false);
    frm3_chkK_Tabelle_Opt1->Tag = 99;
    frm3_chkK_Tabelle_Opt1ClickCheck(nullptr);
    // the field administration image works only where the main window's command does
    auto* felder = Form1 ? Form1->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_Felder")) : nullptr;
    frm3_imgK_Tabelle_DB->setVisible(felder && felder->isEnabled());
}

void TForm3::TabellenSchliessen() {
    // 3 is the smallest number in the choice box, so a smaller value, such as the 1 used for
    // unreadable text, does not outlast the closing of the page.
    if (iSortSpalten < 3) SortSpaltenSetzen(3);
    iLast1 = iLast2 = -1;
}

// Section and key names have to match those in TabellenEinstellungenLesen, or a setting falls back
// to its default at the next reading.
void TForm3::TabellenEinstellungenSchreiben(vcl::TIniFile& ini) {
    const QString k = QStringLiteral("Konfig");
    ini.WriteInteger(k, QStringLiteral("SortSpalten"), iSortSpalten);
    ini.WriteBool(k, QStringLiteral("SortSwap"), oSortSwap);
    ini.WriteBool(k, QStringLiteral("SortFarbe"), oSortFarbe);
    ini.WriteBool(k, QStringLiteral("SortBreite"), oSortBreite);
}

// A number that is not among the choices, such as 12, selects the first choice. The list itself is
// set from iSortSpalten afterwards.
void TForm3::TabellenStartJob() {
    int i = frm3_cbK_Tabelle_Spalten->IndexOf(QString::number(iSortSpalten));
    frm3_cbK_Tabelle_Spalten->setItemIndex(i < 0 ? 0 : i);
    SortSpaltenSetzen(iSortSpalten);
    // The first run fills the layout list and selects the row left in the menu item's Tag, or row
    // 0. The second run, with Tag 0, keeps that selection and loads the entries once more.
    frm3_btnK_Tabelle->Tag = 998;
    frm3_btnK_TabelleClick(nullptr);
    frm3_btnK_Tabelle->Tag = 0;
    frm3_btnK_TabelleClick(nullptr);
}

// Called for the effect of the check; its result is not needed, since nothing is stored here.
void TForm3::TabellenRechtMelden() { common::Sicherheit(1, tabellenseite::kRecht); }

}  // namespace kortavel
