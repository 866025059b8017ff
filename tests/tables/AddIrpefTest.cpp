// The municipal and regional surcharge rates as the office meets them: the
// delivered file imported at start-up with the rates typed by hand kept, the
// rate of earlier years, the rate typed in the dialog, and the bulk updates of
// the payroll records in one transaction.
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "TestMoney.h"
#include "ZqAttItem.h"
#include "ZqCurrency.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqWait.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFAddComAgg.h"
#include "zunFAddRegAgg.h"
#include "zunFAliAddCom.h"
#include "zunMAddIrpef.h"
#include "zunMAttivazioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace add_irpef_test {

namespace {

struct Riga {
  int anno;
  const char *codice;
  const char *aliquota;
  const char *delibera;
};

void Tabella(TZqClientDataSet &ds, const QList<Riga> &righe) {
  ds.AddFieldDef(QStringLiteral("ANNO"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("CODICE_CATASTALE"), TZqFieldType::String, 20);
  ds.AddFieldDef(QStringLiteral("ALIQUOTA"), TZqFieldType::String, 10);
  ds.AddFieldDef(QStringLiteral("NUMERO_DELIBERA"), TZqFieldType::String, 40);
  ds.CreateDataSet();
  for (const Riga &r : righe) {
    ds.Append();
    ds.FieldByName(QStringLiteral("ANNO"))->SetAsInteger(r.anno);
    ds.FieldByName(QStringLiteral("CODICE_CATASTALE"))->SetAsString(QString::fromLatin1(r.codice));
    ds.FieldByName(QStringLiteral("ALIQUOTA"))->SetAsString(QString::fromLatin1(r.aliquota));
    ds.FieldByName(QStringLiteral("NUMERO_DELIBERA"))->SetAsString(QString::fromLatin1(r.delibera));
    ds.Post();
  }
  ds.MergeChangeLog();
}

// Rows of a table as "anno|codice|aliquota|delibera", sorted.
QStringList Righe(TZqClientDataSet &ds) {
  QStringList out;
  ds.SetFiltered(false);
  for (ds.First(); !ds.Eof(); ds.Next())
    out << QStringLiteral("%1|%2|%3|%4")
               .arg(ds.FieldByName(QStringLiteral("ANNO"))->AsString(),
                    ds.FieldByName(QStringLiteral("CODICE_CATASTALE"))->AsString(),
                    ds.FieldByName(QStringLiteral("ALIQUOTA"))->AsString(),
                    ds.FieldByName(QStringLiteral("NUMERO_DELIBERA"))->AsString());
  out.sort();
  return out;
}

class AddIrpefTest : public ZunStartedTest {
protected:
  // The stored table as archive row 11003 with its release.
  void Archivia(const QList<Riga> &righe, int release) {
    TZqClientDataSet ds;
    Tabella(ds, righe);
    TZqQuery q;
    TZunUtil::SaveCdsToDb(ds, q, release, TdmZunAddIrpef::ArchivioId);
    // The module reads it again.
    ricarica();
  }
  void ricarica() { dmZunAddIrpef->CloseAddizionaliComunali(); }
  void File(const QList<Riga> &righe) {
    TZqClientDataSet ds;
    Tabella(ds, righe);
    ds.SaveToFile(FileName());
  }
  QString FileName() const { return QDir(Etc()).filePath(QStringLiteral("AddizionaliComunali.Cds")); }
  // The regional surcharge of a person of the region in the year's first table.
  static Currency Regionale(int anfId, int repaId, const char *taxable) {
    TZqClientDataSet person;
    person.AddFieldDef(QStringLiteral("IANFID"), TZqFieldType::Integer);
    person.AddFieldDef(QStringLiteral("IREPAID"), TZqFieldType::Integer);
    person.AddFieldDef(QStringLiteral("IACOMTABIRPEFREG"), TZqFieldType::Integer);
    person.CreateDataSet();
    person.Append();
    person.Fields(0)->SetAsInteger(anfId);
    person.Fields(1)->SetAsInteger(repaId);
    person.Fields(2)->SetAsInteger(1);
    person.Post();
    TZqClientDataSet regional;
    double rate = 0;
    return TMevCalcola::CalcAddizionaleRegionale(person, regional, rate, paveno::test::Money(taxable));
  }
  QStringList Archiviate() {
    TZqClientDataSet ds;
    TZqQuery q;
    TZunUtil::LoadCdsFromDb(ds, q, false, TdmZunAddIrpef::ArchivioId);
    return Righe(ds);
  }
  int ReleaseArchiviata() {
    return Scalar(QStringLiteral("SELECT IYXARRELEASE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11003")).toInt();
  }
  double AliquotaCom(int acomId) {
    return Scalar(QStringLiteral("SELECT FACOMADDIRPEFCOM FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(acomId))
        .toDouble();
  }
  // Payroll records of 2025 whose person lives in the municipality.
  QList<int> Residenti(const QString &codice) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT ACOM.IACOMID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON "
                            "ANAPER.IANAPERID = ACOM.IANAPERID JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = ANAPER.IANAID "
                            "AND ABT.ILOCID = 2 JOIN TSRPC SRPC ON SRPC.ISRPCID = ABT.ISRPCID WHERE ACOM.IANFID = 56 "
                            "AND SRPC.SSRPCCODCATA = :C ORDER BY ACOM.IACOMID"));
    q.SetParam(QStringLiteral("C"), codice);
    q.Exec();
    QList<int> out;
    while (q.Next())
      out << q.Value(0).toInt();
    return out;
  }
};

} // namespace

TEST(AddIrpefAliquota, RateTextReadWithCommaUnderAnyLocale) {
  const QLocale before;
  for (const QLocale &l : {QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates),
                           QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(l);
    const struct {
      const char *text;
      double rate;
      bool number;
    } cases[] = {{"0,8", 0.8, true},  {"0.8", 0.8, true}, {" 0,45 ", 0.45, true}, {"0", 0.0, true},
                 {"abc", 0.0, false}, {"", 0.0, false},   {"0,8%", 0.0, false},   {"1.000,5", 0.0, false}};
    for (const auto &c : cases) {
      double r = -1;
      EXPECT_EQ(TdmZunAddIrpef::IsAliquota(QString::fromLatin1(c.text), &r), c.number) << c.text;
      EXPECT_DOUBLE_EQ(TdmZunAddIrpef::StrToAliquota(QString::fromLatin1(c.text)), c.rate) << c.text;
    }
    EXPECT_EQ(TdmZunAddIrpef::AliquotaToStr(0.8), QStringLiteral("0,8"));
    EXPECT_EQ(TdmZunAddIrpef::AliquotaToStr(0.45), QStringLiteral("0,45"));
    EXPECT_EQ(TdmZunAddIrpef::AliquotaToStr(0), QStringLiteral("0"));
  }
  QLocale::setDefault(before);
}

