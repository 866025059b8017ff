#include "ZqAnagrafica.h"
#include "ZqCodiceFiscale.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"

#include <QRegularExpression>

TZqAnagrafica::TZqAnagrafica(SqlTexts texts, TZqConnection *connection, QObject *parent)
    : QObject(parent), m_texts(std::move(texts)), m_conn(connection) {
  ZQ_ASSERT(bool(m_texts), QStringLiteral("Testi SQL dell'anagrafica non impostati"));
  xqcPersone = new TZqQueryCollection(this);
  xqcPersone->setObjectName(QStringLiteral("xqcPersone"));
  xqcIndirizzi = new TZqQueryCollection(this);
  xqcIndirizzi->setObjectName(QStringLiteral("xqcIndirizzi"));
  xqcTelefoni = new TZqQueryCollection(this);
  xqcTelefoni->setObjectName(QStringLiteral("xqcTelefoni"));
  xqcEMail = new TZqQueryCollection(this);
  xqcEMail->setObjectName(QStringLiteral("xqcEMail"));
  xqcCittadinanze = new TZqQueryCollection(this);
  xqcCittadinanze->setObjectName(QStringLiteral("xqcCittadinanze"));

  prepare(xqcPersone, QStringLiteral("QRY_ANA"), QStringLiteral("TANA_ANAGRAFICHE"), QStringLiteral("IANAID"));
  prepare(xqcIndirizzi, QStringLiteral("QRY_ABT"), QStringLiteral("TABT_INDIRIZZI"), QStringLiteral("IABTID"));
  prepare(xqcTelefoni, QStringLiteral("QRY_TEL"), QStringLiteral("TTEL_TELEFONI"), QStringLiteral("ITELID"));
  prepare(xqcEMail, QStringLiteral("QRY_EML"), QStringLiteral("TEML_EMAIL"), QStringLiteral("IEMLID"));
  prepare(xqcCittadinanze, QStringLiteral("QRY_CIT"), QStringLiteral("TCIT_CITTADINANZE"), QStringLiteral("ICITID"));

  xqcPersone->BeforePost = [this](TZqClientDataSet &) { beforePostPersona(); };
  // The link to the category goes with the person, in the same transaction.
  xqcPersone->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert) || prop.StatementIndex != 0)
      return;
    prop.SetValue(QStringLiteral("IANAID"), qc.GenerateID(QStringLiteral("TANA_ANAGRAFICHE")));
    prop.SetValue(QStringLiteral("IANACAGID"), qc.GenerateID(QStringLiteral("TANACAG")));
    prop.SetValue(QStringLiteral("ICAGID"), Categoria);
  };
  xqcPersone->AfterScroll = [this](TZqClientDataSet &) { ApriDettagli(); };
  // The id of a new person is known once it is written.
  xqcPersone->AfterApplyUpdates = [this](TZqClientDataSet &) { ApriDettagli(); };
  xqcPersone->AfterCancel = [this](TZqClientDataSet &) { ApriDettagli(); };
  xqcPersone->AfterInsert = [this](TZqClientDataSet &) { ApriDettagli(); };
  // A new address is a residence unless the user says otherwise.
  xqcIndirizzi->OnNewRecord = [](TZqClientDataSet &ds) { ds.FieldByName(QStringLiteral("ILOCID"))->SetValue(2); };
  // The municipality typed becomes the address's place before it is written.
  xqcIndirizzi->BeforePost = [this](TZqClientDataSet &ds) { ImpostaComune(ds); };
  // The state typed becomes the citizenship's state before it is written.
  xqcCittadinanze->BeforePost = [this](TZqClientDataSet &ds) { ImpostaStato(ds); };
}

TZqAnagrafica::~TZqAnagrafica() {
  for (TZqQueryCollection *qc : {xqcPersone, xqcIndirizzi, xqcTelefoni, xqcEMail, xqcCittadinanze}) {
    qc->AfterScroll = nullptr;
    qc->AfterApplyUpdates = nullptr;
    qc->AfterCancel = nullptr;
    qc->AfterInsert = nullptr;
  }
}

