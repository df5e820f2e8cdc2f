// The small chunks of a patch, read field by field: what each holds, the names their parameter
// references resolve to, and the length rules.
#include <gtest/gtest.h>

#include "format/ParamRefNames.h"
#include "format/Patch.h"
#include "format/SettingsModules.h"
#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/SmallChunkRecords.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;

// Builds small patches in memory, decodes single chunks of them and compares the fields with the
// records they were written from. PatchWith surrounds the chunks under test with a description,
// one module and its name, and loads the result; a test then fetches its chunk object from the
// patch, calls Decode and checks the returned TFields. Where names matter, the decoded references
// go on to ResolveParamRef, mostly by way of Named, and the patch is loaded with a knowledge
// table. Tests that look at raw fields alone pass nullptr for it. KnobLabel and SettingsModules
// also have tests of their own that need no patch.
constexpr uint8_t kOscB = 7;

// An OscB (parameters Freq, Fine) at VA index 1, named "Osc", and the chunks given.
std::unique_ptr<TPatch> PatchWith(const std::vector<Bytes>& chunks, const TModuleKnowledgeTable* knowledge) {
  // The chunks under test go between the module list and the module names, in the order given; the
  // label test counts on that order. Area 1 gets a single module and area 0 stays empty, so a
  // reference into area 0 finds no module.
  std::vector<Bytes> all = {fixtures::PatchDescriptionChunk(1, 0, 0, 0, 0),
                            fixtures::ModuleListChunk(1, {{kOscB, 1, 0, 0, 0, 0, 0, {}}})};
  all.insert(all.end(), chunks.begin(), chunks.end());
  all.push_back(fixtures::ModuleNamesChunk(1, 0, {{1, "Osc"}}));
  // ResolveParamRef receives the patch alone, so parameter names have to reach it through this
  // table. It is a bare pointer: the callers declare the table before the patch, so that it is
  // destroyed after it.
  return fixtures::LoadPatch(all, knowledge);
}

// The two halves are resolved apart: a known module with a parameter number beyond its list gives
// "OscB (Osc) / not found", a missing module gives "not found" on both sides.
std::string Named(const TPatch& patch, const TParamRef& ref) {
  TParamRefNames names = ResolveParamRef(patch, ref);
  return names.ModuleText + " / " + names.ParamText;
}

TEST(KnobAssignments, KnobLabelsArePageRowAndKnob) {
  // Five pages of three rows of eight knobs make 120. Knob 71 is 2 * 24 + 2 * 8 + 7, hence page C,
  // row 3, knob 8. The rows pick the ends of a row and of a page, and -1 and 120, just outside the
  // range, give an empty label.
  const std::pair<int, std::string> rows[] = {{0, "A1-1"}, {7, "A1-8"},  {8, "A2-1"},   {23, "A3-8"}, {24, "B1-1"},
                                              {71, "C3-8"}, {119, "E3-8"}, {-1, ""}, {120, ""}};
  for (const auto& [knob, label] : rows) EXPECT_EQ(KnobLabel(knob), label) << knob;
}

