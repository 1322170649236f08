#pragma once
// The order record: one row of table `auftraege` as a pipe record of 35 fields
// in table order (FELD_ID is never part of it). Read and write single fields
// with common::DateiPipe and these numbers.

#include <QString>

namespace kortavel::feld {

inline constexpr int Auftragnummer = 1;
inline constexpr int Auftrag = 2;
inline constexpr int DatumZeit = 3;
inline constexpr int Status = 4;
inline constexpr int Prio = 5;
inline constexpr int Zugeordnet = 6;
inline constexpr int Annahme = 7;
inline constexpr int Standort = 8;
inline constexpr int Betrifft = 9;
inline constexpr int Auftragsende = 10;
inline constexpr int GemeldetDurch = 11;
inline constexpr int Meldungsart = 12;
inline constexpr int Zeitaufwand = 13;
inline constexpr int Absender = 14;
inline constexpr int Kategorie = 15;
inline constexpr int Termin = 16;
inline constexpr int Barcode = 17;
inline constexpr int Raeumlichkeiten = 18;
inline constexpr int Eskalation = 19;
inline constexpr int Auftragstext = 20;
inline constexpr int Zustaendig = 21;
inline constexpr int Ausfallzeiten = 22;
inline constexpr int Mailadressen = 23;
inline constexpr int Inventarnummer = 24;
inline constexpr int Reserve1 = 25;
inline constexpr int Reserve2 = 26;
inline constexpr int Reserve3 = 27;
inline constexpr int MitarbeiterNo = 28;
inline constexpr int Historie = 29;
inline constexpr int Leseflag = 30;
inline constexpr int DateAenderung = 31;
inline constexpr int TimeAenderung = 32;
inline constexpr int DateErzeugt = 33;
inline constexpr int TimeErzeugt = 34;
inline constexpr int Schutz = 35;

// Fields of one order; records may carry further empty fields behind.
inline constexpr int Anzahl = 35;

// Column names in field order: the default of TForm1::zSpaltenNamen.
inline const QString SpaltenNamen = QStringLiteral(
    "|01_Auftragnummer|02_Auftrag|03_Datum_Zeit|04_Status|05_Prio|06_Zugeordnet|07_Annahme|08_Standort|"
    "09_Betrifft|10_Auftragsende|11_Gemeldet_durch|12_Meldungsart|13_Zeitaufwand|14_Absender|15_Kategorie|"
    "16_Termin|17_Barcode|18_Räumlichkeiten|19_Eskalation|20_Auftragstext|21_Zustaendig|22_Ausfallzeiten|"
    "23_Mailadressen|24_Inventarnummer|25_Reserve1|26_Reserve2|27_Reserve3|28_Mitarbeiter_No|29_Historie|"
    "30_Leseflag|31_DateAenderung|32_TimeAenderung|33_DateErzeugt|34_TimeErzeugt|35_SCHUTZ|||||");

}  // namespace kortavel::feld
