Whether the school accounting has data for a financial year; the caller
formats in the year id.

--- QRY_TEST_ORU
SELECT FIRST 1 IDWGANFID
FROM TDWGANF
WHERE IANFID = %d AND DDELETE IS NULL
