-- Tables of the sibling school products that this system reads and, in places, extends: people and places, staff services, schools and data owners, school accounting, banks.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- addresses of registry subjects; ILOCID 2 = residence
CREATE TABLE TABT_INDIRIZZI (
  IABTID        INTEGER NOT NULL,
  IANAID        INTEGER,  -- subject
  ILOCID        INTEGER,  -- address kind (2 = residence)
  ISRPCID       INTEGER,  -- place of the address
  SABTINDIRIZZO VARCHAR(255),  -- street address (80)
  SABTCAP       VARCHAR(5),  -- post code of the address
  CONSTRAINT PK_ABT PRIMARY KEY (IABTID)
);
CREATE SEQUENCE TABT_INDIRIZZI START WITH 999999;

-- absences of service records
CREATE TABLE TACR_ASSENZESERVIZIO (
  IACRID   INTEGER NOT NULL,
  IACRRETR INTEGER,  -- pay percentage kept (100 = no reduction)
  ISERID   INTEGER,  -- service record
  ITAGID   INTEGER,  -- absence kind
  DACRDAL  DATE,  -- absence start
  DACRAL   DATE,  -- absence end
  IACRORESCIOPERO INTEGER,  -- hours of an hourly strike (absence kind 27)
  CONSTRAINT PK_ACR PRIMARY KEY (IACRID)
);
CREATE SEQUENCE TACR_ASSENZESERVIZIO START WITH 999999;

-- fiscal registry of the sibling product (empty rows deleted at connection)
CREATE TABLE TAFI_ANAFISCALE (
  IAFIID         INTEGER NOT NULL,
  SAFICODFISCALE VARCHAR(16),  -- fiscal code
  SAFICOGNOME    VARCHAR(100),  -- surname
  SAFINOME       VARCHAR(100),  -- name
  SAFICODFISSOST VARCHAR(16),  -- substitute fiscal code
  SAFIGRUPPOANA  VARCHAR(60),  -- registry group
  CONSTRAINT PK_AFI PRIMARY KEY (IAFIID)
);
CREATE SEQUENCE TAFI_ANAFISCALE START WITH 999999;

-- budget aggregates
CREATE TABLE TAGG_AGGREGATI (
  IAGGID    INTEGER NOT NULL,  -- aggregate id
  IDWGID    INTEGER,  -- school
  SAGGDESCS VARCHAR(20),  -- short text (number or letter prefix)
  SAGGDESCL VARCHAR(255),  -- description
  IFLSID    INTEGER,  -- cash flow
  ITITOID   INTEGER,  -- total kind
  DSTART    DATE,  -- start
  DEND      DATE,  -- end
  DDELETE   DATE,  -- deletion mark
  ILOCKED   INTEGER,  -- locked
  CONSTRAINT PK_AGG PRIMARY KEY (IAGGID)
);
CREATE SEQUENCE TAGG_AGGREGATI START WITH 999999;

-- people registry code record
CREATE TABLE TANACAG (
  IANACAGID   INTEGER NOT NULL,  -- link id (PYSETGETID "TANACAG")
  IANAID      INTEGER NOT NULL,  -- subject
  ICAGID      INTEGER NOT NULL,  -- category
  SANACAGCODE VARCHAR(10),  -- person code (generator GANACAG_3, 10 digits zero-padded)
  DSTART      DATE,  -- start (server date)
  DDELETE     DATE,  -- deletion mark
  CONSTRAINT PK_ANACAG PRIMARY KEY (IANACAGID)
);
CREATE SEQUENCE TANACAG START WITH 999999;

-- staff row of a staff link in an institute
CREATE TABLE TANAPER_PERSONALE (
  IANAPERID          INTEGER NOT NULL,  -- staff row id (PYSETGETID "TANAPER_PERSONALE")
  IANACAGID          INTEGER NOT NULL,  -- staff link
  IDWGID             INTEGER,  -- institute
  SANAPERNSPESAFISSA VARCHAR(60),  -- Partita spesa fissa
  ITNOID             INTEGER,  -- legal position
  IQARID             INTEGER,  -- qualification (QRY_ANAPER_UPD_IQARID)
  IANAID             INTEGER,  -- person of the record
  CONSTRAINT PK_ANAPER PRIMARY KEY (IANAPERID)
);
CREATE SEQUENCE TANAPER_PERSONALE START WITH 999999;

-- people registry subjects (sibling product)
CREATE TABLE TANA_ANAGRAFICHE (
  IANAID         INTEGER NOT NULL,  -- subject id
  SANACOGNOME    VARCHAR(100),  -- surname
  SANANOME       VARCHAR(100),  -- name
  SANACODFISCALE VARCHAR(16),  -- fiscal code
  DANANASCITA    DATE,  -- birth date
  ISEXID         INTEGER,  -- sex (1 man, 2 woman)
  ISRPCID_NAS    INTEGER,  -- place of birth
  CONSTRAINT PK_ANA PRIMARY KEY (IANAID)
);
CREATE SEQUENCE TANA_ANAGRAFICHE START WITH 999999;

-- per-school-year staff row of sibling applications (ZOK, VAH)
CREATE TABLE TAPER_PERSONALE (
  IAPERID     INTEGER NOT NULL,  -- row id
  IANAPERID   INTEGER,  -- staff row
  IANSID      INTEGER,  -- school year
  ISTABVEGAID INTEGER,  -- enabling state for application ZOK
  ISTABPERID  INTEGER,  -- enabling state for application VAH
  CONSTRAINT PK_APER PRIMARY KEY (IAPERID)
);
CREATE SEQUENCE TAPER_PERSONALE START WITH 999999;

