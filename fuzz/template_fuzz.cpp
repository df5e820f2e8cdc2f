// Expands the shipped templates with the shipped knowledge, one template replaced by the input.
// The input's first byte chooses the template; the rest is its text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "report/html/HtmlGenerator.h"
#include "common/AppEnvironment.h"
#include "knowledge/Knowledge.h"

namespace {

// An input's first byte selects by position in this list, so reordering or inserting names changes
// what saved inputs mean.
const char* const kTemplates[] = {"t_modules.html",  "t_index.html",  "t_index_item.html", "t_page.html",
                                  "t_module.html",   "t_input.html",  "t_output.html",     "t_param.html",
                                  "t_mode.html",     "t_paramknowledge.html", "t_pkn_header.html"};

struct TShipped {
  std::unique_ptr<ps::TModuleKnowledgeTable> Modules;
  std::unique_ptr<ps::TParamKnowledgeTable> Params;
  std::string TemplatesDirectory;
  // The shipped texts, at the same index as their names in kTemplates, kept to undo each
  // replacement.
  std::string Texts[std::size(kTemplates)];
};

std::string ReadText(const std::string& fileName) {
  std::ifstream stream(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Built once, at the first input that has a byte, and shared by the later runs, so a run must put
// back what it changes in the scratch files.
TShipped& Shipped() {
  static TShipped shipped = [] {
    TShipped s;
    s.Modules = std::make_unique<ps::TModuleKnowledgeTable>(ps::InfoFileName("module_table.txt"));
    s.Params = std::make_unique<ps::TParamKnowledgeTable>(ps::InfoFileName("param_table.txt"));
    // The pages are built from the module table, so it must be loaded first; returning s moves the
    // pointer and leaves the table where it is.
    ps::BuildKnowledgePages(s.Modules.get());
    for (size_t i = 0; i < std::size(kTemplates); ++i) {
      s.Texts[i] = ReadText(ps::TemplateFileName(kTemplates[i]));
      s.TemplatesDirectory = std::filesystem::path(ps::fuzz::ScratchFile(kTemplates[i], s.Texts[i])).parent_path();
    }
    return s;
  }();
  return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TShipped& shipped = Shipped();
  // The remainder keeps the index in range: with 11 names, byte 13 gives index 2,
  // t_index_item.html.
  size_t chosen = data[0] % std::size(kTemplates);
  ps::fuzz::ScratchFile(kTemplates[chosen], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    ps::THtmlGenerator generator(shipped.Modules.get(), shipped.Params.get(), ps::KnowledgePages(),
                                 shipped.TemplatesDirectory);
    generator.AssignTemplates();
    generator.MakeDocument();
  } catch (const ps::Exception&) {
    // Nesting too deep is reported, not a crash.
  }
  // Reached after a caught exception too, so the next input again meets a single replaced
  // template.
  ps::fuzz::ScratchFile(kTemplates[chosen], shipped.Texts[chosen]);
  return 0;
}
