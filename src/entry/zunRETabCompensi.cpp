#include "zunRETabCompensi.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqFormBuilder.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

TfrzunETabCompensi::TfrzunETabCompensi(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(QStringLiteral("frzunETabCompensi"));
  Caption = QStringLiteral("Compensi");
  Generator = QStringLiteral("TCOES_COMPESAMI");
  for (const char *a : {"acFirst", "acPrior", "acNext", "acLast", "acInsert", "acDelete"})
    if (QAction *act = Action(QString::fromLatin1(a)))
      act->setVisible(false);
  auto edit = [this](QWidget *parent, const char *field) {
    const QString f = QString::fromLatin1(field);
    auto *e = new TZqDBEdit(dsMain, f, parent);
    e->setObjectName(QStringLiteral("ed") + f);
    e->setMaximumWidth(110);
    m_edits.insert(f, e);
    return e;
  };
  auto gruppo = [this](const QString &title) {
    auto *g = new QGroupBox(title, Body());
    BodyLayout()->addWidget(g);
    return g;
  };
  QGroupBox *pres = gruppo(QStringLiteral(" Presidente "));
  TZqFormBuilder p(pres);
  p.Row({new QLabel(QStringLiteral("Compenso"), pres), edit(pres, "FCOESPRESIDENTE"),
         new QLabel(QStringLiteral("per classi"), pres), edit(pres, "ICOESPRESNUMCLS"),
         new QLabel(QStringLiteral("con maggiorazione per classi successive del"), pres), edit(pres, "FCOESMAGGPRES"),
         new QLabel(QStringLiteral("%"), pres), nullptr});
  QGroupBox *comm = gruppo(QStringLiteral(" Commissari "));
  TZqFormBuilder c(comm);
  c.Row({new QLabel(QStringLiteral("Compenso comm. interno per una classe"), comm), edit(comm, "FCOESCOMM_CLS1"),
         new QLabel(QStringLiteral("per le successive"), comm), edit(comm, "FCOESCOMM_CLSA"),
         new QLabel(QStringLiteral("fino ad un massimo di"), comm), edit(comm, "ICOESCOMM_MAXCLS"),
         new QLabel(QStringLiteral("classi"), comm), nullptr});
  c.Row({new QLabel(QStringLiteral("Compenso per commissario esterno"), comm), edit(comm, "FCOESPRECOMPUNI"),
         new QLabel(QStringLiteral("per classi"), comm), edit(comm, "ICOESESTNUMCLS"), nullptr});
  c.Row({new QLabel(QStringLiteral("Maggiorazione per sostituzione presidente del"), comm),
         edit(comm, "FCOESMAGGSOSPRE"), new QLabel(QStringLiteral("%"), comm),
         new QLabel(QStringLiteral("Maggiorazione per classi articolate"), comm), edit(comm, "FCOESMAGGCLSART"),
         new QLabel(QStringLiteral("%"), comm), nullptr});
  c.Row({new QLabel(QStringLiteral("Compenso per commissario interno"), comm),
         new QLabel(QStringLiteral("minimo"), comm), edit(comm, "FCOESMINCLSART"),
         new QLabel(QStringLiteral("massimo"), comm), edit(comm, "FCOESMAXCLSART"), nullptr});
  c.Row({new QLabel(QStringLiteral("Compenso per commissario esterno"), comm),
         new QLabel(QStringLiteral("minimo"), comm), edit(comm, "FCOESMINCLSART_E"),
         new QLabel(QStringLiteral("massimo"), comm), edit(comm, "FCOESMAXCLSART_E"), nullptr});
  c.Row({new QLabel(QStringLiteral("Durata commissione se non indicato nella sezione \"Commissioni\""), comm),
         edit(comm, "LCOESDURATA"), nullptr});
  QGroupBox *tras = gruppo(QStringLiteral(" Trasferte e rimborsi"));
  TZqFormBuilder t(tras);
  const char *bande[] = {"Nel comune di servizio/residenza o raggiungibile in 30 minuti",
                         "Fuori del proprio comune in sede raggiungibile tra 31 e 60 minuti",
                         "Fuori del proprio comune in sede raggiungibile tra 61 e 100 minuti",
                         "Fuori del proprio comune in sede raggiungibile in più di 100 minuti"};
  for (int b = 1; b <= 4; ++b) {
    auto *esenzione = new TZqDBCheckBox(QStringLiteral("esenzione rapportata alla durata"), dsMain,
                                        QStringLiteral("LCOESESENZIONE%1").arg(b), tras);
    esenzione->hide();
    t.Field(QString::fromUtf8(bande[b - 1]),
            edit(tras, QStringLiteral("FCOESTRASFERTA%1").arg(b).toLatin1().constData()));
  }
  QGroupBox *pre = gruppo(QStringLiteral(" Esami preliminari"));
  TZqFormBuilder e(pre);
  e.Row({new QLabel(QStringLiteral("Compenso per materia/candidato"), pre), edit(pre, "FCOESPREUNITARIO"),
         new QLabel(QStringLiteral("fino ad un massimo di"), pre), edit(pre, "FCOESPREMAX"), nullptr});
  BodyLayout()->addStretch(1);
  xqcMain->OnNewRecord = [](TZqClientDataSet &ds) {
    ds.FieldByName(QStringLiteral("IANFID"))->SetAsInteger(zunAnfIdCorrente());
  };
}

TfrzunETabCompensi::~TfrzunETabCompensi() {
  xqcMain->OnNewRecord = nullptr;
}

void TfrzunETabCompensi::OpenTabella() {
  CloseMain();
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_COES"), *xqcMain);
  UseNewIds();
  xqcMain->SetParam(QStringLiteral("IANFID"), zunAnfIdCorrente());
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    if (def.type == TZqFieldType::Currency)
      def.displayFormat = QStringLiteral("#,##0.00");
    else if (def.type == TZqFieldType::Float)
      def.displayFormat = QStringLiteral("0.000");
  }
  // Whatever refuses a value (the edit, the row's own checks) names the
  // caption beside the edit, never the column behind it.
  for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
    if (TZqField *f = xqcMain->FindField(it.key()); f && f->Def().displayLabel.isEmpty())
      f->Def().displayLabel = zqControlCaption(it.value());
  // The year's one row: a year without one starts it here.
  if (xqcMain->IsEmpty())
    xqcMain->Append();
  emit xqcMain->dataChanged();
}
