#include "zunMConta.h"

#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

using namespace Qt::StringLiterals;

TdmZunConta *dmZunConta = nullptr;

namespace {

// Compensation families of the types.
constexpr int kCoFondamentali = 1;
constexpr int kCoCococo = 2;
// The account of the substitutes' extra hours.
constexpr int kContoOreEccedenti = 3;

// The report row's columns added into each field of the record.
constexpr std::pair<const char *, const char *> kSomme[] = {
    {"NETTO", "NETTO"},      {"IRPEF", "RITENUTE_DIP_ERA"}, {"CONTRIBUTI", "RITENUTE_DIP_PA"},
    {"IRAP", "FIRAPRITAMM"}, {"ONERI", "ONERI_PREV"},       {"TOTSPESA", "SPESA"}};

} // namespace

TdmZunConta::TdmZunConta(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(u"dmZunConta"_s);
  cdsModMConta = new TZqClientDataSet(this);
  cdsModMConta->setObjectName(u"cdsModMConta"_s);
  if (!dmZunConta)
    dmZunConta = this;
}

TdmZunConta::~TdmZunConta() {
  if (dmZunConta == this)
    dmZunConta = nullptr;
}

QString TdmZunConta::GetEmolumento(TZqClientDataSet &row) {
  const int famiglia = row.FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger();
  const int cot = row.FieldByName(u"ICOTID"_s)->AsInteger();
  if (famiglia == kCoFondamentali && cot != kCotAltriEmolumenti)
    return u"Emolumenti personale supplente (escluse ore eccedenti)"_s;
  if (famiglia == kCoCococo)
    return u"Compensi per collaborazioni coordinate e continuative"_s;
  if (famiglia != kCoFondamentali && row.FieldByName(u"ICNTID"_s)->AsInteger() == kContoOreEccedenti)
    return u"Competenze ore eccedenti personale supplente"_s;
  return u"Altri emolumenti"_s;
}

void TdmZunConta::DefineModelloM(TZqClientDataSet &ds) {
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef(u"NUMMESE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"MESE"_s, TZqFieldType::String, 20, true);
  ds.AddFieldDef(u"EMOLUMENTO"_s, TZqFieldType::String, 100, true);
  ds.AddFieldDef(u"NUMDIP"_s, TZqFieldType::Integer);
  for (const auto &[field, column] : kSomme)
    ds.AddFieldDef(QString::fromLatin1(field), TZqFieldType::Float);
  ds.CreateDataSet();
}

void TdmZunConta::TrasferisciModelloM(TZqClientDataSet &rows, TZqQuery &mesi, const QString &fileName, int school) {
  if (!rows.Active() || rows.IsEmpty())
    return;
  const int anno = TmevAnnoFinanziario::IdToAnno(AnnoFinanziarioCorrente->Id());
  TZqQuery q;
  const auto chiave = [&](const QString &name) {
    TZunUtil::LoadSql(name, q, 0, u"EXECUTE"_s);
    q.SetParam(u"ITMOID"_s, kModelloM);
    q.SetParam(u"IDWGID"_s, school);
    q.SetParam(u"ANNO"_s, anno);
  };
  bool giaTrasferito = false;
  if (school > 0) {
    chiave(u"QRY_MODM_CONTA_SEL"_s);
    q.Exec();
    giaTrasferito = q.Next();
    q.Raw().finish();
    if (giaTrasferito &&
        ZqMessageDlg(u"I dati del modello M sono già stati trasferiti (o inseriti) nel programma Contabilità.\r\n"
                     "Annullare i dati precedenti ?"_s,
                     TZqMsgDlgType::Warning, mbYes | mbNo, mbNo) != IDYES)
      return;
  }

  // One record per month and class, in the order the pairs first come.
  TZqClientDataSet &m = *cdsModMConta;
  DefineModelloM(m);
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const int mese = rows.FieldByName(u"IMESID"_s)->AsInteger();
    const QString emolumento = GetEmolumento(rows);
    if (m.Locate(u"NUMMESE;EMOLUMENTO"_s, QVariantList{mese, emolumento})) {
      m.Edit();
    } else {
      m.Append();
      m.FieldByName(u"NUMMESE"_s)->SetAsInteger(mese);
      m.FieldByName(u"MESE"_s)->SetAsString(mesi.Value(u"SMESLDESC"_s).toString());
      m.FieldByName(u"EMOLUMENTO"_s)->SetAsString(emolumento);
      m.FieldByName(u"NUMDIP"_s)->SetAsInteger(0);
      for (const auto &[field, column] : kSomme)
        m.FieldByName(QString::fromLatin1(field))->SetAsFloat(0);
    }
    m.FieldByName(u"NUMDIP"_s)
        ->SetAsInteger(m.FieldByName(u"NUMDIP"_s)->AsInteger() + rows.FieldByName(u"DIPENDENTI"_s)->AsInteger());
    for (const auto &[field, column] : kSomme) {
      TZqField *f = m.FieldByName(QString::fromLatin1(field));
      // Added as exact amounts, then kept in the record's floating-point field.
      f->SetAsCurrency(f->AsCurrency() + rows.FieldByName(QString::fromLatin1(column))->AsCurrency());
    }
    m.Post();
  }
  m.MergeChangeLog();
  const QByteArray packet = m.SaveToBytes();

  // The file first goes under a temporary name: nothing is stored when it
  // cannot be written, and it takes its name only after the commit.
  std::unique_ptr<QSaveFile> file;
  const auto nonScrivibile = [&fileName] {
    return EZqWarning(u"Impossibile scrivere il file \"%1\"."_s.arg(QDir::toNativeSeparators(fileName)));
  };
  if (!fileName.isEmpty()) {
    zqMakeFilePrivate(fileName);
    file = std::make_unique<QSaveFile>(fileName);
    if (!file->open(QIODevice::WriteOnly) || file->write(packet) != packet.size())
      throw nonScrivibile();
  }
  if (school > 0) {
    TZqTransaction tr;
    tr.Start();
    if (giaTrasferito) {
      chiave(u"QRY_MODM_CONTA_DEL"_s);
      q.Exec();
    }
    chiave(u"QRY_MODM_CONTA_INS"_s);
    TMevCds::SaveToBlobParam(q, u"BMORVARIEXML"_s, m);
    q.Exec();
    tr.Commit();
  }
  if (file && !file->commit())
    throw nonScrivibile();
  m.Close();
}
