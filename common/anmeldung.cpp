/*
 * Runs the dialog that logs a user in or changes the current user's password. FormShow reads the
 * mode from the Tag of frm4_cmdOK and lays the fields out for it, the change handlers decide when
 * OK is available, and the OK handler passes the trimmed input to AnmeldungPruefen or
 * PasswortAendern. User records live in the main context's lzBenutzer and in the users file, with
 * the logged-in one copied to zBenutzerAktuell. Success sets oEnde and then closes; FormClose
 * relies on that order, because a log-in closing with oEnde still false ends the program.
 */
#include "common/anmeldung.h"

#include "common/benutzerliste.h"
#include "common/dateipipe.h"
#include "common/maincontext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace common {

namespace {

const QString kAnmeldeInfo = QStringLiteral("Information");
// Shown for a failed log-in and also for a new password that is refused.
const QString kFalschesPasswort = QStringLiteral(
    "Angegebenes Passwort ist nicht korrekt!.\r\rAchten Sie auf Gross-/Kleinschreibung und eventuell auf die "
    "NUM-Funktion.");

}  // namespace

// The handlers are connected last, once all widgets exist, because frm4_edNameChange reads and
// switches several of them. All widgets are children of the dialog, so Qt deletes them with it.
AnmeldeDialog::AnmeldeDialog(QWidget* owner) : vcl::TForm(owner) {
    setCaption(QStringLiteral("Passwortabfrage"));
    setFixedSize(360, 210);
    auto* rahmen = new QVBoxLayout(this);
    rahmen->setContentsMargins(0, 0, 0, 10);
    frm4_lbl5 = new vcl::TLabel(this);
    frm4_lbl5->setName(QStringLiteral("frm4_lbl5"));
    frm4_lbl5->setAlignment(Qt::AlignCenter);
    frm4_lbl5->setMinimumHeight(28);
    frm4_lbl5->setTransparent(false);
    frm4_lbl5->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        frm4_lbl5MouseDown(s, b, k, x, y);
    };
    rahmen->addWidget(frm4_lbl5);

    auto* felder = new QGridLayout;
    felder->setContentsMargins(16, 8, 16, 8);
    // Creates one label and edit pair in grid row z. The pointers come in by reference, so the
    // call also fills the dialog's member fields.
    auto zeile = [&](vcl::TLabel*& label, const char* lname, const QString& text, vcl::TEdit*& edit,
                     const char* ename, int maxLaenge, bool passwort, int z) {
        label = new vcl::TLabel(this);
        label->setName(QString::fromLatin1(lname));
        label->setCaption(text);
        edit = new vcl::TEdit(this);
        edit->setName(QString::fromLatin1(ename));
        edit->setMaxLength(maxLaenge);
        edit->setPasswordChar(passwort);
        felder->addWidget(label, z, 0);
        felder->addWidget(edit, z, 1);
    };
    zeile(frm4_lbl1, "frm4_lbl1", QStringLiteral("Benutzername:"), frm4_edName, "frm4_edName", 25, false, 0);
    zeile(frm4_lbl2, "frm4_lbl2", QStringLiteral("Passwort:"), frm4_edPasswort1, "frm4_edPasswort1", kPasswortMax,
          true, 1);
    zeile(frm4_lbl3, "frm4_lbl3", QStringLiteral("Passwort wiederholen:"), frm4_edPasswort2, "frm4_edPasswort2",
          kPasswortMax, true, 2);
    rahmen->addLayout(felder);
    rahmen->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(16, 0, 16, 0);
    knoepfe->addStretch(1);
    frm4_cmdOK = new vcl::TButton(this);
    frm4_cmdOK->setName(QStringLiteral("frm4_cmdOK"));
    frm4_cmdOK->setCaption(QStringLiteral("&OK"));
    frm4_cmdOK->setDefault(true);
    frm4_cmdOK->setEnabled(false);
    frm4_cmdBeenden = new vcl::TButton(this);
    frm4_cmdBeenden->setName(QStringLiteral("frm4_cmdBeenden"));
    frm4_cmdBeenden->setCaption(QStringLiteral("&Beenden"));
    knoepfe->addWidget(frm4_cmdOK);
    knoepfe->addWidget(frm4_cmdBeenden);
    rahmen->addLayout(knoepfe);

    frm4_cmdOK->OnClick = vcl::method(this, &AnmeldeDialog::frm4_cmdOKClick);
    frm4_cmdBeenden->OnClick = vcl::method(this, &AnmeldeDialog::frm4_cmdBeendenClick);
    frm4_edName->OnChange = vcl::method(this, &AnmeldeDialog::frm4_edNameChange);
    frm4_edPasswort1->OnChange = vcl::method(this, &AnmeldeDialog::frm4_edPasswort1Change);
    // Both password edits share one handler, which ends in frm4_edNameChange, so any edit
    // recomputes the state of OK.
    frm4_edPasswort2->OnChange = vcl::method(this, &AnmeldeDialog::frm4_edPasswort1Change);
}

