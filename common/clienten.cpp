#include "common/clienten.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/maincontext.h"
#include "platform/components.h"
#include "platform/prozess.h"
#include "platform/services.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QThread>
#include <QTimer>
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

// A failure of this computer's presence file itself, by the step that failed.
struct ClientDateiFehler : std::runtime_error {
    ClientDateiFehler(ClientDateiSchritt s, const QString& text) : std::runtime_error(text.toStdString()), schritt(s) {}
    ClientDateiSchritt schritt;
};
[[noreturn]] void DateiFehler(ClientDateiSchritt schritt, const QString& text) { throw ClientDateiFehler(schritt, text); }

// A copy holds the presence file's lock for one read and write (and the lock write it
// names): on a busy machine that takes seconds now and then, and it is waited for as long
// as the lock file names a running program. A lock that another program keeps (a backup, an
// editor) is told after a short while, so the window is not kept waiting for it.
constexpr int kClientSperreWartenMs = 2000;
constexpr int kClientSperreKopieMs = 15000;
// A write of this copy's block that failed is tried again this often, without waiting for the lock.
constexpr int kNachholenMs = 2000;
// After the file lost this copy's block, the other copies' blocks may be missing until each
// has written its own again (at the latest at its next refresh).
constexpr int kVerlustFristMs = kClientAuffrischenMs + 10000;

// What this copy of the order program knows of its own block in its computer's file.
struct EigenerBlock {
    QString datei;          // where it was written and not removed since; empty: nowhere
    bool ausstehend = false;  // the last write failed: the file may name what it held then
    bool gemeldet = false;    // that failure was told in a box
    QElapsedTimer verloren;   // since the file was found without it
    // the other copies of this computer seen in the file, by process, with their user: one whose
    // process still runs (also stopped) while its block is missing may hold orders nobody can tell
    QHash<QString, QString> kopien;
};
EigenerBlock& Eigener() {
    static EigenerBlock e;
    return e;
}

QString KonfigPfad() {
    MainContext* m = Main();
    return m ? m->zKonfigPfad : QString();
}

