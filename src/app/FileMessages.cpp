/*
 * Builds the message lines about files as strings without a line end, so that a caller can write
 * them at once or hold them back.
 */
#include "app/FileMessages.h"

#include "common/Errors.h"
#include "format/FileDecoder.h"

namespace ps {

std::string FileMessage(std::string_view path, std::string_view text) {
  std::string line = "patchscope: ";
  line.append(path).append(": ").append(text);
  return line;
}

std::string ParseFailureMessage(const TDecodedFile& file) {
  return FileMessage(file.Path, "Could not parse patch: " + file.Result.Reason);
}

std::string CannotWriteMessage(const EInOutError& error) {
  return "patchscope: cannot write " + error.FileName + ": " + error.Reason;
}

}  // namespace ps
