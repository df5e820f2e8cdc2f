/*
 * Loads patches from fixture chunks and cuts single passages out of the text reports of their
 * objects.
 */
#include "support/PatchReports.h"

#include <algorithm>
#include <stdexcept>

namespace ps::fixtures {

std::unique_ptr<TPatch> LoadPatch(const std::vector<Bytes>& chunks, const TModuleKnowledgeTable* knowledge) {
  auto patch = std::make_unique<TPatch>();
  // The table is set before loading so that it is available while the chunks are read. The patch
  // keeps the pointer, so the table must outlive it.
  patch->ModuleKnowledgeTable = knowledge;
  if (!patch->LoadFromBytes(PatchFile("", 23, 0, chunks))) throw std::runtime_error("fixture patch does not load");
  return patch;
}

TStrings DumpOf(const TPatchData& data, bool withBinary, bool withKnowledge, int level) {
  TStrings lines;
  TDumpContext out(lines, withBinary, withKnowledge);
  data.Dump(out, level);
  return lines;
}

TStrings Slice(const TStrings& lines, std::string_view first, size_t count) {
  auto start = std::find(lines.begin(), lines.end(), first);
  if (start == lines.end()) return {};
  // A count past the end is cut to the lines that remain.
  return TStrings(start, start + std::min<size_t>(count, lines.end() - start));
}

}  // namespace ps::fixtures
