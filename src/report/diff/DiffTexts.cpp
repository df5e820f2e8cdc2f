/*
 * Builds the wording of diff's lines from decoded values and keeps no state between calls. Named,
 * Quoted and ValueChange turn single values into text; ModuleLabel joins a module's index, name
 * and type, and TargetText builds on it to say what a control points at. What cannot be resolved
 * falls back to its number, so a line still tells which item it means.
 */
#include "report/diff/DiffTexts.h"

#include <cctype>

#include "common/Format.h"
#include "format/Module.h"
#include "format/ParamRefNames.h"
#include "report/controls/ControlNames.h"

namespace ps {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string Named(int value, const std::string* (*find)(int)) {
  const std::string* name = find(value);
  return name != nullptr ? *name : std::to_string(value);
}

std::string Quoted(std::string_view bytes) {
  std::string text = "'";
  for (char c : bytes) {
    // Unsigned, because bytes from 0x80 up could be negative as char, pass the test for < 0x20 and
    // be escaped.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      text += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      // High half first: 0x1B becomes \x1b.
      text += "\\x";
      text.push_back(static_cast<char>(std::tolower(kHexDigits[byte >> 4])));
      text.push_back(static_cast<char>(std::tolower(kHexDigits[byte & 15])));
    } else {
      text.push_back(c);
    }
  }
  return text + "'";
}

std::string ModuleLabel(const TModule& module) {
  return Format("module %d %s (%s)", module.ModuleIndex, Quoted(module.GetName()), module.ShortName());
}

std::string TargetText(const TPatch& patch, const TParamRef& ref) {
  TParamRefNames names = ResolveParamRef(patch, ref);
  // A module found without a TModule behind it goes by its text alone; one not found keeps its raw
  // index.
  std::string module = names.Module != nullptr ? ModuleLabel(*names.Module)
                       : names.ModuleFound      ? names.ModuleText
                                                : Format("module %d (%s)", ref.ModuleIndex, names.ModuleText);
  std::string param = names.ParamFound    ? names.ParamText
                      : names.ModuleFound ? Format("parameter %d (%s)", ref.Param, names.ParamText)
                                          : Format("parameter %d", ref.Param);
  return Format("%s %s, %s", RefAreaName(ref.Area), module, param);
}

std::string ValueChange(std::optional<int> from, std::optional<int> to, const std::string& fromText,
                        const std::string& toText) {
  auto number = [](std::optional<int> value) { return value ? std::to_string(*value) : std::string("none"); };
  std::string change = number(from) + " -> " + number(to);
  // Texts equal to the numbers add nothing: 64 and 70 with the texts "64" and "70" stay "64 ->
  // 70".
  if (fromText != number(from) || toText != number(to)) change += " (" + fromText + " -> " + toText + ")";
  return change;
}

}  // namespace ps
