/*
 * Builds the configuration form with its users page and carries out the edits made there. A
 * selected row fills the edits and right boxes; saving, bulk setting of one right and deleting go
 * through DateiAendern, which edits the file's records under its lock after BenutzerRegelVerletzt
 * has agreed. These actions then end in frm3_btnK_Benutzer_AktuellClick, which reloads lzBenutzer
 * and refills the list. Handlers steer each other through the Tag of a control, set just before
 * the direct call, and through the user list's Hint, which carries the name to select. The list
 * items hold whole records, and a delegate draws only what may be seen.
 */
#include "common/benutzerseite.h"

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "common/sicherheit.h"
#include "platform/services.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace common {

namespace {

const QString kBenutzerInfo = QStringLiteral("Information");

// Paints list items by a drawing decision; the item's text stays the data.
class AussehenDelegate : public QStyledItemDelegate {
public:
    using Entscheidung = std::function<EintragAussehen(int row, const QString& text, bool aktiv, bool ausgewaehlt)>;
    // The list is also the delegate's parent, since setItemDelegate takes no ownership; the
    // delegate so lives as long as the list it points to.
    AussehenDelegate(QListWidget* liste, Entscheidung e) : QStyledItemDelegate(liste), liste_(liste), e_(std::move(e)) {}

    // Asks the decision function for text, colours and frame, then lets the style draw the item
    // with them. Check boxes still appear, because the style option keeps the check state of the
    // item.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const EintragAussehen a = Aussehen(option, index);
        QStyleOptionViewItem o(option);
        // This fills the option from the model, text included, so the overrides have to come after
        // it or they would be lost.
        initStyleOption(&o, index);
        o.text = a.text;
        // With the selected state left on, the style would paint its own highlight and text colour
        // over the chosen ones; the red frame below marks the selection instead.
        o.state &= ~QStyle::State_Selected;
        o.backgroundBrush = vcl::toQColor(a.hintergrund);
        o.palette.setColor(QPalette::Text, vcl::toQColor(a.schrift));
        o.palette.setColor(QPalette::WindowText, vcl::toQColor(a.schrift));
        p->fillRect(o.rect, o.backgroundBrush);
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        if (a.rahmen) {
            p->save();
            p->setPen(Qt::red);
            // A one pixel pen draws right and bottom edges just outside the given rectangle, so it
            // is shrunk by one to keep the frame within the item.
            p->drawRect(o.rect.adjusted(0, 0, -1, -1));
            p->restore();
        }
    }

private:
    // Reads the enabled state from the list itself at each paint, so disabling the list greys its
    // items without touching them.
    EintragAussehen Aussehen(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        return e_(index.row(), index.data(Qt::DisplayRole).toString(), liste_->isEnabled(),
                  option.state.testFlag(QStyle::State_Selected));
    }
    QListWidget* liste_;
    Entscheidung e_;
};

// False while there is no main context. The delegates ask again at each paint, so a change of the
// debug switch shows with the next repaint.
bool DebugAn() { return Main() && Main()->oDebug; }

void Meldung(const QString& text) { vcl::MsgBox(text, kBenutzerInfo, vcl::mbOK | vcl::mbIconInformation); }

}  // namespace

// The text is the row number padded to three digits and the name: row 7 with user Kunde gives "007
// Kunde". Debug mode puts the record with its masked password in front of the name. Red depends on
// the name containing "Admin" (case matters), not on the rights in the record.
EintragAussehen BenutzerEintrag(int index, const QString& record, bool aktiv, bool ausgewaehlt, bool debug) {
    EintragAussehen a;
    const QString name = BenutzerName(record);
    a.text = QString::asprintf("%3.3d", index) + "  " + (debug ? RecordOhnePasswort(record) + " >>> " + name : name);
    a.hintergrund = vcl::clWhite;
    if (!aktiv)
        a.schrift = vcl::RGB(128, 128, 128);
    else
        a.schrift = name.contains(QStringLiteral("Admin")) ? vcl::RGB(255, 0, 0) : vcl::RGB(0, 128, 0);
    a.rahmen = ausgewaehlt;
    return a;
}

// The first two characters of a right's text are a prefix: the first one picks the colours, and
// both are cut off for display unless debug is on. "K 012 Text" is shown as "012 Text" in the
// colours of K.
EintragAussehen RechtEintrag(const QString& text, bool aktiv, bool ausgewaehlt, bool debug) {
    EintragAussehen a;
    a.text = debug ? text : text.mid(2);
    a.rahmen = ausgewaehlt;
    a.hintergrund = vcl::clWhite;
    if (!aktiv) {
        a.schrift = vcl::RGB(128, 128, 128);
        return a;
    }
    // Four characters or fewer after the prefix are just a number without a description: "K 012"
    // leaves "012", three characters, and is painted light grey whatever its letter.
    if (text.mid(2).size() <= 4) {  // a free number
        a.schrift = vcl::RGB(224, 224, 224);
        return a;
    }
    // One row per prefix letter with background first, then font colour.
    struct Farbe {
        QChar buchstabe;
        int hintergrund, schrift;
    };
    static const Farbe farben[] = {
        {u'*', vcl::clWhite, vcl::RGB(255, 0, 0)},          {u'K', vcl::RGB(238, 238, 254), vcl::RGB(96, 96, 96)},
        {u'Z', vcl::RGB(239, 239, 222), vcl::RGB(96, 96, 96)}, {u'A', vcl::RGB(238, 255, 238), vcl::RGB(0, 128, 0)},
        {u'M', vcl::RGB(255, 255, 238), vcl::RGB(128, 128, 0)}, {u'E', vcl::RGB(238, 238, 238), vcl::RGB(128, 128, 128)},
        {u'N', vcl::RGB(255, 221, 255), vcl::RGB(128, 0, 0)},
    };
    // A letter that is not in the table keeps black on white. An empty text never gets this far,
    // as it counts as a free number above.
    a.schrift = vcl::clBlack;
    const QChar b = text.isEmpty() ? QChar(u' ') : text.at(0);
    // The letters in the table are distinct, so at most one row applies and the search needs no
    // early end.
    for (const Farbe& f : farben) {
        if (f.buchstabe == b) {
            a.hintergrund = f.hintergrund;
            a.schrift = f.schrift;
        }
    }
    return a;
}

