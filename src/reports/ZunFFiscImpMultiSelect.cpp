#include "ZunFFiscImpMultiSelect.h"

#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCContesto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfmzunFiscImpMultiSelect::TfmzunFiscImpMultiSelect(QWidget *parent) : TfmzunAnaMultiSelect(parent) {
  cdsImport = std::make_unique<TZqClientDataSet>();
  qquAcom = std::make_unique<TZqClientDataSet>();
  qquAnaAbt = std::make_unique<TZqClientDataSet>();
  // The print order of the base has no meaning here.
  pnlBottom->hide();
  grFrame->setSelectionMode(QAbstractItemView::ExtendedSelection);
  gbSovraScrivi = new QGroupBox(this);
  auto *row = new QHBoxLayout(gbSovraScrivi);
  rgSovraScrivi = new QButtonGroup(this);
  int id = 0;
  for (const QString &testo : {u"Sovrascrivi sempre"_s, u"Non sovrascrivere"_s, u"Chiedi conferma"_s}) {
    auto *rb = new QRadioButton(testo, gbSovraScrivi);
    rgSovraScrivi->addButton(rb, id++);
    row->addWidget(rb);
  }
  rgSovraScrivi->button(2)->setChecked(true);
  lbContesto = new QLabel(this);
  lbContesto->setObjectName(u"lbContesto"_s);
  lbContesto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
    box->insertWidget(box->count() - 1, gbSovraScrivi);
  else if (layout())
    layout()->addWidget(gbSovraScrivi);
  if (layout())
    layout()->addWidget(lbContesto);
  buOk->disconnect(this);
  connect(buOk, &QPushButton::clicked, this, [this] { Importa(); });
  cdsImport->AfterPost = [this](TZqClientDataSet &ds) { SaveImport(ds); };
  cdsImport->AfterDelete = [this](TZqClientDataSet &ds) { SaveImport(ds); };
}

TfmzunFiscImpMultiSelect::~TfmzunFiscImpMultiSelect() = default;

void TfmzunFiscImpMultiSelect::Execute(TfmzunFiscImpMultiSelect *form, TZqClientDataSet &opzioni, int valore,
                                       const QString &testo) {
  std::unique_ptr<TfmzunFiscImpMultiSelect> guard(form);
  form->SetOpzioni(&opzioni);
  form->m_valore = valore;
  form->m_testo = testo;
  form->LoadElenco();
  if (form->xqcMultiSelect->IsEmpty()) {
    ZqMessageBox(form->TestoNessunDato(), MB_OK | MB_ICONWARNING);
    return;
  }
  form->ShowModal();
}

QString TfmzunFiscImpMultiSelect::TestoNessunDato() {
  return u"Nessun dato da importare."_s;
}

void TfmzunFiscImpMultiSelect::showEvent(QShowEvent *event) {
  TfmzunAnaMultiSelect::showEvent(event);
  if (grFrame->isVisible() && grFrame->isEnabled())
    grFrame->setFocus();
}

int TfmzunFiscImpMultiSelect::ModoSovrascrittura() const {
  return rgSovraScrivi->checkedId();
}

void TfmzunFiscImpMultiSelect::SetModoSovrascrittura(int modo) {
  if (auto *b = rgSovraScrivi->button(modo))
    b->setChecked(true);
}

void TfmzunFiscImpMultiSelect::OpenAcom() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_IMPSER_ACOM"_s);
  q.SetParam(GetKeyField(), xqcMultiSelect->FieldByName(GetKeyField())->Value());
  q.OpenInto(*qquAcom);
  qquAcom->First();
}

void TfmzunFiscImpMultiSelect::OpenDipendente() {
  OpenAcom();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ANAABT"_s);
  q.SetParam(u"IANAID"_s, xqcMultiSelect->FieldByName(u"IANAID"_s)->Value());
  q.SetParam(u"ILOCID"_s, 2);
  q.OpenInto(*qquAnaAbt);
  qquAnaAbt->First();
}

void TfmzunFiscImpMultiSelect::SaveImport(TZqClientDataSet &ds) {
  if (!m_fileImport.isEmpty())
    TMevCds::SaveToFile(ds, m_fileImport);
}

QString TfmzunFiscImpMultiSelect::GetCognome() {
  return xqcMultiSelect->FieldByName(u"SANACOGNOME"_s)->AsString();
}

QString TfmzunFiscImpMultiSelect::GetNome() {
  return xqcMultiSelect->FieldByName(u"SANANOME"_s)->AsString();
}

int TfmzunFiscImpMultiSelect::GetMese() {
  return m_opzioni ? m_opzioni->FieldByName(u"IMESID"_s)->AsInteger() : 0;
}

void TfmzunFiscImpMultiSelect::LoadElenco() {
  auto &l = *xqcMultiSelect;
  l.Close();
  l.SetSQL(TMevSql::Text(u"QRY_FISC_IMP"_s));
  l.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  l.SetParam(u"IMESID"_s, GetMese());
  l.SetParam(u"ICOTID"_s, m_opzioni ? m_opzioni->FieldByName(u"ICOTID"_s)->Value() : QVariant());
  l.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  l.Open();
}

