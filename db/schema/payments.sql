-- Payments companion: monthly settlements of withholdings, F24 and F24 EP forms, exports to the accounting product, arrears caches.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- cached client datasets per person and context (arrears grid/totals); known by its column prefix
CREATE TABLE TANABLOB_DATIPERSONA (
  IANABLOBID       INTEGER NOT NULL,  -- row key assigned by the database on insert
  IANAID           INTEGER NOT NULL,  -- person (registry id)
  IYAPPID          INTEGER NOT NULL,  -- owner application (29 for arrears)
  SANABLOBCONTESTO VARCHAR(30) NOT NULL,  -- context key (ARR/ART + period suffix + year id)
  BANABLOB         BLOB SUB_TYPE BINARY,  -- client dataset as binary data packet
  CONSTRAINT PK_ANABLOB PRIMARY KEY (IANABLOBID)
);
CREATE SEQUENCE TANABLOB_DATIPERSONA START WITH 999999;
-- every read, save and delete of a cached grid is by person, application and context
CREATE INDEX IX_ANABLOB_PERSONA ON TANABLOB_DATIPERSONA (IANAID, IYAPPID, SANABLOBCONTESTO);

-- link F24 row -> settlement payment line
CREATE TABLE TF24RLIQV (
  IF24RLIQVID INTEGER NOT NULL,  -- link id (generator TF24RLIQV)
  IF24RID     INTEGER NOT NULL,  -- form row
  ILIQVID     INTEGER NOT NULL,  -- settlement payment line
  CONSTRAINT PK_F24RLIQV PRIMARY KEY (IF24RLIQVID)
);
CREATE SEQUENCE TF24RLIQV START WITH 999999;

-- link F24 row -> VAT payment order (F24 EP-only mode)
CREATE TABLE TF24RMOV (
  IF24RMOVID INTEGER NOT NULL,  -- link id (generator TF24RMOV)
  IF24RID    INTEGER NOT NULL,  -- form row
  IMOVID     INTEGER NOT NULL,  -- VAT payment order
  CONSTRAINT PK_F24RMOV PRIMARY KEY (IF24RMOVID)
);
CREATE SEQUENCE TF24RMOV START WITH 999999;

-- F24 form rows
CREATE TABLE TF24R_RIGHEF24 (
  IF24RID            INTEGER NOT NULL,  -- row id (generator TF24R_RIGHEF24)
  IF24TID            INTEGER NOT NULL,  -- form header
  IF24RSEZIONEF24    INTEGER,  -- section 1-6
  SF24RCODICETRIBUTO VARCHAR(4),  -- tax code
  SF24RRATAREGIONE   VARCHAR(4),  -- instalment / reference month
  SF24RANNO          VARCHAR(4),  -- reference year
  FF24RDEBITO        NUMERIC(18,4),  -- debit amount (at most one of debit/credit)
  FF24RCREDITO       NUMERIC(18,4),  -- credit amount
  SF24RSEDEINPS      VARCHAR(4),  -- INPS office
  SF24RCAUSCONTR     VARCHAR(4),  -- contribution reason
  SF24RMATRICOLA     VARCHAR(60),  -- INPS registration number (see SLIQVMATRICOLA)
  SF24RCODREGIONE    VARCHAR(2),  -- region code
  SF24RCODENTE       VARCHAR(4),  -- body code
  SF24RALTRO         VARCHAR(4),  -- other-bodies code
  SF24RPROVINCIA     VARCHAR(5),  -- province
  SF24RDAMESE        VARCHAR(2),  -- period from month
  SF24RDAANNO        VARCHAR(4),  -- period from year
  SF24RAMESE         VARCHAR(2),  -- period to month
  SF24RAANNO         VARCHAR(4),  -- period to year
  CONSTRAINT PK_F24R PRIMARY KEY (IF24RID),
  CONSTRAINT CK_F24R_1 CHECK (IF24RSEZIONEF24 BETWEEN 1 AND 6)
);
CREATE SEQUENCE TF24R_RIGHEF24 START WITH 999999;

