#include "platform/meldungsfenster.h"

#include "platform/meldungsfenster_schicht.h"
#include "platform/eingabeschleuse.h"

#include "platform/services.h"
#include "platform/signalende.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <cstdio>

namespace vcl {

namespace {

struct Knopf {
    QDialogButtonBox::StandardButton knopf;
    int id;
    const char* text;
};

// The buttons with their access keys as the desktop's German boxes show them:
// OK is Return, Cancel is Esc.
QList<Knopf> Knoepfe(int flags) {
    switch (flags & 0x0F) {
        case mbOKCancel: return {{QDialogButtonBox::Ok, idOK, "OK"}, {QDialogButtonBox::Cancel, idCancel, "Abbrechen"}};
        case mbAbortRetryIgnore:
            return {{QDialogButtonBox::Abort, idAbort, "&Abbrechen"},
                    {QDialogButtonBox::Retry, idRetry, "&Wiederholen"},
                    {QDialogButtonBox::Ignore, idIgnore, "&Ignorieren"}};
        case mbYesNoCancel:
            return {{QDialogButtonBox::Yes, idYes, "&Ja"},
                    {QDialogButtonBox::No, idNo, "&Nein"},
                    {QDialogButtonBox::Cancel, idCancel, "Abbrechen"}};
        case mbYesNo: return {{QDialogButtonBox::Yes, idYes, "&Ja"}, {QDialogButtonBox::No, idNo, "&Nein"}};
        case mbRetryCancel:
            return {{QDialogButtonBox::Retry, idRetry, "&Wiederholen"}, {QDialogButtonBox::Cancel, idCancel, "Abbrechen"}};
        default: return {{QDialogButtonBox::Ok, idOK, "OK"}};
    }
}

// What Escape chooses, as the desktop's box decides it.
int EscapeErgebnis(const QList<Knopf>& knoepfe) {
    if (knoepfe.size() == 1) return knoepfe.first().id;
    for (const int id : {int(idCancel), int(idNo), int(idAbort)})
        for (const Knopf& k : knoepfe)
            if (k.id == id) return id;
    return idCancel;
}

class Meldungsfenster : public QDialog {
public:
    Meldungsfenster(QWidget* parent, int escape) : QDialog(parent), escape_(escape) {}
    // Escape and the close button end the box with its cancel button's answer
    void reject() override { done(escape_); }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QAccessibleEvent alarm(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alarm);
    }

private:
    int escape_;
};

// Widths as the desktop's box picks them; the text area at most as high as
// leaves the box inside the screen, scrolling beyond that.
void Einpassen(QDialog& box, QLabel& text, const QString& klartext, QScrollArea& flaeche, int leistenHoehe) {
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect schirm = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int weich = qMin(schirm.width() / 2, 500);
    const int hart = qMax(weich, qMin(schirm.width() * 3 / 4, 1000));
    const int balken = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &flaeche);
    const QFontMetrics fm(text.font());

