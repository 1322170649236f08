#pragma once
// Forms: dialogs (TForm) and the main window (TMainForm), with the familiar
// face: Caption, bounds, ModalResult, ShowModal through the services seam,
// FormShow / FormClose / FormCloseQuery / FormResize hooks and a registry of
// components by name (the Qt object name).

#include "platform/component.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QShowEvent>

namespace vcl {

class TStatusBar;
class TMenuItem;

// What closing a form does (FormClose's Action).
enum CloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };
// Modal results share the values of the message-box answers.
enum ModalResults { mrNone = 0, mrOk = idOK, mrCancel = idCancel, mrAbort = idAbort, mrRetry = idRetry,
                    mrIgnore = idIgnore, mrYes = idYes, mrNo = idNo };

// Shared face of both kinds of form.
template <class W>
class FormFace : public Component<W> {
public:
    using Component<W>::Component;

    QString Caption() const { return this->windowTitle(); }
    void setCaption(const QString& c) { this->setWindowTitle(c); }

    // Finds a component (widget, timer, menu item, image list ...) by name; nullptr when none.
    QObject* findComponent(const QString& name) const { return this->template findChild<QObject*>(name); }
    template <class T>
    T* findComponent(const QString& name) const {
        return this->template findChild<T*>(name);
    }

    void Show() { this->show(); }
    void Close() { this->close(); }
    void BringToFront() {
        this->raise();
        this->activateWindow();
    }

    // Hooks, named after the handlers the forms define.
    virtual void FormShow(QObject* Sender) { (void)Sender; }
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose) { (void)Sender, (void)CanClose; }
    virtual void FormClose(QObject* Sender, CloseAction& Action) { (void)Sender, (void)Action; }
    virtual void FormResize(QObject* Sender) { (void)Sender; }

protected:
    // Runs the close query and the close hook; false when the form stays open.
    bool runCloseHooks() {
        bool can = true;
        FormCloseQuery(this, can);
        if (!can) return false;
        CloseAction action = caHide;
        FormClose(this, action);
        return action != caNone;
    }
    void showEvent(QShowEvent* e) override {
        W::showEvent(e);
        if (!e->spontaneous()) FormShow(this);
    }
    void resizeEvent(QResizeEvent* e) override {
        Component<W>::resizeEvent(e);
        FormResize(this);
    }
};

class TForm : public FormFace<QDialog> {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);

    // Setting a non-zero result while the form is shown closes it (after the close hooks).
    int ModalResult() const { return modalResult_; }
    void setModalResult(int r);
    // Shows the form modally through the services seam; returns ModalResult, or
    // the seam's answer when the form did not set one.
    int ShowModal();

    // Esc and every other rejection close the form as its close box does, so
    // its close hooks run whichever way it is left.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int modalResult_ = mrNone;
    bool closing_ = false;
};

// The main window: a menu bar, a client area for the components and a status bar at the bottom.
class TMainForm : public FormFace<QMainWindow> {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* owner = nullptr);

    // Where the program lays out its components.
    QWidget* ClientArea() const { return client_; }
    // Panels that float over the whole window (start-up and end notices): they
    // stand over the visible part of the client area, also where that scrolls.
    QWidget* UeberlagerFlaeche() const { return centralWidget(); }
    // Lets the client area scroll where the window is smaller than its content:
    // on a smaller screen the window goes down to the room the screen has.
    void ClientRollbar();
    // The part of the client area the window shows (all of it where nothing scrolls).
    QWidget* ClientSicht() const { return sicht_ ? sicht_ : client_; }
    // Adds a top-level menu to the menu bar.
    TMenuItem* addMainMenu(const QString& caption, const QString& name = QString());
    void addMainMenu(TMenuItem* item);
    // Places `bar` at the bottom of the window (replacing a previous one).
    void setStatusBar(TStatusBar* bar);
    TStatusBar* StatusBar() const { return statusBar_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* client_;
    QWidget* sicht_ = nullptr;
    TStatusBar* statusBar_ = nullptr;
};

}  // namespace vcl
