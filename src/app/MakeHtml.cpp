#include <exception>

#include "app/Commands.h"
#include "common/Errors.h"

namespace ps {

void TCommands::MakeHtml(const std::string&) {
  Sink.ClearMessages();
  try {
    LoadKnowledge();
    throw Exception("HTML output not supported yet");
  } catch (const std::exception& error) {
    Sink.AddMessageFmt("Exception : %s", error.what());
  }
  Sink.AddMessage("Done");
}

}  // namespace ps
