Banks.

--- QRY_BAN RICERCA
-- The banks offered first when a branch is searched on the fiscal page.
SELECT BAN.IBANID, BAN.SBANABI, BAN.SBANDESCS FROM TBAN_BANCHE BAN
WHERE ##WHERE## AND BAN.DDELETE IS NULL
ORDER BY ##ORDERBY##
