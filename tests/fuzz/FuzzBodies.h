#pragma once
// The bodies of the fuzz targets, one per reader of outside input. A fuzz
// target (fuzz_<name>.cpp) hands libFuzzer's bytes to its body; the regression
// test hands it every kept input of tests/fuzz/regressions/<name>/. A body
// returns normally when the reader either took the input or refused it with
// the reader's own error; anything else (a crash, a hang, a sanitizer report, a
// broken invariant that the body traps on) is a finding.

#include <cstddef>
#include <cstdint>

namespace zqfuzz {

// Client data packets, binary and XML.
void DataPacket(const uint8_t *data, size_t size);
// Text filters of the client dataset, run on a small table of every type.
void DataSetFilter(const uint8_t *data, size_t size);
// Report layouts, parsed and rendered on a few records.
void RptLayout(const uint8_t *data, size_t size);
// Report expressions, compiled and evaluated.
void RptExpr(const uint8_t *data, size_t size);
// SQL scripts split into statements.
void SqlScript(const uint8_t *data, size_t size);
// Procedure files as the procedure runner reads them.
void Procedure(const uint8_t *data, size_t size);
// Procedure files run as the procedure runner runs them: written to a file and
// run in one transaction on a throwaway copy of a database (the file named by
// PAVENO_FUZZ_TEMPLATE, or a small database made once per process), the run
// cancelled after PAVENO_FUZZ_RUN_SECONDS seconds (3 unless set). Whatever the
// file holds, the runner applies it whole or refuses it and leaves the database
// as it was; nothing is written outside the throwaway folder.
void ProcedureRun(const uint8_t *data, size_t size);
// The login's parameter block: a user and a password (the input split at its
// first zero byte) either refused or carried whole, each item read back as it
// was given.
void Dpb(const uint8_t *data, size_t size);
// The menu definition file zun_Attivazioni.xml: read, commands made, the
// "Tabelle" tree and the side bar built.
void Menu(const uint8_t *data, size_t size);

// The offscreen application object the readers need (fonts, icons, widgets);
// made once.
void EnsureApplication();

} // namespace zqfuzz