void TfmzunFiscImpMultiSelect::ShowFine() {
  ZqMessageBox(u"Fine operazione"_s, MB_OK | MB_ICONWARNING);
}

void TfmzunFiscImpMultiSelect::AddKey(QVariantList &keys) {
  keys.append(xqcMultiSelect->FieldByName(GetKeyField())->Value());
}

void TfmzunFiscImpMultiSelect::Importa() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_falliti = 0;
  m_importati = 0;
  auto &l = *xqcMultiSelect;
  TZqWait *wait = fmZqWait();
  bool attesa = false;
  try {
    BeforeImport();
    if (m_opzioni && m_opzioni->FindField(u"SOSTITUTO"_s) && m_opzioni->FieldByName(u"SOSTITUTO"_s)->AsBoolean())
      ElaboraSostituto();
    // The marked rows in list order; every row when none is marked.
    const auto marcati = Bookmarks();
    QVariantList keys;
    grFrame->setEnabled(false);
    for (l.First(); !l.Eof(); l.Next()) {
      bool scelto = marcati.isEmpty();
      for (const auto &b : marcati)
        if (!scelto && l.BookmarkValid(b)) {
          const auto qui = l.GetBookmark();
          l.GotoBookmark(b);
          const int rec = l.RecNo();
          l.GotoBookmark(qui);
          scelto = rec == l.RecNo();
        }
      if (scelto)
        AddKey(keys);
    }
    BeforeElabora(keys);
    wait->InitProgressBar(int(keys.size()));
    wait->Show();
    attesa = true;
    for (const QVariant &key : std::as_const(keys)) {
      ZQ_ASSERT(l.Locate(GetKeyField(), key), u"Dipendente non trovato nell'elenco"_s);
      const QString nome = l.FieldByName(u"SANACOGNOMENOME"_s)->AsString();
      wait->SetOperazione(nome);
      wait->StepProgressBar();
      // The caption stays the window's own; the person goes in the bar under it.
      lbContesto->setText(nome);
      ImportCurrent();
      repaint();
      // The stop button ends the run after the current person.
      if (wait->StopRequested())
        break;
    }
    attesa = false;
    wait->Hide();
    grFrame->setEnabled(true);
  } catch (...) {
    // A failure outside one person's import ends the run: the wait window goes,
    // the error is told, and no "Fine operazione" suggests that all went well.
    // The people imported so far stay imported.
    const std::exception_ptr errore = std::current_exception();
    if (attesa)
      wait->Hide();
    grFrame->setEnabled(true);
    QApplication::restoreOverrideCursor();
    try {
      std::rethrow_exception(errore);
    } catch (const EZqAbort &) {
    } catch (const EZqException &e) {
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR, QApplication::applicationName());
    } catch (...) {
      ZqMessageBox(u"Errore imprevisto: l'importazione è stata interrotta."_s, MB_OK | MB_ICONERROR,
                   QApplication::applicationName());
    }
    reject();
    return;
  }
  QApplication::restoreOverrideCursor();
  ShowFine();
  reject();
}

void TfmzunFiscImpMultiSelect::ImportCurrent() {
  TZqTransaction tr;
  auto segnala = [this](const QString &testo) {
    ZqMessageBox(u"Controllare i dati del dipendente: "_s + GetCognome().trimmed() + u" "_s + GetNome().trimmed() +
                     u"\r\n\r\n"_s + testo,
                 MB_OK | MB_ICONERROR, QApplication::applicationName());
  };
  try {
    tr.Start();
  } catch (const EZqException &e) {
    // A person that could not even start is a failed person, never a silent success.
    ++m_falliti;
    segnala(e.message());
    return;
  }
  auto fallito = [&](const EZqException &e) {
    tr.Rollback();
    ++m_falliti;
    if (cdsImport->State() != TZqDataSetState::Browse && cdsImport->Active())
      cdsImport->Cancel();
    OnErroreImport(e);
    if (!dynamic_cast<const EZqAbort *>(&e)) {
      // The name of the statement that failed is the developers' clue, not
      // the office's: it goes to the log, the message keeps the reason.
      const QString ultima = QueryTextCorrente()->LastQuery();
      if (!ultima.isEmpty())
        qWarning("Importazione: errore dopo il testo SQL %s", qPrintable(ultima));
      segnala(e.message());
    }
  };
  try {
    OpenDipendente();
    ImportDipendente();
    tr.Commit();
    ++m_importati;
  } catch (const EZqException &e) {
    fallito(e);
  } catch (...) {
    // An error that is none of ours fails this person like any other, in the
    // office's words, and the run goes on with the next one.
    fallito(EZqError(u"Errore imprevisto durante l'importazione del dipendente."_s));
  }
}
