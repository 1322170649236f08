#include "platform/qt_services.h"
#include "platform/download.h"
#include "platform/meldungsfenster.h"
#include "platform/signalende.h"
#include "platform/sound/soundeffekt.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QGuiApplication>
#include <QHostInfo>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace vcl {

int QtServices::MessageBox(const QString& text, const QString& caption, int flags) {
    return MeldungsfensterZeigen(BoxEigner(), text, caption, flags);
}

void QtServices::Notice(const QString& text, const QString& caption, int flags) {
    // the program ends on a signal: the text goes where a box's text goes then
    if (SignalEnde()) {
        MeldungsfensterZeigen(nullptr, text, caption, flags & 0xF0);
        return;
    }
    HinweisfensterZeigen(BoxEigner(), text, caption, flags);
}

void QtServices::CloseNotice(const QString& text) { HinweisfensterSchliessen(text); }

bool QtServices::InputQuery(const QString& caption, const QString& prompt, QString& value, bool password) {
    QInputDialog dialog(BoxEigner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(value);
    // Return in the field is OK, also where the window under the box has a default
    // button of its own (which a dialog drawn inside it would leave default)
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok)) ok->setDefault(true);
    if (DialogZeigen(dialog) != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
}

namespace {

// Qt's file list writes sizes and dates in the machine's locale ("449 bytes",
// "16 Dec 2026"), not in the program's: they are shown as everything else is.
class DateilisteImProgrammgebiet : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !dateien) return QIdentityProxyModel::data(index, role);
        const QModelIndex quelle = mapToSource(index);
        if (index.column() == 1 && !dateien->isDir(quelle)) return QLocale().formattedDataSize(dateien->size(quelle));
        if (index.column() == 3) return QLocale().toString(dateien->lastModified(quelle), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// The file dialog as Qt's own static functions show it, its list in the program's language.
QString Dateiwahl(const QString& caption, const QString& folder, const QString& filter, QFileDialog::FileMode modus,
                  QFileDialog::AcceptMode art = QFileDialog::AcceptOpen) {
    QFileDialog dialog(QApplication::activeWindow(), caption, folder, filter);
    dialog.setFileMode(modus);
    dialog.setAcceptMode(art);
    if (modus == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(new DateilisteImProgrammgebiet(&dialog));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

QString QtServices::OpenFileName(const QString& caption, const QString& folder, const QString& filter) {
    return Dateiwahl(caption, folder, filter, QFileDialog::ExistingFile);
}

QString QtServices::SaveFileName(const QString& caption, const QString& folder, const QString& filter) {
    return Dateiwahl(caption, folder, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString QtServices::FolderName(const QString& caption, const QString& folder) {
    return Dateiwahl(caption, folder, QString(), QFileDialog::Directory);
}

bool QtServices::ColorDialog(int& color) {
    // colours are 0x00BBGGRR numbers
    QColor start(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
    if (!c.isValid()) return false;
    color = c.red() | (c.green() << 8) | (c.blue() << 16);
    return true;
}

int QtServices::ShowModal(QWidget* form) {
    // the program ends on a signal: nobody is there to fill the form in
    if (SignalEnde()) return idCancel;
    if (auto* dlg = qobject_cast<QDialog*>(form)) return dlg->exec() == QDialog::Accepted ? idOK : idCancel;
    // a plain widget: show it window-modal and wait until it is hidden again
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    QEventLoop loop;
    while (form->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
    return idOK;
}

bool QtServices::PrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::PageSetupDialog(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::PrinterSetupDialog(QPrinter& printer) {
    // the print dialog without page range and copies: it only chooses the printer
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // it takes the choice over for the next print and prints nothing: no "Drucken" button
    if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::StartProgram(const QString& program, const QStringList& args, const QString& workingFolder) {
    // The Windows text editor the programs name stands for the desktop's program
    // for text files here.
    const QString name = QFileInfo(program).completeBaseName();
    if (name.compare(QLatin1String("notepad"), Qt::CaseInsensitive) == 0 && !args.isEmpty()) {
        bool ok = true;
        for (const QString& datei : args) ok = OpenDocument(datei) && ok;
        return ok;
    }
    return QProcess::startDetached(program, args, workingFolder);
}

bool QtServices::OpenDocument(const QString& pathOrUrl) {
    QUrl url = pathOrUrl.contains("://") || pathOrUrl.startsWith("mailto:") ? QUrl(pathOrUrl)
                                                                             : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

QString QtServices::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void QtServices::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

bool QtServices::SendMail(const MailMessage& mail) {
    // The desktop's mail program through xdg-email: subject, body and attachments
    // travel as arguments, the body as it is.
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdg.isEmpty()) {
        QStringList args{QStringLiteral("--utf8")};
        args << QStringLiteral("--subject") << mail.subject << QStringLiteral("--body") << mail.body;
        for (const QString& a : mail.attachments) args << QStringLiteral("--attach") << a;
        for (const QString& r : mail.recipients)
            if (!r.trimmed().isEmpty()) args << r.trimmed();
        return QProcess::startDetached(xdg, args);
    }
    // Without it a mailto link; attachments cannot travel in one, and only here is
    // the text percent-encoded.
    QUrl url("mailto:" + mail.recipients.join(','));
    QString query = "subject=" + QUrl::toPercentEncoding(mail.subject) + "&body=" + QUrl::toPercentEncoding(mail.body);
    url.setQuery(query, QUrl::StrictMode);
    return QDesktopServices::openUrl(url);
}

void QtServices::PlaySound(const QString& waveFile) { SoundAbspielen(waveFile); }

bool QtServices::Download(const QString& url, const QString& targetFile, QString* error) {
    // libcurl: https (http only to loopback), temporary file, status and size checked, then renamed
    return DateiHerunterladen(url, targetFile, error);
}

QDateTime QtServices::Now() { return QDateTime::currentDateTime(); }

QString QtServices::ComputerName() { return QHostInfo::localHostName(); }

QSize QtServices::ScreenSize() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1920, 1080);
}

bool QtServices::DebuggerAttached() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed() != "0";
    return false;
}

// Paints and runs timers, but leaves keys and clicks queued: a key handled here
// would go to whatever control has the keyboard in the middle of a command,
// not to the one the user aimed at.
void QtServices::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace vcl
