-- Basic pay of 2025 (financial year id 56): the collective agreement's table and the IVC of the
-- year, the basic-pay compensation types with their items and withholding grids, the INPS daily
-- minimum and the absence types the calculation recognises.

-- Collective agreement of the school sector (comparto Istruzione e Ricerca).
--   CCNL 2019-2021, economic part: signed at ARAN on 6 December 2022 (communication in G.U.
--     20 dicembre 2022 n. 296); whole agreement signed on 18 January 2024. Its tables (Tabella C1
--     teachers, Tabella E1.5 ATA) give the yearly salary from 1 January 2022, with the elemento
--     perequativo merged into it.
--   CCNL 2022-2024 (hypothesis signed at ARAN on 5 November 2025; art. 12): the salaries of the
--     tables above grow from 1 January 2024 by the amounts of its Tabella A1 (13 months), the
--     yearly salaries becoming those of its Tabella A2; the IVC advances already paid are part of
--     the increase.
--   The yearly amounts by qualification and seniority band of either table could not be
--     established from the sources consulted: the press reports only some bands of the teachers'
--     table of 18 January 2024 (e.g. 20,897.20 to 30,536.92 for infant and primary teachers,
--     22,678.52 to 35,505.47 for graduate upper-secondary teachers; La Tecnica della Scuola,
--     13 October 2025), one of them differently in another article, and nothing of the ATA
--     table. So no CCNL table is seeded (an empty table would
--     pay a salary of 0 without a word): the office enters the table of 2025 in "Tabelle CCNL",
--     one column of the salary item per seniority band of the school agreements (0-8, 9-14,
--     15-20, 21-27, 28-34, 35 and over).

-- IVC of 2025 on the monthly IVC item 10071. Legge 30 dicembre 2024 n. 207 (legge di bilancio
-- 2025), art. 1 c. 128, with art. 47-bis c. 2 of D.Lgs. 30 marzo 2001 n. 165: the advance of the
-- 2025-2027 agreements is paid at 0.6 per cent of the salary from April to June 2025 and at 1.0
-- per cent from July 2025 (Il Sole 24 Ore, NT+ Enti locali, April 2025, on the Ragioneria
-- Generale's figures). One IVC version per percentage, every seniority band.
INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (1, '2025-04-01', '2025-06-30');
INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (2, '2025-07-01', NULL);
INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, FCCNAPERC) VALUES (5611, 1, 10071, 0, 99, 0.6);
INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, FCCNAPERC) VALUES (5612, 2, 10071, 0, 99, 1);

-- IVC of the 2022-2024 agreements on the same item. Legge 30 dicembre 2021 n. 234 (legge di
-- bilancio 2022), art. 1 c. 609: 0.30 per cent of the salary from 1 April to 30 June 2022, 0.50
-- per cent from 1 July 2022 (the Ragioneria Generale's notice of April 2022, quoted by La Tecnica
-- della Scuola and by Studio Naldi). The table holds one version in force at a time, so the
-- 0.50 per cent version ends where the 2025 one begins; the lump sum of D.L. 18 ottobre 2023
-- n. 145 (6.7 times the year's IVC, paid in December 2023) is a one-off payment, not a version.
INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (3, '2022-04-01', '2022-06-30');
INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (4, '2022-07-01', '2025-03-31');
INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, FCCNAPERC) VALUES (5613, 3, 10071, 0, 99, 0.3);
INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, FCCNAPERC) VALUES (5614, 4, 10071, 0, 99, 0.5);

