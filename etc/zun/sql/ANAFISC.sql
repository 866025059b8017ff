Fiscal and contribution data of a payroll record.

--- QRY_ANAFISC SELECT
SELECT ACOM.* FROM TACOM_COMPENSI ACOM WHERE ACOM.IACOMID = :IACOMID
