-- Staff and reference data: payroll records and their salary, fiscal and family data, compensation types and items, withholding codes and grids, yearly tax tables, collective agreements, absence types.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- household data of a payroll record for the family allowance
CREATE TABLE TAAF_ANAASSNUCFAM (
  IAAFID            INTEGER NOT NULL,
  IACOMID           INTEGER NOT NULL,  -- payroll record (one row each)
  LAAFUSEASSNUC     SMALLINT,  -- automatic allowance enabled
  FAAFREDDITO       NUMERIC(18,4),  -- household income
  IAAFNRCON         INTEGER,  -- parents (0-2)
  IAAFNRCONDIS      INTEGER,  -- disabled parents
  IAAFNRFIGLMIN     INTEGER,  -- minor children
  IAAFNRFIGLMINDIS  INTEGER,  -- disabled minor children
  IAAFNRFIGLMAGDIS  INTEGER,  -- disabled adult children
  IAAFNRALTRIMIN    INTEGER,  -- other minors
  IAAFNRALTRIMINDIS INTEGER,  -- other disabled minors
  IAAFNRALTRIMAGDIS INTEGER,  -- other disabled adults
  CONSTRAINT PK_AAF PRIMARY KEY (IAAFID),
  CONSTRAINT CK_AAF_1 CHECK (IAAFNRCON BETWEEN 0 AND 2),
  CONSTRAINT CK_AAF_2 CHECK (IAAFNRCONDIS <= IAAFNRCON)
);
CREATE SEQUENCE TAAF_ANAASSNUCFAM START WITH 999999;

-- payroll record: one person (staff row) for one financial year
CREATE TABLE TACOM_COMPENSI (
  IACOMID             INTEGER NOT NULL,  -- payroll record id (from QRY_ABL_ACOM_GETID)
  IANAPERID           INTEGER NOT NULL,  -- staff row of the person
  IANFID              INTEGER NOT NULL,  -- financial year
  ISTABID             INTEGER,  -- enabling state (1 = in service)
  ICOATID             INTEGER,  -- activity code of the year ("Codice attività")
  ICALID              INTEGER,  -- category (<5 salary categories, 6 collaborators)
  ITNOID              INTEGER,  -- legal position ("Posizione giuridica")
  IQARID              INTEGER,  -- qualification
  IACOMOREPREVISTE    INTEGER,  -- full-time weekly hours of the post ("Orario intero")
  IACOMDENFERIE       INTEGER,  -- yearly holiday days due ("Ferie spettanti"; 0 = 30)
  IACOMNUMPAGHE       INTEGER,  -- payments per year ("Stipendi annui")
  DACOMINIRAPP        DATE,  -- start of the relationship
  DACOMFINERAPP       DATE,  -- end of the relationship
  IACOMDURATARAPP     INTEGER,  -- length of a collaboration in days (max 365 used)
  IMATIID             INTEGER,  -- teaching subject
  IMANSID             INTEGER,  -- duty
  IDIPAID             INTEGER,  -- department
  IUFFID              INTEGER,  -- office
  SACOMINQUADRAMENTO  VARCHAR(60),  -- INPS framing of collaborators (CONTRATTO+CODQUALIFICA from TINQ_INQUADRAMENTO.CDS)
  IREPAID             INTEGER,  -- region of tax residence
  IACOMTABIRPEFREG    INTEGER,  -- regional surcharge table 1 or 2 (other values read as 1)
  IMPGID              INTEGER,  -- payment mode (3,5 = bank account)
  SACOMSTATO          VARCHAR(2),  -- IBAN country code
  SACOMCININT         VARCHAR(2),  -- IBAN check digits
  SACOMCIN            VARCHAR(1),  -- national CIN letter
  ISPRID              INTEGER,  -- bank branch
  SACOMNUMCC          VARCHAR(12),  -- account number (padded to 12)
  SACOMIBAN           VARCHAR(34),  -- IBAN (or foreign IBAN as typed)
  LACOMBANESTERA      SMALLINT,  -- 1 = foreign bank
  FACOMIMPPREC        NUMERIC(18,4),  -- taxable income of previous year
  FACOMIMPPREC2       NUMERIC(18,4),  -- taxable income of two years before
  FACOMALIQUOTAMED    NUMERIC(18,5),  -- average IRPEF rate (separate taxation)
  FACOMALIQUOTAMAX    NUMERIC(18,5),  -- highest IRPEF rate of the year
  FACOMADDIRPEFCOM    DOUBLE PRECISION,  -- municipal surcharge rate
  FACOMADDIRPEFPRO    DOUBLE PRECISION,  -- provincial surcharge rate
  FACOMADDIRPEFREG    DOUBLE PRECISION,  -- regional surcharge rate
  IACOMSCAINPDAP      INTEGER,  -- INPDAP bracket (rate row offset)
  FACOMREDDITOCOMP    NUMERIC(18,4),  -- yearly income declared for deductions
  FACOMONERIDEDUC     NUMERIC(18,4),  -- deductible charges
  FACOMCREDITOIMP     NUMERIC(18,4),  -- tax credit
  FACOMINPS           DOUBLE PRECISION,  -- INPS rate
  IACOMCOPASS         INTEGER,  -- INPS coverage code (from TALT_ALTREASS.CDS)
  FACOMINAIL          DOUBLE PRECISION,  -- INAIL rate
  FACOMIRAP           DOUBLE PRECISION,  -- IRAP rate
  IACOMRIRPID         INTEGER,  -- default IRPEF kind ("Tipo IRPEF": 1,3,4)
  FACOMIMPINPSALTRI   NUMERIC(18,4),  -- INPS taxable from other clients
  IACOMSOGGENPALS     INTEGER,  -- ex-ENPALS category (0 none, 1 generalità, 2 ballerini)
  IACOMREGIMEPOST95   INTEGER,  -- 1 = contribution regime after 1995
  LACOMDISABILTANTA   SMALLINT,  -- 1 = no-tax-area deduction disabled
  LACOMDEDBASEPROP    SMALLINT,  -- 1 = base deduction proportional to days
  IACOMBONUS66ECC     INTEGER,  -- income credit / trattamento integrativo excluded when not 0
  LACOMINPSAGG        SMALLINT,  -- additional INPS from July 2017 chosen
  LACOMBONUS2002022   SMALLINT,  -- bonus 200 (July 2022) enabled
  LACOMBONUS1502022   SMALLINT,  -- bonus 150 (Nov 2022) enabled
  LACOMDISESONEROIVS  SMALLINT,  -- 0 IVS exemption applies, 1 disabled, 2 mothers relief
  LACOMANTICIPOIVC    SMALLINT,  -- IVC paid as advance / "Anticipo contratto 2023 liquidato"
  LACOMCATTEDRA       SMALLINT,  -- Lavoratore socialmente utile (LSU) flag (name says chair)
  LACOMMINIMI         SMALLINT,  -- Regime dei minimi
  LACOMBORSADOTTORATO SMALLINT,  -- Borsa studio dottorato
  IDCTID              INTEGER,  -- contract kind (1 teachers, 2 ATA presumably; kind-3 items need 2, kind-4 items need 1) read with the person row
  ISEXID              INTEGER,  -- sex (2 = woman); listed as payroll-record column, likely registry join
  SACOMDECMADCFFIG1   VARCHAR(16),  -- mothers relief: fiscal code of first child
  SACOMDECMADCFFIG2   VARCHAR(16),  -- mothers relief: fiscal code of second child
  SACOMDECMADCFFIG3   VARCHAR(16),  -- mothers relief: fiscal code of third child
  LACOMSOSTACCRINUNCIA SMALLINT,  -- 1 = the person waived in writing the substitute tax on accessory pay
  DACOMSOSTACCRINUNCIA DATE,  -- date of that waiver: payments from its month on are taxed as before
  FACOMREDDLAVDIPPREC NUMERIC(18,4),  -- previous year's employment income declared by the person (its income test)
  IDWGID              INTEGER,  -- school
  CONSTRAINT PK_ACOM PRIMARY KEY (IACOMID)
);
CREATE SEQUENCE TACOM_COMPENSI START WITH 999999;
-- A person's records are looked up by staff row and year (enabling, the
-- previous year's record, the one record of a year).
CREATE INDEX IX_ACOM_IANAPERID ON TACOM_COMPENSI (IANAPERID, IANFID);

