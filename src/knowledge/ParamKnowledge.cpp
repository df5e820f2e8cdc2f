/*
 * Turns the two bounds of a value type into display text, so 0 and 127 give "0 .. 127".
 */
#include "knowledge/ParamKnowledge.h"

#include "common/Format.h"

namespace ps {

std::string TParamKnowledge::GetRangeText() const { return Format("%d .. %d", LowValue, HighValue); }

}  // namespace ps
