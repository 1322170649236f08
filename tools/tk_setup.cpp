// Set-up helper for scripts: writes the connection settings of a program folder.
//
//   tk_setup db-ini <file> <host> <database> <user> <password>
//   tk_setup users <file> <settings file>
//
// Writes section [Datenbank] of the editor's settings file (kunde_pelsamo.ini),
// which both programs read when they connect. Other keys of the file stay as
// they are. The password is stored scrambled as the editor stores it; a
// password of "-" is read from the first line of standard input, so that it
// does not show in process listings.
//
// "users" writes a new users file (benutzer.ini) with the two default users
// "Admin" and "Kunde", their passwords taken from [Benutzer] Adminpasswort and
// Standardpasswort of the settings file (the programs' defaults when missing) and
// stored hashed. An existing users file is left alone.
//
//   tk_setup link-ini <file> <host> <database> <user> <password>
//
// Writes the access data of the device-inventory link, section [Tavrin_Quendra]
// of the order program's settings file (kunde.ini), the password scrambled as
// the program stores it. Keys already present stay as they are.
//
//   tk_setup folders <program folder>
//
// Creates the folders the programs write into below the program folder: the
// customer folder "Kunde" with its configuration, templates, documents (order
// mails), reports, HTML, messages, orders, connection profiles and sound
// folders, and the temporary and update folders. Folders that exist stay as they are.
//
//   tk_setup manuals <source folder> <program folder>
//
// Renders every manual and guide written as text (<name>.txt) into
// <name>.pdf in the program folder when the PDF is missing or older than its
// text; the two program manuals also get their help topics files.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "common/handbuch.h"
#include "platform/inifile.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tk_setup db-ini <file> <host> <database> <user> <password>\n"
                 "  host: name, name:port or the absolute path of a server socket\n"
                 "  password: \"-\" reads it from standard input\n"
                 "       tk_setup link-ini <file> <host> <database> <user> <password>\n"
                 "       tk_setup users <users file> <settings file>\n"
                 "       tk_setup folders <program folder>\n"
                 "       tk_setup manuals <source folder> <program folder>\n");
    return 2;
}

int Fail(const QString& text) {
    std::fprintf(stderr, "tk_setup: %s\n", qPrintable(text));
    return 1;
}

