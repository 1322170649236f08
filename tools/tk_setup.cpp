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

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/benutzerliste.h"
#include "common/codierer.h"
#include "platform/inifile.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tk_setup db-ini <file> <host> <database> <user> <password>\n"
                 "  host: name, name:port or the absolute path of a server socket\n"
                 "  password: \"-\" reads it from standard input\n"
                 "       tk_setup users <users file> <settings file>\n");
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
    ini.WriteString("Datenbank", "Datenbank", "MySQL");
    ini.WriteString("Datenbank", "Database", host);
    ini.WriteString("Datenbank", "Bankname", database);
    ini.WriteString("Datenbank", "Benutzer", user);
    ini.WriteString("Datenbank", "Passwort",
                    common::Codierer(common::kVerschluesseln, common::kOffsetPasswort, password));
    if (!ini.UpdateFile()) return Fail(QStringLiteral("cannot write %1: %2").arg(file, ini.LastError()));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args[1] == QLatin1String("db-ini"))
        return WriteDbIni(args[2], args[3], args[4], args[5], args[6]);
    if (args.size() == 4 && args[1] == QLatin1String("users")) return WriteUsers(args[2], args[3]);
    return Usage();
}
