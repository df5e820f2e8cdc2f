#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "report/sheet/PatchGeometry.h"

namespace ps {
namespace {

using namespace fixtures;

class Geometry : public ::testing::Test {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Patch.ModuleKnowledgeTable = Knowledge.ModuleTable();
    fixtures::Bytes bytes = SheetPatchFile();
    ASSERT_TRUE(Patch.LoadFromBytes(bytes));
    Area = MakeAreaGeometry(Patch, 1);
  }
  const TModuleBox& Box(int index) {
    const TModuleBox* box = Area.FindBox(index);
    if (box == nullptr) throw std::runtime_error("no box");
    return *box;
  }

  TKnowledgeFiles Knowledge{"info"};
  TPatch Patch;
  TAreaGeometry Area;
};

TEST_F(Geometry, BoxesStandAtTheirGridPlacesInDrawingOrder) {
  ASSERT_EQ(Area.Modules.size(), 3u);
  // By column, then row.
  EXPECT_EQ(Area.Modules[0].Index, kOscillator);
  EXPECT_EQ(Area.Modules[1].Index, kUndescribed);
  EXPECT_EQ(Area.Modules[2].Index, kEnvelope);
  const TModuleBox& envelope = Box(kEnvelope);
  EXPECT_EQ(envelope.Column, 2);
  EXPECT_EQ(envelope.Row, 3);
  EXPECT_EQ(envelope.Height, 3);
  EXPECT_EQ(envelope.Color, 5);
  EXPECT_EQ(envelope.Name, kCraftedName);
  ASSERT_EQ(envelope.Inputs.size(), 3u);
  EXPECT_EQ(envelope.Inputs[1].Name, "In");
  EXPECT_EQ(envelope.Inputs[1].Type, "blue_red");
  // Inputs on the left edge, spread over the height; outputs on the right.
  EXPECT_DOUBLE_EQ(envelope.Inputs[1].At.X, 2);
  EXPECT_DOUBLE_EQ(envelope.Inputs[1].At.Y, 4.5);
  EXPECT_DOUBLE_EQ(envelope.Outputs[0].At.X, 2 + kModuleWidth);
  // The extent of the area.
  EXPECT_EQ(Area.Columns, 3);
  EXPECT_EQ(Area.Rows, 6);
}

TEST_F(Geometry, ATypeWithoutKnowledgeIsDrawnOneRowHighAndMarked) {
  const TModuleBox& box = Box(kUndescribed);
  EXPECT_FALSE(box.Described);
  EXPECT_EQ(box.Height, 1);
  EXPECT_TRUE(box.Inputs.empty());
  EXPECT_TRUE(Box(kEnvelope).Described);
}

TEST_F(Geometry, CablesRunBetweenTheirConnectors) {
  ASSERT_EQ(Area.Cables.size(), 2u);
  const TCablePath& outIn = Area.Cables[0];
  EXPECT_FALSE(outIn.InIn);
  EXPECT_EQ(outIn.Color, 0);
  EXPECT_EQ(Area.Modules[outIn.FromBox].Index, kOscillator);
  EXPECT_DOUBLE_EQ(outIn.From.X, Box(kOscillator).Outputs[0].At.X);
  EXPECT_DOUBLE_EQ(outIn.From.Y, Box(kOscillator).Outputs[0].At.Y);
  EXPECT_DOUBLE_EQ(outIn.To.X, Box(kEnvelope).Inputs[1].At.X);
  EXPECT_DOUBLE_EQ(outIn.To.Y, Box(kEnvelope).Inputs[1].At.Y);
  // It hangs below both ends.
  EXPECT_GT(outIn.Control.Y, std::max(outIn.From.Y, outIn.To.Y));

  // An in-in cable leaves an input; an end the knowledge does not list meets its box's edge.
  const TCablePath& inIn = Area.Cables[1];
  EXPECT_TRUE(inIn.InIn);
  EXPECT_DOUBLE_EQ(inIn.From.X, Box(kEnvelope).Inputs[0].At.X);
  EXPECT_DOUBLE_EQ(inIn.From.Y, Box(kEnvelope).Inputs[0].At.Y);
  EXPECT_DOUBLE_EQ(inIn.To.X, 1);
  EXPECT_DOUBLE_EQ(inIn.To.Y, 5.5);
  // The cable to a module that is not there cannot be drawn.
  EXPECT_EQ(Area.LooseCables, 1);
}

TEST_F(Geometry, ACableToARepeatedIndexEndsAtTheFirstModuleOfIt) {
  // Two EnvADRs with index 1: the first in the file at column 0, the second at column 2.
  std::vector<TModuleRecord> modules = {
      {84, kEnvelope, 0, 3, 0, 0, 0, {}},
      {7, kOscillator, 1, 0, 0, 0, 0, {}},
      {84, kEnvelope, 2, 3, 0, 0, 0, {}},
  };
  std::vector<TCableRecord> cables = {{0, kOscillator, 0, 1, kEnvelope, 1}};
  TPatch patch;
  patch.ModuleKnowledgeTable = Knowledge.ModuleTable();
  ASSERT_TRUE(patch.LoadFromBytes(PatchFile("Version=Patch File Format 1\r\nType=Patch\r\n", 23, 0,
                                            {PatchDescriptionChunk(4, 0, 0, 0, 0), ModuleListChunk(1, modules),
                                             ModuleListChunk(0, {}), CableListChunk(1, 0, cables),
                                             CableListChunk(0, 0, {})})));
  TAreaGeometry area = MakeAreaGeometry(patch, 1);
  ASSERT_EQ(area.Modules.size(), 3u);
  ASSERT_EQ(area.Cables.size(), 1u);
  const TCablePath& cable = area.Cables[0];
  const TModuleBox& to = area.Modules[static_cast<size_t>(cable.ToBox)];
  EXPECT_EQ(to.Column, 0);
  EXPECT_EQ(to.Module, patch.ModuleListVA()->Modules()[0].get());
  // The module the other outputs name.
  EXPECT_EQ(to.Module, cable.Cable->FindEndModule(cable.Cable->ModuleTo));
  EXPECT_DOUBLE_EQ(cable.To.X, 0);
}

TEST_F(Geometry, AnAreaWithoutChunksIsEmpty) {
  TPatch empty;
  TAreaGeometry area = MakeAreaGeometry(empty, 0);
  EXPECT_TRUE(area.Modules.empty());
  EXPECT_TRUE(area.Cables.empty());
  EXPECT_EQ(area.Columns, 0);
}

}  // namespace
}  // namespace ps