TZqConnection *TZqAnagrafica::Connection() const {
  return m_conn ? m_conn : qqoZqGlobConn;
}

QString TZqAnagrafica::select(const QString &name) const {
  const QStringList s = m_texts(name, QStringLiteral("SELECT"));
  ZQ_ASSERT(!s.isEmpty() && !s.first().trimmed().isEmpty(), QStringLiteral("Testo SQL \"%1\" mancante").arg(name));
  return s.first();
}

void TZqAnagrafica::prepare(TZqQueryCollection *qc, const QString &name, const QString &table,
                            const QString &keyField) {
  qc->SetConnection(m_conn);
  qc->SetSQL(select(name));
  qc->SQLInsert = m_texts(name, QStringLiteral("INSERT"));
  qc->SQLUpdate = m_texts(name, QStringLiteral("UPDATE"));
  qc->SQLDelete = m_texts(name, QStringLiteral("DELETE"));
  qc->AutoApply = true;
  if (qc == xqcPersone)
    return;
  // Rows of a person: a new key from the table's generator, the person's id.
  qc->BeforeExecute = [this, table, keyField](TZqQueryCollection &q, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert) || prop.StatementIndex != 0)
      return;
    const qint64 ianaid = xqcPersone->Active() ? xqcPersone->FieldByName(QStringLiteral("IANAID"))->AsLargeInt() : 0;
    if (ianaid <= 0)
      throw EZqWarning(QStringLiteral("Salvare i dati anagrafici della persona prima di inserire altri dati."));
    prop.SetValue(keyField, q.GenerateID(table));
    prop.SetValue(QStringLiteral("IANAID"), ianaid);
  };
}

void TZqAnagrafica::Cerca(const QString &cognome, const QString &nome, const QString &codFiscale) {
  xqcPersone->Close();
  xqcPersone->SetParam(QStringLiteral("ICAGID"), Categoria);
  xqcPersone->SetParam(QStringLiteral("COGNOME"), cognome.trimmed().toUpper());
  xqcPersone->SetParam(QStringLiteral("NOME"), nome.trimmed().toUpper());
  xqcPersone->SetParam(QStringLiteral("CODFISCALE"), codFiscale.trimmed().toUpper());
  xqcPersone->Open();
  auto label = [&](const char *field, const QString &caption, int width) {
    TZqFieldDef &d = xqcPersone->FieldByName(QString::fromLatin1(field))->Def();
    d.displayLabel = caption;
    d.displayWidth = (width + 7) / 8; // characters from pixels
  };
  label("SANACOGNOME", QStringLiteral("Cognome"), 160);
  label("SANANOME", QStringLiteral("Nome"), 140);
  label("SANACODFISCALE", QStringLiteral("Codice fiscale"), 140);
  label("DANANASCITA", QStringLiteral("Data di nascita"), 90);
  label("SLUOGONAS", QStringLiteral("Luogo di nascita"), 140);
  label("SPROVNAS", QStringLiteral("Prov."), 40);
  for (const char *hidden : {"IANAID", "ISEXID", "ISRPCID_NAS"})
    xqcPersone->FieldByName(QString::fromLatin1(hidden))->Def().visible = false;
  xqcPersone->FieldByName(QStringLiteral("DANANASCITA"))->Def().displayFormat = QStringLiteral("dd/mm/yyyy");
  // The list shows the new captions and hides the keys.
  emit xqcPersone->dataChanged();
  ApriDettagli();
}

