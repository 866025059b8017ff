#include "zunUCuDialoghi.h"
#include "ZunMCv.h"
#include "zunFCUAcomGrid.h"
#include "zunFCUCru.h"
#include "zunFCUElenco.h"
#include "zunFCUFileGes.h"
#include "zunFCUFuoriSistema.h"
#include "zunFCUNormalizzaEsami.h"
#include "zunFCUWizCompensi.h"
#include "zunFCruAna.h"
#include "zunFCruCarica.h"
#include "zunFCruPro.h"
#include "zunFCruSupp.h"
#include "zunFCuFondi.h"
#include "zunFCvFileGes.h"
#include "zunFCvcAcomGrid.h"
#include "zunMCu.h"
#include "zunRCvVape.h"

void zunInstallCuDialoghi(TdmZunCu &module) {
  TfmZunCuFondiAcc::Register();
  TfmZunCUAcomGrid::Register();
  TfmZunCUFileGes::Register();
  TfmZunCuCru::Register();
  TfmZunCruCarica::Register();
  TfmZunCruAna::Register();
  TfmZunCruPro::Register();
  TfmZunCruSupp::Register();
  zunInstallCuFuoriSistemaDialoghi();
  module.ParametriDialog = [](TdmZunCu &m) { return ExecuteParametriElenco(m); };
  module.SelezioneDialog = [](TdmZunCu &m, Currency disponibilita) {
    return ExecuteSelezione([] { return new TfmZunFCUWizCompensi(); }, *m.cdsCompensi,
                            QVariant::fromValue(disponibilita));
  };
  module.NormalizzaDialog = [](bool &dividi, bool &quota) { return ExecuteNormalizzaEsami(dividi, quota); };
}

void zunInstallCvDialoghi(TdmZUnCv &module) {
  TfmZunCvFileGes::Register();
  TfmZunCvFondi::Register();
  TfmZunCvcAcomGrid::Register();
  module.ParametriDialog = [](TdmZUnCv &m) { return ExecuteParametriElenco(m); };
  module.SelezioneDialog = [](TdmZUnCv &m, Currency disponibilita) {
    return ExecuteSelezione([] { return new TfmZunCvWizCompensi(); }, *m.cdsCompensi,
                            QVariant::fromValue(disponibilita));
  };
  module.VociDialog = [](TdmZUnCv &m, TZqClientDataSet &) {
    return TfmZunCvVoci::Execute(*m.xqcVacr, m.VociReadOnly());
  };
  module.PeriodiDialog = [](TdmZUnCv &m, TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly) {
    return TfmZunCvVape::Execute(contratto, persona, readOnly, m);
  };
}
