#include "zunRComrAgg.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrZunComrAgg::TfrZunComrAgg(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(QStringLiteral("frZunComrAgg"));
  for (QAction *a : Actions())
    a->setVisible(false);
  edOrdine = new TZqDBEdit(dsMain, QStringLiteral("ICOMRUSERCODE"));
  edOrdine->setObjectName(QStringLiteral("edOrdine"));
  edDescrizione = new TZqDBEdit(dsMain, QStringLiteral("SCOMRLDESC"));
  edDescrizione->setObjectName(QStringLiteral("edDescrizione"));
  edBreve = new TZqDBEdit(dsMain, QStringLiteral("SCOMRSDESC"));
  edBreve->setObjectName(QStringLiteral("edBreve"));
  auto *ordine = new QWidget;
  auto *ol = new QHBoxLayout(ordine);
  ol->setContentsMargins(0, 0, 0, 0);
  auto *piu = new QToolButton;
  piu->setText(QStringLiteral("+"));
  auto *meno = new QToolButton;
  meno->setText(QStringLiteral("-"));
  ol->addWidget(edOrdine);
  ol->addWidget(piu);
  ol->addWidget(meno);
  connect(piu, &QToolButton::clicked, this, [this] { CambiaOrdine(10); });
  connect(meno, &QToolButton::clicked, this, [this] { CambiaOrdine(-10); });
  TZqFormBuilder form(BodyLayout());
  form.Field(QStringLiteral("Ordine"), ordine);
  form.Field(QStringLiteral("Descrizione"), edDescrizione);
  form.Field(QStringLiteral("Breve"), edBreve);
  auto *gb = new QGroupBox(QStringLiteral(" Parametri di calcolo "));
  auto *gl = new QVBoxLayout(gb);
  rbImporto = new QRadioButton(QStringLiteral("Da importo orario prestabilito"));
  rbFrazione = new QRadioButton(QStringLiteral("Su frazione di stipendio"));
  gl->addWidget(rbImporto);
  gl->addWidget(rbFrazione);
  form.Add(gb);
  auto *group = new QButtonGroup(this);
  group->addButton(rbImporto, 0);
  group->addButton(rbFrazione, 1);
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { impostaTipo(id); });
  // Typing the description writes the short one too.
  connect(edDescrizione, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (!dsMain->IsEditing())
      dsMain->Edit();
    xqcMain->FieldByName(QStringLiteral("SCOMRSDESC"))->SetAsString(text.left(60));
    edBreve->Refresh();
  });
  xqcMain->BeforePost = [](TZqClientDataSet &ds) {
    if (ds.FieldByName(QStringLiteral("SCOMRLDESC"))->AsString().trimmed().isEmpty() ||
        ds.FieldByName(QStringLiteral("SCOMRSDESC"))->AsString().trimmed().isEmpty() ||
        ds.FieldByName(QStringLiteral("ICOMRUSERCODE"))->AsInteger() == 0)
      throw EMevCalcola(QStringLiteral("I campi \"Descrizione\", \"Breve\" ed \"Ordine\" sono obbligatori."));
  };
  // A new item takes its keys from the generators: the item, its parameter
  // set, its column; every statement of the row sees them.
  xqcMain->BeforeExecute = [](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert))
      return;
    if (prop.StatementIndex == 0)
      prop.SetValue(QStringLiteral("ICOMRID"), qc.GenerateID(QStringLiteral("TCOMR_RIGHECOMP")));
    else if (prop.StatementIndex == 1)
      prop.SetValue(QStringLiteral("IOEPAID"), qc.GenerateID(QStringLiteral("TOEPA_PARAMOREECC")));
    else if (prop.StatementIndex == 2)
      prop.SetValue(QStringLiteral("IOECOID"), qc.GenerateID(QStringLiteral("TOECO_COLOREECC")));
  };
  xqcMain->OnNewRecord = [](TZqClientDataSet &ds) {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_COMR_AGG_NEW_CODE"), q);
    q.SetParam(QStringLiteral("ICOMRFONDAMENTALE"), 3);
    q.Exec();
    ds.FieldByName(QStringLiteral("ICOMRUSERCODE"))->SetAsInteger(q.Next() ? q.Value(0).toInt() : 10);
    ds.FieldByName(QStringLiteral("IOEPATIPO"))->SetAsInteger(1);
    ds.FieldByName(QStringLiteral("ICOSID"))->SetAsInteger(4);
    ds.FieldByName(QStringLiteral("ICOMRFONDAMENTALE"))->SetAsInteger(3);
  };
  connect(dsMain, &TZqDataSource::dataChanged, this, [this] {
    if (!xqcMain->Active())
      return;
    const int tipo = xqcMain->FieldByName(QStringLiteral("IOEPATIPO"))->AsInteger();
    rbImporto->setChecked(tipo == 0);
    rbFrazione->setChecked(tipo == 1);
  });
}

TfrZunComrAgg::~TfrZunComrAgg() {
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->OnNewRecord = nullptr;
}

void TfrZunComrAgg::Apri(int comrId) {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_COMR_AGG"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("ICOMRID"), comrId);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().required = false;
  if (xqcMain->IsEmpty())
    dsMain->Insert();
  else
    dsMain->Edit();
  emit dsMain->dataChanged();
}

bool TfrZunComrAgg::Elimina() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || dsMain->State() == TZqDataSource::dsInsert)
    return false;
  if (dsMain->IsEditing())
    dsMain->Cancel();
  // The four statements run in the one transaction of the apply: a refusal
  // of any of them (the item is referenced by stored data) leaves all in place.
  try {
    dsMain->Delete();
  } catch (const EZqAbort &) {
    dsMain->Edit();
    return false;
  } catch (const EZqError &) {
    dsMain->Edit();
    throw EMevWarning(
        QStringLiteral("Impossibile eseguire la cancellazione. La voce cedolino è già stata utilizzata."));
  } catch (const EZqDatabaseError &) {
    dsMain->Edit();
    throw EMevWarning(
        QStringLiteral("Impossibile eseguire la cancellazione. La voce cedolino è già stata utilizzata."));
  }
  return true;
}

void TfrZunComrAgg::CambiaOrdine(int delta) {
  if (!dsMain->IsEditing())
    dsMain->Edit();
  TZqField *f = xqcMain->FieldByName(QStringLiteral("ICOMRUSERCODE"));
  f->SetAsInteger(qMax(0, f->AsInteger() + delta));
  edOrdine->Refresh();
}

void TfrZunComrAgg::impostaTipo(int tipo) {
  if (!dsMain->IsEditing())
    dsMain->Edit();
  xqcMain->FieldByName(QStringLiteral("IOEPATIPO"))->SetAsInteger(tipo);
}
