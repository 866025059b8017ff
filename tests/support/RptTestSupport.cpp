#include "RptTestSupport.h"
#include "TestMoney.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZqRptFR.h"

#include <QFile>
#include <QProcess>

namespace rpttest {

int Scope::BindField(const QString &dataset, const QString &field) {
  const QString key = dataset + QLatin1Char('.') + field;
  for (auto it = Fields.constBegin(); it != Fields.constEnd(); ++it)
    if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
      m_values << it.value();
      return int(m_values.size()) - 1;
    }
  throw EZqError(QStringLiteral("campo \"%1\" non trovato nel dataset \"%2\"").arg(field, dataset));
}

int Scope::BindAggregate(TZqRptAggregateKind, std::shared_ptr<const TZqRptExpr>, const QString &) {
  throw EZqError(QStringLiteral("aggregati non previsti qui"));
}

QVariant Scope::Variable(const QString &name) {
  if (!Variables.contains(name))
    throw EZqError(QStringLiteral("variabile \"%1\" sconosciuta").arg(name));
  return Variables.value(name);
}

QVariant Scope::Eval(const QString &text) {
  m_values.clear();
  return TZqRptExpr::Compile(text, this)->Evaluate(*this);
}

QStringList PdfPages(const QString &fileName) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    throw EZqError(
        QStringLiteral("pdftotext failed on %1: %2").arg(fileName, QString::fromUtf8(p.readAllStandardError())));
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
    pages.removeLast();
  return pages;
}

QVariant Cur(const char *amount) {
  return QVariant::fromValue(paveno::test::Money(amount));
}

bool WriteSourceLayout(TdmZqRptFR &rpt, int id) {
  QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/%1.xml").arg(id));
  if (!layout.open(QIODevice::ReadOnly))
    return false;
  TZqRptDefinition d;
  d.id = id;
  d.version = 1;
  d.layout = layout.readAll();
  rpt.WriteDefinition(d, false);
  return true;
}

} // namespace rpttest
