#pragma once
// What a patch gives its player to play with, as plain data for the sheet and the window's
// drawing: the knobs (five pages A to E of three rows of eight), the MIDI controllers, the eight
// morph groups, the settings of every variation in words, the user's own labels of parameters,
// which parameters are assigned, and the notes last played. Each part comes from a kept chunk: a
// chunk the file lacks gives nothing, one that could not be read whole gives what was read and
// says so (TPartStatus). Texts are plain bytes of the file or the knowledge, not escaped.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/controls/ControlTarget.h"

namespace ps {

struct TKnobControl {
  static constexpr int kPages = 5;
  static constexpr int kRows = 3;
  static constexpr int kKnobsPerRow = 8;
  static constexpr int kKnobsPerPage = kRows * kKnobsPerRow;

  int Index = 0;  // 0 to 119: page Index / 24, row Index % 24 / 8, knob Index % 8
  std::string Label;  // "A1-1" to "E3-8"
  TControlTarget Target;
  uint8_t Flag = 0;  // as stored; its meaning is not known
  int Slot = -1;  // a global knob's: 0 to 3 for A to D
};

struct TControllerControl {
  int Controller = 0;  // the MIDI control change number
  TControlTarget Target;
};

struct TMorphRange {
  TControlTarget Target;
  int Range = 0;  // -127 to 127: how far the morph moves the parameter from its value
};

struct TMorphRanges {
  int Variation = 0;
  std::vector<TMorphRange> Ranges;  // in file order
};

// Variations that move the same parameters by as much, told once: "1, 2, init: OscB (Osc1) Freq +50".
struct TMorphRangeLine {
  std::vector<int> Variations;
  const TMorphRanges* Ranges = nullptr;  // those of the first of them
};

struct TMorphGroup {
  static constexpr int kCount = 8;

  int Index = 0;  // 0 to 7
  // Its label (the source's name by default, or the user's); empty without one.
  std::string Name;
  // The dial (settings module 1, parameters 0 to 7) and the mode (8 to 15) in the active
  // variation, -1 where not stored, with their texts.
  int Dial = -1;
  std::string DialText;
  int Mode = -1;
  std::string ModeText;
  // The variations in which the group moves parameters, in file order.
  std::vector<TMorphRanges> Variations;

  // The variations, those alike on one line, in the order of their first.
  std::vector<TMorphRangeLine> RangeLines() const;
};

struct TSettingsVariation {
  int Variation = 0;
  bool Active = false;
  std::string Words;  // "volume -7.7 dB, glide auto, time 110m, ..."
};

// The labels of a parameter, one per position, channel or button; those all empty are left out.
struct TUserLabels {
  TParamRef Ref;  // area 0 or 1
  std::vector<std::string> Labels;
};

struct TPlayedNote {
  int Note = 0;
  std::string Name;  // "C4" for 60
  int AttackVelocity = 0;
  int ReleaseVelocity = 0;
};

// Where a parameter is assigned.
struct TParamAssignments {
  struct TMorphUse {
    int Group = 0;
    int Variation = 0;
    int Range = 0;
  };
  std::vector<int> Knobs;        // into TPatchControls::Knobs
  std::vector<int> Controllers;  // into TPatchControls::Controllers
  std::vector<TMorphUse> Morphs;  // by group, then in file order
};

struct TPatchControls {
  int ActiveVariation = 0;

  TPartStatus KnobStatus;
  int KnobCount = 0;  // as stored
  std::vector<TKnobControl> Knobs;  // the assigned ones, by index

  TPartStatus ControllerStatus;
  std::vector<TControllerControl> Controllers;  // in file order

  // Of the morph assignments, the patch settings and the morph groups' labels (location 2).
  TPartStatus MorphStatus;
  TPartStatus SettingsStatus;
  TPartStatus GroupLabelStatus;
  // Eight when any of the three chunks is there, else none.
  std::vector<TMorphGroup> Morphs;

  // Of every variation the settings hold, in file order.
  std::vector<TSettingsVariation> Settings;

  // Of the FX and the VA area (location 0 and 1).
  std::array<TPartStatus, 2> LabelStatus;
  std::vector<TUserLabels> Labels;

  TPartStatus NoteStatus;
  std::vector<TPlayedNote> Notes;  // the current note, then the last notes

  // Whether the file has any of the parts above (the labels aside).
  bool HasAnyPart() const;
  // The knob at the index, none where it is not assigned.
  const TKnobControl* FindKnob(int index) const;
  // The user's labels of the parameter, none where it has none.
  const std::vector<std::string>* LabelsOf(const TParamRef& ref) const;
  // The parameter's knobs, controllers and morphs; none where it has none.
  const TParamAssignments* AssignmentsOf(const TParamRef& ref) const;

  // By ParamKey.
  std::unordered_map<uint32_t, TParamAssignments> Assignments;
  std::unordered_map<uint32_t, size_t> LabelIndex;  // into Labels

  static uint32_t ParamKey(const TParamRef& ref) {
    return static_cast<uint32_t>(ref.Area) << 16 | static_cast<uint32_t>(ref.ModuleIndex) << 8 | ref.Param;
  }
};

// rules: none gives every value as its number. Both borrowed; the result holds copies.
TPatchControls MakePatchControls(const TPatch& patch, const TDisplayRules* rules);

// The note's name: "C-1" for 0, "C4" for 60, "G9" for 127.
std::string NoteName(int note);

}  // namespace ps
