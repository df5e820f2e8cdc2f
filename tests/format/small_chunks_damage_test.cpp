// Small chunks that are cut short or damaged: each keeps what it read, is marked not decoded at the
// field where it stopped, and changes nothing else: the chunks after it decode as before and its
// report is the raw one.
#include <gtest/gtest.h>

#include "format/Patch.h"
#include "format/Performance.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/SmallChunkRecords.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::CutChunk;

constexpr uint8_t kOscB = 7;

// The report of a chunk with the binary option: its title, its raw rows, the three header lines and
// nothing more.
void ExpectRawReport(const TPatchChunk& chunk, const std::string& name) {
  std::string title = chunk.ShortClassName();
  EXPECT_EQ(fixtures::DumpOf(chunk), (TStrings{title, "[", "] // " + title})) << name;
  TStrings lines = fixtures::DumpOf(chunk, true);
  // Rounds up to rows of eight bytes. The bits include the three header bytes, so a chunk of 30
  // bytes has 240 bits and takes (240 + 63) / 64 = 4 rows.
  size_t rows = (static_cast<size_t>(chunk.Bits().Size()) + 63) / 64;
  // Two lines for title and bracket stand before the rows and four after them. The count must hold
  // before the lines are indexed below.
  ASSERT_EQ(lines.size(), 2 + rows + 4) << name;
  for (size_t i = 2; i < 2 + rows; ++i) EXPECT_EQ(lines[i].rfind("  // ", 0), 0u) << name << ": " << lines[i];
  EXPECT_EQ(TStrings(lines.begin() + 2 + rows, lines.end()),
            (TStrings{Format("  TypeId     = $%.2x", chunk.TypeId), Format("  DataLength = %d", chunk.DataLength),
                      "  // ---- data -----", "] // " + title}))
      << name;
}

// One damaged or whole chunk and the state it must end in. Slot says where the patch files it;
// StopByte is the byte in which the first unread field starts, or the end of the chunk when it
// decoded.
struct TCut {
  std::string Name;
  Bytes Chunk;
  TChunkSlot Slot;
  bool Decoded;
  int StopByte;
};

