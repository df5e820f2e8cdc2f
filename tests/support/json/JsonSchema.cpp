/*
 * Checks JSON documents against shapes: functions that look at one value and add a fault for what
 * does not fit, instead of throwing. Small shapes are combined into larger ones up to FileDocument
 * and StatsDocument. The two public functions run the shape first and compare fields with each
 * other only when it found no fault, because those comparisons take keys and types for granted.
 * Shapes are copied into the ones that use them while the constants are initialised from top to
 * bottom, so a shape must stand above its users.
 */
#include "support/json/JsonSchema.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace ps::testing {
namespace {

// Where a value sits in the document, written out only for a fault.
struct TPath {
  // Points to the path of the enclosing value, which lives in a caller's frame. A path is good
  // only during the check and must not be stored.
  const TPath* Parent = nullptr;
  // A view of a key held elsewhere. Left empty, it marks an array item, for which Index counts.
  std::string_view Key;
  size_t Index = 0;

  TPath Member(std::string_view key) const { return {this, key, 0}; }
  TPath Item(size_t index) const { return {this, {}, index}; }
  // Builds the text from the root down by recursion, for example "$.chunks[2].hex". This costs
  // time, but no text is built for values that fit.
  std::string Text() const {
    if (Parent == nullptr) return "$";
    std::string text = Parent->Text();
    if (Key.empty()) {
      text += '[';
      text += std::to_string(Index);
      text += ']';
    } else {
      text += '.';
      text += Key;
    }
    return text;
  }
};

class TChecker {
public:
  // The shapes report with a TPath, the later comparisons with a ready text, which therefore has
  // no leading "$".
  void Fault(const TPath& path, const std::string& what) { Faults.push_back(path.Text() + ": " + what); }
  void Fault(const std::string& path, const std::string& what) { Faults.push_back(path + ": " + what); }
  std::vector<std::string> Faults;
};

using TShape = std::function<void(TChecker&, const TJson&, const TPath&)>;
using TFields = std::vector<std::pair<std::string, TShape>>;

// Turns one of TJson's own type tests into a shape. A number written as 1.0 is a float and does
// not pass as an integer.
TShape Kind(bool (TJson::*is)() const noexcept, const char* name) {
  return [is, name](TChecker& checker, const TJson& j, const TPath& path) {
    if (!(j.*is)()) checker.Fault(path, std::string("not ") + name + ": " + j.dump());
  };
}

const TShape Int = Kind(&TJson::is_number_integer, "an integer");
const TShape Bool = Kind(&TJson::is_boolean, "a Boolean");
const TShape String = Kind(&TJson::is_string, "a string");

const TShape Hex = [](TChecker& checker, const TJson& j, const TPath& path) {
  String(checker, j, path);
  // String has already reported the wrong type; going on would make get_ref throw.
  if (!j.is_string()) return;
  const std::string& text = j.get_ref<const std::string&>();
  // "0AFF" and an empty text pass; "0AF" fails for its odd length and "0aff" for its lower case.
  if (text.size() % 2 != 0 || text.find_first_not_of("0123456789ABCDEF") != std::string::npos)
    checker.Fault(path, "not upper-case hex digits in pairs");
};

// Allows null as the value, but not a missing key: Object still asks for the key.
TShape Nullable(TShape shape) {
  return [shape](TChecker& checker, const TJson& j, const TPath& path) {
    if (!j.is_null()) shape(checker, j, path);
  };
}

TShape Array(TShape item) {
  return [item](TChecker& checker, const TJson& j, const TPath& path) {
    // The return keeps a non-array from being indexed below. With an array, all items are checked,
    // so one run can report several faults.
    if (!j.is_array()) return checker.Fault(path, "not an array");
    for (size_t i = 0; i < j.size(); ++i) item(checker, j[i], path.Item(i));
  };
}

// An object with exactly these keys in this order.
TShape Object(TFields fields) {
  return [fields](TChecker& checker, const TJson& j, const TPath& path) {
    if (!j.is_object()) return checker.Fault(path, "not an object");
    // Walks the document and the expected fields in step, i being the place in both. With a and b
    // expected, {a, c} reports 'c' where 'b' belongs, {a, b, c} reports 'c' where 'nothing'
    // belongs, and {a} reports 'b' missing.
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      // Stops at the first key out of place, since from there on the two lists no longer line up
      // and further faults would mislead.
      if (i >= fields.size() || it.key() != fields[i].first)
        return checker.Fault(path, "key '" + it.key() + "' where '" +
                                       (i < fields.size() ? fields[i].first : std::string("nothing")) + "' belongs");
      fields[i].second(checker, it.value(), path.Member(fields[i].first));
    }
    // Reached when the document ran out first; just the first missing key is named.
    if (i < fields.size()) checker.Fault(path, "key '" + fields[i].first + "' missing");
  };
}