-- children declared for deductions, rows of a deductions row
CREATE TABLE TADEF_ANADETFIGLI (
  IADEFID        INTEGER NOT NULL,  -- child row id
  IADETID        INTEGER NOT NULL,  -- deductions row
  IADEFORDINE    INTEGER,  -- child number from 1
  IMESDAL        INTEGER,  -- from month
  IMESAL         INTEGER,  -- to month
  FDEFPERC       DOUBLE PRECISION,  -- share 50 or 100 (column name lacks the A of ADEF)
  LADEFMIN3      SMALLINT,  -- under three
  LADEFHANDYCAP  SMALLINT,  -- handicapped
  SADEFCODFISC   VARCHAR(16),  -- fiscal code
  LADEFAFFIDO100 SMALLINT,  -- Affido 100%
  CONSTRAINT PK_ADEF PRIMARY KEY (IADEFID),
  CONSTRAINT CK_ADEF_1 CHECK (FDEFPERC IN (0, 50, 100))
);
CREATE SEQUENCE TADEF_ANADETFIGLI START WITH 999999;

-- tax deductions row of a payroll record (and copies per variation/registration); id from generator "TADET_ANADETRAZ"
CREATE TABLE TADET_ANADETRAZ (
  IADETID            INTEGER NOT NULL,  -- deductions row id
  IACOMID            INTEGER NOT NULL,  -- payroll record
  IVARMID            INTEGER,  -- variation owning a copy
  IREGSID            INTEGER,  -- registration owning a copy
  FADETDEDFAMILYTEO  NUMERIC(18,4),  -- theoretical family deduction entered by hand
  LADETCONCAR        SMALLINT,  -- spouse dependent
  IADETFIGLI         INTEGER,  -- children
  IADETFIGLIHANDYCAP INTEGER,  -- of which handicapped
  IADETFIGLIMIN3     INTEGER,  -- of which under three
  LADETFIGLIO1HANDY  SMALLINT,  -- first child handicapped
  LADETMANCAGENITORE SMALLINT,  -- other parent missing
  FADETPERCFIGLI     NUMERIC(18,5),  -- children share percent
  IADETALTRI         INTEGER,  -- other dependants
  FADETPERCALTRI     NUMERIC(18,5),  -- other dependants share
  ITDLAID            INTEGER,  -- employment bracket (2004)
  LADETLAVDIP        SMALLINT,  -- employment credit wanted (null = yes)
  ITDCOID            INTEGER,  -- spouse bracket (2004)
  ITDFAID            INTEGER,  -- children bracket (2004)
  FADETDEDFAMILY     NUMERIC(18,4),  -- family deduction of the payment
  FADETIMPDEDUZIONE1 NUMERIC(18,4),  -- deduction from taxable
  FADETIMPLAVDIP     NUMERIC(18,4),  -- employment credit
  FADETIMPCONCAR     NUMERIC(18,4),  -- spouse credit
  FADETIMPFIGLICAR   NUMERIC(18,4),  -- children credit
  FADETIMPALTRICAR   NUMERIC(18,4),  -- other dependants credit
  FADETIMPLAVAGG     NUMERIC(18,4),  -- additional employment credit
  FADETPERCFAMNUM    DOUBLE PRECISION,  -- large-family share
  IADETTIPCANONE     INTEGER,  -- rent type
  FADETPERCCANONE    DOUBLE PRECISION,  -- rent share
  IADETGGCANONE      INTEGER,  -- rent days
  IADETBFANNO        INTEGER,  -- extraordinary bonus reference year
  IADETBFCOND        INTEGER,  -- extraordinary bonus condition
  IADETBFMESE        INTEGER,  -- extraordinary bonus payment month
  FADETBFIMPORTO     NUMERIC(18,4),  -- extraordinary bonus amount
  SADETCFCONCAR      VARCHAR(16),  -- spouse fiscal code
  SADETCFALTRICAR1   VARCHAR(16),  -- first family member fiscal code
  SADETCFALTRICAR2   VARCHAR(16),  -- second family member fiscal code
  IADETMESEINIZIO    INTEGER,  -- starting month
  LADETDISABILTANTA  SMALLINT,  -- disability flag
  FADETIMPDEDUZIONE2 NUMERIC(18,4),  -- second deduction
  CONSTRAINT PK_ADET PRIMARY KEY (IADETID)
);
CREATE SEQUENCE TADET_ANADETRAZ START WITH 999999;

