#include "common/clienten.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/prozess.h"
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

// Types 2 and 3 of both programs. clientListe, when given, collects the computer names.
// `eintraege` picks from a file's lines the records its program's readers expect, one for
// each copy the file counts; without `jeKopie` type 2 counts the files without reading them.
using ClientEintragsWahl = std::function<QStringList(const QString& datei, const QStringList& zeilen)>;

QString Auflisten(int typ, QStringList* ziel, QString* clientListe, const ClientEintragsWahl& eintraege,
                  bool jeKopie) {
    if (typ == 3 && !ziel) ClientenFehler(QStringLiteral("Keine Zielliste für die Clienten angegeben."));
    db::Sanduhr sanduhr;
    vcl::ProcessMessages();
    if (clientListe) *clientListe = QStringLiteral("|");
    const QString pfad = KonfigPfad();
    int anzahl = 0;
    for (const QString& name : Dateien()) {
        if (name.size() <= 2) continue;
        if (clientListe) *clientListe += name.mid(7, name.size() - 11) + "|";
        const QString datei = QDir(pfad).filePath(name);
        if (typ == 2 && !jeKopie) {
            ++anzahl;
            continue;
        }
        if (!QFileInfo::exists(datei)) continue;  // gone since the search
        if (typ == 2) {
            // a file that cannot be read still stands for the copy that wrote it
            QStringList zeilen;
            const bool gelesen = vcl::ReadLines(datei, zeilen) && !zeilen.isEmpty();
            anzahl += gelesen ? int(eintraege(datei, zeilen).size()) : 1;
            continue;
        }
        const QStringList gefunden = eintraege(datei, DateiZeilen(datei));
        ziel->append(gefunden);
        anzahl += int(gefunden.size());
    }
    sanduhr.aus();
    vcl::ProcessMessages();
    return QString::number(anzahl);
}

QString FeldZeile(const QString& label, int breite, const QString& wert) {
    return "|" + label.leftJustified(breite, u' ') + "|" + wert + "|";
}

// Both programs announce themselves in the same file of their computer. The order
// program keeps one block per running copy there (its record, eight lines labelled 16
// wide, "|||", then the line naming the copy's process and the line naming the orders
// whose edit lock it holds), so that two copies on one computer are both counted and
// their locks told apart; the editor keeps one block (its record, six lines labelled
// 13 wide) after them. The first copy's record stays line 1, where older readers take it.
// A program rewrites only its own block; readers skip lines they do not know.
const QString kClientMarkeAuftraege = FeldZeile(QStringLiteral("Client"), 16, QString()).chopped(1);
const QString kClientMarkeEditor = FeldZeile(QStringLiteral("Client"), 13, QString()).chopped(1);
const QString kClientMarkeProzess = FeldZeile(QStringLiteral("Prozess"), 16, QString()).chopped(1);
const QString kClientMarkeSperren = FeldZeile(QStringLiteral("Sperren"), 16, QString()).chopped(1);
constexpr int kClientZeilenAuftraege = 10;
constexpr int kClientZeilenEditor = 7;

struct ClientKopie {
    QStringList zeilen;  // record first, up to "|||"
    QString prozess;     // tag of the copy's process; empty in a block an older copy wrote
    std::optional<QStringList> sperren;  // orders whose edit lock it holds; none named by an older copy
};

QString SperrenZeile(const QStringList& nummern) {
    return FeldZeile(QStringLiteral("Sperren"), 16, nummern.join(u'|'));
}

QStringList SperrenVon(const QString& zeile) {
    QStringList nummern = zeile.mid(kClientMarkeSperren.size()).split(u'|');
    nummern.removeAll(QString());
    return nummern;
}

struct ClientBloecke {
    QList<ClientKopie> auftraege;
    QStringList editor;
};

ClientBloecke ClientBloeckeLesen(const QStringList& zeilen) {
    ClientBloecke b;
    for (int i = 0; i + 1 < zeilen.size(); ++i) {
        const QString& marke = zeilen.at(i + 1);
        if (marke.startsWith(kClientMarkeAuftraege)) {
            int n = 1;  // up to its closing "|||"
            while (i + n < zeilen.size() && n < kClientZeilenAuftraege)
                if (zeilen.at(i + n++) == QLatin1String("|||")) break;
            ClientKopie k{zeilen.mid(i, n), QString(), std::nullopt};
            if (i + n < zeilen.size() && zeilen.at(i + n).startsWith(kClientMarkeProzess)) {
                k.prozess = DateiPipe(kPipeLesen, 2, zeilen.at(i + n), kTrim);
                ++n;
                if (i + n < zeilen.size() && zeilen.at(i + n).startsWith(kClientMarkeSperren)) {
                    k.sperren = SperrenVon(zeilen.at(i + n));
                    ++n;
                }
            }
            b.auftraege << k;
            i += n - 1;
        } else if (b.editor.isEmpty() && marke.startsWith(kClientMarkeEditor)) {
            b.editor = zeilen.mid(i, kClientZeilenEditor);
            i += int(b.editor.size()) - 1;
        }
    }
    return b;
}

