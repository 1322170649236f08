/*
 * Supplies the German phrases and room names from which a synthetic order is put together.
 * OrderTasks gives the job, StatusNotes the remarks that suit a status, and RoomName turns the
 * room kind of a job plus a number into a concrete room. The texts are templates: {room}, {firm}
 * and {week} come back unreplaced, so the caller has to fill them in. Nothing here draws random
 * numbers or changes after its first use, so equal arguments give equal results and the variety
 * lies with the caller.
 */
#include "tests/support/order_texts.h"

#include <QHash>

namespace tk::test {

// The list is built on the first call and lives until the program ends, so references to its
// entries stay valid. Three values of an entry tie it to other code: the category is spelled as in
// SampleCategories, the subject occurs in SampleSubjects, and the room kind is one that RoomName
// has a branch for. Each of the 13 categories has at least two jobs here. A caller that picks by
// index gets another job for the same number once an entry is inserted or moved.
const QList<OrderTask>& OrderTasks() {
    // The words around {room} carry the German preposition and article for the room kind of the
    // same entry: "in der {room}" goes with Teeküche, "auf dem {room}" with Parkplatz, "im {room}"
    // with Hörsaal. Changing the room kind of an entry therefore means checking its sentence too.
    // Entries without {room} name the place in plain words or not at all.
    static const QList<OrderTask> list = {
        // Heizung
        {"Heizung", "Heizkörper wird nicht warm", "Störung",
         "Der Heizkörper im {room} wird seit gestern nicht mehr warm, obwohl das Thermostat auf Stufe 5 steht. "
         "Bitte prüfen und gegebenenfalls entlüften.",
         "Büro"},
        {"Heizung", "Heizung gluckert", "Störung",
         "Heizkörper gluckert laut, vermutlich Luft im System. Die Nutzerin bittet um Entlüftung.", "Büro"},
        {"Heizung", "Thermostatkopf defekt", "Reparatur",
         "Thermostatkopf am Fenster lässt sich nicht mehr drehen, der Raum ist überheizt (ca. 27 Grad).",
         "Besprechungsraum"},
        {"Heizung", "Raum zu kalt", "Störung",
         "Raumtemperatur morgens nur 16 Grad. Bitte Heizkurve und Nachtabsenkung prüfen.", "Seminarraum"},
        {"Heizung", "Heizkörperventil tropft", "Störung",
         "Am Ventil des Heizkörpers tropft Wasser, ein Eimer wurde untergestellt.", "Flur"},
        // Lüftung/Klima
        {"Lüftung/Klima", "Klimagerät tropft", "Störung",
         "Split-Klimagerät tropft Kondenswasser auf den Schreibtisch. Gerät wurde ausgeschaltet.", "Büro"},
        {"Lüftung/Klima", "Lüftung sehr laut", "Störung",
         "Die Lüftungsanlage macht seit heute früh ein schleifendes Geräusch, im {room} kaum auszuhalten.",
         "Hörsaal"},
        {"Lüftung/Klima", "Abzug im Labor ohne Funktion", "Störung",
         "Digestorium zeigt die Störung „Abluft zu gering“, Arbeiten unter dem Abzug sind eingestellt.", "Labor"},
        {"Lüftung/Klima", "Filterwechsel Lüftungsgerät", "Wartung",
         "Turnusmäßiger Filterwechsel am Lüftungsgerät laut Wartungsplan.", "Technikraum"},
        {"Lüftung/Klima", "Serverraum zu warm", "Störung",
         "Temperaturalarm im {room}: 29 Grad. Bitte Klimagerät 2 prüfen!", "Serverraum"},
        // Elektro
        {"Elektro", "Steckdose defekt", "Reparatur",
         "Steckdose neben der Tür ist lose und die Abdeckung gebrochen. Bitte nicht mehr benutzen, bis sie "
         "repariert ist.",
         "Büro"},
        {"Elektro", "Leuchtstoffröhre flackert", "Reparatur",
         "Deckenleuchte über dem Arbeitsplatz flackert stark, bitte Röhre und Starter tauschen.", "Flur"},
        {"Elektro", "FI-Schalter löst aus", "Störung",
         "Im {room} fällt wiederholt der Strom aus, der FI-Schalter im Unterverteiler löst aus.", "Teeküche"},
        {"Elektro", "Notbeleuchtung ohne Funktion", "Prüfung",
         "Rettungszeichenleuchte über dem Notausgang leuchtet nicht.", "Treppenhaus"},
        {"Elektro", "Prüfung ortsveränderlicher Geräte", "Prüfung",
         "Wiederholungsprüfung der ortsveränderlichen elektrischen Geräte (DGUV V3) im Bereich.", "Labor"},
        {"Elektro", "Außenbeleuchtung defekt", "Störung",
         "Drei Mastleuchten auf dem {room} bleiben abends dunkel.", "Parkplatz"},
        // Sanitär
        {"Sanitär", "WC-Spülung läuft nach", "Reparatur", "Spülkasten im {room} läuft ständig nach.", "WC"},
        {"Sanitär", "Wasserhahn tropft", "Reparatur",
         "Einhebelmischer in der {room} tropft, die Dichtung ist vermutlich verschlissen.", "Teeküche"},
        {"Sanitär", "Abfluss verstopft", "Störung",
         "Waschbecken läuft nicht mehr ab, das Wasser steht im Becken.", "WC"},
        {"Sanitär", "Kein Warmwasser", "Störung",
         "Am Handwaschbecken kommt kein warmes Wasser, der Durchlauferhitzer zeigt keine Funktion.", "Labor"},
        {"Sanitär", "Augendusche prüfen", "Prüfung", "Monatliche Funktionsprüfung der Augendusche und Notdusche.",
         "Labor"},
        // IT-Hardware
        {"IT-Hardware", "Drucker zieht kein Papier ein", "Störung",
         "Etagendrucker meldet Papierstau, obwohl kein Papier im Gerät ist.", "Flur"},
        {"IT-Hardware", "Monitor bleibt schwarz", "Störung",
         "Zweiter Monitor am Arbeitsplatz bleibt schwarz, das Kabel wurde bereits geprüft.", "Büro"},
        {"IT-Hardware", "PC startet nicht", "Störung", "PC piept beim Einschalten dreimal und startet nicht.",
         "Büro"},
        {"IT-Hardware", "Neuer Arbeitsplatz-PC", "Neuinstallation",
         "Für eine neue Mitarbeiterin wird ein Arbeitsplatz-PC mit Standardsoftware benötigt, Dienstbeginn am "
         "Monatsersten.",
         "Büro"},
        {"IT-Hardware", "Tastatur tauschen", "Reparatur",
         "Tastatur hat Kaffee abbekommen, mehrere Tasten klemmen.", "Büro"},
        // IT-Software
        {"IT-Software", "Kennwort zurücksetzen", "Störung",
         "Benutzer hat sich ausgesperrt, bitte das Kennwort zurücksetzen.", "Büro"},
        {"IT-Software", "Software-Installation", "Neuinstallation",
         "Bitte die Statistiksoftware in der Version der Fakultät auf dem Arbeitsplatz installieren.", "Labor"},
        {"IT-Software", "Mailprogramm startet nicht", "Störung",
         "Das Mailprogramm bleibt beim Start hängen, Meldung „Profil wird geladen…“.", "Büro"},
        {"IT-Software", "Netzlaufwerk fehlt", "Störung", "Nach der Anmeldung fehlt das Laufwerk der Abteilung.",
         "Büro"},
        // Netzwerk
        {"Netzwerk", "Netzwerkdose ohne Verbindung", "Störung",
         "Netzwerkdose am Arbeitsplatz ohne Link, Kabel und PC wurden schon getauscht.", "Büro"},
        {"Netzwerk", "WLAN zu schwach", "Störung",
         "Im {room} bricht das WLAN ständig ab, besonders in den hinteren Reihen.", "Seminarraum"},
        {"Netzwerk", "Switch im Etagenverteiler ausgefallen", "Störung",
         "Mehrere Arbeitsplätze im 2. OG ohne Netzwerk, der Switch im Verteiler zeigt keine LEDs.", "Technikraum"},
        // Telefonie
        {"Telefonie", "Telefon ohne Freizeichen", "Störung", "Telefon am Empfang hat kein Freizeichen.", "Eingang"},
        {"Telefonie", "Rufumleitung einrichten", "Information",
         "Während der Elternzeit bitte eine Rufumleitung auf das Sekretariat einrichten.", "Büro"},
        {"Telefonie", "Neuer Telefonanschluss", "Neuinstallation",
         "Für den neuen Arbeitsplatz im {room} wird ein Telefonanschluss mit eigener Durchwahl benötigt.", "Büro"},
        // Medientechnik
        {"Medientechnik", "Beamer zeigt kein Bild", "Störung",
         "Beamer im {room} zeigt kein Bild, die Lampe leuchtet orange. Vorlesung um 10:15 Uhr!", "Hörsaal"},
        {"Medientechnik", "Mikrofonanlage rauscht", "Störung",
         "Funkmikrofon im {room} rauscht stark, der Empfänger ist evtl. auf dem falschen Kanal.", "Hörsaal"},
        {"Medientechnik", "Medienpult reagiert nicht", "Störung",
         "Touchpanel am Medienpult reagiert nicht, die Leinwand fährt nicht herunter.", "Hörsaal"},
        {"Medientechnik", "Videokonferenz vorbereiten", "Information",
         "Für die Berufungskommission am Donnerstag eine Videokonferenz im {room} vorbereiten.",
         "Besprechungsraum"},
        // Schließanlage
        {"Schließanlage", "Schlüssel abgebrochen", "Reparatur",
         "Schlüssel ist im Schloss der Bürotür abgebrochen, die Tür lässt sich nicht mehr abschließen.", "Büro"},
        {"Schließanlage", "Brandschutztür schließt nicht", "Reparatur",
         "Brandschutztür im {room} fällt nicht ins Schloss, der Türschließer ist defekt.", "Flur"},
        {"Schließanlage", "Transponder freischalten", "Information",
         "Transponder für einen neuen Mitarbeiter für Haupteingang und Labor freischalten.", "Eingang"},
        // Möbel/Transport
        {"Möbel/Transport", "Umzug Büro", "Umzug",
         "Umzug von 3 Schreibtischen, 2 Rollcontainern und 12 Umzugskartons in das {room}.", "Büro"},
        {"Möbel/Transport", "Bürostuhl defekt", "Reparatur", "Gasdruckfeder am Bürostuhl defekt, der Stuhl sinkt ab.",
         "Büro"},
        {"Möbel/Transport", "Regale montieren", "Neuinstallation",
         "Zwei Wandregale im {room} montieren, das Material ist vorhanden.", "Labor"},
        {"Möbel/Transport", "Tische für Veranstaltung", "Information",
         "Für den Tag der offenen Tür 20 Stehtische und 60 Stühle im {room} aufstellen.", "Eingang"},
        // Außenanlagen
        {"Außenanlagen", "Laub auf dem Gehweg", "Information",
         "Gehweg vor dem Haupteingang voller nasser Blätter, Rutschgefahr.", "Eingang"},
        {"Außenanlagen", "Winterdienst Zufahrt", "Störung", "Zufahrt zur Anlieferung ist vereist, bitte streuen.",
         "Parkplatz"},
        {"Außenanlagen", "Schranke öffnet nicht", "Störung",
         "Schranke an der Einfahrt öffnet nicht mit der Parkkarte.", "Parkplatz"},
        // Reinigung
        {"Reinigung", "Wasser im Keller", "Störung",
         "Nach Starkregen steht Wasser im {room}, bitte aufnehmen und die Ursache prüfen.", "Technikraum"},
        {"Reinigung", "Graffiti entfernen", "Reparatur", "Schmiererei an der Außenwand neben dem Fahrradständer.",
         "Eingang"},
    };
    return list;
}

// Looks the status up by its exact spelling, including case and the blank in "In Arbeit". The
// eight known statuses have two to four notes each; another text yields an empty list, so a caller
// has to check for that before it picks a note by index or by remainder.
const QStringList& StatusNotes(const QString& status) {
    // {firm} occurs under Wartet and Weitergeleitet, {week} under Wartet alone. Neighbouring
    // literals without a comma join into one note, as in the second note of Offen, which runs over
    // two lines; a comma between them would make two broken notes of it.
    static const QHash<QString, QStringList> notes = {
        {"Offen", {"Nutzer hat nochmals angerufen, bitte dringend erledigen.", "Zuständigkeit geklärt, Auftrag "
                   "an die Gruppe gegeben.", "Raum ist nur vormittags zugänglich."}},
        {"In Arbeit",
         {"Vor Ort gewesen, Fehler eingegrenzt. Arbeiten laufen.", "Material wird aus dem Lager geholt.",
          "Termin mit dem Nutzer für morgen früh vereinbart.", "Ursache gefunden, Reparatur läuft."}},
        {"Wartet",
         {"Ersatzteil bestellt, Lieferung voraussichtlich KW {week}.",
          "Warte auf Rückmeldung des Nutzers, telefonisch nicht erreicht.",
          "Angebot von {firm} angefordert."}},
        {"Teilerledigt",
         {"Provisorisch instand gesetzt, endgültige Reparatur folgt nach Lieferung der Ersatzteile.",
          "Zwei von drei Punkten erledigt, Rest nach Rücksprache mit dem Nutzer."}},
        {"Weitergeleitet",
         {"An {firm} weitergeleitet, Auftrag per E-Mail verschickt.",
          "Gewährleistungsfall, an {firm} weitergeleitet."}},
        {"Erledigt",
         {"Erledigt, Funktion geprüft.", "Defektes Teil getauscht, alles wieder in Ordnung.",
          "Mit dem Nutzer abgenommen, Auftrag abgeschlossen.", "Behoben. Nutzer informiert."}},
        {"Storniert",
         {"Doppelte Meldung, wird unter dem älteren Auftrag bearbeitet.", "Hat sich laut Anrufer erledigt.",
          "Kein Auftrag der Haustechnik, an den Nutzer zurückverwiesen."}},
        {"Gesperrt",
         {"Gesperrt bis zur Freigabe der Kosten durch die Verwaltung.",
          "Gesperrt: Raum wird umgebaut, die Arbeiten ruhen."}},
    };
    // A static empty list, because the function returns a reference and needs an object that
    // outlives the call.
    static const QStringList none;
    // constFind gives access to the stored list itself. The index operator of a const QHash
    // returns a copy, and a reference to that copy would dangle after the return.
    auto it = notes.constFind(status);
    // Both branches are const lists with static lifetime, so the conditional yields a reference to
    // one of them and makes no temporary.
    return it == notes.constEnd() ? none : *it;
}

// Splits pick by remainders and divisions into floor, number, side or variant, depending on the
// kind. Equal arguments give the same room, and higher picks wrap round instead of failing. pick
// must not be negative: the C++ remainder keeps the sign, and a negative one would index before
// the start of the lists below.
QString RoomName(const QString& kind, int pick) {
    static const QStringList floors = {"EG", "1. OG", "2. OG", "3. OG"};
    static const QStringList sides = {"Nord", "Süd", "Ost", "West"};
    // Serves as floor number, as index into floors and, for staircases, as index into sides. The 4
    // therefore has to match the length of both lists.
    const int floor = pick % 4;
    // Dividing by 4 first drops the part already used for the floor, so floor and number vary
    // independently and give 96 combinations before they repeat. For pick 45 the floor is 45 % 4 =
    // 1 and the number 1 + 11 % 24 = 12, which makes "1.12".
    const QString number = QString::asprintf("%d.%02d", floor, 1 + (pick / 4) % 24);
    // Laboratories get no ground floor: a leading 0 is replaced by 1, so pick 0 turns "0.01" into
    // "Labor 1.01". Pick 1 gives that same room, so different picks can share a laboratory. The
    // other three kinds keep floor 0, as in "Büro 0.01".
    if (kind == "Büro" || kind == "Labor" || kind == "Seminarraum" || kind == "Besprechungsraum")
        return kind + " " + (kind == "Labor" && floor == 0 ? "1" + number.mid(1) : number);
    // Six halls, the same range that the remark of the Haus C site in SampleSites names.
    if (kind == "Hörsaal") return "Hörsaal " + QString::number(1 + pick % 6);
    // The lowest bit chooses between Herren and Damen, and the floor comes from the remaining
    // bits. With pick % 4 as the floor, even picks would put Damen on EG and 2. OG only. Pick 5
    // gives "WC Herren 2. OG": 5 is odd, and 5 / 2 % 4 = 2.
    if (kind == "WC") return QString(pick % 2 ? "WC Herren " : "WC Damen ") + floors[(pick / 2) % 4];
    if (kind == "Teeküche" || kind == "Flur") return kind + " " + floors[floor];
    // Staircases are told apart by the side of the building, so the floor value is reused as a
    // plain index from 0 to 3.
    if (kind == "Treppenhaus") return "Treppenhaus " + sides[floor];
    if (kind == "Serverraum") return pick % 2 ? "Serverraum U2" : "Serverraum U1";
    // The parity picks basement level U1 or U2 and the halved value one of 12 rooms, which makes
    // 24 in all. Pick 23 gives level 1 + 1 = 2 and room 1 + 11 = 12, so "Technikraum U2.12".
    if (kind == "Technikraum") return QString::asprintf("Technikraum U%d.%02d", 1 + pick % 2, 1 + (pick / 2) % 12);
    // Entrances have names instead of numbers; pick 4 gives 4 % 3 = 1, "Haupteingang".
    if (kind == "Eingang") return QStringList{"Foyer", "Haupteingang", "Empfang"}[pick % 3];
    if (kind == "Parkplatz") return QStringList{"Parkplatz Nord", "Parkplatz Süd", "Parkplatz Anlieferung"}[pick % 3];
    // A kind without a branch comes back unchanged and without a number, so a misspelled kind
    // shows up as the bare word in the order and raises no error.
    return kind;
}

}  // namespace tk::test