-- approvals of budget models (read)
CREATE TABLE TAPR_APPPROGETTI (
  IAPRID        INTEGER NOT NULL,  -- approval id
  IMPRID        INTEGER,  -- model
  ILOCKED       INTEGER,  -- 1 = locked (frozen) approval
  DDELETE       DATE,  -- deletion mark
  ITMOID        INTEGER,  -- kind 1 general, 2 item model
  DSTART        DATE,  -- start date
  BAPRTOTALIXML BLOB SUB_TYPE TEXT,  -- totals XML document
  CONSTRAINT PK_APR PRIMARY KEY (IAPRID)
);
CREATE SEQUENCE TAPR_APPPROGETTI START WITH 999999;

-- banks (ABI); ids <=999999 seeded, >=1000000 office
CREATE TABLE TBAN_BANCHE (
  IBANID    INTEGER NOT NULL,  -- bank id
  ISRPCID   INTEGER,  -- foreign state place (empty for Italian banks)
  ICBAID    INTEGER,  -- bank category
  SBANABI   VARCHAR(10),  -- ABI code, five digits
  SBANDESCS VARCHAR(60) NOT NULL,  -- bank name (required)
  SBANDESCL VARCHAR(60),  -- note
  DSTART    DATE,  -- Data inizio attività
  DEND      DATE,  -- validity end
  DDELETE   DATE,  -- deletion mark
  ILOCKED   INTEGER,  -- lock flag of the shared product
  CONSTRAINT PK_BAN PRIMARY KEY (IBANID)
);
CREATE SEQUENCE TBAN_BANCHE START WITH 999999;

-- beneficiaries
CREATE TABLE TBEN_BENEFICIARI (
  IBENID     INTEGER NOT NULL,
  SBENRAGSOC VARCHAR(255),  -- beneficiary name (Creditore)
  CONSTRAINT PK_BEN PRIMARY KEY (IBENID)
);
CREATE SEQUENCE TBEN_BENEFICIARI START WITH 999999;

-- stamp duties (accounting product list)
CREATE TABLE TBOL_BOLLI (
  IBOLID      INTEGER NOT NULL,  -- id
  SBOLDESCS   VARCHAR(20),  -- code
  SBOLDESCL   VARCHAR(255),  -- description
  FBOLIMPORTO NUMERIC(18,4),  -- amount
  CONSTRAINT PK_BOL PRIMARY KEY (IBOLID)
);
CREATE SEQUENCE TBOL_BOLLI START WITH 999999;

-- registry categories
CREATE TABLE TCAG_ANACATEG (
  ICAGID         INTEGER NOT NULL,  -- category id (3 = staff)
  SCAGSDESCZELMO VARCHAR(100),  -- category description
  CONSTRAINT PK_CAG PRIMARY KEY (ICAGID)
);
CREATE SEQUENCE TCAG_ANACATEG START WITH 999999;

-- cash per cashier institute and year
CREATE TABLE TCAI_CASSAIST (
  ICAIID           INTEGER NOT NULL,
  ISPRISTID        INTEGER NOT NULL,  -- institute
  ICAIESERCIZIOFIN INTEGER NOT NULL,  -- financial year number
  FCAICASSAIN      NUMERIC(18,4),  -- opening cash
  FCAICASSAINVC    NUMERIC(18,4),  -- of which restricted
  FCAISALDOIN      NUMERIC(18,4),  -- income total
  FCAISALDOOUT     NUMERIC(18,4),  -- expense total
  FCAICASSAATT     NUMERIC(18,4),  -- current cash
  DDELETE          DATE,  -- deletion mark
  CONSTRAINT PK_CAI PRIMARY KEY (ICAIID)
);
CREATE SEQUENCE TCAI_CASSAIST START WITH 999999;

-- staff categories; read-only; <5 salary, 6 collaborators
CREATE TABLE TCAL_CATEGORIE (
  ICALID        INTEGER NOT NULL,  -- category id
  ICALZELMOCODE INTEGER,  -- code
  SCALDESC      VARCHAR(100),  -- description
  SCALSDESC     VARCHAR(30),  -- short description
  SCALLDESC     VARCHAR(75),  -- long description
  CONSTRAINT PK_CAL PRIMARY KEY (ICALID)
);
CREATE SEQUENCE TCAL_CATEGORIE START WITH 999999;

-- post codes
CREATE TABLE TCAP (
  ICAPID    INTEGER NOT NULL,
  SCAPVALUE VARCHAR(5),  -- postcode
  ICOMID    INTEGER,  -- municipality
  CONSTRAINT PK_CAP PRIMARY KEY (ICAPID)
);
CREATE SEQUENCE TCAP START WITH 999999;

-- bank categories
CREATE TABLE TCBA_CATBANCARIE (
  ICBAID    INTEGER NOT NULL,  -- category id
  SCBADESCS VARCHAR(3) NOT NULL,  -- code, upper case (required)
  SCBADESCL VARCHAR(60),  -- description
  DDELETE   DATE,  -- deletion mark
  ILOCKED   INTEGER,  -- lock flag
  CONSTRAINT PK_CBA PRIMARY KEY (ICBAID)
);
CREATE SEQUENCE TCBA_CATBANCARIE START WITH 999999;

-- data structures of the tax-return sibling product (repaired at connection)
CREATE TABLE TCDS_STRUTTURA (
  ICDSID       INTEGER NOT NULL,  -- structure id (13 repaired)
  SCDSFIELDMAP VARCHAR(1000),  -- field map text
  ICDSRIGO     INTEGER,  -- row number
  CONSTRAINT PK_CDS PRIMARY KEY (ICDSID)
);
CREATE SEQUENCE TCDS_STRUTTURA START WITH 999999;

