// The editor's start options, searched in the lower-cased command line. Option
// texts carry their leading blank (except "-showtab="), so an option is found
// only after the program path, and " -db" does not match " -debug".

#include "editor/app/hauptfenster.h"
#include "editor/app/hauptfenster_log.h"

#include "platform/sysutils.h"

#include <QCoreApplication>

namespace pelsamo {

namespace {

QString OhneAnfuehrung(QString text) {
    text = text.trimmed();
    text.remove(u'"');
    return text.trimmed();
}

}  // namespace

QString StartParameterWert(const QString& cmdLine, const QString& option) {
    const qsizetype p = cmdLine.indexOf(option);
    if (p < 0) return QString();
    // skip the option and the one character after it (the "=")
    QString rest = cmdLine.mid(p + option.size() + 1) + u' ';
    rest.truncate(rest.indexOf(u' '));
    return OhneAnfuehrung(rest);
}

StartParameter StartParameterLesen(const QString& cmdLine) {
    StartParameter s;
    auto gefunden = [&cmdLine](const char* option) { return cmdLine.contains(QLatin1String(option)); };
    s.db = gefunden(" -db");
    s.debug = gefunden(" -debug");
    s.max = gefunden(" -max");

    s.profile = gefunden(" -profile");
    if (s.profile) {
        const qsizetype p = cmdLine.indexOf(QLatin1String("-profile="));
        if (p >= 0) {
            QString name = cmdLine.mid(p + 9);
            const qsizetype txt = name.indexOf(QLatin1String(".txt"));
            // the name ends with its ".txt"; without one only its first four characters count
            name.truncate(txt < 0 ? 4 : txt + 4);
            s.profilName = OhneAnfuehrung(name);
        }
    }

    const qsizetype tab = cmdLine.indexOf(QLatin1String("-showtab="));
    s.showtab = tab >= 0;
    if (s.showtab) {
        const int n = vcl::StrToIntDef(cmdLine.mid(tab + 9, 2).trimmed(), 1);
        s.seite = (n < 1 || n > kSeitenAnzahl) ? 0 : n - 1;
    }

    s.table = gefunden(" -table");
    if (s.table) s.tabelle = StartParameterWert(cmdLine, QStringLiteral(" -table"));
    s.record = gefunden(" -record");
    if (s.record) s.recordWert = StartParameterWert(cmdLine, QStringLiteral(" -record"));
    s.search = gefunden(" -search");
    if (s.search) s.suchWert = StartParameterWert(cmdLine, QStringLiteral(" -search"));
    s.sqlsuche = gefunden(" -sqlsuche");
    s.suchdatei = gefunden(" -suchdatei");
    return s;
}

// FormShow: the command line in lower case, the three options applied at once,
// and the line in the status log.
void TForm1::StartParameterAnwenden() {
    if (zCmdLineRoh.isEmpty()) {
        const QStringList args = QCoreApplication::arguments();
        if (!args.isEmpty()) zCmdLineRoh = args.first() + u' ' + args.mid(1).join(u' ');
    }
    zCmdLine = zCmdLineRoh.toLower();
    lzStart = StartParameterLesen(zCmdLine);
    if (lzStart.db) oStartProg = false;
    if (lzStart.debug) oDebug = true;
    if (lzStart.max) oStartMaxi = true;
    LogZeile(frm1_rtf1_Status, 0, kGrau, " ");
    LogZeile(frm1_rtf1_Status, 100, kGrau, "\tStartparameter CMD => " + zCmdLine);
}

}  // namespace pelsamo
