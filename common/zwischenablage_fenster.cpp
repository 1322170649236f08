/*
 * Keeps a single read-only window with the clipboard's text and reuses it for whichever window
 * asks. A call creates it or moves it to the new owner, then reads the clipboard and brings it
 * forward; after that the text changes only through the refresh button or the next call.
 */
#include "common/zwischenablage_fenster.h"

#include "platform/components.h"
#include "platform/forms.h"
#include "platform/services.h"

#include <QPointer>

namespace common {

namespace {

class TZwischenablage : public vcl::TForm {
public:
    explicit TZwischenablage(QWidget* owner) : vcl::TForm(owner) {
        setObjectName(QStringLiteral("FormZwischenablage"));
        setCaption(QStringLiteral("Zwischenablage"));
        resize(600, 400);
        memo_ = new vcl::TMemo(this);
        memo_->setObjectName(QStringLiteral("frmZW_memInhalt"));
        memo_->setReadOnly(true);
        aktuell_ = new vcl::TButton(this);
        aktuell_->setObjectName(QStringLiteral("frmZW_btnAktuell"));
        aktuell_->setCaption(QStringLiteral("&Aktualisieren"));
        schliessen_ = new vcl::TButton(this);
        schliessen_->setObjectName(QStringLiteral("frmZW_btnSchliessen"));
        schliessen_->setCaption(QStringLiteral("&Schließen"));
        aktuell_->OnClick = [this](QObject*) { Lesen(); };
        schliessen_->OnClick = [this](QObject*) { Close(); };
        FormResize(this);
    }
    void Lesen() { memo_->setText(vcl::services().ClipboardText()); }
    void FormResize(QObject*) override {
        // A resize that comes before the constructor has made the memo has nothing to lay out; the
        // constructor lays out once itself at its end.
        if (!memo_) return;
        // At 600 x 400 the memo ends at y 354 and the buttons start at 362, leaving a gap of 8.
        memo_->setGeometry(8, 8, width() - 16, height() - 54);
        aktuell_->setGeometry(8, height() - 38, 120, 26);
        schliessen_->setGeometry(width() - 128, height() - 38, 120, 26);
    }

private:
    vcl::TMemo* memo_ = nullptr;
    vcl::TButton *aktuell_ = nullptr, *schliessen_ = nullptr;
};

// Turns null when the window is destroyed, for instance along with its owner, so the next call
// builds a new one.
QPointer<TZwischenablage> gZwischenablageFenster;

}  // namespace

QWidget* ZwischenablageZeigen(QWidget* owner) {
    if (!gZwischenablageFenster) {
        gZwischenablageFenster = new TZwischenablage(owner);
    } else if (gZwischenablageFenster->parentWidget() != owner) {
        // a window of another window would sit behind a modal dialog, out of reach
        const QPoint ort = gZwischenablageFenster->pos();
        // Without the flags setParent would make it a child widget inside the owner. Reparenting
        // also hides it, so show() must follow.
        gZwischenablageFenster->setParent(owner, gZwischenablageFenster->windowFlags());
        gZwischenablageFenster->move(ort);
    }
    gZwischenablageFenster->Lesen();
    gZwischenablageFenster->show();
    gZwischenablageFenster->raise();
    gZwischenablageFenster->activateWindow();
    return gZwischenablageFenster;
}

}  // namespace common
