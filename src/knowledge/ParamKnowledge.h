/*
 * A plain record, filled by its constructor and read through public fields. The bounds and the
 * default are stored as given, with no check that the default lies between them. RangeType is the
 * text by which the table orders its entries.
 */
#pragma once
// One value type of parameters or modes.
#include <cstdint>
#include <string>

#include "knowledge/StringArray.h"

namespace ps {

enum TParamType : uint8_t { ptUndefined = 0, ptMode = 1, ptParam = 2 };

class TParamKnowledge {
public:
  TParamKnowledge(TParamType paramType, std::string rangeType, int32_t lowValue, int32_t highValue,
                  int32_t defaultValue, TStringArray definitions, std::string comments)
      : ParamType(paramType), RangeType(std::move(rangeType)), LowValue(lowValue), HighValue(highValue),
        DefaultValue(defaultValue), Definitions(std::move(definitions)), Comments(std::move(comments)) {}

  // "%d .. %d" of LowValue and HighValue.
  std::string GetRangeText() const;

  TParamType ParamType;
  std::string RangeType;
  int32_t LowValue;
  int32_t HighValue;
  int32_t DefaultValue;
  TStringArray Definitions;
  std::string Comments;
};

}  // namespace ps
