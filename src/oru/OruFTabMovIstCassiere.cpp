#include "OruFTabMovIstCassiere.h"
#include "AbiCBankClass.h"
#include "AbiFInsertIBAN.h"
#include "AbiRBan.h"
#include "AbiUIBAN.h"
#include "OruMTabMovQuery.h"
#include "OruUFinestre.h"
#include "OruUFunctions.h"
#include "OruUTabMov.h"
#include "OruUUtil.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqDisplayFormat.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUIBAN.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTimer>

using namespace OruUUtil;

namespace {

// An amount edit that, while it is not being typed in, shows its value cut
// after two decimals: the office reads what the accounts hold, not a rounded
// figure that a later sum would contradict.
class TImportoEdit : public TZqDBEdit {
public:
  TImportoEdit(TZqDataSource *source, const QString &field) : TZqDBEdit(source, field) { setAlignment(Qt::AlignRight); }
  void Refresh() override {
    TZqDBEdit::Refresh();
    TZqDataSource *src = DataSource();
    if (Pending() || hasFocus() || !src || !src->Field(DataField()))
      return;
    const QVariant v = src->Value(DataField());
    const QSignalBlocker block(this);
    setText(v.isNull() || !v.isValid() ? QString() : TfrCassa::FormatoImporto(Currency::fromVariant(v)));
  }

protected:
  void focusOutEvent(QFocusEvent *event) override {
    TZqDBEdit::focusOutEvent(event);
    Refresh();
  }
};

using oru::stop;

bool askYes(const QString &text) {
  return ZqMessageBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

using oru::columns;

const char *const kBankFields[] = {"SBANABI", "SSPRCAB", "SSPRISTNUMCC", "SSPRISTSTATO", "SSPRISTCININT", "SSPRISTCIN"};

} // namespace

TfrIstCassiere::TfrIstCassiere(QWidget *parent) : TfrZqDBRWGrid(parent) {
  setObjectName(QStringLiteral("frFIstCassiere"));
  Caption = QStringLiteral("Istituto Cassiere");
  xdsMain->SetDataSet(dmTabMovQuery->xqcIstCassiere);
  AddDataSetActions(xdsMain);
  lkBanca = new TZqDBLookupEdit(xdsMain, QStringLiteral("IBANID"));
  lkBanca->SearchSQL = QStringLiteral("SELECT TBAN_BANCHE.IBANID, TBAN_BANCHE.SBANABI, TBAN_BANCHE.SBANDESCS FROM  "
                                      "TBAN_BANCHE WHERE ##WHERE## AND TBAN_BANCHE.DDELETE IS NULL ORDER BY "
                                      "TBAN_BANCHE.IBANID");
  lkBanca->SearchWidth = 500;
  lkBanca->OnSearchPrepare = [](TfmZqSearch *w) {
    w->setWindowTitle(QStringLiteral("Banche"));
    w->SetColumn(1, QStringLiteral("Codice"), 80, true, true);
    w->SetColumn(2, QStringLiteral("Descrizione"), 350, true, true);
  };
  lkSportello = new TZqDBLookupEdit(xdsMain, QStringLiteral("ISPRID"));
  // The branches of the chosen bank only.
  lkSportello->OnGetSearchSql = [this] {
    return QStringLiteral("SELECT TSPR_SPORTELLICAB.ISPRID, TSPR_SPORTELLICAB.SSPRCAB, TSPR_SPORTELLICAB.SSPRDESCS "
                          "FROM TSPR_SPORTELLICAB WHERE ##WHERE## AND TSPR_SPORTELLICAB.IBANID = %1 AND "
                          "TSPR_SPORTELLICAB.DDELETE IS NULL ORDER BY TSPR_SPORTELLICAB.ISPRID")
        .arg(xdsMain->Value(QStringLiteral("IBANID")).toInt());
  };
  lkSportello->SearchWidth = 700;
  lkSportello->OnSearchPrepare = [](TfmZqSearch *w) {
    w->setWindowTitle(QStringLiteral("Sportelli"));
    w->SetColumn(1, QStringLiteral("CAB"), 80, true, true);
    w->SetColumn(2, QStringLiteral("Descrizione"), 350, true, true);
  };
  edConto = new TZqDBEdit(xdsMain, QStringLiteral("SSPRISTNUMCC"));
  zqSetEditLimit(edConto, 12);
  edConto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), edConto));
  auto *edCin = new TZqDBEdit(xdsMain, QStringLiteral("SSPRISTCIN"));
  zqSetEditLimit(edCin, 1);
  auto *edStato = new TZqDBEdit(xdsMain, QStringLiteral("SSPRISTSTATO"));
  zqSetEditLimit(edStato, 2);
  auto *edCinInt = new TZqDBEdit(xdsMain, QStringLiteral("SSPRISTCININT"));
  zqSetEditLimit(edCinInt, 2);
  edInizio = new TZqDBDateEdit(xdsMain, QStringLiteral("DSTART"));
  edFine = new TZqDBDateEdit(xdsMain, QStringLiteral("DEND"));
  cbPrincipale = new QCheckBox(QStringLiteral("Istituto Cassiere Principale"));
  auto *edIntest = new TZqDBEdit(xdsMain, QStringLiteral("SSPRISTINTEST"));
  auto *edIban = new TZqDBEdit(xdsMain, QStringLiteral("SSPRISTIBAN"));
  edIban->setReadOnly(true);
  auto *lbTot = new QLabel(QStringLiteral("0"));
  connect(edIban, &QLineEdit::textChanged, lbTot,
          [lbTot](const QString &t) { lbTot->setText(QString::number(t.length())); });
  lbBanca = new QLabel;
  lbBanca->setObjectName(QStringLiteral("lbBanca"));
  lbSportello = new QLabel;
  lbSportello->setObjectName(QStringLiteral("lbSportello"));
  btInserisci = new QPushButton(QStringLiteral("&Inserisci"));
  btInserisci->setEnabled(false);
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Codice ABI"), lkBanca)
      .Add(lbBanca)
      .Field(QStringLiteral("Codice CAB"), lkSportello)
      .Add(lbSportello)
      .Field(QStringLiteral("Data Inizio Attività"), edInizio)
      .Field(QStringLiteral("Data Fine Attività"), edFine)
      .Field(QStringLiteral("Numero Conto Corrente"), edConto)
      .Field(QStringLiteral("CIN"), edCin)
      .Field(QStringLiteral("Stato"), edStato)
      .Field(QStringLiteral("CIN IBAN"), edCinInt);
  b.Add(cbPrincipale);
  b.Field(QStringLiteral("Istituto cassiere"), edIntest).Field(QStringLiteral("IBAN Ist. Cassiere"), edIban);
  b.Row({new QLabel(QStringLiteral("Tot. Caratteri:")), lbTot, nullptr, btInserisci});
  b.Stretch();
  connect(edConto, &QLineEdit::editingFinished, this, [this] {
    const QString t = edConto->text().trimmed().toUpper();
    if (!t.isEmpty() && t.length() < 12 && xdsMain->IsEditing())
      xdsMain->SetValue(QStringLiteral("SSPRISTNUMCC"), QString(12 - t.length(), QLatin1Char('0')) + t);
  });
  connect(btInserisci, &QPushButton::clicked, this, [this] {
    TfmInsertIBAN dlg(this);
    dlg.cbEstera->hide();
    if (dlg.exec() == QDialog::Accepted)
      InserisciIban(dlg.Iban());
  });
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    btInserisci->setEnabled(xdsMain->IsEditing());
    if (xdsMain->State() == TZqDataSource::dsEdit) {
      TZqClientDataSet *ds = xdsMain->DataSet();
      m_stored.clear();
      for (const char *f : kBankFields)
        m_stored.insert(QString::fromLatin1(f), ds->FieldByName(QString::fromLatin1(f))->Value());
      m_storedMain = ds->FieldByName(QStringLiteral("LSPRISTMAINCASSA"))->AsInteger() == 1;
    } else if (xdsMain->State() == TZqDataSource::dsBrowse) {
      showRow();
    }
  });
  connect(xdsMain, &TZqDataSource::cursorMoved, this, [this] { showRow(); });
  // A bank chosen while writing: its name heads the institute and its branch
  // is chosen again.
  connect(xdsMain, &TZqDataSource::dataChanged, this, [this] {
    const QVariant bank = xdsMain->Value(QStringLiteral("IBANID"));
    if (xdsMain->IsEditing() && bank != m_shownBank && !property("zunIban").toBool()) {
      m_shownBank = bank;
      TZqQuery q;
      q.SetSQL(QStringLiteral("SELECT TBAN_BANCHE.SBANDESCS FROM TBAN_BANCHE WHERE TBAN_BANCHE.IBANID = :IBANID AND "
                              "TBAN_BANCHE.DDELETE IS NULL"));
      q.SetParam(QStringLiteral("IBANID"), bank.isNull() ? QVariant(-1) : bank);
      q.Exec();
      const QString name = q.Next() ? q.Value(0).toString() : QString();
      xdsMain->SetValue(QStringLiteral("SSPRISTINTEST"), name.isEmpty() ? QVariant() : QVariant(name));
      xdsMain->SetValue(QStringLiteral("ISPRID"), QVariant());
    }
    showBankLabels();
  });
  xdsMain->OnUpdateData = [this](TZqDataSource &) { checkPost(); };
}