// Compares the list before and after a change and returns the reason to refuse it, or an empty
// string when it may be stored. The callers run it inside the DateiAendern callback, so it judges
// the records just read under the lock and not the list shown on the page.
QString BenutzerRegelVerletzt(const QStringList& vorher, const QStringList& nachher, bool dateiVorhanden,
                              bool aendererIstAdmin) {
    // Whole records are compared, so a new stamp or password counts as a change too. Both
    // directions are needed: before against after finds administrators changed or deleted, after
    // against before finds new ones. If Kunde goes from "01..." to "11...", the first pass sees no
    // administrator, and only the second one finds the new record.
    if (!aendererIstAdmin) {
        auto adminBetroffen = [](const QStringList& a, const QStringList& b) {
            for (const QString& r : a)
                if (IstAdministrator(r) && !b.contains(r)) return true;
            return false;
        };
        if (adminBetroffen(vorher, nachher) || adminBetroffen(nachher, vorher))
            return QStringLiteral("Nur ein Benutzer mit Administratorrecht darf das Administratorrecht vergeben "
                                  "oder einen Administrator ändern oder löschen.");
    }
    // An existing file that already has no administrator may still be edited, otherwise it could
    // never be changed. A missing file counts as strictly as one with administrators: its record
    // list starts empty, so storing only Kunde would create a file without any administrator.
    if ((!dateiVorhanden || AdministratorAnzahl(vorher) > 0) && AdministratorAnzahl(nachher) == 0)
        return QStringLiteral("Die Benutzerliste muss mindestens einen Benutzer mit Administratorrecht behalten."
                              "\r\rDie Änderung wird nicht übernommen.");
    return QString();
}

// Builds the tabs and the bottom row, then the users page, and only then fills in the rights. The
// order matters, because SeiteAnlegen creates the check list that setItems and the registered
// callback use.
BenutzerSeite::BenutzerSeite(QWidget* owner, const QStringList& rechte, bool alleUebertragen, bool bereiche)
    : vcl::TForm(owner) {
    setCaption(QStringLiteral("Konfiguration"));
    resize(900, 600);
    auto* rahmen = new QVBoxLayout(this);
    frm3_tabK_Konfig = new vcl::TPageControl(this);
    frm3_tabK_Konfig->setName(QStringLiteral("frm3_tabK_Konfig"));
    frm3_tabK_Optionen = new vcl::TTabSheet(frm3_tabK_Konfig, QStringLiteral("Optionen"));
    frm3_tabK_Optionen->setName(QStringLiteral("frm3_tabK_Optionen"));
    frm3_tabK_Benutzer = new vcl::TTabSheet(frm3_tabK_Konfig, QStringLiteral("Benutzer"));
    frm3_tabK_Benutzer->setName(QStringLiteral("frm3_tabK_Benutzer"));
    rahmen->addWidget(frm3_tabK_Konfig, 1);
    auto* unten = new QHBoxLayout;
    frm3_stbStatus = new vcl::TStatusBar(this, 1);
    frm3_stbStatus->setName(QStringLiteral("frm3_stbStatus"));
    frm3_btnBeenden = new vcl::TButton(this);
    frm3_btnBeenden->setName(QStringLiteral("frm3_btnBeenden"));
    frm3_btnBeenden->setCaption(QStringLiteral("&Beenden"));
    frm3_btnBeenden->OnClick = vcl::method(this, &BenutzerSeite::frm3_btnBeendenClick);
    unten->addWidget(frm3_stbStatus, 1);
    unten->addWidget(frm3_btnBeenden);
    rahmen->addLayout(unten);
    // the open page's line, whoever changed the page
    QObject::connect(frm3_tabK_Konfig, &QTabWidget::currentChanged, this, [this] { SeitenStatusZeigen(); });

    SeiteAnlegen(alleUebertragen, bereiche);
    frm3_chkK_Benutzer_Rechte->setItems(rechte);
    for (int i = 0; i < frm3_chkK_Benutzer_Rechte->Count(); ++i) frm3_chkK_Benutzer_Rechte->setChecked(i, false);
    // The callback reads the items when it is called, so it gives the list's current texts. It
    // captures this form, which is why the destructor has to withdraw it.
    setRechteListe([this] { return frm3_chkK_Benutzer_Rechte->Items(); });
}

// Makes a clickable icon from a standard picture of the style, stretched to a square of the given
// size. The parent owns the image; the caller attaches the click handler.
vcl::TImage* SeitenBild(QWidget* eltern, const char* name, QStyle::StandardPixmap symbol, const QString& hint,
                        int groesse) {
    auto* img = new vcl::TImage(eltern);
    img->setName(QString::fromLatin1(name));
    img->setPicture(eltern->style()->standardPixmap(symbol));
    img->setHint(hint);
    img->setCursor(Qt::PointingHandCursor);
    img->setFixedSize(groesse, groesse);
    img->setStretch(true);
    return img;
}

