-- Substitute tax on the accessory pay of non-managerial public staff, 2026 (L. 30 dicembre 2025
-- n. 199, art. 1 c. 237): 15 per cent in place of IRPEF and of the regional and municipal
-- surcharges on up to 800 euro of accessory pay in the year, for those whose employment income
-- ("reddito di lavoro dipendente") does not exceed 50.000 euro, unless they waive it in writing.
--
-- The accessory pay includes the fixed and continuous allowances: "i compensi per il trattamento
-- economico accessorio, comprensivi delle indennità di natura fissa e continuativa". The text of
-- c. 237 as published was not found; the words are those of the bill (DDL bilancio 2026, AS 1689,
-- art. 58 c. 1, quoted by gruppodelfino.it and uilpa.it), and after the law was passed the same
-- words describe c. 237 in anquap.it's abstract of L. 199/2025 and in studioorlandini.it /
-- studiospadola.it (one text) on resolution 4/E. No guidance of the Revenue Agency on which
-- items they are was found. A school pays them with the salary as item 10070 (RPD of teachers,
-- CIA of ATA staff), which the basic-pay calculation submits to the tax.
--
-- Which year's income the 50.000 are tested on: the Revenue Agency's circular was not found.
-- informazionescuola.it ("detassazione dei compensi accessori nella legge di bilancio") says the
-- income of 2025; paefficace.it says "su base annua". The row below tests 2025's employment
-- income (IISACANNOREDDITO): what the person declares on the payroll record, otherwise what
-- the school registered for that person in 2025. Single source for the year; the office can
-- correct the row.
--
-- Tax codes: Agenzia delle Entrate, risoluzione n. 4/E del 29 gennaio 2026 (named by
-- studioorlandini.it newsletter 960577 and anclmilano.it notizie flash n. 5 of 5.2.2026; the
-- resolution's own text was not found).
--   F24 1077, 1611, 1934: studio-tever.com (newsletter of 5.2.2026), single source; the name of
--   1934 is cut off there.
--   F24 EP 179E, 180E, 181E (section "Erario", "importi a debito versati"): studioorlandini.it and
--   studiospadola.it with the same text, single source; which of the three is which was not
--   found. The school's ordinary case pays under 179E, the first listed (as 1077 is the first F24
--   code): unestablished, correct it in this table when the resolution's text is known.
INSERT INTO TISCT_CODTRIBSOST (IISCTID, SISCTCODICE, SISCTMODELLO, SISCTDESC) VALUES (5701, '1077', 'F24', 'Imposta sostitutiva dell''IRPEF e delle addizionali regionali e comunali sul trattamento economico accessorio erogato al personale non dirigenziale delle amministrazioni pubbliche - Sostituto di imposta - articolo 1, comma 237, legge 30 dicembre 2025, n. 199');
INSERT INTO TISCT_CODTRIBSOST (IISCTID, SISCTCODICE, SISCTMODELLO, SISCTDESC) VALUES (5702, '1611', 'F24', 'Imposta sostitutiva dell''IRPEF e delle addizionali regionali e comunali sul trattamento economico accessorio erogato al personale non dirigenziale delle amministrazioni pubbliche dovuta in Sicilia e versata fuori regione - Sostituto di imposta - articolo 1, comma 237, legge 30 dicembre 2025, n. 199');
INSERT INTO TISCT_CODTRIBSOST (IISCTID, SISCTCODICE, SISCTMODELLO, SISCTDESC) VALUES (5703, '1934', 'F24', 'Imposta sostitutiva dell''IRPEF (denominazione incompleta nella fonte) - articolo 1, comma 237, legge 30 dicembre 2025, n. 199');
INSERT INTO TISCT_CODTRIBSOST (IISCTID, SISCTCODICE, SISCTMODELLO, SISCTDESC) VALUES (5704, '179E', 'F24 EP', 'Imposta sostitutiva sul trattamento economico accessorio - articolo 1, comma 237, legge 30 dicembre 2025, n. 199 (denominazione non reperita)');
INSERT INTO TISCT_CODTRIBSOST (IISCTID, SISCTCODICE, SISCTMODELLO, SISCTDESC) VALUES (5705, '180E', 'F24 EP', 'Imposta sostitutiva sul trattamento economico accessorio - articolo 1, comma 237, legge 30 dicembre 2025, n. 199 (denominazione non reperita)');
INSERT INTO TISCT_CODTRIBSOST (IISCTID, SISCTCODICE, SISCTMODELLO, SISCTDESC) VALUES (5706, '181E', 'F24 EP', 'Imposta sostitutiva sul trattamento economico accessorio - articolo 1, comma 237, legge 30 dicembre 2025, n. 199 (denominazione non reperita)');

INSERT INTO TISAC_IMPSOSTACC (IISACID, IANFID, FISACALIQUOTA, FISACMASSIMALE, FISACREDDITOMAX, IISACANNOREDDITO, SISACCODTRIB, SISACCODTRIB_EP) VALUES (5701, 57, 15, 800, 50000, 2025, '1077', '179E');
