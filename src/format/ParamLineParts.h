#pragma once
// The parameter value lines of one module at one level, "  ParmVal %2d = %3d // %s :: %s", with
// the value left open. The nine records of a parameter set repeat the same names and ranges, so
// the set builds the lines once and every record copies them and fills in its values.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/Strings.h"

namespace ps {

class TModule;

class TParamLineParts {
public:
  // Parts for values 0 .. count - 1 of the module (none: the "param_not_found" texts).
  void Build(const TModule* module, int level, int count);
  bool Fits(const TModule* module, int level, int count) const {
    return FBuilt && module == FModule && level == FLevel && count <= Count();
  }
  // The parts for count values, built anew (for at least minimum values) when they do not fit.
  const TParamLineParts& Fit(const TModule* module, int level, int count, int minimum) {
    if (!Fits(module, level, count)) Build(module, level, std::max(count, minimum));
    return *this;
  }
  int Count() const { return static_cast<int>(FLines.size()); }
  // The value lines with a value of 0; the value of line i is the 3 characters from ValueColumn(i).
  const TStrings& Lines() const { return FLines; }
  size_t ValueColumn(int i) const { return FValueColumns[i]; }

private:
  bool FBuilt = false;
  const TModule* FModule = nullptr;
  int FLevel = 0;
  TStrings FLines;
  std::vector<size_t> FValueColumns;
};

}  // namespace ps
