#pragma once
// The exception types of the knowledge base.
#include <string>
#include <string_view>

#include "common/Errors.h"

namespace ps {

// Base of the knowledge base's own faults; nothing raises it directly.
class EKnowledge : public Exception {
public:
  explicit EKnowledge(const std::string& message) : Exception(message) {}
};

// A syntax fault in a knowledge file, with its position and the file name in the message.
class EKnParser : public EKnowledge {
public:
  explicit EKnParser(const std::string& message) : EKnowledge(message) {}
  // "Error at or near [line,column] : what {file 'fileName'}".
  static EKnParser At(int line, int column, std::string_view what, const std::string& fileName);
};

}  // namespace ps
