-- Tables of the device-inventory database (Windows-1252; load with
-- --default-character-set=latin1). The order program reads table `geraete` and
-- the layout rows of `felder` over its second connection, read-only; the
-- editor's import of the device-inventory data files fills every table here.
--
-- As in the order database every table starts with the counter FELD_ID, which
-- the programs never write: records are paired with the columns after it by
-- position, and all columns are texts written in full.

SET NAMES latin1;

-- Devices: one device record of 61 fields. Fields 1 to 55 are shown one per row
-- in the device view; field 20 may start with the marks "!", "*" or "#". The
-- import collects the follow-up lines of a device file into fields 56 to 60.
CREATE TABLE IF NOT EXISTS `geraete` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Geraetename` TEXT NOT NULL,
  `02_Bezeichnung` TEXT NOT NULL,
  `03_Inventarnummer` TEXT NOT NULL,
  `04_Geraetetyp` TEXT NOT NULL,
  `05_Hersteller` TEXT NOT NULL,
  `06_Modell` TEXT NOT NULL,
  `07_Seriennummer` TEXT NOT NULL,
  `08_Standort` TEXT NOT NULL,
  `09_Gebaeude` TEXT NOT NULL,
  `10_Etage` TEXT NOT NULL,
  `11_Raum` TEXT NOT NULL,
  `12_Schrank` TEXT NOT NULL,
  `13_Lieferant` TEXT NOT NULL,
  `14_Kaufdatum` TEXT NOT NULL,
  `15_Garantie_bis` TEXT NOT NULL,
  `16_IP_Adresse` TEXT NOT NULL,
  `17_MAC_Adresse` TEXT NOT NULL,
  `18_Hostname` TEXT NOT NULL,
  `19_Betriebssystem` TEXT NOT NULL,
  `20_Status` TEXT NOT NULL,
  `21_Benutzer` TEXT NOT NULL,
  `22_Abteilung` TEXT NOT NULL,
  `23_Telefon` TEXT NOT NULL,
  `24_Anschlusstyp` TEXT NOT NULL,
  `25_Stecker` TEXT NOT NULL,
  `26_Leitungsart` TEXT NOT NULL,
  `27_Kuehlung` TEXT NOT NULL,
  `28_Panel` TEXT NOT NULL,
  `29_Port` TEXT NOT NULL,
  `30_Zusatz01` TEXT NOT NULL,
  `31_Zusatz02` TEXT NOT NULL,
  `32_Zusatz03` TEXT NOT NULL,
  `33_Zusatz04` TEXT NOT NULL,
  `34_Zusatz05` TEXT NOT NULL,
  `35_Zusatz06` TEXT NOT NULL,
  `36_Zusatz07` TEXT NOT NULL,
  `37_Zusatz08` TEXT NOT NULL,
  `38_Zusatz09` TEXT NOT NULL,
  `39_Zusatz10` TEXT NOT NULL,
  `40_Zusatz11` TEXT NOT NULL,
  `41_Zusatz12` TEXT NOT NULL,
  `42_Zusatz13` TEXT NOT NULL,
  `43_Zusatz14` TEXT NOT NULL,
  `44_Zusatz15` TEXT NOT NULL,
  `45_Zusatz16` TEXT NOT NULL,
  `46_Zusatz17` TEXT NOT NULL,
  `47_Zusatz18` TEXT NOT NULL,
  `48_Zusatz19` TEXT NOT NULL,
  `49_Zusatz20` TEXT NOT NULL,
  `50_Zusatz21` TEXT NOT NULL,
  `51_Zusatz22` TEXT NOT NULL,
  `52_Zusatz23` TEXT NOT NULL,
  `53_Zusatz24` TEXT NOT NULL,
  `54_Zusatz25` TEXT NOT NULL,
  `55_Zusatz26` TEXT NOT NULL,
  `56_Verbindungen` MEDIUMTEXT NOT NULL,
  `57_Anschluesse` MEDIUMTEXT NOT NULL,
  `58_Notizen` MEDIUMTEXT NOT NULL,
  `59_Software` TEXT NOT NULL,
  `60_Wartung` TEXT NOT NULL,
  `61_Reserve` TEXT NOT NULL,
  KEY `Geraetename` (`01_Geraetename`(60)),
  KEY `Inventarnummer` (`03_Inventarnummer`(40))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Grid layouts: one row per layout name; "Geraete_Titel" holds the title and
-- "Geraete_Breite" the column width of device field k in column Feld_k.
CREATE TABLE IF NOT EXISTS `felder` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `Bezeichnung` VARCHAR(50) NOT NULL DEFAULT '',
  `Feld_1` TEXT NOT NULL,
  `Feld_2` TEXT NOT NULL,
  `Feld_3` TEXT NOT NULL,
  `Feld_4` TEXT NOT NULL,
  `Feld_5` TEXT NOT NULL,
  `Feld_6` TEXT NOT NULL,
  `Feld_7` TEXT NOT NULL,
  `Feld_8` TEXT NOT NULL,
  `Feld_9` TEXT NOT NULL,
  `Feld_10` TEXT NOT NULL,
  `Feld_11` TEXT NOT NULL,
  `Feld_12` TEXT NOT NULL,
  `Feld_13` TEXT NOT NULL,
  `Feld_14` TEXT NOT NULL,
  `Feld_15` TEXT NOT NULL,
  `Feld_16` TEXT NOT NULL,
  `Feld_17` TEXT NOT NULL,
  `Feld_18` TEXT NOT NULL,
  `Feld_19` TEXT NOT NULL,
  `Feld_20` TEXT NOT NULL,
  `Feld_21` TEXT NOT NULL,
  `Feld_22` TEXT NOT NULL,
  `Feld_23` TEXT NOT NULL,
  `Feld_24` TEXT NOT NULL,
  `Feld_25` TEXT NOT NULL,
  `Feld_26` TEXT NOT NULL,
  `Feld_27` TEXT NOT NULL,
  `Feld_28` TEXT NOT NULL,
  `Feld_29` TEXT NOT NULL,
  `Feld_30` TEXT NOT NULL,
  `Feld_31` TEXT NOT NULL,
  `Feld_32` TEXT NOT NULL,
  `Feld_33` TEXT NOT NULL,
  `Feld_34` TEXT NOT NULL,
  `Feld_35` TEXT NOT NULL,
  `Feld_36` TEXT NOT NULL,
  `Feld_37` TEXT NOT NULL,
  `Feld_38` TEXT NOT NULL,
  `Feld_39` TEXT NOT NULL,
  `Feld_40` TEXT NOT NULL,
  `Feld_41` TEXT NOT NULL,
  `Feld_42` TEXT NOT NULL,
  `Feld_43` TEXT NOT NULL,
  `Feld_44` TEXT NOT NULL,
  `Feld_45` TEXT NOT NULL,
  `Feld_46` TEXT NOT NULL,
  `Feld_47` TEXT NOT NULL,
  `Feld_48` TEXT NOT NULL,
  `Feld_49` TEXT NOT NULL,
  `Feld_50` TEXT NOT NULL,
  `Feld_51` TEXT NOT NULL,
  `Feld_52` TEXT NOT NULL,
  `Feld_53` TEXT NOT NULL,
  `Feld_54` TEXT NOT NULL,
  `Feld_55` TEXT NOT NULL,
  `Feld_56` TEXT NOT NULL,
  `Feld_57` TEXT NOT NULL,
  `Feld_58` TEXT NOT NULL,
  `Feld_59` TEXT NOT NULL,
  `Feld_60` TEXT NOT NULL,
  `Feld_61` TEXT NOT NULL,
  KEY `Bezeichnung` (`Bezeichnung`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Cabinets: one record per cabinet file. Fields 1 to 19 describe the cabinet,
-- field 20 is "*" after an import, fields 21 to 38 the second block of a
-- divided cabinet line, field 40 the contents ("~~~" between the entries).
CREATE TABLE IF NOT EXISTS `schraenke` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Schrankname` TEXT NOT NULL,
  `02_Feld02` TEXT NOT NULL,
  `03_Feld03` TEXT NOT NULL,
  `04_Feld04` TEXT NOT NULL,
  `05_Feld05` TEXT NOT NULL,
  `06_Feld06` TEXT NOT NULL,
  `07_Feld07` TEXT NOT NULL,
  `08_Feld08` TEXT NOT NULL,
  `09_Feld09` TEXT NOT NULL,
  `10_Feld10` TEXT NOT NULL,
  `11_Feld11` TEXT NOT NULL,
  `12_Feld12` TEXT NOT NULL,
  `13_Feld13` TEXT NOT NULL,
  `14_Feld14` TEXT NOT NULL,
  `15_Feld15` TEXT NOT NULL,
  `16_Feld16` TEXT NOT NULL,
  `17_Feld17` TEXT NOT NULL,
  `18_Feld18` TEXT NOT NULL,
  `19_Feld19` TEXT NOT NULL,
  `20_Kennung` TEXT NOT NULL,
  `21_Block2_01` TEXT NOT NULL,
  `22_Block2_02` TEXT NOT NULL,
  `23_Block2_03` TEXT NOT NULL,
  `24_Block2_04` TEXT NOT NULL,
  `25_Block2_05` TEXT NOT NULL,
  `26_Block2_06` TEXT NOT NULL,
  `27_Block2_07` TEXT NOT NULL,
  `28_Block2_08` TEXT NOT NULL,
  `29_Block2_09` TEXT NOT NULL,
  `30_Block2_10` TEXT NOT NULL,
  `31_Block2_11` TEXT NOT NULL,
  `32_Block2_12` TEXT NOT NULL,
  `33_Block2_13` TEXT NOT NULL,
  `34_Block2_14` TEXT NOT NULL,
  `35_Block2_15` TEXT NOT NULL,
  `36_Block2_16` TEXT NOT NULL,
  `37_Block2_17` TEXT NOT NULL,
  `38_Block2_18` TEXT NOT NULL,
  `39_Reserve` TEXT NOT NULL,
  `40_Inhalt` MEDIUMTEXT NOT NULL,
  KEY `Schrankname` (`01_Schrankname`(60))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Cabinet components: field 1 the component name, 19 the file name, 20 the
