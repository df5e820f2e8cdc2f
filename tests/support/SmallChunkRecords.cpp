/*
 * Packs plain records into bit fields with TBitWriter and wraps the result as a chunk of the
 * matching type. The writers put values down as given, without checking their ranges, so the
 * caller has to keep them within the field widths. CutChunk works on a finished chunk instead and
 * shortens it.
 */
#include "support/SmallChunkRecords.h"

#include <algorithm>

namespace ps::fixtures {

Bytes KnobChunk(const std::vector<TKnobRecord>& assigned, bool global, uint16_t knobCount) {
  TBitWriter data;
  data.Put(16, knobCount);
  // Knobs go out in number order, whatever the order of assigned. The first record for a number
  // wins, and one numbered knobCount or above is left out. An unassigned knob takes 1 bit, an
  // assigned one 20, or 22 with its slot.
  for (int k = 0; k < knobCount; ++k) {
    auto knob = std::find_if(assigned.begin(), assigned.end(), [k](const TKnobRecord& r) { return r.Knob == k; });
    data.Put(1, knob != assigned.end());
    if (knob == assigned.end()) continue;
    data.Put(2, knob->Area).Put(8, knob->ModuleIndex).Put(2, knob->Flag).Put(7, knob->Param);
    if (global) data.Put(2, knob->Slot);
  }
  return Chunk(global ? 0x5F : 0x62, data);
}

Bytes ControllerChunk(const std::vector<TControllerRecord>& assignments) {
  TBitWriter data;
  data.Put(7, static_cast<uint32_t>(assignments.size()));
  for (const TControllerRecord& a : assignments)
    data.Put(7, a.Controller).Put(2, a.Area).Put(8, a.ModuleIndex).Put(7, a.Param);
  return Chunk(0x60, data);
}

Bytes CurrentNoteChunk(const TNoteFields& current, const std::vector<TNoteFields>& lastNotes) {
  TBitWriter data;
  auto put = [&data](const TNoteFields& note) {
    data.Put(7, note.Note).Put(7, note.AttackVelocity).Put(7, note.ReleaseVelocity);
  };
  put(current);
  // The count is stored less one in 5 bits: 1 note writes 0 and 32 notes write 31. An empty list
  // would wrap around.
  data.Put(5, static_cast<uint32_t>(lastNotes.size() - 1));
  for (const TNoteFields& note : lastNotes) put(note);
  return Chunk(0x69, data);
}

Bytes MorphChunk(const std::vector<std::vector<TMorphRecord>>& variations) {
  TBitWriter data;
  data.Put(8, static_cast<uint32_t>(variations.size())).Put(4, 8).Put(20, 0);
  for (size_t v = 0; v < variations.size(); ++v) {
    // The variation's number has 4 bits, so 16 variations are the most that can be told apart.
    data.Put(4, static_cast<uint32_t>(v)).Put(24, 0x123456).Put(24, 0x654321).Put(8, 0x42);
    data.Put(8, static_cast<uint32_t>(variations[v].size()));
    for (const TMorphRecord& m : variations[v])
      data.Put(2, m.Area).Put(8, m.ModuleIndex).Put(7, m.Param).Put(4, m.Morph).Put(8, static_cast<uint8_t>(m.Range));
    data.Put(4, 0b0101);
  }
  Bytes bytes = data.ToBytes();
  // The last 4 spare bits are not counted. One variation with two assignments has 32 + 72 + 58 =
  // 162 bits; the 158 that count need 20 bytes, so the 21st is dropped.
  bytes.resize(static_cast<size_t>(data.BitCount() - 4 + 7) / 8);
  return Chunk(0x65, bytes);
}

Bytes LabelsChunk(uint8_t area, const std::vector<TLabelModuleRecord>& modules) {
  TBitWriter data;
  data.Put(2, area).Put(8, static_cast<uint32_t>(modules.size()));
  for (const TLabelModuleRecord& module : modules) {
    // An entry takes 3 bytes (IsText, length, Param) and 7 for each label: two labels make 17. A
    // ByteLength of 0 or more replaces the sum in the chunk, while the entries are still written
    // in full.
    int byteLength = 0;
    for (const TLabelEntryRecord& entry : module.Entries) byteLength += 3 + 7 * static_cast<int>(entry.Labels.size());
    data.Put(8, module.ModuleIndex).Put(8, static_cast<uint32_t>(module.ByteLength >= 0 ? module.ByteLength : byteLength));
    for (const TLabelEntryRecord& entry : module.Entries) {
      // The length byte counts what follows it, Param and the labels, so two labels give 15.
      // Labels beyond 7 characters are cut.
      data.Put(8, entry.IsText).Put(8, static_cast<uint32_t>(1 + 7 * entry.Labels.size())).Put(8, entry.Param);
      for (const std::string& label : entry.Labels)
        for (size_t i = 0; i < 7; ++i) data.Put(8, i < label.size() ? static_cast<uint8_t>(label[i]) : 0);
    }
  }
  return Chunk(0x5B, data);
}

Bytes PerformanceSettingsChunk(const TPerformanceSettingsRecord& settings) {
  TBitWriter data;
  data.Put(12, settings.Reserved1).Put(2, settings.SelectedSlot).Put(2, settings.Reserved2);
  data.Put(8, settings.KeyboardRange).Put(8, settings.MasterClock).Put(8, settings.Reserved3);
  data.Put(8, settings.MasterClockRun).Put(16, settings.Reserved4);
  for (const TPerformanceSlotRecord& slot : settings.Slots) {
    for (char c : slot.PatchName) data.Put(8, static_cast<uint8_t>(c));
    // A name shorter than 16 characters ends with a zero byte, so "Lead" takes 5 bytes; one of 16
    // has no terminator.
    if (slot.PatchName.size() < 16) data.Put(8, 0);
    data.Put(8, slot.Enabled).Put(8, slot.Keyboard).Put(8, slot.Hold).Put(8, slot.Bank).Put(8, slot.Patch);
    data.Put(8, slot.KeyLow).Put(8, slot.KeyHigh).Put(24, slot.Reserved);
  }
  return Chunk(0x11, data);
}

Bytes CutChunk(const Bytes& chunk, uint16_t dataLength) {
  // The data begins at offset 3, after the type and the length. dataLength must not exceed the
  // data the chunk holds, or the copy would run past its end.
  return ChunkWithLength(chunk[0], dataLength, Bytes(chunk.begin() + 3, chunk.begin() + 3 + dataLength));
}

}  // namespace ps::fixtures