// Knobs and controllers name modules of either area or the settings, existing or not; a reference
// to what the patch lacks is kept and answered as not found.
TEST(KnobAssignments, KnobsAndControllersNameTheirParameters) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  // A knob record is knob, area, module, flag, parameter, with the flag ahead of the parameter,
  // while a controller record is controller, area, module, parameter. So {0, 1, 1, 0, 1} puts knob
  // 0 on parameter 1 (Fine) of VA module 1 with flag 0.
  auto patch = PatchWith({fixtures::KnobChunk({{0, 1, 1, 0, 1}, {23, 2, 2, 0, 0}, {24, 0, 5, 1, 3}, {119, 1, 1, 1, 9}}),
                          fixtures::ControllerChunk({{7, 2, 2, 0}, {17, 2, 7, 0}, {1, 1, 1, 0}, {20, 3, 1, 0},
                                                     {21, 2, 8, 0}, {22, 2, 1, 16}})},
                         knowledge.get());
  // An ASSERT, because the checks below dereference chunks that a load broken off early may not
  // have reached.
  ASSERT_EQ(patch->DecodeEnd().Stop, TDecodeStop::ReachedCrc);

  TKnobTable::TFields knobs = patch->KnobAssignments()->Decode();
  EXPECT_TRUE(knobs.Decoded);
  // StopByte counts from three bytes ahead of the data, so this equality says that decoding used
  // up the declared length exactly, with nothing left over.
  EXPECT_EQ(knobs.StopByte, 3 + patch->KnobAssignments()->DataLength);
  EXPECT_EQ(knobs.KnobCount, 120);
  EXPECT_EQ(knobs.KnobsRead, 120);
  std::vector<std::string> assigned;
  // Knob(k) is dereferenced unchecked, which holds for k below KnobsRead. The table has an entry
  // for unassigned knobs too, so the Assigned test cuts the 120 entries down to the four that were
  // written.
  for (int k = 0; k < knobs.KnobsRead; ++k) {
    const TKnob& knob = *knobs.Knob(k);
    if (knob.Assigned)
      assigned.push_back(KnobLabel(k) + " " + Named(*patch, knob.Target) + " flag " + std::to_string(knob.Flag));
  }
  EXPECT_EQ(assigned, (std::vector<std::string>{"A1-1 OscB (Osc) / Fine flag 0", "A3-8 Gain / Volume flag 0",
                                                "B1-1 not found / not found flag 1",
                                                "E3-8 OscB (Osc) / not found flag 1"}));
  EXPECT_EQ(knobs.Knob(24)->Target, (TParamRef{0, 5, 3}));
  // Knobs run from 0 to 119; 120 is the first past the end and answers null.
  EXPECT_EQ(knobs.Knob(120), nullptr);

  TControllerAssignments::TFields controllers = patch->ControllerAssignments()->Decode();
  EXPECT_TRUE(controllers.Decoded);
  EXPECT_EQ(controllers.Count, 6);
  std::vector<std::string> named;
  // The assignments keep their file order and are not sorted by controller, so 7 and 17 come
  // before 1. The last three fail in different ways: there is no area 3, no settings module 8, and
  // Morph's 16 parameters end at 15.
  for (const TControllerAssignment& assignment : controllers.Assignments)
    named.push_back(std::to_string(assignment.Controller) + " " + Named(*patch, assignment.Target));
  EXPECT_EQ(named, (std::vector<std::string>{"7 Gain / Volume", "17 Misc / Octave shift", "1 OscB (Osc) / Freq",
                                             "20 not found / not found", "21 not found / not found",
                                             "22 Morph / not found"}));
  TParamRefNames fine = ResolveParamRef(*patch, {1, 1, 1});
  EXPECT_TRUE(fine.ModuleFound && fine.ParamFound);
  // Compares addresses: the result points at the patch's own module, so it must not be used after
  // the patch is gone.
  EXPECT_EQ(fine.Module, patch->Area(1).Module(1));
  TParamRefNames lacking = ResolveParamRef(*patch, {1, 1, 9});
  EXPECT_TRUE(lacking.ModuleFound);
  EXPECT_FALSE(lacking.ParamFound);
  // Without a module there is nothing to look a parameter up in, so both flags are false and the
  // pointer is null.
  TParamRefNames missing = ResolveParamRef(*patch, {0, 5, 3});
  EXPECT_FALSE(missing.ModuleFound || missing.ParamFound || missing.Module);
}

