-- The demo school's other kinds of pay, so that each can be tried on it: an outside expert paid
-- once as a self-employed worker, a teacher enrolled in the school staff's pension fund (from August), a teacher
-- serving on a State-exam commission (the extra teaching hours are May's, see entry.sql). Names, codes and amounts are made up
-- (DEMONSTRATION FIGURES); the rates they are paid at are the seeded ones. Ids from 1950000, far
-- from the ids the office's next rows get, but the person's, which follow the demo's people.

-- An outside expert (self-employed, legal position 10, category "Altri emolumenti"), taken on for
-- a course in June 2025 and paid once under the type "Compensi a esperti esterni": a fee of
-- 40 hours at 41.32, 1,652.80 (demonstration figure), withheld on account at 20 % (D.P.R. 29
-- settembre 1973 n. 600, art. 25: fees for self-employment), the rate of his payroll record.
-- The type's grid gives a self-employed worker IRPEF alone: no IRAP, no contribution (he pays his
-- own fund). The payslip asks every payroll record for a qualification: his is the one of the
-- course he teaches, as the collaborators' (payrun.sql). The fee is booked on the account of
-- outside experts, as the type books it.
INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, SANACODFISCALE, DANANASCITA, ISEXID, ISRPCID_NAS) VALUES (1000030, 'MORANDI', 'GIACOMO', 'MRNGCM71E20A944M', '1971-05-20', 1, 1);
INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE, DSTART) VALUES (1000030, 1000030, 3, '0000000031', '2025-06-01');
INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, ITNOID, IQARID, IANAID) VALUES (1000030, 1000030, 1000000, 10, NULL, 1000030);
INSERT INTO TAPER_PERSONALE (IAPERID, IANAPERID, IANSID, ISTABVEGAID, ISTABPERID) VALUES (1000030, 1000030, 55, 1, 1);
INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID, SABTINDIRIZZO, SABTCAP) VALUES (1000030, 1000030, 2, 1, 'Via del Pratello 40', '40122');
INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, IQARID, IACOMOREPREVISTE, DACOMINIRAPP, DACOMFINERAPP, IREPAID, IACOMTABIRPEFREG, IMPGID, SACOMSTATO, SACOMCININT, SACOMCIN, ISPRID, SACOMNUMCC, SACOMIBAN, LACOMBANESTERA, IACOMRIRPID, IDCTID, ISEXID, IDWGID,
  FACOMALIQUOTAMAX, FACOMIRAP, FACOMINPS, FACOMINAIL, IACOMSOGGENPALS, FACOMIMPINPSALTRI, IACOMSCAINPDAP)
  VALUES (1000030, 1000030, 56, 1, 5, 10, 4, NULL, '2025-06-03', '2025-06-27', 6, 1, 3, 'IT', '67', 'B', 1000002, '000000345489', 'IT67B0699812900000000345489', 0, 3, NULL, 1, 1000000,
  20, 0, 0, 0, 0, 0, 0);
INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMPRE96, LVARMMODMANUALE, LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO, IVPROID, ICNTID, ISCNTID) VALUES (1950000, 1000030, 56, 6, 103, 4, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1000200, 1000201, 1000203);
INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, LVACRORARIO, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE, FVACRIMPORTOORARIO, FVACRLORDO, FVACRLORDOINTERO, FVACRIMPONIBILE) VALUES (1950000, 1950000, 53, 53, 0, 1, 0, 0, 0, 1652.80, 1652.80, 1652.80);

-- GUALANDI ELENA, tenured teacher, joined Espero (the fund seeded with its rates, seed/staff.sql)
-- on 12 May 2025: her contributions start on the first day of the third month after, 1 August
-- 2025, and her August salary is the first to carry them with the one-off fee.
INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, DAFPADESIONE, DAFPINIZIORAPP, FAFPPERCVAR, LAFPUNATANTUM) VALUES (1950000, 1000002, 1, '2025-05-12', '2009-09-01', 0, 0);

