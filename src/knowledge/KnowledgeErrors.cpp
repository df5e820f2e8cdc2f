/*
 * Builds the parser exception whose message carries the line, column, fault and file name.
 */
#include "knowledge/KnowledgeErrors.h"

#include "common/Format.h"

namespace ps {

EKnParser EKnParser::At(int line, int column, std::string_view what, const std::string& fileName) {
  return EKnParser(Format("Error at or near [%d,%d] : %s {file '%s'}", line, column, what, fileName));
}

}  // namespace ps
