-- Reference rows of the yearly tables kept by the office: the regional IRPEF
-- surcharge brackets whose law is established here, and the per-diem
-- exemptions of missions. Ids below 1000000.
--
-- Regional surcharge brackets (TADRE_ADDREGIONI, table 1; TADRT_ADDREGTAB kind
-- 1 = "A scaglioni", the rate applies bracket by bracket). A lower bound is
-- stored one cent above the previous upper bound; an upper bound of 0 leaves
-- the last bracket open.
--
-- Emilia-Romagna (IREPAID 6): legge regionale 31 marzo 2025, n. 1, art. 2
-- (published in Gazzetta Ufficiale n. 91 of 18 April 2025), base rate 1,23 %
-- plus, for 2025, 0,10 / 0,70 / 1,70 / 2,10 points on the brackets up to
-- 15.000, 28.000, 50.000 euro and beyond: 1,33 / 1,93 / 2,93 / 3,33 %; for 2026
-- 0,10 / 0,70 / 1,55 / 2,10 points: 1,33 / 1,93 / 2,78 / 3,33 %.
--
-- Single rate of 1,23 % (the base rate of D.Lgs. 6 maggio 2011, n. 68, art. 6,
-- on the whole income: one open bracket, kind 0) for Basilicata (IREPAID 2),
-- Sardegna (15), Sicilia (16) and Veneto (21), 2024 and 2025: "in Veneto,
-- Sardegna, Sicilia e Basilicata c'e' l'aliquota unica all'1,23%" (Il
-- Messaggero, 15 gennaio 2024, on the 2024 surcharges); for 2025 the same four
-- apply a single rate and the surcharge on 35.000 euro is 431 euro, that is
-- 1,23 % (Open, 8 settembre 2025, from Il Sole 24 Ore). Veneto 2026: the region
-- ran on a provisional budget with no law on the surcharge by 31 December
-- 2025, and "l'addizionale Irpef e l'Irap resteranno invariate" (the budget
-- councillor, Telenordest, 5 gennaio 2026,
-- https://telenordest.medianordest.it/39867/venezia-giacinti-bilancio-entro-aprile-tasse-invariate);
-- legge 30 dicembre 2025, n. 199 keeps the previous year's rates of a region
-- that does not change them. Not held: Veneto's 0,9 % for disabled taxpayers
-- or those with a disabled dependant, income up to 50.000 euro (L.R. n.
-- 19/2005 as amended by L.R. n. 30/2022, Confcooperative Veneto on 2023), and
-- Sardegna's 200 euro deduction for each dependent minor child up to 55.000
-- euro of income (Agenzia Nova, 31 gennaio 2022, on 2022).
--
-- Where a region's rate goes with an exemption threshold, a credit or a
-- deduction the brackets cannot hold, the rows are seeded only when the rates
-- are right for incomes above it, and the comment beside them says what is
-- not held; otherwise the region is left out and the office enters it in
-- "Scaglioni addizionali regionali". Kind 0 with more than one bracket is a
-- rate on the whole income chosen by the bracket the income falls in.
--
-- 2026 of every other region: regional_surcharge_2026.sql, from the Finance
-- Department's list, with the thresholds and deductions its tables now hold.
--
-- Every region has its 2026 rows (here or in regional_surcharge_2026.sql).
-- Left out in 2024 and 2025, the office entering them in "Scaglioni
-- addizionali regionali" (the figures below are what was found, not seeded):
-- - Lombardia: 1,23 / 1,58 / 1,72 % up to 15.000, 28.000, 50.000 euro agree
--   with the 2025 amounts of the UIL study of 7 July 2025 (Milano: 263 euro on
--   20.000, no municipal surcharge there; 916 euro on 40.000, 320 of them
--   municipal; Teleborsa and La Discussione, July 2025), but no source names
--   these rates or the one above 50.000 euro.
-- - Lazio, Liguria, Umbria: the increase over the lower brackets
--   does not apply to incomes up to 28.000 euro (Lazio also grants a 60 euro
--   deduction up to 35.000 euro; Umbria, L.R. 11 aprile 2025, n. 2, 1,73 /
--   3,02 / 3,12 / 3,33 %, a 150 euro deduction from 28.001 to 50.000 euro);
--   no source gives those years' brackets whole.
-- - Provincia autonoma di Bolzano: a 430,50 euro deduction for every taxpayer
--   (1,23 % up to 50.000 euro, 1,73 % beyond, 2024: post.elas.it), found
--   when these tables held no deduction and not re-read for the deduction's
--   income limits, so not seeded. Trento (an
--   exemption up to 30.000 euro in 2024 with family deductions) and Valle
--   d'Aosta (an exemption): no source gives those years' rates.
-- - Campania, Marche, Puglia, and Calabria 2024: no source naming those
--   years' rates was found here. Puglia's own page (regione.puglia.it,
--   "Aliquote IRPEF") gives 1,33 / 1,43 / 1,63 / 1,85 % from 2022 (L.R. 28
--   marzo 2022, n. 8) without saying which later years keep them.
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (1, 56, 6, 1, 0);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (2, 57, 6, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (1, 56, 6, 1, 0, 15000, 1.33);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (2, 56, 6, 2, 15000.01, 28000, 1.93);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (3, 56, 6, 3, 28000.01, 50000, 2.93);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (4, 56, 6, 4, 50000.01, 0, 3.33);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (5, 57, 6, 1, 0, 15000, 1.33);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (6, 57, 6, 2, 15000.01, 28000, 1.93);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (7, 57, 6, 3, 28000.01, 50000, 2.78);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (8, 57, 6, 4, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (3, 55, 2, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (9, 55, 2, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (4, 55, 15, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (10, 55, 15, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (5, 55, 16, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (11, 55, 16, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (6, 55, 21, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (12, 55, 21, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (7, 56, 2, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (13, 56, 2, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (8, 56, 15, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (14, 56, 15, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (9, 56, 16, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (15, 56, 16, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (10, 56, 21, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (16, 56, 21, 1, 0, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (25, 57, 21, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (63, 57, 21, 1, 0, 0, 1.23);

-- Emilia-Romagna 2024 (IREPAID 6): 1,33 / 1,93 / 2,03 / 2,27 % up to 15.000,
-- 28.000, 50.000 euro and beyond ("L'addizionale regionale Irpef 2024 per
-- l'Emilia-Romagna", Confartigianato Bologna Metropolitana, 8 May 2024,
-- https://www.assimprese.bo.it/addizionale-regionale-irpef-emilia-romagna-fisco-anno-2024-confartigianato-bologna-metropolitana/,
-- from the Finance Department's table).
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (11, 55, 6, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (17, 55, 6, 1, 0, 15000, 1.33);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (18, 55, 6, 2, 15000.01, 28000, 1.93);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (19, 55, 6, 3, 28000.01, 50000, 2.03);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (20, 55, 6, 4, 50000.01, 0, 2.27);

-- Abruzzo (IREPAID 1). 2024: one rate on the whole income, 1,23 % plus the
-- 0,50 points "applicata indistintamente" that the 2025 law replaces: 1,73 %
-- (the law below, art. 1, c. 2; "prima di questi ritocchi, in Abruzzo
-- l'aliquota unica era di 1,73", CertaStampa, April 2025,
-- https://www.certastampa.it/cronaca/70607-video-ecco-le-aliquote-definitive-approvate-dal-consiglio-regionale-con-la-minoranza-assente-durante-l-assalto-il-73-degli-abruzzesi-paghera-meno.html).
-- 2025: legge regionale published in Gazzetta Ufficiale n. 87 of 2025 (notice
-- 25A02228,
-- http://gazzettaufficiale.biz/atti/2025/20250087/25A02228.htm), art. 1,
-- replacing art. 1, c. 8 of L.R. 12 dicembre 2006, n. 44 "a decorrere
-- dall'anno di imposta 2025": 0,44 / 1,64 / 2,10 points on the brackets up to
-- 28.000, 50.000 euro and beyond, 1,67 / 2,87 / 3,33 %. The 2025 amounts of the
-- Il Sole 24 Ore simulation (ilsussidiario.net, 9 September 2025,
-- https://www.ilsussidiario.net/news/addizionale-irpef-regionale-dove-si-paga-di-piu-e-dove-di-meno-classifica/2878841/)
-- agree: 242 euro on 14.500, 418 on 25.000, 669 on 35.000, 1.708 on 68.300,
-- so no deduction applies at those incomes. 2026 the same: the law has no end
-- year, and the regional budget of 30 December 2025 keeps 1,67 / 2,87 / 3,33 %
-- (CertaStampa, 1 gennaio 2026,
-- https://www.certastampa.it/politica/77414-da-oggi-aumenta-l-irpef-in-abruzzo-per-coprire-i-debiti-della-sanita.html).
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (12, 55, 1, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (21, 55, 1, 1, 0, 0, 1.73);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (13, 56, 1, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (22, 56, 1, 1, 0, 28000, 1.67);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (23, 56, 1, 2, 28000.01, 50000, 2.87);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (24, 56, 1, 3, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (22, 57, 1, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (52, 57, 1, 1, 0, 28000, 1.67);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (53, 57, 1, 2, 28000.01, 50000, 2.87);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (54, 57, 1, 3, 50000.01, 0, 3.33);

-- Calabria 2025 (IREPAID 4): one rate of 1,73 % on the whole income ("esiste
-- un'unica aliquota all'1,73%", CISL Calabria, Il Dispaccio, 29 luglio 2025,
-- https://ildispaccio.it/calabria/2025/07/29/lavia-cisl-avviare-profonda-riforma-della-tassazione-locale/);
-- the Il Sole 24 Ore simulation of 2025 cited for Abruzzo gives 251 euro on
-- 14.500, 433 on 25.000, 606 on 35.000 and 1.182 on 68.300: 1,73 % of each.
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (14, 56, 4, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (25, 56, 4, 1, 0, 0, 1.73);

-- Friuli Venezia Giulia 2024 (IREPAID 7): L.R. 25 luglio 2012, n. 14, art. 1,
-- c. 5, kept since: 0,70 % for taxpayers whose taxable income is not above
-- 15.000 euro, 1,23 % for the others, each on the whole income (Regione
-- Friuli Venezia Giulia, "Aliquote applicate in Friuli Venezia Giulia",
-- http://www.regione.fvg.it/rafvg/cms/RAFVG/GEN/tributi/FOGLIA8/; the 1,23 %
-- "non si applica, però, per i redditi fino a 15mila euro in Friuli Venezia
-- Giulia", Il Messaggero, 15 gennaio 2024). Kind 0: the bracket the income
-- falls in gives the rate of the whole income. 2025 keeps the same rates: on
-- 35.000 euro the special-statute regions other than Bolzano ask 431 euro, the
-- base rate (Open, 8 settembre 2025, from Il Sole 24 Ore), and the reduced rate
-- up to 15.000 euro is still the regional law's, unamended.
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (15, 55, 7, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (26, 55, 7, 1, 0, 15000, 0.7);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (27, 55, 7, 2, 15000.01, 0, 1.23);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (26, 56, 7, 0, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (64, 56, 7, 1, 0, 15000, 0.7);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (65, 56, 7, 2, 15000.01, 0, 1.23);

-- Molise 2024 and 2025 (IREPAID 12): 0,50 / 0,70 / 2,10 / 2,10 points over the
-- base rate up to 15.000, 28.000, 50.000 euro and beyond, 1,73 / 1,93 / 3,33 /
-- 3,33 %, amending L.R. 25 luglio 2013, n. 9 by the regional law of 15
-- December 2023, which the Council of Ministers did not challenge (Il Giornale
-- del Molise, 1 febbraio 2024,
-- https://www.ilgiornaledelmolise.it/2024/02/01/irpef-al-33-sopra-i-28mila-euro-via-libera-dal-consiglio-dei-ministri/;
-- the regional government's bill, Termolionline, October 2023,
-- https://www.termolionline.it/news/politica/1132060/aumento-delladdizionale-irpef-le-aliquote-stabilite-dalla-giunta-regionale;
-- "3,33% per i redditi superiori a 28.000 euro" in 2025, BusinessOnline,
-- https://www.businessonline.it/news/come-cambia-lo-stipendio-lordo-e-netto-di-chi-vive-in-molise-in-base-alladdizionale-irpef-2024-aggiornata_n73588.html).
-- The UIL study of July 2025 gives 356 euro on 20.000 and 910 on 40.000
-- (MoliseNews24, July 2025,
-- https://www.molisenews24.it/addizionali-irpef-in-molise-e-tra-le-piu-alte-ditalia-123656.html):
-- these brackets exactly.
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (16, 56, 12, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (28, 56, 12, 1, 0, 15000, 1.73);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (29, 56, 12, 2, 15000.01, 28000, 1.93);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (30, 56, 12, 3, 28000.01, 50000, 3.33);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (31, 56, 12, 4, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (23, 55, 12, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (55, 55, 12, 1, 0, 15000, 1.73);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (56, 55, 12, 2, 15000.01, 28000, 1.93);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (57, 55, 12, 3, 28000.01, 50000, 3.33);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (58, 55, 12, 4, 50000.01, 0, 3.33);

-- Piemonte (IREPAID 13). 2024: 1,62 / 2,13 / 2,75 / 3,33 % up to 15.000,
-- 28.000, 50.000 euro and beyond (PMI.it, "Addizionali IRPEF 2024 Piemonte",
-- https://pmi.it/card/addizionali-irpef-regionali-per-ogni-scaglione-di-reddito/doc/15);
-- 2025 the same: "la nostra maggioranza in sei anni non ha mai ritoccato
-- alcuna aliquota" (the President, August 2025,
-- https://mahalsa.it/il-piemonte-vara-laumento-dellirpef-fino-al-26-per-compensare-minori-entrate/amp)
-- and 2,13 / 2,75 % the rates in force in July 2025 (Radio PNR, 14 luglio
-- 2025, https://www.radiopnr.it/notizia?id=23509). 2026: legge regionale 6
-- agosto 2025, n. 16 raises the second and third brackets by 0,55 and 0,56
-- points for 2026 and 2027: 1,62 / 2,68 / 3,31 / 3,33 % (Lavoro
-- Facile, https://www.lavorofacile.it/news/piemonte--novita-per-l-addizionale-regionale;
-- "Adeguamento addizionale regionale Piemonte", UICV,
-- http://uivco.vb.it/blog/fisco-e-agevolazioni-5/post/irpef-5959). Not held:
-- the deductions for dependent children (100 euro each with more than three
-- children, 250 euro each disabled child; from 2026 more than two children
-- and 500 euro).
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (17, 55, 13, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (32, 55, 13, 1, 0, 15000, 1.62);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (33, 55, 13, 2, 15000.01, 28000, 2.13);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (34, 55, 13, 3, 28000.01, 50000, 2.75);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (35, 55, 13, 4, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (18, 56, 13, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (36, 56, 13, 1, 0, 15000, 1.62);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (37, 56, 13, 2, 15000.01, 28000, 2.13);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (38, 56, 13, 3, 28000.01, 50000, 2.75);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (39, 56, 13, 4, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (19, 57, 13, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (40, 57, 13, 1, 0, 15000, 1.62);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (41, 57, 13, 2, 15000.01, 28000, 2.68);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (42, 57, 13, 3, 28000.01, 50000, 3.31);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (43, 57, 13, 4, 50000.01, 0, 3.33);

-- Toscana (IREPAID 17), 2024 and 2025: L.R. n. 48/2023 raises the brackets
-- above 28.000 euro from 2024: 1,42 / 1,43 / 3,32 / 3,33 % up to 15.000,
-- 28.000, 50.000 euro and beyond (La Nazione, 20 dicembre 2023,
-- https://www.lanazione.it/economia/toscana-dal-2024-aumenta-addizionale-regionale-cosa-cambia-n4fs73ix;
-- the law as named in Studio Carrara's note of May 2024 on the Finance
-- Department's 2024 rates, https://studio-carrara.it/irpef-e-detrazioni/).
-- Kept in 2025: "il rincaro quindi resta" (Il Reporter, January 2025), and
-- the 2025 UIL amounts of 284 euro on 20.000 and 797 on 40.000 (La Nazione,
-- 7 luglio 2025, https://www.lanazione.it/economia/addizionali-irpef-toscana-j0xsq37p)
-- are these brackets. 2026 the same, frozen to 2028 by the regional budget:
-- "confermata l'addizionale Irpef più salata per i redditi alti: 3,32% da
-- 28.000 a 50.000 euro annui e 3,33% oltre i 50.000 euro" (Il Reporter, 17
-- dicembre 2025, https://ilreporter.it/sezioni/cronaca-e-politica/manovra-bilancio-legge-regione-toscana-2026/;
-- 1,42 and 1,43 % below, Il Tirreno, 17 dicembre 2025).
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (20, 55, 17, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (44, 55, 17, 1, 0, 15000, 1.42);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (45, 55, 17, 2, 15000.01, 28000, 1.43);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (46, 55, 17, 3, 28000.01, 50000, 3.32);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (47, 55, 17, 4, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (21, 56, 17, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (48, 56, 17, 1, 0, 15000, 1.42);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (49, 56, 17, 2, 15000.01, 28000, 1.43);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (50, 56, 17, 3, 28000.01, 50000, 3.32);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (51, 56, 17, 4, 50000.01, 0, 3.33);
INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (24, 57, 17, 1, 0);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (59, 57, 17, 1, 0, 15000, 1.42);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (60, 57, 17, 2, 15000.01, 28000, 1.43);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (61, 57, 17, 3, 28000.01, 50000, 3.32);
INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (62, 57, 17, 4, 50000.01, 0, 3.33);

-- Per-diem exemptions of missions (TMQRI_QUOTERIDUZIONI), TUIR (D.P.R. 22
-- dicembre 1986, n. 917) art. 51, comma 5: a per-diem is not taxed up to 46,48
-- euro a day in Italy and 77,47 euro abroad; the limit is reduced by a third
-- when lodging or meals are refunded or given free, by two thirds when both
-- are refunded. The fractions below are the reduction of the exempt quota
-- abroad: free lodging 1/3, lodging refund 1/3, free board and lodging 2/3.
-- The per-diem reductions, the ship travel line, the managers' reductions and
-- "Diaria per Italia ridotta al" have no source here and are left empty.
INSERT INTO TMQRI_QUOTERIDUZIONI (IMQRIID, FMQRIESENTEITALIA, FMQRIESENTEESTERO, IMQRIESEALLGRANUM, IMQRIESEALLGRADEN, IMQRIESEALLRIMNUM, IMQRIESEALLRIMDEN, IMQRIESEVAGRANUM, IMQRIESEVAGRADEN) VALUES (1, 46.48, 77.47, 1, 3, 1, 3, 2, 3);