-- chart of accounts (accounting product)
CREATE TABLE TCNT_CONTI (
  ICNTID      INTEGER NOT NULL,  -- account id
  SCNTDESC    VARCHAR(255),  -- description
  SCNTDESCS   VARCHAR(60),  -- short description (60)
  ITIMID      INTEGER,  -- expense type
  IDWGID      INTEGER,  -- group
  SCNTDESCL   VARCHAR(255),  -- long description
  LCNTDEFAULT SMALLINT,  -- default flag
  DSTART      DATE,  -- start date
  DEND        DATE,  -- end date
  DDELETE     DATE,  -- delete date
  ILOCKED     INTEGER,  -- locked
  CONSTRAINT PK_CNT PRIMARY KEY (ICNTID)
);
CREATE SEQUENCE TCNT_CONTI START WITH 999999;

-- TCOMCAP
CREATE TABLE TCOMCAP (
  ICOMCAPID       INTEGER NOT NULL,
  ICOMID          INTEGER,  -- municipality
  ICAPID          INTEGER,  -- post code
  LCOMCAPFRAZIONE SMALLINT,  -- 1 = post code of a fraction only
  CONSTRAINT PK_COMCAP PRIMARY KEY (ICOMCAPID)
);
CREATE SEQUENCE TCOMCAP START WITH 999999;

-- municipalities (registry, read-only)
CREATE TABLE TCOM_COMUNI (
  ICOMID       INTEGER NOT NULL,  -- municipality id
  SCOMDESC     VARCHAR(128),  -- name
  SCOMBILINGUA VARCHAR(100),  -- bilingual name
  DDELETE      DATE,  -- deletion mark
  IPROID       INTEGER,  -- province
  CONSTRAINT PK_COM PRIMARY KEY (ICOMID)
);
CREATE SEQUENCE TCOM_COMUNI START WITH 999999;

-- payment and collection causes (accounting product list)
CREATE TABLE TCPR_CAUSPAGRISC (
  ICPRID    INTEGER NOT NULL,  -- cause id
  SCPRDESCS VARCHAR(20),  -- code
  SCPRDESCL VARCHAR(255),  -- description
  LCPRPAG   SMALLINT,  -- payment cause
  LCPRRISC  SMALLINT,  -- collection cause
  CONSTRAINT PK_CPR PRIMARY KEY (ICPRID)
);
CREATE SEQUENCE TCPR_CAUSPAGRISC START WITH 999999;

-- school yearly cash (accounting product list)
CREATE TABLE TCSS_CASSA (
  ICSSID           INTEGER NOT NULL,  -- id
  IDWGID           INTEGER,  -- school
  ICSSESERCIZIOFIN INTEGER,  -- financial year number
  FCSSSALDOINIZ    NUMERIC(18,4),  -- opening balance
  FCSSSALDOINIZVC  NUMERIC(18,4),  -- of which restricted
  FCSSSALDOIN      NUMERIC(18,4),  -- income total
  FCSSSALDOOUT     NUMERIC(18,4),  -- expense total
  FCSSSALDOATT     NUMERIC(18,4),  -- current balance
  CONSTRAINT PK_CSS PRIMARY KEY (ICSSID)
);
CREATE SEQUENCE TCSS_CASSA START WITH 999999;

-- contract kinds: 1 and 2 (contract types of the one-off amount; teachers/ATA presumably)
CREATE TABLE TDCT_TIPICONTRATTO (
  IDCTID   INTEGER NOT NULL,  -- contract kind id
  SDCTDESC VARCHAR(30),  -- description
  CONSTRAINT PK_DCT PRIMARY KEY (IDCTID)
);
CREATE SEQUENCE TDCT_TIPICONTRATTO START WITH 999999;

-- departments "Dipartimenti"
CREATE TABLE TDIPA_DIPARTIMENTI (
  IDIPAID       INTEGER NOT NULL,  -- id
  IDIPAUSERCODE INTEGER,  -- Codice (new = highest + 1)
  SDIPALDESC    VARCHAR(255),  -- Descrizione
  SDIPASDESC    VARCHAR(60),  -- Breve
  CONSTRAINT PK_DIPA PRIMARY KEY (IDIPAID),
  CONSTRAINT UQ_DIPA_USERCODE UNIQUE (IDIPAUSERCODE)  -- one row per code
);
CREATE SEQUENCE TDIPA_DIPARTIMENTI START WITH 999999;

-- data owners / accounting entities
CREATE TABLE TDOW_DATAOWNER (
  IDOWID    INTEGER NOT NULL,  -- owner id
  SDOWSDESC VARCHAR(100),  -- entity description in "Collega a contabilità" search
  SDOWLDESC VARCHAR(255),  -- long description
  DSTART    DATE,  -- start date
  DEND      DATE,  -- end date
  DDELETE   DATE,  -- delete date
  CONSTRAINT PK_DOW PRIMARY KEY (IDOWID)
);
CREATE SEQUENCE TDOW_DATAOWNER START WITH 999999;

-- a school's own rows for a financial year (accounting fiscal year), shared accounting product
CREATE TABLE TDWGANF (
  IDWGANFID     INTEGER NOT NULL,  -- accounting fiscal-year id
  IANFID        INTEGER,  -- financial year
  IDWGID        INTEGER,  -- school
  DDWGANFINIZIO DATE,  -- school start date of the year
  DDWGANFFINE   DATE,  -- school end date of the year
  DDELETE       DATE,  -- deletion mark
  CONSTRAINT PK_DWGANF PRIMARY KEY (IDWGANFID)
);
CREATE SEQUENCE TDWGANF START WITH 999999;

