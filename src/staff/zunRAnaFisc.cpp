#include "zunRAnaFisc.h"
#include "AbiCBankClass.h"
#include "AbiFInsertIBAN.h"
#include "AbiUIBAN.h"
#include "MevCExcept.h"
#include "MevFCdsSearch.h"
#include "MevMAliquotaMedia.h"
#include "MevUCalcolaEnpals.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCContesto.h"
#include "zunFAdReSearch.h"
#include "zunMAddIrpef.h"
#include "zunRScheda.h"
#include "zunUCalcoli.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TZqClientDataSet &riga(TfrZunScheda &f) {
  TZqDataSource *s = f.MainSource();
  if (!s->IsEditing())
    s->Edit();
  return *f.MainDataSet();
}

TZqField *campoDellaScheda(TfrZunScheda &f, const char *name) {
  return f.MainDataSet()->FieldByName(QString::fromLatin1(name));
}

// Typing into the branch box opens the searches; backspace or Delete empty it.
class TSportelloKeys : public QObject {
public:
  TSportelloKeys(TfrZunScheda &f, QLineEdit *edit) : QObject(edit), m_f(f), m_edit(edit) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != m_edit || event->type() != QEvent::KeyPress)
      return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
      zunAnaFisc::ImpostaSportello(m_f, 0);
      return true;
    }
    const QString t = key->text();
    if (!t.isEmpty() && t.at(0).isLetterOrNumber()) {
      zunAnaFisc::ScegliSportello(m_f, m_edit);
      return true;
    }
    return false;
  }

private:
  TfrZunScheda &m_f;
  QLineEdit *m_edit;
};

// F8 in the framing's edit opens its search, as the "..." beside it does.
class TInquadramentoKeys : public QObject {
public:
  TInquadramentoKeys(TfrZunScheda &f, QWidget *edit) : QObject(edit), m_f(f), m_edit(edit) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != m_edit || event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F8)
      return false;
    zunAnaFisc::ScegliInquadramento(m_f);
    return true;
  }

private:
  TfrZunScheda &m_f;
  QWidget *m_edit;
};

} // namespace

QString zunAnaFisc::FileTabellaUniemens(const QString &name) {
  return QDir::cleanPath(zqMainDir() + u"/../usr/uniemens/res/Tabelle/"_s + name);
}

QVariantMap zunAnaFisc::ScegliDaFile(const QString &name, int width) {
  const QString file = FileTabellaUniemens(name);
  if (!QFileInfo::exists(file))
    throw EMevWarning(u"Tabella di ricerca non trovata: \"%1\"."_s.arg(QDir::toNativeSeparators(file)));
  {
    // An empty list would leave the office before a window with nothing to
    // choose and no word of why.
    TZqClientDataSet rows;
    rows.LoadFromFile(file);
    if (rows.IsEmpty())
      throw EMevWarning(u"La tabella di ricerca \"%1\" non contiene codici."_s.arg(QDir::toNativeSeparators(file)));
  }
  // The main program keeps one search window for the whole run; where none
  // was made (the companion program, a page opened on its own) one serves
  // this search alone.
  std::unique_ptr<TfmMevRicerca> own;
  if (!fmMevRicerca)
    own = std::make_unique<TfmMevRicerca>();
  TfmMevRicerca *search = fmMevRicerca ? fmMevRicerca : own.get();
  search->resize(width, search->height());
  TZqClientDataSet *row = search->SearchFile(file);
  if (!row)
    return {};
  QVariantMap out;
  for (int i = 0; i < row->FieldCount(); ++i)
    out.insert(row->Fields(i)->Def().name.toUpper(), row->Fields(i)->Value());
  row->Close();
  return out;
}

