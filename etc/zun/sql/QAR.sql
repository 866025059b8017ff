Qualifications, as the table "Qualifiche" lists them: code, description, short
description first (the list shows the first three columns), then the key.

--- QRY_QAR SELECT
SELECT QAR.IQARZELMOCODE, QAR.SQARLDESC, QAR.SQARSDESC, QAR.IQARID
FROM TQAR_QUALIFICHE QAR
ORDER BY QAR.IQARORDINE, QAR.IQARZELMOCODE, QAR.IQARID
