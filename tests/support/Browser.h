#pragma once
// Headless Chromium for the tests that load generated pages: where it is, how to start it, and
// what its dump of a page's DOM holds.
#include <string>
#include <vector>

namespace ps::fixtures {

// The browser's program, or an empty text when it is not installed.
std::string FindChromium();
// The options of a quiet headless run with a profile of its own in profileFolder (and without the
// sandbox, which refuses to run as root).
std::vector<std::string> HeadlessChromium(const std::string& profileFolder);
// The values of every attribute `name` in the serialised DOM, which quotes them all with '"'.
std::vector<std::string> AttributeValues(const std::string& dom, const std::string& name);

}  // namespace ps::fixtures
