#pragma once
// A registration keeps a withholding as several rows: the whole line, the
// lines of its items (their parts of it), and for accessory pay the
// variation's own whole line beside the copy the register took of it. The
// history windows correct one whole line at a time: these keep the other rows
// of that withholding in step with it, on the caller's transaction, so that a
// correction is written with its copies or not at all. The import check uses
// them to find and repair registrations whose rows disagree.

#include <QStringList>
#include <QVariant>

namespace ZunCopieRitenute {

// The taxable amounts a whole line had before it was changed; an item line's
// taxable is the item's own base (the OP line's items carry their gross, not
// its 80 %), so items follow the whole line's change in proportion.
struct ImponibiliPrima {
  QVariant dip, amm;
};

// After a whole line was inserted or changed: the variation's other whole
// line of the same withholding takes its figures (the variation's own line is
// added when a line is added to the register's copy), and the item lines of
// both share out its withheld amounts in the proportion of their taxable, the
// taxables following the whole line's in proportion when `prima` gives them.
// A registration's own whole line of accessory pay is shared out the same way
// among the register's copies of its variations' lines, and each variation's
// own line follows its copy; a copy corrected makes the registration's own
// whole line their sum again.
void DopoScrittura(int ivarrId, const ImponibiliPrima &prima = {});

// After a whole line was deleted (its keys as they were): the rows of the same
// withholding that went with it, the variation's other whole line and the item
// lines, are deleted too; a registration's own whole line of accessory pay
// takes its variations' lines with it, and the register's copy of a variation's
// line leaves the registration's own whole line the sum of the copies left.
void DopoEliminazione(const QVariant &iregsId, const QVariant &ivarmId, int iriceId);

// The whole lines of imported registrations whose copies disagree with them,
// or whose item lines' withheld amounts do not add up to theirs (each item
// rounded to the cent may leave half a cent), and the own whole lines of
// accessory registrations that are not the sum of their copies; with `ripara`
// each is brought in step (DopoScrittura; the last made the sum again).
// The number of lines found; `registrazioni`, when given, receives their
// registrations, once each, as the office names them ("SURNAME NAME - month
// year - compensation type"), by person, month and type.
int Discordanti(bool ripara, QStringList *registrazioni = nullptr);

} // namespace ZunCopieRitenute
