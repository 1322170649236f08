#include "platform/forms.h"

#include "platform/components_comctrls.h"
#include "platform/components_menus.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace vcl {

// ---- TForm

TForm::TForm(QWidget* owner) : FormFace<QDialog>(owner) {}

void TForm::setModalResult(int r) {
    modalResult_ = r;
    if (r == mrNone || !isVisible() || closing_) return;
    if (!runCloseHooks()) {
        modalResult_ = mrNone;
        return;
    }
    done(r);
}

int TForm::ShowModal() {
    modalResult_ = mrNone;
    int answer = services().ShowModal(this);
    return modalResult_ != mrNone ? modalResult_ : answer;
}

void TForm::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    closing_ = true;
    bool close = runCloseHooks();
    closing_ = false;
    if (!close) {
        e->ignore();
        return;
    }
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    QDialog::closeEvent(e);
}

// ---- TMainForm

TMainForm::TMainForm(QWidget* owner) : FormFace<QMainWindow>(owner) {
    auto* central = new QWidget(this);
    auto* box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    client_ = new QWidget(central);
    client_->setObjectName("ClientArea");
    box->addWidget(client_, 1);
    setCentralWidget(central);
}

TMenuItem* TMainForm::addMainMenu(const QString& caption, const QString& name) {
    auto* item = new TMenuItem(this, caption, name);
    addMainMenu(item);
    return item;
}

void TMainForm::addMainMenu(TMenuItem* item) {
    menuBar()->addAction(item);
}

void TMainForm::setStatusBar(TStatusBar* bar) {
    auto* box = static_cast<QVBoxLayout*>(centralWidget()->layout());
    if (statusBar_) box->removeWidget(statusBar_);
    statusBar_ = bar;
    if (bar) {
        bar->setParent(centralWidget());
        box->addWidget(bar, 0);
        bar->show();
    }
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (!runCloseHooks()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

}  // namespace vcl
