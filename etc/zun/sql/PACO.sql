The parameters row of one financial year.

--- QRY_PACO_ANF SELECT
SELECT *
FROM TPACO_PARCOMPENSI
WHERE IANFID = :IANFID
