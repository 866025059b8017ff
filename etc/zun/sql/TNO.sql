Legal positions, as the table "Posizioni giuridiche" lists them: code,
description, short description first (the list shows the first three columns),
then the key.

--- QRY_TNO SELECT
SELECT TNO.ITNOZELMOCODE, TNO.STNODESC, TNO.STNOSDESC, TNO.ITNOID
FROM TTNO_POSGIURIDICHE TNO
ORDER BY TNO.ITNOZELMOCODE, TNO.ITNOID
