#include "zunRCruAnni.h"

#include "MevUCalcoliSql.h"
#include "ZqChart.h"
#include "ZqDataSet.h"
#include "ZqDisplayFormat.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QLabel>

int TfrzunCruAnni::AnniInteri(const QDate &da, const QDate &oggi) {
  if (!da.isValid() || !oggi.isValid())
    return 0;
  int anni = oggi.year() - da.year();
  // Not yet this year's anniversary.
  if (oggi.month() < da.month() || (oggi.month() == da.month() && oggi.day() < da.day()))
    --anni;
  return anni;
}

TfrzunCruAnni::TfrzunCruAnni(const QString &query, const QString &campoData, const QString &campoAnni,
                             const QString &titolo, const QString &etichettaMedia, const QString &senzaData,
                             const QVector<Classe> &classi, QWidget *parent)
    : TfrzunCruChart(parent), m_query(query), m_campoData(campoData), m_campoAnni(campoAnni), m_titolo(titolo),
      m_senzaData(senzaData), m_classi(classi) {
  laMedia = AddFigura(QStringLiteral("laMedia"));
  laMaschi = AddFigura(QStringLiteral("laMaschi"));
  laFemmine = AddFigura(QStringLiteral("laFemmine"));
  laDevStd = AddFigura(QStringLiteral("laDevStd"));
  laEsclusi = AddFigura(QStringLiteral("laEsclusi"));
  laEsclusi->hide();
  laMedia->setProperty("etichetta", etichettaMedia);
  dbcCru->SetTitle({titolo});
  dbcCru->SetAxisTitle(QStringLiteral("Dipendenti"));
}

void TfrzunCruAnni::Load(bool docenti) {
  Load(docenti, AnnoFinanziarioCorrente->Id(), TZunUtil::GetIstitutoId(), QDate::currentDate());
}

