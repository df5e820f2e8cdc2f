#pragma once
// What one dump writes into and how: the report lines, the two options that every object passes
// down unchanged, the line templates that the objects of one report share, and, for a reader who
// jumps to a module, where each module's block starts.
#include <cstddef>
#include <vector>

#include "common/Strings.h"
#include "format/ParamLineParts.h"

namespace ps {

class TModule;

// The first line of a module's block in the report (its class name, above its "[").
struct TModuleBlock {
  const TModule* Module = nullptr;
  size_t Line = 0;
};

class TDumpContext {
public:
  // withBinary: the raw bits and the header of every chunk; withKnowledge: what the knowledge says
  // of every module; moduleBlocks: where every module's block starts is appended there, when given.
  TDumpContext(TStrings& lines, bool withBinary, bool withKnowledge, std::vector<TModuleBlock>* moduleBlocks = nullptr)
      : Lines(lines), WithBinary(withBinary), WithKnowledge(withKnowledge), ModuleBlocks(moduleBlocks) {}
  TDumpContext(const TDumpContext&) = delete;
  TDumpContext& operator=(const TDumpContext&) = delete;

  // The value lines of a parameter record of the module (none: the "param_not_found" texts) at
  // level, for at least count values. The records of a set repeat the same lines, and the sets
  // are dumped one after the other, so one template serves them all, built again for each module
  // (for at least minimum values), and keeps its room from set to set.
  const TParamLineParts& ParamLines(const TModule* module, int level, int count, int minimum) {
    return FParamLines.Fit(module, level, count, minimum);
  }

  TStrings& Lines;
  const bool WithBinary;
  const bool WithKnowledge;
  std::vector<TModuleBlock>* const ModuleBlocks;

private:
  TParamLineParts FParamLines;
};

}  // namespace ps