-- regional surcharge brackets per region and year, tables 1 and 2 side by side
CREATE TABLE TADRE_ADDREGIONI (
  IADREID           INTEGER NOT NULL,
  IANFID            INTEGER NOT NULL,  -- financial year
  IREPAID           INTEGER NOT NULL,  -- region
  IADREORDINE       INTEGER,  -- bracket number "Sc."
  FADRESCAGLIONEDA1 NUMERIC(18,4),  -- table 1 income from
  FADRESCAGLIONEA1  NUMERIC(18,4),  -- table 1 income to
  FADREALIQUOTA1    DOUBLE PRECISION,  -- table 1 rate
  FADRESCAGLIONEDA2 NUMERIC(18,4),  -- table 2 income from
  FADRESCAGLIONEA2  NUMERIC(18,4),  -- table 2 income to
  FADREALIQUOTA2    DOUBLE PRECISION,  -- table 2 rate
  CONSTRAINT PK_ADRE PRIMARY KEY (IADREID)
);
CREATE SEQUENCE TADRE_ADDREGIONI START WITH 999999;

-- regional table kinds per region and year
CREATE TABLE TADRT_ADDREGTAB (
  IADRTID    INTEGER NOT NULL,
  IANFID     INTEGER,  -- financial year
  IREPAID    INTEGER,  -- region
  IADRTTIPO1 INTEGER,  -- table 1 "A scaglioni" (1 progressive, 0 single rate)
  IADRTTIPO2 INTEGER,  -- table 2 "A scaglioni"
  FADRTSOGLIA     NUMERIC(18,4),  -- income up to which FADRTALIQSOGLIA applies to the whole income (0: none)
  FADRTALIQSOGLIA DOUBLE PRECISION,  -- rate on the whole income up to FADRTSOGLIA (0: exempt)
  FADRTDETRAZIONE NUMERIC(18,4),  -- deduction from the surcharge, not below 0
  FADRTDETRDA     NUMERIC(18,4),  -- the deduction applies to an income above this
  FADRTDETRA      NUMERIC(18,4),  -- and up to this (0: no upper limit)
  CONSTRAINT PK_ADRT PRIMARY KEY (IADRTID)
);
CREATE SEQUENCE TADRT_ADDREGTAB START WITH 999999;

-- family allowance validity periods
CREATE TABLE TAFM_ASSFAMMASTER (
  IAFMID    INTEGER NOT NULL,  -- period id
  DAFMSTART DATE,  -- validity start
  DAFMEND   DATE,  -- validity end
  CONSTRAINT PK_AFM PRIMARY KEY (IAFMID)
);
CREATE SEQUENCE TAFM_ASSFAMMASTER START WITH 999999;

-- pension-fund membership of a payroll record
CREATE TABLE TAFP_ADESIONIFONDI (
  IAFPID            INTEGER NOT NULL,
  IACOMID           INTEGER NOT NULL,  -- payroll record
  IFPCID            INTEGER,  -- pension fund (new row = fund 1)
  DAFPADESIONE      DATE,  -- membership date (required)
  DAFPINIZIORAPP    DATE,  -- start of the employment (required)
  DAFPCESSAZIONE    DATE,  -- end
  DAFPSOSPENSIONE   DATE,  -- suspension
  DAFPRIATTIVAZIONE DATE,  -- reactivation
  FAFPPERCVAR       DOUBLE PRECISION,  -- employee variable percentage 0..10
  LAFPUNATANTUM     SMALLINT,  -- Una tantum applicata
  CONSTRAINT PK_AFP PRIMARY KEY (IAFPID),
  CONSTRAINT CK_AFP_1 CHECK (FAFPPERCVAR BETWEEN 0 AND 10)
);
CREATE SEQUENCE TAFP_ADESIONIFONDI START WITH 999999;

-- family allowance amounts per period, national table and income class
CREATE TABLE TAFT_ASSFAMTABLE (
  IAFTID        INTEGER NOT NULL,
  IAFMID        INTEGER NOT NULL,  -- period
  STABNAME      VARCHAR(10) NOT NULL,  -- national table name T11..T21D
  FREDFAMFROM   NUMERIC(18,4),  -- income from
  FREDFAMTO     NUMERIC(18,4),  -- income to
  FCOMPNUCLEO1  NUMERIC(18,4),  -- monthly amount for 1 member
  FCOMPNUCLEO2  NUMERIC(18,4),  -- monthly amount for 2 members
  FCOMPNUCLEO3  NUMERIC(18,4),  -- monthly amount for 3 members
  FCOMPNUCLEO4  NUMERIC(18,4),  -- monthly amount for 4 members
  FCOMPNUCLEO5  NUMERIC(18,4),  -- monthly amount for 5 members
  FCOMPNUCLEO6  NUMERIC(18,4),  -- monthly amount for 6 members
  FCOMPNUCLEO7  NUMERIC(18,4),  -- monthly amount for 7 members
  FCOMPNUCLEO8  NUMERIC(18,4),  -- monthly amount for 8 members
  FCOMPNUCLEO9  NUMERIC(18,4),  -- monthly amount for 9 members
  FCOMPNUCLEO10 NUMERIC(18,4),  -- monthly amount for 10 members
  FCOMPNUCLEO11 NUMERIC(18,4),  -- monthly amount for 11 members
  FCOMPNUCLEO12 NUMERIC(18,4),  -- monthly amount for 12 members or more
  CONSTRAINT PK_AFT PRIMARY KEY (IAFTID)
);
CREATE SEQUENCE TAFT_ASSFAMTABLE START WITH 999999;

-- various withholdings carried by a payroll record
CREATE TABLE TANRV_ANARITVARIE (
  IANRVID      INTEGER NOT NULL,
  IACOMID      INTEGER NOT NULL,  -- payroll record
  IRITVID      INTEGER NOT NULL,  -- withholding type
  IANRVORDINE  INTEGER,  -- order (highest + 10)
  FANRVIMPORTO NUMERIC(18,4),  -- fixed amount (0 = by rate)
  DSTART       DATE,  -- Inizio
  DEND         DATE,  -- Scadenza
  IREGSID      INTEGER,  -- registration whose year-end adjustment wrote the row (empty: typed by the office)
  CONSTRAINT PK_ANRV PRIMARY KEY (IANRVID)
);
CREATE SEQUENCE TANRV_ANARITVARIE START WITH 999999;

-- monthly salary data of a payroll record, one row per month
CREATE TABLE TASTI_ANASTIPENDI (
  IASTIID            INTEGER NOT NULL,  -- row id
  IACOMID            INTEGER NOT NULL,  -- payroll record
  IMESID             INTEGER NOT NULL,  -- month 1-12
  IASTIANZIANITA     INTEGER,  -- seniority class
  IASTIORESERVIZIO   INTEGER,  -- service minutes
  LASTICATTEDRA      SMALLINT,  -- full chair
  IASTIOREECCEDENTI  INTEGER,  -- extra hours minutes
  LASTIPARTTIME      SMALLINT,
  LASTIMATSCOPNOMINA SMALLINT,  -- maternity-substitution appointment
  CONSTRAINT PK_ASTI PRIMARY KEY (IASTIID)
);
CREATE SEQUENCE TASTI_ANASTIPENDI START WITH 999999;

