#include "editor/dialogs/eingabepanel.h"

#include "common/textrtf.h"
#include "editor/app/hauptfenster_bausteine.h"
#include "editor/dialogs/dialogmenu.h"
#include "editor/dialogs/satzdialoge.h"
#include "platform/forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolTip>

#include <memory>

namespace pelsamo {

namespace {

constexpr int kHimmelblau = vcl::clSkyBlue;

// Keys of the open panel. An editable combo box hands its keys to a line edit
// of its own, which sees them first; a drop-down list takes them itself (its
// OnKeyPress filters them there); the rich edit wants Return for new lines.
enum class EingabeZiel { Zeile, Liste, Text };

class PanelTasten : public QObject {
public:
    PanelTasten(QObject* parent, vcl::TComboBox* cb, std::function<void()> ok, std::function<void()> abbruch,
                EingabeZiel ziel)
        : QObject(parent), cb_(cb), ok_(std::move(ok)), abbruch_(std::move(abbruch)), ziel_(ziel) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            abbruch_();
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (ziel_ != EingabeZiel::Text || (k->modifiers() & Qt::ControlModifier))) {
            ok_();
            return true;
        }
        // one line has no document around it: Ctrl+End and Ctrl+Home go to its end and start as End and
        // Home do, leaving the value unselected (with Shift: selected up to there). The window system
        // gives the keys to the editable combo, which hands them to its line edit past this filter.
        if (ziel_ != EingabeZiel::Text && (k->key() == Qt::Key_End || k->key() == Qt::Key_Home) &&
            !(k->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
            if (QLineEdit* le = ziel_ == EingabeZiel::Zeile ? qobject_cast<QLineEdit*>(o) : cb_->lineEdit()) {
                const bool markieren = k->modifiers() & Qt::ShiftModifier;
                if (k->key() == Qt::Key_End)
                    le->end(markieren);
                else
                    le->home(markieren);
                return true;
            }
        if (ziel_ != EingabeZiel::Zeile || !cb_->OnKeyPress || k->text().isEmpty()) return QObject::eventFilter(o, e);
        QChar c = k->text().at(0);
        const QChar vorher = c;
        cb_->OnKeyPress(cb_, c);
        if (c.isNull()) return true;
        if (c != vorher) {
            if (QLineEdit* le = cb_->lineEdit()) le->insert(QString(c));
            return true;
        }
        return false;
    }

private:
    vcl::TComboBox* cb_;
    std::function<void()> ok_, abbruch_;
    EingabeZiel ziel_;
};

void Filtern(QObject* o, vcl::TComboBox* cb, const std::function<void()>& ok, const std::function<void()>& abbruch,
             EingabeZiel ziel) {
    if (!o || o->property("tkPanelTasten").toBool()) return;
    o->setProperty("tkPanelTasten", true);
    o->installEventFilter(new PanelTasten(o, cb, ok, abbruch, ziel));
}

QString Name(const QString& prefix, const char* teil) { return prefix + QLatin1String(teil); }

vcl::TImage* Bild(QWidget* parent, const QString& name, const QString& hint, int x, bau::Symbol s) {
    auto* i = bau::icon(parent, "", hint, x, 2, bau::bild(s));
    i->setObjectName(name);
    return i;
}

}  // namespace

EingabePanel EingabePanelBauen(vcl::TForm* form, const QString& prefix, bool mehrzeilig) {
    EingabePanel p;
    p.form = form;
    p.pan = bau::neu<vcl::TPanel>(form, "", 60, 60, 345, 27);
    p.pan->setObjectName(Name(prefix, "_panEingabe"));
    p.pan->setColor(kHimmelblau);
    p.pan->setVisible(false);
    p.cb = new vcl::TComboBox(p.pan, vcl::csDropDown);
    p.cb->setObjectName(Name(prefix, "_cbP_Eingabe"));
    p.cb->setGeometry(2, 2, 220, 23);
    p.cb->setDropDownCount(mehrzeilig ? 10 : 15);
    p.cb->setInsertPolicy(QComboBox::NoInsert);
    int x = 226;
    p.imgOK = Bild(p.pan, Name(prefix, "_imgP_OK"), "Änderungen/Auswahl übernehmen", x, bau::Symbol::Sichern);
    p.imgCancel = Bild(p.pan, Name(prefix, "_imgP_Cancel"), "Eingabe abbrechen", x += 24, bau::Symbol::Loeschen);
    if (mehrzeilig) {
        p.imgEdit = Bild(p.pan, Name(prefix, "_imgP_Edit"), "Zwischen Edit-/Auswahlfeld umschalten", x += 24,
                         bau::Symbol::Editor);
        p.imgZWKopieren = Bild(p.pan, Name(prefix, "_imgP_ZWKopieren"), "In ZW kopieren", x += 24, bau::Symbol::Export);
        p.imgZWAnzeigen = Bild(p.pan, Name(prefix, "_imgP_ZWAnzeigen"), "Clipboard (ZW) anzeigen", x += 24,
                               bau::Symbol::Information);
        p.rtf = new WertText(p.pan);
        p.rtf->setObjectName(Name(prefix, "_rtfP_Edit"));
        p.rtf->setWordWrap(false);
        p.rtf->setAcceptRichText(false);
        p.rtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        p.rtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        p.rtf->setGeometry(2, 28, 406, 138);
        p.rtf->setVisible(false);
        p.chkNull = new vcl::TCheckBox(p.pan);
        p.chkNull->setObjectName(Name(prefix, "_chkP_Null"));
        p.chkNull->setCaption(QStringLiteral("NULL"));
        p.chkNull->setHint(QStringLiteral("Der Wert ist NULL, kein Text (eine Eingabe hebt das auf)"));
        p.chkNull->setGeometry(x += 26, 4, 56, 19);
        // a click leaves the keys in the input: Return still takes the value, Esc cancels
        p.chkNull->setFocusPolicy(Qt::NoFocus);
        // what the user types is the value, never NULL
        const auto getippt = [p] {
            if (!p.cb->Text().isEmpty() || !p.rtf->document()->isEmpty()) p.chkNull->setChecked(false);
        };
        QObject::connect(p.cb->lineEdit(), &QLineEdit::textEdited, p.chkNull, getippt);
        QObject::connect(p.rtf, &QTextEdit::textChanged, p.chkNull, getippt);
        // NULL is no text: the input empties
        QObject::connect(p.chkNull, &QCheckBox::clicked, p.chkNull, [p](bool an) {
            if (!an) return;
            p.cb->setText(QString());
            p.rtf->setText(QString());
        });
    }
    // in debug mode the panel grows to show the buttons and the bookkeeping labels
    p.btnOK = bau::button(p.pan, "", "OK", 2, 36, 60, 24);
    p.btnOK->setObjectName(Name(prefix, "_btnP_OK"));
    p.btnCancel = bau::button(p.pan, "", "Cancel", 66, 36, 60, 24);
    p.btnCancel->setObjectName(Name(prefix, "_btnP_Cancel"));
    p.lblCol = bau::label(p.pan, "", "-1", 140, 36, 40);
    p.lblCol->setObjectName(Name(prefix, "_lblP_Col"));
    p.lblRow = bau::label(p.pan, "", "-1", 190, 36, 40);
    p.lblRow->setObjectName(Name(prefix, "_lblP_Row"));
    p.lblText = bau::label(p.pan, "", mehrzeilig ? QString() : QStringLiteral("?"), 240, 36, 200);
    p.lblText->setObjectName(Name(prefix, "_lblP_Text"));
    return p;
}

void EingabeTastenBinden(const EingabePanel& p) {
    Filtern(p.cb, p.cb, p.ok, p.abbruch, EingabeZiel::Liste);
    // made anew with each change of style
    Filtern(p.cb->lineEdit(), p.cb, p.ok, p.abbruch, EingabeZiel::Zeile);
    Filtern(p.rtf, p.cb, p.ok, p.abbruch, EingabeZiel::Text);
}

void GitterEingabeBinden(const EingabePanel& p, const std::function<bool(int col, int row)>& oeffnen) {
    vcl::TStringGrid* g = p.grid;
    g->setEditing(false);
    // a double click on a cell that cannot be chosen leaves the current cell elsewhere: that one is not opened
    g->OnDblClick = [g, oeffnen](QObject*) {
        if (!g->DoubleClickBeside()) oeffnen(g->Col(), g->Row());
    };
    g->OnKeyDown = [g, oeffnen](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        if (oeffnen(g->Col(), g->Row())) key = 0;
    };
    vcl::TComboBox* cb = p.cb;
    WertText* rtf = p.rtf;
    g->OnKeyPress = [g, cb, rtf, oeffnen](QObject*, QChar& key) {
        if (key.unicode() < 32 || key.unicode() == 127) return;
        const QChar getippt = key;
        if (!oeffnen(g->Col(), g->Row())) return;
        key = QChar();
        if (rtf && !cb->isEnabled()) {
            // a value opened in several lines: the key replaces it there, as in one line
            rtf->selectAll();
            rtf->insertPlainText(QString(getippt));
            return;
        }
        QLineEdit* le = cb->lineEdit();
        if (!le) {
            // a pick list starts its search for the typed name with this key, as if typed there
            QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(getippt));
            QCoreApplication::sendEvent(cb, &taste);
            return;
        }
        // typing into a cell replaces its text, as in the grid's own editor
        QChar c = getippt;
        if (cb->OnKeyPress) cb->OnKeyPress(cb, c);
        if (!c.isNull()) le->insert(QString(c));
    };
}

