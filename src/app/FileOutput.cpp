#include "app/FileOutput.h"

namespace ps {

std::string FileMessage(std::string_view path, std::string_view text) {
  std::string line = "patchscope: ";
  line.append(path).append(": ").append(text);
  return line;
}

void TFileOutput::WriteFileMessage(std::string_view path, std::string_view text) {
  FParts.push_back({{}, static_cast<int>(FMessages.size())});
  FMessages.push_back(FileMessage(path, text));
}

void TFileOutput::WriteTo(TMessageSink& sink) const {
  for (const TPart& part : FParts) {
    if (part.Message < 0)
      sink.WriteReport(part.Report);
    else
      sink.WriteMessage(FMessages[static_cast<size_t>(part.Message)]);
  }
}

}  // namespace ps
