// The tool bar of the main window: one button per main command that is built,
// two with a drop-down menu, all painted in the colours of their area; and the
// status pop-up of the status panel. Buttons of commands that are not built are
// not made, so the window-mode switch, which enables every button of the bar,
// never enables a silent one.

#include "orders/app/hauptfenster_werkzeugleiste.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QChildEvent>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <exception>
#include <functional>
#include <utility>

#include "common/hilfe.h"
#include "orders/app/bausteine.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_menuzeichnen.h"
#include "platform/services.h"

namespace kortavel {

namespace {

using namespace bereich;

// Colours here are ints in the form 0x00BBGGRR, so this one is 0x00F0CAA6; LeistenFarbe turns them
// into a QColor just before painting.
constexpr int kAuswahl = vcl::RGB(166, 202, 240);
constexpr int kLeisteHellgrau = vcl::RGB(238, 238, 238);
constexpr int kMittelgrau = vcl::RGB(128, 128, 128);

// Annehmen fixes every adopted button to this size. The bar's height is derived from it: 44 plus a
// margin of 1 above and below gives 46.
constexpr int kKnopfBreite = 72, kKnopfHoehe = 44;
// Shared by the click test in eventFilter and the layout in SymbolAnordnung; both must use the
// same width, or the arrow would be drawn in one place and answer in another.
constexpr int kPfeilBreite = 15;
constexpr int kBildPfeil = 70;
constexpr const char* kKlappmenue = "klappmenue";  // property: the button's drop-down menu

// Buttons from left to right with their pictures. The first three are made by
// the order commands themselves; the table gives them their pictures.
struct Symbol {
    const char* name;
    const char* caption;
    const char* hint;
    int bild;
};
// The names must equal the component names letter for letter, including odd ones such as
// frm1_symbArchiv. Every button made in SymbolleisteAnlegen needs a row here, because its caption
// and hint are read without a null check. The last column is an index into frm1_imgSymbole.
const Symbol kSymbole[] = {
    {"frm1_symNeu", "Neu (F5)", "Auftrag neu anlegen (F5)", 28},
    {"frm1_symKopieren", "Kopieren", "Auftragskopie anlegen", 9},
    {"frm1_symVerschieben", "Verschieben", "Auftrag verschieben (Zuordnung)", 10},
    {"frm1_symAuswertung", "Auswertung", "", 51},
    {"frm1_symListe", "Liste", "Listen", 11},
    {"frm1_SymSuchen", "Suche", "Erweiterte Suche", 32},
    {"frm1_symbArchiv", "Archiv", "", 19},
    {"frm1_symMitarbeiter", "Mitarbeiter", "Mitarbeiterliste", 14},
    {"frm1_symSQL", "S&QL Suche", "", 107},
    {"frm1_symOptionen", "Optionen", "Einstellungen", 13},
    {"frm1_symSchutz", "Schutz", "Zugriff/Benutzerwechsel", 18},
    {"frm1_symHilfe", "Hilfe", "Online Hilfe", 15},
    {"frm1_symDebug", "Debug", "", 113},
};

// Compares the whole name and its case, and returns a pointer into the static table, which stays
// valid for the program's life; nullptr for an unknown name.
const Symbol* SymbolZu(const QString& name) {
    for (const Symbol& s : kSymbole)
        if (name == QLatin1String(s.name)) return &s;
    return nullptr;
}

QColor LeistenFarbe(int c) { return vcl::toQColor(c); }

// Paints every button of the bar itself and opens the drop-down menus from the
// arrow area; the bar adopts each button put into it, also those made elsewhere.
class SymbolMaler : public QObject {
public:
    // The bar is the parent, so Qt deletes the painter together with it. The filter on the bar
    // itself is what brings in the child events.
    SymbolMaler(TForm1& f, QWidget* leiste) : QObject(leiste), f_(f) { leiste->installEventFilter(this); }

