#include "format/ParamLineParts.h"

#include "text/LineBuilder.h"
#include "format/Module.h"

namespace ps {
namespace {

std::string NotFoundText(int index) { return Format("param_not_found (%d)", index); }

// The entry of the knowledge's list without a copy when it is there; otherwise the text of
// lookUp (the knowledge's own fallback, or "param_not_found" without a module), kept in spare.
template <typename LookUp>
std::string_view Listed(const TModule* module, const TStringArray& list, int index, std::string& spare,
                        LookUp lookUp) {
  if (module != nullptr && index >= 0 && static_cast<size_t>(index) < list.size()) return list[index];
  spare = module != nullptr ? lookUp(module->Knowledge()) : NotFoundText(index);
  return spare;
}

}  // namespace

void TParamLineParts::Build(const TModule* module, int level, int count) {
  static const TModuleKnowledge kNoKnowledge;
  const TModuleKnowledge& knowledge = module != nullptr ? module->Knowledge() : kNoKnowledge;
  FLines.clear();
  FValueColumns.clear();
  // One block for all lines: a typical line has some 60 characters.
  FLines.reserve(count, static_cast<size_t>(count) * 64 + 256);
  FValueColumns.reserve(count);
  std::string spareName, spareRange;
  for (int i = 0; i < count; ++i) {
    std::string_view name =
        Listed(module, knowledge.Params, i, spareName, [i](const TModuleKnowledge& k) { return k.GetParamName(i); });
    std::string_view range = Listed(module, knowledge.ParamRanges, i, spareRange,
                                    [i](const TModuleKnowledge& k) { return k.GetParamRange(i); });
    TLineBuilder line(FLines, level);
    line.Text("  ParmVal ").Number(i, 2).Text(" = ");
    FValueColumns.push_back(line.Length());
    line.Number(0, 3).Text(" // ").Padded(name, 12).Text(" :: ").Text(range).Add();
  }
  FBuilt = true;
  FModule = module;
  FLevel = level;
}

}  // namespace ps
