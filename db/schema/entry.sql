-- Compensation entry: monthly variations with their item rows, withholding lines, service periods and reductions, missions, trips and State exams.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- advances on accessory variations
CREATE TABLE TACCO_ACCONTI (
  IACCOID  INTEGER NOT NULL,  -- advance id
  IVARMID  INTEGER,  -- variation
  FACCONTO NUMERIC(18,4),  -- advance amount
  IACOMID  INTEGER NOT NULL,  -- payroll record
  ICOTID   INTEGER NOT NULL,  -- compensation type
  IMESID   INTEGER NOT NULL,  -- month
  CONSTRAINT PK_ACCO PRIMARY KEY (IACCOID)
);
CREATE SEQUENCE TACCO_ACCONTI START WITH 999999;

-- State-exam commissions of a school year
CREATE TABLE TCMM_COMMISSIONI (
  ICMMID        INTEGER NOT NULL,  -- commission id
  SCMMDENOM     VARCHAR(100),  -- Denominazione
  SCMMNUMERO    VARCHAR(20),  -- commission number (roman, upper case)
  SCMMCODMECC   VARCHAR(20),  -- school code "Codice meccanografico" (upper case)
  DCMMINIZIOPAG DATE,  -- Inizio lavori
  DCMMFINEPAG   DATE,  -- Fine lavori
  DSTART        DATE,  -- school year start the commission belongs to
  DEND          DATE,  -- school year end
  IDWGID        INTEGER,  -- institute (data-owner group)
  CONSTRAINT PK_CMM PRIMARY KEY (ICMMID)
);
CREATE SEQUENCE TCMM_COMMISSIONI START WITH 999999;

-- exam compensations per year
CREATE TABLE TCOES_COMPESAMI (
  ICOESID          INTEGER NOT NULL,  -- id
  IANFID           INTEGER NOT NULL,  -- financial year
  FCOESPRESIDENTE  NUMERIC(18,4),  -- president compensation
  ICOESPRESNUMCLS  INTEGER,  -- classes covered by president compensation
  FCOESMAGGPRES    DOUBLE PRECISION,  -- increase per further class, percent
  FCOESCOMM_CLS1   NUMERIC(18,4),  -- internal commissioner, first class
  FCOESCOMM_CLSA   NUMERIC(18,4),  -- internal commissioner, each further class
  ICOESCOMM_MAXCLS INTEGER,  -- maximum classes paid
  FCOESPRECOMPUNI  NUMERIC(18,4),  -- external commissioner compensation
  ICOESESTNUMCLS   INTEGER,  -- classes covered by external compensation
  FCOESMAGGSOSPRE  DOUBLE PRECISION,  -- increase for substitute president, percent
  FCOESMAGGCLSART  DOUBLE PRECISION,  -- increase for articulated classes, percent
  FCOESMINCLSART   NUMERIC(18,4),  -- internal commissioner articulated class minimum
  FCOESMAXCLSART   NUMERIC(18,4),  -- internal commissioner articulated class maximum
  FCOESMINCLSART_E NUMERIC(18,4),  -- external commissioner articulated class minimum
  FCOESMAXCLSART_E NUMERIC(18,4),  -- external commissioner articulated class maximum
  LCOESDURATA      SMALLINT,  -- default days of a commission
  FCOESTRASFERTA1  NUMERIC(18,4),  -- travel allowance band 1
  FCOESTRASFERTA2  NUMERIC(18,4),  -- travel allowance band 2
  FCOESTRASFERTA3  NUMERIC(18,4),  -- travel allowance band 3
  FCOESTRASFERTA4  NUMERIC(18,4),  -- travel allowance band 4
  LCOESESENZIONE1  SMALLINT,  -- band 1: allowance above daily exempt quota is taxable
  LCOESESENZIONE2  SMALLINT,  -- band 2: allowance above daily exempt quota is taxable
  LCOESESENZIONE3  SMALLINT,  -- band 3: allowance above daily exempt quota is taxable
  LCOESESENZIONE4  SMALLINT,  -- band 4: allowance above daily exempt quota is taxable
  FCOESPREUNITARIO NUMERIC(18,4),  -- preliminary exams unit amount per subject and candidate
  FCOESPREMAX      NUMERIC(18,4),  -- preliminary exams maximum
  CONSTRAINT PK_COES PRIMARY KEY (ICOESID)
);
CREATE SEQUENCE TCOES_COMPESAMI START WITH 999999;