// Release 7 stored, file of version 8 delivered: the start imports it, keeps
// the rates typed by hand the file does not replace, stores release 8, removes
// the file and has the office update the payroll records; the next start with
// the same version imports nothing.
TEST_F(AddIrpefTest, NewerFileImportedAtStartUpKeepsManualRates) {
  Archivia({{2024, "A944", "0,7", "MANUALE"},
            {2025, "F257", "0,6", "MANUALE"},
            {2023, "H199", "0,5", "12/2023"},
            {0, "VERSIONE", "", "7"}},
           7);
  File({{2025, "A944", "0,8", "D.C. 2025"}, {2025, "F257", "0,75", "D.C. 2025"}, {0, "VERSIONE", "", "8"}});
  TZqMessageScript script;
  script.Answer(IDOK);
  bool clicked = false;
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunAddComAgg *>(w);
    ASSERT_NE(dlg, nullptr);
    // Records that already have a rate are left alone unless asked.
    dlg->SoloNonImpostate()->setChecked(false);
    dlg->AggiornaButton()->click();
    clicked = true;
    EXPECT_EQ(dlg->Contatore()->text().toInt(),
              Residenti(QStringLiteral("A944")).size() + Residenti(QStringLiteral("F257")).size());
    dlg->reject();
  });
  dmzunAttivazioni->RunAggiornamenti(2025);
  ASSERT_TRUE(clicked);
  EXPECT_FALSE(QFile::exists(FileName()));
  EXPECT_EQ(ReleaseArchiviata(), 8);
  EXPECT_EQ(Archiviate(), (QStringList{"0|VERSIONE||8", "2024|A944|0,7|MANUALE", "2025|A944|0,8|D.C. 2025",
                                       "2025|F257|0,75|D.C. 2025"}));
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")});
  const QList<int> bologna = Residenti(QStringLiteral("A944"));
  ASSERT_FALSE(bologna.isEmpty());
  for (int id : bologna)
    EXPECT_DOUBLE_EQ(AliquotaCom(id), 0.8) << id;
  // A municipal surcharge at 0,8 % on 28.345,67 of taxable: 226,76536 -> 226,77.
  EXPECT_EQ(TMevCalcola::CalcPercentuale(2, AliquotaCom(bologna.first()), paveno::test::Money("28345.67")),
            paveno::test::Money("226.77"));

  // The same version again: not imported, the file removed all the same.
  File({{2025, "A944", "0,1", "altro"}, {0, "VERSIONE", "", "8"}});
  ricarica();
  TZqMessageScript none;
  const int modals = paveno::test::ModalAnswered();
  EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
  EXPECT_EQ(paveno::test::ModalAnswered(), modals);
  EXPECT_FALSE(QFile::exists(FileName()));
  EXPECT_EQ(ReleaseArchiviata(), 8);
  EXPECT_TRUE(Archiviate().contains(QStringLiteral("2025|A944|0,8|D.C. 2025")));
  EXPECT_TRUE(none.Asked().isEmpty());
}

// The window the start opens after an import is driven by keys: Return on
// the first check box updates the records (the default button), Escape
// closes the window.
TEST_F(AddIrpefTest, TheUpdateWindowOfTheStartAnswersReturnAndEscape) {
  Archivia({{2024, "A944", "0,7", "MANUALE"}, {0, "VERSIONE", "", "7"}}, 7);
  File({{2025, "A944", "0,8", "D.C. 2025"}, {0, "VERSIONE", "", "8"}});
  TZqMessageScript script;
  script.Answer(IDOK);
  bool shown = false, closed = false;
  QString counted;
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunAddComAgg *>(w);
    ASSERT_NE(dlg, nullptr);
    shown = true;
    dlg->SoloNonImpostate()->setChecked(false);
    QTest::keyClick(dlg->SoloNonImpostate(), Qt::Key_Return);
    counted = dlg->Contatore()->text();
    QTest::keyClick(dlg->SoloNonImpostate(), Qt::Key_Escape);
    closed = !dlg->isVisible();
    if (!closed)
      dlg->reject();
  });
  dmzunAttivazioni->RunAggiornamenti(2025);
  ASSERT_TRUE(shown);
  EXPECT_EQ(counted.toInt(), Residenti(QStringLiteral("A944")).size());
  EXPECT_GT(counted.toInt(), 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")});
}

// The merge finds every rate typed by hand, however the stored table is seen
// (the rate dialog leaves it filtered on one municipality): a manual rate
// survives unless the file rates the same year and municipality, "manuale" in
// other letters is not one, and both tables are left as they were seen.
TEST_F(AddIrpefTest, MergeFindsManualRatesWhateverTheFilters) {
  Archivia({{2024, "A944", "0,7", "MANUALE"},
            {2025, "F257", "0,6", "MANUALE"},
            {2025, "H199", "0,5", "manuale"},
            {2023, "L219", "0,4", "MANUALE"},
            {0, "E289", "0,3", "MANUALE"},
            {0, "VERSIONE", "", "7"}},
           7);
  ASSERT_TRUE(dmZunAddIrpef->OpenAddizionaliComunali());
  TZqClientDataSet *tab = dmZunAddIrpef->Tabella();
  tab->SetFilter(QStringLiteral("codice_catastale='h199'"));
  tab->SetFilterOptions(TZqClientDataSet::foCaseInsensitive);
  tab->SetFiltered(true);
  TZqClientDataSet work;
  Tabella(work, {{2025, "F257", "0,75", "D.C."}, {2023, "L219", "0,45", "D.C."}, {0, "VERSIONE", "", "8"}});
  work.SetFilter(QStringLiteral("ANNO = 2025"));
  dmZunAddIrpef->MergeAddizionaliComunali(work);
  EXPECT_FALSE(work.Filtered());
  EXPECT_EQ(work.Filter(), QStringLiteral("ANNO = 2025"));
  EXPECT_EQ(work.State(), TZqDataSetState::Browse);
  EXPECT_EQ(Righe(work), (QStringList{"0|E289|0,3|MANUALE", "0|VERSIONE||8", "2023|L219|0,45|D.C.",
                                      "2024|A944|0,7|MANUALE", "2025|F257|0,75|D.C."}));
  EXPECT_TRUE(tab->Filtered());
  EXPECT_EQ(tab->FilterOptions(), int(TZqClientDataSet::foCaseInsensitive));
  EXPECT_EQ(tab->RecordCount(), 1);
  EXPECT_EQ(tab->FieldByName(QStringLiteral("CODICE_CATASTALE"))->AsString(), QStringLiteral("H199"));
}

// A stored table that cannot be read stops the start-up import before it
// replaces anything: said once, the delivered file kept for the next start.
TEST_F(AddIrpefTest, UnreadableStoredTableKeepsTheDeliveredFile) {
  Archivia({{2025, "A944", "0,8", "D.C."}, {0, "VERSIONE", "", "7"}}, 7);
  Exec(QStringLiteral("UPDATE TYXAR_XMLARCHIVIO SET BYXARXMLFILE = X'0102030405' WHERE IYXARID = 11003"));
  ricarica();
  File({{2025, "A944", "0,1", "x"}, {0, "VERSIONE", "", "9"}});
  TZqMessageScript script;
  script.Answer(IDOK);
  EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(
      QStringLiteral("La tabella delle aliquote comunali archiviata non è leggibile")))
      << script.Asked().first().toStdString();
  EXPECT_TRUE(QFile::exists(FileName()));
  EXPECT_EQ(ReleaseArchiviata(), 7);
  EXPECT_FALSE(dmZunAddIrpef->IsLoaded());
}