QString BenutzerName() {
    MainContext* m = Main();
    return m ? DateiPipe(kPipeLesen, 1, m->zBenutzerAktuell, kTrim) : QString();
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

bool EigenerBlockDa(const ClientBloecke& b) {
    for (const ClientKopie& k : b.auftraege)
        if (k.prozess == EigenerProzess()) return true;
    return false;
}

// A running copy whose block was written there finds the file without it (deleted, or
// replaced): the other copies' blocks may have gone with it, so for a while the file
// cannot tell which orders they hold.
void EigenenBlockPruefen(const QString& datei, const ClientBloecke& b) {
    if (!Eigener().datei.isEmpty() && Eigener().datei == datei && !EigenerBlockDa(b)) Eigener().verloren.start();
}

// Notes the running copies a read of this computer's file shows.
void KopienMerken(const ClientBloecke& b) {
    for (const ClientKopie& k : b.auftraege)
        if (!k.prozess.isEmpty() && k.prozess != EigenerProzess() && vcl::ProcessAlive(k.prozess))
            Eigener().kopien.insert(k.prozess, DateiPipe(kPipeLesen, 2, k.zeilen.value(0), kTrim));
}

// Whether a copy of `benutzer` seen before still runs while the file has no block of it (removed
// by hand, or lost with the file while that copy was stopped): its orders cannot be told.
bool KopieOhneBlock(const ClientBloecke& b, const QString& benutzer) {
    QSet<QString> da;
    for (const ClientKopie& k : b.auftraege) da.insert(k.prozess);
    bool fehlt = false;
    for (auto it = Eigener().kopien.begin(); it != Eigener().kopien.end();) {
        if (!vcl::ProcessAlive(it.key())) {
            it = Eigener().kopien.erase(it);
            continue;
        }
        if (it.value() == benutzer && !da.contains(it.key())) fehlt = true;
        ++it;
    }
    return fehlt;
}

bool VerlustFrisch() {
    const QElapsedTimer& v = Eigener().verloren;
    return v.isValid() && !v.hasExpired(kVerlustFristMs);
}

void NachholenPlanen();

// This computer's file with this copy's block replaced by `block` (the editor's block when
// `editor`; empty: removed), naming the orders `sperren`. Blocks of copies that ended without removing theirs go, and
// so does a block an older copy wrote, as that copy replaced the order block itself.
// Under the file's lock, so that the programs of one computer may write at once.
void ClientBlockSchreiben(const QString& datei, const QStringList& block, bool editor,
                          const QStringList& sperren = {}, int wartenMs = kClientSperreWartenMs) {
    vcl::SharedFileLock sperre(datei, wartenMs, wartenMs > 0 ? kClientSperreKopieMs : 0);
    if (!sperre.held())
        DateiFehler(sperre.busy() ? ClientDateiSchritt::Belegt : ClientDateiSchritt::Sperren, sperre.error());
    ClientBloecke b;
    QStringList alt;
    if (QFileInfo::exists(datei)) {
        // a file that cannot be read is not written over: the other copies' blocks would go with it
        QString fehler;
        if (!vcl::ReadLines(datei, alt, &fehler)) DateiFehler(ClientDateiSchritt::Lesen, fehler);
        b = ClientBloeckeLesen(alt);
    }
    if (!editor) {
        EigenenBlockPruefen(datei, b);
        KopienMerken(b);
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
            DateiFehler(ClientDateiSchritt::Schreiben, "Die Datei kann nicht gelöscht werden: " + datei);
        return;
    }
    // The same lines again (a list reloaded with the same count) are not stored
    // anew through a synced replace: the file only gets the time a rewrite gives it.
    if (zeilen == alt) {
        QFile f(datei);
        if (f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
            return;
    }
    // every name as typed: a user or computer name beyond Windows-1252 puts the file in UTF-8
    QString fehler;
    if (!vcl::WriteOwnLinesAtomic(datei, zeilen, &fehler)) DateiFehler(ClientDateiSchritt::Schreiben, fehler);
}

void BlockZurueckschreiben();

// Watches this computer's file and its folder, so that a block removed from it (by hand, or
// with the file) is written back at once, not only at the next refresh of the client pass.
void BlockBewachen(const QString& datei) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    static QPointer<QFileSystemWatcher> waechter;
    static QPointer<QTimer> pruefen;
    if (!waechter) {
        waechter = new QFileSystemWatcher(app);
        // one look after a burst of changes (a rewrite is a new file and a rename)
        pruefen = new QTimer(app);
        pruefen->setSingleShot(true);
        pruefen->setInterval(50);
        QObject::connect(pruefen, &QTimer::timeout, [] { BlockZurueckschreiben(); });
        const auto anstossen = [] {
            if (pruefen && !pruefen->isActive()) pruefen->start();
        };
        QObject::connect(waechter, &QFileSystemWatcher::fileChanged, anstossen);
        QObject::connect(waechter, &QFileSystemWatcher::directoryChanged, anstossen);
    }
    const QString ordner = QFileInfo(datei).absolutePath();
    if (!waechter->directories().contains(ordner)) {
        if (!waechter->directories().isEmpty()) waechter->removePaths(waechter->directories());
        waechter->addPath(ordner);
    }
    // a rewrite replaces the file: the new one is watched
    if (!waechter->files().isEmpty()) waechter->removePaths(waechter->files());
    if (QFileInfo::exists(datei)) waechter->addPath(datei);
}

void SchreibenAuftraege(const QString& computer, int wartenMs = kClientSperreWartenMs) {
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
    const QString datei = m->zKonfigPfad + ClientDateiName(computer);
    EigenerBlock& e = Eigener();
    try {
        ClientBlockSchreiben(datei, zeilen, false, w.sperren, wartenMs);
    } catch (const ClientDateiFehler&) {
        // the file keeps naming what this copy held before: written as soon as it can be
        e.ausstehend = true;
        NachholenPlanen();
        throw;
    }
    e.datei = datei;
    e.ausstehend = e.gemeldet = false;
    BlockBewachen(datei);
}

// Writes this copy's block again, until it succeeds, on the window thread; it does not wait
// for a lock another program holds, so the window is never kept waiting by the retry.
void NachholenPlanen() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setInterval(kNachholenMs);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (Eigener().ausstehend && Main()) {
                try {
                    SchreibenAuftraege(ClientName(), 0);
                } catch (const std::exception&) {
                }
            }
            if (!Eigener().ausstehend || !Main()) timer->stop();
        });
    }
    if (!timer->isActive()) timer->start();
}

// The watched file changed: this copy's block goes back when it is gone. Quietly: a failure
// is tried again every two seconds.
void BlockZurueckschreiben() {
    const QString datei = Eigener().datei;
    if (datei.isEmpty() || !Main()) return;
    QStringList zeilen;
    const bool da = QFileInfo::exists(datei);
    const bool gelesen = da && vcl::ReadLines(datei, zeilen);
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    if (gelesen || !da) {
        EigenenBlockPruefen(datei, b);
        KopienMerken(b);
    }
    if (gelesen && EigenerBlockDa(b)) {
        BlockBewachen(datei);
        return;
    }
    if (da && !gelesen) return;
    try {
        SchreibenAuftraege(ClientName());
    } catch (const std::exception&) {
    }
}

// A failed write of this copy's block, tried again quietly now that the file served.
void AusstehendNachholen() {
    if (!Eigener().ausstehend || !Main()) return;
    try {
        SchreibenAuftraege(ClientName());
    } catch (const std::exception&) {
    }
}