-- ex-ENPALS particulars of a variation or registration
CREATE TABLE TENPV_VARENPALS (
  IENPVID                  INTEGER NOT NULL,
  IVARMID                  INTEGER,  -- variation
  IREGSID                  INTEGER,  -- registration
  FENPVCONTRIBUTODIP       NUMERIC(18,4),  -- employee contribution
  FENPVCONTRIBUTOAMM       NUMERIC(18,4),  -- employer contribution
  FENPVIMPONIBILEBASE      NUMERIC(18,4),  -- base taxable
  FENPVIMPECCMASSSPET      NUMERIC(18,4),  -- taxable above the ceiling
  FENPVIMPONIBILECTRAGG    NUMERIC(18,4),  -- taxable subject to the additional contribution
  FENPVCONTRIBAGGCORRENTE  NUMERIC(18,4),  -- additional contribution
  FENPVCONTRECCMASSSPETDIP NUMERIC(18,4),  -- solidarity contribution, employee
  FENPVCONTRECCMASSSPETAMM NUMERIC(18,4),  -- solidarity contribution, employer
  LENPVMODIFICAMANUALE     SMALLINT,  -- 1 = changed by hand
  CONSTRAINT PK_ENPV PRIMARY KEY (IENPVID)
);
CREATE SEQUENCE TENPV_VARENPALS START WITH 999999;

-- TMDIA_DIARIEESTERO
CREATE TABLE TMDIA_DIARIEESTERO (
  IMDIAID           INTEGER NOT NULL,  -- id (generator of the query)
  SMDIADESTINAZIONE VARCHAR(120),  -- destination
  FMDIAFASCIA_C     NUMERIC(18,4),  -- daily allowance band C ("C  III")
  FMDIAFASCIA_D     NUMERIC(18,4),  -- daily allowance band D ("D  IV")
  FMDIAFASCIA_E     NUMERIC(18,4),  -- daily allowance band E ("E  V-IX")
  FMDIAFASCIA_F     NUMERIC(18,4),  -- daily allowance band F ("F  X-XI")
  CONSTRAINT PK_MDIA PRIMARY KEY (IMDIAID)
);
CREATE SEQUENCE TMDIA_DIARIEESTERO START WITH 999999;

-- mission allowances by qualification
CREATE TABLE TMDQU_DIARIEQUALIF (
  IMDQUID            INTEGER NOT NULL,  -- id
  IQARID             INTEGER NOT NULL,  -- qualification (one row per qualification)
  FMDQUDIARIAITALIAR NUMERIC(18,4),  -- daily allowance in Italy, legal position 1
  FMDQUDIARIAITALIAS NUMERIC(18,4),  -- daily allowance in Italy, other legal positions
  SMDQUFASCIAESTERO  VARCHAR(1),  -- foreign band C, D, E or F
  CONSTRAINT PK_MDQU PRIMARY KEY (IMDQUID)
);
CREATE SEQUENCE TMDQU_DIARIEQUALIF START WITH 999999;

