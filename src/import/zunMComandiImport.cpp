#include "zunMComandiImport.h"
#include "MevFMostraSer.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMDIMain.h"
#include "ZunFWizImpServizi.h"
#include "ZunMAbilitazioni.h"
#include "zunFImpServizi.h"
#include "zunMImpServizi.h"
#include "zunUComandi.h"

void zunImpostaSelezioneServizi(TdmZunImpServizi &modulo, QWidget *owner) {
  modulo.MostraSelezione = [owner](TdmZunImpServizi &m) {
    TfmzunFiscImpMultiSelect::Execute(new TfmzunImpServizi(&m, owner), *m.cdsImpPar);
  };
}

void zunRegistraComandiImport(TzunComandi &comandi) {
  // The enabling module does for "Crea da servizi" what the import cannot
  // reach by itself.
  comandi.Setup([](TzunComandi &) {
    TfmzunImpServizi::AbilitaDipendente = [](int anaPerId, int stato, int anfId) {
      ZQ_ASSERT(dmZunAbilitazioni, QStringLiteral("Modulo delle abilitazioni non creato"));
      dmZunAbilitazioni->EnableDipendente(anaPerId, stato, anfId);
    };
  });
  // "Crea da servizi": the import module with the program's windows, for the
  // years the pay calculation supports.
  comandi.BeforeAnnoAbilitato("xacImpServizi");
  comandi.Job("xacImpServizi", [&comandi](TZqAttItem &) {
    ZQ_ASSERT(dmZunImpServizi, QStringLiteral("Modulo di importazione dei servizi non creato"));
    auto &m = *dmZunImpServizi;
    QWidget *owner = comandi.Registro().MainWindow();
    m.MostraOpzioni = [owner](TZqClientDataSet &o) {
      return TfmZunWizImpServizi::Execute(new TfmZunWizImpServizi(owner), o);
    };
    m.MostraServizi = [owner](TZqClientDataSet &s, const QString &testo) {
      return TfmMevMostra::Execute(new TfmMevMostraSer(owner), s, 0, testo);
    };
    zunImpostaSelezioneServizi(m, owner);
    m.ApplicaPeriodi = &TfmzunImpServizi::ApplicaPeriodi;
    m.ImportServizi();
  });
}
