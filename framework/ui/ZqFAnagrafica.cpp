#include "ZqFAnagrafica.h"
#include "ZqApplication.h"
#include "ZqCodiceFiscale.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqFAnaFilter.h"
#include "ZqFocus.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QLineEdit *filtro(const QString &name, QWidget *parent) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

} // namespace

TfmZqAnagrafica::TfmZqAnagrafica(TZqAnagrafica::SqlTexts texts, TZqConnection *connection, QWidget *parent)
    : TfmZqChildDBDA(parent) {
  setObjectName(QStringLiteral("fmZqAnagrafica"));
  m_dati = new TZqAnagrafica(std::move(texts), connection, this);
  auto source = [this](TZqQueryCollection *qc, const char *name) {
    auto *s = new TZqDataSource(this);
    s->setObjectName(QString::fromLatin1(name));
    s->SetDataSet(qc);
    return s;
  };
  dsPersone = source(m_dati->Persone(), "dsPersone");
  dsIndirizzi = source(m_dati->Indirizzi(), "dsIndirizzi");
  dsTelefoni = source(m_dati->Telefoni(), "dsTelefoni");
  dsEMail = source(m_dati->EMail(), "dsEMail");
  dsCittadinanze = source(m_dati->Cittadinanze(), "dsCittadinanze");

  // The filter and the list.
  auto *paLista = new QWidget(this);
  auto *ll = new QVBoxLayout(paLista);
  ll->setContentsMargins(0, 0, 0, 0);
  edFCognome = filtro(QStringLiteral("edFCognome"), paLista);
  edFNome = filtro(QStringLiteral("edFNome"), paLista);
  edFCodFiscale = filtro(QStringLiteral("edFCodFiscale"), paLista);
  buCerca = button(QStringLiteral("buCerca"), QStringLiteral("Cerca"), paLista);
  buFiltro = button(QStringLiteral("buFiltro"), QStringLiteral("Filtro..."), paLista);
  auto *fl = new QHBoxLayout;
  fl->addWidget(new QLabel(QStringLiteral("Cognome"), paLista));
  fl->addWidget(edFCognome);
  fl->addWidget(new QLabel(QStringLiteral("Nome"), paLista));
  fl->addWidget(edFNome);
  fl->addWidget(new QLabel(QStringLiteral("Codice fiscale"), paLista));
  fl->addWidget(edFCodFiscale);
  fl->addWidget(buCerca);
  fl->addWidget(buFiltro);
  ll->addLayout(fl);
  grPersone = new TZqDBGrid(dsPersone, paLista);
  grPersone->setObjectName(QStringLiteral("grPersone"));
  grPersone->SetReadOnly(true);
  ll->addWidget(grPersone, 1);

  // The person.
  pcDettagli = new QTabWidget(this);
  pcDettagli->setObjectName(QStringLiteral("pcDettagli"));
  auto *tsDati = new QWidget(pcDettagli);
  tsDati->setObjectName(QStringLiteral("tsDatiAnagrafici"));
  edCognome = new TZqDBEdit(dsPersone, QStringLiteral("SANACOGNOME"), tsDati);
  edCognome->setObjectName(QStringLiteral("edCognome"));
  edNome = new TZqDBEdit(dsPersone, QStringLiteral("SANANOME"), tsDati);
  edNome->setObjectName(QStringLiteral("edNome"));
  cbSesso = new TZqDBComboBox(tsDati);
  cbSesso->setObjectName(QStringLiteral("cbSesso"));
  cbSesso->AddChoice(QStringLiteral("Maschio"), 1);
  cbSesso->AddChoice(QStringLiteral("Femmina"), 2);
  cbSesso->SetDataSource(dsPersone);
  cbSesso->SetDataField(QStringLiteral("ISEXID"));
  edNascita = new TZqDBDateEdit(dsPersone, QStringLiteral("DANANASCITA"), tsDati);
  edNascita->setObjectName(QStringLiteral("edNascita"));
  edLuogo = new TZqDBEdit(dsPersone, QStringLiteral("SLUOGONAS"), tsDati);
  edLuogo->setObjectName(QStringLiteral("edLuogo"));
  edLuogo->setReadOnly(true);
  buLuogo = button(QStringLiteral("buLuogo"), QStringLiteral("..."), tsDati);
  auto *paLuogo = new QWidget(tsDati);
  auto *pl = new QHBoxLayout(paLuogo);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->addWidget(edLuogo, 1);
  pl->addWidget(buLuogo);
  edCodFiscale = new TZqDBEdit(dsPersone, QStringLiteral("SANACODFISCALE"), tsDati);
  edCodFiscale->setObjectName(QStringLiteral("edCodFiscale"));
  zqSetEditLimit(edCodFiscale, 16);
  laEsitoCF = new QLabel(tsDati);
  laEsitoCF->setObjectName(QStringLiteral("laEsitoCF"));
  auto *paCF = new QWidget(tsDati);
  auto *cl = new QHBoxLayout(paCF);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->addWidget(edCodFiscale, 1);
  cl->addWidget(laEsitoCF);
  TZqFormBuilder fb(tsDati);
  fb.Field(QStringLiteral("Cognome"), edCognome)
      .Field(QStringLiteral("Nome"), edNome)
      .Field(QStringLiteral("Sesso"), cbSesso)
      .Field(QStringLiteral("Data di nascita"), edNascita)
      .Field(QStringLiteral("Luogo di nascita"), paLuogo)
      .Field(QStringLiteral("Codice fiscale"), paCF)
      .Stretch();
  pcDettagli->addTab(tsDati, QStringLiteral("Dati anagrafici"));
  pcDettagli->addTab(paginaRighe(dsIndirizzi, QStringLiteral("Indirizzi")), QStringLiteral("Indirizzi"));
  pcDettagli->addTab(paginaRighe(dsTelefoni, QStringLiteral("Telefoni")), QStringLiteral("Telefoni"));
  pcDettagli->addTab(paginaRighe(dsEMail, QStringLiteral("EMail")), QStringLiteral("e-Mail"));
  pcDettagli->addTab(paginaRighe(dsCittadinanze, QStringLiteral("Cittadinanze")), QStringLiteral("Cittadinanze"));

  auto *split = new QSplitter(Qt::Vertical, this);
  split->addWidget(paLista);
  split->addWidget(pcDettagli);
  buNuovo = button(QStringLiteral("buNuovo"), QStringLiteral("Nuovo"), this);
  buSalva = button(QStringLiteral("buSalva"), QStringLiteral("Salva"), this);
  buAnnulla = button(QStringLiteral("buAnnulla"), QStringLiteral("Annulla"), this);
  Form().Add(split, 1).Buttons({buNuovo, buSalva, buAnnulla});

  // A refusal (a person's data unsound, a text too long) is shown and the
  // person stays on screen as typed: nothing may travel on into Qt.
  connect(buCerca, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Cerca(); }); });
  connect(buFiltro, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Filtro(); }); });
  for (QLineEdit *e : {edFCognome, edFNome, edFCodFiscale})
    connect(e, &QLineEdit::returnPressed, this, [this] { zqRunGuarded([this] { Cerca(); }); });
  connect(buNuovo, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Nuovo(); }); });
  connect(buSalva, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Salva(); }); });
  connect(buAnnulla, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Annulla(); }); });
  connect(buLuogo, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { ScegliLuogoNascita(); }); });
  connect(edCodFiscale, &QLineEdit::textChanged, this, [this](const QString &t) { mostraEsitoCF(t); });
  zqFocusNewRecords(dsPersone, pcDettagli, tsDati);
  setWindowTitle(QStringLiteral("Dati Anagrafici"));
}

