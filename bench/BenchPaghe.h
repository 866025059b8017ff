#pragma once
// People of the demo school whose pay is computed and registered by the pay
// modules as the payslip run calls them, so that the register holds what it
// holds in the office: every withholding line, its item lines and the
// register's copies of a variation's lines written by the registration itself,
// none by hand. Shared by the benchmarks that read the register.

class TZqConnection;
#include <QString>

namespace bench {

struct PayPeople {
  int count = 0;
  // Person :I gets id base + :I * 1000 (as InsertPeople gives it); every row
  // made here for the person has an id in that thousand.
  int base = 0;
  // The months of basic pay, from the month's salary data.
  int firstMonth = 3, lastMonth = 3;
  // The months from firstMonth on that also pay a two-item FIS variation of
  // accessory pay (0: none).
  int accessoryMonths = 1;
};

// The seeded basic-pay and FIS compensation types the people are paid on.
constexpr int kCotStipendio = 10001;
constexpr int kCotFis = 101;

// The people with their payroll records, each month's salary data and the FIS
// variations, in one transaction. Person :I is fixed-term every third one
// (annual and temporary by turns, one in four of them part time), ATA every
// fifth one among the others; women and men by turns, and now and then no sex
// recorded at all. `rows` (statements of the EXECUTE BLOCK, with :I and :ID)
// adds the program's own rows to each person.
void InsertPayPeople(TZqConnection &connection, const PayPeople &people, const QString &rows = QString());

// Every month of every person computed and registered as the payslip run does
// it, each person and month all or nothing (a savepoint of one transaction,
// committed at the end): the basic pay from the salary data, then the
// accessory variation. A failure ends the program through Fail.
void RegisterPay(TZqConnection &connection, const PayPeople &people);

} // namespace bench
