#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "report/sheet/LabelWidth.h"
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
  EXPECT_DOUBLE_EQ(envelope.Inputs[1].At.X, 2 * kColumnPitch);
  EXPECT_DOUBLE_EQ(envelope.Inputs[1].At.Y, 4.5 * kRowHeight);
  EXPECT_DOUBLE_EQ(envelope.Outputs[0].At.X, 2 * kColumnPitch + kPanelWidth);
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

  // An in-in cable leaves an input; an end the knowledge does not list meets a stub out of its
  // box's edge, half way down an edge without connectors.
  const TCablePath& inIn = Area.Cables[1];
  EXPECT_TRUE(inIn.InIn);
  EXPECT_DOUBLE_EQ(inIn.From.X, Box(kEnvelope).Inputs[0].At.X);
  EXPECT_DOUBLE_EQ(inIn.From.Y, Box(kEnvelope).Inputs[0].At.Y);
  ASSERT_EQ(inIn.ToStub, 0);
  const TStub& stub = Box(kUndescribed).Stubs[0];
  EXPECT_EQ(stub.Connector, 2);
  EXPECT_DOUBLE_EQ(stub.Edge.X, kColumnPitch);
  EXPECT_DOUBLE_EQ(stub.Edge.Y, 5.5 * kRowHeight);
  EXPECT_LT(stub.At.X, kColumnPitch);
  EXPECT_DOUBLE_EQ(inIn.To.X, stub.At.X);
  EXPECT_DOUBLE_EQ(inIn.To.Y, 5.5 * kRowHeight);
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

// The drawing of OddDrawingFile.
class OddGeometry : public Geometry {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Patch.ModuleKnowledgeTable = Knowledge.ModuleTable();
    ASSERT_TRUE(Patch.LoadFromBytes(OddDrawingFile()));
    Area = MakeAreaGeometry(Patch, 1);
  }
  int BoxNumber(int index) { return static_cast<int>(&Box(index) - Area.Modules.data()); }
  // The cables in the file's order.
  const TCablePath& Cable(size_t i) { return Area.Cables.at(i); }
  // Where a quadratic curve is half way.
  static TPoint Middle(const TCablePath& path) {
    return {0.25 * path.From.X + 0.5 * path.Control.X + 0.25 * path.To.X,
            0.25 * path.From.Y + 0.5 * path.Control.Y + 0.25 * path.To.Y};
  }
};

TEST_F(OddGeometry, CablesAtUnlistedConnectorsEndAtStubsBetweenTheListedOnes) {
  const TModuleBox& shifter = Box(kShifter);
  ASSERT_EQ(shifter.Stubs.size(), 2u);
  for (const TStub& stub : shifter.Stubs) {
    const std::vector<TConnectorPoint>& listed = stub.Output ? shifter.Outputs : shifter.Inputs;
    EXPECT_EQ(stub.Connector, stub.Output ? 4 : 2);
    // On its edge, clear of the listed connectors, and out of the box into the gutter.
    EXPECT_DOUBLE_EQ(stub.Edge.X, listed[0].At.X);
    EXPECT_GT(stub.Edge.Y, shifter.At.Y);
    EXPECT_LT(stub.Edge.Y, shifter.At.Y + shifter.PixelHeight());
    for (const TConnectorPoint& point : listed) EXPECT_GT(std::abs(point.At.Y - stub.Edge.Y), 0.3 * kRowHeight) << point.Name;
    EXPECT_DOUBLE_EQ(stub.At.Y, stub.Edge.Y);
    EXPECT_GT(std::abs(stub.At.X - stub.Edge.X), 6);
    EXPECT_EQ(stub.At.X > stub.Edge.X, stub.Output);
  }
  // The red cable's end, and both blue ones sharing the output's stub.
  const TStub& input = shifter.Stubs[static_cast<size_t>(Cable(0).ToStub)];
  EXPECT_FALSE(input.Output);
  EXPECT_DOUBLE_EQ(Cable(0).To.X, input.At.X);
  EXPECT_DOUBLE_EQ(Cable(0).To.Y, input.At.Y);
  EXPECT_EQ(Cable(0).FromStub, -1);
  ASSERT_GE(Cable(1).FromStub, 0);
  EXPECT_EQ(Cable(2).FromStub, Cable(1).FromStub);
  const TStub& output = shifter.Stubs[static_cast<size_t>(Cable(1).FromStub)];
  EXPECT_TRUE(output.Output);
  EXPECT_DOUBLE_EQ(Cable(2).From.X, output.At.X);
  EXPECT_DOUBLE_EQ(Cable(2).From.Y, output.At.Y);
  // The input's stub reaches left of column 0, and the drawing with it.
  EXPECT_LT(input.At.X, 0);
  EXPECT_LE(Area.Left, input.At.X);
}

