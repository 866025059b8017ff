-- Contract-renewal arrears paid by the companion program: the items its variations carry and the
-- payment types they take (from 2008: 10005 teachers and 10007 other staff for the arrears of the
-- current year, paid with the month's ordinary pay; 10008 teachers and 10009 other staff for the
-- arrears of previous years, taxed separately).
--
-- Nothing here is an amount: the items are filled by the arrears calculation from the salary tables
-- the office enters. The only figures are the withholding grids' shares, set by the same laws as the
-- basic-pay grid of seed/basic_pay.sql:
--   IRAP (1) employer 100 (D.Lgs. 15 dicembre 1997 n. 446, art. 10-bis c. 1).
--   State pension (2) 100/100 and Fondo credito (6) 100 employee: arrears are pay of the months
--     they belong to and enter the unified taxable base (D.Lgs. 2 settembre 1997 n. 314; L. 8
--     agosto 1995 n. 335, art. 2 c. 9), as in the basic-pay grid.
--   INPS (3 full time, 13 part time) 100/100 on the fixed-term staff and substitutes only (L. 28
--     giugno 2012 n. 92, art. 2 c. 25).
--   Opera di previdenza (5): whether arrears enter the TFS base is not established from the sources
--     consulted, as for the other items of the basic-pay grid: 0.
--   IRPEF: the arrears of the current year by brackets with the month's pay (7, D.P.R. 29 settembre
--     1973 n. 600, art. 23); the arrears of previous years under separate taxation (12, D.P.R. 22
--     dicembre 1986 n. 917, art. 17 c. 1 lett. b), at the average rate of the payroll record.
--
-- Older archives get the same rows from the yearly step etc/zun/Tarnix/2026_AGG_3.ufp.

-- Items of the current year's arrears (family 10001, group 2 of the arrears and adjustments, so that
-- a variation of the family lists them).
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10017, 10001, 2, 0, 0, 'Arr. C.I.A.', 'Arretrati compenso individuale accessorio', 10017, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10019, 10001, 2, 0, 0, 'Arr. R.P.D.', 'Arretrati retribuzione professionale docenti', 10019, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10023, 10001, 2, 0, 0, 'Arr. 13ma', 'Arretrati tredicesima', 10023, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10035, 10001, 2, 0, 0, 'Arr. ferie', 'Arretrati ferie non godute', 10035, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10038, 10001, 2, 0, 0, 'Arr. 13ma ore ecc.', 'Arretrati tredicesima su ore eccedenti', 10038, 1);

-- Items of previous years' arrears (family 10002, group 1: a variation of the family lists every
-- group but the I.I.S. one). The strike of previous years is a negative amount of the pay, not a
-- deduction after tax: it lowers the gross and the taxables.
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10101, 10002, 1, 0, 0, 'Arr. stip. AP', 'Arretrati stipendio anni precedenti', 10101, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10104, 10002, 1, 0, 0, 'Arr. ore ecc. AP', 'Arretrati ore eccedenti anni precedenti', 10104, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10107, 10002, 1, 0, 0, 'Arr. 13ma AP', 'Arretrati tredicesima anni precedenti', 10107, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10110, 10002, 1, 0, 0, 'Arr. 13ma OE AP', 'Arretrati tredicesima su ore eccedenti anni precedenti', 10110, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10111, 10002, 1, 0, 0, 'Arr. C.I.A. AP', 'Arretrati compenso individuale accessorio anni precedenti', 10111, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10112, 10002, 1, 0, 0, 'Arr. R.P.D. AP', 'Arretrati retribuzione professionale docenti anni precedenti', 10112, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10113, 10002, 1, 0, 0, 'Arr. ferie AP', 'Arretrati ferie non godute anni precedenti', 10113, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10116, 10002, 1, 0, 0, 'Una tantum AP', 'Importo una tantum del contratto anni precedenti', 10116, 1);
INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (10200, 10002, 1, 0, 0, 'Sciopero AP', 'Trattenuta per sciopero anni precedenti', 10200, 1);

-- The payment types of 2025 (financial year 56), enabled; a new year copies them with its grids.
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10005, 5, 'Arretrati contrattuali docenti', 'Arr. docenti', 10001, 1, 0, 56);
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10007, 7, 'Arretrati contrattuali ATA', 'Arr. ATA', 10001, 1, 0, 56);
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10008, 8, 'Arretrati anni precedenti docenti (tassazione separata)', 'Arr. AP docenti', 10002, 1, 0, 56);
INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (10009, 9, 'Arretrati anni precedenti ATA (tassazione separata)', 'Arr. AP ATA', 10002, 1, 0, 56);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5615, 10005, 56, 1);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5617, 10007, 56, 1);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5618, 10008, 56, 1);
INSERT INTO TCOAB_ABICOMP (ICOABID, ICOTID, IANFID, LCOABABILITATO) VALUES (5619, 10009, 56, 1);

