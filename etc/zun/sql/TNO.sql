Legal positions, as the table "Posizioni giuridiche" lists them: code,
description, short description first (the list shows the first three columns),
then the key.

--- QRY_TNO SELECT
SELECT TNO.ITNOZELMOCODE, TNO.STNODESC, TNO.STNOSDESC, TNO.ITNOID
FROM TTNO_POSGIURIDICHE TNO
ORDER BY TNO.ITNOZELMOCODE, TNO.ITNOID

--- QRY_TNO_FILTRO
-- Items of the legal-position filter of the employee choice: code, description.
SELECT TNO.ITNOZELMOCODE, TNO.STNODESC
FROM TTNO_POSGIURIDICHE TNO
WHERE TNO.ITNOZELMOCODE IS NOT NULL AND TNO.ITNOZELMOCODE <> 0
ORDER BY TNO.ITNOZELMOCODE

--- QRY_TNO_COMBO
-- Legal positions for the choice of the regional surcharge update: id, description.
SELECT TNO.ITNOID, TNO.STNODESC
FROM TTNO_POSGIURIDICHE TNO
ORDER BY TNO.ITNOZELMOCODE, TNO.ITNOID

--- QRY_TNO_STIP
-- The legal positions offered by the options of the variations from services: description, id.
SELECT TNO.STNODESC, TNO.ITNOID
FROM TTNO_POSGIURIDICHE TNO
ORDER BY TNO.ITNOZELMOCODE, TNO.ITNOID

--- QRY_TNO RICERCA
-- The look-up of the payroll record: key, code, description, long description.
SELECT TNO.ITNOID, TNO.ITNOZELMOCODE, TNO.STNODESC, TNO.STNOLDESC
FROM TTNO_POSGIURIDICHE TNO
WHERE ##WHERE##
ORDER BY ##ORDERBY##
