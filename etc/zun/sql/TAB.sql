Generators; the caller formats in a checked generator name.

--- QRY_TAB_GEN_ID
SELECT GEN_ID(%s, 1) AS ID FROM RDB$DATABASE