-- mission per-diem exemptions and reductions, one row
CREATE TABLE TMQRI_QUOTERIDUZIONI (
  IMQRIID           INTEGER NOT NULL,
  FMQRIESENTEITALIA NUMERIC(18,4),  -- exempt quota Italy
  FMQRIESENTEESTERO NUMERIC(18,4),  -- exempt quota abroad
  IMQRIDIAALLGRANUM INTEGER,  -- per-diem abroad: free lodging - numerator
  IMQRIDIAALLGRADEN INTEGER,  -- per-diem abroad: free lodging - denominator (>0)
  IMQRIDIAVAGRANUM  INTEGER,  -- per-diem abroad: free board and lodging - numerator
  IMQRIDIAVAGRADEN  INTEGER,  -- per-diem abroad: free board and lodging - denominator (>0)
  IMQRIDIAALLRIMNUM INTEGER,  -- per-diem abroad: lodging refund - numerator
  IMQRIDIAALLRIMDEN INTEGER,  -- per-diem abroad: lodging refund - denominator (>0)
  IMQRIDIANAVIGANUM INTEGER,  -- per-diem abroad: ship travel - numerator
  IMQRIDIANAVIGADEN INTEGER,  -- per-diem abroad: ship travel - denominator (>0)
  IMQRIESEALLGRANUM INTEGER,  -- exempt quota abroad: free lodging - numerator
  IMQRIESEALLGRADEN INTEGER,  -- exempt quota abroad: free lodging - denominator (>0)
  IMQRIESEVAGRANUM  INTEGER,  -- exempt quota abroad: free board and lodging - numerator
  IMQRIESEVAGRADEN  INTEGER,  -- exempt quota abroad: free board and lodging - denominator (>0)
  IMQRIESEALLRIMNUM INTEGER,  -- exempt quota abroad: lodging refund - numerator
  IMQRIESEALLRIMDEN INTEGER,  -- exempt quota abroad: lodging refund - denominator (>0)
  IMQRIESENAVIGANUM INTEGER,  -- exempt quota abroad: ship travel - numerator
  IMQRIESENAVIGADEN INTEGER,  -- exempt quota abroad: ship travel - denominator (>0)
  IMQRIDIRALLNUM    INTEGER,  -- managers per-diem: lodging refund - numerator
  IMQRIDIRALLDEN    INTEGER,  -- managers per-diem: lodging refund - denominator (>0)
  IMQRIDIRVITNUM    INTEGER,  -- managers per-diem: meals refund - numerator
  IMQRIDIRVITDEN    INTEGER,  -- managers per-diem: meals refund - denominator (>0)
  IMQRIDIRVANUM     INTEGER,  -- managers per-diem: meals and lodging refund - numerator
  IMQRIDIRVADEN     INTEGER,  -- managers per-diem: meals and lodging refund - denominator (>0)
  IMQRIDIAITANUM    INTEGER,  -- per-diem Italy reduced (hidden) - numerator
  IMQRIDIAITADEN    INTEGER,  -- per-diem Italy reduced (hidden) - denominator (>0)
  CONSTRAINT PK_MQRI PRIMARY KEY (IMQRIID),
  CONSTRAINT CK_MQRI_1 CHECK (IMQRIDIAALLGRADEN > 0),
  CONSTRAINT CK_MQRI_2 CHECK (IMQRIDIAVAGRADEN > 0),
  CONSTRAINT CK_MQRI_3 CHECK (IMQRIDIAALLRIMDEN > 0),
  CONSTRAINT CK_MQRI_4 CHECK (IMQRIDIANAVIGADEN > 0),
  CONSTRAINT CK_MQRI_5 CHECK (IMQRIESEALLGRADEN > 0),
  CONSTRAINT CK_MQRI_6 CHECK (IMQRIESEVAGRADEN > 0),
  CONSTRAINT CK_MQRI_7 CHECK (IMQRIESEALLRIMDEN > 0),
  CONSTRAINT CK_MQRI_8 CHECK (IMQRIESENAVIGADEN > 0),
  CONSTRAINT CK_MQRI_9 CHECK (IMQRIDIRALLDEN > 0),
  CONSTRAINT CK_MQRI_10 CHECK (IMQRIDIRVITDEN > 0),
  CONSTRAINT CK_MQRI_11 CHECK (IMQRIDIRVADEN > 0),
  CONSTRAINT CK_MQRI_12 CHECK (IMQRIDIAITADEN > 0)
);
CREATE SEQUENCE TMQRI_QUOTERIDUZIONI START WITH 999999;

-- TMVIA_VIAGGI
CREATE TABLE TMVIA_VIAGGI (
  IMVIAID           INTEGER NOT NULL,  -- trip id (printed code = id - 1000000)
  SMVIADESTINAZIONE VARCHAR(120),  -- destination
  IMDIAID           INTEGER,  -- foreign destination; null for a trip in Italy
  DMVIADATAPARTENZA DATE,  -- departure date (required)
  IMVIAORAPARTENZA  INTEGER,  -- departure time, minutes from midnight
  DMVIADATAARRIVO   DATE,  -- return date (required)
  IMVIAORAARRIVO    INTEGER,  -- return time, minutes
  DMVIADATACONFAND  DATE,  -- border crossing date outward
  IMVIAORACONFAND   INTEGER,  -- border crossing time outward, minutes
  DMVIADATACONFRIT  DATE,  -- border crossing date back
  IMVIAORACONFRIT   INTEGER,  -- border crossing time back, minutes
  LMVIAINTERAITALIA SMALLINT,  -- Diaria intera per l'Italia (box hidden, kept)
  IMVIAGIORNIITALIA INTEGER,  -- days in Italy
  IMVIAOREITALIA    INTEGER,  -- hours in Italy (0..23)
  IMVIAGIORNIESTERO INTEGER,  -- days abroad
  CONSTRAINT PK_MVIA PRIMARY KEY (IMVIAID)
);
CREATE SEQUENCE TMVIA_VIAGGI START WITH 999999;