// A file that is not a rate table, or is cut short, is reported by name; the
// table and the file stay for the next start. No version row: never imported.
TEST_F(AddIrpefTest, BadFileKeptAndReported) {
  Archivia({{2025, "A944", "0,8", "D.C."}, {0, "VERSIONE", "", "7"}}, 7);
  File({{2025, "A944", "0,1", "x"}, {0, "VERSIONE", "", "9"}});
  QFile f(FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const QByteArray whole = f.readAll();
  f.resize(whole.size() / 2);
  f.close();
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("AddizionaliComunali.Cds")))
        << script.Asked().first().toStdString();
  }
  EXPECT_TRUE(QFile::exists(FileName()));
  EXPECT_EQ(ReleaseArchiviata(), 7);
  EXPECT_EQ(Archiviate(), (QStringList{"0|VERSIONE||7", "2025|A944|0,8|D.C."}));

  // A packet of something else.
  TZqClientDataSet other;
  other.AddFieldDef(QStringLiteral("X"), TZqFieldType::Integer);
  other.CreateDataSet();
  other.SaveToFile(FileName());
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("manca il campo ANNO")))
        << script.Asked().first().toStdString();
  }
  EXPECT_TRUE(QFile::exists(FileName()));

  // A newer file with a rate that is not a number: refused whole, never read as 0.
  File({{2025, "A944", "0,1", "x"}, {2025, "F205", "0,8x", "x"}, {0, "VERSIONE", "", "9"}});
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("riga 2 (F205, anno 2025)")))
        << script.Asked().first().toStdString();
  }
  EXPECT_TRUE(QFile::exists(FileName()));
  EXPECT_EQ(ReleaseArchiviata(), 7);
  EXPECT_EQ(Archiviate(), (QStringList{"0|VERSIONE||7", "2025|A944|0,8|D.C."}));

  // No version row: version 0, not newer; removed.
  File({{2025, "A944", "0,1", "x"}});
  TZqMessageScript script;
  EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
  EXPECT_FALSE(QFile::exists(FileName()));
  EXPECT_EQ(Archiviate(), (QStringList{"0|VERSIONE||7", "2025|A944|0,8|D.C."}));
}

// The rate of the year, or of the nearest earlier year down to 2006 when asked;
// before 2006 no year is searched.
TEST_F(AddIrpefTest, EarlierYearsFallback) {
  Archivia({{2019, "Z999", "0,4", "a"}, {2021, "Z999", "0,6", "b"}, {2003, "Y999", "0,2", "c"}}, 1);
  const struct {
    const char *codice;
    int anno;
    bool precedenti;
    bool found;
    double rate;
  } cases[] = {
      {"Z999", 2023, true, true, 0.6},   {"Z999", 2020, true, true, 0.4},  {"Z999", 2021, false, true, 0.6},
      {"Z999", 2023, false, false, 0.0}, {"Z999", 2018, true, false, 0.0}, {"Y999", 2025, true, false, 0.0},
      {"Y999", 2005, true, true, 0.0},   {"W999", 2025, true, false, 0.0},
  };
  for (const auto &c : cases) {
    dmZunAddIrpef->SetAnniPrecedenti(c.precedenti);
    double rate = -1;
    EXPECT_EQ(dmZunAddIrpef->CercaAliquota(QString::fromLatin1(c.codice), c.anno, rate), c.found)
        << c.codice << " " << c.anno;
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.codice << " " << c.anno;
  }
}

// A look-up reads a municipality's rows wherever they stand in the table and
// whatever filter the office left on it (the rate dialog filters it on one
// municipality), and leaves that filter as it was.
TEST_F(AddIrpefTest, ALookUpSeesTheWholeTableWhateverItsFilter) {
  Archivia({{2019, "Z999", "0,4", "a"}, {2003, "Y999", "0,2", "c"}, {2021, "Z999", "0,6", "b"}}, 1);
  ASSERT_TRUE(dmZunAddIrpef->OpenAddizionaliComunali());
  TZqClientDataSet *tab = dmZunAddIrpef->Tabella();
  tab->SetFilter(QStringLiteral("CODICE_CATASTALE = 'Y999'"));
  tab->SetFiltered(true);
  dmZunAddIrpef->SetAnniPrecedenti(true);
  double rate = -1;
  EXPECT_TRUE(dmZunAddIrpef->CercaAliquota(QStringLiteral("Z999"), 2023, rate));
  EXPECT_DOUBLE_EQ(rate, 0.6);
  EXPECT_TRUE(dmZunAddIrpef->CercaAliquota(QStringLiteral("Z999"), 2020, rate));
  EXPECT_DOUBLE_EQ(rate, 0.4);
  EXPECT_TRUE(tab->Filtered());
  ASSERT_EQ(tab->RecordCount(), 1);
  EXPECT_EQ(tab->FieldByName(QStringLiteral("CODICE_CATASTALE"))->AsString(), QStringLiteral("Y999"));
}

// Without any stored table the look-up says so instead of failing.
TEST_F(AddIrpefTest, NoTableSaysSo) {
  Exec(QStringLiteral("DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11003"));
  ricarica();
  double rate = 0;
  try {
    dmZunAddIrpef->CercaAliquota(QStringLiteral("A944"), 2025, rate);
    FAIL();
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Tabella delle aliquote comunali non disponibile"));
  }
  EXPECT_THROW(dmZunAddIrpef->AggiornaAddizionaliComunali(), EMevWarning);
}

// A rate typed for a municipality that has only an earlier year's rate: the
// earlier rate is proposed in a new manual row of the year; what is typed is
// checked, stored as "MANUALE", and the whole table saved whatever the filter.
TEST_F(AddIrpefTest, ManualRateTypedInTheDialog) {
  Archivia({{2023, "A944", "0,7", "D.C. 2023"}, {2025, "H199", "0,8", "D.C."}, {0, "VERSIONE", "", "3"}}, 3);
  const int ana = Scalar(QStringLiteral("SELECT FIRST 1 ABT.IANAID FROM TABT_INDIRIZZI ABT JOIN TSRPC SRPC ON "
                                        "SRPC.ISRPCID = ABT.ISRPCID WHERE ABT.ILOCID = 2 AND SRPC.SSRPCCODCATA = "
                                        "'A944' ORDER BY ABT.IANAID"))
                      .toInt();
  ASSERT_GT(ana, 0);
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  QString stato, proposta, titolo;
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunAliAddCom *>(w);
    ASSERT_NE(dlg, nullptr);
    titolo = dlg->windowTitle();
    stato = dlg->Stato()->text();
    proposta = dlg->Edit()->text();
    // Not a number, then out of range: refused, the dialog stays.
    dlg->Edit()->setText(QStringLiteral("otto"));
    dlg->OkButton()->click();
    EXPECT_TRUE(dlg->isVisible());
    dlg->Edit()->setText(QStringLiteral("120"));
    dlg->OkButton()->click();
    EXPECT_TRUE(dlg->isVisible());
    dlg->Edit()->setText(QStringLiteral("0,75"));
    dlg->OkButton()->click();
  });
  double rate = 0;
  EXPECT_TRUE(dmZunAddIrpef->GetAliquotaDipendente(ana, rate));
  EXPECT_DOUBLE_EQ(rate, 0.75);
  EXPECT_EQ(titolo, QStringLiteral("Bologna (BO) - A944"));
  EXPECT_EQ(stato, QStringLiteral("INSERITA MANUALMENTE - MODIFICABILE"));
  EXPECT_EQ(proposta, QStringLiteral("0,7"));
  EXPECT_EQ(script.Asked().size(), 2);
  EXPECT_EQ(Archiviate(),
            (QStringList{"0|VERSIONE||3", "2023|A944|0,7|D.C. 2023", "2025|A944|0,75|MANUALE", "2025|H199|0,8|D.C."}));
  EXPECT_EQ(ReleaseArchiviata(), 3);

  // A rate set by the table: shown, not editable; confirmed it gives that rate.
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunAliAddCom *>(w);
    ASSERT_NE(dlg, nullptr);
    stato = dlg->Stato()->text();
    EXPECT_TRUE(dlg->Edit()->isReadOnly());
    dlg->OkButton()->click();
  });
  TZqClientDataSet ravenna;
  ravenna.AddFieldDef(QStringLiteral("SSRPCCODCATA"), TZqFieldType::String, 4);
  ravenna.CreateDataSet();
  ravenna.Append();
  ravenna.FieldByName(QStringLiteral("SSRPCCODCATA"))->SetAsString(QStringLiteral("H199"));
  ravenna.Post();
  EXPECT_TRUE(dmZunAddIrpef->GetAliquotaComune(ravenna, rate, true));
  EXPECT_EQ(stato, QStringLiteral("IMPOSTATA IN AUTOMATICO - NON MODIFICABILE"));
  EXPECT_DOUBLE_EQ(rate, 0.8);

  // No residence: cannot be confirmed.
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunAliAddCom *>(w);
    ASSERT_NE(dlg, nullptr);
    stato = dlg->Stato()->text();
    EXPECT_FALSE(dlg->OkButton()->isEnabled());
    dlg->reject();
  });
  EXPECT_FALSE(dmZunAddIrpef->GetAliquotaDipendente(99999999, rate));
  EXPECT_EQ(stato, QStringLiteral("COMUNE DI RESIDENZA NON IMPOSTATO"));

  // Saved while seen through a filter: every row is stored.
  TZqClientDataSet *tab = dmZunAddIrpef->Tabella();
  ASSERT_NE(tab, nullptr);
  tab->SetFilter(QStringLiteral("CODICE_CATASTALE='H199'"));
  tab->SetFiltered(true);
  dmZunAddIrpef->SaveAddizionaliComunali(0);
  tab->SetFiltered(false);
  EXPECT_EQ(Archiviate().size(), 4);
}

