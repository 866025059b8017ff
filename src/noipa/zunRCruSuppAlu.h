#pragma once
// The substitute teachers' spending per pupil: their spending charged to the
// school type of their qualification, divided by the pupils of that type.

#include "zunRCruBase.h"

#include <functional>

class TZqDataSource;
class TZqDBGrid;

class TfrzunCruSuppAlu : public TfrzunCruBase {
  Q_OBJECT
public:
  explicit TfrzunCruSuppAlu(QWidget *parent = nullptr);
  ~TfrzunCruSuppAlu() override;

  // The school type of a qualification: 1 for qualification 5 at 25 weekly
  // hours, 2 for 5 at other hours and for 14, 3 for 8, 4 for 7, 9, 10 and 12,
  // 0 for any other.
  static int GetTipoIstituto(int iqarid, int oreSettimanali);

  // Empties the per-type rows (ID, TIPO, SPESA, ALUNNI, SPESA_ALUNNO).
  void CreaTipi();
  // Adds the teachers' spending rows (IDCTID 1) to their school types, making
  // the missing ones; the types left without spending go. The rows' filter
  // is taken off afterwards.
  void SommaSpesa(TZqClientDataSet &righe);
  // The spending per pupil of the types with pupils, rounded to four
  // decimals; a type without pupils keeps it empty.
  void CalcolaSpesaAlunno();

  // Once per frame: the school types, the teachers' spending on them, then
  // the pupils of each type as the office gives them, and the spending per
  // pupil. The grid stays disabled while the pupils are asked.
  void Load(TZqClientDataSet &righe);

  // "Numero alunni per tipologia istituto" on the per-type rows; false when
  // it was not confirmed (the pupils stay as they were).
  std::function<bool(TZqDataSource &tipi)> ChiediAlunni;

  TZqDataSource *dsCru;
  TZqDBGrid *grCru;
};

// The dialog of the pupils per school type ("Tipo", "Alunni", "OK").
bool ExecuteAluTyp(TZqDataSource &tipi);
