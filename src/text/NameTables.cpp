/*
 * Turns small integers into fixed names, with the value as the index into a table per kind of
 * name. The Find functions share one lookup that gives null outside the table, and their
 * counterparts pass that result through Found, which raises the error instead. Because position is
 * meaning, inserting or reordering names changes what existing values show. The tables are static
 * locals, so the pointers and references handed out stay valid after the call.
 */
#include "text/NameTables.h"

#include <array>

#include "common/Errors.h"

namespace ps {
namespace {

// N comes from the table's type, so the bound follows the table. With two names, 1 gives the
// second, while 2 and -1 give null. The pointer leads into the table itself, which therefore has
// to outlive the call.
template <size_t N>
const std::string* Find(const std::array<std::string, N>& table, int value) {
  return value < 0 || static_cast<size_t>(value) >= N ? nullptr : &table[static_cast<size_t>(value)];
}

const std::string& Found(const std::string* name) {
  if (name == nullptr) throw ERangeError();
  return *name;
}

}  // namespace

const std::string* FindBoolName(int value) {
  // Built at the first call; C++ runs this initialisation once even when several threads arrive
  // together.
  static const std::array<std::string, 2> names = {"False", "True"};
  return Find(names, value);
}

const std::string& BoolName(int value) { return Found(FindBoolName(value)); }

const std::string* FindPatchTypeName(int value) {
  static const std::array<std::string, 2> names = {"patch", "performance"};
  return Find(names, value);
}

const std::string& PatchTypeName(int value) { return Found(FindPatchTypeName(value)); }

const std::string* FindMonoPolyName(int value) {
  // The placeholder makes 3 a value with a name; 4 is the first to give null.
  static const std::array<std::string, 4> names = {"poly", "mono", "legato", "<undefined_mono_poly_3>"};
  return Find(names, value);
}

const std::string& MonoPolyName(int value) { return Found(FindMonoPolyName(value)); }

const std::string* FindCategoryName(int value) {
  // With fewer than 16 names the array would be filled up with empty strings, and Find would
  // return those as names rather than null.
  static const std::array<std::string, 16> names = {
      "No Cat", "Acoustic", "Sequence", "Bass", "Classic", "Drum",   "Fantasy", "FX",
      "Lead",   "Organ",    "Pad",      "Piano", "Synth",  "Audio In", "User 1", "User 2"};
  return Find(names, value);
}

const std::string& CategoryName(int value) { return Found(FindCategoryName(value)); }

const std::string* FindAreaName(int value) {
  static const std::array<std::string, 4> names = {"FX", "VA", "<undefined_area_2>", "<undefined_area_3>"};
  return Find(names, value);
}

const std::string& AreaName(int value) { return Found(FindAreaName(value)); }

const std::string* FindCableTypeName(int value) {
  static const std::array<std::string, 2> names = {"in-in", "out-in"};
  return Find(names, value);
}

const std::string& CableTypeName(int value) { return Found(FindCableTypeName(value)); }

const std::string* FindCableColorName(int value) {
  static const std::array<std::string, 8> names = {"Red",    "Blue",  "Yellow", "Orange",
                                                   "Green",  "Purple", "White", "<undefined_cable_color_7>"};
  return Find(names, value);
}

const std::string& CableColorName(int value) { return Found(FindCableColorName(value)); }

const std::string* FindVariationName(int value) {
  // The first eight names are one above their value: 0 shows as "1" and 7 as "8". From 9 on, the
  // number in the placeholder is the value itself.
  static const std::array<std::string, 16> names = {
      "1", "2", "3", "4", "5", "6", "7", "8", "init",
      "<invalid_variation_09>", "<invalid_variation_10>", "<invalid_variation_11>", "<invalid_variation_12>",
      "<invalid_variation_13>", "<invalid_variation_14>", "<invalid_variation_15>"};
  return Find(names, value);
}

const std::string& VariationName(int value) { return Found(FindVariationName(value)); }

const std::string* FindParamTypeName(int value) {
  static const std::array<std::string, 3> names = {"<undefined_param_type_name>", "Mode", "Param"};
  return Find(names, value);
}

const std::string& ParamTypeName(int value) { return Found(FindParamTypeName(value)); }

}  // namespace ps
