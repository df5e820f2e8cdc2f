/*
 * Copies template text piece by piece, putting the handler's answer where each tag stood; scanning
 * resumes behind the tag, so tags inside an answer are not expanded.
 */
#include "report/html/TemplateProducer.h"

#include "common/TextFile.h"

namespace ps {
namespace {

constexpr std::string_view kTagStart = "<#";

bool EndsTagName(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>'; }

}  // namespace


std::string TTemplateProducer::Content(const TTagHandler& handler) const {
  return Expand(ReadTextFile(FHTMLFile), handler);
}

std::string TTemplateProducer::Expand(std::string_view text, const TTagHandler& handler) {
  std::string result;
  result.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    size_t start = text.find(kTagStart, pos);
    size_t end = start == std::string_view::npos ? start : text.find('>', start + kTagStart.size());
    if (end == std::string_view::npos) break;
    result.append(text.substr(pos, start - pos));
    size_t nameStart = start + kTagStart.size();
    // Needs no bound, since the ">" already found also ends a name. In "a<#now x>b" the name spans
    // 3 to 6, end is 8 and copying resumes at 9.
    size_t nameEnd = nameStart;
    while (!EndsTagName(text[nameEnd])) ++nameEnd;
    result += handler(std::string(text.substr(nameStart, nameEnd - nameStart)));
    pos = end + 1;
  }
  result.append(text.substr(pos));
  return result;
}

}  // namespace ps