-- various withholdings of a variation or registration
CREATE TABLE TRERV_REGRITVARIE (
  IRERVID         INTEGER NOT NULL,
  IACOMID         INTEGER,  -- payroll record
  IRITVID         INTEGER NOT NULL,  -- various-withholding type (4 = municipal surcharge advance)
  IREGSID         INTEGER,  -- registration (none while the row is a variation's own)
  IVARMID         INTEGER,  -- variation
  IMESID          INTEGER,  -- month
  ICOTID          INTEGER,  -- compensation type
  FRERVIMPONIBILE NUMERIC(18,4),  -- taxable
  FRERVALIQUOTA   DOUBLE PRECISION,  -- rate
  FRERVRITENUTA   NUMERIC(18,4),  -- withholding amount
  CONSTRAINT PK_RERV PRIMARY KEY (IRERVID)
);
CREATE SEQUENCE TRERV_REGRITVARIE START WITH 999999;

-- item rows of a variation or of a registration
CREATE TABLE TVACR_VARCOMPRIGHE (
  IVACRID             INTEGER NOT NULL,  -- item row id
  IVARMID             INTEGER,  -- variation (null for registration-own rows)
  IREGSID             INTEGER,  -- registration
  ICOMRID             INTEGER,  -- payslip item (none on a NoiPA "Altri compensi" row)
  IVACRUSERCODE       INTEGER,  -- item user code (order) copied from ICOMRUSERCODE
  LVACRORARIO         SMALLINT,  -- hourly item flag
  LVACRASSOGGETTATO   SMALLINT,  -- subject to withholdings
  IVACRORE            INTEGER,  -- hours
  FVACRIMPORTOORARIO  NUMERIC(18,4),  -- hourly amount
  LVACRACCONTO        SMALLINT,  -- advance row
  ISCNTID             INTEGER,  -- sub-account
  FVACRLORDO          NUMERIC(18,4),  -- gross after reductions
  FVACRLORDOINTERO    NUMERIC(18,4),  -- gross before reductions
  FVACRIMPONIBILE     NUMERIC(18,4),  -- taxable
  DVACRRIFDAL         DATE,  -- reference period start
  DVACRRIFAL          DATE,  -- reference period end
  FVACRGIORNIFERIE    NUMERIC(18,4),  -- holiday days
  FVACRPERCESONEROIVS DOUBLE PRECISION,  -- IVS exemption / tax-wedge percentage
  ICVCID              INTEGER,  -- Compensi Vari contract of the row
  CONSTRAINT PK_VACR PRIMARY KEY (IVACRID)
);
CREATE SEQUENCE TVACR_VARCOMPRIGHE START WITH 999999;

-- exam-related rows duplicated with exam data
CREATE TABLE TVAEC_VARESAMICLASSI (
  IVAECID     INTEGER NOT NULL,
  IVAESID     INTEGER,  -- exam row
  SVAECCLASSE VARCHAR(20),  -- class
  CONSTRAINT PK_VAEC PRIMARY KEY (IVAECID)
);
CREATE SEQUENCE TVAEC_VARESAMICLASSI START WITH 999999;

-- exam data of a variation (duplicated with the variation; id via QRY_VARM_ACC_DUP_GETID)
CREATE TABLE TVAES_VARESAMI (
  IVAESID            INTEGER NOT NULL,  -- row id (generator of TVAES_VARESAMI)
  IVARMID            INTEGER,  -- variation (master key; none on the exam rows of a NoiPA link group)
  ICMMID             INTEGER,  -- commission
  LVAESPRESIDENTE    SMALLINT,  -- role: 1 president, 3 external commissioner, other internal
  LVAESSOSPRES       SMALLINT,  -- substitute-president flag
  IVAESCLASSI        INTEGER,  -- number of classes
  IVAESDURATA        INTEGER,  -- days of participation
  IVAESDURATATOT     INTEGER NOT NULL,  -- total days of the commission (required)
  IVAESESAMINATI     INTEGER,  -- examined candidates
  IVAESTOTALECAND    INTEGER,  -- total candidates of an articulated class (0 = not articulated)
  IVAESTIPOTRASFERTA INTEGER,  -- travel type 1..5 (same for every row of the variation)
  IVAESTIPOCOMM      INTEGER,  -- Commissione paritaria 0/1
  ICUCOID            INTEGER,  -- NoiPA link group
  CONSTRAINT PK_VAES PRIMARY KEY (IVAESID)
);
CREATE SEQUENCE TVAES_VARESAMI START WITH 999999;

-- INPS data of a variation or registration per INPS code 3/13
CREATE TABLE TVAIN_VARINPS (
  IVAINID          INTEGER NOT NULL,
  IVARMID          INTEGER,  -- variation
  IREGSID          INTEGER,  -- registration
  IRICEID          INTEGER,  -- INPS withholding code 3 or 13
  IVAINSETTIMANE   INTEGER,  -- weeks
  IVAINGIORNI      INTEGER,  -- days
  FVAINORE         NUMERIC(18,4),  -- hours
  FVAINIMPMINIMALE NUMERIC(18,4),  -- minimum taxable
  CONSTRAINT PK_VAIN PRIMARY KEY (IVAINID)
);
CREATE SEQUENCE TVAIN_VARINPS START WITH 999999;

-- mission data of a variation
CREATE TABLE TVAMI_VARMISSIONI (
  IVAMIID           INTEGER NOT NULL,  -- mission id
  IVARMID           INTEGER NOT NULL,  -- accessory variation
  ICOMRID           INTEGER,  -- item of the mission (5 abroad, 35 aid kind 4, 11 otherwise)
  IMVIAID           INTEGER NOT NULL,  -- trip of the register (required)
  FVAMIDIARIAITALIA NUMERIC(18,4),  -- daily allowance in Italy
  IVAMIGIORNIITALIA INTEGER,  -- days in Italy
  IVAMIOREITALIA    INTEGER,  -- hours in Italy
  IVAMIGIORNIESTERO INTEGER,  -- days abroad
  IVAMIGIORNIALLGRA INTEGER,  -- days abroad with free lodging
  IVAMIGIORNVAGRA   INTEGER,  -- days abroad with free board and lodging
  IVAMIGIORNIALLRIM INTEGER,  -- days abroad with lodging reimbursed
  IVAMIGIORNINAVIGA INTEGER,  -- days of navigation
  IVAMIGGDIRALL     INTEGER,  -- flag: Italy lodging reimbursed
  IVAMIGGDIRVIT     INTEGER,  -- flag: Italy board reimbursed
  IVAMIGGDIRVA      INTEGER,  -- flag: Italy board and lodging reimbursed
  FVAMINETTOITALIA  NUMERIC(18,4),  -- net allowance in Italy
  FVAMIDIARIAESTERO NUMERIC(18,4),  -- daily allowance abroad
  FVAMINETTOESTERO  NUMERIC(18,4),  -- net allowance abroad before grossing up
  FVAMICOEFFLORDIZZ NUMERIC(18,6),  -- grossing-up coefficient (6 decimals)
  FVAMIQUOTAESENTE  NUMERIC(18,4),  -- exempt quota abroad
  FVAMIIMPONIBILE   NUMERIC(18,4),  -- taxable amount
  FVAMIMISSIONE     NUMERIC(18,4),  -- gross of the mission
  IVAMIDIAREVRIDNUM INTEGER,  -- allowance reduction numerator
  IVAMIDIAREVRIDDEN INTEGER,  -- allowance reduction denominator
  LVAMIINTERAITALIA SMALLINT,  -- whole daily allowance for Italy flag
  CONSTRAINT PK_VAMI PRIMARY KEY (IVAMIID)
);
CREATE SEQUENCE TVAMI_VARMISSIONI START WITH 999999;

-- service periods of a variation, registration or Compensi Vari contract
CREATE TABLE TVAPE_PERIODIVAR (
  IVAPEID           INTEGER NOT NULL,  -- period id (generator named after the table)
  IVARMID           INTEGER,  -- variation
  IREGSID           INTEGER,  -- registration
  ICVCID            INTEGER,  -- Compensi Vari contract
  IQARID            INTEGER,  -- qualification
  DVAPEDAL          DATE,  -- start
  DVAPEAL           DATE,  -- end
  IVAPEGIORNI       INTEGER,  -- days 1..30
  IVAPEORESERVIZIO  INTEGER,  -- minutes served per week
  IVAPEOREPREVISTE  INTEGER,  -- planned weekly hours of a full chair
  LVAPECATTEDRA     SMALLINT,  -- full chair
  IVAPEOREECCEDENTI INTEGER,  -- extra hours (minutes)
  IVAPEOREECCNC     INTEGER,  -- extra hours not on a chair (minutes)
  LVAPEPARTTIME     SMALLINT,
  IVAPESETTINPS     INTEGER,  -- INPS weeks
  IVAPEGIORNIINPS   INTEGER,  -- INPS days
  ITAGID            INTEGER,  -- absence kind (14 = strike)
  CONSTRAINT PK_VAPE PRIMARY KEY (IVAPEID),
  CONSTRAINT CK_VAPE_1 CHECK (IVAPEGIORNI BETWEEN 0 AND 30)
);
CREATE SEQUENCE TVAPE_PERIODIVAR START WITH 999999;

-- absence days/hours of a service period by absence type
CREATE TABLE TVARD_RIDUZIONIVAR (
  IVARDID        INTEGER NOT NULL,  -- reduction id (generator named after the table)
  IVAPEID        INTEGER NOT NULL,  -- period
  ITACOID        INTEGER NOT NULL,  -- absence type
  IVARDGIORNIORE INTEGER,  -- days or hours of the absence (frame casts NUMERIC(11,2))
  CONSTRAINT PK_VARD PRIMARY KEY (IVARDID)
);
CREATE SEQUENCE TVARD_RIDUZIONIVAR START WITH 999999;

-- monthly variation of a payroll record for one compensation type
CREATE TABLE TVARM_VARIAZIONI (
  IVARMID           INTEGER NOT NULL,  -- variation id
  IACOMID           INTEGER NOT NULL,  -- payroll record
  IANFID            INTEGER NOT NULL,  -- financial year
  IMESID            INTEGER NOT NULL,  -- month 1..12
  ICOTID            INTEGER NOT NULL,  -- compensation type
  ICOSID            INTEGER,  -- compensation family (10001, 10002, 11000, ...)
  IVARMGIORNI       INTEGER,  -- days
  IVARMGIORNITFR    INTEGER,  -- TFR days
  IVARMRIRPID       INTEGER,  -- IRPEF kind 1..4 (2 = carries year-end adjustment)
  LVARMCHIUSURA     SMALLINT,  -- 1 = closing variation
  LVARMPARTTIME     SMALLINT,
  DVARMDAL          DATE,  -- period start
  DVARMAL           DATE,  -- period end
  DVARMDMADAL       DATE,  -- DMA period start
  DVARMDMAAL        DATE,  -- DMA period end
  IVARMOREV1        INTEGER,  -- served minutes override for DMA
  ICNTID            INTEGER,  -- account
  ISCNTID           INTEGER,  -- sub-account
  SVARMNOTE         VARCHAR(1000),  -- note printed on the payslip
  LVARMRECUPEROINPS SMALLINT,  -- recover additional INPS
  LVARMSPLITPAY     SMALLINT,  -- IVA soggetta a Split Paymnet
  LVARMPRE96        SMALLINT,  -- consider for INPDAP/FC even without withholdings
  LVARMMODMANUALE   SMALLINT,  -- lines changed by hand (frozen)
  LVARMPREPARATA    SMALLINT,  -- prepared
  FVARMTOTALELORDO  NUMERIC(18,4),  -- gross total
  FVARMIMPONIBBASE  NUMERIC(18,4),  -- taxable base
  FVARMTOTALENETTO  NUMERIC(18,4),  -- net total
  IREGSID           INTEGER,  -- registration the variation was liquidated in (null = not registered)
  IVARMPROGR        INTEGER,  -- progressive number of the variation
  IVARMORIGINALEID  INTEGER,  -- original variation id
  IVPROID           INTEGER,  -- budget project (required on accessory variations)
  CONSTRAINT PK_VARM PRIMARY KEY (IVARMID),
  CONSTRAINT CK_VARM_1 CHECK (IMESID BETWEEN 1 AND 12)
);
CREATE SEQUENCE TVARM_VARIAZIONI START WITH 999999;

-- withholding lines of a variation or registration (per withholding code, optionally per item)
CREATE TABLE TVARR_VARRITENUTE (
  IVARRID            INTEGER NOT NULL,  -- line id
  IVARMID            INTEGER,  -- variation
  IREGSID            INTEGER,  -- registration
  IVACRID            INTEGER,  -- item row when per item
  ICOMRID            INTEGER,  -- payslip item (null for whole-variation lines)
  IMSDID             INTEGER,  -- third owner row
  IRICEID            INTEGER NOT NULL,  -- withholding code
  FVARRIMPONIBILE    NUMERIC(18,4),  -- taxable base
  FVARRPERCIMPDIP    DOUBLE PRECISION,  -- employee taxable percentage
  FVARRPERCIMPAMM    DOUBLE PRECISION,  -- employer taxable percentage
  FVARRIMPONIBILEDIP NUMERIC(18,4),  -- employee taxable
  FVARRIMPONIBILEAMM NUMERIC(18,4),  -- employer taxable
  FVARRALIQUOTADIP   DOUBLE PRECISION,  -- employee rate
  FVARRALIQUOTAAMM   DOUBLE PRECISION,  -- employer rate
  FVARRRITDIP        NUMERIC(18,4),  -- employee withholding
  FVARRRITAMM        NUMERIC(18,4),  -- employer charge
  FVARRRECUPERO      NUMERIC(18,4),  -- recovery amount
  LVARRIMPFISSATI    SMALLINT,  -- taxables fixed
  FVARRDETRAZIONI    NUMERIC(18,4),  -- tax deductions set against the withholding
  LVARRMINIMALEAPPL  SMALLINT,  -- contribution minimum applied
  LVARRMODMANUALE    SMALLINT,  -- changed by hand
  CONSTRAINT PK_VARR PRIMARY KEY (IVARRID)
);
CREATE SEQUENCE TVARR_VARRITENUTE START WITH 999999;

-- The one way to read a registration's withholdings: each withholding of a registration once, by
-- type, with its taxable, employee and employer amounts. A registration stores a withholding as
-- several rows (its own whole line, the lines of each item, the copies of its variations' lines);
-- this is its own whole line, or, for a type it has no own line of, the copies of its variations'
-- whole lines. Only the registration writer and the history windows read the table itself.
-- A view is reached through the key its reader gives (registration, variation): the conditions on
-- the empty keys are written "+ 0" so that the engine never walks their long runs of empty values.
CREATE VIEW VVARR_REGISTRO AS
  SELECT VARR.IVARRID, VARR.IREGSID, VARR.IVARMID, VARR.IVACRID, VARR.ICOMRID, VARR.IMSDID, VARR.IRICEID, VARR.FVARRIMPONIBILE, VARR.FVARRPERCIMPDIP, VARR.FVARRPERCIMPAMM, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRALIQUOTADIP, VARR.FVARRALIQUOTAAMM, VARR.FVARRRITDIP, VARR.FVARRRITAMM, VARR.FVARRRECUPERO, VARR.LVARRIMPFISSATI, VARR.FVARRDETRAZIONI, VARR.LVARRMINIMALEAPPL, VARR.LVARRMODMANUALE
  FROM TVARR_VARRITENUTE VARR
  WHERE VARR.IREGSID + 0 IS NOT NULL AND VARR.ICOMRID + 0 IS NULL AND VARR.IVACRID + 0 IS NULL
    AND (VARR.IVARMID + 0 IS NULL OR NOT EXISTS (SELECT 1 FROM TVARR_VARRITENUTE OWN WHERE OWN.IREGSID = VARR.IREGSID
      AND OWN.IRICEID + 0 = VARR.IRICEID AND OWN.IVARMID + 0 IS NULL AND OWN.ICOMRID + 0 IS NULL
      AND OWN.IVACRID + 0 IS NULL));

-- The register's lines for the summaries that add a registration's year-end adjustment to the
-- lines of IRPEF and its surcharges they find: a registration whose adjustment withholds a
-- surcharge (municipal 8, provincial 9, regional 10) that its month withholds none of has no line
-- of that type, so it gets one at zero here, which the adjustment goes on. The other readers keep
-- the register's own view: a union is never merged into a reader's join, and the engine would read
-- every line of the register and every adjustment to find one registration's.
CREATE VIEW VVARR_REGISTRO_CONG AS
  SELECT REG.IVARRID, REG.IREGSID, REG.IVARMID, REG.IVACRID, REG.ICOMRID, REG.IMSDID, REG.IRICEID, REG.FVARRIMPONIBILE, REG.FVARRPERCIMPDIP, REG.FVARRPERCIMPAMM, REG.FVARRIMPONIBILEDIP, REG.FVARRIMPONIBILEAMM, REG.FVARRALIQUOTADIP, REG.FVARRALIQUOTAAMM, REG.FVARRRITDIP, REG.FVARRRITAMM, REG.FVARRRECUPERO, REG.LVARRIMPFISSATI, REG.FVARRDETRAZIONI, REG.LVARRMINIMALEAPPL, REG.LVARRMODMANUALE
  FROM VVARR_REGISTRO REG
  UNION ALL
  SELECT CAST(NULL AS INTEGER), CONG.IREGSID, CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), RICE.IRICEID, CAST(0 AS NUMERIC(18,4)), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), CAST(0 AS SMALLINT), CAST(0 AS NUMERIC(18,4)), CAST(0 AS SMALLINT), CAST(0 AS SMALLINT)
  FROM TCONG_CONGUAGLIO CONG
    JOIN TRICE_RITCONTRERA RICE ON RICE.IRICEID IN (8, 9, 10)
  WHERE CONG.IREGSID + 0 IS NOT NULL AND CONG.IVARMID + 0 IS NULL
    AND CASE RICE.IRICEID WHEN 8 THEN CONG.FCONGUAGLIOADDCOM WHEN 9 THEN CONG.FCONGUAGLIOADDPRO
      ELSE CONG.FCONGUAGLIOADDREG END <> 0
    AND NOT EXISTS (SELECT 1 FROM TVARR_VARRITENUTE OWN WHERE OWN.IREGSID = CONG.IREGSID
      AND OWN.IRICEID + 0 = RICE.IRICEID AND OWN.ICOMRID + 0 IS NULL AND OWN.IVACRID + 0 IS NULL);

