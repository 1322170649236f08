// The sites page of the configuration dialog: show, add, change and delete the
// sites of table standorte with their text colours. The reload that feeds the
// order list's colours and selection list 8 is in konfigdialog_laden.cpp.

#include "orders/config/konfigdialog_standorte.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <exception>

#include "common/pipefeld.h"
#include "common/db_protokoll.h"
#include "common/db_record.h"
#include "common/sicherheit.h"
#include "orders/app/editor_start.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_listenseiten.h"
#include "platform/services.h"

namespace kortavel {

namespace standorte {

// Builds the sites page and carries out its actions on table standorte. Each list entry is a whole
// record, "|name|number|colour|remark|", which OrtMaler draws and a click splits into the input
// fields. Storing and deleting share frm3_btnK_Orte_OKClick: the delete picture sets the button's
// Tag to 99 and calls the same handler, which takes the tag, checks the right and the input,
// writes, reloads the list and looks for the record again by its full text. Drawing and editing
// both read a stored colour through FarbName, so they agree on the fallback black.
QString FarbName(const QString& feld3) {
    const QString name = feld3.trimmed();
    // The test is case-sensitive and looks only at the prefix: " clRed " gives "clRed", while an
    // empty field or "Rot" gives "clBlack". A name such as "clXyz" passes and is left to
    // colorFromName.
    return name.startsWith(QLatin1String("cl")) ? name : QStringLiteral("clBlack");
}

}  // namespace standorte

namespace {

QPixmap Farbprobe(int farbe) {
    QPixmap p(16, 12);
    p.fill(vcl::toQColor(farbe));
    return p;
}

// One site: a swatch and the name, both in the site's colour; the selected site in a red frame.
class OrtMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the row without the base class, so the style's own selection and focus marks do not
    // appear; the background is white for every row and the red frame is the one sign of
    // selection.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString satz = index.data(Qt::DisplayRole).toString();
        const QColor farbe = vcl::toQColor(vcl::colorFromName(standorte::FarbName(common::FeldRoh(satz, 3))));
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, Qt::white);
        p->fillRect(QRect(r.left() + 5, r.top() + 3, 25, qMax(1, r.height() - 5)), farbe);
        QFont schrift(QStringLiteral("Courier New"));
        schrift.setPointSize(8);
        p->setFont(schrift);
        p->setPen(farbe);
        p->drawText(QRect(r.left() + 39, r.top(), r.width() - 41, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    common::FeldRoh(satz, 1).trimmed());
        if (option.state.testFlag(QStyle::State_Selected)) {
            p->setPen(Qt::red);
            // drawRect puts the right and bottom lines one pixel outside the given size, so the
            // rectangle is shrunk by one to keep the frame inside its row.
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        return {s.width(), qMax(s.height(), 18)};
    }
};

}  // namespace

