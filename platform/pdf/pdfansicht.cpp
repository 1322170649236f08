/*
 * Shows PDF documents in windows of their own, at most one for each absolute path, with paging,
 * zoom and a text search. PdfAnzeigen looks the path up in a table of weak pointers, builds the
 * window on a miss, ties it to the running modal dialog and only then shows it and jumps to the
 * page. PdfFensterStelle works out the place beside or over that dialog from plain rectangles.
 * Pages count from 0 in the viewer and the search, but from 1 in the page box and in PdfAnzeigen's
 * argument.
 */
#include "platform/pdf/pdfansicht.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace vcl {

namespace {

// Starts without a parent and owns itself: closing deletes it. While a modal dialog holds it, it
// is that dialog's child and watches the dialog through an event filter.
class PdfFensterImpl : public QWidget {
public:
    explicit PdfFensterImpl(const QString& datei) {
        setObjectName(QStringLiteral("PdfAnsicht"));
        // Closing destroys the object, which clears the QPointer in Fenster(), so the next
        // PdfAnzeigen for the path builds a new window.
        setAttribute(Qt::WA_DeleteOnClose);
        // an open manual does not keep the program running once its main window closed
        setAttribute(Qt::WA_QuitOnClose, false);
        setWindowTitle(QFileInfo(datei).fileName());
        dok_ = new QPdfDocument(this);
        // Loaded before the controls are built, because the page box and its label read the page
        // count. A failed load still leaves a complete window, which PdfAnzeigen tests with
        // gueltig() and deletes.
        dok_->load(datei);

        view_ = new QPdfView(this);
        view_->setObjectName(QStringLiteral("pdf_Ansicht"));
        view_->setDocument(dok_);
        view_->setPageMode(QPdfView::PageMode::MultiPage);
        view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);

        auto* zurueck = knopf(QStringLiteral("pdf_btnZurueck"), QStringLiteral("<"), QStringLiteral("Vorherige Seite"));
        seite_ = new QSpinBox(this);
        seite_->setObjectName(QStringLiteral("pdf_spnSeite"));
        // A document that failed to load has 0 pages; qMax keeps the range at 1 to 1 rather than 1
        // to 0.
        seite_->setRange(1, qMax(1, dok_->pageCount()));
        seite_->setToolTip(QStringLiteral("Seite"));
        auto* anzahl = new QLabel(QStringLiteral("von %1").arg(dok_->pageCount()), this);
        auto* vor = knopf(QStringLiteral("pdf_btnVor"), QStringLiteral(">"), QStringLiteral("Nächste Seite"));
        auto* kleiner = knopf(QStringLiteral("pdf_btnKleiner"), QStringLiteral("-"), QStringLiteral("Verkleinern"));
        auto* breite = knopf(QStringLiteral("pdf_btnBreite"), QStringLiteral("Seitenbreite"), QStringLiteral("Seitenbreite"));
        auto* groesser = knopf(QStringLiteral("pdf_btnGroesser"), QStringLiteral("+"), QStringLiteral("Vergrößern"));
        suche_ = new QLineEdit(this);
        suche_->setObjectName(QStringLiteral("pdf_edSuche"));
        suche_->setPlaceholderText(QStringLiteral("Suchen"));
        suche_->setClearButtonEnabled(true);
        auto* weiter = knopf(QStringLiteral("pdf_btnWeiter"), QStringLiteral("Weiter..."), QStringLiteral("Nächste Fundstelle (F3)"));
        treffer_ = new QLabel(this);
        treffer_->setObjectName(QStringLiteral("pdf_lblTreffer"));

        auto* leiste = new QHBoxLayout;
        // The list mixes button, spin box and label pointers; the casts give its elements the one
        // type the loop needs.
        for (QWidget* w : {static_cast<QWidget*>(zurueck), static_cast<QWidget*>(seite_), static_cast<QWidget*>(anzahl),
                           static_cast<QWidget*>(vor), static_cast<QWidget*>(kleiner), static_cast<QWidget*>(breite),
                           static_cast<QWidget*>(groesser)})
            leiste->addWidget(w);
        leiste->addStretch();
        leiste->addWidget(suche_, 1);
        leiste->addWidget(weiter);
        leiste->addWidget(treffer_);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(4, 4, 4, 4);
        v->addLayout(leiste);
        v->addWidget(view_, 1);