    int breite = text.sizeHint().width();
    int wort = 0;
    if (breite > weich) {
        text.setWordWrap(true);
        // a word is never broken: a longer one than the box is wide scrolls sideways
        for (const QString& w : klartext.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            wort = qMax(wort, fm.horizontalAdvance(w) + 2 * text.margin());
        breite = qBound(weich, wort, hart);
        text.setMinimumWidth(wort);
    }
    breite = qMax(breite, qMin(box.fontMetrics().horizontalAdvance(box.windowTitle()) + 50, hart));
    int hoehe = text.wordWrap() ? text.heightForWidth(qMax(breite, wort)) : text.sizeHint().height();
    if (wort > breite) hoehe += balken;

    int l = 0, o = 0, r = 0, u = 0;
    box.layout()->getContentsMargins(&l, &o, &r, &u);
    const int rand = o + u + qMax(0, box.layout()->spacing()) + box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int grenze = qMax(3 * fm.lineSpacing(), schirm.height() * 3 / 4 - leistenHoehe - rand);
    const bool rollt = hoehe > grenze;
    flaeche.setVerticalScrollBarPolicy(rollt ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    flaeche.setFocusPolicy(rollt || wort > breite ? Qt::StrongFocus : Qt::NoFocus);
    flaeche.setFixedSize(breite + (rollt ? balken : 0), qMin(hoehe, grenze));
}

// A text with tabs as the box shows it: the lines holding tabs become the rows of
// a table, their parts its cells, so a line that wraps goes on under its own
// column instead of at the left edge. Every part escaped: texts carry data.
QString MitSpalten(const QString& zeilen) {
    const auto zelle = [](const QString& t, bool letzte) {
        return QStringLiteral("<td style=\"white-space:pre-wrap;") +
               (letzte ? QString() : QStringLiteral(" padding-right:8px;")) + QStringLiteral("\">") + t.toHtmlEscaped() +
               QStringLiteral("</td>");
    };
    QString html;
    bool inTabelle = false;
    for (const QString& zeile : zeilen.split(u'\n')) {
        const bool spalten = zeile.contains(u'\t');
        if (spalten != inTabelle)
            html += spalten ? QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">") : QStringLiteral("</table>");
        inTabelle = spalten;
        if (spalten) {
            const QStringList teile = zeile.split(u'\t');
            html += QStringLiteral("<tr>");
            for (qsizetype i = 0; i < teile.size(); ++i) html += zelle(teile[i], i + 1 == teile.size());
            html += QStringLiteral("</tr>");
        } else {
            html += QStringLiteral("<p style=\"margin:0; white-space:pre-wrap\">") +
                    (zeile.isEmpty() ? QStringLiteral("&nbsp;") : zeile.toHtmlEscaped()) + QStringLiteral("</p>");
        }
    }
    if (inTabelle) html += QStringLiteral("</table>");
    return html;
}

// Caption, icon, text and buttons into `box`; the default button when there is one.
QPushButton* Aufbauen(Meldungsfenster& box, const QList<Knopf>& knoepfe, const QString& text, const QString& caption,
                      int flags) {
    box.setWindowTitle(Boxschicht::titelFuer(caption));

    auto* symbol = new QLabel(&box);
    QStyle::StandardPixmap bild = QStyle::SP_CustomBase;
    switch (flags & 0xF0) {
        case mbIconError: bild = QStyle::SP_MessageBoxCritical; break;
        case mbIconQuestion: bild = QStyle::SP_MessageBoxQuestion; break;
        case mbIconWarning: bild = QStyle::SP_MessageBoxWarning; break;
        case mbIconInformation: bild = QStyle::SP_MessageBoxInformation; break;
        default: symbol->hide(); break;
    }
    if (bild != QStyle::SP_CustomBase) {
        const int g = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        symbol->setPixmap(box.style()->standardIcon(bild, nullptr, &box).pixmap(QSize(g, g), box.devicePixelRatio()));
    }

    QString gezeigt = text;
    gezeigt.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    // texts carry data (order texts, file names): shown as written, never as markup
    const bool tabs = gezeigt.contains(u'\t');
    auto* zeilen = new QLabel(tabs ? MitSpalten(gezeigt) : gezeigt);
    zeilen->setTextFormat(tabs ? Qt::RichText : Qt::PlainText);
    zeilen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    zeilen->setTextInteractionFlags(Qt::TextInteractionFlags(
        box.style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, &box)));
    auto* flaeche = new QScrollArea(&box);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    flaeche->setWidget(zeilen);
    flaeche->viewport()->setAutoFillBackground(false);

    auto* leiste = new QDialogButtonBox(&box);
    QPushButton* vorgabe = nullptr;
    const int vorgabeIndex = (flags & mbDefButton2) && knoepfe.size() > 1 ? 1 : 0;
    for (int i = 0; i < knoepfe.size(); ++i) {
        QPushButton* b = leiste->addButton(knoepfe[i].knopf);
        b->setText(QString::fromUtf8(knoepfe[i].text));
        QObject::connect(b, &QPushButton::clicked, &box, [&box, id = knoepfe[i].id] { box.done(id); });
        if (i == vorgabeIndex) vorgabe = b;
    }

    auto* raster = new QGridLayout(&box);
    raster->addWidget(symbol, 0, 0, Qt::AlignTop);
    raster->addWidget(flaeche, 0, 1);
    raster->addWidget(leiste, 1, 0, 1, 2);
    raster->setSizeConstraint(QLayout::SetFixedSize);
    zeilen->ensurePolished();
    Einpassen(box, *zeilen, gezeigt, *flaeche, leiste->sizeHint().height());

    return vorgabe;
}

