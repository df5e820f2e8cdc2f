/*
 * Turns one decoded file into a JSON document: path and outcome, then container, raw chunks,
 * decoded patch, performance and notes. WriteFileJson drives it top down, and the helpers write
 * straight into the writer they are handed, so a key has to be followed by one value. Patch chunks
 * are reached through the rows of ChunkTable, whose kind picks the writer. Recurring texts, such
 * as module descriptions and parameter names, come from TJsonFragments as finished JSON and are
 * copied in. Its state asks for an order of calls: StartDocument before a document, StartSet or
 * StartSettingsSet before WriteSetTexts.
 */
#include "report/json/JsonReport.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "common/Errors.h"
#include "common/Utf8.h"
#include "format/ChunkTable.h"
#include "format/DescriptionFields.h"
#include "format/ParamRefNames.h"
#include "report/controls/ControlNames.h"
#include "report/json/ControlsJson.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// {"value": v, "name": name}; the name is null for a value outside its table.
void WriteNamed(TJsonWriter& json, int value, const std::string* (*find)(int)) {
  json.StartObject();
  json.Member("value", value);
  if (const std::string* name = find(value))
    json.Member("name", *name);
  else
    json.Member("name", nullptr);
  json.EndObject();
}

// byteCount bytes from firstByte on, as far as the bits hold them. Reads of whole cells (32 bits
// at a position that is a multiple of 32) give four bytes at a time, so only the bytes before the
// first whole cell and after the last are read one by one.
void WriteBitsHex(TJsonWriter& json, const TBitHose& bits, int32_t firstByte, int32_t byteCount) {
  // Zero when firstByte lies past the bits, so the range below comes out empty instead of
  // negative.
  int32_t held = std::max(bits.Size() / 8 - firstByte, 0);
  int32_t start = 8 * firstByte;
  // The clamp cuts a count that is negative or too large. With 80 bits, firstByte 3 and byteCount
  // 9, held is 7, start 24 and end 80.
  int32_t end = start + 8 * std::clamp(byteCount, 0, held);
  // The writer is told the number of bytes before they are produced, so the three loops together
  // have to put exactly (end - start) / 8 of them. For 24 to 80 that is one single byte, one cell
  // of four and two single bytes: seven.
  json.HexString(static_cast<size_t>(end - start) / 8, [&](char* out) {
    int32_t position = start;
    for (; position < end && position % 32 != 0; position += 8)
      out = TJsonWriter::PutHexByte(out, static_cast<uint8_t>(bits.GetBits(position, 8)));
    // The whole cells lie within the bits held, so they are taken as they are.
    for (const TBitCell* cell = bits.Cells().data() + position / 32; position + 32 <= end; position += 32)
      out = TJsonWriter::PutHexWord(out, *cell++);
    // At most three bytes are left here, since the loop before stops only when fewer than 32 bits
    // remain.
    for (; position < end; position += 8)
      out = TJsonWriter::PutHexByte(out, static_cast<uint8_t>(bits.GetBits(position, 8)));
  });
}

// The members of a chunk as its bytes: its header and the data bytes of its copy.
void WriteRawChunkMembers(TJsonWriter& json, const TPatchChunk& chunk) {
  // Writes members only, so the caller has to have an object open; this lets WriteTextPad and
  // WritePerformance add members of their own beside the raw ones.
  json.Member("type", chunk.TypeId);
  json.Member("length", chunk.DataLength);
  json.Key("hex");
  // The copy starts with its 24-bit header, hence byte 3. The hex follows the size of the copy,
  // not DataLength; for a copy shorter than the header the count is negative and the string empty.
  WriteBitsHex(json, chunk.Bits(), 3, chunk.Bits().Size() / 8 - 3);
}

void WriteRawChunk(TJsonWriter& json, const TPatchChunk& chunk) {
  json.StartObject();
  WriteRawChunkMembers(json, chunk);
  json.EndObject();
}