// Stop bytes count from the chunk's type byte; the data starts at byte 3.
std::vector<TCut> PatchCuts() {
  // Each entry gives knob, location, module, flag and param. Knobs that are not listed take a
  // single bit, and as 119 is the last of the table, a cut near the end falls inside its fields.
  const Bytes knobs = fixtures::KnobChunk({{0, 1, 1, 0, 1}, {23, 2, 2, 0, 0}, {24, 0, 5, 1, 3}, {119, 1, 1, 1, 9}});
  const Bytes controllers = fixtures::ControllerChunk({{7, 2, 2, 0}, {17, 2, 7, 0}});
  const Bytes note = fixtures::CurrentNoteChunk({64, 0, 0}, {{60, 90, 64}, {67, 80, 0}});
  const Bytes morphs = fixtures::MorphChunk({{{2, 2, 0, 7, -127}}});
  // The layout is 2 bits of location, then 8 bits each for module count, module index, module
  // length, entry type, entry length and param. After the 24 header bits the param starts at bit
  // 66, in byte 8, and the label at bit 74, in byte 9.
  const Bytes labels = fixtures::LabelsChunk(1, {{1, {{0, {"Saw"}}}}});
  const Bytes settings = fixtures::ModuleParametersChunk(2, 2, {{1, {{10, 20}, {30, 40}}}});
  // The data of the whole chunk is taken without its three header bytes and given a length one
  // byte too long; the added zero makes that length true. The chunk is therefore not cut, it just
  // has a byte no field uses. Unused bits in the last byte are accepted, as the whole chunk shows,
  // but a whole spare byte is not.
  Bytes knobsAndMore = fixtures::ChunkWithLength(0x62, 28, Bytes(knobs.begin() + 3, knobs.end()));
  knobsAndMore.push_back(0);
  using S = TChunkSlot;
  // The number given to CutChunk counts data bytes, and the length in the header shrinks with it,
  // so the next chunk is still found. The stop is where the unread field starts, not where the
  // data ends: labels cut to 12 data bytes end at byte 15 but stop at 9. A shorter text pad still
  // decodes, because its text may have any length.
  return {
      {"knobs, no data", CutChunk(knobs, 0), S::KnobAssignments, false, 3},
      {"knobs, half the count", CutChunk(knobs, 1), S::KnobAssignments, false, 3},
      {"knobs, no first knob", CutChunk(knobs, 2), S::KnobAssignments, false, 5},
      {"knobs, inside the first knob's module index", CutChunk(knobs, 3), S::KnobAssignments, false, 5},
      {"knobs, inside the last knob's param", CutChunk(knobs, 26), S::KnobAssignments, false, 28},
      {"knobs, whole", knobs, S::KnobAssignments, true, 30},
      {"knobs, a byte left over", knobsAndMore, S::KnobAssignments, false, 29},
      {"controllers, no data", CutChunk(controllers, 0), S::ControllerAssignments, false, 3},
      {"controllers, no first controller", CutChunk(controllers, 1), S::ControllerAssignments, false, 3},
      {"controllers, inside the first module index", CutChunk(controllers, 2), S::ControllerAssignments, false, 5},
      {"controllers, inside the second param", CutChunk(controllers, 6), S::ControllerAssignments, false, 9},
      {"note, inside the release velocity", CutChunk(note, 2), S::Unknown1, false, 4},
      {"note, no count", CutChunk(note, 3), S::Unknown1, false, 5},
      {"note, inside the last record", CutChunk(note, 8), S::Unknown1, false, 10},
      {"morphs, no variation", CutChunk(morphs, 4), S::Unknown2, false, 7},
      {"morphs, inside a reserved field", CutChunk(morphs, 10), S::Unknown2, false, 10},
      {"morphs, inside the range", CutChunk(morphs, 16), S::Unknown2, false, 18},
      {"morphs, whole", morphs, S::Unknown2, true, 20},
      {"labels, no module count", CutChunk(labels, 1), S::Unknown3First, false, 3},
      {"labels, no param", CutChunk(labels, 6), S::Unknown3First, false, 8},
      {"labels, inside the label", CutChunk(labels, 12), S::Unknown3First, false, 9},
      {"settings, inside the module index", CutChunk(settings, 3), S::PatchSettings, false, 5},
      {"settings, inside the second variation number", CutChunk(settings, 7), S::PatchSettings, false, 9},
      {"settings, inside the last value", CutChunk(settings, 9), S::PatchSettings, false, 11},
      {"text pad, shorter", CutChunk(fixtures::Chunk(0x6F, Bytes{'H', 'e', 'l', 'l', 'o'}), 2), S::TextPad, true, 5},
  };
}

TEST(SmallChunkCuts, ACutChunkStopsAtItsFieldAndChangesNothingElse) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  for (const TCut& cut : PatchCuts()) {
    // The cut chunk stands between the module list and the module names. Finding the name "Osc"
    // afterwards shows that decoding went on at the right byte.
    auto patch = fixtures::LoadPatch({fixtures::PatchDescriptionChunk(1, 0, 0, 0, 0),
                                      fixtures::ModuleListChunk(1, {{kOscB, 1, 0, 0, 0, 0, 0, {}}}), cut.Chunk,
                                      fixtures::ModuleNamesChunk(1, 0, {{1, "Osc"}})},
                                     knowledge.get());
    // A small chunk that fails to decode does not end the patch, unlike a failing module list,
    // which stops it with ChunkFailed.
    EXPECT_EQ(patch->DecodeEnd().Stop, TDecodeStop::ReachedCrc) << cut.Name;
    ASSERT_TRUE(patch->ModuleNamesVA()) << cut.Name;
    EXPECT_EQ(patch->ModuleNamesVA()->FindName(1), "Osc") << cut.Name;
    // A slot gives back the general chunk type, and the decode status belongs to TDecodedChunk. An
    // empty slot or another kind gives null and ends the test here.
    const auto* chunk = dynamic_cast<const TDecodedChunk*>(patch->Slot(cut.Slot));
    ASSERT_TRUE(chunk) << cut.Name;
    TDecodeStatus status = chunk->DecodeStatus();
    EXPECT_EQ(status.Decoded, cut.Decoded) << cut.Name;
    EXPECT_EQ(status.StopByte, cut.StopByte) << cut.Name;
    // The raw form is expected of the rows that decode as well, so the report does not depend on
    // the decode status.
    ExpectRawReport(*chunk, cut.Name);
  }
}

