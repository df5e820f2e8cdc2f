/*
 * Turns a decoded object into an indented text report and passes module lookups up the owner
 * chain. The Dump that takes options clears the lines, builds the context and calls the virtual
 * Dump. That one writes the name frame around the optional binary rows and the virtual DumpFields,
 * so a subclass can change the fields alone and keep the frame.
 */
#include "format/PatchData.h"

#include "text/LineBuilder.h"

namespace ps {

void TPatchData::DumpBinary(TStrings& lines, int level) const {
  // Rounds up so that a last partial byte gets its place: 12 bits make 2 bytes.
  int32_t byteCount = (Bits().Size() + 7) / 8;
  std::string row = IndentFormat(level + 1, "// %.4x : ", 0);
  bool pending = false;
  for (int32_t i = 0; i < byteCount; ++i) {
    pending = true;
    row += " #";
    row += MaskedBits(static_cast<uint8_t>(Bits().GetBits(8 * i, 8)), 8);
    if (i % 8 == 3) row += ' ';
    if ((i + 1) % 8 == 0) {
      lines.push_back(std::move(row));
      row = IndentFormat(level + 1, "// %.4x : ", i + 1);
      pending = false;
    }
  }
  // Full rows went out in the loop. With exactly 8 bytes pending is false here, and the bare
  // offset prefix already made for byte 8 is dropped.
  if (pending) lines.push_back(std::move(row));
}

void TPatchData::Dump(TDumpContext& out, int level) const {
  // substr(1) on an empty name would throw, hence the start at 0.
  std::string_view name = ClassName().substr(ClassName().empty() ? 0 : 1);
  TLineBuilder(out.Lines, level).Text(name).Add();
  TLineBuilder(out.Lines, level).Text("[").Add();
  if (out.WithBinary) DumpBinary(out.Lines, level);
  DumpFields(out, level + 1);
  TLineBuilder(out.Lines, level).Text("] // ").Text(name).Add();
}

void TPatchData::Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  lines.clear();
  TDumpContext out(lines, withBinary, withKnowledge);
  Dump(out, level);
}

void TPatchData::DumpFields(TDumpContext& out, int level) const {
  AddIndented(out.Lines, level, "// PatchData");
  AddIndented(out.Lines, level, "class = %s", ShortClassName());
}

const TModule* TPatchData::FindModule(int location, int moduleIndex) const {
  return Owner != nullptr ? Owner->FindModule(location, moduleIndex) : nullptr;
}

std::string_view TPatchData::FindModuleName(int location, int moduleIndex) const {
  return Owner != nullptr ? Owner->FindModuleName(location, moduleIndex) : "module_name_not_found";
}

void TPatchData::CopyBits(const TBitHose& hose, int32_t start, int32_t count) {
  FBits.Writable().CopyBitsFrom(&hose, start, count);
}

std::string TPatchData::ShortClassName() const {
  std::string_view name = ClassName();
  return std::string(name.empty() ? name : name.substr(1));
}

}  // namespace ps
