The financial years as the program sees them: prepared for work, rolled over into.

The year's data are prepared when the year has its parameters row.
--- QRY_NAF_CORRETTO
SELECT COUNT(*) AS TOTALE
FROM TPACO_PARCOMPENSI
WHERE IANFID = :IANFID

The database has moved into the year (or past it): payroll records of that
year or of a later one exist.
--- QRY_NAF_EFFETTUATO
SELECT COUNT(*) AS TOTALE
FROM TACOM_COMPENSI
WHERE IANFID >= :IANFID

An amount type of the accounting chart (200001 and 500001 tell the chart of 2019).
--- QRY_NAF_CONTI_TEST
SELECT ITIMID
FROM TTIM_TIPOIMPORTI
WHERE ITIMID = :ITIMID