void AnmeldeDialog::Fehler(const char* handler, const std::exception& e) {
    vcl::MsgBox(QString::fromUtf8(e.what()), "TForm4::" + QString::fromLatin1(handler) + "()",
                vcl::mbOK | vcl::mbIconError);
}

// Runs at each showing. The same dialog object can serve both modes, so each branch sets captions,
// colours and visibility again instead of relying on what the constructor or the previous showing
// left.
void AnmeldeDialog::FormShow(QObject* Sender) {
    (void)Sender;
    try {
        MainContext* m = Haupt();
        // Must be reset here: a success left from an earlier showing would let a cancelled log-in
        // pass in FormClose.
        oEnde = false;
        m_modus = frm4_cmdOK->Tag;
        frm4_lbl5->setCaption(m ? m->zProgramm + " " + m->zVersion : QString());
        const QString aktuell = m ? RecordKlar(m->zBenutzerAktuell) : QString();
        frm4_edName->setText(BenutzerName(aktuell));
        // A stored password is never put into the edits.
        frm4_edPasswort1->Clear();
        frm4_edPasswort2->Clear();
        if (m_modus == 1) {
            setCaption(QStringLiteral("Passwort ändern"));
            frm4_lbl2->setCaption(QStringLiteral("Neues Passwort:"));
            frm4_cmdBeenden->setCaption(QStringLiteral("&Abbrechen"));
            frm4_edName->setEnabled(false);
            frm4_edName->setColor(vcl::RGB(238, 238, 238));
            frm4_edName->setFontColor(vcl::clGray);
            frm4_lbl3->setVisible(true);
            frm4_edPasswort2->setVisible(true);
            frm4_edPasswort2->setEnabled(true);
            frm4_lbl5->setColor(vcl::clYellow);
            frm4_lbl5->setFontColor(vcl::clBlack);
            frm4_edPasswort1->SetFocus();
            if (!PasswortRecht()) {
                // Refused: the dialog closes at once without a change.
                oEnde = true;
                // frm4_edNameChange runs again at the end of this method and would enable the
                // first edit anew; oEnde together with mode 1 keeps that edit and OK disabled
                // until the dialog is gone.
                frm4_edPasswort1->setEnabled(false);
                frm4_edPasswort2->setEnabled(false);
                // The zero timer lets the showing finish first; Close then runs from the event
                // loop.
                QTimer::singleShot(0, this, [this] { Close(); });
            }
        } else {
            setCaption(QStringLiteral("Passwortabfrage"));
            frm4_lbl2->setCaption(QStringLiteral("Passwort:"));
            frm4_cmdBeenden->setCaption(QStringLiteral("&Beenden"));
            frm4_edName->setEnabled(true);
            frm4_edName->setColor(vcl::clWhite);
            frm4_edName->setFontColor(vcl::clBlack);
            frm4_lbl3->setVisible(false);
            frm4_edPasswort2->setVisible(false);
            frm4_lbl5->setColor(vcl::clLime);
            frm4_lbl5->setFontColor(vcl::clBlack);
            frm4_edName->SelectAll();
            frm4_edName->SetFocus();
        }
        // Called directly so that the edit and OK match the prefilled name even if no change event
        // came.
        frm4_edNameChange(frm4_edName);
    } catch (const std::exception& e) {
        Fehler("FormShow", e);
    }
}

// The first password edit needs a name, and OK also needs more than three characters in it: "abc"
// leaves OK disabled, "abcd" enables it. The repeated password is not compared here but in
// PasswortAendern.
void AnmeldeDialog::frm4_edNameChange(QObject* Sender) {
    (void)Sender;
    const bool name = !frm4_edName->Text().isEmpty();
    frm4_edPasswort1->setEnabled(name && !(m_modus == 1 && oEnde));
    frm4_cmdOK->setEnabled(name && frm4_edPasswort1->Text().size() > 3 && !(m_modus == 1 && oEnde));
}

void AnmeldeDialog::frm4_edPasswort1Change(QObject* Sender) { frm4_edNameChange(Sender); }

void AnmeldeDialog::frm4_cmdOKClick(QObject* Sender) {
    (void)Sender;
    try {
        const QString name = frm4_edName->Text().trimmed();
        // Trimming applies to both modes, so a password set as " abcd " is hashed as "abcd" and is
        // checked as "abcd" at the next log-in.
        const QString pass1 = frm4_edPasswort1->Text().trimmed();
        const QString pass2 = frm4_edPasswort2->Text().trimmed();
        if (frm4_cmdOK->Tag == 1)
            PasswortAendern(pass1, pass2);
        else
            AnmeldungPruefen(name, pass1);
    } catch (const std::exception& e) {
        Fehler("frm4_cmdOKClick", e);
    }
}

