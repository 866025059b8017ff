#pragma once
// Withholding codes (IRICEID of TRICE_RITCONTRERA, national code IRICEZELMOCODE)
// and the accounting kinds that say whether a line is a tax or a social-security
// line. The names are those the named SQL texts use as parameters.

// ---- withholding codes
constexpr int RICE_COD_IRAP = 1;
constexpr int RICE_COD_INPDAP = 2;
constexpr int RICE_COD_INPS_OI = 3;   // INPS full time
constexpr int RICE_COD_INPS_COLL = 4; // second INPS kind of collaborators (one per cent more)
constexpr int RICE_COD_OP = 5;
constexpr int RICE_COD_FC = 6; // Fondo Credito
constexpr int RICE_COD_IRPEF = 7;
constexpr int RICE_COD_ADD_COM = 8;    // municipal surcharge
constexpr int RICE_COD_ADD_PRO = 9;    // provincial surcharge
constexpr int RICE_COD_ADD_REG = 10;   // regional surcharge
constexpr int RICE_COD_IRPEF_AM = 11;  // IRPEF at the maximum rate
constexpr int RICE_COD_IRPEF_TS = 12;  // separate taxation
constexpr int RICE_COD_INPS_PT = 13;   // INPS part time
constexpr int RICE_COD_FPC = 14;       // supplementary pension fund
constexpr int RICE_COD_FPC_ISCR = 16;  // pension-fund registration fee
constexpr int RICE_COD_ENPALS = 17;    // ex-ENPALS
constexpr int RICE_COD_SPLIT_PAY = 18; // split payment of VAT: never applied by the grid test
constexpr int RICE_COD_SOST_ACC = 19;  // substitute tax on accessory pay (2026): added by the calculation

// ---- accounting kinds of a code (ITVCOCODDIP, ITVCOCODAMM)
constexpr int TVCO_DIP_PREVIDENZIALE = 2; // employee part: social security
constexpr int TVCO_DIP_FISCALE = 3;       // employee part: tax
constexpr int TVCO_AMM_PREVIDENZIALE = 6; // employer part: social security

// ---- rates fixed by law that the engine applies itself
constexpr double PERC_INPS_COLL_MAGGIORATA = 101.0; // code 4: the contribution plus one per cent
constexpr double PERC_QUOTA_COLL_DIP = 33.333;      // collaborator's third, shown on the line
constexpr double PERC_QUOTA_COLL_AMM = 66.666;      // client's two thirds
