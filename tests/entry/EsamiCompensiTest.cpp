// The amounts of the State-exam commissions as the office types them: a value
// an edit refuses is named by the caption beside it, never by its column.
#include "EntryTestSupport.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "zunFETabCompensi.h"
#include "zunRETabCompensi.h"

#include <QTabWidget>

namespace esami_compensi_test {

using namespace entrytest;

namespace {

class EsamiCompensi : public EntryTest {};

TEST_F(EsamiCompensi, ARefusedAmountNamesItsCaption) {
  Item(QStringLiteral("xafCoes"))->Choose();
  auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafCoes")));
  auto *w = form ? qobject_cast<TfmZunETabCompensi *>(form->FindOpenForm()) : nullptr;
  ASSERT_NE(w, nullptr);
  w->pcPagine->setCurrentWidget(w->frzunETabCompensi);
  const struct {
    const char *field, *caption;
  } cases[] = {{"FCOESPRESIDENTE", "Compenso"}, {"FCOESCOMM_CLS1", "Compenso comm. interno per una classe"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.field);
    TZqDBEdit *e = w->frzunETabCompensi->Edit(QString::fromLatin1(c.field));
    ASSERT_NE(e, nullptr);
    TZqMessageScript script;
    script.Answer(IDOK);
    e->TypeText(QStringLiteral("abc"));
    emit e->editingFinished();
    QString said;
    try {
      w->frzunETabCompensi->MainSource()->Post();
    } catch (const EZqException &refused) {
      said = refused.message();
    }
    said += script.Asked().join(QLatin1Char('|'));
    EXPECT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.contains(QLatin1Char('"') + QString::fromUtf8(c.caption) + QLatin1Char('"')) ||
                said.contains(QLatin1Char('\'') + QString::fromUtf8(c.caption) + QLatin1Char('\'')))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QString::fromLatin1(c.field))) << said.toStdString();
    w->frzunETabCompensi->MainSource()->Cancel();
  }
}

} // namespace

} // namespace esami_compensi_test