-- INPS daily minimum of 2025: 57.32, 9.5 per cent of the minimum pension of the Fondo pensioni
-- lavoratori dipendenti at 1 January 2025 (603.40 a month), for every employee of private and
-- public employers (INPS circ. 30 gennaio 2025 n. 26). It goes on the INPS rows of the
-- fixed-term staff and of the temporary substitutes; part-time service has its own INPS code
-- (13) with the same employer rate (NASpI 1.31 % plus 0.30 %, L. 28 giugno 2012 n. 92, art. 2
-- c. 25; L. 21 dicembre 1978 n. 845, art. 25) and the same minimum.
-- The State pension (2), Opera di previdenza (5) and Fondo credito (6) rows of 2025 are those of
-- the accessory pay (seed/accessory.sql): nothing is missing for basic pay.
UPDATE TRICA_ALIQRITCONT SET FRICAMINIMALE = 57.32 WHERE IANFID = 56 AND IRICEID = 3 AND ITNOID IN (2, 8);
INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM, FRICASCAGLIONEDA, FRICAMINIMALE) VALUES (560101, 56, 13, 2, 0, 1.61, 0, 57.32);
INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM, FRICASCAGLIONEDA, FRICAMINIMALE) VALUES (560102, 56, 13, 8, 0, 1.61, 0, 57.32);

-- Basic-pay compensation types of 2025 (calculation family 1): the monthly salary, the
-- arrears and adjustments, and the closing (13th month and holidays not taken).
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10001, 1, 'Stipendio', 'Stipendio', 10001, 1, 0, 56);
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10002, 2, 'Arretrati e conguagli stipendio', 'Arretrati', 10002, 1, 0, 56);
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10003, 3, 'Chiusura rapporto (tredicesima e ferie)', 'Chiusura', 10001, 1, 1, 56);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5611, 10001, 56, 1);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5612, 10002, 56, 1);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5613, 10003, 56, 1);
-- Items of each type (ids 100000 + type's last two digits x 100 + order).
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100101, 10001, 10001, 1);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100102, 10001, 10002, 2);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100103, 10001, 10003, 3);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100104, 10001, 10004, 4);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100105, 10001, 10021, 5);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100106, 10001, 10034, 6);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100107, 10001, 10025, 7);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100108, 10001, 10071, 8);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100109, 10001, 10020, 9);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100110, 10001, 10022, 10);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100111, 10001, 10006, 11);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100201, 10002, 10010, 1);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100202, 10002, 10009, 2);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100203, 10002, 10007, 3);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100204, 10002, 10008, 4);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100205, 10002, 10050, 5);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100206, 10002, 10051, 6);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100207, 10002, 10049, 7);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100301, 10003, 10011, 1);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100302, 10003, 10012, 2);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100303, 10003, 10013, 3);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100304, 10003, 10014, 4);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100305, 10003, 10015, 5);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100306, 10003, 10016, 6);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100307, 10003, 10018, 7);