-- item amounts of a monthly salary row (ids from generator "TASTR_ANASTIPRIGHE")
CREATE TABLE TASTR_ANASTIPRIGHE (
  IASTRID      INTEGER NOT NULL,  -- row id
  IASTIID      INTEGER NOT NULL,  -- monthly row
  ICOMRID      INTEGER NOT NULL,  -- payslip item
  FASTRIMPORTO NUMERIC(18,4),  -- amount (pivot casts NUMERIC(11,2))
  CONSTRAINT PK_ASTR PRIMARY KEY (IASTRID)
);
CREATE SEQUENCE TASTR_ANASTIPRIGHE START WITH 999999;

-- columns of a CCNL table or IVC version: item and seniority band
CREATE TABLE TCCNA_CCNLCOLONNE (
  ICCNAID          INTEGER NOT NULL,  -- column id
  ICCNTID          INTEGER,  -- CCNL table
  ICCNVID          INTEGER,  -- IVC version
  ICOMRID          INTEGER,  -- payslip item
  ICCNAANZIANITADA INTEGER,  -- seniority from (years)
  ICCNAANZIANITAA  INTEGER,  -- seniority to (99 = no limit)
  FCCNAPERC        DOUBLE PRECISION,  -- percentage of basic items
  CONSTRAINT PK_CCNA PRIMARY KEY (ICCNAID)
);
CREATE SEQUENCE TCCNA_CCNLCOLONNE START WITH 999999;

-- CCNL amount per column and qualification
CREATE TABLE TCCNL_CCNLIMPORTI (
  ICCNLID      INTEGER NOT NULL,  -- amount id
  ICCNAID      INTEGER NOT NULL,  -- column
  IQARID       INTEGER NOT NULL,  -- qualification
  FCCNLIMPORTO NUMERIC(18,4),  -- amount (2 decimals; yearly for kind 1, else monthly)
  ICOMRID      INTEGER,  -- pay item
  ICCNTID      INTEGER,  -- CCNL table
  ICCNVID      INTEGER,  -- CCNL version
  CONSTRAINT PK_CCNL PRIMARY KEY (ICCNLID)
);
CREATE SEQUENCE TCCNL_CCNLIMPORTI START WITH 999999;

-- CCNL tables, identified by validity start
CREATE TABLE TCCNT_CCNLTABELLE (
  ICCNTID   INTEGER NOT NULL,  -- CCNL table id
  SCCNTDESC VARCHAR(100),  -- description
  DSTART    DATE,  -- validity start
  DEND      DATE,  -- validity end
  CONSTRAINT PK_CCNT PRIMARY KEY (ICCNTID)
);
CREATE SEQUENCE TCCNT_CCNLTABELLE START WITH 999999;

-- one-off (una tantum) amounts of the agreements
CREATE TABLE TCCNU_UNATANTUM (
  ICCNUID      INTEGER NOT NULL,
  IANFVALORE   INTEGER,  -- first year ("dal")
  IANFVALORE_A INTEGER,  -- last year ("al")
  VOCE_AREA    VARCHAR(100),  -- Voce/Area
  FCCNUIMPORTO NUMERIC(18,4),  -- one-off amount
  IQARID       INTEGER,  -- qualification
  IDCTID       INTEGER,  -- contract kind 1/2
  CONSTRAINT PK_CCNU PRIMARY KEY (ICCNUID)
);
CREATE SEQUENCE TCCNU_UNATANTUM START WITH 999999;

-- IVC versions
CREATE TABLE TCCNV_CCNLVERSIONI (
  ICCNVID INTEGER NOT NULL,  -- IVC version id
  DSTART  DATE,  -- validity start
  DEND    DATE,  -- validity end
  CONSTRAINT PK_CCNV PRIMARY KEY (ICCNVID)
);
CREATE SEQUENCE TCCNV_CCNLVERSIONI START WITH 999999;

-- per-year enabling of a compensation type
CREATE TABLE TCOAB_ABICOMP (
  ICOABID        INTEGER NOT NULL,
  ICOTID         INTEGER NOT NULL,  -- compensation type
  IANFID         INTEGER NOT NULL,  -- financial year
  LCOABABILITATO SMALLINT,  -- Abilitato
  CONSTRAINT PK_COAB PRIMARY KEY (ICOABID)
);
CREATE SEQUENCE TCOAB_ABICOMP START WITH 999999;

-- activity codes of the year
CREATE TABLE TCOAT_CODATTIVITA (
  ICOATID     INTEGER NOT NULL,  -- activity code id
  SCOATCODICE VARCHAR(20) NOT NULL,  -- Cod. (required)
  SCOATLDESC  VARCHAR(255),  -- Descrizione
  IANFID      INTEGER NOT NULL,  -- financial year
  CONSTRAINT PK_COAT PRIMARY KEY (ICOATID)
);
CREATE SEQUENCE TCOAT_CODATTIVITA START WITH 999999;

-- withholding grid: share of taxable per year, compensation type, withholding, legal position, item
CREATE TABLE TCOGR_GRIGLIARIT (
  ICOGRID         INTEGER NOT NULL,  -- key (generator "TCOGR_GRIGLIARIT")
  IANFID          INTEGER NOT NULL,  -- financial year
  ICOTID          INTEGER NOT NULL,  -- compensation type
  IRICEID         INTEGER NOT NULL,  -- withholding
  ITNOID          INTEGER,  -- legal position
  ICOMRID         INTEGER,  -- payslip item (basic pay only)
  FCOGRPERCIMPDIP NUMERIC(18,5),  -- employee taxable percentage, decimal 8,5
  FCOGRPERCIMPAMM NUMERIC(18,5),  -- employer taxable percentage, decimal 8,5
  CONSTRAINT PK_COGR PRIMARY KEY (ICOGRID)
);
CREATE SEQUENCE TCOGR_GRIGLIARIT START WITH 999999;

-- sub-account of a payslip item per financial year
CREATE TABLE TCOMRSCNT (
  ICOMRSCNTID INTEGER NOT NULL,
  ICOMRID     INTEGER NOT NULL,  -- pay item
  IANFID      INTEGER NOT NULL,  -- financial year
  ISCNTID     INTEGER,  -- sub-account of the item
  CONSTRAINT PK_COMRSCNT PRIMARY KEY (ICOMRSCNTID)
);
CREATE SEQUENCE TCOMRSCNT START WITH 999999;

