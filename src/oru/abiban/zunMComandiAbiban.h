#pragma once
// The commands of the banks: the IBAN and the ABI/CAB coordinates of the
// staff's pay data brought up to date.

class TzunComandi;

void zunRegistraComandiAbiban(TzunComandi &comandi);
