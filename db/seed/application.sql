-- Applications, archive rows, payment modes and the accounting product's fixed lists.

-- Applications that share the database.
INSERT INTO TYAPP_APPLICATION (IYAPPID, SYAPPCOD, SYAPPDESC) VALUES (5, 'ORU', 'Contabilità');
INSERT INTO TYAPP_APPLICATION (IYAPPID, SYAPPCOD, SYAPPDESC) VALUES (11, 'ZUN', 'Compensi');
INSERT INTO TYAPP_APPLICATION (IYAPPID, SYAPPCOD, SYAPPDESC) VALUES (29, 'VUB', 'Versamenti e arretrati');

-- Archive of data packets: 11002 data-update levels per year, 11003 municipal surcharge
-- rates. Both start empty; release 0 lets the first delivered table in.
INSERT INTO TYXAR_XMLARCHIVIO (IYXARID, IYXARRELEASE) VALUES (11002, 0);
INSERT INTO TYXAR_XMLARCHIVIO (IYXARID, IYXARRELEASE) VALUES (11003, 0);

-- Payment modes; 3 and 5 pay into an account, 5 through the postal bank.
INSERT INTO TMPG_MODPAGAM (IMPGID, SMPGDESCS, SMPGDESCL, LMPGPAG, LMPGRISC, ILOCKED) VALUES (3, 'BON', 'Bonifico su conto corrente bancario', 1, 1, 1);
INSERT INTO TMPG_MODPAGAM (IMPGID, SMPGDESCS, SMPGDESCL, LMPGPAG, LMPGRISC, ILOCKED) VALUES (5, 'BPO', 'Bonifico su conto corrente postale', 1, 1, 1);

-- The postal bank that payment mode 5 uses.
INSERT INTO TBAN_BANCHE (IBANID, SBANABI, SBANDESCS, ILOCKED) VALUES (2, '07601', 'Poste Italiane', 1);

-- Cash flows and total kinds of the accounting product.
INSERT INTO TFLS_FLUSSOCASSA (IFLSID, SFLSDESCL) VALUES (1, 'Entrate');
INSERT INTO TFLS_FLUSSOCASSA (IFLSID, SFLSDESCL) VALUES (2, 'Uscite');
INSERT INTO TTITO_TIPOTOTALE (ITITOID, STITODESCL) VALUES (1, 'In totale');
INSERT INTO TTITO_TIPOTOTALE (ITITOID, STITODESCL) VALUES (2, 'Fuori totale');

-- Kinds of accounting summary model.
INSERT INTO TTMO_TIPIMODELLO (ITMOID, STMODESC) VALUES (14, 'Modello M');
