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

QStringList DateiZeilen(const QString& datei) {
    QStringList zeilen;
    QString fehler;
    if (!vcl::ReadLines(datei, zeilen, &fehler)) ClientenFehler(fehler);
    if (zeilen.isEmpty()) ClientenFehler("Die Datei ist leer: " + datei);
    return zeilen;
}

// Types 2 and 3 of both programs. clientListe, when given, collects the computer names;
// `zeile` picks from a file's lines the one its program's readers expect.
QString Auflisten(int typ, QStringList* ziel, QString* clientListe,
                  const std::function<QString(const QStringList&)>& zeile) {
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
            ziel->append(zeile(DateiZeilen(datei)));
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

// Both programs announce themselves in the same file of their computer. Each keeps
// its own block there: the order program's (its record, eight lines labelled 16 wide,
// "|||") first, as its readers take line 1, the editor's (its record, six lines
// labelled 13 wide) after it. A program rewrites only its own block.
const QString kClientMarkeAuftraege = FeldZeile(QStringLiteral("Client"), 16, QString()).chopped(1);
const QString kClientMarkeEditor = FeldZeile(QStringLiteral("Client"), 13, QString()).chopped(1);
constexpr int kClientZeilenAuftraege = 10;
constexpr int kClientZeilenEditor = 7;

struct ClientBloecke {
    QStringList auftraege;  // record first
    QStringList editor;
};

ClientBloecke ClientBloeckeLesen(const QStringList& zeilen) {
    ClientBloecke b;
    for (int i = 0; i + 1 < zeilen.size(); ++i) {
        const QString& marke = zeilen.at(i + 1);
        if (b.auftraege.isEmpty() && marke.startsWith(kClientMarkeAuftraege)) {
            int n = 1;  // up to its closing "|||"
            while (i + n < zeilen.size() && n < kClientZeilenAuftraege)
                if (zeilen.at(i + n++) == QLatin1String("|||")) break;
            b.auftraege = zeilen.mid(i, n);
            i += n - 1;
        } else if (b.editor.isEmpty() && marke.startsWith(kClientMarkeEditor)) {
            b.editor = zeilen.mid(i, kClientZeilenEditor);
            i += int(b.editor.size()) - 1;
        }
    }
    return b;
}

QStringList ClientBloeckeZeilen(const ClientBloecke& b) { return b.auftraege + b.editor; }

QString ClientFeld(const QString& satz, int n) { return DateiPipe(kPipeLesen, n, satz); }

// The editor's record in the order program's columns: no employee, order count or
// update folder of its own.
QString ClientEditorAlsAuftraege(const QString& satz) {
    return "|" + ClientFeld(satz, 1) + "|" + ClientFeld(satz, 2) + "|||" + ClientFeld(satz, 3) + "|" +
           ClientFeld(satz, 4) + "|" + ClientFeld(satz, 6) + "|" + "|" + "|||";
}

// The order program's record in the editor's columns (no observer flag).
QString ClientAuftraegeAlsEditor(const QString& satz) {
    return "|" + ClientFeld(satz, 1) + "|" + ClientFeld(satz, 2) + "|" + ClientFeld(satz, 5) + "|" +
           ClientFeld(satz, 6) + "||" + ClientFeld(satz, 7) + "|" + "|||";
}

// This computer's file, its block of one program replaced by `block` (empty: removed).
// Under the file's lock, so both programs of one computer may write at once.
void ClientBlockSchreiben(const QString& datei, const QStringList& block, bool editor) {
    vcl::SharedFileLock sperre(datei);
    if (!sperre.held()) ClientenFehler(sperre.error());
    ClientBloecke b;
    QStringList alt;
    if (QFileInfo::exists(datei) && vcl::ReadLines(datei, alt)) b = ClientBloeckeLesen(alt);
    (editor ? b.editor : b.auftraege) = block;
    const QStringList zeilen = ClientBloeckeZeilen(b);
    if (zeilen.isEmpty()) {
        if (QFileInfo::exists(datei) && !QFile::remove(datei))
            ClientenFehler("Die Datei kann nicht gelöscht werden: " + datei);
        return;
    }
    ClientenSchreiben(datei, zeilen);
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
    ClientBlockSchreiben(m->zKonfigPfad + ClientDateiName(computer), zeilen, false);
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
    ClientBlockSchreiben(datei, zeilen, true);
    return datei;
}

}  // namespace

QString ClientName() { return vcl::services().ComputerName().left(512).toLower(); }

QString ClientDateiName(const QString& computer) { return "Client_" + computer.toLower() + ".dat"; }

void setClientWerte(std::function<ClientWerte()> quelle) { WerteQuelle() = std::move(quelle); }

QString ClientZeile(const QStringList& zeilen) {
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    if (!b.auftraege.isEmpty()) return b.auftraege.first();
    if (!b.editor.isEmpty()) return ClientEditorAlsAuftraege(b.editor.first());
    return zeilen.value(0);
}

QString ClientZeileEditor(const QStringList& zeilen) {
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    if (!b.editor.isEmpty()) return b.editor.first();
    if (!b.auftraege.isEmpty()) return ClientAuftraegeAlsEditor(b.auftraege.first());
    return zeilen.value(0);
}

QString Clienten(int typ, QStringList* ziel) {
    try {
        const QString computer = ClientName();
        if (MainContext* m = Main()) m->frm1_lblPCName->setCaption(computer);
        switch (typ) {
            case 0: return computer;
            case 1: SchreibenAuftraege(computer); return QString();
            case 2:
            case 3: return Auflisten(typ, ziel, nullptr, ClientZeile);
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
            case 3: return Auflisten(typ, ziel, clientListe, ClientZeileEditor);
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
    QStringList zeilen;
    // a file without this program's block (the editor wrote it alone) gets it back
    const bool ohneEintraege = vcl::ReadLines(datei, zeilen) && ClientBloeckeLesen(zeilen).auftraege.isEmpty();
    if (!QFileInfo::exists(datei) || ohneEintraege) {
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
    if (!QFileInfo::exists(datei)) return true;
    // the editor's block stays while the editor may still run here
    try {
        ClientBlockSchreiben(datei, {}, false);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace common
