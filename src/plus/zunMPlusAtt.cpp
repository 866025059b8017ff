#include "zunMPlusAtt.h"
#include "MevCExcept.h"
#include "ZqAttShell.h"
#include "ZqClassRegistry.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqRptFR.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCRpt.h"
#include "zunFPlusVarmMultiSelect.h"
#include "zunMParams.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>
#include <tuple>

TdmZunPlusAtt *dmZunPlusAtt = nullptr;

namespace {
// Image indices of the commands (order of ImageNames).
constexpr int imgFirme = 3, imgParametri = 4, imgConsuntivo = 6, imgCompensiFond = 10;

struct Pagina {
  const char *name, *caption;
  int order;
  bool visible;
};
const Pagina pagine[] = {
    {"xpgVersamenti", "Versamenti", 10, true},
    {"xpgSpesa", "Prev. Spesa", 20, true},
    {"xpgArretrati10", "Arretrati 2010", 50, false},
    {"xpgArretrati0809", "Arretrati 08/09", 80, false},
    {"xpgArretrati0607", "Arretrati 06/07", 90, false},
    {"xpgArretrati1618", "Arretrati 16/18", 90, false},
    {"xpgArretrati1922", "Arretrati 19/22", 90, false},
    {"xpgArretrati2425", "Arretrati 24/25", 90, true},
    {"xpgArretrati0405", "Arretrati 04/05", 100, false},
    {"xpgReport", "Stampe", 110, true},
    {"xpgStrumenti", "Strumenti", 120, true},
};

struct Variazione {
  const char *name, *page, *caption;
  bool visible;
  int annoDa, annoA, icosId, periodo1, periodo2;
};
const Variazione variazioni[] = {
    {"xacVariazioni0405", "xpgArretrati0405", "Crea variazioni", true, 2004, 2005, 10002, 0, 0},
    {"xacVariazioni0607", "xpgArretrati0607", "Crea variazioni", true, 2006, 2007, 10002, 0, 0},
    {"xacVariazioni0809", "xpgArretrati0809", "Crea variazioni", true, 2008, 2009, 10002, 0, 0},
    {"xacVariazioni08old", "xpgArretrati0809", "Crea variazioni", false, 2008, 2008, 10001, 0, 0},
    {"xacVariazioni09", "xpgArretrati0809", "Crea variaz. 2009", false, 2008, 2009, 10002, 0, 0},
    {"xacVariazioni08IVCOld", "xpgArretrati0809", "Crea variaz. 2008", false, 2008, 2008, 10002, 2, 3},
    {"xacVariazioni2010", "xpgArretrati10", "Crea variazioni", true, 2010, 2010, 10002, 0, 0},
    {"xacVariazioni1617", "xpgArretrati1618", "Crea var. 16/17", true, 2016, 2017, 10002, 0, 0},
    {"xacVariazioni18", "xpgArretrati1618", "Crea var. 18", true, 2018, 2018, 10001, 0, 0},
    {"xacVariazioni1922", "xpgArretrati1922", "Crea var. 19/22", true, 2019, 2022, 10002, 0, 0},
    {"xacVariazioni2425", "xpgArretrati2425", "Crea var. 24/25", true, 2024, 2025, 10002, 0, 0},
};

struct Arretrati {
  int anno;
  const char *page;
};
const Arretrati arretrati[] = {
    {2004, "xpgArretrati0405"}, {2005, "xpgArretrati0405"}, {2006, "xpgArretrati0607"}, {2007, "xpgArretrati0607"},
    {2008, "xpgArretrati0809"}, {2009, "xpgArretrati0809"}, {2010, "xpgArretrati10"},   {2016, "xpgArretrati1618"},
    {2017, "xpgArretrati1618"}, {2018, "xpgArretrati1618"}, {2019, "xpgArretrati1922"}, {2020, "xpgArretrati1922"},
    {2021, "xpgArretrati1922"}, {2022, "xpgArretrati1922"}, {2024, "xpgArretrati2425"}, {2025, "xpgArretrati2425"},
};

// Runs a report by id through the bridge; a layout not delivered yet says so
// like any other command that is not built.
void previewReport(TZqAttItem &item, int id) {
  if (!zunRpt)
    zqNotAvailable(item);
  const auto stored = zunRpt->Module()->Definitions();
  if (std::none_of(stored.begin(), stored.end(), [&](const TZqRptDefinition &d) { return d.id == id; }))
    zqNotAvailable(item);
  zunRpt->PreviewReport(id, false, 4);
}

int pacoF24EP() {
  if (!dmZunParams)
    return 0;
  TZqField *f = dmZunParams->GetPacoField(QStringLiteral("IPACOF24EP"));
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
} // namespace

TdmZunPlusAtt::TdmZunPlusAtt(QObject *owner) : TdmZqAttivazioni(owner) {
  setObjectName(QStringLiteral("dmZunPlusAtt"));
  if (!dmZunPlusAtt)
    dmZunPlusAtt = this;
  addPages();
  addCommands();
}

TdmZunPlusAtt::~TdmZunPlusAtt() {
  delete m_reportTree.data();
  if (dmZunPlusAtt == this)
    dmZunPlusAtt = nullptr;
}

QStringList TdmZunPlusAtt::ImageNames() {
  return {QStringLiteral("GIORNALE"),    QStringLiteral("MODELLI"),
          QStringLiteral("IMPORTMOD"),   QStringLiteral("FIRME"),
          QStringLiteral("PARAMETRI"),   QStringLiteral("IMPEGNI"),
          QStringLiteral("CONSUNTIVO"),  QStringLiteral("MANI"),
          QStringLiteral("QUALIFICA"),   QStringLiteral("ADDIZIONALEIRPEF"),
          QStringLiteral("COMPENSIFOND")};
}

int TdmZunPlusAtt::IntParam(const QString &name) {
  try {
    bool ok = false;
    const int v = xgvmGlobalVar()->GetParams(name).toString().trimmed().toInt(&ok);
    return ok ? v : 0;
  } catch (...) {
    return 0;
  }
}

void TdmZunPlusAtt::addPages() {
  for (const Pagina &p : pagine)
    // The program's hidden pages (earlier arrears) are not the office's to
    // choose: hidden from the menu bar as well.
    AddPage(QString::fromLatin1(p.name), QString::fromUtf8(p.caption), p.order, p.visible, p.visible);
}

TZqAttForm *TdmZunPlusAtt::addForm(const char *name, const char *page, const QString &caption, int order,
                                   const char *classe, bool modal, int image) {
  auto *f = new TZqAttForm(this);
  f->setObjectName(QString::fromLatin1(name));
  f->Page = QString::fromLatin1(page);
  f->Caption = caption;
  f->Order = order;
  f->ClasseForm = QString::fromLatin1(classe);
  f->ModalForm = modal;
  f->ImageIndex = image;
  AddItem(f);
  return f;
}

void TdmZunPlusAtt::addCommands() {
  // ---- Versamenti
  auto kind = [](int tipo) { return [tipo](TZqAttForm &, QWidget *form) { form->setProperty("TipoModello", tipo); }; };
  // Both commands open the same window class, one window per kind: choosing a
  // command again brings its own window to the front.
  auto windowOfKind = [](int tipo) {
    return [tipo](TZqAttItem &item, bool &goOn) {
      TdmZqAttivazioni *reg = item.Registry();
      if (!reg || !reg->MainWindow())
        return;
      for (QWidget *w : reg->MainWindow()->ChildWindows())
        if (w->property(zqClassProperty).toString() == QLatin1String("TfmZunF4FileTele") &&
            w->property("TipoModello").toInt() == tipo) {
          if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            reg->MainWindow()->BringToFront(sub);
          else
            w->raise();
          goOn = false;
          return;
        }
    };
  };
  for (auto [name, caption, order, tipo] :
       {std::tuple{"axfF24EP", "Gestione F24 EP", 20, 1}, std::tuple{"axfF24", "Gestione F24", 30, 0}}) {
    TZqAttForm *f =
        addForm(name, "xpgVersamenti", QString::fromLatin1(caption), order, "TfmZunF4FileTele", false, imgFirme);
    f->MultipleInstance = true;
    f->OnInitializedForm = kind(tipo);
    f->BeforeExecute = windowOfKind(tipo);
  }
  struct Report {
    const char *name, *caption;
    int order, id;
  };
  for (const Report &r :
       {Report{"xafVersamenti", "Riepilogo", 30, 29009}, Report{"xafVersamenti770", "Versamenti x 770", 40, 29016}}) {
    TZqAttForm *f = addForm(r.name, "xpgVersamenti", QString::fromUtf8(r.caption), r.order, "", true, imgConsuntivo);
    // The command's own opening gives way to the report's preview.
    f->BeforeExecute = [id = r.id](TZqAttItem &item, bool &goOn) {
      goOn = false;
      previewReport(item, id);
    };
  }
  addForm("xafCorvalis", "xpgVersamenti", QStringLiteral("Esp. Corvalis"), 50, "TfmZunPlusQovGrid", true,
          imgCompensiFond)
      ->BeforeExecute = [](TZqAttItem &, bool &) {
    if (pacoF24EP() != 1)
      throw EMevWarning(QStringLiteral("Funzionalità abilitata solo per F24EP"));
  };
  addForm("xafParamIva", "xpgVersamenti", QStringLiteral("Parametri"), 100, "TfmVubParam", false, imgParametri)
      ->Visible = false;

  // ---- Prev. Spesa
  addForm("xafAccessori", "xpgSpesa", QStringLiteral("Accessori"), 10, "TfmZunPlusFabbAcc", true);
  addForm("xafFabbFond", "xpgSpesa", QStringLiteral("Fondamentali"), 20, "TfmZunPlusFabbFond", true);
  auto *params = new TZqAttComponent(this);
  params->setObjectName(QStringLiteral("xafParams"));
  params->Page = QStringLiteral("xpgSpesa");
  params->Caption = QStringLiteral("Parametri");
  params->Order = 10;
  params->ImageIndex = imgParametri;
  params->Visible = false;
  params->OnExecute = [this](TZqAttItem &) { EseguiParametri(); };
  AddItem(params);

  // ---- the arrears pages
  for (const Arretrati &a : arretrati) {
    const QByteArray name = "xaf" + QByteArray::number(a.anno);
    const QByteArray classe = "TfmZunPlusArr" + QByteArray::number(a.anno);
    addForm(name.constData(), a.page, QStringLiteral("Anno %1").arg(a.anno), a.anno, classe.constData());
  }
  addForm("xaf2008IVC_xxx", "xpgArretrati0809", QStringLiteral("2008 IVC"), 2100, "TfmZunPlusArrPer2008")->Visible =
      false;
  auto *notizie = new TZqAttShell(this);
  notizie->setObjectName(QStringLiteral("xasNotizieArretrati"));
  notizie->Page = QStringLiteral("xpgArretrati0405");
  notizie->Caption = QStringLiteral("Notizie");
  notizie->Document = true;
  notizie->Directory = TZunUtil::GetEtcDir();
  notizie->FileName = QStringLiteral("News.pdf");
  notizie->Visible = false;
  notizie->Enabled = false;
  AddItem(notizie);
  int order = 3000;
  for (const Variazione &v : variazioni) {
    auto *c = new TZqAttComponent(this);
    c->setObjectName(QString::fromLatin1(v.name));
    c->Page = QString::fromLatin1(v.page);
    c->Caption = QString::fromUtf8(v.caption);
    c->Order = order++;
    c->Visible = v.visible;
    c->ImageIndex = imgCompensiFond;
    c->OnExecute = [this, v](TZqAttItem &item) {
      Q_UNUSED(item);
      if (v.periodo1)
        CreaVariazioniPeriodo(v.annoDa, v.periodo1, v.icosId, v.periodo2);
      else
        CreaVariazioni(v.annoDa, v.annoA, v.icosId);
      TfmzunFiscImpMultiSelect::Execute(new TfmzunPlusVarmMultiSelect(MainWindow()), *Parametri());
    };
    AddItem(c);
  }

  // ---- Stampe: the report tree of the program's own reports
  auto *tree = new TZqAttReport(this);
  tree->setObjectName(QStringLiteral("xarPlus"));
  tree->Page = QStringLiteral("xpgReport");
  tree->Caption = QStringLiteral("Stampe");
  tree->AppCode = QStringLiteral("VUB");
  tree->Visible = false; // the page shows the tree instead of a list
  AddItem(tree);

  // ---- Strumenti
  addForm("xafAliMed", "xpgStrumenti", QStringLiteral("Aliquota Media"), 10, "TfmZunPlusAliMed");
  addForm("xafQualifiche", "xpgStrumenti", QStringLiteral("Qualifiche"), 20, "TfmZunPlusQar", true);
}

void TdmZunPlusAtt::ApplicaModoF24EP(bool modoF24EP) {
  if (modoF24EP) {
    for (const char *p : {"xpgArretrati0405", "xpgSpesa", "xpgStrumenti", "xpgReport", "xpgArretrati0607",
                          "xpgArretrati0809", "xpgArretrati10"})
      if (TZqApgPage *page = FindPage(QString::fromLatin1(p))) {
        page->Visible = false;
        page->InMenu = false;
      }
    for (const char *i : {"xafVersamenti", "axfF24", "xafVersamenti770"})
      if (TZqAttItem *item = FindItem(QString::fromLatin1(i)))
        item->Visible = false;
    FindItem(QStringLiteral("xafParamIva"))->Visible = true;
  } else {
    FindItem(QStringLiteral("xafParamIva"))->Visible = false;
  }
}

void TdmZunPlusAtt::CheckParametri() {
  if (dmZunParams) {
    dmZunParams->ParamManager()->Restore();
    AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
    AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  }
  if (IntParam(QStringLiteral("ZQUP_AnfId")) != 0 && IntParam(QStringLiteral("ZQUP_DwgId")) != 0) {
    TZunUtil::ChangeAnno();
    return;
  }
  ZqMessageBox(QStringLiteral("Impostare i parametri dell'applicazione."), MB_OK | MB_ICONWARNING);
  Execute(QStringLiteral("xafParams"));
}

void TdmZunPlusAtt::ApplicaTipoF24() {
  const bool ep = pacoF24EP() == 1;
  FindItem(QStringLiteral("axfF24EP"))->Visible = ep;
  FindItem(QStringLiteral("axfF24"))->Visible = !ep;
}

void TdmZunPlusAtt::buildReportTree() {
  TZqApgPage *page = FindPage(QStringLiteral("xpgReport"));
  auto *reports = qobject_cast<TZqAttReport *>(FindItem(QStringLiteral("xarPlus")));
  if (!page || !reports || !MainWindow())
    return;
  if (!m_reportTree) {
    m_reportTree = new TZqRptTree(MainWindow());
    m_reportTree->SetApplication(reports->AppCode);
    connect(m_reportTree, &TZqRptTree::ReportChosen, this, [this](int id) {
      auto *r = qobject_cast<TZqAttReport *>(FindItem(QStringLiteral("xarPlus")));
      if (!r)
        return;
      const int was = r->ReportId;
      r->ReportId = id;
      r->Choose();
      r->ReportId = was;
    });
  }
  page->PageWidget = m_reportTree;
  if (qqoZqGlobConn)
    m_reportTree->Reload();
}

void TdmZunPlusAtt::BuildMenu(TZqSideBar *bar) {
  buildReportTree();
  if (bar)
    BuildSideBar(bar);
  if (TfmZqMDIMain *main = MainWindow())
    BuildMenus(main->menuBar(), main->HelpMenu()->menuAction());
}

void TdmZunPlusAtt::CheckFinestreChiuse() {
  if (MainWindow() && MainWindow()->ChildCount() > 0)
    throw EMevWarning(QStringLiteral("Chiudere tutte le finestre prima di eseguire l'operazione"));
}

void TdmZunPlusAtt::EseguiParametri() {
  CheckFinestreChiuse();
  if (!dmZunParams)
    return;
  dmZunParams->ParamManager()->Execute();
  AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
  AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  // A year or institute left unset: the program runs on, without a year.
  if (IntParam(QStringLiteral("ZQUP_AnfId")) != 0 && IntParam(QStringLiteral("ZQUP_DwgId")) != 0)
    TZunUtil::ChangeAnno();
  if (MainWindow())
    MainWindow()->RefreshPanels();
}

TZqClientDataSet *TdmZunPlusAtt::Parametri() {
  if (!m_parametri) {
    m_parametri = new TZqClientDataSet(this);
    m_parametri->setObjectName(QStringLiteral("cdsParametri"));
    for (const char *f : {"ANNO_DA", "ANNO_A", "ICOSID", "PERIODO1", "PERIODO2"})
      m_parametri->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
    m_parametri->AddFieldDef(QStringLiteral("SOSTITUTO"), TZqFieldType::Boolean);
    m_parametri->CreateDataSet();
    m_parametri->Append();
    m_parametri->FieldByName(QStringLiteral("SOSTITUTO"))->SetAsBoolean(false);
    m_parametri->Post();
  }
  return m_parametri;
}

void TdmZunPlusAtt::CreaVariazioni(int annoDa, int annoA, int icosId) {
  TZqClientDataSet *p = Parametri();
  p->Edit();
  p->FieldByName(QStringLiteral("ANNO_DA"))->SetAsInteger(annoDa);
  p->FieldByName(QStringLiteral("ANNO_A"))->SetAsInteger(annoA);
  p->FieldByName(QStringLiteral("ICOSID"))->SetAsInteger(icosId);
  // A whole-year run after a part-year one must not inherit its periods.
  p->FieldByName(QStringLiteral("PERIODO1"))->SetAsInteger(0);
  p->FieldByName(QStringLiteral("PERIODO2"))->SetAsInteger(0);
  p->Post();
}

void TdmZunPlusAtt::CreaVariazioniPeriodo(int anno, int periodo1, int icosId, int periodo2) {
  TZqClientDataSet *p = Parametri();
  p->Edit();
  p->FieldByName(QStringLiteral("ANNO_DA"))->SetAsInteger(anno);
  p->FieldByName(QStringLiteral("ANNO_A"))->SetAsInteger(anno);
  p->FieldByName(QStringLiteral("ICOSID"))->SetAsInteger(icosId);
  p->FieldByName(QStringLiteral("PERIODO1"))->SetAsInteger(periodo1);
  p->FieldByName(QStringLiteral("PERIODO2"))->SetAsInteger(periodo2);
  p->Post();
}
