-- Report layouts stored in the database, their folders and the folders each application shows.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- link application - report folder
CREATE TABLE TYAPVRFO_APPCARTELLE (
  IYAPVRFOID INTEGER NOT NULL,  -- link id / folder id (11006)
  IYAPPID    INTEGER,  -- application (11)
  CONSTRAINT PK_YAPVRFO PRIMARY KEY (IYAPVRFOID)
);
CREATE SEQUENCE TYAPVRFO_APPCARTELLE START WITH 999999;

-- report folders; 11006 "Registro compensi" under 11001
CREATE TABLE TYRFO_CARTELLE (
  IYRFOID   INTEGER NOT NULL,  -- folder id
  IYRFOID_P INTEGER,  -- parent folder
  SYRFODESC VARCHAR(255),  -- folder description
  CONSTRAINT PK_YRFO PRIMARY KEY (IYRFOID)
);
CREATE SEQUENCE TYRFO_CARTELLE START WITH 999999;

-- report definitions imported from zun_Report.xml
CREATE TABLE TYRPT_REPORT (
  IYRPTID      INTEGER NOT NULL,  -- report id (11000 = payslips)
  IYRFOID      INTEGER,  -- report folder
  SYRPTDESC    VARCHAR(255),  -- description
  IYRPTVERSION INTEGER,  -- definition version
  SYRPTNOTE    VARCHAR(1000),  -- notes
  BYRPTREPORT  BLOB SUB_TYPE BINARY,  -- report layout
  BYRPTVAR     BLOB SUB_TYPE BINARY,  -- report variables
  CONSTRAINT PK_YRPT PRIMARY KEY (IYRPTID)
);
CREATE SEQUENCE TYRPT_REPORT START WITH 999999;