-- payslip items (ids from generator "TCOMR_RIGHECOMP")
CREATE TABLE TCOMR_RIGHECOMP (
  ICOMRID           INTEGER NOT NULL,  -- item id
  ICOSID            INTEGER,  -- family
  ICOMRUSERCODE     INTEGER,  -- order ("Ordine")
  SCOMRSDESC        VARCHAR(60),  -- short text ("Voce"/"Breve")
  SCOMRLDESC        VARCHAR(255),  -- text on payslip
  ICOMRGRUPPO       INTEGER,  -- item group (1 salary, 3 13th month, 4 730, 5 income credit, 7 ...)
  ICOMRAIUTOID      INTEGER,  -- help kind 1..9 (1 CCNL yearly, 2 extra hours, 3/4 appointment, 7 annual appointment)
  ICOMRFONDAMENTALE INTEGER,  -- family code (3 accessory)
  LCOMRTRATTENUTA   SMALLINT,  -- 1 deduction, -1 adds to net, 0 normal
  LCOMRASSOGGETTATO SMALLINT,  -- subject to withholdings
  LCOMRORARIO       SMALLINT,  -- hourly item
  LCOMRACCONTO      SMALLINT,  -- advance item
  SCOMRCODTRIB      VARCHAR(4),  -- F24 tax code of tax-return items
  SCOMRCODTRIB_EP   VARCHAR(4),  -- F24 EP tax code of tax-return items
  SCOMRCODNOIPA     VARCHAR(20),  -- NoiPA allowance (assegno) code
  ICUTSID           INTEGER,  -- NoiPA sub-compensation named by the item
  CONSTRAINT PK_COMR PRIMARY KEY (ICOMRID),
  CONSTRAINT CK_COMR_1 CHECK (LCOMRTRATTENUTA IN (-1, 0, 1))
);
CREATE SEQUENCE TCOMR_RIGHECOMP START WITH 999999;

-- payslip items that a compensation type carries; a variation of the type gets one item row per item
CREATE TABLE TCORM_TIPOCOMPRIGHE (
  ICORMID     INTEGER NOT NULL,
  ICOTID      INTEGER,  -- compensation type
  ICOMRID     INTEGER,  -- payslip item
  ICORMORDINE INTEGER,  -- order on the payslip
  CONSTRAINT PK_CORM PRIMARY KEY (ICORMID)
);
CREATE SEQUENCE TCORM_TIPOCOMPRIGHE START WITH 999999;

-- compensation families: 10001 salary, 10002 IIS, 11000 collaborators, 1, 4 accessory
CREATE TABLE TCOS_CLASSICOMP (
  ICOSID      INTEGER NOT NULL,  -- family id
  ICOSAIUTOID INTEGER,  -- family kind (1,2,4 missions; 6 exams)
  SCOSSDESC   VARCHAR(30),  -- short description
  SCOSLDESC   VARCHAR(100),  -- description
  CONSTRAINT PK_COS PRIMARY KEY (ICOSID)
);
CREATE SEQUENCE TCOS_CLASSICOMP START WITH 999999;

-- compensation types; ids <1000000 seeded
CREATE TABLE TCOT_TIPOCOMP (
  ICOTID           INTEGER NOT NULL,  -- compensation type id
  ICOTUSERCODE     INTEGER,  -- Codice
  SCOTLDESC        VARCHAR(255) NOT NULL,  -- Descrizione (required)
  SCOTSDESC        VARCHAR(60) NOT NULL,  -- Breve (required)
  ICOSID           INTEGER,  -- compensation family
  ICOTFONDAMENTALE INTEGER,  -- calculation family code 0..7 (3 accessory)
  ICNTID           INTEGER,  -- account
  ISCNTID          INTEGER,  -- sub-account
  ICNTID_RITAMM    INTEGER,  -- account of employer contributions
  ICOTCHIUSURA     INTEGER,  -- 1 = closing compensation type
  ICOTGRUPPO       INTEGER,  -- item group of the type (collaborators)
  IANFID           INTEGER,  -- financial year of the type (types listed per year)
  CONSTRAINT PK_COT PRIMARY KEY (ICOTID)
);
CREATE SEQUENCE TCOT_TIPOCOMP START WITH 999999;

-- ex-ENPALS data of a payroll record
CREATE TABLE TENPA_DATIENPALS (
  IENPAID              INTEGER NOT NULL,
  IACOMID              INTEGER NOT NULL,  -- payroll record
  IENPANUMRETRIBUZIONI INTEGER,  -- yearly payments (post-1995 members)
  IENPANUMGIORNI       INTEGER,  -- days worked per payment
  SENPATIPOLAVORATORE  VARCHAR(2),  -- worker type code
  SENPATIPORAPPLAV     VARCHAR(2),  -- relationship type code
  SENPACODICEQUALIFICA VARCHAR(3),  -- qualification code
  SENPACODICECONTRATTO VARCHAR(4),  -- contract code
  CONSTRAINT PK_ENPA PRIMARY KEY (IENPAID)
);
CREATE SEQUENCE TENPA_DATIENPALS START WITH 999999;

-- supplementary pension funds
CREATE TABLE TFPC_FONDIPENSIONE (
  IFPCID         INTEGER NOT NULL,  -- fund id
  SFPCDESC       VARCHAR(100),  -- fund description
  DFPCINIZIO     DATE,  -- start of the fund
  FFPCFISSADIP   DOUBLE PRECISION,  -- fixed employee percentage
  FFPCFISSAAMM   DOUBLE PRECISION,  -- fixed employer percentage
  FFPCMAGGAMM1   DOUBLE PRECISION,  -- extra employer percentage, joined in fund year 1
  FFPCMAGGAMM2   DOUBLE PRECISION,  -- extra employer percentage, joined in fund year 2
  FFPCISCRIZIONE NUMERIC(18,4),  -- registration fee
  CONSTRAINT PK_FPC PRIMARY KEY (IFPCID)
);
CREATE SEQUENCE TFPC_FONDIPENSIONE START WITH 999999;

-- IRPEF brackets per year
CREATE TABLE TIRPF_CURVAIRPEF (
  IIRPFID          INTEGER NOT NULL,
  IANFID           INTEGER NOT NULL,  -- financial year
  FIRPFSCAGLIONEDA NUMERIC(18,4),  -- lower bound
  FIRPFSCAGLIONEA  NUMERIC(18,4),  -- upper bound (0 = open)
  FIRPFALIQUOTA    DOUBLE PRECISION,  -- rate percent
  CONSTRAINT PK_IRPF PRIMARY KEY (IIRPFID)
);
CREATE SEQUENCE TIRPF_CURVAIRPEF START WITH 999999;

