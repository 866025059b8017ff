The financial years as the program sees them: prepared for work, rolled over into.

--- QRY_NAF_CORRETTO
-- The year's data are prepared when the year has its parameters row.
SELECT COUNT(*) AS TOTALE
FROM TPACO_PARCOMPENSI
WHERE IANFID = :IANFID

--- QRY_NAF_EFFETTUATO
-- The database has moved into the year, or past it: payroll records of that
-- year or of a later one exist.
SELECT COUNT(*) AS TOTALE
FROM TACOM_COMPENSI
WHERE IANFID >= :IANFID

--- QRY_NAF_CONTI_TEST
-- An amount type of the accounting chart (200001 and 500001 tell the chart of 2019).
SELECT ITIMID
FROM TTIM_TIPOIMPORTI
WHERE ITIMID = :ITIMID