int zunAnaFisc::AnagraficaCorrente(TfrZunScheda &f) {
  TZqClientDataSet *list = f.ListDataSet();
  if (list && list->Active() && !list->IsEmpty())
    if (TZqField *ana = list->FindField(u"IANAID"_s))
      return ana->AsInteger();
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ANAFISC_IANAID"_s, q);
  q.SetParam(u"IACOMID"_s, f.Key());
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

void zunAnaFisc::CalcolaAliquotaMedia(TfrZunScheda &f) {
  TZqClientDataSet &ds = riga(f);
  Currency prec = ds.FieldByName(u"FACOMIMPPREC"_s)->AsCurrency();
  Currency prec2 = ds.FieldByName(u"FACOMIMPPREC2"_s)->AsCurrency();
  const double rate = TdmMevAliquotaMedia::GetAliquotaMedia(prec, prec2, zunAnfIdCorrente(), AnagraficaCorrente(f));
  ds.FieldByName(u"FACOMIMPPREC"_s)->SetAsCurrency(prec);
  ds.FieldByName(u"FACOMIMPPREC2"_s)->SetAsCurrency(prec2);
  ds.FieldByName(u"FACOMALIQUOTAMED"_s)->SetAsFloat(rate);
}

bool zunAnaFisc::CalcolaAddComunale(TfrZunScheda &f) {
  TZqWaitCursor busy;
  TZqClientDataSet &ds = riga(f);
  std::unique_ptr<TdmZunAddIrpef> own;
  if (!dmZunAddIrpef)
    own = std::make_unique<TdmZunAddIrpef>();
  double rate = 0;
  if (!dmZunAddIrpef->GetAliquotaDipendente(AnagraficaCorrente(f), rate))
    return false;
  ds.FieldByName(u"FACOMADDIRPEFCOM"_s)->SetAsFloat(rate);
  return true;
}

void zunAnaFisc::ImpostaTabellaRegionale(TfrZunScheda &f, int tabella, double aliquota) {
  TZqClientDataSet &ds = riga(f);
  ds.FieldByName(u"IACOMTABIRPEFREG"_s)->SetAsInteger(tabella);
  ds.FieldByName(u"FACOMADDIRPEFREG"_s)->SetAsFloat(aliquota);
}

void zunAnaFisc::ImpostaCoperturaINPS(TfrZunScheda &f, int codice) {
  TZqClientDataSet &ds = riga(f);
  TZqQuery q;
  const double rate = TzunCalcola::GetAliquotaCollaboratore(q, codice != 0, ds);
  ds.FieldByName(u"IACOMCOPASS"_s)->SetAsInteger(codice);
  ds.FieldByName(u"FACOMINPS"_s)->SetAsFloat(rate);
  // The additional rate follows the year's default for the position and rate,
  // unless the box is not offered this year.
  TZqField *agg = ds.FieldByName(u"LACOMINPSAGG"_s);
  QWidget *box = f.Control(u"LACOMINPSAGG"_s);
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  const bool offerta = box && box->isEnabled() && anno && anno->GetAliquotaINPSAggiuntiva() > 0;
  agg->SetAsInteger(offerta && anno->IsAggINPSDefault(ds.FieldByName(u"ITNOID"_s)->AsInteger(), rate) ? 1 : 0);
}

void zunAnaFisc::ImpostaCategoriaEnpals(TfrZunScheda &f, int codice, const QString &descrizione) {
  TZqClientDataSet &ds = riga(f);
  ds.FieldByName(u"IACOMSOGGENPALS"_s)->SetAsInteger(codice);
  if (auto *e = f.findChild<QLineEdit *>(u"edDescEnpals"_s))
    e->setText(descrizione);
}

void zunAnaFisc::ImpostaInquadramento(TfrZunScheda &f, const QVariantMap &row) {
  const QString codice =
      row.value(u"CONTRATTO"_s).toString().trimmed() + row.value(u"CODQUALIFICA"_s).toString().trimmed();
  riga(f).FieldByName(u"SACOMINQUADRAMENTO"_s)->SetAsString(codice);
}

bool zunAnaFisc::ScegliInquadramento(TfrZunScheda &f) {
  const QVariantMap row = ScegliDaFile(u"TINQ_INQUADRAMENTO.CDS"_s, 560);
  if (row.isEmpty())
    return false;
  ImpostaInquadramento(f, row);
  return true;
}

bool zunAnaFisc::InserisciIBAN(TfrZunScheda &f, const QString &iban, bool estera) {
  const QString text = iban.trimmed().toUpper();
  if (estera) {
    TZqClientDataSet &ds = riga(f);
    zunPagine::ClearCoordinate(ds);
    ds.FieldByName(u"LACOMBANESTERA"_s)->SetAsInteger(1);
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(text);
    return true;
  }
  int bank = 0, branch = 0;
  if (!CheckIBANAndBank(text, bank, branch))
    return false;
  TZqClientDataSet &ds = riga(f);
  TCustomBBAN *b = GlobalIBAN->DomesticBBAN();
  zunPagine::ClearCoordinate(ds);
  ds.FieldByName(u"SACOMSTATO"_s)->SetAsString(b->CountryCode());
  ds.FieldByName(u"SACOMCININT"_s)->SetAsString(GlobalIBAN->CheckDigits());
  ds.FieldByName(u"SACOMCIN"_s)->SetAsString(b->CheckDgt());
  ds.FieldByName(u"SACOMNUMCC"_s)->SetAsString(b->GetAccount());
  ds.FieldByName(u"ISPRID"_s)->SetAsInteger(branch);
  ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(text);
  return true;
}

QString zunAnaFisc::DescrizioneSportello(int sprId) {
  if (sprId <= 0)
    return QString();
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_SPR"_s, q);
  q.SetParam(u"ISPRID"_s, sprId);
  q.Exec();
  if (!q.Next())
    return QString();
  return u"%1 %2 - %3 - %4"_s.arg(
      q.Value(u"SBANABI"_s).toString().trimmed(), q.Value(u"SSPRCAB"_s).toString().trimmed(),
      q.Value(u"SBANDESCS"_s).toString().trimmed(), q.Value(u"SSPRDESCS"_s).toString().trimmed());
}

void zunAnaFisc::ImpostaSportello(TfrZunScheda &f, int sprId) {
  // No branch is stored as null, never as a made-up key: the bank summaries
  // and transfer lists read a null branch as "through the school's cashier",
  // and a key such as -1 would match no branch and drop the person from them.
  TZqField *spr = riga(f).FieldByName(u"ISPRID"_s);
  if (sprId > 0)
    spr->SetAsInteger(sprId);
  else
    spr->Clear();
}

bool zunAnaFisc::ScegliSportello(TfrZunScheda &f, QWidget *parent) {
  int bank = 0;
  if (campoDellaScheda(f, "IMPGID")->AsInteger() == 5) {
    bank = 2;
  } else {
    TfmZqSearch banche(parent);
    banche.setWindowTitle(u"Banche"_s);
    banche.SetSQL(TZunUtil::GetSql(u"QRY_BAN"_s, u"RICERCA"_s));
    banche.SetColumn(1, u"Codice"_s, 80, true, true);
    banche.SetColumn(2, u"Descrizione"_s, 350, true, true);
    banche.SetSearchWidth(500);
    if (!banche.Execute() || banche.Result().isNull())
      return false;
    bank = banche.Result().toInt();
  }
  TfmZqSearch sportelli(parent);
  sportelli.setWindowTitle(u"Sportello"_s);
  sportelli.SetSQL(
      TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_SPR_BAN"_s, u"EXECUTE"_s), {u"AND SPR.IBANID = %1"_s.arg(bank)}));
  sportelli.SetColumn(1, u"CAB"_s, 70, true, true);
  sportelli.SetColumn(2, u"Descrizione"_s, 250, true, true);
  sportelli.SetColumn(3, u"Indirizzo"_s, 200, true, true);
  sportelli.SetColumn(4, u"Comune"_s, 150, true, true);
  sportelli.SetSearchWidth(700);
  if (!sportelli.Execute() || sportelli.Result().isNull())
    return false;
  ImpostaSportello(f, sportelli.Result().toInt());
  return true;
}

void zunAnaFisc::Collega(TfrZunScheda &f) {
  TfrZunScheda *page = &f;
  // The branch: shown by its codes and names, chosen only through the searches.
  if (QWidget *id = f.Control(u"ISPRID"_s)) {
    auto *edBanca = new QLineEdit;
    edBanca->setObjectName(u"edBanca"_s);
    edBanca->setReadOnly(true);
    edBanca->installEventFilter(new TSportelloKeys(f, edBanca));
    f.Affianca(u"ISPRID"_s, edBanca);
    id->hide();
    auto show = [page, edBanca] {
      TZqClientDataSet *ds = page->MainDataSet();
      const bool riga = ds->Active() && !ds->IsEmpty();
      edBanca->setText(riga ? DescrizioneSportello(ds->FieldByName(u"ISPRID"_s)->AsInteger()) : QString());
    };
    QObject::connect(f.MainSource(), &TZqDataSource::dataChanged, edBanca, show);
    QObject::connect(f.MainSource(), &TZqDataSource::cursorMoved, edBanca, show);
  }
  // The account: letters and digits only, padded with zeros when left.
  if (auto *conto = qobject_cast<QLineEdit *>(f.Control(u"SACOMNUMCC"_s))) {
    conto->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9A-Za-z]{0,12}"_s), conto));
    QObject::connect(conto, &QLineEdit::editingFinished, &f, [page] {
      if (!page->MainSource()->IsEditing())
        return;
      TZqField *cc = campoDellaScheda(*page, "SACOMNUMCC");
      const QString padded = zunPagine::PadNumCC(cc->AsString().trimmed());
      if (padded != cc->AsString())
        cc->SetAsString(padded);
    });
  }
  auto *buIban = new QPushButton(u"&Inserisci"_s);
  buIban->setObjectName(u"buInserisciIban"_s);
  f.Affianca(u"SACOMIBAN"_s, buIban);
  QObject::connect(buIban, &QPushButton::clicked, &f, [page] {
    TfmInsertIBAN dlg(page);
    dlg.edIban->setText(campoDellaScheda(*page, "SACOMIBAN")->AsString());
    dlg.cbEstera->setChecked(campoDellaScheda(*page, "LACOMBANESTERA")->AsInteger() == 1);
    if (dlg.exec() == QDialog::Accepted)
      InserisciIBAN(*page, dlg.Iban(), dlg.BancaEstera());
  });

  auto *buTabella = new QPushButton(u"..."_s);
  buTabella->setObjectName(u"buTabellaRegionale"_s);
  f.Affianca(u"IACOMTABIRPEFREG"_s, buTabella);
  QObject::connect(buTabella, &QPushButton::clicked, &f, [page] {
    riga(*page);
    const int repa = campoDellaScheda(*page, "IREPAID")->AsInteger();
    if (repa <= 0)
      return;
    int tabella = 0;
    double aliquota = 0;
    if (TfmZunAdReSearch::SelezionaTabella(repa, 0, tabella, aliquota))
      ImpostaTabellaRegionale(*page, tabella, aliquota);
  });

  auto *buMedia = new QPushButton(u"%"_s);
  buMedia->setObjectName(u"buAliquotaMedia"_s);
  f.Affianca(u"FACOMALIQUOTAMED"_s, buMedia);
  QObject::connect(buMedia, &QPushButton::clicked, &f, [page] { CalcolaAliquotaMedia(*page); });

  auto *buComunale = new QPushButton(u"%"_s);
  buComunale->setObjectName(u"buAddComunale"_s);
  f.Affianca(u"FACOMADDIRPEFCOM"_s, buComunale);
  QObject::connect(buComunale, &QPushButton::clicked, &f, [page] { CalcolaAddComunale(*page); });

  auto *buInps = new QPushButton(u"%"_s);
  buInps->setObjectName(u"buCoperturaINPS"_s);
  f.Affianca(u"FACOMINPS"_s, buInps);
  QObject::connect(buInps, &QPushButton::clicked, &f, [page] {
    const QVariantMap row = ScegliDaFile(u"TALT_ALTREASS.CDS"_s);
    if (!row.isEmpty())
      ImpostaCoperturaINPS(*page, row.value(u"CODICE"_s).toInt());
  });

  auto *edDesc = new QLineEdit;
  edDesc->setObjectName(u"edDescEnpals"_s);
  edDesc->setReadOnly(true);
  auto *buEnpals = new QPushButton(u"..."_s);
  buEnpals->setObjectName(u"buCategoriaEnpals"_s);
  auto *lbTipo = new QLabel(u"Tipo ex ENPALS"_s);
  lbTipo->setObjectName(u"lbTipoEnpals"_s);
  lbTipo->setBuddy(edDesc);
  f.Affianca(u"IACOMSOGGENPALS"_s, lbTipo);
  f.Affianca(u"IACOMSOGGENPALS"_s, edDesc);
  f.Affianca(u"IACOMSOGGENPALS"_s, buEnpals);
  QObject::connect(buEnpals, &QPushButton::clicked, &f, [page] {
    const QVariantMap row = ScegliDaFile(u"TENPA_TIPO_ALIQUOTE_ENPALS.CDS"_s);
    if (!row.isEmpty())
      ImpostaCategoriaEnpals(*page, row.value(u"CODICE"_s).toInt(), row.value(u"DESCRIZIONE"_s).toString());
  });
  auto showEnpals = [page, edDesc] {
    TZqClientDataSet *ds = page->MainDataSet();
    if (!ds->Active() || ds->IsEmpty() || ds->State() != TZqDataSetState::Browse)
      return;
    QString text;
    TMevCalcolaEnpals::GetDescCategoriaEnpals(ds->FieldByName(u"IACOMSOGGENPALS"_s)->AsInteger(), text);
    edDesc->setText(text);
  };
  QObject::connect(f.MainSource(), &TZqDataSource::dataChanged, edDesc, showEnpals);
  QObject::connect(f.MainSource(), &TZqDataSource::cursorMoved, edDesc, showEnpals);
  QObject::connect(f.MainSource(), &TZqDataSource::stateChanged, edDesc, showEnpals);
}

void zunAnaFisc::CollegaEnpals(TfrZunScheda &f) {
  struct Codice {
    const char *field;
    const char *file;
    int width;
  };
  static const Codice codici[] = {
      {"SENPATIPOLAVORATORE", "TENTL_TIPO_LAVORATORE_ENPALS.cds", 560},
      {"SENPATIPORAPPLAV", "TENTR_TIPO_RAPPORTO_ENPALS.cds", 560},
      {"SENPACODICEQUALIFICA", "TENCQ_CODICE_QUALIFICA_ENPALS.cds", 560},
      {"SENPACODICECONTRATTO", "TENCC_CODICE_CONTRATTO_ENPALS.cds", 640},
  };
  TfrZunScheda *page = &f;
  for (const Codice &c : codici) {
    const QString field = QString::fromLatin1(c.field), file = QString::fromLatin1(c.file);
    if (!f.Control(field))
      continue;
    // The descriptions are read once; a file not delivered leaves them empty
    // (its "..." names it).
    auto descrizioni = std::make_shared<QHash<QString, QString>>();
    if (QFileInfo::exists(FileTabellaUniemens(file))) {
      TZqClientDataSet rows;
      rows.LoadFromFile(FileTabellaUniemens(file));
      for (rows.First(); !rows.Eof(); rows.Next())
        descrizioni->insert(rows.FieldByName(u"CODICE"_s)->AsString().trimmed().toUpper(),
                            rows.FieldByName(u"DESCRIZIONE"_s)->AsString());
    }
    auto *desc = new QLineEdit;
    desc->setObjectName(u"edDesc"_s + field);
    desc->setReadOnly(true);
    auto *bu = new QPushButton(u"..."_s);
    bu->setObjectName(u"bu"_s + field);
    f.Affianca(field, desc);
    f.Affianca(field, bu);
    QObject::connect(bu, &QPushButton::clicked, &f, [page, field, file, desc, width = c.width] {
      const QVariantMap row = ScegliDaFile(file, width);
      if (row.isEmpty())
        return;
      riga(*page).FieldByName(field)->SetAsString(row.value(u"CODICE"_s).toString());
      desc->setText(row.value(u"DESCRIZIONE"_s).toString());
    });
    auto show = [page, field, desc, descrizioni] {
      TZqClientDataSet *ds = page->MainDataSet();
      if (!ds->Active() || ds->IsEmpty() || ds->State() != TZqDataSetState::Browse)
        return;
      desc->setText(descrizioni->value(ds->FieldByName(field)->AsString().trimmed().toUpper()));
    };
    QObject::connect(f.MainSource(), &TZqDataSource::dataChanged, desc, show);
    QObject::connect(f.MainSource(), &TZqDataSource::cursorMoved, desc, show);
  }
}

void zunAnaFisc::CollegaInquadramento(TfrZunScheda &f) {
  QWidget *edit = f.Control(u"SACOMINQUADRAMENTO"_s);
  if (!edit)
    return;
  auto *bu = new QPushButton(u"..."_s);
  bu->setObjectName(u"buInquadramento"_s);
  f.Affianca(u"SACOMINQUADRAMENTO"_s, bu);
  TfrZunScheda *page = &f;
  QObject::connect(bu, &QPushButton::clicked, &f, [page] { ScegliInquadramento(*page); });
  edit->installEventFilter(new TInquadramentoKeys(f, edit));
}