-- columns of an extra-hours amount table (ids from generator "TOECO_COLOREECC")
CREATE TABLE TOECO_COLOREECC (
  IOECOID    INTEGER NOT NULL,  -- column id
  IOEPAID    INTEGER NOT NULL,  -- parameter set
  SOECOLDESC VARCHAR(100),  -- column title (long)
  SOECOSDESC VARCHAR(30),  -- column title (short)
  CONSTRAINT PK_OECO PRIMARY KEY (IOECOID)
);
CREATE SEQUENCE TOECO_COLOREECC START WITH 999999;

-- extra-hours calculation parameters per payslip item (ids from generator "TOEPA_PARAMOREECC")
CREATE TABLE TOEPA_PARAMOREECC (
  IOEPAID           INTEGER NOT NULL,  -- parameter set id
  ICOMRID           INTEGER NOT NULL,  -- payslip item
  IOEPATIPO         INTEGER,  -- 0 "Da importo orario prestabilito", 1 "Su frazione di stipendio"
  IOEPANUM          INTEGER,  -- fraction numerator
  IOEPADEN          INTEGER,  -- fraction denominator
  FOEPAMAGG         DOUBLE PRECISION,  -- Moltiplicatore (<1000)
  LOEPAINIZIALE     SMALLINT,  -- Su stipendio iniziale
  LOEPACOMPRENDIIIS SMALLINT,  -- Compresa Ex I.I.S.
  LOEPACHIUSURA     SMALLINT,  -- Da considerare in 13ma
  ILOCKED           INTEGER,  -- 1 = seeded item not editable
  CONSTRAINT PK_OEPA PRIMARY KEY (IOEPAID),
  CONSTRAINT CK_OEPA_1 CHECK (IOEPATIPO IN (0, 1))
);
CREATE SEQUENCE TOEPA_PARAMOREECC START WITH 999999;

-- extra-hours hourly amounts per column and qualification (ids from generator "TOETB_TABOREECC")
CREATE TABLE TOETB_TABOREECC (
  IOETBID             INTEGER NOT NULL,  -- amount id
  IOECOID             INTEGER NOT NULL,  -- column
  IQARID              INTEGER,  -- qualification (null = all)
  FOETBIMPORTO        NUMERIC(18,4),  -- hourly amount (2 decimals)
  DOETBINIZIOVALIDITA DATE,  -- validity start (nullable)
  DOETBFINEVALIDITA   DATE,  -- validity end (nullable)
  CONSTRAINT PK_OETB PRIMARY KEY (IOETBID)
);
CREATE SEQUENCE TOETB_TABOREECC START WITH 999999;

-- yearly compensation parameters, emptied and copied at roll-over (QRY_NAF_PACA); probably the year accounting link of QRY_PACO_ANF_UPD/INS
CREATE TABLE TPACA_PARCOMPANNO (
  IPACAID   INTEGER NOT NULL,
  IANFID    INTEGER,  -- financial year
  IDWGANFID INTEGER,  -- accounting-year id of that year
  CONSTRAINT PK_PACA PRIMARY KEY (IPACAID)
);
CREATE SEQUENCE TPACA_PARCOMPANNO START WITH 999999;

-- contribution rates per year, withholding, legal position and bracket
CREATE TABLE TRICA_ALIQRITCONT (
  IRICAID          INTEGER NOT NULL,
  IANFID           INTEGER NOT NULL,  -- financial year
  IRICEID          INTEGER NOT NULL,  -- withholding
  ITNOID           INTEGER,  -- legal position (may be null)
  FRICAALIQUOTADIP DOUBLE PRECISION,  -- employee rate
  FRICAALIQUOTAAMM DOUBLE PRECISION,  -- employer rate
  FRICASCAGLIONEDA NUMERIC(18,4),  -- bracket lower bound (occasional workers yearly threshold)
  FRICASCAGLIONEA  NUMERIC(18,4),  -- bracket upper bound
  FRICAMINIMALE    NUMERIC(18,4),  -- minimum contribution base
  CONSTRAINT PK_RICA PRIMARY KEY (IRICAID)
);
CREATE SEQUENCE TRICA_ALIQRITCONT START WITH 999999;

-- withholding codes 1..18 (seeded, fixed set)
CREATE TABLE TRICE_RITCONTRERA (
  IRICEID            INTEGER NOT NULL,  -- withholding id
  IRICEZELMOCODE     INTEGER,  -- national code recognised by the calculation
  IRICEORDINE        INTEGER,  -- display order
  SRICESIGLA         VARCHAR(10),  -- short code ("Sigla")
  SRICESDESC         VARCHAR(60),  -- short description
  SRICELDESC         VARCHAR(255),  -- description on payslip
  LRICEAPPLICASEMPRE SMALLINT,  -- applied always / surcharge in every liquidation
  LRICEDECRIMPIRPEF  SMALLINT,  -- employee contribution reduces IRPEF taxable
  IRICEDECIMALIIMP   INTEGER,  -- decimals of the taxable (2 or 4)
  LRICEFISSA         SMALLINT,  -- fixed-amount line
  LRICEVISGRIGLIASTI SMALLINT,  -- column of the basic-pay grid for family 10001
  LRICEVISGRIGLIATS  SMALLINT,  -- column of the basic-pay grid for other families
  LRICEFONDAMENTALI  SMALLINT,  -- line set of basic pay
  LRICEACCESSORI     SMALLINT,  -- line set of accessory pay
  LRICECOCOCO        SMALLINT,  -- line set of collaborators
  ITVCOIDDIP         INTEGER,  -- accounting entry kind of the employee side (non-zero = exists)
  ITVCOIDAMM         INTEGER,  -- accounting entry kind of the employer side
  IFPCID             INTEGER,  -- pension fund of pension-fund withholding types (RICE.IFPCID)
  CONSTRAINT PK_RICE PRIMARY KEY (IRICEID),
  CONSTRAINT CK_RICE_1 CHECK (IRICEDECIMALIIMP IN (2, 4))
);
CREATE SEQUENCE TRICE_RITCONTRERA START WITH 999999;

-- IRPEF kinds 1 ordinary, 2 with adjustment, 3 maximum rate, 4 separate taxation
CREATE TABLE TRIRP_REGIMIIRPEF (
  IRIRPID        INTEGER NOT NULL,  -- IRPEF kind id
  IRIRPZELMOCODE INTEGER,  -- code
  SRIRPLDESC     VARCHAR(100),  -- description
  CONSTRAINT PK_RIRP PRIMARY KEY (IRIRPID)
);
CREATE SEQUENCE TRIRP_REGIMIIRPEF START WITH 999999;

