#include "zunRCUCru.h"

#include "ZqDataSet.h"
#include "ZunUUtil.h"

namespace {

const QString kLordo = QStringLiteral("LORDO");

// Gross amounts as the office reads them, every column and group by its caption.
void formatoImporti(TZqClientDataSet &ds) {
  if (TZqField *f = ds.FindField(kLordo))
    f->Def().displayFormat = QStringLiteral("#,##0.00");
  const struct {
    const char *field, *caption;
  } captions[] = {{"CAPITOLO_PIANO", "Capitolo/Piano gestionale"},
                  {"COMPENSO", "Compenso"},
                  {"SOTTOCOMPENSO", "Sottocompenso"},
                  {"STATO", "Stato"},
                  {"VOCE", "Voce cedolino"},
                  {"DOCENTE_ATA", "Docente/ATA"},
                  {"DIPENDENTE", "Dipendente"},
                  {"LORDO", "Lordo"}};
  for (const auto &c : captions)
    if (TZqField *f = ds.FindField(QString::fromLatin1(c.field)))
      f->Def().displayLabel = QString::fromLatin1(c.caption);
}

} // namespace

TfrzunCUCru::TfrzunCUCru(QWidget *parent) : TfrzunCruGrid(parent) {
  setObjectName(QStringLiteral("frzunCUCru"));
  Caption = QStringLiteral("Statistiche Cedolino Unico");
  CreaGriglia();
}

TfrzunCUCru::~TfrzunCUCru() = default;

void TfrzunCUCru::Carica() {
  Carica(AnnoFinanziarioCorrente->Id());
}

void TfrzunCUCru::Carica(int anfId) {
  if (cdsCru->Active())
    return;
  // The funds of both kinds of institution count (school 1, AFAM 2).
  ApriCru(TZunUtil::GetSql(QStringLiteral("QRY_CU_CRU"), QStringLiteral("SELECT")),
          {{QStringLiteral("IANFID"), anfId}, {QStringLiteral("SCUOLA"), 1}, {QStringLiteral("AFAM"), 2}});
  m_tutti = std::make_unique<TZqClientDataSet>();
  m_tutti->LoadFromBytes(cdsCru->SaveToBytes());
  m_tutti->SetReadOnly(true);
  formatoImporti(*cdsCru);
  formatoImporti(*m_tutti);
  // The first view holds only the rows charged to a fund.
  cdsCru->SetFilter(QStringLiteral("CAPITOLO_PIANO IS NOT NULL"));
  cdsCru->SetFiltered(true);

  struct Vista {
    const char *caption;
    TZqClientDataSet *dati;
    QStringList gruppi, colonne;
    QStringList discendenti;
  } viste[] = {{"Piano gestionale",
                cdsCru,
                {QStringLiteral("CAPITOLO_PIANO"), QStringLiteral("COMPENSO"), QStringLiteral("SOTTOCOMPENSO")},
                {QStringLiteral("STATO"), QStringLiteral("VOCE"), QStringLiteral("DOCENTE_ATA"),
                 QStringLiteral("DIPENDENTE"), kLordo},
                {QStringLiteral("CAPITOLO_PIANO")}},
               {"Tutti",
                m_tutti.get(),
                {QStringLiteral("STATO"), QStringLiteral("DOCENTE_ATA"), QStringLiteral("VOCE")},
                {QStringLiteral("CAPITOLO_PIANO"), QStringLiteral("COMPENSO"), QStringLiteral("SOTTOCOMPENSO"),
                 QStringLiteral("DIPENDENTE"), kLordo},
                {}}};
  TZqGroupGrid *grid = Griglia();
  for (const Vista &vista : viste) {
    auto v = std::make_unique<TZqGridView>(QString::fromLatin1(vista.caption), vista.dati);
    v->GroupFields = vista.gruppi;
    v->DescendingGroups = vista.discendenti;
    v->Columns = vista.colonne;
    v->SortField = QStringLiteral("DIPENDENTE");
    v->GroupSummaries = {{kLordo, TZqSummaryKind::Sum, QStringLiteral("#,##0.00")}};
    v->GroupFooterSummaries = {{kLordo, TZqSummaryKind::Sum, QStringLiteral("#,##0.00")}};
    v->FooterSummaries = {{kLordo, TZqSummaryKind::Sum, QStringLiteral("Lordo = #,##0.00")}};
    v->GroupFooters = true;
    grid->AddView(std::move(v));
  }
  CollapseAll(grid);
}