void TZqAnagrafica::ApriDettagli() {
  const bool persona = xqcPersone->Active() && !xqcPersone->IsEmpty() &&
                       xqcPersone->State() != TZqDataSetState::Insert &&
                       !xqcPersone->FieldByName(QStringLiteral("IANAID"))->IsNull();
  const QVariant ianaid = persona ? xqcPersone->FieldByName(QStringLiteral("IANAID"))->Value() : QVariant();
  for (TZqQueryCollection *qc : {xqcIndirizzi, xqcTelefoni, xqcEMail, xqcCittadinanze}) {
    if (!persona) {
      qc->Close();
      continue;
    }
    if (qc->Active() && qc->Param(QStringLiteral("IANAID")) == ianaid)
      continue;
    qc->Close();
    qc->SetParam(QStringLiteral("IANAID"), ianaid);
    qc->Open();
    for (int i = 0; i < qc->FieldCount(); ++i) {
      TZqField *f = qc->Fields(i);
      // Keys and the person's id are the system's business.
      if (i == 0 || f->FieldName() == QLatin1String("IANAID") || f->FieldName() == QLatin1String("ISRPCID") ||
          f->FieldName() == QLatin1String("ISTAID"))
        f->Def().visible = false;
    }
    auto label = [&](const char *field, const QString &caption, int width) {
      if (TZqField *f = qc->FindField(QString::fromLatin1(field))) {
        f->Def().displayLabel = caption;
        f->Def().displayWidth = (width + 7) / 8; // characters from pixels
      }
    };
    label("ILOCID", QStringLiteral("Tipo (2 = residenza)"), 120);
    label("SABTINDIRIZZO", QStringLiteral("Indirizzo"), 260);
    label("SABTCAP", QStringLiteral("C.A.P."), 60);
    label("SCOMUNE", QStringLiteral("Comune (nome o codice catastale)"), 220);
    label("STELTELEFONO", QStringLiteral("Telefono"), 160);
    label("SEMLEMAIL", QStringLiteral("e-Mail"), 240);
    label("SSTATO", QStringLiteral("Stato"), 240);
  }
}

void TZqAnagrafica::ImpostaComune(TZqClientDataSet &address) {
  TZqField *comune = address.FindField(QStringLiteral("SCOMUNE"));
  TZqField *place = address.FindField(QStringLiteral("ISRPCID"));
  if (!comune || !place)
    return;
  const QString typed = comune->AsString().simplified();
  // Unchanged since it was read: the place it shows is the stored one.
  if (address.State() == TZqDataSetState::Edit && comune->OldValue().toString().simplified() == typed)
    return;
  if (typed.isEmpty()) {
    place->SetValue(QVariant());
    comune->SetValue(QVariant());
    return;
  }
  // "Bologna (BO)" as the window shows it is the name "Bologna".
  QString name = typed;
  static const QRegularExpression province(QStringLiteral("\\s*\\([A-Za-z]{2}\\)$"));
  name.remove(province);
  TZqQuery q(Connection());
  q.SetSQL(select(QStringLiteral("QRY_ABT_COMUNE")));
  q.SetParam(QStringLiteral("TESTO"), name.toUpper());
  q.Exec();
  QList<QPair<qint64, QString>> found;
  QStringList shown;
  while (q.Next()) {
    const QString text = q.Value(1).toString();
    // A name given with its province: that province's municipality only.
    if (name != typed && text.compare(typed, Qt::CaseInsensitive) != 0)
      continue;
    found.append({q.Value(0).toLongLong(), text});
    shown << QStringLiteral("%1 %2").arg(text, q.Value(2).toString());
  }
  if (found.isEmpty())
    throw EZqWarning(QStringLiteral("Comune \"%1\" non presente nell'archivio dei luoghi: scriverne il nome o il "
                                    "codice catastale.")
                         .arg(typed));
  if (found.size() > 1)
    throw EZqWarning(QStringLiteral("Più comuni si chiamano \"%1\": scrivere il codice catastale di quello giusto "
                                    "(%2).")
                         .arg(typed, shown.join(QStringLiteral(", "))));
  place->SetValue(found.first().first);
  comune->SetValue(found.first().second);
}

