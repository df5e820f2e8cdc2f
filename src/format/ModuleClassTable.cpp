/*
 * Maps a module type id to a class name and creates modules that carry it. The sparse table of ids
 * and names is expanded at compile time into an index with one entry per possible uint8_t value,
 * so a look-up while a patch is read is a single array access. CreateModule takes its name from
 * that index. The result is a TModule whatever the id, since the row chooses the name and not a
 * C++ type.
 */
#include "format/ModuleClassTable.h"

#include <array>

#include "format/Module.h"

namespace ps {
namespace {

// The size is written out and must match the rows. An extra row does not compile, but a missing
// one leaves a zeroed row at the end, with id 0 and an empty name, and the index would then give
// type 0 an empty name instead of "TModule".
constexpr std::array<TModuleClassRow, 166> kModuleClasses = {{
    {1, "TMkeyboard"},      {3, "TM4out"},         {4, "TM2out"},        {5, "TMInvert"},       {7, "TMOscB"},
    {8, "TMOscShpB"},       {9, "TMOscC"},         {12, "TMReverb"},     {13, "TMOscString"},   {15, "TMSw8_1"},
    {17, "TMValSw1_2"},     {18, "TMX_Fade"},      {19, "TMMix4_1B"},    {20, "TMEnvADSR"},     {21, "TMMux1_8"},
    {22, "TMPartQuant"},    {23, "TMModADSR"},     {24, "TMLfoC"},       {25, "TMLfoShpA"},     {26, "TMLfoA"},
    {27, "TMOscMaster"},    {28, "TMSaturate"},    {29, "TMMetNoise"},   {30, "TMDevice"},      {31, "TMNoise"},
    {32, "TMEq2Band"},      {33, "TMEq3Band"},     {34, "TMShpExp"},     {36, "TMSwOnOffM"},    {38, "TMPulse"},
    {40, "TMMix8_1B"},      {41, "TMEnvH"},        {42, "TMDelay"},      {43, "TMConstant"},    {44, "TMLevMult"},
    {45, "TMFltVoice"},     {46, "TMEnvAHD"},      {47, "TMPan"},        {48, "TMMixStereo"},   {49, "TMFltMulti"},
    {50, "TMConstSwT"},     {51, "TMFltNord"},     {52, "TMEnvMulti"},   {53, "TMS_and_H"},     {54, "TMFltStatic"},
    {55, "TMEnvD"},         {57, "TMAutomate"},    {58, "TMDrumSynth"},  {59, "TMCompLev"},     {60, "TMMux8_1X"},
    {61, "TMClip"},         {62, "TMOverdrive"},   {63, "TMScratch"},    {64, "TMGate"},        {66, "TMMix2_1B"},
    {68, "TMClkGen"},       {69, "TMClkDiv"},      {71, "TMEnvFollow"},  {72, "TMNoteScaler"},  {74, "TMWaveWrap"},
    {75, "TMNoteQuant"},    {76, "TMSwOnOffT"},    {78, "TMSw1_8"},      {79, "TMSw4_1"},       {81, "TMLevAmp"},
    {82, "TMRect"},         {83, "TMShpStatic"},   {84, "TMEnvADR"},     {85, "TMWindSw"},      {86, "TM8Counter"},
    {87, "TMFltLP"},        {88, "TMSw1_4"},       {89, "TMFlanger"},    {90, "TMSw1_2"},       {91, "TMFlipFlop"},
    {92, "TMFltClassic"},   {94, "TMStChorus"},    {96, "TMOscD"},       {97, "TMOscA"},        {98, "TMFreqShift"},
    {100, "TMSw2_1"},       {102, "TMFltPhase"},   {103, "TMEqPeak"},    {105, "TMValSw2_1"},   {106, "TMOscNoise"},
    {108, "TMVocoder"},     {112, "TMLevAdd"},     {113, "TMFade1_2"},   {114, "TMFade2_1"},    {115, "TMLevScaler"},
    {116, "TMMix8_1A"},     {117, "TMLevMod"},     {118, "TMDigitizer"}, {119, "TMEnvADDSR"},   {121, "TMSeqNote"},
    {123, "TMMix4_1C"},     {124, "TMMux8_1"},     {125, "TMWahWah"},    {126, "TMName"},       {127, "TMFx_In"},
    {128, "TMMinMax"},      {130, "TMBinCounter"}, {131, "TMADConv"},    {132, "TMDAConv"},     {134, "TMFltHP"},
    {139, "TMT_and_H"},     {140, "TMMix4_1S"},    {141, "TMCtrlSend"},  {142, "TMPCSend"},     {143, "TMNoteSend"},
    {144, "TMSeqEvent"},    {145, "TMSeqValue"},   {146, "TMSeqLev"},    {147, "TMCtrlRcv"},    {148, "TMNoteRcv"},
    {149, "TMNoteZone"},    {150, "TMCompressor"}, {152, "TMKeyQuant"},  {154, "TMSeqCtr"},     {156, "TMNoteDet"},
    {157, "TMLevConv"},     {158, "TMGlide"},      {159, "TMCompSig"},   {160, "TMZeroCnt"},    {161, "TMMixFader"},
    {162, "TMFltComb"},     {163, "TMOscShpA"},    {164, "TMOscDual"},   {165, "TMDXRouter"},   {167, "TMPShift"},
    {169, "TMModAHD"},      {170, "TM2_In"},       {171, "TM4_In"},      {172, "TMDlySingleA"}, {173, "TMDlySingleB"},
    {174, "TMDelayDual"},   {175, "TMDelayQuad"},  {176, "TMDelayA"},    {177, "TMDelayB"},     {178, "TMDlyClock"},
    {179, "TMDlyShiftReg"}, {180, "TMOperator"},   {181, "TMDlyEight"},  {182, "TMDlyStereo"},  {183, "TMOscPM"},
    {184, "TMMix1_1A"},     {185, "TMMix1_1S"},    {186, "TMSw1_2M"},    {187, "TMSw2_1M"},     {188, "TMConstSwM"},
    {189, "TMNoiseGate"},   {190, "TMLfoB"},       {192, "TMPhaser"},    {193, "TMMix4_1A"},    {194, "TMMix2_1A"},
    {195, "TMModAmt"},      {196, "TMOscPerc"},    {197, "TMStatus"},    {198, "TMPitchTrack"}, {199, "TMMonoKey"},
    {200, "TMRandomA"},     {202, "TMRandomB"},    {204, "TMRndClkA"},   {205, "TMRndTrig"},    {206, "TMRndClkB"},
    {208, "TMRndPattern"},
}};

// The class name of every type id, "TModule" where the table has no row: every module record
// asks for its class.
constexpr std::array<std::string_view, 256> MakeClassNameIndex() {
  std::array<std::string_view, 256> names{};
  // The default has to go in before the rows are written. Id 2 has no row and keeps "TModule",
  // while id 7 is overwritten with "TMOscB". If an id stood in two rows, the later one would win.
  names.fill("TModule");
  for (const TModuleClassRow& row : kModuleClasses) names[row.TypeId] = row.ClassName;
  return names;
}

// Being constexpr, the index is ready before any code runs, so its users depend on no
// initialisation order.
constexpr std::array<std::string_view, 256> kClassNameIndex = MakeClassNameIndex();

}  // namespace

std::span<const TModuleClassRow> ModuleClassTable() { return kModuleClasses; }

// Needs no range check, because a uint8_t cannot exceed 255 and the index has 256 entries. The
// view points at a string literal, so it stays valid for the whole run.
std::string_view ModuleClassName(uint8_t typeId) { return kClassNameIndex[typeId]; }

// The new module has this object as its owner and no knowledge yet. TModuleList::ReadFromHose sets
// ModuleKnowledge and TypeDescribed before it calls ReadFrom, and it comes here only for types the
// knowledge describes. TModule keeps the name as a view, so the name must outlive the module.
std::unique_ptr<TModule> TPatchData::CreateModule(uint8_t typeId) {
  return std::make_unique<TModule>(this, ModuleClassName(typeId));
}

}  // namespace ps
