Address kinds.

--- QRY_LOC
-- The address kinds offered by the bank lists: description, then id.
SELECT LOC.SLOCDESC, LOC.ILOCID FROM TLOC_TIPIINDIRIZZO LOC ORDER BY LOC.ILOCID