void TfrIstCassiere::showBankLabels() {
  const QVariant bank = xdsMain->Value(QStringLiteral("IBANID"));
  const QVariant branch = xdsMain->Value(QStringLiteral("ISPRID"));
  QString banca, sportello;
  if (!bank.isNull()) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT TBAN_BANCHE.SBANDESCS FROM TBAN_BANCHE WHERE TBAN_BANCHE.IBANID = :IBANID AND "
                            "TBAN_BANCHE.DDELETE IS NULL"));
    q.SetParam(QStringLiteral("IBANID"), bank);
    q.Exec();
    if (q.Next())
      banca = q.Value(0).toString();
  }
  if (!branch.isNull()) {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT TSPR_SPORTELLICAB.SSPRDESCS, TSPR_SPORTELLICAB.SSPRINDIRIZZO, TCOM_COMUNI.SCOMDESC || ' (' || "
        "TPRO_PROVINCE.SPROSIGLA || ')' AS COMUNE FROM TSPR_SPORTELLICAB LEFT OUTER JOIN TSRPC  ON "
        "(TSPR_SPORTELLICAB.ISRPCID = TSRPC.ISRPCID AND TSRPC.DDELETE IS NULL) LEFT OUTER JOIN TCOM_COMUNI ON "
        "(TSRPC.ICOMID = TCOM_COMUNI.ICOMID AND TCOM_COMUNI.DDELETE IS NULL) LEFT OUTER JOIN TPRO_PROVINCE ON "
        "(TSRPC.IPROID = TPRO_PROVINCE.IPROID AND TPRO_PROVINCE.DDELETE IS NULL) WHERE TSPR_SPORTELLICAB.ISPRID = "
        ":ISPRID AND TSPR_SPORTELLICAB.DDELETE IS NULL"));
    q.SetParam(QStringLiteral("ISPRID"), branch);
    q.Exec();
    if (q.Next()) {
      const QString name = q.Value(0).toString().trimmed();
      const QString rest = q.Value(1).toString() + QStringLiteral(" -- ") + q.Value(2).toString();
      sportello = name.isEmpty() ? rest : name + QLatin1Char('\n') + rest;
    }
  }
  lbBanca->setText(banca);
  lbSportello->setText(sportello);
}

