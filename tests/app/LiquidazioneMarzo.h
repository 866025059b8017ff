#pragma once
// The registered liquidation the bank-list tests print: March 2025, "Fondo
// dell'istituzione scolastica", five people of the demo school paid in
// different ways (see ElenchiBancheTest.cpp), with their registrations and
// variations on two projects.
#include "StaffRows.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunRQuadroRep.h"

#include <QMap>
#include <QString>

#include <initializer_list>

namespace banchetest {

constexpr int kFis = 101;
constexpr int kP1 = 1000202; // P01
constexpr int kP2 = 1000203; // P02
constexpr int kCassa = 1000000;

inline void Sql(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

// The liquidation of March: the five people, their registrations of group 1
// and one of group 2, on the database of the running test.
class LiquidazioneMarzo {
protected:
  void Costruisci() {
    for (const char *table : {"TACCO_ACCONTI", "TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TREGS_REGISTROSTIP"})
      Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    Sql(QStringLiteral("INSERT INTO TMPG_MODPAGAM (IMPGID, SMPGDESCS, SMPGDESCL, LMPGPAG, LMPGRISC) "
                       "VALUES (1, 'CON', 'Contanti', 1, 0)"));
    anna = Persona("Bianchi", "Anna", "0000000101", 3, QStringLiteral("1000000"));
    bruno = Persona("Rossi", "Bruno", "0000000102", 3, QStringLiteral("1000002"));
    carla = Persona("Verdi", "Carla", "0000000103", 1, QStringLiteral("NULL"));
    dario = Persona("Neri", "Dario", "0000000104", 3, QStringLiteral("NULL"));
    elena = Persona("Gialli", "Elena", "0000000105", 3, QStringLiteral("1000001"));
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMBANESTERA = 1, SACOMIBAN = 'DE89370400440532013000' "
                       "WHERE IACOMID = %1")
            .arg(dario));
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMSTATO = 'IT', SACOMCININT = '60', SACOMCIN = 'X', "
                       "SACOMNUMCC = '000000123456' WHERE IACOMID = %1")
            .arg(anna));
    // Anna's birth, tax code and residence, for the lists that print them.
    Sql(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET DANANASCITA = '1980-02-01', ISRPCID_NAS = 1, "
                       "SANACODFISCALE = 'BNCNNA80B41A944X' WHERE IANAID = (SELECT ANAPER.IANAID FROM "
                       "TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                       "WHERE ACOM.IACOMID = %1)")
            .arg(anna));
    Sql(QStringLiteral("INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID, SABTINDIRIZZO, SABTCAP) "
                       "SELECT 4299000, ANAPER.IANAID, 2, 1, 'Via Indipendenza 5', '40121' FROM TACOM_COMPENSI ACOM "
                       "JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1")
            .arg(anna));
    // gross, net, advance (in cents) per project
    regs[anna] = Registra(anna, 1, {{kP1, 100000, 70000, 10000}});
    regs[bruno] = Registra(bruno, 1, {{kP1, 50000, 38050, 0}});
    regs[carla] = Registra(carla, 1, {{kP2, 30000, 23100, 0}});
    regs[dario] = Registra(dario, 1, {{kP2, 80000, 56025, 6025}});
    regs[elena] = Registra(elena, 1, {{kP1, 40000, 30000, 0}, {kP2, 20000, 15000, 5000}});
    altroGruppo = Registra(anna, 2, {{kP1, 10000, 8000, 0}});
  }

  int Persona(const char *cognome, const char *nome, const char *codice, int mpg, const QString &spr) {
    paveno::test::Persona p;
    p.cognome = QString::fromLatin1(cognome);
    p.nome = QString::fromLatin1(nome);
    p.codice = QString::fromLatin1(codice);
    const int acom = paveno::test::AddPersona(p).acom;
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET IMPGID = %1, ISPRID = %2, LACOMBANESTERA = 0 WHERE IACOMID = %3")
            .arg(mpg)
            .arg(spr)
            .arg(acom));
    return acom;
  }

  struct Parte {
    int progetto;
    qint64 lordo, netto, acconto; // cents
  };
  // A registration of March with one accessory variation per project.
  int Registra(int acom, int gruppo, std::initializer_list<Parte> parti) {
    static int next = 4200000;
    const int reg = ++next;
    auto eur = [](qint64 cents) {
      return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
    };
    qint64 lordo = 0, netto = 0, acconti = 0;
    for (const Parte &p : parti) {
      lordo += p.lordo;
      netto += p.netto;
      acconti += p.acconto;
    }
    Sql(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, "
                       "IREGSGRUPPO, FREGSTOTALELORDO, FREGSTOTALENETTO, FREGSTOTACCONTI) "
                       "VALUES (%1, 1000000, %2, 56, 3, %3, %4, %5, %6, %7)")
            .arg(reg)
            .arg(acom)
            .arg(kFis)
            .arg(gruppo)
            .arg(eur(lordo), eur(netto), eur(acconti)));
    for (const Parte &p : parti) {
      const int varm = ++next;
      Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMRIRPID, "
                         "FVARMTOTALELORDO, FVARMTOTALENETTO, IREGSID, IVPROID) "
                         "VALUES (%1, %2, 56, 3, %3, 3, %4, %5, %6, %7)")
              .arg(varm)
              .arg(acom)
              .arg(kFis)
              .arg(eur(p.lordo), eur(p.netto))
              .arg(reg)
              .arg(p.progetto));
      Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                         "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, %2, 1, 1, %3, %3, 1, 0)")
              .arg(++next)
              .arg(varm)
              .arg(eur(p.lordo)));
      if (p.acconto > 0) {
        Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                           "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, %2, 2, 2, %3, %3, 1, 1)")
                .arg(++next)
                .arg(varm)
                .arg(eur(p.acconto)));
      }
    }
    return reg;
  }

  int anna = 0, bruno = 0, carla = 0, dario = 0, elena = 0, altroGruppo = 0;
  QMap<int, int> regs;
};

// The grid row of a compensation type.
inline int Riga(TfrZunQuadroRep *grid, int cot) {
  TZqClientDataSet *ds = grid->MainDataSet();
  return ds->Locate(QStringLiteral("ICOTID"), cot) ? ds->RecNo() - 1 : -1;
}

} // namespace banchetest
