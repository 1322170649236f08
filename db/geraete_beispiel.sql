-- Sample data of the device-inventory database (Windows-1252; load with
-- --default-character-set=latin1 after geraete.sql). Devices of the sample
-- orders' sites, found by the inventory numbers the orders name.
SET NAMES latin1;

INSERT INTO `felder` (`Bezeichnung`, `Feld_1`, `Feld_2`, `Feld_3`, `Feld_4`, `Feld_5`, `Feld_6`, `Feld_7`, `Feld_8`, `Feld_9`, `Feld_10`, `Feld_11`, `Feld_12`, `Feld_13`, `Feld_14`, `Feld_15`, `Feld_16`, `Feld_17`, `Feld_18`, `Feld_19`, `Feld_20`, `Feld_21`, `Feld_22`, `Feld_23`, `Feld_24`, `Feld_25`, `Feld_26`, `Feld_27`, `Feld_28`, `Feld_29`, `Feld_30`, `Feld_31`, `Feld_32`, `Feld_33`, `Feld_34`, `Feld_35`, `Feld_36`, `Feld_37`, `Feld_38`, `Feld_39`, `Feld_40`, `Feld_41`, `Feld_42`, `Feld_43`, `Feld_44`, `Feld_45`, `Feld_46`, `Feld_47`, `Feld_48`, `Feld_49`, `Feld_50`, `Feld_51`, `Feld_52`, `Feld_53`, `Feld_54`, `Feld_55`, `Feld_56`, `Feld_57`, `Feld_58`, `Feld_59`, `Feld_60`, `Feld_61`) VALUES
('Geraete_Titel', 'Gerät', 'Bezeichnung', 'Inventarnummer', 'Gerätetyp', 'Hersteller', 'Modell', 'Seriennummer', 'Standort', 'Gebäude', 'Etage', 'Raum', 'Schrank', 'Lieferant', 'Kaufdatum', 'Garantie bis', 'IP-Adresse', 'MAC-Adresse', 'Hostname', 'Betriebssystem', 'Status', 'Benutzer', 'Abteilung', 'Telefon', 'Anschlusstyp', 'Stecker', 'Leitungsart', 'Kühlung', 'Panel', 'Port', 'Zusatz 1', 'Zusatz 2', 'Zusatz 3', 'Zusatz 4', 'Zusatz 5', 'Zusatz 6', 'Zusatz 7', 'Zusatz 8', 'Zusatz 9', 'Zusatz 10', 'Zusatz 11', 'Zusatz 12', 'Zusatz 13', 'Zusatz 14', 'Zusatz 15', 'Zusatz 16', 'Zusatz 17', 'Zusatz 18', 'Zusatz 19', 'Zusatz 20', 'Zusatz 21', 'Zusatz 22', 'Zusatz 23', 'Zusatz 24', 'Zusatz 25', 'Zusatz 26', 'Verbindungen', 'Anschlüsse', 'Notizen', 'Software', 'Wartung', 'Reserve'),
('Geraete_Breite', '110', '180', '90', '90', '80', '90', '90', '110', '60', '45', '60', '60', '80', '70', '70', '90', '110', '90', '90', '70', '110', '90', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50', '50');

INSERT INTO `geraete` (`01_Geraetename`, `02_Bezeichnung`, `03_Inventarnummer`, `04_Geraetetyp`, `05_Hersteller`, `06_Modell`, `07_Seriennummer`, `08_Standort`, `09_Gebaeude`, `10_Etage`, `11_Raum`, `12_Schrank`, `13_Lieferant`, `14_Kaufdatum`, `15_Garantie_bis`, `16_IP_Adresse`, `17_MAC_Adresse`, `18_Hostname`, `19_Betriebssystem`, `20_Status`, `21_Benutzer`, `22_Abteilung`, `23_Telefon`, `24_Anschlusstyp`, `25_Stecker`, `26_Leitungsart`, `27_Kuehlung`, `28_Panel`, `29_Port`, `30_Zusatz01`, `31_Zusatz02`, `32_Zusatz03`, `33_Zusatz04`, `34_Zusatz05`, `35_Zusatz06`, `36_Zusatz07`, `37_Zusatz08`, `38_Zusatz09`, `39_Zusatz10`, `40_Zusatz11`, `41_Zusatz12`, `42_Zusatz13`, `43_Zusatz14`, `44_Zusatz15`, `45_Zusatz16`, `46_Zusatz17`, `47_Zusatz18`, `48_Zusatz19`, `49_Zusatz20`, `50_Zusatz21`, `51_Zusatz22`, `52_Zusatz23`, `53_Zusatz24`, `54_Zusatz25`, `55_Zusatz26`, `56_Verbindungen`, `57_Anschluesse`, `58_Notizen`, `59_Software`, `60_Wartung`, `61_Reserve`) VALUES
('Etagendrucker 2.OG', 'Laserdrucker (Flur 2. OG)', 'IT-07181', 'Drucker', 'Druckwerk', 'LX 4200dn', 'DW4200-118273', 'Lager Nord (AS)', 'AS', '2', 'Flur 2. OG', '', 'Bürotechnik Sommer', '12.03.2021', '11.03.2024', '10.20.2.15', '00:1B:44:11:3A:B7', 'prn-as-2og', '', '#Wartung fällig', 'Köhler, Sabine', 'IT', '2380', 'RJ45', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('PC Büro 2.18', 'Arbeitsplatz-PC (Büro 2.18)', 'IT-35395', 'PC', 'Rechnerbau', 'Office 5', 'RB5-2231-77', 'Haus B  Labor', 'B', '2', 'Büro 2.18', '', 'Systemhaus Nord', '02.05.2022', '01.05.2025', '10.20.12.118', '00:1B:44:11:3B:01', 'pc-b-218', 'Linux', '*in Betrieb', 'Schäfer, Julia', 'Labor', '2218', 'RJ45', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('Monitor Büro 3.16', 'Flachbildschirm 24 Zoll', 'IT-58734', 'Monitor', 'Bildwerk', 'BW 24', 'BW24-009121', 'Haus B  Labor', 'B', '3', 'Büro 3.16', '', 'Systemhaus Nord', '02.05.2022', '01.05.2025', '', '', '', '', '*in Betrieb', 'Lange, Michael', 'Labor', '2316', 'DisplayPort', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('Switch Etage 0', 'Switch 48 Port (Technikraum)', 'IT-60687', 'Switch', 'Netzwerk AG', 'NS-48', 'NS48-77120', 'Haus F  Werkstätten', 'F', '0', 'Büro 0.21', 'Schrank F0-1', 'Netzwerk AG', '20.01.2020', '19.01.2025', '10.20.0.2', '00:1B:44:11:00:02', 'sw-f-0', '', '!defekt', '', 'Technischer Dienst', '2400', 'RJ45', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('Monitor Büro 3.10', 'Flachbildschirm 27 Zoll (Doppelmonitor)', 'IT-38469', 'Monitor', 'Bildwerk', 'BW 27', 'BW27-004512', 'Haus B  Labor', 'B', '3', 'Büro 3.10', '', 'Systemhaus Nord', '15.06.2023', '14.06.2026', '', '', '', '', '*in Betrieb', 'Schäfer, Julia', 'Labor', '2310', 'HDMI', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('Notebook Leitstelle', 'Notebook 14 Zoll', 'IT-47392', 'Notebook', 'Rechnerbau', 'Mobil 14', 'RBM14-5512', 'Haus F  Werkstätten', 'F', '1', 'Büro 1.10', '', 'Systemhaus Nord', '01.09.2024', '31.08.2027', '10.20.1.50', '00:1B:44:11:1A:50', 'nb-leitstelle', 'Linux', '*in Betrieb', 'Weiß, Monika', 'Technischer Dienst', '2400', 'WLAN', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('Kopierer 100% Farbe', 'Kopierer_Farbe (Poststelle)', 'IT-37377', 'Kopierer', 'Druckwerk', 'CX 900', 'CX900-00017', 'Verwaltung', 'A', '1', 'Büro 1.23', '', 'Bürotechnik Sommer', '10.10.2019', '09.10.2022', '10.20.1.23', '00:1B:44:11:1A:23', 'cop-a-1', '', '*in Betrieb', '', 'Verwaltung', '1123', 'RJ45', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', ''),
('Beamer Hörsaal O\'Neill', 'Beamer (Hörsaal 1)', 'IT-00762', 'Beamer', 'Bildwerk', 'PX 5', 'PX5-33112', 'Hörsaalgebäude', 'C', '0', 'Hörsaal 1', '', 'Medientechnik Ost', '05.04.2018', '04.04.2021', '', '', '', '', '*in Betrieb', '', 'Medien', '3000', 'HDMI', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '~~~', '~~~', '', '', '', '');

INSERT INTO `geraetetypen` VALUES
(NULL, 'Beamer', ''),
(NULL, 'Drucker', ''),
(NULL, 'Kopierer', ''),
(NULL, 'Monitor', ''),
(NULL, 'Notebook', ''),
(NULL, 'PC', ''),
(NULL, 'Switch', '');

INSERT INTO `hersteller` VALUES
(NULL, 'Bildwerk', ''),
(NULL, 'Druckwerk', ''),
(NULL, 'Netzwerk AG', ''),
(NULL, 'Rechnerbau', '');

INSERT INTO `lieferanten` VALUES
(NULL, 'Bürotechnik Sommer', ''),
(NULL, 'Medientechnik Ost', ''),
(NULL, 'Netzwerk AG', ''),
(NULL, 'Systemhaus Nord', '');

INSERT INTO `gebaeude` VALUES
(NULL, 'A', ''),
(NULL, 'B', ''),
(NULL, 'C', ''),
(NULL, 'F', '');

INSERT INTO `etage` VALUES
(NULL, '0', ''),
(NULL, '1', ''),
(NULL, '2', ''),
(NULL, '3', '');

INSERT INTO `anschlusstypen` VALUES
(NULL, 'DisplayPort', ''),
(NULL, 'HDMI', ''),
(NULL, 'RJ45', ''),
(NULL, 'WLAN', '');