-- types of various withholdings, e.g. union dues; ids <1000000 seeded
CREATE TABLE TRITV_RITVARIE (
  IRITVID           INTEGER NOT NULL,  -- type id
  IRITVUSERCODE     INTEGER NOT NULL,  -- Codice (required; new = highest + 10)
  SRITVSDESC        VARCHAR(30),  -- Sigla
  SRITVLDESC        VARCHAR(255),  -- Descrizione
  FRITVALIQUOTA     DOUBLE PRECISION,  -- Aliquota %
  LRITVDECRIMPIRPEF SMALLINT,  -- reduces IRPEF taxable
  LRITVSINDACALE    SMALLINT,  -- union dues
  ITVCOID           INTEGER,  -- accounting entry kind (4 for user types)
  CONSTRAINT PK_RITV PRIMARY KEY (IRITVID)
);
CREATE SEQUENCE TRITV_RITVARIE START WITH 999999;

-- salary items a various-withholding type applies to
CREATE TABLE TRIVA_APPLRITVARIE (
  IRIVAID        INTEGER NOT NULL,
  IRITVID        INTEGER NOT NULL,  -- withholding type
  ICOMRID        INTEGER NOT NULL,  -- salary item
  LRIVAAPPLICATA SMALLINT,  -- Applica ritenuta
  CONSTRAINT PK_RIVA PRIMARY KEY (IRIVAID)
);
CREATE SEQUENCE TRIVA_APPLRITVARIE START WITH 999999;

-- hourly strike deduction per qualification and CCNL table
CREATE TABLE TSOQU_SCIOPORAQUAL (
  ISOQUID      INTEGER NOT NULL,
  ICCNTID      INTEGER NOT NULL,  -- CCNL table
  IQARID       INTEGER NOT NULL,  -- qualification
  FSOQUIMPORTO NUMERIC(18,4),  -- hourly deduction
  CONSTRAINT PK_SOQU PRIMARY KEY (ISOQUID)
);
CREATE SEQUENCE TSOQU_SCIOPORAQUAL START WITH 999999;

-- salary rows reduced by an absence type (ids from generator "TTACOCOMR")
CREATE TABLE TTACOCOMR (
  ITACOCOMRID        INTEGER NOT NULL,
  ITACOID            INTEGER NOT NULL,  -- absence type
  ICOMRID            INTEGER NOT NULL,  -- salary row item
  LTACOCOMRAPPLICATA SMALLINT,  -- 1 = absence reduces this item (null counts as 1)
  CONSTRAINT PK_TACOCOMR PRIMARY KEY (ITACOCOMRID)
);
CREATE SEQUENCE TTACOCOMR START WITH 999999;

-- taxable reduction of each withholding for an absence type
CREATE TABLE TTACORICE (
  ITACORICEID        INTEGER NOT NULL,
  ITACOID            INTEGER NOT NULL,  -- absence type
  IRICEID            INTEGER NOT NULL,  -- withholding code
  FTACORICEDECIMPDIP DOUBLE PRECISION,  -- employee reduction percent (100 reduced, 0 whole)
  FTACORICEDECIMPAMM DOUBLE PRECISION,  -- employer reduction percent
  CONSTRAINT PK_TACORICE PRIMARY KEY (ITACORICEID)
);
CREATE SEQUENCE TTACORICE START WITH 999999;

-- absence types; ids <1000000 seeded
CREATE TABLE TTACO_TIPOASSENZE (
  ITACOID            INTEGER NOT NULL,  -- absence type id (5 = maternity-substitution switch)
  ITACOUSERCODE      INTEGER NOT NULL,  -- Codice (required; new = highest + 10)
  STACOLDESC         VARCHAR(255),  -- Descrizione
  FTACOPERCSTIPENDIO DOUBLE PRECISION,  -- Retribuita al (%) pay percentage
  STACOSIGLA         VARCHAR(10),  -- Sigla (period grid column caption)
  ITRIDID13MA        INTEGER,  -- Riduce 13.ma reduction kind
  ITRIDIDFERIE       INTEGER,  -- Riduce ferie reduction kind
  ITACOTIPOCALCOLO   INTEGER,  -- 1 strike days, 2 no pay change, other = paid at percentage
  CONSTRAINT PK_TACO PRIMARY KEY (ITACOID)
);
CREATE SEQUENCE TTACO_TIPOASSENZE START WITH 999999;

-- rent-credit table
CREATE TABLE TTDCA_TABDETCANONI (
  ITDCAID         INTEGER NOT NULL,
  ITDCATIPO       INTEGER,  -- rent type
  STDCADESC       VARCHAR(100),  -- description of the rent type (lookup list)
  FTDCASCAGLIONE  NUMERIC(18,4),  -- income limit
  FTDCADETRAZIONE NUMERIC(18,4),  -- credit
  IANFID          INTEGER,  -- financial year
  CONSTRAINT PK_TDCA PRIMARY KEY (ITDCAID)
);
CREATE SEQUENCE TTDCA_TABDETCANONI START WITH 999999;

-- spouse credit brackets per year
CREATE TABLE TTDCO_TABDETCONCAR (
  ITDCOID          INTEGER NOT NULL,
  IANFID           INTEGER NOT NULL,  -- financial year
  ITDCOUSERCODE    INTEGER,  -- row kind code
  FTDCOSCAGLIONEDA NUMERIC(18,4),  -- bracket from
  FTDCOSCAGLIONEA  NUMERIC(18,4),  -- bracket to
  FTDCODETRAZIONE  NUMERIC(18,4),  -- amount
  STDCOCALCOLO     VARCHAR(255),  -- formula as text
  CONSTRAINT PK_TDCO PRIMARY KEY (ITDCOID)
);
CREATE SEQUENCE TTDCO_TABDETCONCAR START WITH 999999;

-- 2025 extra-deduction (tax-wedge) table
CREATE TABLE TTDCU_TABDETCUNEO (
  ITDCUID          INTEGER NOT NULL,
  IANFID           INTEGER,  -- financial year
  ITDCUUSERCODE    INTEGER,  -- positive = brackets; 2 = decreasing bracket
  FTDCUSCAGLIONEDA NUMERIC(18,4),  -- bracket from
  FTDCUSCAGLIONEA  NUMERIC(18,4),  -- bracket to
  FTDCUDETRAZIONE  NUMERIC(18,4),  -- deduction
  CONSTRAINT PK_TDCU PRIMARY KEY (ITDCUID)
);
CREATE SEQUENCE TTDCU_TABDETCUNEO START WITH 999999;

