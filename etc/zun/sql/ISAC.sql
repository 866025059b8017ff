Substitute tax on accessory pay: the rule of a year, what a person's accessory pay already bore
in the year, and the employment income of the year its income test reads.

--- QRY_ISAC_ANNO
-- The rule of a year (no row: the year has none, or its rows are missing).
SELECT ISAC.IISACID, ISAC.FISACALIQUOTA, ISAC.FISACMASSIMALE, ISAC.FISACREDDITOMAX, ISAC.IISACANNOREDDITO,
  ISAC.SISACCODTRIB, ISAC.SISACCODTRIB_EP
FROM TISAC_IMPSOSTACC ISAC
WHERE ISAC.IANFID = :IANFID

--- QRY_ISAC_USATO
-- The pay that bore the tax before this variation in the year: the person's registrations of
-- the earlier months and of the same month's other payslips (the salary's fixed allowances and
-- the accessory pay of a month share the ceiling whichever is registered first), then the
-- variations of the same payslip computed before it.
SELECT COALESCE(SUM(T.IMPONIBILE), 0) AS IMPONIBILE FROM (
  SELECT VARR.FVARRIMPONIBILEDIP AS IMPONIBILE
  FROM VVARR_REGISTRO VARR JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VARR.IREGSID
    JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID
  WHERE ACOM.IANAPERID = :IANAPERID AND REGS.IANFID = :IANFID AND VARR.IRICEID + 0 = :IRICEID
    AND (REGS.IMESID < :IMESID OR (REGS.IMESID = :IMESID_STESSO AND REGS.ICOTID <> :ICOTID))
  UNION ALL
  SELECT VARR.FVARRIMPONIBILEDIP
  FROM VVARR_VARIAZIONI_PROPRIE VARR JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID = VARR.IVARMID
  WHERE VARM.IACOMID = :IACOMID AND VARM.IANFID = :IANFID_VARM AND VARM.IMESID = :IMESID_VARM
    AND VARM.ICOTID = :ICOTID_VARM AND VARM.IVARMID < :IVARMID
    AND VARR.IRICEID + 0 = :IRICEID_VARM) T

--- QRY_ISAC_REDDITO
-- The employment income the school registered for the person in a year: the IRPEF taxable of
-- its payments as an employee (ordinary and at the highest rate; separate taxation and the
-- self-employed and collaborators left out).
SELECT COALESCE(SUM(VARR.FVARRIMPONIBILEDIP), 0) AS REDDITO
FROM VVARR_REGISTRO VARR JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VARR.IREGSID
  JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID
WHERE ACOM.IANAPERID = :IANAPERID AND REGS.IANFID = :IANFID AND VARR.IRICEID + 0 IN (7, 11)
  AND REGS.ITNOID NOT IN (10, 11, 14, 15, 17)

--- QRY_ISAC_RICE
-- The attributes of the tax's withholding code, for the line the calculation adds.
SELECT RICE.IRICEID, RICE.IRICEZELMOCODE, RICE.IRICEORDINE, RICE.SRICESIGLA, RICE.SRICESDESC, RICE.SRICELDESC,
  COALESCE(RICE.ITVCOIDDIP, 0) AS ITVCOIDDIP
FROM TRICE_RITCONTRERA RICE
WHERE RICE.IRICEID = :IRICEID