-- schools / data-owner groups
CREATE TABLE TDWG_DATAOWNERGRP (
  IDWGID   INTEGER NOT NULL,  -- school id
  IDOWID   INTEGER,  -- owner of the group
  IDOWID_P INTEGER,  -- parent owner
  DSTART   DATE,  -- start date
  CONSTRAINT PK_DWG PRIMARY KEY (IDWGID)
);
CREATE SEQUENCE TDWG_DATAOWNERGRP START WITH 999999;

-- TEML_EMAIL
CREATE TABLE TEML_EMAIL (
  IEMLID    INTEGER NOT NULL,
  SEMLEMAIL VARCHAR(100),  -- e-mail
  IANAID    INTEGER,  -- person
  CONSTRAINT PK_EML PRIMARY KEY (IEMLID)
);
CREATE SEQUENCE TEML_EMAIL START WITH 999999;

-- citizenships of a person (one row per state)
CREATE TABLE TCIT_CITTADINANZE (
  ICITID INTEGER NOT NULL,  -- citizenship id
  IANAID INTEGER,  -- person
  ISTAID INTEGER,  -- state
  CONSTRAINT PK_CIT PRIMARY KEY (ICITID)
);
CREATE SEQUENCE TCIT_CITTADINANZE START WITH 999999;

-- holiday absences of the staff services product
CREATE TABLE TFEP_FERIEPERMESSI (
  IFEPID         INTEGER NOT NULL,
  IFEPDAYFERIE   INTEGER,  -- holiday days of an absence (sum rounded to 2 decimals; integer by name)
  DFEPDATAINIZIO DATE,  -- holiday start
  DFEPDATAFINE   DATE,  -- holiday end
  IANAPERID      INTEGER,  -- staff row
  CONSTRAINT PK_FEP PRIMARY KEY (IFEPID)
);
CREATE SEQUENCE TFEP_FERIEPERMESSI START WITH 999999;

-- fiscal data rows of the sibling tax-return product
CREATE TABLE TFIS_DATIFISCALI (
  IFISID   INTEGER NOT NULL,
  IFISRIGO INTEGER,  -- row number
  ICDSID   INTEGER,  -- data structure
  CONSTRAINT PK_FIS PRIMARY KEY (IFISID)
);
CREATE SEQUENCE TFIS_DATIFISCALI START WITH 999999;

-- cash flows: 1 "Entrate", 2 "Uscite"
CREATE TABLE TFLS_FLUSSOCASSA (
  IFLSID    INTEGER NOT NULL,  -- flow id
  SFLSDESCL VARCHAR(60),  -- description
  DDELETE   DATE,  -- deletion mark
  CONSTRAINT PK_FLS PRIMARY KEY (IFLSID)
);
CREATE SEQUENCE TFLS_FLUSSOCASSA START WITH 999999;

-- TFRAQUA_FRAZIONI
CREATE TABLE TFRAQUA_FRAZIONI (
  IFRAQUAID   INTEGER NOT NULL,
  SFRAQUADESC VARCHAR(100),  -- description
  CONSTRAINT PK_FRAQUA PRIMARY KEY (IFRAQUAID)
);
CREATE SEQUENCE TFRAQUA_FRAZIONI START WITH 999999;

-- TLKM_LINKMOV
CREATE TABLE TLKM_LINKMOV (
  ILKMID      INTEGER NOT NULL,
  IMOVID      INTEGER,  -- movement
  IMOVID_LINK INTEGER,  -- linked movement (commitment of a payment order)
  CONSTRAINT PK_LKM PRIMARY KEY (ILKMID)
);
CREATE SEQUENCE TLKM_LINKMOV START WITH 999999;

-- TLOC_TIPIINDIRIZZO
CREATE TABLE TLOC_TIPIINDIRIZZO (
  ILOCID   INTEGER NOT NULL,  -- id
  SLOCDESC VARCHAR(30),  -- description
  CONSTRAINT PK_LOC PRIMARY KEY (ILOCID)
);
CREATE SEQUENCE TLOC_TIPIINDIRIZZO START WITH 999999;

-- duties "Mansioni"
CREATE TABLE TMANS_MANSIONI (
  IMANSID       INTEGER NOT NULL,  -- id
  IMANSUSERCODE INTEGER,  -- Codice (new = highest + 1)
  SMANSLDESC    VARCHAR(255),  -- Descrizione
  SMANSSDESC    VARCHAR(60),  -- Breve
  CONSTRAINT PK_MANS PRIMARY KEY (IMANSID),
  CONSTRAINT UQ_MANS_USERCODE UNIQUE (IMANSUSERCODE)  -- one row per code
);
CREATE SEQUENCE TMANS_MANSIONI START WITH 999999;

-- teaching subjects "Insegnamenti"
CREATE TABLE TMATI_MATERIE (
  IMATIID       INTEGER NOT NULL,  -- id
  IMATIUSERCODE INTEGER,  -- Codice (new = highest + 1)
  SMATILDESC    VARCHAR(255),  -- Descrizione
  SMATISDESC    VARCHAR(60),  -- Breve
  CONSTRAINT PK_MATI PRIMARY KEY (IMATIID),
  CONSTRAINT UQ_MATI_USERCODE UNIQUE (IMATIUSERCODE)  -- one row per code
);
CREATE SEQUENCE TMATI_MATERIE START WITH 999999;

