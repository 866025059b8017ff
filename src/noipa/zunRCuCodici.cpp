#include "zunRCuCodici.h"
#include "MevCExcept.h"
#include "ZqClassRegistry.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"

#include <QAction>

using namespace Qt::StringLiterals;

TfrZunCuCodici::TfrZunCuCodici(const Tabella &tabella, QWidget *parent) : TfrZunDBRWGridES(parent), m_tabella(tabella) {
  setObjectName(u"fr"_s + QString::fromLatin1(tabella.classe).mid(3));
  Caption = QString::fromUtf8(tabella.caption);
  if (*tabella.generator) {
    Generator = QString::fromLatin1(tabella.generator);
    // The rows the system seeds (the sub-compensations of the State exams) stay.
    SeededKeyField = QString::fromLatin1(tabella.query) == u"QRY_CU_CUTS_TAB"_s ? u"ICUTSID"_s : QString();
  } else {
    // Qualifications and pay items are the system's: only their code is the office's.
    for (const char *name : {"acInsert", "acDelete"})
      if (QAction *a = Action(QString::fromLatin1(name)))
        a->setVisible(false);
    xqcMain->OnNewRecord = [](TZqClientDataSet &) { zqAbort(); };
    xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  }
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { beforePost(ds); };
}

const QList<TfrZunCuCodici::Tabella> &TfrZunCuCodici::Tabelle() {
  static const QList<Tabella> tabelle = {
      {"TfrZunCuCutc",
       "Compensi NoiPA",
       "QRY_CU_CUTC_TAB",
       "TCUTC_TIPICOMPENSOCU",
       {{"SCUTCCODICE", "Codice", 10, true},
        {"SCUTCDESCRIZIONE", "Descrizione", 50, true},
        {"LCUTCQUANTITA", "A quantità", 8, true}},
       "SCUTCCODICE",
       "QRY_CU_CUTC_CODICE_USATO",
       ""},
      {"TfrZunCuCuts",
       "Sottocompensi NoiPA",
       "QRY_CU_CUTS_TAB",
       "TCUTS_SOTTOCOMPENSICU",
       {{"SCUTSCODICE", "Codice", 10, true},
        {"SCUTSDESCRIZIONE", "Descrizione", 50, true},
        {"SCUTCCODICE", "Compenso", 10, true},
        {"SCUTCDESCRIZIONE", "Descrizione compenso", 40, false}},
       "SCUTSCODICE",
       "QRY_CU_CUTS_CODICE_USATO",
       "SCUTCCODICE"},
      {"TfrZunCuQar",
       "Codici NoiPA qualifiche",
       "QRY_CU_QAR_TAB",
       "",
       {{"SQARSDESC", "Qualifica", 30, false},
        {"SQARLDESC", "Descrizione", 50, false},
        {"SQARNOIPATEMP", "Codice NoiPA", 12, true}},
       "SQARNOIPATEMP",
       "", // several qualifications of the school may be one NoiPA qualification
       ""},
      {"TfrZunCuComr",
       "Codici NoiPA voci",
       "QRY_CU_COMR_TAB",
       "",
       {{"SCOSSDESC", "Famiglia", 20, false},
        {"SCOMRSDESC", "Voce", 30, false},
        {"SCOMRCODNOIPA", "Codice assegno", 12, true},
        {"SCUTCCODICE", "Compenso", 10, true},
        {"SCUTSCODICE", "Sottocompenso", 10, true},
        {"SCUTSDESCRIZIONE", "Descrizione sottocompenso", 40, false}},
       "SCOMRCODNOIPA",
       "QRY_CU_COMR_CODICE_USATO",
       "",
       true},
  };
  return tabelle;
}

void TfrZunCuCodici::Register() {
  for (const Tabella &t : Tabelle())
    zqRegisterClass(QString::fromLatin1(t.classe), [t](QWidget *parent) { return new TfrZunCuCodici(t, parent); });
}

QString TfrZunCuCodici::caption(const char *field) const {
  for (const Colonna &c : m_tabella.colonne)
    if (qstrcmp(c.field, field) == 0)
      return QString::fromUtf8(c.caption);
  return QString::fromLatin1(field);
}

void TfrZunCuCodici::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QString::fromLatin1(m_tabella.query), *xqcMain);
  if (!Generator.isEmpty())
    UseNewIds();
  xqcMain->Open();
  // Every field is written; the key alone finds the row.
  SetProviderFlags(*xqcMain, pfInUpdate);
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  for (const Colonna &c : m_tabella.colonne) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromUtf8(c.caption);
    def.displayWidth = c.width;
    def.readOnly = !c.editable;
  }
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
  grDati->setFocus();
}

void TfrZunCuCodici::CheckCaratteri(const QString &caption, const QString &codice) {
  for (const QChar c : codice)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
      throw EMevWarning(u"Il campo '%1' contiene un carattere che NoiPA non accetta (\"%2\"): il codice si scrive "
                        u"con sole lettere e cifre, senza spazi."_s.arg(caption, c));
}