void TfrIstCassiere::showRow() {
  if (xdsMain->State() != TZqDataSource::dsBrowse)
    return;
  m_shownBank = xdsMain->Value(QStringLiteral("IBANID"));
  showBankLabels();
  TZqClientDataSet *ds = xdsMain->DataSet();
  cbPrincipale->setChecked(ds && ds->Active() && !ds->IsEmpty() &&
                           ds->FieldByName(QStringLiteral("LSPRISTMAINCASSA"))->AsInteger() == 1);
}

bool TfrIstCassiere::InserisciIban(const QString &iban) {
  int bank = 0, branch = 0;
  if (!xdsMain->IsEditing())
    xdsMain->Edit();
  if (!CheckIBANAndBank(iban, bank, branch))
    return false;
  TCustomBBAN *b = GlobalIBAN->DomesticBBAN();
  setProperty("zunIban", true);
  struct Reset {
    TfrIstCassiere *f;
    ~Reset() { f->setProperty("zunIban", false); }
  } reset{this};
  m_shownBank = bank;
  xdsMain->SetValue(QStringLiteral("SSPRISTSTATO"), b->CountryCode());
  xdsMain->SetValue(QStringLiteral("SSPRISTCININT"), GlobalIBAN->CheckDigits());
  xdsMain->SetValue(QStringLiteral("SSPRISTCIN"), b->CheckDgt());
  xdsMain->SetValue(QStringLiteral("SSPRISTNUMCC"), b->GetAccount());
  xdsMain->SetValue(QStringLiteral("SSPRISTIBAN"), QVariant());
  xdsMain->SetValue(QStringLiteral("IBANID"), bank);
  xdsMain->SetValue(QStringLiteral("ISPRID"), branch);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT BAN.SBANABI, BAN.SBANDESCS, SPR.SSPRCAB FROM TSPR_SPORTELLICAB SPR JOIN TBAN_BANCHE "
                          "BAN ON BAN.IBANID = SPR.IBANID WHERE SPR.ISPRID = :ISPRID"));
  q.SetParam(QStringLiteral("ISPRID"), branch);
  q.Exec();
  if (q.Next()) {
    xdsMain->SetValue(QStringLiteral("SBANABI"), q.Value(0));
    xdsMain->SetValue(QStringLiteral("SBANDESCS"), q.Value(1));
    xdsMain->SetValue(QStringLiteral("SSPRCAB"), q.Value(2));
    xdsMain->SetValue(QStringLiteral("SSPRISTINTEST"), q.Value(1));
  }
  return true;
}

