#pragma once
// Names of the enumerated values of the report. A value outside a table raises ERangeError.
#include <string>

namespace ps {

const std::string& BoolName(int value);
const std::string& PatchTypeName(int value);
const std::string& MonoPolyName(int value);
const std::string& CategoryName(int value);
const std::string& AreaName(int value);
const std::string& CableTypeName(int value);
const std::string& CableColorName(int value);
const std::string& VariationName(int value);
const std::string& ParamTypeName(int value);

}  // namespace ps
