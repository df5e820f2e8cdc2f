/*
 * Builds the unchanging text before and after each parameter value in one buffer, noting every
 * piece by start and length. Positions stay right when the buffer moves while growing, which
 * pointers would not.
 */
#include "patchdata/ParamLineParts.h"

#include "common/ReportLines.h"
#include "patchdata/Module.h"

namespace ps {
namespace {

std::string NotFoundText(int index) { return Format("param_not_found (%d)", index); }

}  // namespace

void TParamLineParts::Build(const TModule* module, int level, int count) {
  FText.clear();
  FHeads.clear();
  FTails.clear();
  for (int i = 0; i < count; ++i) {
    std::string name = module != nullptr ? module->GetParamName(i) : NotFoundText(i);
    std::string range = module != nullptr ? module->Knowledge().GetParamRange(i) : NotFoundText(i);
    size_t start = FText.size();
    FText.append(IndentString(level));
    FText.append("  ParmVal ");
    // Gives the two columns of "%2d": 7 becomes " 7" and 12 stays "12".
    if (i < 10) FText.push_back(' ');
    FText.append(std::to_string(i));
    FText.append(" = ");
    FHeads.push_back({start, FText.size() - start});
    start = FText.size();
    FText.append(" // ");
    FText.append(name);
    // Names of 12 or more characters are kept whole, so their line runs wider.
    if (name.size() < 12) FText.append(12 - name.size(), ' ');
    FText.append(" :: ");
    FText.append(range);
    FTails.push_back({start, FText.size() - start});
  }
  // The module and level are kept so that a later request can be compared with them before the
  // parts are used again.
  FBuilt = true;
  FModule = module;
  FLevel = level;
}

}  // namespace ps
