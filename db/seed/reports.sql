-- Report folders.

-- Folders of the report tree: 11006 "Registro compensi" under 11001, shown by application 11.
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (11001, NULL, 'Compensi');
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (11006, 11001, 'Registro compensi');
INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (11006, 11);
-- 11007 "Schede e prospetti" under 11001: the statements of a period or a year.
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (11007, 11001, 'Schede e prospetti');
INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (11007, 11);
-- 11008 "Denunce e prospetti" under 11001: the returns and prospects drawn from the register.
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (11008, 11001, 'Denunce e prospetti');
INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (11008, 11);
-- 11009 "NoiPA" under 11001: the NoiPA listings and the prints of the NoiPA files.
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (11009, 11001, 'NoiPA');
INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (11009, 11);

-- Folder "Versamenti" of the companion program's report tree (application 29).
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (29001, NULL, 'Versamenti');
INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (29001, 29);

-- Folder "Arretrati" of the companion program: the contract-renewal arrears prints. The forecast
-- print (29002) has no folder: the forecast window opens it with its own choices.
INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (29003, NULL, 'Arretrati');
INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (29003, 29);
