#include "support/RegressionFiles.h"

#include <algorithm>

#include "support/FileFixtures.h"
#include "support/PatchRecords.h"

namespace ps::fixtures {
namespace {

constexpr uint8_t kVersion = 23;
const std::string kHeader = "Version=Patchscope regression\r\n";

Bytes Patch(const std::vector<Bytes>& chunks) { return PatchFile(kHeader, kVersion, 0, chunks); }


Bytes WithHeader(const Bytes& body) { return Concat({Bytes(kHeader.begin(), kHeader.end()), Bytes{0}, body}); }

// The CRC itself changed: the body is as written, only its check fails.
Bytes BadCrcFile() {
  Bytes file = Patch({TextPadChunk("hi")});
  file.back() ^= 0x01;
  return file;
}

// A module list whose one header byte is the last byte before the CRC, so that the chunk header
// takes the two CRC bytes as its length and its 2-bit Location would follow the CRC. The body is 8
// bytes: whole cells of the bit buffer, with no padding after it to read the Location from.
Bytes LocationPastBodyFile() {
  return WithHeader(WithCrc(Concat({Bytes{kVersion, 0}, TextPadChunk(""), Bytes{0x4A}})));
}

// The same with a body of 5 bytes: the bit buffer's last cell holds zero padding where the
// Location would be, which is not the body's.
Bytes LocationInPaddingFile() { return WithHeader(WithCrc(Bytes{kVersion, 0, 0x4A})); }

// Two bytes after the last chunk: too few for a chunk header.
Bytes StrayBytesFile() {
  return WithHeader(WithCrc(Concat({Bytes{kVersion, 0}, TextPadChunk("hi"), Bytes{0xAB, 0xCD}})));
}

// A VA module of type 250, which the knowledge does not describe, with its parameters and name.
Bytes UndescribedModuleFile() {
  TParamSetRecord set{1, std::vector<std::vector<uint8_t>>(9, {5, 6})};
  return Patch({ModuleListChunk(1, {{250, 1, 0, 0, 0, 0, 1, {2}}}), ModuleParametersChunk(1, 9, {set}),
                ModuleNamesChunk(1, 0, {{1, "Stranger"}}), TextPadChunk("a module of no known type")});
}

Bytes SlotBStopsFile() { return PerformanceFile({SlotRun(0), BrokenSlotRun(), SlotRun(2), SlotRun(3)}); }

}  // namespace

std::vector<TRegressionFile> RegressionFiles() {
  const Bytes empty5B = Chunk(0x5B, Bytes{});
  std::vector<TRegressionFile> files = {
      {"bad-crc.pch2", BadCrcFile()},
      {"body-too-short.pch2", WithHeader(WithCrc(Bytes{kVersion}))},
      {"empty-file.pch2", {}},
      {"fourth-0x5b-chunk.pch2", Patch({empty5B, empty5B, empty5B, empty5B, TextPadChunk("after")})},
      {"last-chunk-past-crc.pch2", Patch({TextPadChunk("hi"), ChunkWithLength(0x6F, 50, Bytes{1})})},
      {"location-past-body.pch2", LocationPastBodyFile()},
      {"location-in-padding.pch2", LocationInPaddingFile()},
      {"module-list-past-stored-bits.pch2",
       Patch({ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}}, 250), TextPadChunk("after")})},
      {"slot-b-stops-early.prf2", SlotBStopsFile()},
      {"stray-bytes-after-last-chunk.pch2", StrayBytesFile()},
      {"undescribed-module-type.pch2", UndescribedModuleFile()},
      {"unknown-chunk-type.pch2", Patch({TextPadChunk("hi"), Chunk(0x99, Bytes{1}), TextPadChunk("after")})},
  };
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return files;
}

}  // namespace ps::fixtures