    // One button can arrive twice, with ChildAdded and again with ChildPolished; the property
    // marks it as adopted, so the second call does nothing.
    void Annehmen(QAbstractButton* knopf) {
        if (knopf->property("symbolleiste").toBool()) return;
        knopf->setProperty("symbolleiste", true);
        knopf->setFixedSize(kKnopfBreite, kKnopfHoehe);
        // Makes Qt repaint the button when the mouse enters or leaves, without which the hover
        // colours would not follow the mouse.
        knopf->setAttribute(Qt::WA_Hover);
        knopf->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // Both events are needed: at ChildAdded the child may still be under construction and fail
        // the cast to a button, while ChildPolished comes later with the finished object. The
        // event is passed on in either case.
        if (e->type() == QEvent::ChildPolished || e->type() == QEvent::ChildAdded) {
            if (auto* knopf = qobject_cast<QAbstractButton*>(static_cast<QChildEvent*>(e)->child())) Annehmen(knopf);
            return false;
        }
        auto* knopf = qobject_cast<QAbstractButton*>(o);
        if (!knopf) return false;
        // Read anew at each event, because the menu is attached only after the button has been
        // created; null for a button without a menu.
        auto* menue = knopf->property(kKlappmenue).value<QMenu*>();
        if (e->type() == QEvent::MouseButtonPress && menue && knopf->isEnabled()) {
            auto* m = static_cast<QMouseEvent*>(e);
            // On a button 72 wide the arrow takes x from 57 to 71. A press there is consumed, so
            // the button does not go down and its main command does not run; a press further left
            // goes on to the button as usual.
            if (m->button() == Qt::LeftButton && m->position().x() >= knopf->width() - kPfeilBreite) {
                menue->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
                return true;
            }
        }
        if (e->type() == QEvent::Paint) {
            Malen(knopf, menue != nullptr);
            // Stops the button's own painting, which would otherwise cover what Malen has just
            // drawn.
            return true;
        }
        return false;
    }

private:
    void Malen(QAbstractButton* knopf, bool klappmenue) {
        // Exceptions are caught here because Qt does not support throwing through its event
        // delivery, from which this method is called.
        try {
            QPainter p(knopf);
            // The window colour is packed into the same int form as the table colours, so that
            // SymbolRegel can mix both; it is read at each paint and so follows a changed palette.
            const int fenster = vcl::RGB(f_.palette().color(QPalette::Window).red(),
                                         f_.palette().color(QPalette::Window).green(),
                                         f_.palette().color(QPalette::Window).blue());
            SymbolZustand z;
            z.gesperrt = !knopf->isEnabled();
            z.ausgewaehlt = knopf->isDown();
            z.gedrueckt = knopf->isChecked();
            z.heiss = knopf->underMouse() && knopf->isEnabled();
            z.fensterGesperrt = !f_.isEnabled();
            // The base colours come from the name, then the state overrides them; neither step
            // touches the widget.
            const SymbolFarbe c = SymbolFarbeImZustand(SymbolRegel(knopf->objectName(), fenster), z);
            const SymbolLage l = SymbolAnordnung(knopf->rect(), klappmenue);
            p.fillRect(l.flaeche, LeistenFarbe(c.hintergrund));
            if (c.gerahmt) {
                p.setPen(LeistenFarbe(c.rahmen));
                // drawRect with a thin pen covers one pixel more than the rectangle's width and
                // height, so the right and bottom edges would fall outside the button without the
                // -1.
                p.drawRect(l.flaeche.adjusted(0, 0, -1, -1));
            }
            QFont schrift(QStringLiteral("MS Sans Serif"));
            schrift.setPointSize(8);
            p.setFont(schrift);
            p.setPen(LeistenFarbe(c.text));
            // No mnemonic flag is given, so drawText would paint an & left in the caption as a
            // character.
            p.drawText(l.text, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                       vcl::stripAccelerator(knopf->text()));
            const QPixmap bild = f_.frm1_imgSymbole->GetBitmap(SymbolBild(knopf->objectName()));
            if (!bild.isNull())
                p.drawPixmap(l.bild, c.grau ? QIcon(bild).pixmap(bild.size(), QIcon::Disabled) : bild);
            if (klappmenue) {
                // In a button 44 high the arrow area's bottom is 43, so the picture starts at y =
                // 22, in the lower half; its x is 58 at a width of 72.
                f_.frm1_imgSymbole->Draw(&p, l.pfeil.left(), l.pfeil.bottom() - 21, kBildPfeil);
                p.setPen(LeistenFarbe(c.rahmen));
                p.drawRect(l.pfeil.adjusted(0, 0, -1, -1));
            }
        } catch (const std::exception& e) {
            vcl::MsgBox(QString::fromUtf8(e.what()), QStringLiteral("TForm1::frm1_tlbSymboleCustomDrawButton()"),
                        vcl::mbOK);
        }
    }

