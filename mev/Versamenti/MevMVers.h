#pragma once
// The monthly settlement of withholdings: for one compensation type, year,
// month, payment group and budget item, what the school must pay after the
// payslips of the month were registered. Each withholding and contribution
// becomes a withholding row (one per settlement withholding type and charge)
// with payment lines that carry what an F24 or F24 EP row needs; the net pay
// is split per accounting sub-account.
//
// A settlement that anything depends on (a commitment, an F24 row, an export)
// is never recomputed. The computation joins the caller's transaction when one
// is open and otherwise runs in its own: the old settlement is deleted and the
// new one written in the same transaction, so a failure leaves the old one.
// Widget-free: the options dialog is asked through a hook.
//
// MevMVers.cpp holds the key, the options, the steps of the computation and
// the rows it writes; MevMVersFonti the SQL sources of the key (registrations,
// variations, the year-end adjustment) and MevMVersControlli the checks. Each
// source of payments has a unit of its own: MevMVersContributi (INPS, INPDAP,
// INAIL), MevMVersFondoPensione, MevMVersIrpef, MevMVersAddizionali,
// MevMVersAssistenzaFiscale (the tax-return items), MevMVersIrapIva and
// MevMVersNetti (the net pay).

#include "ZqCurrency.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqQuery;

class TdmMevVers : public QObject {
  Q_OBJECT
public:
  // Options the options dialog offers.
  enum Opzione { OpzRitenutaAcconto = 1, OpzMesePagamento = 2, OpzArrotondamentoINPS = 4 };

  explicit TdmMevVers(QObject *owner = nullptr);
  ~TdmMevVers() override;

  // ---- the key
  void SetCompenso(int icotId) { m_cotId = icotId; }
  void SetAnno(int anno) { m_anno = anno; }
  void SetMese(int mese) { m_mese = mese; }
  void SetGruppo(int gruppo) { m_gruppo = gruppo; }
  void SetAnnoFinanziario(int anfId) { m_anfId = anfId; }
  void SetTipoCompenso(int tipo) { m_tipo = tipo; }
  // 0 or less: the registrations without a budget item.
  void SetProgetto(int vproId) { m_vproId = vproId; }

  void SetChiediParametri(bool ask) { m_chiedi = ask; }
  bool ChiediParametri() const { return m_chiedi; }
  TdmMevVers &SetOpzioniParametri(int opzioni) {
    m_opzioni = opzioni;
    return *this;
  }
  int OpzioniParametri() const { return m_opzioni; }
  bool SeparaRitenutaAcconto() const { return m_separaRA; }
  bool MesePagamento() const { return m_mesePag; }
  bool ArrotondamentoINPS() const { return m_arrINPS; }
  void SetRisposte(bool separaRA, bool mesePag, bool arrINPS) {
    m_separaRA = separaRA;
    m_mesePag = mesePag;
    m_arrINPS = arrINPS;
  }

  // The options dialog: gets the offered options and the answers kept in the
  // parameter row of the year being settled, returns false when cancelled.
  using Dialogo = std::function<bool(int opzioni, bool &separaRA, bool &mesePag, bool &arrINPS)>;
  static void SetDialogoParametri(Dialogo dialog);

  // Asks the offered options (all when none is set), keeps the answers and
  // writes them into the parameter row of the financial year of the key only.
  // False when the dialog was cancelled.
  bool ChiediParametriVersamento();

  // Computes the settlement of the key; with `ricalcola` false an existing one
  // is left as it is. Failures raise.
  void Calcola(bool ricalcola);

  // The settlement id of the key, 0 when none.
  int IdLiquidazione();
  // The codes of the current institute's main seat.
  QString CodiceRegione();
  QString SiglaProvincia();

  // Test seam: called before each withholding step with its text.
  std::function<void(const QString &step)> OnPasso;

private:
  struct Linea {
    int sezione = -1;
    Currency importo;
    QString codTributo, rata, anno, codRegione, codEnte, sedeInps, causContr, matricola, daMese, daAnno, aMese, aAnno,
        altro, provincia;
  };
  struct RigaRit {
    int rigeId, carico, liqrId;
  };

  void passo(const QString &text);
  void controllaDatePagamento();
  void controllaResidenze();
  void controllaMappatura();
  void controllaSede();
  void controllaRegistrazioni();
  void leggiParametri();
  QString nomeCompenso() const;
  QString nomeSottoconto(int scnt, bool nullo) const;
  QString personeSottoconto(int scnt, bool nullo, bool soloNegativi) const;
  QString personeVoce(int scnt, bool nullo, int comrId) const;
  void leggiSede();
  void scrivi();
  int GetRitenuta(int rigeId, int carico);
  void InsertVersamento(int liqrId, const Linea &l);
  void preparaEsonero();
  Currency SottraiEsonero(Currency importo, bool inpdap);

  // Each source of the settlement writes its own withholding rows.
  void calcolaIrap();
  void calcolaInps();
  void calcolaInpdap();
  void calcolaInail();
  void calcolaEspero();
  void calcolaIrpef();
  void calcolaAddComunale();
  void calcolaAddRegionale();
  void calcolaIva();
  // The substitute tax on accessory pay, under the year's own code.
  void calcolaSostitutiva();
  void CalcolaNetti();
  // The tax-return items paid with the payslip, after the ordinary lines.
  void calcolaIrpefAssistenza();
  void calcolaAddComunaleAssistenza();
  void calcolaAddRegionaleAssistenza();
  // The payment lines of a grouped query (tax code, month, amount), or of a
  // surcharge's source grouped by its body, month and tax code.
  void versaErario(TZqQuery &q, int rige);
  void versaAddizionale(bool regionale, const QString &ente, const QString &cod, const QString &valore,
                        const QString &from, const QString &anno);
  void versaAddComunale(const QString &cod, const QString &valore, const QString &from, const QString &anno);
  void versaAddRegionale(const QString &cod, const QString &valore, const QString &from, const QString &anno);
  // The tax-code column of a pay item.
  QString codiceVoce() const;

  // SQL fragments of the key.
  QString fonteRegistrazioni() const;
  QString fonteVariazioni() const;
  QString fonte() const;
  QString fonteConConguaglio(const QString &valore, const QString &tipi, const QString &conguaglio,
                             int tipoConguaglio) const;
  QString registrazioniChiave() const;
  QString meseRif() const;
  QString annoRif() const;
  QString codice(const char *f24, const char *f24ep) const { return QString::fromLatin1(m_ep ? f24ep : f24); }
  QString matricolaSede() const;
  QString personaSenza(const QString &chiave, const QString &from) const;

  int m_cotId = -1, m_anno = 0, m_mese = -1, m_gruppo = -1, m_anfId = -1, m_tipo = 0, m_vproId = -1;
  bool m_chiedi = false;
  int m_opzioni = 0;
  bool m_separaRA = false, m_mesePag = false, m_arrINPS = false;

  // Per computation.
  int m_liqId = 0;
  QList<RigaRit> m_righe;
  std::unique_ptr<TZqClientDataSet> m_esonero;
  Currency m_esoneroInps, m_esoneroInpdap;
  bool m_ep = false;
  int m_versPag = 0;
  int m_annoValore = 0;
  bool m_arrPaco = false;
  QString m_matrAzienda, m_matrAzAcc, m_sedeInps;

  bool m_sedeLetta = false;
  int m_sedeIstituto = 0;
  bool m_sedeTrovata = false;
  QString m_codRegione, m_siglaProvincia, m_capSede, m_comuneSede, m_nomeSede;
};

extern TdmMevVers *dmMevVers;