        QPdfPageNavigator* nav = view_->pageNavigator();
        connect(nav, &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
            // The view is already on this page. Blocking the box's signal keeps the update from
            // coming back as a jump, which would move a reader in mid-scroll to the top of the
            // page.
            const QSignalBlocker halt(seite_);
            seite_->setValue(page + 1);
        });
        connect(seite_, &QSpinBox::valueChanged, this, [this](int s) {
            if (s - 1 != view_->pageNavigator()->currentPage()) springen(s - 1);
        });
        // No check for the first or last page is needed here or below: springen clamps, so going
        // back from page 0 asks for -1 and stays on 0.
        connect(zurueck, &QToolButton::clicked, this, [this] { springen(view_->pageNavigator()->currentPage() - 1); });
        connect(vor, &QToolButton::clicked, this, [this] { springen(view_->pageNavigator()->currentPage() + 1); });
        connect(kleiner, &QToolButton::clicked, this, [this] { zoomen(1 / 1.25); });
        connect(groesser, &QToolButton::clicked, this, [this] { zoomen(1.25); });
        connect(breite, &QToolButton::clicked, this, [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
        connect(weiter, &QToolButton::clicked, this, [this] { weitersuchen(); });
        connect(suche_, &QLineEdit::returnPressed, this, [this] { weitersuchen(); });
        connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { weitersuchen(); });
        connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
            suche_->setFocus();
            suche_->selectAll();
        });
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

        // paging and scrolling keys work as soon as the window is open
        view_->setFocus();

        // At most nine tenths of the free screen: with 1920 x 1080 available the limit is 1728 x
        // 972, so the window becomes 900 x 972.
        QSize groesse(900, 1000);
        if (QScreen* s = QGuiApplication::primaryScreen())
            groesse = groesse.boundedTo(s->availableSize() * 9 / 10);
        resize(groesse);
    }

    // An application-modal dialog blocks every window that is not its own, so
    // the window opened from one becomes the dialog's window, placed where its
    // buttons and input fields stay free. When the dialog goes, the window stays
    // on its own.
    void anDialogHaengen(QWidget* dialog) {
        // Also covers the plain case of no dialog before and none now, so a window the user has
        // placed is not moved on later calls.
        if (parentWidget() == dialog) return;
        // Read before setParent, which hides the window and may lose its place; the branch without
        // a dialog puts both back. With a dialog the caller has to call show() afterwards, as
        // PdfAnzeigen does.
        const QRect lage = geometry();
        const bool offen = isVisible();
        if (QWidget* alt = parentWidget()) alt->removeEventFilter(this);
        setParent(dialog, Qt::Window);
        if (dialog) {
            dialog->installEventFilter(this);
            // the place is for the whole window, its title bar and frame included,
            // which are taken to be those of the dialog
            const QRect aussen = dialog->frameGeometry(), innen = dialog->geometry();
            // Example: a dialog whose frame starts at y 100 and whose content starts at y 130
            // gives a top margin of 30. The margins are added to the size for the placement and
            // taken off again below, since setGeometry counts without the frame.
            const QMargins rahmen(innen.left() - aussen.left(), innen.top() - aussen.top(),
                                  aussen.right() - innen.right(), aussen.bottom() - innen.bottom());
            const QRect stelle = PdfFensterStelle(dialog->screen() ? dialog->screen()->availableGeometry() : QRect(),
                                                  aussen, Bedienteile(dialog), size().grownBy(rahmen));
            setGeometry(stelle.marginsRemoved(rahmen));
        } else {
            setGeometry(lage);
            if (offen) show();
        }
    }

    // Besides a good load this asks for at least one page, which the clamp in springen and the
    // modulo in weitersuchen rely on.
    bool gueltig() const { return dok_->status() == QPdfDocument::Status::Ready && dok_->pageCount() > 0; }

    void springen(int page) {
        if (!gueltig()) return;
        // With 10 pages, a request for index 98 becomes 9 and the box shows 10.
        page = qBound(0, page, dok_->pageCount() - 1);
        view_->pageNavigator()->jump(page, QPointF(), view_->zoomFactor());
        // Set here as well as through currentPageChanged: a clamped jump may end on the page
        // already shown, and then the box still has to drop the number asked for.
        const QSignalBlocker halt(seite_);
        seite_->setValue(page + 1);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Lets go as soon as the dialog is hidden, before its destruction could take this child
        // window with it. Spontaneous hides come from the window system, such as minimising, and
        // leave the tie in place. The event itself goes on to the dialog.
        if (o == parentWidget() && e->type() == QEvent::Hide && !e->spontaneous()) anDialogHaengen(nullptr);
        return QWidget::eventFilter(o, e);
    }