// A typed rate the archive refuses to store is not left in the table in use:
// the next look-up still finds no rate for the town.
TEST_F(AddIrpefTest, ATypedRateNotStoredIsNotUsed) {
  Archivia({{2025, "H199", "0,8", "D.C."}, {0, "VERSIONE", "", "3"}}, 3);
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA 'Archivio non scrivibile'"));
  Exec(QStringLiteral("CREATE TRIGGER T_PROVA FOR TYXAR_XMLARCHIVIO BEFORE UPDATE AS BEGIN "
                      "IF (NEW.IYXARID = 11003) THEN EXCEPTION E_PROVA; END"));
  TZqClientDataSet bologna;
  bologna.AddFieldDef(QStringLiteral("SSRPCCODCATA"), TZqFieldType::String, 4);
  bologna.CreateDataSet();
  bologna.Append();
  bologna.FieldByName(QStringLiteral("SSRPCCODCATA"))->SetAsString(QStringLiteral("A944"));
  bologna.Post();
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunAliAddCom *>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Edit()->setText(QStringLiteral("0,75"));
    dlg->OkButton()->click();
  });
  double rate = 0;
  EXPECT_ANY_THROW(dmZunAddIrpef->GetAliquotaComune(bologna, rate, true));
  EXPECT_FALSE(dmZunAddIrpef->GetAliquotaComune(bologna, rate, false));
  EXPECT_DOUBLE_EQ(rate, 0.0);
  EXPECT_EQ(Archiviate(), (QStringList{"0|VERSIONE||3", "2025|H199|0,8|D.C."}));
}

// The bulk municipal update: one transaction; a failure on the third record or
// a stop leaves every record as it was; "only unset" leaves set rates alone.
TEST_F(AddIrpefTest, BulkMunicipalUpdateIsAllOrNothing) {
  Archivia({{2025, "A944", "0,8", "a"}, {2025, "E289", "0,5", "b"}, {2024, "F257", "0,3", "c"}}, 1);
  const QList<int> bologna = Residenti(QStringLiteral("A944"));
  ASSERT_GE(bologna.size(), 3);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.1 WHERE IACOMID = %1").arg(bologna.first()));
  dmZunAddIrpef->SetAnniPrecedenti(true);
  dmZunAddIrpef->SetSoloNonImpostate(false);

  // Failure injected on the third written record.
  int calls = 0;
  dmZunAddIrpef->SetOnAggiorna(
      [&](TdmZunAddIrpef *) {
        if (++calls == 3)
          throw EMevWarning(QStringLiteral("guasto"));
      },
      nullptr);
  EXPECT_THROW(dmZunAddIrpef->AggiornaAddizionaliComunali(), EMevWarning);
  EXPECT_EQ(calls, 3);
  EXPECT_DOUBLE_EQ(AliquotaCom(bologna.first()), 0.1);
  EXPECT_DOUBLE_EQ(AliquotaCom(bologna.at(1)), 0.0);

  // Stop pressed during the run.
  calls = 0;
  dmZunAddIrpef->SetOnAggiorna(
      [&](TdmZunAddIrpef *) {
        if (++calls == 2)
          fmZqWait()->RequestStop();
      },
      nullptr);
  EXPECT_ANY_THROW(dmZunAddIrpef->AggiornaAddizionaliComunali());
  EXPECT_DOUBLE_EQ(AliquotaCom(bologna.first()), 0.1);
  EXPECT_DOUBLE_EQ(AliquotaCom(bologna.at(1)), 0.0);
  fmZqWait()->InitProgressBar(0);

  // Only unset rates, earlier years allowed: Modena takes 2024's rate.
  dmZunAddIrpef->SetOnAggiorna(nullptr, nullptr);
  dmZunAddIrpef->SetSoloNonImpostate(true);
  const int written = dmZunAddIrpef->AggiornaAddizionaliComunali();
  EXPECT_DOUBLE_EQ(AliquotaCom(bologna.first()), 0.1);
  for (int id : bologna.mid(1))
    EXPECT_DOUBLE_EQ(AliquotaCom(id), 0.8);
  for (int id : Residenti(QStringLiteral("E289")))
    EXPECT_DOUBLE_EQ(AliquotaCom(id), 0.5);
  for (int id : Residenti(QStringLiteral("F257")))
    EXPECT_DOUBLE_EQ(AliquotaCom(id), 0.3);
  EXPECT_EQ(written,
            bologna.size() - 1 + Residenti(QStringLiteral("E289")).size() + Residenti(QStringLiteral("F257")).size());
}

// The regional update is all or nothing too: a failure on the third record or
// a stop leaves every record's rate as it was.
TEST_F(AddIrpefTest, BulkRegionalUpdateIsAllOrNothing) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFREG = 0.5 WHERE IANFID = 56"));
  const QString distinct = QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND "
                                          "(FACOMADDIRPEFREG IS NULL OR FACOMADDIRPEFREG <> 0.5)");
  ASSERT_GE(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND IREPAID = 6")).toInt(), 3);
  int calls = 0;
  dmZunAddIrpef->SetOnAggiorna(
      [&](TdmZunAddIrpef *) {
        if (++calls == 3)
          throw EMevWarning(QStringLiteral("guasto"));
      },
      nullptr);
  EXPECT_THROW(dmZunAddIrpef->AggiornaAddizionaliRegionali(0), EMevWarning);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Scalar(distinct).toInt(), 0);

  calls = 0;
  dmZunAddIrpef->SetOnAggiorna(
      [&](TdmZunAddIrpef *) {
        if (++calls == 2)
          fmZqWait()->RequestStop();
      },
      nullptr);
  EXPECT_ANY_THROW(dmZunAddIrpef->AggiornaAddizionaliRegionali(0));
  EXPECT_EQ(Scalar(distinct).toInt(), 0);
  fmZqWait()->InitProgressBar(0);
  dmZunAddIrpef->SetOnAggiorna(nullptr, nullptr);

  // Run whole, Emilia-Romagna's first bracket of 2025 is written.
  EXPECT_GT(dmZunAddIrpef->AggiornaAddizionaliRegionali(0), 0);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT FIRST 1 FACOMADDIRPEFREG FROM TACOM_COMPENSI WHERE IANFID = 56 "
                                         "AND IREPAID = 6 AND COALESCE(IACOMTABIRPEFREG, 1) = 1"))
                       .toDouble(),
                   1.33);
}