QStringList ClientBloeckeZeilen(const ClientBloecke& b) {
    QStringList zeilen;
    for (const ClientKopie& k : b.auftraege) {
        zeilen << k.zeilen;
        if (k.prozess.isEmpty()) continue;
        zeilen << FeldZeile(QStringLiteral("Prozess"), 16, k.prozess);
        if (k.sperren) zeilen << SperrenZeile(*k.sperren);
    }
    return zeilen + b.editor;
}

// This process, as its block names it.
const QString& EigenerProzess() {
    static const QString tag = vcl::ProcessTag();
    return tag;
}

// This computer's presence file; empty without a configuration folder.
QString EigeneClientDatei() {
    MainContext* m = Main();
    return m && !m->zKonfigPfad.isEmpty() ? m->zKonfigPfad + ClientDateiName(ClientName()) : QString();
}

bool EigeneDatei(const QString& datei) {
    return QFileInfo(datei).fileName().compare(ClientDateiName(ClientName()), Qt::CaseInsensitive) == 0;
}

// Whether a copy's block stands for a running copy. On this computer its process is
// asked; a block without a process (an older copy wrote it) and every block of
// another computer count as the file says.
bool KopieLaeuft(const ClientKopie& k, bool eigeneDatei) {
    return !eigeneDatei || k.prozess.isEmpty() || k.prozess == EigenerProzess() || vcl::ProcessAlive(k.prozess);
}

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