// Makes the page's controls and wires their handlers. frm3_lbK_Orte_Liste is not made here but
// only moved onto the page, so it must exist before this is called.
void TForm3::StandortSeiteAnlegen() {
    frm3_tabK_Standort = new vcl::TTabSheet(frm3_tabK_Konfig, QStringLiteral("Standorte"));
    frm3_tabK_Standort->setName(QStringLiteral("frm3_tabK_Standort"));
    QWidget* seite = frm3_tabK_Standort;
    auto name = [](auto* c, const char* n) {
        c->setName(QString::fromLatin1(n));
        return c;
    };
    auto bild = [&](const char* n, QStyle::StandardPixmap symbol, const QString& hint, void (TForm3::*h)(QObject*)) {
        auto* img = common::SeitenBild(seite, n, symbol, hint);
        img->OnClick = vcl::method(this, h);
        return img;
    };

    frm3_lbK_Orte_Liste->setParent(seite);
    // An entry begins with "|" and the name, so sorting the records sorts by name. Positions can
    // change with a reload, which is why a stored record is searched by its text afterwards.
    frm3_lbK_Orte_Liste->setSorted(true);
    // The view does not own its delegate; the list as parent deletes it.
    frm3_lbK_Orte_Liste->setItemDelegate(new OrtMaler(frm3_lbK_Orte_Liste));
    frm3_lbK_Orte_Liste->setMinimumWidth(220);
    frm3_lbK_Orte_Liste->OnClick = vcl::method(this, &TForm3::frm3_lbK_Orte_ListeClick);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    frm3_lbK_Orte_Liste->show();

    frm3_edK_Orte_Name = name(new vcl::TEdit(seite), "frm3_edK_Orte_Name");
    frm3_edK_Orte_Name->setMaxLength(50);
    frm3_edK_Orte_Nummer = name(new vcl::TEdit(seite), "frm3_edK_Orte_Nummer");
    frm3_edK_Orte_Nummer->setMaxLength(10);
    frm3_edK_Orte_Bemerkung = name(new vcl::TEdit(seite), "frm3_edK_Orte_Bemerkung");
    frm3_clbK_Orte_Farben = name(new vcl::TComboBox(seite, vcl::csDropDownList), "frm3_clbK_Orte_Farben");
    for (const QString& farbe : vcl::colorNames()) {
        frm3_clbK_Orte_Farben->Add(farbe);
        frm3_clbK_Orte_Farben->setItemIcon(frm3_clbK_Orte_Farben->ItemCount() - 1, Farbprobe(vcl::colorFromName(farbe)));
    }
    frm3_clbK_Orte_Farben->setItemIndex(frm3_clbK_Orte_Farben->IndexOf(QStringLiteral("clBlack")));
    frm3_clbK_Orte_Farben->OnChange = vcl::method(this, &TForm3::frm3_clbK_Orte_FarbenChange);
    frm3_panK_Orte_Test = name(new vcl::TPanel(seite), "frm3_panK_Orte_Test");
    frm3_panK_Orte_Test->setCaption(QStringLiteral("Vorschau Textprobe"));
    frm3_panK_Orte_Test->setColor(vcl::clWhite);
    frm3_panK_Orte_Test->setMinimumHeight(30);

    frm3_btnK_Orte_OK = name(new vcl::TButton(seite), "frm3_btnK_Orte_OK");
    frm3_btnK_Orte_OK->setCaption(QStringLiteral("Standort &eintragen"));
    frm3_btnK_Orte_OK->OnClick = vcl::method(this, &TForm3::frm3_btnK_Orte_OKClick);
    frm3_btnK_Orte_Aktuell = name(new vcl::TButton(seite), "frm3_btnK_Orte_Aktuell");
    frm3_btnK_Orte_Aktuell->setCaption(QStringLiteral("Standorte aus DB lesen"));
    frm3_btnK_Orte_Aktuell->OnClick = vcl::method(this, &TForm3::frm3_btnK_Orte_AktuellClick);

    frm3_imgK_Orte_Neu = bild("frm3_imgK_Orte_Neu", QStyle::SP_FileIcon, QStringLiteral("Standort neu anlegen"),
                              &TForm3::frm3_imgK_Orte_NeuClick);
    frm3_imgK_Orte_Schere = bild("frm3_imgK_Orte_Schere", QStyle::SP_TrashIcon,
                                 QStringLiteral("Aktuellen Standort löschen"), &TForm3::frm3_imgK_Orte_SchereClick);
    frm3_imgK_Orte_DB = bild("frm3_imgK_Orte_DB", QStyle::SP_DriveNetIcon, QStringLiteral("Direkt in DB bearbeiten"),
                             &TForm3::frm3_imgK_Orte_DBClick);

    auto* info = new vcl::TLabel(seite);
    info->setName(QStringLiteral("frm3_lblK_Orte_Info"));
    info->setWordWrap(true);
    info->setCaption(QStringLiteral("Exakte Standort- bezeichnung angeben z.B. 'Labor' oder Teilbegriff in Klammern "
                                    "setzen z.B. '(DA)'   Die Abkürzung muss in der Standortangabe hinten angehängt "
                                    "sein z.B. 'Labor (DA)'"));

    auto* felder = new QGridLayout;
    const struct {
        const char* text;
        QWidget* feld;
    } zeilen[] = {{"Bezeichnung:", frm3_edK_Orte_Name},
                  {"Gebäude Nr.:", frm3_edK_Orte_Nummer},
                  {"Textfarbe:", frm3_clbK_Orte_Farben},
                  {"Bemerkung:", frm3_edK_Orte_Bemerkung}};
    int z = 0;
    for (const auto& zeile : zeilen) {
        auto* l = new vcl::TLabel(seite);
        l->setCaption(QString::fromUtf8(zeile.text));
        felder->addWidget(l, z, 0);
        felder->addWidget(zeile.feld, z++, 1);
    }
    auto* bilder = new QHBoxLayout;
    for (vcl::TImage* i : {frm3_imgK_Orte_Neu, frm3_imgK_Orte_Schere, frm3_imgK_Orte_DB}) bilder->addWidget(i);
    bilder->addStretch(1);

    auto* mitte = new QVBoxLayout;
    mitte->addLayout(felder);
    mitte->addWidget(frm3_panK_Orte_Test);
    mitte->addLayout(bilder);
    mitte->addWidget(info);
    mitte->addStretch(1);
    mitte->addWidget(frm3_btnK_Orte_Aktuell);
    mitte->addWidget(frm3_btnK_Orte_OK);

    auto* raster = new QGridLayout(seite);
    raster->addWidget(frm3_lbK_Orte_Liste, 0, 0);
    raster->addLayout(mitte, 0, 1);
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);
}