-- contents ("~~~" between the entries).
CREATE TABLE IF NOT EXISTS `ak_komponenten` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Komponente` TEXT NOT NULL,
  `02_Feld02` TEXT NOT NULL,
  `03_Feld03` TEXT NOT NULL,
  `04_Feld04` TEXT NOT NULL,
  `05_Feld05` TEXT NOT NULL,
  `06_Feld06` TEXT NOT NULL,
  `07_Feld07` TEXT NOT NULL,
  `08_Feld08` TEXT NOT NULL,
  `09_Feld09` TEXT NOT NULL,
  `10_Feld10` TEXT NOT NULL,
  `11_Feld11` TEXT NOT NULL,
  `12_Feld12` TEXT NOT NULL,
  `13_Feld13` TEXT NOT NULL,
  `14_Feld14` TEXT NOT NULL,
  `15_Feld15` TEXT NOT NULL,
  `16_Feld16` TEXT NOT NULL,
  `17_Feld17` TEXT NOT NULL,
  `18_Feld18` TEXT NOT NULL,
  `19_Datei` TEXT NOT NULL,
  `20_Inhalt` MEDIUMTEXT NOT NULL,
  KEY `Komponente` (`01_Komponente`(60))
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Selection texts: list name ("Auswahltext_<n>") and its items separated by CR.
CREATE TABLE IF NOT EXISTS `auswahltexte` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Auswahltext` VARCHAR(50) NOT NULL DEFAULT '',
  `02_Inhalt` TEXT NOT NULL,
  KEY `Auswahltext` (`01_Auswahltext`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

-- Address book: the 21 columns of the order database's address book.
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

-- Catalogue lists: one entry per row, the first column after FELD_ID, and a remark.
CREATE TABLE IF NOT EXISTS `anschlusstypen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Anschlusstyp` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `etage` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Etage` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `gebaeude` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Gebaeude` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `geraetetypen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Geraetetyp` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `hersteller` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Hersteller` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `kuehlung` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Kuehlung` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `lieferanten` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Lieferant` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `leitungsarten` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Leitungsart` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `panelanzahl` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Anzahl_Ports` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `paneltypen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Paneltyp` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `raum` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Raum` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `schrankgruppen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Schrankgruppe` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `schrankmodell` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Schrankmodell` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `standorte` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Standort` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;

CREATE TABLE IF NOT EXISTS `steckertypen` (
  `FELD_ID` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `01_Steckertyp` TEXT NOT NULL,
  `02_Bemerkung` TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_general_ci;
