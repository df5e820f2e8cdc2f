#pragma once
// The texts of diff's lines: names, quoted texts, modules, the parameters that controls name, and
// values that changed.
#include <optional>
#include <string>
#include <string_view>

#include "format/ParamRef.h"

namespace ps {

class TModule;
class TPatch;

// The name of a value in a table of the report, or its number where the table has none.
std::string Named(int value, const std::string* (*find)(int));
// In quotes, on one line: line breaks as \n, other control bytes as \xNN.
std::string Quoted(std::string_view bytes);
// "module 1 'Osc' (OscB)".
std::string ModuleLabel(const TModule& module);
// What a knob, a controller, a morph or a label names in the patch: "VA module 1 'Osc' (OscB),
// Coarse", "settings Glide, Glide time"; a module or parameter the patch lacks by its number,
// "VA module 9 (not found), parameter 3".
std::string TargetText(const TPatch& patch, const TParamRef& ref);
// "64 -> 70", with the texts beside where they say more: "69 -> 81 (440.0Hz -> 880.0Hz)"; "none"
// for a value one side lacks.
std::string ValueChange(std::optional<int> from, std::optional<int> to, const std::string& fromText,
                        const std::string& toText);

}  // namespace ps
