#pragma once
// The message lines the commands write about a file, each naming it first.
#include <string>
#include <string_view>

namespace ps {

class EInOutError;
struct TDecodedFile;

// "patchscope: PATH: TEXT".
std::string FileMessage(std::string_view path, std::string_view text);
// "patchscope: PATH: Could not parse patch: REASON".
std::string ParseFailureMessage(const TDecodedFile& file);
// "patchscope: cannot write PATH: REASON".
std::string CannotWriteMessage(const EInOutError& error);

}  // namespace ps