TfmZqAnagrafica::~TfmZqAnagrafica() {
  // Controls first, then their sources, then the datasets they show: the
  // children would otherwise go in the order they were made, datasets first.
  qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
  for (TZqDataSource *s : {dsPersone, dsIndirizzi, dsTelefoni, dsEMail, dsCittadinanze})
    delete s;
  delete m_dati;
}

QWidget *TfmZqAnagrafica::paginaRighe(TZqDataSource *source, const QString &name) {
  auto *page = new QWidget(pcDettagli);
  page->setObjectName(QStringLiteral("ts") + name);
  auto *grid = new TZqDBGrid(source, page);
  grid->setObjectName(QStringLiteral("gr") + name);
  // An address's kind says what it is, not only its code.
  grid->SetFieldText(QStringLiteral("ILOCID"), [](const QVariant &kind) {
    return kind.toInt() == 2 ? QStringLiteral("2 = residenza") : kind.toString();
  });
  auto *buAggiungi = button(QStringLiteral("buAggiungi") + name, QStringLiteral("Aggiungi"), page);
  auto *buElimina = button(QStringLiteral("buElimina") + name, QStringLiteral("Elimina"), page);
  connect(buAggiungi, &QPushButton::clicked, this, [source] {
    zqRunGuarded([source] {
      if (!source->Active())
        throw EZqWarning(QStringLiteral("Salvare i dati anagrafici della persona prima di inserire altri dati."));
      source->Append();
    });
  });
  connect(buElimina, &QPushButton::clicked, this, [source] {
    zqRunGuarded([source] {
      if (source->Active() && !source->DataSet()->IsEmpty())
        source->Delete();
    });
  });
  TZqFormBuilder(page).Add(grid, 1).Buttons({buAggiungi, buElimina});
  return page;
}

