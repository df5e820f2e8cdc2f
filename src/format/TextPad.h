#pragma once
// The text pad chunk (0x6F): the patch notes, one byte per character up to the end of the chunk,
// without a terminating zero.
#include <string>

#include "format/DecodedChunk.h"

namespace ps {

class TTextPad final : public TDecodedChunk {
public:
  struct TFields : TDecodeStatus {
    std::string Text;  // the bytes as stored, as far as the file holds them
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TTextPad"; }
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
};

}  // namespace ps