int WriteDbIni(const QString& file, const QString& host, const QString& database, const QString& user,
               QString password) {
    if (password == QLatin1String("-")) {
        std::string line;
        std::getline(std::cin, line);
        password = QString::fromLocal8Bit(line.c_str()).remove(QLatin1Char('\r'));
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return Fail(QStringLiteral("cannot create the folder of %1").arg(file));

    // The file holds a recoverable database password: readable by its owner only.
    umask(077);
    vcl::TIniFile ini(file);
    ini.SetOwnerOnly(true);
    ini.WriteString("Datenbank", "Datenbank", "MySQL");
    ini.WriteString("Datenbank", "Database", host);
    ini.WriteString("Datenbank", "Bankname", database);
    ini.WriteString("Datenbank", "Benutzer", user);
    ini.WriteString("Datenbank", "Passwort",
                    common::Codierer(common::kVerschluesseln, common::kOffsetPasswort, password));
    if (!ini.UpdateFile()) return Fail(QStringLiteral("cannot write %1: %2").arg(file, ini.LastError()));
    return 0;
}

int WriteLinkIni(const QString& file, const QString& host, const QString& database, const QString& user,
                 QString password) {
    if (password == QLatin1String("-")) {
        std::string line;
        std::getline(std::cin, line);
        password = QString::fromLocal8Bit(line.c_str()).remove(QLatin1Char('\r'));
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return Fail(QStringLiteral("cannot create the folder of %1").arg(file));
    umask(077);
    vcl::TIniFile ini(file);
    ini.SetOwnerOnly(true);  // the link's password is recoverable
    const QString sektion = QStringLiteral("Tavrin_Quendra");
    const auto setzen = [&](const char* key, const QString& wert) {
        if (!ini.ValueExists(sektion, QString::fromLatin1(key))) ini.WriteString(sektion, QString::fromLatin1(key), wert);
    };
    setzen("Datenbank", QStringLiteral("MySQL"));
    setzen("Database", host);
    setzen("Bankname", database);
    setzen("Benutzer", user);
    setzen("Passwort", common::Codierer(common::kVerschluesseln, common::kOffsetLinkPasswort, password));
    if (!ini.UpdateFile()) return Fail(QStringLiteral("cannot write %1: %2").arg(file, ini.LastError()));
    return 0;
}

int WriteUsers(const QString& file, const QString& settings) {
    const common::BenutzerDatei datei(file);
    if (datei.Vorhanden()) return 0;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return Fail(QStringLiteral("cannot create the folder of %1").arg(file));
    const vcl::TIniFile ini(settings);
    const QString admin = ini.ReadString("Benutzer", "Adminpasswort", "3958");
    const QString kunde = ini.ReadString("Benutzer", "Standardpasswort", "7777");
    QString fehler;
    if (!datei.Schreiben(common::StandardBenutzer(admin, kunde), &fehler))
        return Fail(QStringLiteral("cannot write %1: %2").arg(file, fehler));
    std::printf("Wrote the users file %s with the users Admin and Kunde.\n", qPrintable(file));
    return 0;
}

int WriteFolders(const QString& programm) {
    static const char* const ordner[] = {"Kunde",          "Kunde/Konfiguration", "Kunde/Vorlagen", "Kunde/Dokumente",
                                         "Kunde/Berichte", "Kunde/HTML",          "Kunde/Messages", "Kunde/Aufträge",
                                         "Kunde/Profile",  "Kunde/sound",         "Temp",           "Update"};
    for (const char* name : ordner) {
        const QString pfad = QDir(programm).filePath(QString::fromUtf8(name));
        if (!QDir().mkpath(pfad)) return Fail(QStringLiteral("cannot create %1").arg(pfad));
    }
    return 0;
}

// The topics file of each program manual; other documents have none.
QString ThemenDatei(const QString& name) {
    if (name == QLatin1String("Handbuch_Tavrin_Kortavel_4")) return QStringLiteral("Hilfethemen_TK4.txt");
    if (name == QLatin1String("Handbuch_Velmora_Pelsamo")) return QStringLiteral("Hilfethemen_pelsamo.txt");
    return QString();
}

int WriteManuals(const QString& quellen, const QString& programm) {
    if (!QDir().mkpath(programm)) return Fail(QStringLiteral("cannot create %1").arg(programm));
    const QFileInfoList texte = QDir(quellen).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QFileInfo& text : texte) {
        const QString pdf = QDir(programm).filePath(text.completeBaseName() + QStringLiteral(".pdf"));
        const QFileInfo alt(pdf);
        if (alt.exists() && alt.lastModified() >= text.lastModified()) continue;
        const QString themen = ThemenDatei(text.completeBaseName());
        QString fehler;
        if (!common::HandbuchSchreiben(text.filePath(), pdf, themen.isEmpty() ? QString() : QDir(programm).filePath(themen),
                                       &fehler))
            return Fail(fehler);
        std::printf("Wrote %s\n", qPrintable(pdf));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "manuals") {
        // Fonts need a GUI application; no window is ever shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return WriteManuals(app.arguments()[2], app.arguments()[3]);
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == QLatin1String("db-ini"))
        return WriteDbIni(args[2], args[3], args[4], args[5], args[6]);
    if (args.size() == 7 && args[1] == QLatin1String("link-ini"))
        return WriteLinkIni(args[2], args[3], args[4], args[5], args[6]);
    if (args.size() == 4 && args[1] == QLatin1String("users")) return WriteUsers(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("folders")) return WriteFolders(args[2]);
    return Usage();
}
