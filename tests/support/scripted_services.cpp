/*
 * Plays the user and the desktop for a program under test. Dialogs, program starts, mails, sounds
 * and downloads are first appended to `requests` and then answered from a queue, a callback or a
 * preset value, so a cancelled or unanswered request is on record too. Each queue is used up from
 * the front, so a test fills it in the order in which the program will ask. The query methods read
 * nothing but `requests`, which grows until clear() is called.
 */
#include "tests/support/scripted_services.h"

#include <QApplication>

#include "platform/meldungsfenster.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPageLayout>
#include <QPrinter>
#include <QWidget>

namespace tk::test {

// The clock stands still at this value until a test calls setNow(), so dates the program writes
// can be compared exactly.
ScriptedServices::ScriptedServices() : now_(defaultNow()) {}

QDateTime ScriptedServices::defaultNow() { return QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9, 123)); }

// Notices are recorded under their own kind and are left out here.
QStringList ScriptedServices::messages() const {
    QStringList out;
    for (const Request& r : requests)
        if (r.kind == "MessageBox") out << r.text;
    return out;
}

QString ScriptedServices::lastMessage() const {
    const Request* r = last("MessageBox");
    return r ? r->text : QString();
}

// Searches from the back, so the newest request of the kind wins. The pointer leads into the
// vector: the next recorded request or clear() can invalidate it, so copy what is needed first, as
// lastMessage() does.
const ScriptedServices::Request* ScriptedServices::last(const QString& kind) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

int ScriptedServices::count(const QString& kind) const {
    int n = 0;
    for (const Request& r : requests)
        if (r.kind == kind) ++n;
    return n;
}

void ScriptedServices::Notice(const QString& text, const QString& caption, int flags) {
    requests.push_back({"Notice", caption, text, flags, {}});
}

void ScriptedServices::CloseNotice(const QString& text) { requests.push_back({"CloseNotice", {}, text, 0, {}}); }

