/*
 * Loads the container around a patch: splits the bytes at the first NUL into header lines and a
 * binary body, checks the body's CRC and passes it to the virtual ReadFromHose. The public loaders
 * all end in LoadBytes, which reports its result as a status. The path through TFileLoader also
 * turns that status, or an exception, into a reason for people.
 */
#include "format/AbstractPatch.h"

#include <algorithm>
#include <exception>

#include "common/Errors.h"
#include "common/Format.h"
#include "format/FileLoader.h"
#include "text/NameTables.h"
#include "format/Crc16.h"

namespace ps {
namespace {

// Why the bytes of a file did not load, for people.
std::string FailureText(TLoadStatus status, std::span<const uint8_t> bytes) {
  auto nul = std::find(bytes.begin(), bytes.end(), uint8_t(0));
  if (nul == bytes.end()) return "the file has no body after its header";
  std::span<const uint8_t> body = bytes.subspan(static_cast<size_t>(nul - bytes.begin()) + 1);
  if (status == TLoadStatus::BadCrc) return Format("CRC-16 of the body is 0x%.4x, not 0", Crc16Update(0, body));
  return Format("the body of %d bytes is too short to hold version, patch type and CRC", body.size());
}

}  // namespace

bool TAbstractPatch::LoadFromFile(const std::string& fileName) {
  TFileLoader loader;
  std::string reason;
  return LoadFromFile(loader, TFileLocation{fileName}, reason) == TLoadStatus::Loaded;
}

TLoadStatus TAbstractPatch::LoadFromFile(TFileLoader& loader, const TFileLocation& file, std::string& reason) {
  TLoadStatus status = loader.Read(file, reason);
  // A folder or a device is no file of that name, as a missing one.
  if (status == TLoadStatus::Missing || status == TLoadStatus::NotRegularFile) return status;
  PatchName = file.Path;
  if (status != TLoadStatus::Loaded) return status;
  // An exception thrown while decoding, for instance by an overriding ReadFromHose, ends here as
  // Unreadable; LoadFromBytes has no such catch and lets it through.
  try {
    status = LoadBytes(loader.Bytes());
    if (status != TLoadStatus::Loaded) reason = FailureText(status, loader.Bytes());
    return status;
  } catch (const std::exception& error) {
    reason = error.what();
    return TLoadStatus::Unreadable;
  }
}

bool TAbstractPatch::LoadFromBytes(std::span<const uint8_t> bytes) { return LoadBytes(bytes) == TLoadStatus::Loaded; }

TLoadStatus TAbstractPatch::LoadBytes(std::span<const uint8_t> bytes) {
  // Refused before anything is cleared, so the header and body of an earlier load stay. A size of
  // exactly 102400 is already too large.
  if (static_cast<int64_t>(bytes.size()) >= kSizeLimit) return TLoadStatus::TooLarge;
  HeaderLines.clear();
  std::string line;
  size_t i = 0;
  for (; i < bytes.size(); ++i) {
    uint8_t byte = bytes[i];
    if (byte == 0x00) {
      ++i;
      break;
    }
    if (byte == 0x0A) {
      HeaderLines.push_back(std::move(line));
      line.clear();
    } else if (byte != 0x0D) {
      // Carriage returns are dropped wherever they stand, so "A\r\nB" and a NUL give the lines "A"
      // and "B", the last one added after the loop.
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) HeaderLines.push_back(std::move(line));

  std::span<const uint8_t> body = bytes.subspan(i);
  // The CRC runs over the stored CRC too, and comes out as 0 when that matches the bytes before
  // it.
  uint16_t crc = Crc16Update(0, body);
  Body.Clear();
  Body.AppendBytes(body.data(), body.size());
  CrcMismatch.reset();
  // Even with IgnoreCrc a body needs two bytes here, as last(2) and size() - 2 below rely on them.
  if (crc != 0 && (!IgnoreCrc || body.size() < 2)) return TLoadStatus::BadCrc;
  if (crc != 0) {
    std::span<const uint8_t> stored = body.last(2);
    // The stored CRC has its high byte first: 0x12, 0x34 is 0x1234.
    CrcMismatch = TCrcMismatch{static_cast<uint16_t>(stored[0] << 8 | stored[1]), Crc16Update(0, body.first(body.size() - 2))};
  }
  // No room for the version, the patch type and the CRC: nothing to decode.
  if (body.size() < kShortestBody) return TLoadStatus::TooShort;
  Body.Reset();
  // The result is not consulted: Loaded means that the body was handed over, not that every field
  // was decoded.
  ReadFromHose(Body);
  return TLoadStatus::Loaded;
}

bool TAbstractPatch::ReadFromHose(TBitHose& hose) {
  try {
    // Both bytes are read before either field is set, so a hose that runs out leaves Version and
    // PatchType as they were.
    uint8_t version = static_cast<uint8_t>(hose.Read(8));
    uint8_t patchType = static_cast<uint8_t>(hose.Read(8));
    Version = version;
    PatchType = patchType;
    return true;
  } catch (const ERangeError&) {
    return false;
  }
}

void TAbstractPatch::DumpFields(TDumpContext& out, int level) const {
  AddIndented(out.Lines, level, "PatchName = %s", PatchName);
  AddIndented(out.Lines, level, "Version   = %d", Version);
  AddIndented(out.Lines, level, "PatchType = %s", PatchTypeName(PatchType));
  if (CrcMismatch) AddIndented(out.Lines, level, "%s", CrcMismatchText());
}

std::string TAbstractPatch::CrcMismatchText() const {
  if (!CrcMismatch) return {};
  return Format("CRC mismatch: stored 0x%.4x, computed 0x%.4x; decoded anyway", CrcMismatch->Stored, CrcMismatch->Computed);
}

}  // namespace ps
