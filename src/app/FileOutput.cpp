/*
 * Keeps reports and messages as one sequence of parts and replays it to a sink in that order.
 */
#include "app/FileOutput.h"

namespace ps {

void TFileOutput::WriteMessage(std::string line) {
  // The index is taken before the line is added, so the first message gets 0.
  FParts.push_back({{}, static_cast<int>(FMessages.size())});
  FMessages.push_back(std::move(line));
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
