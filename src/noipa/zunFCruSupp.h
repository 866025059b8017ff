#pragma once
// "Cruscotto Supplenze": the grid of the substitutes of the year with their
// days and spending, and under it, per kind of staff, the shortest, longest
// and mean substitution in days and the least, largest and mean spending.

#include "ZqChildGen.h"

#include <memory>

class QTabWidget;
class TfrzunCruSupp;
class TfrzunCruSpesaPer;
class TfrzunCruSuppAlu;
class TfrzunCruSuppProv;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBGrid;

class TfmZunCruSupp : public TfmZqChildGen {
  Q_OBJECT
public:
  explicit TfmZunCruSupp(QWidget *parent = nullptr);
  ~TfmZunCruSupp() override;
  static void Register();

  // The empty summary: Tipo, DurataMinima, DurataMassima, DurataMedia (days),
  // SpesaMinima, SpesaMassima, SpesaMedia.
  static std::unique_ptr<TZqClientDataSet> CreaRiepilogo();
  // One line for the rows of the kind (IDCTID), none when it has no row; the
  // mean of the days is truncated, the mean spending rounded to four
  // decimals. The rows' filter and order are taken off afterwards.
  static void AddRiepilogo(TZqClientDataSet &riep, TZqClientDataSet &righe, int tipo);

  // "Iper-cubi": the substitutes, and the first time the summary of the
  // teachers and then of the other staff.
  void CaricaIperCubi();
  void CaricaIperCubi(int anfId, int dwgId);

  // The substitutes' payments, read once and shared by the teachers' charts;
  // their filter is taken off.
  void LoadSpesa();
  void LoadSpesa(int anfId, int dwgId);
  // "Spesa": the teachers' spending per month and per subject.
  void CaricaSpesa();
  void CaricaSpesa(int anfId, int dwgId);
  // "Ripartizioni": where the substitute teachers come from, and their
  // spending per pupil of each school type.
  void CaricaRipartizioni();
  void CaricaRipartizioni(int anfId, int dwgId);

  QTabWidget *pcPagine;
  QTabWidget *pcDocenti;
  TfrzunCruSpesaPer *frSpesaMese, *frSpesaMateria;
  TfrzunCruSuppProv *frProv;
  TfrzunCruSuppAlu *frAlu;
  std::unique_ptr<TZqClientDataSet> cdsSpesa;
  TfrzunCruSupp *frSupp;
  TZqDBGrid *grRiep;
  std::unique_ptr<TZqClientDataSet> cdsRiep;

private:
  TZqDataSource *m_dsRiep;
  void caricaPagina(int index);
};