void TZqAnagrafica::ImpostaStato(TZqClientDataSet &citizenship) {
  TZqField *stato = citizenship.FindField(QStringLiteral("SSTATO"));
  TZqField *id = citizenship.FindField(QStringLiteral("ISTAID"));
  if (!stato || !id)
    return;
  const QString typed = stato->AsString().simplified();
  if (citizenship.State() == TZqDataSetState::Edit && stato->OldValue().toString().simplified() == typed)
    return;
  // A citizenship is of a state: a row without one is no citizenship.
  if (typed.isEmpty())
    throw EZqWarning(QStringLiteral("Scrivere lo Stato della cittadinanza."));
  TZqQuery q(Connection());
  q.SetSQL(select(QStringLiteral("QRY_CIT_STATO")));
  q.SetParam(QStringLiteral("TESTO"), typed.toUpper());
  q.Exec();
  if (!q.Next())
    throw EZqWarning(QStringLiteral("Stato \"%1\" non presente nell'archivio dei luoghi.").arg(typed));
  const qint64 state = q.Value(0).toLongLong();
  const QString name = q.Value(1).toString();
  // The same citizenship twice says nothing more.
  // The stored rows only: a row being inserted is none of them, a row being
  // edited is skipped.
  const int editing = citizenship.State() == TZqDataSetState::Edit ? citizenship.RecNo() - 1 : -1;
  const int column = citizenship.FieldIndex(QStringLiteral("ISTAID"));
  for (int r = 0; r < citizenship.RecordCount(); ++r)
    if (r != editing && citizenship.ValueAt(r, column).toLongLong() == state)
      throw EZqWarning(QStringLiteral("La cittadinanza \"%1\" è già indicata.").arg(name));
  id->SetValue(state);
  stato->SetValue(name);
}

void TZqAnagrafica::ImpostaLuogoNascita(qint64 isrpcid) {
  TZqQuery q(Connection());
  q.SetSQL(select(QStringLiteral("QRY_ANA_LUOGO")));
  q.SetParam(QStringLiteral("ISRPCID"), isrpcid);
  q.Exec();
  if (!q.Next())
    throw EZqWarning(QStringLiteral("Luogo inesistente."));
  if (xqcPersone->State() == TZqDataSetState::Browse)
    xqcPersone->Edit();
  xqcPersone->FieldByName(QStringLiteral("ISRPCID_NAS"))->SetValue(isrpcid);
  xqcPersone->FieldByName(QStringLiteral("SLUOGONAS"))->SetValue(q.Value(1));
  xqcPersone->FieldByName(QStringLiteral("SPROVNAS"))->SetValue(q.Value(2));
}

QString TZqAnagrafica::RicercaLuoghiSql() const {
  return select(QStringLiteral("QRY_SRPC_RICERCA"));
}

QString TZqAnagrafica::Verifica(qint64 ianaid, const QString &cognome, const QString &nome, const QString &codFiscale,
                                const QDate &nascita) const {
  if (cognome.trimmed().isEmpty())
    return QStringLiteral("Il cognome è obbligatorio.");
  if (nome.trimmed().isEmpty())
    return QStringLiteral("Il nome è obbligatorio.");
  if (!ControlCodiceFiscale(codFiscale))
    return QStringLiteral("Codice fiscale non impostato correttamente.");
  // The birth place of the code is a place of the registry: a municipality, in force or
  // abolished, or a foreign state.
  const QString luogo = CodiceCatastaleCodiceFiscale(codFiscale);
  TZqQuery qLuogo(Connection());
  qLuogo.SetSQL(select(QStringLiteral("QRY_ANA_CODCATA")));
  qLuogo.SetParam(QStringLiteral("SSRPCCODCATA"), luogo);
  qLuogo.Exec();
  if (!qLuogo.Next() || qLuogo.Value(0).toInt() == 0)
    return QStringLiteral("Codice fiscale non corretto: il luogo di nascita \"%1\" non esiste nell'archivio dei "
                          "luoghi.")
        .arg(luogo);
  const QDate oggi = Oggi.isValid() ? Oggi : QDate::currentDate();
  if (nascita.isValid() && nascita > oggi)
    return QStringLiteral("La data di nascita non può essere successiva alla data odierna.");
  TZqQuery q(Connection());
  q.SetSQL(select(QStringLiteral("QRY_ANA_CODFISCALE")));
  q.SetParam(QStringLiteral("SANACODFISCALE"), codFiscale);
  q.SetParam(QStringLiteral("IANAID"), ianaid);
  q.Exec();
  if (q.Next())
    return QStringLiteral("Codice fiscale già presente in anagrafica: %1 %2.")
        .arg(q.Value(1).toString(), q.Value(2).toString());
  return QString();
}