-- substitute tax on accessory pay of non-managerial public staff, one row per year of the law
CREATE TABLE TISAC_IMPSOSTACC (
  IISACID             INTEGER NOT NULL,
  IANFID              INTEGER NOT NULL,  -- financial year
  FISACALIQUOTA       DOUBLE PRECISION,  -- rate in place of IRPEF and surcharges
  FISACMASSIMALE      NUMERIC(18,4),  -- accessory pay of the year that bears it
  FISACREDDITOMAX     NUMERIC(18,4),  -- employment income above which it is not due
  IISACANNOREDDITO    INTEGER,  -- year whose employment income is tested
  SISACCODTRIB        VARCHAR(4),  -- F24 tax code
  SISACCODTRIB_EP     VARCHAR(4),  -- F24 EP tax code
  CONSTRAINT PK_ISAC PRIMARY KEY (IISACID),
  CONSTRAINT UQ_ISAC_IANFID UNIQUE (IANFID)
);
CREATE SEQUENCE TISAC_IMPSOSTACC START WITH 999999;

-- tax codes of the substitute tax on accessory pay as the Revenue Agency gave them
CREATE TABLE TISCT_CODTRIBSOST (
  IISCTID             INTEGER NOT NULL,
  SISCTCODICE         VARCHAR(4) NOT NULL,  -- tax code
  SISCTMODELLO        VARCHAR(6),  -- F24 or F24 EP
  SISCTDESC           VARCHAR(400),  -- name of the code
  CONSTRAINT PK_ISCT PRIMARY KEY (IISCTID),
  CONSTRAINT UQ_ISCT_CODICE UNIQUE (SISCTCODICE)
);
CREATE SEQUENCE TISCT_CODTRIBSOST START WITH 999999;

-- no-tax-area and family deductions, one row per year (up to 2006)
CREATE TABLE TTDED_TABDEDUZIONI (
  ITDEDID            INTEGER NOT NULL,
  IANFID             INTEGER NOT NULL,  -- financial year
  FTDEDBASENOTAXAREA NUMERIC(18,4),  -- base no-tax area
  FTDEDAGGNOTAXAREA  NUMERIC(18,4),  -- additional no-tax area
  FTDEDIMPORTOFISSO  NUMERIC(18,4),  -- fixed amount of the coefficient ("Soglia")
  FTDEDCONIUGE       NUMERIC(18,4),  -- spouse
  FTDEDFIGLIHC       NUMERIC(18,4),  -- per handicapped child
  FTDEDFIGLIMIN3     NUMERIC(18,4),  -- per child under three
  FTDEDFIGLIALTRI    NUMERIC(18,4),  -- per other child / dependant
  FTDEDSOGLIAFAM     NUMERIC(18,4),  -- family coefficient fixed amount
  FTDEDFIGLINOGEN    NUMERIC(18,4),  -- Figli in mancanza genitore
  CONSTRAINT PK_TDED PRIMARY KEY (ITDEDID)
);
CREATE SEQUENCE TTDED_TABDEDUZIONI START WITH 999999;

-- children and other dependants credits per year
CREATE TABLE TTDFA_TABDETFIGLIA (
  ITDFAID            INTEGER NOT NULL,
  IANFID             INTEGER NOT NULL,  -- financial year
  ITDFAUSERCODE      INTEGER,  -- Codice
  FTDFASCAGLIONEDA   NUMERIC(18,4),  -- income from
  FTDFASCAGLIONEA    NUMERIC(18,4),  -- income to
  ITDFANUMFIGLI      INTEGER,  -- number of children
  FTDFADETFIGLIO1    NUMERIC(18,4),  -- credit per child / first child
  FTDFADETFIGLIO2    NUMERIC(18,4),  -- further children
  FTDFADETFIGLIOMIN3 NUMERIC(18,4),  -- increase under three
  FTDFADETHANDY1     NUMERIC(18,4),  -- increase handicapped
  FTDFADETFIGLIO3    NUMERIC(18,4),  -- increase per child when more than three
  FTDFADETFAMNUM     NUMERIC(18,4),  -- large-family credit
  FTDFADETALTRI      NUMERIC(18,4),  -- credit per other dependant
  FTDFASOGLIABASE    NUMERIC(18,4),  -- income threshold with one child
  FTDFASOGLIAINC     NUMERIC(18,4),  -- threshold increase per further child
  FTDFASOGLIAALTRI   NUMERIC(18,4),  -- threshold for other dependants
  CONSTRAINT PK_TDFA PRIMARY KEY (ITDFAID)
);
CREATE SEQUENCE TTDFA_TABDETFIGLIA START WITH 999999;

-- employment credit brackets per year (negative codes: additional credits)
CREATE TABLE TTDLA_TABDETLAVDIP (
  ITDLAID          INTEGER NOT NULL,
  IANFID           INTEGER NOT NULL,  -- financial year
  ITDLAUSERCODE    INTEGER,  -- row kind and formula code
  FTDLASCAGLIONEDA NUMERIC(18,4),  -- bracket from
  FTDLASCAGLIONEA  NUMERIC(18,4),  -- bracket to
  FTDLADETRAZIONE  NUMERIC(18,4),  -- amount
  FTDLAMININD      NUMERIC(18,4),  -- minimum yearly credit, permanent staff
  FTDLAMINDET      NUMERIC(18,4),  -- minimum yearly credit, fixed-term staff
  STDLACALCOLO     VARCHAR(255),  -- formula as text
  CONSTRAINT PK_TDLA PRIMARY KEY (ITDLAID)
);
CREATE SEQUENCE TTDLA_TABDETLAVDIP START WITH 999999;

-- reduction kinds for 13th month and holidays (1 whole days, 3 unpaid share); written as TRID
CREATE TABLE TTRID_TIPIRIDUZIONE (
  ITRIDID    INTEGER NOT NULL,  -- reduction kind id
  STRIDSDESC VARCHAR(60),  -- description
  CONSTRAINT PK_TRID PRIMARY KEY (ITRIDID)
);
CREATE SEQUENCE TTRID_TIPIRIDUZIONE START WITH 999999;

-- financial years whose reference tables were rolled over from an earlier year
CREATE TABLE TNAF_NUOVOANNO (
  INAFID   INTEGER NOT NULL,
  IANFID   INTEGER NOT NULL,  -- financial year rolled into (one row each)
  DNAFDATA TIMESTAMP,  -- when the roll-over ended; null while the staff copy is still to do
  CONSTRAINT PK_NAF PRIMARY KEY (INAFID),
  CONSTRAINT UQ_NAF_IANFID UNIQUE (IANFID)
);
CREATE SEQUENCE TNAF_NUOVOANNO START WITH 999999;