void TfrIstCassiere::checkPost() {
  TZqDataSource &s = *xdsMain;
  const bool inserting = s.State() == TZqDataSource::dsInsert;
  const bool abi = !s.Value(QStringLiteral("IBANID")).isNull(), cab = !s.Value(QStringLiteral("ISPRID")).isNull();
  if (!abi || !cab)
    stop(QStringLiteral("Attenzione!\n\rCampi obbligatori \"Codice ABI\" e \"Codice CAB\"."),
         abi ? static_cast<QWidget *>(lkSportello) : lkBanca);
  // The codes of the branch chosen, for the IBAN and the comparison with the stored row.
  const int spr = s.Value(QStringLiteral("ISPRID")).toInt();
  s.SetValue(QStringLiteral("SBANABI"), TZunIBAN::GetAbi(spr));
  s.SetValue(QStringLiteral("SSPRCAB"), TZunIBAN::GetCab(spr));
  QString conto = s.Value(QStringLiteral("SSPRISTNUMCC")).toString().trimmed().toUpper();
  if (conto.isEmpty())
    stop(QStringLiteral("Attenzione!\n\rCampo obbligatorio \"Numero Conto corrente\"."), edConto);
  if (conto.length() < 12)
    conto = QString(12 - conto.length(), QLatin1Char('0')) + conto;
  s.SetValue(QStringLiteral("SSPRISTNUMCC"), conto);
  const QDate inizio = s.Value(QStringLiteral("DSTART")).toDate();
  const QDate fine = s.Value(QStringLiteral("DEND")).toDate();
  if (!inizio.isValid())
    stop(QStringLiteral("Attenzione!\n\rCampo obbligatorio \"Data Inizio Attività\"."), edInizio);
  if (fine.isValid() && fine < inizio)
    stop(QStringLiteral("Attenzione !\r\nLa data di fine deve essere maggiore o uguale alla data d'inizio."), edFine);
  const QString principale =
      QStringLiteral("Attenzione!\n\rL'Istituto cassiere corrente diventerà quello principale e di conseguenza tutti "
                     "gli altri diventeranno secondari. \n\rContinuare ?");
  // Other institutes of the school than the row being written.
  int altri = 0;
  {
    TZqQuery q;
    q.SetSQL(
        QStringLiteral("SELECT COUNT(*) FROM TSPRIST WHERE IDWGID = :IDWGID AND ISPRISTPGM = 1 AND DDELETE IS NULL "
                       "AND ISPRISTID <> :ISPRISTID"));
    q.SetParam(QStringLiteral("IDWGID"), IstitutoCorrente);
    q.SetParam(QStringLiteral("ISPRISTID"), inserting ? QVariant(-1) : s.Value(QStringLiteral("ISPRISTID")));
    q.Exec();
    q.Next();
    altri = q.Value(0).toInt();
  }
  if (inserting) {
    if (cbPrincipale->isChecked() && altri > 0 && !askYes(principale)) {
      cbPrincipale->setChecked(false);
      zqAbort();
    }
  } else {
    const int id = s.Value(QStringLiteral("ISPRISTID")).toInt();
    if (cbPrincipale->isChecked() && !m_storedMain && !askYes(principale)) {
      cbPrincipale->setChecked(false);
      zqAbort();
    }
    if (!cbPrincipale->isChecked() && m_storedMain)
      stop(QStringLiteral("Attenzione!\n\rImpossibile proesguire perchè nessun Istituto cassiere risulta essere "
                          "principale. \n\rPer cambiare Istituto cassiere principale selezionare l'apposita casella "
                          "dell'elemento interessato."),
           cbPrincipale);
    const QDate primo = GetFineAnnoPrimoMovimento(id);
    if (primo.isValid() && inizio > primo)
      stop(QStringLiteral("Attenzione !\n\rEsistono dei movimenti effettuati su questo Istituto cassiere. La data di "
                          "inizio attività deve essere cambiata per mantenere la consistenza dei dati registrati. "
                          "\n\rData inizio massima: ") +
               primo.toString(QStringLiteral("dd/MM/yyyy")),
           edInizio);
    const QDate ultimo = GetInizioAnnoUltimoMovimento(id);
    if (fine.isValid() && ultimo.isValid() && fine < ultimo)
      stop(QStringLiteral("Attenzione !\n\rEsistono dei movimenti effettuati su questo Istituto cassiere. La data di "
                          "fine attività deve essere cambiata per mantenere la consistenza dei dati registrati. "
                          "\n\rData fine minima: ") +
               ultimo.toString(QStringLiteral("dd/MM/yyyy")),
           edFine);
    auto changed = [&](const char *f) {
      return s.Value(QString::fromLatin1(f)).toString().trimmed() !=
             m_stored.value(QString::fromLatin1(f)).toString().trimmed();
    };
    const bool codici = changed("SBANABI") || changed("SSPRCAB") || changed("SSPRISTNUMCC");
    const bool altro = changed("SSPRISTSTATO") || changed("SSPRISTCININT") || changed("SSPRISTCIN");
    if (codici || altro) {
      const bool bloccati = HasMovimentiBloccati(id);
      if ((HasMovimentiNonBloccati(id) || bloccati) &&
          !askYes(QStringLiteral("Attenzione!\n\rEsistono dei movimenti collegati a questo Istituto cassiere. Le "
                                 "eventuali modifiche andranno a ripercuotersi su tutti i movimenti collegati. "
                                 "\r\nContinuare ?")))
        zqAbort();
      if (codici && bloccati)
        stop(QStringLiteral("Attenzione!\n\rImpossibile modificare i dati relativi all'Istituto cassiere (ABI, CAB e "
                            "Numero di Conto Corrente). Esistono dei movimenti congelati collegati."));
    }
  }
  // The first institute of a school is always the main one.
  if (altri <= 0)
    cbPrincipale->setChecked(true);
  dmTabMovQuery->MainCassa = cbPrincipale->isChecked();
  const QString abiText = s.Value(QStringLiteral("SBANABI")).toString().trimmed();
  const QString cabText = s.Value(QStringLiteral("SSPRCAB")).toString().trimmed();
  if (!abiText.isEmpty() && !cabText.isEmpty()) {
    s.SetValue(QStringLiteral("SSPRISTIBAN"), ComposeIBAN(abiText, cabText, conto));
    TCustomBBAN *b = GlobalIBAN->DomesticBBAN();
    s.SetValue(QStringLiteral("SSPRISTSTATO"), b->CountryCode());
    s.SetValue(QStringLiteral("SSPRISTCININT"), GlobalIBAN->CheckDigits());
    s.SetValue(QStringLiteral("SSPRISTCIN"), b->CheckDgt());
  }
  s.SetValue(QStringLiteral("LSPRISTMAINCASSA"), cbPrincipale->isChecked() ? QVariant(1) : QVariant());
}

