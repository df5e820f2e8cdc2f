/*
 * Empties the sink's messages first, so a refusal stands there alone.
 */
#include "app/ParamDumpCommand.h"

namespace ps {

void TParamDumpCommand::Run(bool allowed) {
  FSink.ClearMessages();
  if (!allowed) FSink.AddMessage("Paramerer knowledge dumping not allowed, aborting");
}

}  // namespace ps
