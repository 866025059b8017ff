// zuncalcola on a month registered by the pay modules: the lines it reads of a
// person's month are each withholding once, whatever copies the registration
// keeps of them.
#include "MeseRegistrato.h"
#include "PavenoTest.h"

#include <QProcess>

namespace zuncalcola_mese_test {

namespace {

using namespace mesereg;

class ZuncalcolaMese : public MeseRegistrato {
protected:
  // The program's figures of a person's March, one "Name value" line each.
  QStringList marzo(int acom) {
    QProcess p;
    p.setProgram(QStringLiteral(PAVENO_BINARY_DIR "/bin/zuncalcola"));
    p.setArguments({Db(), QStringLiteral("--anno"), QString::number(mesereg::kAnno), QStringLiteral("--dipendente"),
                    QString::number(acom), QStringLiteral("--mese"), QString::number(mesereg::kMese)});
    p.start();
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << "zuncalcola did not end";
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

// A person's lines of a withholding code as the program prints them, "taxable/withheld" each;
// the empty lines a variation keeps of the codes it does not apply are left out.
QStringList righeDelCodice(const QStringList &out, int code) {
  const QString prefix = QStringLiteral("Ritenuta.%1.").arg(code);
  QStringList lines;
  for (int i = 0; i + 1 < out.size(); ++i)
    if (out[i].startsWith(prefix + QStringLiteral("ImponibileDip ")) &&
        out[i + 1].startsWith(prefix + QStringLiteral("RitenutaDip "))) {
      const QString line =
          out[i].section(QLatin1Char(' '), 1) + QLatin1Char('/') + out[i + 1].section(QLatin1Char(' '), 1);
      if (line != QLatin1String("0.00/0.00"))
        lines << line;
    }
  return lines;
}

// The registration keeps each accessory line twice (the variation's own and the
// register's copy): the program reads each once, as the payslips pay it.
// Basic pay: the pension contribution at 8.80 % (code 2), the credit fund at
// 0.35 % (6), for FERRARESI the TFS at 2.50 % of 80 % of the salary (5, 1,560.00
// x 2.50 % = 39.00); IRPEF at 23 % of what is left (7). FIS is taxed apart (11)
// at the 43 % of the payroll record on the FIS less the same contributions.
//   FERRARESI: 1,950.00 - 171.60 - 6.83 - 39.00 = 1,732.57, x 23 % = 398.49;
//              1,000.00 - 88.00 - 3.50 = 908.50, x 43 % = 390.66.
//   GUALANDI:  1,500.00 - 132.00 - 5.25 = 1,362.75, x 23 % = 313.43;
//              500.00 - 44.00 - 1.75 = 454.25, x 43 % = 195.33.
TEST_F(ZuncalcolaMese, EachLineOfTheMonthOnce) {
  const struct {
    int acom;
    int code;
    QStringList lines;
  } casi[] = {
      {kFerraresi, 2, {"1950.00/171.60", "1000.00/88.00"}},
      {kFerraresi, 5, {"1560.00/39.00"}},
      {kFerraresi, 7, {"1732.57/398.49"}},
      {kFerraresi, 11, {"908.50/390.66"}},
      {kGualandi, 2, {"1500.00/132.00", "500.00/44.00"}},
      {kGualandi, 6, {"1500.00/5.25", "500.00/1.75"}},
      {kGualandi, 7, {"1362.75/313.43"}},
      {kGualandi, 11, {"454.25/195.33"}},
  };
  const QStringList ferraresi = marzo(kFerraresi);
  const QStringList gualandi = marzo(kGualandi);
  for (const auto &c : casi) {
    const QStringList &out = c.acom == kFerraresi ? ferraresi : gualandi;
    EXPECT_EQ(righeDelCodice(out, c.code), c.lines) << c.acom << " code " << c.code;
  }
  // The yearly income rests on the month's IRPEF taxable: 1,362.75 x 9 payments.
  EXPECT_TRUE(gualandi.contains(QStringLiteral("RedditoAnnuo 12264.75")));
}

} // namespace

} // namespace zuncalcola_mese_test