void TfrIstCassiere::LayoutColumns() {
  if (!property("zunSort").toBool()) {
    setProperty("zunSort", true);
    SetSortColumns(*this, {{"SBANABI", "SBANABI;SSPRCAB;SSPRISTNUMCC"},
                           {"SSPRCAB", "SSPRCAB;SBANABI;SSPRISTNUMCC"},
                           {"SBANDESCS", "SBANDESCS;SBANABI;SSPRCAB;SSPRISTNUMCC"},
                           {"SSPRISTNUMCC", "SSPRISTNUMCC;SBANABI;SSPRCAB"}});
  }
  columns(xdsMain->DataSet(), {{"SBANABI", QStringLiteral("Abi"), 60},
                               {"SSPRCAB", QStringLiteral("Cab"), 60},
                               {"SBANDESCS", QStringLiteral("Banca"), 250},
                               {"SSPRISTNUMCC", QStringLiteral("C/C"), 120},
                               {"DSTART", QStringLiteral("Inizio Attività"), 100},
                               {"DEND", QStringLiteral("Fine Attività"), 100}});
  showRow();
}

TfrCassa::TfrCassa(QWidget *parent) : TfrZqDBRWGrid(parent) {
  setObjectName(QStringLiteral("frFCassa"));
  Caption = QStringLiteral("Cassa");
  xdsMain->SetDataSet(dmTabMovQuery->xqcCassaBanche);
  AddDataSetActions(xdsMain);
  // Cash rows are never deleted.
  if (QAction *del = Action(QStringLiteral("acDelete"))) {
    del->setVisible(false);
    del->setProperty("zqLocked", true);
  }
  SetActionHandler(QStringLiteral("acDelete"), [] {});
  edAnno = new TZqDBEdit(xdsMain, QStringLiteral("ICAIESERCIZIOFIN"));
  edAnno->installEventFilter(this);
  edIniziale = new TImportoEdit(xdsMain, QStringLiteral("FCAICASSAIN"));
  edVincolato = new TImportoEdit(xdsMain, QStringLiteral("FCAICASSAINVC"));
  auto saldo = [](const char *name) {
    auto *l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
  };
  lbSaldoEntrate = saldo("lbSaldoEntrate");
  lbSaldoUscite = saldo("lbSaldoUscite");
  lbCassaAttuale = saldo("lbCassaAttuale");
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Esercizio Finanziario"), edAnno)
      .Field(QStringLiteral("Fondo di Cassa iniziale"), edIniziale)
      .Field(QStringLiteral("di cui vincolato"), edVincolato)
      .Field(QStringLiteral("Saldo Cassa Entrate"), lbSaldoEntrate)
      .Field(QStringLiteral("Saldo Cassa Uscite"), lbSaldoUscite)
      .Field(QStringLiteral("Fondo Cassa Attuale"), lbCassaAttuale)
      .Stretch();
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    edAnno->setReadOnly(xdsMain->State() != TZqDataSource::dsInsert);
    ShowSaldi();
  });
  connect(xdsMain, &TZqDataSource::cursorMoved, this, &TfrCassa::ShowSaldi);
  connect(xdsMain, &TZqDataSource::dataChanged, this, &TfrCassa::ShowSaldi);
  xdsMain->OnUpdateData = [this](TZqDataSource &s) {
    const int anno = s.Value(QStringLiteral("ICAIESERCIZIOFIN")).toInt();
    if (anno == 0)
      stop(QStringLiteral("Attenzione!\n\rCampo obbligatorio \"Esercizio finanziario\"."), edAnno);
    if (s.State() == TZqDataSource::dsInsert) {
      TZqQuery q;
      q.SetSQL(QStringLiteral("SELECT ICAIID FROM TCAI_CASSAIST WHERE ISPRISTID = :ISPRISTID AND ICAIESERCIZIOFIN = "
                              ":ANNO AND DDELETE IS NULL"));
      q.SetParam(QStringLiteral("ISPRISTID"), dmTabMovQuery->IstitutoCassiere);
      q.SetParam(QStringLiteral("ANNO"), anno);
      q.Exec();
      if (q.Next())
        stop(QStringLiteral("Attenzione !\n\rEsercizio finanziario già definito."), edAnno);
    }
  };
}