// Looks the name up in lzBenutzer, checks the password, renews an outdated hash and then publishes
// the user to the main context. The name comparison is case-sensitive and the first match wins.
// Each refusal returns with the dialog open and oEnde false.
void AnmeldeDialog::AnmeldungPruefen(const QString& name, const QString& passwort) {
    MainContext* m = Haupt();
    if (!m) return;
    int index = -1;
    QString record;
    for (int i = 0; i < m->lzBenutzer.size(); ++i) {
        const QString r = RecordKlar(m->lzBenutzer.at(i));
        // a record without a name is nobody's
        if (!name.trimmed().isEmpty() && BenutzerName(r) == name) {
            index = i;
            record = r;
            break;
        }
    }
    if (index < 0) {
        vcl::MsgBox("Angegebener Benutzer >" + name + "< nicht gefunden.\r\rKorrigieren Sie bitte Ihre Angabe.",
                    kAnmeldeInfo);
        frm4_edPasswort1->Clear();
        frm4_edPasswort2->Clear();
        frm4_edName->SelectAll();
        frm4_edName->SetFocus();
        return;
    }
    if (m->oDebug) vcl::MsgBox("Gefundene Benutzerdaten:\r" + RecordOhnePasswort(record), kAnmeldeInfo);
    // Kept unchanged to the end of the method: the update of the file compares against this value.
    const QString feld = BenutzerPasswortFeld(record);
    if (passwort.size() < kPasswortMin || !PasswortPasst(feld, passwort)) {
        vcl::MsgBox(kFalschesPasswort, kAnmeldeInfo);
        frm4_edPasswort1->SelectAll();
        frm4_edPasswort1->SetFocus();
        return;
    }
    // A plain password of an older version (or a weaker hash) is stored hashed now,
    // unless the file's record changed meanwhile.
    if (PasswortNeuHashen(feld)) {
        const QString hash = PasswortHash(passwort);
        const BenutzerDatei datei(BenutzerDateiPfad());
        // Without a new hash the old field stays as it is and the log-in still goes through.
        if (!hash.isEmpty()) {
            record = DateiPipe(kPipeErsetzen, 2, record, hash);
            // The list in memory takes the new hash whatever happens to the file, so later checks
            // in this session use it.
            m->lzBenutzer[index] = record;
            QString fehler;
            if (datei.Vorhanden() &&
                !datei.Aendern(
                    [&](QStringList& records, QString*) {
                        // Searched anew by name, since a position in lzBenutzer need not be the
                        // position in the file.
                        const int i = BenutzerIndex(records, name);
                        // No reason text is set, unlike in PasswortAendern: skipping the rehash is
                        // no error to the user, and the log-in continues.
                        if (i < 0 || BenutzerPasswortFeld(records.at(i)) != feld) return false;
                        records[i] = DateiPipe(kPipeErsetzen, 2, records.at(i), hash);
                        return true;
                    },
                    &fehler) &&
                !fehler.isEmpty())
                vcl::MsgBox(fehler, kAnmeldeInfo, vcl::mbOK | vcl::mbIconWarning);
        }
    }
    // Only this copy gets the new stamp in field 5; the list and the file keep theirs.
    // PasswortAendern later carries it into the file.
    m->zBenutzerAktuell = DateiPipe(kPipeErsetzen, 5, record, Stempel());
    m->iBenutzerID = index;
    if (m->oDebug)
        vcl::MsgBox("Übergebe neue Benutzerdaten:\r" + RecordOhnePasswort(m->zBenutzerAktuell), kAnmeldeInfo);
    // The label's number counts from one while iBenutzerID counts from zero: the first record has
    // index 0 and is shown with 1.
    BenutzerAnzeigen(name, index + 1);
    ClientDateiSchreiben();
    oEnde = true;
    Close();
}

