#pragma once
// Year-dependent rules that both programs need: the split of the 2023-2024
// contribution exemptions over the INPS lines of a registration, and the
// adjustment of the IVC item from 2024. One global object, made for the
// current fiscal year (CreateForAnno) before the program's own rules object.

#include "ZqCurrency.h"

#include <memory>

class TZqClientDataSet;

class TMevCalcolaAnno {
public:
  explicit TMevCalcolaAnno(int year = 0) : m_year(year) {}
  virtual ~TMevCalcolaAnno() = default;

  // Replaces CalcolaAnnoCondiviso with the rules object of the year.
  static void CreateForAnno(int year);
  int Anno() const { return m_year; }

  // The registrations of a month, compensation type and group with an exemption,
  // each split over its INPDAP or INPS lines; none when no row has one.
  virtual std::unique_ptr<TZqClientDataSet> CreateEsoneroIVSDataSet(int month, int cotId, int anfId, int group);
  virtual void AdjustImportoIVC(Currency &amount) const;
  // Rates of the ex-ENPALS additional and solidarity contributions.
  static void GetAliquoteEnpals(double &aggiuntivo, double &solidarietaDip, double &solidarietaAmm);

protected:
  int m_year;
};

class TMevCalcolaAnno2023 : public TMevCalcolaAnno {
public:
  using TMevCalcolaAnno::TMevCalcolaAnno;
  std::unique_ptr<TZqClientDataSet> CreateEsoneroIVSDataSet(int month, int cotId, int anfId, int group) override;
  // Splits ESONERO of the row (in edit) between INPS full time and part time.
  virtual void RipartisciEsoneroIVS(TZqClientDataSet &row, int regsId);
  virtual Currency GetEsoneroMadri(TZqClientDataSet &row) const;
};

class TMevCalcolaAnno2024 : public TMevCalcolaAnno2023 {
public:
  using TMevCalcolaAnno2023::TMevCalcolaAnno2023;
  void AdjustImportoIVC(Currency &amount) const override;
  void RipartisciEsoneroIVS(TZqClientDataSet &row, int regsId) override;
  Currency GetEsoneroMadri(TZqClientDataSet &row) const override;
};

// The shared rules of the current fiscal year; null before the first year is loaded.
extern TMevCalcolaAnno *CalcolaAnnoCondiviso;