TEST_F(OddGeometry, InInCablesOnOneModuleBowOutOfItsEdgeTheMoreTheFartherApart) {
  const TCablePath& shifter = Cable(3);
  const TCablePath& envelope = Cable(4);
  ASSERT_EQ(shifter.FromBox, BoxNumber(kShifter));
  ASSERT_EQ(envelope.FromBox, BoxNumber(kTallName));
  double shifterBow = Box(kShifter).At.X - Middle(shifter).X;
  double envelopeBow = Box(kTallName).At.X - Middle(envelope).X;
  // At least 9 pixels out of the edge, half way between the ends.
  EXPECT_GE(shifterBow, 9);
  EXPECT_GT(envelopeBow, shifterBow);
  EXPECT_LT(envelopeBow, 37.5);
  EXPECT_DOUBLE_EQ(Middle(shifter).Y, (shifter.From.Y + shifter.To.Y) / 2);
  EXPECT_LE(Area.Left, Middle(shifter).X);
  // An out-in cable still hangs below its ends.
  const TCablePath& outIn = Cable(5);
  EXPECT_GT(outIn.Control.Y, std::max(outIn.From.Y, outIn.To.Y));
}

TEST_F(OddGeometry, ModulesStoredAtOnePlaceStepRightAndDownWithTheirConnectors) {
  const TModuleBox& first = Box(kFirstOsc);
  const TModuleBox& second = Box(kSecondOsc);
  const TModuleBox& third = Box(kThirdOsc);
  // In the file's order, the first where it is stored.
  EXPECT_EQ(BoxNumber(kSecondOsc), BoxNumber(kFirstOsc) + 1);
  EXPECT_EQ(BoxNumber(kThirdOsc), BoxNumber(kFirstOsc) + 2);
  EXPECT_DOUBLE_EQ(first.At.X, kColumnPitch);
  EXPECT_DOUBLE_EQ(first.At.Y, 0);
  EXPECT_EQ(first.SamePlaceAs, -1);
  for (const TModuleBox* moved : {&second, &third}) {
    EXPECT_EQ(moved->Column, 1);
    EXPECT_EQ(moved->Row, 0);
    EXPECT_EQ(moved->SamePlaceAs, BoxNumber(kFirstOsc));
    EXPECT_DOUBLE_EQ(moved->Inputs[0].At.X, moved->At.X);
    EXPECT_DOUBLE_EQ(moved->Outputs[0].At.X, moved->At.X + kPanelWidth);
  }
  // A little: the first's name (the top half row) stays in sight; each further than the one before.
  EXPECT_GT(second.At.X, first.At.X);
  EXPECT_GE(second.At.Y, first.At.Y + 0.5 * kRowHeight);
  EXPECT_LT(second.At.Y, first.At.Y + kRowHeight);
  EXPECT_GT(third.At.X, second.At.X);
  EXPECT_GT(third.At.Y, second.At.Y);
  EXPECT_DOUBLE_EQ(second.Inputs[0].At.Y - second.At.Y, first.Inputs[0].At.Y - first.At.Y);
  // The cable to the second ends at its connector; the extent takes the moved boxes in.
  EXPECT_DOUBLE_EQ(Cable(2).To.X, second.Inputs[0].At.X);
  EXPECT_DOUBLE_EQ(Cable(2).To.Y, second.Inputs[0].At.Y);
  EXPECT_GE(Area.Rows, third.At.Y / kRowHeight + third.Height);
  EXPECT_DOUBLE_EQ(Area.Right, 2 * kColumnPitch + kPanelWidth);
}

TEST_F(OddGeometry, NamesAreClippedToTheRoomBesideTheirTypeLabel) {
  struct TCase {
    uint8_t Index;
    bool Clipped;
  };
  // A one-row box has its type beside the name, and the longest name of letters fits beside it; a
  // name of control bytes shows four characters each.
  for (TCase c : {TCase{kLongName, false}, TCase{kTallName, false}, TCase{kShortName, false}, TCase{kControlName, true}}) {
    const TModuleBox& box = Box(c.Index);
    EXPECT_EQ(box.NameClipped, c.Clipped) << box.Name;
    if (!c.Clipped) {
      EXPECT_EQ(box.ShownName, box.Name);
      continue;
    }
    ASSERT_LT(box.ShownName.size(), box.Name.size());
    EXPECT_EQ(box.Name.substr(0, box.ShownName.size()), box.ShownName);
    double room = kPanelWidth - kNameInset - kTypeInset;
    if (box.Height == 1) room -= LabelWidth(TypeLabel(box), kTypeSize) + kLabelGap;
    // As much as fits with the ellipsis, and no more.
    EXPECT_LE(LabelWidth(box.ShownName, kNameSize) + EllipsisWidth(kNameSize), room);
    EXPECT_GT(LabelWidth(box.Name.substr(0, box.ShownName.size() + 1), kNameSize) + EllipsisWidth(kNameSize), room);
  }
  EXPECT_EQ(Box(kLongName).Name, kLongModuleName);
  EXPECT_EQ(Box(kTallName).Name, kLongModuleName);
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