void TfrZunCuCodici::beforePost(TZqClientDataSet &ds) {
  const QString field = QString::fromLatin1(m_tabella.codice);
  const QString codeCaption = caption(m_tabella.codice);
  const QString codice = ds.FieldByName(field)->AsString().trimmed();
  const QVariant key = ds.Fields(0)->Value();
  // A type or sub-compensation stands for its code: without one it cannot enter a file.
  if (!Generator.isEmpty() && codice.isEmpty())
    throw EMevWarning(u"Valore non impostato: %1"_s.arg(codeCaption));
  CheckCaratteri(codeCaption, codice);
  if (TZqField *byQuantity = ds.FindField(u"LCUTCQUANTITA"_s)) {
    if (byQuantity->IsNull())
      byQuantity->SetAsInteger(0);
    if (byQuantity->AsInteger() != 0 && byQuantity->AsInteger() != 1)
      throw EMevWarning(
          u"Il campo '%1' vale 1 per un compenso a quantità, 0 per uno a importo."_s.arg(caption("LCUTCQUANTITA")));
  }
  // A code cleared is no code at all, never a blank one.
  if (codice.isEmpty())
    ds.FieldByName(field)->Clear();
  else if (ds.FieldByName(field)->AsString() != codice)
    ds.FieldByName(field)->SetAsString(codice);
  QVariant compenso;
  if (*m_tabella.compenso) {
    const QString typeCaption = caption(m_tabella.compenso);
    const QString typed = ds.FieldByName(QString::fromLatin1(m_tabella.compenso))->AsString().trimmed();
    if (typed.isEmpty())
      throw EMevWarning(u"Valore non impostato: %1"_s.arg(typeCaption));
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(u"QRY_CU_CUTC_DA_CODICE"_s, q);
    q.SetParam(u"SCUTCCODICE"_s, typed);
    q.Exec();
    if (!q.Next())
      throw EMevWarning(u"Il campo '%1' indica un compenso (%2) che non è tra i \"Compensi NoiPA\": inserirlo lì "
                        u"prima (pagina \"Tabelle\")."_s.arg(typeCaption, typed));
    compenso = q.Value(0);
    ds.FieldByName(u"ICUTCID"_s)->SetValue(compenso);
    // The description shown beside it is closed to the user, not to the frame.
    TZqField *descrizione = ds.FieldByName(u"SCUTCDESCRIZIONE"_s);
    const bool readOnly = descrizione->Def().readOnly;
    descrizione->Def().readOnly = false;
    descrizione->SetValue(q.Value(1));
    descrizione->Def().readOnly = readOnly;
  }
  if (m_tabella.sottocompenso)
    risolviSottocompenso(ds);
  if (*m_tabella.usato && !codice.isEmpty()) {
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QString::fromLatin1(m_tabella.usato), q);
    q.SetParam(u"CODICE"_s, codice);
    q.SetParam(u"ID"_s, key.isValid() && !key.isNull() ? key.toLongLong() : qint64(-1));
    q.SetParamIfPresent(u"ICUTCID"_s, compenso);
    q.Exec();
    if (q.Next() && q.Value(0).toInt() > 0)
      throw EMevWarning(u"Il valore di \"%1\" (%2) è già presente: ne occorre uno diverso."_s.arg(codeCaption, codice));
  }
}

// An item names its sub-compensation by the two codes NoiPA gives (a
// sub-compensation's code is unique within its compensation only); both
// cleared, the item names none and its rows take one from the search.
void TfrZunCuCodici::risolviSottocompenso(TZqClientDataSet &ds) {
  TZqField *compenso = ds.FieldByName(u"SCUTCCODICE"_s);
  TZqField *sotto = ds.FieldByName(u"SCUTSCODICE"_s);
  const QString codCompenso = compenso->AsString().trimmed();
  const QString codSotto = sotto->AsString().trimmed();
  QVariant id, descrizione;
  if (!codCompenso.isEmpty() || !codSotto.isEmpty()) {
    if (codCompenso.isEmpty())
      throw EMevWarning(u"Valore non impostato: %1"_s.arg(caption("SCUTCCODICE")));
    if (codSotto.isEmpty())
      throw EMevWarning(u"Valore non impostato: %1"_s.arg(caption("SCUTSCODICE")));
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(u"QRY_CU_CUTS_DA_CODICI"_s, q);
    q.SetParam(u"SCUTCCODICE"_s, codCompenso);
    q.SetParam(u"SCUTSCODICE"_s, codSotto);
    q.Exec();
    if (!q.Next())
      throw EMevWarning(
          u"Il campo '%1' indica un sottocompenso (%2 del compenso %3) che non è tra i \"Sottocompensi "
          u"NoiPA\": inserirlo lì prima (pagina \"Tabelle\")."_s.arg(caption("SCUTSCODICE"), codSotto, codCompenso));
    id = q.Value(0);
    descrizione = q.Value(1);
  }
  ds.FieldByName(u"ICUTSID"_s)->SetValue(id);
  // The description shown beside it is closed to the user, not to the frame.
  TZqField *desc = ds.FieldByName(u"SCUTSDESCRIZIONE"_s);
  const bool readOnly = desc->Def().readOnly;
  desc->Def().readOnly = false;
  desc->SetValue(descrizione);
  desc->Def().readOnly = readOnly;
}
