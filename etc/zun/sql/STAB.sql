The enabling states of a payroll record.

--- QRY_STAB RICERCA
-- The look-up of the payroll record: key, code, description.
SELECT STAB.ISTABID, STAB.ISTABCOD, STAB.SSTABSDESC
FROM TSTAB_STATOABILI STAB
WHERE ##WHERE##
ORDER BY ##ORDERBY##
