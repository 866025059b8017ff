#include "zunMComandiNoipa.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMDIMain.h"
#include "ZunFWizImpServizi.h"
#include "ZunMCv.h"
#include "zunFCvMostraSer.h"
#include "zunFCvWIzImpServizi.h"
#include "zunMComandiImport.h"
#include "zunMCu.h"
#include "zunMCvImpServizi.h"
#include "zunRCuCodici.h"
#include "zunRCvVape.h"
#include "zunUComandi.h"

void zunRegistraComandiNoipa(TzunComandi &comandi) {
  TfrZunCuCodici::Register();

  // NoiPA accessory lists: the file of the chosen rows and the correction of
  // the State-exam rows.
  comandi.Job("xacCUFile", [](TZqAttItem &) { dmZunCu->ExecuteFile(1); });
  comandi.Job("xacNormalizzaEsami", [](TZqAttItem &) { dmZunCu->NormalizzaEsami(); });
  // Compensi Vari: the file of the chosen contracts.
  comandi.Job("xacCvFile", [](TZqAttItem &) {
    ZQ_ASSERT(dmZUnCv, QStringLiteral("Modulo dei Compensi Vari non creato"));
    dmZUnCv->ExecuteFile(1);
  });
  // The files are made with every window closed.
  const auto nessunaFinestra = [&comandi](TZqAttItem &, bool &) { comandi.CheckNoChildOpen(); };
  for (const char *n : {"xacCUFile", "xafCuFileGes", "xacNormalizzaEsami", "xacCvFile", "xafCvFileGes"})
    comandi.Before(n, nessunaFinestra);

  // "Crea da servizi" of Compensi Vari: a contract per service, made by the
  // Compensi Vari module with its periods frame, for the years the pay
  // calculation supports.
  comandi.BeforeAnnoAbilitato("xacCvImpServizi");
  comandi.Job("xacCvImpServizi", [&comandi](TZqAttItem &) {
    ZQ_ASSERT(dmZunCvImpServizi, QStringLiteral("Modulo di importazione dei servizi non creato"));
    ZQ_ASSERT(dmZUnCv, QStringLiteral("Modulo dei Compensi Vari non creato"));
    auto &m = *dmZunCvImpServizi;
    QWidget *owner = comandi.Registro().MainWindow();
    m.MostraOpzioni = [owner](TZqClientDataSet &o) {
      return TfmZunWizImpServizi::Execute(new TfmZunCvWizImpServizi(owner), o);
    };
    m.MostraServizi = [owner](TZqClientDataSet &s, const QString &testo) {
      return TfmZunCvMostraSer::Conferma(s, testo, owner);
    };
    zunImpostaSelezioneServizi(m, owner);
    m.CreaContratto = [](TdmZunCvImpServizi &modulo, TZqClientDataSet &servizio, bool ferie) {
      return TfrZunCvVape::CreaDaServizio(modulo, servizio, ferie, *dmZUnCv);
    };
    m.ImportServizi();
  });
}
