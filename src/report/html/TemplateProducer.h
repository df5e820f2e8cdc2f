#pragma once
// Fills an HTML template: every tag "<#name parameters>" is replaced by what a handler answers
// for its name. The template is read from its file at every expansion, so an edited template
// takes effect at the next run.
#include <functional>
#include <string>
#include <string_view>

namespace ps {

class TTemplateProducer {
public:
  // Gets the tag name as written (parameters left out) and answers its replacement.
  using TTagHandler = std::function<std::string(const std::string& tagName)>;

  void SetHTMLFile(std::string fileName) { FHTMLFile = std::move(fileName); }
  const std::string& HTMLFile() const { return FHTMLFile; }

  // Reads the bound file and expands it; a file that cannot be read raises EFOpenError.
  std::string Content(const TTagHandler& handler) const;

  // A tag starts with "<#"; its name ends at the first blank (space, tab, CR, LF) or ">", the tag
  // itself at the first ">". Answers are put in place unscanned. An unclosed "<#" and the rest of
  // the text are copied unchanged.
  static std::string Expand(std::string_view text, const TTagHandler& handler);

private:
  std::string FHTMLFile;
};

}  // namespace ps