-- Withholding grid of the basic-pay types of 2025: one row per item, legal position of the
-- school's employees (1 tenured, 2 fixed-term, 8 temporary substitutes) and code (ids 600000 +
-- (item row - 100100) x 100 + position x 20 + code). Shares by law:
--   IRAP (1) employer 100 on pay (D.Lgs. 15 dicembre 1997 n. 446, art. 10-bis c. 1).
--   State pension (2) 100/100 on the whole pay (unified taxable base, D.Lgs. 2 settembre 1997
--     n. 314; L. 8 agosto 1995 n. 335, art. 2 c. 9); Fondo credito (6) 100 employee.
--   INPS (3 full time, 13 part time) 100/100 on the fixed-term staff and substitutes, who owe NASpI
--     (L. 92/2012, art. 2 c. 25); none on the tenured staff.
--   Opera di previdenza (5) of the tenured staff: 80/80 of the fixed pay, salary and IIS, also
--     when paid as maternity substitution (D.P.R. 29 dicembre 1973 n. 1032, art. 37; L. 29 aprile
--     1976 n. 177); whether the other items enter the TFS base is not established here: 0.
--   IRPEF by brackets (7) 100 employee on every item (D.P.R. 29 settembre 1973 n. 600, art. 23),
--     save the family allowance.
--   The family allowance (10006) is no pay: the school advances it on INPS's account (D.L. 13
--     marzo 1988 n. 69, art. 2, converted by L. 13 maggio 1988 n. 153), it is not income (TUIR
--     art. 51 takes in only what the work earns), and the unified base of contributions leaves
--     out "i trattamenti di famiglia" (L. 30 aprile 1969 n. 153, art. 12 c. 4, as replaced by
--     D.Lgs. 2 settembre 1997 n. 314, art. 6): no share in any base, IRAP (on the pay of
--     art. 10-bis D.Lgs. 446/1997), pension, Fondo credito, TFS, INPS and IRPEF alike.
--   The strike deductions (10020 by the day, 10022 by the hour) take back pay that is not due for
--   the time not worked (L. 12 giugno 1990 n. 146): the bases are the pay actually due (TUIR art.
--   51 c. 1, the unified base of art. 2 c. 9 of L. 335/1995; IRAP on the pay paid out), so the
--   engine takes a deduction's share off each base it has one in: the pension and the Fondo
--   credito at 100, the TFS at 80 as the salary it comes from, IRAP and INPS at 100 (an hourly
--   strike: none, the absence type 2 rows take it off those two), IRPEF by the deduction's gross.
INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM)
SELECT 600000 + (CORM.ICORMID - 100100) * 100 + (CASE TNO.ITNOID WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 2 END) * 20 + RICE.IRICEID,
  56, CORM.ICOTID, RICE.IRICEID, TNO.ITNOID, CORM.ICOMRID,
  CASE
    WHEN CORM.ICOMRID = 10006 THEN 0
    WHEN RICE.IRICEID = 1 THEN 0
    WHEN RICE.IRICEID IN (3, 13) AND TNO.ITNOID = 1 THEN 0
    WHEN RICE.IRICEID IN (3, 13) AND CORM.ICOMRID = 10022 THEN 0
    WHEN RICE.IRICEID = 5 AND (TNO.ITNOID <> 1 OR CORM.ICOMRID NOT IN (10001, 10002, 10021, 10034, 10020, 10022)) THEN 0
    WHEN RICE.IRICEID = 5 THEN 80
    ELSE 100
  END,
  CASE
    WHEN CORM.ICOMRID = 10006 THEN 0
    WHEN RICE.IRICEID IN (6, 7) THEN 0
    WHEN RICE.IRICEID IN (3, 13) AND TNO.ITNOID = 1 THEN 0
    WHEN RICE.IRICEID IN (1, 3, 13) AND CORM.ICOMRID = 10022 THEN 0
    WHEN RICE.IRICEID = 5 AND (TNO.ITNOID <> 1 OR CORM.ICOMRID NOT IN (10001, 10002, 10021, 10034, 10020, 10022)) THEN 0
    WHEN RICE.IRICEID = 5 THEN 80
    ELSE 100
  END
FROM TCORM_TIPOCOMPRIGHE CORM
  CROSS JOIN TRICE_RITCONTRERA RICE
  CROSS JOIN TTNO_POSGIURIDICHE TNO
WHERE CORM.ICOTID IN (10001, 10002, 10003) AND RICE.IRICEID IN (1, 2, 3, 5, 6, 7, 13) AND TNO.ITNOID IN (1, 2, 8);

