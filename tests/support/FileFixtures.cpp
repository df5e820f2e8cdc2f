/*
 * Builds patch and performance files in memory from the chunk writers and leaves header, version,
 * patch type and CRC to PatchFile. A performance is made by flattening the chunks of each slot
 * into one block, so the runs follow each other between the settings and the global knobs with no
 * frame of their own. The broken variants start from a good result and alter one part of it.
 */
#include "support/FileFixtures.h"

#include "support/PatchRecords.h"

namespace ps::fixtures {
namespace {

constexpr uint8_t kOscB = 7;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Body(const std::vector<Bytes>& chunks) {
  Bytes body;
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  return body;
}

}  // namespace

std::vector<Bytes> SlotRun(int slotIndex) {
  std::string name = std::string("Slot ") + static_cast<char>('A' + slotIndex);
  TParamSetRecord set{1, std::vector<std::vector<uint8_t>>(9, {64, 64, 1, 0, 0, 0, 0, 0, 2, 1, 0})};
  // Variation 3 alone depends on the slot: its first value is 0, 10, 20 or 30 for slots 0 to 3.
  // Values are written in 7 bits, so slotIndex must stay at 12 or below.
  set.Variations[3][0] = static_cast<uint8_t>(10 * slotIndex);
  return {PatchDescriptionChunk(static_cast<uint8_t>(slotIndex + 1), 416, 0, 0, 12),
          ModuleListChunk(1, {{kOscB, 1, static_cast<uint8_t>(slotIndex), 2, 0, 0, 0, {}}}),
          ModuleListChunk(0, {}),
          ModuleParametersChunk(1, 9, {set}),
          ModuleNamesChunk(1, 0, {{1, name}}),
          Chunk(0x6F, Text(name + " notes"))};
}

Bytes SlotPatchFile(int slotIndex) { return PatchFile("Type=Patch\r\n", 23, 0, SlotRun(slotIndex)); }

Bytes PerformanceFile(const std::vector<std::vector<Bytes>>& runs) {
  return PerformanceFile(Chunk(0x11, Text("performance settings")), runs, Chunk(0x5F, Bytes{0x01, 0x02, 0x03}));
}

Bytes PerformanceFile(const Bytes& settings, const std::vector<std::vector<Bytes>>& runs, const Bytes& globalKnobs) {
  std::vector<Bytes> chunks = {settings};
  for (const std::vector<Bytes>& run : runs) chunks.push_back(Body(run));
  chunks.push_back(globalKnobs);
  // Patch type 1 marks a performance, where SlotPatchFile passes 0.
  return PatchFile("Type=Performance\r\n", 23, 1, chunks);
}

Bytes ExamplePerformanceFile() { return PerformanceFile({SlotRun(0), SlotRun(1), SlotRun(2), SlotRun(3)}); }

std::vector<Bytes> BrokenSlotRun() {
  std::vector<Bytes> run = SlotRun(1);
  // A cable list in place of the empty FX module list claims more cables than the whole run holds:
  // its read runs out of bits and fails.
  run[2] = CableListChunk(1, 0, {}, 1023);
  return run;
}

Bytes DamagedPatchFile() {
  Bytes file = ExamplePatchFile();
  // The header takes less than half of the example, so the middle byte lies in the body. Flipping
  // one bit keeps the length, and a CRC detects every single-bit change.
  file[file.size() / 2] ^= 0x40;
  return file;
}

Bytes EmptyBodyFile() { return Text("Version=no body at all\r\n"); }

}  // namespace ps::fixtures