-- The whole withholding lines of each variation (no item) as its calculation wrote them, registered
-- or not: for the readers of a draft and of a variation's own figures (its statements, cards and
-- summaries by variation). The register's copies of them are in the next view, never in this one.
CREATE VIEW VVARR_VARIAZIONI_PROPRIE AS
  SELECT VARR.IVARRID, VARR.IREGSID, VARR.IVARMID, VARR.IVACRID, VARR.ICOMRID, VARR.IMSDID, VARR.IRICEID, VARR.FVARRIMPONIBILE, VARR.FVARRPERCIMPDIP, VARR.FVARRPERCIMPAMM, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRALIQUOTADIP, VARR.FVARRALIQUOTAAMM, VARR.FVARRRITDIP, VARR.FVARRRITAMM, VARR.FVARRRECUPERO, VARR.LVARRIMPFISSATI, VARR.FVARRDETRAZIONI, VARR.LVARRMINIMALEAPPL, VARR.LVARRMODMANUALE
  FROM TVARR_VARRITENUTE VARR
  WHERE VARR.IVARMID + 0 IS NOT NULL AND VARR.IREGSID + 0 IS NULL AND VARR.ICOMRID + 0 IS NULL
    AND VARR.IVACRID + 0 IS NULL;

-- The copies a registration took of its variations' whole lines (no item), as the payslip withheld
-- them: for the readers that split a registered payment by variation (budget item, sub-account).
-- A variation's own lines are in the view above, never in this one.
CREATE VIEW VVARR_REGISTRO_VARIAZIONI AS
  SELECT VARR.IVARRID, VARR.IREGSID, VARR.IVARMID, VARR.IVACRID, VARR.ICOMRID, VARR.IMSDID, VARR.IRICEID, VARR.FVARRIMPONIBILE, VARR.FVARRPERCIMPDIP, VARR.FVARRPERCIMPAMM, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRALIQUOTADIP, VARR.FVARRALIQUOTAAMM, VARR.FVARRRITDIP, VARR.FVARRRITAMM, VARR.FVARRRECUPERO, VARR.LVARRIMPFISSATI, VARR.FVARRDETRAZIONI, VARR.LVARRMINIMALEAPPL, VARR.LVARRMODMANUALE
  FROM TVARR_VARRITENUTE VARR
  WHERE VARR.IVARMID + 0 IS NOT NULL AND VARR.IREGSID + 0 IS NOT NULL AND VARR.ICOMRID + 0 IS NULL
    AND VARR.IVACRID + 0 IS NULL;