// Names from counts: {"someName": int, ...}.
const TShape CountsByName = [](TChecker& checker, const TJson& j, const TPath& path) {
  if (!j.is_object()) return checker.Fault(path, "not an object");
  // The keys are free here, as they are data and not field names; the values must be integers.
  for (auto it = j.begin(); it != j.end(); ++it) Int(checker, it.value(), path.Member(it.key()));
};

TShape OneOf(std::vector<std::string> texts) {
  return [texts](TChecker& checker, const TJson& j, const TPath& path) {
    String(checker, j, path);
    // The test for a string comes first because get would throw for another type. Such a value has
    // its fault from String already.
    if (j.is_string() && std::find(texts.begin(), texts.end(), j.get<std::string>()) == texts.end())
      checker.Fault(path, "unexpected text " + j.dump());
  };
}

const TShape Named = Object({{"value", Int}, {"name", Nullable(String)}});
const TShape RawChunk = Object({{"type", Int}, {"length", Int}, {"hex", Hex}});

const TShape Container = Object({{"size", Int},
                                 {"headerLines", Array(String)},
                                 {"bodyLength", Int},
                                 {"crcOk", Bool},
                                 {"version", Nullable(Int)},
                                 {"patchType", Nullable(Named)}});

// That hex agrees with length in a complete chunk is not visible to a shape; CheckRelations
// compares them.
const TShape Chunk = Object(
    {{"offset", Int}, {"type", Int}, {"length", Int}, {"complete", Bool}, {"hex", Hex}});

// chunkIndex is null or a position in the document's chunks, whose upper bound CheckRelations
// tests.
const TShape Decoding =
    Object({{"complete", Bool},
            {"stop", OneOf({"reachedCrc", "unknownChunk", "chunkFailed", "pastEnd", "streamError", "notDecoded"})},
            {"chunkIndex", Nullable(Int)},
            {"reason", String}});

const TShape Description = Object({{"unknown1", Hex},       {"unknown2", Int},      {"voiceCount", Int},
                                   {"barPosition", Int},    {"unknown3", Int},      {"redVisible", Bool},
                                   {"blueVisible", Bool},   {"yellowVisible", Bool}, {"orangeVisible", Bool},
                                   {"greenVisible", Bool},  {"purpleVisible", Bool}, {"whiteVisible", Bool},
                                   {"monoPoly", Named},     {"activeVariation", Int}, {"category", Named}});

const TShape Module = Object({{"index", Int},
                              {"typeId", Int},
                              {"class", String},
                              {"shortName", String},
                              {"longName", String},
                              {"name", String},
                              {"column", Int},
                              {"row", Int},
                              {"color", Int},
                              {"unknown1", Int},
                              {"unknown2", Int},
                              {"modeCount", Int},
                              {"knowledge", Bool},
                              {"modes", Array(Object({{"value", Int}, {"name", String}, {"range", String}, {"text", String}}))}});

const TShape CableEnd =
    Object({{"moduleIndex", Int}, {"module", String}, {"connector", Int}, {"connectorName", String}});
const TShape Cable = Object({{"type", Named}, {"color", Named}, {"from", CableEnd}, {"to", CableEnd}});

// values and texts belong together by position; CheckRelations makes sure that they are equally
// long.
const TShape ParamSet = Object({{"moduleIndex", Int},
                                {"module", String},
                                {"parameterCount", Int},
                                {"params", Array(Object({{"name", String}, {"range", String}}))},
                                {"variations",
                                 Array(Object({{"variation", Int}, {"name", String}, {"values", Array(Int)}, {"texts", Array(String)}}))}});

