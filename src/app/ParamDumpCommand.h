#pragma once
// The parameter knowledge dump, a developer's command that the program does not allow.
#include "app/MessageSink.h"

namespace ps {

class TParamDumpCommand {
public:
  explicit TParamDumpCommand(TMessageSink& sink) : FSink(sink) {}

  // Empties the messages and, while the dump is not allowed, says so in one line.
  void Run(bool allowed);

private:
  TMessageSink& FSink;
};

}  // namespace ps