TEST(SettingsModules, NamesFollowTheSettingsParameterOrder) {
  std::vector<std::string> names;
  // Folds a module into one line of index, name, first and last parameter and count. front() and
  // back() need a module with at least one parameter.
  for (const TSettingsModule& module : SettingsModules())
    names.push_back(std::to_string(module.ModuleIndex) + " " + std::string(module.Name) + ": " +
                    std::string(module.Params.front()) + " .. " + std::string(module.Params.back()) + " (" +
                    std::to_string(module.Params.size()) + ")");
  EXPECT_EQ(names, (std::vector<std::string>{"1 Morph: Morph1 dial .. Morph8 mode (16)", "2 Gain: Volume .. Active (2)",
                                             "3 Glide: Glide mode .. Glide time (2)", "4 Bend: Bend on .. Bend range (2)",
                                             "5 Vibrato: Vibrato mode .. Vibrato rate (3)",
                                             "6 Arp: Arp on .. Arp octaves (4)",
                                             "7 Misc: Octave shift .. Sustain pedal (2)"}));
  // The summary above shows just the ends of each list, so these two look inside. Morph lists
  // eight dials and then eight modes, which puts the mode of morph m at index 7 + m.
  EXPECT_EQ(FindSettingsModule(1)->Params[8], "Morph1 mode");
  EXPECT_EQ(FindSettingsModule(6)->Params[2], "Arp direction");
  // Settings modules are numbered from 1 to 7; the numbers on either side give null.
  EXPECT_EQ(FindSettingsModule(0), nullptr);
  EXPECT_EQ(FindSettingsModule(8), nullptr);
}

// The declared length leaves out the last variation's 4 spare bits: with 9 variations, no or one
// assignment leaves them in the padding, two leave them out.
TEST(MorphAssignments, TheLastSpareBitsAreReadWhereThePaddingHoldsThem) {
  // The fields are area, module, parameter, morph and range. The two records take the range at
  // both of its tested ends, -127 and 127, so a lost sign would show.
  const fixtures::TMorphRecord first = {2, 2, 0, 7, -127}, second = {1, 1, 1, 0, 127};
  struct TRow {
    std::vector<std::vector<fixtures::TMorphRecord>> Variations;
    bool LastSpare;
  };
  std::vector<std::vector<fixtures::TMorphRecord>> none(9), one(9), two(9);
  // The assignments sit in different variations, first, middle and last, so a count or an
  // assignment read at the wrong bit would shift the variations after it.
  one[3] = {first};
  two[0] = {first};
  two[8] = {second};
  for (const TRow& row : {TRow{none, true}, TRow{one, true}, TRow{two, false}}) {
    auto patch = PatchWith({fixtures::MorphChunk(row.Variations)}, nullptr);
    TUnknown2::TFields morphs = patch->Unknown2()->Decode();
    EXPECT_TRUE(morphs.Decoded) << morphs.StopByte;
    EXPECT_EQ(morphs.VariationCount, 9);
    EXPECT_EQ(morphs.MorphCount, 8);
    // Stops the test here on a wrong count, as the loop below indexes nine variations.
    ASSERT_EQ(morphs.Variations.size(), 9u);
    for (size_t v = 0; v < 9; ++v) {
      const TMorphVariation& variation = morphs.Variations[v];
      EXPECT_EQ(variation.Variation, v);
      EXPECT_EQ(variation.Reserved1, 0x123456u);
      EXPECT_EQ(variation.Reserved2, 0x654321u);
      EXPECT_EQ(variation.Reserved3, 0x42);
      // Variations 0 to 7 are followed by another one, so their spare bits lie inside the declared
      // length. For the last it depends on the padding; when the bits are absent, Spare reads 0
      // and HasSpare tells that from a stored 0.
      bool spare = v < 8 || row.LastSpare;
      EXPECT_EQ(variation.HasSpare, spare) << v;
      EXPECT_EQ(variation.Spare, spare ? 0b0101 : 0) << v;
      ASSERT_EQ(variation.Assignments.size(), row.Variations[v].size());
    }
  }
  auto patch = PatchWith({fixtures::MorphChunk(two)}, nullptr);
  TUnknown2::TFields morphs = patch->Unknown2()->Decode();
  // The indexes hold because the same records passed the size ASSERTs in the loop above, which
  // would have ended the test. The references point into morphs, which has to stay alive.
  const TMorphAssignment& a = morphs.Variations[0].Assignments[0];
  const TMorphAssignment& b = morphs.Variations[8].Assignments[0];
  EXPECT_EQ(a.Target, (TParamRef{2, 2, 0}));
  EXPECT_EQ(a.Morph, 7);
  EXPECT_EQ(a.Range, -127);
  EXPECT_EQ(b.Target, (TParamRef{1, 1, 1}));
  EXPECT_EQ(b.Range, 127);
}

