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

#include <QString>

namespace mesereg {

constexpr int kAnno = 2025;
constexpr int kAnfId = 56;
constexpr int kMese = 3;
constexpr int kScuola = 1000000;
constexpr int kFerraresi = 1000001;
constexpr int kGualandi = 1000002;
constexpr int kValentini = 1000028;
constexpr int kQuotaSindacale = registro::kQuotaSindacale; // the kind of various withholding of her union dues
constexpr int kA01 = 1000200;                              // the demo school's budget items
constexpr int kA03 = 1000201;

// The chart of accounts of basic pay as the office types it under "Conti" and
// "Sottoconti" and gives it to the salary type: the net, the employee's
// contributions (kind 2), taxes (3) and other withholdings (4), and a
// sub-account for each group of the school's charges (1 IRAP, 2 INPDAP, 3
// INPS, 4 INAIL, 5 OP).
namespace conti {
constexpr int kConto = 1000300;
constexpr int kNetto = 1000301, kContributi = 1000302, kErariali = 1000303, kAltre = 1000304;
constexpr int kIrap = 1000311, kInpdap = 1000312, kInps = 1000313, kInail = 1000314, kOp = 1000315;
} // namespace conti
void PianoDeiContiStipendi();

// The demo school with the months that `registra` registers, made once per
// test program under `nome`; each test opens its own copy of it.
class DatabaseRegistrato : public AppDemoYearTest {
protected:
  DatabaseRegistrato(const char *nome, void (*registra)()) : m_nome(nome), m_registra(registra) {}
  void SetUp() override;
  // The registration of a person's month of a payment type (registro::kStipendio,
  // registro::kFis, registro::kCollaborazioni); 0 when there is none.
  static int Registrazione(int acom, int cot, int mese = kMese);
  // A person's code in the school's registry, as the grids and lists show it.
  static QString Codice(int acom);

private:
  const char *m_nome;
  void (*m_registra)();
};

class MeseRegistrato : public DatabaseRegistrato {
protected:
  MeseRegistrato();
};

} // namespace mesereg