// The notes: the raw chunk and its bytes as text.
void WriteTextPad(TJsonWriter& json, const TPatchChunk& chunk) {
  json.StartObject();
  WriteRawChunkMembers(json, chunk);
  // Held in a local because the view on the next line points into it and needs it until the member
  // is written.
  std::vector<uint8_t> bytes = chunk.DataBytes();
  json.Member("text", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  json.EndObject();
}

// The member key with the text at index of one of the knowledge's lists, without a copy; the
// fallback's text for an index outside the list.
template <typename Fallback>
void WriteListedMember(TJsonWriter& json, std::string_view key, const TStringArray& list, int index,
                       Fallback fallback) {
  // The fallback is called only when the index misses the list, so its text is not made for a
  // listed entry.
  if (index >= 0 && static_cast<size_t>(index) < list.size())
    json.Member(key, list[index]);
  else
    json.Member(key, fallback());
}

void WriteDecoding(TJsonWriter& json, const TDecodeEnd& end) {
  json.StartObject();
  json.Member("complete", end.Complete());
  json.Member("stop", DecodeStopName(end.Stop));
  // A negative index means that no chunk belongs to the stop; it becomes null, so that a reader
  // does not take it for a position.
  if (end.ChunkIndex >= 0)
    json.Member("chunkIndex", end.ChunkIndex);
  else
    json.Member("chunkIndex", nullptr);
  json.Member("reason", end.Reason());
  json.EndObject();
}

void WriteDescription(TJsonWriter& json, const TPatchDescription& d) {
  json.StartObject();
  // The table of fields decides keys, order and form, so a field added there appears here without
  // a change, as long as one of the forms below fits it.
  for (const TDescriptionField& field : DescriptionFields()) {
    // The first element stands for the whole field in the forms other than Bytes, which reads its
    // elements one by one.
    uint32_t value = field.Get(d, 0);
    switch (field.Show) {
      case TFieldShow::Bytes: {
        // The buffer sets the limit for a field shown as bytes: its Count must not exceed 16. Only
        // the first Count bytes are written, not the zeros after them.
        std::array<uint8_t, 16> bytes{};
        for (int i = 0; i < field.Count; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(field.Get(d, i));
        json.Key(field.JsonKey);
        json.Hex(std::span(bytes.data(), static_cast<size_t>(field.Count)));
        break;
      }
      case TFieldShow::Bool: json.Member(field.JsonKey, value != 0); break;
      case TFieldShow::Named:
        json.Key(field.JsonKey);
        WriteNamed(json, static_cast<int>(value), field.FindName);
        break;
      default: json.Member(field.JsonKey, value);
    }
  }
  json.EndObject();
}

void WriteModule(TJsonWriter& json, const TModule& module, TJsonFragments& fragments) {
  const TModuleKnowledge& knowledge = module.Knowledge();
  std::string_view className = module.ClassName();
  json.StartObject();
  json.Member("index", module.ModuleIndex);
  json.Member("typeId", module.GetTypeId());
  // The class is written without its first character, so "TFoo" would give "Foo". The test for
  // empty is needed because substr(1) on an empty view throws.
  json.Member("class", className.empty() ? className : className.substr(1));
  json.Member("shortName", knowledge.ShortName);
  json.Member("longName", knowledge.LongName);
  json.Member("name", module.GetName());
  json.Member("column", module.Col);
  json.Member("row", module.Row);
  json.Member("color", module.Color);
  json.Member("unknown1", module.Unknown1);
  json.Member("unknown2", module.StoredModeCount);
  json.Member("modeCount", module.StoredModeCount);
  json.Member("knowledge", module.TypeDescribed);
  json.Key("modes");
  json.StartArray();
  // Name and range are looked up by the mode's position i, not by its value; the value matters for
  // the text alone.
  for (int i = 0; i < module.GetModeValueCount(); ++i) {
    json.StartObject();
    json.Member("value", module.GetModeValue(i));
    WriteListedMember(json, "name", knowledge.Modes, i, [&] { return knowledge.GetModeName(i); });
    WriteListedMember(json, "range", knowledge.ModeRanges, i, [&] { return knowledge.GetModeRange(i); });
    // The context has no parameter values, only the module's modes, so the text of one mode can
    // take the others into account.
    fragments.WriteText(json, "text", module.GetTypeId(), TValueKind::Mode, i, module.GetModeValue(i),
                        {{}, module.ModeValues()});
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void WriteModuleList(TJsonWriter& json, const TModuleList& list, TJsonFragments& fragments) {
  json.StartObject();
  // The count is the chunk's own. The array can be shorter, because modules are left out below, so
  // a reader has to go by a module's "index" and not by its place in the array.
  json.Member("moduleCount", list.ModuleCount);
  json.Key("modules");
  json.StartArray();
  for (int i = 0; i < list.ModuleCount; ++i) {
    const TModule* module = list.GetModuleAt(i);
    // A module whose type has no knowledge holds nothing that was read.
    if (module != nullptr && module->HasKnowledge()) WriteModule(json, *module, fragments);
  }
  json.EndArray();
  json.EndObject();
}

void WriteCableEnd(TJsonWriter& json, const TCable& cable, int module, int connector, bool firstEnd,
                   TJsonFragments& fragments) {
  json.StartObject();
  json.Member("moduleIndex", module);
  // A module that is found gives its kept description, which is JSON already and must be copied as
  // written; encoding it again would put quotes within quotes. Without a module the cable supplies
  // a plain text, which still has to be encoded.
  if (const TModule* end = cable.FindEndModule(module))
    json.WrittenMember("module", fragments.Description(*end));
  else
    json.Member("module", cable.GetEndModuleText(module));
  json.Member("connector", connector);
  json.Member("connectorName", cable.GetEndConnectorText(module, connector, firstEnd, cable.CableType));
  json.EndObject();
}

void WriteCableList(TJsonWriter& json, const TCableList& list, TJsonFragments& fragments) {
  json.StartObject();
  json.Member("unknown", list.Unknown);
  // As with the modules, this is the stored count; a missing cable is skipped without a trace in
  // the array.
  json.Member("cableCount", list.CableCount);
  json.Key("cables");
  json.StartArray();
  for (int i = 0; i < list.CableCount; ++i) {
    const TCable* cable = list.GetCable(i);
    if (cable == nullptr) continue;
    json.StartObject();
    json.Key("type");
    WriteNamed(json, cable->CableType, FindCableTypeName);
    json.Key("color");
    WriteNamed(json, cable->Color, FindCableColorName);
    json.Key("from");
    // The flag tells the two ends apart for the name of the connector: true for "from", false for
    // "to".
    WriteCableEnd(json, *cable, cable->ModuleFrom, cable->ConnectorFrom, true, fragments);
    json.Key("to");
    WriteCableEnd(json, *cable, cable->ModuleTo, cable->ConnectorTo, false, fragments);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// [{"name": ..., "range": ...}, ...], one per parameter; names and ranges either come from the
// knowledge or are the fallback texts of the variation.
template <typename Name, typename Range>
void WriteParamNames(TJsonWriter& json, int count, Name name, Range range) {
  // Shared by the two sources of names: TJsonFragments::ParamNames passes the knowledge, and the
  // overload below passes a variation when the set has no module.
  json.StartArray();
  for (int i = 0; i < count; ++i) {
    json.StartObject();
    json.Member("name", name(i));
    json.Member("range", range(i));
    json.EndObject();
  }
  json.EndArray();
}

// module: the set's module, or none.
void WriteParamNames(TJsonWriter& json, const TParamSet& set, const TModule* module, TJsonFragments& fragments) {
  // The names and ranges are the same in every variation: they come from the set's module.
  const TParams* first = nullptr;
  // Stops at the first variation that is present; the ones before it may be null.
  for (int v = 0; v < set.GetVariationCount() && first == nullptr; ++v) first = set.GetVariation(v);
  // A set without a variation gives count 0. The lambdas below, which use first, are then not
  // called, and the result is an empty array.
  int count = first != nullptr ? first->GetValueCount() : 0;
  if (module != nullptr)
    json.Written(fragments.ParamNames(module->Knowledge(), count));
  else
    WriteParamNames(
        json, count, [&](int i) { return first->GetParamNameText(i); },
        [&](int i) { return first->GetParamRangeText(i); });
}

void WriteVariations(TJsonWriter& json, const TParamSet& set, const TModule* module, TJsonFragments& fragments) {
  int type = module != nullptr ? module->GetTypeId() : -1;
  std::span<const uint8_t> modes = module != nullptr ? module->ModeValues() : std::span<const uint8_t>();
  // Has to come before the loop: it selects the display rows for the module's type and drops the
  // texts kept from the previous set. Type -1 stands for a set without a module.
  fragments.StartSet(type, modes);
  json.StartArray();
  for (int v = 0; v < set.GetVariationCount(); ++v) {
    const TParams* variation = set.GetVariation(v);
    if (variation == nullptr) continue;
    json.StartObject();
    json.Member("variation", variation->Variation);
    // The name goes by the low four bits, while the member "variation" keeps the whole number:
    // 0x12 is written as 18 but named as variation 2.
    json.Member("name", VariationName(variation->Variation & 0x0F));
    json.SmallNumbersMember("values", variation->GetValueCount(), [&](int i) { return variation->GetValue(i); });
    // Writes one text for each entry of Values(), in the same order, so a reader can match them
    // with the numbers by position.
    fragments.WriteSetTexts(json, "texts", variation->Values());
    json.EndObject();
  }
  json.EndArray();
}

void WriteParamSet(TJsonWriter& json, const TParamSet& set, TJsonFragments& fragments) {
  json.StartObject();
  // Looked up once and handed on, so that description, names and texts agree on the module. Null
  // leads to the fallback texts in each of them.
  const TModule* module = set.FindSetModule();
  json.Member("moduleIndex", set.ModuleIndex);
  if (module != nullptr)
    json.WrittenMember("module", fragments.Description(*module));
  else
    json.Member("module", set.GetModuleText());
  json.Member("parameterCount", set.ParameterCount);
  json.Key("params");
  WriteParamNames(json, set, module, fragments);
  json.Key("variations");
  WriteVariations(json, set, module, fragments);
  json.EndObject();
}

void WriteModuleParameters(TJsonWriter& json, const TModuleParameters& chunk, TJsonFragments& fragments) {
  json.StartObject();
  json.Member("unknown", chunk.VariationCount);
  json.Member("setCount", chunk.GetSetCount());
  json.Key("sets");
  json.StartArray();
  // An absent set is skipped, so "sets" may hold fewer entries than "setCount" says.
  for (int i = 0; i < chunk.GetSetCount(); ++i)
    if (const TParamSet* set = chunk.GetParamSet(i)) WriteParamSet(json, *set, fragments);
  json.EndArray();
  json.EndObject();
}

void WriteModuleNames(TJsonWriter& json, const TModuleNames& chunk) {
  json.StartObject();
  json.Member("unknown", chunk.Unknown);
  json.Key("names");
  json.StartArray();
  for (const auto& name : chunk.Names()) {
    // Empty entries are passed over; the "moduleIndex" of an entry, not its position, ties a name
    // to its module.
    if (!name) continue;
    json.StartObject();
    json.Member("moduleIndex", name->ModuleIndex);
    json.Member("name", name->Name);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// The chunk as its row's kind writes it.
void WriteChunk(TJsonWriter& json, const TChunkRow& row, const TPatchChunk& chunk, TJsonFragments& fragments) {
  // The casts are unchecked: they rely on the table giving a chunk's slot the kind that matches
  // its class. There is no default, so a new kind needs a case here; without one the key already
  // written by WriteRow would be left without a value.
  switch (row.Kind) {
    case TChunkKind::PatchDescription:
      return WriteDescription(json, static_cast<const TPatchDescription&>(chunk));
    case TChunkKind::ModuleList:
      return WriteModuleList(json, static_cast<const TModuleList&>(chunk), fragments);
    case TChunkKind::CableList:
      return WriteCableList(json, static_cast<const TCableList&>(chunk), fragments);
    case TChunkKind::ModuleParameters:
      return WriteModuleParameters(json, static_cast<const TModuleParameters&>(chunk), fragments);
    case TChunkKind::ModuleNames:
      return WriteModuleNames(json, static_cast<const TModuleNames&>(chunk));
    case TChunkKind::TextPad:
      return WriteTextPad(json, chunk);
    // Their bytes; their fields have members of their own.
    case TChunkKind::PatchSettings:
    case TChunkKind::KnobAssignments:
    case TChunkKind::ControllerAssignments:
    case TChunkKind::CurrentNote:
    case TChunkKind::MorphAssignments:
    case TChunkKind::ParameterLabels:
      return WriteRawChunk(json, chunk);
  }
}

// The row's member: its chunk or null; a row of several slots gives the array of its chunks.
void WriteRow(TJsonWriter& json, const TChunkRow& row, const TPatch& patch, TJsonFragments& fragments) {
  json.Key(row.JsonKey);
  // A row of several slots covers consecutive slot numbers from row.Slot on.
  auto slot = [&](int i) { return patch.Slot(static_cast<TChunkSlot>(static_cast<int>(row.Slot) + i)); };
  // The form depends on the row and not on what is present: with several slots and no chunk the
  // value is an empty array, with one slot and no chunk it is null. Absent chunks leave no gap, so
  // the position in the array is not the slot number.
  if (row.SlotCount > 1) {
    json.StartArray();
    for (int i = 0; i < row.SlotCount; ++i)
      if (const TPatchChunk* chunk = slot(i)) WriteChunk(json, row, *chunk, fragments);
    json.EndArray();
  } else if (const TPatchChunk* chunk = slot(0)) {
    WriteChunk(json, row, *chunk, fragments);
  } else {
    json.Value(nullptr);
  }
}

// The area's chunks, the rows of its Location in the table's order.
void WriteArea(TJsonWriter& json, int location, const TPatch& patch, TJsonFragments& fragments) {
  json.StartObject();
  json.Member("area", AreaName(location));
  json.Member("location", location);
  // Walks the whole table again for one area and picks its rows by location, so the rows of the
  // two areas may be mixed in the table.
  for (const TChunkRow& row : ChunkTable())
    if (row.InArea() && row.Location == location) WriteRow(json, row, patch, fragments);
  json.EndObject();
}

// The chunks in the order of the table: the areas, VA first, where the first area row stands.
void WritePatch(TJsonWriter& json, const TPatch& patch, const TDecodeEnd& end, TJsonFragments& fragments) {
  json.StartObject();
  json.Key("decoding");
  WriteDecoding(json, end);
  // The first area row writes both areas in full; the flag keeps the later area rows from writing
  // the key "areas" a second time.
  bool areasWritten = false;
  for (const TChunkRow& row : ChunkTable()) {
    if (!row.InArea()) {
      WriteRow(json, row, patch, fragments);
    } else if (!areasWritten) {
      json.Key("areas");
      json.StartArray();
      WriteArea(json, 1, patch, fragments);
      WriteArea(json, 0, patch, fragments);
      json.EndArray();
      areasWritten = true;
    }
  }
  // Adds the decoded fields of the small chunks, which the rows above gave as bytes only.
  WriteControlMembers(json, patch, fragments);
  json.EndObject();
}

void WritePerformance(TJsonWriter& json, const TPerformance& performance, TJsonFragments& fragments) {
  json.StartObject();
  // The settings' bytes and, in the same object, their fields.
  json.Key("settings");
  json.StartObject();
  // Settings, the patch of each slot and the global knob chunk are used without a test, so the
  // performance has to be complete when it gets here.
  WriteRawChunkMembers(json, *performance.Settings);
  WritePerformanceSettingsFields(json, *performance.Settings);
  json.EndObject();
  json.Key("slots");
  json.StartArray();
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
    const TPatch& patch = *performance.Slots[slot];
    json.StartObject();
    WriteSlotMember(json, slot);
    json.Key("patch");
    // A slot's patch brings its own decode end, unlike the patch of the file, whose end comes from
    // the result. The slots share the fragments, so names kept for one slot serve the next.
    WritePatch(json, patch, patch.DecodeEnd(), fragments);
    json.EndObject();
  }
  json.EndArray();
  json.Key("globalKnobAssignments");
  WriteRawChunk(json, *performance.GlobalKnobAssignments);
  json.Key("globalKnobs");
  WriteGlobalKnobs(json, performance, fragments);
  json.EndObject();
}

void WriteContainer(TJsonWriter& json, const TDecodedFile& file, const TPatch& patch) {
  // False in both cases of a mismatch: when it made the load fail, and when it was ignored and the
  // file loaded all the same.
  bool crcOk = file.Result.Status != TLoadStatus::BadCrc && !file.Result.CrcIgnored;
  // Only a file that loads has its version and patch type read.
  bool typeRead = static_cast<bool>(file.Result);
  json.StartObject();
  json.Member("size", file.Result.FileSize);
  json.Key("headerLines");
  json.StartArray();
  for (std::string_view line : patch.HeaderLines) json.Value(line);
  json.EndArray();
  // The size is in bits; the member is in bytes.
  json.Member("bodyLength", patch.Body.Size() / 8);
  json.Member("crcOk", crcOk);
  if (typeRead)
    json.Member("version", patch.Version);
  else
    json.Member("version", nullptr);
  json.Key("patchType");
  if (typeRead)
    WriteNamed(json, patch.PatchType, FindPatchTypeName);
  else
    json.Value(nullptr);
  json.EndObject();
}

void WriteChunkList(TJsonWriter& json, const TBitHose& body, std::span<const TChunkSpan> chunks) {
  // The body ends with its CRC, which belongs to no chunk. WriteBitsHex limits itself only to the
  // whole body, so without this bound the hex of a cut chunk would run into the CRC.
  int32_t dataEnd = body.Size() - kBodyCrcBits;
  json.StartArray();
  for (const TChunkSpan& chunk : chunks) {
    int32_t dataStart = chunk.Position + 24;
    // The data bits present, negative when not even the 24-bit header fits. For a chunk at bit 80
    // that ends at 184, with dataEnd at 144, the data start at 104 and 40 bits are held: offset
    // 10, five bytes of hex, "complete" false.
    int32_t held = std::min(chunk.End(), dataEnd) - dataStart;
    json.StartObject();
    json.Member("offset", chunk.Position / 8);
    json.Member("type", chunk.Type);
    json.Member("length", chunk.Length);
    json.Member("complete", chunk.End() <= dataEnd);
    json.Key("hex");
    WriteBitsHex(json, body, dataStart / 8, held > 0 ? held / 8 : 0);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

std::string_view TJsonFragments::ParamNames(const TModuleKnowledge& knowledge, int count) {
  // One lookup both finds and reserves the entry. The count is part of the key, because the same
  // module type with another count gives another array.
  auto [entry, added] = FParamNames.try_emplace({&knowledge, count});
  if (added) {
    FScratch.Clear();
    WriteParamNames(
        FScratch, count, [&](int i) { return knowledge.GetParamName(i); },
        [&](int i) { return knowledge.GetParamRange(i); });
    entry->second = FScratch.Text();
  }
  // The view points into the map's own string. An unordered_map keeps its elements in place when
  // it grows, so the view outlasts later calls.
  return entry->second;
}

std::string_view TJsonFragments::Description(const TModule& module) {
  // A slot by the module's address; a module that takes the slot of another makes its text anew.
  TDescription& slot = FDescriptions[(reinterpret_cast<uintptr_t>(&module) / alignof(TModule)) % FDescriptions.size()];
  // Both tests are needed: two modules can share a slot, and a module of a later document can lie
  // at the address of an earlier one, whose text StartDocument has cleared.
  if (slot.Module != &module || slot.Document != FDocument) {
    // The slot stores start and length instead of a view, because the shared text may move when it
    // grows. With 40 characters before and 49 after, the slot holds 40 and 9.
    size_t start = FDescriptionTexts.Text().size();
    FDescription.clear();
    module.AppendDescription(FDescription);
    FDescriptionTexts.Value(FDescription);
    slot = {&module, FDocument, static_cast<uint32_t>(start),
            static_cast<uint32_t>(FDescriptionTexts.Text().size() - start)};
  }
  return FDescriptionTexts.Text().substr(slot.Start, slot.Length);
}

void TJsonFragments::WriteTargetMembers(TJsonWriter& json, const TPatch& patch, const TParamRef& ref) {
  // Resolves the reference once for module and parameter. The members go into the object under
  // way, which the caller opens and closes.
  TParamRefNames names = ResolveParamRef(patch, ref);
  json.Member("area", RefAreaName(ref.Area));
  json.Member("moduleIndex", ref.ModuleIndex);
  if (names.Module != nullptr)
    json.WrittenMember("module", Description(*names.Module));
  else
    json.Member("module", names.ModuleText);
  json.Member("param", ref.Param);
  json.Member("paramName", names.ParamText);
}

// The texts are encoded in a writer of their own, whose room is kept from one text to the next.
TJsonFragments::TJsonFragments(const TDisplayRules* rules)
    : FTexts(rules, [this](std::string_view text, std::string& out) {
        // Cleared first, so that only the text at hand is appended to out. The callback holds
        // this, so the object has to stay in place while FTexts is used.
        FTextScratch.Clear();
        FTextScratch.Value(text);
        out.append(FTextScratch.Text());
      }) {}

void TJsonFragments::StartSet(int moduleType, std::span<const uint8_t> modes) {
  const TDisplayRules* rules = FTexts.Rules();
  // Without rules the span is empty, and WriteSetTexts then passes a null row for each value.
  FRows = rules != nullptr ? rules->Rows(moduleType, TValueKind::Param) : std::span<const TDisplayRow* const>();
  // A view, not a copy: the modes have to outlive the set under way.
  FSetModes = modes;
  // Equal values of another module may read differently, so the last texts must not be carried
  // over from one set to the next.
  FLastValid = false;
}

void TJsonFragments::StartSettingsSet(int settingsModule) {
  const TDisplayRules* rules = FTexts.Rules();
  // Reset before the early return, so that a module out of range, or missing rules, leaves no rows
  // of the previous set behind.
  FRows = {};
  FSetModes = {};
  FLastValid = false;
  if (rules == nullptr || settingsModule < 1 || settingsModule > TDisplayRules::kSettingsSetCount) return;
  // Modules count from 1 and index the array directly, which is why it has one element more than
  // there are sets.
  std::vector<const TDisplayRow*>& rows = FSettingsRows[static_cast<size_t>(settingsModule)];
  if (rows.empty())
    for (int i = 0; i < rules->SettingsRowCount(settingsModule); ++i) rows.push_back(rules->FindSettings(settingsModule, i));
  // A view of the kept vector, which is not touched again once it has rows.
  FRows = rows;
}

void TJsonFragments::WriteSetTexts(TJsonWriter& json, std::string_view key, std::span<const uint8_t> values) {
  // Reuse needs the whole variation to be equal, length included, because each text was made with
  // all the values as context. The flag is tested too, since an empty variation would otherwise
  // match an empty list left by another set.
  if (!FLastValid || !std::equal(values.begin(), values.end(), FLastValues.begin(), FLastValues.end())) {
    // The texts come as JSON strings already: the array is their copies.
    FLastTexts.Clear();
    FLastTexts.StartArray();
    TValueContext context{values, FSetModes};
    // Values beyond the last row still get a text, from a null row, so the array is as long as the
    // values.
    for (size_t i = 0; i < values.size(); ++i)
      FLastTexts.WrittenItem(FTexts.Text(i < FRows.size() ? FRows[i] : nullptr, values[i], context));
    FLastTexts.EndArray();
    // Copied, because the span belongs to the caller and may be gone when the next variation
    // comes.
    FLastValues.assign(values.begin(), values.end());
    FLastValid = true;
  }
  json.WrittenMember(key, FLastTexts.Text());
}

void TJsonFragments::WriteText(TJsonWriter& json, std::string_view key, int moduleType, TValueKind kind, int index,
                               int value, const TValueContext& context) {
  const TDisplayRules* rules = FTexts.Rules();
  // Without rules, or for a negative type, the lookup is left out, and the value takes the same
  // path as one that has no row.
  const TDisplayRow* row = rules != nullptr && moduleType >= 0 ? rules->Find(moduleType, kind, index) : nullptr;
  json.WrittenMember(key, FTexts.Text(row, value, context));
}

void WriteFileJson(TJsonWriter& json, const TDecodedFile& file) {
  // Made without display rules, so the texts are the plain numbers, and nothing is kept for the
  // next file.
  TJsonFragments fragments;
  WriteFileJson(json, file, fragments);
}

void WriteSlotMember(TJsonWriter& json, int slot) {
  if (slot < 0) {
    json.Member("slot", nullptr);
    return;
  }
  // The view on the next line covers this one local character, with no terminating zero, and is
  // used only during the call.
  char letter = TPerformance::SlotName(slot);
  json.Member("slot", std::string_view(&letter, 1));
}

void WritePathMembers(TJsonWriter& json, std::string_view path) {
  // A plain path needs no UTF-8 test and goes out directly; the two slower branches handle the
  // rest.
  if (TJsonWriter::IsPlain(path)) {
    json.Member("file", path);
    json.Member("fileHex", nullptr);
    return;
  }
  json.Key("file");
  if (IsValidUtf8(path)) {
    json.Utf8Value(path);
    json.Member("fileHex", nullptr);
    return;
  }
  // Here the text alone does not give back the path reliably to a reader, so the exact bytes
  // follow: a lone byte FF makes one character in "file" and the byte FF in "fileHex".
  json.Value(path);
  json.Key("fileHex");
  json.Hex(std::span(reinterpret_cast<const uint8_t*>(path.data()), path.size()));
}

void WriteFileJson(TJsonWriter& json, const TDecodedFile& file, TJsonFragments& fragments) {
  // Has to come before any module is described, as descriptions are found by address and those of
  // the previous file would otherwise still match.
  fragments.StartDocument();
  const TDecodeResult& result = file.Result;
  bool ok = static_cast<bool>(result);
  json.StartObject();
  json.Member("schemaVersion", kJsonSchemaVersion);
  WritePathMembers(json, file.Path);
  json.Member("ok", ok);
  if (ok)
    json.Member("error", nullptr);
  else
    json.Member("error", result.Reason);
  json.Member("crcIgnored", result.CrcIgnored);
  // A failed CRC leaves header and body of this file in the patch, but decodes nothing.
  json.Key("container");
  // Asks for less than ok does: the container can be present while "chunks", "patch" and
  // "performance" are null.
  if (result.BytesRead())
    WriteContainer(json, file, *file.Patch);
  else
    json.Value(nullptr);
  json.Key("chunks");
  if (ok)
    WriteChunkList(json, file.Patch->Body, result.Chunks);
  else
    json.Value(nullptr);
  json.Key("patch");
  if (ok)
    WritePatch(json, *file.Patch, result.End, fragments);
  else
    json.Value(nullptr);
  json.Key("performance");
  // A performance is written in addition to the patch above, not in its place.
  if (ok && file.Performance != nullptr)
    WritePerformance(json, *file.Performance, fragments);
  else
    json.Value(nullptr);
  json.Key("notes");
  // The array is written even when there is nothing to note, so a reader finds an empty list and
  // not null.
  json.StartArray();
  if (!result.LayoutNote.empty()) json.Value("not in the layout of a performance: " + result.LayoutNote);
  // Uses file.Patch without asking for ok, so a result with CrcIgnored set has to come with a
  // patch.
  if (result.CrcIgnored) json.Value(file.Patch->CrcMismatchText());
  json.EndArray();
  json.EndObject();
}

}  // namespace ps
