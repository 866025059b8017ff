Ex-ENPALS thresholds of a year: the threshold of the additional contribution and the ceiling,
yearly and per day. The daily ceiling of members enrolled by 1995 is the one the fund published for
the year where it is stored; otherwise the yearly ceiling over the 312 working days of the ex-ENPALS
year (the published daily ceiling is not that quotient: 667.08 in 2009 against 91,507 / 312).

--- QRY_ENPM_ANNUALE
SELECT ENPM.FENPMCONTRAGGDA, ENPM.FENPMMASSIMALE FROM TENPM_MASSIMALIENPALS ENPM WHERE ENPM.IANFID = :IANFID

--- QRY_ENPM_GIORNO
SELECT CAST(ENPM.FENPMCONTRAGGDA / 312 AS NUMERIC(18,4)) AS FENPMCONTRAGGDA,
  COALESCE(ENPM.FENPMMASSIMALEGIORNO, CAST(ENPM.FENPMMASSIMALE / 312 AS NUMERIC(18,4))) AS FENPMMASSIMALE
FROM TENPM_MASSIMALIENPALS ENPM WHERE ENPM.IANFID = :IANFID
