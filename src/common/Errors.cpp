#include "common/Errors.h"

#include <cstring>

namespace ps {

EFOpenError::EFOpenError(const std::string& fileName, int errorCode)
    : Exception("Cannot open file \"" + fileName + "\". " + std::strerror(errorCode)) {}

EInOutError::EInOutError(int errorCode)
    : Exception("I/O error " + std::to_string(errorCode)), ErrorCode(errorCode) {}

}  // namespace ps
