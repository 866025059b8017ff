#pragma once
// The report module of the certifications and prospects drawn from the pay
// register. For now it prints the IRAP prospect ("Prospetto IRAP"): month by
// month over a chosen range, the IRAP taxable base of employees, co.co.co
// collaborators and the self-employed, and the IRAP withheld; and the
// employer-charges survey of supply teaching ("Rilevazione oneri"); the
// per-person statements of the pension fund, 730, IIS base and bonuses; the
// INPS separate-management statement.

#include "zunMRptBase.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class TZqClientDataSet;
class TZqfrDBDataSet;
class TZqRptSelectForm;

class TdmZunRptCert : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmZunRptCert(QObject *owner = nullptr);
  ~TdmZunRptCert() override;

  // ---- report datasets (component names as the layouts spell them)
  TZqfrDBDataSet *xrfIrap;
  // The parameter record (month range, year) as "frdCertParametri".
  TZqfrDBDataSet *frdParametri;

  TZqfrDBDataSet *xrfOneriSupp;
  TZqfrDBDataSet *frdOneriDett;
  TZqfrDBDataSet *xfrdInpsCococo;

  TZqClientDataSet *cdsParametri;
  TZqClientDataSet *cdsIrap;
  TZqClientDataSet *CdsTipoOneri;
  TZqClientDataSet *cdsOneriDett;
  TZqClientDataSet *cdsInpsCococo;

  // A new parameter record: one row, Anno the current financial year.
  void CreaParametri();
  // The month rows of the range with their figures; false when there is none.
  bool ApriIrap();
  void xrfIrapBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The employer-charges survey of supply teaching ("Rilevazione oneri"): month
  // range, the kinds set in their grid, then the figures of every kind.
  void xrfOneriSuppBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The kinds of supply with the registrations of each over the range of the
  // parameter row: gross pay, employer charges and cost.
  void ApriOneri();
  // "Prospetto INPS Co.co.co": the INPS lines of people who are not employees over a month range.
  void xfrdInpsCococoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The lines of the range of the parameter row; false when there is none.
  bool ApriInpsCococo();
  // Help context of the report-tree item, given to the wizards.
  int HelpContext = 0;

  // ---- service statements ("Dichiarazione dei servizi"): each chosen
  // person's fundamental registrations of the year with their INPS weeks,
  // the amounts of the pay items (mapped one way for xrfEPreVoci, another
  // for xrfEPre), absences, the first service period and the notes.
  TZqfrDBDataSet *xrfEPre;
  TZqfrDBDataSet *xrfEPreVoci;
  TZqfrDBDataSet *frdEPre;
  TZqfrDBDataSet *frdEPrePeriodi;
  TZqfrDBDataSet *freEpreNote;
  TZqClientDataSet *cdsEPreEle;
  TZqClientDataSet *cdsEPre;
  TZqClientDataSet *cdsVape;
  TZqClientDataSet *cdsEPrePeriodi;
  TZqClientDataSet *cdsEpreNote;
  void xrfEPreBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The registrations of a person (row of cdsEPreEle) with their figures, and the notes.
  void ApriEPre(TZqClientDataSet &persona);
  // The periods of a registration of cdsEPre: the first one fills the
  // registration's row, the others go to cdsEPrePeriodi.
  void ApriPeriodi(int regsId);
  // The field of cdsEPre that an item adds to in the report being prepared;
  // empty when it adds to none.
  QString CampoVoce(int comrId) const;
  // How many people's statements one read builds at most.
  int PersonePerLettura = 200;

  // ---- monthly compensation map ("Mappa dei compensi"): one row per person
  // and classification, with the codes of the month's registrations under
  // each month ("F1 A23") and a legend of the compensation types met.
  TZqfrDBDataSet *xrfQus;
  TZqfrDBDataSet *frdQus;
  TZqfrDBDataSet *frdLegenda;
  TZqClientDataSet *cdsQusEle;
  TZqClientDataSet *cdsQus;
  TZqClientDataSet *cdsLegenda;
  void xrfQusBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfQusAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The month codes of a row of cdsQusEle; a row met before is left as it is.
  void ApriQus(TZqClientDataSet &riga);

  // ---- the per-person statements: pension fund, 730 rows, IIS base of the
  // INPDAP contribution, extraordinary family bonus, DL 66/2014 income credit
  // and the 2022 bonuses. The six share one list of people (cdsDichEle); the
  // details of a person are built as the report reaches them.
  TZqfrDBDataSet *xrfFPC;
  TZqfrDBDataSet *xrf730;
  TZqfrDBDataSet *xrfIIS118;
  TZqfrDBDataSet *xrfBonusEle;
  TZqfrDBDataSet *xrfBonus66Ele;
  TZqfrDBDataSet *xrfBonus200;
  TZqfrDBDataSet *frdFPCEc;
  TZqfrDBDataSet *frd730Voci;
  TZqfrDBDataSet *frdIIS118;
  TZqfrDBDataSet *frdBonus;
  TZqfrDBDataSet *frdBonus66;
  TZqClientDataSet *cdsDichEle;
  TZqClientDataSet *cdsFPCEc;
  TZqClientDataSet *scd730Voci;
  TZqClientDataSet *cdsIIS118;
  TZqClientDataSet *cdsBonus;
  TZqClientDataSet *cdsBonus66;
  void DichBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void DichAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The details of one person (a row of cdsDichEle).
  void ApriFPC(int anaperId);
  void Apri730(int acomId);
  void ApriIIS118(int acomId);
  void ApriBonus(int acomId);
  void ApriBonus66(int acomId);

  // ---- the INPS separate-management statement: per person the taxable,
  // rate, contribution due and the contributions paid, month by month.
  TZqfrDBDataSet *xrfGlac;
  TZqfrDBDataSet *frdGlac;
  TZqfrDBDataSet *frdGlar;
  TZqClientDataSet *cdsGlacEle;
  TZqClientDataSet *cdsGlacDett;
  TZqClientDataSet *cdsGlarVers;
  void xrfGlacBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfGlacAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The months of one person (a row of cdsGlacEle) and the payments shown with them.
  void ApriGlac(TZqClientDataSet &person);
  // The payments of every person of the separate management in the year.
  void ApriVersamentiGlac();

  // Records kept for the renderer: the dataset a group of people's rows were
  // read into, and the records of one person or registration in it, in order.
  struct Righe {
    std::shared_ptr<TZqClientDataSet> archivio;
    QList<TZqBookmark> record;
  };