// The regional update: the first bracket of the record's region and table, for
// every legal position or only the chosen one.
TEST_F(AddIrpefTest, BulkRegionalUpdateByLegalPosition) {
  // The test's own brackets of the region, in place of the seeded ones.
  Exec(QStringLiteral("DELETE FROM TADRE_ADDREGIONI WHERE IREPAID = 6"));
  Exec(QStringLiteral("INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, "
                      "FADRESCAGLIONEA1, FADREALIQUOTA1, FADREALIQUOTA2) VALUES (1000000, 56, 6, 1, 0, 15000, 1.33, "
                      "1.5)"));
  Exec(QStringLiteral("INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, "
                      "FADRESCAGLIONEA1, FADREALIQUOTA1, FADREALIQUOTA2) VALUES (1000001, 56, 6, 2, 15000, 28000, "
                      "1.93, 2.0)"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMTABIRPEFREG = 2 WHERE IACOMID = 1000002"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 8 WHERE IACOMID IN (1000003, 1000004)"));
  const int pos8 =
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND IREPAID = 6 AND ITNOID = 8"))
          .toInt();
  ASSERT_LT(pos8, Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56")).toInt());
  const int all =
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND IREPAID = 6")).toInt();

  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  TfmZunAddRegAgg dlg;
  dlg.show();
  EXPECT_EQ(dlg.Posizioni()->itemText(0), QStringLiteral("(Tutte)"));
  EXPECT_EQ(dlg.PosizioneScelta(), 8);
  dlg.Aggiorna();
  EXPECT_EQ(dlg.Contatore()->text().toInt(), pos8);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE FACOMADDIRPEFREG IS NOT NULL")).toInt(),
            pos8);
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FACOMADDIRPEFREG FROM TACOM_COMPENSI WHERE IACOMID = 1000003")).toDouble(), 1.33);

  dlg.Posizioni()->setCurrentIndex(0);
  dlg.Aggiorna();
  EXPECT_EQ(dlg.Contatore()->text().toInt(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56")).toInt());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE FACOMADDIRPEFREG IS NOT NULL")).toInt(),
            all);
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FACOMADDIRPEFREG FROM TACOM_COMPENSI WHERE IACOMID = 1000002")).toDouble(), 1.5);
  EXPECT_EQ(script.Asked(), (QStringList{QStringLiteral("Fine operazione"), QStringLiteral("Fine operazione")}));
}

// The file the build delivers: read at start-up into an empty archive, with
// its version; every municipality has the rate of each year of the Finance
// Department's lists (Bologna 0,7 % in 2010, 0,8 % later; Napoli 1 % in 2025,
// above the ordinary 0,8 %), and in 2026, without a resolution yet, Napoli's
// 2025 rate is found with earlier years allowed.
TEST_F(AddIrpefTest, DeliveredFileIsImported) {
  Exec(QStringLiteral("DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11003"));
  ricarica();
  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds"), FileName()));
  TZqMessageScript script;
  EXPECT_TRUE(dmZunAddIrpef->LoadAddizionaliComunali()) << script.Asked().join(QLatin1Char('\n')).toStdString();
  EXPECT_GE(ReleaseArchiviata(), 1);
  dmZunAddIrpef->SetAnniPrecedenti(true);
  const struct {
    const char *codice;
    int anno;
    double rate;
  } cases[] = {{"A944", 2025, 0.8}, {"A944", 2020, 0.8}, {"A944", 2010, 0.7}, {"H199", 2025, 0.8}, {"F205", 2025, 0.8},
               {"H501", 2024, 0.9}, {"D612", 2025, 0.2}, {"F839", 2025, 1.0}, {"F839", 2026, 1.0}};
  for (const auto &c : cases) {
    double rate = 0;
    EXPECT_TRUE(dmZunAddIrpef->CercaAliquota(QString::fromLatin1(c.codice), c.anno, rate)) << c.codice << c.anno;
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.codice << c.anno;
  }
  // Its years stay editable in the stored table (a manual rate of a new year).
  TZqClientDataSet *tab = dmZunAddIrpef->Tabella();
  ASSERT_NE(tab, nullptr);
  tab->Append();
  tab->FieldByName(QStringLiteral("ANNO"))->SetAsInteger(2025);
  tab->FieldByName(QStringLiteral("CODICE_CATASTALE"))->SetAsString(QStringLiteral("E289"));
  tab->FieldByName(QStringLiteral("ALIQUOTA"))->SetAsString(QStringLiteral("0,5"));
  tab->FieldByName(QStringLiteral("NUMERO_DELIBERA"))->SetAsString(QStringLiteral("MANUALE"));
  tab->Post();
  EXPECT_TRUE(script.Asked().isEmpty());
}

// The import and the update of the records that follows it: a start killed
// after the import's commit, before it removed the file or opened the update,
// leaves the archive knowing the update is due; the next start, which finds
// the file not newer, still offers it, and so does every start until the
// update has run.
TEST_F(AddIrpefTest, AnUpdateLeftAfterTheImportIsOfferedUntilDone) {
  Exec(QStringLiteral("DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11003"));
  ricarica();
  ASSERT_FALSE(dmZunAddIrpef->AggiornamentoDovuto());
  const QString delivered = QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds");
  ASSERT_TRUE(QFile::copy(delivered, FileName()));
  TZqMessageScript script;
  ASSERT_TRUE(dmZunAddIrpef->LoadAddizionaliComunali()) << script.Asked().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(dmZunAddIrpef->AggiornamentoDovuto());

  // Killed there: the file is still in its place at the next start.
  ASSERT_TRUE(QFile::copy(delivered, FileName()));
  ricarica();
  EXPECT_FALSE(dmZunAddIrpef->LoadAddizionaliComunali());
  EXPECT_FALSE(QFile::exists(FileName()));
  EXPECT_TRUE(dmZunAddIrpef->AggiornamentoDovuto());
  ricarica();
  EXPECT_TRUE(dmZunAddIrpef->AggiornamentoDovuto()) << "a later start offers it too";

  EXPECT_GT(dmZunAddIrpef->AggiornaAddizionaliComunali(), 0);
  EXPECT_FALSE(dmZunAddIrpef->AggiornamentoDovuto());
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QLatin1Char('\n')).toStdString();
}

// The day each resolution was published, which decides the rate of the next
// year's advance. An archive of release 4 holds a table stored before the
// days were delivered: it tells nothing of them, and the rates read as
// before. The delivered file imported over it brings them, with the rate
// typed by hand kept: Valgoglio (L579) 0,7 % for 2026 published on 5 January
// 2026, its 2025 confirmation and Bologna's on the conventional 20 December
// 2025; Torino's 2026 has no resolution yet (no day, though its 2025 rate
// applies); Bologna's 2026 rate typed by hand tells nothing.
TEST_F(AddIrpefTest, ThePublicationDayOfEachResolution) {
  Archivia({{2025, "A944", "0,8", "354/2016"}, {2026, "A944", "0,9", "MANUALE"}, {0, "VERSIONE", "", "4"}}, 4);
  EXPECT_EQ(dmZunAddIrpef->CercaPubblicazione(QStringLiteral("A944"), 2025), std::nullopt);
  double rate = 0;
  EXPECT_TRUE(dmZunAddIrpef->CercaAliquota(QStringLiteral("A944"), 2025, rate));
  EXPECT_DOUBLE_EQ(rate, 0.8);

  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds"), FileName()));
  TZqMessageScript script;
  ASSERT_TRUE(dmZunAddIrpef->LoadAddizionaliComunali()) << script.Asked().join(QLatin1Char('\n')).toStdString();
  const struct {
    const char *codice;
    int anno;
    std::optional<QDate> day;
  } cases[] = {{"L579", 2026, QDate(2026, 1, 5)},
               {"L579", 2025, QDate(2025, 12, 20)},
               {"A944", 2025, QDate(2025, 12, 20)},
               {"L219", 2026, QDate()},
               {"A944", 2026, std::nullopt}};
  for (const auto &c : cases)
    EXPECT_EQ(dmZunAddIrpef->CercaPubblicazione(QString::fromLatin1(c.codice), c.anno), c.day)
        << c.codice << " " << c.anno;
}

