#pragma once
// What one dump writes into and how: the report lines, the two options that every object passes
// down unchanged, and the line templates that the objects of one report share.
#include "common/Strings.h"
#include "format/ParamLineParts.h"

namespace ps {

class TModule;

class TDumpContext {
public:
  // withBinary: the raw bits and the header of every chunk; withKnowledge: what the knowledge says
  // of every module.
  TDumpContext(TStrings& lines, bool withBinary, bool withKnowledge)
      : Lines(lines), WithBinary(withBinary), WithKnowledge(withKnowledge) {}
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

private:
  TParamLineParts FParamLines;
};

}  // namespace ps
