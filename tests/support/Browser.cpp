/*
 * Finds Chromium, builds the options to run it headless and picks attribute values out of the DOM
 * text by plain search, without parsing the HTML.
 */
#include "support/Browser.h"

#include <unistd.h>

#include "support/RunProgram.h"

namespace ps::fixtures {

std::string FindChromium() { return FindProgram("chromium"); }

std::vector<std::string> HeadlessChromium(const std::string& profileFolder) {
  std::vector<std::string> options = {"--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + profileFolder};
  if (::geteuid() == 0) options.push_back("--no-sandbox");
  return options;
}

std::vector<std::string> AttributeValues(const std::string& dom, const std::string& name) {
  std::vector<std::string> values;
  // The space and the =" keep id from matching inside data-id.
  const std::string start = " " + name + "=\"";
  // The search resumes at the closing quote, so a value's own text is not searched. A value
  // without a closing quote ends the loop and is dropped.
  for (size_t at = dom.find(start); at != std::string::npos; at = dom.find(start, at)) {
    at += start.size();
    size_t end = dom.find('"', at);
    if (end == std::string::npos) break;
    values.push_back(dom.substr(at, end - at));
    at = end;
  }
  return values;
}

}  // namespace ps::fixtures