// Takes back the callback registered in the constructor, which would otherwise point to a
// destroyed form.
BenutzerSeite::~BenutzerSeite() { setRechteListe(nullptr); }

// Creates the controls of the users page and connects them, with the user list on the left, the
// edits and buttons in the middle and the rights on the right. `alleUebertragen` shows the button
// that gives one right to all users; `bereiche` turns on the coloured drawing of the rights.
void BenutzerSeite::SeiteAnlegen(bool alleUebertragen, bool bereiche) {
    QWidget* seite = frm3_tabK_Benutzer;
    auto* raster = new QGridLayout(seite);
    // Sets the object name and hands the same pointer back, so a control can be created, named and
    // stored in one expression.
    auto name = [](auto* c, const char* n) {
        c->setName(QString::fromLatin1(n));
        return c;
    };
    auto bild = [&](const char* n, QStyle::StandardPixmap symbol, const QString& hint, void (BenutzerSeite::*h)(QObject*)) {
        auto* img = SeitenBild(seite, n, symbol, hint);
        img->OnClick = vcl::method(this, h);
        return img;
    };

    frm3_lbK_Benutzer_Liste = name(new vcl::TListBox(seite), "frm3_lbK_Benutzer_Liste");
    frm3_lbK_Benutzer_Liste->setMinimumWidth(220);
    frm3_lbK_Benutzer_Liste->OnClick = vcl::method(this, &BenutzerSeite::frm3_lbK_Benutzer_ListeClick);
    // Moves by keyboard or by code are reported here too, not only mouse clicks. The handler may
    // run twice for one click; it just loads the same record again.
    QObject::connect(frm3_lbK_Benutzer_Liste, &QListWidget::currentRowChanged, this,
                     [this](int) { frm3_lbK_Benutzer_ListeClick(frm3_lbK_Benutzer_Liste); });
    // The item text is the full record including the password field, so without this delegate the
    // list would show it on screen.
    frm3_lbK_Benutzer_Liste->setItemDelegate(new AussehenDelegate(
        frm3_lbK_Benutzer_Liste, [this](int row, const QString& text, bool aktiv, bool ausgewaehlt) {
            return BenutzerAussehen(row, text, aktiv, ausgewaehlt);
        }));

    auto* felder = new QGridLayout;
    auto beschriftung = [&](const QString& text, int zeile) {
        auto* l = new vcl::TLabel(seite);
        l->setCaption(text);
        felder->addWidget(l, zeile, 0);
    };
    frm3_edK_Benutzer_Name = name(new vcl::TEdit(seite), "frm3_edK_Benutzer_Name");
    frm3_edK_Benutzer_Name->setMaxLength(50);
    frm3_edK_Benutzer_Pass1 = name(new vcl::TEdit(seite), "frm3_edK_Benutzer_Pass1");
    frm3_edK_Benutzer_Pass2 = name(new vcl::TEdit(seite), "frm3_edK_Benutzer_Pass2");
    // The upper length limit is enforced by the edits themselves; the lower one is checked when
    // storing, where an empty pair has a meaning of its own.
    for (vcl::TEdit* e : {frm3_edK_Benutzer_Pass1, frm3_edK_Benutzer_Pass2}) {
        e->setMaxLength(kPasswortMax);
        e->setPasswordChar(true);
        e->setHint(QStringLiteral("Leer lassen, um das gespeicherte Passwort zu behalten"));
    }
    beschriftung(QStringLiteral("Benutzername:"), 0);
    felder->addWidget(frm3_edK_Benutzer_Name, 0, 1);
    beschriftung(QStringLiteral("Passwort:"), 1);
    felder->addWidget(frm3_edK_Benutzer_Pass1, 1, 1);
    beschriftung(QStringLiteral("Passwort wiederholen:"), 2);
    felder->addWidget(frm3_edK_Benutzer_Pass2, 2, 1);
    beschriftung(QStringLiteral("Letzte Änderung:"), 3);
    frm3_lblK_Benutzer_Zeit = name(new vcl::TLabel(seite), "frm3_lblK_Benutzer_Zeit");
    felder->addWidget(frm3_lblK_Benutzer_Zeit, 3, 1);

    auto* bilder = new QHBoxLayout;
    frm3_imgK_Benutzer_Neu = bild("frm3_imgK_Benutzer_Neu", QStyle::SP_FileIcon,
                                  QStringLiteral("Einen Benutzer neu anlegen"), &BenutzerSeite::frm3_imgK_Benutzer_NeuClick);
    frm3_imgK_Benutzer_Loeschen = bild("frm3_imgK_Benutzer_Loeschen", QStyle::SP_TrashIcon,
                                       QStringLiteral("Aktuellen Benutzer löschen"),
                                       &BenutzerSeite::frm3_imgK_Benutzer_LoeschenClick);
    frm3_imgK_Benutzer_Alle = bild("frm3_imgK_Benutzer_Alle", QStyle::SP_DialogYesButton,
                                   QStringLiteral("Alle Rechte aktivieren"), &BenutzerSeite::frm3_imgK_Benutzer_AlleClick);
    frm3_imgK_Benutzer_Keine = bild("frm3_imgK_Benutzer_Keine", QStyle::SP_DialogNoButton,
                                    QStringLiteral("Alle Rechte deaktivieren"),
                                    &BenutzerSeite::frm3_imgK_Benutzer_KeineClick);
    frm3_imgK_Benutzer_Kopieren = bild("frm3_imgK_Benutzer_Kopieren", QStyle::SP_FileDialogContentsView,
                                       QStringLiteral("Aktuelle Rechte kopieren"),
                                       &BenutzerSeite::frm3_imgK_Benutzer_KopierenClick);
    frm3_imgK_Benutzer_Einfuegen = bild("frm3_imgK_Benutzer_Einfuegen", QStyle::SP_DialogApplyButton,
                                        QStringLiteral("Kopierte Rechte einfügen"),
                                        &BenutzerSeite::frm3_imgK_Benutzer_EinfuegenClick);
    // Pasting is offered only after rights have been copied on this page; copy mode 0 makes the
    // icon visible.
    frm3_imgK_Benutzer_Einfuegen->setVisible(false);
    for (vcl::TImage* i : {frm3_imgK_Benutzer_Neu, frm3_imgK_Benutzer_Loeschen, frm3_imgK_Benutzer_Alle,
                           frm3_imgK_Benutzer_Keine, frm3_imgK_Benutzer_Kopieren, frm3_imgK_Benutzer_Einfuegen})
        bilder->addWidget(i);
    bilder->addStretch(1);

    frm3_btnK_Benutzer_OK = name(new vcl::TButton(seite), "frm3_btnK_Benutzer_OK");
    frm3_btnK_Benutzer_OK->setCaption(QStringLiteral("Benutzerdaten &eintragen"));
    frm3_btnK_Benutzer_OK->OnClick = vcl::method(this, &BenutzerSeite::frm3_btnK_Benutzer_OKClick);
    frm3_btnK_Benutzer_Aktuell = name(new vcl::TButton(seite), "frm3_btnK_Benutzer_Aktuell");
    frm3_btnK_Benutzer_Aktuell->setCaption(QStringLiteral("Aktualisieren"));
    frm3_btnK_Benutzer_Aktuell->OnClick = vcl::method(this, &BenutzerSeite::frm3_btnK_Benutzer_AktuellClick);
    // Stays hidden and serves as a carrier: the other handlers put a mode into its Tag and call
    // its click handler directly.
    frm3_btnK_Benutzer_Aktuell->setVisible(false);
    frm3_btnK_Benutzer_AktAlle = name(new vcl::TButton(seite), "frm3_btnK_Benutzer_AktAlle");
    frm3_btnK_Benutzer_AktAlle->setCaption(QStringLiteral("Allen Benutzern nur aktuelles Recht eintragen"));
    frm3_btnK_Benutzer_AktAlle->OnClick = vcl::method(this, &BenutzerSeite::frm3_btnK_Benutzer_AktAlleClick);
    frm3_btnK_Benutzer_AktAlle->setVisible(alleUebertragen);

    frm3_chkK_Benutzer_Rechte = name(new vcl::TCheckListBox(seite), "frm3_chkK_Benutzer_Rechte");
    frm3_chkK_Benutzer_Rechte->setMinimumWidth(300);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    frm3_chkK_Benutzer_Rechte->setFont(arial);
    // RechtEintrag cuts two characters off each text, so it is used only for lists whose texts
    // carry that prefix. Otherwise the default drawing shows the texts whole.
    if (bereiche)
        frm3_chkK_Benutzer_Rechte->setItemDelegate(new AussehenDelegate(
            frm3_chkK_Benutzer_Rechte, [](int, const QString& text, bool aktiv, bool ausgewaehlt) {
                return RechtEintrag(text, aktiv, ausgewaehlt, DebugAn());
            }));

    auto* mitte = new QVBoxLayout;
    mitte->addLayout(felder);
    mitte->addLayout(bilder);
    mitte->addStretch(1);
    mitte->addWidget(frm3_btnK_Benutzer_AktAlle);
    mitte->addWidget(frm3_btnK_Benutzer_Aktuell);
    mitte->addWidget(frm3_btnK_Benutzer_OK);
    raster->addWidget(frm3_lbK_Benutzer_Liste, 0, 0);
    raster->addLayout(mitte, 0, 1);
    raster->addWidget(frm3_chkK_Benutzer_Rechte, 0, 2);
    raster->setColumnStretch(0, 2);
    raster->setColumnStretch(1, 2);
    raster->setColumnStretch(2, 3);
}