-- Items of each type, in the order the variation writes them (ids 100000 + type's last two digits
-- x 100 + order).
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE)
SELECT 100000 + MOD(T.ICOTID, 100) * 100 + R.ORDINE, T.ICOTID, CASE WHEN T.ICOSID = 10001 THEN R.C1 ELSE R.C2 END,
  R.ORDINE
FROM TCOT_TIPOCOMP T
  CROSS JOIN (SELECT 1 AS ORDINE, 10007 AS C1, 10101 AS C2 FROM RDB$DATABASE
        UNION ALL SELECT 2, 10010, 10104 FROM RDB$DATABASE
        UNION ALL SELECT 3, 10023, 10107 FROM RDB$DATABASE
        UNION ALL SELECT 4, 10038, 10110 FROM RDB$DATABASE
        UNION ALL SELECT 5, 10035, 10113 FROM RDB$DATABASE
        UNION ALL SELECT 6, 10019, 10112 FROM RDB$DATABASE
        UNION ALL SELECT 7, 10056, 10116 FROM RDB$DATABASE
        UNION ALL SELECT 8, 10017, 10111 FROM RDB$DATABASE
        UNION ALL SELECT 9, 10020, 10200 FROM RDB$DATABASE) R
WHERE T.ICOTID IN (10005, 10007, 10008, 10009);

-- The current year's arrears are paid with the month's pay: the tax-wedge cut of 2025 (L. 30
-- dicembre 2024 n. 207, art. 1 c. 4) is written on them as on the salary (order 10).
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE)
SELECT 100000 + MOD(T.ICOTID, 100) * 100 + 10, T.ICOTID, 10078, 10
FROM TCOT_TIPOCOMP T
WHERE T.ICOTID IN (10005, 10007);

-- The strike of the current year's arrears goes on the strike deduction item 10020, which the
-- engine withholds from the net and takes off the IRPEF taxable by itself: its grid shares are 0, so
-- that the deduction is not added to the contribution bases as if it were pay.
-- Withholding grid of the four types in 2025: one row per item, legal position of the school's
-- employees (1 tenured, 2 fixed-term, 8 temporary substitutes) and code (ids 600000 + (item row -
-- 100100) x 100 + position x 20 + code, above those of the basic-pay types).
INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM)
SELECT 600000 + (CORM.ICORMID - 100100) * 100 + (CASE TNO.ITNOID WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 2 END) * 20 + RICE.IRICEID,
  56, CORM.ICOTID, RICE.IRICEID, TNO.ITNOID, CORM.ICOMRID,
  CASE
    WHEN CORM.ICOMRID = 10020 THEN 0
    WHEN RICE.IRICEID IN (1, 5) THEN 0
    WHEN RICE.IRICEID IN (3, 13) AND TNO.ITNOID = 1 THEN 0
    ELSE 100
  END,
  CASE
    WHEN CORM.ICOMRID = 10020 THEN 0
    WHEN RICE.IRICEID IN (5, 6, 7, 12) THEN 0
    WHEN RICE.IRICEID IN (3, 13) AND TNO.ITNOID = 1 THEN 0
    ELSE 100
  END
FROM TCORM_TIPOCOMPRIGHE CORM
  JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = CORM.ICOTID
  CROSS JOIN TRICE_RITCONTRERA RICE
  CROSS JOIN TTNO_POSGIURIDICHE TNO
WHERE CORM.ICOTID IN (10005, 10007, 10008, 10009) AND TNO.ITNOID IN (1, 2, 8)
  AND RICE.IRICEID IN (1, 2, 3, 5, 6, 13, CASE WHEN COT.ICOSID = 10001 THEN 7 ELSE 12 END);

-- The trattamento integrativo that the month's pay carries (D.L. 5 febbraio 2020 n. 3, art. 1) is
-- written on the current year's arrears as on the salary (order 11). Like the salary type's, the
-- item has no grid rows: it is tax free and bears no contribution.
INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE)
SELECT 100000 + MOD(T.ICOTID, 100) * 100 + 11, T.ICOTID, 10069, 11
FROM TCOT_TIPOCOMP T
WHERE T.ICOTID IN (10005, 10007);
