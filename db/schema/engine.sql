-- Calculation engine: year-end adjustment rows, the yearly ex-ENPALS and collaborator figures, and the item variants by legal position.
-- Every table takes its keys from the generator of the same name (PYSETGETID):
-- rows seeded with the system stay below 1000000, rows added by the office start at 1000000.

-- collaborators INPS rate by year and coverage
CREATE TABLE TALCO_ALIQCOLLAB (
  IALCOID        INTEGER NOT NULL,
  IANFID         INTEGER,  -- financial year
  IALCOCOPERTURA INTEGER,  -- -1 covered by another scheme, 0 not
  FALCOALIQUOTA  DOUBLE PRECISION,  -- INPS rate
  CONSTRAINT PK_ALCO PRIMARY KEY (IALCOID)
);
CREATE SEQUENCE TALCO_ALIQCOLLAB START WITH 999999;

-- year-end tax adjustment row of a variation or registration (id from generator "TCONG_CONGUAGLIO", parameter AXGENID)
CREATE TABLE TCONG_CONGUAGLIO (
  ICONGID                      INTEGER NOT NULL,
  IVARMID                      INTEGER,  -- variation (null when registered)
  IREGSID                      INTEGER,  -- registration (null for a variation row)
  IACOMID                      INTEGER,  -- payroll record
  IMESID                       INTEGER,  -- month of the adjustment (read with the previous adjustment; may come from the owning registration)
  FCONGALIQUOTA                DOUBLE PRECISION,  -- marginal rate of the adjustment
  FCONGIMPNETTO                NUMERIC(18,4),  -- net taxable of the year
  FCONGUAGLIO                  NUMERIC(18,4),  -- IRPEF adjustment (+ to withhold, - to refund)
  FCONGUAGLIOADDREG            NUMERIC(18,4),  -- regional surcharge adjustment
  FCONGUAGLIOADDCOM            NUMERIC(18,4),  -- municipal surcharge adjustment
  FCONGUAGLIOADDPRO            NUMERIC(18,4),  -- provincial surcharge adjustment
  FCONGTAGLIO_CUNEO_FISC_DOV   NUMERIC(18,4),  -- tax-wedge cut due
  FCONGIMPONIBILE              NUMERIC(18,4),  -- taxable of this employer so far
  FCONGIMPONIBILE_P            NUMERIC(18,4),  -- taxable from previous employers
  FCONGGIORNI                  NUMERIC(18,4),  -- days for deductions (max 365)
  FCONGIMPONIBILE_T            NUMERIC(18,4),  -- yearly total taxable
  FCONGREDDITOCOMP             NUMERIC(18,4),  -- income for deductions
  FCONGONERIDEDUC              NUMERIC(18,4),  -- deductible charges
  FCONGCREDITOIMP              NUMERIC(18,4),  -- tax credit
  FCONGTAXFAMILY               NUMERIC(18,4),  -- family deduction (2005-06)
  FCONGIMPDEDUZIONE1           NUMERIC(18,4),  -- deduction from taxable
  FCONGIMPDEDUZIONE2           NUMERIC(18,4),  -- base no-tax-area deduction
  FCONGIMPLAVDIP               NUMERIC(18,4),  -- employment credit
  FCONGDETFAMNUM               NUMERIC(18,4),  -- large-family credit
  FCONGDETCANONE               NUMERIC(18,4),  -- rent credit
  FCONGRITLORDA                NUMERIC(18,4),  -- gross tax
  FCONGIMPCONCAR               NUMERIC(18,4),  -- spouse credit
  FCONGIMPFIGLICAR             NUMERIC(18,4),  -- children credit
  FCONGIMPALTRICAR             NUMERIC(18,4),  -- other dependants credit
  FCONGIMPLAVAGG               NUMERIC(18,4),  -- ulteriore detrazione
  FCONGCUMULO_P                NUMERIC(18,4),  -- tax withheld by previous employer
  FCONGADDCOM_PAG_P            NUMERIC(18,4),  -- municipal surcharge paid to previous employer
  FCONGADDPRO_PAG_P            NUMERIC(18,4),  -- provincial surcharge paid to previous employer
  FCONGADDREG_PAG_P            NUMERIC(18,4),  -- regional surcharge paid to previous employer
  FCONGBONUS66_PAG_P           NUMERIC(18,4),  -- income credit paid by previous employer
  FCONGTAGLIO_CUNEO_FISC_PAG_P NUMERIC(18,4),  -- tax-wedge cut paid by previous employer
  FCONGCUMULO_T                NUMERIC(18,4),  -- yearly tax withheld
  FCONGDETRAZIONI              NUMERIC(18,4),  -- deductions capped at gross tax
  FCONGCREFAMNUM               NUMERIC(18,4),  -- large-family credit exceeding tax
  FCONGCRECANONE               NUMERIC(18,4),  -- rent credit exceeding tax
  FCONGRITNETTA                NUMERIC(18,4),  -- net tax
  FCONGCUMULO                  NUMERIC(18,4),  -- tax withheld this year
  FCONGBONUS66_DOV             NUMERIC(18,4),  -- income credit due
  FCONGBONUS66_PAG             NUMERIC(18,4),  -- income credit paid
  FCONGBONUS66                 NUMERIC(18,4),  -- income credit still due
  FCONGTAGLIO_CUNEO_FISC_PAG   NUMERIC(18,4),  -- tax-wedge cut paid
  FCONGTAGLIO_CUNEO_FISC       NUMERIC(18,4),  -- tax-wedge cut still due
  FCONGTAGLIO_CUNEO_FISC_PERC  NUMERIC(18,4),  -- tax-wedge cut percentage (stored with four decimals)
  FCONGADDCOM_DOV              NUMERIC(18,4),  -- municipal surcharge due
  FCONGADDCOM_PAG              NUMERIC(18,4),  -- municipal surcharge paid
  FCONGALIQUOTACOM             DOUBLE PRECISION,  -- municipal surcharge rate
  FCONGADDPRO_DOV              NUMERIC(18,4),  -- provincial surcharge due
  FCONGADDPRO_PAG              NUMERIC(18,4),  -- provincial surcharge paid
  FCONGALIQUOTAPRO             DOUBLE PRECISION,  -- provincial surcharge rate
  FCONGADDREG_DOV              NUMERIC(18,4),  -- regional surcharge due
  FCONGADDREG_PAG              NUMERIC(18,4),  -- regional surcharge paid
  FCONGALIQUOTAREG             DOUBLE PRECISION,  -- regional surcharge rate
  ICONGGIORNI_P                INTEGER,  -- days worked for previous employers
  ICONGGIORNI_PART_P           INTEGER,  -- previous employers days from July
  ICONGGIORNI_PART             INTEGER,  -- days from July (2020)
  ICONGGGCANONE                INTEGER,  -- rent days
  FCONGCNRFAMNUM               NUMERIC(18,4),  -- large-family credit not recognised
  FCONGCNRCANONE               NUMERIC(18,4),  -- rent credit not recognised
  CONSTRAINT PK_CONG PRIMARY KEY (ICONGID)
);
CREATE SEQUENCE TCONG_CONGUAGLIO START WITH 999999;

