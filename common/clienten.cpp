#include "common/clienten.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/services.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace common {

namespace {

const QString kClientenCaption = QStringLiteral("FunktionAllgemein: Clienten()");
const QString kTrim = QStringLiteral("!!");

std::function<ClientWerte()>& WerteQuelle() {
    static std::function<ClientWerte()> quelle;
    return quelle;
}

[[noreturn]] void ClientenFehler(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString KonfigPfad() {
    MainContext* m = Main();
    return m ? m->zKonfigPfad : QString();
}

QString BenutzerName() {
    MainContext* m = Main();
    return m ? DateiPipe(kPipeLesen, 1, m->zBenutzerAktuell, kTrim) : QString();
}

void ClientenSchreiben(const QString& datei, const QStringList& zeilen) {
    QString fehler;
    if (!vcl::WriteLinesAtomic(datei, zeilen, &fehler)) ClientenFehler(fehler);
}

// The presence files of the configuration folder (none when it is missing).
QStringList Dateien() {
    const QString pfad = KonfigPfad();
    if (pfad.isEmpty()) return {};
    return QDir(pfad).entryList({QStringLiteral("Client_*.dat")},
                                QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString ErsteZeile(const QString& datei) {
    QStringList zeilen;
    QString fehler;
    if (!vcl::ReadLines(datei, zeilen, &fehler)) ClientenFehler(fehler);
    if (zeilen.isEmpty()) ClientenFehler("Die Datei ist leer: " + datei);
    return zeilen.first();
}

// Types 2 and 3 of both programs. clientListe, when given, collects the computer names.
QString Auflisten(int typ, QStringList* ziel, QString* clientListe) {
    if (typ == 3 && !ziel) ClientenFehler(QStringLiteral("Keine Zielliste für die Clienten angegeben."));
    db::Sanduhr sanduhr;
    vcl::ProcessMessages();
    if (clientListe) *clientListe = QStringLiteral("|");
    const QString pfad = KonfigPfad();
    int anzahl = 0;
    for (const QString& name : Dateien()) {
        if (name.size() <= 2) continue;
        if (clientListe) *clientListe += name.mid(7, name.size() - 11) + "|";
        if (typ == 3) {
            const QString datei = QDir(pfad).filePath(name);
            if (!QFileInfo::exists(datei)) continue;  // gone since the search
            ziel->append(ErsteZeile(datei));
        }
        ++anzahl;
    }
    sanduhr.aus();
    vcl::ProcessMessages();
    return QString::number(anzahl);
}

QString FeldZeile(const QString& label, int breite, const QString& wert) {
    return "|" + label.leftJustified(breite, u' ') + "|" + wert + "|";
}

void SchreibenAuftraege(const QString& computer) {
    MainContext* m = Main();
    if (!m) ClientenFehler(QStringLiteral("Kein Hauptfenster."));
    const ClientWerte w = WerteQuelle() ? WerteQuelle()() : ClientWerte{};
    const QString satz = "|" + computer + "|" + BenutzerName() + "|" + w.mitarbeiter + "|" + w.anzahlAuftraege + "|" +
                         m->frm1_lblOnline->Hint() + "|" + m->zVersion + "|" + m->zProgrammPfad + "|" + w.updatePfad +
                         "|" + "|||";
    static const char* const kLabels[] = {"Client",      "Aktiver User", "Akt. Mitarbeiter", "Anzahl Aufträge",
                                          "Online seit", "Programm Ver.", "Clientpfad",      "Update-Pfad"};
    QStringList zeilen{satz};
    for (int i = 0; i < 8; ++i) {
        zeilen << FeldZeile(QString::fromUtf8(kLabels[i]), 16, DateiPipe(kPipeLesen, i + 1, satz, kTrim));
    }
    zeilen << QStringLiteral("|||");
    ClientenSchreiben(m->zKonfigPfad + ClientDateiName(computer), zeilen);
}

QString SchreibenEditor(const QString& computer) {
    MainContext* m = Main();
    if (!m) ClientenFehler(QStringLiteral("Kein Hauptfenster."));
    const QString benutzer = BenutzerName();
    const QString online;                          // the editor announces no start time
    const QString beobachter = QStringLiteral("0");  // the editor has no observer mode
    const QString satz = "|" + computer + "|" + benutzer + "|" + online + "|" + m->zVersion + "|" + beobachter + "|" +
                         m->zProgrammPfad + "|" + QString() + "|||";
    const QStringList zeilen{satz,
                             FeldZeile(QStringLiteral("Client"), 13, computer),
                             FeldZeile(QStringLiteral("Aktiver User"), 13, benutzer),
                             FeldZeile(QStringLiteral("Online seit"), 13, online),
                             FeldZeile(QStringLiteral("Programm Ver."), 13, m->zVersion),
                             FeldZeile(QStringLiteral("Beobachter?"), 13, beobachter),
                             FeldZeile(QStringLiteral("Clientpfad"), 13, m->zProgrammPfad)};
    const QString datei = m->zKonfigPfad + ClientDateiName(computer);
    ClientenSchreiben(datei, zeilen);
    return datei;
}

}  // namespace

QString ClientName() { return vcl::services().ComputerName().left(512).toLower(); }

QString ClientDateiName(const QString& computer) { return "Client_" + computer.toLower() + ".dat"; }

void setClientWerte(std::function<ClientWerte()> quelle) { WerteQuelle() = std::move(quelle); }

QString Clienten(int typ, QStringList* ziel) {
    try {
        const QString computer = ClientName();
        if (MainContext* m = Main()) m->frm1_lblPCName->setCaption(computer);
        switch (typ) {
            case 0: return computer;
            case 1: SchreibenAuftraege(computer); return QString();
            case 2:
            case 3: return Auflisten(typ, ziel, nullptr);
            default: return QString();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), kClientenCaption, vcl::mbOK);
        return QString();
    }
}

QString ClientenEditor(int typ, const QString& /*ordner*/, QStringList* ziel, QString* clientListe) {
    try {
        const QString computer = ClientName();
        switch (typ) {
            case 0: return computer;
            case 1: return SchreibenEditor(computer);
            case 2:
            case 3: return Auflisten(typ, ziel, clientListe);
            default: return QString();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), kClientenCaption, vcl::mbOK);
        return QString();
    }
}

bool ClientDateiAuffrischen() {
    MainContext* m = Main();
    if (!m || m->zKonfigPfad.isEmpty()) return false;
    const QString datei = m->zKonfigPfad + ClientDateiName(ClientName());
    if (!QFileInfo::exists(datei)) {
        try {
            SchreibenAuftraege(ClientName());
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    QFile f(datei);
    if (!f.open(QIODevice::ReadWrite)) return false;
    return f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

bool ClientDateiLoeschen() {
    MainContext* m = Main();
    if (!m || m->zKonfigPfad.isEmpty()) return false;
    const QString datei = m->zKonfigPfad + ClientDateiName(ClientName());
    return !QFileInfo::exists(datei) || QFile::remove(datei);
}

}  // namespace common
