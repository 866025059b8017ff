#pragma once
// IRPEF kind of a variation or registration (IVARMRIRPID, IREGSRIRPID).

constexpr int RIRP_ORDINARIA = 1;           // by brackets, with deductions
constexpr int RIRP_ORDINARIA_CONG = 2;      // by brackets, with the year-end adjustment
constexpr int RIRP_ALIQUOTA_MASSIMA = 3;    // at the person's maximum rate, line 11
constexpr int RIRP_TASSAZIONE_SEPARATA = 4; // separate taxation, line 12
