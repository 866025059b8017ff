-- Absences and extra hours of the school's basic pay: how each absence type lowers the salary rows
-- and the withholding taxables, the paid and unpaid absences of the school agreement, and the
-- calculation parameters of the extra-hours items 10004 and 10025.

-- ---------------------------------------------------------------------------------------------
-- Extra hours (parameter sets of the items, one per item; ids = the item's id).
--
-- 10004 "Ore eccedenti": the weekly hours beyond the 18-hour chair of a secondary teacher, given
--   for the whole school year (classi collaterali, cattedre oltre le 18 ore). Each weekly hour is
--   paid every month at 1/18 of the teacher's own fundamental pay ("trattamento economico
--   fondamentale in godimento"), which is 1/78 of the monthly salary for each hour actually
--   taught (18 hours x 52 weeks / 12 months = 78); the pay counts in the 13th month in
--   proportion to the appointment and is reduced or suspended with the salary.
--   D.P.R. 31 maggio 1974 n. 417, art. 88 c. 4; D.P.R. 10 aprile 1987 n. 209, art. 6 c. 2;
--   D.P.R. 23 agosto 1988 n. 399, art. 3 c. 10 (as summed up by SNALS Verona, "Ore eccedenti
--   l'orario di cattedra", and Notizie della Scuola, "Ore eccedenti", rassegna tematica 2024).
--   Fraction 1/18 of the month's salary per weekly hour, with the IIS, not on the initial salary,
--   counted in the 13th month.
-- 10025 "Ore di sostituzione": the hours given in place of absent colleagues, paid by the hour at
--   1/78 of the initial monthly pay of the level, IIS included (D.P.R. 209/1987, art. 6 c. 1),
--   increased by 20 per cent (D.P.R. 399/1988, art. 3 c. 10): 1/65 of the initial salary for
--   the teachers of secondary schools (La Tecnica della Scuola, "Ore aggiuntive di insegnamento e
--   ore eccedenti", 25 settembre 2025; SNALS Torino on the CCNL 2019-2021). The fraction is that
--   of secondary teachers: primary (1/87) and infant-school teachers (1/90) are paid another
--   fraction, which one parameter set per item cannot hold. Whether these hours count in the
--   13th month is not established here: left unset.
-- Both items are seeded, so the dialog of additional items does not change them (ILOCKED 1);
-- their fraction stays editable.
INSERT INTO TOEPA_PARAMOREECC (IOEPAID, ICOMRID, IOEPATIPO, IOEPANUM, IOEPADEN, FOEPAMAGG, LOEPAINIZIALE, LOEPACOMPRENDIIIS, LOEPACHIUSURA, ILOCKED) VALUES (10004, 10004, 1, 1, 18, 1, 0, 1, 1, 1);
INSERT INTO TOEPA_PARAMOREECC (IOEPAID, ICOMRID, IOEPATIPO, IOEPANUM, IOEPADEN, FOEPAMAGG, LOEPAINIZIALE, LOEPACOMPRENDIIIS, LOEPACHIUSURA, ILOCKED) VALUES (10025, 10025, 1, 1, 78, 1.2, 1, 1, NULL, 1);

-- ---------------------------------------------------------------------------------------------
-- How an absence lowers the taxable of each withholding (100 = the taxable follows the pay
-- actually due, 0 or no row = the taxable stays whole). Ids: absence type x 100 + withholding.
--   IRAP (1, employer): levied on the pay paid out ("retribuzioni erogate", D.Lgs. 15 dicembre
--     1997 n. 446, art. 10-bis c. 1).
--   INPS (3; the part-time code 13 reads the same row): the contribution base is the pay of
--     the period (L. 30 aprile 1969 n. 153, art. 12, as replaced by D.Lgs. 2 settembre 1997
--     n. 314, art. 6).
--   State pension (2), Opera di previdenza (5), Fondo credito (6): for the State's employees a
--     period of sickness at reduced pay keeps the contributions on the whole pay they would have
--     had (D.P.R. 10 gennaio 1957 n. 3, art. 68 c. 6, with L. 29 aprile 1976 n. 177, art. 13):
--     neither the pension nor the Fondo credito nor the TFS/TFR contributions are lowered, also
--     for the first ten days of art. 71 of D.L. 112/2008 (INPDAP circ. 28 maggio 2009 n. 13, as
--     reported by Il Sole 24 Ore, 29 maggio 2009).
--     No row for them on the sickness types. An unpaid leave is not counted for pension and
--     social security at all (D.P.R. 3/1957, art. 69; CCNL comparto scuola 29 novembre 2007,
--     art. 18 c. 1; La Tecnica della Scuola, "Quando si può chiedere l'aspettativa"): its taxables
--     are lowered in full.
--   Strike: the days and hours not paid are not pay (L. 12 giugno 1990 n. 146); the strike
--     deductions (10020 by the day, 10022 by the hour) take them off every base they have a share
--     in through their own lines (seed/basic_pay.sql), typed as days in the periods or as an
--     amount alike: a row here for the strike by days would take them off IRAP and INPS twice.
--
-- Absence type 2 carries the reductions that the calculation applies to the deduction of the
-- hourly strikes (item 10022) on the IRAP and INPS lines; minutes written in its column are an
-- hourly strike, as those of type 7.
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (2, 2, 'Sciopero orario: riduzione degli imponibili', 0, 'Sc.rid.', 2);
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM) VALUES (201, 2, 1, 0, 100);
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM) VALUES (203, 2, 3, 100, 100);
-- Sickness at 90 and 50 per cent (CCNL comparto scuola 29 novembre 2007, art. 17 c. 8).
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM)
SELECT TACO.ITACOID * 100 + RICE.IRICEID, TACO.ITACOID, RICE.IRICEID, CASE RICE.IRICEID WHEN 1 THEN 0 ELSE 100 END, 100
FROM TTACO_TIPOASSENZE TACO CROSS JOIN TRICE_RITCONTRERA RICE
WHERE TACO.ITACOID IN (902, 903) AND RICE.IRICEID IN (1, 3);
-- Unpaid leave for family or personal reasons (type 904).
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM)
SELECT 90400 + RICE.IRICEID, 904, RICE.IRICEID, CASE RICE.IRICEID WHEN 1 THEN 0 ELSE 100 END,
  CASE RICE.IRICEID WHEN 6 THEN 0 ELSE 100 END
