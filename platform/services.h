#pragma once
// The one seam for everything that could block a test or leave the machine:
// message boxes, questions, input and file dialogs, modal forms, starting
// programs and documents, clipboard, mail, sound, downloads, clock, computer
// name and screen size. The programs install QtServices; tests install a
// scripted implementation that records each request and answers from a queue.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace vcl {

// Button sets, icons and answers with the familiar numeric values.
enum MsgFlags : int {
    mbOK = 0x0, mbOKCancel = 0x1, mbAbortRetryIgnore = 0x2, mbYesNoCancel = 0x3, mbYesNo = 0x4, mbRetryCancel = 0x5,
    mbIconError = 0x10, mbIconQuestion = 0x20, mbIconWarning = 0x30, mbIconInformation = 0x40,
    mbDefButton2 = 0x100,
    // a notice that asks the user to act: it keeps the keyboard as a box does (Return
    // or Esc typed at it once it could be read closes it), and takes no click from the window
    mbHaeltTastatur = 0x1000,
};
enum MsgResult : int { idOK = 1, idCancel = 2, idAbort = 3, idRetry = 4, idIgnore = 5, idYes = 6, idNo = 7 };

// One outgoing e-mail.
struct MailMessage {
    QString subject;
    QString body;
    QStringList recipients;   // addresses; empty lets the mail program ask
    QStringList attachments;  // file paths
};

class Services {
public:
    virtual ~Services() = default;

    // Message box; flags combine a button set and an icon; returns an id* value.
    virtual int MessageBox(const QString& text, const QString& caption, int flags) = 0;
    // A notice shown while the user goes on working: it returns at once and never
    // takes the keyboard (but see mbHaeltTastatur); the user closes it with its OK button.
    virtual void Notice(const QString& text, const QString& caption, int flags) = 0;
    // Closes the notices still showing `text`: a notice about an edit goes when the edit ends.
    virtual void CloseNotice(const QString& text) = 0;
    // Text input; false when cancelled. `value` holds the default and receives the answer.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value, bool password = false) = 0;
    // File and folder dialogs; the empty text when cancelled.
    virtual QString OpenFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString SaveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString FolderName(const QString& caption, const QString& folder) = 0;
    // Colour dialog; false when cancelled.
    virtual bool ColorDialog(int& color) = 0;
    // Shows a form modally and returns its modal result (idOK, idCancel, ...).
    virtual int ShowModal(QWidget* form) = 0;
    // The print dialog on `printer`: the user picks a printer or a PDF file, the
    // copies and the pages; false when cancelled (the printer is then unchanged).
    virtual bool PrintDialog(QPrinter& printer) = 0;
    // The page set-up dialog on `printer` (paper, orientation, margins); false when cancelled.
    virtual bool PageSetupDialog(QPrinter& printer) = 0;
    // The printer set-up dialog on `printer`: the user chooses the printer (or a PDF file)
    // and its properties, which the next print keeps; nothing is printed. False when cancelled.
    virtual bool PrinterSetupDialog(QPrinter& printer) = 0;

    // Starts a program with an argument list (never a shell string); false when it could not start.
    virtual bool StartProgram(const QString& program, const QStringList& args, const QString& workingFolder) = 0;
    // Opens a folder, document or URL with the desktop's default program.
    virtual bool OpenDocument(const QString& pathOrUrl) = 0;

    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;

    virtual bool SendMail(const MailMessage& mail) = 0;
    virtual void PlaySound(const QString& waveFile) = 0;
    // Fetches a URL into a file; false (and a reason) on failure.
    virtual bool Download(const QString& url, const QString& targetFile, QString* error) = 0;

    virtual QDateTime Now() = 0;
    virtual QString ComputerName() = 0;
    virtual QSize ScreenSize() = 0;
    virtual bool DebuggerAttached() = 0;
    // Lets pending window events run (the familiar ProcessMessages).
    virtual void ProcessMessages() = 0;
};

// The installed implementation; QtServices until a test installs another one.
Services& services();
// Installs `s` (not owned); nullptr restores the Qt implementation.
void setServices(Services* s);

// Shorthands used everywhere.
inline int MsgBox(const QString& text, const QString& caption, int flags = mbOK) {
    return services().MessageBox(text, caption, flags);
}
inline QDateTime Now() { return services().Now(); }
// A command lets the window run (ProcessMessages) while it works: nothing the
// user typed may go in meanwhile, into the middle of that command.
class Fensterlauf {
public:
    Fensterlauf();
    ~Fensterlauf();
    Fensterlauf(const Fensterlauf&) = delete;
    Fensterlauf& operator=(const Fensterlauf&) = delete;
    static bool aktiv() { return tiefe_ > 0; }
    // Whether the window thread now runs the innermost command's own window run,
    // not a loop begun inside it (a box that came up meanwhile and waits for an answer).
    static bool laeuftJetzt();

private:
    static inline int tiefe_ = 0;
    // the event loop level the innermost command runs at
    static inline int ebene_ = -1;
    int ebeneVorher_;
};
// Lets the window run inside a command; the keys and clicks waiting meanwhile go
// on once the command has ended.
void ProcessMessages();

}  // namespace vcl