bool OffeneEingabeUebernehmen(const EingabePanel& p) {
    if (!p.pan->Visible()) return false;
    p.ok();
    vcl::ProcessMessages();
    return true;
}

void PanelOeffnen(const EingabePanel& p, int col, int row, const QString& text, int breite, int hoehe) {
    p.lblCol->setCaption(QString::number(col));
    p.lblRow->setCaption(QString::number(row));
    p.lblText->setCaption(text);
    p.cb->setEnabled(true);
    p.cb->setHint(WertHinweis(text));
    if (p.status) p.status->Panels(0).setText(QString());
    EingabeTastenBinden(p);
    const bool debug = SatzDebug();
    for (QWidget* w : std::initializer_list<QWidget*>{p.lblCol, p.lblRow, p.btnOK}) w->setVisible(debug);
    // they would lie over the rich edit of the tall panel
    for (QWidget* w : std::initializer_list<QWidget*>{p.lblText, p.btnCancel}) w->setVisible(debug && !p.rtf);
    PanelPlatzieren(p, col, row, breite, hoehe);
    p.pan->setVisible(true);
    p.pan->raise();
    p.grid->setEnabled(false);
    p.grid->Repaint();
    for (vcl::TMenuItem* m : p.menus) MenusSchalten({m}, false);
    p.navi->setVisible(false);
    p.cb->setFocus();
    if (QLineEdit* le = p.cb->lineEdit()) le->selectAll();
}