// What a cut chunk read before its stop stays.
TEST(SmallChunkCuts, TheFieldsBeforeTheStopStay) {
  const Bytes knobs = fixtures::KnobChunk({{0, 1, 1, 0, 1}, {23, 2, 2, 0, 0}, {24, 0, 5, 1, 3}, {119, 1, 1, 1, 9}});
  const Bytes labels = fixtures::LabelsChunk(1, {{1, {{0, {"Saw"}}, {1, {"Sq"}}}}});
  const Bytes settings = fixtures::ModuleParametersChunk(2, 2, {{1, {{10, 20}, {30, 40}}}});
  // One patch can hold all three, as they go to different slots and a cut in one leaves the others
  // alone.
  auto patch = fixtures::LoadPatch({CutChunk(knobs, 26), CutChunk(labels, 20), CutChunk(settings, 9)}, nullptr);
  TPatchSettings::TFields values = patch->PatchSettings()->Decode();
  ASSERT_EQ(values.Sets.size(), 1u);
  ASSERT_EQ(values.Sets[0].Records.size(), 2u);
  // The arguments are module, parameter and variation. The cut falls inside the last value, 40, so
  // the second record still has its 30 and the missing value is given as -1.
  EXPECT_EQ(values.Value(1, 1, 0), 20);
  EXPECT_EQ(values.Value(1, 0, 1), 30);
  EXPECT_EQ(values.Value(1, 1, 1), -1);
  TKnobTable::TFields cut = patch->KnobAssignments()->Decode();
  // The count comes from the chunk's own field, which was read whole, while KnobsRead tells how
  // far decoding got: knobs 0 to 118.
  EXPECT_EQ(cut.KnobCount, 120);
  EXPECT_EQ(cut.KnobsRead, 119);
  EXPECT_EQ(cut.Knob(24)->Target, (TParamRef{0, 5, 3}));
  // Null means the knob was not read. A knob that was read but is not assigned is still returned,
  // with Assigned off.
  EXPECT_EQ(cut.Knob(119), nullptr);
  TUnknown3::TFields entries = patch->Unknown3(0)->Decode();
  // The second entry's label starts at bit 154.
  EXPECT_EQ(entries.StopByte, 19);
  ASSERT_EQ(entries.Modules.size(), 1u);
  ASSERT_EQ(entries.Modules[0].Entries.size(), 2u);
  EXPECT_EQ(entries.Modules[0].Entries[0].Labels, (std::vector<std::string>{"Saw"}));
  // The second entry is kept although its label is cut: its type, length and param were read
  // before the stop.
  EXPECT_TRUE(entries.Modules[0].Entries[1].Labels.empty());
}

// Every field of the settings, one line per record, for comparing two decodes.
std::vector<std::string> SettingsLines(const TPatchSettings::TFields& fields) {
  // The counts are written beside the contents, so a set or record left from an earlier decode
  // shows up as an extra line. Values go in as characters, 70 as the letter F.
  std::vector<std::string> lines{Format("%d %d %d %d %d", fields.Decoded, fields.StopByte, fields.Location,
                                        fields.SetCount, fields.VariationCount)};
  for (const TPatchSettings::TSet& set : fields.Sets) {
    lines.push_back(Format("set %d %d %d", set.ModuleIndex, set.ParameterCount, static_cast<int>(set.Records.size())));
    for (const TPatchSettings::TRecord& record : set.Records)
      lines.push_back(Format("%d: %s", record.Variation, std::string(record.Values.begin(), record.Values.end())));
  }
  return lines;
}