-- A State-exam commission of 2024/2025 at a secondary school of the city (a made-up school, code
-- and number) and RINALDI PAOLO, a tenured secondary teacher, on it as external commissioner for
-- its two classes and all its 22 days (16 June to 7 July 2025), reached within 30 minutes. His
-- variation of July holds what the exam dialog writes from the seeded table of 2025 (the exam
-- table's figures are the decree's, seed/missions_exams.sql): the external commissioner's 911.00
-- for two classes (item 58) and the travel of band 1, 171.00 (item 60), all exempt as it stays
-- below the daily exempt quota of missions (46.48 x 22 days); the other items of the type 0.
-- The dialog writes each row as it is posted; the variation is left as a dialog closed with
-- "Annulla" leaves it, not prepared and with no totals yet: its first calculation (a statement
-- of the unregistered variations, or the payslip run) writes its lines and totals, gross
-- 1,082.00 and net 708.97.
INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DCMMINIZIOPAG, DCMMFINEPAG, DSTART, DEND, IDWGID) VALUES (1950000, 'Liceo scientifico "Porta Galliera"', 'II', 'BOPS0PG00X', '2025-06-16', '2025-07-07', '2024-09-01', '2025-08-31', 1000000);
INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMPRE96, LVARMMODMANUALE, LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO, IVPROID, ICNTID, ISCNTID) VALUES (1950001, 1000003, 56, 7, 105, 7, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1000200, 1000200, 1000200);
INSERT INTO TVAES_VARESAMI (IVAESID, IVARMID, ICMMID, LVAESPRESIDENTE, LVAESSOSPRES, IVAESCLASSI, IVAESDURATA, IVAESDURATATOT, IVAESESAMINATI, IVAESTOTALECAND, IVAESTIPOTRASFERTA, IVAESTIPOCOMM) VALUES (1950000, 1950001, 1950000, 3, 0, 2, 22, 22, 0, 0, 1, 0);
INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, LVACRORARIO, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE, FVACRIMPORTOORARIO, FVACRLORDO, FVACRLORDOINTERO, FVACRIMPONIBILE)
SELECT 1950001 + CORM.ICORMORDINE, 1950001, CORM.ICOMRID, COMR.ICOMRUSERCODE, 0, COMR.LCOMRASSOGGETTATO, 0, 0, 0,
  CASE CORM.ICOMRID WHEN 58 THEN 911 WHEN 60 THEN 171 ELSE 0 END, CASE CORM.ICOMRID WHEN 58 THEN 911 WHEN 60 THEN 171 ELSE 0 END,
  CASE CORM.ICOMRID WHEN 58 THEN 911 ELSE 0 END
FROM TCORM_TIPOCOMPRIGHE CORM JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = CORM.ICOMRID
WHERE CORM.ICOTID = 105;

EXECUTE PROCEDURE PYALLINEAGENID;
EXECUTE PROCEDURE PYSETGENID('GANACAG_3', 31);

-- An outside-system file of accessory pay ("Accessori fuori sistema"), new (not exported yet),
-- declaring the school fund of March of the two ATA members (payrun.sql) as the office's file
-- builds it from their March run: the pension taxable from the employer side, the Fondo credito
-- and IRPEF taxables from the employee side, liquidation and competence March 2025, NoiPA type
-- "999". Tenured ATA staff at the rates of 2025 (seed/accessory.sql): pension 8.80 % employee and
-- 24.20 % employer, Fondo credito 0.35 %, IRAP 8.50 %, IRPEF at their highest rate 23 %.
-- CRISTIANI 800.00: pension 70.40 and 193.60, Fondo credito 2.80, IRAP 68.00, IRPEF on
-- 800.00 - 70.40 - 2.80 = 726.80 at 23 % = 167.164 -> 167.16.
-- FABBRI 450.00: pension 39.60 and 108.90, Fondo credito 1.575 -> 1.58, IRAP 38.25, IRPEF on
-- 450.00 - 39.60 - 1.58 = 408.82 at 23 % = 94.0286 -> 94.03.
-- The file's ids (1950000) stay out of the generators, as its name says: ACC_FS_<year>_<id less
-- 1000000>_<description>.
INSERT INTO TCFSF_FILE (ICFSFID, SCFSFNOMEFILE, IANFID, ICFSFSTATUS) VALUES (1950000, 'ACC_FS_2025_950000_FIS_marzo', 56, 0);
INSERT INTO TCFSA_ACCESORI (ICFSAID, ICFSFID, IVARMID, SCSFTIIPOCOMPENSO, ICFSAANNOLIQUIDAZ, ICFSAMESELIQUIDAZ, ICFSAANNOCOMPET, ICFSAMESECOMPET,
  FCFSAIMPONPENS, FCFSARITPENS, FCFSACONTRAMMPENS, FCFSAIMPONFONDOC, FCFSARITFONDOC, FCFSAIMPONIRAP, FCFSACONTRAMMIRAP, FCFSAIMPONAC, FCFSAIRPEFAC)
  VALUES (1950000, 1950000, 1900001, '999', 2025, 3, 2025, 3, 800, 70.40, 193.60, 800, 2.80, 800, 68.00, 726.80, 167.16);
INSERT INTO TCFSA_ACCESORI (ICFSAID, ICFSFID, IVARMID, SCSFTIIPOCOMPENSO, ICFSAANNOLIQUIDAZ, ICFSAMESELIQUIDAZ, ICFSAANNOCOMPET, ICFSAMESECOMPET,
  FCFSAIMPONPENS, FCFSARITPENS, FCFSACONTRAMMPENS, FCFSAIMPONFONDOC, FCFSARITFONDOC, FCFSAIMPONIRAP, FCFSACONTRAMMIRAP, FCFSAIMPONAC, FCFSAIRPEFAC)
  VALUES (1950001, 1950000, 1900002, '999', 2025, 3, 2025, 3, 450, 39.60, 108.90, 450, 1.58, 450, 38.25, 408.82, 94.03);
