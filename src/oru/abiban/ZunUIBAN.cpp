#include "ZunUIBAN.h"
#include "AbiCBankClass.h"
#include "AbiUIBAN.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QVector>

namespace {

struct Codes {
  QString abi, cab;
};

Codes readCodes(int sprId) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_RBAN_CAB"), q);
  q.SetParam(QStringLiteral("ISPRID"), sprId);
  q.Exec();
  if (!q.Next())
    return {};
  return {q.Value(QStringLiteral("SBANABI")).toString().trimmed(),
          q.Value(QStringLiteral("SSPRCAB")).toString().trimmed()};
}

struct Record {
  int acomId = 0;
  int sprId = 0;
  QString account, name;
};

} // namespace

QString TZunIBAN::GetAbi(int sprId) {
  return readCodes(sprId).abi;
}

QString TZunIBAN::GetCab(int sprId) {
  return readCodes(sprId).cab;
}

QString IBANErrorFileName() {
  return TZunUtil::GetLogDir() + QStringLiteral("IBANError.txt");
}

bool UpdateIBANDipendenti() {
  TZqWait *wait = fmZqWait();
  struct Hider {
    TZqWait *w;
    ~Hider() { w->Hide(); }
  } hider{wait};

  // The bank-paid records of the year, read before any of them is written.
  QVector<Record> records;
  int rows = 0;
  {
    TZqQuery reader;
    TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_SELCOM"), reader);
    reader.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
    reader.Exec();
    while (reader.Next()) {
      ++rows;
      if (!TZunUtil::IsPagamentoBancario(reader.Value(QStringLiteral("IMPGID")).toInt()))
        continue;
      Record r;
      r.acomId = reader.Value(QStringLiteral("IACOMID")).toInt();
      const QVariant spr = reader.Value(QStringLiteral("ISPRID"));
      r.sprId = spr.isNull() ? 0 : spr.toInt();
      r.account = reader.Value(QStringLiteral("SACOMNUMCC")).toString().trimmed();
      r.name = reader.Value(QStringLiteral("SANACOGNOMENOMEIDX")).toString();
      records << r;
    }
  }

  wait->InitProgressBar(int(records.size()));
  wait->Show();

  QStringList errors;
  TZqTransaction tr;
  tr.Start();
  TZqQuery writer;
  TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_UPCOM"), writer);
  // Few branches serve many people: their codes are read once each.
  QHash<int, Codes> codes;
  int k = 0;
  for (const Record &r : records) {
    ++k;
    wait->SetOperazione(QStringLiteral("%1 di %2").arg(k).arg(records.size()));
    if (r.sprId > 0 && !r.account.isEmpty()) {
      try {
        auto it = codes.constFind(r.sprId);
        if (it == codes.constEnd())
          it = codes.insert(r.sprId, readCodes(r.sprId));
        const QString iban = ComposeIBAN(it->abi, it->cab, r.account);
        TCustomBBAN *b = GlobalIBAN->DomesticBBAN();
        writer.SetParam(QStringLiteral("SACOMIBAN"), iban);
        writer.SetParam(QStringLiteral("SACOMCIN"), b->CheckDgt());
        writer.SetParam(QStringLiteral("SACOMCININT"), GlobalIBAN->CheckDigits());
        writer.SetParam(QStringLiteral("SACOMSTATO"), QStringLiteral("IT"));
        writer.SetParam(QStringLiteral("SACOMNUMCC"), b->Account);
        writer.SetParam(QStringLiteral("IACOMID"), r.acomId);
        writer.Exec();
      } catch (const EZqAbort &) {
        throw;
      } catch (const EZqException &) {
        // A refused statement leaves nothing of its own: the record is listed
        // and the others go on.
        errors << r.name;
      }
    } else {
      errors << r.name;
    }
    wait->StepProgressBar(); // a stop rolls back every record written so far
  }
  tr.Commit();

  if (errors.isEmpty()) {
    // A list left by an earlier run would name people whose coordinates are
    // now right.
    QFile::remove(IBANErrorFileName());
    return false;
  }
  QDir().mkpath(TZunUtil::GetLogDir());
  zqMakeFilePrivate(IBANErrorFileName());
  QSaveFile file(IBANErrorFileName());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    throw EZqError(
        QStringLiteral("Impossibile scrivere il file \"%1\".").arg(QDir::toNativeSeparators(file.fileName())));
  for (const QString &name : errors)
    file.write(name.toUtf8() + "\r\n");
  if (!file.commit())
    throw EZqError(
        QStringLiteral("Impossibile scrivere il file \"%1\".").arg(QDir::toNativeSeparators(file.fileName())));
  return true;
}
