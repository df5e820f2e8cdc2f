/*
 * Builds the messages of the file exceptions; the constructors given only an error code get the
 * words from strerror and delegate to the ones that take a reason.
 */
#include "common/Errors.h"

#include <cstring>

namespace ps {

EFOpenError::EFOpenError(const std::string& fileName, int errorCode) : EFOpenError(fileName, std::strerror(errorCode)) {}

EFOpenError::EFOpenError(const std::string& fileName, const char* reason)
    : Exception("Cannot open file \"" + fileName + "\". " + reason) {}

EInOutError::EInOutError(int errorCode, std::string fileName)
    : EInOutError(errorCode, std::move(fileName), std::strerror(errorCode)) {}

// The message holds only the code, as in "I/O error 28"; a handler finds the file and the reason
// in the fields.
EInOutError::EInOutError(int errorCode, std::string fileName, std::string reason)
    : Exception("I/O error " + std::to_string(errorCode)),
      ErrorCode(errorCode),
      FileName(std::move(fileName)),
      Reason(std::move(reason)) {}

}  // namespace ps