-- Absence types that the basic-pay calculation recognises (ITACOTIPOCALCOLO: 1 strike, 2 no
-- change of pay, 3 pay at the type's percentage).
--   5: maternity substitution: the substitute's salary and IIS are paid as items 10021 and
--     10034; pay does not change.
--   Strike: the days are not paid (L. 12 giugno 1990 n. 146; the deduction is the strike item).
--   Sickness at reduced pay: CCNL comparto scuola 29 novembre 2007, art. 17 c. 8: full pay for
--     the first nine months of a period of sickness, 90 per cent for the next three, 50 per cent
--     for the following six.
--   Their effect on the 13th month and on holidays (ITRIDID13MA, ITRIDIDFERIE) and on each
--   contribution's taxable (TTACORICE) is not established here: left empty.
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (5, 5, 'Supplenza in sostituzione di maternità', 100, 'Mat.', 2);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (901, 901, 'Sciopero', 0, 'Sc.', 1);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (902, 902, 'Malattia retribuita al 90%', 90, 'Mal.90', 3);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (903, 903, 'Malattia retribuita al 50%', 50, 'Mal.50', 3);
-- The salary items that the strike and the reduced pay lower (ids type x 100 + order).
INSERT INTO TTACOCOMR (ITACOCOMRID, ITACOID, ICOMRID, LTACOCOMRAPPLICATA)
SELECT TACO.ITACOID * 100 + CASE COMR.ICOMRID WHEN 10001 THEN 1 WHEN 10002 THEN 2 WHEN 10003 THEN 3 ELSE 4 END,
  TACO.ITACOID, COMR.ICOMRID, 1
FROM TTACO_TIPOASSENZE TACO CROSS JOIN TCOMR_RIGHECOMP COMR
WHERE TACO.ITACOID IN (901, 902, 903) AND COMR.ICOMRID IN (10001, 10002, 10003, 10071);

-- Absence types that the variations from the service records use: 6 the days of strike (absence
-- kind 14), 7 the hours of an hourly strike (kind 27: its minutes leave the days' pay alone and
-- are deducted at the hourly rate of the qualification), and the absences paid at a percentage
-- without a calculation kind of their own, found by that percentage: unpaid leave (0 %) and
-- sickness at half pay (50 %, CCNL comparto scuola 29 novembre 2007, art. 17 c. 8).
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (6, 6, 'Sciopero (giorni)', 0, 'Sc.gg', 1);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (7, 7, 'Sciopero orario', 0, 'Sc.hh', 2);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (904, 904, 'Aspettativa senza assegni', 0, 'Asp.', NULL);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (905, 905, 'Assenza retribuita al 50%', 50, 'Ass.50', NULL);
INSERT INTO TTACOCOMR (ITACOCOMRID, ITACOID, ICOMRID, LTACOCOMRAPPLICATA)
SELECT TACO.ITACOID * 100 + CASE COMR.ICOMRID WHEN 10001 THEN 1 WHEN 10002 THEN 2 WHEN 10003 THEN 3 ELSE 4 END,
  TACO.ITACOID, COMR.ICOMRID, 1
FROM TTACO_TIPOASSENZE TACO CROSS JOIN TCOMR_RIGHECOMP COMR
WHERE TACO.ITACOID IN (6, 7, 904, 905) AND COMR.ICOMRID IN (10001, 10002, 10003, 10071);
-- The staff kind of each qualification: teachers (1) and ATA (2).
UPDATE TQAR_QUALIFICHE SET IDCTID = 1 WHERE IQARID IN (1, 2, 3, 4, 9);
UPDATE TQAR_QUALIFICHE SET IDCTID = 2 WHERE IQARID IN (5, 6, 7, 8, 10, 11, 12, 13);
-- The 13th-month and holiday items of a salary variation that closes a service in its month
-- (group 3: never among the ordinary items of the month).
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100112, 10001, 10011, 12);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100113, 10001, 10012, 13);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100114, 10001, 10014, 14);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100115, 10001, 10015, 15);
-- The tax-wedge cut of 2025 (L. 207/2024), written on the salary when it is due.
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100116, 10001, 10078, 16);
-- The trattamento integrativo (D.L. 5 febbraio 2020 n. 3, art. 1, as amended by L. 30 dicembre
-- 2021 n. 234): paid with the pay of each month by the days worked, and what is left of it at the
-- year-end adjustment; the salary and the closing carry its item, so that a stored variation has a
-- row to write it on (group 5, never among the ordinary items of the month).
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100117, 10001, 10069, 17);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100308, 10003, 10069, 8);
-- The IVS exemption items of 2023 and 2024 (salary, 13th month, mothers' relief): a salary
-- variation of those years takes them from its type, empty, and its calculation fills them; the
-- year's item groups leave them out of the later years' variations. Older archives get them from
-- etc/zun/Tarnix/2026_AGG_16.ufp.
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100118, 10001, 10074, 18);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100119, 10001, 10075, 19);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100120, 10001, 10077, 20);