// Shows an exception under the name of the handler it came from. The handlers catch everything
// derived from std::exception themselves, because Qt does not support exceptions that leave an
// event handler.
void BenutzerSeite::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), "TForm3::" + QString::fromLatin1(handler) + "()", vcl::mbOK | vcl::mbIconError);
}

EintragAussehen BenutzerSeite::BenutzerAussehen(int index, const QString& record, bool aktiv,
                                                bool ausgewaehlt) const {
    return BenutzerEintrag(index, record, aktiv, ausgewaehlt, DebugAn());
}

// Looks at right 1 of the record held in zBenutzerAktuell. Without a main context nobody counts as
// an administrator.
bool BenutzerSeite::AendererIstAdmin() const {
    MainContext* m = Haupt();
    return m && RechtGewaehrt(BenutzerRechte(m->zBenutzerAktuell), 1);
}

// Runs one locked read, change and write of the users file and reports why it failed. The callback
// always gets a valid `fehler`, so it may write to it unchecked. A callback that returns false and
// leaves it empty cancels without a message.
bool BenutzerSeite::DateiAendern(const std::function<bool(QStringList&, QString*)>& aenderung) {
    QString fehler;
    if (BenutzerDatei(BenutzerDateiPfad()).Aendern(aenderung, &fehler)) return true;
    if (!fehler.isEmpty()) vcl::MsgBox(fehler, kBenutzerInfo, vcl::mbOK | vcl::mbIconWarning);
    return false;
}