// The seeded brackets of Emilia-Romagna (L.R. 1/2025), progressive: on 40.000
// of taxable in 2025, 15.000 x 1,33 % + 13.000 x 1,93 % + 12.000 x 2,93 % =
// 199,50 + 250,90 + 351,60 = 802,00; in 2026 the third bracket is 2,78 %:
// 199,50 + 250,90 + 333,60 = 784,00. On 60.000 in 2025: 199,50 + 250,90 +
// 22.000 x 2,93 % (644,60) + 10.000 x 3,33 % (333,00) = 1.428,00.
TEST_F(AddIrpefTest, SeededRegionalBracketsOfEmiliaRomagna) {
  const struct {
    int anfId;
    const char *taxable, *expected;
  } cases[] = {{56, "40000", "802.00"}, {57, "40000", "784.00"}, {56, "60000", "1428.00"}, {56, "15000", "199.50"}};
  for (const auto &c : cases)
    EXPECT_EQ(Regionale(c.anfId, 6, c.taxable), paveno::test::Money(c.expected)) << c.anfId << " " << c.taxable;
}

// The single rate of the regions at the base rate: 1,23 % of the whole income,
// 35.000 x 1,23 % = 430,50 in 2024 and 2025.
TEST_F(AddIrpefTest, SeededSingleRateRegions) {
  const struct {
    int anfId, repaId;
    const char *taxable, *expected;
  } cases[] = {{55, 21, "35000", "430.50"},
               {56, 21, "35000", "430.50"},
               {56, 2, "35000", "430.50"},
               {55, 15, "80000", "984.00"},
               {56, 16, "12000", "147.60"}};
  for (const auto &c : cases)
    EXPECT_EQ(Regionale(c.anfId, c.repaId, c.taxable), paveno::test::Money(c.expected))
        << c.anfId << " " << c.repaId << " " << c.taxable;
}

// The seeded regional rows of every shape, worked by hand:
// - one rate on the whole income: Abruzzo 2024, 30.000 x 1,73 % = 519,00;
//   Calabria 2025, 35.000 x 1,73 % = 605,50;
// - a rate on the whole income chosen by its bracket (Friuli Venezia Giulia
//   2024): 12.000 x 0,70 % = 84,00; 15.000 x 0,70 % = 105,00; 20.000 x 1,23 %
//   = 246,00, not 105,00 + 5.000 x 1,23 %;
// - progressive brackets: Abruzzo 2025 on 40.000, 28.000 x 1,67 % = 467,60 +
//   12.000 x 2,87 % = 344,40, 812,00; on 60.000, 467,60 + 22.000 x 2,87 % =
//   631,40 + 10.000 x 3,33 % = 333,00, 1.432,00. Piemonte 2025 on 40.000,
//   15.000 x 1,62 % = 243,00 + 13.000 x 2,13 % = 276,90 + 12.000 x 2,75 % =
//   330,00, 849,90; 2026 on 40.000, 243,00 + 13.000 x 2,68 % = 348,40 +
//   12.000 x 3,31 % = 397,20, 988,60, and on 80.000, 243,00 + 348,40 +
//   22.000 x 3,31 % = 728,20 + 30.000 x 3,33 % = 999,00, 2.318,60. Toscana
//   2024 on 40.000, 15.000 x 1,42 % = 213,00 + 13.000 x 1,43 % = 185,90 +
//   12.000 x 3,32 % = 398,40, 797,30, and 2025 on 20.000, 213,00 + 5.000 x
//   1,43 % = 71,50, 284,50 (the UIL's 797 and 284 euro). Molise 2025 on
//   40.000, 15.000 x 1,73 % = 259,50 + 13.000 x 1,93 % = 250,90 + 12.000 x
//   3,33 % = 399,60, 910,00, and 2024 on 20.000, 259,50 + 5.000 x 1,93 % =
//   96,50, 356,00 (the UIL gives 910 and 356 euro for 2025). Emilia-Romagna
//   2024 on 40.000, 199,50 + 250,90 + 12.000 x 2,03 % = 243,60, 694,00.
//   Abruzzo 2026 on 30.000, 467,60 + 2.000 x 2,87 % = 57,40, 525,00. Toscana 2026 on 60.000, 213,00 +
//   185,90 + 22.000 x 3,32 % = 730,40 + 10.000 x 3,33 % = 333,00, 1.462,30;
// - and a 2026 single rate: Veneto, 35.000 x 1,23 % = 430,50.
TEST_F(AddIrpefTest, SeededRegionalRowsOfEveryShape) {
  const struct {
    int anfId, repaId;
    const char *taxable, *expected;
  } cases[] = {{55, 1, "30000", "519.00"},   {56, 4, "35000", "605.50"},   {55, 7, "12000", "84.00"},
               {55, 7, "15000", "105.00"},   {55, 7, "20000", "246.00"},   {56, 1, "40000", "812.00"},
               {56, 1, "60000", "1432.00"},  {56, 13, "40000", "849.90"},  {57, 13, "40000", "988.60"},
               {57, 13, "80000", "2318.60"}, {55, 17, "40000", "797.30"},  {56, 17, "20000", "284.50"},
               {56, 12, "40000", "910.00"},  {55, 6, "40000", "694.00"},   {55, 12, "20000", "356.00"},
               {57, 1, "30000", "525.00"},   {57, 17, "60000", "1462.30"}, {57, 21, "35000", "430.50"}};
  for (const auto &c : cases)
    EXPECT_EQ(Regionale(c.anfId, c.repaId, c.taxable), paveno::test::Money(c.expected))
        << c.anfId << " " << c.repaId << " " << c.taxable;
}

