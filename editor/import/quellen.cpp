/*
 * Holds the fixed rows that describe what each supported program left on disk, and finds those
 * folders and files whatever the case of their names. SoftwareListe gives the choices and
 * QuellTabelle compares against the same texts, so the two must change together. Row folders are
 * Windows paths: OrdnerPlattform splits them and OrdnerFinden walks the parts on disk through
 * eintragFinden, which DateiFinden uses for files. DateienFinden goes by mask and asks MaskePasst
 * about each name. No state is kept between calls, and something not found gives an empty result
 * or the path as written, not an error.
 */
#include "editor/import/quellen.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace pelsamo::import {

namespace {

// One stored row, padded into columns for legibility.
QString zeile(const QString& label, const QString& maske, const QString& tabelle, int anzahl, int typ,
              const QString& ordner) {
    // Six filled fields plus the closing pipes, which enclose four empty ones, make the ten of a
    // record. leftJustified pads but does not cut: the 26 characters of "Auswahlliste =>
    // Kategorien" stay whole and merely shift the columns.
    return "|" + label.leftJustified(19) + "|" + maske.leftJustified(20) + "|" + tabelle.leftJustified(17) + "|" +
           QString::number(anzahl).rightJustified(2) + "|" + QString::number(typ) + "|" + ordner.leftJustified(24) +
           "|||||";
}

// Has to stay the first row of each program's table, because the run reads index 0 as "every
// entry".
QString alle() { return zeile("[alle Daten]", "*.*", "[alle]", -1, 0, "kunde\\..."); }

QStringList morvasket() {
    return {alle(), zeile("Profile", "profile.dat", "profile", 1, 0, "kunde\\profile\\"),
            zeile("Profileinträge", "*.dat", "profil_", 2, 1, "kunde\\profile\\")};
}

// One table serves all three versions. The type number picks the reshaping in
// Import_Tavrin_Quendra: 2 device, 3 cabinet, 4 component, 5 selection text; rows of type 1 are
// written without it.
QStringList quendra() {
    const QString k = "kunde\\konfiguration\\";
    return {alle(),
            zeile("Adressen", "Adressen.dat", "adressen", 22, 1, k),
            zeile("AK_Komponenten", "*HE_*.dat", "ak_komponenten", 20, 4, "kunde\\schraenke\\ak_komponenten\\"),
            zeile("Anschlusstyp", "Anschlusstyp.dat", "anschlusstypen", 1, 1, k),
            zeile("Auswahltexte", "Auswahltext_*.txt", "Auswahltexte", 1, 5, k),
            zeile("Etage", "etage.dat", "etage", 1, 1, k),
            zeile("Gebäude", "gebäude.dat", "gebaeude", 1, 1, k),
            zeile("Geräte", "*.dat", "geraete", 60, 2, "kunde\\geraete\\"),
            zeile("Gerätetypen", "geraete.dat", "geraetetypen", 3, 1, k),
            zeile("Hersteller", "hersteller.dat", "hersteller", 1, 1, k),
            zeile("Kühlung", "kühlung.dat", "kuehlung", 1, 1, k),
            zeile("Lieferanten", "lieferanten.dat", "lieferanten", 1, 1, k),
            zeile("Leitungsarten", "leitungsart.dat", "leitungsarten", 1, 1, k),
            zeile("Panel Anz.Ports", "panel_anzports.dat", "panelanzahl", 1, 1, k),
            zeile("Paneltypen", "panel_typen.dat", "paneltypen", 1, 1, k),
            zeile("Raum", "raum.dat", "raum", 1, 1, k),
            zeile("Schrankgruppen", "schrankgruppen.dat", "schrankgruppen", 1, 1, k),
            zeile("Schrankmodell", "schrankmodell.dat", "schrankmodell", 1, 1, k),
            zeile("Schränke", "*.dat", "schraenke", 40, 3, "kunde\\schraenke\\"),
            zeile("Standorte", "standorte.dat", "standorte", 1, 1, k),
            zeile("Stecker", "stecker.dat", "steckertypen", 1, 1, k)};
}

// Versions 1 and 2 differ in how the orders folder and file are spelled, with "ae" or with the
// umlaut; any other number gets the long table.
QStringList kortavel(int version) {
    // the stored row of version 3 pads its mask with a tab; trimming removes it
    const QString archivMaske = version == 3 ? QStringLiteral("*.dat\t") : QStringLiteral("*.dat");
    QStringList t = {alle(), zeile("Archiv", archivMaske, "archiv", 35, 1, "kunde\\archiv\\")};
    if (version == 1) {
        t << zeile("Aufträge", "Auftraege.dat", "auftraege", 35, 1, "kunde\\auftraege\\");
        return t;
    }
    if (version == 2) {
        t << zeile("Aufträge", "Aufträge.dat", "auftraege", 35, 1, "kunde\\aufträge\\");
        return t;
    }
    const QString k = "kunde\\konfiguration\\";
    // Some files are named by two rows on purpose of their target: kategorien.dat goes to
    // "kategorien" as type 9 and to "auswahltexte" as type 15. The type tells such rows apart.
    t << zeile("Aufträge", "aufträge.dat", "auftraege", 35, 2, "kunde\\aufträge\\")
      << zeile("Eskalation", "eskalation.dat", "eskalation", 2, 3, k)
      << zeile("Kategorien", "kategorien.dat", "kategorien", 2, 9, k)
      << zeile("Mitarbeiter", "zuordnungen.dat", "mitarbeiter", 35, 4, k)
      << zeile("Prioritäten", "prioritaeten.dat", "prioritaeten", 2, 9, k)
      << zeile("Standorte", "standorte.dat", "standorte", 5, 5, k)
      << zeile("Zeitaufwand", "zeitaufwand.dat", "zeitaufwand", 2, 9, k)
      << zeile("Auswahlliste => Betrifft", "betrifft.dat", "auswahltexte", 2, 11, k)
      << zeile("Auswahlliste => Kategorien", "kategorien.dat", "auswahltexte", 2, 15, k)
      << zeile("Auswahlliste => Meldearten", "meldungsart.dat", "auswahltexte", 2, 13, k)
      << zeile("Auswahlliste => Prioritäten", "prioritaeten.dat", "auswahltexte", 2, 12, k)
      << zeile("Auswahlliste => Standorte", "standorte.txt", "auswahltexte", 2, 10, k)
      << zeile("Auswahlliste => Zeitaufwand", "zeitaufwand.dat", "auswahltexte", 2, 14, k);
    return t;
}

QStringList infocenter() {
    return {alle(),
            zeile("Alarmzuordnungen", "alarmzuordnungen.txt", "alarmzuordnungen", 5, 1, "kunde\\konfiguration\\"),
            zeile("Meldungen", "?\?\?\?-?\?  *.txt", "meldungen", 15, 1, "kunde\\meldungen\\"),
            zeile("Originalmeldungen", "?\?\?\?-?\?*Original.txt", "originalmeldungen", 15, 1, "kunde\\backup\\")};
}

// The entry of `ordner` named `name` without regard to case (exact spelling first).
QString eintragFinden(const QString& ordner, const QString& name, QDir::Filters art) {
    QDir d(ordner);
    if (!d.exists()) return QString();
    if (QFileInfo(d.filePath(name)).exists()) {
        // A name that exists but is of the wrong kind, such as a file where a folder is wanted,
        // does not count and the search goes on through the listing.
        const QFileInfo fi(d.filePath(name));
        if (((art & QDir::Dirs) && fi.isDir()) || ((art & QDir::Files) && fi.isFile())) return name;
    }
    // Hidden and System are asked for because entryList() otherwise leaves such entries out. Of
    // several names differing only in case, the first listed wins.
    for (const QString& e : d.entryList(art | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return QString();
}

}  // namespace

QStringList SoftwareListe() {
    return {"[einzelne Datei]",  "Velmora-Morvasket", "Tavrin_Quendra 1",  "Tavrin_Quendra 2",  "Tavrin_Quendra 3",
            "Tavrin_Kortavel 1", "Tavrin_Kortavel 2", "Tavrin_Kortavel 3", "Quarvel_Infocenter"};
}

// Comparison is exact except for Tavrin_Quendra, where the prefix with its blank covers versions 1
// to 3. The single-file row is spelled out by hand and must keep the same ten fields as zeile()
// gives.
QStringList QuellTabelle(const QString& software, const QString& vorschlag) {
    if (software == "[einzelne Datei]")
        return {"|[einzelne Datei]   |*.*|" + vorschlag + "|-1|0|                        |||||"};
    if (software == "Velmora-Morvasket") return morvasket();
    if (software.startsWith("Tavrin_Quendra ")) return quendra();
    if (software == "Tavrin_Kortavel 1") return kortavel(1);
    if (software == "Tavrin_Kortavel 2") return kortavel(2);
    if (software == "Tavrin_Kortavel 3") return kortavel(3);
    if (software == "Quarvel_Infocenter") return infocenter();
    return {};
}

QString ProgrammName(const QString& software) { return software.trimmed().replace(' ', '_'); }

QString OrdnerPlattform(const QString& windowsOrdner) {
    QStringList teile;
    for (QString t : QString(windowsOrdner).replace('\\', '/').split('/')) {
        while (t.endsWith('.')) t.chop(1);
        // A part made only of dots is empty by now and is dropped, as is the empty part left by a
        // leading or trailing backslash.
        t = t.trimmed();
        if (!t.isEmpty()) teile << t;
    }
    return teile.isEmpty() ? QString() : teile.join('/') + "/";
}

QString OrdnerFinden(const QString& basis, const QString& relativ) {
    QString pfad = basis;
    if (!pfad.isEmpty() && !pfad.endsWith('/')) pfad += '/';
    bool gefunden = true;
    for (const QString& teil : OrdnerPlattform(relativ).split('/', Qt::SkipEmptyParts)) {
        // After the first missing part the disk is no longer asked. If "Kunde" exists under
        // "/srv/" but has no archive folder, "kunde\archiv\" becomes "/srv/Kunde/archiv/".
        const QString echt = gefunden ? eintragFinden(pfad, teil, QDir::Dirs) : QString();
        gefunden = !echt.isEmpty();
        pfad += (gefunden ? echt : teil) + "/";
    }
    return pfad;
}

bool MaskePasst(const QString& maske, const QString& name) {
    // Trimming matters for the version 3 archive row, whose mask ends in a tab that no file name
    // would match.
    const QString m = maske.trimmed();
    // Handled apart because, as a pattern, "*.*" would demand a dot and miss a name like "README".
    if (m == "*.*" || m == "*") return true;
    QString muster;
    for (const QChar c : m) {
        if (c == '*')
            muster += ".*";
        else if (c == '?')
            muster += '.';
        else
            muster += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the mask cover the whole name; without it "*.dat" would also accept
    // "a.dat.bak". The dot of the mask was escaped above and stands only for itself.
    const QRegularExpression re(QRegularExpression::anchoredPattern(muster),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(name).hasMatch();
}

QStringList DateienFinden(const QString& ordner, const QString& maske) {
    QStringList treffer;
    const QDir d(ordner);
    if (!d.exists()) return treffer;
    for (const QString& e : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (MaskePasst(maske, e)) treffer << e;
    // Sorting gives an order that does not hang on upper and lower case; names differing only in
    // case rank as equal.
    std::sort(treffer.begin(), treffer.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return treffer;
}

QString DateiFinden(const QString& ordner, const QString& name) {
    const QString echt = eintragFinden(ordner, name, QDir::Files);
    // The path carries the spelling found on disk, not the one asked for.
    return echt.isEmpty() ? QString() : QDir(ordner).filePath(echt);
}

QString ProgrammOrdnerSuchen(const QString& name, const QString& laufwerkC, const QString& laufwerkD) {
    const auto ordner = [&](const QString& laufwerk, const QString& unter) {
        return OrdnerFinden(laufwerk, unter + name);
    };
    // The order of the candidates is their priority. A folder that exists but lacks the program's
    // exe is passed over.
    QStringList kandidaten;
    if (!laufwerkC.isEmpty()) kandidaten << ordner(laufwerkC, "") << ordner(laufwerkC, "programme/");
    if (!laufwerkD.isEmpty()) kandidaten << ordner(laufwerkD, "");
    for (const QString& k : kandidaten)
        if (!DateiFinden(k, name + ".exe").isEmpty()) return k;
    // The fallback path may not exist. Without a drive C it is empty, even when a drive D was
    // given.
    return laufwerkC.isEmpty() ? QString() : ordner(laufwerkC, "");
}

}  // namespace pelsamo::import
