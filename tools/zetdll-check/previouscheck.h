// The catalogue against the previous release's: a dictionary whose files changed while its
// version did not.
#pragma once

#include "tools/zetdll-check/cataloguecheck.h"
#include "tools/zetdll-check/findings.h"

#include <string>

namespace zetcheck {

// One warning, at the dictionary's line, for every filled dictionary (mask or not) whose short
// name the previous catalogue also has, with the same version, and whose files differ: one added,
// one dropped (names compared ignoring letter case, as Windows does) or its time changed. False
// when the previous catalogue cannot be read.
bool checkAgainstPrevious(const std::string& previousPath, const std::string& cataloguePath,
                          const CatalogueCheck& check, Findings& findings);

} // namespace zetcheck