// Writes the file first and the memory only after that succeeded, so a failed write leaves the
// current record and the list with the old password.
void AnmeldeDialog::PasswortAendern(const QString& passwort1, const QString& passwort2) {
    MainContext* m = Haupt();
    if (!m || !PasswortRecht()) return;
    if (passwort1.size() < kPasswortMin || passwort1 != passwort2 || !TextErlaubt(passwort1)) {
        vcl::MsgBox(kFalschesPasswort, kAnmeldeInfo);
        frm4_edPasswort1->Clear();
        frm4_edPasswort2->Clear();
        frm4_edPasswort1->SetFocus();
        return;
    }
    const QString aktuell = RecordKlar(m->zBenutzerAktuell);
    const QString name = BenutzerName(aktuell);
    const QString hash = PasswortHash(passwort1);
    if (hash.isEmpty()) return;
    const BenutzerDatei datei(BenutzerDateiPfad());
    QString fehler;
    // The record is found by name in the file as it is now: another user's line
    // is never overwritten, and a user missing from the file is not added again.
    const bool ok = datei.Aendern(
        [&](QStringList& records, QString* grund) {
            const int i = BenutzerIndex(records, name);
            if (i < 0) {
                *grund = "Benutzer >" + name + "< ist in der Benutzerdatei nicht vorhanden.\r\r"
                         "Das Passwort kann nicht geändert werden.\r\rFile => " + datei.Pfad();
                return false;
            }
            // The inner call puts the hash into field 2, the outer one the current user's stamp
            // into field 5. The other fields stay as the file has them now.
            records[i] = DateiPipe(kPipeErsetzen, 5, DateiPipe(kPipeErsetzen, 2, records.at(i), hash),
                                   DateiPipe(kPipeLesen, 5, aktuell));
            return true;
        },
        &fehler);
    if (!ok) {
        vcl::MsgBox(fehler, kAnmeldeInfo, vcl::mbOK | vcl::mbIconWarning);
        return;
    }
    m->zBenutzerAktuell = DateiPipe(kPipeErsetzen, 2, aktuell, hash);
    if (m->oDebug) vcl::MsgBox("Benutzerdaten neu: " + RecordOhnePasswort(m->zBenutzerAktuell), kAnmeldeInfo);
    // A user absent from the list is no error here; then only the current record changes.
    const int i = BenutzerIndex(m->lzBenutzer, name);
    if (i >= 0) {
        m->lzBenutzer[i] = DateiPipe(kPipeErsetzen, 2, RecordKlar(m->lzBenutzer.at(i)), hash);
        m->iBenutzerID = i;
    }
    oEnde = true;
    Close();
}

// Leaves oEnde as it is, so in log-in mode this button ends the program, while in password mode it
// only closes the dialog.
void AnmeldeDialog::frm4_cmdBeendenClick(QObject* Sender) {
    (void)Sender;
    Close();
}

void AnmeldeDialog::FormCloseQuery(QObject* Sender, bool& CanClose) {
    (void)Sender;
    CanClose = true;
}

void AnmeldeDialog::FormClose(QObject* Sender, vcl::CloseAction& Action) {
    (void)Sender;
    (void)Action;
    const int modus = frm4_cmdOK->takeTag();
    MainContext* m = Haupt();
    if (m && m->oDebug)
        vcl::MsgBox(QStringLiteral("Beenden oEnde? ") + (oEnde ? "-1" : "0") +
                        "\r\rMerker Passwort ändern iTag: " + QString::number(modus),
                    kAnmeldeInfo);
    // A log-in that was not completed ends the program, in debug mode too.
    if (modus == 0 && !oEnde) {
        // Set before the main window closes; AnmeldungZeigen also tests for 98 and so does not
        // close the window a second time.
        if (vcl::TMenuItem* beenden = BeendenMenue()) beenden->Tag = 98;
        if (m) m->Close();
    }
}

// QDialog's close handling calls reject() itself. The flag tells reject() that a close is under
// way; without it, reject() would call Close() again from inside the close event.
void AnmeldeDialog::closeEvent(QCloseEvent* e) {
    m_schliesst = true;
    vcl::TForm::closeEvent(e);
    m_schliesst = false;
}

// Esc arrives with the flag unset and goes through Close(), so FormClose runs; the nested call
// from closeEvent then reaches the base class, which hides the dialog.
void AnmeldeDialog::reject() {
    if (m_schliesst)
        vcl::TForm::reject();
    else
        Close();
}

void AnmeldeDialog::frm4_lbl5MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                       int Y) {
    (void)Sender, (void)X, (void)Y;
    // Only the Ctrl bit is tested, so further modifiers held with it do not matter.
    if (Button != Qt::RightButton || !(Shift & Qt::ControlModifier)) return;
    vcl::MsgBox(QStringLiteral("Debugmodus invertieren."), kAnmeldeInfo);
    DebugUmschalten();
}

// A null dialog does nothing, but beenden and fenster must be valid. The check after ShowModal
// covers a dialog that ended without FormClose.
void AnmeldungZeigen(AnmeldeDialog* dialog, vcl::TMenuItem* beenden, QWidget* fenster) {
    if (!dialog) return;
    dialog->Tag = 1;
    dialog->frm4_cmdOK->Tag = 0;
    dialog->ShowModal();
    if (!dialog->oEnde && beenden->Tag != 98) {
        beenden->Tag = 98;
        fenster->close();
    }
}

// Nothing is checked afterwards: a cancelled change leaves the password alone and the program
// running.
void PasswortAendernZeigen(AnmeldeDialog* dialog) {
    if (!dialog) return;
    dialog->Tag = 1;
    dialog->frm4_cmdOK->Tag = 1;
    dialog->ShowModal();
}

}  // namespace common
