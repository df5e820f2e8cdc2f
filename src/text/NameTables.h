#pragma once
// Names of the enumerated values of the report. A value outside a table raises ERangeError; the
// Find functions give null for it instead.
#include <string>

namespace ps {

const std::string& BoolName(int value);
const std::string* FindBoolName(int value);
const std::string& PatchTypeName(int value);
const std::string* FindPatchTypeName(int value);
const std::string& MonoPolyName(int value);
const std::string* FindMonoPolyName(int value);
const std::string& CategoryName(int value);
const std::string* FindCategoryName(int value);
const std::string& AreaName(int value);
const std::string* FindAreaName(int value);
const std::string& CableTypeName(int value);
const std::string* FindCableTypeName(int value);
const std::string& CableColorName(int value);
const std::string* FindCableColorName(int value);
const std::string& VariationName(int value);
const std::string* FindVariationName(int value);
const std::string& ParamTypeName(int value);
const std::string* FindParamTypeName(int value);

}  // namespace ps