-- F24 / F24 EP form headers
CREATE TABLE TF24T_TESTAF24 (
  IF24TID            INTEGER NOT NULL,  -- form id (generator TF24T_TESTAF24)
  IDWGID             INTEGER,  -- school / accounting owner group
  DF24TVERSAMENTO    DATE,  -- payment (debit) date
  SF24TITOLO         VARCHAR(100),  -- title, also telematic file name
  LF24TNOANNOIMPOSTA SMALLINT DEFAULT 0 NOT NULL,  -- tax year not equal to calendar year (0 on creation)
  SF24FIRMACF        VARCHAR(16),  -- signatory fiscal code
  SF24FIRMACOGNOME   VARCHAR(60),  -- signatory surname
  SF24FIRMANOME      VARCHAR(60),  -- signatory name
  SF24FIRMASESSO     VARCHAR(1),  -- signatory sex M/F
  DF24FIRMANASCITA   DATE,  -- signatory birth date
  IF24FIRMANASSRPCID INTEGER,  -- birth place
  IF24FIRMARESSRPCID INTEGER,  -- fiscal residence place
  SF24FIRMARESCAP    VARCHAR(5),  -- residence post code
  SF24FIRMARESIND    VARCHAR(100),  -- residence address
  SF24FIRMAEMAIL     VARCHAR(100),  -- signatory e-mail
  SF24TIBAN          VARCHAR(27),  -- IBAN to debit
  IF24TEP            INTEGER,  -- empty/0 F24, 1 F24 EP
  IF24TSTATO         INTEGER NOT NULL,  -- 0 Modificabile, 1 Esportato, 2 Inviato
  BF24TFILE          BLOB SUB_TYPE TEXT,  -- telematic file lines (CR LF)
  DF24TINVIO         DATE,  -- sent date
  IF24TDALIQUIDAZ    INTEGER,  -- origin flag: rows from settlements
  IF24TDAMANDATI     INTEGER,  -- origin flag: rows from payment orders
  IF24TDAIVA         INTEGER,  -- origin flag: rows from VAT payment orders
  CONSTRAINT PK_F24T PRIMARY KEY (IF24TID),
  CONSTRAINT CK_F24T_1 CHECK (IF24TSTATO BETWEEN 0 AND 2),
  CONSTRAINT CK_F24T_2 CHECK (SF24FIRMASESSO IN ('M', 'F'))
);
CREATE SEQUENCE TF24T_TESTAF24 START WITH 999999;

-- commitments linked to a settlement (blocks recomputation)
CREATE TABLE TLIQMOV (
  ILIQMOVID INTEGER NOT NULL,
  ILIQID    INTEGER,  -- settlement
  IMOVID    INTEGER,  -- commitment movement
  CONSTRAINT PK_LIQMOV PRIMARY KEY (ILIQMOVID)
);
CREATE SEQUENCE TLIQMOV START WITH 999999;

-- net pay to transfer per accounting sub-account
CREATE TABLE TLIQN_LIQUIDNETTI (
  ILIQNID      INTEGER NOT NULL,  -- net row id
  ILIQID       INTEGER NOT NULL,  -- settlement (ON DELETE CASCADE)
  ISCNTID      INTEGER,  -- accounting sub-account
  ICOMRID      INTEGER,  -- item whose amount belongs to another sub-account (NULL for own net)
  FLIQNIMPORTO NUMERIC(18,4),  -- amount
  CONSTRAINT PK_LIQN PRIMARY KEY (ILIQNID)
);
CREATE SEQUENCE TLIQN_LIQUIDNETTI START WITH 999999;

-- withholding rows of a settlement, one per (IRIGEID, charge); deleted with the settlement
CREATE TABLE TLIQR_LIQUIDRIT (
  ILIQRID     INTEGER NOT NULL,  -- withholding row id
  ILIQID      INTEGER NOT NULL,  -- settlement (ON DELETE CASCADE)
  IRIGEID     INTEGER NOT NULL,  -- settlement withholding type
  ILIQRCARICO INTEGER NOT NULL,  -- charge: 0; INPDAP 1 employee, 2 employer
  IMOVID_IMP  INTEGER,  -- commitment of the withholding (NULL when written)
  CONSTRAINT PK_LIQR PRIMARY KEY (ILIQRID)
);
CREATE SEQUENCE TLIQR_LIQUIDRIT START WITH 999999;

-- payment lines of a withholding row (one per distinct F24 row content)
CREATE TABLE TLIQV_LIQUIDVERS (
  ILIQVID            INTEGER NOT NULL,  -- payment line id
  ILIQRID            INTEGER NOT NULL,  -- withholding row (ON DELETE CASCADE)
  ILIQVSEZIONEF24    INTEGER,  -- F24 section 0-6 (NULL possible)
  FLIQVIMPORTO       NUMERIC(18,4),  -- amount (signed)
  SLIQVCODICETRIBUTO VARCHAR(4),  -- tax code
  SLIQVRATAREGIONE   VARCHAR(4),  -- reference month or instalment
  SLIQVANNO          VARCHAR(4),  -- reference year
  SLIQVCODREGIONE    VARCHAR(2),  -- region code
  SLIVQCODENTE       VARCHAR(4),
  SLIVQSEDEINPS      VARCHAR(4),
  SLIVQCAUSCONTR     VARCHAR(4),
  SLIQVMATRICOLA     VARCHAR(60),  -- INPS company number (17 in summaries; collaborators: the first 12 characters of postal code + municipality)
  SLIQVDAMESE        VARCHAR(2),  -- period from: month (two digits)
  SLIQVDAANNO        VARCHAR(4),  -- period from: year
  SLIQVAMESE         VARCHAR(2),  -- period to: month (two digits)
  SLIQVAANNO         VARCHAR(4),  -- period to: year
  SLIQVSEDEINAIL     VARCHAR(20),  -- INAIL office (never filled)
  SLIQVPOSIZIONE     VARCHAR(20),  -- INAIL position (never filled)
  SLIQVPOSIZIONECC   VARCHAR(20),  -- INAIL position check code (never filled)
  SLIQVRIFERIMENTO   VARCHAR(20),  -- reference (never filled)
  SLIQVCAUSALE       VARCHAR(20),  -- reason (never filled)
  SLIQVALTRO         VARCHAR(4),  -- code of the other body (0003 INPDAP)
  SLIVQPROVINCIA     VARCHAR(5),
  SLIQVPOSIZIONEASS  VARCHAR(20),  -- insurance position (never filled)
  CONSTRAINT PK_LIQV PRIMARY KEY (ILIQVID),
  CONSTRAINT CK_LIQV_1 CHECK (ILIQVSEZIONEF24 BETWEEN 0 AND 6)
);
CREATE SEQUENCE TLIQV_LIQUIDVERS START WITH 999999;

