#pragma once
// The JSON document of one file, as docs/json.md describes it: the container, the chunks in file
// order, the decoded patch with the knowledge's names resolved, the slots of a performance and
// where decoding stopped.
#include <string>
#include <string_view>
#include <unordered_map>

#include "format/FileDecoder.h"
#include "report/json/JsonWriter.h"

namespace ps {

// Raised with every change of the document's structure that a reader has to know of.
constexpr int kJsonSchemaVersion = 2;

// Parts of the documents that come again and again, written once and then copied. The names and
// ranges of the parameters of a module type are kept by knowledge entry, so one instance serves
// the files decoded with one knowledge table only; the descriptions of the modules are kept for
// one document.
class TJsonFragments {
public:
  // Forgets what belongs to the previous document.
  void StartDocument() { FDescriptions.clear(); }
  // [{"name": ..., "range": ...}, ...] for the first count parameters of the module type.
  std::string_view ParamNames(const TModuleKnowledge& knowledge, int count);
  // "ShortName (Name)", the description that cable ends and parameter sets give of a module.
  std::string_view Description(const TModule& module);

private:
  struct TKey {
    const TModuleKnowledge* Knowledge;
    int Count;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    size_t operator()(const TKey& key) const {
      return std::hash<const void*>()(key.Knowledge) ^ static_cast<size_t>(key.Count);
    }
  };

  std::unordered_map<TKey, std::string, THash> FParamNames;
  std::unordered_map<const TModule*, std::string> FDescriptions;
  TJsonWriter FScratch;
};

// The members "file", the path as a text, and "fileHex": null when the path is valid UTF-8 and
// "file" is the path exactly; else "file" has one character per byte and "fileHex" the bytes.
void WritePathMembers(TJsonWriter& json, std::string_view path);

// The member "slot": the slot's letter ("A" for 0), null for -1 (the file itself).
void WriteSlotMember(TJsonWriter& json, int slot);

// Writes the file's document, keys in the order docs/json.md lists them, without a line end.
void WriteFileJson(TJsonWriter& json, const TDecodedFile& file, TJsonFragments& fragments);
// The same with fragments for this one document.
void WriteFileJson(TJsonWriter& json, const TDecodedFile& file);

}  // namespace ps
