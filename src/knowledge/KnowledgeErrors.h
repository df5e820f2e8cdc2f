#pragma once
// The exception types of the knowledge base.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Errors.h"
#include "common/Format.h"

namespace ps {

// Base of the knowledge base's own faults; nothing raises it directly.
class EKnowledge : public Exception {
public:
  explicit EKnowledge(const std::string& message) : Exception(message) {}
};

// A syntax fault in a knowledge file, with its position and the file name in the message:
// "Error at or near [line,column] : what {file 'fileName'}".
class EKnParser : public EKnowledge {
public:
  EKnParser(int32_t line, int32_t column, std::string_view what, const std::string& fileName)
      : EKnowledge(Format("Error at or near [%d,%d] : %s {file '%s'}", line, column, what, fileName)) {}
};

}  // namespace ps
