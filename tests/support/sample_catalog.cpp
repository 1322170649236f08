/*
 * Holds the reference data of the sample database as constant lists and turns it into SQL.
 * SampleCatalogSql walks through the lists, brings each into the column order of its table and
 * hands the rows to InsertRows, which quotes the values; the joined statements form one script.
 * The lists refer to each other by plain text: categories name employee groups, employees name
 * sites, firms recur as addresses. No key enforces this, so a renamed entry has to be changed
 * wherever its text occurs. The lists are static and constant, so pointers and references to their
 * entries stay valid.
 */
#include "tests/support/sample_catalog.h"

#include "tests/support/order_generator.h"

namespace tk::test {

namespace {

// One multi-row INSERT by position: FELD_ID (NULL, so the server counts) and the values.
QString InsertRows(const QString& table, const QList<QStringList>& rows) {
    // Without rows the statement would end after VALUES, which is a syntax error. An empty string
    // lets the caller append the result unconditionally.
    if (rows.isEmpty()) return {};
    // There is no column list, so each row must hold a value for every column after FELD_ID, in
    // table order. The server rejects the whole statement when the count of one row is off. The
    // table name is put in unescaped and has to be a plain identifier.
    QString sql = "INSERT INTO `" + table + "` VALUES\n";
    for (int r = 0; r < rows.size(); ++r) {
        sql += "(NULL";
        // Numbers are quoted like texts and left to the server to convert, which is why the rows
        // can be plain string lists.
        for (const QString& v : rows[r]) sql += "," + SqlLiteral(v);
        // The last row closes the statement with a semicolon and a line break, so the results of
        // several calls can simply be joined into a script.
        sql += r + 1 < rows.size() ? "),\n" : ");\n";
    }
    return sql;
}

// The simple lists share one shape: the item first, then the remark, as their tables have them
// after FELD_ID.
QList<QStringList> ListRows(const QList<SampleListItem>& items) {
    QList<QStringList> rows;
    for (const SampleListItem& i : items) rows.append({i.item, i.remark});
    return rows;
}

// Items of a selection-list row, each closed by a carriage return.
QString ItemText(const QStringList& items) {
    // The last item gets its carriage return too, so "A", "B" becomes A, CR, B, CR. An item must
    // not contain a carriage return itself, or it would read as two.
    QString text;
    for (const QString& i : items) text += i + '\r';
    return text;
}

// A layout row of table felder: the name and 40 values.
QStringList LayoutRow(const QString& name, const QStringList& values) {
    QStringList row{name};
    // The row ends up with 41 strings whatever the length of values, because InsertRows needs the
    // full width of the table. The 35 order titles are followed by 5 empty strings, the 20 address
    // titles by 20. Values beyond the fortieth would be dropped silently.
    for (int k = 0; k < 40; ++k) row.append(k < values.size() ? values[k] : QString());
    return row;
}

// Lets the widths below be written as plain integers although the rows consist of strings.
QStringList Numbers(std::initializer_list<int> values) {
    QStringList out;
    for (int v : values) out.append(QString::number(v));
    return out;
}

}  // namespace

// The first entry has to stay the dispatch desk, because DispatchEmployee takes it by position.
// Groups are separated by commas and must match the group names in SampleCategories, where each
// group used has at least one employee here. Sites repeat names from SampleSites, including the
// long dash. The number ranges near the end of an entry do not overlap, and 0, 0 means none. The
// last two texts are not part of EmployeeRecord.
const QList<SampleEmployee>& SampleEmployees() {
    static const QList<SampleEmployee> list = {
        {"Leitstelle", "Weiß, Monika", "Technischer Dienst", "Disposition", "Haus F – Werkstätten", "2400",
         "0151 4410 2400", "monika.weiss@technik.example.org", "07:00 - 15:30", "01.03.2008", "Annahme aller Meldungen",
         true, 0, 0, "Leitstelle", "pc-leitstelle"},
        {"Elektro", "Becker, Thomas", "Technischer Dienst", "Elektromeister", "Haus F – Werkstätten", "2410",
         "0151 4410 2410", "thomas.becker@technik.example.org", "06:30 - 15:00", "15.08.2005", "Gruppenleitung Elektro",
         true, 100001, 109999, "Becker", "pc-werkstatt-e"},
        {"Elektro", "Wagner, Stefan", "Technischer Dienst", "Elektroniker", "Haus F – Werkstätten", "2411",
         "0151 4410 2411", "stefan.wagner@technik.example.org", "06:30 - 15:00", "01.04.2014", "", false, 110001, 119999,
         "Wagner", "pc-werkstatt-e"},
        {"Elektro, Hausmeister", "Zimmermann, Uwe", "Technischer Dienst", "Elektriker", "Haus H – Institute", "2412",
         "0151 4410 2412", "uwe.zimmermann@technik.example.org", "07:00 - 15:30", "01.09.2011", "Hausmeister Haus H",
         false, 0, 0, "Zimmermann", "pc-haus-h"},
        {"Sanitär", "Hoffmann, Jürgen", "Technischer Dienst", "Anlagenmechaniker SHK", "Haus F – Werkstätten", "2420",
         "0151 4410 2420", "juergen.hoffmann@technik.example.org", "06:30 - 15:00", "01.02.2003", "Gruppenleitung Sanitär",
         true, 120001, 129999, "Hoffmann", "pc-werkstatt-s"},
        {"Sanitär, Heizung/Lüftung", "Krüger, Andreas", "Technischer Dienst", "Anlagenmechaniker SHK",
         "Haus F – Werkstätten", "2421", "0151 4410 2421", "andreas.krueger@technik.example.org", "06:30 - 15:00",
         "01.10.2016", "", false, 0, 0, "Krueger", "pc-werkstatt-s"},
        {"Heizung/Lüftung", "Schröder, Klaus", "Technischer Dienst", "Meister HLS", "Heizzentrale", "2430",
         "0151 4410 2430", "klaus.schroeder@technik.example.org", "06:00 - 14:30", "01.05.2001",
         "Gruppenleitung Heizung/Lüftung, Rufbereitschaft", true, 130001, 139999, "Schroeder", "pc-hls"},
        {"Heizung/Lüftung", "Brandt, Peter", "Technischer Dienst", "Mechatroniker Kältetechnik", "Heizzentrale", "2431",
         "0151 4410 2431", "peter.brandt@technik.example.org", "06:00 - 14:30", "01.07.2019", "", true, 140001, 149999,
         "Brandt", "pc-hls"},
        {"IT", "Schäfer, Julia", "IT-Service", "Systemadministratorin", "Haus G – Rechenzentrum", "2500",
         "0151 4410 2500", "julia.schaefer@it.example.org", "08:00 - 16:30", "01.01.2012", "Gruppenleitung IT-Service",
         true, 200001, 209999, "Schaefer", "pc-it-01"},
        {"IT", "Lange, Michael", "IT-Service", "IT-Techniker", "Haus G – Rechenzentrum", "2501", "0151 4410 2501",
         "michael.lange@it.example.org", "08:00 - 16:30", "15.03.2017", "", true, 210001, 219999, "Lange", "nb-it-02"},
        {"IT", "Köhler, Sabine", "IT-Service", "Medientechnikerin", "Haus C – Hörsäle", "2502", "0151 4410 2502",
         "sabine.koehler@it.example.org", "07:30 - 16:00", "01.10.2020", "Hörsaaltechnik, Videokonferenzen", false, 0, 0,
         "Koehler", "pc-medien"},
        {"Hausmeister", "Vogel, Martin", "Technischer Dienst", "Hausmeister", "Haus A – Verwaltung", "2440",
         "0151 4410 2440", "martin.vogel@technik.example.org", "06:00 - 14:30", "01.06.2009",
         "Hausmeister Haus A bis E, Schließanlage", true, 0, 0, "Vogel", "pc-hausmeister"},
        {"Hausmeister", "Franke, Dieter", "Technischer Dienst", "Hausmeister", "Haus F – Werkstätten", "2441",
         "0151 4410 2441", "dieter.franke@technik.example.org", "06:00 - 14:30", "01.11.2013",
         "Hausmeister Haus F bis K, Außenanlagen", false, 0, 0, "Franke", "pc-hausmeister"},
    };
    return list;
}

// Builds the 24 fields of an employee as a pipe record with a pipe at both ends. Fields without a
// source in SampleEmployee are fixed to empty or 0 to keep the later ones in place. A value must
// not contain a pipe itself, since SampleCatalogSql splits the record again and the fields behind
// it would shift.
QString EmployeeRecord(const SampleEmployee& e) {
    // Both ends of the range are left empty only if both are 0. If just one is set, the other is
    // written as 0, so the pair is either complete or absent. A range of 100001 to 109999 ends the
    // record with "|100001|109999|"; without a range it ends with "||||" after the last 0.
    const QString pool = e.poolFrom || e.poolTo ? QString::number(e.poolFrom) : QString();
    const QString poolTo = e.poolFrom || e.poolTo ? QString::number(e.poolTo) : QString();
    // The order is that of the columns in table mitarbeiter, as the record is inserted by
    // position. The flag perEmail is stored as -1 for yes and 0 for no.
    const QStringList f = {e.groups, e.name, e.department, e.function, e.site, e.phone, "", e.mobile, "", e.email,
                           e.workTime, e.entryDate, "", e.remark, e.perEmail ? "-1" : "0", "0", "0", "", "0", "", "0",
                           "", pool, poolTo};
    return "|" + f.join('|') + "|";
}

// Returns the members in list order, or an empty list for an unknown group. The pointers lead into
// the static employee list, so the caller must not delete them and may keep them. An employee in
// two groups is found under either: "Hausmeister" yields three people, one of whom is listed under
// "Elektro, Hausmeister".
QList<const SampleEmployee*> EmployeesOfGroup(const QString& group) {
    QList<const SampleEmployee*> out;
    for (const SampleEmployee& e : SampleEmployees()) {
        for (const QString& g : e.groups.split(',')) {
            // The groups are separated by a comma and a blank, so the second part starts with a
            // blank and would not match untrimmed. The comparison covers the whole name, and the
            // slash in "Heizung/Lüftung" does not separate anything.
            if (g.trimmed() == group) {
                // Leaving the inner loop at the first match keeps an employee from appearing twice
                // if a group were repeated in the text.
                out.append(&e);
                break;
            }
        }
    }
    return out;
}

// Depends on the order of SampleEmployees: whoever stands first there is the dispatcher.
const SampleEmployee& DispatchEmployee() { return SampleEmployees().first(); }

// The names are referred to by text from SampleEmployees. The last entry, "(AS)", is no place but
// a partial term that also occurs in "Lager Nord (AS)". It goes into table standorte like the
// others, while SampleCatalogSql keeps it out of the selection list by its opening bracket.
const QList<SampleSite>& SampleSites() {
    static const QList<SampleSite> list = {
        {"Haus A – Verwaltung", "101", "clNavy", "Verwaltung, Personalabteilung, Poststelle"},
        {"Haus B – Labor", "102", "clMaroon", "Chemie und Biologie, Laborabzüge im 2. und 3. OG"},
        {"Haus C – Hörsäle", "103", "clGreen", "Hörsäle 1 bis 6, Medientechnik"},
        {"Haus D – Bibliothek", "104", "clPurple", "Lesesäle, Magazin im UG"},
        {"Haus E – Mensa", "105", "clOlive", "Küche, Speisesaal, Cafeteria"},
        {"Haus F – Werkstätten", "106", "clTeal", "Werkstätten der Haustechnik, Lager"},
        {"Haus G – Rechenzentrum", "107", "clBlue", "Serverräume U1 und U2, IT-Service"},
        {"Haus H – Institute", "108", "clBlack", "Physik, Mathematik, Informatik"},
        {"Haus K – Kita", "110", "clFuchsia", "Kindertagesstätte mit Außenspielfläche"},
        {"Sporthalle", "120", "clGreen", "Halle, Umkleiden, Geräteraum"},
        {"Heizzentrale", "130", "clRed", "Kesselanlage und Fernwärmeübergabe"},
        {"Tiefgarage", "140", "clGray", "Zwei Ebenen, Schrankenanlage"},
        {"Außenanlagen", "-", "clGreen", "Wege, Parkplätze, Grünflächen"},
        {"Gästehaus", "150", "clMaroon", "12 Appartements für Gastwissenschaftler"},
        {"Lager Nord (AS)", "160", "clOlive", "Außenstelle, Anlieferung über Tor 3"},
        {"(AS)", "", "clOlive", "Teilbegriff: alle Räume der Außenstelle"},
    };
    return list;
}

// The percentage is the value itself and the remark explains it, from most to least urgent. Only
// the percentage goes into the selection list.
const QList<SampleListItem>& SamplePriorities() {
    static const QList<SampleListItem> list = {
        {"100%", "1 - Sofort"}, {"80%", "2 - Heute"}, {"60%", "3 - Diese Woche"},
        {"40%", "4 - Normal"},  {"20%", "5 - Bei Gelegenheit"},
    };
    return list;
}

const QList<SampleListItem>& SampleReportKinds() {
    static const QList<SampleListItem> list = {
        {"Telefonanruf", "Anruf bei der Leitstelle"},
        {"E-Mail", "Mail an das Funktionspostfach"},
        {"Persönlich", "Meldung am Schalter der Leitstelle"},
        {"Ticket-Portal", "Meldeformular im Intranet"},
        {"Störmeldung GLT", "Meldung der Gebäudeleittechnik"},
        {"Begehung", "Bei der Begehung festgestellt"},
        {"Wartungsplan", "Termin aus dem Wartungsplan"},
        {"Fax", ""},
    };
    return list;
}

// The items have a fixed form of days, T, hours and minutes, so "0T 01:30" is one and a half hours
// and "1T 00:00" one day. They ascend, and with one digit for the days their order as text is also
// their order by length.
const QList<SampleListItem>& SampleTimeEfforts() {
    static const QList<SampleListItem> list = {
        {"0T 00:15", "15 Minuten"}, {"0T 00:30", "30 Minuten"}, {"0T 00:45", "45 Minuten"},
        {"0T 01:00", "1 Stunde"},   {"0T 01:30", "1,5 Stunden"}, {"0T 02:00", "2 Stunden"},
        {"0T 03:00", "3 Stunden"},  {"0T 04:00", "4 Stunden"},   {"0T 06:00", "6 Stunden"},
        {"1T 00:00", "1 Tag"},      {"2T 00:00", "2 Tage"},
    };
    return list;
}

// The first four entries are marked in their remark as basic entries not to be changed. This list
// fills table eskalation and, unlike the priorities, gets no row in auswahltexte.
const QList<SampleListItem>& SampleEscalations() {
    static const QList<SampleListItem> list = {
        {"[Status und Priorität beachten]", "Grundeintrag = Nicht ändern!!!"},
        {"Stufe I - Gruppenleitung informieren", "Grundeintrag = Nicht ändern!!!"},
        {"Stufe II - Abteilungsleitung informieren", "Grundeintrag = Nicht ändern!!!"},
        {"Stufe III - Technische Leitung informieren", "Grundeintrag = Nicht ändern!!!"},
        {"Sicherheitsrelevant - Betriebsbeauftragten informieren", ""},
    };
    return list;
}

// The second value is the group in charge and has to equal a group in SampleEmployees, or
// EmployeesOfGroup finds nobody for the category. Several categories may share a group, as Heizung
// and Lüftung/Klima do. The number is not written to the database by this code.
const QList<SampleCategory>& SampleCategories() {
    static const QList<SampleCategory> list = {
        {"Elektro", "Elektro", 14},          {"Sanitär", "Sanitär", 10},
        {"Heizung", "Heizung/Lüftung", 12},  {"Lüftung/Klima", "Heizung/Lüftung", 6},
        {"IT-Hardware", "IT", 12},           {"IT-Software", "IT", 10},
        {"Netzwerk", "IT", 6},               {"Telefonie", "IT", 4},
        {"Medientechnik", "IT", 7},          {"Schließanlage", "Hausmeister", 5},
        {"Möbel/Transport", "Hausmeister", 6}, {"Außenanlagen", "Hausmeister", 4},
        {"Reinigung", "Hausmeister", 3},
    };
    return list;
}

// Contains the subject of every job in OrderTasks, plus Beschaffung and Reklamation, which no job
// uses. A new subject there belongs here as well, so that the selection list offers it.
const QStringList& SampleSubjects() {
    static const QStringList list = {"Störung", "Reparatur", "Wartung", "Prüfung", "Neuinstallation",
                                     "Umzug", "Beschaffung", "Information", "Reklamation"};
    return list;
}

// The commas inside an entry do no harm, because ItemText separates entries by carriage returns.
const QStringList& SampleReporters() {
    static const QStringList list = {
        "Frau Lorenz (Sekretariat Physik, App. 2231)",     "Herr Berger (Institut für Chemie, App. 3117)",
        "Prof. Dr. Kaiser (Institut für Biologie, App. 3402)", "Frau Fuchs (Dekanat, App. 1105)",
        "Herr Peters (Bibliothek, Ausleihe, App. 1890)",   "Frau Scholz (Personalabteilung, App. 1020)",
        "Herr Möller (Mensa, Küchenleitung, App. 1550)",   "Frau Jansen (Studierendensekretariat, App. 1210)",
        "Dr. Graf (Institut für Physik, App. 2245)",       "Herr Busch (Pforte Haus A, App. 1000)",
        "Frau Haas (Kita, Leitung, App. 1700)",            "Herr Engel (Hörsaalbetreuung, App. 2070)",
        "Frau Sommer (Rechenzentrum, Benutzerberatung, App. 2560)", "Herr Winkler (Sporthalle, App. 1800)",
        "Frau Ludwig (Gästehaus, App. 1900)",              "Herr Pohl (Institut für Mathematik, App. 2310)",
        "Frau Lehmann (Poststelle, App. 1040)",            "Dr. Seidel (Labor 3.12, App. 3120)",
        "Herr Kühn (Werkstatt Feinmechanik, App. 2460)",  "Frau Böhm (Sekretariat Informatik, App. 2380)",
    };
    return list;
}

// Each name is also the first value of a row in SampleAddresses; change the spelling in both
// places.
const QStringList& SampleFirms() {
    static const QStringList list = {"Elektro Nordlicht GmbH", "Haustechnik Brenner & Sohn", "Aufzugdienst Hansen KG",
                                     "Kältetechnik Weber", "Systemhaus Falkenried", "Schlüsseldienst Adler",
                                     "Gebäudereinigung Blank"};
    return list;
}

// Every row needs all 21 values, with empty strings for what is unknown, because the insert goes
// by position. The compiler does not check the length of a row.
const QList<QStringList>& SampleAddresses() {
    // Name, first name/addition, salutation, street 1 and 2, P.O. box, postcode, town, country,
    // phone, fax, mobile, e-mail, web, profession, five free fields, mark.
    static const QList<QStringList> list = {
        {"Elektro Nordlicht GmbH", "Kundendienst", "Firma", "Am Kanal 12", "", "", "31234", "Lindenau", "Deutschland",
         "05121 4040-0", "05121 4040-99", "", "service@nordlicht.example", "www.nordlicht.example", "Elektroinstallation",
         "Rahmenvertrag E-2023-07", "", "", "", "", "0"},
        {"Haustechnik Brenner & Sohn", "Notdienst", "Firma", "Gewerbering 5", "", "", "31240", "Lindenau-Ost",
         "Deutschland", "05121 88123", "05121 88124", "0170 5550123", "auftrag@brenner.example", "www.brenner.example",
         "Heizung, Sanitär", "Notdienst rund um die Uhr", "", "", "", "", "0"},
        {"Aufzugdienst Hansen KG", "Störungsannahme", "Firma", "Hafenstraße 44", "Halle 2", "", "31250", "Lindenau",
         "Deutschland", "05121 77000", "", "", "stoerung@hansen.example", "www.hansen.example", "Aufzugswartung",
         "Wartungsvertrag alle Aufzüge", "", "", "", "", "0"},
        {"Kältetechnik Weber", "Klaus", "Herr", "Birkenweg 3", "", "", "31262", "Groß Ellern", "Deutschland",
         "05124 3311", "", "0171 5553311", "weber@kaelte-weber.example", "", "Kälte- und Klimatechnik", "", "", "", "",
         "", "0"},
        {"Systemhaus Falkenried", "Vertrieb", "Firma", "Falkenried 88", "", "Postfach 1122", "31234", "Lindenau",
         "Deutschland", "05121 9090-10", "05121 9090-11", "", "vertrieb@falkenried.example", "www.falkenried.example",
         "IT-Hardware", "Kundennummer 40711", "", "", "", "", "0"},
        {"Schlüsseldienst Adler", "Notöffnung", "Firma", "Marktplatz 1", "", "", "31234", "Lindenau", "Deutschland",
         "05121 112233", "", "0160 5551122", "", "", "Schließanlagen", "", "", "", "", "", "0"},
        {"Gebäudereinigung Blank", "Objektleitung", "Firma", "Industriestraße 17", "", "", "31245", "Lindenau",
         "Deutschland", "05121 60600", "05121 60601", "", "objekt@blank.example", "www.blank.example",
         "Unterhaltsreinigung", "Ansprechpartnerin Frau Roth", "", "", "", "", "0"},
        {"Lorenz", "Renate", "Frau", "Universitätsplatz 2", "Haus H, Raum 1.12", "", "31234", "Lindenau", "Deutschland",
         "2231", "", "", "sekretariat.physik@uni.example.org", "", "Sekretärin", "Institut für Physik", "", "", "", "",
         "0"},
        {"Kaiser", "Helmut", "Herr Prof. Dr.", "Universitätsplatz 2", "Haus B, Raum 3.02", "", "31234", "Lindenau",
         "Deutschland", "3402", "", "", "kaiser@bio.uni.example.org", "", "Hochschullehrer", "Institut für Biologie", "",
         "", "", "", "0"},
        {"Stadtwerke Lindenau", "Entstörung", "Firma", "Werkstraße 1", "", "", "31234", "Lindenau", "Deutschland",
         "05121 5050", "", "", "", "www.stadtwerke-lindenau.example", "Strom, Wasser, Fernwärme", "", "", "", "", "",
         "0"},
    };
    return list;
}

// Returns INSERT statements only, so the tables must exist before the script runs. The keys are
// left to the server and no statement refers to another table's key, so the tables may be filled
// in any order.
QString SampleCatalogSql() {
    QString sql;

    QList<QStringList> employees;
    // One pipe is cut off at each end, since split would otherwise produce an empty field before
    // the first and after the last. Empty fields in between are kept by split, so an employee
    // without a number range still yields 24 values.
    for (const SampleEmployee& e : SampleEmployees()) employees.append(EmployeeRecord(e).mid(1).chopped(1).split('|'));
    sql += InsertRows("mitarbeiter", employees);

    QList<QStringList> sites;
    for (const SampleSite& s : SampleSites()) sites.append({s.name, s.building, s.colour, s.remark});
    sql += InsertRows("standorte", sites);

    sql += InsertRows("prioritaeten", ListRows(SamplePriorities()));
    sql += InsertRows("meldungsart", ListRows(SampleReportKinds()));
    sql += InsertRows("zeitaufwand", ListRows(SampleTimeEfforts()));
    sql += InsertRows("eskalation", ListRows(SampleEscalations()));
    QList<QStringList> categories;
    // The table holds the group with a prefix: Netzwerk is stored with "Gruppe IT", while
    // SampleCategories and EmployeesOfGroup use the bare "IT".
    for (const SampleCategory& c : SampleCategories()) categories.append({c.name, "Gruppe " + c.group});
    sql += InsertRows("kategorien", categories);

    sql += InsertRows("adressen", SampleAddresses());

    // Free selection lists, as the sites page and the import write them.
    QStringList siteNames, categoryNames, employeeNames;
    // Leaves out partial terms, which start with a bracket. "Lager Nord (AS)" stays, because only
    // the first character is tested; 15 of the 16 sites remain.
    for (const SampleSite& s : SampleSites())
        if (!s.name.startsWith('(')) siteNames.append(s.name);
    for (const SampleCategory& c : SampleCategories()) categoryNames.append(c.name);
    for (const SampleEmployee& e : SampleEmployees()) employeeNames.append(e.name);
    QStringList priorities, kinds, efforts;
    for (const SampleListItem& i : SamplePriorities()) priorities.append(i.item);
    for (const SampleListItem& i : SampleReportKinds()) kinds.append(i.item);
    for (const SampleListItem& i : SampleTimeEfforts()) efforts.append(i.item);
    // A fixed choice, not derived from RoomName. That function can also return rooms missing here,
    // and "Besprechungsraum 4.01" lies on a floor it does not produce.
    const QStringList rooms = {"Büro 1.12",        "Büro 2.14",      "Labor 3.12",       "Hörsaal 1",
                               "Hörsaal 4",        "Seminarraum 1.05", "Besprechungsraum 4.01", "Teeküche 2. OG",
                               "WC Damen EG",      "WC Herren 1. OG", "Flur 2. OG",       "Treppenhaus Nord",
                               "Serverraum U1",    "Technikraum U2", "Foyer",            "Parkplatz Nord"};
    // Eight of the job titles from OrderTasks, repeated word for word.
    const QStringList tasks = {"Heizkörper wird nicht warm", "Steckdose defekt",     "Leuchtstoffröhre flackert",
                               "Wasserhahn tropft",          "Drucker zieht kein Papier ein", "Beamer zeigt kein Bild",
                               "Kennwort zurücksetzen",      "Umzug Büro"};
    // The number in each name is the position of the order field the list belongs to, counted from
    // 1 as in orderTitles below: 8 is Standort, 15 Kategorie, 21 Zuständig. Each row has two
    // values, the name and the items joined by ItemText.
    sql += InsertRows("auswahltexte", {
                                          {"Auswahltext_2", ItemText(tasks)},
                                          {"Auswahltext_5", ItemText(priorities)},
                                          {"Auswahltext_8", ItemText(siteNames)},
                                          {"Auswahltext_9", ItemText(SampleSubjects())},
                                          {"Auswahltext_11", ItemText(SampleReporters())},
                                          {"Auswahltext_12", ItemText(kinds)},
                                          {"Auswahltext_13", ItemText(efforts)},
                                          {"Auswahltext_15", ItemText(categoryNames)},
                                          {"Auswahltext_18", ItemText(rooms)},
                                          {"Auswahltext_21", ItemText(employeeNames)},
                                      });

    // Grid layouts; the titles are those the programs use by default.
    const QStringList orderTitles =
        QString("Auftragnummer|Auftrag|Datum/Zeit|Status|Prio|Zugeordnet|Annahme durch|Standort|Betrifft|"
                "Auftragsende|Gemeldet durch|Meldungsart|Zeitaufwand|Absender|Kategorie|Termin|Barcode|"
                "Räumlichkeiten|Eskalation|Auftragstext|Zuständig|Ausfallzeiten|Mailadressen|Inventarnr.|Reserve 2|"
                "Reserve 3|Reserve 4|Bisherige Mitarbeiter|Historie|Leseflag|Datum_Änderung|Uhrzeit_Änderung|"
                "Datum_Erzeugt|Uhrzeit_Erzeugt|SCHUTZ")
            .split('|');
    const QStringList addressTitles =
        QString("Name|Vorname|Anrede|Straße 1|Straße 2|Postfach|PLZ |Stadt|Land|Telefon|Fax|Mobil|Email|Internet|"
                "Beruf|Zusatz 1|Zusatz 2|Zusatz 3|Zusatz 4|Zusatz 5")
            .split('|');
    // Masks: 10 = selection only (status, priority, report kind, escalation).
    QStringList masks(35, "0");
    // The field numbers count from 1 as in the order record, the list from 0, hence the f - 1. The
    // other 31 fields keep "0".
    for (int f : {4, 5, 12, 19}) masks[f - 1] = "10";
    QStringList lengths(35, "0");
    // Sets a length for six text fields, again numbered from 1: 2 is Auftrag, 11 Gemeldet durch,
    // 24 Inventarnr. The others stay at "0". Only the first pair names its type; the compiler
    // deduces the list type from it and converts the remaining braces.
    for (auto [f, len] : {std::pair{2, 80}, {9, 80}, {11, 120}, {17, 30}, {18, 80}, {24, 30}})
        lengths[f - 1] = QString::number(len);
    // Titles, widths, masks and lengths of the orders run in parallel with 35 values each, so a
    // field added or moved in one row has to be changed in all four. Width 0 stands at fields 25
    // to 27, the reserve fields. The address widths number 22, as many as the columns InsertRows
    // fills for an address, key included, while there are 20 address titles.
    sql += InsertRows(
        "felder",
        {
            LayoutRow("Auftrag_Titel", orderTitles),
            LayoutRow("Auftrag_Breite", Numbers({110, 220, 150, 80, 40, 160, 120, 150, 110, 150, 160, 90, 70, 150,
                                                 100, 150, 80, 120, 150, 300, 120, 70, 150, 90, 0, 0, 0, 150, 200, 40,
                                                 80, 70, 80, 70, 150})),
            LayoutRow("Auftrag_Filter", masks),
            LayoutRow("Auftrag_MaxLen", lengths),
            LayoutRow("Adressen_Titel", addressTitles),
            LayoutRow("Adressen_Breite", Numbers({35, 180, 100, 60, 150, 100, 80, 50, 100, 80, 100, 100, 100, 180, 150,
                                                  100, 100, 100, 100, 100, 100, 0})),
        });
    return sql;
}

}  // namespace tk::test