void TForm3::frm3_lbK_Orte_ListeClick(QObject* Sender) {
    (void)Sender;
    try {
        const int i = frm3_lbK_Orte_Liste->ItemIndex();
        if (i < 0) return;
        const QString satz = frm3_lbK_Orte_Liste->Item(i);
        frm3_lbK_Orte_Liste->setHint(satz);
        frm3_edK_Orte_Name->setText(common::FeldRoh(satz, 1).trimmed());
        frm3_edK_Orte_Nummer->setText(common::FeldRoh(satz, 2).trimmed());
        frm3_edK_Orte_Bemerkung->setText(common::FeldRoh(satz, 4).trimmed());
        // a colour the box does not list is kept as it is stored (it is drawn black)
        const QString farbe = standorte::FarbName(common::FeldRoh(satz, 3));
        // Without its own entry the colour would have index -1, and the next store would write
        // "clBlack" over it. Once added, it is found by later clicks and not added twice.
        if (frm3_clbK_Orte_Farben->IndexOf(farbe) < 0) {
            frm3_clbK_Orte_Farben->Add(farbe);
            frm3_clbK_Orte_Farben->setItemIcon(frm3_clbK_Orte_Farben->ItemCount() - 1,
                                               Farbprobe(vcl::colorFromName(farbe)));
        }
        frm3_clbK_Orte_Farben->setItemIndex(frm3_clbK_Orte_Farben->IndexOf(farbe));
        // The delete picture may have been hidden by a click on it with nothing selected; a
        // selected site makes it usable again.
        frm3_imgK_Orte_Schere->setVisible(true);
        vcl::ProcessMessages();
        frm3_clbK_Orte_FarbenChange(frm3_lbK_Orte_Liste);
    } catch (const std::exception& e) {
        Fehler("frm3_lbK_Orte_ListeClick", e);
    }
}

void TForm3::frm3_imgK_Orte_NeuClick(QObject* Sender) {
    (void)Sender;
    try {
        // The placeholder starts with "<", which the store handler rejects, so it cannot be saved
        // unedited. It is selected below so that the first key typed replaces it. Nothing is
        // written until the button is pressed.
        frm3_edK_Orte_Name->setText(QStringLiteral("<Standortangabe>"));
        frm3_edK_Orte_Nummer->setText(QString());
        frm3_edK_Orte_Bemerkung->setText(QString());
        frm3_clbK_Orte_Farben->setItemIndex(frm3_clbK_Orte_Farben->IndexOf(QStringLiteral("clBlack")));
        frm3_clbK_Orte_FarbenChange(frm3_imgK_Orte_Neu);
        frm3_edK_Orte_Name->SelectAll();
        frm3_edK_Orte_Name->SetFocus();
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Orte_NeuClick", e);
    }
}