void TfrzunCruAnni::Load(bool docenti, int anfId, int dwgId, const QDate &oggi) {
  if (m_caricato)
    return;
  TZqQuery q;
  q.SetSQL(TMevSql::FormatMarkers(TZunUtil::GetSql(m_query, QStringLiteral("SELECT")),
                                  {docenti ? QString() : QStringLiteral("NOT")}));
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.SetParam(QStringLiteral("IDWGID"), dwgId);
  q.SetParam(QStringLiteral("IDCTID"), 1);
  q.SetParam(QStringLiteral("ISTABID"), 1);
  cdsAppoggio->Close();
  cdsAppoggio->ClearFieldDefs();
  q.OpenInto(*cdsAppoggio);
  TZqField *data = cdsAppoggio->FieldByName(m_campoData);
  TZqField *anni = cdsAppoggio->FieldByName(m_campoAnni);
  {
    TZqUnlockFields libera(*cdsAppoggio, {m_campoAnni});
    for (cdsAppoggio->First(); !cdsAppoggio->Eof(); cdsAppoggio->Next()) {
      if (data->IsNull())
        continue;
      cdsAppoggio->Edit();
      anni->SetAsInteger(AnniInteri(data->AsDate(), oggi));
      cdsAppoggio->Post();
    }
  }
  const QString suffissi[] = {QString(), QStringLiteral(" AND (SESSO='M')"), QStringLiteral(" AND (SESSO='F')")};
  for (int i = 0; i < 3; ++i) {
    Classi[i] = NuovaTabellaClassi();
    int id = 0;
    for (const Classe &c : m_classi)
      AggiungiClasse(*Classi[i], ++id, QString::fromUtf8(c.filtro), QString::fromUtf8(c.intervallo));
    ContaClassi(*Classi[i], *cdsAppoggio, false, false, suffissi[i]);
  }
  // A person without the date has no years: left out of the classes (no
  // class takes an empty value) and out of the figures, where counting
  // them as 0 years would pull every mean down. The chart says how many.
  const QString conAnni = QStringLiteral("(%1 IS NOT NULL)").arg(m_campoAnni);
  const double media = Media(*cdsAppoggio, m_campoAnni, conAnni);
  const auto fmt = [](double v) { return zqFormatFloat(v, QStringLiteral("0")); };
  laMedia->setText(laMedia->property("etichetta").toString() + QLatin1Char(' ') + fmt(media));
  laMaschi->setText(QStringLiteral("Maschi: ") +
                    fmt(Media(*cdsAppoggio, m_campoAnni, conAnni + QStringLiteral(" AND (SESSO='M')"))));
  laFemmine->setText(QStringLiteral("Femmine: ") +
                     fmt(Media(*cdsAppoggio, m_campoAnni, conAnni + QStringLiteral(" AND (SESSO='F')"))));
  laDevStd->setText(QStringLiteral("Deviazione std.: ") + fmt(DevStandard(*cdsAppoggio, m_campoAnni, media)));
  cdsAppoggio->SetFilter(QStringLiteral("%1 IS NULL").arg(m_campoAnni));
  cdsAppoggio->SetFiltered(true);
  Esclusi = cdsAppoggio->RecordCount();
  cdsAppoggio->SetFiltered(false);
  cdsAppoggio->SetFilter(QString());
  laEsclusi->setText(Esclusi == 1
                         ? QStringLiteral("1 dipendente escluso perché senza %1").arg(m_senzaData)
                         : QStringLiteral("%1 dipendenti esclusi perché senza %2").arg(Esclusi).arg(m_senzaData));
  laEsclusi->setVisible(Esclusi > 0);

  QStringList etichette;
  QVector<double> valori[3];
  for (int i = 0; i < 3; ++i)
    for (Classi[i]->First(); !Classi[i]->Eof(); Classi[i]->Next()) {
      if (i == 0)
        etichette << Classi[i]->FieldByName(QStringLiteral("Intervallo"))->AsString();
      valori[i] << Classi[i]->FieldByName(QStringLiteral("Numero"))->AsInteger();
    }
  dbcCru->SetGroupedBars(etichette,
                         {{QStringLiteral("Maschi"), valori[1], QColor(0x0080FF), TZqChart::Marks::Value},
                          {QStringLiteral("Femmine"), valori[2], QColor(0xFF8080), TZqChart::Marks::Value},
                          {QStringLiteral("Totali"), valori[0], QColor(0xFFFF80), TZqChart::Marks::Percent}});
  m_caricato = true;
}

TfrzunCruEta::TfrzunCruEta(QWidget *parent)
    : TfrzunCruAnni(QStringLiteral("QRY_CRU_ETA"), QStringLiteral("DANANASCITA"), QStringLiteral("ETA"),
                    QStringLiteral("Età personale in servizio"), QStringLiteral("Età media:"),
                    QStringLiteral("data di nascita"),
                    {{"ETA <= 30", "fino a 30 anni"},
                     {"(ETA > 30) AND (ETA <= 40)", "31 - 40 anni"},
                     {"(ETA > 40) AND (ETA <= 50)", "41 - 50 anni"},
                     {"(ETA > 50) AND (ETA <= 60)", "51 - 60 anni"},
                     {"ETA > 60", "oltre 60 anni"}},
                    parent) {}

TfrzunCruStab::TfrzunCruStab(QWidget *parent)
    : TfrzunCruAnni(QStringLiteral("QRY_CRU_STAB"), QStringLiteral("DACOMINIRAPP"), QStringLiteral("PERIODO"),
                    QStringLiteral("Stabilità personale in servizio"), QStringLiteral("Permanenza media:"),
                    QStringLiteral("data di inizio rapporto"),
                    {{"PERIODO < 1", "0 anni"},
                     {"(PERIODO >= 1) AND (PERIODO <=3)", "1-3 anni"},
                     {"(PERIODO >= 4) AND (PERIODO <= 6)", "4-6 anni"},
                     {"(PERIODO >=7) AND (PERIODO <= 9)", "7-9 anni"},
                     {"PERIODO > 9", "oltre"}},
                    parent) {}