// This computer's file with this copy's block replaced by `block` (the editor's block when
// `editor`; empty: removed), naming the orders `sperren`. Blocks of copies that ended without removing theirs go, and
// so does a block an older copy wrote, as that copy replaced the order block itself.
// Under the file's lock, so that the programs of one computer may write at once.
void ClientBlockSchreiben(const QString& datei, const QStringList& block, bool editor,
                          const QStringList& sperren = {}) {
    vcl::SharedFileLock sperre(datei);
    if (!sperre.held()) ClientenFehler(sperre.error());
    ClientBloecke b;
    QStringList alt;
    if (QFileInfo::exists(datei)) {
        // a file that cannot be read is not written over: the other copies' blocks would go with it
        QString fehler;
        if (!vcl::ReadLines(datei, alt, &fehler)) ClientenFehler(fehler);
        b = ClientBloeckeLesen(alt);
    }
    if (editor) {
        b.editor = block;
    } else {
        QList<ClientKopie> bleiben;
        qsizetype eigene = -1;
        for (const ClientKopie& k : std::as_const(b.auftraege)) {
            if (k.prozess.isEmpty()) continue;
            if (k.prozess == EigenerProzess()) {
                if (eigene < 0) eigene = bleiben.size();
            } else if (vcl::ProcessAlive(k.prozess)) {
                bleiben << k;
            }
        }
        // the copy keeps its place, so line 1 stays with the copy that wrote first
        if (!block.isEmpty())
            bleiben.insert(eigene < 0 ? bleiben.size() : eigene, ClientKopie{block, EigenerProzess(), sperren});
        b.auftraege = bleiben;
    }
    const QStringList zeilen = ClientBloeckeZeilen(b);
    if (zeilen.isEmpty()) {
        if (QFileInfo::exists(datei) && !QFile::remove(datei))
            ClientenFehler("Die Datei kann nicht gelöscht werden: " + datei);
        return;
    }
    // The same lines again (a list reloaded with the same count) are not stored
    // anew through a synced replace: the file only gets the time a rewrite gives it.
    if (zeilen == alt) {
        QFile f(datei);
        if (f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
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
    ClientBlockSchreiben(m->zKonfigPfad + ClientDateiName(computer), zeilen, false, w.sperren);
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
    if (!b.auftraege.isEmpty()) return b.auftraege.first().zeilen.first();
    if (!b.editor.isEmpty()) return ClientEditorAlsAuftraege(b.editor.first());
    return zeilen.value(0);
}

QString ClientZeileEditor(const QStringList& zeilen) {
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    if (!b.editor.isEmpty()) return b.editor.first();
    if (!b.auftraege.isEmpty()) return ClientAuftraegeAlsEditor(b.auftraege.first().zeilen.first());
    return zeilen.value(0);
}

QStringList ClientEintraege(const QString& datei, const QStringList& zeilen) {
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    const bool eigene = EigeneDatei(datei);
    QStringList eintraege;
    for (const ClientKopie& k : b.auftraege)
        if (KopieLaeuft(k, eigene)) eintraege << k.zeilen.first();
    // every copy named here has ended: the file counts only for the editor's block
    if (!eintraege.isEmpty() || (!b.auftraege.isEmpty() && b.editor.isEmpty())) return eintraege;
    return {b.editor.isEmpty() ? zeilen.value(0) : ClientEditorAlsAuftraege(b.editor.first())};
}

QString Clienten(int typ, QStringList* ziel) {
    try {
        const QString computer = ClientName();
        if (MainContext* m = Main()) m->frm1_lblPCName->setCaption(computer);
        switch (typ) {
            case 0: return computer;
            case 1: SchreibenAuftraege(computer); return QString();
            case 2:
            case 3: return Auflisten(typ, ziel, nullptr, ClientEintraege, true);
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
            case 3:
                return Auflisten(
                    typ, ziel, clientListe,
                    [](const QString&, const QStringList& zeilen) { return QStringList{ClientZeileEditor(zeilen)}; },
                    false);
            default: return QString();
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), kClientenCaption, vcl::mbOK);
        return QString();
    }
}

std::optional<QStringList> SperrenAndererKopien(const QString& benutzer, bool* unlesbar) {
    if (unlesbar) *unlesbar = false;
    const QString datei = EigeneClientDatei();
    QStringList zeilen;
    // no file: no copy runs here; one that cannot be read may name anything
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return QStringList();
    if (!vcl::ReadLines(datei, zeilen)) {
        if (!QFileInfo::exists(datei)) return QStringList();  // the last copy removed it meanwhile
        if (unlesbar) *unlesbar = true;
        return std::nullopt;
    }
    QStringList nummern;
    for (const ClientKopie& k : ClientBloeckeLesen(zeilen).auftraege) {
        if (k.prozess == EigenerProzess() || !KopieLaeuft(k, true)) continue;
        if (DateiPipe(kPipeLesen, 2, k.zeilen.value(0), kTrim) != benutzer) continue;
        if (!k.sperren) return std::nullopt;
        nummern << *k.sperren;
    }
    return nummern;
}

bool ClientSperrenSchreiben() {
    MainContext* m = Main();
    if (!m) return false;
    if (m->zKonfigPfad.isEmpty()) return true;
    try {
        SchreibenAuftraege(ClientName());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool MitClientDateiGesperrt(const std::function<void()>& arbeit) {
    const QString datei = EigeneClientDatei();
    if (datei.isEmpty()) {
        arbeit();
        return true;
    }
    vcl::SharedFileLock sperre(datei);
    if (!sperre.held()) return false;
    arbeit();
    return true;
}

QString ClientDateiFehlerText(ClientDateiSchritt schritt) {
    const QString was = schritt == ClientDateiSchritt::Lesen     ? QStringLiteral("gelesen")
                        : schritt == ClientDateiSchritt::Sperren ? QStringLiteral("gesperrt")
                                                                 : QStringLiteral("geschrieben");
    return "Die Datei der laufenden Programme dieses Arbeitsplatzes kann nicht\r" + was + " werden:\r\r" +
           EigeneClientDatei();
}

bool ClientDateiAuffrischen() {
    MainContext* m = Main();
    if (!m || m->zKonfigPfad.isEmpty()) return false;
    const QString datei = m->zKonfigPfad + ClientDateiName(ClientName());
    QStringList zeilen;
    // a file without this copy's block (the editor or another copy wrote it) gets it back
    bool ohneEintraege = vcl::ReadLines(datei, zeilen);
    if (ohneEintraege)
        for (const ClientKopie& k : ClientBloeckeLesen(zeilen).auftraege)
            if (k.prozess == EigenerProzess()) ohneEintraege = false;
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
    // the blocks of the editor and of other running copies stay
    try {
        ClientBlockSchreiben(datei, {}, false);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace common