FROM TRICE_RITCONTRERA RICE
WHERE RICE.IRICEID IN (1, 2, 3, 5, 6);

-- ---------------------------------------------------------------------------------------------
-- The first ten days of each sickness (D.L. 25 giugno 2008 n. 112, art. 71 c. 1, L. 6 agosto
-- 2008 n. 133): only the fundamental pay is due, without the fixed and continuous allowances
-- and the accessory pay. For school staff the Ministry of Economy and Finance's notice of
-- 30 July 2008 to the payroll offices names what is cut: the teachers' professional pay (RPD),
-- the ATA staff's individual accessory pay (CIA), both on item 10070, and the DSGA's management
-- allowance (not a basic-pay item here), in thirtieths (as reported by Scuola Informa, 29 settembre
-- 2021, and Orizzonte Scuola). So the type lowers item 10070 to 0 for
-- its days and leaves every other salary row alone (ids 906000 + item - 10000). Its taxables:
-- IRAP and INPS follow the pay; pension, TFS and Fondo credito stay whole (INPDAP circ. 13/2009).
-- A day of the first ten of a longer sickness at reduced pay is entered on this type only.
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (906, 906, 'Malattia: primi dieci giorni (art. 71 D.L. 112/2008)', 0, 'Mal.10', NULL);
INSERT INTO TTACOCOMR (ITACOCOMRID, ITACOID, ICOMRID, LTACOCOMRAPPLICATA)
SELECT 906000 + COMR.ICOMRID - 10000, 906, COMR.ICOMRID, CASE COMR.ICOMRID WHEN 10070 THEN 1 ELSE 0 END
FROM TCOMR_RIGHECOMP COMR
WHERE COMR.ICOMRGRUPPO = 1 AND COMR.ICOMRID BETWEEN 10001 AND 11999 AND COMR.ICOMRID NOT IN (10020, 10022);
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM) VALUES (90601, 906, 1, 0, 100);
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM) VALUES (90603, 906, 3, 100, 100);

-- ---------------------------------------------------------------------------------------------
-- Paid and unpaid permits of the school agreement (CCNL comparto scuola 29 novembre 2007).
--   907: the permits paid in full: 8 days a year for competitions and exams, 3 days for each
--     bereavement, 3 days a year for personal or family reasons (tenured staff, art. 15 c. 1-2),
--     15 consecutive days for marriage (art. 15 c. 3; fixed-term staff too, art. 19 c. 12). They
--     do not reduce the holidays nor the seniority: pay, 13th month and holidays unchanged, so no
--     reduction row (type of calculation 2).
--   908: the permits of the fixed-term staff for exams and personal or family reasons, up to 6
--     days a year without pay (art. 19 c. 7): paid at 0 per cent on the salary rows, and, with
--     no rule keeping their contributions, taxables lowered as for an unpaid leave.
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (907, 907, 'Permesso retribuito (concorsi, lutto, motivi personali, matrimonio)', 100, 'Perm.', 2);
INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, STACOSIGLA, ITACOTIPOCALCOLO) VALUES (908, 908, 'Permesso non retribuito (personale a tempo determinato)', 0, 'Perm.NR', NULL);
INSERT INTO TTACOCOMR (ITACOCOMRID, ITACOID, ICOMRID, LTACOCOMRAPPLICATA)
SELECT 90800 + CASE COMR.ICOMRID WHEN 10001 THEN 1 WHEN 10002 THEN 2 WHEN 10003 THEN 3 ELSE 4 END, 908, COMR.ICOMRID, 1
FROM TCOMR_RIGHECOMP COMR
WHERE COMR.ICOMRID IN (10001, 10002, 10003, 10071);
INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, FTACORICEDECIMPAMM)
SELECT 90800 + RICE.IRICEID, 908, RICE.IRICEID, CASE RICE.IRICEID WHEN 1 THEN 0 ELSE 100 END,
  CASE RICE.IRICEID WHEN 6 THEN 0 ELSE 100 END
FROM TRICE_RITCONTRERA RICE
WHERE RICE.IRICEID IN (1, 2, 3, 5, 6);
