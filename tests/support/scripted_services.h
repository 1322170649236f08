#pragma once
// Services seam for tests: records every request and answers from queues.

#include "platform/services.h"

#include <QHash>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tk::test {

class ScriptedServices : public vcl::Services {
public:
    struct Request {
        QString kind;     // "MessageBox", "Notice", "InputQuery", "OpenFileName", "SaveFileName", "FolderName",
                          // "ColorDialog", "ShowModal", "StartProgram", "OpenDocument", "SetClipboardText",
                          // "SendMail", "PlaySound", "Download", "PrintDialog", "PageSetupDialog",
                          // "PrinterSetupDialog"
        QString caption;  // caption, program, URL or form name
        QString text;     // text, prompt, folder, document or mail subject
        int flags = 0;    // message-box flags
        QStringList args; // program arguments, mail recipients, filter ...
    };

    ScriptedServices();

    std::vector<Request> requests;

    // Answers, taken from the front. Empty queues: message boxes answer idOK for
    // OK and OK/Cancel boxes, idYes for Yes/No(/Cancel), idCancel for Retry/Cancel
    // and idAbort for Abort/Retry/Ignore; inputs, dialogs and colours are cancelled.
    std::deque<int> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;  // nullopt = cancelled
    std::deque<QString> fileAnswers;                  // open, save and folder dialogs; "" = cancelled
    std::deque<int> colorAnswers;
    // ShowModal shows the form (so its FormShow runs), then asks onShowModal, or the
    // queue, for the result (default idCancel), and hides the form again.
    std::deque<int> modalAnswers;
    std::function<int(QWidget* form)> onShowModal;
    // runs inside ProcessMessages before the queued events, as input the user
    // gives while the program waits (a key typed during a database round trip)
    std::function<void()> onProcessMessages;
    // Print dialog: each answer is the PDF file the user prints to, nullopt = cancelled;
    // an empty queue cancels. printCopies is the copy count the user sets on OK.
    // The page set-up dialog answers from its own queue (empty: cancelled).
    std::deque<std::optional<QString>> printAnswers;
    int printCopies = 1;
    std::deque<bool> pageSetupAnswers;
    // Printer set-up: each answer is the PDF file chosen as the printer, nullopt = cancelled;
    // an empty queue cancels.
    std::deque<std::optional<QString>> printerSetupAnswers;
    // Downloads fail ("offline") unless this answers.
    std::function<bool(const QString& url, const QString& target, QString* error)> onDownload;

    // Message boxes shown for real on the screen, answered by the input the test
    // gives (see tk::test::BoxenBeantworten), and recorded all the same.
    bool realMessageBoxes = false;

    bool startAnswer = true;  // StartProgram, OpenDocument and SendMail
    std::optional<bool> openAnswer;  // OpenDocument's own answer, when set (no program for a file type)
    bool debuggerAttached = false;
    QString computerName = "TESTPC";
    QSize screenSize{1920, 1080};
    QString clipboard;

    void setNow(const QDateTime& t) { now_ = t; }
    static QDateTime defaultNow();  // 07.03.2009 14:05:09.123 local time

    // Shorthands for asserts.
    void answer(int id) { messageAnswers.push_back(id); }
    void answerInput(const QString& v) { inputAnswers.emplace_back(v); }
    void cancelInput() { inputAnswers.emplace_back(std::nullopt); }
    QStringList messages() const;          // texts of all message boxes, in order
    QString lastMessage() const;           // text of the last message box ("" when none)
    const Request* last(const QString& kind) const;  // last request of a kind, nullptr when none
    int count(const QString& kind) const;
    void clear() { requests.clear(); }

    int MessageBox(const QString& text, const QString& caption, int flags) override;
    void Notice(const QString& text, const QString& caption, int flags) override;
    void CloseNotice(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value, bool password) override;
    QString OpenFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString FolderName(const QString& caption, const QString& folder) override;
    bool ColorDialog(int& color) override;
    int ShowModal(QWidget* form) override;
    bool PrintDialog(QPrinter& printer) override;
    bool PageSetupDialog(QPrinter& printer) override;
    bool PrinterSetupDialog(QPrinter& printer) override;
    bool StartProgram(const QString& program, const QStringList& args, const QString& workingFolder) override;
    bool OpenDocument(const QString& pathOrUrl) override;
    QString ClipboardText() override { return clipboard; }
    void SetClipboardText(const QString& text) override;
    bool SendMail(const vcl::MailMessage& mail) override;
    void PlaySound(const QString& waveFile) override;
    bool Download(const QString& url, const QString& targetFile, QString* error) override;
    QDateTime Now() override { return now_; }
    QString ComputerName() override { return computerName; }
    QSize ScreenSize() override { return screenSize; }
    bool DebuggerAttached() override { return debuggerAttached; }
    void ProcessMessages() override;

private:
    QString fileAnswer(const QString& kind, const QString& caption, const QString& folder, const QString& filter);
    QDateTime now_;
};

}  // namespace tk::test
