/*
 * Turns numeric codes into the texts of the report. Each function owns a constant table, built at
 * its first call, and passes it to one shared lookup that checks the range. The strings returned
 * are references into these tables and stay valid until the program's static objects are
 * destroyed.
 */
#include "report/NameTables.h"

#include <array>

#include "common/Errors.h"

namespace ps {
namespace {

// The bound N comes from the table's own type, so adding a name to a table also widens the range
// it accepts.
template <size_t N>
const std::string& Lookup(const std::array<std::string, N>& table, int value) {
  if (value < 0 || static_cast<size_t>(value) >= N) throw ERangeError();
  return table[value];
}

}  // namespace

const std::string& BoolName(int value) {
  static const std::array<std::string, 2> names = {"False", "True"};
  return Lookup(names, value);
}

const std::string& PatchTypeName(int value) {
  static const std::array<std::string, 2> names = {"patch", "performance"};
  return Lookup(names, value);
}

// The fourth entry makes the table cover all values of a two-bit field, 0 to 3, so that such a
// value cannot raise the error.
const std::string& MonoPolyName(int value) {
  static const std::array<std::string, 4> names = {"poly", "mono", "legato", "<undefined_mono_poly_3>"};
  return Lookup(names, value);
}

// The position in the table is the code: 0 gives "No Cat", 15 "User 2", and 16 raises the error.
const std::string& CategoryName(int value) {
  static const std::array<std::string, 16> names = {
      "No Cat", "Acoustic", "Sequence", "Bass", "Classic", "Drum",   "Fantasy", "FX",
      "Lead",   "Organ",    "Pad",      "Piano", "Synth",  "Audio In", "User 1", "User 2"};
  return Lookup(names, value);
}

const std::string& AreaName(int value) {
  static const std::array<std::string, 4> names = {"FX", "VA", "<undefined_area_2>", "<undefined_area_3>"};
  return Lookup(names, value);
}

const std::string& CableTypeName(int value) {
  static const std::array<std::string, 2> names = {"in-in", "out-in"};
  return Lookup(names, value);
}

const std::string& CableColorName(int value) {
  static const std::array<std::string, 8> names = {"Red",    "Blue",  "Yellow", "Orange",
                                                   "Green",  "Purple", "White", "<undefined_cable_color_7>"};
  return Lookup(names, value);
}

// The names count from one while the values count from zero: 0 gives "1", 7 gives "8", and 8 is
// "init".
const std::string& VariationName(int value) {
  static const std::array<std::string, 16> names = {
      "1", "2", "3", "4", "5", "6", "7", "8", "init",
      "<invalid_variation_09>", "<invalid_variation_10>", "<invalid_variation_11>", "<invalid_variation_12>",
      "<invalid_variation_13>", "<invalid_variation_14>", "<invalid_variation_15>"};
  return Lookup(names, value);
}

const std::string& ParamTypeName(int value) {
  static const std::array<std::string, 3> names = {"<undefined_param_type_name>", "Mode", "Param"};
  return Lookup(names, value);
}

}  // namespace ps