private:
    // What the user works with on the dialog while reading, on the screen: its
    // buttons, and the input fields in a row with a button (a search edit beside
    // its button).
    static QRect Bedienteile(QWidget* dialog) {
        QList<QRect> knoepfe, eingaben;
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            // The window test matters because this PDF window is already a child of the dialog
            // here; without it, its own search field could count as one of the dialog's.
            if (!w->isVisible() || w->window() != dialog) continue;
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            if (qobject_cast<QPushButton*>(w)) knoepfe << r;
            else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) eingaben << r;
        }
        // Starts as a null rectangle, so the union with the first button is just that button. It
        // stays null when the dialog has no push button, and input fields then do not count
        // either.
        QRect frei;
        for (const QRect& k : knoepfe) frei |= k;
        for (const QRect& e : eingaben)
            for (const QRect& k : knoepfe)
                if (e.top() <= k.bottom() && k.top() <= e.bottom()) frei |= e;
        return frei;
    }

    QToolButton* knopf(const QString& name, const QString& text, const QString& hinweis) {
        auto* k = new QToolButton(this);
        k->setObjectName(name);
        k->setText(text);
        k->setToolTip(hinweis);
        k->setAutoRaise(true);
        return k;
    }

    void zoomen(qreal faktor) {
        // from the zoom that is shown, also when the page width chose it
        const qreal jetzt = view_->zoomMode() == QPdfView::ZoomMode::Custom ? view_->zoomFactor() : 1.0;
        view_->setZoomMode(QPdfView::ZoomMode::Custom);
        // Steps stop at 0.2 and 5.0: enlarging from a custom 4.5 would give 5.625 and ends at 5.0.
        view_->setZoomFactor(qBound(0.2, jetzt * faktor, 5.0));
    }

    // The next place of the term after the last hit (or from the top of the page
    // shown), round the document once; the page of the hit is shown.
    void weitersuchen() {
        const QString begriff = suche_->text();
        if (begriff.isEmpty() || !gueltig()) return;
        const int seiten = dok_->pageCount();
        const int start = view_->pageNavigator()->currentPage();
        // Goes on one character behind the last hit only while the term and the page shown are the
        // same. A changed term, even just in upper or lower case, or a page turned since then
        // starts at the top of the page shown.
        const int ab = (begriff == letzterBegriff_ && letzteSeite_ == start) ? letzterIndex_ + 1 : 0;
        // One round more than there are pages, so the first page comes up twice. With 5 pages and
        // the last hit on page 2 at index 40, the search reads page 2 from 41, then 3, 4, 0, 1,
        // and page 2 again up to 40; a sole hit is thus found again.
        for (int i = 0; i <= seiten; ++i) {
            const int s = (start + i) % seiten;
            const QString text = dok_->getAllText(s).text();
            const qsizetype fund = text.indexOf(begriff, i == 0 ? ab : 0, Qt::CaseInsensitive);
            // back on the first page: only what lies before where the search began
            if (fund < 0 || (i == seiten && fund >= ab)) continue;
            letzterBegriff_ = begriff;
            letzteSeite_ = s;
            letzterIndex_ = int(fund);
            const QPdfSelection stelle = dok_->getSelectionAtIndex(s, int(fund), int(begriff.size()));
            view_->pageNavigator()->jump(s, stelle.boundingRectangle().topLeft(), view_->zoomFactor());
            const QSignalBlocker halt(seite_);
            seite_->setValue(s + 1);
            treffer_->setText(QStringLiteral("Gefunden auf Seite %1").arg(s + 1));
            return;
        }
        // Forgets the last hit, so a repeated search reads its first page from the top.
        letzteSeite_ = -1;
        treffer_->setText(QStringLiteral("Nicht gefunden"));
    }

    QPdfDocument* dok_ = nullptr;
    QPdfView* view_ = nullptr;
    QSpinBox* seite_ = nullptr;
    QLineEdit* suche_ = nullptr;
    QLabel* treffer_ = nullptr;
    // This and the next two fields describe the last hit: term, page from 0 and index in that
    // page's text. They are set together, and a page of -1 means there is none to go on from.
    QString letzterBegriff_;
    int letzteSeite_ = -1;
    int letzterIndex_ = -1;
};

