Qualifications, as the table "Qualifiche" lists them: code, description, short
description first (the list shows the first three columns), then the key.

--- QRY_QAR SELECT
SELECT QAR.IQARZELMOCODE, QAR.SQARLDESC, QAR.SQARSDESC, QAR.IQARID
FROM TQAR_QUALIFICHE QAR
ORDER BY QAR.IQARORDINE, QAR.IQARZELMOCODE, QAR.IQARID

--- QRY_QAR_FILTRO
-- Items of the qualification filter of the employee choice: code, description.
SELECT QAR.IQARZELMOCODE, QAR.SQARSDESC
FROM TQAR_QUALIFICHE QAR
WHERE QAR.IQARZELMOCODE IS NOT NULL AND QAR.IQARZELMOCODE <> 0
ORDER BY QAR.IQARZELMOCODE

--- QRY_QAR RICERCA
-- The look-up of the payroll record: key, code, description, long description.
SELECT QAR.IQARID, QAR.IQARZELMOCODE, COALESCE(QAR.SQARSDESC, QAR.SQARLDESC) AS SQARDESC, QAR.SQARLDESC
FROM TQAR_QUALIFICHE QAR
WHERE ##WHERE##
ORDER BY ##ORDERBY##
