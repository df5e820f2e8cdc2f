/*
 * Writes the records of a patch as bit fields in file order and wraps them into chunks. The Put
 * functions append to a writer they share with their caller, so records follow each other with no
 * alignment to bytes. The list chunks write a short header with location and count, then the
 * records, and leave final padding and length to Chunk. ExamplePatchFile and SyntheticPatchFile
 * use these writers to make whole files, one spelled out by hand and one generated from the module
 * knowledge.
 */
#include "support/PatchRecords.h"

#include "knowledge/ModuleKnowledgeTable.h"

namespace ps::fixtures {

// A module takes 50 bits plus 6 for each mode value.
void PutModule(TBitWriter& writer, const TModuleRecord& module) {
  writer.Put(8, module.TypeId).Put(8, module.ModuleIndex).Put(7, module.Col).Put(7, module.Row);
  // ModeCount is written as given, not derived from ModeValues. The two must agree, or a reader
  // takes the wrong number of values and loses its place in the following records. Four bits hold
  // at most 15.
  writer.Put(8, module.Color).Put(8, module.Unknown1).Put(4, module.ModeCount);
  for (uint8_t value : module.ModeValues) writer.Put(6, value);
}

// The fields add up to 32 bits, and the list header before them to 24, so cables happen to start
// on byte boundaries.
void PutCable(TBitWriter& writer, const TCableRecord& cable) {
  writer.Put(3, cable.Color).Put(8, cable.ModuleFrom).Put(6, cable.ConnectorFrom).Put(1, cable.CableType);
  writer.Put(8, cable.ModuleTo).Put(6, cable.ConnectorTo);
}

void PutParamSet(TBitWriter& writer, const TParamSetRecord& set) {
  // The count is written once for the whole set, so every variation must be as long as the first.
  // A set without variations gets 0.
  size_t count = set.Variations.empty() ? 0 : set.Variations.front().size();
  writer.Put(8, set.ModuleIndex).Put(7, static_cast<uint32_t>(count));
  for (size_t v = 0; v < set.Variations.size(); ++v) {
    // A variation beyond the end of VariationNumbers is numbered by its position, so with the
    // default list a tenth one gets 9.
    writer.Put(8, v < set.VariationNumbers.size() ? set.VariationNumbers[v] : static_cast<uint32_t>(v));
    for (uint8_t value : set.Variations[v]) writer.Put(7, value);
  }
}

void PutName(TBitWriter& writer, uint8_t moduleIndex, const std::string& name) {
  writer.Put(8, moduleIndex);
  for (char c : name) writer.Put(8, static_cast<uint8_t>(c));
  // A zero byte ends a name shorter than 16 characters, while one of 16 fills the field and has no
  // terminator. "Osc" thus takes 4 bytes after its index. Longer names are not cut here, so
  // callers must keep within 16.
  if (name.size() < 16) writer.Put(8, 0);
}

Bytes ModuleListChunk(uint8_t location, const std::vector<TModuleRecord>& modules, int claimedCount) {
  TBitWriter data;
  // Only a negative claim falls back on the real size; a claim of 0 is written as 0. The records
  // themselves are written in either case.
  data.Put(2, location).Put(8, static_cast<uint32_t>(claimedCount >= 0 ? claimedCount : modules.size()));
  for (const TModuleRecord& module : modules) PutModule(data, module);
  return Chunk(0x4A, data);
}

Bytes CableListChunk(uint8_t location, uint16_t unknown, const std::vector<TCableRecord>& cables, int claimedCount) {
  TBitWriter data;
  // The count has 10 bits here, so 1023 is the largest claim.
  data.Put(2, location).Put(12, unknown).Put(10, static_cast<uint32_t>(claimedCount >= 0 ? claimedCount : cables.size()));
  for (const TCableRecord& cable : cables) PutCable(data, cable);
  return Chunk(0x52, data);
}

Bytes ModuleParametersChunk(uint8_t location, uint8_t variationCount, const std::vector<TParamSetRecord>& sets) {
  TBitWriter data;
  // variationCount is not checked against the sets: PutParamSet writes as many variations as a set
  // holds, so the caller must pass that number.
  data.Put(2, location).Put(8, static_cast<uint32_t>(sets.size())).Put(8, variationCount);
  for (const TParamSetRecord& set : sets) PutParamSet(data, set);
  return Chunk(0x4D, data);
}

Bytes ModuleNamesChunk(uint8_t location, uint8_t unknown, const std::vector<std::pair<uint8_t, std::string>>& names) {
  TBitWriter data;
  data.Put(2, location).Put(6, unknown).Put(8, static_cast<uint32_t>(names.size()));
  for (const auto& [index, name] : names) PutName(data, index, name);
  return Chunk(0x5A, data);
}

Bytes TextPadChunk(const std::string& notes) { return Chunk(0x6F, Bytes(notes.begin(), notes.end())); }

Bytes PatchDescriptionChunk(uint8_t voiceCount, uint16_t barPosition, uint8_t monoPoly, uint8_t activeVariation,
                            uint8_t category, uint8_t visibleColours) {
  TBitWriter data;
  data.PutBytes(Bytes(7, 0));
  data.Put(5, 0).Put(5, voiceCount).Put(14, barPosition).Put(3, 2);
  data.Put(7, visibleColours);
  data.Put(2, monoPoly).Put(8, activeVariation).Put(8, category);
  Bytes bytes = data.ToBytes();
  // The fields come to 108 bits, which ToBytes rounds up to 14 bytes; this adds the fifteenth.
  bytes.resize(15, 0);
  return Chunk(0x21, bytes);
}

namespace {

// The nine copies match the variation count of 9 that the callers pass to ModuleParametersChunk.
std::vector<std::vector<uint8_t>> SameInAllVariations(const std::vector<uint8_t>& values) {
  return std::vector<std::vector<uint8_t>>(9, values);
}

}  // namespace

Bytes ExamplePatchFile() {
  const std::string header =
      "Version=Patchscope example 1\r\nType=Patch\r\nVersion=23\r\nInfo=written by patchscope-make-example\r\n";
  std::vector<TModuleRecord> modules = {
      {7, 1, 0, 0, 0, 0, 0, {}},    // OscB
      {69, 2, 0, 6, 4, 0, 1, {1}},  // ClkDiv with its one mode
      {4, 3, 1, 0, 1, 0, 0, {}},    // 2-Out
  };
  std::vector<TCableRecord> cables = {
      {0, 1, 0, 1, 3, 0},  // OscB Out -> 2-Out InL
      {0, 3, 0, 0, 3, 1},  // 2-Out InL -> 2-Out InR
  };
  std::vector<TParamSetRecord> sets = {
      {1, SameInAllVariations({64, 64, 1, 0, 0, 0, 0, 0, 2, 1, 0})},
      {2, SameInAllVariations({3})},
      {3, SameInAllVariations({0, 1, 0})},
  };
  TBitWriter text;
  for (char c : std::string("A first patch.")) text.Put(8, static_cast<uint8_t>(c));
  return PatchFile(header, 23, 0,
                   {PatchDescriptionChunk(1, 416, 0, 0, 12), ModuleListChunk(1, modules), ModuleListChunk(0, {}),
                    CableListChunk(1, 0, cables), CableListChunk(0, 0, {}), ModuleParametersChunk(1, 9, sets),
                    ModuleParametersChunk(0, 9, {}),
                    ModuleNamesChunk(1, 0, {{1, "Osc"}, {2, "Divider"}, {3, "Speakers"}}), Chunk(0x6F, text)});
}

// Types, positions, values and cables all follow from the loop index, so the same knowledge and
// arguments give the same file.
Bytes SyntheticPatchFile(const TModuleKnowledgeTable& knowledge, int modulesPerArea, int minParamCount) {
  std::vector<const TModuleKnowledge*> types;
  // At least one type must pass this filter when modules are asked for, because the loop below
  // takes an index modulo types.size().
  for (int i = 0; i < knowledge.GetCount(); ++i)
    if (knowledge.GetKnowledge(i)->GetParamCount() >= minParamCount) types.push_back(knowledge.GetKnowledge(i));
  std::vector<Bytes> chunks = {PatchDescriptionChunk(4, 416, 0, 0, 12)};
  for (uint8_t location : {uint8_t(1), uint8_t(0)}) {
    std::vector<TModuleRecord> modules;
    std::vector<TCableRecord> cables;
    std::vector<TParamSetRecord> sets;
    std::vector<std::pair<uint8_t, std::string>> names;
    for (int i = 0; i < modulesPerArea; ++i) {
      const TModuleKnowledge& type = *types[i % types.size()];
      // Indices start at 1 and are stored in 8 bits, hence the limit of 255 modules in an area: a
      // 256th would wrap to 0.
      uint8_t index = static_cast<uint8_t>(i + 1);
      TModuleRecord module;
      module.TypeId = static_cast<uint8_t>(type.ModuleType);
      module.ModuleIndex = index;
      module.Col = static_cast<uint8_t>(i % 8);
      // Eight modules fill a row: i = 19 lands in column 3, row 2. The remainder by 128 keeps the
      // row within its 7 bits.
      module.Row = static_cast<uint8_t>(i / 8 % 128);
      // Values and count both come from GetModeCount, which keeps them in step as PutModule needs.
      module.ModeValues.assign(type.GetModeCount(), 1);
      module.ModeCount = static_cast<uint8_t>(type.GetModeCount());
      modules.push_back(module);
      std::vector<uint8_t> values(type.GetParamCount());
      // Values rise by one per parameter from a start that shifts with the module: 3, 4, 5 and so
      // on for i = 3. After 127 they begin again at 0, to fit 7 bits.
      for (size_t p = 0; p < values.size(); ++p) values[p] = static_cast<uint8_t>((i + p) % 128);
      sets.push_back({index, SameInAllVariations(values)});
      names.emplace_back(index, "Module" + std::to_string(i + 1));
      // The previous module has index i, since indices are one ahead of the loop: at i = 4 the
      // cable runs from module 5 to module 4. The first module has none before it and gets no
      // cable.
      if (i > 0) cables.push_back({static_cast<uint8_t>(i % 7), index, 0, 1, static_cast<uint8_t>(i), 0});
    }
    chunks.push_back(ModuleListChunk(location, modules));
    chunks.push_back(CableListChunk(location, 0, cables));
    chunks.push_back(ModuleParametersChunk(location, 9, sets));
    chunks.push_back(ModuleNamesChunk(location, 0, names));
  }
  return PatchFile("Version=Patchscope synthetic\r\n", 23, 0, chunks);
}

}  // namespace ps::fixtures