// The box of a failure of this computer's presence file: which step failed, and after a
// save first that the order is stored. One box for one failure: the writes that fail
// again until the file serves are tried quietly.
void ClientDateiFehlerMelden(const ClientDateiFehler& f) {
    EigenerBlock& e = Eigener();
    if (e.gemeldet) return;
    e.gemeldet = true;
    const QString text = db::GespeichertVorweg() + ClientDateiFehlerText(f.schritt) +
                         QStringLiteral("\r\rDas Programm trägt sich dort ein, sobald die Datei wieder geschrieben "
                                        "werden kann.\rBis dahin können andere Kopien des Programms an diesem "
                                        "Arbeitsplatz\rdie Aufträge, die diese Kopie bearbeitet hat, vielleicht "
                                        "nicht bearbeiten.");
    // a notice: it comes amid a save or a reload, and the user's next click and keys go where
    // they were aimed (a box would drop the click on the next row and hand its keys to the order
    // still shown); it keeps the keyboard as a box does, so the Return that closes it never
    // reaches the order text behind it (and begins a new edit there)
    vcl::services().Notice(text, QStringLiteral("Sicherheitshinweis"),
                           vcl::mbOK | vcl::mbIconWarning | vcl::mbHaeltTastatur);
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
    } catch (const ClientDateiFehler& f) {
        ClientDateiFehlerMelden(f);
        return QString();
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

std::optional<QStringList> SperrenAndererKopien(const QString& benutzer, bool* unlesbar, bool* verloren) {
    if (unlesbar) *unlesbar = false;
    if (verloren) *verloren = false;
    const QString datei = EigeneClientDatei();
    if (datei.isEmpty()) return QStringList();
    QStringList zeilen;
    // no file: no other copy runs here, unless this one had written its block there
    // (then it was deleted); one that cannot be read may name anything
    if (QFileInfo::exists(datei) && !vcl::ReadLines(datei, zeilen) && QFileInfo::exists(datei)) {
        if (unlesbar) *unlesbar = true;
        return std::nullopt;
    }
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    EigenenBlockPruefen(datei, b);
    KopienMerken(b);
    // a running copy of this workstation whose block is gone counts as a lost file does,
    // for as long as its process runs
    if (VerlustFrisch() || KopieOhneBlock(b, benutzer)) {
        // this copy's block goes back at once; the others' come back with their next write
        if (!EigenerBlockDa(b)) ClientSperrenSchreiben();
        if (verloren) *verloren = true;
        return std::nullopt;
    }
    AusstehendNachholen();
    QStringList nummern;
    for (const ClientKopie& k : b.auftraege) {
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

bool MitClientDateiGesperrt(const std::function<void()>& arbeit, ClientDateiSchritt* fehler) {
    const QString datei = EigeneClientDatei();
    if (datei.isEmpty()) {
        arbeit();
        return true;
    }
    vcl::SharedFileLock sperre(datei, kClientSperreWartenMs, kClientSperreKopieMs);
    if (!sperre.held()) {
        if (fehler) *fehler = sperre.busy() ? ClientDateiSchritt::Belegt : ClientDateiSchritt::Sperren;
        return false;
    }
    arbeit();
    return true;
}

QString ClientDateiFehlerText(ClientDateiSchritt schritt) {
    const QString kopf = QStringLiteral("Die Datei der laufenden Programme dieses Arbeitsplatzes ");
    switch (schritt) {
    case ClientDateiSchritt::Belegt:
        return kopf + QStringLiteral("ist zur Zeit\rvon einem anderen Programm gesperrt:\r\r") + EigeneClientDatei();
    case ClientDateiSchritt::Verloren:
        return kopf + QStringLiteral("wurde entfernt\roder ersetzt. Die laufenden Kopien des Programms tragen sich ") +
               QStringLiteral("dort\rin Kürze wieder ein:\r\r") + EigeneClientDatei();
    case ClientDateiSchritt::Lesen:
    case ClientDateiSchritt::Sperren:
    case ClientDateiSchritt::Schreiben: break;
    }
    const QString was = schritt == ClientDateiSchritt::Lesen     ? QStringLiteral("gelesen")
                        : schritt == ClientDateiSchritt::Sperren ? QStringLiteral("gesperrt")
                                                                 : QStringLiteral("geschrieben");
    return kopf + "kann nicht\r" + was + " werden:\r\r" + EigeneClientDatei();
}

bool ClientDateiAuffrischen() {
    MainContext* m = Main();
    if (!m || m->zKonfigPfad.isEmpty()) return false;
    const QString datei = m->zKonfigPfad + ClientDateiName(ClientName());
    QStringList zeilen;
    // a file without this copy's block (the editor or another copy wrote it, or it was
    // deleted) gets it back, and so does one that names what this copy held before
    const bool gelesen = vcl::ReadLines(datei, zeilen);
    const ClientBloecke b = ClientBloeckeLesen(zeilen);
    if (gelesen || !QFileInfo::exists(datei)) {
        EigenenBlockPruefen(datei, b);
        KopienMerken(b);
    }
    if (!QFileInfo::exists(datei) || (gelesen && !EigenerBlockDa(b)) || Eigener().ausstehend) {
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
    // this copy ends: nothing of it is written again
    Eigener() = EigenerBlock{};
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
