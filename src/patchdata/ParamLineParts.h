#pragma once
// The fixed parts of the parameter value lines of one module at one level: everything of
// "  ParmVal %2d = %3d // %s :: %s" but the value. The nine records of a parameter set repeat the
// same names and ranges, so the set builds the parts once and every record only adds its values.
#include <string_view>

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
  int Count() const { return static_cast<int>(FParts.size() / 2); }
  // The indentation and "  ParmVal  i = "; the text after the value.
  std::string_view Head(int i) const { return FParts[2 * i]; }
  std::string_view Tail(int i) const { return FParts[2 * i + 1]; }

private:
  bool FBuilt = false;
  const TModule* FModule = nullptr;
  int FLevel = 0;
  TStrings FParts;  // head and tail of each value in turn
};

}  // namespace ps