// The four lists may be null one by one, but their keys have to be present in this order.
const TShape Area = Object(
    {{"area", OneOf({"VA", "FX"})},
     {"location", Int},
     {"moduleList", Nullable(Object({{"moduleCount", Int}, {"modules", Array(Module)}}))},
     {"cableList", Nullable(Object({{"unknown", Int}, {"cableCount", Int}, {"cables", Array(Cable)}}))},
     {"moduleParameters", Nullable(Object({{"unknown", Int}, {"setCount", Int}, {"sets", Array(ParamSet)}}))},
     {"moduleNames",
      Nullable(Object({{"unknown", Int}, {"names", Array(Object({{"moduleIndex", Int}, {"name", String}}))}}))}});

// The fields of a small chunk: whether they were read to the end and where reading stopped, then
// those of the chunk's kind.
TShape Fields(TFields fields) {
  // Put in front, because Object checks the order: decoded and stop come before the chunk's own
  // fields. CheckRelations later holds the two against each other.
  fields.insert(fields.begin(), {{"decoded", Bool}, {"stop", Nullable(Int)}});
  return Object(std::move(fields));
}

// A target may lie in the settings or in an undefined area, so more texts are allowed here than in
// Area.
const TShape Target = Object({{"area", OneOf({"FX", "VA", "settings", "<undefined_area_3>"})},
                              {"moduleIndex", Int},
                              {"module", String},
                              {"param", Int},
                              {"paramName", String}});

// paramCount must match the number of names in params, which CheckRelations tests for each set.
const TShape Settings = Fields(
    {{"variationCount", Int},
     {"sets", Array(Object({{"moduleIndex", Int},
                            {"name", String},
                            {"paramCount", Int},
                            {"params", Array(String)},
                            {"variations", Array(Object({{"variation", Int}, {"values", Array(Int)}, {"texts", Array(String)}}))}}))}});

const TShape Slot = OneOf({"A", "B", "C", "D"});

TShape Knobs(bool global) {
  TFields knob = {{"knob", Int}, {"label", String}, {"flag", Int}};
  // slot stands between flag and target, so it has to be added before target is.
  if (global) knob.emplace_back("slot", Slot);
  knob.emplace_back("target", Target);
  return Fields({{"knobCount", Int}, {"assigned", Array(Object(knob))}});
}

const TShape Controllers = Fields({{"assigned", Array(Object({{"controller", Int}, {"target", Target}}))}});

// A group without a name is null. The number of groups is not fixed here; CheckRelations asks for
// eight.
const TShape Morphs = Fields(
    {{"morphCount", Int},
     {"groups", Array(Nullable(String))},
     {"variations",
      Array(Object({{"variation", Int},
                    {"assignments", Array(Object({{"target", Target}, {"morph", Int}, {"range", Int}}))}}))}});

const TShape Labels = Fields({{"entries", Array(Object({{"area", OneOf({"FX", "VA", "settings", "<undefined_area_3>"})},
                                                        {"moduleIndex", Int},
                                                        {"module", String},
                                                        {"param", Int},
                                                        {"paramName", String},
                                                        {"isText", Int},
                                                        {"labels", Array(String)}}))}});

// Kept as a list of fields and not as a shape, so that NoteWithList can extend a copy of it and
// also use it for the items of notes.
const TFields NoteFields = {{"note", Int}, {"attackVelocity", Int}, {"releaseVelocity", Int}};
TFields NoteWithList() {
  TFields fields = NoteFields;
  fields.emplace_back("notes", Array(Object(NoteFields)));
  return fields;
}
// The full order is thus decoded, stop, note, attackVelocity, releaseVelocity, notes.
const TShape CurrentNote = Fields(NoteWithList());

// Some chunks appear twice, once as raw bytes, such as knobAssignments, and once as decoded
// fields, such as knobs. Either may be null, and the shape does not tie one to the other.
const TShape Patch = Object({{"decoding", Decoding},
                             {"description", Nullable(Description)},
                             {"areas", Array(Area)},
                             {"patchSettings", Nullable(RawChunk)},
                             {"knobAssignments", Nullable(RawChunk)},
                             {"controllerAssignments", Nullable(RawChunk)},
                             {"textPad", Nullable(Object({{"type", Int}, {"length", Int}, {"hex", Hex}, {"text", String}}))},
                             {"unknown1", Nullable(RawChunk)},
                             {"unknown2", Nullable(RawChunk)},
                             {"unknown3", Array(RawChunk)},
                             {"settings", Nullable(Settings)},
                             {"knobs", Nullable(Knobs(false))},
                             {"controllers", Nullable(Controllers)},
                             {"morphs", Nullable(Morphs)},
                             {"labels", Nullable(Labels)},
                             {"currentNote", Nullable(CurrentNote)}});