// Entries of closed windows stay in the table with a null pointer and are overwritten when the
// document is opened again.
QHash<QString, QPointer<PdfFensterImpl>>& Fenster() {
    static QHash<QString, QPointer<PdfFensterImpl>> offen;
    return offen;
}

// Relative and absolute spellings of a path share one window; symbolic links are not resolved, so
// a link gets its own.
QString Schluessel(const QString& datei) { return QFileInfo(datei).absoluteFilePath(); }

}  // namespace

QRect PdfFensterStelle(const QRect& bildschirm, const QRect& dialog, const QRect& knoepfe, QSize wunsch) {
    if (bildschirm.isEmpty()) return QRect(dialog.topLeft(), wunsch);
    constexpr int abstand = 8, mindestBreite = 480;
    wunsch = wunsch.boundedTo(bildschirm.size());
    // The size was cut to the screen first, so the upper bound cannot fall below the lower one. On
    // a screen 1080 high starting at 0, a window 1000 high beside a dialog at y 300 moves up to
    // 80.
    const int y = qBound(bildschirm.top(), dialog.top(), bildschirm.bottom() + 1 - wunsch.height());
    const int links = dialog.left() - abstand - bildschirm.left();
    const int rechts = bildschirm.right() - dialog.right() - abstand;
    // Example: screen 0 to 1919, dialog 500 to 1099. Left has 492 and right 812, so the window
    // goes right at x 1108, and a wish of 900 is cut to 812, ending at 1919. Equal sides go right.
    if (qMax(links, rechts) >= mindestBreite) {
        const int b = qMin(wunsch.width(), qMax(links, rechts));
        const int x = rechts >= links ? dialog.right() + 1 + abstand : dialog.left() - abstand - b;
        return QRect(x, y, b, wunsch.height());
    }
    // no room beside the dialog: over it, in the largest area that leaves its controls free
    if (knoepfe.isEmpty()) return QRect(QPoint(bildschirm.left(), y), wunsch);
    // Strips above, below, left and right of the controls, each running to the screen's edges. One
    // without room gets a width or height of 0 or less and is skipped.
    const QRect frei[] = {
        QRect(QPoint(bildschirm.left(), bildschirm.top()), QPoint(bildschirm.right(), knoepfe.top() - abstand)),
        QRect(QPoint(bildschirm.left(), knoepfe.bottom() + abstand), bildschirm.bottomRight()),
        QRect(bildschirm.topLeft(), QPoint(knoepfe.left() - abstand, bildschirm.bottom())),
        QRect(QPoint(knoepfe.right() + abstand, bildschirm.top()), bildschirm.bottomRight()),
    };
    QRect beste;
    for (const QRect& f : frei) {
        if (f.width() <= 0 || f.height() <= 0) continue;
        const QSize s = wunsch.boundedTo(f.size());
        // Compares the area the window would fill, not that of the strip, so space beyond the
        // wished size counts for nothing. On a tie the earlier strip stays.
        if (s.width() * s.height() > beste.width() * beste.height()) beste = QRect(f.topLeft(), s);
    }
    return beste.isEmpty() ? QRect(QPoint(bildschirm.left(), y), wunsch) : beste;
}

bool PdfAnzeigen(const QString& datei, int seite) {
    const QString key = Schluessel(datei);
    PdfFensterImpl* f = Fenster().value(key);
    if (!f) {
        if (!QFileInfo(datei).isFile()) return false;
        auto* neu = new PdfFensterImpl(datei);
        // Not yet in the table and never shown, so it can be deleted directly.
        if (!neu->gueltig()) {
            delete neu;
            return false;
        }
        Fenster().insert(key, neu);
        f = neu;
    }
    QWidget* dialog = QApplication::activeModalWidget();
    // Before show(), since changing the parent hides the window. The comparison keeps the window
    // from becoming its own parent.
    f->anDialogHaengen(dialog != f ? dialog : nullptr);
    f->show();
    f->raise();
    f->activateWindow();
    f->springen(seite - 1);
    return true;
}

QWidget* PdfFenster(const QString& datei) { return Fenster().value(Schluessel(datei)); }

}  // namespace vcl
