#pragma once
// The JSON document of one file, as docs/json.md describes it: the container, the chunks in file
// order, the decoded patch with the knowledge's names resolved, the slots of a performance and
// where decoding stopped.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "format/FileDecoder.h"
#include "knowledge/DisplayTexts.h"
#include "report/json/JsonWriter.h"
#include "report/controls/ChunkBytesKey.h"
#include "report/controls/KeptTexts.h"

namespace ps {

// Raised with every change of the document's structure that a reader has to know of.
constexpr int kJsonSchemaVersion = 2;

// Parts of the documents that come again and again, written once and then copied. The names and
// ranges of the parameters of a module type are kept by knowledge entry, so one instance serves
// the files decoded with one knowledge table only; the descriptions of the modules are kept for
// one document; the members and parts that the bytes of small chunks alone decide are kept from one
// document to the next, within a bound of memory.
class TJsonFragments {
public:
  // rules: the display rules of the values' texts; none: every text is the value's number.
  explicit TJsonFragments(const TDisplayRules* rules = nullptr);

  // Forgets what belongs to the previous document.
  void StartDocument() {
    ++FDocument;
    FDescriptionTexts.Clear();
  }
  // [{"name": ..., "range": ...}, ...] for the first count parameters of the module type.
  std::string_view ParamNames(const TModuleKnowledge& knowledge, int count);
  // "ShortName (Name)", the description that cable ends and parameter sets give of a module;
  // valid until the next call.
  std::string_view Description(const TModule& module);
  // The texts of the parameter values of one module (of type moduleType, -1: none known) as the
  // instrument shows them, variation by variation; the plain numbers without display rules.
  // StartSet before the first variation of a set, then the member key of each.
  void StartSet(int moduleType, std::span<const uint8_t> modes);
  // The same for a set of the patch settings, by its settings module (1 to 7).
  void StartSettingsSet(int settingsModule);
  void WriteSetTexts(TJsonWriter& json, std::string_view key, std::span<const uint8_t> values);
  // The member key: the text of one value.
  void WriteText(TJsonWriter& json, std::string_view key, int moduleType, TValueKind kind, int index, int value,
                 const TValueContext& context);
  // The members "area" to "paramName" of the parameter a knob, controller, morph or label names in
  // the patch.
  void WriteTargetMembers(TJsonWriter& json, const TPatch& patch, const TParamRef& ref);
  // The value of a member that the bytes of the chunks decide, as long as it names no module of the
  // patch: write(writer) writes it and tells whether it named one. A value that named none is kept
  // for the bytes and copied the next time they come. An absent chunk is a part of the key too.
  template <typename Write>
  void WriteKept(TJsonWriter& json, std::initializer_list<const TPatchChunk*> chunks, Write write) {
    std::string_view key = ChunkBytesKey(chunks, FKeptKey);
    if (const std::string_view* kept = FKept.Find(key)) {
      json.Written(*kept);
      return;
    }
    FKeptScratch.Clear();
    bool namesModules = write(FKeptScratch);
    json.Written(FKeptScratch.Text());
    if (!namesModules) FKept.Keep(key, FKeptScratch.Text());
  }
  // The text of a part that names nothing in the patch, kept by a key of bytes: write(writer)
  // makes it. Such are the sets of the patch settings, and the entries of their labels (one value
  // after the other, a comma between two).
  template <typename Write>
  std::string_view Part(std::string_view key, Write write) {
    if (const std::string_view* kept = FParts.Find(key)) return *kept;
    FPartScratch.Clear();
    write(FPartScratch);
    return FParts.Keep(key, FPartScratch.Text());
  }
  // The bytes of the chunk as a key of a part, valid until the next call.
  std::string_view PartKey(const TPatchChunk* chunk) { return ChunkBytesKey({chunk}, FPartKey); }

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
  // The descriptions of the document's modules as JSON strings, one after the other, found by the
  // module's address.
  struct TDescription {
    const TModule* Module = nullptr;
    uint32_t Document = 0;
    uint32_t Start = 0;
    uint32_t Length = 0;
  };
  std::array<TDescription, 1024> FDescriptions{};
  TJsonWriter FDescriptionTexts;
  std::string FDescription;
  uint32_t FDocument = 0;
  TJsonWriter FScratch;
  std::string FKeptKey;
  std::string FPartKey;
  TKeptTexts FKept;
  TJsonWriter FKeptScratch;
  TKeptTexts FParts;
  TJsonWriter FPartScratch;
  TJsonWriter FTextScratch;
  TDisplayTexts FTexts;
  // Of the set under way: the rows of its parameters and the modes of its module; the values and
  // texts of the variation written last, which most variations repeat.
  std::span<const TDisplayRow* const> FRows;
  std::span<const uint8_t> FSetModes;
  // The rows of each settings module's parameters, by module; made when first asked for.
  std::array<std::vector<const TDisplayRow*>, TDisplayRules::kSettingsSetCount + 1> FSettingsRows;
  std::vector<uint8_t> FLastValues;
  TJsonWriter FLastTexts;
  bool FLastValid = false;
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
