#include "format/AbstractPatch.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/Errors.h"
#include "report/NameTables.h"
#include "format/Crc16.h"

namespace ps {

bool TAbstractPatch::LoadFromFile(const std::string& fileName) {
  try {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return false;
    PatchName = fileName;
    std::ifstream stream(fileName, std::ios::binary);
    if (!stream) return false;
    return LoadFromStream(stream);
  } catch (...) {
    return false;
  }
}

bool TAbstractPatch::LoadFromStream(std::istream& stream) {
  stream.seekg(0, std::ios::end);
  std::streamoff size = stream.tellg();
  if (size < 0 || size >= kSizeLimit) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  stream.seekg(0, std::ios::beg);
  if (!stream.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  return LoadFromBytes(bytes);
}

bool TAbstractPatch::LoadFromBytes(std::span<const uint8_t> bytes) {
  if (static_cast<int64_t>(bytes.size()) >= kSizeLimit) return false;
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
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) HeaderLines.push_back(std::move(line));

  std::span<const uint8_t> body = bytes.subspan(i);
  uint16_t crc = Crc16Update(0, body);
  Body.Clear();
  Body.AppendBytes(body.data(), body.size());
  if (crc != 0) return false;
  Body.Reset();
  return ReadFromHose(Body);
}

bool TAbstractPatch::ReadFromHose(TBitHose& hose) {
  try {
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
}

}  // namespace ps