// Character i of the result belongs to item i of the check list. It starts as 100 zeros, so
// positions for which the list has no item are stored as not granted.
QString BenutzerSeite::RechteAusHaken() const {
    QString rechte(kRechteLaenge, u'0');
    for (int i = 0; i < frm3_chkK_Benutzer_Rechte->Count() && i < kRechteLaenge - 1; ++i)
        if (frm3_chkK_Benutzer_Rechte->Checked(i)) rechte[i] = u'1';
    return rechte;
}

// Refills the list from lzBenutzer. `auswahl` is an index into lzBenutzer, not a row, and the two
// differ once a record without a name is skipped: if record 0 has none, record 2 stands in row 1.
// Needs a main context, which the caller has already checked.
void BenutzerSeite::ListeFuellen(int auswahl) {
    MainContext* m = Haupt();
    // Clearing, adding and selecting would each fire currentRowChanged and reload the edits from a
    // half filled list. The signals stay blocked until the end, and the click handler is then
    // called once.
    frm3_lbK_Benutzer_Liste->blockSignals(true);
    frm3_lbK_Benutzer_Liste->Clear();
    int zeile = -1;
    for (int i = 0; i < m->lzBenutzer.size(); ++i) {
        const QString r = RecordKlar(m->lzBenutzer.at(i));
        if (BenutzerName(r).isEmpty()) continue;
        frm3_lbK_Benutzer_Liste->Add(r);
        if (i == auswahl) zeile = frm3_lbK_Benutzer_Liste->Count() - 1;
    }
    // When the wanted record is not in the list, the first row is taken; an empty list gets no
    // selection.
    frm3_lbK_Benutzer_Liste->setItemIndex(zeile >= 0 ? zeile : (frm3_lbK_Benutzer_Liste->Count() > 0 ? 0 : -1));
    frm3_lbK_Benutzer_Liste->blockSignals(false);
    frm3_lbK_Benutzer_ListeClick(frm3_lbK_Benutzer_Liste);
}

// Brings the list in memory, the file and the page into line. The Tag gives the mode: 0 writes the
// list in memory to the file, other values load the file. Of these, 98 selects the name left in
// the list's Hint, and 99 selects the current user and renews zBenutzerAktuell.
void BenutzerSeite::frm3_btnK_Benutzer_AktuellClick(QObject* Sender) {
    (void)Sender;
    try {
        MainContext* m = Haupt();
        if (!m) return;
        // The field functions split at "|", so a scrambled record would yield no name and the
        // current user could not be found below.
        if (!m->zBenutzerAktuell.startsWith(u'|')) m->zBenutzerAktuell = RecordKlar(m->zBenutzerAktuell);
        const int modus = frm3_btnK_Benutzer_Aktuell->takeTag();
        const BenutzerDatei datei(BenutzerDateiPfad());
        const QString aktuellerName = BenutzerName(m->zBenutzerAktuell);
        int auswahl = 0;

        if (modus == 0) {
            // Sorting compares the record texts, so all of them have to be plain first.
            for (QString& r : m->lzBenutzer) r = RecordKlar(r);
            BenutzerSortieren(m->lzBenutzer);
            // The default users of a missing file live for this run only.
            if (!m_standardListe || datei.Vorhanden()) {
                QString fehler;
                if (!datei.Schreiben(m->lzBenutzer, &fehler))
                    vcl::MsgBox(fehler, kBenutzerInfo, vcl::mbOK | vcl::mbIconWarning);
            }
            // A current user who is not in the list gives -1, which is raised to 0 so that the
            // index is never negative.
            m->iBenutzerID = std::max(0, BenutzerIndex(m->lzBenutzer, aktuellerName));
        } else {
            // The name must be taken before the list is rebuilt. In mode 98 it is the user just
            // edited, otherwise the one logged in.
            const QString auswahlName =
                modus == 98 ? frm3_lbK_Benutzer_Liste->Hint().trimmed() : aktuellerName;
            m->iBenutzerID = 0;
            if (m->oDebug) vcl::MsgBox("Zu markierende User: " + auswahlName, kBenutzerInfo);
            frm3_lbK_Benutzer_Liste->Clear();
            QString fehler;
            // Lesen assigns the records only on success, so a failed read leaves lzBenutzer as it
            // was. That is what lets the next branch carry on with the earlier list.
            if (datei.Vorhanden() && datei.Lesen(m->lzBenutzer, &fehler)) {
                m_standardListe = false;
            } else if (datei.Vorhanden()) {
                // An unreadable file keeps the list of the last load.
                vcl::MsgBox(fehler, kBenutzerInfo, vcl::mbOK | vcl::mbIconWarning);
            } else {
                QString admin, kunde;
                StandardPasswoerter(admin, kunde);
                m->lzBenutzer = StandardBenutzer(admin, kunde);
                // Remembers that these users come from no file, so a later run in mode 0 does not
                // create one from them.
                m_standardListe = true;
                vcl::MsgBox(QStringLiteral("Benutzerdaten können nicht geladen werden!?\r\r"
                                           "Es werden Standardbenutzer angelegt (Admin/Kunde).\r\rFile => ") +
                                datei.Pfad(),
                            kBenutzerInfo);
            }
            // iBenutzerID and `auswahl` are indexes into this list, so sorting has to come before
            // the search.
            BenutzerSortieren(m->lzBenutzer);
            bool aktuellGefunden = false, auswahlGefunden = false;
            for (int i = 0; i < m->lzBenutzer.size(); ++i) {
                const QString r = RecordKlar(m->lzBenutzer.at(i));
                m->lzBenutzer[i] = r;
                const QString name = BenutzerName(r);
                if (name.isEmpty()) continue;  // stays in the list, but is nobody to select
                // The first record of a name wins, as in BenutzerIndex, so both agree if a name
                // occurs twice.
                if (!aktuellGefunden && name == aktuellerName) {
                    aktuellGefunden = true;
                    m->iBenutzerID = i;
                }
                if (!auswahlGefunden && name == auswahlName) {
                    auswahlGefunden = true;
                    auswahl = i;
                    // Field 5 is the last log-in. The fresh stamp goes only into zBenutzerAktuell;
                    // the record in the list and the file keep the old one.
                    if (modus == 99) m->zBenutzerAktuell = DateiPipe(kPipeErsetzen, 5, r, Stempel());
                }
            }
            // In mode 99 the current user has to exist in the loaded list. If the record is gone,
            // for instance because it was just deleted, control goes to BenutzerWechsel and the
            // page is not refilled here.
            if (modus == 99 && !auswahlGefunden) {
                vcl::MsgBox("Benutzer >" + auswahlName + "< nicht gefunden.\r\rBitte melden Sie sich erst neu an."
                                "\r\rZugriff => " + datei.Pfad() + "\r\rAnzahl geladen: " +
                                QString::number(m->lzBenutzer.size()),
                            kBenutzerInfo);
                BenutzerWechsel();
                return;
            }
        }
        BenutzerAnzeigen();
        SeiteAktualisiert(frm3_tabK_Benutzer);
        vcl::ProcessMessages();
        ListeFuellen(modus == 0 ? 0 : auswahl);
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Benutzer_AktuellClick", e);
    }
}