namespace {
const QString kEuro = QStringLiteral("\u20AC");

// The euro's decimals as a format's tail: "." and a "0" for each.
QString decimaliValuta() {
  constexpr int decimali = 2;
  return decimali > 0 ? QStringLiteral(".") + QString(decimali, QLatin1Char('0')) : QString();
}
} // namespace

// The read-only balances: grouped thousands, at most two decimals, zeros after
// the comma dropped; a positive amount is followed by two blanks, a negative
// one by one, so that their digits line up; the symbol, when shown, closes
// each.
QString TfrCassa::FormatoSaldo(const Currency &value) {
  const QString numero = zqFormatCurrency(value, QStringLiteral("#,##0.##"));
  const QString simbolo = MostraValuta ? kEuro : QString();
  if (numero.startsWith(QLatin1Char('-')))
    return numero + QLatin1Char(' ') + simbolo;
  return numero + QStringLiteral("  ") + simbolo;
}

// The amount edits: grouped thousands and the euro's decimals, the symbol
// first when shown; the amount cut, not rounded, after two decimals.
QString TfrCassa::FormatoImporto(const Currency &value) {
  const QString formato = QStringLiteral("#,##0") + decimaliValuta();
  const QString testo = zqFormatCurrency(value.truncated(2), formato);
  return MostraValuta ? kEuro + QLatin1Char(' ') + testo : testo;
}

void TfrCassa::SetFormatiValuta() {
  for (TZqDBEdit *e : {edIniziale, edVincolato})
    e->Refresh();
  ShowSaldi();
}

