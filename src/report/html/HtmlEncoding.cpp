/*
 * Encodes text for HTML and for URLs, and turns names in square brackets into links within the
 * page.
 */
#include "report/html/HtmlEncoding.h"

#include <cstring>

namespace ps {
namespace {

// strchr also finds the terminating zero of its list, so a zero byte is ruled out first.
bool StaysInUrl(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("*@._-$!'()", c) != nullptr);
}

// The search resumes behind the inserted text, so a replacement is never replaced again. from must
// not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string HtmlEncode(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"': encoded += "&quot;"; break;
      case '&': encoded += "&amp;"; break;
      case '<': encoded += "&lt;"; break;
      case '>': encoded += "&gt;"; break;
      default: encoded += c;
    }
  }
  return encoded;
}

std::string UrlEncode(std::string_view text) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (char c : text) {
    // As a signed char, a byte above 127 would give a negative index into the digits. The bytes C3
    // A9 become "%C3%A9", and a plus sign becomes "%2B", distinct from a space.
    unsigned char byte = static_cast<unsigned char>(c);
    if (StaysInUrl(byte)) {
      encoded += c;
    } else if (byte == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0x0F];
    }
  }
  return encoded;
}

std::string LinkText(std::string_view text) {
  std::string linked;
  std::string name;
  bool collecting = false;
  for (char c : text) {
    if (!collecting) {
      if (c == '[') {
        collecting = true;
        name.clear();
      } else {
        linked += c;
      }
    } else if (c == ']') {
      // "[Osc]" becomes a link to the anchor Osc that shows Osc.
      linked += "<a href=\"#" + name + "\">" + name + "</a>";
      collecting = false;
    } else {
      name += c;
    }
  }
  ReplaceAll(linked, "{+-}", "&plusmn;");
  ReplaceAll(linked, "{00}", "&infin;");
  return linked;
}

}  // namespace ps