-- TCORA_RIGHEPOSGIUR
CREATE TABLE TCORA_RIGHEPOSGIUR (
  ICORAID       INTEGER NOT NULL,
  ICORAPENSIONE INTEGER,  -- ex-ENPALS pension condition: null when the person has no ex-ENPALS category, else 1
  ICOTID        INTEGER,  -- compensation type
  ITNOID        INTEGER,  -- legal position
  ICOMRID       INTEGER,  -- payslip item
  CONSTRAINT PK_CORA PRIMARY KEY (ICORAID)
);
CREATE SEQUENCE TCORA_RIGHEPOSGIUR START WITH 999999;

-- yearly ex-ENPALS thresholds
CREATE TABLE TENPM_MASSIMALIENPALS (
  IENPMID         INTEGER NOT NULL,
  IANFID          INTEGER,  -- financial year
  FENPMCONTRAGGDA NUMERIC(18,4),  -- yearly threshold of the additional contribution
  FENPMMASSIMALE  NUMERIC(18,4),  -- yearly ceiling
  FENPMMASSIMALEGIORNO NUMERIC(18,4),  -- daily ceiling of members enrolled by 1995 (empty: yearly ceiling / 312)
  CONSTRAINT PK_ENPM PRIMARY KEY (IENPMID)
);
CREATE SEQUENCE TENPM_MASSIMALIENPALS START WITH 999999;
