#pragma once
// Chunks kept and reported but not decoded field by field: their content is the raw copy in Bits,
// shown by the binary dump. Each is a class of its own so that the report names it; the reading
// and dumping of TPatchChunk serve them unchanged.
#include "format/PatchChunk.h"

namespace ps {

// 0x4D, Location 2
class TPatchSettings : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TPatchSettings"; }
};

// 0x62
class TKnobAssignments : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TKnobAssignments"; }
};

// 0x60
class TControllerAssignments : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TControllerAssignments"; }
};

// 0x6F
class TTextPad : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TTextPad"; }
};

// 0x69
class TUnknown1 : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TUnknown1"; }
};

// 0x65
class TUnknown2 : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TUnknown2"; }
};

// 0x5B, up to three per file
class TUnknown3 : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TUnknown3"; }
};

}  // namespace ps