// Three label chunks, for locations 2, 1 and 0 in file order, with one, two and eight labels per
// entry; a label of seven bytes keeps them all, a shorter one loses its padding.
TEST(ParameterLabels, EachLocationHasItsChunkAndEveryEntryItsLabels) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  const std::vector<std::string> groups = {"Wheel", "Vel", "Keyb", "Aft.Tch", "Sust.Pd", "Ctrl.Pd", "P.Stick", "G.Wh 2"};
  std::vector<fixtures::TLabelEntryRecord> morphGroups;
  // Parameters 8 to 15 of settings module 1 are the morph modes, so each group name becomes the
  // one label of a mode.
  for (uint8_t p = 0; p < 8; ++p) morphGroups.push_back({static_cast<uint8_t>(8 + p), {groups[p]}});
  auto patch = PatchWith({fixtures::LabelsChunk(2, {{1, morphGroups}}),
                          fixtures::LabelsChunk(1, {{1, {{0, {"Saw", "Square7"}}, {1, {}, 0}}}}),
                          fixtures::LabelsChunk(0, {{2, {{3, {"1", "2", "3", "4", "5", "6", "7", "8"}}}}})},
                         knowledge.get());
  ASSERT_EQ(patch->DecodeEnd().Stop, TDecodeStop::ReachedCrc);
  for (int location = 0; location < 3; ++location) {
    // Unknown3 counts the chunks in file order while ParameterLabels goes by the location stored
    // in them. The chunks were written as 2, 1, 0, so location 2 is Unknown3(0) and location 0 is
    // Unknown3(2).
    ASSERT_EQ(patch->ParameterLabels(location), patch->Unknown3(2 - location)) << location;
    EXPECT_TRUE(patch->ParameterLabels(location)->Decode().Decoded) << location;
  }
  EXPECT_EQ(patch->ParameterLabels(3), nullptr);

  TUnknown3::TFields settings = patch->ParameterLabels(2)->Decode();
  EXPECT_EQ(settings.Area, 2);
  ASSERT_EQ(settings.Modules.size(), 1u);
  // Length is 1 plus 7 bytes per label, so 8 for one label, and 2 more bytes come before what it
  // counts. Eight entries of 10 bytes make 80.
  EXPECT_EQ(settings.Modules[0].ByteLength, 8 * 10);
  std::vector<std::string> texts;
  for (const TLabelEntry& entry : settings.Modules[0].Entries) {
    EXPECT_EQ(entry.Length, 8);
    for (const std::string& text : entry.Labels) texts.push_back(std::to_string(entry.Param) + " " + text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"8 Wheel", "9 Vel", "10 Keyb", "11 Aft.Tch", "12 Sust.Pd", "13 Ctrl.Pd",
                                             "14 P.Stick", "15 G.Wh 2"}));
  // Ties a label to its parameter: 11 is the entry labelled "Aft.Tch", and 8 + 3 is the mode of
  // the fourth morph.
  EXPECT_EQ(Named(*patch, {2, 1, 11}), "Morph / Morph4 mode");

  TUnknown3::TFields va = patch->ParameterLabels(1)->Decode();
  EXPECT_EQ(Named(*patch, {1, 1, 0}), "OscB (Osc) / Freq");
  ASSERT_NE(va.FindEntry(1, 0), nullptr);
  EXPECT_EQ(va.FindEntry(1, 0)->Labels, (std::vector<std::string>{"Saw", "Square7"}));
  // An entry without labels is still an entry: it is found, with Length 1 and an empty list.
  // Parameter 2 has no entry at all and gives null, so callers must tell the two apart.
  const TLabelEntry* noLabel = va.FindEntry(1, 1);
  ASSERT_NE(noLabel, nullptr);
  EXPECT_EQ(noLabel->IsText, 0);
  EXPECT_EQ(noLabel->Length, 1);
  EXPECT_TRUE(noLabel->Labels.empty());
  EXPECT_EQ(va.FindEntry(1, 2), nullptr);
  // FX module 2 is not in the patch: its labels are kept all the same.
  TUnknown3::TFields fx = patch->ParameterLabels(0)->Decode();
  EXPECT_FALSE(ResolveParamRef(*patch, {0, 2, 3}).ModuleFound);
  ASSERT_NE(fx.FindEntry(2, 3), nullptr);
  EXPECT_EQ(fx.FindEntry(2, 3)->Labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST(PatchSettings, ValuesOfEverySettingsModuleInEveryVariation) {
  std::vector<fixtures::TParamSetRecord> sets;
  for (const TSettingsModule& module : SettingsModules()) {
    std::vector<std::vector<uint8_t>> variations;
    for (int v = 0; v < 9; ++v) {
      std::vector<uint8_t> values;
      // The value mixes module, parameter and variation, so reading a neighbouring one gives a
      // different number. The largest is 70 + 1 + 8 = 79, well within a byte.
      for (size_t p = 0; p < module.Params.size(); ++p)
        values.push_back(static_cast<uint8_t>(10 * module.ModuleIndex + p + v));
      variations.push_back(values);
    }
    sets.push_back({static_cast<uint8_t>(module.ModuleIndex), variations});
  }
  auto patch = PatchWith({fixtures::ModuleParametersChunk(2, 9, sets)}, nullptr);
  TPatchSettings::TFields settings = patch->PatchSettings()->Decode();
  EXPECT_TRUE(settings.Decoded);
  EXPECT_EQ(settings.Location, 2);
  EXPECT_EQ(settings.SetCount, 7);
  EXPECT_EQ(settings.VariationCount, 9);
  ASSERT_EQ(settings.Sets.size(), 7u);
  for (const TPatchSettings::TSet& set : settings.Sets) {
    // The set's own module index picks the expected count, from 2 for Gain to 16 for Morph.
    ASSERT_EQ(set.ParameterCount, FindSettingsModule(set.ModuleIndex)->Params.size());
    ASSERT_EQ(set.Records.size(), 9u);
    EXPECT_EQ(set.Records[4].Variation, 4);
    EXPECT_EQ(set.Records[4].Values.size(), set.ParameterCount);
  }
  // The arguments are module, parameter and variation, in that order.
  EXPECT_EQ(settings.Value(2, 0, 0), 20);  // Volume
  EXPECT_EQ(settings.Value(1, 15, 8), 10 + 15 + 8);  // Morph8 mode, last variation
  EXPECT_EQ(settings.Value(7, 1, 3), 70 + 1 + 3);
  // Misc has parameters 0 and 1, modules end at 7 and variations at 8, so each of these three
  // calls is one step too far in one argument. The answer -1 cannot be mistaken for a stored byte.
  EXPECT_EQ(settings.Value(7, 2, 3), -1);
  EXPECT_EQ(settings.Value(8, 0, 0), -1);
  EXPECT_EQ(settings.Value(2, 0, 9), -1);
}

TEST(CurrentNoteAndTextPad, HoldTheirFields) {
  auto patch = PatchWith({fixtures::CurrentNoteChunk({64, 100, 0}, {{60, 90, 64}, {67, 80, 0}, {72, 1, 127}}),
                          fixtures::Chunk(0x6F, Bytes{'N', 'o', 't', 'e', 's', '\r', 'x'})},
                         nullptr);
  TUnknown1::TFields note = patch->Unknown1()->Decode();
  EXPECT_TRUE(note.Decoded);
  EXPECT_EQ(note.Current.Note, 64);
  EXPECT_EQ(note.Current.AttackVelocity, 100);
  // The stored count is one less than the number of notes: 2 stands for the three in LastNotes.
  EXPECT_EQ(note.Count, 2);
  ASSERT_EQ(note.LastNotes.size(), 3u);
  EXPECT_EQ(note.LastNotes[0].ReleaseVelocity, 64);
  EXPECT_EQ(note.LastNotes[2].Note, 72);
  EXPECT_EQ(note.LastNotes[2].ReleaseVelocity, 127);
  TTextPad::TFields text = patch->TextPad()->Decode();
  EXPECT_TRUE(text.Decoded);
  // The text is the chunk's whole data: no terminator is needed, and the carriage return stays as
  // it is.
  EXPECT_EQ(text.Text, "Notes\rx");
}

}  // namespace
}  // namespace ps
