Staff categories, as the table "Categorie" lists them: code, description, short
description first (the list shows the first three columns), then the key.

--- QRY_CAL SELECT
SELECT CAL.ICALZELMOCODE, CAL.SCALDESC, CAL.SCALSDESC, CAL.ICALID
FROM TCAL_CATEGORIE CAL
ORDER BY CAL.ICALZELMOCODE, CAL.ICALID

--- QRY_CAL_FILTRO
-- Items of the category filter of the employee choice: code, description.
SELECT CAL.ICALZELMOCODE, CAL.SCALDESC
FROM TCAL_CATEGORIE CAL
WHERE CAL.ICALZELMOCODE IS NOT NULL AND CAL.ICALZELMOCODE <> 0
ORDER BY CAL.ICALZELMOCODE

--- QRY_CAL EXECUTE
-- Categories of the payslip wizard (marker: the category ids), id and description.
SELECT CAL.ICALID, CAL.SCALLDESC FROM TCAL_CATEGORIE CAL WHERE CAL.ICALID IN (%s) ORDER BY CAL.ICALID

--- QRY_CAL RICERCA
-- The look-up of the payroll record: key, code, description, long description.
SELECT CAL.ICALID, CAL.ICALZELMOCODE, CAL.SCALDESC, CAL.SCALLDESC
FROM TCAL_CATEGORIE CAL
WHERE ##WHERE##
ORDER BY ##ORDERBY##