private:
  void creaEPreQus();
  void creaLegenda();
  int m_regsPeriodi = 0; // the registration whose periods cdsVape holds
  // The statement's registrations of each person and the periods of each
  // registration as built in this print, for the renderer's second pass.
  // Kept as records of the datasets they were read into, which a dataset
  // copies in their stored form.
  QHash<int, Righe> m_epreFatti, m_periodiFatti;
  // Year, region and municipality of residence of the people read, for their row of the list.
  QHash<int, QVector<QVariant>> m_datiFiscali;
  // The statements of the person reached in the list (cdsEPreEle) and of the
  // chosen people after her, up to PersonePerLettura, kept in m_epreFatti.
  void leggiEPre(TZqClientDataSet &elenco);
  QList<int> personeDaLeggere(TZqClientDataSet &elenco);
  void leggiDatiFiscali(TZqClientDataSet &elenco, const QList<int> &persone);
  // The first period of a registration fills the registration's row.
  static void primoPeriodo(TZqClientDataSet &registrazione, const Righe &periodi);
  Righe leggiPeriodi(int regsId);
  // The periods of the registrations given (the condition on them as the texts' marker), read at
  // once and kept in m_periodiFatti, each with the absences read with the people's figures.
  void leggiPeriodiBlocco(const QString &registrazioni, const QList<int> &regsIds,
                          const QHash<int, QList<AssenzaSomma>> &assenze);
  // The service time of full chairs and the absence columns of the periods
  // held by p, from the absences read (by IVAPEID) or, without them, from the archive.
  void completaPeriodi(TZqClientDataSet &p, const QHash<int, QList<AssenzaSomma>> *assenzeLette);
  int m_qusCorrente = 0; // the map row whose months cdsQus holds
  void creaDichiarazioni();
  void creaGestioneSeparata();
  // A statement's list of people in the employee choice (CaricaElencoSelezione).
  bool caricaElenco(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form, const QString &query, const QStringList &markers,
                    const QList<QPair<QString, QVariant>> &params) {
    return CaricaElencoSelezione(dataSet, form, {query, markers, QString(), params, QString()});
  }
  void dettagliDich(TZqClientDataSet &person);
  int m_dichCorrente = 0; // the person the statements' details hold
  int m_glacCorrente = 0;
  // The people of the co.co.co prospect being printed (0: none yet).
  int m_cococoPersone = 0;
};

extern TdmZunRptCert *dmZunRptCert;