// Loads the selected record into the edits. The rights take a detour: they are parked in the check
// list's Hint, and mode 4 of the copy handler turns them into checks.
void BenutzerSeite::frm3_lbK_Benutzer_ListeClick(QObject* Sender) {
    (void)Sender;
    try {
        const int i = frm3_lbK_Benutzer_Liste->ItemIndex();
        // Clearing the list also ends up here with no row selected; the edits then keep their
        // content.
        if (i < 0) return;
        const QString r = frm3_lbK_Benutzer_Liste->Item(i);
        frm3_edK_Benutzer_Name->setText(BenutzerName(r));
        // A stored password is never shown; empty edits keep it when storing.
        frm3_edK_Benutzer_Pass1->Clear();
        frm3_edK_Benutzer_Pass2->Clear();
        frm3_chkK_Benutzer_Rechte->setHint(BenutzerRechte(r));
        frm3_lblK_Benutzer_Zeit->setCaption(DateiPipe(kPipeLesen, 4, r, QStringLiteral("!!")));
        frm3_imgK_Benutzer_Kopieren->Tag = 4;
        frm3_imgK_Benutzer_KopierenClick(frm3_imgK_Benutzer_Kopieren);
    } catch (const std::exception& e) {
        Fehler("frm3_lbK_Benutzer_ListeClick", e);
    }
}

// Handles everything that sets or reads the checks as a whole. The Tag gives the mode: 0 copies
// them to the clipboard, 1 pastes, 4 takes the rights from the Hint, 5 checks all and 6 none. All
// but mode 0 only prepare a text of ones and zeros, which the loop at the end applies.
void BenutzerSeite::frm3_imgK_Benutzer_KopierenClick(QObject* Sender) {
    (void)Sender;
    try {
        const int modus = frm3_imgK_Benutzer_Kopieren->takeTag();
        const int n = frm3_chkK_Benutzer_Rechte->Count();
        QString text;
        switch (modus) {
            case 0:
                frm3_imgK_Benutzer_Einfuegen->setVisible(true);
                for (int i = 0; i < n; ++i) text += frm3_chkK_Benutzer_Rechte->Checked(i) ? u'1' : u'0';
                vcl::services().SetClipboardText(text);
                Meldung(QStringLiteral("Aktuelle Benutzerrechte sind in die Zwischenablage kopiert worden."));
                return;
            case 1:
                text = vcl::services().ClipboardText();
                // Only the length tells whether the clipboard holds rights: it must have exactly
                // one character per item. On a mismatch the checks stay as they are.
                if (text.size() != n) {
                    Meldung(QStringLiteral("Keine Benutzerrechte in Zwischenablage verfügbar.\r\r"
                                           "Einfügen daher nicht möglich."));
                    return;
                }
                break;
            case 4: text = frm3_chkK_Benutzer_Rechte->Hint(); break;
            case 5: text = QString(n, u'1'); break;
            case 6: text = QString(n, u'0'); break;
            default: return;
        }
        // A text shorter than the list leaves the remaining boxes unchecked, and surplus
        // characters are ignored. With four items, "011" checks the second and third only.
        for (int i = 0; i < n; ++i) frm3_chkK_Benutzer_Rechte->setChecked(i, i < text.size() && text.at(i) == u'1');
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Benutzer_KopierenClick", e);
    }
}

void BenutzerSeite::frm3_imgK_Benutzer_EinfuegenClick(QObject*) {
    frm3_imgK_Benutzer_Kopieren->Tag = 1;
    frm3_imgK_Benutzer_KopierenClick(frm3_imgK_Benutzer_Kopieren);
}
void BenutzerSeite::frm3_imgK_Benutzer_AlleClick(QObject*) {
    frm3_imgK_Benutzer_Kopieren->Tag = 5;
    frm3_imgK_Benutzer_KopierenClick(frm3_imgK_Benutzer_Kopieren);
}
void BenutzerSeite::frm3_imgK_Benutzer_KeineClick(QObject*) {
    frm3_imgK_Benutzer_Kopieren->Tag = 6;
    frm3_imgK_Benutzer_KopierenClick(frm3_imgK_Benutzer_Kopieren);
}