-- The item lines of each variation as its calculation wrote them, registered or not: the part of each
-- of its withholdings that one item bears (ICOMRID, or the item row IVACRID), never to be added to
-- the whole lines. The register's item lines, its copies of these among them, are in the next view,
-- never in this one.
CREATE VIEW VVARR_VOCI_VARIAZIONI AS
  SELECT VARR.IVARRID, VARR.IREGSID, VARR.IVARMID, VARR.IVACRID, VARR.ICOMRID, VARR.IMSDID, VARR.IRICEID, VARR.FVARRIMPONIBILE, VARR.FVARRPERCIMPDIP, VARR.FVARRPERCIMPAMM, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRALIQUOTADIP, VARR.FVARRALIQUOTAAMM, VARR.FVARRRITDIP, VARR.FVARRRITAMM, VARR.FVARRRECUPERO, VARR.LVARRIMPFISSATI, VARR.FVARRDETRAZIONI, VARR.LVARRMINIMALEAPPL, VARR.LVARRMODMANUALE
  FROM TVARR_VARRITENUTE VARR
  WHERE VARR.IVARMID + 0 IS NOT NULL AND VARR.IREGSID + 0 IS NULL
    AND (VARR.ICOMRID + 0 IS NOT NULL OR VARR.IVACRID + 0 IS NOT NULL);

-- The register's item lines: those a registration wrote of its own payslip (no variation: a basic
-- pay), or the copies it took of its variations' item lines (an accessory pay), never to be added
-- to the whole lines. A variation's own item lines are in the view above, never in this one.
CREATE VIEW VVARR_VOCI_REGISTRO AS
  SELECT VARR.IVARRID, VARR.IREGSID, VARR.IVARMID, VARR.IVACRID, VARR.ICOMRID, VARR.IMSDID, VARR.IRICEID, VARR.FVARRIMPONIBILE, VARR.FVARRPERCIMPDIP, VARR.FVARRPERCIMPAMM, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRALIQUOTADIP, VARR.FVARRALIQUOTAAMM, VARR.FVARRRITDIP, VARR.FVARRRITAMM, VARR.FVARRRECUPERO, VARR.LVARRIMPFISSATI, VARR.FVARRDETRAZIONI, VARR.LVARRMINIMALEAPPL, VARR.LVARRMODMANUALE
  FROM TVARR_VARRITENUTE VARR
  WHERE VARR.IREGSID + 0 IS NOT NULL
    AND (VARR.ICOMRID + 0 IS NOT NULL OR VARR.IVACRID + 0 IS NOT NULL);