// The settings chunk's bytes, then its fields.
const TShape PerformanceSettings = Object(
    {{"type", Int},
     {"length", Int},
     {"hex", Hex},
     {"decoded", Bool},
     {"stop", Nullable(Int)},
     {"selectedSlot", Slot},
     {"keyboardRange", Int},
     {"masterClock", Int},
     {"masterClockRun", Int},
     {"slots", Array(Object({{"slot", Slot},
                             {"name", String},
                             {"enabled", Int},
                             {"keyboard", Int},
                             {"hold", Int},
                             {"bank", Int},
                             {"patch", Int},
                             {"keyLow", Int},
                             {"keyHigh", Int}}))}});

// A performance has no null parts at this level: unlike in a patch, the global knobs must be there
// both raw and decoded.
const TShape Performance = Object({{"settings", PerformanceSettings},
                                   {"slots", Array(Object({{"slot", Slot}, {"patch", Patch}}))},
                                   {"globalKnobAssignments", RawChunk},
                                   {"globalKnobs", Knobs(true)}});

const TShape SchemaVersion = [](TChecker& checker, const TJson& j, const TPath& path) {
  // A value of another type is simply unequal, so it ends as a fault too and needs no type test of
  // its own.
  if (j != kJsonSchemaVersion) checker.Fault(path, "not " + std::to_string(kJsonSchemaVersion));
};

const TShape FileDocument = Object({{"schemaVersion", SchemaVersion},
                                    {"file", String},
                                    {"fileHex", Nullable(Hex)},
                                    {"ok", Bool},
                                    {"error", Nullable(String)},
                                    {"crcIgnored", Bool},
                                    {"container", Nullable(Container)},
                                    {"chunks", Nullable(Array(Chunk))},
                                    {"patch", Nullable(Patch)},
                                    {"performance", Nullable(Performance)},
                                    {"notes", Array(String)}});

// The lists of files differ in the name of their last key, "reason" or "note", which the caller
// passes in.
TShape FileNotes(const char* textKey) {
  return Array(Object({{"file", String}, {"fileHex", Nullable(Hex)}, {textKey, String}}));
}

// The bytes of fileHex, one character per byte, as UTF-8.
std::string Latin1OfHex(const std::string& hex) {
  std::string text;
  // Takes two digits at a time. The Hex shape has passed before this runs, so stoi meets nothing
  // but hex digits.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    auto byte = static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      // Bytes from 0x80 up become two: E9 gives 0xC0 | 3 = C3 and 0x80 | 0x29 = A9. Smaller bytes
      // stay as they are.
      text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return text;
}

// A file name given in hex is in file one character per byte.
void CheckFileName(TChecker& checker, const TJson& d, const std::string& path) {
  // With a null fileHex there is nothing to compare. Otherwise "41E9" calls for a file of "A"
  // followed by the two bytes C3 A9.
  if (d["fileHex"].is_string() && Latin1OfHex(d["fileHex"]) != d["file"].get<std::string>())
    checker.Fault(path + "file", "not the bytes of fileHex");
}

const TShape StatsDocument = Object(
    {{"schemaVersion", SchemaVersion},
     {"files", Int},
     {"byPatchType", Array(Object({{"patchType", Int}, {"name", Nullable(String)}, {"files", Int}}))},
     {"failed", Int},
     {"failuresByReason", CountsByName},
     {"failures", FileNotes("reason")},
     {"stoppedEarly", CountsByName},
     {"stoppedFiles", FileNotes("note")},
     {"layoutNotes", FileNotes("note")},
     {"moduleTypes", Array(Object({{"typeId", Int}, {"shortName", String}, {"class", String}, {"files", Int}, {"modules", Int}}))}});