// Fields that held a longer chunk's take a shorter one as fresh fields do, at every cut.
TEST(SmallChunkCuts, SettingsDecodedIntoUsedFieldsAsIntoFreshOnes) {
  // The sets have three, two and one parameters, so a decode that reuses storage meets records
  // longer and shorter than its own.
  const Bytes whole = fixtures::ModuleParametersChunk(
      2, 3, {{1, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}}, {2, {{1, 2}, {3, 4}, {5, 6}}}, {3, {{7}, {8}, {9}}}});
  auto full = fixtures::LoadPatch({whole}, nullptr);
  // The length counts data bytes, so the three header bytes are added for the bound. The last
  // round takes the chunk uncut.
  for (uint16_t length = 1; size_t{length} + 3 <= whole.size(); ++length) {
    auto patch = fixtures::LoadPatch({CutChunk(whole, length)}, nullptr);
    ASSERT_NE(patch->PatchSettings(), nullptr) << length;
    // Decoded anew in each round, so that the fields to be reused hold the full chunk's content
    // and not that of the round before.
    TPatchSettings::TFields used = full->PatchSettings()->Decode();
    patch->PatchSettings()->DecodeInto(used);
    EXPECT_EQ(SettingsLines(used), SettingsLines(patch->PatchSettings()->Decode())) << length;
  }
}

// Chunks of a whole length whose fields do not fit it.
TEST(SmallChunkCuts, DamagedChunksStopWhereTheirFieldsStopFitting) {
  using S = TChunkSlot;
  // The lengths in the chunk headers are true here; what does not fit is inside. The number after
  // a module's entries replaces its real length. In the broken label entry the fields take 2 + 5 *
  // 8 + 80 = 122 bits, padded to the 16 bytes given as length. Its stop is the start of the entry,
  // bit 50, which lies in byte 6.
  const std::vector<TCut> damaged = {
      // The entry claims 10 bytes, its module 9: it starts at bit 50.
      {"label entry past its module", fixtures::LabelsChunk(0, {{1, {{0, {"Saw"}}}, 9}}), S::Unknown3First, false, 6},
      // The second module's entry runs past: module 1 takes bytes 4.25 to 16.25.
      {"second module's entry past it",
       fixtures::LabelsChunk(0, {{1, {{0, {"Saw"}}}}, {2, {{0, {"Saw"}}}, 4}}),
       S::Unknown3First, false, 18},
      // A length of no whole labels: 2 + 9 bytes, within its module.
      {"label entry of a broken length",
       fixtures::ChunkWithLength(0x5B, 16,
                                 fixtures::TBitWriter().Put(2, 1).Put(8, 1).Put(8, 1).Put(8, 11).Put(8, 1).Put(8, 9)
                                     .PutBytes(Bytes(10, 'x')).ToBytes()),
       S::Unknown3First, false, 6},
      // 121 knobs: the table holds 120; knob 120 starts at bit 24 + 16 + 120.
      {"121 knobs", fixtures::KnobChunk({}, false, 121), S::KnobAssignments, false, 20},
  };
  for (const TCut& cut : damaged) {
    auto patch = fixtures::LoadPatch({cut.Chunk, fixtures::Chunk(0x6F, Bytes{'x'})}, nullptr);
    EXPECT_EQ(patch->DecodeEnd().Stop, TDecodeStop::ReachedCrc) << cut.Name;
    // The text pad follows the damaged chunk, so its "x" shows that the damage stayed within that
    // chunk.
    EXPECT_EQ(patch->TextPad()->Decode().Text, "x") << cut.Name;
    const auto* chunk = dynamic_cast<const TDecodedChunk*>(patch->Slot(cut.Slot));
    ASSERT_TRUE(chunk) << cut.Name;
    TDecodeStatus status = chunk->DecodeStatus();
    EXPECT_FALSE(status.Decoded) << cut.Name;
    EXPECT_EQ(status.StopByte, cut.StopByte) << cut.Name;
    ExpectRawReport(*chunk, cut.Name);
  }
}

