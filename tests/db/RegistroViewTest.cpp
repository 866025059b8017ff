// The views of the pay register: a registration stores each withholding as
// several rows (its own whole line, the lines of its items, the copies of its
// variations' lines), and the views give each reader one definition of them.
#include "DbQueries.h"
#include "PavenoTest.h"
#include "ZqCurrency.h"

using namespace dbtest;

namespace {

constexpr int kRegs = 2000001;
constexpr int kVarm = 2000002;

class RegistroViewTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    Run(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                       "VALUES (%1, 1000000, 1000001, 56, 3, 101, 1)")
            .arg(kRegs));
    Run(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IREGSID) "
                       "VALUES (%1, 1000001, 56, 3, 101, %2)")
            .arg(kVarm)
            .arg(kRegs));
    // Every kind of row the views part, on one registration: its own whole
    // lines (pension, IRPEF), a line of an item, the variation's own lines
    // (whole and of an item) and the copies the registration took of them; the
    // IRAP line is only among the copies. The writers never store all of them
    // together: a basic payment has its own lines and no copies, an accessory
    // one its own whole lines and copies of whole lines only.
    struct Riga {
      const char *regs, *varm, *comr;
      int rice;
      const char *ritDip, *ritAmm;
    } righe[] = {
        {"2000001", "NULL", "NULL", 2, "70.40", "193.60"},    {"2000001", "NULL", "NULL", 7, "167.16", "0"},
        {"2000001", "NULL", "10001", 2, "50.00", "120.00"},   {"NULL", "2000002", "NULL", 2, "70.40", "193.60"},
        {"2000001", "2000002", "NULL", 2, "70.40", "193.60"}, {"2000001", "2000002", "NULL", 1, "0", "68.00"},
        {"NULL", "2000002", "10002", 2, "20.40", "73.60"},    {"2000001", "2000002", "10002", 2, "20.40", "73.60"},
    };
    int id = 3000000;
    for (const Riga &r : righe)
      Run(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IVARMID, ICOMRID, IRICEID, FVARRRITDIP, "
                         "FVARRRITAMM) VALUES (%1, %2, %3, %4, %5, %6, %7)")
              .arg(++id)
              .arg(QString::fromLatin1(r.regs), QString::fromLatin1(r.varm), QString::fromLatin1(r.comr))
              .arg(r.rice)
              .arg(QString::fromLatin1(r.ritDip), QString::fromLatin1(r.ritAmm)));
  }
  void Run(const QString &sql) { ASSERT_EQ(Exec(Conn(), sql), QString()) << sql.toStdString(); }
  // "type employee employer" per withholding type of a view's rows.
  QStringList PerTipo(const QString &view, const QString &where) {
    QStringList out;
    for (const QVariantList &r :
         Rows(Conn(), QStringLiteral("SELECT IRICEID, CAST(SUM(FVARRRITDIP) AS NUMERIC(18,2)), "
                                     "CAST(SUM(FVARRRITAMM) AS NUMERIC(18,2)) FROM %1 WHERE %2 GROUP BY IRICEID "
                                     "ORDER BY IRICEID")
                          .arg(view, where)))
      out << QStringLiteral("%1 %2 %3")
                 .arg(r[0].toInt())
                 .arg(Currency::fromVariant(r[1]).toString(2), Currency::fromVariant(r[2]).toString(2));
    return out;
  }
};

TEST_F(RegistroViewTest, EachWithholdingOfARegistrationOnce) {
  // Pension once (not with its item's part nor with the variation's copy), IRPEF
  // from the registration's own line, IRAP from the copy since the registration
  // has no line of its own.
  EXPECT_EQ(
      PerTipo(QStringLiteral("VVARR_REGISTRO"), QStringLiteral("IREGSID = %1").arg(kRegs)),
      (QStringList{QStringLiteral("1 0.00 68.00"), QStringLiteral("2 70.40 193.60"), QStringLiteral("7 167.16 0.00")}));
}

// A variation's own lines and the register's copies of them are two views, for
// the whole lines and for the item lines: a reader reached by the variation
// alone gets one of them, never both; the register's item lines are the
// registration's own and its copies of the variation's.
TEST_F(RegistroViewTest, TheVariationsLinesTheirCopiesAndTheItemLinesApart) {
  const struct {
    const char *view, *where;
    QStringList expected;
  } cases[] = {
      {"VVARR_VARIAZIONI_PROPRIE", "IVARMID = 2000002", {QStringLiteral("2 70.40 193.60")}},
      {"VVARR_VARIAZIONI_PROPRIE", "IREGSID = 2000001", {}},
      {"VVARR_REGISTRO_VARIAZIONI",
       "IVARMID = 2000002",
       {QStringLiteral("1 0.00 68.00"), QStringLiteral("2 70.40 193.60")}},
      {"VVARR_REGISTRO_VARIAZIONI",
       "IREGSID = 2000001",
       {QStringLiteral("1 0.00 68.00"), QStringLiteral("2 70.40 193.60")}},
      {"VVARR_VOCI_VARIAZIONI", "IVARMID = 2000002", {QStringLiteral("2 20.40 73.60")}},
      {"VVARR_VOCI_VARIAZIONI", "IREGSID = 2000001", {}},
      {"VVARR_VOCI_REGISTRO", "IVARMID = 2000002", {QStringLiteral("2 20.40 73.60")}},
      {"VVARR_VOCI_REGISTRO", "IREGSID = 2000001", {QStringLiteral("2 70.40 193.60")}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PerTipo(QString::fromLatin1(c.view), QString::fromLatin1(c.where)), c.expected)
        << c.view << " " << c.where;
}

} // namespace