void PanelSchliessen(const EingabePanel& p) {
    const int c = LabelZahl(p.lblCol), r = LabelZahl(p.lblRow);
    if (c >= 0 && r >= 0) p.grid->setCell(c, r, p.lblText->Caption());
    // the panel is closed: a later close of the dialog writes nothing into the grid
    p.lblCol->setCaption(QStringLiteral("-1"));
    p.lblRow->setCaption(QStringLiteral("-1"));
    p.pan->setVisible(false);
    for (vcl::TMenuItem* m : p.menus) MenusSchalten({m}, true);
    p.navi->setVisible(true);
    p.grid->setEnabled(true);
    p.grid->Repaint();
    p.grid->setFocus();
    if (SatzDebug())
        p.form->setCaption(QStringLiteral("iCol/iRow: %1/%2   zTxt: ").arg(c).arg(r) + WertHinweis(p.lblText->Caption()));
}

void PanelPlatzieren(const EingabePanel& p, int col, int row, int breite, int hoehe) {
    vcl::TStringGrid* g = p.grid;
    const QRect r = g->CellRect(col, row);
    const QPoint oben = g->viewport()->mapTo(p.pan->parentWidget(), r.topLeft());
    p.pan->setGeometry(oben.x(), oben.y() - 3, breite, hoehe);
    p.cb->setWidth(qMax(120, breite - (p.chkNull ? 186 : 54)));
    int x = p.cb->x() + p.cb->width() + 4;
    for (vcl::TImage* i : {p.imgOK, p.imgCancel, p.imgEdit, p.imgZWKopieren, p.imgZWAnzeigen}) {
        if (!i) continue;
        i->move(x, 2);
        x += 24;
    }
    if (p.chkNull) p.chkNull->move(x + 2, 4);
    if (p.rtf) {
        // the rich edit belongs to the tall panel only (no hidden stop for the Tab key in one line)
        p.rtf->setGeometry(2, 28, breite - 6, qMax(20, hoehe - 32));
        p.rtf->setVisible(hoehe >= 30);
    }
}

bool NurMehrzeilig(const QString& wert) {
    return wert.size() > kEinzeiligMax || wert.contains(u'\r') || wert.contains(u'\n');
}

QString WertHinweis(const QString& wert) { return common::LogZeileGekuerzt(wert); }

void TasteAbgewiesen(const EingabePanel& p, const QString& text) {
    QApplication::beep();
    QToolTip::showText(p.cb->mapToGlobal(QPoint(0, p.cb->height())), text, p.cb);
    if (p.status) p.status->Panels(0).setText(" " + text);
}

int LabelZahl(const vcl::TLabel* l) {
    bool ok = false;
    const int n = l->Caption().trimmed().toInt(&ok);
    return ok ? n : -1;
}

}  // namespace pelsamo
