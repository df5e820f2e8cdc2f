#pragma once
// The exception types of the system. Every command catches `Exception` and reports its message.
#include <stdexcept>
#include <string>

namespace ps {

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A value outside a checked table or a read outside the stored bits.
class ERangeError : public Exception {
public:
  ERangeError() : Exception("Range check error") {}
};

// An internal error: a bad index given to a table or page, a missing entry given to an add.
class EAssertionFailed : public Exception {
public:
  explicit EAssertionFailed(const std::string& message) : Exception(message) {}
};

// The silent abort of a command.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

// A text that does not convert (a number too large, an impossible date, a bad format).
class EConvertError : public Exception {
public:
  explicit EConvertError(const std::string& message) : Exception(message) {}
};

// A file that cannot be opened.
class EFOpenError : public Exception {
public:
  EFOpenError(const std::string& fileName, int errorCode);
  EFOpenError(const std::string& fileName, const char* reason);
};

// A file that cannot be written: the operating system's error code, the file and why, in words.
class EInOutError : public Exception {
public:
  EInOutError(int errorCode, std::string fileName);
  EInOutError(int errorCode, std::string fileName, std::string reason);
  int ErrorCode;
  std::string FileName;
  std::string Reason;
};

}  // namespace ps