// A notice: keys that reach it go on to the control of its window that had them.
class Hinweisfenster : public Meldungsfenster {
public:
    using Meldungsfenster::Meldungsfenster;

protected:
    bool event(QEvent* e) override {
        QWidget* eigner = parentWidget() ? parentWidget()->window() : nullptr;
        // a desktop that activates it anyway gets the window back that was typed into
        if (e->type() == QEvent::WindowActivate && eigner && eigner->isVisible()) eigner->activateWindow();
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride) {
            // a window with an input queue takes the key in turn, through its shortcuts
            if (auto* schleuse = Eingabeschleuse::von(eigner)) {
                schleuse->tasteAufnehmen(e);
                return true;
            }
            QWidget* ziel = eigner && eigner->focusWidget() ? eigner->focusWidget() : eigner;
            if (ziel && e->type() != QEvent::ShortcutOverride) {
                auto* k = static_cast<QKeyEvent*>(e);
                QKeyEvent weiter(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
                QCoreApplication::sendEvent(ziel, &weiter);
            }
            return true;
        }
        return Meldungsfenster::event(e);
    }
};

}  // namespace

QWidget* BoxEigner() {
    // a modal dialog blocks every window beneath it: a box over one of those could never be answered
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Eingabeschleuse* schleuse = w->isVisible() ? Eingabeschleuse::von(w) : nullptr;
        if (schleuse && schleuse->fenster() == w) return w;
    }
    return nullptr;
}

namespace {

// An open drop-down list or menu holds the keyboard and the mouse: a box beneath
// it would take neither, and the keys would go to the list.
void KlappenSchliessen() {
    for (int i = 0; i < 8; ++i) {
        QWidget* klappe = QApplication::activePopupWidget();
        if (!klappe) return;
        klappe->close();
        if (QApplication::activePopupWidget() == klappe) klappe->hide();
    }
}

bool InnerhalbVon(const QWidget* w, const QWidget* fenster) {
    for (; w; w = w->parentWidget())
        if (w == fenster) return true;
    return false;
}

}  // namespace

bool InEinerBox(const QWidget* w) { return Boxschicht::von(w) != nullptr; }

namespace {

QList<QPointer<QDialog>>& Stehende() {
    static QList<QPointer<QDialog>> stehende;
    return stehende;
}

// Notes a box as standing while its caller waits for its answer.
class Stehend {
public:
    explicit Stehend(QDialog& box) : box_(&box) {
        Stehende().append(box_);
        // once answered it waits for nothing, though its loop ends only when a command
        // running inside it has returned
        verbindung_ = QObject::connect(&box, &QDialog::finished, &box, [b = box_] { Stehende().removeOne(b); });
    }
    ~Stehend() {
        QObject::disconnect(verbindung_);
        Stehende().removeOne(box_);
    }
    Stehend(const Stehend&) = delete;
    Stehend& operator=(const Stehend&) = delete;

private:
    QPointer<QDialog> box_;
    QMetaObject::Connection verbindung_;
};

}  // namespace

QList<QDialog*> StehendeBoxen() {
    QList<QDialog*> boxen;
    for (const QPointer<QDialog>& b : Stehende())
        if (b) boxen.append(b.data());
    return boxen;
}

bool AufDemSchirm(const QWidget* fenster) {
    return fenster && fenster->isVisible() && fenster->windowHandle() && fenster->windowHandle()->isExposed();
}

int DialogZeigen(QDialog& box) {
    // the program ends on a signal: nobody is there to answer
    if (SignalEnde()) {
        box.reject();
        return box.result();
    }
    KlappenSchliessen();
    const Stehend stehend(box);
    QWidget* eigner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    // a modal dialog blocks the window the box was meant for: the box stands in the dialog
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &box && !InnerhalbVon(eigner, modal))
        eigner = modal;
    // no window to stand in (none on the screen yet: a window asking while it is being
    // shown for the first time is not drawn until its question is answered): a window of its own
    if (!AufDemSchirm(eigner)) return box.exec();
    // Drawn inside the window, which keeps the keyboard: the window's input queue
    // alone decides which key answers the box and which waits for after it.
    Eingabeschleuse* schleuse = Eingabeschleuse::fuer(eigner);
    const Eingabeschleuse::UnterBox unter(schleuse, &box, eigner);
    QWidget* vorherEltern = box.parentWidget();
    const Qt::WindowFlags vorherArt = box.windowFlags();
    const QString titel = box.windowTitle();
    QEventLoop schleife;
    QObject::connect(&box, &QDialog::finished, &schleife, &QEventLoop::quit);
    {
        Boxschicht schicht(eigner, &box, titel, true);
        schicht.zeigen();
        if (box.isVisible()) schleife.exec(QEventLoop::DialogExec);
        schicht.schliessen();
        // the box belongs to its caller again, before the layer goes
        box.setParent(vorherEltern, vorherArt);
        box.setWindowTitle(titel);
    }
    return box.result();
}

