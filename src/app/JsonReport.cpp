/*
 * Builds the JSON tree of one decoded file: its container, the flat list of its chunks, the
 * decoded patch, the slots of a performance, and notes. FileJson is the entry; it walks the body's
 * chunks once and hands the same list to the patch and slot builders, which use it to tell at
 * which chunk decoding stopped. Single parts that are absent become null rather than being left
 * out, so a reader finds the same top-level members for every file. Names and other text from the
 * file or the knowledge pass through JsonText, which yields UTF-8.
 */
#include "app/JsonReport.h"

#include <algorithm>
#include <span>

#include "app/ChunkWalk.h"
#include "common/Errors.h"
#include "common/NameTables.h"

namespace ps {
namespace {

const TJson kNull = nullptr;

// Appends a member. The keys of every object here are distinct, so the search for an existing key
// that operator[] makes before every new member is left out.
void Put(TJson& object, const char* key, TJson value) {
  // The member goes to the end of the container, so members stand in the order of the Put calls,
  // and a key put twice would stand there twice. get_ref throws when the value is not an object.
  object.get_ref<TJson::object_t&>().TJson::object_t::Container::emplace_back(key, std::move(value));
}

// {"value": v, "name": name}; the name is null for a value outside its table.
TJson Named(int value, const std::string& (*name)(int)) {
  // JsonObject gets the number of members put after it, here 2. The builders below keep the two in
  // step, so a new member changes the number as well.
  TJson named = JsonObject(2);
  Put(named, "value", value);
  // The number is already in the object, so a value without a name still shows. Exceptions other
  // than ERangeError pass through.
  try {
    Put(named, "name", JsonText(name(value)));
  } catch (const ERangeError&) {
    Put(named, "name", nullptr);
  }
  return named;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& hex, uint32_t byte) {
  // The value must be below 256, or the first index runs past the 16 digits; 0x3F gives "3F".
  hex.push_back(kHexDigits[byte >> 4]);
  hex.push_back(kHexDigits[byte & 0xF]);
}

// Two upper-case digits per byte, without blanks.
std::string Hex(std::span<const uint8_t> bytes) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (uint8_t byte : bytes) AppendHex(hex, byte);
  return hex;
}

// The bytes from firstByte on, straight from the cells: byte i is bits 31 - 8 (i mod 4) down of
// cell i / 4.
std::string Hex(const TBitHose& bits, int32_t firstByte, int32_t byteCount) {
  const std::vector<TBitCell>& cells = bits.Cells();
  std::string hex;
  hex.reserve(2 * static_cast<size_t>(byteCount > 0 ? byteCount : 0));
  // Byte 5 lies in cell 5 / 4 = 1 and is shifted down by 24 - 8 * 1 = 16 bits. A negative count is
  // taken as 0, and the test against the cells ends a range that reaches past them.
  for (size_t byte = static_cast<size_t>(firstByte), end = byte + static_cast<size_t>(byteCount > 0 ? byteCount : 0);
       byte < end && byte / 4 < cells.size(); ++byte)
    AppendHex(hex, (cells[byte / 4] >> (24 - 8 * (byte % 4))) & 0xFF);
  return hex;
}

// A chunk kept raw: its header and the data bytes of its copy.
TJson RawChunkJson(const TPatchChunk& chunk) {
  TJson raw = JsonObject(3);
  Put(raw, "type", chunk.TypeId);
  Put(raw, "length", chunk.DataLength);
  // The copy starts with the 3 header bytes: one of 80 bits holds 10 bytes, 7 of them data. The
  // hex follows what was copied while "length" is the chunk's DataLength, so the two can differ. A
  // copy shorter than a header gives an empty hex.
  int32_t copied = chunk.Bits.Size() / 8 - 3;
  Put(raw, "hex", Hex(chunk.Bits, 3, copied > 0 ? copied : 0));
  return raw;
}

template <typename TChunk>
TJson OptionalRaw(const std::unique_ptr<TChunk>& chunk) {
  return chunk ? RawChunkJson(*chunk) : kNull;
}

// Where a chunk of a patch lies in the file: the chunks of the file's body, and the shift from
// bit positions in the patch's body to positions in the file's body (non-zero for a slot).
struct TFileChunks {
  // Held by reference: the list made in FileJson must live until the patch and its slots are
  // built.
  const std::vector<TChunkSpan>& Chunks;
  int32_t Shift = 0;
};

// The chunk where decoding stopped, or -1. The loop leaves its position behind the chunk it ended
// at; a header it could not peek leaves the position at that chunk's start.
int StopChunkIndex(TDecodeStop stop, int32_t position, const std::vector<TChunkSpan>& chunks) {
  // Neither of these stops happened at a chunk, so there is none to look for.
  if (stop == TDecodeStop::ReachedCrc || stop == TDecodeStop::NotDecoded) return -1;
  for (size_t i = 0; i < chunks.size(); ++i) {
    // For a chunk from bit 80 to bit 144, a StreamError matches at 80 and the other stops at 144.
    // When no chunk fits the position, the index stays -1 and the reason names the bit instead.
    bool here = stop == TDecodeStop::StreamError ? chunks[i].Position == position : chunks[i].End() == position;
    if (here) return static_cast<int>(i);
  }
  return -1;
}

std::string StopReasonText(TDecodeStop stop, const TChunkSpan* chunk, int32_t position) {
  if (stop == TDecodeStop::NotDecoded) return "the body holds no version and patch type";
  if (stop == TDecodeStop::ReachedCrc) return "every chunk up to the CRC was decoded";
  if (chunk == nullptr) return "decoding stopped at bit " + std::to_string(position);
  // Chunk positions count bits, while the text gives bytes: bit 80 is byte 10.
  std::string where = Format("chunk $%.2x at byte %d", chunk->Type, chunk->Position / 8);
  switch (stop) {
    case TDecodeStop::UnknownChunk: return where + " has no slot in a patch";
    case TDecodeStop::ChunkFailed: return where + " could not be read";
    case TDecodeStop::StreamError: return where + " has a header beyond the end of the body";
    default: return where + " runs past the CRC";
  }
}

TJson DecodingJson(const TPatch& patch, int32_t stopPosition, const TFileChunks& file) {
  TDecodeStop stop = patch.StopReason();
  // The stop position counts from the start of the patch's own body; the shift turns it into a
  // position in the file's body, where the chunks were walked.
  int32_t position = stopPosition + file.Shift;
  int index = StopChunkIndex(stop, position, file.Chunks);
  TJson decoding = JsonObject(4);
  Put(decoding, "complete", patch.DecodedToEnd());
  Put(decoding, "stop", DecodeStopName(stop));
  Put(decoding, "chunkIndex", index >= 0 ? TJson(index) : kNull);
  Put(decoding, "reason", StopReasonText(stop, index >= 0 ? &file.Chunks[index] : nullptr, position));
  return decoding;
}

TJson DescriptionJson(const TPatchDescription& d) {
  TJson j = JsonObject(15);
  Put(j, "unknown1", Hex(d.Unknown1));
  Put(j, "unknown2", d.Unknown2);
  Put(j, "voiceCount", d.VoiceCount);
  Put(j, "barPosition", d.BarPosition);
  Put(j, "unknown3", d.Unknown3);
  Put(j, "redVisible", d.RedVisible);
  Put(j, "blueVisible", d.BlueVisible);
  Put(j, "yellowVisible", d.YellowVisible);
  Put(j, "orangeVisible", d.OrangeVisible);
  Put(j, "greenVisible", d.GreenVisible);
  Put(j, "purpleVisible", d.PurpleVisible);
  Put(j, "whiteVisible", d.WhiteVisible);
  Put(j, "monoPoly", Named(d.MonoPoly, MonoPolyName));
  Put(j, "activeVariation", d.ActiveVariation);
  Put(j, "category", Named(d.Category, CategoryName));
  return j;
}

TJson ModuleJson(const TModule& module) {
  // ModuleListJson passes only modules that have knowledge, so it is used here without a test.
  const TModuleKnowledge& knowledge = module.Knowledge();
  TJson j = JsonObject(12);
  Put(j, "index", module.ModuleIndex);
  Put(j, "typeId", module.GetTypeId());
  Put(j, "class", module.ShortClassName());
  Put(j, "shortName", JsonText(knowledge.ShortName));
  Put(j, "longName", JsonText(knowledge.LongName));
  Put(j, "name", JsonText(module.GetName()));
  Put(j, "column", module.Col);
  Put(j, "row", module.Row);
  Put(j, "color", module.Color);
  Put(j, "unknown1", module.Unknown1);
  Put(j, "unknown2", module.Unknown2);
  TJson modes = TJson::array();
  for (int i = 0; i < module.GetModeValueCount(); ++i) {
    TJson mode = JsonObject(3);
    Put(mode, "value", module.GetModeValue(i));
    Put(mode, "name", JsonText(knowledge.GetModeName(i)));
    Put(mode, "range", JsonText(knowledge.GetModeRange(i)));
    modes.push_back(std::move(mode));
  }
  Put(j, "modes", std::move(modes));
  return j;
}

TJson ModuleListJson(const TModuleList& list) {
  TJson modules = TJson::array();
  for (const auto& module : list.Modules)
    // A module whose type has no knowledge holds nothing that was read.
    if (module && module->HasKnowledge()) modules.push_back(ModuleJson(*module));
  TJson j = JsonObject(2);
  // This is the list's own count; it can exceed the length of "modules", which leaves out empty
  // entries and modules without knowledge.
  Put(j, "moduleCount", list.ModuleCount);
  Put(j, "modules", std::move(modules));
  return j;
}

TJson CableEndJson(const TCable& cable, int module, int connector, bool firstEnd) {
  TJson end = JsonObject(4);
  Put(end, "moduleIndex", module);
  Put(end, "module", JsonText(cable.GetEndModuleText(module)));
  Put(end, "connector", connector);
  Put(end, "connectorName", JsonText(cable.GetEndConnectorText(module, connector, firstEnd, cable.CableType)));
  return end;
}

TJson CableListJson(const TCableList& list) {
  TJson cables = TJson::array();
  for (const auto& cable : list.Cables) {
    if (!cable) continue;
    TJson j = JsonObject(4);
    Put(j, "type", Named(cable->CableType, CableTypeName));
    Put(j, "color", Named(cable->Color, CableColorName));
    // The flag tells the connector lookup which end it names: true for "from", false for "to".
    Put(j, "from", CableEndJson(*cable, cable->ModuleFrom, cable->ConnectorFrom, true));
    Put(j, "to", CableEndJson(*cable, cable->ModuleTo, cable->ConnectorTo, false));
    cables.push_back(std::move(j));
  }
  TJson j = JsonObject(3);
  Put(j, "unknown", list.Unknown);
  Put(j, "cableCount", list.CableCount);
  Put(j, "cables", std::move(cables));
  return j;
}

TJson ParamSetJson(const TParamSet& set) {
  // The names and ranges are the same in every variation: they come from the set's module.
  const TParams* first = nullptr;
  for (const auto& variation : set.Variations)
    if (variation && !first) first = variation.get();
  TJson params = TJson::array();
  // A set without a variation has nothing to take names from, so its "params" stay an empty array.
  for (int i = 0; first != nullptr && i < first->GetValueCount(); ++i) {
    TJson param = JsonObject(2);
    Put(param, "name", JsonText(first->GetParamNameText(i)));
    Put(param, "range", JsonText(first->GetParamRangeText(i)));
    params.push_back(std::move(param));
  }
  TJson variations = TJson::array();
  for (const auto& variation : set.Variations) {
    if (!variation) continue;
    TJson j = JsonObject(3);
    Put(j, "variation", variation->Variation);
    // Only the low four bits choose the name, while "variation" keeps the whole number: 0x12 is
    // named as variation 2.
    Put(j, "name", VariationName(variation->Variation & 0x0F));
    Put(j, "values", variation->ParamValues);
    variations.push_back(std::move(j));
  }
  TJson j = JsonObject(5);
  Put(j, "moduleIndex", set.ModuleIndex);
  Put(j, "module", JsonText(set.GetModuleText()));
  Put(j, "parameterCount", set.ParameterCount);
  Put(j, "params", std::move(params));
  Put(j, "variations", std::move(variations));
  return j;
}

TJson ModuleParametersJson(const TModuleParameters& chunk) {
  TJson sets = TJson::array();
  for (const auto& set : chunk.ParamSets)
    if (set) sets.push_back(ParamSetJson(*set));
  TJson j = JsonObject(3);
  Put(j, "unknown", chunk.Unknown);
  Put(j, "setCount", chunk.GetSetCount());
  Put(j, "sets", std::move(sets));
  return j;
}

TJson ModuleNamesJson(const TModuleNames& chunk) {
  TJson names = TJson::array();
  for (const auto& name : chunk.Names) {
    if (!name) continue;
    TJson j = JsonObject(2);
    Put(j, "moduleIndex", name->ModuleIndex);
    Put(j, "name", JsonText(name->Name));
    names.push_back(std::move(j));
  }
  TJson j = JsonObject(2);
  Put(j, "unknown", chunk.Unknown);
  Put(j, "names", std::move(names));
  return j;
}

template <typename TChunk, typename ToJson>
TJson Optional(const std::unique_ptr<TChunk>& chunk, ToJson toJson) {
  // toJson runs only for a chunk that is there, so the builders passed in need no null test of
  // their own. The patch keeps ownership.
  return chunk ? toJson(*chunk) : kNull;
}

TJson AreaJson(int location, const std::unique_ptr<TModuleList>& modules, const std::unique_ptr<TCableList>& cables,
               const std::unique_ptr<TModuleParameters>& parameters, const std::unique_ptr<TModuleNames>& names) {
  TJson area = JsonObject(6);
  Put(area, "area", AreaName(location));
  Put(area, "location", location);
  Put(area, "moduleList", Optional(modules, ModuleListJson));
  Put(area, "cableList", Optional(cables, CableListJson));
  Put(area, "moduleParameters", Optional(parameters, ModuleParametersJson));
  Put(area, "moduleNames", Optional(names, ModuleNamesJson));
  return area;
}

TJson PatchJson(const TPatch& patch, int32_t stopPosition, const TFileChunks& file) {
  TJson j = JsonObject(10);
  Put(j, "decoding", DecodingJson(patch, stopPosition, file));
  Put(j, "description", Optional(patch.PatchDescription, DescriptionJson));
  TJson areas = TJson::array();
  // Location 1 comes before location 0, so the place in the array is not the location; a reader
  // has to go by the "location" member.
  areas.push_back(AreaJson(1, patch.ModuleListVA, patch.CableListVA, patch.ModuleParametersVA, patch.ModuleNamesVA));
  areas.push_back(AreaJson(0, patch.ModuleListFX, patch.CableListFX, patch.ModuleParametersFX, patch.ModuleNamesFX));
  Put(j, "areas", std::move(areas));
  // These chunks are not taken apart: each is given as type, length and hex, or null when the
  // patch has none.
  Put(j, "patchSettings", OptionalRaw(patch.PatchSettings));
  Put(j, "knobAssignments", OptionalRaw(patch.KnobAssignments));
  Put(j, "controllerAssignments", OptionalRaw(patch.ControllerAssignments));
  Put(j, "textPad", OptionalRaw(patch.TextPad));
  Put(j, "unknown1", OptionalRaw(patch.Unknown1));
  Put(j, "unknown2", OptionalRaw(patch.Unknown2));
  // A patch can hold several of these, so they form an array, which is empty rather than null when
  // there are none.
  TJson unknown3 = TJson::array();
  for (const auto& chunk : patch.Unknown3)
    if (chunk) unknown3.push_back(RawChunkJson(*chunk));
  Put(j, "unknown3", std::move(unknown3));
  return j;
}

TJson PerformanceJson(const TPerformance& performance, const std::vector<TChunkSpan>& chunks) {
  TJson slots = TJson::array();
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
    // Each of the kSlotCount entries must point to a patch, since it is followed without a test.
    const TPatch& patch = *performance.Slots[slot];
    TJson j = JsonObject(2);
    Put(j, "slot", std::string(1, TPerformance::SlotName(slot)));
    // The slot's body holds the run's chunks behind its own version and patch type.
    TFileChunks file{chunks, performance.SlotStart[slot] - kBodyHeadBits};
    // The slot's own ReadPosition serves as its stop position. With the shift above, position
    // kBodyHeadBits, where the slot's first chunk starts, becomes exactly SlotStart[slot].
    Put(j, "patch", PatchJson(patch, patch.Body.ReadPosition, file));
    slots.push_back(std::move(j));
  }
  TJson j = JsonObject(3);
  Put(j, "settings", OptionalRaw(performance.Settings));
  Put(j, "slots", std::move(slots));
  Put(j, "globalKnobAssignments", OptionalRaw(performance.GlobalKnobAssignments));
  return j;
}

