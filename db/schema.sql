-- Tables of the order database (Windows-1252; load with --default-character-set=latin1).
--
-- Every table starts with the counter FELD_ID, which the programs never write:
-- records are paired with the columns after it by position. Values travel as
-- quoted texts, so the columns are texts, except the change and creation dates
-- and times of the orders: they are DATE and TIME so that the poll can compare
-- them as 'yyyy-mm-dd' / 'hh:nn:ss' and the connection hands dates back as
-- dd.mm.yyyy, the form the order records hold.
--
-- Text columns are TEXT NOT NULL without a default (TEXT defaults are not
-- portable between server versions); the programs always write every column.

SET NAMES latin1;

-- Orders. A text in a record is cleaned before it is stored: line breaks are the
-- bytes 144 (CR) and 143 (LF), "|" becomes byte 166, and the data layer stores "\"
-- as byte 166 too.
CREATE TABLE IF NOT EXISTS `auftraege` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Auftragnummer` VARCHAR(20) NOT NULL DEFAULT '',
  `02_Auftrag` TEXT NOT NULL,
  `03_Datum_Zeit` TEXT NOT NULL,
  `04_Status` TEXT NOT NULL,
  `05_Prio` TEXT NOT NULL,
  `06_Zugeordnet` TEXT NOT NULL,
  `07_Annahme` TEXT NOT NULL,
  `08_Standort` TEXT NOT NULL,
  `09_Betrifft` TEXT NOT NULL,
  `10_Auftragsende` TEXT NOT NULL,
  `11_Gemeldet_durch` TEXT NOT NULL,
  `12_Meldungsart` TEXT NOT NULL,
  `13_Zeitaufwand` TEXT NOT NULL,
  `14_Absender` TEXT NOT NULL,
  `15_Kategorie` TEXT NOT NULL,
  `16_Termin` TEXT NOT NULL,
  `17_Barcode` TEXT NOT NULL,
  `18_Räumlichkeiten` TEXT NOT NULL,
  `19_Eskalation` TEXT NOT NULL,
  `20_Auftragstext` MEDIUMTEXT NOT NULL,
  `21_Zustaendig` TEXT NOT NULL,
  `22_Ausfallzeiten` TEXT NOT NULL,
  `23_Mailadressen` TEXT NOT NULL,
  `24_Inventarnummer` TEXT NOT NULL,
  `25_Reserve1` TEXT NOT NULL,
  `26_Reserve2` TEXT NOT NULL,
  `27_Reserve3` TEXT NOT NULL,
  `28_Mitarbeiter_No` TEXT NOT NULL,
  `29_Historie` MEDIUMTEXT NOT NULL,
  `30_Leseflag` TEXT NOT NULL,
  `31_DateAenderung` DATE NULL DEFAULT NULL,
  `32_TimeAenderung` TIME NULL DEFAULT NULL,
  `33_DateErzeugt` DATE NULL DEFAULT NULL,
  `34_TimeErzeugt` TIME NULL DEFAULT NULL,
  `35_SCHUTZ` TEXT NOT NULL,
  UNIQUE KEY `Auftragnummer` (`01_Auftragnummer`),
  KEY `Aenderung` (`31_DateAenderung`, `32_TimeAenderung`),
  KEY `Status` (`04_Status`(20)),
  KEY `Zugeordnet` (`06_Zugeordnet`(50)),
  KEY `Annahme` (`07_Annahme`(50))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Archived orders: the same columns; the archive run moves an order in one
-- transaction, hence InnoDB here too.
CREATE TABLE IF NOT EXISTS `archiv` LIKE `auftraege`;

-- Employees: one employee record of 24 fields per row, found by 02_Name.
-- Flags (15, 16, 17, 19, 21) are "-1"/"1" for set and "0" for cleared;
-- 23/24 are the employee's order-number pool range.
CREATE TABLE IF NOT EXISTS `mitarbeiter` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Gruppe_Team` TEXT NOT NULL,
  `02_Name` TEXT NOT NULL,
  `03_Abteilung` TEXT NOT NULL,
  `04_Funktion` TEXT NOT NULL,
  `05_Standort` TEXT NOT NULL,
  `06_Telefon` TEXT NOT NULL,
  `07_Fax` TEXT NOT NULL,
  `08_Mobil` TEXT NOT NULL,
  `09_PSA` TEXT NOT NULL,
  `10_Email` TEXT NOT NULL,
  `11_Arbeitszeit` TEXT NOT NULL,
  `12_Eintrittsdatum` TEXT NOT NULL,
  `13_Austrittsdatum` TEXT NOT NULL,
  `14_Bemerkung` TEXT NOT NULL,
  `15_Per_Email` TEXT NOT NULL,
  `16_Drucken` TEXT NOT NULL,
  `17_Info_an_PC` TEXT NOT NULL,
  `18_PC` TEXT NOT NULL,
  `19_Mit_Sound` TEXT NOT NULL,
  `20_Sounddatei` TEXT NOT NULL,
  `21_HTML_Ausgabe` TEXT NOT NULL,
  `22_HTML_Datei` TEXT NOT NULL,
  `23_AuftragNr_von` TEXT NOT NULL,
  `24_AuftragNr_bis` TEXT NOT NULL,
  KEY `Name` (`02_Name`(60)),
  KEY `Gruppe` (`01_Gruppe_Team`(40))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Grid layouts: one row per layout name ("Auftrag_Titel", "Auftrag_Breite",
-- "Auftrag_Filter", "Auftrag_MaxLen", "Adressen_Titel", "Adressen_Breite");
-- value k of a layout is column Feld_k.
CREATE TABLE IF NOT EXISTS `felder` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `Bezeichnung` VARCHAR(50) NOT NULL DEFAULT '',
  `Feld_1` TEXT NOT NULL, `Feld_2` TEXT NOT NULL, `Feld_3` TEXT NOT NULL, `Feld_4` TEXT NOT NULL,
  `Feld_5` TEXT NOT NULL, `Feld_6` TEXT NOT NULL, `Feld_7` TEXT NOT NULL, `Feld_8` TEXT NOT NULL,
  `Feld_9` TEXT NOT NULL, `Feld_10` TEXT NOT NULL, `Feld_11` TEXT NOT NULL, `Feld_12` TEXT NOT NULL,
  `Feld_13` TEXT NOT NULL, `Feld_14` TEXT NOT NULL, `Feld_15` TEXT NOT NULL, `Feld_16` TEXT NOT NULL,
  `Feld_17` TEXT NOT NULL, `Feld_18` TEXT NOT NULL, `Feld_19` TEXT NOT NULL, `Feld_20` TEXT NOT NULL,
  `Feld_21` TEXT NOT NULL, `Feld_22` TEXT NOT NULL, `Feld_23` TEXT NOT NULL, `Feld_24` TEXT NOT NULL,
  `Feld_25` TEXT NOT NULL, `Feld_26` TEXT NOT NULL, `Feld_27` TEXT NOT NULL, `Feld_28` TEXT NOT NULL,
  `Feld_29` TEXT NOT NULL, `Feld_30` TEXT NOT NULL, `Feld_31` TEXT NOT NULL, `Feld_32` TEXT NOT NULL,
  `Feld_33` TEXT NOT NULL, `Feld_34` TEXT NOT NULL, `Feld_35` TEXT NOT NULL, `Feld_36` TEXT NOT NULL,
  `Feld_37` TEXT NOT NULL, `Feld_38` TEXT NOT NULL, `Feld_39` TEXT NOT NULL, `Feld_40` TEXT NOT NULL,
  KEY `Bezeichnung` (`Bezeichnung`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Free selection lists of the order fields: row "auswahltext_<n>" for order
-- field n (compared without regard to case), items separated by CR.
CREATE TABLE IF NOT EXISTS `auswahltexte` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Auswahltext` VARCHAR(50) NOT NULL DEFAULT '',
  `02_Inhalt` TEXT NOT NULL,
  KEY `Auswahltext` (`01_Auswahltext`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Selection lists of priority, report kind, time effort, category and
-- escalation: one item per row, the first column after FELD_ID.
CREATE TABLE IF NOT EXISTS `prioritaeten` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Prioritaet` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `meldungsart` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Meldungsart` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `zeitaufwand` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Zeitaufwand` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `kategorien` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Kategorie` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Entries holding "[Status" or "Stufe I" are basic entries; 02_Bemerkung marks them.
CREATE TABLE IF NOT EXISTS `eskalation` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Eskalation` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Address book: 21 columns, addressed by position; 01_Name + 02_Zusatz is the key.
CREATE TABLE IF NOT EXISTS `adressen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Name` TEXT NOT NULL,
  `02_Zusatz` TEXT NOT NULL,
  `03_Anrede` TEXT NOT NULL,
  `04_Strasse1` TEXT NOT NULL,
  `05_Strasse2` TEXT NOT NULL,
  `06_Postfach` TEXT NOT NULL,
  `07_PLZ` TEXT NOT NULL,
  `08_Stadt` TEXT NOT NULL,
  `09_Land` TEXT NOT NULL,
  `10_Telefon` TEXT NOT NULL,
  `11_Fax` TEXT NOT NULL,
  `12_Mobil` TEXT NOT NULL,
  `13_Email` TEXT NOT NULL,
  `14_Internet` TEXT NOT NULL,
  `15_Beruf` TEXT NOT NULL,
  `16_Zusatz1` TEXT NOT NULL,
  `17_Zusatz2` TEXT NOT NULL,
  `18_Zusatz3` TEXT NOT NULL,
  `19_Zusatz4` TEXT NOT NULL,
  `20_Zusatz5` TEXT NOT NULL,
  `21_Kennung` TEXT NOT NULL,
  KEY `Name` (`01_Name`(60), `02_Zusatz`(40))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Sites: name (the key), building number, text colour name ("clNavy"), remark.
CREATE TABLE IF NOT EXISTS `standorte` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Standort` TEXT NOT NULL,
  `02_Gebaeude_Nr` TEXT NOT NULL,
  `03_Textfarbe` TEXT NOT NULL,
  `04_Bemerkung` TEXT NOT NULL,
  KEY `Standort` (`01_Standort`(60))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Data of the password manager and of the info center, written only by the
-- editor's import. Profiles: one line of profile.dat per profile; entries: the
-- lines of the other files of the profile folder.
CREATE TABLE IF NOT EXISTS `profile` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Profil` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `profil_` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Bezeichnung` TEXT NOT NULL,
  `02_Inhalt` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Messages: 01_Meldung begins with "dd.mm.yyyy, hh:nn:ss"; the import writes
-- that date and time as 'yyyy-mm-dd' and 'hh:nn:ss' into 13_Datum and
-- 14_Uhrzeit (empty when they cannot be read) and leaves 15_Reserve empty.
CREATE TABLE IF NOT EXISTS `meldungen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Meldung` TEXT NOT NULL,
  `02_Text` TEXT NOT NULL,
  `03_Anlage` TEXT NOT NULL,
  `04_Melder` TEXT NOT NULL,
  `05_Status` TEXT NOT NULL,
  `06_Prioritaet` TEXT NOT NULL,
  `07_Gruppe` TEXT NOT NULL,
  `08_Empfaenger` TEXT NOT NULL,
  `09_Quittiert` TEXT NOT NULL,
  `10_Bemerkung` TEXT NOT NULL,
  `11_Zusatz1` TEXT NOT NULL,
  `12_Zusatz2` TEXT NOT NULL,
  `13_Datum` TEXT NOT NULL,
  `14_Uhrzeit` TEXT NOT NULL,
  `15_Reserve` TEXT NOT NULL,
  KEY `Datum` (`13_Datum`(10), `14_Uhrzeit`(8))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Original messages: each line as read, its parts joined by ";", in 01_Meldung.
CREATE TABLE IF NOT EXISTS `originalmeldungen` LIKE `meldungen`;

-- Alarm assignments: which message goes to whom.
CREATE TABLE IF NOT EXISTS `alarmzuordnungen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Alarm` TEXT NOT NULL,
  `02_Meldung` TEXT NOT NULL,
  `03_Empfaenger` TEXT NOT NULL,
  `04_Verteiler` TEXT NOT NULL,
  `05_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;
