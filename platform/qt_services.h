/*
 * Connects the program's services interface to Qt widgets, the clipboard, the desktop's own
 * programs and the sound and download helpers. The class holds no state of its own; calls go
 * straight through, and the dialogs block until the user answers. A cancelled dialog gives false,
 * idCancel or an empty string.
 */
#pragma once
// The real implementation of the services seam, on Qt widgets and the desktop.

#include "platform/services.h"

namespace vcl {

class QtServices : public Services {
public:
    int MessageBox(const QString& text, const QString& caption, int flags) override;
    void Notice(const QString& text, const QString& caption, int flags) override;
    void CloseNotice(const QString& text) override;
    // `value` fills the field at the start and is written back only on OK.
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
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;
    // True means that the mail program or link was started, not that the mail was sent.
    bool SendMail(const MailMessage& mail) override;
    void PlaySound(const QString& waveFile) override;
    bool Download(const QString& url, const QString& targetFile, QString* error) override;
    QDateTime Now() override;
    QString ComputerName() override;
    QSize ScreenSize() override;
    bool DebuggerAttached() override;
    void ProcessMessages() override;
};

}  // namespace vcl