fixtures::TPerformanceSettingsRecord Settings() {
  // The fields have values that differ from their neighbours where their width allows, so that a
  // shifted or swapped read is noticed. The slot names cover the cases of their storage: short
  // ones end with a zero byte, the empty one is that byte alone, and the one of 16 letters fills
  // the field without any.
  fixtures::TPerformanceSettingsRecord settings;
  settings.Reserved1 = 0xABC;
  settings.SelectedSlot = 2;
  settings.Reserved2 = 3;
  settings.KeyboardRange = 1;
  settings.MasterClock = 140;
  settings.Reserved3 = 0x5A;
  settings.MasterClockRun = 1;
  settings.Reserved4 = 0xBEEF;
  settings.Slots = {{{"Lead", 1, 1, 0, 2, 17, 0, 59, 0x000102},
                     {"", 0, 0, 1, 0, 0, 0, 127, 0x010000},
                     {"ABCDEFGHIJKLMNOP", 1, 0, 0, 31, 127, 60, 127, 0x020000},
                     {"Pad", 1, 1, 1, 4, 5, 36, 96, 0x030000}}};
  return settings;
}

// The patch is loaded first because the performance is decoded from its body and chunk list.
// Loading succeeds although the patch's own decoding stops at the settings chunk. A failure of
// either step gives null.
std::unique_ptr<TPerformance> DecodePerformance(const Bytes& file, TPatch& patch) {
  if (!patch.LoadFromBytes(file)) return nullptr;
  auto performance = std::make_unique<TPerformance>(patch, patch.ModuleKnowledgeTable);
  if (!performance->Decode(patch.Body, patch.Chunks())) return nullptr;
  return performance;
}

std::vector<std::vector<Bytes>> Runs() {
  return {fixtures::SlotRun(0), fixtures::SlotRun(1), fixtures::SlotRun(2), fixtures::SlotRun(3)};
}

TEST(PerformanceChunks, SettingsAndGlobalKnobsHoldTheirFields) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  TPatch patch;
  patch.ModuleKnowledgeTable = knowledge.get();
  // The last argument of KnobChunk adds a slot to each assigned knob, the sixth number of an
  // entry: knob 0 belongs to slot 3 and knob 119 to slot 1.
  auto performance = DecodePerformance(
      fixtures::PerformanceFile(fixtures::PerformanceSettingsChunk(Settings()), Runs(),
                                fixtures::KnobChunk({{0, 1, 1, 0, 0, 3}, {119, 2, 2, 1, 0, 1}}, true)),
      patch);
  ASSERT_TRUE(performance);
  TPerformanceSettings::TFields settings = performance->Settings->Decode();
  EXPECT_TRUE(settings.Decoded) << settings.StopByte;
  EXPECT_EQ(settings.Reserved1, 0xABC);
  EXPECT_EQ(settings.SelectedSlot, 2);
  EXPECT_EQ(settings.Reserved2, 3);
  EXPECT_EQ(settings.KeyboardRange, 1);
  EXPECT_EQ(settings.MasterClock, 140);
  EXPECT_EQ(settings.Reserved3, 0x5A);
  EXPECT_EQ(settings.MasterClockRun, 1);
  EXPECT_EQ(settings.Reserved4, 0xBEEF);
  EXPECT_EQ(settings.SlotsRead, 4);
  // Each slot becomes one line of text, so a mismatch shows the whole slot. The reserved field is
  // printed in hex without leading zeros: 0x000102 gives $102.
  std::vector<std::string> slots;
  for (const TPerformanceSlot& slot : settings.Slots)
    slots.push_back(Format("'%s' %d %d %d %d %d %d-%d $%x", slot.PatchName, slot.Enabled, slot.Keyboard, slot.Hold,
                           slot.Bank, slot.Patch, slot.KeyLow, slot.KeyHigh, slot.Reserved));
  EXPECT_EQ(slots, (std::vector<std::string>{"'Lead' 1 1 0 2 17 0-59 $102", "'' 0 0 1 0 0 0-127 $10000",
                                             "'ABCDEFGHIJKLMNOP' 1 0 0 31 127 60-127 $20000",
                                             "'Pad' 1 1 1 4 5 36-96 $30000"}));

  TKnobTable::TFields knobs = performance->GlobalKnobAssignments->Decode();
  EXPECT_TRUE(knobs.Decoded);
  EXPECT_EQ(knobs.KnobsRead, 120);
  EXPECT_EQ(knobs.Knob(0)->Slot, 3);
  EXPECT_EQ(knobs.Knob(0)->Target, (TParamRef{1, 1, 0}));
  EXPECT_EQ(knobs.Knob(119)->Slot, 1);
  EXPECT_EQ(knobs.Knob(119)->Flag, 1);
  EXPECT_EQ(knobs.Knob(119)->Target, (TParamRef{2, 2, 0}));
  // Knob 1 is in the table but was not listed above, so it is read as unassigned.
  EXPECT_FALSE(knobs.Knob(1)->Assigned);
}