void TfmZqAnagrafica::Apri(int categoria) {
  m_dati->Categoria = categoria;
  Cerca();
}

void TfmZqAnagrafica::Filtro() {
  TfmAnaFilter dlg(this);
  dlg.OnActivate = OnFiltroAttivo;
  dlg.edCognome->setText(edFCognome->text());
  dlg.edNome->setText(edFNome->text());
  dlg.edCodFiscale->setText(edFCodFiscale->text());
  if (dlg.exec() != QDialog::Accepted)
    return;
  edFCognome->setText(dlg.edCognome->text());
  edFNome->setText(dlg.edNome->text());
  edFCodFiscale->setText(dlg.edCodFiscale->text());
  Cerca();
}

void TfmZqAnagrafica::Cerca() {
  if (dsPersone->IsEditing())
    dsPersone->Post();
  m_dati->Cerca(edFCognome->text(), edFNome->text(), edFCodFiscale->text());
  grPersone->Refresh();
}

void TfmZqAnagrafica::Nuovo() {
  if (dsPersone->IsEditing())
    dsPersone->Post();
  dsPersone->Append();
}

void TfmZqAnagrafica::Salva() {
  if (dsPersone->IsEditing()) {
    dsPersone->UpdateRecord();
    if (m_dati->CollegaPersonaEsistente())
      return;
    dsPersone->Post();
  }
  // An address, telephone or e-mail row typed and not yet confirmed is saved
  // with the person, or refused by its column: "Salva" must not leave it
  // unwritten without a word.
  for (TZqDataSource *s : {dsIndirizzi, dsTelefoni, dsEMail, dsCittadinanze})
    if (s->IsEditing())
      s->Post();
}

void TfmZqAnagrafica::Annulla() {
  if (dsPersone->IsEditing())
    dsPersone->Cancel();
}

void TfmZqAnagrafica::ScegliLuogoNascita() {
  // Only for a person on screen: the new one, or one of the list.
  if (!dsPersone->Active() || (dsPersone->DataSet()->IsEmpty() && !dsPersone->IsEditing()))
    return;
  TfmZqSearch search(this);
  search.setWindowTitle(QStringLiteral("Ricerca luoghi"));
  search.SetConnection(m_dati->Connection());
  search.SetSQL(m_dati->RicercaLuoghiSql() + QStringLiteral(" ORDER BY ##ORDERBY##"));
  search.SetColumn(0, QString(), 0, false, false);
  search.SetColumn(1, QStringLiteral("Luogo"), 250, true, true);
  search.SetColumn(2, QStringLiteral("Prov."), 50, true, true);
  search.SetColumn(3, QStringLiteral("Codice catastale"), 100, true, true);
  search.SetSearchColumn(1);
  search.SetCurrentId(dsPersone->Value(QStringLiteral("ISRPCID_NAS")));
  if (!search.Execute() || search.Result().isNull())
    return;
  m_dati->ImpostaLuogoNascita(search.Result().toLongLong());
}

void TfmZqAnagrafica::mostraEsitoCF(const QString &text) {
  const QString code = text.trimmed().toUpper();
  if (code.isEmpty())
    laEsitoCF->clear();
  else if (code.size() < 16)
    laEsitoCF->setText(QStringLiteral("Codice fiscale incompleto"));
  else
    laEsitoCF->setText(ControlCodiceFiscale(code) ? QStringLiteral("Codice fiscale corretto")
                                                  : QStringLiteral("Codice fiscale non corretto"));
}
