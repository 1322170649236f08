#pragma once
// Another running copy of the order program on one computer, as the presence
// file in a configuration folder shows it: its record, its process (a sleeping
// process that lives as long as this object) and the orders whose lock it holds.

#include <QFile>
#include <QProcess>
#include <QString>

#include "common/clienten.h"
#include "platform/prozess.h"

namespace tk::test {

class AndereKopie {
public:
    // Adds this copy's block to the presence file of `computer` in `ordner` (ending in '/'),
    // as a copy that starts does: the blocks there stay.
    AndereKopie(const QString& ordner, const QString& computer, const QString& benutzer, const QString& nummern) {
        prozess.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (!prozess.waitForStarted()) return;
        QFile datei(ordner + common::ClientDateiName(computer));
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        datei.write(("|" + computer + "|" + benutzer + "|||||||||||\r\n|Client          |" + computer +
                     "|\r\n|||\r\n|Prozess         |" + vcl::ProcessTag(prozess.processId()) +
                     "|\r\n|Sperren         |" + nummern + "|\r\n")
                        .toUtf8());
        geschrieben = datei.flush();
    }
    ~AndereKopie() { Beenden(); }
    AndereKopie(const AndereKopie&) = delete;
    AndereKopie& operator=(const AndereKopie&) = delete;
    bool bereit() const { return geschrieben; }
    // The copy ends (its block stays in the file, as after a crash).
    void Beenden() {
        if (prozess.state() == QProcess::NotRunning) return;
        prozess.kill();
        prozess.waitForFinished();
    }

private:
    QProcess prozess;
    bool geschrieben = false;
};

// Another program holds the lock of a shared file while this object lives, as
// `flock` from a shell does: `sperrDatei` is the hidden lock file beside it.
class FremdeDateiSperre {
public:
    explicit FremdeDateiSperre(const QString& sperrDatei) {
        prozess.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                             QStringLiteral("exec 9>\"$1\" && flock 9 && echo bereit && exec sleep 600"),
                                             QStringLiteral("sh"), sperrDatei});
        gehalten_ = prozess.waitForReadyRead(30000) && prozess.readAll().startsWith("bereit");
    }
    ~FremdeDateiSperre() {
        prozess.kill();
        prozess.waitForFinished();
    }
    FremdeDateiSperre(const FremdeDateiSperre&) = delete;
    FremdeDateiSperre& operator=(const FremdeDateiSperre&) = delete;
    bool gehalten() const { return gehalten_; }

private:
    QProcess prozess;
    bool gehalten_ = false;
};

}  // namespace tk::test