-- The supplementary pension fund on the salary types (codes 14 the fixed share, 15 the member's
-- extra share; 16, the one-off fee, has no base): Espero, the school staff's fund (seed/staff.sql),
-- takes 1 per cent from the member and 1 per cent from the school of the pay that counts for the
-- leaving indemnity (TFR), and the extra the member chose on the same pay. That pay is the fixed
-- and continuing pay with its 13th month (c.c. art. 2120, which the TFR of the public employees
-- follows, DPCM 20 dicembre 1999): salary and IIS, their maternity-substitution items, the strike
-- deductions that take back days not paid, and the 13th month of salary and IIS. Whether the
-- other items (ad personam, extra hours, IVC) enter it is not established here: none. The fund's
-- types belong to the one seeded fund, so that only its members' pay carries them (the fund
-- decides from the membership whether they are due; a member of another fund needs the
-- office's own types). Older archives get both from etc/zun/Tarnix/2026_AGG_20.ufp.
UPDATE TRICE_RITCONTRERA SET IFPCID = 1 WHERE IRICEID IN (14, 15, 16);
INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM)
SELECT 600000 + (CORM.ICORMID - 100100) * 100 + (CASE TNO.ITNOID WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 2 END) * 20 + RICE.IRICEID,
  56, CORM.ICOTID, RICE.IRICEID, TNO.ITNOID, CORM.ICOMRID, 100, CASE RICE.IRICEID WHEN 14 THEN 100 ELSE 0 END
FROM TCORM_TIPOCOMPRIGHE CORM
  CROSS JOIN TRICE_RITCONTRERA RICE
  CROSS JOIN TTNO_POSGIURIDICHE TNO
WHERE CORM.ICOTID IN (10001, 10003) AND CORM.ICOMRID IN (10001, 10002, 10021, 10034, 10020, 10022, 10011, 10012)
  AND RICE.IRICEID IN (14, 15) AND TNO.ITNOID IN (1, 2, 8);

-- The monthly salary of teachers (10004) and of ATA staff (10006): the types the variations
-- created from the service records take when the office creates them for one staff kind
-- (qualifications of kind 1 and 2). They pay the same salary as type 10001, so they carry its
-- items and its withholding grid (ids: those of 10001 plus 300 and 500 for the items, plus 30000
-- and 50000 for the grid).
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10004, 4, 'Stipendio docenti', 'Stip. docenti', 10001, 1, 0, 56);
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10006, 6, 'Stipendio ATA', 'Stip. ATA', 10001, 1, 0, 56);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5614, 10004, 56, 1);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5616, 10006, 56, 1);
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE)
SELECT CORM.ICORMID + CASE T.ICOTID WHEN 10004 THEN 300 ELSE 500 END, T.ICOTID, CORM.ICOMRID, CORM.ICORMORDINE
FROM TCORM_TIPOCOMPRIGHE CORM
  CROSS JOIN (SELECT ICOTID FROM TCOT_TIPOCOMP WHERE ICOTID IN (10004, 10006)) T
WHERE CORM.ICOTID = 10001;
INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM)
SELECT COGR.ICOGRID + CASE T.ICOTID WHEN 10004 THEN 30000 ELSE 50000 END, COGR.IANFID, T.ICOTID, COGR.IRICEID,
  COGR.ITNOID, COGR.ICOMRID, COGR.FCOGRPERCIMPDIP, COGR.FCOGRPERCIMPAMM
FROM TCOGR_GRIGLIARIT COGR
  CROSS JOIN (SELECT ICOTID FROM TCOT_TIPOCOMP WHERE ICOTID IN (10004, 10006)) T
WHERE COGR.ICOTID = 10001 AND COGR.IANFID = 56;
