// The employee dialog's modes: what OK does, the list of assigned employees and
// its transfer into the edited order or an option, the double clicks, the user
// folder page, and the openers.
#include <QDir>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/config/konfigdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/services.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"

namespace kortavel {

using namespace form10;

namespace {

const QString kSpaeter = QStringLiteral("Diese Funktion ist für spätere Versionen vorbereitet.");

void MitarbeiterHinweis(const QString& text) { vcl::MsgBox(text, kInfoCaption, vcl::mbOK | vcl::mbIconInformation); }

}  // namespace

void TForm10::Zeigen(vcl::TTabSheet* seite) { frm10_tabReiter->setActivePage(seite); }

// Turns the description that ModusVon gives for iFkt into captions, visible panels and the first
// page. iFkt must be set before; FormShow does both on each showing.
void TForm10::ModusAnwenden() {
    const DialogModus m = ModusVon(iFkt);
    frm10_btnOK->setCaption(m.okCaption);
    frm10_btnOK->setEnabled(m.okAktiv);
    frm10_tabEingabe->setCaption(m.eingabeCaption);
    frm10_tabStatistik->setTabVisible(iFkt == 1);
    if (auto* links = findChild<QWidget*>(QStringLiteral("frm10_panLinks"))) links->setVisible(m.zuordnen);
    for (auto* b : {frm10_img1_ListeEinfuegen, frm10_img1_ListeAlleEin, frm10_img1_ListeEntfernen, frm10_img1_ListeLeeren})
        b->setVisible(iFkt != 0);
    frm10_img2_Neu->setVisible(m.verwalten);
    // Only 2 and 3 have a page of their own here; any other number lands on the list page.
    switch (m.ersteSeite) {
    case 2: Zeigen(frm10_tabUser); break;
    case 3: Zeigen(frm10_tabStatistik); break;
    default: Zeigen(frm10_tabListe); break;
    }
    if (Form1 && Form1->oDebug) setCaption(QStringLiteral("Funktion iFkt: ") + QString::number(iFkt));
}

// Refilling, inserting, removing and clearing end here, so the number in the caption follows the
// list box. The grid is repainted along with it.
void TForm10::ZuordnungCaption() {
    frm10_lbl1_Zuordnungen->setCaption(QStringLiteral("Zugeordnete Mitarbeiter (") +
                                       QString::number(frm10_lb1_Mitarbeiter->Count()) + QStringLiteral("):"));
    frm10_grd1_Liste->Repaint();
}

// Rebuilds the assignment list from its source and drops what was changed in the dialog. The
// source is the target field of the current order or, for an option, the text of its edit field.
// With neither, the text stays empty.
void TForm10::frm10_btn1_AktuellZClick(QObject*) {
    frm10_lb1_Mitarbeiter->Clear();
    QString text;
    const DialogModus m = ModusVon(iFkt);
    if (m.zielFeld && Form1)
        text = common::FeldRoh(Form1->frm1_lbl2_AuftragAkt->Caption(), m.zielFeld).trimmed();
    else if (m.option && lzOptionFeld)
        text = lzOptionFeld->Text();
    if (Form1 && Form1->oDebug)
        vcl::MsgBox(QStringLiteral("TForm10::frm10_btn1_AktuellZClick\r\rÜbergebe zAkt in frm10_btn1_AktuellZClick():\r\r") +
                        text,
                    QString());
    frm10_lb1_Mitarbeiter->setItems(ZuordnungNamen(text));
    ZuordnungCaption();
}

// Modes 0, 4 and 5 finish inside the switch and transfer nothing. Modes 2 and 3 first check the
// assignment list and may return with the dialog still open. What gets past the switch reaches the
// common transfer below, which writes only to targets the mode names.
void TForm10::frm10_btnOKClick(QObject*) {
    try {
        const DialogModus m = ModusVon(iFkt);
        switch (iFkt) {
        case 0:
            // While the range panel is open, OK belongs to that panel: its handler runs and no
            // modal result is set here.
            if (frm10_pan2_Bereich->Visible()) {
                frm10_btn2_BereichOKClick(nullptr);
                return;
            }
            setModalResult(vcl::mrOk);
            return;
        case 2:
            // An empty assignment needs an explicit Yes; any other answer keeps the dialog open.
            // Yes adds the placeholder as an ordinary entry, so it takes the same way into the
            // order as a real name.
            if (frm10_lb1_Mitarbeiter->Count() == 0) {
                if (vcl::MsgBox(QStringLiteral("Achtung!\rSie haben keinen Mitarbeiter dem aktuellen Auftrag zugeordnet.\r\r") +
                                    "Wenn Sie dies möchten, dann bleibt der Auftrag nur beim Auftrags-\r" +
                                    "anleger (Feld 'Annahme durch').\r\r" +
                                    "Wollen Sie den Auftrag wirklich [unbekannt] zuordnen!?",
                                QStringLiteral("Sicherheitshinweis"),
                                vcl::mbYesNo | vcl::mbIconError | vcl::mbDefButton2) != vcl::idYes)
                    return;
                frm10_lb1_Mitarbeiter->Add(QStringLiteral("<unbekannt>"));
            }
            break;
        case 3:
            if (frm10_lb1_Mitarbeiter->Count() == 0) {
                MitarbeiterHinweis(QStringLiteral("Achtung!\rSie haben keinen Mitarbeiter ausgesucht.\r\r") +
                                   "Bitte wählen Sie erst einen Mitarbeiter aus.");
                return;
            }
            // Together with the check for 0 above, exactly one entry gets through to the Annahme
            // field.
            if (frm10_lb1_Mitarbeiter->Count() > 1) {
                MitarbeiterHinweis(
                    QStringLiteral("Für das Feld 'Annahme' darf nur ein Mitarbeiter ausgewählt werden!\r\r") +
                    "Bitte korrigieren Sie Ihre Auswahl.");
                return;
            }
            break;
        case 4:
            frm10_btn3_AnlegenClick(nullptr);
            setModalResult(vcl::mrOk);
            return;
        case 5:
            setModalResult(vcl::mrOk);
            return;
        default:
            break;
        }

        const QString wert = ZuordnungWert(Zugeordnet());
        if (m.option && lzOptionFeld) lzOptionFeld->setText(wert);
        // The result is set before the early returns below, so the dialog also closes with OK when
        // there is no order field to fill or the order did not change.
        setModalResult(vcl::mrOk);
        if (!m.zielFeld || !Form1) return;
        // The order's record is the caption of this label. Old and new are compared as whole
        // texts, so confirming an unchanged assignment leaves no undo step and does not start the
        // input handler.
        const QString vorher = Form1->frm1_lbl2_AuftragAkt->Caption();
        const QString neu = common::FeldErsetzt(vorher, m.zielFeld, wert);
        if (neu == vorher) return;
        // The old record goes onto the undo list before the caption is replaced.
        Form1->lzUndo.append(vorher);
        Form1->UndoAnzeigen();
        Form1->frm1_lbl2_AuftragAkt->setCaption(neu);
        // The input handler is called directly, with its own button as sender. Both the new
        // caption and the Tag of 0 must be in place before the call, since it runs at once.
        Form1->frm1_btn2_Eingabe->Tag = 0;
        Form1->frm1_btn2_EingabeClick(Form1->frm1_btn2_Eingabe);
    } catch (const std::exception& e) {
        Fehler("frm10_btnOKClick", e);
    }
}

void TForm10::frm10_btnAbbrechenClick(QObject*) { setModalResult(vcl::mrCancel); }

// A double click does the main action of the mode: editing in 0 and 5, OK in 1, 4 and 8, assigning
// the marked row in 2, 3, 6 and 7. Only mode 0 turns basic entries away here; the assigning modes
// leave that check to the insert handler.
void TForm10::frm10_grd1_ListeDblClick(QObject*) {
    const int row = frm10_grd1_Liste->Row();
    switch (iFkt) {
    case 0:
        if (IstGrundeintrag(ListenName(row))) {
            MitarbeiterHinweis(QStringLiteral("Dieser Eintrag kann nicht bearbeitet werden."));
            return;
        }
        Zeigen(frm10_tabEingabe);
        frm10_btn2_AktuellClick(nullptr);
        return;
    case 1:
    case 4:
    case 8:
        frm10_btnOKClick(nullptr);
        return;
    case 2:
    case 3:
    case 6:
    case 7:
        frm10_img1_ListeEinfuegenClick(nullptr);
        return;
    case 5:
        Zeigen(frm10_tabEingabe);
        frm10_btn2_AktuellClick(nullptr);
        return;
    default:
        return;
    }
}

// Assigns the marked row after three checks: it must be a filled row below the header, its name
// must be allowed, and the name must not be in the list yet. Each refusal tells the user why.
void TForm10::frm10_img1_ListeEinfuegenClick(QObject*) {
    const int row = frm10_grd1_Liste->Row();
    if (row < 1 || ListenRecord(row).isEmpty()) {
        MitarbeiterHinweis(QStringLiteral("Bitte markieren Sie erst in der Liste einen gültigen Mitarbeitereintrag."));
        return;
    }
    const QString name = ListenName(row);
    if (name.isEmpty() || IstGrundeintrag(name)) {
        MitarbeiterHinweis(QStringLiteral("Dieser Eintrag >") + name +
                           QStringLiteral("< ist nicht zulässig\rund kann nicht zugeordnet werden."));
        return;
    }
    // For a name already assigned the existing entry is selected instead, which shows the user
    // where it is.
    const int i = NamenIndex(Zugeordnet(), name);
    if (i >= 0) {
        MitarbeiterHinweis(QStringLiteral("Dieser Mitarbeiter ist bereits zugeordnet."));
        frm10_lb1_Mitarbeiter->setItemIndex(i);
        return;
    }
    frm10_lb1_Mitarbeiter->Add(name);
    // The new entry is the last one, so its index is Count() - 1; with three entries that is 2. It
    // is selected, so the remove button can act on it straight away.
    frm10_lb1_Mitarbeiter->setItemIndex(frm10_lb1_Mitarbeiter->Count() - 1);
    frm10_lb1_Mitarbeiter->SetFocus();
    ZuordnungCaption();
}

// Applies the same name rules as the single insert, but skips unsuitable rows silently instead of
// showing a message for each.
void TForm10::frm10_img1_ListeAlleEinClick(QObject*) {
    const int zeilen = frm10_grd1_Liste->RowCount();
    frm10_proBalken->setMax(zeilen);
    if (Form1 && Form1->oDebug)
        vcl::MsgBox(QStringLiteral("Alle in Liste eintragen. iAnz= ") + QString::number(zeilen), QString());
    // Row 0 is the header. Zugeordnet() is read again for each row, so names added earlier in this
    // run count too: a name in rows 2 and 5 is added at row 2 and skipped at row 5.
    for (int r = 1; r < zeilen; ++r) {
        frm10_proBalken->setPosition(r);
        const QString name = ListenName(r);
        if (name.isEmpty() || IstGrundeintrag(name) || NamenIndex(Zugeordnet(), name) >= 0) continue;
        frm10_lb1_Mitarbeiter->Add(name);
    }
    frm10_proBalken->setPosition(0);
    ZuordnungCaption();
}

// Needs a selected entry; the index is below 0 when nothing is selected, and Delete must not be
// reached with it.
void TForm10::frm10_img1_ListeEntfernenClick(QObject*) {
    const int i = frm10_lb1_Mitarbeiter->ItemIndex();
    if (i < 0) {
        MitarbeiterHinweis(
            QStringLiteral("Bitte markieren Sie erst in der Liste hier drunter eine gültige Zuordnung (Mitarbeiter)."));
        frm10_lb1_Mitarbeiter->SetFocus();
        return;
    }
    frm10_lb1_Mitarbeiter->Delete(i);
    ZuordnungCaption();
}

void TForm10::frm10_img1_ListeLeerenClick(QObject*) {
    frm10_lb1_Mitarbeiter->Clear();
    ZuordnungCaption();
}

// Takes effect only with the setting automEin on and in a mode that assigns; mode 0 is ruled out
// separately.
void TForm10::frm10_cb1_GruppenDblClick(QObject*) {
    // the list shows the chosen group only: this assigns the whole group
    if (lzEinst.automEin && iFkt != 0 && ModusVon(iFkt).zuordnen) frm10_img1_ListeAlleEinClick(nullptr);
}

void TForm10::frm10_lb1_MitarbeiterDblClick(QObject*) {
    if (iFkt != 0) frm10_img1_ListeEntfernenClick(nullptr);
}

// Lists the direct subfolders of the user folder, sorted by name without regard to case. Without a
// main window the path counts as empty.
void TForm10::frm10_btn3_AktuellClick(QObject*) {
    const QString pfad = Form1 ? Form1->zUserPfad : QString();
    frm10_lbl3_Info->setCaption(QStringLiteral("Aktueller Userordner: ") + pfad);
    QStringList ordner;
    // The check matters because QDir takes an empty path as the current directory, whose folders
    // would then be listed as user folders.
    if (!pfad.isEmpty())
        ordner = QDir(pfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    frm10_dlb3_Ordner->setItems(ordner);
}

void TForm10::frm10_img3_OrdnerClick(QObject*) {
    if (Form1 && !Form1->zUserPfad.isEmpty()) OeffnenOderMelden(Form1->zUserPfad);
}

// Opens the configuration dialog and refreshes the folder page afterwards if the user folder
// changed. The tags must be set before ShowModal, which returns only when that dialog is closed.
void form10::NetzwerkpfadeEinstellen(TForm10& dialog) {
    if (!Form1 || !Form3) return;
    const QString vorher = Form1->zUserPfad.toLower();
    Form3->Tag = 10;
    Form3->frm3_tabK_Konfig->Tag = 1;
    if (auto* kategorie = Form1->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_OptAllgemein")))
        kategorie->Tag = 4;
    Form3->ShowModal();
    // The paths are compared in lower case, so a change from "Users" to "users" alone does not
    // refresh the page.
    if (Form1->zUserPfad.toLower() != vorher) dialog.frm10_btn3_AktuellClick(nullptr);
}

void TForm10::frm10_lbl3_InfoClick(QObject*) {
    MitarbeiterHinweis(QStringLiteral("Aktueller Userordner:\r\r") + (Form1 ? Form1->zUserPfad : QString()));
}

void TForm10::frm10_btn3_AnlegenClick(QObject*) { MitarbeiterHinweis(kSpaeter); }

// Mode and name travel through the tab control: the mode in its Tag, the name in its hint.
// FormShow moves the mode into iFkt and FormClose empties the hint, so both must be set before
// ShowModal. The return value is the modal result, mrOk or mrCancel where the handlers here set
// it.
int TForm10::Oeffnen(int modus, const QString& name) {
    Tag = 1;
    frm10_tabReiter->Tag = modus;
    frm10_tabReiter->setHint(name);
    const int ergebnis = ShowModal();
    if (Form1) Form1->frm1_stbStatus->update();
    return ergebnis;
}

bool MitarbeiterZuordnen(int feld) {
    if (!Form10) return true;  // no dialog: nothing was given up
    // Annahme opens mode 3, which insists on exactly one name; any other field number opens mode
    // 2.
    return Form10->Oeffnen(feld == feld::Annahme ? 3 : 2) == vcl::mrOk;
}

// Lets the user pick employees for an option's edit field. Input type 9 opens mode 7 and any other
// type mode 6. On OK the text is written by frm10_btnOKClick through lzOptionFeld.
void MitarbeiterFuerOption(vcl::TEdit* feld, int eingabeTyp) {
    if (!Form10 || !feld) return;
    // The dialog only borrows the edit field. The pointer must be set before ShowModal, because
    // the start timer reads the field to fill the list, and it is cleared right after, so that no
    // later opening writes into this field.
    Form10->lzOptionFeld = feld;
    Form10->Tag = 3;
    Form10->frm10_tabReiter->Tag = eingabeTyp == 9 ? 7 : 6;
    Form10->frm10_tabReiter->setHint(QString());
    Form10->ShowModal();
    Form10->lzOptionFeld = nullptr;
}

}  // namespace kortavel