-- accounting summary-model rows of the school accounting product (Modello M stored here)
CREATE TABLE TMOR_MODRIASSUNTI (
  IMORID           INTEGER NOT NULL,  -- id
  ITMOID           INTEGER,  -- summary model kind (14 = Modello M)
  IDWGID           INTEGER,  -- school
  BMORVARIEXML     BLOB SUB_TYPE BINARY,  -- totals as binary client-dataset packet
  IMORESERCIZIOFIN INTEGER,  -- financial year number
  CONSTRAINT PK_MOR PRIMARY KEY (IMORID)
);
CREATE SEQUENCE TMOR_MODRIASSUNTI START WITH 999999;

-- payment orders and receipts of the accounting product (read)
CREATE TABLE TMOV_MOVIMENTI (
  IMOVID            INTEGER NOT NULL,  -- movement id
  ISPRISTID         INTEGER,  -- cashier institute
  IMOVESERCIZIOFIN  INTEGER,  -- financial year number
  ILOCKED           INTEGER,  -- 1 = frozen
  DDELETE           DATE,  -- deletion mark
  IDWGID            INTEGER,  -- owner group (moved to the new 2019 group)
  DMOVDATAEMISSIONE DATE,  -- issue date
  SMOVDESCL         VARCHAR(255),  -- reason / long description
  FMOVIMPPAGATO     NUMERIC(18,4),  -- amount paid
  DSTART            DATE,  -- start date (2018 movements from 1 Sep 2018)
  CONSTRAINT PK_MOV PRIMARY KEY (IMOVID)
);
CREATE SEQUENCE TMOV_MOVIMENTI START WITH 999999;

-- payment modes; 3 and 5 = payment to a bank account
CREATE TABLE TMPG_MODPAGAM (
  IMPGID    INTEGER NOT NULL,  -- mode id
  SMPGDESCS VARCHAR(3) NOT NULL,  -- code (required, upper case)
  SMPGDESCL VARCHAR(60),  -- description
  LMPGPAG   SMALLINT DEFAULT 0 NOT NULL,  -- usable for payments (required)
  LMPGRISC  SMALLINT DEFAULT 0 NOT NULL,  -- usable for collections (required)
  DDELETE   DATE,  -- deletion mark
  ILOCKED   INTEGER,  -- lock flag
  CONSTRAINT PK_MPG PRIMARY KEY (IMPGID)
);
CREATE SEQUENCE TMPG_MODPAGAM START WITH 999999;

-- budget models of projects (accounting product, read)
CREATE TABLE TMPR_MODPROGETTI (
  IMPRID           INTEGER NOT NULL,  -- model id
  IVPROID          INTEGER,  -- budget item
  IDWGID           INTEGER,  -- school
  IMPRESERCIZIOFIN INTEGER,  -- financial year number
  DDELETE          DATE,  -- deletion mark
  ICORID           INTEGER,  -- 1 competence, 2 residuals
  SMPRCOD          VARCHAR(5),  -- code 00001...
  DSTART           DATE,  -- start date
  CONSTRAINT PK_MPR PRIMARY KEY (IMPRID)
);
CREATE SEQUENCE TMPR_MODPROGETTI START WITH 999999;

-- deliberating bodies (accounting product list)
CREATE TABLE TORD_ORGDELIBERA (
  IORDID    INTEGER NOT NULL,  -- id
  SORDDESCS VARCHAR(20),  -- code
  SORDDESCL VARCHAR(255),  -- description
  CONSTRAINT PK_ORD PRIMARY KEY (IORDID)
);
CREATE SEQUENCE TORD_ORGDELIBERA START WITH 999999;

-- provinces (registry, read-only); code "EE" marks foreign states
CREATE TABLE TPRO_PROVINCE (
  IPROID       INTEGER NOT NULL,  -- province id
  SPRODESC     VARCHAR(100),  -- name
  SPROSIGLA    VARCHAR(10),  -- province code
  SPROBILINGUA VARCHAR(100),  -- bilingual name
  DDELETE      DATE,  -- deletion mark
  IREGID       INTEGER,  -- region id
  CONSTRAINT PK_PRO PRIMARY KEY (IPROID)
);
CREATE SEQUENCE TPRO_PROVINCE START WITH 999999;

-- qualifications; read-only
CREATE TABLE TQAR_QUALIFICHE (
  IQARID          INTEGER NOT NULL,  -- qualification id
  IQARZELMOCODE   INTEGER,  -- code
  SQARSDESC       VARCHAR(30),  -- short description
  SQARLDESC       VARCHAR(255),  -- long description
  IQARORESERVIZIO INTEGER,  -- default full-time hours
  IQARORDINE      INTEGER,  -- display order
  SQARNOIPATEMP   VARCHAR(20),  -- NoiPA qualification code for temporary staff
  IDCTID          INTEGER,  -- staff kind: 1 teachers, 2 ATA
  CONSTRAINT PK_QAR PRIMARY KEY (IQARID)
);
CREATE SEQUENCE TQAR_QUALIFICHE START WITH 999999;

-- regions and autonomous provinces (read-only)
CREATE TABLE TREPA_REGPROVAUTON (
  IREPAID          INTEGER NOT NULL,  -- region id
  IREPACODICE      INTEGER,  -- code
  SREPADESCRIZIONE VARCHAR(128),  -- description
  CONSTRAINT PK_REPA PRIMARY KEY (IREPAID)
);
CREATE SEQUENCE TREPA_REGPROVAUTON START WITH 999999;