TEST(PerformanceChunks, CutChunksStopAtTheirFieldAndTheSlotsDecodeAsBefore) {
  // After the name a slot has seven single bytes and a reserved field of three. Slot A is 5 + 7 +
  // 3 = 15 bytes from byte 11, slot B 1 + 7 + 3 = 11 from byte 26, slot C 16 + 7 + 3 = 26 from
  // byte 37. Slot D starts at 63, so its reserved field is at 63 + 4 + 7 = 74.
  const Bytes settings = fixtures::PerformanceSettingsChunk(Settings());
  const Bytes knobs = fixtures::KnobChunk({{0, 1, 1, 0, 0, 3}, {119, 2, 2, 1, 0, 1}}, true);
  struct TRow {
    std::string Name;
    Bytes Settings, Knobs;
    // Each row cuts one of the two chunks and leaves the other whole, so each also checks that
    // damage in one does not reach the other.
    int SettingsStop, KnobsStop;  // -1: decoded
  };
  // Slot A starts at byte 11 and its name holds 5 bytes; slot C's name starts at byte 37, slot D's
  // reserved field at byte 74. Knob 119 starts at bit 180, its slot at bit 200.
  const TRow rows[] = {
      {"no clock run", CutChunk(settings, 5), knobs, 8, -1},
      {"inside the first name", CutChunk(settings, 12), knobs, 11, -1},
      {"inside a name of 16 bytes", CutChunk(settings, 45), knobs, 37, -1},
      {"inside the last reserved field", CutChunk(settings, 73), knobs, 74, -1},
      {"no first knob", settings, CutChunk(knobs, 2), -1, 5},
      {"inside the last knob's slot", settings, CutChunk(knobs, 22), -1, 25},
  };
  // One patch serves all rows, as each load replaces the chunks of the one before.
  TPatch patch;
  for (const TRow& row : rows) {
    auto performance = DecodePerformance(fixtures::PerformanceFile(row.Settings, Runs(), row.Knobs), patch);
    ASSERT_TRUE(performance) << row.Name;
    // The slots lie between the two chunks, so they must decode to their end whichever of the two
    // is cut.
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(performance->Slots[slot]->DecodeEnd().Stop, TDecodeStop::ReachedCrc) << row.Name << slot;
      EXPECT_TRUE(performance->Slots[slot]->TextPad()->Decode().Decoded) << row.Name << slot;
    }
    // The first pair is spelled out to fix the type of the list, since the two chunks are of
    // different classes and only share TDecodedChunk.
    for (const auto& [chunk, stop] : {std::pair<const TDecodedChunk*, int>{performance->Settings.get(), row.SettingsStop},
                                      {performance->GlobalKnobAssignments.get(), row.KnobsStop}}) {
      TDecodeStatus status = chunk->DecodeStatus();
      EXPECT_EQ(status.Decoded, stop < 0) << row.Name;
      if (stop >= 0) {
        EXPECT_EQ(status.StopByte, stop) << row.Name;
      }
      ExpectRawReport(*chunk, row.Name);
    }
  }
  // A cut settings chunk keeps the slots it read whole.
  auto cut = DecodePerformance(fixtures::PerformanceFile(CutChunk(settings, 45), Runs(), knobs), patch);
  TPerformanceSettings::TFields read = cut->Settings->Decode();
  EXPECT_EQ(read.SlotsRead, 2);
  EXPECT_EQ(read.Slots[0].PatchName, "Lead");
  EXPECT_EQ(read.Slots[2].PatchName, "");
}

}  // namespace
}  // namespace ps