// What a reader relies on beyond the types.
void CheckRelations(TChecker& checker, const TJson& d) {
  CheckFileName(checker, d, "");
  // The sides must differ. With ok true and a null error the comparison is true == false, no
  // fault; with ok false and a null error both are false, a fault.
  if (d.value("ok", false) == d["error"].is_string()) checker.Fault("error", "must be null exactly when ok");
  if (d.value("ok", false) != d["patch"].is_object()) checker.Fault("patch", "must be present exactly when ok");
  // Null chunks count as none, so that a chunkIndex beside them is reported as beyond the chunks.
  size_t chunkCount = d["chunks"].is_array() ? d["chunks"].size() : 0;
  // A chunk's fields stop somewhere exactly when they were not read to the end.
  auto checkFields = [&](const TJson& fields, const std::string& path) {
    // A null chunk has no fields to compare. For the others decoded true with a number in stop is
    // a fault, and so is decoded false with a null stop.
    if (fields.is_object() && fields["decoded"] == fields["stop"].is_number_integer())
      checker.Fault(path + ".stop", "must be null exactly when decoded");
  };
  // Used for the document's own patch and for the patch in each slot of a performance; path is
  // what tells their faults apart.
  auto checkPatch = [&](const TJson& patch, const std::string& path) {
    for (const char* key : {"settings", "knobs", "controllers", "morphs", "labels", "currentNote"})
      checkFields(patch[key], path + "." + key);
    if (const TJson& settings = patch["settings"]; settings.is_object())
      for (const TJson& set : settings["sets"]) {
        if (set["params"].size() != set["paramCount"]) checker.Fault(path + ".settings", "a name for each parameter");
        for (const TJson& variation : set["variations"])
          if (variation["texts"].size() != variation["values"].size())
            checker.Fault(path + ".settings", "texts and values of different lengths");
      }
    if (const TJson& morphs = patch["morphs"]; morphs.is_object() && morphs["groups"].size() != 8)
      checker.Fault(path + ".morphs.groups", "not eight");
    const TJson& index = patch["decoding"]["chunkIndex"];
    // A negative index turns into a huge size_t and is caught by the same comparison.
    if (index.is_number_integer() && index.get<size_t>() >= chunkCount)
      checker.Fault(path + ".decoding.chunkIndex", "beyond the chunks");
    // The size is tested first, which keeps an empty list from being indexed at 0.
    if (patch["areas"].size() != 2 || patch["areas"][0]["area"] != "VA") checker.Fault(path + ".areas", "not VA, FX");
    for (const TJson& area : patch["areas"]) {
      const TJson& parameters = area["moduleParameters"];
      // The list may be null, and then it has no sets to go through.
      if (!parameters.is_object()) continue;
      for (const TJson& set : parameters["sets"])
        for (const TJson& variation : set["variations"])
          if (variation["texts"].size() != variation["values"].size())
            checker.Fault(path + ".areas.moduleParameters", "texts and values of different lengths");
    }
  };
  if (d["patch"].is_object()) checkPatch(d["patch"], "patch");
  if (d["performance"].is_object()) {
    const TJson& slots = d["performance"]["slots"];
    // A wrong count is reported but does not end the check; the loop below goes by the real size.
    if (slots.size() != 4) checker.Fault("performance.slots", "not four");
    checkFields(d["performance"]["settings"], "performance.settings");
    checkFields(d["performance"]["globalKnobs"], "performance.globalKnobs");
    for (size_t i = 0; i < slots.size(); ++i) checkPatch(slots[i]["patch"], "performance.slots[" + std::to_string(i) + "].patch");
  }
  // Two hex digits stand for a byte, so a complete chunk of length 5 needs 10 digits. An
  // incomplete one is exempt, as its data may be shorter than its length says.
  for (const TJson& chunk : d["chunks"].is_array() ? d["chunks"] : TJson::array())
    if (chunk["complete"] == true && chunk["hex"].get<std::string>().size() != 2 * chunk["length"].get<size_t>())
      checker.Fault("chunks", "a complete chunk whose hex does not hold its length");
}

}  // namespace

std::vector<std::string> CheckFileDocument(const TJson& document) {
  TChecker checker;
  FileDocument(checker, document, TPath{});
  // CheckRelations reads keys without testing for them, and reading a missing key of a constant
  // object is undefined, so it must not run on a document with faults.
  if (checker.Faults.empty()) CheckRelations(checker, document);
  return checker.Faults;
}

std::vector<std::string> CheckStatsDocument(const TJson& document) {
  TChecker checker;
  StatsDocument(checker, document, TPath{});
  // The file names are compared only in a document of the right shape, for the same reason.
  if (!checker.Faults.empty()) return checker.Faults;
  // These are the lists made by FileNotes. Their faults name the list, as in "failures[].file",
  // but not the item's position.
  for (const char* key : {"failures", "stoppedFiles", "layoutNotes"})
    for (const TJson& note : document[key]) CheckFileName(checker, note, std::string(key) + "[].");
  return checker.Faults;
}

}  // namespace ps::testing