void BenutzerSeite::frm3_imgK_Benutzer_NeuClick(QObject* Sender) {
    (void)Sender;
    Meldung(QStringLiteral("Für einen neuen Benutzer geben Sie rechts neben der Auswahlliste\r") +
            "einen neuen Benutzernamen, Passwort und Rechte an und drücken Sie\r" +
            "dann die Schaltfläche 'Benutzerdaten eintragen'.");
    frm3_edK_Benutzer_Name->SelectAll();
    frm3_edK_Benutzer_Name->SetFocus();
}

// Checks the input, then replaces or adds the record of that name. The name is the key: storing
// under a changed name adds a new user and leaves the record of the old name in place.
void BenutzerSeite::frm3_btnK_Benutzer_OKClick(QObject* Sender) {
    (void)Sender;
    try {
        MainContext* m = Haupt();
        if (!m || !SpeichernErlaubt()) return;
        const QString rechte = RechteAusHaken();
        const QString name = frm3_edK_Benutzer_Name->Text().trimmed();
        const QString pass1 = frm3_edK_Benutzer_Pass1->Text().trimmed();
        const QString pass2 = frm3_edK_Benutzer_Pass2->Text().trimmed();
        if (m->oDebug) {
            auto verdeckt = [](const QString& p) { return QString(p.size(), u'*'); };
            vcl::MsgBox("zName: " + name + "\r\rzPass1: " + verdeckt(pass1) + "\rzPass2: " + verdeckt(pass2) +
                            "\r\rzRecht: " + rechte,
                        kBenutzerInfo);
        }
        if (name.isEmpty()) return Meldung(QStringLiteral("Bitte geben Sie einen Benutzernamen an."));
        if (!TextErlaubt(name) || !TextErlaubt(pass1) || !TextErlaubt(pass2))
            return Meldung(QStringLiteral("Benutzername und Passwort dürfen weder \"|\" noch Steuerzeichen enthalten."));
        if (!NameErlaubt(name))
            return Meldung(QStringLiteral("Der Benutzername darf keine Zeilen- oder Absatztrenner (U+2028, U+2029) ") +
                           QStringLiteral("und keines der Zeichen U+FDD0, U+FDD1 enthalten."));
        // Empty password edits keep the password of an existing user.
        const int bisher = BenutzerIndex(m->lzBenutzer, name);
        // Both edits must be empty and the user known. A new user without a password, or only one
        // edit filled, falls through to the length and equality check below.
        const bool behalten = pass1.isEmpty() && pass2.isEmpty() && bisher >= 0;
        if (!behalten && (pass1.size() < kPasswortMin || pass2.size() < kPasswortMin || pass1 != pass2))
            return Meldung(QStringLiteral("Bitte geben Sie ein korrektes Passwort an (mind.4 Zeichen)!"));
        if (!rechte.contains(u'1')) return Meldung(QStringLiteral("Bitte geben Sie mindestens ein Benutzerrecht an."));

        // The hash is slow on purpose, so it is computed before DateiAendern takes the file lock;
        // other workstations do not have to wait for it.
        const QString neuesFeld = behalten ? QString() : PasswortHash(pass1);
        // Fallback for a user who is in the loaded list but not in the file. This happens with the
        // default users while no file exists: the callback then gets an empty list, and the hash
        // has to come from memory.
        const QString bisherFeld = behalten ? BenutzerPasswortFeld(RecordKlar(m->lzBenutzer.at(bisher))) : QString();
        const bool vorhanden = BenutzerDatei(BenutzerDateiPfad()).Vorhanden();
        const bool admin = AendererIstAdmin();
        const QString stempel = Stempel();
        const bool ok = DateiAendern([&](QStringList& records, QString* fehler) {
            QString feld = neuesFeld;
            // The password is taken from the records just read under the lock, since another
            // workstation may have stored a new one after this page was loaded.
            if (behalten) {
                const int i = BenutzerIndex(records, name);
                feld = i >= 0 ? BenutzerPasswortFeld(records.at(i)) : bisherFeld;
            }
            // The rule check needs the untouched list, so the copy is made before the record is
            // removed.
            const QStringList vorher = records;
            BenutzerEntfernen(records, name);
            // The new record goes to the end because Aendern sorts before writing. Its last log-in
            // field is empty, whatever the old record held.
            records.append(BenutzerRecord(name, feld, rechte, stempel));
            *fehler = BenutzerRegelVerletzt(vorher, records, vorhanden, admin);
            return fehler->isEmpty();
        });
        if (!ok) return;
        // The file now exists, so the list no longer counts as the default users.
        m_standardListe = false;
        vcl::ProcessMessages();
        frm3_lbK_Benutzer_Liste->setHint(name);
        frm3_btnK_Benutzer_Aktuell->Tag = 98;
        frm3_btnK_Benutzer_AktuellClick(frm3_btnK_Benutzer_Aktuell);
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Benutzer_OKClick", e);
    }
}

