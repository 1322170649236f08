// The clipboard window and the calculator of the main menu.

#include "editor/app/zusatzfenster.h"

#include "editor/app/hauptfenster_bausteine.h"
#include "platform/forms.h"
#include "platform/inifile.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace pelsamo {

namespace {

// The window stays one: a second call refreshes and raises it.
class TZwischenablage : public vcl::TForm {
public:
    explicit TZwischenablage(QWidget* owner) : vcl::TForm(owner) {
        setObjectName(QStringLiteral("FormZwischenablage"));
        setCaption(QStringLiteral("Zwischenablage"));
        resize(600, 400);
        memo_ = bau::neu<vcl::TMemo>(this, "frmZW_memInhalt", 8, 8, 584, 346);
        memo_->setReadOnly(true);
        aktuell_ = bau::button(this, "frmZW_btnAktuell", QStringLiteral("&Aktualisieren"), 8, 364, 120);
        schliessen_ = bau::button(this, "frmZW_btnSchliessen", QStringLiteral("&Schließen"), 472, 364, 120);
        aktuell_->OnClick = [this](QObject*) { Lesen(); };
        schliessen_->OnClick = [this](QObject*) { Close(); };
    }
    void Lesen() { memo_->setText(vcl::services().ClipboardText()); }
    void FormResize(QObject*) override {
        if (!memo_) return;
        memo_->setGeometry(8, 8, width() - 16, height() - 54);
        aktuell_->move(8, height() - 38);
        schliessen_->move(width() - 128, height() - 38);
    }

private:
    vcl::TMemo* memo_ = nullptr;
    vcl::TButton *aktuell_ = nullptr, *schliessen_ = nullptr;
};

QPointer<TZwischenablage> gFenster;

}  // namespace

QWidget* ZwischenablageZeigen(QWidget* owner) {
    if (!gFenster) gFenster = new TZwischenablage(owner);
    gFenster->Lesen();
    gFenster->show();
    gFenster->raise();
    return gFenster;
}

QStringList RechnerVorschlaege() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),  QStringLiteral("mate-calc"),
            QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

bool TaschenrechnerStarten(const QString& iniDatei) {
    QString eingestellt;
    if (!iniDatei.isEmpty() && QFileInfo::exists(iniDatei))
        eingestellt = vcl::TIniFile(iniDatei).ReadString(QStringLiteral("Allgemein"), QStringLiteral("Taschenrechner"), QString()).trimmed();
    QString programm;
    if (!eingestellt.isEmpty()) {
        programm = eingestellt.contains(u'/') ? (QFileInfo(eingestellt).isExecutable() ? eingestellt : QString())
                                               : QStandardPaths::findExecutable(eingestellt);
        if (programm.isEmpty()) {
            vcl::MsgBox("Der eingestellte Taschenrechner kann nicht gefunden werden!?\r\r=> " + eingestellt +
                            "\r\rSie können ihn in der Datei kunde_pelsamo.ini unter [Allgemein] Taschenrechner angeben.",
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconWarning);
            return false;
        }
    } else {
        for (const QString& name : RechnerVorschlaege()) {
            programm = QStandardPaths::findExecutable(name);
            if (!programm.isEmpty()) break;
        }
        if (programm.isEmpty()) {
            vcl::MsgBox(QStringLiteral("Auf diesem System ist kein Taschenrechner installiert.\r\r"
                                       "Sie können einen in der Datei kunde_pelsamo.ini unter [Allgemein] "
                                       "Taschenrechner angeben."),
                        QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
            return false;
        }
    }
    if (vcl::services().StartProgram(programm, {}, QString())) return true;
    vcl::MsgBox("Der Taschenrechner kann nicht gestartet werden!?\r\r=> " + programm, QStringLiteral("Information"),
                vcl::mbOK | vcl::mbIconWarning);
    return false;
}

}  // namespace pelsamo
