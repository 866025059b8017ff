-- Collective agreement of the school sector (comparto Istruzione e Ricerca): the tables of the
-- agreements and their one-off amounts. Ids below 1000000.
--
-- Agreement tables (TCCNT_CCNLTABELLE with its columns and amounts) are NOT seeded. One table in
-- force covers every item of a month at once (salary by seniority band, CIA, RPD, elemento
-- perequativo) for every qualification, so a table can be seeded only whole; for none of
-- 2016-2018 (19 April 2018), 2019-2021 (6 December 2022, 18 January 2024) or 2022-2024 (23 December
-- 2025) could every figure be established from the sources consulted (ARAN, union and school press
-- pages), and a partial table would pay a salary or an allowance of 0 without a word. What was
-- established, for whoever completes them:
--   - RPD (retribuzione professionale docenti, monthly) of the 2022-2024 agreement from 1 January
--     2025: 205,10 euro for 0-14 years, 252,10 for 15-27, 320,30 for 28 and over (La Tecnica della
--     Scuola, 11 November 2025, reproduced by Gilda Venezia; Scuolalink on the agreement); of the
--     2019-2021 agreement, 194,80 to 304,30 euro (Scuolalink; Termometro Politico, March 2024),
--     its increases of January 2024 being 10,30, 12,70 and 16,10 euro (FLC CGIL table reproduced by
--     La Tecnica della Scuola, February 2024);
--   - the salaries by band: only the monthly increases of the 2019-2021 agreement for the teachers
--     and a few yearly amounts of the ATA profiles (16.427,76 euro for a school collaborator and
--     18.312,16 for an administrative assistant in band 0-8, docenti.it), nothing complete;
--   - CIA and elemento perequativo: single profiles only.
-- The office enters the tables in "Tabelle CCNL"; the IVC of 2025 is seeded with the basic pay.
--
-- One-off amounts (una tantum) of the agreements, one row per qualification (teachers 1-4 and 9
-- with contract kind 1, ATA 5-8 and 10-13 with contract kind 2, the DSGA among the ATA), the years being those of
-- the school year of service. The agreements pay them whole to the staff in service in that school
-- year (permanent staff, and fixed-term staff on a yearly contract or one to the end of lessons
-- begun by 31 December and not ended early), part-time in proportion: not by days of service. The
-- calculation spreads a row's amount over the days of its years and pays it only in 2010 (the
-- 2008-2009 agreement), so these rows are the agreements' figures for the office, not paid by it.
--   CCNL 2019-2021 (signed 18 January 2024), art. 75, school year 2022-2023: 63,84 euro teachers,
--     44,11 euro ATA (text of the article quoted by Scuola Informa and by Scuola in Forma, 19 July
--     2023, reproduced by Gilda Venezia; Scuolalink; FLC CGIL table in La Tecnica della Scuola,
--     February 2024: 44,11 for collaborators, operators, assistants and officials alike).
--   CCNL 2022-2024 (hypothesis of 5 November 2025, signed 23 December 2025), art. 16, school year
--     2023-2024: 111,70 euro teachers, 270,70 euro ATA (La Tecnica della Scuola, 6 November 2025,
--     reproduced by Gilda Venezia; Tuttolavoro24, 8 November 2025, on the text published by ARAN;
--     a school's notice of the definitive signature of 23 December 2025).
-- No one-off amount of the 2016-2018 agreement for the school staff was established.
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (101, 2022, 2023, 'CCNL 2019-2021 art. 75 - Docente scuola dell''infanzia', 63.84, 1, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (102, 2022, 2023, 'CCNL 2019-2021 art. 75 - Docente scuola primaria', 63.84, 2, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (103, 2022, 2023, 'CCNL 2019-2021 art. 75 - Docente scuola secondaria di primo grado', 63.84, 3, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (104, 2022, 2023, 'CCNL 2019-2021 art. 75 - Docente scuola secondaria di secondo grado', 63.84, 4, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (105, 2022, 2023, 'CCNL 2019-2021 art. 75 - Collaboratore scolastico', 44.11, 5, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (106, 2022, 2023, 'CCNL 2019-2021 art. 75 - Assistente amministrativo', 44.11, 6, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (107, 2022, 2023, 'CCNL 2019-2021 art. 75 - Assistente tecnico', 44.11, 7, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (108, 2022, 2023, 'CCNL 2019-2021 art. 75 - DSGA', 44.11, 8, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (109, 2022, 2023, 'CCNL 2019-2021 art. 75 - Docente diplomato scuola secondaria di secondo grado', 63.84, 9, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (110, 2022, 2023, 'CCNL 2019-2021 art. 75 - Collaboratore scolastico addetto all''azienda agraria', 44.11, 10, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (111, 2022, 2023, 'CCNL 2019-2021 art. 75 - Cuoco', 44.11, 11, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (112, 2022, 2023, 'CCNL 2019-2021 art. 75 - Infermiere', 44.11, 12, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (113, 2022, 2023, 'CCNL 2019-2021 art. 75 - Guardarobiere', 44.11, 13, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (201, 2023, 2024, 'CCNL 2022-2024 art. 16 - Docente scuola dell''infanzia', 111.70, 1, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (202, 2023, 2024, 'CCNL 2022-2024 art. 16 - Docente scuola primaria', 111.70, 2, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (203, 2023, 2024, 'CCNL 2022-2024 art. 16 - Docente scuola secondaria di primo grado', 111.70, 3, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (204, 2023, 2024, 'CCNL 2022-2024 art. 16 - Docente scuola secondaria di secondo grado', 111.70, 4, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (205, 2023, 2024, 'CCNL 2022-2024 art. 16 - Collaboratore scolastico', 270.70, 5, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (206, 2023, 2024, 'CCNL 2022-2024 art. 16 - Assistente amministrativo', 270.70, 6, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (207, 2023, 2024, 'CCNL 2022-2024 art. 16 - Assistente tecnico', 270.70, 7, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (208, 2023, 2024, 'CCNL 2022-2024 art. 16 - DSGA', 270.70, 8, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (209, 2023, 2024, 'CCNL 2022-2024 art. 16 - Docente diplomato scuola secondaria di secondo grado', 111.70, 9, 1);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (210, 2023, 2024, 'CCNL 2022-2024 art. 16 - Collaboratore scolastico addetto all''azienda agraria', 270.70, 10, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (211, 2023, 2024, 'CCNL 2022-2024 art. 16 - Cuoco', 270.70, 11, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (212, 2023, 2024, 'CCNL 2022-2024 art. 16 - Infermiere', 270.70, 12, 2);
INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) VALUES (213, 2023, 2024, 'CCNL 2022-2024 art. 16 - Guardarobiere', 270.70, 13, 2);