// Also used for a file that did not load, as long as its bytes were read; with a bad CRC the
// version and patch type are null, while size, header lines and body length are still given.
TJson ContainerJson(const TDecodedFile& file, const TPatch& patch) {
  bool crcOk = file.Load.Failure != TLoadFailure::BadCrc;
  // Only an empty body keeps the version and patch type from being read.
  bool typeRead = crcOk && patch.Body.Size() > 0;
  TJson headerLines = TJson::array();
  for (std::string_view line : patch.HeaderLines) headerLines.push_back(JsonText(line));
  TJson j = JsonObject(6);
  Put(j, "size", file.FileSize);
  Put(j, "headerLines", std::move(headerLines));
  Put(j, "bodyLength", patch.Body.Size() / 8);
  Put(j, "crcOk", crcOk);
  Put(j, "version", typeRead ? TJson(patch.Version) : kNull);
  Put(j, "patchType", typeRead ? Named(patch.PatchType, PatchTypeName) : kNull);
  return j;
}

TJson ChunkListJson(const TBitHose& body, const std::vector<TChunkSpan>& chunks) {
  int32_t dataEnd = body.Size() - kBodyCrcBits;
  TJson list = TJson::array();
  for (const TChunkSpan& chunk : chunks) {
    int32_t dataStart = chunk.Position + 24;
    // The data bits that lie before the CRC. With dataEnd at 160, a chunk at 80 that ends at 200
    // has its data from 104 on: 56 bits or 7 bytes are held of the 12, and "complete" is false.
    // When the header itself reaches past dataEnd the result is negative, and the hex is left
    // empty.
    int32_t held = std::min(chunk.End(), dataEnd) - dataStart;
    TJson j = JsonObject(5);
    Put(j, "offset", chunk.Position / 8);
    Put(j, "type", chunk.Type);
    Put(j, "length", chunk.Length);
    Put(j, "complete", chunk.End() <= dataEnd);
    Put(j, "hex", Hex(body, dataStart / 8, held > 0 ? held / 8 : 0));
    list.push_back(std::move(j));
  }
  return list;
}

}  // namespace

