#pragma once
// The highest IRPEF rate of a payroll record held to its year's brackets.

class TZqClientDataSet;

// Refuses, naming the person, a highest rate that is none of the rates of the
// year's brackets (a rate a roll-over carried from a year whose law differs):
// a payment taxed at the highest rate would bear a rate the year does not
// have. A year without brackets, or none given (0), has nothing to hold the
// rate to; the self-employed's flat withholding is no bracket's rate.
void zunCheckAliquotaMassima(TZqClientDataSet &person, int anfId);