    TForm1& f_;
};

// The items of a main-menu list that are built, as a drop-down menu: each runs its menu item.
void KlappmenueFuellen(vcl::TPopupMenu* pop, TForm1& f, std::initializer_list<std::pair<const char*, const char*>> punkte) {
    // Runs once for each menu, so an item that is missing, has no handler or is disabled at this
    // moment stays out of the drop-down even if it is enabled later.
    for (const auto& [name, caption] : punkte) {
        auto* item = f.findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
        if (!item || !item->OnClick || !item->isEnabled()) continue;
        // Takes the part after the last underscore: frm1_MenuListeA_Prio gives Prio, and the entry
        // becomes frm1_popListen_Prio. The menu must therefore have its name before it is filled.
        const QString suffix = QString::fromLatin1(name).section(u'_', -1);
        auto* punkt = pop->Add(QString::fromUtf8(caption), pop->objectName() + u'_' + suffix);
        punkt->setImages(f.frm1_imgSymbole);
        punkt->setImageIndex(item->ImageIndex());
        // The entry keeps a plain pointer to the menu item, which must live as long as the entry
        // can be clicked.
        punkt->OnClick = [item](QObject*) { item->Click(); };
    }
}

}  // namespace

// The frame colour starts as the window colour and is drawn only once a state sets gerahmt. A name
// that fits no rule, such as frm1_symDebug, gets black text on the window colour.
SymbolFarbe SymbolRegel(const QString& name, int fenster) {
    static const BereichsRegel regeln[] = {
        {"Neu", kGruen, kGruenH},        {"Kopieren", kGruen, kGruenH},  {"Verschieben", kGruen, kGruenH},
        {"Trenner0", kGruen, kGruenH},   {"Auswertung", kGruen, kGruenH}, {"Liste", kGruen, kGruenH},
        {"Suchen", kGruen, kGruenH},     {"Archiv", kGruen, kGruenH},    {"SQL", kGrau, kBlauH},
        {"Mitarbeiter", kOliv, kGelbH},  {"Optionen", kGrau, kBlauH},    {"Schutz", kGrau, kKhakiH},
        {"Hilfe", kOrange, kOrangeH},
    };
    if (const BereichsRegel* r = ErsteRegel(name, regeln)) return {r->text, r->hintergrund, fenster};
    return {vcl::RGB(0, 0, 0), fenster, fenster};
}

// Works on its own copy of the colours. The two helpers set different fields, so effects can add
// up: a disabled button that is also checked gets the green fill and red frame of the checked
// state, yet keeps its greyed picture.
SymbolFarbe SymbolFarbeImZustand(SymbolFarbe c, const SymbolZustand& z) {
    auto grau = [&c] {
        c.grau = true;
        c.hintergrund = kLeisteHellgrau;
        c.text = kMittelgrau;
    };
    auto rahmen = [&c](int hintergrund, int text, int farbe) {
        c.gerahmt = true;
        c.hintergrund = hintergrund;
        c.text = text;
        c.rahmen = farbe;
    };
    if (z.gesperrt) grau();
    if (z.markiert) rahmen(kAuswahl, vcl::RGB(0, 0, 255), kMittelgrau);
    if (z.ausgewaehlt) rahmen(kAuswahl, vcl::RGB(0, 0, 255), vcl::RGB(0, 128, 0));
    if (z.gedrueckt) rahmen(kGruenH, kMittelgrau, vcl::RGB(255, 0, 0));
    if (z.heiss) rahmen(kAuswahl, vcl::RGB(0, 0, 255), kMittelgrau);
    // Comes last so that a disabled window greys even a hovered or checked button; a frame set
    // before remains, only fill, text and picture turn grey.
    if (z.fensterGesperrt) grau();
    return c;
}

int SymbolBild(const QString& name) {
    const Symbol* s = SymbolZu(name);
    return s ? s->bild : -1;
}

// For a button of 72 x 44 at the origin without a menu, the caption box is 72 wide from y = 30 and
// the picture starts at (28, 5). With a menu the usable width is 57, the picture moves to x = 20
// and the arrow area covers x 58 to 71.
SymbolLage SymbolAnordnung(const QRect& grenzen, bool klappmenue) {
    SymbolLage l;
    l.flaeche = grenzen;
    const int breite = grenzen.width() - (klappmenue ? kPfeilBreite : 0);
    const int rechts = grenzen.left() + breite;  // first pixel right of the drawn part
    const int unten = grenzen.top() + grenzen.height();
    // The box is 16 high but starts 14 above the lower edge, so it reaches 2 pixels below the
    // button and the centred caption sits a little lower.
    l.text = QRect(grenzen.left(), unten - 14, breite, 16);
    l.bild = QPoint(grenzen.left() + breite / 2 - 8, grenzen.top() + 5);
    if (klappmenue) l.pfeil = QRect(rechts + 1, grenzen.top(), kPfeilBreite - 1, grenzen.height());
    return l;
}

void TForm1::SymbolleisteAnlegen() {
    // A second call does nothing. The menu items must exist with their handlers before the first
    // one, since they decide which buttons and entries are made.
    if (frm1_tlbSymbole) return;
    frm1_tlbSymbole = Neu<vcl::TPanel>(ClientArea(), QStringLiteral("frm1_tlbSymbole"));
    frm1_tlbSymbole->setFrameStyle(QFrame::NoFrame);
    frm1_tlbSymbole->setFixedHeight(kKnopfHoehe + 2);
    auto* zeile = new QHBoxLayout(frm1_tlbSymbole);
    zeile->setContentsMargins(0, 1, 0, 1);
    zeile->setSpacing(0);
    // the bar never widens the window: buttons that find no room are cut off at its right end
    zeile->setSizeConstraint(QLayout::SetNoConstraint);
    // With Ignored the layout disregards the bar's preferred width, which works together with the
    // missing size constraint above.
    frm1_tlbSymbole->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // below the top row: the database panel floats from the window's top left corner
    if (auto* haupt = qobject_cast<QBoxLayout*>(ClientArea()->layout())) haupt->insertWidget(1, frm1_tlbSymbole);
    // Installed before the buttons below are created, because the painter adopts only buttons
    // whose child events it receives.
    new SymbolMaler(*this, frm1_tlbSymbole);

    // the drop-down menus: the list and employee commands that are built
    frm1_popListen = new vcl::TPopupMenu(this);
    frm1_popListen->setName(QStringLiteral("frm1_popListen"));
    KlappmenueFuellen(frm1_popListen, *this,
                      {{"frm1_MenuListeA_Komplett", "&Komplette Liste..."},
                       {"frm1_MenuListeA_Kategorie", "&Kategorienliste..."},
                       {"frm1_MenuListeA_Prio", "&Prioritätenliste..."},
                       {"frm1_MenuListeA_Eskalation", "&Eskalationsliste..."},
                       {"frm1_MenuListeA_Text", "&Auftragstextliste..."},
                       {"frm1_MenuListeA_Tage", "&Tagesliste..."},
                       {"frm1_MenuListeA_Standort", "&Standortliste..."},
                       {"frm1_MenuListeA_Meldung", "&Meldungsartenliste..."},
                       {"frm1_MenuListeA_Termine", "Aktuelle &Termine..."},
                       {"frm1_MenuListeA_SysAusfall", "S&ystemausfallzeiten..."},
                       {"frm1_MenuListeA_Zuordnung", "Zu&ordnungsliste..."},
                       {"frm1_MenuListeA_Ungelesen", "Alle &ungelesenen Aufträge..."},
                       {"frm1_MenuListeA_Freie", "Pe&rsönliche Liste..."}});
    frm1_popMitarbeiter = new vcl::TPopupMenu(this);
    frm1_popMitarbeiter->setName(QStringLiteral("frm1_popMitarbeiter"));
    KlappmenueFuellen(frm1_popMitarbeiter, *this,
                      {{"frm1_MenuMitarbeiter_Eingabe", "&Eingabe..."},
                       {"frm1_MenuMitarbeiter_User", "&User..."},
                       {"frm1_MenuMitarbeiterStatistik", "&Statistik..."}});

    // A button whose command runs through a menu item exists only when that item is built.
    auto menue = [this](const char* name) -> std::function<void()> {
        // An empty function stands for a command that cannot run; the loop below tests for it and
        // makes no button.
        auto* item = findComponent<vcl::TMenuItem>(QString::fromLatin1(name));
        if (!item || !item->OnClick || !item->isEnabled()) return {};
        return [item] { item->Click(); };
    };
    auto methode = [this](void (TForm1::*h)(QObject*)) -> std::function<void()> {
        // The handlers are called with a null sender, so they must not rely on Sender. These
        // commands do not depend on a menu item, so their buttons are always made.
        return [this, h] { (this->*h)(nullptr); };
    };
    // The order of the rows is the order of the buttons from left to right.
    const struct {
        const char* name;
        std::function<void()> befehl;
        vcl::TPopupMenu* klappmenue;
    } knoepfe[] = {
        {"frm1_symAuswertung", menue("frm1_MenuAuswertungNormal"), nullptr},
        {"frm1_symListe", menue("frm1_MenuListeA_Komplett"), frm1_popListen},
        {"frm1_SymSuchen", menue("frm1_MenuBearbeiten_SucheErw"), nullptr},
        {"frm1_symbArchiv", menue("frm1_MenuAuswertung_Archiv"), nullptr},
        {"frm1_symMitarbeiter", menue("frm1_MenuMitarbeiterListe"), frm1_popMitarbeiter},
        {"frm1_symSQL", methode(&TForm1::frm1_MenuDB_SQLSucheClick), nullptr},
        {"frm1_symOptionen", methode(&TForm1::frm1_MenuKonfig_OptAllgemeinClick), nullptr},
        {"frm1_symSchutz", methode(&TForm1::frm1_MenuZusatz_SchutzClick), nullptr},
        // the program manual
        {"frm1_symHilfe", [] { common::HilfeFunktion(2, 2, QString()); }, nullptr},
        {"frm1_symDebug", methode(&TForm1::frm1_MenuDebugmodusClick), nullptr},
    };
    for (const auto& k : knoepfe) {
        if (!k.befehl) continue;
        const Symbol* s = SymbolZu(QString::fromLatin1(k.name));
        auto* knopf = Neu<vcl::TSpeedButton>(frm1_tlbSymbole, QString::fromLatin1(k.name));
        knopf->setCaption(QString::fromUtf8(s->caption));
        if (*s->hint) knopf->setHint(QString::fromUtf8(s->hint));
        // The command is copied into the handler, because the table is local and gone when the
        // button is clicked.
        knopf->OnClick = [befehl = k.befehl](QObject*) { befehl(); };
        // If none of the menu's items could be added, the property stays unset and the button is
        // painted and clicked as a plain one, without an arrow.
        if (k.klappmenue && !k.klappmenue->actions().isEmpty())
            knopf->setProperty(kKlappmenue, QVariant::fromValue<QMenu*>(k.klappmenue));
        zeile->addWidget(knopf);
    }
    // the company logo follows at the right end
    zeile->addStretch(1);
    // shown in debug mode only
    if (auto* debug = findComponent<QWidget>(QStringLiteral("frm1_symDebug"))) debug->hide();

    // The status pop-up of the status panel: one status only, all, none, and the list filter.
    frm1_popStatus = new vcl::TPopupMenu(this);
    frm1_popStatus->setName(QStringLiteral("frm1_popStatus"));
    const struct {
        const char* caption;
        const char* menuePunkt;
        int bild;
    } status[] = {
        {"Nur Status &Erledigt...", "frm1_MenuStatus_AnzgErl", 1},
        {"Nur Status &In Arbeit...", "frm1_MenuStatus_AnzgIna", 2},
        {"Nur Status &Offen", "frm1_MenuStatus_AnzgOff", 3},
        {"Nur Status &Storniert...", "frm1_MenuStatus_AnzgSto", 4},
        {"Nur Status &Teilerledigt...", "frm1_MenuStatus_AnzgTei", 5},
        {"Nur Status &Wartet...", "frm1_MenuStatus_AnzgWar", 6},
        {"Nur Status Weite&rgeleitet...", "frm1_MenuStatus_AnzgWei", 7},
        {"Nur Status &Gesperrt...", "frm1_MenuStatus_AnzgGes", 8},
        {"-", nullptr, -1},
        {"Jeden Status an&zeigen", "frm1_MenuStatus_AnzgAlleAn", -1},
        {"Jeden Status ausb&lenden", "frm1_MenuStatus_AnzgAlleAus", -1},
        {"-", nullptr, -1},
    };
    // A row without a menu item name becomes a separator. Unlike the drop-down menus above, an
    // entry that cannot run is still added, but disabled.
    for (const auto& s : status) {
        if (!s.menuePunkt) {
            frm1_popStatus->addSeparator();
            continue;
        }
        const QString quelle = QString::fromLatin1(s.menuePunkt);
        auto* item = frm1_popStatus->Add(QString::fromUtf8(s.caption),
                                         QStringLiteral("frm1_popStatus_") + quelle.section(u'_', -1));
        item->setImages(frm1_imgSymboleS);
        if (s.bild >= 0) item->setImageIndex(s.bild);
        auto* menuePunkt = findComponent<vcl::TMenuItem>(quelle);
        // Decided once, here; it asks only whether the menu item exists and has a handler, not
        // whether that item is enabled.
        item->setEnabled(menuePunkt && menuePunkt->OnClick);
        if (menuePunkt) item->OnClick = [menuePunkt](QObject*) { menuePunkt->Click(); };
    }
    auto* filter = frm1_popStatus->Add(QStringLiteral("Filter im Reiter 'Liste'"), QStringLiteral("frm1_popStatus_Filter"));
    filter->OnClick = [this](QObject*) { frm1_img1_FilterClick(nullptr); };

    frm1_imgPopStatus = Neu<vcl::TImage>(frm1_panStatus, QStringLiteral("frm1_imgPopStatus"));
    frm1_imgPopStatus->setImage(frm1_imgSymbole, kBildPfeil);
    frm1_imgPopStatus->setFixedSize(16, 16);  // after the picture, which sizes the image to itself
    frm1_imgPopStatus->setHint(QStringLiteral("Statusmenü"));
    frm1_imgPopStatus->setCursor(Qt::PointingHandCursor);
    frm1_imgPopStatus->OnClick = vcl::method(this, &TForm1::frm1_imgPopStatusClick);
    if (auto* l = qobject_cast<QBoxLayout*>(frm1_panStatus->layout())) l->insertWidget(0, frm1_imgPopStatus);
}

void TForm1::frm1_imgPopStatusClick(QObject* Sender) {
    (void)Sender;
    // right-aligned: the menu ends at the mouse
    const QPoint maus = QCursor::pos();
    // The menu's width is taken from sizeHint because it has not been laid out before its first
    // showing. With the mouse at x = 500 and a width of 180 it opens at x = 320.
    frm1_popStatus->popup(QPoint(maus.x() - frm1_popStatus->sizeHint().width(), maus.y()));
}

}  // namespace kortavel