void TfrCassa::ShowSaldi() {
  TZqClientDataSet *ds = xdsMain->DataSet();
  const bool riga = ds && ds->Active() && !ds->IsEmpty() && xdsMain->State() != TZqDataSource::dsInsert;
  auto mostra = [&](QLabel *l, const char *field) {
    l->setText(FormatoSaldo(riga ? ds->FieldByName(QString::fromLatin1(field))->AsCurrency() : Currency()));
  };
  mostra(lbSaldoEntrate, "FCAISALDOIN");
  mostra(lbSaldoUscite, "FCAISALDOOUT");
  mostra(lbCassaAttuale, "FCAICASSAATT");
}

void TfrCassa::SetupYearSearch(TfmZqSearch *search) {
  TZqClientDataSet *ist = dmTabMovQuery->xqcIstCassiere;
  const QDate inizio = ist->FieldByName(QStringLiteral("DSTART"))->AsDate();
  const QDate fine = ist->FieldByName(QStringLiteral("DEND"))->AsDate();
  const QString from = SqlDate(inizio.isValid() ? inizio : QDate(1900, 1, 1));
  QString sql;
  if (!fine.isValid())
    sql =
        QStringLiteral(
            "SELECT TANF_ANNIFINANZ.IANFVALORE, TANF_ANNIFINANZ.DANFZELMOINIZIO, TDWGANF.DDWGANFINIZIO, "
            "TANF_ANNIFINANZ.DANFZELMOFINE, TDWGANF.DDWGANFFINE FROM TANF_ANNIFINANZ INNER JOIN TDWGANF ON "
            "(TANF_ANNIFINANZ.IANFID = TDWGANF.IANFID) WHERE ##WHERE## AND (((%1 <= TANF_ANNIFINANZ.DANFZELMOFINE) AND "
            "((TDWGANF.DDWGANFFINE IS NULL) AND (TDWGANF.DDWGANFINIZIO IS NULL))) OR (((TDWGANF.DDWGANFFINE IS NOT "
            "NULL) AND (TDWGANF.DDWGANFINIZIO IS NOT NULL)) AND (%1 <= TDWGANF.DDWGANFFINE))) AND (TDWGANF.IDWGID = "
            "%2) ORDER BY ##ORDERBY##")
            .arg(from)
            .arg(IstitutoCorrente);
  else
    sql = QStringLiteral(
              "SELECT TANF_ANNIFINANZ.IANFVALORE, TANF_ANNIFINANZ.DANFZELMOINIZIO, TDWGANF.DDWGANFINIZIO, "
              "TANF_ANNIFINANZ.DANFZELMOFINE, TDWGANF.DDWGANFFINE FROM TANF_ANNIFINANZ INNER JOIN TDWGANF ON "
              "(TANF_ANNIFINANZ.IANFID = TDWGANF.IANFID) WHERE ##WHERE## AND ((((%1 <= TANF_ANNIFINANZ.DANFZELMOFINE) "
              "AND (%2 > TANF_ANNIFINANZ.DANFZELMOINIZIO)) AND ((TDWGANF.DDWGANFFINE IS NULL) AND "
              "(TDWGANF.DDWGANFINIZIO IS NULL))) OR (((TDWGANF.DDWGANFFINE IS NOT NULL) AND (TDWGANF.DDWGANFINIZIO IS "
              "NOT NULL)) AND ((%1 <= TDWGANF.DDWGANFFINE) AND (%2 > TDWGANF.DDWGANFINIZIO)))) AND (TDWGANF.IDWGID = "
              "%3) ORDER BY ##ORDERBY##")
              .arg(from, SqlDate(fine))
              .arg(IstitutoCorrente);
  search->SetSQL(sql);
  search->setWindowTitle(QStringLiteral("Esercizi finanziari"));
  search->SetColumn(0, QStringLiteral("Anno"), 60, true, true);
  search->SetColumn(1, QStringLiteral("Inizio"), 90, false, true);
  search->SetColumn(2, QStringLiteral("Inizio Utente"), 90, false, true);
  search->SetColumn(3, QStringLiteral("Fine"), 90, false, true);
  search->SetColumn(4, QStringLiteral("Fine Utente"), 90, false, true);
}

bool TfrCassa::ScegliAnno() {
  TZqClientDataSet *ds = xdsMain->DataSet();
  if (xdsMain->State() != TZqDataSource::dsInsert && !(ds->Active() && ds->IsEmpty()))
    return false;
  TfmZqSearch search(this);
  SetupYearSearch(&search);
  if (!search.Execute())
    return false;
  bool ok = false;
  const int anno = search.Result().toInt(&ok);
  if (!ok || anno <= 0)
    return false;
  if (xdsMain->State() != TZqDataSource::dsInsert)
    xdsMain->Insert();
  xdsMain->SetValue(QStringLiteral("ICAIESERCIZIOFIN"), anno);
  return true;
}

