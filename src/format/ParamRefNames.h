#pragma once
// What a parameter reference of a knob, a controller, a morph or a label names in a patch, for
// every output that shows one: the module of area 0 or 1 and its parameter by the knowledge, or the
// settings module of area 2 and its parameter. A reference to a module or parameter that does not
// exist is answered as such.
#include <string>

#include "format/ParamRef.h"

namespace ps {

class TModule;
class TPatch;
struct TSettingsModule;

struct TParamRefNames {
  static constexpr const char* kNotFound = "not found";

  bool ModuleFound = false;
  bool ParamFound = false;
  const TModule* Module = nullptr;  // area 0 or 1
  const TSettingsModule* SettingsModule = nullptr;  // area 2
  // "ShortName (Name)" of a module, the name of a settings module, or kNotFound.
  std::string ModuleText = kNotFound;
  // The parameter's name, or kNotFound (also for every parameter of a module not found).
  std::string ParamText = kNotFound;
};

TParamRefNames ResolveParamRef(const TPatch& patch, const TParamRef& ref);

}  // namespace ps
