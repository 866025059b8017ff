#pragma once
// March 2025 of the demo school registered as the office registers it, once
// per test program: the variations stored as the entry windows store them,
// computed and registered by the pay modules as the payslip run calls them
// (RegistroMese.h), so that every withholding is kept as the registration
// keeps it: the whole line, one line per item of basic pay, the accessory
// variations' own lines and the register's copies of them. No withholding
// line is written by a test. Each test opens its own copy of the registered
// database, the named texts read from the sources.
//
//   FERRARESI Marco (tenured teacher, position 1): basic pay, salary 1,950.00; FIS 1,000.00.
//   GUALANDI Elena (woman, temporary substitute, position 8): basic pay, salary 1,500.00, union dues
//     12.00; FIS 500.00.
//   VALENTINI Luisa (collaborator, co.co.co.): compensation 1,000.00.
#include "AppTest.h"
#include "RegistroMese.h"

namespace mesereg {

constexpr int kAnno = 2025;
constexpr int kAnfId = 56;
constexpr int kMese = 3;
constexpr int kScuola = 1000000;
constexpr int kFerraresi = 1000001;
constexpr int kGualandi = 1000002;
constexpr int kValentini = 1000028;
constexpr int kQuotaSindacale = 1000901; // the kind of various withholding of her union dues

class MeseRegistrato : public AppDemoYearTest {
protected:
  void SetUp() override;
  // The registration of a person's March of a payment type (registro::kStipendio,
  // registro::kFis, registro::kCollaborazioni); 0 when there is none.
  static int Registrazione(int acom, int cot);
  // A person's code in the school's registry, as the grids and lists show it.
  static QString Codice(int acom);
};

} // namespace mesereg
