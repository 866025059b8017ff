#pragma once
// The school's cost of registered pay as the Modello M (11071) and the basic-pay
// account statement (11083) compute their rows, each run as its print runs it
// with the months the office chooses in its wizard, for the tests that set them
// beside the general summary.
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqWait.h"
#include "zunMCedolini.h"

#include <QString>

#include <gtest/gtest.h>

namespace spesa_report {

// The Modello M's cost of the month's registrations of a compensation type (-1 without a row).
inline Currency ModelloM(int mese, int cot) {
  TdmZunCedolini m;
  m.ChiediParametriModM = [mese](TZqClientDataSet &p) {
    p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
    p.FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(mese);
    return QStringLiteral("Modello M");
  };
  m.xrfModMBeforeSelectForm(*m.xrfModM, nullptr);
  TZqClientDataSet &d = *m.cdsModMDett;
  if (!d.Active() || !d.Locate(QStringLiteral("ICOTID"), cot))
    return Currency::fromInt(-1);
  return d.FieldByName(QStringLiteral("SPESA"))->AsCurrency();
}

// The basic-pay account statement's cost of a person's month.
inline Currency Estratto(int acom, int mese) {
  TdmZunCedolini m;
  m.DefineParEcp();
  TZqClientDataSet &p = *m.cdsParEcp;
  p.Edit();
  p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
  p.FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(mese);
  p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(1);
  p.Post();
  // The person chosen in the statement's list.
  TZqClientDataSet &e = *m.cdsEcf;
  e.Close();
  e.ClearFieldDefs();
  e.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
  e.CreateDataSet();
  auto scorri = std::move(e.AfterScroll);
  e.AfterScroll = nullptr;
  e.Append();
  e.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(acom);
  e.Post();
  m.cdsEcfAfterScroll(e);
  fmZqWait()->Hide();
  TZqClientDataSet &d = *m.cdsEcfDett;
  EXPECT_EQ(d.RecordCount(), 1) << acom;
  return d.FieldByName(QStringLiteral("SPESA"))->AsCurrency();
}

} // namespace spesa_report