namespace {

// The year-end municipal surcharge of a demo payroll record whose person lives
// in the municipality of the places registry row `srpc`, as the calculation
// computes it on a yearly taxable.
class AddComunaleCalcolo : public AddIrpefTest {
protected:
  static constexpr int kAcom = 1000000;
  void SetUp() override {
    AddIrpefTest::SetUp();
    Exec(QStringLiteral("DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11003"));
    ricarica();
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds"), FileName()));
    TZqMessageScript script;
    ASSERT_TRUE(dmZunAddIrpef->LoadAddizionaliComunali());
  }
  // The person moves to the municipality; the bulk update writes the record's rate.
  void Residenza(int srpc) {
    Exec(QStringLiteral("UPDATE TABT_INDIRIZZI SET ISRPCID = %1 WHERE ILOCID = 2 AND IANAID = (SELECT ANAPER.IANAID "
                        "FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                        "WHERE ACOM.IACOMID = %2)")
             .arg(srpc)
             .arg(kAcom));
    TZqMessageScript script;
    dmZunAddIrpef->SetAnniPrecedenti(true);
    dmZunAddIrpef->SetSoloNonImpostate(false);
    dmZunAddIrpef->AggiornaAddizionaliComunali();
  }
  std::unique_ptr<TZqClientDataSet> Persona(int anfId = 56) {
    auto person = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_CALC"), q);
    q.SetParam(QStringLiteral("IACOMID"), kAcom);
    q.OpenInto(*person);
    person->First();
    person->Edit();
    person->FieldByName(QStringLiteral("IANFID"))->SetAsInteger(anfId);
    person->Post();
    return person;
  }
  // The surcharge and the rate of the line of a year-end adjustment.
  static std::pair<Currency, double> Calcola(TZqClientDataSet &person, const char *taxable, int code = 8,
                                             bool closing = false) {
    TZqClientDataSet line, variation;
    for (const char *f : {"IRICEZELMOCODE", "ITVCOIDDIP", "LVARRIMPFISSATI", "LRICEAPPLICASEMPRE"})
      line.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
    for (const char *f : {"FVARRALIQUOTADIP", "FVARRALIQUOTAAMM", "FVARRPERCIMPDIP"})
      line.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Float);
    for (const char *f : {"FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP", "FVARRRITAMM"})
      line.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
    line.CreateDataSet();
    line.Append();
    line.FieldByName(QStringLiteral("IRICEZELMOCODE"))->SetAsInteger(code);
    line.FieldByName(QStringLiteral("ITVCOIDDIP"))->SetAsInteger(1);
    line.FieldByName(QStringLiteral("LVARRIMPFISSATI"))->SetAsInteger(0);
    line.FieldByName(QStringLiteral("LRICEAPPLICASEMPRE"))->SetAsInteger(0);
    line.Post();
    variation.AddFieldDef(QStringLiteral("IVARMRIRPID"), TZqFieldType::Integer);
    variation.AddFieldDef(QStringLiteral("LVARMCHIUSURA"), TZqFieldType::Integer);
    variation.CreateDataSet();
    variation.Append();
    // The year-end adjustment, or the closing payment of an ordinary kind,
    // whose taxable holds the year's earlier payments.
    variation.FieldByName(QStringLiteral("IVARMRIRPID"))->SetAsInteger(closing ? 1 : 2);
    variation.FieldByName(QStringLiteral("LVARMCHIUSURA"))->SetAsInteger(closing ? 1 : 0);
    variation.Post();
    line.Edit();
    TMevCalcola::SetAliquotaAddizionale(line, person);
    line.Post();
    const Currency t = paveno::test::Money(taxable);
    TMevCalcola::CalcRitenutaFiscale(line, variation, nullptr, &person, 100.0, t, t);
    return {line.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(),
            line.FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat()};
  }
};

} // namespace

// The 2025 resolutions on the yearly taxable, worked by hand:
// - Torino (D.C.C. 195/2022), exempt up to 11.790, above it brackets on the
//   whole income, 0,8 % up to 15.000 and to 28.000, 1,1 % to 50.000, 1,2 %
//   beyond: on 40.000, 120,00 + 104,00 + 12.000 x 1,1 % = 132,00, 356,00; on
//   60.000, 120,00 + 104,00 + 242,00 + 10.000 x 1,2 % = 120,00, 586,00; on
//   11.790,01, 11.790,01 x 0,8 % = 94,32; on 28.000, 224,00;
// - Milano, 0,8 % exempt up to 23.000: nothing on 20.000 or 23.000, 184,00 on
//   23.000,01 and 240,00 on 30.000;
// - Imola, a single 0,8 % with no exemption: 80,00 on 10.000, 320,00 on 40.000.
TEST_F(AddComunaleCalcolo, BracketsAndExemptionOfTheResolution) {
  const struct {
    int srpc;
    const char *taxable, *expected;
    double rate;
  } cases[] = {{8, "40000", "356.00", 1.1},   {8, "60000", "586.00", 1.2},    {8, "11790", "0", 0},
               {8, "11790.01", "94.32", 0.8}, {8, "28000", "224.00", 0.8},    {7, "20000", "0", 0},
               {7, "23000", "0", 0},          {7, "23000.01", "184.00", 0.8}, {7, "30000", "240.00", 0.8},
               {2, "10000", "80.00", 0.8},    {2, "40000", "320.00", 0.8}};
  int moved = 0;
  for (const auto &c : cases) {
    if (c.srpc != moved)
      Residenza(moved = c.srpc);
    auto person = Persona();
    // The record's single rate, for the readers that know one: the first bracket's.
    EXPECT_DOUBLE_EQ(person->FieldByName(QStringLiteral("FACOMADDIRPEFCOM"))->AsFloat(), 0.8) << c.srpc;
    const auto [tax, rate] = Calcola(*person, c.taxable);
    EXPECT_EQ(tax, paveno::test::Money(c.expected)) << c.srpc << " " << c.taxable;
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.srpc << " " << c.taxable;
  }
}

// The closing payment of the year applies the same rules to the year's
// taxable: Torino 356,00 on 40.000, Milano nothing on 20.000, Imola 320,00 on 40.000.
TEST_F(AddComunaleCalcolo, ClosingOfTheYear) {
  const struct {
    int srpc;
    const char *taxable, *expected;
  } cases[] = {{8, "40000", "356.00"}, {7, "20000", "0"}, {2, "40000", "320.00"}};
  for (const auto &c : cases) {
    Residenza(c.srpc);
    auto person = Persona();
    EXPECT_EQ(Calcola(*person, c.taxable, 8, true).first, paveno::test::Money(c.expected)) << c.srpc;
  }
}

// Torino has no 2026 resolution in the list: its 2025 brackets apply. A rate
// typed by hand for 2026 is the record's single rate: 40.000 x 0,5 % = 200,00.
TEST_F(AddComunaleCalcolo, YearWithoutResolutionAndRateTypedByHand) {
  Residenza(8);
  auto person = Persona(57);
  EXPECT_EQ(Calcola(*person, "40000").first, paveno::test::Money("356.00"));
  TZqClientDataSet *tab = dmZunAddIrpef->Tabella();
  ASSERT_NE(tab, nullptr);
  tab->Append();
  tab->FieldByName(QStringLiteral("ANNO"))->SetAsInteger(2026);
  tab->FieldByName(QStringLiteral("CODICE_CATASTALE"))->SetAsString(QStringLiteral("L219"));
  tab->FieldByName(QStringLiteral("ALIQUOTA"))->SetAsString(QStringLiteral("0,5"));
  tab->FieldByName(QStringLiteral("NUMERO_DELIBERA"))->SetAsString(QStringLiteral("MANUALE"));
  tab->Post();
  dmZunAddIrpef->SaveAddizionaliComunali(0);
  person->Edit();
  person->FieldByName(QStringLiteral("FACOMADDIRPEFCOM"))->SetAsFloat(0.5);
  person->Post();
  EXPECT_EQ(Calcola(*person, "40000").first, paveno::test::Money("200.00"));
}

