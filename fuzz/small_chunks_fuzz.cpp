// Decodes any bytes as the data of each small chunk that reads its fields on demand, with the
// declared length the input chooses: the first two bytes are the declared data length, the rest
// the stored data, so that chunks cut short by the end of the file are met as well.
#include <cstddef>
#include <cstdint>

#include "format/Performance.h"
#include "format/SmallChunks.h"

namespace {

template <typename TChunk>
void Decode(const ps::TBitHose& body, uint16_t declared) {
  TChunk chunk(nullptr);
  chunk.DataLength = declared;
  ps::TBitHose hose = body;
  hose.ReadPosition = 0;
  chunk.TypeId = static_cast<uint8_t>(hose.GetBits(0, 8));
  chunk.ReadFromHose(hose);
  auto fields = chunk.Decode();
  if (fields.StopByte < 0 || fields.StopByte > 3 + declared) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 70000) return 0;
  auto declared = static_cast<uint16_t>(data[0] << 8 | data[1]);
  ps::TBitHose body;
  // The header as the patch finds it, then the stored data.
  const uint8_t header[3] = {0, static_cast<uint8_t>(declared >> 8), static_cast<uint8_t>(declared)};
  body.AppendBytes(header, 3);
  body.AppendBytes(data + 2, size - 2);
  Decode<ps::TPatchSettings>(body, declared);
  Decode<ps::TKnobAssignments>(body, declared);
  Decode<ps::TGlobalKnobAssignments>(body, declared);
  Decode<ps::TControllerAssignments>(body, declared);
  Decode<ps::TTextPad>(body, declared);
  Decode<ps::TUnknown1>(body, declared);
  Decode<ps::TUnknown2>(body, declared);
  Decode<ps::TUnknown3>(body, declared);
  Decode<ps::TPerformanceSettings>(body, declared);
  return 0;
}