// Takes every byte as one character of ISO 8859-1, so the result is valid UTF-8 whatever the
// input, as JSON text has to be. Text that is UTF-8 already would be encoded a second time.
TJson JsonText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  // Plain ASCII is the same in UTF-8 and is returned as it is; otherwise the ASCII start is copied
  // in one go and the loop begins at the first byte of 0x80 or more.
  if (i == text.size()) return std::string(text);
  std::string utf8(text.substr(0, i));
  for (; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      utf8.push_back(static_cast<char>(byte));
    } else {
      // Such a byte becomes two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

TJson FileJson(const TDecodedFile& file) {
  bool ok = file.Load.Ok();
  TJson j = JsonObject(9);
  Put(j, "schemaVersion", kJsonSchemaVersion);
  Put(j, "file", JsonText(file.Path));
  Put(j, "ok", ok);
  Put(j, "error", ok ? kNull : JsonText(file.Load.Reason));
  // A failed CRC leaves header and body of this file in the patch, but decodes nothing.
  Put(j, "container", file.BytesRead ? ContainerJson(file, *file.Patch) : kNull);
  // Walked once for the chunk list, the stop of the patch and the stops of the slots. A file that
  // did not load gets an empty list, which nothing below reads.
  std::vector<TChunkSpan> chunks = ok ? WalkChunks(file.Patch->Body) : std::vector<TChunkSpan>();
  Put(j, "chunks", ok ? ChunkListJson(file.Patch->Body, chunks) : kNull);
  // The patch here is decoded from the file's own body, so its positions need no shift. A
  // performance fills this member as well as the next.
  Put(j, "patch", ok ? PatchJson(*file.Patch, file.StopPosition, TFileChunks{chunks, 0}) : kNull);
  Put(j, "performance", ok && file.Performance != nullptr ? PerformanceJson(*file.Performance, chunks) : kNull);
  TJson notes = TJson::array();
  // The layout note is the only source of notes; without one the array is empty, not null.
  if (!file.LayoutNote.empty()) notes.push_back("not in the layout of a performance: " + file.LayoutNote);
  Put(j, "notes", std::move(notes));
  return j;
}

}  // namespace ps