// Stores the site from the input fields, or deletes the selected one when the Tag is 99. Each
// early return leaves the table and the list untouched; after a successful write the list is
// reloaded rather than patched.
void TForm3::frm3_btnK_Orte_OKClick(QObject* Sender) {
    (void)Sender;
    try {
        // the mode is taken before anything can stop: a delete must never stay armed for the next store
        const int t = frm3_btnK_Orte_OK->takeTag();
        if (!common::Sicherheit(1, standorte::kRecht)) return;
        QString name = frm3_edK_Orte_Name->Text().trimmed();
        if (t == 99) {
            const int i = frm3_lbK_Orte_Liste->ItemIndex();
            if (i < 0) return;
            // A delete takes the name from the selected entry, not from the edit field, where
            // another name may have been typed since; the question shows this same name.
            name = common::FeldRoh(frm3_lbK_Orte_Liste->Item(i), 1).trimmed();
            if (vcl::MsgBox("Wollen Sie wiklich den aktuellen Standort löschen!?\r\r=> " + name,
                            QStringLiteral("Standort löschen"), vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2) !=
                vcl::idYes)
                return;
        } else if (name.isEmpty() || name.startsWith(u'<')) {
            vcl::MsgBox(QStringLiteral("Bitte geben Sie erst eine gültige Standortbezeichnung an."), kKonfigInfo,
                        vcl::mbOK | vcl::mbIconInformation);
            return;
        }
        const QString nummer = frm3_edK_Orte_Nummer->Text().trimmed();
        const QString bemerkung = frm3_edK_Orte_Bemerkung->Text().trimmed();
        const QString farbe = frm3_clbK_Orte_Farben->ItemIndex() >= 0 ? frm3_clbK_Orte_Farben->Text()
                                                                      : QStringLiteral("clBlack");
        // "|" separates the fields of the stored record: a value holding it would shift the others
        if (t != 99 && (name + nummer + bemerkung).contains(u'|')) {
            vcl::MsgBox(QStringLiteral("Das Zeichen '|' ist in den Standortangaben nicht möglich."), kKonfigInfo,
                        vcl::mbOK | vcl::mbIconWarning);
            return;
        }
        // The leading "|" makes the name field 1, as the readers on this page expect. Name
        // "Labor", number "12", colour "clRed" and no remark give "|Labor|12|clRed||": an empty
        // value keeps its place, so the later fields do not move.
        const QString satz = "|" + name + "|" + nummer + "|" + farbe + "|" + bemerkung + "|";
        if (KonfigDebug()) vcl::MsgBox("Trage Standortdaten ein:\r\rzData:\r" + satz, kKonfigInfo, vcl::mbOK);

        // Lives to the end of the try block and so spans the write and the reload; it is made only
        // after the questions and messages above.
        common::db::Sanduhr sanduhr;
        // Action 5 deletes and 1 stores. The status control is passed as null when there is no
        // main window.
        const int ok = common::DB_RecordFunktion(t == 99 ? 5 : 1, 0, 1, QStringLiteral("standorte"),
                                                 QStringLiteral("01_Standort"), satz,
                                                 Form1 ? Form1->frm1_rtf1_Status : nullptr);
        // nothing was written (the writer said why): the input stays as typed
        if (!ok) return;
        frm3_btnK_Orte_AktuellClick(frm3_btnK_Orte_OK);
        frm3_lbK_Orte_Liste->viewport()->update();
        // The match is on the full record text. If the reloaded text differs or the record is
        // gone, nothing is found and nothing is selected here.
        const int neu = frm3_lbK_Orte_Liste->IndexOf(satz);
        if (neu >= 0) {
            frm3_lbK_Orte_Liste->setItemIndex(neu);
            frm3_lbK_Orte_Liste->setTopIndex(neu);
            frm3_lbK_Orte_ListeClick(frm3_lbK_Orte_Liste);
        }
    } catch (const std::exception& e) {
        Fehler("frm3_btnK_Orte_OKClick", e);
    }
}

void TForm3::frm3_imgK_Orte_SchereClick(QObject* Sender) {
    (void)Sender;
    try {
        if (frm3_lbK_Orte_Liste->ItemIndex() < 0) {
            vcl::MsgBox(QStringLiteral("Markieren Sie bitte erst einen gültigen Eintrag."), kKonfigInfo,
                        vcl::mbOK | vcl::mbIconInformation);
            // The picture stays hidden until a site is clicked again, see
            // frm3_lbK_Orte_ListeClick.
            frm3_imgK_Orte_Schere->setVisible(false);
            return;
        }
        // The tag is set directly before the call, after the selection check, and the handler
        // takes it at once, so the next press of the button stores again.
        frm3_btnK_Orte_OK->Tag = 99;
        frm3_btnK_Orte_OKClick(frm3_imgK_Orte_Schere);
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Orte_SchereClick", e);
    }
}

void TForm3::frm3_imgK_Orte_DBClick(QObject* Sender) {
    (void)Sender;
    try {
        // The editor has its own right, kRechtEditor, apart from the one for storing and deleting
        // here.
        if (!Form1 || !common::Sicherheit(1, standorte::kRechtEditor)) return;
        QStringList argumente{QStringLiteral("-table=standorte")};
        if (Form1->oDebug) argumente << QStringLiteral("-debug");
        // The list is not reloaded here; changes made in the editor show after the next reload.
        vcl::services().StartProgram(EditorProgramm(Form1->zProgrammPfad), argumente, Form1->zProgrammPfad);
    } catch (const std::exception& e) {
        Fehler("frm3_imgK_Orte_DBClick", e);
    }
}

// Sender is ignored, so a click on the list, the picture for a new site and the colour box itself
// all refresh the preview in this one way.
void TForm3::frm3_clbK_Orte_FarbenChange(QObject* Sender) {
    (void)Sender;
    try {
        frm3_panK_Orte_Test->setFontColor(vcl::colorFromName(frm3_clbK_Orte_Farben->Text()));
    } catch (const std::exception& e) {
        Fehler("frm3_clbK_Orte_FarbenChange", e);
    }
}

}  // namespace kortavel