// Gives the state of the marked right to all users in one locked change, so either every permitted
// record is written or none is.
void BenutzerSeite::frm3_btnK_Benutzer_AktAlleClick(QObject* Sender) {
    (void)Sender;
    try {
        MainContext* m = Haupt();
        if (!m || !SpeichernErlaubt()) return;
        const int k = frm3_chkK_Benutzer_Rechte->ItemIndex();
        if (k < 0) return Meldung(QStringLiteral("Bitte markieren Sie erst das gewünschte Benutzerrecht."));
        const QChar status = frm3_chkK_Benutzer_Rechte->Checked(k) ? u'1' : u'0';
        if (vcl::MsgBox("Soll das aktuell markierte Recht >" + frm3_chkK_Benutzer_Rechte->Item(k) +
                            "< auf alle Benutzer übertragen werden?\r\rBenutzerrecht neuer Status: " + status,
                        QStringLiteral("Sicherheitsabfrage"), vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) !=
            vcl::idYes)
            return;
        const bool admin = AendererIstAdmin();
        const bool vorhanden = BenutzerDatei(BenutzerDateiPfad()).Vorhanden();
        const QString stempel = Stempel();
        // The progress texts below overwrite the first status panel; its text is kept here and put
        // back afterwards.
        const QString statusText = frm3_stbStatus->Panels(0).Text();
        db::Sanduhr sanduhr;
        for (QWidget* w : std::initializer_list<QWidget*>{frm3_lbK_Benutzer_Liste, frm3_chkK_Benutzer_Rechte,
                                                          frm3_btnK_Benutzer_OK, frm3_btnK_Benutzer_AktAlle})
            w->setEnabled(false);
        // The outcome is not evaluated: stored or refused, the reload at the end shows what the
        // file really holds.
        DateiAendern([&](QStringList& records, QString* fehler) {
            const QStringList vorher = records;
            if (m->oDebug)
                vcl::MsgBox("Anzahl Benutzer iAnz: " + QString::number(records.size()) + "\r\rzRe: " +
                                frm3_chkK_Benutzer_Rechte->Item(k) + "\r\rIndex iInd: " + QString::number(k) +
                                "\r\rStatus zSt: " + status,
                            kBenutzerInfo);
            for (QString& r : records) {
                // Without right 1 the administrators' records stay as they are; records
                // without a name are not on the page and stay as they are too.
                if (BenutzerName(r).isEmpty() || (!admin && IstAdministrator(r))) continue;
                frm3_stbStatus->Panels(0).setText(" Bearbeite Benutzer: " + BenutzerName(r));
                // Records may hold fewer rights than the full length, and position k has to exist
                // before it is set. With "011", k = 5 and status '1', the string is padded with
                // zeros and becomes "011001" followed by zeros.
                QString rechte = BenutzerRechte(r).leftJustified(kRechteLaenge, u'0');
                rechte[k] = status;
                // Field 3 holds the rights and field 4 the time of the change; name, password and
                // last log-in stay as they were.
                r = DateiPipe(kPipeErsetzen, 4, DateiPipe(kPipeErsetzen, 3, r, rechte), stempel);
            }
            *fehler = BenutzerRegelVerletzt(vorher, records, vorhanden, admin);
            return fehler->isEmpty();
        });
        frm3_stbStatus->Panels(0).setText(statusText);
        for (QWidget* w : std::initializer_list<QWidget*>{frm3_lbK_Benutzer_Liste, frm3_chkK_Benutzer_Rechte,
                                                          frm3_btnK_Benutzer_OK, frm3_btnK_Benutzer_AktAlle})
            w->setEnabled(true);
        frm3_lbK_Benutzer_Liste->setHint(frm3_edK_Benutzer_Name->Text().trimmed());
        frm3_btnK_Benutzer_Aktuell->Tag = 98;
        frm3_btnK_Benutzer_AktuellClick(frm3_btnK_Benutzer_Aktuell);
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Benutzer_AktAlleClick", e);
    }
}

// Deletes the user named in the edit, which need not be the selected row if the text was changed.
// The second button is the default of the question, so a quick Enter does not delete.
void BenutzerSeite::frm3_imgK_Benutzer_LoeschenClick(QObject* Sender) {
    (void)Sender;
    try {
        // The store keeps names trimmed; so does the look-up here, or a trailing
        // blank would find nobody and still look like a deletion.
        const QString name = frm3_edK_Benutzer_Name->Text().trimmed();
        if (vcl::MsgBox("Wollen Sie wiklich den aktuellen Benutzer >" + name + "< löschen!?\r\r=> " + name,
                        QStringLiteral("Benutzer löschen"), vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2) !=
            vcl::idYes)
            return;
        const bool vorhanden = BenutzerDatei(BenutzerDateiPfad()).Vorhanden();
        const bool admin = AendererIstAdmin();
        const bool ok = DateiAendern([&](QStringList& records, QString* fehler) {
            const QStringList vorher = records;
            // The name is looked up in the records of the file, so a user whom someone else has
            // already deleted is reported instead of passing as deleted.
            if (!BenutzerEntfernen(records, name)) {
                *fehler = "Benutzer >" + name + "< nicht gefunden.\r\rEs wurde kein Benutzer gelöscht.";
                return false;
            }
            *fehler = BenutzerRegelVerletzt(vorher, records, vorhanden, admin);
            return fehler->isEmpty();
        });
        if (!ok) return;
        frm3_lbK_Benutzer_Liste->setHint(QString());
        // Mode 98 would look for the deleted name, so mode 99 goes to the current user instead.
        // Anyone who has deleted their own record is not found there and ends up in
        // BenutzerWechsel.
        frm3_btnK_Benutzer_Aktuell->Tag = 99;
        frm3_btnK_Benutzer_AktuellClick(frm3_btnK_Benutzer_Aktuell);
        Meldung("Wenn der Benutzer >" + name + "< aktuell noch angemeldet ist,\r so bleibt er dieses bis zum "
                "nächsten Programmstart.\r\rDanach ist eine Anmeldung für ihn nicht mehr möglich.");
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Benutzer_LoeschenClick", e);
    }
}

void BenutzerSeite::frm3_btnBeendenClick(QObject* Sender) {
    (void)Sender;
    Close();
}

}  // namespace common
