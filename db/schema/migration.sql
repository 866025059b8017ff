-- Accounting tables that only the chart-of-accounts migration reads or writes.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- TDWGANFYAPP
CREATE TABLE TDWGANFYAPP (
  IDWGANFYAPPID INTEGER NOT NULL,
  IDWGANFID     INTEGER,  -- accounting year of the school
  IYAPPID       INTEGER,  -- application
  CONSTRAINT PK_DWGANFYAPP PRIMARY KEY (IDWGANFYAPPID)
);
CREATE SEQUENCE TDWGANFYAPP START WITH 999999;

-- school type / order of an owner (ids via PYSETGETID)
CREATE TABLE TOTGDWG (
  IOTGDWGID       INTEGER NOT NULL,
  IDOWID          INTEGER,  -- owner
  ISCUTYPORDGRAID INTEGER,  -- school type/order/grade (empty)
  DSTART          DATE,  -- start date
  DEND            DATE,  -- end date
  DDELETE         DATE,  -- delete date
  CONSTRAINT PK_OTGDWG PRIMARY KEY (IOTGDWGID)
);
CREATE SEQUENCE TOTGDWG START WITH 999999;

-- minute-expenses parameters (ids via PYSETGETID)
CREATE TABLE TPAMS_PARAMETRIMS (
  IPAMSID           INTEGER NOT NULL,
  IDWGID            INTEGER,  -- group
  IPAMSESERCIZIOFIN INTEGER,  -- financial year value (2019)
  IBENID_RESP       INTEGER,  -- responsible beneficiary
  ICPRID_REINT      INTEGER,  -- reinstatement id (copied)
  ITPFID_REINT      INTEGER,  -- reinstatement type (copied)
  CONSTRAINT PK_PAMS PRIMARY KEY (IPAMSID)
);
CREATE SEQUENCE TPAMS_PARAMETRIMS START WITH 999999;

-- integrated chart of accounts
CREATE TABLE TPCI_PIACONINTEG (
  IPCIID     INTEGER NOT NULL,  -- row id
  SPCICODICE VARCHAR(30),  -- integrated-chart code E.n.nn.nn.nn.nnn / U...
  SPCICODICE_P VARCHAR(30),  -- code of the parent level, empty at level I
  SPCIDESCRIZIONE VARCHAR(250),  -- the code's name in the chart
  CONSTRAINT PK_PCI PRIMARY KEY (IPCIID)
);
CREATE SEQUENCE TPCI_PIACONINTEG START WITH 999999;

-- minute-expenses vouchers (2019 rows moved)
CREATE TABLE TPEMS_PEZZEMS (
  IPEMSID           INTEGER NOT NULL,
  IDWGID            INTEGER,  -- group
  IPEMSESERCIZIOFIN INTEGER,  -- financial year number
  CONSTRAINT PK_PEMS PRIMARY KEY (IPEMSID)
);
CREATE SEQUENCE TPEMS_PEZZEMS START WITH 999999;

-- minute-expenses register (2019 rows moved)
CREATE TABLE TREMS_REGISTROMS (
  IREMSID           INTEGER NOT NULL,
  IDWGID            INTEGER,  -- group
  IREMSESERCIZIOFIN INTEGER,  -- financial year number
  CONSTRAINT PK_REMS PRIMARY KEY (IREMSID)
);
CREATE SEQUENCE TREMS_REGISTROMS START WITH 999999;

-- sub-account rules (link sub-account -> settlement withholding type/rule)
CREATE TABLE TSCNTRIGE (
  ISCNTRIGEID INTEGER NOT NULL,  -- rule row id (1101 ... 11009)
  ISCNTID     INTEGER,  -- sub-account
  IRIGEID     INTEGER,  -- rule 1-8, 10, 11
  CONSTRAINT PK_SCNTRIGE PRIMARY KEY (ISCNTRIGEID)
);
CREATE SEQUENCE TSCNTRIGE START WITH 999999;

-- cash prints (2019 rows moved to new group)
CREATE TABLE TSCS_STAMPECASSA (
  ISCSID           INTEGER NOT NULL,
  IDWGID           INTEGER,  -- group
  ISCSESERCIZIOFIN INTEGER,  -- financial year number
  CONSTRAINT PK_SCS PRIMARY KEY (ISCSID)
);
CREATE SEQUENCE TSCS_STAMPECASSA START WITH 999999;

-- sub-account types
CREATE TABLE TSCT_TIPOSUBCONT (
  ISCTID  INTEGER NOT NULL,  -- type id (= sub-account id, or + 10000 x kind)
  ITVCOID INTEGER,  -- type code 2-6 or empty
  ITRIAID INTEGER,  -- kind 1-4 for type code 6
  ISCNTID INTEGER,  -- sub-account
  ILOCKED INTEGER,  -- locked (empty)
  CONSTRAINT PK_SCT PRIMARY KEY (ISCTID)
);
CREATE SEQUENCE TSCT_TIPOSUBCONT START WITH 999999;

-- budget variation rows of amount lines (ids via PYSETGETID)
CREATE TABLE TVAR_VARIAZIONI (
  IVARID          INTEGER NOT NULL,  -- variation id
  IVOIID          INTEGER,  -- amount line
  IAPRID          INTEGER,  -- approval
  FVARIMPORTO     NUMERIC(18,4),  -- amount
  FVARIMPORTOPREC NUMERIC(18,4),  -- previous amount
  CONSTRAINT PK_VAR PRIMARY KEY (IVARID)
);
CREATE SEQUENCE TVAR_VARIAZIONI START WITH 999999;
