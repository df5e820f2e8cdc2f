#pragma once
// The JSON document of one file, as docs/json.md describes it: the container, the chunks in file
// order, the decoded patch with the knowledge's names resolved, the slots of a performance and
// where decoding stopped.
#include "app/FileDecoder.h"
#include "app/JsonWriter.h"

namespace ps {

// Raised with every change of the document's structure that a reader has to know of.
constexpr int kJsonSchemaVersion = 1;

// Writes the file's document, keys in the order docs/json.md lists them, without a line end.
void WriteFileJson(TJsonWriter& json, const TDecodedFile& file);

}  // namespace ps
