#pragma once
// Single running copy of a program, keyed by its title. The marker exists while
// at least one running copy holds it: every copy holds a shared lock on a lock
// file named after the key in the user's runtime folder ($XDG_RUNTIME_DIR), and
// a copy is alone when it can take that lock exclusively. The running copy also
// listens on a local socket named after the key in the same folder, so that a
// second start can ask it to come to the front.

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace vcl {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy holds the marker. Afterwards this copy holds it as
    // well (also when others run: a permitted second copy shares the marker).
    bool othersRunning();
    // Asks the running copy to raise its window; true when it answered.
    bool bringOtherToFront(int timeoutMs = 2000);
    // Raises and activates `window` whenever a later start asks for it.
    // False when the name is taken by another running copy (a permitted second copy).
    bool listen(QWidget* window);
    // Gives the marker up (also done by the destructor and by the end of the process).
    void release();

    QString lockFilePath() const { return lockPath_; }
    QString serverName() const { return serverName_; }
    // Key reduced to letters, digits, '-' and '_'.
    static QString sanitise(const QString& key);

private:
    QString lockPath_;
    QString serverName_;
    int fd_ = -1;
    QLocalServer* server_ = nullptr;
};

}  // namespace vcl