-- sub-accounts of the chart of accounts
CREATE TABLE TSCNT_SOTTOCONTI (
  ISCNTID      INTEGER NOT NULL,  -- sub-account id
  ICNTID       INTEGER,  -- account
  DSTART       DATE,  -- validity start
  DEND         DATE,  -- validity end
  IDWGID       INTEGER,  -- school
  SSCNTDESCS   VARCHAR(60),  -- short description
  SSCNTDESCL   VARCHAR(255),  -- long description
  LSCNTDEFAULT SMALLINT,  -- default sub-account
  DDELETE      TIMESTAMP,  -- deletion timestamp
  ILOCKED      INTEGER,  -- locked
  ITVCOID      INTEGER,  -- accounting kind: 0 net, 2 employee contributions, 3 taxes, 4 other withholdings
  ITRIAID      INTEGER,  -- employer-charge group
  IPCIID       INTEGER,  -- integrated chart-of-accounts row
  CONSTRAINT PK_SCNT PRIMARY KEY (ISCNTID)
);
CREATE SEQUENCE TSCNT_SOTTOCONTI START WITH 999999;

-- school types
CREATE TABLE TSCUTYP_TIPISCUOLA (
  ISCUTYPID     INTEGER NOT NULL,  -- school type id
  SSCUORDCODMIN VARCHAR(20),  -- ministerial order code pattern (matched with seat code chars 3-4)
  CONSTRAINT PK_SCUTYP PRIMARY KEY (ISCUTYPID)
);
CREATE SEQUENCE TSCUTYP_TIPISCUOLA START WITH 999999;

-- seats of a school (buildings with their own name and codes); read through the view VSED_SEDI
CREATE TABLE TSED_SEDI (
  ISEDID            INTEGER NOT NULL,
  IDWGID            INTEGER,  -- group
  LDWGSEDMAIN       SMALLINT,  -- main seat flag
  SSEDNOMLDESC      VARCHAR(255),  -- seat long name
  SSEDNOMSDESC      VARCHAR(100),  -- seat short name
  SSEDINDINDIRIZZO  VARCHAR(255),  -- seat address
  SSEDMECCOD        VARCHAR(20),  -- mechanographic code
  SSEDNOMCODICEFISC VARCHAR(16),  -- seat fiscal code
  SSEDTELTELEFONO   VARCHAR(30),  -- phone
  SSEDEMLEMAIL      VARCHAR(100),  -- e-mail
  CONSTRAINT PK_SED PRIMARY KEY (ISEDID)
);
CREATE SEQUENCE TSED_SEDI START WITH 999999;

-- School seats as the other school products read them.
CREATE VIEW VSED_SEDI AS
  SELECT IDWGID, LDWGSEDMAIN, SSEDNOMLDESC, SSEDNOMSDESC, SSEDINDINDIRIZZO, SSEDMECCOD, SSEDNOMCODICEFISC, SSEDTELTELEFONO, SSEDEMLEMAIL
  FROM TSED_SEDI;

-- staff service records
CREATE TABLE TSER_SERVIZI (
  ISERID          INTEGER NOT NULL,  -- service id
  SSERPROTNOM     VARCHAR(30),  -- nomination protocol number
  DSERDATANOM     DATE,  -- nomination date
  IANAPERID       INTEGER,  -- staff row
  IQARID          INTEGER,  -- qualification
  ITNOID          INTEGER,  -- legal position
  IDWGID          INTEGER,  -- school
  DSERINIZIO      DATE,  -- service start
  DSERFINE        DATE,  -- service end
  ISERORE         INTEGER,  -- weekly hours of the service
  ISERORECATTEDRA INTEGER,  -- weekly hours of a full post
  LSERSOSTMAT     SMALLINT,  -- 1 = substitution for a maternity leave
  CONSTRAINT PK_SER PRIMARY KEY (ISERID)
);
CREATE SEQUENCE TSER_SERVIZI START WITH 999999;

-- TSEX_SESSI
CREATE TABLE TSEX_SESSI (
  ISEXID    INTEGER NOT NULL,
  SSEXLDESC VARCHAR(20),  -- long description
  SSEXSDESC VARCHAR(1),  -- letter of the fiscal code (M, F)
  CONSTRAINT PK_SEX PRIMARY KEY (ISEXID)
);
CREATE SEQUENCE TSEX_SESSI START WITH 999999;

-- cashier institutes of a group
CREATE TABLE TSPRIST (
  ISPRISTID        INTEGER NOT NULL,  -- institute id
  ISPRID           INTEGER,  -- bank branch
  IDWGID           INTEGER,  -- school
  LSPRISTMAINCASSA SMALLINT,  -- 1 = main cashier, else null
  SSPRISTSTATO     VARCHAR(2),  -- IBAN country
  SSPRISTCININT    VARCHAR(2),  -- IBAN check digits
  SSPRISTCIN       VARCHAR(1),  -- CIN letter
  SSPRISTNUMCC     VARCHAR(12),  -- account number
  SSPRISTINTEST    VARCHAR(60),  -- heading "Istituto cassiere" (bank name)
  ISPRISTPGM       INTEGER,  -- 1 = written by this program (query param PROGRAMMA = 1)
  DSTART           DATE,  -- activity start
  DEND             DATE,  -- activity end
  SSPRISTIBAN      VARCHAR(34),  -- whole IBAN (written sSprIstIban)
  DDELETE          DATE,  -- deletion mark
  CONSTRAINT PK_SPRIST PRIMARY KEY (ISPRISTID)
);
CREATE SEQUENCE TSPRIST START WITH 999999;

