#include "zunFVarrEnpals.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "zunRVarrEnpals.h"

#include <QPushButton>
#include <memory>

TfmZunVarrEnpals::TfmZunVarrEnpals(QWidget *parent) : TfmZqChildDBDA(parent) {
  setObjectName(QStringLiteral("fmZunVarrEnpals"));
  setWindowTitle(QStringLiteral("Dati ex Enpals"));
  resize(725, 220);
  m_frame = new TfrZunVarrEnpals(this);
  buOk = new QPushButton(QStringLiteral("OK"), this);
  buAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
  Form().Add(m_frame, 1).Buttons({buOk, buAnnulla});
  connect(buOk, &QPushButton::clicked, this, [this] {
    // A correction the database refuses is named, and stays to be corrected
    // or dropped with "Annulla".
    try {
      PostAll();
    } catch (...) {
      zqShowException(std::current_exception());
      return;
    }
    close();
  });
  connect(buAnnulla, &QPushButton::clicked, this, [this] {
    CancelAll();
    close();
  });
}

bool TfmZunVarrEnpals::IsModified() {
  return m_frame->MainDataSet()->Active() && m_frame->MainDataSet()->State() != TZqDataSetState::Browse;
}

void TfmZunVarrEnpals::PostAll() {
  // A figure typed and refused (not a number, beyond any amount) is still in
  // its field: it is named here, not dropped while the row is stored without it.
  if (m_frame->Modificabile && IsModified())
    m_frame->MainSource()->UpdateRecord();
  if (!IsModified())
    return;
  if (m_frame->Modificabile)
    m_frame->MainDataSet()->Post();
  else
    m_frame->MainDataSet()->Cancel();
}

void TfmZunVarrEnpals::CancelAll() {
  if (IsModified())
    m_frame->MainDataSet()->Cancel();
}

bool TfmZunVarrEnpals::ApriEnpals(int varmId, int regsId, bool modificabile,
                                  const std::function<void(TZqConnection *)> &dopoCorrezione) {
  std::unique_ptr<TfmZunVarrEnpals> w(new TfmZunVarrEnpals(nullptr));
  TfrZunVarrEnpals *f = w->m_frame;
  f->Modificabile = modificabile;
  f->DopoCorrezione = dopoCorrezione;
  if (!f->Apri(varmId, regsId))
    throw EMevCalcola(QStringLiteral("Nessun dato particolare Ex Enpals trovato"));
  TZqQueryCollection *ds = f->MainDataSet();
  ds->SetReadOnly(!modificabile);
  if (modificabile) {
    f->Salvato = ds->FieldByName(QStringLiteral("LENPVMODIFICAMANUALE"))->AsInteger() == 1;
    ds->Edit();
  }
  zqShowModal(w.get());
  const bool salvato = f->Salvato;
  ds->Close();
  return salvato;
}
