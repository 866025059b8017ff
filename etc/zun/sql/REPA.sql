Regions and autonomous provinces.

--- QRY_REPA_CALC
-- The region of the regional surcharge.
SELECT REPA.IREPAID, REPA.SREPADESCRIZIONE
FROM TREPA_REGPROVAUTON REPA
WHERE REPA.IREPAID = :IREPAID