-- settlements of the companion program built from liquidation groups
CREATE TABLE TLIQ_LIQUIDAZIONI (
  ILIQID      INTEGER NOT NULL,  -- settlement id (GenerateId 'TLIQ_LIQUIDAZIONI')
  ICOTID      INTEGER NOT NULL,  -- compensation type
  ILIQANNO    INTEGER NOT NULL,  -- year number, e.g. 2024
  ILIQMESE    INTEGER NOT NULL,  -- month 1-12
  ILIQGRUPPO  INTEGER NOT NULL,  -- payment group = IREGSGRUPPO
  IVPROID     INTEGER,  -- budget item
  IMOVID_IMP  INTEGER,  -- accounting commitment made for it (NULL when written)
  FLIQNETTO   NUMERIC(18,4),  -- total net pay
  FLIQACCONTO NUMERIC(18,4),  -- total advances already paid
  CONSTRAINT PK_LIQ PRIMARY KEY (ILIQID)
);
CREATE SEQUENCE TLIQ_LIQUIDAZIONI START WITH 999999;

-- settlements exported to the accounting product Corvalis
CREATE TABLE TQOV_LIQUIDAZIONI (
  IQOVID           INTEGER NOT NULL,  -- export id (generator TQOV_LIQUIDAZIONI)
  ILIQID           INTEGER,  -- settlement (empty when recomputed: ON DELETE SET NULL)
  IQOVANNO         INTEGER,  -- year of the settlement
  IQOVSTATO        INTEGER NOT NULL,  -- 0 Generata, 1 Esportata, 2 Importata
  BQOVFILE         BLOB SUB_TYPE TEXT,  -- file lines (CR LF)
  SQOVNOMEFILE     VARCHAR(255),  -- file-name stem as composed
  DQOVCREAZIONE    DATE,  -- creation day
  DQOVIMPORTAZIONE DATE,  -- import day in the accounting product
  CONSTRAINT PK_QOV PRIMARY KEY (IQOVID),
  CONSTRAINT CK_QOV_1 CHECK (IQOVSTATO BETWEEN 0 AND 2)
);
CREATE SEQUENCE TQOV_LIQUIDAZIONI START WITH 999999;

-- mapping withholding types -> settlement withholding types (reference data)
CREATE TABLE TRICERIGE (
  IRICERIGEID INTEGER NOT NULL,
  IRICEID     INTEGER NOT NULL,  -- withholding type
  IRIGEID     INTEGER NOT NULL,  -- settlement withholding type (2 INPDAP, 5 OP, 6 FC)
  CONSTRAINT PK_RICERIGE PRIMARY KEY (IRICERIGEID)
);
CREATE SEQUENCE TRICERIGE START WITH 999999;

-- settlement withholding types (IRIGEID 1 IRAP ... 18 split VAT)
CREATE TABLE TRIGE_RITENUTEGEN (
  IRIGEID    INTEGER NOT NULL,  -- settlement withholding type id
  SRIGELDESC VARCHAR(60),  -- description (RITENUTA, 60)
  CONSTRAINT PK_RIGE PRIMARY KEY (IRIGEID)
);
CREATE SEQUENCE TRIGE_RITENUTEGEN START WITH 999999;

-- The main seat's place and postal code: the settlement takes the school's
-- region and province codes and the collaborators' INPS number from them.
ALTER TABLE TSED_SEDI ADD ISRPCID INTEGER;
ALTER TABLE TSED_SEDI ADD SSEDCAP VARCHAR(5);

-- The settlement looks up each person's residence.
CREATE INDEX IX_ABT_IANAID ON TABT_INDIRIZZI (IANAID);

-- What the F24 forms read of the accounting product's movements: the kind of
-- movement (3 commitment, 4 payment order), its status, its nature (5 VAT),
-- the beneficiary and the reference month and year of a VAT payment.
ALTER TABLE TMOV_MOVIMENTI ADD IMOVTIPO INTEGER;
ALTER TABLE TMOV_MOVIMENTI ADD IMOVSTATO INTEGER;
ALTER TABLE TMOV_MOVIMENTI ADD IMOVNATURA INTEGER;
ALTER TABLE TMOV_MOVIMENTI ADD IBENID INTEGER;
ALTER TABLE TMOV_MOVIMENTI ADD IMOVMESERIF INTEGER;
ALTER TABLE TMOV_MOVIMENTI ADD IMOVANNOF24 INTEGER;