// Every 2026 row of the regional tables equals the Finance Department's list:
// each bracket's bounds (the lower one stored a cent above the previous upper
// one) and rate, and the kind (progressive, or one rate on the whole income;
// Friuli Venezia Giulia's rates apply to the whole income).
TEST_F(AddIrpefTest, Regional2026RowsEqualTheFinanceDepartmentList) {
  const QHash<QString, int> ids = {{"REGIONE ABRUZZO", 1},
                                   {"REGIONE BASILICATA", 2},
                                   {"PROVINCIA AUTONOMA DI BOLZANO", 3},
                                   {"REGIONE CALABRIA", 4},
                                   {"REGIONE CAMPANIA", 5},
                                   {"REGIONE EMILIA-ROMAGNA", 6},
                                   {"REGIONE FRIULI VENEZIA GIULIA", 7},
                                   {"REGIONE LAZIO", 8},
                                   {"REGIONE LIGURIA", 9},
                                   {"REGIONE LOMBARDIA", 10},
                                   {"REGIONE MARCHE", 11},
                                   {"REGIONE MOLISE", 12},
                                   {"REGIONE PIEMONTE", 13},
                                   {"REGIONE PUGLIA", 14},
                                   {"REGIONE SARDEGNA", 15},
                                   {"REGIONE SICILIA", 16},
                                   {"REGIONE TOSCANA", 17},
                                   {"PROVINCIA AUTONOMA DI TRENTO", 18},
                                   {"REGIONE UMBRIA", 19},
                                   {"REGIONE VALLE D'AOSTA", 20},
                                   {"REGIONE VENETO", 21}};
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/db/addreg/addizionale_regionale_2026.tsv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QMap<int, QStringList> expected;
  QMap<int, int> kinds;
  bool header = true;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).chopped(1);
    if (line.startsWith(QLatin1Char('#')))
      continue;
    if (header) {
      header = false;
      continue;
    }
    const QStringList c = line.split(QLatin1Char('\t'));
    ASSERT_TRUE(ids.contains(c[1])) << c[1].toStdString();
    const int id = ids[c[1]];
    const Currency from = paveno::test::Money(c[6].toLatin1().constData());
    expected[id] << QStringLiteral("%1|%2|%3|%4")
                        .arg(c[5], (from > Currency() ? from + Currency::fromRaw(100) : from).toString(2),
                             paveno::test::Money(c[7].isEmpty() ? "0" : c[7].toLatin1().constData()).toString(2))
                        .arg(c[8].toDouble());
    kinds[id] = c[4] == QStringLiteral("scaglioni") && id != 7 ? 1 : 0;
  }
  ASSERT_EQ(expected.size(), 21);
  // Bolzano's further deduction above 50.000 (0,50 % of the income up to
  // 75.000, at most 125 euro) is held by splitting the last bracket there.
  ASSERT_EQ(expected[3].constLast(), QStringLiteral("3|50000.01|0.00|1.73"));
  expected[3].last() = QStringLiteral("3|50000.01|75000.00|1.23");
  expected[3] << QStringLiteral("4|75000.01|0.00|1.73");
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IADREORDINE, FADRESCAGLIONEDA1, FADRESCAGLIONEA1, FADREALIQUOTA1 FROM "
                            "TADRE_ADDREGIONI WHERE IANFID = 57 AND IREPAID = :R ORDER BY IADREORDINE"));
    q.SetParam(QStringLiteral("R"), it.key());
    q.Exec();
    QStringList seeded;
    while (q.Next())
      seeded << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.Value(0).toInt())
                    .arg(Currency::fromVariant(q.Value(1)).toString(2), Currency::fromVariant(q.Value(2)).toString(2))
                    .arg(q.Value(3).toDouble());
    EXPECT_EQ(seeded, it.value()) << it.key();
    EXPECT_EQ(
        Scalar(
            QStringLiteral("SELECT IADRTTIPO1 FROM TADRT_ADDREGTAB WHERE IANFID = 57 AND IREPAID = %1").arg(it.key()))
            .toInt(),
        kinds[it.key()])
        << it.key();
  }
}

// The 2026 rules beside the brackets, on both sides of each limit, worked by
// hand (every bracket of a region walked, not the first one's rate alone):
// - Lazio: up to 28.000 1,73 % on the whole income, 20.000 -> 346,00, 28.000 ->
//   484,40; above, 15.000 x 1,73 % = 259,50 + 13.000 x 3,33 % = 432,90 + the
//   rest at 3,33 %, less 60 up to 30.000: 29.000 -> 725,70 - 60 = 665,70,
//   30.000 -> 759,00 - 60 = 699,00, 30.000,01 -> 759,00, 40.000 -> 1.092,00;
// - Umbria: up to 28.000 1,23 % on the whole, 28.000 -> 344,40; above, 259,50
//   + 13.000 x 3,02 % = 392,60 + the rest at 3,12 %, less 150 up to 50.000:
//   30.000 -> 714,50 - 150 = 564,50, 50.000 -> 1.338,50 - 150 = 1.188,50;
//   60.000 -> 1.338,50 + 10.000 x 3,33 % = 1.671,50;
// - Trento: nothing up to 30.000; 30.000,01 -> 184,50 + 159,90 + 2.000,01 x
//   1,23 % = 24,60, 369,00; 60.000 -> 184,50 + 159,90 + 270,60 + 173,00 = 788,00;
// - Bolzano: 430,50 less up to 90.000, and above 50.000 a further 125 x
//   (income - 50.000) / 25.000, at most 125: 30.000 -> 369,00, nothing; 40.000
//   -> 492,00 - 430,50 = 61,50; 60.000 -> 344,40 + 270,60 + 10.000 x 1,73 % =
//   173,00, 788,00 - 430,50 - 50,00 = 307,50; 75.000 -> 615,00 + 432,50 -
//   430,50 - 125,00 = 492,00; 90.000 -> 615,00 + 692,00 - 555,50 = 751,50;
//   90.000,01 -> 1.307,00 - 125,00 = 1.182,00; 100.000 -> 615,00 + 865,00 -
//   125,00 = 1.355,00;
// - Valle d'Aosta: nothing up to 15.000; 15.000,01 x 1,23 % = 184,50; 20.000 -> 246,00;
// - Friuli Venezia Giulia: 15.000 x 0,70 % = 105,00; 20.000 x 1,23 % = 246,00;
// - Lombardia, no condition: 40.000 -> 184,50 + 13.000 x 1,58 % = 205,40 +
//   12.000 x 1,72 % = 206,40, 596,30.
TEST_F(AddIrpefTest, RegionalRulesOf2026) {
  const struct {
    int repaId;
    const char *taxable, *expected;
  } cases[] = {
      {8, "20000", "346.00"},    {8, "28000", "484.40"},     {8, "29000", "665.70"},     {8, "30000", "699.00"},
      {8, "30000.01", "759.00"}, {8, "40000", "1092.00"},    {19, "28000", "344.40"},    {19, "30000", "564.50"},
      {19, "50000", "1188.50"},  {19, "60000", "1671.50"},   {18, "30000", "0"},         {18, "30000.01", "369.00"},
      {18, "60000", "788.00"},   {3, "30000", "0"},          {3, "40000", "61.50"},      {3, "60000", "307.50"},
      {3, "75000", "492.00"},    {3, "90000", "751.50"},     {3, "90000.01", "1182.00"}, {3, "100000", "1355.00"},
      {20, "15000", "0"},        {20, "15000.01", "184.50"}, {20, "20000", "246.00"},    {7, "15000", "105.00"},
      {7, "20000", "246.00"},    {10, "40000", "596.30"}};
  for (const auto &c : cases)
    EXPECT_EQ(Regionale(57, c.repaId, c.taxable), paveno::test::Money(c.expected)) << c.repaId << " " << c.taxable;
}

// A Lazio resident of the demo school in 2026: the year-end regional surcharge
// of the line follows Lazio's rule (29.000 -> 665,70, as above).
TEST_F(AddComunaleCalcolo, LazioResidentOf2026) {
  auto person = Persona(57);
  person->Edit();
  person->FieldByName(QStringLiteral("IREPAID"))->SetAsInteger(8);
  person->Post();
  EXPECT_EQ(Calcola(*person, "29000", 10).first, paveno::test::Money("665.70"));
  EXPECT_EQ(Calcola(*person, "20000", 10).first, paveno::test::Money("346.00"));
}

} // namespace add_irpef_test