int ScriptedServices::MessageBox(const QString& text, const QString& caption, int flags) {
    requests.push_back({"MessageBox", caption, text, flags, {}});
    // A real box leaves messageAnswers untouched; queued answers wait until realMessageBoxes is
    // off again.
    if (realMessageBoxes) return vcl::MeldungsfensterZeigen(vcl::BoxEigner(), text, caption, flags);
    if (!messageAnswers.empty()) {
        int a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    // Only the low four bits select the button set; the higher bits must be masked off or no case
    // would match. Flags of 0x24, for example, are compared as 0x04.
    switch (flags & 0x0F) {
        case vcl::mbYesNo:
        case vcl::mbYesNoCancel: return vcl::idYes;
        case vcl::mbRetryCancel: return vcl::idCancel;
        case vcl::mbAbortRetryIgnore: return vcl::idAbort;
        default: return vcl::idOK;
    }
}

// `value` is recorded as it was on entry, the program's suggestion, and changes only when an
// answer is given. The flags entry is 1 for a password prompt.
bool ScriptedServices::InputQuery(const QString& caption, const QString& prompt, QString& value, bool password) {
    requests.push_back({"InputQuery", caption, prompt, password ? 1 : 0, {value}});
    if (inputAnswers.empty()) return false;
    std::optional<QString> a = inputAnswers.front();
    inputAnswers.pop_front();
    // A queued cancel uses up its place in the queue, so the answer behind it goes to the next
    // prompt.
    if (!a) return false;
    value = *a;
    return true;
}

// Open, save and folder dialogs share one queue, so their answers must be queued in the order the
// dialogs appear, whatever their kind. The start folder is recorded as the text and the filter as
// the single argument, which is empty for folder dialogs.
QString ScriptedServices::fileAnswer(const QString& kind, const QString& caption, const QString& folder,
                                     const QString& filter) {
    requests.push_back({kind, caption, folder, 0, {filter}});
    if (fileAnswers.empty()) return QString();
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString ScriptedServices::OpenFileName(const QString& caption, const QString& folder, const QString& filter) {
    return fileAnswer("OpenFileName", caption, folder, filter);
}

QString ScriptedServices::SaveFileName(const QString& caption, const QString& folder, const QString& filter) {
    return fileAnswer("SaveFileName", caption, folder, filter);
}

QString ScriptedServices::FolderName(const QString& caption, const QString& folder) {
    return fileAnswer("FolderName", caption, folder, QString());
}

bool ScriptedServices::ColorDialog(int& color) {
    // Records the colour before the answer replaces it, as decimal text: 255 becomes "255".
    requests.push_back({"ColorDialog", QString(), QString::number(color), 0, {}});
    if (colorAnswers.empty()) return false;
    color = colorAnswers.front();
    colorAnswers.pop_front();
    return true;
}

int ScriptedServices::ShowModal(QWidget* form) {
    requests.push_back({"ShowModal", form->windowTitle(), form->objectName(), 0, {}});
    form->show();
    int result = vcl::idCancel;
    if (onShowModal) {
        // The callback takes precedence, and modalAnswers is not consumed while it is set.
        result = onShowModal(form);
    } else if (!modalAnswers.empty()) {
        result = modalAnswers.front();
        modalAnswers.pop_front();
    }
    // The callback may have closed the form already. It must not delete it, because the form is
    // still used here.
    if (form->isVisible()) form->hide();
    return result;
}

bool ScriptedServices::PrintDialog(QPrinter& printer) {
    // flags: the copies the program preset; args: the document name
    requests.push_back({"PrintDialog", QString(), QString(), printer.copyCount(), {printer.docName()}});
    if (printAnswers.empty()) return false;
    std::optional<QString> a = printAnswers.front();
    printAnswers.pop_front();
    if (!a) return false;
    // The format is set explicitly so that a file name without the .pdf suffix still produces a
    // PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*a);
    printer.setCopyCount(printCopies);
    return true;
}

// Records 1 for landscape and 0 for portrait. The answer only says OK or cancelled; the printer's
// layout stays as the program set it.
bool ScriptedServices::PageSetupDialog(QPrinter& printer) {
    requests.push_back({"PageSetupDialog", QString(), QString(),
                        printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0, {}});
    if (pageSetupAnswers.empty()) return false;
    const bool ok = pageSetupAnswers.front();
    pageSetupAnswers.pop_front();
    return ok;
}

// Works like PrintDialog but has its own queue and leaves the copy count alone.
bool ScriptedServices::PrinterSetupDialog(QPrinter& printer) {
    // args: the file the printer writes to so far
    requests.push_back({"PrinterSetupDialog", QString(), QString(), 0, {printer.outputFileName()}});
    if (printerSetupAnswers.empty()) return false;
    const std::optional<QString> a = printerSetupAnswers.front();
    printerSetupAnswers.pop_front();
    if (!a) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*a);
    return true;
}

bool ScriptedServices::StartProgram(const QString& program, const QStringList& args, const QString& workingFolder) {
    requests.push_back({"StartProgram", program, workingFolder, 0, args});
    return startAnswer;
}

bool ScriptedServices::OpenDocument(const QString& pathOrUrl) {
    requests.push_back({"OpenDocument", QString(), pathOrUrl, 0, {}});
    // openAnswer counts as soon as it is set, even to false: with startAnswer true and openAnswer
    // false, programs start but documents do not open.
    return openAnswer.value_or(startAnswer);
}

void ScriptedServices::SetClipboardText(const QString& text) {
    requests.push_back({"SetClipboardText", QString(), text, 0, {}});
    clipboard = text;
}

bool ScriptedServices::SendMail(const vcl::MailMessage& mail) {
    // Recipients come first, attachments follow in the same list: with two recipients and one
    // attachment, the attachment is args[2].
    requests.push_back({"SendMail", mail.subject, mail.body, 0, mail.recipients + mail.attachments});
    return startAnswer;
}

void ScriptedServices::PlaySound(const QString& waveFile) { requests.push_back({"PlaySound", QString(), waveFile, 0, {}}); }

bool ScriptedServices::Download(const QString& url, const QString& targetFile, QString* error) {
    requests.push_back({"Download", url, targetFile, 0, {}});
    if (onDownload) return onDownload(url, targetFile, error);
    if (error) *error = "offline";
    return false;
}

void ScriptedServices::ProcessMessages() {
    // Runs before the event loop, so events the callback posts are handled within this same call.
    if (onProcessMessages) onProcessMessages();
    // as the programs' own: keys and clicks stay queued for the window
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tk::test