int MeldungsfensterZeigen(QWidget* parent, const QString& text, const QString& caption, int flags) {
    const QList<Knopf> knoepfe = Knoepfe(flags);
    const int escape = EscapeErgebnis(knoepfe);
    // One check met again while its box is up (a focus change the box itself caused)
    // stacks no second box over the first: the first one still asks.
    static QStringList offen;
    const QString schluessel = caption + QChar(0) + text + QChar(0) + QString::number(flags);
    if (offen.contains(schluessel)) return escape;
    if (SignalEnde()) {
        // the program ends on a signal: what the box would have said is not lost
        const QString zeilen = QString(caption + QStringLiteral(": ") + text).replace(u'\r', u'\n');
        std::fprintf(stderr, "%s\n", zeilen.toUtf8().constData());
        return escape;
    }
    offen.append(schluessel);
    const auto fertig = qScopeGuard([&] { offen.removeOne(schluessel); });
    Meldungsfenster box(parent, escape);
    QPushButton* vorgabe = Aufbauen(box, knoepfe, text, caption, flags);
    vorgabe->setDefault(true);
    // the style's frame alone hardly sets the default button apart; the bold face marks
    // the button Return presses: the one Tab has moved the keyboard to, else the default
    const auto fettSetzen = [&box](const QPushButton* ziel) {
        for (QPushButton* b : box.findChildren<QPushButton*>()) {
            QFont schrift = b->font();
            schrift.setBold(b == ziel);
            b->setFont(schrift);
        }
    };
    fettSetzen(vorgabe);
    QObject::connect(qApp, &QApplication::focusChanged, &box, [&box, vorgabe, fettSetzen](QWidget*, QWidget* jetzt) {
        if (!jetzt || !box.isAncestorOf(jetzt)) return;
        auto* knopf = qobject_cast<QPushButton*>(jetzt);
        fettSetzen(knopf ? knopf : vorgabe);
    });
    vorgabe->setFocus();
    const int ergebnis = DialogZeigen(box);
    return ergebnis > 0 ? ergebnis : escape;
}

namespace {

// The notices open now, each with its text.
QList<QPair<QPointer<QDialog>, QString>>& OffeneHinweise() {
    static QList<QPair<QPointer<QDialog>, QString>> offen;
    return offen;
}

quint64 hinweiseGeschlossen = 0;

}  // namespace

quint64 HinweiseGeschlossen() { return hinweiseGeschlossen; }

void HinweisfensterSchliessen(const QString& text) {
    QList<QPointer<QDialog>> schliessen;
    OffeneHinweise().removeIf([&](const QPair<QPointer<QDialog>, QString>& h) {
        if (!h.first) return true;
        if (h.second != text) return false;
        schliessen.append(h.first);
        return true;
    });
    for (const QPointer<QDialog>& box : schliessen)
        if (box) box->done(idOK);
}

QDialog* HinweisfensterZeigen(QWidget* parent, const QString& text, const QString& caption, int flags) {
    const QList<Knopf> knoepfe = Knoepfe(flags & 0xF0);  // OK only: nothing to decide
    auto* box = new Hinweisfenster(parent, idOK);
    OffeneHinweise().removeIf([](const QPair<QPointer<QDialog>, QString>& h) { return !h.first; });
    OffeneHinweise().append({QPointer<QDialog>(box), text});
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    box->setModal(false);
    QObject::connect(box, &QDialog::finished, [] { ++hinweiseGeschlossen; });
    Aufbauen(*box, knoepfe, text, caption, flags);
    // only a click closes it: no control of it takes the keyboard, no key presses its button
    for (QWidget* w : box->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : box->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QWidget* fenster = parent ? parent->window() : nullptr;
    if (!AufDemSchirm(fenster)) {
        box->show();
        return box;
    }
    // inside the window, beside what is typed there: no window of its own to take the keyboard
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    if (flags & mbHaeltTastatur) Eingabeschleuse::fuer(fenster)->hinweisAnmelden(box);
    auto* schicht = new Boxschicht(fenster, box, caption, false);
    QObject::connect(box, &QDialog::finished, schicht, [schicht] {
        schicht->schliessen();
        schicht->deleteLater();
    });
    schicht->zeigen();
    return box;
}

}  // namespace vcl