bool TfrCassa::eventFilter(QObject *watched, QEvent *event) {
  if (watched == edAnno && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F8) {
      ScegliAnno();
      return true;
    }
    // The year is chosen, never typed: Delete and backspace select it all.
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
      edAnno->selectAll();
      return false;
    }
    if (!key->text().isEmpty() && key->text().at(0).isPrint())
      return true;
  }
  return TfrZqDBRWGrid::eventFilter(watched, event);
}

void TfrCassa::LayoutColumns() {
  columns(xdsMain->DataSet(), {{"ICAIESERCIZIOFIN", QStringLiteral("Esercizio Fin."), 90},
                               {"FCAICASSAIN", QStringLiteral("Fondo Cassa iniziale"), 120},
                               {"FCAICASSAINVC", QStringLiteral("di cui Vincolato"), 120},
                               {"FCAISALDOIN", QStringLiteral("Saldo Entrate"), 120},
                               {"FCAISALDOOUT", QStringLiteral("Saldo Uscite"), 120},
                               {"FCAICASSAATT", QStringLiteral("Fondo Cassa Attuale"), 120}});
  // Amounts as plain numbers with two decimals (no currency symbol here).
  for (const char *f : {"FCAICASSAIN", "FCAICASSAINVC", "FCAISALDOIN", "FCAISALDOOUT", "FCAICASSAATT"})
    xdsMain->DataSet()->FieldByName(QString::fromLatin1(f))->Def().displayFormat = QStringLiteral("#,##0.00");
}

TfmIstCassiere::TfmIstCassiere(QWidget *parent) : TfmZqChildGen(parent) {
  CreateTabMovQuery();
  setObjectName(QStringLiteral("fmIstCassiere"));
  setWindowTitle(QStringLiteral("Istituto Cassiere"));
  auto *split = new QSplitter(Qt::Vertical);
  frFIstCassiere = new TfrIstCassiere(split);
  frFCassa = new TfrCassa(split);
  Form().Add(split, 1);
  if (!CheckContesto(AnnoEsercizio, IstitutoCorrente)) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  m_ready = true;
  m_istituto = IstitutoCorrente;
  GetDateEsercizio(AnnoEsercizio, IstitutoCorrente, DataInizioEsercizio, DataFineEsercizio);
  dmTabMovQuery->OpenIstituti();
  frFIstCassiere->LayoutColumns();
  if (dmTabMovQuery->xqcCassaBanche->Active())
    frFCassa->LayoutColumns();
  frFIstCassiere->ShowGrid();
  frFCassa->ShowGrid();
}

bool TfmIstCassiere::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && m_ready) {
    if (!m_activated) {
      m_activated = true;
      frFCassa->SetFormatiValuta();
    } else if (!CheckContesto(AnnoEsercizio, IstitutoCorrente)) {
      frFIstCassiere->DataSource()->Cancel();
      frFCassa->DataSource()->Cancel();
      QTimer::singleShot(0, this, &QWidget::close);
    } else {
      GetDateEsercizio(AnnoEsercizio, IstitutoCorrente, DataInizioEsercizio, DataFineEsercizio);
      if (m_istituto != IstitutoCorrente) {
        m_istituto = IstitutoCorrente;
        dmTabMovQuery->OpenIstituti();
      }
    }
  }
  return TfmZqChildGen::event(e);
}

bool TfmIstCassiere::FormCloseQuery() {
  for (TfrZqDBRWGrid *f : {static_cast<TfrZqDBRWGrid *>(frFIstCassiere), static_cast<TfrZqDBRWGrid *>(frFCassa)}) {
    TZqDataSource *s = f->DataSource();
    if (!ConfermaSalvataggio(
            s, windowTitle(), 0, [s] { s->Cancel(); }, [s] { s->Post(); }))
      return false;
  }
  return true;
}

void TfmIstCassiere::FormClose() {
  if (dmTabMovQuery) {
    dmTabMovQuery->xqcCassaBanche->Close();
    dmTabMovQuery->xqcIstCassiere->Close();
  }
}

void TfmIstCassiere::Register() {
  zqRegisterClass(QStringLiteral("TfmIstCassiere"), [](QWidget *parent) { return new TfmIstCassiere(parent); });
}
