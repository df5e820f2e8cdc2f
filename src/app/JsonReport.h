#pragma once
// The JSON document of one file, as docs/json.md describes it: the container, the chunks in file
// order, the decoded patch with the knowledge's names resolved, the slots of a performance and
// where decoding stopped.
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/FileDecoder.h"

namespace ps {

// Objects keep their keys in the order written, so every document lists them as docs/json.md does.
using TJson = nlohmann::ordered_json;

// An empty object with room for its keys. Filling an object past its room moves its members, and
// the key type being const makes that a deep copy of every member already in place.
inline TJson JsonObject(size_t keyCount) {
  TJson object = TJson::object();
  object.get_ref<TJson::object_t&>().reserve(keyCount);
  return object;
}

// Raised with every change of the document's structure that a reader has to know of.
constexpr int kJsonSchemaVersion = 1;

TJson FileJson(const TDecodedFile& file);

// Texts from the files and the knowledge hold one byte per character; JSON strings are UTF-8, so
// bytes from 0x80 on become the characters U+0080 to U+00FF.
TJson JsonText(std::string_view text);

}  // namespace ps