void TZqAnagrafica::beforePostPersona() {
  TZqClientDataSet &ds = *xqcPersone;
  auto text = [&](const char *field) { return ds.FieldByName(QString::fromLatin1(field))->AsString(); };
  // Names and code are kept as the registry keeps them: upper case, no outer blanks.
  for (const char *field : {"SANACOGNOME", "SANANOME", "SANACODFISCALE"}) {
    const QString t = text(field).trimmed().toUpper();
    if (t != text(field))
      ds.FieldByName(QString::fromLatin1(field))->SetValue(t.isEmpty() ? QVariant() : QVariant(t));
  }
  const QString message =
      Verifica(ds.FieldByName(QStringLiteral("IANAID"))->AsLargeInt(), text("SANACOGNOME"), text("SANANOME"),
               text("SANACODFISCALE"), ds.FieldByName(QStringLiteral("DANANASCITA"))->AsDate());
  if (!message.isEmpty())
    throw EZqWarning(message);
}

bool TZqAnagrafica::CollegaPersonaEsistente() {
  TZqClientDataSet &ds = *xqcPersone;
  if (!ds.Active() || ds.State() != TZqDataSetState::Insert)
    return false;
  const QString cf = ds.FieldByName(QStringLiteral("SANACODFISCALE"))->AsString().trimmed().toUpper();
  if (!ControlCodiceFiscale(cf))
    return false;
  TZqQuery q(Connection());
  q.SetSQL(select(QStringLiteral("QRY_ANA_CODFISCALE")));
  q.SetParam(QStringLiteral("SANACODFISCALE"), cf);
  q.SetParam(QStringLiteral("IANAID"), 0);
  q.Exec();
  if (!q.Next())
    return false;
  const qint64 ianaid = q.Value(0).toLongLong();
  const QString nome = q.Value(1).toString() + QLatin1Char(' ') + q.Value(2).toString();
  TZqQuery cat(Connection());
  cat.SetSQL(select(QStringLiteral("QRY_ANA_CATEGORIA")));
  cat.SetParam(QStringLiteral("IANAID"), ianaid);
  cat.SetParam(QStringLiteral("ICAGID"), Categoria);
  cat.Exec();
  if (cat.Next() && cat.Value(0).toInt() > 0)
    return false; // in the list already: the post refuses the double
  if (ZqMessageDlg(QStringLiteral("Codice fiscale già presente in anagrafica: %1.\r\nAggiungere la persona all'elenco?")
                       .arg(nome),
                   TZqMsgDlgType::Confirmation, mbYes | mbNo, mbYes) != IDYES)
    zqAbort();
  const QStringList ins = m_texts(QStringLiteral("QRY_ANA_CATEGORIA_INS"), QStringLiteral("EXECUTE"));
  ZQ_ASSERT(!ins.isEmpty(), QStringLiteral("Testo SQL \"QRY_ANA_CATEGORIA_INS\" mancante"));
  {
    TZqTransaction tr(Connection());
    tr.Start();
    TZqQuery link(Connection());
    link.SetSQL(ins.first());
    link.SetParam(QStringLiteral("IANACAGID"), Connection()->GenerateID(QStringLiteral("TANACAG")));
    link.SetParam(QStringLiteral("IANAID"), ianaid);
    link.SetParam(QStringLiteral("ICAGID"), Categoria);
    link.Exec();
    tr.Commit();
  }
  ds.Cancel();
  xqcPersone->Refresh();
  xqcPersone->Locate(QStringLiteral("IANAID"), ianaid);
  ApriDettagli();
  return true;
}