-- bank branches (CAB)
CREATE TABLE TSPR_SPORTELLICAB (
  ISPRID        INTEGER NOT NULL,  -- branch id
  IBANID        INTEGER NOT NULL,  -- bank
  ISRPCID       INTEGER,  -- municipality place (<=0 stored as null)
  SSPRCAB       VARCHAR(10),  -- CAB code, five digits
  SSPRDESCS     VARCHAR(60),  -- branch name
  SSPRDESCL     VARCHAR(60),  -- note
  SSPRINDIRIZZO VARCHAR(120),  -- address
  DSTART        DATE,  -- server date at insert
  DEND          DATE,  -- validity end
  DDELETE       DATE,  -- deletion mark
  ILOCKED       INTEGER,  -- lock flag
  CONSTRAINT PK_SPR PRIMARY KEY (ISPRID)
);
CREATE SEQUENCE TSPR_SPORTELLICAB START WITH 999999;

-- places of the people and places registry
CREATE TABLE TSRPC (
  ISRPCID      INTEGER NOT NULL,  -- place id
  ICOMID       INTEGER,  -- municipality
  IPROID       INTEGER,  -- province
  ISTAID       INTEGER,  -- state
  SSRPCCODCATA VARCHAR(4),  -- cadastral code of the municipality
  DDELETE      DATE,  -- deletion mark
  CONSTRAINT PK_SRPC PRIMARY KEY (ISRPCID)
);
-- Places are looked up by cadastral code (a surcharge's municipality, an address typed by code).
CREATE INDEX IX_SRPC_CODCATA ON TSRPC (SSRPCCODCATA);
CREATE SEQUENCE TSRPC START WITH 999999;

-- enabling states (1 creates payroll records / in service, 2 ...)
CREATE TABLE TSTAB_STATOABILI (
  ISTABID    INTEGER NOT NULL,  -- state id
  SSTABSDESC VARCHAR(60),  -- state description (wizard)
  ISTABCOD   INTEGER,  -- code
  CONSTRAINT PK_STAB PRIMARY KEY (ISTABID)
);
CREATE SEQUENCE TSTAB_STATOABILI START WITH 999999;

-- states (registry, read-only)
CREATE TABLE TSTA_STATI (
  ISTAID    INTEGER NOT NULL,  -- state id
  SSTALDESC VARCHAR(100),  -- long name
  SSTASDESC VARCHAR(30),  -- short name
  DDELETE   DATE,  -- deletion mark
  SSTADESC  VARCHAR(128),  -- country name (read as STA_NAS_SSTADESC)
  CONSTRAINT PK_STA PRIMARY KEY (ISTAID)
);
CREATE SEQUENCE TSTA_STATI START WITH 999999;

-- budget sub-items
CREATE TABLE TSVO_SOTTOVOCI (
  ISVOID      INTEGER NOT NULL,  -- sub-item id
  ICORID      INTEGER,  -- account kind
  IVPROID     INTEGER NOT NULL,  -- item
  IDWGID      INTEGER,  -- school
  SSVODESCS   VARCHAR(60) NOT NULL,  -- code (required)
  SSVODESCL   VARCHAR(120),  -- description
  LSVODEFAULT SMALLINT,  -- default flag
  DSTART      DATE,  -- start
  DEND        DATE,  -- end
  DDELETE     DATE,  -- deletion mark
  ILOCKED     INTEGER,  -- lock flag
  CONSTRAINT PK_SVO PRIMARY KEY (ISVOID)
);
CREATE SEQUENCE TSVO_SOTTOVOCI START WITH 999999;

-- absence kinds of service periods; 14 = strike
CREATE TABLE TTAG_TIPIASSENZA (
  ITAGID          INTEGER NOT NULL,  -- absence kind id
  STAGDESCRIZIONE VARCHAR(100),  -- description
  CONSTRAINT PK_TAG PRIMARY KEY (ITAGID)
);
CREATE SEQUENCE TTAG_TIPIASSENZA START WITH 999999;

-- TTEL_TELEFONI
CREATE TABLE TTEL_TELEFONI (
  ITELID       INTEGER NOT NULL,
  STELTELEFONO VARCHAR(30),  -- telephone
  IANAID       INTEGER,  -- person
  CONSTRAINT PK_TEL PRIMARY KEY (ITELID)
);
CREATE SEQUENCE TTEL_TELEFONI START WITH 999999;

-- accounting amount types; 500001/200001 test for 2019 chart of accounts
CREATE TABLE TTIM_TIPOIMPORTI (
  ITIMID      INTEGER NOT NULL,  -- amount type id
  STIMDESCS   VARCHAR(60),  -- expense type short description
  ITITOID     INTEGER,  -- total kind
  IDWGID      INTEGER,  -- group
  STIMDESCL   VARCHAR(255),  -- long description
  LTIMDEFAULT SMALLINT,  -- default flag
  DSTART      DATE,  -- start date
  DEND        DATE,  -- end date
  DDELETE     DATE,  -- delete date
  ILOCKED     INTEGER,  -- locked
  CONSTRAINT PK_TIM PRIMARY KEY (ITIMID)
);
CREATE SEQUENCE TTIM_TIPOIMPORTI START WITH 999999;

-- total kinds: 1 "In totale", 2 "Fuori totale"
CREATE TABLE TTITO_TIPOTOTALE (
  ITITOID    INTEGER NOT NULL,  -- kind id
  STITODESCL VARCHAR(60),  -- description
  DDELETE    DATE,  -- deletion mark
  CONSTRAINT PK_TITO PRIMARY KEY (ITITOID)
);
CREATE SEQUENCE TTITO_TIPOTOTALE START WITH 999999;

-- TTMO_TIPIMODELLO
CREATE TABLE TTMO_TIPIMODELLO (
  ITMOID   INTEGER NOT NULL,  -- kind id
  STMODESC VARCHAR(100),  -- description
  CONSTRAINT PK_TMO PRIMARY KEY (ITMOID)
);
CREATE SEQUENCE TTMO_TIPIMODELLO START WITH 999999;

-- legal positions (table known only by its code TNO)
CREATE TABLE TTNO_POSGIURIDICHE (
  ITNOID        INTEGER NOT NULL,  -- legal position id
  ITNOZELMOCODE INTEGER,  -- code
  STNODESC      VARCHAR(100),  -- description
  STNOSDESC     VARCHAR(30),  -- short description
  STNOLDESC     VARCHAR(255),  -- long description
  CONSTRAINT PK_TNO PRIMARY KEY (ITNOID)
);
CREATE SEQUENCE TTNO_POSGIURIDICHE START WITH 999999;

-- TTRIA_GRUPPIONERI
CREATE TABLE TTRIA_GRUPPIONERI (
  ITRIAID   INTEGER NOT NULL,  -- id
  STRIADESC VARCHAR(100),  -- description
  CONSTRAINT PK_TRIA PRIMARY KEY (ITRIAID)
);
CREATE SEQUENCE TTRIA_GRUPPIONERI START WITH 999999;

-- accounting entry kinds of withholdings; kind number exposed as ITVCOCODDIP/ITVCOCODAMM
CREATE TABLE TTVCO_TIPIVOCECONT (
  ITVCOID   INTEGER NOT NULL,  -- kind id
  STVCODESC VARCHAR(100),  -- description
  CONSTRAINT PK_TVCO PRIMARY KEY (ITVCOID)
);
CREATE SEQUENCE TTVCO_TIPIVOCECONT START WITH 999999;

-- offices "Uffici"
CREATE TABLE TUFF_UFFICI (
  IUFFID       INTEGER NOT NULL,  -- id
  IUFFUSERCODE INTEGER,  -- Codice (new = highest + 1)
  SUFFLDESC    VARCHAR(255),  -- Descrizione
  SUFFSDESC    VARCHAR(60),  -- Breve
  CONSTRAINT PK_UFF PRIMARY KEY (IUFFID),
  CONSTRAINT UQ_UFF_USERCODE UNIQUE (IUFFUSERCODE)  -- one row per code
);
CREATE SEQUENCE TUFF_UFFICI START WITH 999999;

-- amount lines of budget models (read)
CREATE TABLE TVOI_VOCIIMPORTI (
  IVOIID            INTEGER NOT NULL,  -- line id
  IMPRID            INTEGER,  -- model
  IVPROID           INTEGER,  -- budget item
  ISVOID            INTEGER,  -- sub-item
  DDELETE           DATE,  -- deletion mark
  ITIMID            INTEGER,  -- expense type
  ICNTID            INTEGER,  -- account
  ISCNTID           INTEGER,  -- sub-account
  IAGGID            INTEGER,  -- aggregate
  FVOIIMPORTOPREC   NUMERIC(18,4),  -- previous amount
  FVOIIMPORTOATT    NUMERIC(18,4),  -- current amount
  FVOIIMPORTOUSATO  NUMERIC(18,4),  -- used amount
  FVOIIMPORTOPAGATO NUMERIC(18,4),  -- paid amount
  FVOIIMPORTODISP   NUMERIC(18,4),  -- available amount
  CONSTRAINT PK_VOI PRIMARY KEY (IVOIID)
);
CREATE SEQUENCE TVOI_VOCIIMPORTI START WITH 999999;

-- budget items and projects (shared accounting product)
CREATE TABLE TVPRO_VOCIPROGETTI (
  IVPROID      INTEGER NOT NULL,  -- item id
  ICORID       INTEGER,  -- account kind 1 competence, 2 residuals, 3 both
  IAGGID       INTEGER NOT NULL,  -- aggregate
  IDWGID       INTEGER,  -- school (empty = all)
  ITCKID       INTEGER,  -- accounting product kind (2 for aggregates 13, 14)
  SVPROCOD     VARCHAR(20) NOT NULL,  -- code, upper case (required)
  SVPRODESCS   VARCHAR(255),  -- description
  SVPRODESCL   VARCHAR(1000),  -- long description
  BVPRONOTE    BLOB SUB_TYPE TEXT,  -- note
  LVPRODEFAULT SMALLINT,  -- default flag
  DSTART       DATE,  -- start date
  DEND         DATE,  -- end date
  DDELETE      DATE,  -- deletion mark
  ILOCKED      INTEGER,  -- lock flag
  IGPRID       INTEGER,  -- project group (empty)
  IVPROID_P    INTEGER,  -- parent item
  IPCIID       INTEGER,  -- integrated chart-of-accounts row
  CONSTRAINT PK_VPRO PRIMARY KEY (IVPROID)
);
CREATE SEQUENCE TVPRO_VOCIPROGETTI START WITH 999999;

-- Budget items as the payroll reads them: each item with its aggregate (its
-- texts, cash flow and total kind); deleted aggregates hide their items.
CREATE VIEW VVPRO_VOCIPROGETTI AS
  SELECT VPRO.IVPROID, VPRO.ICORID, VPRO.IAGGID, VPRO.IDWGID, VPRO.ITCKID, VPRO.SVPROCOD, VPRO.SVPRODESCS, VPRO.SVPRODESCL, VPRO.LVPRODEFAULT, VPRO.DSTART, VPRO.DEND, VPRO.DDELETE, VPRO.ILOCKED, AGG.SAGGDESCS, AGG.SAGGDESCL, AGG.IFLSID, AGG.ITITOID
  FROM TVPRO_VOCIPROGETTI VPRO
  JOIN TAGG_AGGREGATI AGG ON AGG.IAGGID = VPRO.IAGGID AND AGG.DDELETE IS NULL;
